// The immediate upload of a transaction's new and changed files, and the
// roll-back when that upload fails, on a loaded non-BOM assembly of two
// parts: what is new or changed is measured against the file records before
// the transaction's first request, a file is uploaded once per transaction,
// and a roll-back runs every step and reports the upload failure first.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "CATErrorMacros.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoadManager.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNPdmNodeForSync.h"
#include "KDNSyncPartMgrDTestFixture.h"

namespace {

const char* const kSpmdRbPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
    "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n"
    "FA -[CAD:Bolt.1]-> FB (CATPart file BOLT.CATPart, pn=BOLT" UPDRUN_FILE ")\n";
const char* const kSpmdRbCatia =
    "ASM.CATProduct\n"
    "  Leaf.1 LEAF.CATPart\n"
    "  Bolt.1 BOLT.CATPart\n";

std::string SpmdRbResponse(const std::string& iFunction) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"" + iFunction +
         "\"></function></response>";
}

class SyncMgrDRollback : public KDNSyncPartMgrDTest {
 protected:
  void SetUp() override {
    KDNSyncPartMgrDTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Session({{"RollbackCadOnError", "true"}, {"NativeFileAttribute", "native_file"}, {"DeleteOrphanFilesAtUpdate", "false"}}));
    ASSERT_NO_FATAL_FAILURE(Load(kSpmdRbPdm, kSpmdRbCatia, "FA"));
    m_pState = NewState(m_spRoot);
    ASSERT_NE(nullptr, m_pState);
    for (const char* pcAction : {"Delete", "UpdateSubCmpRels", "DelNewestFileOfBusObj", "CheckOut"})
      m_pPeer->SetResponse(pcAction, SpmdRbResponse("x"));
    MarkJournal();
  }
  // The CATIA file record of the main node (0) or of the i-th auxiliary node.
  KDNPdmNodeForSync* FileRecord(int i) {
    KDNPdmNodeForSync* pRecord = nullptr;
    if (i == 0) {
      KDNMainPsnNodeForSync* pMain = nullptr;
      EXPECT_EQ(S_OK, m_pState->GetMainPsnNodeForSyncPtr(&pMain));
      if (pMain) EXPECT_EQ(S_OK, pMain->GetPdmNodesForSync(nullptr, &pRecord));
      return pRecord;
    }
    CATListPtrKDNCatiaNodeForSync* pAux = nullptr;
    EXPECT_EQ(S_OK, m_pState->GetAuxPsnNodesForSyncPtrs(&pAux));
    if (!pAux || i > pAux->Size()) return nullptr;
    EXPECT_EQ(S_OK, (*pAux)[i]->GetPdmNodesForSync(nullptr, &pRecord, nullptr));
    return pRecord;
  }
  // The record as the server's reply left it: new in the transaction.
  void MakeNew(int i) {
    KDNPdmNodeForSync* pRecord = FileRecord(i);
    ASSERT_NE(nullptr, pRecord);
    KDNIPdmNode_var spNode;
    ASSERT_EQ(S_OK, pRecord->GetPdmNode(&spNode));
    ASSERT_EQ(S_OK, pRecord->SetStatus(KDN_PDM_STATUS_NEW_IN_TRANSACTION, pRecord->GetPdmClassString(),
                                       CATUnicodeString(), spNode));
  }
  // The file data before the transaction's first request: the main file's
  // key and node, and the auxiliary files'.
  void Before(const std::string& iMainKey, const std::vector<std::string>& iAuxKeys) {
    KDNESynchronizePartManagerOnSyncPartMgr& M = *Mgr();
    Access::RollbackState(M) = m_pState;
    Access::FileDataBeforeRecorded(M) = TRUE;
    Access::MainFileKeyBefore(M) = iMainKey.c_str();
    Access::MainFileNodeBefore(M) = iMainKey.empty() ? KDNIPdmNode_var() : Node(iMainKey);
    for (const std::string& Key : iAuxKeys) {
      Access::AuxFileKeysBefore(M).Append(Key.c_str());
      Access::AuxFileNodesBefore(M).Append(CATBaseUnknown_var(Node(Key)));
    }
  }
  // The step's outcome: "ok", or the key of the error it raised or returned.
  std::string Upload() {
    std::string Outcome;
    CATTry {
      Outcome = ErrorKey(Mgr()->UploadFilesAndRollbackOnError(m_pState));
    }
    CATCatch(CATError, pError) {
      Outcome = std::string("raised ") + (pError->GetMsgId() ? pError->GetMsgId() : "?");
      pError->Release();
    }
    CATEndTry;
    return Outcome;
  }
  // The number of files the uploads so far sent.
  int UploadedFiles() const {
    int iFiles = 0;
    const auto Journal = m_pPeer->Journal();
    for (size_t i = m_iJournalMark; i < Journal.size(); i++)
      if (Journal[i].action == "upload") iFiles += static_cast<int>(Journal[i].transfers.size());
    return iFiles;
  }

  // The position of the first (or last) entry of the information list that
  // holds the text (-1: none).
  int InfoPosition(const std::string& iText, bool bLast) const {
    int iFound = -1;
    for (size_t i = 0; i < m_pGlobal->m_InfoList.size(); i++)
      if (m_pGlobal->m_InfoList[i].find(iText) != std::string::npos) {
        iFound = static_cast<int>(i);
        if (!bLast) break;
      }
    return iFound;
  }

  KDNSynchronizePartState* m_pState = nullptr;
};

