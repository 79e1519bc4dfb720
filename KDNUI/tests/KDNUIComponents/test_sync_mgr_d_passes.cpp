// The passes of one part's transaction against the peer's canned replies:
// "WORKING" asked again after a growing wait, bounded, interruptible from
// the progress window; the expired session; a failed call while a dialog is
// open; the reasons for a synchronisation and the end of a relate-to-part
// action after a reply; the update process check; the result by the final
// status; and the roll-back data measured from the transaction's first
// request.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATIProgressTaskUI.h"
#include "KDNGlobVarsUtil.h"
#include "KDNInterruptingProgressWindow.h"
#include "KDNLoadManager.h"
#include "KDNSyncReason.h"
#include "KDNIPsnNode.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNPdmNodeForSync.h"
#include "KDNSyncPartMgrDTestFixture.h"

namespace {

const char* const kSpmdPaPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ", KdnClass=CATProduct, KdnVersion=1)\n";
const char* const kSpmdPaCatia = "ASM.CATProduct\n";

class SyncMgrDPasses : public KDNSyncPartMgrDTest {
 protected:
  void SetUp() override {
    KDNSyncPartMgrDTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Load(kSpmdPaPdm, kSpmdPaCatia, "FA"));
    ASSERT_NO_FATAL_FAILURE(Start());
  }
  void Start(bool bDestructingContext = false) {
    m_spManager = NULL_var;
    m_spCtx = NULL_var;
    m_spDestructingCtx = NULL_var;
    (void)Mgr(bDestructingContext);
    m_pState = NewState(m_spRoot);
    ASSERT_NE(nullptr, m_pState);
    m_pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WORKING);
    Access::WorkingFirstDelayMs(*Mgr()) = 1;
    Access::WorkingMaxDelayMs(*Mgr()) = 4;
    MarkJournal();
  }
  std::string Work() { return ErrorKey(Mgr()->WorkOnCurrentTransaction(m_pState)); }
  // The first n replies "WORKING", then the given one.
  void WorkingThen(int n, const std::string& iStatus) {
    for (int i = 1; i <= n; i++) m_pPeer->SetResponseOfCall("SynchronizePart", i, SpmdReply("WORKING"));
    m_pPeer->SetResponse("SynchronizePart", SpmdReply(iStatus));
  }

  KDNSynchronizePartState* m_pState = nullptr;
};

// Three plain "WORKING" answers: three more requests, each after a wait that
// doubles up to its cap; then the transaction succeeds.
TEST_F(SyncMgrDPasses, WorkingIsAskedAgainAfterAGrowingWait) {
  WorkingThen(3, "SUCCEEDED");
  EXPECT_EQ("ok", Work()) << InfoList();
  EXPECT_EQ(4, Calls("SynchronizePart"));
  EXPECT_EQ(std::vector<int>({1, 2, 4}), m_Waits);
  EXPECT_TRUE(Mgr()->PerformedSynchronizeOperations());
  EXPECT_EQ("KDN_TRANSACTION_STATUS_SUCCEEDED", Status(m_pState));
  Access::WaitMilliseconds(*Mgr()) = nullptr;
}

// The user's answer goes with one request only: the request after a
// "WORKING" reply no longer carries it, so the server does not act on it
// twice.
TEST_F(SyncMgrDPasses, TheUsersAnswerIsSentOnce) {
  CATListValCATUnicodeString Names, Values;
  Names.Append("name");
  Values.Append("Answer&1");
  ASSERT_EQ(S_OK, m_pState->SetDialogFromUserAttributes(Names, Values));
  WorkingThen(1, "SUCCEEDED");
  EXPECT_EQ("ok", Work()) << InfoList();
  std::vector<std::string> Requests;
  const auto Journal = m_pPeer->Journal();
  for (size_t i = m_iJournalMark; i < Journal.size(); i++)
    if (Journal[i].action == "SynchronizePart")
      for (const auto& Request : Journal[i].requests) Requests.push_back(Request.text);
  ASSERT_EQ(2u, Requests.size());
  EXPECT_NE(std::string::npos, Requests[0].find("<dialogFromUser pdmInfo=\"\"><d><a name=\"name\">Answer&amp;1</a>"))
      << Requests[0];
  EXPECT_EQ(std::string::npos, Requests[1].find("dialogFromUser")) << Requests[1];
  Access::WaitMilliseconds(*Mgr()) = nullptr;
}

