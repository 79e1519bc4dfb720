// The soft state of instances (CATIBlockMovable): an instance made a
// flexible sub-assembly and back, the document marked modified, a reference
// refused; products offer no icon of a process document of their own.

#include <gtest/gtest.h>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIBlockMovable.h"
#include "CATICustoIconProduct.h"
#include "CATIProduct.h"
#include "CATProductTestRoot.h"
#include "CATSession.h"

namespace {

TEST(ProductSoftState, AnInstanceIsMadeFlexibleAndRigidAgain) {
  CATDocument* pAssembly = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pAssembly));
  const CATIProduct_var spRoot = CATProductTestRootOf(pAssembly);
  ASSERT_TRUE(!!spRoot);
  const CATIProduct_var spSub = spRoot->AddProduct(CATUnicodeString("Sub"));
  const CATIProduct_var spOther = spRoot->AddProduct(spSub->GetReferenceProduct());
  pAssembly->SetDirty(FALSE);

  CATIBlockMovable_var spBlock(spSub);
  ASSERT_TRUE(!!spBlock);
  EXPECT_FALSE(spBlock->IsSoft()) << "rigid at first";
  EXPECT_EQ(spBlock->SetSoft(TRUE), S_OK);
  EXPECT_TRUE(spBlock->IsSoft());
  EXPECT_TRUE(pAssembly->IsDirty());
  EXPECT_FALSE(CATIBlockMovable_var(spOther)->IsSoft()) << "the state is the instance's own";
  EXPECT_EQ(spBlock->SetSoft(FALSE), S_OK);
  EXPECT_FALSE(spBlock->IsSoft());

  CATIBlockMovable_var spReference(spSub->GetReferenceProduct());
  ASSERT_TRUE(!!spReference);
  EXPECT_EQ(spReference->SetSoft(TRUE), E_FAIL);
  EXPECT_FALSE(spReference->IsSoft());
  EXPECT_FALSE(!!CATICustoIconProduct_var(spSub));
  Delete_Session("test");
}

}  // namespace
