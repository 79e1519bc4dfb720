// Roads of the update run besides the modified part: read-only documents
// (the question, the check-out of latest versions), a single product to
// create, and the markers of the update process check.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDlgNotifyDriver.h"
#include "CATDlgWidgetDriver.h"
#include "CATFrmEditor.h"
#include "CATHSO.h"
#include "CATIEditor.h"
#include "KDNINodeAttributes.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTestSupport.h"
#include "KDNUpdateRunTestFixture.h"

namespace {

typedef KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess UrrAccess;

// SUB.CATProduct is read-only for this user (another one has it).
const char* const kUrrPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM, KdnClass=CATProduct" UPDRUN_FILE ")\n"
    "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB, KdnClass=CATProduct" UPDRUN_FILE
    ", KdnIsEditAllowed=false)\n"
    "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF, KdnClass=CATPart" UPDRUN_FILE ")\n";
const char* const kUrrCatia =
    "ASM.CATProduct\n"
    "  Sub.1 SUB.CATProduct\n"
    "    Leaf.1 LEAF.CATPart\n";

class UpdateRunRoads : public KDNUpdateRunTest {
 protected:
  void SetUp() override {
    KDNUpdateRunTest::SetUp();
    CATDlgNotifyDriver::Reset();
  }
  std::string MoreSettings() const override { return m_sSettings; }
  std::string MoreSchema() const override { return m_sSwitches; }
  void Reload() { ASSERT_NO_FATAL_FAILURE(ReloadSchema(Settings(), Switches())); }
  std::string m_sSettings = Setting("ShowUpdateDialogOnlyIfNeeded", "true");
  std::string m_sSwitches;
};

// A modified read-only document beside a modified writable one: the user is
// asked; No ends the run with nothing handed to the upload.
TEST_F(UpdateRunRoads, TheUserIsAskedAboutModifiedReadOnlyDocuments) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrrPdm, kUrrCatia, "FA"));
  Document("SUB.CATProduct")->SetDirty(TRUE);
  Document("LEAF.CATPart")->SetDirty(TRUE);
  KDNIUpdatePdmMgr_var spMgr = NewRun();
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  EXPECT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
  EXPECT_EQ(std::vector<std::string>({"SUB.CATProduct"}), Names(spMgr->GetReadOnlyPsnNodesForUpdatePtr()))
      << "the read-only table keeps what the question was about";
  EXPECT_EQ(1u, Boxes().size());
  EXPECT_FALSE(UrrAccess::UploadStarted(Run(spMgr)));
}

// With lockModifiedFilesBeforeUpdate a modified read-only latest version is
// checked out first by the check-out command, driven by the run: the
// request names the document's object, the answer makes the document
// writable, and the run's information list is neither emptied by the
// command nor filled with boxes (nobody is asked).
TEST_F(UpdateRunRoads, ReadOnlyLatestVersionsAreCheckedOutByTheCommand) {
  m_sSwitches = "<lockModifiedFilesBeforeUpdate value=\"true\"/>";
  m_sSettings += Setting("ClaimUnclaimAskUser", "true");
  ASSERT_NO_FATAL_FAILURE(Reload());
  ASSERT_NO_FATAL_FAILURE(Load(kUrrPdm, kUrrCatia, "FA"));
  const kdn_sync_test::PdmTreeText Answer = kdn_sync_test::ReadPdmTreeText(
      "FS (CATProduct file SUB.CATProduct, pn=SUB, KdnClass=CATProduct" UPDRUN_FILE ")\n");
  ASSERT_EQ("", Answer.Error);
  m_pPeer->SetResponse("CheckOut", kdn_sync_test::PdmResponseText(Answer, "checkOut"));
  Document("SUB.CATProduct")->SetDirty(TRUE);
  Document("LEAF.CATPart")->SetDirty(TRUE);
  Document("SUB.CATProduct")->SetReadOnly(TRUE);
  m_pGlobal->m_InfoList.push_back("I:before the run");
  KDNIUpdatePdmMgr_var spMgr = NewRun();
  EXPECT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
  std::vector<std::string> CheckOuts;
  for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
    if (Call.action == "CheckOut" && !Call.requests.empty()) CheckOuts.push_back(Call.requests[0].text);
  ASSERT_EQ(1u, CheckOuts.size());
  EXPECT_NE(std::string::npos, CheckOuts[0].find("FS")) << CheckOuts[0];
  EXPECT_EQ(std::string::npos, CheckOuts[0].find("\"FL\"")) << "the writable leaf is not checked out";
  EXPECT_FALSE(Document("SUB.CATProduct")->IsReadOnly()) << InfoList();
  EXPECT_NE(std::string::npos, InfoList().find("before the run")) << InfoList();
  EXPECT_TRUE(Boxes().empty()) << Boxes().size();
}

