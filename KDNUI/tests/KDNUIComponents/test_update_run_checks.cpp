// The checks of an update run on a loaded structure: the release check of
// the writable documents, the standard-part walk and the look-ups of update
// nodes, and the update-parameters dialog waiting for the user with its
// versioning choice and its messages; the check of a part whose linked
// parts are modified in the session.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CATDlgCheckButton.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgPushButton.h"
#include "CATDlgWidgetDriver.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "KDNINodeAttributes.h"
#include "KDNInfoListDialog.h"
#include "KDNPdmSessionUtil.h"
#include "KDNUpdateRunTestFixture.h"

namespace {

typedef KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess UrcAccess;

const char* const kUrcPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
    "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" UPDRUN_FILE ")\n"
    "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n";
const char* const kUrcCatia =
    "ASM.CATProduct\n"
    "  Sub.1 SUB.CATProduct\n"
    "    Leaf.1 LEAF.CATPart\n";

class UpdateRunChecks : public KDNUpdateRunTest {
 protected:
  std::string MoreSchema() const override { return "<checkAuthoringToolVersion value=\"true\"/>"; }
  void SetUp() override {
    KDNUpdateRunTest::SetUp();
    Session({{"AuthoringToolVersionAttr", "KdnCatiaRelease"}});
    CATDlgNotifyDriver::Reset();
  }
  void TearDown() override {
    KDNGlobVarsUtil::SetCatiaInformation(5, 0, 0, 0, "");
    KDNUpdateRunTest::TearDown();
  }
  // The structure loaded and every document changed; the nodes collected by
  // a run without dialog.
  KDNIUpdatePdmMgr_var CollectedRun() {
    for (const char* pcName : {"ASM.CATProduct", "SUB.CATProduct", "LEAF.CATPart"})
      if (CATDocument* pDocument = Document(pcName)) pDocument->SetDirty(TRUE);
    KDNIUpdatePdmMgr_var spMgr = NewRun(false);
    // The simple update collects and hands over to the upload, which goes
    // through.
    EXPECT_EQ("ok", ErrorKey(spMgr->DoSimpleUpdate(TRUE))) << InfoList();
    return spMgr;
  }
};

// Releases are numbers: a document written by an older CATIA is listed
// ("V5R9" is older than "V5R36"), an equal or newer one not; a text that is
// not a release is listed. The user's No or Cancel stops the update, Yes
// lets it go on.
TEST_F(UpdateRunChecks, ReleasesAreComparedAsNumbers) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrcPdm, kUrcCatia, "FA"));
  KDNIUpdatePdmMgr_var spMgr = CollectedRun();
  ASSERT_EQ(3u, Names(spMgr->GetWriteablePsnNodesForUpdatePtr()).size()) << InfoList();
  struct Row {
    int iRunning;
    const char* pcRecorded;
    bool bListed;
    CATDlgNotifyDriver::Answer answer;
  };
  const CATDlgNotifyDriver::Answer No = CATDlgNotifyDriver::No;
  const Row Rows[] = {{36, "V5R9", true, No},   {36, "V5R36", false, No}, {36, "V5R40", false, No},
                      {9, "V5R10", false, No},  {10, "V5R9", true, No},   {36, "R2019x", true, No},
                      {36, "V6R1", false, No},  {36, "V5R9", true, CATDlgNotifyDriver::Yes},
                      {36, "V5R9", true, CATDlgNotifyDriver::Cancel}};
  for (const Row& Case : Rows) {
    KDNGlobVarsUtil::SetCatiaInformation(5, Case.iRunning, 0, 0, "");
    for (const char* pcKey : {"FA", "FS"})
      ASSERT_EQ(S_OK, KDNINodeAttributes_var(Node(pcKey))->SetStringAttributeValue("KdnCatiaRelease", "V5R36"));
    ASSERT_EQ(S_OK, KDNINodeAttributes_var(Node("FL"))->SetStringAttributeValue("KdnCatiaRelease", Case.pcRecorded));
    if (Case.iRunning != 36)
      for (const char* pcKey : {"FA", "FS"})
        ASSERT_EQ(S_OK, KDNINodeAttributes_var(Node(pcKey))->SetStringAttributeValue("KdnCatiaRelease", "V9R99"));
    CATDlgNotifyDriver::QueueAnswer(Case.answer);
    CATBoolean bAbort = FALSE;
    EXPECT_EQ(S_OK, spMgr->CheckAuthoringToolVersionOfFiles(FALSE, &bAbort)) << Case.pcRecorded;
    const std::vector<std::string> Shown = Boxes();
    EXPECT_EQ(Case.bListed ? 1u : 0u, Shown.size()) << Case.iRunning << " " << Case.pcRecorded;
    EXPECT_EQ(Case.bListed && Case.answer != CATDlgNotifyDriver::Yes, bAbort != 0)
        << Case.iRunning << " " << Case.pcRecorded << " " << Case.answer;
    if (!Shown.empty()) EXPECT_NE(std::string::npos, Shown[0].find("LEAF")) << Shown[0];
    CATDlgNotifyDriver::Reset();
  }
}

