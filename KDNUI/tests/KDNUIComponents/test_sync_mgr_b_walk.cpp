// The synchronise-part manager's walk over the groups of a loaded structure:
// the first group that needs a PDM update, the need test that fails, the
// groups an earlier task finished, the end of a resumed task (the update
// started again), the user's interruption in the progress window and the
// dialog answers of batch mode, the update started again after a cancelled
// transaction; the PDM windows refreshed once per walk.
//
// The walk reaches the states through the run's current-state query and asks
// the skip decision of each group: these tests run once both exist.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATCommandSelector.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATIProgressTaskUI.h"
#include "CATTaskController.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNCmd.h"
#include "KDNCmdHdr.h"
#include "KDNContextUtil.h"
#include "KDNDocUtil.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNInterruptingProgressWindow.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPartToolbarRefreshDeferral.h"
#include "KDNRepTreeRefreshDeferral.h"
#include "KDNStringUtil.h"
#include "KDNStubRepNodeCont.h"
#include "KDNSyncPartMgrDTestFixture.h"
#include "KDNSyncPartMgrTestAccess.h"
#include "KDNSyncUtil.h"
#include "KDNSynchronizePartState.h"
#include "KDNUpdateRunTestFixture.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNXmlUtil.h"

namespace {

using MgrBWalkAccess = KDNSyncPartMgrTestAccess;

const char* const kMgrBWalkPdm = "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE
                                 ")\n"
                                 "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" UPDRUN_FILE
                                 ")\n"
                                 "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n";
const char* const kMgrBWalkCatia =
    "ASM.CATProduct\n"
    "  Sub.1 SUB.CATProduct\n"
    "    Leaf.1 LEAF.CATPart\n";

// An auxiliary node whose need test fails.
class MgrBWalkFailingNode : public KDNCatiaNodeForSync {
 public:
  explicit MgrBWalkFailingNode(const KDNIPdmUpdCtx_var& spContext)
      : KDNCatiaNodeForSync("partPdmNodeForSync", "filePdmNodeForSync", spContext, FALSE) {}
  HRESULT NeedsPdmUpdate(unsigned char*, CATListValCATUnicodeString*, unsigned char*,
                         KDNSynchronizePartState*) const override {
    return E_FAIL;
  }
};

class MgrBWalk : public KDNUpdateRunTest {
 protected:
  void SetUp() override {
    KDNUpdateRunTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Load(kMgrBWalkPdm, kMgrBWalkCatia, "FA"));
    ASSERT_EQ(S_OK, KDNContextUtil::CreateContext("test_sync_mgr_b_walk", &m_spContext));
    ASSERT_NO_FATAL_FAILURE(NewManager());
    CATTaskController::Reset();
    CATCommandSelector::TakeRecord();
  }
  void TearDown() override {
    m_spMgr = NULL_var;
    KDNGlobVarsUtil::SetBatchModeHTForSync(nullptr);
    CATTaskController::Reset();
    CATCommandSelector::DestroyPending();
    KDNUpdateRunTest::TearDown();
  }
  void NewManager(const KDNIPdmUpdCtx_var& spDestructingContext = KDNIPdmUpdCtx_var(),
                  unsigned char bCreatePartAtUpdate = FALSE) {
    m_spMgr = NULL_var;
    ASSERT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateSynchronizePartManager(
                        m_spContext, spDestructingContext, &m_spMgr, m_spRoot, TRUE, bCreatePartAtUpdate, FALSE)));
    m_pMgr = MgrBWalkAccess::From(m_spMgr);
    ASSERT_NE(nullptr, m_pMgr);
  }
  // Whether the steps of the run the walk calls are there.
  bool WalkCanRun() {
    KDNSynchronizePartState State(m_spContext, FALSE);
    CATBoolean bSkip = FALSE;
    const HRESULT hrSkip = m_pMgr->CheckSkipProcessingSynchronizePartState(&State, &bSkip);
    const HRESULT hrState = m_pMgr->GetCurrentSynchronizePartStatePtr(nullptr, TRUE, "");
    CATError::CATCleanLastError();
    return hrSkip != E_NOTIMPL && hrState != E_NOTIMPL;
  }
  int Position(const char* pcPartNumber) {
    CATListValKDNBomPsnNodeGroup& Groups = MgrBWalkAccess::Groups(*m_pMgr);
    for (int i = 1; i <= Groups.Size(); i++)
      if (Groups[i].GetMainNodePartNumber() == pcPartNumber) return i;
    return 0;
  }
  // Every state's status set.
  void SetAllStatuses(KDNTransactionStatus Status) {
    CATListPtrKDNSynchronizePartState& States = MgrBWalkAccess::States(*m_pMgr);
    for (int i = 1; i <= States.Size(); i++) States[i]->SetTransactionStatus(Status);
  }
  static std::vector<std::string> TaskRecord() {
    CATListValCATUnicodeString Lines;
    CATTaskController::GetRecord(&Lines);
    std::vector<std::string> Out;
    for (int i = 1; i <= Lines.Size(); i++) Out.push_back(Lines[i].ConvertToStdString());
    return Out;
  }
  // How many update commands the loop started; each one that was started has
  // run and is gone: nothing of it is left active or waiting for its end.
  static int UpdateCommandsStarted() {
    CATApplication::MainApplication()->RunUntilIdle();
    int iCount = 0, iEnded = 0;
    for (const CATCommandSelector::Event& Event : CATCommandSelector::TakeRecord()) {
      if (Event.command != "KDNUpdatePdmCmd") continue;
      if (Event.kind == CATCommandSelector::Event::Started) iCount++;
      if (Event.kind == CATCommandSelector::Event::Ended) iEnded++;
    }
    EXPECT_EQ(iCount, iEnded);
    EXPECT_EQ(0, CATCommandSelector::GetPendingDestructionCount());
    EXPECT_EQ(nullptr, CATCommandSelector::GetActiveCommand());
    return iCount;
  }

  KDNIPdmUpdCtx_var m_spContext;
  KDNISynchronizePartManager_var m_spMgr;
  KDNESynchronizePartManagerOnSyncPartMgr* m_pMgr = nullptr;
};

