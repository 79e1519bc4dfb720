// What follows the upload, on a structure loaded through the load road in
// batch mode against the PDM peer: the per-file results recorded, the file
// data after the upload sent, the post-processing method called with the
// uploaded files, and the run's end checked once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATCommandSelector.h"
#include "CATDialog.h"
#include "KDNCftResultMessage.h"
#include "KDNGlobVarsUtil.h"
#include "KDNUpdateParamsDialog.h"
#include "KDNUpdateTaskTestFixture.h"

namespace {

#define UPDRES_FILE ", KdnHasFile=true, KdnIsEditAllowed=true, KdnLastUpdate=2026-01-02T03:04:05, @generation=2"
const char* const kUpdResPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRES_FILE ")\n"
    "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRES_FILE ")\n"
    "FA -[CAD:Other.1]-> FO (CATPart file OTHER.CATPart, pn=OTHER" UPDRES_FILE ")\n";
const char* const kUpdResCatia =
    "ASM.CATProduct\n"
    "  Leaf.1 LEAF.CATPart\n"
    "  Other.1 OTHER.CATPart\n";

class UpdResRoad : public UpdTaskPeerTest {
 protected:
  std::vector<std::string> Actions() const {
    std::vector<std::string> Out;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.action != "MultiExpand" && Call.action != "Expand" && Call.action != "download") {
        std::string Text = Call.action;
        for (const auto& Request : Call.requests)
          for (const char* pcPhase : {"UpdateBeforeFileUpload", "UpdateAfterFileUpload"})
            if (Request.text.find(pcPhase) != std::string::npos) Text += std::string(" ") + pcPhase;
        Out.push_back(Text);
      }
    return Out;
  }
  // The leaf of the loaded structure changed, with a post-processing method
  // whose result answers iMethodResult: the manager of the run.
  KDNIUpdatePdmMgr_var ChangedLeafWithPostProcessing(const char* iMethodResult) {
    Session({{"NativeFileAttribute", "native_file"},
             {"DeleteOrphanFilesAtUpdate", "false"},
             {"CustomMethod_PostProcUpdate", "KdnPostProc"}});
    m_pPeer->SetResponse("UpdatePdmFileData",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"updatePdmFileData\">"
                         "</function></response>");
    m_pPeer->SetResponse("getMethodResult",
                         std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"getMethodResult\">") +
                             iMethodResult + "</function></response>\n");
    const CATIProduct_var spRoot = LoadStructure(kUpdResPdm, kUpdResCatia, "FA");
    if (!spRoot || !Modify("LEAF.CATPart")) return KDNIUpdatePdmMgr_var();
    return Manager(spRoot);
  }
};

TEST_F(UpdResRoad, TheUploadedFilesGoOnToTheFileDataAndThePostProcessingMethod) {
  const KDNIUpdatePdmMgr_var spMgr = ChangedLeafWithPostProcessing("<InternalInfoDict>Done=yes</InternalInfoDict>");
  ASSERT_TRUE(!!spMgr);
  ASSERT_EQ("ok", kdn_test::Outcome(spMgr->PerformTask(nullptr, nullptr))) << InfoList();
  m_pPeer->WaitForRuns();

  // After the method, the objects it may have changed are refreshed.
  EXPECT_EQ(std::vector<std::string>(
                {"upload", "UpdatePdmFileData UpdateAfterFileUpload", "getMethodResult", "UpdatePdmFileData"}),
            Actions())
      << InfoList();
  // The uploaded nodes are the run's successful ones, and the method heard
  // their ids.
  std::vector<std::string> Succeeded;
  int iPosition = 0;
  while (const KDNHashTablePsnNodeForUpdateValue* pValue = spMgr->GetSuccessfullyUpdatedPsnNodesPtr()->Next(iPosition))
    Succeeded.push_back(pValue->GetKey().ConvertToStdString());
  std::sort(Succeeded.begin(), Succeeded.end());
  std::vector<std::string> Uploaded = Uploads().empty() ? std::vector<std::string>() : Uploads()[0];
  std::sort(Uploaded.begin(), Uploaded.end());
  EXPECT_EQ(Uploaded, Succeeded);
  CATUnicodeString usFileIds, usDone;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetScriptInfoAttr("UpdatedFileIds", &usFileIds));
  EXPECT_NE(std::string::npos, usFileIds.ConvertToStdString().find("FL")) << usFileIds.ConvertToStdString();
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetScriptInfoAttr("Done", &usDone));
  EXPECT_EQ("yes", usDone.ConvertToStdString());
  KDNGlobVarsUtil::ClearScriptInfoAttrs();

  // The run's end: its update parameters forgotten; a second check does
  // nothing more.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetUpdateParameter("Versioning", "true", "test"));
  EXPECT_EQ(S_OK, spMgr->DoPostUpdateCheck());
  CATUnicodeString usVersioning;
  EXPECT_TRUE(FAILED(KDNGlobVarsUtil::GetUpdateParameter("Versioning", &usVersioning, FALSE)));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetUpdateParameter("Versioning", "true", "test"));
  EXPECT_EQ(S_OK, spMgr->DoPostUpdateCheck());
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetUpdateParameter("Versioning", &usVersioning, FALSE)) << "checked once";
  KDNGlobVarsUtil::RemoveUpdateParameter("Versioning");
}

