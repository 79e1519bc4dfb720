// The attribute dialog of a part synchronisation on a loaded structure,
// driven by a recording synchronise-part manager: the synchronisation data
// it takes, the answer OK hands back (values as typed to the manager, or
// the forms' dialog XML, each value escaped once, to the node), the state
// then WORKING before the run continues, Cancel cancelling before it
// continues, and the replacement by a dialog for a PDM part or a new part
// class.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDlgNotifyDriver.h"
#include "KDNDialogElementContainer.h"
#include "KDNFormAttrListCont.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToPdmDialogTestFixture.h"

CATImplementClass(SdlgMgr, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNISynchronizePartManager, SdlgMgr);

// The server's request to upload the file of a part, as its last reply
// leaves it in the state.
class KDNSynchronizePartStateTestAccess {
 public:
  static void SetFileToUpload(KDNSynchronizePartState& State, const char* pcPartNumber) {
    State.m_usCatiaFileToUpload = pcPartNumber;
  }
};

// The class the server asks for: its own "Create" form with the server's
// defaults and the part in the title; OK refuses a missing required value,
// then hands the values as typed (the request escapes them) to the manager,
// and only then sets the state WORKING and continues the run, once.
TEST_F(SyncToPdmDialogTest, OkHandsTheTypedValuesToTheManagerAndContinuesTheRunWorking) {
  ASSERT_EQ(S_OK, m_pState->SetDialogToUserInfo(TRUE, "SyncItem"));
  m_pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WAITING_FOR_USER);
  KDNCreateClassAttrsDialog* pDialog = Open("SyncItem", KDNCreateClassAttrsDialog::CREATE_OBJECT, false);
  EXPECT_EQ("SyncItem", pDialog->GetInternalClassName().ConvertToStdString());
  EXPECT_EQ("PDM attributes of LEAF", pDialog->GetTitle().ConvertToStdString());

  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
  EXPECT_TRUE(m_pMgr->m_Calls.empty());
  EXPECT_FALSE(pDialog->IsBeingDestroyed());

  ASSERT_EQ(S_OK, Set(pDialog, "sy_number", "A&B <1>"));
  ASSERT_EQ(S_OK, Set(pDialog, "sy_name", "it's \"x\""));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
  EXPECT_EQ((std::vector<std::string>{"answer sy_number=A&B <1>,sy_name=it's \"x\"", "continue, status 4"}),
            m_pMgr->m_Calls);
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
}

