// The update run on a structure whose child relation names the older
// version its parent was saved with, the session showing the as-saved
// generations ("ShowCadStrcExpResChildDocGenInfo"): nothing changed in
// CATIA, yet the run synchronises the parent's part, tells the user that
// the relation moves to the current version, asks the server to move it
// and, once the transaction succeeded, records the parent's file for the
// server's post-processing; a transaction that fails records nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDlgPushButton.h"
#include "CATDlgWidgetDriver.h"
#include "KDNSyncPartMgrDTestFixture.h"
#include "KDNUpdateRunTestFixture.h"

namespace update_run_as_saved_test {

typedef KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess UrsAccess;

// The leaf's relation was saved against its first version (FLOLD); the
// relation's right end is the current second one.
const char* const kUrsPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
    "FA -[CAD:Leaf.1 | key=R-1, KdnAsSavedId=FLOLD]-> FL (CATPart file LEAF.CATPart, pn=LEAF, KdnVersion=2"
    UPDRUN_FILE ")\n"
    "FLOLD (CATPart file LEAF.CATPart, pn=LEAF, KdnVersion=1, KdnIsLatestVersion=false" UPDRUN_FILE ")\n";
const char* const kUrsCatia =
    "ASM.CATProduct\n"
    "  Leaf.1 LEAF.CATPart\n";

class UpdateRunAsSaved : public KDNUpdateRunTest {
 protected:
  void SetUp() override {
    KDNUpdateRunTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Session({{"ShowCadStrcExpResChildDocGenInfo", "true"}}));
    ASSERT_NO_FATAL_FAILURE(Load(kUrsPdm, kUrsCatia, "FA"));
  }
  // The attribute of the run's context ("<none>").
  static std::string Attr(const KDNIUpdatePdmMgr_var& spMgr, const char* pcName) {
    const KDNIPdmUpdCtx_var spCtx = spMgr->GetContext();
    CATBoolean bFound = FALSE;
    const CATUnicodeString usValue = !spCtx ? CATUnicodeString() : spCtx->GetAttrVal(pcName, &bFound);
    return bFound ? usValue.ConvertToStdString() : "<none>";
  }
  // The requests of the part synchronisation.
  std::vector<std::string> SyncRequests() {
    std::vector<std::string> Texts;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.action == "SynchronizePart" && !Call.requests.empty()) Texts.push_back(Call.requests[0].text);
    return Texts;
  }
};

TEST_F(UpdateRunAsSaved, TheParentIsRecordedForThePostProcessingOnceItsTransactionSucceeded) {
  m_pPeer->SetResponse("SynchronizePart", SpmdReply("SUCCEEDED"));
  KDNIUpdatePdmMgr_var spMgr = NewRun();
  ASSERT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
  // The dialog waits for the user; its Operation column tells the parent's
  // pending action; nothing is recorded yet.
  KDNUpdateParamsDialog* pDialog = OpenDialog();
  ASSERT_NE(nullptr, pDialog);
  CATUnicodeString usOperation;
  ASSERT_EQ(S_OK, KDNUpdateParamsDialog::GetOperationInfoForPartNumber(&usOperation,
                                                                       UrsAccess::SyncMgr(Run(spMgr)), "ASM"));
  EXPECT_EQ(": 1. Move the relation to the current version \"LEAF: 1 -> 2\"", usOperation.ConvertToStdString());
  EXPECT_EQ("<none>", Attr(spMgr, "UpdatedFileIds"));
  EXPECT_TRUE(SyncRequests().empty());

  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetUpdateButton())) << CATDlgWidgetDriver::LastError();
  const std::vector<std::string> Requests = SyncRequests();
  ASSERT_EQ(1u, Requests.size()) << InfoList();
  EXPECT_NE(std::string::npos, Requests[0].find("<partNumber>ASM</partNumber>")) << Requests[0];
  EXPECT_NE(std::string::npos, Requests[0].find("MoveRelsToCurrent=\"true\"")) << Requests[0];
  EXPECT_EQ("true", Attr(spMgr, "PostProcUpdateNeeded"));
  EXPECT_EQ("FA", Attr(spMgr, "UpdatedFileIds"));
  EXPECT_EQ("ASM.CATProduct", Attr(spMgr, "UpdatedFileNames"));
  EXPECT_TRUE(Boxes().empty());
}