// The question names the run's versioning choice: an update that makes new
// versions asks with the text for new versions, one that does not with the
// plain text.
TEST_F(UpdateRunChecks, TheQuestionFollowsTheVersioningChoice) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrcPdm, kUrcCatia, "FA"));
  KDNIUpdatePdmMgr_var spMgr = CollectedRun();
  KDNGlobVarsUtil::SetCatiaInformation(5, 36, 0, 0, "");
  for (const char* pcKey : {"FA", "FS"})
    ASSERT_EQ(S_OK, KDNINodeAttributes_var(Node(pcKey))->SetStringAttributeValue("KdnCatiaRelease", "V5R36"));
  ASSERT_EQ(S_OK, KDNINodeAttributes_var(Node("FL"))->SetStringAttributeValue("KdnCatiaRelease", "V5R9"));
  for (const CATBoolean bVersioning : {TRUE, FALSE}) {
    SCOPED_TRACE(bVersioning ? "new versions" : "no new versions");
    CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::Yes);
    CATBoolean bAbort = FALSE;
    EXPECT_EQ(S_OK, spMgr->CheckAuthoringToolVersionOfFiles(bVersioning, &bAbort));
    EXPECT_FALSE(bAbort);
    const std::vector<std::string> Shown = Boxes();
    ASSERT_EQ(1u, Shown.size());
    EXPECT_NE(std::string::npos,
              Shown[0].find(bVersioning ? "saved with another version of the authoring tool" : "is not checked"))
        << Shown[0];
    CATDlgNotifyDriver::Reset();
  }
}

// Without the schema's switch, and in a session that names no release
// attribute, nothing is asked and the caller's flag stays.
class UpdateRunChecksWithoutSwitch : public UpdateRunChecks {
 protected:
  std::string MoreSchema() const override { return ""; }
};

TEST_F(UpdateRunChecksWithoutSwitch, NoSwitchNoQuestion) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrcPdm, kUrcCatia, "FA"));
  KDNIUpdatePdmMgr_var spMgr = CollectedRun();
  KDNGlobVarsUtil::SetCatiaInformation(5, 36, 0, 0, "");
  for (const char* pcKey : {"FA", "FS", "FL"})
    ASSERT_EQ(S_OK, KDNINodeAttributes_var(Node(pcKey))->SetStringAttributeValue("KdnCatiaRelease", "V5R9"));
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  CATBoolean bAbort = FALSE;
  EXPECT_EQ(S_OK, spMgr->CheckAuthoringToolVersionOfFiles(TRUE, &bAbort));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(bAbort);
}

