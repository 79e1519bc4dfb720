// The class-attributes dialog's two checks of a synchronisation: which of a
// part's auxiliary drawings the entered values name (only when the part
// form describes the part; the first in list order wins), and whether the
// part the server's last failure named is the dialog's own; and whether the
// dialog counts as one of an auxiliary file for its "no part" choice, and
// when its file's form leaves the part choice out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATDlgNotifyDriver.h"
#include "KDNGlobVarsUtil.h"
#include "KDNInfoListDialog.h"
#include "KDNLoadManager.h"
#include "KDNErrorUtil.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToPdmDialogTestFixture.h"
#include "KDNUiTestNodes.h"

namespace create_class_attrs_checks_test {

namespace rx = kdn_response_xml;

class CreateClassAttrsChecks : public SyncToPdmDialogTest {
 protected:
  void SetUp() override {
    SyncToPdmDialogTest::SetUp();
    Session({{"CATPartType", "SyncCad"}, {"IdentifyingAttributes", "sy_number|sy_name"}});
  }
  // The leaf's register form with the part form of "SyncPart" below it.
  KDNCreateClassAttrsDialog* OpenTwoForms(const char* pcPartNumber, const char* pcName) {
    KDNCreateClassAttrsDialog* pDialog =
        new KDNCreateClassAttrsDialog("SyncCad", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, "test", m_spCtx);
    EXPECT_EQ(S_OK, pDialog->SetCatiaNodeForSyncPtr("test", m_pMain));
    EXPECT_EQ("ok", kdn_test::Outcome(pDialog->SetSynchronizeInformation(m_spMgr, NULL_var)));
    KDNSchemaForm* pPartForm = nullptr;
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("SyncPart", "Create", &pPartForm));
    EXPECT_EQ("ok", kdn_test::Outcome(pDialog->Build(nullptr, FALSE, NULL_var, NULL_var, nullptr, nullptr, pPartForm,
                                                     NULL_var, NULL_var)));
    pDialog->SetVisibility(CATDlgShow);
    EXPECT_EQ(S_OK, Set(pDialog, "sy_number", pcPartNumber));
    EXPECT_EQ(S_OK, Set(pDialog, "sy_name", pcName));
    return pDialog;
  }
  static KDNIPdmObjNode_var Node(const char* pcKey, const char* pcClass, const char* pcAttr, const char* pcValue) {
    return kdn_ui_test::ModelObjNode(pcKey, pcClass, {}, rx::AttrXml(pcAttr, pcValue));
  }
  static std::string Key(const KDNIPdmObjNode_var& spNode) {
    return !spNode ? "none" : KDNIPdmNode_var(spNode)->GetPdmKey().ConvertToStdString();
  }
};