// A run that keeps the relations at the versions they were saved with does
// not offer to move them: the parent has no pending action and nothing is
// recorded for the post-processing.
TEST_F(UpdateRunAsSaved, ARunThatKeepsTheSavedVersionsOffersNoMove) {
  m_pPeer->SetResponse("SynchronizePart", SpmdReply("SUCCEEDED"));
  KDNIUpdatePdmMgr_var spMgr = NewRun();
  const KDNIPdmUpdCtx_var spCtx = spMgr->GetContext();
  ASSERT_TRUE(!!spCtx);
  ASSERT_EQ(S_OK, spCtx->SetAttr("MoveRelsToCurrent", CATUnicodeString("false")));
  ASSERT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
  CATUnicodeString usOperation;
  const HRESULT hr = KDNUpdateParamsDialog::GetOperationInfoForPartNumber(&usOperation,
                                                                          UrsAccess::SyncMgr(Run(spMgr)), "ASM");
  EXPECT_EQ(std::string::npos, usOperation.ConvertToStdString().find("Move the relation"))
      << usOperation.ConvertToStdString() << " " << ErrorKey(hr);
  EXPECT_EQ("<none>", Attr(spMgr, "UpdatedFileIds"));
  EXPECT_NE("true", Attr(spMgr, "PostProcUpdateNeeded"));
}

TEST_F(UpdateRunAsSaved, AFailedTransactionRecordsNothing) {
  m_pPeer->SetResponse("SynchronizePart", SpmdReply("FAILED"));
  KDNIUpdatePdmMgr_var spMgr = NewRun();
  ASSERT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
  KDNUpdateParamsDialog* pDialog = OpenDialog();
  ASSERT_NE(nullptr, pDialog);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog->GetUpdateButton())) << CATDlgWidgetDriver::LastError();
  EXPECT_EQ(1u, SyncRequests().size());
  // The run knows its synchronisation failed and tells the user so, as an
  // error; nothing waits for the post-processing.
  const KDNISynchronizePartManager_var spSync = UrsAccess::SyncMgr(Run(spMgr));
  ASSERT_TRUE(!!spSync);
  CATBoolean bSucceeded = TRUE;
  ASSERT_EQ(S_OK, spSync->GetProcessingResult(&bSucceeded));
  EXPECT_FALSE(bSucceeded);
  EXPECT_EQ(0u, InfoList().rfind("E:The PDM update could not be completed.\n", 0)) << InfoList();
  // The dialog reads the session's list: it shows the failure, and the
  // user reads the sentence once, however many steps of the run said it.
  EXPECT_EQ(KDNUpdateParamsDialog::RESULT_ERROR, pDialog->GetResultState());
  EXPECT_EQ("The action failed.", pDialog->GetStatusText().ConvertToStdString());
  const std::string Output = pDialog->GetOutputText().ConvertToStdString();
  const size_t iFirst = Output.find("The PDM update could not be completed.");
  ASSERT_NE(std::string::npos, iFirst) << Output;
  EXPECT_EQ(std::string::npos, Output.find("The PDM update could not be completed.", iFirst + 1)) << Output;
  EXPECT_TRUE(Boxes().empty());
  EXPECT_NE("true", Attr(spMgr, "PostProcUpdateNeeded"));
  EXPECT_EQ("<none>", Attr(spMgr, "UpdatedFileIds"));
  EXPECT_EQ("<none>", Attr(spMgr, "UpdatedFileNames"));
}

}  // namespace update_run_as_saved_test
