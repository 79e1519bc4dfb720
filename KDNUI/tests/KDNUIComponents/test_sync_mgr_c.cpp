// The update of the current synchronisation state on a loaded structure:
// the dispatch on the server's requests, the CATIA node's attributes written
// for the dialogs (as they are: the request to the server's dialog method
// escapes them once), the register dialog opened for the part
// (the state then waits for the user), and a request that ends without a
// dialog failing the transaction with a message instead of waiting for ever.

#include <gtest/gtest.h>

#include <string>

#include "KDNUpdateRunTestFixture.h"
#include "KDNSyncMgrATestSupport.h"
#include "KDNSyncMgrCTestSupport.h"
// (after the fixture, which brings what the driver's header needs)
#include "CATDlgNotifyDriver.h"
#include "CATDlgWidgetDriver.h"
#include "CATIPrdProperties.h"
#include "KDNAuxDrwNodeForSync.h"
#include "KDNAuxNodeCreateDialog.h"
#include "KDNCreateClassAttrsDialog.h"
#include "KDNDialogUtil.h"
#include "KDNIInfoNode.h"
#include "KDNIPsnNode.h"
#include "KDNDynDlgConstants.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNGlobVarsUtil.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNPdmNodeForSync.h"
#include "KDNSchemaForm.h"
#include "KDNPsnTreeUtil.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSyncPartMgrTestAccess.h"
#include "KDNSynchronizePartState.h"
#include "KDNTransactionStatus.h"

namespace {

const char* const kSmcPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
    "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n";
const char* const kSmcCatia =
    "ASM.CATProduct\n"
    "  Leaf.1 LEAF.CATPart\n";

class SyncMgrCTest : public KDNUpdateRunTest {
 protected:
  void SetUp() override {
    KDNUpdateRunTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Load(kSmcPdm, kSmcCatia, "FA"));
    // BOM mode: the part's own register dialog, no pending auxiliary one.
    Session({{"UseBomPartStructure", "true"}, {"CATPartType", "SyncCad"}});
    m_spCtx = kdn_sync_mgr_c_test::NewUpdCtx();
    ASSERT_TRUE(!!m_spCtx);
    ASSERT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateSynchronizePartManager(
                        m_spCtx, KDNIPdmUpdCtx_var(), &m_spMgr, m_spRoot, FALSE, FALSE, FALSE)));
    m_pMgr = KDNSyncPartMgrTestAccess::From(m_spMgr);
    ASSERT_NE(nullptr, m_pMgr);
  }
  void TearDown() override {
    for (const char* pcName : {"KDNCreateClassAttrsDialog", "KDNAuxNodeCreateDialog"})
      while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog(pcName)) pLive->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
    CATApplication::MainApplication()->RunUntilIdle();
    if (m_pState) Unlend();
    m_pMgr = nullptr;
    m_spMgr = NULL_var;
    delete m_pState;
    if (m_pDrawing) CATDocumentServices::Remove(*m_pDrawing);
    m_spCtx = NULL_var;
    KDNUpdateRunTest::TearDown();
  }
  std::string MoreSchema() const override {
    return "<attribute name=\"sy_name\"/><attribute name=\"sy_part\"/>"
           "<object name=\"SyncCad\" displayName=\"SyncCad\" icon=\"I_Kdn\"><form name=\"Register\">"
           "<formAttribute name=\"sy_name\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form></object>"
           "<object name=\"SyncPart\" displayName=\"SyncPart\" icon=\"I_Kdn\"><form name=\"Create\">"
           "<formAttribute name=\"sy_part\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form></object>"
           "<object name=\"SyncItem\" displayName=\"SyncItem\" icon=\"I_Kdn\"><form name=\"Create\">"
           "<formAttribute name=\"sy_name\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"
           // Beside the part form the class shows its register form.
           "<form name=\"Register\"><formAttribute name=\"sy_name\" widgetType=\"SingleLineEditor\" "
           "mode=\"update\"/></form></object>"
           // A second part class, with a form of its own.
           "<attribute name=\"sy_kind\"/>"
           "<object name=\"SyncAssyPart\" displayName=\"SyncAssyPart\" icon=\"I_Kdn\"><form name=\"Create\">"
           "<formAttribute name=\"sy_kind\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form></object>";
  }
  CATIProduct_var Leaf() const { return kdn_sync_mgr_c_test::FirstChild(CATIProduct_var(m_spRoot)); }
  // The product a state is built on: the leaf.
  virtual CATIProduct_var StateProduct() const { return Leaf(); }
  // The state of the leaf (or of a new drawing), waiting for the server's
  // requests.
  void State(bool bDrawing = false) {
    m_pState = new KDNSynchronizePartState(m_spCtx, TRUE);
    if (bDrawing) {
      ASSERT_EQ(S_OK, CATDocumentServices::New("CATDrawing", m_pDrawing));
      ASSERT_EQ(S_OK, m_pState->BuildStructure(CATIProduct_var(), CATIEditor_var(m_pDrawing), FALSE));
    } else {
      ASSERT_EQ(S_OK, m_pState->BuildStructure(StateProduct(), CATIEditor_var(), FALSE));
    }
    KDNMainPsnNodeForSync* pMain = nullptr;
    ASSERT_EQ(S_OK, m_pState->GetMainPsnNodeForSyncPtr(&pMain));
    if (!bDrawing) ASSERT_EQ(S_OK, pMain->SetCorrespondingPartPdmClassName("SyncPart"));
    m_pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WORKING);
  }
  // The manager takes the state over as the state of its current group.
  void Adopt() {
    KDNSyncPartMgrTestAccess::States(*m_pMgr).Append(m_pState);
    KDNSyncPartMgrTestAccess::GroupIndex(*m_pMgr) = 1;
    KDNSyncPartMgrTestAccess::StateIndex(*m_pMgr) = 1;
    KDNSyncPartMgrTestAccess::CurrentState(*m_pMgr) = m_pState;
    m_pState = nullptr;
  }
  KDNSynchronizePartState* Current() const { return KDNSyncPartMgrTestAccess::CurrentState(*m_pMgr); }
  // The state is the manager's current one (as a run opens its dialogs
  // for), the test keeping it; Unlend before deleting it.
  void Lend() {
    KDNSyncPartMgrTestAccess::States(*m_pMgr).Append(m_pState);
    KDNSyncPartMgrTestAccess::GroupIndex(*m_pMgr) = 1;
    KDNSyncPartMgrTestAccess::StateIndex(*m_pMgr) = 1;
    KDNSyncPartMgrTestAccess::CurrentState(*m_pMgr) = m_pState;
  }
  // The dialogs a run opened, closed.
  static void CloseSyncDialogs() {
    for (const char* pcName : {"KDNCreateClassAttrsDialog", "KDNAuxNodeCreateDialog"})
      while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog(pcName)) pLive->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
  // The state given back and deleted, for the next row.
  void DropState() {
    Unlend();
    delete m_pState;
    m_pState = nullptr;
  }
  void Unlend() {
    if (!m_pMgr || KDNSyncPartMgrTestAccess::States(*m_pMgr).Locate(m_pState) <= 0) return;
    KDNSyncPartMgrTestAccess::States(*m_pMgr).RemoveValue(m_pState);
    KDNSyncPartMgrTestAccess::CurrentState(*m_pMgr) = nullptr;
    KDNSyncPartMgrTestAccess::GroupIndex(*m_pMgr) = 0;
    KDNSyncPartMgrTestAccess::StateIndex(*m_pMgr) = 0;
  }
  // The server's reply, read into the current state.
  void Reply(const std::string& iSections, const char* pcStatus = "WAITING_FOR_USER") {
    const std::string Text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"synchronizePart\">" +
                             iSections + "<transactionStatus>" + pcStatus + "</transactionStatus></function></response>";
    ASSERT_EQ("ok", kdn_test::Outcome(Current()->UpdateStructureFromXml(kdn_test::ParseDocument(Text.c_str()))));
  }
  KDNTransactionStatus Status() const {
    KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_INVALID;
    EXPECT_EQ(S_OK, (m_pState ? m_pState : Current())->GetTransactionStatus(&Status));
    return Status;
  }
  std::string UpdInfo(const CATUnicodeString& usKey) const {
    return m_spCtx->GetUpdInfoAttrVal(usKey, nullptr).ConvertToStdString();
  }
  // A part whose auxiliary drawing is still to be asked about: the server
  // answers with an empty dialog, the state runs and waits for the user.
  void RunWithPendingAuxiliaryDrawing(KDNAuxDrwNodeForSync** ppDrawingNode) {
    Session({{"UseBomPartStructure", "false"}, {"CATPartType", "SyncCad"}, {"CATDrawingType", "SyncCad"}});
    ASSERT_NO_FATAL_FAILURE(State());
    ASSERT_EQ(S_OK, CATDocumentServices::New("CATDrawing", m_pDrawing));
    KDNAuxDrwNodeForSync* pDrawingNode = new KDNAuxDrwNodeForSync(m_spCtx);
    ASSERT_EQ(S_OK, pDrawingNode->BuildFromCatDrw(CATIEditor_var(m_pDrawing)));
    KDNSyncPartChildrenTestAccess::Drawings(*m_pState).Append(pDrawingNode);
    *ppDrawingNode = pDrawingNode;
    Adopt();
    ASSERT_NO_FATAL_FAILURE(Reply("<dialogToUser pdmClass=\"\"><d/></dialogToUser>"));
    EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->UpdateCurrentSynchronizePartState(Current())));
    EXPECT_EQ(KDN_TRANSACTION_STATUS_WAITING_FOR_USER, Status());
  }

  KDNIPdmUpdCtx_var m_spCtx;
  KDNISynchronizePartManager_var m_spMgr;
  KDNESynchronizePartManagerOnSyncPartMgr* m_pMgr = nullptr;
  KDNSynchronizePartState* m_pState = nullptr;
  CATDocument* m_pDrawing = nullptr;
};

}  // namespace

