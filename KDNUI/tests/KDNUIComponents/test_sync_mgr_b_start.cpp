// The start of a synchronisation run on a loaded structure: the groups and
// states of the root (a second retrieval lists every part once), and the
// order of neighbouring groups of one part number.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATTaskController.h"
#include "KDNBomPsnNodeGroup.h"
#include "KDNContextUtil.h"
#include "KDNSyncPartMgrTestAccess.h"
#include "KDNSynchronizePartState.h"
#include "KDNTestRootProduct.h"
#include "KDNUpdateRunTestFixture.h"
#include "KDNUserInterfaceUtil.h"

namespace {

using MgrBStartAccess = KDNSyncPartMgrTestAccess;

const char* const kMgrBStartPdm = "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE
                                  ")\n"
                                  "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" UPDRUN_FILE
                                  ")\n"
                                  "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n";
const char* const kMgrBStartCatia =
    "ASM.CATProduct\n"
    "  Sub.1 SUB.CATProduct\n"
    "    Leaf.1 LEAF.CATPart\n";

class MgrBStart : public KDNUpdateRunTest {
 protected:
  void SetUp() override {
    KDNUpdateRunTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Load(kMgrBStartPdm, kMgrBStartCatia, "FA"));
    ASSERT_EQ(S_OK, KDNContextUtil::CreateContext("test_sync_mgr_b_start", &m_spContext));
    ASSERT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateSynchronizePartManager(
                        m_spContext, KDNIPdmUpdCtx_var(), &m_spMgr, m_spRoot, TRUE, FALSE, FALSE)));
    m_pMgr = MgrBStartAccess::From(m_spMgr);
    ASSERT_NE(nullptr, m_pMgr);
  }
  void TearDown() override {
    m_spMgr = NULL_var;
    KDNUpdateRunTest::TearDown();
  }
  // The groups' part numbers, and whether each state has the group's.
  std::string Lists() const {
    std::string Out;
    CATListValKDNBomPsnNodeGroup& Groups = MgrBStartAccess::Groups(*m_pMgr);
    CATListPtrKDNSynchronizePartState& States = MgrBStartAccess::States(*m_pMgr);
    for (int i = 1; i <= Groups.Size(); i++) {
      Out += Groups[i].GetMainNodePartNumber().ConvertToStdString();
      if (i > States.Size() || !States[i]) Out += "(no state)";
      Out += " ";
    }
    return Out + "| " + std::to_string(States.Size()) + " states";
  }

  KDNIPdmUpdCtx_var m_spContext;
  KDNISynchronizePartManager_var m_spMgr;
  KDNESynchronizePartManagerOnSyncPartMgr* m_pMgr = nullptr;
};

// The root's groups with one state each; a retrieval made again (the first
// was not marked done, as after a failure or a refusal, which leaves its
// state failed) starts from empty lists: every part is listed once, with a
// new state.
TEST_F(MgrBStart, EveryRetrievalStartsFromEmptyLists) {
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
  EXPECT_TRUE(MgrBStartAccess::InfoRetrieved(*m_pMgr));
  const std::string Once = Lists();
  EXPECT_NE(std::string::npos, Once.find("LEAF")) << Once;
  EXPECT_EQ(std::string::npos, Once.find("no state")) << Once;
  CATListPtrKDNSynchronizePartState& States = MgrBStartAccess::States(*m_pMgr);
  for (int i = 1; i <= States.Size(); i++) States[i]->SetTransactionStatus(KDN_TRANSACTION_STATUS_FAILED);
  MgrBStartAccess::InfoRetrieved(*m_pMgr) = FALSE;
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
  EXPECT_EQ(Once, Lists());
  for (int i = 1; i <= States.Size(); i++) {
    KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_INVALID;
    ASSERT_EQ(S_OK, States[i]->GetTransactionStatus(&Status));
    EXPECT_NE(KDN_TRANSACTION_STATUS_FAILED, Status) << "state " << i << " is left from the first retrieval";
  }
}