// A single product to create is the run's one new node, keyed by its file
// name; with a new node the dialog is shown even where it is shown only when
// needed, and the update waits for the user.
TEST_F(UpdateRunRoads, ASingleProductToCreateIsTheOneNewNode) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrrPdm, kUrrCatia, "FA"));
  Document("LEAF.CATPart")->SetDirty(TRUE);
  KDNIUpdatePdmMgr_var spMgr = NewRun();
  KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = Run(spMgr);
  UrrAccess::SetProductToCreate(pRun, m_spRoot);
  EXPECT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
  EXPECT_EQ(std::vector<std::string>({"ASM.CATProduct"}), Names(spMgr->GetNewPsnNodesForUpdatePtr()));
  EXPECT_TRUE(Names(spMgr->GetWriteablePsnNodesForUpdatePtr()).empty()) << "nothing else is collected";
  EXPECT_TRUE(Boxes().empty());
  ASSERT_NE(nullptr, OpenDialog());
  EXPECT_EQ(CATDlgShow, OpenDialog()->GetVisibility());
  EXPECT_FALSE(UrrAccess::UploadStarted(pRun));
}

// The dialog's title names the kind of update, and a duplicate when the run
// writes one (the context knows the file it was copied from): a
// synchronisation or a plain update. The session's autoname rule is named
// under it; without a rule nothing is.
TEST_F(UpdateRunRoads, TheDialogTitleNamesTheKindOfUpdateAndADuplicate) {
  const struct {
    KDNPdmUpdateType Type;
    bool bDuplicate;
    const char* pcTitle;
    const char* pcRule;  // the session's autoname rule, "" for none
  } Rows[] = {{KDN_PDM_UPDATE_TYPE_SYNCHRONIZE, false, "Synchronize with PDM", ""},
              {KDN_PDM_UPDATE_TYPE_SYNCHRONIZE, true, "Synchronize duplicate with PDM", "PN-####"},
              {KDN_PDM_UPDATE_TYPE_NEW_PRODUCT, false, "Update PDM", "PN-####"},
              {KDN_PDM_UPDATE_TYPE_NEW_PRODUCT, true, "Update duplicate in PDM", ""}};
  ASSERT_NO_FATAL_FAILURE(Load(kUrrPdm, kUrrCatia, "FA"));
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.pcTitle);
    ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetAutonameRule(r.pcRule));
    KDNIUpdatePdmMgr_var spMgr = NewRun();
    KDNEUpdatePdmMgrOnUpdPdmMgr* pRun = Run(spMgr);
    UrrAccess::SetProductToCreate(pRun, m_spRoot);
    UrrAccess::SetUpdateType(pRun, r.Type);
    if (r.bDuplicate) {
      const KDNIPdmUpdCtx_var spContext = UrrAccess::Context(pRun);
      ASSERT_TRUE(!!spContext);
      ASSERT_EQ(S_OK, spContext->SetSourcePdmNodesForDuplicate(CATBaseUnknown_var(Node("FA")),
                                                               CATBaseUnknown_var(Node("FA")), FALSE, FALSE));
    }
    EXPECT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
    ASSERT_NE(nullptr, OpenDialog());
    EXPECT_EQ(r.pcTitle, OpenDialog()->GetTitle().ConvertToStdString());
    CATDialog* pAutoname = CATDlgWidgetDriver::FindWidget(OpenDialog(), "AutonameMessages");
    ASSERT_NE(nullptr, pAutoname);
    EXPECT_EQ(*r.pcRule ? std::string("Names are given by the autoname rule: ") + r.pcRule : std::string(),
              CATDlgWidgetDriver::ShownValue(pAutoname));
    EndDialog();
  }
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetAutonameRule(""));
}