// Nothing changed: no group needs an update, the position ends at the last
// group (not past it), the run is done and the caller's flag says there is
// nothing to go on with. A changed part: the position stops at its group.
// A caller that gives no flag gets the same position.
TEST_F(MgrBWalk, InitProcessingStopsAtTheFirstGroupThatNeedsAnUpdate) {
  if (!WalkCanRun()) GTEST_SKIP() << "the run's current-state query and skip decision are not there yet";
  CATBoolean bContinue = TRUE;
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->InitProcessing(&bContinue)));
  const int iSize = m_spMgr->GetBomPsnNodeGroupCount();
  ASSERT_GT(iSize, 1);
  EXPECT_FALSE(bContinue);
  EXPECT_EQ(iSize, m_spMgr->GetCurrentBomPsnNodeGroupIndex());
  EXPECT_TRUE(MgrBWalkAccess::AllSuccessful(*m_pMgr));

  ASSERT_NO_FATAL_FAILURE(AddNewPart());
  ASSERT_NO_FATAL_FAILURE(NewManager());
  bContinue = FALSE;
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->InitProcessing(&bContinue)));
  EXPECT_TRUE(bContinue);
  const int iLeaf = Position("NEW");
  ASSERT_GT(iLeaf, 0);
  EXPECT_EQ(iLeaf, m_spMgr->GetCurrentBomPsnNodeGroupIndex());
  EXPECT_FALSE(MgrBWalkAccess::AllSuccessful(*m_pMgr));
  MgrBWalkAccess::GroupIndex(*m_pMgr) = iSize;
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->InitProcessing(nullptr)));
  EXPECT_EQ(iLeaf, m_spMgr->GetCurrentBomPsnNodeGroupIndex());
}

// No groups at all: the run is done, the caller's flag keeps its value and
// no task is scheduled.
TEST_F(MgrBWalk, ARunWithoutGroupsIsDoneWithoutATask) {
  MgrBWalkAccess::InfoRetrieved(*m_pMgr) = TRUE;
  CATBoolean bContinue = TRUE;
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->InitProcessing(&bContinue)));
  EXPECT_TRUE(bContinue);
  EXPECT_TRUE(MgrBWalkAccess::AllSuccessful(*m_pMgr));
  MgrBWalkAccess::AllSuccessful(*m_pMgr) = FALSE;
  ASSERT_EQ("ok", kdn_test::Outcome(m_spMgr->StartProcessing()));
  EXPECT_TRUE(MgrBWalkAccess::AllSuccessful(*m_pMgr));
  // An update that goes on with this run (a retry, say) has nothing to wait
  // for.
  EXPECT_EQ("ok", kdn_test::Outcome(m_spMgr->ContinueProcessing(FALSE)));
  EXPECT_EQ(0, CATTaskController::GetScheduledCount());
}

// A group whose need test fails is not taken as done: the walk fails at it,
// its status stays, and the run is not done.
TEST_F(MgrBWalk, AFailedNeedTestFailsTheGroup) {
  if (!WalkCanRun()) GTEST_SKIP() << "the run's current-state query and skip decision are not there yet";
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
  // A state one of whose nodes cannot tell its need.
  KDNSynchronizePartState Unbuilt(m_spContext, FALSE);
  Unbuilt.SetTransactionStatus(KDN_TRANSACTION_STATUS_WORKING);
  CATListPtrKDNCatiaNodeForSync* pAuxNodes = nullptr;
  ASSERT_EQ(S_OK, Unbuilt.GetAuxPsnNodesForSyncPtrs(&pAuxNodes));
  pAuxNodes->Append(new MgrBWalkFailingNode(m_spContext));
  MgrBWalkAccess::GroupIndex(*m_pMgr) = 1;
  MgrBWalkAccess::StateIndex(*m_pMgr) = 1;
  MgrBWalkAccess::CurrentState(*m_pMgr) = &Unbuilt;
  KDNGlobVarsUtil::SetUseBatchMode();
  int iIndex = 1;
  CATBoolean bInterrupt = FALSE;
  const HRESULT hr =
      m_pMgr->ProcessSynchronizePartStateList(&iIndex, &MgrBWalkAccess::Groups(*m_pMgr), nullptr, &bInterrupt);
  KDNGlobVarsUtil::UnSetUseBatchMode();
  MgrBWalkAccess::CurrentState(*m_pMgr) = nullptr;
  MgrBWalkAccess::StateIndex(*m_pMgr) = 0;
  EXPECT_TRUE(FAILED(hr));
  CATError::CATCleanLastError();
  KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_INVALID;
  ASSERT_EQ(S_OK, Unbuilt.GetTransactionStatus(&Status));
  EXPECT_EQ(KDN_TRANSACTION_STATUS_WORKING, Status);
  EXPECT_EQ(1, iIndex);
  EXPECT_FALSE(MgrBWalkAccess::AllSuccessful(*m_pMgr));
}