// The CATIA file's register dialog takes the node's file class and the
// plain title; OK writes the form as dialog XML to the node, each value
// escaped exactly once, and hands no values to the manager.
TEST_F(SyncToPdmDialogTest, OkOfARegisterDialogWritesTheEscapedDialogXmlToTheNode) {
  KDNCreateClassAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  EXPECT_EQ("SyncCad", pDialog->GetInternalClassName().ConvertToStdString());
  // A register dialog names no part in its title, even while a part is
  // being synchronised.
  EXPECT_EQ("Create a PDM item", pDialog->GetTitle().ConvertToStdString());
  EXPECT_FALSE(m_pMain->DialogInformationIsSet(nullptr));
  ASSERT_EQ(S_OK, Set(pDialog, "sy_name", "A&B<c>"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
  EXPECT_EQ((std::vector<std::string>{"continue, status 4"}), m_pMgr->m_Calls);
  EXPECT_TRUE(m_pMain->DialogInformationIsSet(nullptr));
  // The node's element carries the dialog XML as it stands.
  CATUnicodeString usXml;
  EXPECT_EQ("ok", kdn_test::Outcome(m_pMain->ToXml(&usXml)));
  const std::string Xml = usXml.ConvertToStdString();
  EXPECT_NE(Xml.find("A&amp;B&lt;c&gt;"), std::string::npos) << Xml;
  EXPECT_EQ(Xml.find("&amp;amp;"), std::string::npos) << Xml;
}

// Cancel (the button and the close box) cancels the transaction before the
// run goes on; the dialog ends.
TEST_F(SyncToPdmDialogTest, CancelCancelsTheTransactionThenContinuesTheRun) {
  for (const char* pcButton : {"Cancel", "WindowClose"}) {
    m_pMgr->m_Calls.clear();
    m_pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WAITING_FOR_USER);
    KDNCreateClassAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, pcButton)) << pcButton << CATDlgWidgetDriver::LastError();
    // (The recording manager's cancel leaves the status as it was.)
    EXPECT_EQ((std::vector<std::string>{"cancel", "continue, status 5"}), m_pMgr->m_Calls) << pcButton;
    EXPECT_TRUE(pDialog->IsBeingDestroyed()) << pcButton;
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// The synchronisation data: without manager only the handles; a part node
// given sets the part class in BOM mode and the node's part record; in CAD
// structure mode the part class is read only when parts are created at
// update. The dialog's own node is the one worked on.
TEST_F(SyncToPdmDialogTest, TheSynchronisationDataFollowTheModeAndThePartNode) {
  // "=record": the class of the node's part record as it was.
  const struct {
    const char* pcBom;
    bool bManager, bPartNode;
    CATBoolean bCreateParts;
    const char *pcPresetClass2, *pcClass, *pcClass2, *pcNodePartClass;
    bool bPartRecordInPdm;
  } Cases[] = {
      // no manager: the handles only
      {"false", false, true, TRUE, "", "", "", "", false},
      // CAD structure: the part node becomes the node's part; without one
      // the part class only when parts are made at the update
      {"false", true, true, FALSE, "", "SyncCad", "=record", "", true},
      {"false", true, false, FALSE, "", "SyncCad", "", "", false},
      {"false", true, false, TRUE, "", "SyncCad", "=record", "", false},
      {"false", true, false, FALSE, "SyncItem", "SyncCad", "SyncItem", "", false},
      // BOM structure: the part's class and status, the node's part class,
      // or the dialog's pushed to it
      {"true", true, true, FALSE, "", "SyncCad", "SyncPart", "SyncPart", true},
      {"true", true, false, FALSE, "", "SyncCad", "=record", "", false},
      {"true", true, false, FALSE, "SyncItem", "SyncCad", "SyncItem", "SyncItem", false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::string(Case.pcBom) + (Case.bManager ? " manager" : "") + (Case.bPartNode ? " part" : "") +
                 " preset " + Case.pcPresetClass2);
    Session({{"UseBomPartStructure", Case.pcBom}, {"CATPartType", "SyncCad"}});
    m_pMgr->m_bCreateParts = Case.bCreateParts;
    ASSERT_EQ(S_OK, m_pMain->SetPartPdmNode(NULL_var));
    CATUnicodeString usBefore;
    ASSERT_EQ(S_OK, m_pMain->GetCorrespondingPartPdmClassName(&usBefore));
    KDNCreateClassAttrsDialog* pDialog =
        new KDNCreateClassAttrsDialog("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, "test", m_spCtx);
    ASSERT_EQ(S_OK, pDialog->SetCatiaNodeForSyncPtr("test", m_pMain));
    if (*Case.pcPresetClass2) {
      // What a part choice leaves in a new dialog.
      ASSERT_EQ("ok", kdn_test::Outcome(pDialog->SetSynchronizeInformation(m_spMgr, NULL_var)));
      KDNSyncToPdmAttrsDialog* pNew = pDialog->SetCreateNewPartOfType(Case.pcPresetClass2);
      ASSERT_NE(pDialog, pNew);
      ASSERT_EQ(S_OK, m_pMain->SetPartPdmNode(NULL_var));
      ASSERT_EQ(S_OK, m_pMain->SetCorrespondingPartPdmClassNameToDefault());
      ASSERT_EQ(S_OK, m_pMain->GetCorrespondingPartPdmClassName(&usBefore));
      pDialog = static_cast<KDNCreateClassAttrsDialog*>(pNew);
    }
    const KDNIPdmNode_var spPart = Case.bPartNode ? Node("PX") : KDNIPdmNode_var();
    EXPECT_EQ("ok", kdn_test::Outcome(pDialog->SetSynchronizeInformation(
                        Case.bManager ? m_spMgr : KDNISynchronizePartManager_var(), spPart)));
    KDNISynchronizePartManager_var spBack;
    EXPECT_EQ(Case.bManager, SUCCEEDED(pDialog->GetSynchronizeInformation(&spBack)));
    CATError::CATCleanLastError();
    EXPECT_EQ(Case.pcClass, pDialog->GetInternalClassName().ConvertToStdString());
    EXPECT_EQ(std::string(Case.pcClass2) == "=record" ? usBefore.ConvertToStdString() : std::string(Case.pcClass2),
              pDialog->GetInternalClassName2().ConvertToStdString());
    EXPECT_EQ(Case.bPartNode, !!pDialog->GetPartPdmNode());
    KDNPdmNodeForSync* pPartRecord = nullptr;
    ASSERT_EQ(S_OK, m_pMain->GetPdmNodesForSync(&pPartRecord, nullptr));
    EXPECT_EQ(Case.bPartRecordInPdm, !!pPartRecord->PdmNodeExists());
    CATUnicodeString usAfter;
    ASSERT_EQ(S_OK, m_pMain->GetCorrespondingPartPdmClassName(&usAfter));
    EXPECT_EQ(*Case.pcNodePartClass ? std::string(Case.pcNodePartClass) : usBefore.ConvertToStdString(),
              usAfter.ConvertToStdString());
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// The small answers: no node, the form chosen, the message catalogues.
TEST_F(SyncToPdmDialogTest, NodeFormAndCatalogueAnswers) {
  KDNCreateClassAttrsDialog* pDialog =
      new KDNCreateClassAttrsDialog("SyncItem", KDNCreateClassAttrsDialog::CREATE_OBJECT, "test", m_spCtx);
  KDNCatiaNodeForSync* pNode = m_pMain;
  EXPECT_EQ(E_FAIL, pDialog->GetCatiaNodeForSyncPtr("test", &pNode));
  EXPECT_EQ(nullptr, pNode);
  CATUnicodeString usId;
  EXPECT_EQ(E_FAIL, pDialog->GetFileIdString(&usId));
  CATBoolean bSaved = TRUE;
  EXPECT_EQ(S_OK, pDialog->SavedDlgAttrInfoForFileIdStringExists(&bSaved));
  EXPECT_FALSE(bSaved);

  KDNSchemaForm *pCreate = nullptr, *pRegister = nullptr, *pUsed = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("SyncItem", "Create", &pCreate));
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("SyncCad", "Register", &pRegister));
  EXPECT_EQ(E_FAIL, pDialog->GetSchemaFormToUse(nullptr, FALSE, &pUsed));
  EXPECT_EQ(S_OK, pDialog->GetSchemaFormToUse(pCreate, FALSE, &pUsed));
  EXPECT_EQ(pCreate, pUsed);
  // A server form wins and is remembered; later builds without one use it.
  EXPECT_EQ(S_OK, pDialog->GetSchemaFormToUse(pRegister, TRUE, &pUsed));
  EXPECT_EQ(pRegister, pUsed);
  EXPECT_EQ(S_OK, pDialog->GetSchemaFormToUse(pCreate, FALSE, &pUsed));
  EXPECT_EQ(pRegister, pUsed);

  EXPECT_EQ("KDNCreateClassAttrsDialog", std::string(pDialog->GetResourceFilename(0).CastToCharPtr()));
  // Then the dialogs' shared catalogue and CATIA's own, without those of the
  // attribute dialogs in between.
  EXPECT_EQ("KDNDialog", std::string(pDialog->GetResourceFilename(1).CastToCharPtr()));
  EXPECT_EQ(std::string(pDialog->CATDlgDialog::GetResourceFilename(3).CastToCharPtr()),
            std::string(pDialog->GetResourceFilename(5).CastToCharPtr()));
  EXPECT_EQ("KDNSyncToPdmAttrsDialog",
            std::string(pDialog->KDNSyncToPdmAttrsDialog::GetResourceFilename(-3).CastToCharPtr()));
  EXPECT_EQ("KDNAttrsDialog", std::string(pDialog->KDNSyncToPdmAttrsDialog::GetResourceFilename(1).CastToCharPtr()));
  EXPECT_EQ(std::string(pDialog->CATDlgDialog::GetResourceFilename(0).CastToCharPtr()),
            std::string(pDialog->KDNSyncToPdmAttrsDialog::GetResourceFilename(2).CastToCharPtr()));
  EXPECT_EQ(S_OK, pDialog->UpdateFromPdmNodes(NULL_var, NULL_var));
  pDialog->RequestDelayedDestruction();
}

// A PDM part found for the node replaces the dialog by a shown register
// dialog for the same node with that part, which keeps what was typed into
// the file form; the part is remembered for the node's file; the old dialog
// ends.
TEST_F(SyncToPdmDialogTest, APdmPartReplacesTheDialogByOneForThatPart) {
  ASSERT_EQ(S_OK, m_pMain->SetCorrespondingPartPdmClassName("SyncPart"));
  KDNCreateClassAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  ASSERT_EQ(S_OK, pDialog->SetStringAttributeValue("sy_name", "typed"));
  KDNSyncToPdmAttrsDialog* pNew = pDialog->UpdateFromPdmNodeAtSync(Node("PX"), NULL_var);
  ASSERT_NE(nullptr, pNew);
  EXPECT_NE(pDialog, pNew);
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
  EXPECT_FALSE(pNew->IsBeingDestroyed());
  EXPECT_EQ(pNew->GetVisibility(), CATDlgShow);
  EXPECT_FALSE(pNew->IsCreatedForTheFirstTime());
  KDNPdmNodeForSync* pPartRecord = nullptr;
  ASSERT_EQ(S_OK, m_pMain->GetPdmNodesForSync(&pPartRecord, nullptr));
  EXPECT_TRUE(pPartRecord->PdmNodeExists());
  EXPECT_EQ("SyncPart", pNew->GetInternalClassName2().ConvertToStdString());
  EXPECT_NE(nullptr, pNew->GetFormAttrListContPart());
  KDNCatiaNodeForSync* pNode = nullptr;
  EXPECT_EQ(S_OK, pNew->GetCatiaNodeForSyncPtr("test", &pNode));
  EXPECT_EQ(m_pMain, pNode);
  EXPECT_EQ(Node("PX")->GetPdmKey().ConvertToStdString(),
            m_spCtx->GetNvAttrVal(usUPDINFO_DLG_QUERY_FOR_PART_PDM_KEY, "LEAF", nullptr).ConvertToStdString());
  KDNDialogElementContainer* pField = nullptr;
  ASSERT_NE(nullptr, pNew->GetFormAttrListCont());
  ASSERT_EQ(S_OK, pNew->GetFormAttrListCont()->GetSingleValueDialogElementPtr("sy_name", &pField));
  ASSERT_NE(nullptr, pField);
  EXPECT_EQ("typed", pField->GetValue().ConvertToStdString());
}

// With the file node of the CATIA file as well, the replacement's file form
// shows that node's values over what was typed; without it the typed value
// stays.
TEST_F(SyncToPdmDialogTest, AFileNodeGivenFillsTheReplacementsFileForm) {
  ASSERT_EQ("ok", kdn_test::Outcome(kdn_sync_test::ReadPdmTree(
                      kdn_sync_test::ReadPdmTreeText("FX (SyncCad file X.CATPart, @sy_name=from PDM)\n"))));
  ASSERT_EQ(S_OK, m_pMain->SetCorrespondingPartPdmClassName("SyncPart"));
  for (const bool bFileNode : {true, false}) {
    SCOPED_TRACE(bFileNode ? "file node" : "no file node");
    KDNCreateClassAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
    ASSERT_EQ(S_OK, pDialog->SetStringAttributeValue("sy_name", "typed"));
    KDNSyncToPdmAttrsDialog* pNew =
        pDialog->UpdateFromPdmNodeAtSync(Node("PX"), bFileNode ? Node("FX") : KDNIPdmNode_var());
    ASSERT_NE(nullptr, pNew);
    EXPECT_EQ(pNew->GetVisibility(), CATDlgShow);
    KDNDialogElementContainer* pField = nullptr;
    ASSERT_NE(nullptr, pNew->GetFormAttrListCont());
    ASSERT_EQ(S_OK, pNew->GetFormAttrListCont()->GetSingleValueDialogElementPtr("sy_name", &pField));
    ASSERT_NE(nullptr, pField);
    EXPECT_EQ(bFileNode ? "from PDM" : "typed", pField->GetValue().ConvertToStdString());
    pNew->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// A replacement that cannot be built (no form for the part's class) is
// neither shown nor returned: the old dialog stays open and stands for the
// node, so that the run never waits for a dialog that is gone; the half-made
// one ends. The same for a new part class that has no form.
TEST_F(SyncToPdmDialogTest, AReplacementThatCannotBeBuiltKeepsTheOldDialog) {
  for (const bool bNewClass : {false, true}) {
    SCOPED_TRACE(bNewClass ? "new part class" : "PDM part");
    ASSERT_EQ(S_OK, m_pMain->SetPartPdmNode(NULL_var));
    ASSERT_EQ(S_OK, m_pMain->SetCorrespondingPartPdmClassNameToDefault());
    KDNCreateClassAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
    ASSERT_EQ(S_OK, m_pMain->SetCorrespondingPartPdmClassName("Component"));
    KDNSyncToPdmAttrsDialog* pStanding = bNewClass ? pDialog->SetCreateNewPartOfType("Component")
                                                   : pDialog->UpdateFromPdmNodeAtSync(Node("PX"), NULL_var);
    EXPECT_EQ(pDialog, pStanding);
    EXPECT_FALSE(pDialog->IsBeingDestroyed());
    CATApplication::MainApplication()->RunUntilIdle();
    EXPECT_TRUE(CATDlgWidgetDriver::IsAlive(pDialog));
    EXPECT_EQ(pDialog, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// The replacement of a drawing's dialog whose part class has no form of its
// own, and no part form from the server, keeps the server's part form of the
// dialog it replaces in BOM mode; without the BOM part structure it has no
// part form.
TEST_F(SyncToPdmDialogTest, ADrawingsReplacementKeepsThePartFormInBomMode) {
  for (const char* pcBom : {"true", "false"}) {
    SCOPED_TRACE(pcBom);
    Session({{"UseBomPartStructure", pcBom}, {"CATPartType", "SyncCad"}, {"CATDrawingType", "SyncCad"}});
    KDNMainPsnNodeForSync* pDrawingNode = NewDrawingNode();
    ASSERT_NE(nullptr, pDrawingNode);
    ASSERT_TRUE(!!pDrawingNode->GetDrwDoc());
    // The first dialog was built with a part form of the server's answer.
    KDNSchemaForm* pPartForm = nullptr;
    ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("SyncPart", "Create", &pPartForm));
    KDNCreateClassAttrsDialog* pDialog =
        new KDNCreateClassAttrsDialog("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, "test", m_spCtx);
    ASSERT_EQ(S_OK, pDialog->SetCatiaNodeForSyncPtr("test", pDrawingNode));
    ASSERT_EQ("ok", kdn_test::Outcome(pDialog->SetSynchronizeInformation(m_spMgr, NULL_var)));
    KDNSyncToPdmAttrsDialog* pReplacement = nullptr;
    ASSERT_EQ("ok", kdn_test::Outcome(pDialog->Build(nullptr, FALSE, NULL_var, NULL_var, &pReplacement, nullptr,
                                                     pPartForm, NULL_var, NULL_var)));
    ASSERT_EQ(nullptr, pReplacement);
    ASSERT_NE(nullptr, pDialog->GetFormAttrListContPart());
    pDialog->SetVisibility(CATDlgShow);
    ASSERT_EQ(S_OK, pDrawingNode->SetCorrespondingPartPdmClassName("Component"));
    KDNSyncToPdmAttrsDialog* pStanding = pDialog->UpdateFromPdmNodeAtSync(NULL_var, NULL_var);
    ASSERT_NE(nullptr, pStanding);
    EXPECT_NE(pDialog, pStanding);
    EXPECT_EQ(std::string(pcBom) == "true", pStanding->GetFormAttrListContPart() != nullptr);
    pStanding->RequestDelayedDestruction();
    if (pStanding != pDialog) pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    m_DrawingState.reset();
    CATDocumentServices::Remove(*m_pNewDrawing);
    m_pNewDrawing = nullptr;
  }
}

// A new part class replaces the dialog by a shown one whose part form is of
// that class; the node's part record becomes a new part of that class.
TEST_F(SyncToPdmDialogTest, ANewPartClassReplacesTheDialogAndTheNodesPartClass) {
  KDNCreateClassAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  KDNSyncToPdmAttrsDialog* pNew = pDialog->SetCreateNewPartOfType("SyncPart");
  ASSERT_NE(nullptr, pNew);
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
  EXPECT_EQ("SyncPart", pNew->GetInternalClassName2().ConvertToStdString());
  EXPECT_NE(nullptr, pNew->GetFormAttrListContPart());
  EXPECT_TRUE(CATDlgWidgetDriver::IsAlive(pNew));
  CATUnicodeString usPartClass;
  ASSERT_EQ(S_OK, m_pMain->GetCorrespondingPartPdmClassName(&usPartClass));
  EXPECT_EQ("SyncPart", usPartClass.ConvertToStdString());
}


// A new part cannot carry the part number of the product it is made under:
// while the server asks for the upload of the leaf's file, OK with the
// assembly's number in the part-number field is refused, the field and the
// value named, nothing handed to the manager and the dialog kept; another
// number goes through. Without an upload asked for no parent is known and
// the same number goes through.
TEST_F(SyncToPdmPartNumberTest, APartNumberOfTheParentProductIsRefused) {
  for (const bool bUpload : {true, false}) {
    SCOPED_TRACE(bUpload ? "upload asked for" : "no upload");
    m_pMgr->m_Calls.clear();
    ASSERT_EQ(S_OK, m_pState->SetDialogToUserInfo(TRUE, "SyncItem"));
    m_pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WAITING_FOR_USER);
    KDNSynchronizePartStateTestAccess::SetFileToUpload(*m_pState, bUpload ? "LEAF" : "");
    KDNCreateClassAttrsDialog* pDialog = Open("SyncItem", KDNCreateClassAttrsDialog::CREATE_OBJECT, false);
    CATDlgNotifyDriver::Reset();
    ASSERT_EQ(S_OK, Set(pDialog, "sy_number", "ASM"));
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
    const std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
    if (bUpload) {
      ASSERT_EQ(1u, Shown.size());
      const std::string Text = Shown[0].text.ConvertToStdString();
      EXPECT_NE(std::string::npos, Text.find("The value of the attribute \"sy_number\" must not be the part number "
                                             "of the parent \"ASM\".")) << Text;
      EXPECT_TRUE(m_pMgr->m_Calls.empty());
      ASSERT_FALSE(pDialog->IsBeingDestroyed());
      ASSERT_EQ(S_OK, Set(pDialog, "sy_number", "LEAF-2"));
      ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
      EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
      EXPECT_EQ((std::vector<std::string>{"answer sy_number=LEAF-2,sy_name=", "continue, status 4"}), m_pMgr->m_Calls);
    } else {
      EXPECT_TRUE(Shown.empty());
      EXPECT_EQ((std::vector<std::string>{"answer sy_number=ASM,sy_name=", "continue, status 4"}), m_pMgr->m_Calls);
    }
    EXPECT_TRUE(pDialog->IsBeingDestroyed());
    CATApplication::MainApplication()->RunUntilIdle();
  }
  KDNSynchronizePartStateTestAccess::SetFileToUpload(*m_pState, "");
}