// Nothing new and nothing changed since the first request: nothing is
// saved, uploaded or asked of the server.
TEST_F(SyncMgrDRollback, AnUnchangedTransactionUploadsNothing) {
  Before("FA", {"FL", "FB"});
  EXPECT_EQ("ok", Upload());
  EXPECT_TRUE(Actions().empty()) << Actions().size();
}

// The main file made new by the transaction is uploaded; a later pass of the
// same transaction (after a dialog, or another "WORKING" answer) does not
// upload it again, although its key still differs from the one before the
// first request.
TEST_F(SyncMgrDRollback, ANewMainFileIsUploadedOncePerTransaction) {
  Before("", {"FL", "FB"});
  ASSERT_NO_FATAL_FAILURE(MakeNew(0));
  EXPECT_EQ("ok", Upload()) << InfoList();
  EXPECT_EQ(1, Calls("upload"));
  EXPECT_EQ(1, UploadedFiles());
  EXPECT_EQ("ok", Upload());
  EXPECT_EQ(1, Calls("upload")) << "uploaded again in a later pass";
  EXPECT_TRUE(InfoList().empty()) << InfoList();
}

// The file uploaded at once is what PDM now holds: its time in the exchange
// folder is recorded as that of a downloaded file, so that the update after
// the synchronisation does not take it for changed and send it again. The
// recorded time stands far in the past (the document was downloaded long
// before the save), which the save alone would leave for a change.
TEST_F(SyncMgrDRollback, AFileUploadedAtOnceCountsAsUnchangedAfterwards) {
  const std::filesystem::path Path = ExMapFile("ASM.CATProduct");
  if (!std::filesystem::exists(Path)) WriteExMapFile("ASM.CATProduct", "downloaded");
  std::filesystem::last_write_time(Path, std::filesystem::last_write_time(Path) - std::chrono::hours(2));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetDownloadedFileInformation("ASM.CATProduct", "2026-01-02T03:04:05"));
  Before("", {"FL", "FB"});
  ASSERT_NO_FATAL_FAILURE(MakeNew(0));
  EXPECT_EQ("ok", Upload()) << InfoList();
  ASSERT_EQ(1, UploadedFiles());
  unsigned char bExists = FALSE, bModified = TRUE;
  ASSERT_EQ(S_OK, KDNFileUtil::FileExistsInExMap("ASM.CATProduct", &bExists, &bModified));
  EXPECT_TRUE(bExists);
  EXPECT_FALSE(bModified) << "the uploaded file counts as changed since it reached PDM";
  CATUnicodeString usDate;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetDownloadedFileInformation("ASM.CATProduct", &usDate));
  EXPECT_EQ("2026-01-02T03:04:05", std::string(usDate.ConvertToChar())) << "the recorded PDM date stays";
}