// A task resumed after a dialog whose groups are all finished: it walks past
// them without sending anything, the run is done and the update command is
// started again, once, with the flag cleared. With the process check on and
// no destructing context the task fails instead and starts nothing.
TEST_F(MgrBWalk, AResumedTaskThatFinishesStartsTheUpdateAgain) {
  if (!WalkCanRun()) GTEST_SKIP() << "the run's current-state query and skip decision are not there yet";
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
  SetAllStatuses(KDN_TRANSACTION_STATUS_SUCCEEDED);
  KDNGlobVarsUtil::SetUseBatchMode();
  MgrBWalkAccess::CallUpdateAfter(*m_pMgr) = TRUE;
  // A verdict of the server's post-processing left from before is reset by
  // the walk: the update to come asks it afresh.
  ASSERT_EQ(S_OK, m_spContext->SetUpdInfoAttr("CheckPostProcUpdateSucceeded", "false"));
  EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->PerformTask(nullptr, nullptr)));
  KDNGlobVarsUtil::UnSetUseBatchMode();
  CATBoolean bVerdictFound = FALSE;
  EXPECT_EQ("-", m_spContext->GetUpdInfoAttrVal("CheckPostProcUpdateSucceeded", &bVerdictFound).ConvertToStdString());
  EXPECT_TRUE(MgrBWalkAccess::AllSuccessful(*m_pMgr));
  EXPECT_EQ(m_spMgr->GetBomPsnNodeGroupCount() + 1, m_spMgr->GetCurrentBomPsnNodeGroupIndex());
  EXPECT_FALSE(MgrBWalkAccess::CallUpdateAfter(*m_pMgr));
  // The update the task hands over creates no parts: the run was not asked to.
  CATUnicodeString usCreateParts;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetUpdateParameter("CreateParts", &usCreateParts));
  EXPECT_EQ("false", usCreateParts.ConvertToStdString());
  EXPECT_EQ(1, UpdateCommandsStarted());
  // The run is done: going on with it again changes nothing and fails not.
  EXPECT_EQ("ok", kdn_test::Outcome(m_spMgr->ContinueProcessing(FALSE)));
  EXPECT_EQ(0, CATTaskController::GetScheduledCount());

  ASSERT_NO_FATAL_FAILURE(NewManager());
  ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings() + Setting("PdmUpdateProcessCheck", "true"), Switches()));
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
  SetAllStatuses(KDN_TRANSACTION_STATUS_SUCCEEDED);
  KDNGlobVarsUtil::SetUseBatchMode();
  MgrBWalkAccess::CallUpdateAfter(*m_pMgr) = TRUE;
  EXPECT_EQ("NoInterfaceERR_1002 m_spIPdmUpdCtxOnDestructingContext",
            kdn_test::ErrorKeyAndFirst(m_pMgr->PerformTask(nullptr, nullptr)));
  KDNGlobVarsUtil::UnSetUseBatchMode();
  EXPECT_FALSE(MgrBWalkAccess::CallUpdateAfter(*m_pMgr));
  EXPECT_EQ(0, UpdateCommandsStarted());

  // With the destructing context the run tells it that the synchronisation
  // finished; a run asked to create parts hands that on to the update.
  KDNIPdmUpdCtx_var spDestructing;
  ASSERT_EQ(S_OK, KDNContextUtil::CreateContext("test_sync_mgr_b_walk destructing", &spDestructing));
  ASSERT_NO_FATAL_FAILURE(NewManager(spDestructing, TRUE));
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
  SetAllStatuses(KDN_TRANSACTION_STATUS_SUCCEEDED);
  KDNGlobVarsUtil::SetUseBatchMode();
  MgrBWalkAccess::CallUpdateAfter(*m_pMgr) = TRUE;
  EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->PerformTask(nullptr, nullptr)));
  KDNGlobVarsUtil::UnSetUseBatchMode();
  CATBoolean bFound = FALSE;
  EXPECT_EQ("true", spDestructing->GetAttrVal("SynchronizeFinished", &bFound).ConvertToStdString());
  EXPECT_TRUE(bFound);
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetUpdateParameter("CreateParts", &usCreateParts));
  EXPECT_EQ("true", usCreateParts.ConvertToStdString());
  EXPECT_EQ(1, UpdateCommandsStarted());
}

// A run not asked to create parts still hands "CreateParts" "true" on to the
// update when a node of the current part has both its dialogs answered: the
// node the server's last fault named by its CATIA part number, or any node of
// the part when the fault named none. One answered dialog is not enough.
TEST_F(MgrBWalk, TwoAnsweredDialogsMakeTheUpdateCreateParts) {
  if (!WalkCanRun()) GTEST_SKIP() << "the run's current-state query and skip decision are not there yet";
  const struct {
    const char* pcName;
    bool bNamePart;  // the fault names the part's number
    bool bTwoDialogs;
    const char* pcCreateParts;
  } Rows[] = {{"named part, two dialogs", true, true, "true"},
              {"named part, one dialog", true, false, "false"},
              {"no part named, two dialogs", false, true, "true"},
              {"no part named, one dialog", false, false, "false"}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcName);
    ASSERT_NO_FATAL_FAILURE(NewManager());
    ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
    SetAllStatuses(KDN_TRANSACTION_STATUS_SUCCEEDED);
    MgrBWalkAccess::GroupIndex(*m_pMgr) = 1;
    // The task's state, taken as the task takes it, so that it is not built
    // again before the task reads its dialogs.
    KDNSynchronizePartState* pState = nullptr;
    ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentSynchronizePartStatePtr(&pState, TRUE, "test")));
    ASSERT_NE(nullptr, pState);
    KDNMainPsnNodeForSync* pMain = nullptr;
    ASSERT_EQ(S_OK, pState->GetMainPsnNodeForSyncPtr(&pMain));
    ASSERT_NE(nullptr, pMain);
    pMain->SetDialogXmlStrings("<d class=\"Part\"/>", Row.bTwoDialogs ? "<d class=\"Document\"/>" : "");
    m_spContext->SetSoapExceptionInfoFromServer(
        Row.bNamePart ? "CadPartNumber=" + pState->GetPartNumber() : CATUnicodeString());
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetUpdateParameter("CreateParts", "unset", "test"));
    KDNGlobVarsUtil::SetUseBatchMode();
    EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->PerformTask(nullptr, nullptr)));
    KDNGlobVarsUtil::UnSetUseBatchMode();
    CATUnicodeString usCreateParts;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetUpdateParameter("CreateParts", &usCreateParts));
    EXPECT_EQ(Row.pcCreateParts, usCreateParts.ConvertToStdString());
  }
  m_spContext->SetSoapExceptionInfoFromServer(CATUnicodeString());
}

