// The product node data comes with every product of the product structure:
// asking a product for KDNIPsnNode creates one extension per product object
// and hands the same one back on every later query.

#include <gtest/gtest.h>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDocRoots.h"
#include "CATIProduct.h"
#include "KDNIPsnNode.h"
#include "KDNTestRootProduct.h"

namespace kdn_psn_extension_test {

CATIProduct_var RootOf(CATDocument* iDocument) { return KDNTestRootProduct(iDocument); }

TEST(PsnNodeExtension, OnePerProductObject) {
  CATDocument* pAssembly = nullptr;
  ASSERT_TRUE(SUCCEEDED(CATDocumentServices::New("Product", pAssembly)));
  CATDocument* pPart = nullptr;
  ASSERT_TRUE(SUCCEEDED(CATDocumentServices::New("Part", pPart)));
  CATIProduct_var spRoot = RootOf(pAssembly);
  ASSERT_TRUE(!!spRoot);
  CATIProduct_var spInstance = spRoot->AddProduct(RootOf(pPart));
  ASSERT_TRUE(!!spInstance);

  KDNIPsnNode_var spOnRoot(spRoot);
  KDNIPsnNode_var spOnRootAgain(spRoot);
  KDNIPsnNode_var spOnInstance(spInstance);
  ASSERT_TRUE(!!spOnRoot);
  ASSERT_TRUE(!!spOnInstance);
  EXPECT_EQ((KDNIPsnNode*)spOnRoot, (KDNIPsnNode*)spOnRootAgain);
  EXPECT_NE((KDNIPsnNode*)spOnRoot, (KDNIPsnNode*)spOnInstance);

  spInstance = NULL_var;
  spRoot = NULL_var;
  spOnRoot = NULL_var;
  spOnRootAgain = NULL_var;
  spOnInstance = NULL_var;
  CATDocumentServices::Remove(*pAssembly);
  CATDocumentServices::Remove(*pPart);
}

}  // namespace kdn_psn_extension_test