// A state that asks for nothing is an assertion failure that changes
// nothing but the dynamic-dialog context, which an earlier value keeps.
TEST_F(SyncMgrCTest, AStateAskingForNothingFailsAndTheDynamicDialogContextIsSetOnce) {
  ASSERT_NO_FATAL_FAILURE(State());
  EXPECT_EQ("AssertionFailedERR_1003 FALSE", kdn_test::Outcome(m_pMgr->UpdateCurrentSynchronizePartState(m_pState)));
  EXPECT_EQ(KDN_TRANSACTION_STATUS_WORKING, Status());
  EXPECT_EQ("PdmUpdate", m_spCtx->GetAttrVal(usCTX_FOR_DYNDLG_SERVER_METHOD, nullptr).ConvertToStdString());
  EXPECT_FALSE(KDNSyncPartMgrTestAccess::CallUpdateAfter(*m_pMgr));

  ASSERT_EQ(S_OK, m_spCtx->SetAttr(usCTX_FOR_DYNDLG_SERVER_METHOD, "Duplicate"));
  EXPECT_TRUE(FAILED(m_pMgr->UpdateCurrentSynchronizePartState(m_pState)));
  CATError::CATCleanLastError();
  EXPECT_EQ("Duplicate", m_spCtx->GetAttrVal(usCTX_FOR_DYNDLG_SERVER_METHOD, nullptr).ConvertToStdString());

  EXPECT_EQ("AssertionFailedERR_1003 pCurrentSynchronizePartState != NULL",
            kdn_test::Outcome(m_pMgr->UpdateCurrentSynchronizePartState(nullptr)));
}