// A changed part whose PDM objects the user may not edit is not sent: its
// group is finished and its product marked as skipped at the update, which
// the update dialog's result column shows. No other group is marked.
TEST_F(MgrBWalk, AGroupTheUserMayNotEditIsMarkedSkippedAndNotSent) {
  if (!WalkCanRun()) GTEST_SKIP() << "the run's current-state query and skip decision are not there yet";
  // The leaf renamed: its father's structure changed.
  CATDocument* pLeaf = Document("LEAF.CATPart");
  ASSERT_NE(nullptr, pLeaf);
  CATIProduct_var spLeaf;
  ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pLeaf, &spLeaf));
  spLeaf->SetPartNumber("LEAF2");
  pLeaf->SetDirty(TRUE);
  Document("SUB.CATProduct")->SetDirty(TRUE);
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
  const int iSub = Position("SUB");
  ASSERT_GT(iSub, 0);
  CATListPtrKDNSynchronizePartState& States = MgrBWalkAccess::States(*m_pMgr);
  // Neither the father's part nor its file may be edited, whichever of the
  // two the session's mode asks about.
  KDNMainPsnNodeForSync* pSubMain = nullptr;
  ASSERT_EQ(S_OK, States[iSub]->GetMainPsnNodeForSyncPtr(&pSubMain));
  ASSERT_NE(nullptr, pSubMain);
  KDNPdmNodeForSync *pPartRecord = nullptr, *pFileRecord = nullptr;
  ASSERT_EQ(S_OK, pSubMain->GetPdmNodesForSync(&pPartRecord, &pFileRecord));
  int iRefused = 0;
  for (KDNPdmNodeForSync* pRecord : {pPartRecord, pFileRecord}) {
    KDNIPdmNode_var spObject;
    if (!pRecord || !pRecord->PdmNodeExists() || FAILED(pRecord->GetPdmNode(&spObject)) || !spObject) continue;
    ASSERT_EQ(S_OK, spObject->SetKdnInfoAttr("KdnIsEditAllowed", FALSE));
    iRefused++;
  }
  CATError::CATCleanLastError();
  ASSERT_GT(iRefused, 0);
  for (int i = 1; i < iSub; i++) States[i]->SetTransactionStatus(KDN_TRANSACTION_STATUS_SUCCEEDED);
  MgrBWalkAccess::GroupIndex(*m_pMgr) = iSub;
  const size_t iRequestsBefore = m_pPeer->Journal().size();
  KDNGlobVarsUtil::SetUseBatchMode();
  EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->PerformTask(nullptr, nullptr)));
  KDNGlobVarsUtil::UnSetUseBatchMode();
  KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_INVALID;
  ASSERT_EQ(S_OK, States[iSub]->GetTransactionStatus(&Status));
  EXPECT_EQ(KDN_TRANSACTION_STATUS_SUCCEEDED, Status);
  for (size_t i = iRequestsBefore; i < m_pPeer->Journal().size(); i++)
    EXPECT_NE("SynchronizePart", m_pPeer->Journal()[i].action);
  for (int i = 1; i <= States.Size(); i++) {
    KDNMainPsnNodeForSync* pMain = nullptr;
    ASSERT_EQ(S_OK, States[i]->GetMainPsnNodeForSyncPtr(&pMain));
    ASSERT_NE(nullptr, pMain);
    KDNIPsnNode_var spPsn(pMain->GetPsnNode());
    ASSERT_TRUE(!!spPsn);
    EXPECT_EQ(i == iSub, spPsn->GetSkippedAtUpdate() != 0) << "group " << i;
  }
}