TEST_F(UpdateRunChecks, NoReleaseAttributeInTheSessionNoQuestion) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrcPdm, kUrcCatia, "FA"));
  KDNIUpdatePdmMgr_var spMgr = CollectedRun();
  KDNGlobVarsUtil::SetCatiaInformation(5, 36, 0, 0, "");
  for (const char* pcKey : {"FA", "FS", "FL"})
    ASSERT_EQ(S_OK, KDNINodeAttributes_var(Node(pcKey))->SetStringAttributeValue("KdnCatiaRelease", "V5R9"));
  ASSERT_NO_FATAL_FAILURE(Session({}));
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  CATBoolean bAbort = FALSE;
  EXPECT_EQ(S_OK, spMgr->CheckAuthoringToolVersionOfFiles(TRUE, &bAbort));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(bAbort);
}

// The standard-part walk removes entries from the table it walks: with the
// removal every standard part leaves and the others stay; without it the
// table is untouched. Look-ups by PDM key and by file name, in the writable
// table and among the files the run's upload updated.
TEST_F(UpdateRunChecks, StandardPartsLeaveTheTableTheyAreWalkedIn) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrcPdm, kUrcCatia, "FA"));
  for (const char* pcKey : {"FA", "FL"}) ASSERT_EQ(S_OK, Node(pcKey)->SetKdnInfoAttr("KdnIsStandardPart", "true"));
  KDNIUpdatePdmMgr_var spMgr = CollectedRun();
  KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = Run(spMgr);
  CATHashTabKDNHashTablePsnNodeForUpdateValue* pWritable = spMgr->GetWriteablePsnNodesForUpdatePtr();
  ASSERT_EQ(3u, Names(pWritable).size());

  KDNPsnNodeForUpdate Found(spMgr->GetContext());
  EXPECT_EQ(S_OK, pRun->GetUpdateNodeForPdmKey("LEAF.CATPart", *pWritable, &Found));
  EXPECT_EQ(E_FAIL, pRun->GetUpdateNodeForPdmKey("NONE.CATPart", *pWritable, &Found)) << "no design tables";
  // The run's upload went through: the leaf is among the files it updated.
  KDNPsnNodeForUpdate Updated(spMgr->GetContext());
  EXPECT_EQ(S_OK, spMgr->GetUpdatedPsnNodeForSync(Found, &Updated)) << InfoList();
  EXPECT_EQ(S_OK, pRun->GetUpdatedPsnNodeForSync(*pWritable, Found, &Updated));

  CATBoolean bNonStandard = FALSE;
  EXPECT_EQ(S_OK, pRun->HashtableContainsNonStandardParts(pWritable, &bNonStandard, FALSE));
  EXPECT_TRUE(bNonStandard);
  EXPECT_EQ(3u, Names(pWritable).size());
  EXPECT_EQ(S_OK, pRun->HashtableContainsNonStandardParts(pWritable, &bNonStandard, TRUE));
  EXPECT_TRUE(bNonStandard);
  EXPECT_EQ(std::vector<std::string>({"SUB.CATProduct"}), Names(pWritable));
  ASSERT_EQ(S_OK, Node("FS")->SetKdnInfoAttr("KdnIsStandardPart", "true"));
  EXPECT_EQ(S_OK, pRun->HashtableContainsNonStandardParts(pWritable, &bNonStandard, TRUE));
  EXPECT_FALSE(bNonStandard);
  EXPECT_TRUE(Names(pWritable).empty());
}

// A product-tree check runs only at the checkpoints its "Checkpoint" option
// names: PDM knows the leaf under another file name, so the file-name check
// refuses the run where it is active and lets it pass everywhere else.
class UpdateRunCheckpoints : public UpdateRunChecks {
 protected:
  std::string MoreSettings() const override {
    return Setting("PsnReferenceCheck", "CatiaFileNameEqPdmFileName:Checkpoint=AfterPdmSync|AfterLocalSave,"
                                        "PromptStyle=Error");
  }
};