TEST_F(CreateClassAttrsChecks, TheFirstDrawingOfThePartWithTheEnteredValuesIsFound) {
  KDNCreateClassAttrsDialog* pDialog = OpenTwoForms("PX-1", "DRW-2");
  const KDNIPdmObjNode_var spPart = Node("K-P", "SyncPart", "sy_number", "PX-1");
  const KDNIPdmObjNode_var spOtherPart = Node("K-Q", "SyncPart", "sy_number", "PX-9");
  const KDNIPdmObjNode_var spD1 = Node("K-D1", "SyncDrw", "sy_name", "DRW-1");
  const KDNIPdmObjNode_var spD2 = Node("K-D2", "SyncDrw", "sy_name", "DRW-2");
  const KDNIPdmObjNode_var spD3 = Node("K-D3", "SyncDrw", "sy_name", "DRW-2");
  struct Row {
    const char* what;
    KDNIPdmObjNode_var part;
    std::vector<KDNIPdmObjNode_var> drawings;
    unsigned char preset;
    const char* found;  // the flag after the call
    const char* node;   // the node handed back
  };
  for (const Row& row : std::vector<Row>{
           {"no drawings", spPart, {}, TRUE, "no", "none"},
           {"none has the values", spPart, {spD1}, TRUE, "no", "none"},
           {"the first of two with the values", spPart, {spD1, spD2, spD3}, FALSE, "yes", "K-D2"},
           {"another part: the flag stays set", spOtherPart, {spD2}, TRUE, "yes", "none"},
           {"another part: the flag stays unset", spOtherPart, {spD2}, FALSE, "no", "none"},
       }) {
    SCOPED_TRACE(row.what);
    CATListValCATBaseUnknown_var Drawings;
    for (const KDNIPdmObjNode_var& spDrawing : row.drawings) Drawings.Append(spDrawing);
    unsigned char bFound = row.preset;
    KDNIPdmObjNode_var spFound;
    EXPECT_EQ("ok", kdn_test::Outcome(pDialog->CheckAuxFileDlgAttrs(row.part, Drawings, &bFound, &spFound)));
    EXPECT_EQ(row.found, std::string(bFound ? "yes" : "no"));
    EXPECT_EQ(row.node, Key(spFound));
  }
  // The node is optional; the flag is not.
  CATListValCATBaseUnknown_var Drawings;
  Drawings.Append(spD2);
  unsigned char bFound = FALSE;
  EXPECT_EQ("ok", kdn_test::Outcome(pDialog->CheckAuxFileDlgAttrs(spPart, Drawings, &bFound, nullptr)));
  EXPECT_TRUE(bFound);
  EXPECT_EQ("AssertionFailedERR_1003 pbFoundAuxDrwWithEqualIdAttrs != NULL",
            kdn_test::Outcome(pDialog->CheckAuxFileDlgAttrs(spPart, Drawings, nullptr, nullptr)));
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmObjNodeOnPart",
            kdn_test::Outcome(pDialog->CheckAuxFileDlgAttrs(NULL_var, Drawings, &bFound, nullptr)));
  // A dialog of one form has no part form to compare.
  KDNCreateClassAttrsDialog* pOneForm = Open("SyncCad", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  EXPECT_EQ("AssertionFailedERR_1003 m_pFormAttrListContPart != NULL",
            kdn_test::Outcome(pOneForm->CheckAuxFileDlgAttrs(spPart, Drawings, &bFound, nullptr)));
}