// Neighbouring positions of one part number change places, each position
// with the lists as they stand by then: a run of three comes out second,
// third, first. A position whose state's part number is not its group's is
// never moved; lists of different sizes are left alone.
TEST_F(MgrBStart, NeighboursOfOnePartNumberChangePlaces) {
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
  CATListValKDNBomPsnNodeGroup& Groups = MgrBStartAccess::Groups(*m_pMgr);
  CATListPtrKDNSynchronizePartState& States = MgrBStartAccess::States(*m_pMgr);
  int iLeaf = 0, iSub = 0;
  for (int i = 1; i <= Groups.Size(); i++) {
    if (Groups[i].GetMainNodePartNumber() == "LEAF") iLeaf = i;
    if (Groups[i].GetMainNodePartNumber() == "SUB") iSub = i;
  }
  ASSERT_TRUE(iLeaf > 0 && iSub > 0) << Lists();
  const KDNBomPsnNodeGroup Leaf = Groups[iLeaf], Sub = Groups[iSub];
  for (int i = 1; i <= States.Size(); i++) delete States[i];
  States.RemoveAll();
  Groups.RemoveAll();

  struct Row {
    const char* name;
    const char* groups;  // L for LEAF, S for SUB
    const char* states;  // the states' part numbers, one letter each (x: none)
    bool bExtraGroup;
    const char* expected;  // the states in their new order, by position before
  } Rows[] = {
      {"three of one", "LLL", "LLL", false, "2 3 1"},        {"two runs", "LLSS", "LLSS", false, "2 1 4 3"},
      {"not neighbours", "LSL", "LSL", false, "1 2 3"},      {"state of another part", "LLL", "LxL", false, "1 2 3"},
      {"lists of different sizes", "LL", "LL", true, "1 2"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    std::vector<KDNSynchronizePartState*> Made;
    for (size_t i = 0; r.groups[i]; i++) {
      Groups.Append(r.groups[i] == 'L' ? Leaf : Sub);
      auto* pState = new KDNSynchronizePartState(m_spContext, FALSE);
      if (r.states[i] != 'x') ASSERT_EQ(S_OK, pState->SetPartNumber(r.states[i] == 'L' ? "LEAF" : "SUB"));
      States.Append(pState);
      Made.push_back(pState);
    }
    if (r.bExtraGroup) Groups.Append(Leaf);
    EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->ReorderListsIfNecessary()));
    std::string Order;
    for (int i = 1; i <= States.Size(); i++)
      for (size_t k = 0; k < Made.size(); k++)
        if (States[i] == Made[k]) Order += (Order.empty() ? "" : " ") + std::to_string(k + 1);
    EXPECT_EQ(r.expected, Order);
    for (int i = 1; i <= States.Size(); i++)
      EXPECT_EQ(States[i]->GetPartNumber() == "SUB" ? "SUB" : "LEAF",
                Groups[i].GetMainNodePartNumber().ConvertToStdString())
          << "the groups move with their states";
    for (KDNSynchronizePartState* pState : Made) delete pState;
    States.RemoveAll();
    Groups.RemoveAll();
  }
}

// Swap refuses positions outside the lists, lists of different sizes and a
// missing state.
TEST_F(MgrBStart, SwapRefusesWhatItCannotExchange) {
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
  CATListValKDNBomPsnNodeGroup& Groups = MgrBStartAccess::Groups(*m_pMgr);
  CATListPtrKDNSynchronizePartState& States = MgrBStartAccess::States(*m_pMgr);
  ASSERT_GE(Groups.Size(), 2);
  const int iSize = Groups.Size();
  EXPECT_EQ(kdn_test::kAssertionFailed + "iIndex > 1", kdn_test::ErrorKeyAndFirst(m_pMgr->Swap(1)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "iIndex <= m_BomPsnNodeGroups.Size()",
            kdn_test::ErrorKeyAndFirst(m_pMgr->Swap(iSize + 1)));
  KDNSynchronizePartState* pFirst = States[1];
  States[1] = nullptr;
  EXPECT_EQ(kdn_test::kAssertionFailed + "pSavedSynchronizePartState != NULL",
            kdn_test::ErrorKeyAndFirst(m_pMgr->Swap(2)));
  States[1] = pFirst;
  Groups.Append(Groups[1]);
  EXPECT_EQ(kdn_test::kAssertionFailed + "m_BomPsnNodeGroups.Size() == m_SynchronizePartStateList.Size()",
            kdn_test::ErrorKeyAndFirst(m_pMgr->Swap(2)));
}

}  // namespace