TEST_F(UpdateRunCheckpoints, ACheckRunsOnlyAtTheCheckpointsItNames) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrcPdm, kUrcCatia, "FA"));
  KDNIUpdatePdmMgr_var spMgr = CollectedRun();
  ASSERT_EQ(S_OK, Node("FL")->SetKdnInfoAttr(KDNPdmSessionUtil::GetFileNameAttr(), CATUnicodeString("LEAF-OLD.CATPart")));
  const struct {
    const char* pcCheckpoint;
    bool bRefused;
  } Cases[] = {{"BeforePdmSync", false}, {"AfterPdmSync", true}, {"AfterLocalSave", true}, {"AfterPdm", false}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcCheckpoint);
    CATDlgNotifyDriver::Reset();
    const HRESULT hr = Run(spMgr)->PerformChecksAtCheckpoint(Case.pcCheckpoint);
    CATError::CATCleanLastError();
    EXPECT_EQ(Case.bRefused, FAILED(hr)) << InfoList();
    const std::vector<std::string> Shown = Boxes();
    EXPECT_EQ(Case.bRefused ? 1u : 0u, Shown.size());
    if (!Shown.empty()) EXPECT_NE(std::string::npos, Shown[0].find("LEAF-OLD.CATPart")) << Shown[0];
  }
}

// After a failed synchronisation only new or changed files go up: the
// writable documents that already have a file in PDM are dropped, the one
// without a file yet stays.
TEST_F(UpdateRunChecks, AfterAFailedSynchronisationOnlyFilesWithoutAFileStay) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrcPdm, kUrcCatia, "FA"));
  ASSERT_EQ(S_OK, Node("FS")->SetKdnInfoAttr("KdnHasFile", "false"));
  for (const char* pcName : {"ASM.CATProduct", "SUB.CATProduct", "LEAF.CATPart"}) Document(pcName)->SetDirty(TRUE);
  KDNIUpdatePdmMgr_var spMgr = NewRun(false);
  (void)spMgr->DoSimpleUpdate(FALSE);
  CATError::CATCleanLastError();
  EXPECT_EQ(std::vector<std::string>({"SUB.CATProduct"}), Names(spMgr->GetWriteablePsnNodesForUpdatePtr()));
  EXPECT_TRUE(Boxes().empty()) << "no question without the schema's flag";
}

class UpdateRunChecksUploadChanged : public UpdateRunChecks {
 protected:
  std::string MoreSchema() const override {
    return UpdateRunChecks::MoreSchema() + "<uploadChangedFilesAtSyncFailure value=\"true\"/>";
  }
};

// With the schema's flag the user is asked once whether changed CATParts
// that already have a file go up as well: Yes keeps them, No drops them as
// without the flag. Products with a file are dropped either way.
TEST_F(UpdateRunChecksUploadChanged, TheUserDecidesWhetherChangedPartsWithAFileGoUp) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrcPdm, kUrcCatia, "FA"));
  ASSERT_EQ(S_OK, Node("FS")->SetKdnInfoAttr("KdnHasFile", "false"));
  const struct {
    CATDlgNotifyDriver::Answer iAnswer;
    std::vector<std::string> Writable;
  } Cases[] = {{CATDlgNotifyDriver::Yes, {"LEAF.CATPart", "SUB.CATProduct"}},
               {CATDlgNotifyDriver::No, {"SUB.CATProduct"}}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.iAnswer == CATDlgNotifyDriver::Yes ? "Yes" : "No");
    for (const char* pcName : {"ASM.CATProduct", "SUB.CATProduct", "LEAF.CATPart"}) Document(pcName)->SetDirty(TRUE);
    (void)Boxes();
    KDNIUpdatePdmMgr_var spMgr = NewRun(false);
    CATDlgNotifyDriver::QueueAnswer(Case.iAnswer);
    (void)spMgr->DoSimpleUpdate(FALSE);
    CATError::CATCleanLastError();
    std::vector<std::string> Writable = Names(spMgr->GetWriteablePsnNodesForUpdatePtr());
    std::sort(Writable.begin(), Writable.end());
    EXPECT_EQ(Case.Writable, Writable) << InfoList();
    EXPECT_EQ(1u, Boxes().size()) << "one question for the first changed CATPart with a file";
  }
  // A changed CATPart without a file yet goes up anyway: nobody is asked.
  ASSERT_EQ(S_OK, Node("FL")->SetKdnInfoAttr("KdnHasFile", "false"));
  for (const char* pcName : {"ASM.CATProduct", "SUB.CATProduct", "LEAF.CATPart"}) Document(pcName)->SetDirty(TRUE);
  (void)Boxes();
  KDNIUpdatePdmMgr_var spMgr = NewRun(false);
  (void)spMgr->DoSimpleUpdate(FALSE);
  CATError::CATCleanLastError();
  std::vector<std::string> Writable = Names(spMgr->GetWriteablePsnNodesForUpdatePtr());
  std::sort(Writable.begin(), Writable.end());
  EXPECT_EQ(std::vector<std::string>({"LEAF.CATPart", "SUB.CATProduct"}), Writable) << InfoList();
  EXPECT_TRUE(Boxes().empty()) << "no question without a changed CATPart that has a file";
}