// OK checks the typed part number while no create dialogs show during the
// update: a number CATIA does not take ("/") is refused with a message
// naming it, in the dialog's own form and, with two forms, in the part's
// form; the dialog stays, the run is not told and the information list the
// session collected is not opened. While create dialogs show during the
// update the number goes through. A number left empty inside a duplicate is
// refused as a required value, after which the information list is shown;
// the run keeps what it knows of the duplicate for the next OK.
TEST_F(CreateClassAttrsChecks, OkRefusesAPartNumberCatiaDoesNotTakeInEitherForm) {
  const std::string NotSupported = "The part number \"AB/12\" is not supported.";
  const struct {
    const char* pcCase;
    bool bTwoForms;
    const char* pcShowDialogs;
    bool bRefused;
    const char* pcNumber = "AB/12";
    std::string Refusal = "";  // the box's text; empty: the number's
    bool bDuplicate = false;
  } Cases[] = {{"own form", false, "false", true},
               {"own form, number left empty inside a duplicate", false, "false", true, "",
                "The required attribute \"sy_number\" is not set.", true},
               {"part form", true, "false", true},
               {"part form, dialogs shown during the update", true, "true", false}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcCase);
    if (Case.bDuplicate)
      ASSERT_EQ(S_OK, m_spCtx->SetSourcePdmNodesForDuplicate(kdn_sync_test::PdmNodeOf("PX"),
                                                             kdn_sync_test::PdmNodeOf("FL"), FALSE, FALSE));
    Session({{"CATPartType", "SyncCad"}, {"IdentifyingAttributes", "sy_number|sy_name"},
             {"catiaPartNumberAttribute", "sy_number"}, {"ShowCreateDialogsDuringUpdate", Case.pcShowDialogs}});
    m_pMgr->m_Calls.clear();
    ASSERT_EQ(S_OK, m_pState->SetDialogToUserInfo(TRUE, Case.bTwoForms ? "" : "SyncItem"));
    m_pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WAITING_FOR_USER);
    KDNCreateClassAttrsDialog* pDialog = nullptr;
    if (Case.bTwoForms) {
      pDialog = OpenTwoForms(Case.pcNumber, "Bracket");
    } else {
      pDialog = Open("SyncItem", KDNCreateClassAttrsDialog::CREATE_OBJECT, false);
      if (*Case.pcNumber) ASSERT_EQ(S_OK, Set(pDialog, "sy_number", Case.pcNumber));
      ASSERT_EQ(S_OK, Set(pDialog, "sy_name", "Bracket"));
    }
    if (Case.bRefused) CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);
    ASSERT_EQ(S_OK, m_pGlobal->AddInformationToInfoListDialog("collected before OK"));
    KDNInfoListDialog* pInfoList = static_cast<KDNInfoListGlobal*>(m_pGlobal)->List();
    ASSERT_NE(nullptr, pInfoList);
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
    const auto Boxes = CATDlgNotifyDriver::TakeShownBoxes();
    if (Case.bRefused) {
      ASSERT_EQ(1u, Boxes.size());
      EXPECT_EQ(Case.Refusal.empty() ? NotSupported : Case.Refusal, Boxes[0].text.ConvertToStdString());
      EXPECT_TRUE(m_pMgr->m_Calls.empty());
      EXPECT_FALSE(pDialog->IsBeingDestroyed());
      // Only the number's refusal leaves the information list closed.
      EXPECT_EQ(!Case.Refusal.empty(), static_cast<CATULong>(CATDlgShow) == pInfoList->GetVisibility());
      EXPECT_EQ(static_cast<CATULong>(CATDlgEnable), pDialog->GetButtonSensitivity("OK"));
      CATBaseUnknown_var spSourceFile;
      ASSERT_EQ(S_OK, m_spCtx->GetPdmNodesForDuplicate(nullptr, &spSourceFile, nullptr, nullptr, nullptr));
      EXPECT_EQ(Case.bDuplicate, !!spSourceFile);
      pDialog->RequestDelayedDestruction();
    } else {
      EXPECT_TRUE(Boxes.empty());
      EXPECT_FALSE(m_pMgr->m_Calls.empty());
      EXPECT_TRUE(pDialog->IsBeingDestroyed());
    }
    CATApplication::MainApplication()->RunUntilIdle();
    pInfoList->SetVisibility(CATDlgHide);
    ASSERT_EQ(S_OK, m_spCtx->ClearDuplicateInformation());
  }
}

// In the BOM part structure the "no part" choice is a drawing's, and a
// product's only where the session keeps non-BOM CAD documents and the load
// registry knows the product as such a file: the indices of the choices
// follow.
TEST_F(CreateClassAttrsChecks, TheNoPartChoiceIsAnAuxiliaryFilesOnlyWithNonBomCadDocuments) {
  const struct {
    const char* pcNonBom;
    const char* pcAux;  // the registry's flag of the leaf
    int iNoPart;
  } Rows[] = {{"false", "true", -1}, {"true", "true", 0}, {"true", "false", -1}};
  for (const auto& r : Rows) {
    SCOPED_TRACE(std::string(r.pcNonBom) + " " + r.pcAux);
    Session({{"CATPartType", "SyncCad"}, {"UseBomPartStructure", "true"}, {"UseNonBom3DCadDocs", r.pcNonBom}});
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(Leaf(), std::string(r.pcAux) == "true" ? TRUE : FALSE,
                                                             CATUnicodeString(), FALSE));
    KDNCreateClassAttrsDialog* pDialog =
        new KDNCreateClassAttrsDialog("SyncCad", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, "test", m_spCtx);
    ASSERT_EQ(S_OK, pDialog->SetCatiaNodeForSyncPtr("test", m_pMain));
    int iNoPart = 9;
    ASSERT_EQ(S_OK, pDialog->GetRelevantIndicesForSelectCorrespondingPart(nullptr, &iNoPart, nullptr, nullptr, nullptr,
                                                                         nullptr));
    EXPECT_EQ(r.iNoPart, iNoPart);
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
  EXPECT_EQ(S_OK, g_KDNLoadManager.UnsetPsnReferenceIsAuxFile(Leaf()));
}

// The file's form with the corresponding-part combo, beside the form of a
// part: in the BOM part structure with a filter for BOM-part queries, the
// combo is left out once the user has chosen the part, and offered while
// none is chosen; the chosen part's fields are shown, not edited.
class CreateClassAttrsPartChosen : public SyncChoiceTest {};