// The server asks for the part's register dialog: the CATIA side of the
// part goes into the update context; the register
// dialog of the CATIA file's class is shown for the main node and the
// state waits for the user.
TEST_F(SyncMgrCTest, ARegisterRequestWritesTheNodesAttributesAndOpensTheDialog) {
  ASSERT_NO_FATAL_FAILURE(State());
  Lend();
  CATIProduct_var spLeaf = Leaf();
  ASSERT_EQ(S_OK, KDNPsnTreeUtil::SetUserDefinedPropertyValue("a<b", "x&y", &spLeaf, nullptr));
  ASSERT_EQ(S_OK, KDNPsnTreeUtil::SetUserDefinedPropertyValue("lines", "one\ntwo\x04", &spLeaf, nullptr));
  const CATIPrdProperties_var spProperties(spLeaf);
  ASSERT_TRUE(!!spProperties);
  ASSERT_EQ(S_OK, spProperties->SetNomenclature("N&<1>\x01\n"));
  ASSERT_EQ(S_OK, spProperties->SetDefinition("D\"1\x03\n"));
  ASSERT_EQ(S_OK, spProperties->SetDescriptionRef("first\nsecond\x02"));
  ASSERT_EQ(S_OK, spProperties->SetRevision("B"));
  ASSERT_EQ(S_OK, KDNIPsnNode_var(spLeaf)->SetOriginatedFrom("CAD&1", "PART-1", FALSE));
  ASSERT_EQ(S_OK, m_pState->SetDialogToUserInfo(TRUE, ""));
  EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->UpdateCurrentSynchronizePartState(m_pState)));

  EXPECT_EQ(KDN_TRANSACTION_STATUS_WAITING_FOR_USER, Status());
  EXPECT_TRUE(KDNSyncPartMgrTestAccess::CallUpdateAfter(*m_pMgr));
  EXPECT_TRUE(KDNSyncPartMgrTestAccess::UserDialogOpened(*m_pMgr));
  CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog");
  ASSERT_NE(nullptr, pLive);
  KDNCreateClassAttrsDialog* pDialog = dynamic_cast<KDNCreateClassAttrsDialog*>(pLive);
  ASSERT_NE(nullptr, pDialog);
  EXPECT_EQ(KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, pDialog->GetCreationType());
  EXPECT_EQ("SyncCad", pDialog->GetInternalClassName().ConvertToStdString());
  KDNMainPsnNodeForSync* pMain = nullptr;
  ASSERT_EQ(S_OK, m_pState->GetMainPsnNodeForSyncPtr(&pMain));
  EXPECT_EQ(static_cast<KDNCatiaNodeForSync*>(pMain), pDialog->GetDialogCatiaNodeForSync());
  // The file's register form and the part's create form.
  EXPECT_NE(nullptr, CATDlgWidgetDriver::FindWidget(pDialog, "sy_name"));
  EXPECT_NE(nullptr, CATDlgWidgetDriver::FindWidget(pDialog, "sy_part"));

  EXPECT_EQ("LEAF", UpdInfo(usUPDINFO_DLG_CADPARTNUMBER));
  EXPECT_EQ("LEAF.CATPart", UpdInfo(usUPDINFO_DLG_CADFILENAME));
  EXPECT_EQ("CATPart", UpdInfo(usUPDINFO_DLG_MAIN_FILE_TYPE));
  // The values as they are without control characters (line feeds kept in
  // the description): the request to the server's dialog method escapes
  // each once. The document of the user-defined properties holds each name
  // and value escaped once.
  EXPECT_EQ("N&<1>", UpdInfo(usUPDINFO_DLG_CADNOMENCLATURE));
  EXPECT_EQ("D\"1", UpdInfo(usUPDINFO_DLG_CADDEFINITION));
  // The links of the part's document, written also when it has none.
  for (const CATUnicodeString* pKey :
       {&usUPDINFO_DLG_CADLINK_LINK_TYPES, &usUPDINFO_DLG_CADLINK_PDM_FILE_CLASSES, &usUPDINFO_DLG_CADLINK_PDM_FILE_KEYS}) {
    CATBoolean bFound = FALSE;
    EXPECT_EQ("", m_spCtx->GetUpdInfoAttrVal(*pKey, &bFound).ConvertToStdString());
    EXPECT_TRUE(bFound) << pKey->ConvertToStdString();
  }
  EXPECT_EQ("first\nsecond", UpdInfo(usUPDINFO_DLG_CADDESCRIPTIONREFERENCE));
  // The product's revision, origin, BOM kind and node type as they are.
  EXPECT_EQ("B", UpdInfo(usUPDINFO_DLG_CADREVISION));
  EXPECT_EQ("CAD&1", UpdInfo(usUPDINFO_DLG_ORIGINATEDFROMCAD));
  EXPECT_EQ("PART-1", UpdInfo(usUPDINFO_DLG_ORIGINATEDFROMPART));
  EXPECT_EQ("true", UpdInfo(usUPDINFO_DLG_ISBOM)) << "a part of the bill of materials";
  EXPECT_EQ("CATAsmProduct", UpdInfo(usUPDINFO_DLG_CADCOMPONENTNAME));
  EXPECT_EQ("ASMPRODUCT", UpdInfo(usUPDINFO_DLG_CADPSNSPECTYPE));
  const std::string Udp = UpdInfo(usUPDINFO_DLG_CADUDP);
  EXPECT_EQ(0u, Udp.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?><udplist>")) << Udp;
  EXPECT_NE(Udp.find("<udp name=\"a&lt;b\" >x&amp;y</udp>"), std::string::npos) << Udp;
  EXPECT_NE(Udp.find("<udp name=\"lines\" >one\ntwo</udp>"), std::string::npos) << Udp;
  EXPECT_EQ(Udp.size() - std::string("</udplist>").size(), Udp.rfind("</udplist>")) << Udp;
}

// The sources of a duplicate fill the dialog in advance: a duplicated
// drawing alone its register form; a source part and file both forms; the
// target part of the duplicate, when there is one, fills the part's form
// in place of the source part.
TEST_F(SyncMgrCTest, TheSourcesOfADuplicateFillTheDialogInAdvance) {
  ASSERT_EQ("ok", kdn_test::Outcome(kdn_sync_test::ReadPdmTree(
                      kdn_sync_test::ReadPdmTreeText("DX (CATDrawing file D.CATDrawing, @sy_name=drawing-name)\n"
                                                     "PX (SyncPart, pn=PX-1, @sy_part=part-1)\n"
                                                     "PT (SyncPart, pn=PT-1, @sy_part=target-part)\n"))));
  const struct {
    const char* pcCase;
    bool bSourcePart, bTargetPart;
    const char *pcName, *pcPart;
  } Cases[] = {{"source drawing", false, false, "drawing-name", ""},
               {"source part and file", true, false, "drawing-name", "part-1"},
               {"target part, source part and file", true, true, "drawing-name", "target-part"},
               {"target part and source file", false, true, "drawing-name", "target-part"}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcCase);
    ASSERT_NO_FATAL_FAILURE(State());
    Lend();
    ASSERT_EQ(S_OK, m_pState->SetDialogToUserInfo(TRUE, ""));
    ASSERT_EQ(S_OK, m_spCtx->SetSourcePdmNodesForDuplicate(Case.bSourcePart ? Node("PX") : KDNIPdmNode_var(),
                                                           Node("DX"), FALSE, FALSE));
    ASSERT_EQ(S_OK, m_spCtx->SetTargetPartPdmNodeForDuplicate(
                        CATBaseUnknown_var(Case.bTargetPart ? Node("PT") : KDNIPdmNode_var())));
    EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->UpdateCurrentSynchronizePartState(m_pState)));
    EXPECT_EQ(KDN_TRANSACTION_STATUS_WAITING_FOR_USER, Status());
    CATDlgDialog* pDialog = CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog");
    ASSERT_NE(nullptr, pDialog);
    EXPECT_EQ(Case.pcName, CATDlgWidgetDriver::ShownValue(CATDlgWidgetDriver::FindWidget(pDialog, "sy_name")));
    EXPECT_EQ(Case.pcPart, CATDlgWidgetDriver::ShownValue(CATDlgWidgetDriver::FindWidget(pDialog, "sy_part")));
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
    DropState();
  }
}