// Without "ShowUpdateDialogOnlyIfNeeded" the dialog is shown and waits: the
// update does not start; the user's versioning choice reaches the PDM file
// objects and the update parameter; messages with an error make the result
// an error and offer a retry.
TEST_F(UpdateRunChecks, TheShownDialogWaitsAndPassesTheVersioningChoiceOn) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrcPdm, kUrcCatia, "FA"));
  Document("LEAF.CATPart")->SetDirty(TRUE);
  KDNIUpdatePdmMgr_var spMgr = NewRun();
  EXPECT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
  EXPECT_FALSE(UrcAccess::UploadStarted(Run(spMgr)));
  KDNUpdateParamsDialog* pDialog = OpenDialog();
  ASSERT_NE(nullptr, pDialog);
  EXPECT_EQ(CATDlgShow, pDialog->GetVisibility());
  EXPECT_EQ(CATDlgEnable, pDialog->GetUpdateButton()->GetSensitivity());
  EXPECT_EQ("false", NewVersionMark("FL"));

  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Check(pDialog->GetVersioningButton(), true))
      << CATDlgWidgetDriver::LastError();
  EXPECT_EQ("true", NewVersionMark("FL"));
  EXPECT_EQ("true", Parameter("Versioning"));

  CATListValKDNPdmMessage Messages;
  Messages.Append(KDNPdmMessage("a warning", KDN_PDM_MESSAGE_TYPE_WARNING));
  CATBoolean bWarnings = FALSE, bErrors = FALSE;
  ASSERT_EQ(S_OK, pDialog->AddMessages(Messages, &bWarnings, &bErrors));
  EXPECT_TRUE(bWarnings);
  EXPECT_FALSE(bErrors);
  Messages.RemoveAll();
  Messages.Append(KDNPdmMessage("an &lt;error&gt;", KDN_PDM_MESSAGE_TYPE_ERROR));
  ASSERT_EQ(S_OK, pDialog->AddMessages(Messages, nullptr, nullptr));
  // The retry is offered for errors with failed uploads, which the
  // information list names.
  KDNInfoListDialog* pInfoList = new KDNInfoListDialog();
  m_pGlobal->m_pInfoListDialog = pInfoList;
  ASSERT_EQ(S_OK, pInfoList->AddFileUploadFailed("LEAF.CATPart", "refused"));
  bWarnings = bErrors = FALSE;
  ASSERT_EQ(S_OK, pDialog->UpdateDialog(&bWarnings, &bErrors, nullptr, FALSE, TRUE));
  EXPECT_TRUE(bWarnings && bErrors);
  EXPECT_EQ(KDNUpdateParamsDialog::RESULT_ERROR, pDialog->GetResultState());
  EXPECT_EQ(0, pDialog->GetOutputText().ConvertToStdString().rfind("a warning\nan &lt;error&gt;", 0))
      << pDialog->GetOutputText().ConvertToStdString();
  EXPECT_EQ("Retry", pDialog->GetUpdateButton()->GetTitle().ConvertToStdString());
  EXPECT_TRUE(pDialog->GetRetryUpdate());
  pDialog->SetResultIcon(KDNUpdateParamsDialog::RESULT_WARNING, FALSE, FALSE);
  EXPECT_EQ(KDNUpdateParamsDialog::RESULT_ERROR, pDialog->GetResultState()) << "a milder result does not replace";
  pDialog->SetResultIcon(KDNUpdateParamsDialog::RESULT_SUCCESS, TRUE, TRUE);
  EXPECT_EQ(KDNUpdateParamsDialog::RESULT_SUCCESS, pDialog->GetShownResultState());
  EXPECT_EQ("Errors occurred before.", pDialog->GetStatusText2().ConvertToStdString());
  const std::string sBefore = pDialog->GetOutputText().ConvertToStdString();
  ASSERT_EQ(S_OK, pDialog->UpdateDialog(nullptr, nullptr, nullptr, TRUE, TRUE));
  EXPECT_EQ(sBefore, pDialog->GetOutputText().ConvertToStdString()) << "nothing new, nothing written twice";
  m_pGlobal->m_pInfoListDialog = nullptr;
  pInfoList->RequestDelayedDestruction();
}