// Each reply leaves the part's non-BOM children in the registry as they are
// now, also when the transaction does not end in success: a child removed
// before this update is not taken for a deletion again.
TEST_F(SyncMgrDPasses, EachReplyRecordsTheCurrentNonBomChildren) {
  CATListValCATUnicodeString Stale, Recorded;
  Stale.Append("GONE");
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetNonBomRefChildPartNumbersAtLoad("ASM", Stale));
  m_pPeer->SetResponse("SynchronizePart", SpmdReply("CHECK_FAILED"));
  EXPECT_EQ("ok", Work()) << InfoList();
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetNonBomRefChildPartNumbersAtLoad("ASM", &Recorded));
  EXPECT_EQ(0, Recorded.Size()) << Recorded[1].ConvertToStdString();
}

// A relate-to-part action is over once the server answered the request: a
// reply clears its state; a call the server refused keeps it for the next
// try.
TEST_F(SyncMgrDPasses, TheServersReplyEndsARelateToPartAction) {
  const KDNIPdmObjNode_var spPart(Node("FA"));
  ASSERT_TRUE(!!spPart);
  const struct {
    const char* pcControl;
    bool bKept;
  } Rows[] = {{"[SynchronizePart]\nerror = refused\n", true}, {"", false}};
  m_pPeer->SetResponse("SynchronizePart", SpmdReply("SUCCEEDED"));
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.bKept ? "refused" : "answered");
    ASSERT_NO_FATAL_FAILURE(Start());
    m_pPeer->SetControl(Row.pcControl);
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetRelateToPartInformation(spPart, KDNIPdmObjNode_var(),
                                                               CATListValCATBaseUnknown_var()));
    EXPECT_EQ(Row.bKept ? "failed" : "ok", Work()) << InfoList();
    CATBoolean bRelateToPart = FALSE;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetRelateToPartInformation(&bRelateToPart));
    EXPECT_EQ(Row.bKept, bRelateToPart != FALSE);
  }
  m_pPeer->SetControl("");
  KDNGlobVarsUtil::ClearRelateToPartInformation();
}

// A reply takes the part's reasons for a synchronisation away, whatever its
// status; a call the server refused while a dialog of the run shows its
// answer leaves them for the user's next try.
TEST_F(SyncMgrDPasses, AReplyClearsTheReasonsForASynchronisation) {
  const KDNIPsnNode_var spRoot(m_spRoot);
  ASSERT_TRUE(!!spRoot);
  const struct {
    const char* pcControl;
    bool bStillNeeded;
  } Rows[] = {{"[SynchronizePart]\nerror = refused\nresponseFromServer = Name=the part is locked\n", true},
              {"", false}};
  m_pPeer->SetResponse("SynchronizePart", SpmdReply("CHECK_FAILED"));
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.bStillNeeded ? "refused" : "answered");
    ASSERT_NO_FATAL_FAILURE(Start());
    Access::UserDialogOpened(*Mgr()) = TRUE;
    m_pPeer->SetControl(Row.pcControl);
    ASSERT_EQ(S_OK, spRoot->SetSyncIsNecessary(KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT, FALSE));
    EXPECT_EQ("ok", Work()) << InfoList();
    CATBoolean bDirty = FALSE, bSyncIsNecessary = FALSE;
    unsigned int uiReasons = 0;
    ASSERT_EQ(S_OK, spRoot->GetUpdateStatus(&bDirty, &bSyncIsNecessary, &uiReasons));
    EXPECT_EQ(Row.bStillNeeded, bSyncIsNecessary != FALSE);
  }
  m_pPeer->SetControl("");
  Access::UserDialogOpened(*Mgr()) = FALSE;
}

// A server that keeps answering "WORKING" is given up after the bound: the
// information list says why, the transaction fails (with a dialog of the
// run open, with the message itself).
TEST_F(SyncMgrDPasses, ServerThatKeepsWorkingIsGivenUp) {
  m_pPeer->SetResponse("SynchronizePart", SpmdReply("WORKING"));
  Access::MaxWorkingAnswers(*Mgr()) = 2;
  EXPECT_EQ("failed", Work());
  EXPECT_EQ(3, Calls("SynchronizePart"));
  EXPECT_NE(std::string::npos, InfoList().find("for \"ASM\" after 3 requests")) << InfoList();
  Access::UserDialogOpened(*Mgr()) = TRUE;
  EXPECT_EQ("KDNSyncPartMgr.ServerStillWorking", Work());
}