// Values the user gave the file's dialog before (kept by the run for the
// file) win over those of the duplicate's sources when the dialog opens
// again.
TEST_F(SyncMgrCTest, SavedValuesWinOverThoseOfTheDuplicatesSources) {
  ASSERT_EQ("ok", kdn_test::Outcome(kdn_sync_test::ReadPdmTree(
                      kdn_sync_test::ReadPdmTreeText("DX (CATDrawing file D.CATDrawing, @sy_name=drawing-name)\n"
                                                     "PX (SyncPart, pn=PX-1, @sy_part=part-1)\n"))));
  ASSERT_EQ(S_OK, m_spCtx->SetSourcePdmNodesForDuplicate(Node("PX"), Node("DX"), FALSE, FALSE));
  for (const bool bSaved : {false, true}) {
    SCOPED_TRACE(bSaved ? "values saved" : "nothing saved");
    ASSERT_NO_FATAL_FAILURE(State());
    Lend();
    ASSERT_EQ(S_OK, m_pState->SetDialogToUserInfo(TRUE, ""));
    EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->UpdateCurrentSynchronizePartState(m_pState)));
    KDNCreateClassAttrsDialog* pDialog =
        dynamic_cast<KDNCreateClassAttrsDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
    ASSERT_NE(nullptr, pDialog);
    EXPECT_EQ(bSaved ? "typed-name" : "drawing-name",
              CATDlgWidgetDriver::ShownValue(CATDlgWidgetDriver::FindWidget(pDialog, "sy_name")));
    if (!bSaved) {
      // What the user typed, kept for the file as the run keeps it.
      ASSERT_EQ(S_OK, CATDlgWidgetDriver::Type(CATDlgWidgetDriver::FindWidget(pDialog, "sy_name"), "typed-name"));
      ASSERT_EQ(S_OK, CATDlgWidgetDriver::Commit());
      KDNIInfoNode_var spValues;
      ASSERT_EQ(S_OK, KDNDialogUtil::AttrValsDlgToInfoNode(pDialog->GetFormAttrListCont(), &spValues));
      KDNMainPsnNodeForSync* pMain = nullptr;
      ASSERT_EQ(S_OK, m_pState->GetMainPsnNodeForSyncPtr(&pMain));
      CATUnicodeString usFileId;
      ASSERT_EQ(S_OK, pMain->GetCatiaFileIdString(&usFileId));
      ASSERT_EQ(S_OK, m_spCtx->SaveDialogAttrVals(usFileId, spValues, NULL_var));
    }
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    DropState();
  }
}

// The part of a relate-to-part action becomes the part of the node before
// the dialog is filled; in BOM mode without a dynamic-dialog method the
// dialog is the one for that PDM part (as for a part already in PDM).
TEST_F(SyncMgrCTest, ThePdmPartOfTheNodeFillsTheDialogInAdvance) {
  ASSERT_EQ("ok", kdn_test::Outcome(kdn_sync_test::ReadPdmTree(
                      kdn_sync_test::ReadPdmTreeText("PX (SyncPart, pn=PX-1, @sy_part=part-1)\n"))));
  for (const bool bRelateToPart : {true, false}) {
    SCOPED_TRACE(bRelateToPart ? "relate to part" : "part in PDM");
    ASSERT_NO_FATAL_FAILURE(State());
    Lend();
    KDNMainPsnNodeForSync* pMain = nullptr;
    ASSERT_EQ(S_OK, m_pState->GetMainPsnNodeForSyncPtr(&pMain));
    if (bRelateToPart)
      ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetRelateToPartInformation(KDNIPdmObjNode_var(Node("PX")),
                                                                  KDNIPdmObjNode_var(), CATListValCATBaseUnknown_var()));
    else
      ASSERT_EQ(S_OK, pMain->SetPartPdmNode(Node("PX")));
    ASSERT_EQ(S_OK, m_pState->SetDialogToUserInfo(TRUE, ""));
    EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->UpdateCurrentSynchronizePartState(m_pState)));
    KDNGlobVarsUtil::ClearRelateToPartInformation();
    EXPECT_EQ(KDN_TRANSACTION_STATUS_WAITING_FOR_USER, Status());
    KDNPdmNodeForSync* pPartRecord = nullptr;
    ASSERT_EQ(S_OK, pMain->GetPdmNodesForSync(&pPartRecord, nullptr));
    EXPECT_TRUE(pPartRecord->PdmNodeExists());
    CATDlgDialog* pDialog = CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog");
    ASSERT_NE(nullptr, pDialog);
    EXPECT_EQ("part-1", CATDlgWidgetDriver::ShownValue(CATDlgWidgetDriver::FindWidget(pDialog, "sy_part")));
    // The dialog first opened was replaced: one is left.
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
    DropState();
  }
}

// The server asks for the upload of the part's file with the attributes of a
// class: until the user answers, the create dialog of that class is open for
// the part (titled with it, the server's defaults in it), the state waits
// and the next pass uploads first.
TEST_F(SyncMgrCTest, AnUploadRequestOpensTheCreateDialogOfTheClassFirst) {
  ASSERT_NO_FATAL_FAILURE(State());
  Adopt();
  ASSERT_NO_FATAL_FAILURE(Reply("<catiaFileToUpload>LEAF</catiaFileToUpload><dialogToUser pdmClass=\"SyncItem\">"
                                "<d class=\"SyncItem\"><a name=\"sy_name\">def &amp; ault</a></d></dialogToUser>"));
  const CATBoolean bUserDialogOpened = KDNSyncPartMgrTestAccess::UserDialogOpened(*m_pMgr);
  EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->UpdateCurrentSynchronizePartState(Current())));
  EXPECT_EQ(KDN_TRANSACTION_STATUS_WAITING_FOR_USER, Status());
  EXPECT_TRUE(KDNSyncPartMgrTestAccess::CallUpdateAfter(*m_pMgr));
  EXPECT_FALSE(KDNSyncPartMgrTestAccess::RequestedFileUploaded(*m_pMgr));
  EXPECT_EQ(bUserDialogOpened, KDNSyncPartMgrTestAccess::UserDialogOpened(*m_pMgr));
  KDNCreateClassAttrsDialog* pDialog =
      dynamic_cast<KDNCreateClassAttrsDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
  ASSERT_NE(nullptr, pDialog);
  EXPECT_EQ(KDNCreateClassAttrsDialog::CREATE_OBJECT, pDialog->GetCreationType());
  EXPECT_EQ("SyncItem", pDialog->GetInternalClassName().ConvertToStdString());
  EXPECT_EQ("PDM attributes of LEAF", pDialog->GetTitle().ConvertToStdString());
  EXPECT_EQ("def & ault", CATDlgWidgetDriver::ShownValue(CATDlgWidgetDriver::FindWidget(pDialog, "sy_name")));
  KDNMainPsnNodeForSync* pMain = nullptr;
  ASSERT_EQ(S_OK, Current()->GetMainPsnNodeForSyncPtr(&pMain));
  EXPECT_EQ(static_cast<KDNCatiaNodeForSync*>(pMain), pDialog->GetDialogCatiaNodeForSync());

  // A class the schema does not know: the dialog's build tells why and ends
  // it, and the transaction fails for want of a dialog; nothing waits.
  CloseSyncDialogs();
  CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_NO_FATAL_FAILURE(Reply("<catiaFileToUpload>LEAF</catiaFileToUpload><dialogToUser pdmClass=\"NoSuchClass\">"
                                "<d class=\"NoSuchClass\"/></dialogToUser>"));
  const std::string Outcome = kdn_test::Outcome(m_pMgr->UpdateCurrentSynchronizePartState(Current()));
  EXPECT_EQ(0u, Outcome.find("KDNMessageUtil.SyncDialogNotOpened")) << Outcome;
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
  EXPECT_FALSE(CATDlgNotifyDriver::TakeShownBoxes().empty()) << "the build told why";
}