// "update PDM" on a CATPart whose linked part is modified in the session:
// the part check is off unless the schema turns it on (any letter case);
// when on, the user is told to update the linked part first and the linked
// part's window becomes the current one.
class UpdateRunLinkedPart : public KDNUpdateRunTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The links of CATIA documents are read.
  std::string MoreSchema() const override { return "<updateCatiaLinksInPdm value=\"true\"/>"; }
  std::string MoreSettings() const override {
    return *GetParam() ? Setting("UpdPrt-CheckLinked3DFiles", GetParam()) : std::string();
  }
};

TEST_P(UpdateRunLinkedPart, TheCheckOfAPartFollowsItsSetting) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrcPdm, kUrcCatia, "FA"));
  Document("LEAF.CATPart")->SetDirty(TRUE);
  // The leaf in a window of its own too.
  ASSERT_TRUE(CATIEditor_var(Document("LEAF.CATPart"))->GetEditor()->CreateDefaultWindow());
  // A part of its own, linked to the leaf, alone in the current window.
  CATDocument* pPart = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pPart));
  pPart->AddLink("Reference", ExMapFile("LEAF.CATPart").c_str());
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pPart, ExMapFile("OWN.CATPart").c_str()));
  ASSERT_TRUE(CATIEditor_var(pPart)->GetEditor()->CreateDefaultWindow());
  CATDlgNotifyDriver::Reset();
  KDNIUpdatePdmMgr_var spMgr = NewRun();
  EXPECT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
  const bool bChecked = std::string(GetParam()) == "true" || std::string(GetParam()) == "TRUE";
  const std::vector<std::string> Shown = Boxes();
  size_t iLinked = 0;
  for (const std::string& sBox : Shown)
    if (sBox.rfind("Modified 3D documents: ", 0) == 0) {
      iLinked++;
      EXPECT_NE(std::string::npos, sBox.find("LEAF")) << sBox;
    }
  EXPECT_EQ(bChecked ? 1u : 0u, iLinked);
  CATDocument* pCurrent = nullptr;
  ASSERT_EQ(S_OK, KDNDocUtil::GetCurrentlyActiveDocumentPtr(&pCurrent));
  EXPECT_EQ(bChecked ? std::string("LEAF.CATPart") : std::string("OWN.CATPart"),
            pCurrent ? pCurrent->DisplayName().ConvertToStdString() : std::string());
  // Told to update the linked part first, the run stops there: no update
  // dialog is built (the one the run made at its start is gone).
  CATCommandSelector::DestroyPending();
  EXPECT_EQ(bChecked, OpenDialog() == nullptr);
  EndDialog();
}

INSTANTIATE_TEST_SUITE_P(Setting, UpdateRunLinkedPart, ::testing::Values("", "false", "true", "TRUE"));

}  // namespace
