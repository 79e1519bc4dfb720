// The synchronise-part manager's progress task: its guards, and the refusal
// of a new update while a run waits for the user's answer in a dialog.

#include <gtest/gtest.h>

#include <string>

#include "CATCommandSelector.h"
#include "CATError.h"
#include "KDNContextUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSyncPartMgrTestAccess.h"
#include "KDNTestSupport.h"
#include "KDNUpdatePdmCmd.h"
#include "KDNUpdatePdmData.h"
#include "KDNUserInterfaceUtil.h"

namespace {

using MgrBTaskAccess = KDNSyncPartMgrTestAccess;

class MgrBTask : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(S_OK, KDNContextUtil::CreateContext("test_sync_mgr_b_task", &m_spContext));
    m_spMgr = NewManager();
    m_pMgr = MgrBTaskAccess::From(m_spMgr);
    ASSERT_NE(nullptr, m_pMgr);
  }
  void TearDown() override {
    m_spMgr = NULL_var;
    CATCommandSelector::DestroyPending();
    CATError::CATCleanLastError();
    KDNGlobVarsUtil::ReleaseProcessState();
  }
  KDNISynchronizePartManager_var NewManager() {
    KDNISynchronizePartManager_var spMgr;
    EXPECT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateSynchronizePartManager(
                        m_spContext, KDNIPdmUpdCtx_var(), &spMgr, CATIProduct_var(), TRUE, FALSE, FALSE)));
    return spMgr;
  }
  // The key of the error a new update command's Execute ends with ("ok").
  static std::string UpdateOutcome(unsigned char bNewUpdateProcess) {
    KDNUpdatePdmCmd* pCmd = new KDNUpdatePdmCmd(nullptr, bNewUpdateProcess, FALSE, TRUE);
    const std::string Outcome = kdn_test::ErrorKey(pCmd->Execute());
    CATError::CATCleanLastError();
    pCmd->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
    return Outcome;
  }

  KDNIPdmUpdCtx_var m_spContext;
  KDNISynchronizePartManager_var m_spMgr;
  KDNESynchronizePartManagerOnSyncPartMgr* m_pMgr = nullptr;
};

const char* const kMgrBWaitsKey = "KDNUpdatePdmCmd.SynchronizationWaitsForUser";

// While a run waits for the user, a new update is refused with the
// information saying so; the update command that the run starts itself
// after the dialog (no new update process) is not. The run's answer or its
// end lifts the refusal.
TEST_F(MgrBTask, ANewUpdateIsRefusedWhileARunWaitsForTheUser) {
  const std::string Free = UpdateOutcome(TRUE);
  EXPECT_NE(kMgrBWaitsKey, Free);
  MgrBTaskAccess::SetWaitingForUser(*m_pMgr, true);
  EXPECT_TRUE(KDNESynchronizePartManagerOnSyncPartMgr::IsAnyRunWaitingForUser());
  EXPECT_EQ(kMgrBWaitsKey, UpdateOutcome(TRUE));
  EXPECT_NE(kMgrBWaitsKey, UpdateOutcome(FALSE));

  // The dialog resumes the run (whose task then fails: this run has no
  // groups).
  (void)m_spMgr->ContinueProcessing(FALSE);
  CATError::CATCleanLastError();
  EXPECT_FALSE(MgrBTaskAccess::WaitingForUser(*m_pMgr));
  EXPECT_EQ(Free, UpdateOutcome(TRUE));

  // Two waiting runs; the end of one leaves the other's refusal.
  KDNISynchronizePartManager_var spOther = NewManager();
  MgrBTaskAccess::SetWaitingForUser(*m_pMgr, true);
  MgrBTaskAccess::SetWaitingForUser(*MgrBTaskAccess::From(spOther), true);
  m_spMgr = NULL_var;
  m_pMgr = nullptr;
  EXPECT_EQ(kMgrBWaitsKey, UpdateOutcome(TRUE));
  spOther = NULL_var;
  EXPECT_FALSE(KDNESynchronizePartManagerOnSyncPartMgr::IsAnyRunWaitingForUser());
  EXPECT_EQ(Free, UpdateOutcome(TRUE));
}

// The walk's guards: missing arguments are assertion errors; an index past
// the last group is nothing left to do. Outside batch mode the task needs
// its progress window.
TEST_F(MgrBTask, TheWalkAndTheTaskCheckWhatTheyAreGiven) {
  int iIndex = 1;
  CATListValKDNBomPsnNodeGroup Groups;
  CATBoolean bInterrupt = TRUE;
  struct Row {
    int* piIndex;
    CATListValKDNBomPsnNodeGroup* pGroups;
    CATBoolean* pbInterrupt;
    const char* expected;
  } Rows[] = {
      {nullptr, &Groups, &bInterrupt, "pCurrentPsnNodeGroupIndex != NULL"},
      {&iIndex, nullptr, &bInterrupt, "pPsnNodeGroups != NULL"},
      {&iIndex, &Groups, nullptr, "pbInterruptProcessing != NULL"},
  };
  KDNGlobVarsUtil::SetUseBatchMode();
  for (const Row& r : Rows)
    EXPECT_EQ(kdn_test::kAssertionFailed + r.expected,
              kdn_test::ErrorKeyAndFirst(
                  m_pMgr->ProcessSynchronizePartStateList(r.piIndex, r.pGroups, nullptr, r.pbInterrupt)));
  EXPECT_EQ(S_OK, m_pMgr->ProcessSynchronizePartStateList(&iIndex, &Groups, nullptr, &bInterrupt));
  EXPECT_FALSE(bInterrupt);
  EXPECT_EQ(1, iIndex);
  EXPECT_FALSE(MgrBTaskAccess::AllSuccessful(*m_pMgr));
  KDNGlobVarsUtil::ReleaseProcessState();

  EXPECT_EQ(
      kdn_test::kAssertionFailed + "pIProgressTaskUI != NULL",
      kdn_test::ErrorKeyAndFirst(m_pMgr->ProcessSynchronizePartStateList(&iIndex, &Groups, nullptr, &bInterrupt)));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pIProgressTaskUI != NULL",
            kdn_test::ErrorKeyAndFirst(m_pMgr->PerformTask(nullptr, nullptr)));
}

}  // namespace