// The user's answer to the create dialog of a requested upload goes up with
// the file in the next pass: a refused upload keeps the answer and the state
// waiting, so that a later pass tries again; an upload that goes through
// clears the answer, and the transaction works on.
TEST_F(SyncMgrCTest, TheAnswerForARequestedUploadGoesUpWithTheFile) {
  ASSERT_NO_FATAL_FAILURE(State());
  Adopt();
  ASSERT_NO_FATAL_FAILURE(Reply("<catiaFileToUpload>LEAF</catiaFileToUpload><dialogToUser pdmClass=\"SyncItem\">"
                                "<d class=\"SyncItem\"/></dialogToUser>"));
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->UpdateCurrentSynchronizePartState(Current())));
  ASSERT_FALSE(KDNSyncPartMgrTestAccess::RequestedFileUploaded(*m_pMgr));
  CloseSyncDialogs();
  CATListValCATUnicodeString Names, Values;
  Names.Append("sy_name");
  Values.Append("A&B");
  ASSERT_EQ(S_OK, Current()->SetDialogFromUserAttributes(Names, Values));

  m_pPeer->SetControl("[CreateItem]\nerror = refused\n");
  EXPECT_TRUE(FAILED(m_pMgr->UpdateCurrentSynchronizePartState(Current())));
  CATError::CATCleanLastError();
  EXPECT_EQ(KDN_TRANSACTION_STATUS_WAITING_FOR_USER, Status());
  EXPECT_FALSE(KDNSyncPartMgrTestAccess::RequestedFileUploaded(*m_pMgr));
  CATListValCATUnicodeString KeptNames, KeptValues;
  ASSERT_EQ(S_OK, Current()->GetDialogFromUserAttributes(&KeptNames, &KeptValues));
  EXPECT_EQ(1, KeptNames.Size()) << "the answer is kept for another try";

  m_pPeer->SetControl("");
  m_pPeer->SetResponse("CreateItem", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                     "name=\"createItem\">" +
                                         kdn_response_xml::ObjectXml(
                                             "NEW-1", "SyncCad",
                                             kdn_response_xml::KdnInfoXml({{"CatiaFileName", "LEAF.CATPart"},
                                                                           {"KdnPdmFileObjInfo", "LEAF/SyncCad"},
                                                                           {"KdnIsEditAllowed", "true"},
                                                                           {"KdnHasFile", "true"},
                                                                           {"CatiaPartNumber", "LEAF"}})) +
                                         "</function></response>");
  EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->UpdateCurrentSynchronizePartState(Current())));
  EXPECT_EQ(KDN_TRANSACTION_STATUS_WORKING, Status());
  EXPECT_TRUE(KDNSyncPartMgrTestAccess::RequestedFileUploaded(*m_pMgr));
  CATListValCATUnicodeString LeftNames, LeftValues;
  ASSERT_EQ(S_OK, Current()->GetDialogFromUserAttributes(&LeftNames, &LeftValues));
  EXPECT_EQ(0, LeftNames.Size());
  EXPECT_EQ(0, LeftValues.Size());
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
}

// A file the server asks for without a dialog goes up at once without any
// answer: no dialog is opened, the run no longer counts as one whose user
// saw a dialog, and the transaction's status stays as the reply left it.
TEST_F(SyncMgrCTest, AFileRequestAloneIsUploadedWithoutADialog) {
  ASSERT_NO_FATAL_FAILURE(State());
  Adopt();
  ASSERT_NO_FATAL_FAILURE(Reply("<catiaFileToUpload>LEAF</catiaFileToUpload>", "WORKING"));
  KDNSyncPartMgrTestAccess::UserDialogOpened(*m_pMgr) = TRUE;
  m_pPeer->SetResponse("CreateItem", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                     "name=\"createItem\">" +
                                         kdn_response_xml::ObjectXml(
                                             "NEW-1", "SyncCad",
                                             kdn_response_xml::KdnInfoXml({{"CatiaFileName", "LEAF.CATPart"},
                                                                           {"KdnPdmFileObjInfo", "LEAF/SyncCad"},
                                                                           {"KdnIsEditAllowed", "true"},
                                                                           {"KdnHasFile", "true"},
                                                                           {"CatiaPartNumber", "LEAF"}})) +
                                         "</function></response>");
  EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->UpdateCurrentSynchronizePartState(Current())));
  EXPECT_EQ(KDN_TRANSACTION_STATUS_WORKING, Status());
  EXPECT_FALSE(KDNSyncPartMgrTestAccess::UserDialogOpened(*m_pMgr));
  EXPECT_FALSE(KDNSyncPartMgrTestAccess::CallUpdateAfter(*m_pMgr));
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
  bool bRegistered = false;
  for (const auto& Entry : m_pPeer->Journal())
    for (const auto& Request : Entry.requests)
      if (Request.text.find("\"createItem\"") != std::string::npos) bRegistered = true;
  EXPECT_TRUE(bRegistered) << "the file was registered";
}

// A class the server names without a file to upload: its create dialog for
// the part, and the state waits.
TEST_F(SyncMgrCTest, ACreateRequestOpensTheDialogOfThatClass) {
  ASSERT_NO_FATAL_FAILURE(State());
  Adopt();
  ASSERT_NO_FATAL_FAILURE(Reply("<dialogToUser pdmClass=\"SyncItem\"><d class=\"SyncItem\"/></dialogToUser>"));
  EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->UpdateCurrentSynchronizePartState(Current())));
  EXPECT_EQ(KDN_TRANSACTION_STATUS_WAITING_FOR_USER, Status());
  EXPECT_TRUE(KDNSyncPartMgrTestAccess::UserDialogOpened(*m_pMgr));
  EXPECT_TRUE(KDNSyncPartMgrTestAccess::RequestedFileUploaded(*m_pMgr));
  KDNCreateClassAttrsDialog* pDialog =
      dynamic_cast<KDNCreateClassAttrsDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
  ASSERT_NE(nullptr, pDialog);
  EXPECT_EQ(KDNCreateClassAttrsDialog::CREATE_OBJECT, pDialog->GetCreationType());
  EXPECT_EQ("SyncItem", pDialog->GetInternalClassName().ConvertToStdString());
}

// The user's answer goes to the state as typed, the state is WORKING when
// the run resumes, and the part's next request carries the answer, each
// value escaped once.
TEST_F(SyncMgrCTest, TheAnswerGoesWithTheNextRequestEscapedOnce) {
  ASSERT_NO_FATAL_FAILURE(State());
  Adopt();
  ASSERT_NO_FATAL_FAILURE(Reply("<dialogToUser pdmClass=\"SyncItem\"><d class=\"SyncItem\"/></dialogToUser>"));
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->UpdateCurrentSynchronizePartState(Current())));
  CATDlgDialog* pDialog = CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog");
  ASSERT_NE(nullptr, pDialog);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Type(CATDlgWidgetDriver::FindWidget(pDialog, "sy_name"), "A&B <c>"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Commit());
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
  CATListValCATUnicodeString Names, Values;
  ASSERT_EQ(S_OK, Current()->GetDialogFromUserAttributes(&Names, &Values));
  ASSERT_EQ(1, Names.Size());
  EXPECT_EQ("sy_name", Names[1].ConvertToStdString());
  EXPECT_EQ("A&B <c>", Values[1].ConvertToStdString());
  CATUnicodeString usRequest;
  ASSERT_EQ("ok", kdn_test::Outcome(Current()->ToXml(&usRequest, TRUE, FALSE)));
  const std::string Request = usRequest.ConvertToStdString();
  EXPECT_NE(std::string::npos, Request.find("A&amp;B &lt;c&gt;")) << Request;
  EXPECT_EQ(std::string::npos, Request.find("&amp;amp;")) << Request;
}