// The server cancels the new part's transaction, the user having cancelled
// its dialog after a dialog had interrupted the run: the user is told the
// action was cancelled, and the task starts the update again so that what
// was done is uploaded, unless the schema says
// "UploadNewFilesAfterCancelSync" "false". A task that began at a group
// finished earlier looks at the cancelled group where its walk stopped.
TEST_F(MgrBWalk, ACancelledTransactionStartsTheUpdateUnlessTheSchemaSaysNo) {
  if (!WalkCanRun()) GTEST_SKIP() << "the run's current-state query and skip decision are not there yet";
  ASSERT_NO_FATAL_FAILURE(AddNewPart());
  // The task may also begin at a group finished earlier and reach the
  // cancelled one later: what counts is the group where the walk stopped.
  const struct {
    bool bUpload;
    bool bFromFirstGroup;
  } Rows[] = {{true, false}, {true, true}, {false, false}};
  for (const auto& Row : Rows) {
    const bool bUpload = Row.bUpload;
    SCOPED_TRACE(bUpload ? "setting absent" : "UploadNewFilesAfterCancelSync false");
    SCOPED_TRACE(Row.bFromFirstGroup ? "begun at the first group" : "begun at the cancelled group");
    if (!bUpload)
      ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings() + Setting("UploadNewFilesAfterCancelSync", "false"), Switches()));
    ASSERT_NO_FATAL_FAILURE(NewManager());
    ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
    const int iNew = Position("NEW");
    ASSERT_GT(iNew, 0);
    CATListPtrKDNSynchronizePartState& States = MgrBWalkAccess::States(*m_pMgr);
    for (int i = 1; i < iNew; i++) States[i]->SetTransactionStatus(KDN_TRANSACTION_STATUS_SUCCEEDED);
    if (Row.bFromFirstGroup) ASSERT_GT(iNew, 1) << "a finished group comes before the new part";
    MgrBWalkAccess::GroupIndex(*m_pMgr) = Row.bFromFirstGroup ? 1 : iNew;
    m_pPeer->SetResponse("SynchronizePart",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"synchronizePart\">"
                         "<transactionStatus>CANCELLED_BY_USER</transactionStatus></function></response>");
    MgrBWalkAccess::CallUpdateAfter(*m_pMgr) = TRUE;
    m_pGlobal->m_InfoList.clear();
    CATListValCATUnicodeString Errors, Warnings, Infos;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
    KDNGlobVarsUtil::SetUseBatchMode();
    EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->PerformTask(nullptr, nullptr)));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
    KDNGlobVarsUtil::UnSetUseBatchMode();
    // Batch mode lists its warnings apart; a list shown on the way may hold it too.
    std::string Listed = InfoList();
    for (int i = 1; i <= Warnings.Size(); i++) Listed += Warnings[i].ConvertToStdString() + "\n";
    KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_INVALID;
    ASSERT_EQ(S_OK, States[iNew]->GetTransactionStatus(&Status));
    EXPECT_EQ(KDN_TRANSACTION_STATUS_CANCELLED_BY_USER, Status);
    // The user learns that the action was cancelled.
    EXPECT_NE(std::string::npos, Listed.find("Action Cancelled")) << Listed;
    EXPECT_EQ(bUpload ? 1 : 0, UpdateCommandsStarted());
  }
}

// The user presses the progress window's cancel button while the first
// group is worked on: after that group the walk stops with the information
// that the synchronisation was cancelled, at the next group that needs an
// update. The window showed the range and the part being synchronised.
TEST_F(MgrBWalk, TheUserInterruptsBetweenGroups) {
  if (!WalkCanRun()) GTEST_SKIP() << "the run's current-state query and skip decision are not there yet";
  ASSERT_NO_FATAL_FAILURE(AddNewPart());
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
  const int iNew = Position("NEW");
  ASSERT_GT(iNew, 1) << "a group comes before the new part's";
  // The groups before the new part were done by an earlier task.
  CATListPtrKDNSynchronizePartState& States = MgrBWalkAccess::States(*m_pMgr);
  for (int i = 1; i < iNew; i++) States[i]->SetTransactionStatus(KDN_TRANSACTION_STATUS_SUCCEEDED);
  MgrBWalkAccess::GroupIndex(*m_pMgr) = 1;
  CATTaskController::RequestInterrupt();
  EXPECT_EQ("KDNMessageUtil.SynchronizedStructureCancelled_1158",
            kdn_test::ErrorKey(m_spMgr->ContinueProcessing(FALSE)));
  EXPECT_EQ(iNew, m_spMgr->GetCurrentBomPsnNodeGroupIndex());
  const std::vector<std::string> Record = TaskRecord();
  const std::string Joined = [&] {
    std::string s;
    for (const std::string& Line : Record) s += Line + "\n";
    return s;
  }();
  EXPECT_NE(std::string::npos, Joined.find("range 1-" + std::to_string(m_spMgr->GetBomPsnNodeGroupCount()))) << Joined;
  EXPECT_NE(std::string::npos, Joined.find("Synchronizing ... \"")) << Joined;
  EXPECT_NE(std::string::npos, Joined.find("interrupted")) << Joined;
}

// Batch mode with a table of dialog answers: the new part's node, which
// lacks dialog information, gets the answer of its identifying value's
// entry when the entry has names; an entry without names gives none.
TEST_F(MgrBWalk, BatchAnswersGoToTheNodesTheyAreFor) {
  if (!WalkCanRun()) GTEST_SKIP() << "the run's current-state query and skip decision are not there yet";
  ASSERT_NO_FATAL_FAILURE(AddNewPart());
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->GetCurrentWindowBomNodeGroupInfo()));
  const int iNew = Position("NEW");
  ASSERT_GT(iNew, 0);
  MgrBWalkAccess::GroupIndex(*m_pMgr) = iNew;
  KDNSynchronizePartState* pState = nullptr;
  ASSERT_EQ(S_OK, m_pMgr->GetCurrentSynchronizePartStatePtr(&pState, TRUE, ""));
  KDNMainPsnNodeForSync* pMain = nullptr;
  ASSERT_EQ(S_OK, pState->GetMainPsnNodeForSyncPtr(&pMain));
  ASSERT_NE(nullptr, pMain);
  CATUnicodeString usIdentifying;
  ASSERT_EQ(S_OK, pMain->GetIdentifyingCatiaAttributeValue(&usIdentifying));
  ASSERT_FALSE(pMain->DialogInformationIsSet(nullptr));

  CATHashTabKDNHashTableNvSetValue Table(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 20);
  auto* pEntry = new KDNHashTableNvSetValue(usIdentifying, 20);
  KDNGlobVarsUtil::SetBatchModeHTForSync(&Table);
  for (bool bWithNames : {false, true}) {
    SCOPED_TRACE(bWithNames ? "an entry with names" : "an entry without names");
    if (bWithNames) ASSERT_EQ(S_OK, pEntry->SetValue("name", "A & <B>"));
    if (!bWithNames) ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(pEntry, &Table, TRUE, TRUE));
    ASSERT_EQ("ok", kdn_test::Outcome(MgrBWalkAccess::SetBatchModeDialogAnswers(*m_pMgr, pState)));
    EXPECT_EQ(bWithNames, pMain->DialogInformationIsSet(nullptr) ? true : false);
  }
  // The answer travels in the main node's element, every value escaped once.
  CATUnicodeString usXml;
  ASSERT_EQ("ok", kdn_test::Outcome(pMain->ToXml(&usXml)));
  const std::string Xml = usXml.ConvertToStdString();
  EXPECT_NE(std::string::npos, Xml.find("\"> <a name=\"item_number\">" +
                                        KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usIdentifying, TRUE, FALSE)
                                            .ConvertToStdString() +
                                        "</a><a name=\"name\">A &amp; &lt;B&gt;</a></d>"))
      << Xml;
  KDNGlobVarsUtil::SetBatchModeHTForSync(nullptr);
  KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(&Table, TRUE));
}