// Without ids from the upload, the objects refreshed after the
// post-processing method are those the run's context names in
// "UpdatedFileIds" (separated by "|", an unknown id passed over), and only
// when the context says "PostProcUpdateNeeded" (in any letter case). The
// result processing ends by removing a hidden update-parameters dialog.
TEST_F(UpdResRoad, WithoutUploadedIdsTheRefreshFollowsTheContext) {
  const KDNIUpdatePdmMgr_var spMgr = ChangedLeafWithPostProcessing("");
  ASSERT_TRUE(!!spMgr);
  for (const char* pcNeeded : {"no", "True"}) {
    SCOPED_TRACE(pcNeeded);
    ASSERT_EQ(S_OK, spMgr->GetContext()->SetAttr("PostProcUpdateNeeded", pcNeeded));
    ASSERT_EQ(S_OK, spMgr->GetContext()->SetAttr("UpdatedFileIds", "FO|NONE"));
    const size_t iBefore = m_pPeer->Journal().size();
    ASSERT_EQ("ok", kdn_test::Outcome(spMgr->ProcessPerformTaskResult("", CATListValKDNCftResultMessage(), nullptr)))
        << InfoList();
    m_pPeer->WaitForRuns();
    std::vector<std::string> Calls;
    const auto Journal = m_pPeer->Journal();
    for (size_t i = iBefore; i < Journal.size(); i++) {
      if (Journal[i].action == "MultiExpand" || Journal[i].action == "Expand" || Journal[i].action == "download")
        continue;
      std::string Text = Journal[i].action;
      for (const auto& Request : Journal[i].requests) {
        if (Request.text.find("UpdateAfterFileUpload") != std::string::npos) Text += " UpdateAfterFileUpload";
        if (Journal[i].action == "UpdatePdmFileData" && Request.text.find("UpdateAfterFileUpload") == std::string::npos)
          Text += Request.text.find("\"FO\"") != std::string::npos || Request.text.find(">FO<") != std::string::npos
                      ? " FO"
                      : " without FO";
      }
      Calls.push_back(Text);
    }
    std::vector<std::string> Expected = {"UpdatePdmFileData UpdateAfterFileUpload", "getMethodResult"};
    if (std::string(pcNeeded) == "True") Expected.push_back("UpdatePdmFileData FO");
    EXPECT_EQ(Expected, Calls) << InfoList();
  }

  // At the end a visible update-parameters dialog stays open, a hidden one
  // goes.
  for (const CATULong ulVisibility : {CATULong(CATDlgShow), CATULong(CATDlgHide)}) {
    KDNUpdateParamsDialog* pDialog = new KDNUpdateParamsDialog(KDNIPdmUpdCtx_var());
    pDialog->SetVisibility(ulVisibility);
    ASSERT_EQ("ok", kdn_test::Outcome(spMgr->ProcessPerformTaskResult("", CATListValKDNCftResultMessage(), nullptr)))
        << InfoList();
    m_pPeer->WaitForRuns();
    EXPECT_EQ(ulVisibility == CATDlgHide, pDialog->IsBeingDestroyed() ? true : false) << ulVisibility;
    if (!pDialog->IsBeingDestroyed()) pDialog->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
  }
}

// What the file data after the upload carries, by the run's context: the
// special permission of a run that changed only multishape nodes without a
// new version, and, for a new version in the BOM part structure of a site
// that updates CATIA links in PDM, the refresh of the client's data of the
// CATIA files ahead of it (unless the site switches that off).
class UpdResLinksRoad : public UpdResRoad {
 protected:
  std::string MoreSchema() const override { return "<updateCatiaLinksInPdm value=\"true\"/>"; }
};