// Outside BOM mode a part whose file is in PDM already waits for the
// register dialogs of its auxiliary files; with none left to ask about the
// transaction fails, nothing waits for the user.
TEST_F(SyncMgrCTest, APendingAuxiliaryDialogWithoutAFileToAskAboutFailsTheTransaction) {
  Session({{"UseBomPartStructure", "false"}, {"CATPartType", "SyncCad"}});
  ASSERT_NO_FATAL_FAILURE(State());
  Adopt();
  ASSERT_NO_FATAL_FAILURE(Reply("<dialogToUser pdmClass=\"\"><d/></dialogToUser>"));
  // (The failure ends the transaction in the pass that called.)
  EXPECT_TRUE(FAILED(m_pMgr->UpdateCurrentSynchronizePartState(Current())));
  CATError::CATCleanLastError();
  EXPECT_FALSE(KDNSyncPartMgrTestAccess::UserDialogOpened(*m_pMgr));
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNAuxNodeCreateDialog"));
}

// The same with an auxiliary drawing still to be asked about: its
// auxiliary-node dialog opens for the drawing (labelled with the drawing's
// file name) and the state waits for the user; the part gets no dialog.
TEST_F(SyncMgrCTest, APendingAuxiliaryDrawingGetsTheAuxiliaryNodeDialog) {
  KDNAuxDrwNodeForSync* pDrawingNode = nullptr;
  ASSERT_NO_FATAL_FAILURE(RunWithPendingAuxiliaryDrawing(&pDrawingNode));
  EXPECT_TRUE(KDNSyncPartMgrTestAccess::UserDialogOpened(*m_pMgr));
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
  KDNAuxNodeCreateDialog* pDialog =
      dynamic_cast<KDNAuxNodeCreateDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNAuxNodeCreateDialog"));
  ASSERT_NE(nullptr, pDialog);
  KDNCatiaNodeForSync* pNode = nullptr;
  EXPECT_EQ(S_OK, pDialog->GetCatiaNodeForSyncPtr("test", &pNode));
  EXPECT_EQ(pDrawingNode, pNode);
  CATUnicodeString usDrawingName;
  ASSERT_EQ(S_OK, pDrawingNode->GetIdentifyingCatiaAttributeValue(&usDrawingName));
  EXPECT_EQ(usDrawingName.ConvertToStdString(), pDialog->GetCreatePartnumber().ConvertToStdString());
  EXPECT_NE(nullptr, CATDlgWidgetDriver::FindWidget(pDialog, usDrawingName.ConvertToStdString()));
  EXPECT_FALSE(pDrawingNode->DialogInformationIsSet(nullptr));

  // OK writes the drawing's answer and hands the run back.
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Type(CATDlgWidgetDriver::FindWidget(pDialog, "sy_name"), "D&1"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Commit());
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
  EXPECT_TRUE(pDrawingNode->DialogInformationIsSet(nullptr));
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
}

// Which node tells the CATIA side of a part waiting for an auxiliary file's
// dialog: the first auxiliary file still to be asked about, unless the
// schema switches that off with "DisableCreateAuxFileFix" "true"; then the
// part itself. The auxiliary file's dialog opens either way.
class SyncMgrCAuxFixTest : public SyncMgrCTest, public ::testing::WithParamInterface<const char*> {
 protected:
  std::string MoreSettings() const override {
    return *GetParam() ? std::string("<setting name=\"DisableCreateAuxFileFix\" value=\"") + GetParam() + "\"/>" : "";
  }
};

TEST_P(SyncMgrCAuxFixTest, ThePendingAuxiliaryFileTellsItsSideUnlessTheSchemaSaysNo) {
  const bool bFixOff = std::string(GetParam()) == "true";
  KDNAuxDrwNodeForSync* pDrawingNode = nullptr;
  ASSERT_NO_FATAL_FAILURE(RunWithPendingAuxiliaryDrawing(&pDrawingNode));
  KDNAuxNodeCreateDialog* pDialog =
      dynamic_cast<KDNAuxNodeCreateDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNAuxNodeCreateDialog"));
  ASSERT_NE(nullptr, pDialog);
  KDNCatiaNodeForSync* pNode = nullptr;
  EXPECT_EQ(S_OK, pDialog->GetCatiaNodeForSyncPtr("test", &pNode));
  EXPECT_EQ(pDrawingNode, pNode);
  // The part's own values, or the drawing's document alone (a drawing
  // that is no main node has no product to tell them).
  EXPECT_EQ(bFixOff ? "LEAF" : "", UpdInfo(usUPDINFO_DLG_CADPARTNUMBER));
  EXPECT_EQ(bFixOff ? "LEAF.CATPart" : "", UpdInfo(usUPDINFO_DLG_CADFILENAME));
  EXPECT_EQ(bFixOff ? "CATPart" : "CATDrawing", UpdInfo(usUPDINFO_DLG_MAIN_FILE_TYPE));
}

INSTANTIATE_TEST_SUITE_P(Setting, SyncMgrCAuxFixTest, ::testing::Values("", "false", "true"));

// A drawing's register dialog is the auxiliary-node dialog. Where the
// drawing's class has no register form it cannot be built: the transaction
// fails with a message, nothing waits for the user; the drawing's own
// values are in the context.
TEST_F(SyncMgrCTest, ARequestEndingWithoutADialogFailsTheTransactionWithAMessage) {
  ASSERT_NO_FATAL_FAILURE(State(true));
  Lend();
  ASSERT_EQ(S_OK, m_pState->SetDialogToUserInfo(TRUE, ""));
  const std::string Outcome = kdn_test::Outcome(m_pMgr->UpdateCurrentSynchronizePartState(m_pState));
  EXPECT_EQ(0u, Outcome.find("KDNMessageUtil.SyncDialogNotOpened")) << Outcome;
  EXPECT_EQ(KDN_TRANSACTION_STATUS_WORKING, Status());
  EXPECT_FALSE(KDNSyncPartMgrTestAccess::UserDialogOpened(*m_pMgr));
  EXPECT_FALSE(KDNSyncPartMgrTestAccess::CallUpdateAfter(*m_pMgr));
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNAuxNodeCreateDialog"));
  EXPECT_EQ("", UpdInfo(usUPDINFO_DLG_CADPARTNUMBER));
  EXPECT_EQ("", UpdInfo(usUPDINFO_DLG_ISBOM));
  EXPECT_NE("", UpdInfo(usUPDINFO_DLG_CADFILENAME));
}