// Outside BOM mode, with linked files updated, a drawing that links to no
// product in the session: its group is finished, without a transaction,
// and the walk goes on past it. The run is done only because no group is
// left; a waiting dialog of a later group would still be seen.
TEST_F(MgrBWalk, ADrawingWithoutLinkedProductsIsAFinishedGroup) {
  if (!WalkCanRun()) GTEST_SKIP() << "the run's current-state query and skip decision are not there yet";
  ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings() + Setting("UpdateLinkedFiles", "true"), Switches()));
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", pDrawing));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, ExMapFile("D1.CATDrawing").c_str()));
  ASSERT_NE(nullptr, CATIEditor_var(pDrawing)->GetEditor()->CreateDefaultWindow());
  m_spMgr = NULL_var;
  ASSERT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateSynchronizePartManager(
                      m_spContext, KDNIPdmUpdCtx_var(), &m_spMgr, CATIProduct_var(), TRUE, FALSE, FALSE)));
  m_pMgr = MgrBWalkAccess::From(m_spMgr);
  ASSERT_NE(nullptr, m_pMgr);
  CATBoolean bContinue = TRUE;
  EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->InitProcessing(&bContinue)));
  ASSERT_EQ(1, m_spMgr->GetBomPsnNodeGroupCount());
  EXPECT_FALSE(bContinue) << "the drawing's group is not sent";
  KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_INVALID;
  ASSERT_EQ(S_OK, MgrBWalkAccess::States(*m_pMgr)[1]->GetTransactionStatus(&Status));
  EXPECT_EQ(KDN_TRANSACTION_STATUS_SUCCEEDED, Status);
  m_spMgr = NULL_var;
  CATDocumentServices::Remove(*pDrawing);
}

// Whether a drawing's group is finished by the walk counts only the linked
// products that are shown in a window of their own: a part shown only
// inside its assembly's window finishes the group like no link at all, the
// assembly in its window leaves the group to be sent.
TEST_F(MgrBWalk, ADrawingGroupIsFinishedUnlessItLinksToAProductInAWindow) {
  if (!WalkCanRun()) GTEST_SKIP() << "the run's current-state query and skip decision are not there yet";
  // A site that keeps CATIA links in PDM.
  ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings() + Setting("UpdateLinkedFiles", "true"),
                                       Switches() + "<updateCatiaLinksInPdm value=\"true\"/>"));
  struct Row {
    const char* pcLinked;
    bool bFinished;
  };
  for (const Row& r : {Row{"LEAF.CATPart", true}, Row{"ASM.CATProduct", false}}) {
    SCOPED_TRACE(r.pcLinked);
    CATDocument* pDrawing = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", pDrawing));
    pDrawing->AddLink("Downstream", ExMapFile(r.pcLinked).c_str());
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, ExMapFile("D1.CATDrawing").c_str()));
    ASSERT_NE(nullptr, CATIEditor_var(pDrawing)->GetEditor()->CreateDefaultWindow());
    m_spMgr = NULL_var;
    ASSERT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateSynchronizePartManager(
                        m_spContext, KDNIPdmUpdCtx_var(), &m_spMgr, CATIProduct_var(), TRUE, FALSE, FALSE)));
    m_pMgr = MgrBWalkAccess::From(m_spMgr);
    ASSERT_NE(nullptr, m_pMgr);
    CATBoolean bContinue = !r.bFinished;
    EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->InitProcessing(&bContinue)));
    CATListPtrKDNSynchronizePartState& States = MgrBWalkAccess::States(*m_pMgr);
    ASSERT_GT(States.Size(), 0);
    // The drawing's own group comes after those of its linked product.
    KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_INVALID;
    ASSERT_EQ(S_OK, States[States.Size()]->GetTransactionStatus(&Status));
    EXPECT_EQ(r.bFinished, Status == KDN_TRANSACTION_STATUS_SUCCEEDED);
    EXPECT_EQ(!r.bFinished, static_cast<bool>(bContinue));
    m_spMgr = NULL_var;
    CATDocumentServices::Remove(*pDrawing);
  }
}

}  // namespace

// The PDM windows during a synchronise-part walk of several transactions:
// every reply is applied to the session's PDM graph, but the windows are
// refreshed once, when the walk ends, not after each reply.

// A PDM window that counts the refreshes of its trees.
class MgrBRefreshWindow : public KDNStubRepNodeCont {
  CATDeclareClass;