// A failed upload rolls back what the transaction made: the structure
// relation of the new auxiliary file's instance and the new file object are
// deleted, the existing file's newest file is deleted, the file it had
// before checked out and its sub-component relation restored, the main
// file's structure relations are registered again; the information list
// holds the upload failure, and the transaction ends with 1253.
TEST_F(SyncMgrDRollback, AFailedUploadRollsBackEveryStep) {
  ASSERT_NO_FATAL_FAILURE(Pdm("FL0 (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n"));
  Before("FA", {"FL0"});
  ASSERT_NO_FATAL_FAILURE(MakeNew(2));
  m_pPeer->SetResponse("Query", kdn_sync_test::PdmResponseText(
                                    kdn_sync_test::ReadPdmTreeText("FL0 (CATPart file LEAF.CATPart, pn=LEAF)\n"),
                                    "query"));
  m_pPeer->SetControl("[upload]\nexit = 5\n");
  EXPECT_EQ("raised KDNMessageUtil.FailedToUploadNewFile_1253", Upload());
  const std::vector<std::string> Got = Actions();
  auto Position = [&Got](const std::string& iAction) {
    for (size_t i = 0; i < Got.size(); i++)
      if (Got[i] == iAction) return static_cast<int>(i);
    return -1;
  };
  EXPECT_EQ(0, Position("upload"));
  EXPECT_LT(0, Position("Delete")) << "the new file's relation";
  EXPECT_LT(Position("Delete"), Position("UpdateSubCmpRels")) << "the existing file's sub-component relation";
  EXPECT_LT(Position("UpdateSubCmpRels"), Position("DelNewestFileOfBusObj"));
  EXPECT_LT(Position("DelNewestFileOfBusObj"), Position("Query")) << "the previous file";
  EXPECT_LT(Position("Query"), Position("CheckOut"));
  EXPECT_LT(Position("CheckOut"), Position("Expand")) << "the main file's structure relations registered again";
  EXPECT_EQ(2, Calls("Delete")) << "relation, then the new file";
  EXPECT_LE(0, InfoPosition("Failed to Upload File - Rollback", false)) << InfoList();
}

// With the main file changed as well, the existing auxiliary file's
// structure relation is deleted instead of its sub-component relation being
// restored.
TEST_F(SyncMgrDRollback, WithTheMainFileChangedAnExistingFileLosesItsRelation) {
  ASSERT_NO_FATAL_FAILURE(Pdm("FL0 (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n"));
  Before("", {"FL0"});
  ASSERT_NO_FATAL_FAILURE(MakeNew(0));
  m_pPeer->SetControl("[upload]\nexit = 5\n");
  EXPECT_EQ("raised KDNMessageUtil.FailedToUploadNewFile_1253", Upload());
  EXPECT_EQ(0, Calls("UpdateSubCmpRels"));
  EXPECT_EQ(2, Calls("Delete")) << "the relations of the two children, then the new main file";
  EXPECT_EQ(1, Calls("DelNewestFileOfBusObj"));
}

// A failing step of the roll-back does not stop it: the later steps still
// run, the upload failure is still reported first and the failing step
// after it, and the result stays the upload failure.
TEST_F(SyncMgrDRollback, AFailingRollbackStepLeavesTheOthersDone) {
  Before("FA", {});
  ASSERT_NO_FATAL_FAILURE(MakeNew(2));
  m_pPeer->SetControl("[upload]\nexit = 5\n[DelNewestFileOfBusObj]\nerror = refused by the server\n");
  EXPECT_EQ("raised KDNMessageUtil.FailedToUploadNewFile_1253", Upload());
  EXPECT_EQ(1, Calls("DelNewestFileOfBusObj"));
  EXPECT_EQ(2, Calls("Delete")) << "the new file is deleted after the failed step";
  EXPECT_LT(InfoPosition("Failed to Upload File - Rollback", false), InfoPosition("refused by the server", true))
      << InfoList();
}

