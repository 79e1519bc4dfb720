// The broken-link checks of the product tree before it is grouped: a node
// whose type says so, or whose type cannot be read, is a broken link; the
// walk reports it without failing and does not look below it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNBomPsnNodeGroup.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNIPsnNode.h"
#include "SyncStateFakes.h"

namespace {

using kdn_test::Outcome;

class SyncStructureChecks : public KDNGlobVarsTest {};

TEST_F(SyncStructureChecks, ANodeIsABrokenLinkByItsTypeOrWhenItsTypeCannotBeRead) {
  const struct {
    const char* pcType;  // null: the type cannot be read
    unsigned char bBroken;
  } Rows[] = {{"CATPart", FALSE}, {"CATProduct", FALSE}, {"BrokenLink", TRUE}, {nullptr, TRUE}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcType ? Row.pcType : "(unreadable)");
    SyncStProduct* pProduct = nullptr;
    const CATIProduct_var spProduct = SyncStProduct::Make("P", nullptr, &pProduct);
    pProduct->m_pcNodeType = Row.pcType;
    unsigned char bBroken = 7;
    ASSERT_EQ("ok", Outcome(CheckForBrokenLinkOnChildNode(spProduct, &bBroken)));
    EXPECT_EQ(Row.bBroken, bBroken);

    // The walk reports a broken link without failing, also without a flag;
    // a flag already set is never reset.
    ASSERT_EQ("ok", Outcome(CheckStructureRecursively(KDNIPsnNode_var(spProduct), nullptr)));
    unsigned char bFound = FALSE;
    ASSERT_EQ("ok", Outcome(CheckStructureRecursively(KDNIPsnNode_var(spProduct), &bFound)));
    EXPECT_EQ(Row.bBroken, bFound);
    bFound = TRUE;
    ASSERT_EQ("ok", Outcome(CheckStructureRecursively(KDNIPsnNode_var(spProduct), &bFound)));
    EXPECT_EQ(TRUE, bFound);
  }
  unsigned char bBroken = FALSE;
  EXPECT_EQ("NoInterfaceERR_1002 spIProductOnChildNode",
            Outcome(CheckForBrokenLinkOnChildNode(CATIProduct_var(), &bBroken)));
  EXPECT_EQ("AssertionFailedERR_1003 pbIsBrokenLink != NULL",
            Outcome(CheckForBrokenLinkOnChildNode(SyncStProduct::Make("P"), nullptr)));
  EXPECT_EQ("NoInterfaceERR_1002 spIPsnNode", Outcome(CheckStructureRecursively(KDNIPsnNode_var(), &bBroken)));
}

// A product with direct children.
class SyncScParent : public SyncStProduct {
 public:
  static CATIProduct_var Make(SyncScParent** ppParent) {
    SyncScParent* pParent = new SyncScParent();
    *ppParent = pParent;
    return KDNLinkedProductFake::Hold(pParent, "R", "R");
  }
  CATListValCATBaseUnknown_var m_Children;
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pChildren, CATBoolean, CATBoolean, KDNBomType, CATBoolean,
                            CATBoolean, CATBoolean, KDNContextProcess) override {
    *pChildren = m_Children;
    return S_OK;
  }
  using KDNStubPsnNode::GetDirectChildren;
};

// The walk meets a broken child below a sound parent; below a broken link
// it looks at nothing.
TEST_F(SyncStructureChecks, TheWalkMeetsBrokenChildrenButDoesNotDescendBelowABrokenLink) {
  SyncScParent* pParent = nullptr;
  const CATIProduct_var spParent = SyncScParent::Make(&pParent);
  SyncStProduct* pChild = nullptr;
  pParent->m_Children.Append(CATBaseUnknown_var(SyncStProduct::Make("C", nullptr, &pChild)));
  const struct {
    const char* pcParentType;
    const char* pcChildType;
    unsigned char bFound;
  } Rows[] = {{"CATProduct", "CATPart", FALSE}, {"CATProduct", "BrokenLink", TRUE}, {"BrokenLink", "CATPart", TRUE}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(std::string(Row.pcParentType) + "/" + Row.pcChildType);
    pParent->m_pcNodeType = Row.pcParentType;
    pChild->m_pcNodeType = Row.pcChildType;
    unsigned char bFound = FALSE;
    ASSERT_EQ("ok", Outcome(CheckStructureRecursively(KDNIPsnNode_var(spParent), &bFound)));
    EXPECT_EQ(Row.bFound, bFound);
  }
  // Below a broken parent the child is not even asked: a child that is no
  // product node would otherwise fail the walk.
  pParent->m_Children.Append(CATBaseUnknown_var());
  pParent->m_pcNodeType = "BrokenLink";
  unsigned char bFound = FALSE;
  EXPECT_EQ("ok", Outcome(CheckStructureRecursively(KDNIPsnNode_var(spParent), &bFound)));
  pParent->m_pcNodeType = "CATProduct";
  EXPECT_EQ("NoInterfaceERR_1002 spIPsnNodeOnChild",
            Outcome(CheckStructureRecursively(KDNIPsnNode_var(spParent), &bFound)));
}

// Each broken link met gets its own message in the information list, also
// when the caller passes no flag; a broken link below a broken one gets none.
// Without the session object the walk still sets the flag, with no message.
TEST_F(SyncStructureChecks, EveryBrokenLinkMetIsReportedOnceWhereTheSessionIsThere) {
  SyncScParent* pParent = nullptr;
  const CATIProduct_var spParent = SyncScParent::Make(&pParent);
  pParent->m_pcNodeType = "CATProduct";
  SyncStProduct* pFirst = nullptr;
  SyncStProduct* pSecond = nullptr;
  pParent->m_Children.Append(CATBaseUnknown_var(SyncStProduct::Make("C1", nullptr, &pFirst)));
  pParent->m_Children.Append(CATBaseUnknown_var(SyncStProduct::Make("C2", nullptr, &pSecond)));
  pFirst->m_pcNodeType = "BrokenLink";
  pSecond->m_pcNodeType = "BrokenLink";

  unsigned char bFound = FALSE;
  ASSERT_EQ("ok", Outcome(CheckStructureRecursively(KDNIPsnNode_var(spParent), &bFound)));
  EXPECT_EQ(TRUE, bFound) << "no session object: only the flag";

  KDNGVFakeGlobal* pGlobal = KDNGVInstallGlobal<KDNGVFakeGlobal>();
  ASSERT_EQ("ok", Outcome(CheckStructureRecursively(KDNIPsnNode_var(spParent), nullptr)));
  EXPECT_EQ(2u, pGlobal->m_InfoList.size());
  EXPECT_EQ((std::vector<std::string>{"warning", "warning"}), pGlobal->m_InfoListMessageKinds);

  pGlobal->m_InfoList.clear();
  pGlobal->m_InfoListMessageKinds.clear();
  pParent->m_pcNodeType = "BrokenLink";
  bFound = FALSE;
  ASSERT_EQ("ok", Outcome(CheckStructureRecursively(KDNIPsnNode_var(spParent), &bFound)));
  EXPECT_EQ(TRUE, bFound);
  EXPECT_EQ(1u, pGlobal->m_InfoList.size()) << "nothing below a broken link is reported";
}

}  // namespace