// The update that follows for a single product to create (given through the
// run's interface; a product whose reference cannot be taken is refused)
// writes that product alone: the modified leaf below it is
// not collected, the new node Execute listed is gone, and the upload starts,
// also after a synchronisation that did not fully succeed.
TEST_F(UpdateRunRoads, TheSimpleUpdateOfASingleProductWritesThatProductAlone) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrrPdm, kUrrCatia, "FA"));
  Document("LEAF.CATPart")->SetDirty(TRUE);
  KDNIUpdatePdmMgr_var spMgr = NewRun();
  ASSERT_TRUE(!!spMgr);
  // A product without a reference to take is refused; the kind of update
  // stays what it was.
  const KDNPdmUpdateType InitialType = UrrAccess::UpdateType(Run(spMgr));
  EXPECT_NE(KDN_PDM_UPDATE_TYPE_NEW_PRODUCT, InitialType);
  EXPECT_EQ("NoInterfaceERR_1002", ErrorKey(spMgr->SetSingleCATIProductToCreate(CATIProduct_var())));
  EXPECT_EQ(InitialType, UrrAccess::UpdateType(Run(spMgr)));
  ASSERT_EQ("ok", ErrorKey(spMgr->SetSingleCATIProductToCreate(m_spRoot)));
  EXPECT_EQ(KDN_PDM_UPDATE_TYPE_NEW_PRODUCT, UrrAccess::UpdateType(Run(spMgr)));
  EXPECT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
  ASSERT_EQ(std::vector<std::string>({"ASM.CATProduct"}), Names(spMgr->GetNewPsnNodesForUpdatePtr()));
  EXPECT_EQ("ok", ErrorKey(spMgr->DoSimpleUpdate(FALSE))) << InfoList();
  EXPECT_EQ(std::vector<std::string>({"ASM.CATProduct"}), Names(spMgr->GetWriteablePsnNodesForUpdatePtr()))
      << InfoList();
  EXPECT_TRUE(Names(spMgr->GetNewPsnNodesForUpdatePtr()).empty());
  EXPECT_TRUE(UrrAccess::UploadStarted(Run(spMgr))) << InfoList();
}

// The process check's markers on the destructing context: a run that finds
// nothing records why and stays at "start"; a run whose shown dialog waits
// ends at "end" without the simple update's marker, which the simple update
// then sets to "end" once the upload has started.
TEST_F(UpdateRunRoads, TheProcessCheckMarksHowTheRunEnded) {
  m_sSettings = Setting("PdmUpdateProcessCheck", "true");
  ASSERT_NO_FATAL_FAILURE(Reload());
  ASSERT_NO_FATAL_FAILURE(Load(kUrrPdm, kUrrCatia, "FA"));
  auto Marker = [](const KDNIUpdatePdmMgr_var& spMgr, const char* pcName) {
    KDNIPdmUpdCtx_var spCtx = spMgr->GetDestructingContext();
    CATUnicodeString usValue;
    if (!spCtx || FAILED(spCtx->GetAttr(pcName, &usValue))) {
      CATError::CATCleanLastError();
      return std::string("<none>");
    }
    return usValue.ConvertToStdString();
  };
  {
    KDNIUpdatePdmMgr_var spMgr = NewRun();
    KDNGlobVarsUtil::SetScriptApiIsActive(TRUE);
    EXPECT_EQ("ok", ErrorKey(spMgr->Execute()));
    KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
    EXPECT_EQ("start", Marker(spMgr, "UpdatePdmMgr Execute"));
    EXPECT_EQ("NothingToUpdateInformation", Marker(spMgr, "UpdatePdmMgr Execute Message"));
  }
  Document("LEAF.CATPart")->SetDirty(TRUE);
  KDNIUpdatePdmMgr_var spMgr = NewRun();
  EXPECT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
  EXPECT_EQ("end", Marker(spMgr, "UpdatePdmMgr Execute"));
  EXPECT_EQ("<none>", Marker(spMgr, "UpdatePdmMgr DoSimpleUpdate"));
  EXPECT_EQ("<none>", Marker(spMgr, "UpdatePdmMgr Execute Message"));
  // The simple update that follows marks that it started the upload.
  EXPECT_EQ("ok", ErrorKey(spMgr->DoSimpleUpdate(TRUE))) << InfoList();
  EXPECT_EQ("end", Marker(spMgr, "UpdatePdmMgr DoSimpleUpdate"));
}