TEST_F(CreateClassAttrsPartChosen, TheFilesFormLeavesOutThePartChoiceOnceThePartIsChosen) {
  Session({{"CATPartType", "SyncCad"},
           {"UseBomPartStructure", "true"},
           {"CustomMethod_FilterQueryForBomParts", "FilterParts"}});
  KDNSchemaForm* pPartForm = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("SyncPart", "Create", &pPartForm));
  // (A chosen part stays the node's: the row without one comes first.)
  for (const bool bChosen : {false, true}) {
    SCOPED_TRACE(bChosen ? "part chosen" : "no part chosen");
    KDNCreateClassAttrsDialog* pDialog =
        new KDNCreateClassAttrsDialog("SyncCad", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, "test", m_spCtx);
    ASSERT_EQ(S_OK, pDialog->SetCatiaNodeForSyncPtr("test", m_pMain));
    ASSERT_EQ("ok", kdn_test::Outcome(pDialog->SetSynchronizeInformation(m_spMgr, bChosen ? Node("PX") : NULL_var)));
    KDNSyncToPdmAttrsDialog* pReplacement = nullptr;
    ASSERT_EQ("ok", kdn_test::Outcome(pDialog->Build(nullptr, FALSE, NULL_var, NULL_var, &pReplacement, nullptr,
                                                     pPartForm, NULL_var, NULL_var)));
    ASSERT_TRUE(pDialog->GetFormAttrListContPart());
    KDNDialogElementContainer* pField = nullptr;
    const HRESULT hr = pDialog->GetCorrespondingPartDlgElemCntPtr(&pField);
    kdn_test::ForgetError(hr);
    EXPECT_EQ(!bChosen, SUCCEEDED(hr) && pField != nullptr);
    // The chosen part's own fields are shown, not edited.
    KDNDialogElementContainer* pPartField = nullptr;
    ASSERT_EQ(S_OK, pDialog->GetFormAttrListContPart()->GetSingleValueDialogElementPtr("sy_number", &pPartField));
    ASSERT_TRUE(pPartField);
    EXPECT_EQ(bChosen ? "output" : "update", pPartField->GetMode().ConvertToStdString());
    if (!pDialog->IsBeingDestroyed()) pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

TEST_F(CreateClassAttrsChecks, TheServersPartNumberIsComparedWithTheDialogsProduct) {
  KDNCreateClassAttrsDialog* pDialog = Open("SyncCad", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  struct Row {
    const char* info;
    bool same;
  };
  for (const Row& row : std::vector<Row>{
           {"CadPartNumber=LEAF", true},
           {"Other=LEAF", true},  // only the value counts
           {"CadPartNumber=leaf", false},
           {"CadPartNumber=LEAF2", false},
           {"CadPartNumber=", false},
           {"=LEAF", false},
           {"CadPartNumber=LE=AF", false},
           {"LEAF", false},
           {"", false},
       }) {
    SCOPED_TRACE(row.info);
    m_spCtx->SetSoapExceptionInfoFromServer(row.info);
    unsigned char bSame = !row.same;
    EXPECT_EQ("ok", kdn_test::Outcome(pDialog->CheckIsCurrentlyProcessedPartNumber(&bSame)));
    EXPECT_EQ(row.same, bSame != FALSE);
  }
  EXPECT_EQ("AssertionFailedERR_1003 pbIsCurrentlyProcessedPartNumber != NULL",
            kdn_test::Outcome(pDialog->CheckIsCurrentlyProcessedPartNumber(nullptr)));
  // Without a node of its own the dialog is never the processed part.
  m_spCtx->SetSoapExceptionInfoFromServer("CadPartNumber=LEAF");
  KDNCreateClassAttrsDialog* pNoNode = Open("SyncCad", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, false);
  unsigned char bSame = TRUE;
  EXPECT_EQ("ok", kdn_test::Outcome(pNoNode->CheckIsCurrentlyProcessedPartNumber(&bSame)));
  EXPECT_FALSE(bSame);
  // Nor without an update context.
  KDNCreateClassAttrsDialog* pNoContext =
      new KDNCreateClassAttrsDialog("SyncCad", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, "test", NULL_var);
  bSame = TRUE;
  EXPECT_EQ("ok", kdn_test::Outcome(pNoContext->CheckIsCurrentlyProcessedPartNumber(&bSame)));
  EXPECT_FALSE(bSame);
  pNoContext->RequestDelayedDestruction();
  m_spCtx->SetSoapExceptionInfoFromServer("");
}

// The run cannot go on after OK: the dialog of the part the server's
// failure names (or of the drawing in front) keeps its values and tells
// the user; the dialog of another part ends and has the manager show the
// create dialog again and go on.
TEST_F(CreateClassAttrsChecks, AContinuationThatFailsIsReportedOrAskedAgain) {
  struct Row {
    const char* what;
    const char* info;
    std::vector<std::string> calls;
    bool ended;
  };
  for (const Row& row : std::vector<Row>{
           {"the dialog's part", "CadPartNumber=LEAF", {"continue, status 4"}, false},
           {"another part", "CadPartNumber=OTHER", {"continue, status 4", "show again", "continue, status 4"},
            true},
       }) {
    SCOPED_TRACE(row.what);
    m_pMgr->m_Calls.clear();
    m_spCtx->SetSoapExceptionInfoFromServer(row.info);
    KDNCreateClassAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
    m_pMgr->m_iContinuesToFail = 1;
    ASSERT_EQ(S_OK, Set(pDialog, "sy_name", "D"));
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
    EXPECT_EQ(row.calls, m_pMgr->m_Calls);
    EXPECT_EQ(row.ended, pDialog->IsBeingDestroyed() != FALSE);
    if (!pDialog->IsBeingDestroyed()) pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    KDNErrorUtil::ForgetError(KDNUserInterfaceUtil::EmptyInfoListDialog());
  }
  m_spCtx->SetSoapExceptionInfoFromServer("");
}

// A dialog of a class the server did not ask for cannot be built: the
// user is told and the dialog ends; with "CleanUpSyncSettingsIfCreateDlgBuildError"
// "true" its end resets the synchronisation reasons, otherwise not.
class CreateClassAttrsBuildFailure : public SyncToPdmDialogTest, public ::testing::WithParamInterface<bool> {
 protected:
  std::string MoreSchema() const override {
    return SyncToPdmDialogTest::MoreSchema() +
           (GetParam() ? "<settings><setting name=\"CleanUpSyncSettingsIfCreateDlgBuildError\" value=\"true\"/>"
                         "</settings>"
                       : "");
  }
};

TEST_P(CreateClassAttrsBuildFailure, AFailedBuildEndsTheDialogAndMayResetTheSynchronisation) {
  CATDlgNotifyDriver::Reset();
  KDNGlobVarsUtil::UnSetUseBatchMode();
  KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  KDNCreateClassAttrsDialog* pDialog =
      new KDNCreateClassAttrsDialog("SyncItem", KDNCreateClassAttrsDialog::CREATE_OBJECT, "test", m_spCtx);
  ASSERT_EQ(S_OK, pDialog->SetCatiaNodeForSyncPtr("test", m_pMain));
  ASSERT_EQ("ok", kdn_test::Outcome(pDialog->SetSynchronizeInformation(m_spMgr, NULL_var)));
  EXPECT_TRUE(FAILED(pDialog->Build(nullptr, FALSE, NULL_var, NULL_var, nullptr, nullptr, nullptr, NULL_var,
                                    NULL_var)));
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Boxes.size());
  EXPECT_NE(std::string::npos, Boxes[0].text.ConvertToStdString().find("Internal error: the program met a state it does not expect. The trace names it."))
      << Boxes[0].text.ConvertToStdString();
  CATCommandSelector::DestroyPending();
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
  EXPECT_EQ(GetParam() ? std::vector<std::string>{"reset sync reasons"} : std::vector<std::string>{},
            m_pMgr->m_Calls);
}

INSTANTIATE_TEST_SUITE_P(CleanUpSetting, CreateClassAttrsBuildFailure, ::testing::Bool());

}  // namespace create_class_attrs_checks_test
