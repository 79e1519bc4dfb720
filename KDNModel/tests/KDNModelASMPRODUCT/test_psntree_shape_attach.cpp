// Attaching a shape file (cgr, V4 model) under a product of the fixture's real
// structure: a new component whose reference carries the exchange-folder
// file as its default representation, under CATIA's default representation
// name.

#include <gtest/gtest.h>

#include <string>

#include "CATIProduct.h"
#include "CATIProductInSession.h"
#include "CATIRedrawEvent.h"
#include "CATPathElement.h"
#include "CATRep.h"
#include "CATVisManager.h"
#include "KDNPsnNodeTestFixture.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTestSupport.h"

namespace kdn_psntree_shape_attach_test {

using kdn_test::Outcome;

class PsnTreeShapeAttach : public kdn_psn_fixture::PsnNodeTest {
 protected:
  void SetUp() override {
    kdn_psn_fixture::PsnNodeTest::SetUp();
    BuildStructure();
  }
};

TEST_F(PsnTreeShapeAttach, AShapeFileBecomesTheDefaultRepresentationOfANewComponent) {
  struct Row {
    const char *type, *partNumber;
  } Rows[] = {{"cgr", "SHAPE-1"}, {"model", "SHAPE-2"}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.type);
    const int iBefore = m_S.spRoot->GetChildrenCount();
    CATIProduct_var spParent = m_S.spRoot, spChild;
    ASSERT_EQ(Outcome(KDNPsnTreeUtil::AttachPsnNode(r.type, r.partNumber, "", FALSE, &spParent, &spChild, FALSE, "",
                                                    nullptr)),
              "ok");
    ASSERT_TRUE(!!spChild);
    EXPECT_EQ(m_S.spRoot->GetChildrenCount(), iBefore + 1);
    EXPECT_EQ(kdn_test::Narrow(spChild->GetPartNumber()), r.partNumber);

    // The representation sits on the new reference under "Default", which
    // is its default and active one.
    EXPECT_EQ(spChild->IsAssociatedToShape("Default", MfDefault3DRep, TRUE), S_OK);
    CATUnicodeString usDefault, usActive;
    EXPECT_EQ(spChild->GetDefaultShapeName(usDefault), S_OK);
    EXPECT_EQ(kdn_test::Narrow(usDefault), "Default");
    const CATIProductInSession_var spInSession(spChild);
    ASSERT_TRUE(!!spInSession);
    EXPECT_EQ(spInSession->GetActiveShapeName(usActive), S_OK);
    EXPECT_EQ(kdn_test::Narrow(usActive), "Default");
    CATListValCATUnicodeString* pNames = nullptr;
    ASSERT_EQ(spInSession->GetAllShapesRepNames(pNames, MfDefault3DRep), S_OK);
    ASSERT_NE(pNames, nullptr);
    EXPECT_EQ(pNames->Size(), 1) << "one representation, no unnamed one beside it";
    delete pNames;
  }
  // The parent keeps no representation of its own from the attach.
  EXPECT_EQ(m_S.spRoot->IsAssociatedToShape("Default", MfDefault3DRep, TRUE), E_FAIL);
}

// A shape whose part number the parent's document already holds is a second
// instance of that product, without a second representation; every attach of
// a shape tells the structure's root of the change and redraws the products
// that stand for the parent's reference, and only those.
TEST_F(PsnTreeShapeAttach, ASecondShapeOfAPartNumberIsAnotherInstanceAndTheParentIsRedrawn) {
  CATVisManager* pManager = CATVisManager::GetVisManager();
  ASSERT_NE(nullptr, pManager);
  pManager->Reset();
  // The root's representation shows once its model told of a change.
  CATRep* pRootRep = new CATRep();
  pManager->AttachOnRebuild(m_S.spRoot.operator->(), nullptr, pRootRep);
  auto RootShown = [&]() {
    CATPathElement Path(m_S.spRoot.operator->());
    CATRepPath Reps;
    pManager->GenerateRepPathFromPathElement(Path, nullptr, Reps, 0, 1, 0);
    return Reps.Size() == 1;
  };
  auto Redraws = [](const CATIProduct_var& spProduct) {
    const CATIRedrawEvent_var spRedraw(spProduct);
    return !spRedraw ? -1 : spRedraw->GetRedrawCount();
  };
  EXPECT_FALSE(RootShown());
  const int iRootRedraws = Redraws(m_S.spRoot), iPartRedraws = Redraws(m_S.spPartA1);
  const int iBefore = m_S.spRoot->GetChildrenCount();

  CATIProduct_var spParent = m_S.spRoot, spFirst, spSecond;
  ASSERT_EQ(Outcome(KDNPsnTreeUtil::AttachPsnNode("cgr", "SHAPE-1", "", FALSE, &spParent, &spFirst, FALSE, "", nullptr)),
            "ok");
  EXPECT_TRUE(RootShown());
  EXPECT_EQ(iRootRedraws + 1, Redraws(m_S.spRoot));
  EXPECT_EQ(iPartRedraws, Redraws(m_S.spPartA1)) << "another part number is not redrawn";

  ASSERT_EQ(Outcome(KDNPsnTreeUtil::AttachPsnNode("cgr", "SHAPE-1", "", FALSE, &spParent, &spSecond, FALSE, "", nullptr)),
            "ok");
  EXPECT_EQ(iRootRedraws + 2, Redraws(m_S.spRoot));
  EXPECT_EQ(m_S.spRoot->GetChildrenCount(), iBefore + 2);
  ASSERT_TRUE(!!spFirst && !!spSecond);
  EXPECT_FALSE(CATBaseUnknown_var::IsSameComponent(spFirst, spSecond)) << "two instances";
  EXPECT_TRUE(CATBaseUnknown_var::IsSameComponent(spFirst->GetReferenceProduct(), spSecond->GetReferenceProduct()))
      << "of one product";
  const CATIProductInSession_var spInSession(spSecond->GetReferenceProduct());
  ASSERT_TRUE(!!spInSession);
  CATListValCATUnicodeString* pNames = nullptr;
  ASSERT_EQ(spInSession->GetAllShapesRepNames(pNames, MfDefault3DRep), S_OK);
  ASSERT_NE(pNames, nullptr);
  EXPECT_EQ(pNames->Size(), 1) << "no second representation";
  delete pNames;
  pManager->Reset();
  pRootRep->Release();
}

}  // namespace kdn_psntree_shape_attach_test