// "IgnoreReadOnlyDocsAtUpdate": only a first entry "true" leaves the question
// about modified read-only documents out and lets the update go on; "TRUE"
// is not "true", so the user is asked (and No ends the run).
struct UrrIgnoreRow {
  const char* pcValue;
  size_t iBoxes;
  bool bUploaded;
};

class UpdateRunIgnoreReadOnly : public UpdateRunRoads, public testing::WithParamInterface<UrrIgnoreRow> {
 protected:
  void SetUp() override {
    m_sSettings += Setting("IgnoreReadOnlyDocsAtUpdate", GetParam().pcValue);
    UpdateRunRoads::SetUp();
  }
};

TEST_P(UpdateRunIgnoreReadOnly, OnlyTrueLeavesTheReadOnlyQuestionOut) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrrPdm, kUrrCatia, "FA"));
  Document("SUB.CATProduct")->SetDirty(TRUE);
  Document("LEAF.CATPart")->SetDirty(TRUE);
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
  KDNIUpdatePdmMgr_var spMgr = NewRun();
  EXPECT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
  EXPECT_EQ(GetParam().iBoxes, Boxes().size());
  EXPECT_EQ(GetParam().bUploaded, UrrAccess::UploadStarted(Run(spMgr))) << InfoList();
}

INSTANTIATE_TEST_SUITE_P(Values, UpdateRunIgnoreReadOnly,
                         testing::Values(UrrIgnoreRow{"TRUE", 1, false}, UrrIgnoreRow{"true", 0, true}));

// Nothing but a modified read-only document: a standard part leaves the
// read-only table and the user hears nothing, not even of files reconnected
// by the update; any other document is named in the warning that PDM is not
// updated, after the information that files were reconnected.
TEST_F(UpdateRunRoads, OnlyReadOnlyDocumentsModifiedIsToldUnlessTheyAreStandardParts) {
  ASSERT_NO_FATAL_FAILURE(Load(kUrrPdm, kUrrCatia, "FA"));
  for (bool bStandard : {true, false}) {
    SCOPED_TRACE(bStandard ? "standard part" : "not a standard part");
    ASSERT_EQ(S_OK, Node("FS")->SetKdnInfoAttr("KdnIsStandardPart", bStandard ? "true" : "false"));
    Document("SUB.CATProduct")->SetDirty(TRUE);
    KDNIUpdatePdmMgr_var spMgr = NewRun();
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetUpdateParameter("Reconnected", "true", "test"));
    EXPECT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
    const std::vector<std::string> Shown = Boxes();
    if (bStandard) {
      EXPECT_TRUE(Shown.empty()) << Shown[0];
      EXPECT_TRUE(Names(spMgr->GetReadOnlyPsnNodesForUpdatePtr()).empty());
    } else {
      ASSERT_EQ(2u, Shown.size());
      EXPECT_NE(std::string::npos, Shown[0].find("Files were reconnected")) << Shown[0];
      EXPECT_NE(std::string::npos, Shown[1].find("only read-only files are modified")) << Shown[1];
      EXPECT_EQ(std::vector<std::string>({"SUB.CATProduct"}), Names(spMgr->GetReadOnlyPsnNodesForUpdatePtr()));
    }
    EXPECT_FALSE(UrrAccess::UploadStarted(Run(spMgr)));
  }
}

// A writable document whose PDM file object belongs to another CATIA
// environment stops the run before anything is sent: its instance is
// highlighted and the warning names the attribute, the value found and the
// one expected. In this environment the same document goes to the upload.
class UpdateRunEnvironment : public UpdateRunRoads {
 protected:
  void SetUp() override {
    m_Env.Set("KDN_URR_ENV", "R-env");
    m_sSwitches =
        "<catiaEnvironment loadOthersReadOnly=\"false\"><envAttribute env=\"KDN_URR_ENV\" pdm=\"cad_release\" "
        "displayName=\"Release\"/></catiaEnvironment>";
    UpdateRunRoads::SetUp();
  }
  kdn_test::EnvGuard m_Env;
};