// The progress window's cancel button is seen during the wait between two
// passes: nothing more is sent, and the user reads that the synchronisation
// was cancelled.
TEST_F(SyncMgrDPasses, TheUserInterruptsBetweenPasses) {
  m_pPeer->SetResponse("SynchronizePart", SpmdReply("WORKING"));
  KDNInterruptingProgressWindow Window(2);
  Access::ProgressTaskUI(*Mgr()) = &Window;
  Access::UserDialogOpened(*Mgr()) = TRUE;
  EXPECT_EQ("KDNMessageUtil.SynchronizedStructureCancelled_1158", Work());
  Access::ProgressTaskUI(*Mgr()) = nullptr;
  EXPECT_EQ(1, Calls("SynchronizePart"));
  EXPECT_EQ(2, Window.m_iAsked);
  EXPECT_NE(std::string::npos, InfoList().find("W:The synchronisation of the structure was cancelled")) << InfoList();
}

// An expired session: the warning once, the question whether to log in
// again, nothing of the reply applied, and the transaction fails.
TEST_F(SyncMgrDPasses, AnExpiredSessionWarnsAndFails) {
  m_pPeer->SetResponse("SynchronizePart", SpmdReply("FAILED_SESSIONTIMEOUT"));
  EXPECT_EQ("failed", Work());
  EXPECT_EQ(1, Calls("SynchronizePart"));
  std::string Shown = InfoList();
  for (const std::string& Box : Boxes()) Shown += Box + "\n";
  const std::string Warning = "expired during the synchronisation";
  const size_t First = Shown.find(Warning);
  EXPECT_NE(std::string::npos, First) << Shown;
  EXPECT_EQ(std::string::npos, Shown.find(Warning, First + 1)) << Shown;
  EXPECT_NE(std::string::npos, Shown.find("Do you want to log in again with the current settings?")) << Shown;
  EXPECT_EQ("KDN_TRANSACTION_STATUS_WORKING", Status(m_pState)) << "the reply is not applied";
}

// A failed call with an answer of the server while a dialog of the run is
// open leaves the dialog to show it: success, and the answer in the update
// context for the dialog. Without a dialog the transaction fails.
TEST_F(SyncMgrDPasses, AFailedCallWithAnAnswerIsLeftToTheOpenDialog) {
  m_pPeer->SetControl("[SynchronizePart]\nerror = refused\nresponseFromServer = Name=the part is locked\n");
  for (const bool bDialogOpen : {true, false}) {
    SCOPED_TRACE(bDialogOpen ? "dialog open" : "no dialog");
    Access::UserDialogOpened(*Mgr()) = bDialogOpen ? TRUE : FALSE;
    Access::PerformedSync(*Mgr()) = FALSE;
    EXPECT_EQ(bDialogOpen ? "ok" : "failed", Work());
    EXPECT_TRUE(Mgr()->PerformedSynchronizeOperations());
    CATBoolean bFound = FALSE;
    EXPECT_NE("", m_spCtx->GetUpdInfoAttrVal("Dlg-InternalServerResponse", &bFound).ConvertToStdString());
  }
}

// The update process check on: without a destructing context the
// transaction fails with an internal error after the reply was applied;
// with one it succeeds.
TEST_F(SyncMgrDPasses, TheProcessCheckNeedsTheDestructingContext) {
  ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings() + Setting("PdmUpdateProcessCheck", "true"), Switches()));
  m_pPeer->SetResponse("SynchronizePart", SpmdReply("SUCCEEDED"));
  EXPECT_EQ("NoInterfaceERR_1002", Work());
  EXPECT_EQ(1, Calls("SynchronizePart"));
  ASSERT_NO_FATAL_FAILURE(Start(true));
  EXPECT_EQ("ok", Work()) << InfoList();
}

// The result by the status the last reply left.
TEST_F(SyncMgrDPasses, TheResultFollowsTheFinalStatus) {
  const struct {
    const char* pcReply;
    const char* pcResult;
  } Cases[] = {{"SUCCEEDED", "ok"},          {"WAITING_FOR_USER", "ok"}, {"CANCELLED_BY_USER", "ok"},
               {"CHECK_FAILED", "ok"},       {"FAILED", "failed"},      {"succeeded", "failed"}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcReply);
    ASSERT_NO_FATAL_FAILURE(Start());
    m_pPeer->SetResponse("SynchronizePart", SpmdReply(Case.pcReply));
    EXPECT_EQ(Case.pcResult, Work()) << InfoList();
    EXPECT_EQ(1, Calls("SynchronizePart"));
  }
}