// A drawing of a class with a register form: its auxiliary-node dialog
// opens for the main node and the state waits; the dialog context is not
// reset for it.
TEST_F(SyncMgrCTest, ADrawingsRegisterDialogIsTheAuxiliaryNodeDialog) {
  Session({{"UseBomPartStructure", "true"}, {"CATPartType", "SyncCad"}, {"CATDrawingType", "SyncCad"}});
  ASSERT_NO_FATAL_FAILURE(State(true));
  Lend();
  ASSERT_EQ(S_OK, m_pState->SetDialogToUserInfo(TRUE, ""));
  ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_INFO_CONTEXT, "Kept"));
  EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->UpdateCurrentSynchronizePartState(m_pState)));
  EXPECT_EQ(KDN_TRANSACTION_STATUS_WAITING_FOR_USER, Status());
  EXPECT_TRUE(KDNSyncPartMgrTestAccess::UserDialogOpened(*m_pMgr));
  KDNAuxNodeCreateDialog* pDialog =
      dynamic_cast<KDNAuxNodeCreateDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNAuxNodeCreateDialog"));
  ASSERT_NE(nullptr, pDialog);
  KDNMainPsnNodeForSync* pMain = nullptr;
  ASSERT_EQ(S_OK, m_pState->GetMainPsnNodeForSyncPtr(&pMain));
  KDNCatiaNodeForSync* pNode = nullptr;
  EXPECT_EQ(S_OK, pDialog->GetCatiaNodeForSyncPtr("test", &pNode));
  EXPECT_EQ(pMain, pNode);
  EXPECT_NE("Init", UpdInfo(usUPDINFO_DLG_INFO_CONTEXT));
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
}

// A BOM part that is a drawing holds one auxiliary node for its drawing:
// a rebuild replaces it with the node it builds instead of adding a second.
TEST_F(SyncMgrCTest, ARebuiltDrawingKeepsOneAuxiliaryNodeTheNewOne) {
  Session({{"UseBomPartStructure", "true"}, {"CATPartType", "SyncCad"}, {"CATDrawingType", "SyncCad"}});
  ASSERT_NO_FATAL_FAILURE(State(true));
  CATListPtrKDNCatiaNodeForSync* pDrawings = nullptr;
  ASSERT_EQ(S_OK, m_pState->GetAuxDrwNodesForSyncPtrs(&pDrawings));
  ASSERT_EQ(1, pDrawings->Size());
  const KDNCatiaNodeForSync* pFirst = (*pDrawings)[1];
  // The node of another drawing stays beside it.
  CATDocument* pOther = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATDrawing", pOther));
  KDNAuxDrwNodeForSync* pOtherNode = new KDNAuxDrwNodeForSync(m_spCtx);
  ASSERT_EQ(S_OK, pOtherNode->BuildFromCatDrw(CATIEditor_var(pOther)));
  pDrawings->InsertAt(1, pOtherNode);
  ASSERT_EQ(S_OK, m_pState->RebuildStructure());
  ASSERT_EQ(2, pDrawings->Size());
  EXPECT_EQ(pOtherNode, (*pDrawings)[1]);
  EXPECT_NE(pFirst, (*pDrawings)[2]) << "the node of the second build";
  CATDocumentServices::Remove(*pOther);
}

// With a dynamic-dialog server method in the schema the server is asked,
// told the CATIA side of the part (each value escaped once in the request);
// its form is the one the dialog shows and keeps.
class SyncMgrCDynamicTest : public SyncMgrCTest {
 protected:
  void SetUp() override {
    SyncMgrCTest::SetUp();
    if (HasFatalFailure()) return;
    kdn_current_schema_test::SchemaXml Xml;
    Xml.SetAttribute("dynDlgServerMethod", "KDN_DynDialog");
    Xml.Add("<sessionSettings/>");
    Xml.Add(Switches());
    ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));
  }
  // The state asks for its dialog; the server answers with its own form.
  // The text of the request it was sent ("" when none was).
  std::string AskTheServer() {
    EXPECT_EQ(S_OK, m_pState->SetDialogToUserInfo(TRUE, ""));
    m_pPeer->SetResponse("CallServerMethod",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"callServerMethod\"/>"
                         "<dialogs><dialog key=\"Primary\" class=\"\"><form name=\"FromServer\"/></dialog></dialogs>"
                         "</response>");
    EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->UpdateCurrentSynchronizePartState(m_pState)));
    const auto Journal = m_pPeer->Journal();
    if (Journal.empty() || Journal.back().requests.empty()) {
      ADD_FAILURE() << "no request sent";
      return "";
    }
    return Journal.back().requests[0].text;
  }
};

TEST_F(SyncMgrCDynamicTest, TheServersFormIsShownAndItsRequestCarriesTheValuesEscapedOnce) {
  ASSERT_NO_FATAL_FAILURE(State());
  Lend();
  ASSERT_EQ(S_OK, CATIPrdProperties_var(Leaf())->SetNomenclature("N&<1>\"'"));
  const std::string Request = AskTheServer();
  EXPECT_EQ(KDN_TRANSACTION_STATUS_WAITING_FOR_USER, Status());
  EXPECT_NE(std::string::npos, Request.find("CadNomenclature=\"N&amp;&lt;1&gt;&quot;&apos;\"")) << Request;
  EXPECT_NE(std::string::npos, Request.find("Ctx-DynDlg-Server=\"PdmUpdate\"")) << Request;
  EXPECT_EQ(std::string::npos, Request.find("&amp;amp;")) << Request;

  KDNCreateClassAttrsDialog* pDialog =
      dynamic_cast<KDNCreateClassAttrsDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
  ASSERT_NE(nullptr, pDialog);
  KDNSchemaForm* pShown = nullptr;
  ASSERT_EQ(S_OK, pDialog->GetSavedSchemaFormPtr(&pShown));
  ASSERT_NE(nullptr, pShown);
  EXPECT_EQ("FromServer", pShown->GetName().ConvertToStdString());
}