TEST_F(UpdateRunEnvironment, ADocumentOfAnotherEnvironmentStopsTheRun) {
  const char* const pcPdm =
      "FA (CATProduct file ASM.CATProduct, pn=ASM, KdnClass=CATProduct" UPDRUN_FILE ", @cad_release=R-env)\n"
      "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF, KdnClass=CATPart" UPDRUN_FILE
      ", @cad_release=R-env)\n";
  ASSERT_NO_FATAL_FAILURE(Load(pcPdm, "ASM.CATProduct\n  Leaf.1 LEAF.CATPart\n", "FA"));
  CATIEditor_var spIEditor(Document("ASM.CATProduct"));
  ASSERT_TRUE(!!spIEditor && spIEditor->GetEditor());
  CATHSO* pHSO = spIEditor->GetEditor()->GetHSO();
  ASSERT_NE(nullptr, pHSO);
  pHSO->Empty();
  KDNINodeAttributes_var spLeafAttrs(Node("FL"));
  ASSERT_TRUE(!!spLeafAttrs);
  ASSERT_EQ(S_OK, spLeafAttrs->SetStringAttributeValue("cad_release", "R-other"));
  Document("LEAF.CATPart")->SetDirty(TRUE);
  KDNIUpdatePdmMgr_var spMgr = NewRun();
  const HRESULT hr = spMgr->Execute();
  ASSERT_TRUE(FAILED(hr));
  CATError* pError = CATError::CATGetLastError(hr);
  ASSERT_NE(nullptr, pError);
  const std::string Key = pError->GetMsgId();
  const std::string Text = pError->GetNLSMessage().ConvertToStdString();
  pError->Release();
  CATError::CATCleanLastError();
  EXPECT_NE(std::string::npos, Key.find("WrongEnvironmentAttributes_1171")) << Key;
  EXPECT_NE(std::string::npos, Text.find("\"cad_release\" is \"R-other\" here, but \"R-env\" is expected")) << Text;
  EXPECT_EQ(1, pHSO->GetSize()) << "the leaf's instance is highlighted";
  EXPECT_FALSE(UrrAccess::UploadStarted(Run(spMgr)));
  EndDialog();

  ASSERT_EQ(S_OK, spLeafAttrs->SetStringAttributeValue("cad_release", "R-env"));
  Document("LEAF.CATPart")->SetDirty(TRUE);
  KDNIUpdatePdmMgr_var spAgain = NewRun();
  EXPECT_EQ("ok", ErrorKey(spAgain->Execute())) << InfoList();
  EXPECT_TRUE(UrrAccess::UploadStarted(Run(spAgain))) << InfoList();
}

// The process check at the end of a run that started its update at once:
// the synchronisation of this program (a stand-in) records nothing for the
// written part, so the destructing context's end-of-run check finds a
// problem. It goes into the open update dialog, whose result turns to an
// error, and the context records that the dialog has it.
TEST_F(UpdateRunRoads, TheEndOfRunChecksGoIntoTheOpenDialog) {
  m_sSettings = Setting("PdmUpdateProcessCheck", "true");
  ASSERT_NO_FATAL_FAILURE(Reload());
  ASSERT_NO_FATAL_FAILURE(Load(kUrrPdm, kUrrCatia, "FA"));
  Document("LEAF.CATPart")->SetDirty(TRUE);
  KDNIUpdatePdmMgr_var spMgr = NewRun(true, true);
  EXPECT_EQ("ok", ErrorKey(spMgr->Execute())) << InfoList();
  KDNIPdmUpdCtx_var spCtx = spMgr->GetDestructingContext();
  ASSERT_TRUE(!!spCtx);
  auto Marker = [&](const char* pcName) {
    CATUnicodeString usValue;
    const HRESULT hr = spCtx->GetAttr(pcName, &usValue);
    CATError::CATCleanLastError();
    return SUCCEEDED(hr) ? usValue.ConvertToStdString() : std::string("<none>");
  };
  EXPECT_EQ("end", Marker("UpdatePdmMgr Execute"));
  EXPECT_EQ("true", Marker("UpdatePdmMgr Execute WrittenToDlg"));
  KDNUpdateParamsDialog* pDialog = OpenDialog();
  ASSERT_NE(nullptr, pDialog);
  EXPECT_EQ(CATDlgShow, pDialog->GetVisibility());
  EXPECT_NE(std::string::npos,
            pDialog->GetOutputText().ConvertToStdString().find("\"LEAF\" (\"LEAF.CATPart\"): nothing was recorded"))
      << pDialog->GetOutputText().ConvertToStdString();
  EXPECT_EQ(KDNUpdateParamsDialog::RESULT_ERROR, pDialog->GetShownResultState());
  EXPECT_TRUE(pDialog->GetResultSetFromDestructingContext());
}

}  // namespace