// With roll-back on, the file data is that of the transaction's first
// request: a later call of the same transaction (after a dialog) finds the
// main file the first reply made new changed and uploads it, although its
// own request started from that file.
TEST_F(SyncMgrDPasses, LaterPassesMeasureFromTheFirstRequest) {
  ASSERT_NO_FATAL_FAILURE(Session({{"RollbackCadOnError", "true"},
                                   {"NativeFileAttribute", "native_file"},
                                   {"DeleteOrphanFilesAtUpdate", "false"}}));
  ASSERT_NO_FATAL_FAILURE(Start());
  m_pPeer->SetResponse("SynchronizePart", SpmdReply("WAITING_FOR_USER"));
  EXPECT_EQ("ok", Work()) << InfoList();
  EXPECT_TRUE(Access::FileDataBeforeRecorded(*Mgr()));
  EXPECT_EQ("FA", Access::MainFileKeyBefore(*Mgr()).ConvertToStdString());
  EXPECT_EQ(0, Calls("upload"));
  // The first reply made a new main file; the dialog's answer resumes.
  ASSERT_NO_FATAL_FAILURE(Pdm("FN (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"));
  KDNMainPsnNodeForSync* pMain = nullptr;
  ASSERT_EQ(S_OK, m_pState->GetMainPsnNodeForSyncPtr(&pMain));
  KDNPdmNodeForSync* pFile = nullptr;
  ASSERT_EQ(S_OK, pMain->GetPdmNodesForSync(nullptr, &pFile));
  ASSERT_EQ(S_OK, pFile->SetStatus(KDN_PDM_STATUS_NEW_IN_TRANSACTION, pFile->GetPdmClassString(), CATUnicodeString(),
                                   Node("FN")));
  m_pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WORKING);
  m_pPeer->SetResponse("SynchronizePart", SpmdReply("SUCCEEDED"));
  EXPECT_EQ("ok", Work()) << InfoList();
  EXPECT_EQ(1, Calls("upload"));
  EXPECT_FALSE(Access::FileDataBeforeRecorded(*Mgr())) << "the transaction has ended";
}

// In BOM mode a pass keeps no file data for a roll-back and never uploads,
// whatever the session says of the roll-back.
TEST_F(SyncMgrDPasses, BomModeNeverRollsBack) {
  for (const char* pcBom : {"false", "true"}) {
    SCOPED_TRACE(pcBom);
    ASSERT_NO_FATAL_FAILURE(Session({{"UseBomPartStructure", pcBom},
                                     {"RollbackCadOnError", "true"},
                                     {"NativeFileAttribute", "native_file"},
                                     {"DeleteOrphanFilesAtUpdate", "false"}}));
    ASSERT_NO_FATAL_FAILURE(Start());
    m_pPeer->SetResponse("SynchronizePart", SpmdReply("WAITING_FOR_USER"));
    EXPECT_EQ("ok", Work()) << InfoList();
    EXPECT_EQ(std::string(pcBom) == "false", !!Access::FileDataBeforeRecorded(*Mgr()));
    EXPECT_EQ(0, Calls("upload"));
  }
}

// In BOM mode the part a request is sent for is known to the load registry
// from that request on, even when the transaction then fails; outside BOM
// mode the request registers no part.
TEST_F(SyncMgrDPasses, ABomPartIsRegisteredEvenWhenItsTransactionFails) {
  ASSERT_EQ("ok", kdn_test::Outcome(kdn_sync_test::ReadPdmTree(
                      kdn_sync_test::ReadPdmTreeText("PX (Assembly, pn=PX)\nPY (Assembly, pn=PY)\n"))));
  const struct {
    const char* pcBom;
    const char* pcPart;
  } Rows[] = {{"false", "PX"}, {"true", "PY"}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcBom);
    const KDNIPdmNode_var spPart(Node(Row.pcPart));
    ASSERT_TRUE(!!spPart);
    ASSERT_FALSE(g_KDNLoadManager.HasPdmPartLinkForPartNumber(Row.pcPart));
    ASSERT_NO_FATAL_FAILURE(Session({{"UseBomPartStructure", Row.pcBom}}));
    ASSERT_NO_FATAL_FAILURE(Start());
    KDNMainPsnNodeForSync* pMain = nullptr;
    ASSERT_EQ(S_OK, m_pState->GetMainPsnNodeForSyncPtr(&pMain));
    KDNPdmNodeForSync* pPartRecord = nullptr;
    ASSERT_EQ(S_OK, pMain->GetPdmNodesForSync(&pPartRecord, nullptr));
    ASSERT_NE(nullptr, pPartRecord);
    ASSERT_EQ(S_OK, pPartRecord->SetToExistingPdmNode(spPart));
    m_pPeer->SetResponse("SynchronizePart", SpmdReply("FAILED"));
    EXPECT_EQ("failed", Work()) << InfoList();
    EXPECT_EQ(1, Calls("SynchronizePart"));
    EXPECT_EQ(std::string(Row.pcBom) == "true", !!g_KDNLoadManager.HasPdmPartLinkForPartNumber(Row.pcPart));
  }
}

}  // namespace