// Values the server's method sends for the dialog win over those of a
// duplicated file: the sources of the duplicate then fill nothing; without
// values of the server the duplicated file fills the form.
TEST_F(SyncMgrCDynamicTest, TheServersValuesWinOverThoseOfADuplicatedFile) {
  ASSERT_EQ("ok", kdn_test::Outcome(kdn_sync_test::ReadPdmTree(
                      kdn_sync_test::ReadPdmTreeText("DX (CATDrawing file D.CATDrawing, @sy_name=drawing-name)\n"
                                                     "PX (SyncPart, pn=PX-1, @sy_part=part-1)\n"))));
  for (const bool bServerValues : {true, false}) {
    SCOPED_TRACE(bServerValues ? "with the server's values" : "without");
    ASSERT_NO_FATAL_FAILURE(State());
    Lend();
    ASSERT_EQ(S_OK, m_spCtx->SetSourcePdmNodesForDuplicate(Node("PX"), Node("DX"), FALSE, FALSE));
    ASSERT_EQ(S_OK, m_pState->SetDialogToUserInfo(TRUE, ""));
    m_pPeer->SetResponse(
        "CallServerMethod",
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"callServerMethod\"/>"
                    "<dialogs><dialog key=\"Primary\" class=\"SyncCad\"><form name=\"Register\">"
                    "<formAttribute name=\"sy_name\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form>") +
            (bServerValues ? "<dlgValues><o><a name=\"sy_name\">server-name</a></o></dlgValues>" : "") +
            "</dialog></dialogs></response>");
    EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->UpdateCurrentSynchronizePartState(m_pState)));
    EXPECT_EQ(KDN_TRANSACTION_STATUS_WAITING_FOR_USER, Status());
    CATDlgDialog* pDialog = CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog");
    ASSERT_NE(nullptr, pDialog);
    EXPECT_EQ(bServerValues ? "server-name" : "drawing-name",
              CATDlgWidgetDriver::ShownValue(CATDlgWidgetDriver::FindWidget(pDialog, "sy_name")));
    CloseSyncDialogs();
    DropState();
  }
}

// The part the file corresponds to is asked for its "Create" form beside the
// file's own; without a part class only the file is asked.
TEST_F(SyncMgrCDynamicTest, TheCorrespondingPartIsAskedForItsCreateFormBesideTheFile) {
  for (const bool bWithPartClass : {true, false}) {
    SCOPED_TRACE(bWithPartClass ? "with a part class" : "without a part class");
    ASSERT_NO_FATAL_FAILURE(State());
    if (!bWithPartClass) {
      KDNMainPsnNodeForSync* pMain = nullptr;
      ASSERT_EQ(S_OK, m_pState->GetMainPsnNodeForSyncPtr(&pMain));
      KDNPdmNodeForSync* pPart = nullptr;
      ASSERT_EQ(S_OK, static_cast<KDNCatiaNodeForSync*>(pMain)->GetPdmNodesForSync(&pPart, nullptr, nullptr));
      *pPart = KDNPdmNodeForSync("partPdmNodeForSync");
    }
    Lend();
    const std::string Request = AskTheServer();
    EXPECT_NE(std::string::npos, Request.find("key= \"Primary\" class= \"SyncCad\" form=\"Register\"")) << Request;
    EXPECT_EQ(bWithPartClass,
              Request.find("key= \"Secondary\" class= \"SyncPart\" form=\"Create\"") != std::string::npos)
        << Request;
    EXPECT_EQ(bWithPartClass, Request.find("\"Secondary\"") != std::string::npos) << Request;
    CloseSyncDialogs();
    DropState();
  }
}

namespace {

// Outside BOM mode, on a part the user added in CATIA (its file not yet in
// PDM, so no auxiliary file waits before it): the part's own register
// dialog opens.
class SyncMgrCNonBomTest : public SyncMgrCTest {
 protected:
  void SetUp() override {
    SyncMgrCTest::SetUp();
    if (HasFatalFailure()) return;
    Session({{"UseBomPartStructure", "false"}, {"CATPartType", "SyncCad"}});
    ASSERT_NO_FATAL_FAILURE(AddNewPart());
    ASSERT_TRUE(!!StateProduct());
  }
  CATIProduct_var StateProduct() const override {
    CATListValCATBaseUnknown_var* pChildren = CATIProduct_var(m_spRoot)->GetChildren();
    CATIProduct_var spNew;
    for (int i = 1; pChildren && i <= pChildren->Size(); ++i) {
      const CATIProduct_var spChild((*pChildren)[i]);
      if (!!spChild && spChild->GetPartNumber() == "NEW") spNew = spChild;
    }
    delete pChildren;
    return spNew;
  }
};

}  // namespace

// A duplicate whose source part is an object of its own (its key is not the
// source file's) makes the new part one of the source part's class: the
// dialog shows that class's part form filled from the source part, and the
// part PDM is asked to create is of that class. A source part that is the
// file itself leaves the part class the file's class calls for.
TEST_F(SyncMgrCNonBomTest, ASourcePartOfItsOwnMakesTheNewPartOneOfItsClass) {
  ASSERT_EQ("ok", kdn_test::Outcome(kdn_sync_test::ReadPdmTree(
                      kdn_sync_test::ReadPdmTreeText("FX (CATPart file SRC.CATPart, @sy_name=source-name)\n"
                                                     "PO (SyncAssyPart, pn=PO-1, @sy_kind=source-kind)\n"))));
  const struct {
    const char* pcCase;
    const char* pcSourcePart;
    const char* pcPartClass;  // of the part to be created
    const char* pcPartField;  // the part form's field shown
    const char* pcPartValue;
    const char* pcOtherField;  // the other part class's field, not shown
  } Cases[] = {{"source part of its own", "PO", "SyncAssyPart", "sy_kind", "source-kind", "sy_part"},
               {"source part is the file", "FX", "SyncPart", "sy_part", "", "sy_kind"}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcCase);
    ASSERT_NO_FATAL_FAILURE(State());
    Lend();
    ASSERT_EQ(S_OK, m_pState->SetDialogToUserInfo(TRUE, ""));
    ASSERT_EQ(S_OK, m_spCtx->SetSourcePdmNodesForDuplicate(Node(Case.pcSourcePart), Node("FX"), FALSE, FALSE));
    ASSERT_EQ(S_OK, m_spCtx->SetTargetPartPdmNodeForDuplicate(CATBaseUnknown_var()));
    EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->UpdateCurrentSynchronizePartState(m_pState)));
    EXPECT_EQ(KDN_TRANSACTION_STATUS_WAITING_FOR_USER, Status());
    CATApplication::MainApplication()->RunUntilIdle();
    EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNAuxNodeCreateDialog"));
    KDNCreateClassAttrsDialog* pDialog =
        dynamic_cast<KDNCreateClassAttrsDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
    ASSERT_NE(nullptr, pDialog);
    EXPECT_EQ(KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, pDialog->GetCreationType());
    EXPECT_EQ("SyncCad", pDialog->GetInternalClassName().ConvertToStdString());
    EXPECT_EQ("source-name", CATDlgWidgetDriver::ShownValue(CATDlgWidgetDriver::FindWidget(pDialog, "sy_name")));
    EXPECT_EQ(Case.pcPartValue,
              CATDlgWidgetDriver::ShownValue(CATDlgWidgetDriver::FindWidget(pDialog, Case.pcPartField)));
    EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindWidget(pDialog, Case.pcOtherField));
    // The part the next request asks PDM to create.
    CATUnicodeString usRequest;
    ASSERT_EQ("ok", kdn_test::Outcome(m_pState->ToXml(&usRequest, TRUE, FALSE)));
    const std::string Request = usRequest.ConvertToStdString();
    EXPECT_NE(std::string::npos, Request.find(std::string("<partPdmNodeForSync pdmStatus=\"NOT_IN_PDM\" pdmClass=\"") +
                                              Case.pcPartClass + "\""))
        << Request;
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
    DropState();
  }
}