TEST_F(UpdResLinksRoad, TheFileDataAfterTheUploadFollowsTheRunsContext) {
  const struct {
    const char* pcRow;
    const char* pcVersioning;     // context "Versioning" (nullptr: not set)
    const char* pcOnlyMultishape;  // context "OnlyMultishapeNodesModified" (nullptr: not set)
    const char* pcBom;            // session "UseBomPartStructure"
    const char* pcLinksFixOff;    // "DisableVersionBomStrucUpdCatiaLinksFix" ("" not set)
    bool bPermission;
    bool bRefresh;
  } Rows[] = {
      {"only multishape nodes, nothing else set", nullptr, "true", "false", "", true, false},
      {"only multishape nodes, no new version", "false", "true", "false", "", true, false},
      {"only multishape nodes, a new version", "true", "true", "false", "", false, false},
      {"other nodes too", "false", "false", "false", "", false, false},
      {"nothing set", nullptr, nullptr, "false", "", false, false},
      {"a new version outside the BOM part structure", "true", nullptr, "false", "", false, false},
      {"a new version in the BOM part structure", "true", nullptr, "true", "", false, true},
      {"the same with the fix switched off", "true", nullptr, "true", "TRUE", false, false},
      {"the same with the fix not switched off", "true", nullptr, "true", "no", false, true},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcRow);
    ASSERT_NO_FATAL_FAILURE(ReloadSchema(
        Settings() + (*Row.pcLinksFixOff ? Setting("DisableVersionBomStrucUpdCatiaLinksFix", Row.pcLinksFixOff) : ""),
        Switches()));
    Session({{"NativeFileAttribute", "native_file"}, {"DeleteOrphanFilesAtUpdate", "false"}});
    m_pPeer->SetResponse("UpdatePdmFileData",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"updatePdmFileData\">"
                         "</function></response>");
    const CATIProduct_var spRoot = LoadStructure(kUpdResPdm, kUpdResCatia, "FA");
    ASSERT_TRUE(!!spRoot);
    ASSERT_NE(nullptr, Modify("LEAF.CATPart"));
    const KDNIUpdatePdmMgr_var spMgr = Manager(spRoot);
    ASSERT_TRUE(!!spMgr);
    if (Row.pcVersioning) ASSERT_EQ(S_OK, spMgr->GetContext()->SetAttr("Versioning", Row.pcVersioning));
    if (Row.pcOnlyMultishape)
      ASSERT_EQ(S_OK, spMgr->GetContext()->SetAttr("OnlyMultishapeNodesModified", Row.pcOnlyMultishape));
    Session({{"NativeFileAttribute", "native_file"},
             {"DeleteOrphanFilesAtUpdate", "false"},
             {"UseBomPartStructure", Row.pcBom}});
    const size_t iBefore = m_pPeer->Journal().size();
    ASSERT_EQ("ok", kdn_test::Outcome(spMgr->PerformTask(nullptr, nullptr))) << InfoList();
    m_pPeer->WaitForRuns();

    std::vector<std::string> FileData;
    bool bPermission = false;
    const auto Journal = m_pPeer->Journal();
    for (size_t i = iBefore; i < Journal.size(); i++) {
      if (Journal[i].action != "UpdatePdmFileData") continue;
      for (const auto& Request : Journal[i].requests) {
        for (const char* pcPhase :
             {"UpdateBeforeFileUpload", "RefreshClientSessionAfterFileUpload", "UpdateAfterFileUpload"})
          if (Request.text.find(pcPhase) != std::string::npos) FileData.push_back(pcPhase);
        if (Request.text.find("UpdateAfterFileUpload") != std::string::npos &&
            Request.text.find("MultishapeSpecialPermissionUpdate") != std::string::npos)
          bPermission = true;
      }
    }
    std::vector<std::string> Expected;
    if (Row.bRefresh) Expected.push_back("RefreshClientSessionAfterFileUpload");
    Expected.push_back("UpdateAfterFileUpload");
    std::vector<std::string> AfterUpload;
    for (const std::string& Phase : FileData)
      if (Phase != "UpdateBeforeFileUpload") AfterUpload.push_back(Phase);
    EXPECT_EQ(Expected, AfterUpload) << InfoList();
    EXPECT_EQ(Row.bPermission, bPermission);
    m_spMgr = NULL_var;
  }
}

}  // namespace