// A new auxiliary file whose instance the load registry relates to nothing:
// the unlink request still goes (without relations), then the new file is
// deleted.
TEST_F(SyncMgrDRollback, TheUnlinkGoesAlsoWithoutARegisteredRelation) {
  for (const char* pcInstance : {"ASM/Leaf.1", "ASM/Bolt.1"}) {
    const HRESULT hr = g_KDNLoadManager.RemoveInstanceInfoToRelLink(pcInstance, FALSE);
    KDNErrorUtil::ForgetError(hr);
  }
  Before("FA", {});
  ASSERT_NO_FATAL_FAILURE(MakeNew(2));
  m_pPeer->SetControl("[upload]\nexit = 5\n");
  EXPECT_EQ("raised KDNMessageUtil.FailedToUploadNewFile_1253", Upload());
  EXPECT_EQ(2, Calls("Delete")) << "the unlink without relations, then the new file";
}

// One refused file among accepted ones fails the upload; a file PDM
// reconnected is saved but never uploaded.
TEST_F(SyncMgrDRollback, ReconnectedFilesStayAndOneRefusedFileFailsTheUpload) {
  Before("", {});
  ASSERT_NO_FATAL_FAILURE(MakeNew(0));
  ASSERT_NO_FATAL_FAILURE(MakeNew(1));
  ASSERT_NO_FATAL_FAILURE(MakeNew(2));
  ASSERT_EQ(S_OK, Node("FB")->SetKdnInfoAttr("KdnReconnected", "true"));
  m_pPeer->SetTransferResult("upload",
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<uploadResult><messages>"
                             "<message id=\"FA\" fileName=\"ASM.CATProduct\" result=\"OK\" message=\"\"/>"
                             "<message id=\"FL\" fileName=\"LEAF.CATPart\" result=\"NOK\" message=\"disk full\"/>"
                             "</messages></uploadResult>");
  EXPECT_EQ("raised KDNMessageUtil.FailedToUploadNewFile_1253", Upload());
  EXPECT_EQ(2, UploadedFiles()) << "the reconnected file is not uploaded";
}

// With the update process check on, the run's destructing context takes
// every result of the upload made at once, of a successful upload too, so
// that the check after the update finds the files the synchronisation sent.
TEST_F(SyncMgrDRollback, TheProcessCheckTakesTheResultsOfTheUploadMadeAtOnce) {
  ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings() + Setting("PdmUpdateProcessCheck", "true"), Switches()));
  m_spManager = NULL_var;
  m_spCtx = NULL_var;
  m_spDestructingCtx = NULL_var;
  ASSERT_NE(nullptr, Mgr(true));
  m_pState = NewState(m_spRoot);
  ASSERT_NE(nullptr, m_pState);
  ASSERT_TRUE(!!m_spDestructingCtx);
  MarkJournal();
  Before("", {"FL", "FB"});
  ASSERT_NO_FATAL_FAILURE(MakeNew(0));
  EXPECT_EQ("ok", Upload()) << InfoList();
  EXPECT_EQ(1, UploadedFiles());

  // The context's records as its trace shows them.
  std::ostringstream Trace;
  std::streambuf* pOld = std::cout.rdbuf(Trace.rdbuf());
  ::setenv("KDN_DEBUG", "ON", 1);
  KDNDebugUtil::ResetTraceStateForTests();
  m_spDestructingCtx->PrintUpdInfoAttrs("", "records");
  ::unsetenv("KDN_DEBUG");
  KDNDebugUtil::ResetTraceStateForTests();
  std::cout.rdbuf(pOld);
  const std::string Text = Trace.str();
  const size_t iAt = Text.find("File upload result:");
  ASSERT_NE(std::string::npos, iAt) << Text;
  const std::string Results = Text.substr(iAt);
  EXPECT_NE(std::string::npos, Results.find("FA")) << Results;
  EXPECT_NE(std::string::npos, Results.find("OK")) << Results;
}

}  // namespace