 public:
  int m_iRefreshes = 0;
  HRESULT KdnFrmWindowPtrIsSet(CATBoolean* pbSet) override {
    *pbSet = TRUE;
    return S_OK;
  }
  HRESULT Cleanup() override { return S_OK; }
  HRESULT GetRepRootNodes(CATListValCATBaseUnknown_var* pListOfNodes, const CATBoolean&, const CATBoolean&) override {
    pListOfNodes->RemoveAll();
    return S_OK;
  }
  HRESULT GetPdmNodesToConsider(KDNNodesToRetrieve* pMode) override {
    *pMode = ALL_NODES;
    return S_OK;
  }
  HRESULT SetPdmNodesToConsider(const KDNNodesToRetrieve&) override { return S_OK; }
  HRESULT UpdateAllRepTrees(const CATBoolean&, const CATBoolean&, const CATListValKDNNodeRelationInfo*,
                            CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var*,
                            const CATBoolean&) override {
    m_iRefreshes++;
    return S_OK;
  }
};

CATImplementClass(MgrBRefreshWindow, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIRepNodeCont, MgrBRefreshWindow);

namespace {

const char* const kMgrBRefreshPdm = "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n";
const char* const kMgrBRefreshCatia = "ASM.CATProduct\n";

// The server's answer to a new part's request: its new file object.
std::string MgrBRefreshNewFileReply(const std::string& iPartNumber, const std::string& iKey) {
  const std::string Record = "<pdmNode><a name=\"itemtype\">CATPart</a><a name=\"id\">" + iKey + "</a></pdmNode>";
  return SpmdReply(
      "SUCCEEDED",
      "<o><a name=\"id\">" + iKey +
          "</a><a name=\"itemtype\">CATPart</a><a name=\"KdnInfo\" type=\"GenericNameValueList\">"
          "<v name=\"CatiaPartNumber\">" + iPartNumber + "</v><v name=\"KdnIsEditAllowed\">true</v>"
          "<v name=\"KdnIsCheckedOutBy\">demo</v><v name=\"KdnIsCheckOutAllowed\">false</v>"
          "<v name=\"KdnIsCheckInAllowed\">true</v><v name=\"KdnVersion\">1</v><v name=\"KdnHasVersion\">1</v>"
          "<v name=\"KdnHasLatestVersion\">1</v><v name=\"KdnIsLatestVersion\">true</v>"
          "<v name=\"KdnHasFile\">false</v><v name=\"KdnPdmFileObjInfo\">" + iPartNumber + "/CATPart</v>"
          "<v name=\"CatiaFileName\">" + iPartNumber + ".CATPart</v></a></o>"
          "<mainPsnNodeForSync><partPdmNodeForSync pdmStatus=\"NOT_IN_PDM\" pdmClass=\"CATPart\" pdmInfo=\"-\">"
          "</partPdmNodeForSync><mainFilePdmNodeForSync pdmStatus=\"NEW_IN_TRANSACTION\" pdmClass=\"CATPart\" "
          "pdmInfo=\"-\">" + Record + "</mainFilePdmNodeForSync></mainPsnNodeForSync>"
          "<refCatiaFileNodesForSync><refCatiaFileNodeForSync><filePdmObj pdmStatus=\"NEW_IN_TRANSACTION\" "
          "pdmClass=\"CATPart\" pdmInfo=\"-\">" + Record + "</filePdmObj><designTableMgrForSync>"
          "<designTableInfosForSync_All></designTableInfosForSync_All></designTableMgrForSync>"
          "</refCatiaFileNodeForSync></refCatiaFileNodesForSync>");
}

class MgrBRefresh : public KDNSyncPartMgrDTest {
 protected:
  void SetUp() override {
    KDNSyncPartMgrDTest::SetUp();
    // The replies are applied to the instances of CAD structures; the run
    // opens no create dialog.
    ASSERT_NO_FATAL_FAILURE(Session({{"UseCadInstance", "true"}, {"ShowCreateDialogsDuringUpdate", "false"}}));
    ASSERT_NO_FATAL_FAILURE(Load(kMgrBRefreshPdm, kMgrBRefreshCatia, "FA"));
    // Two parts the user added: a transaction each.
    for (const char* pcPartNumber : {"NEW1", "NEW2"}) ASSERT_NO_FATAL_FAILURE(AddPart(pcPartNumber));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&m_spPdmCont));
    m_pWindow = new MgrBRefreshWindow;
    CATBaseUnknown_var spWindow(m_pWindow);
    ASSERT_EQ(S_OK, m_spPdmCont->AddRepNodeContainer(&spWindow));
    CATTaskController::Reset();
  }
  void TearDown() override {
    if (m_pWindow) {
      CATBaseUnknown_var spWindow(m_pWindow);
      EXPECT_EQ(S_OK, m_spPdmCont->RemoveRepNodeContainer(&spWindow));
      m_pWindow->Release();
      m_pWindow = nullptr;
    }
    m_spPdmCont = NULL_var;
    CATTaskController::Reset();
    KDNSyncPartMgrDTest::TearDown();
  }
  void AddPart(const char* pcPartNumber) {
    CATDocument* pNew = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pNew));
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pNew, ExMapFile(std::string(pcPartNumber) + ".CATPart").c_str()));
    CATIProduct_var spNew;
    ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pNew, &spNew));
    spNew->SetPartNumber(pcPartNumber);
    ASSERT_TRUE(!!m_spRoot->AddProduct(spNew));
  }

  // The server answers the transactions of the two new parts with their new
  // files; the manager has read the window's groups and is ready to walk,
  // the journal marked.
  void StartWalkOfTwoNewParts(KDNESynchronizePartManagerOnSyncPartMgr* pMgr) {
    m_pPeer->SetResponseOfCall("SynchronizePart", 1, MgrBRefreshNewFileReply("NEW1", "NEWFILE-1"));
    m_pPeer->SetResponseOfCall("SynchronizePart", 2, MgrBRefreshNewFileReply("NEW2", "NEWFILE-2"));
    ASSERT_EQ("ok", kdn_test::Outcome(pMgr->GetCurrentWindowBomNodeGroupInfo()));
    CATBoolean bContinue = FALSE;
    ASSERT_EQ("ok", kdn_test::Outcome(pMgr->InitProcessing(&bContinue)));
    ASSERT_TRUE(bContinue);
    MarkJournal();
  }

  KDNIPdmNodeCont_var m_spPdmCont;
  MgrBRefreshWindow* m_pWindow = nullptr;
};

// The task's walk sends a transaction for each new part, each reply applied
// to the graph, until the user stops it in the progress window after the
// second: the window is refreshed once, when the walk ends, and nothing is
// left deferred. Outside a walk such a reply refreshes it at once.
TEST_F(MgrBRefresh, TheWindowsAreRefreshedOncePerWalk) {
  KDNESynchronizePartManagerOnSyncPartMgr* pMgr = Mgr();
  ASSERT_NE(nullptr, pMgr);
  ASSERT_NO_FATAL_FAILURE(StartWalkOfTwoNewParts(pMgr));
  m_pWindow->m_iRefreshes = 0;
  KDNInterruptingProgressWindow Progress(2);
  EXPECT_EQ("KDNMessageUtil.SynchronizedStructureCancelled_1158",
            kdn_test::ErrorKey(pMgr->PerformTask(&Progress, nullptr)));
  EXPECT_EQ(2, Calls("SynchronizePart"));
  EXPECT_EQ(1, m_pWindow->m_iRefreshes);
  EXPECT_FALSE(KDNRepTreeRefreshDeferral::IsDeferring());
  EXPECT_FALSE(KDNRepTreeRefreshDeferral::RefreshIsDue());

  CATUnicodeString usReply = SpmdReply("SUCCEEDED").c_str();
  CATIDOMDocument_var spReply;
  ASSERT_EQ(S_OK, KDNXmlUtil::GetDomDocumentFromXmlString(&usReply, &spReply, FALSE));
  ASSERT_EQ("ok", kdn_test::Outcome(KDNSyncUtil::ProcessSynchronizeSubPartResponse(m_spRoot, spReply, nullptr,
                                                                                    nullptr)));
  EXPECT_EQ(2, m_pWindow->m_iRefreshes);
}

}  // namespace

namespace {

// A progress window that notes, at every question between groups, how often
// the part toolbar's header has re-evaluated so far.
class MgrBToolbarProgress : public KDNInterruptingProgressWindow {
 public:
  MgrBToolbarProgress(int iInterruptAt, KDNCmdHdr* pHeader) : KDNInterruptingProgressWindow(iInterruptAt), m_pHeader(pHeader) {}
  HRESULT IsInterrupted(CATBoolean* oInterrupted) override {
    m_Counts.push_back(m_pHeader->GetStateChangeCount());
    return KDNInterruptingProgressWindow::IsInterrupted(oInterrupted);
  }
  KDNCmdHdr* m_pHeader;
  std::vector<int> m_Counts;
};

// The update dialog shows the messages of every group, but the part
// toolbar, which nothing in the walk changes, is refreshed once, when the
// walk ends, and nothing is left deferred.
TEST_F(MgrBRefresh, ThePartToolbarIsRefreshedOncePerWalk) {
  KDNESynchronizePartManagerOnSyncPartMgr* pMgr = Mgr();
  ASSERT_NE(nullptr, pMgr);
  // The update command's dialog is open, as when the user pressed Update.
  const KDNIUpdatePdmMgr_var spRun = NewRun();
  ASSERT_EQ("ok", ErrorKey(spRun->Execute())) << InfoList();
  ASSERT_NE(nullptr, OpenDialog());
  CATDocument* pPart = Document("NEW1.CATPart");
  ASSERT_NE(nullptr, pPart);
  const CATIEditor_var spIEditor(pPart);
  spIEditor->GetEditor()->CreateDefaultWindow();
  KDNCmdHdr* pHeader = new KDNCmdHdr("KDNModWksSetPdmTypeCmdHdr", "KDNTestCmd", nullptr);
  ASSERT_EQ(S_OK, KDNCmd::UpdateCatPartToolbar());
  const int iPerRefresh = pHeader->GetStateChangeCount();
  ASSERT_GT(iPerRefresh, 0);

  ASSERT_NO_FATAL_FAILURE(StartWalkOfTwoNewParts(pMgr));
  const int iBefore = pHeader->GetStateChangeCount();
  MgrBToolbarProgress Progress(2, pHeader);
  EXPECT_EQ("KDNMessageUtil.SynchronizedStructureCancelled_1158",
            kdn_test::ErrorKey(pMgr->PerformTask(&Progress, nullptr)));
  EXPECT_EQ(2, Calls("SynchronizePart"));
  EXPECT_EQ(std::vector<int>({iBefore, iBefore}), Progress.m_Counts) << "refreshed within the walk";
  EXPECT_GT(pHeader->GetStateChangeCount(), iBefore) << "the headers were not refreshed after the walk";
  EXPECT_FALSE(KDNPartToolbarRefreshDeferral::IsDeferring());
  EXPECT_FALSE(KDNPartToolbarRefreshDeferral::RefreshIsDue());
  pHeader->Release();
}

}  // namespace
