// OK of a CATIA file's register dialog outside the BOM part structure,
// while other files of the transaction still lack their create information:
// the first of them gets its auxiliary-node dialog at once, built with the
// "Register" form of its file class and handed the manager and the node;
// the run is not continued, the state keeps waiting for the user, and the
// register dialog ends without counting as a finished step. A running
// duplicate, no file left to ask about or the BOM part structure go on with
// the run as before; a failing build of the auxiliary dialog is returned
// (shown to the user) and leaves no dialog behind. A drawing related to a
// part may stand for one of the part's drawings: OK asks, and Yes saves it
// over that drawing's file and updates PDM.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CATDlgNotifyDriver.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "KDNAuxNodeCreateDialog.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNSyncToPdmDialogTestFixture.h"

namespace create_class_attrs_aux_test {

// The recording manager, which also hands out the current state's nodes
// (the dialog XML of the BOM part structure goes onto them).
class CcaAuxMgr : public SdlgMgr {
 public:
  HRESULT GetCurrentCatiaNodeForSyncPtrs(KDNMainPsnNodeForSync** ppMain, CATListPtrKDNCatiaNodeForSync** ppAuxPsn,
                                         CATListPtrKDNCatiaNodeForSync** ppAuxDrw,
                                         CATListPtrKDNCatiaNodeForSync** ppAuxCatalog,
                                         CATListPtrKDNCatiaNodeForSync** ppAuxCATProcess, CATBoolean) override {
    if (!m_pState) return E_FAIL;
    if (ppMain && FAILED(m_pState->GetMainPsnNodeForSyncPtr(ppMain))) return E_FAIL;
    if (ppAuxPsn && FAILED(m_pState->GetAuxPsnNodesForSyncPtrs(ppAuxPsn))) return E_FAIL;
    if (ppAuxDrw && FAILED(m_pState->GetAuxDrwNodesForSyncPtrs(ppAuxDrw))) return E_FAIL;
    if (ppAuxCatalog && FAILED(m_pState->GetAuxCatalogNodesForSyncPtrs(ppAuxCatalog))) return E_FAIL;
    if (ppAuxCATProcess && FAILED(m_pState->GetAuxCATProcessNodesForSyncPtrs(ppAuxCATProcess))) return E_FAIL;
    return S_OK;
  }
};

class CreateClassAttrsAux : public SyncToPdmDialogTest {
 protected:
  void SetUp() override {
    SyncToPdmDialogTest::SetUp();
    CcaAuxMgr* pMgr = new CcaAuxMgr();
    pMgr->m_pState = m_pState;
    pMgr->m_pNodeWithoutInfo = m_pMain;
    m_pMgr = pMgr;
    m_spMgr = KDNISynchronizePartManager_var(pMgr);
    pMgr->Release();
    // Two more nodes of the transaction (the leaf's file again and the
    // assembly's), each in a state of its own that owns it.
    for (const CATIProduct_var& spProduct : {Leaf(), CATIProduct_var(m_spRoot)}) {
      KDNSynchronizePartState* pState = new KDNSynchronizePartState(m_spCtx, FALSE);
      ASSERT_EQ(S_OK, pState->BuildStructure(spProduct, CATIEditor_var(), FALSE));
      KDNMainPsnNodeForSync* pNode = nullptr;
      ASSERT_EQ(S_OK, pState->GetMainPsnNodeForSyncPtr(&pNode));
      m_MoreStates.push_back(pState);
      m_Others.push_back(pNode);
    }
    m_pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WAITING_FOR_USER);
    CATDlgNotifyDriver::Reset();
  }
  void TearDown() override {
    while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog("KDNAuxNodeCreateDialog"))
      pLive->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
    CATApplication::MainApplication()->RunUntilIdle();
    CATDlgNotifyDriver::Reset();
    KDNErrorUtil::ForgetError(KDNUserInterfaceUtil::EmptyInfoListDialog());
    SyncToPdmDialogTest::TearDown();
    for (KDNSynchronizePartState* pState : m_MoreStates) delete pState;
  }
  static KDNAuxNodeCreateDialog* LiveAuxDialog() {
    KDNAuxNodeCreateDialog* pLive =
        dynamic_cast<KDNAuxNodeCreateDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNAuxNodeCreateDialog"));
    return pLive && !pLive->IsBeingDestroyed() ? pLive : nullptr;
  }

  std::vector<KDNSynchronizePartState*> m_MoreStates;
  std::vector<KDNMainPsnNodeForSync*> m_Others;
};

TEST_F(CreateClassAttrsAux, TheNextAuxiliaryFileGetsItsDialogInsteadOfTheRunGoingOn) {
  const struct {
    const char* pcName;
    std::vector<std::pair<std::string, std::string>> Session;
    bool bDuplicate;
    int iWaiting;  // files of the transaction still without create information
    bool bAuxDialog;
  } Cases[] = {
      {"outside the BOM part structure", {}, false, 2, true},
      {"non-BOM 3D CAD documents in a BOM session", {{"UseBomPartStructure", "true"}, {"UseNonBom3DCadDocs", "true"}},
       false, 2, true},
      {"a duplicate runs", {}, true, 2, false},
      {"no file waits", {}, false, 0, false},
      {"BOM part structure", {{"UseBomPartStructure", "true"}}, false, 2, false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcName);
    Session({{"CATPartType", "SyncCad"}});
    m_pMgr->m_Calls.clear();
    m_pMgr->m_NodesWithoutInfo.assign(m_Others.begin(), m_Others.begin() + Case.iWaiting);
    m_pMain->ClearDialogInformation();
    m_pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WAITING_FOR_USER);
    KDNCreateClassAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
    ASSERT_EQ(S_OK, Set(pDialog, "sy_name", "Part"));
    // The situation as OK finds it.
    KDNSessionAttrs Attrs = {{"CATPartType", "SyncCad"}};
    for (const auto& Attr : Case.Session) Attrs.push_back(Attr);
    Session(Attrs);
    ASSERT_EQ(S_OK, m_spCtx->SetTargetPartPdmNodeForDuplicate(Case.bDuplicate ? Node("FL") : KDNIPdmNode_var()));
    ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_INFO_CONTEXT, "Kept"));
    // A relate-to-part action waits for the end of the step.
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetRelateToPartInformation(KDNIPdmObjNode_var(Node("PX")), KDNIPdmObjNode_var(),
                                                               CATListValCATBaseUnknown_var()));
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
    // The answer is on the part's node either way, and this dialog ends.
    EXPECT_TRUE(m_pMain->DialogInformationIsSet(nullptr));
    EXPECT_TRUE(pDialog->IsBeingDestroyed());
    EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
    KDNAuxNodeCreateDialog* pAux = LiveAuxDialog();
    // The step is over only when the run goes on: only then is its
    // bookkeeping done (the relate-to-part state goes with it).
    CATBoolean bRelateToPart = FALSE;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetRelateToPartInformation(&bRelateToPart));
    EXPECT_EQ(Case.bAuxDialog, !!bRelateToPart);
    KDNGlobVarsUtil::ClearRelateToPartInformation();
    if (Case.bAuxDialog) {
      // The first waiting file's dialog, shown, for the manager; the run
      // waits for it.
      ASSERT_NE(nullptr, pAux);
      EXPECT_EQ(pAux->GetVisibility(), static_cast<CATULong>(CATDlgShow));
      KDNCatiaNodeForSync* pNode = nullptr;
      EXPECT_EQ(S_OK, pAux->GetCatiaNodeForSyncPtr("test", &pNode));
      EXPECT_EQ(m_Others[0], pNode);
      KDNISynchronizePartManager_var spHandedOver;
      EXPECT_EQ(S_OK, pAux->GetSynchronizeInformation(&spHandedOver));
      EXPECT_TRUE(spHandedOver == m_spMgr);
      EXPECT_EQ("SyncCad", pAux->GetInternalClassName().ConvertToStdString());
      EXPECT_NE(nullptr, CATDlgWidgetDriver::FindWidget(pAux, "sy_name"));
      EXPECT_TRUE(m_pMgr->m_Calls.empty());
      EXPECT_EQ(KDN_TRANSACTION_STATUS_WAITING_FOR_USER, Status());
      // The context of the dialog information became "Init" for the
      // choice of the forms, which takes it.
      EXPECT_EQ("", m_spCtx->GetUpdInfoAttrVal(usUPDINFO_DLG_INFO_CONTEXT, nullptr).ConvertToStdString());
    } else {
      EXPECT_EQ(nullptr, pAux);
      EXPECT_EQ((std::vector<std::string>{"continue, status 4"}), m_pMgr->m_Calls);
      EXPECT_EQ("Kept", m_spCtx->GetUpdInfoAttrVal(usUPDINFO_DLG_INFO_CONTEXT, nullptr).ConvertToStdString());
    }
    if (pAux) pAux->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// The waiting file is the assembly, whose class has no "Register" form: the
// auxiliary dialog cannot be built. The failure reaches the user, no dialog
// is left (shown or hidden), the run is not continued and the register
// dialog stays open for another try.
TEST_F(CreateClassAttrsAux, AnAuxiliaryDialogThatCannotBeBuiltLeavesNoDialog) {
  Session({{"CATPartType", "SyncCad"}, {"CATProductType", "SyncItem"}});
  m_pMgr->m_NodesWithoutInfo = {m_Others[1]};
  KDNCreateClassAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNAuxNodeCreateDialog"));
  EXPECT_FALSE(pDialog->IsBeingDestroyed());
  EXPECT_TRUE(m_pMgr->m_Calls.empty());
  EXPECT_EQ(KDN_TRANSACTION_STATUS_WAITING_FOR_USER, Status());
  // The failure is told once, by the dialog that could not be built.
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(1u, Boxes.size() + m_pGlobal->m_InfoList.size()) << InfoList();
  if (!Boxes.empty())
    EXPECT_NE(std::string::npos, Boxes[0].text.ConvertToStdString().find("no form \"Register\""))
        << Boxes[0].text.ConvertToStdString();
}

// A register dialog with the file's form and the part's form: OK puts both
// forms' XML on the part's node, for the next synchronisation request. In
// the BOM part structure the part's form comes first, outside it the file's
// form.
TEST_F(CreateClassAttrsAux, BothFormsGoOntoThePartsNodeInTheOrderOfTheStructure) {
  KDNSchemaForm* pFileForm = nullptr;
  KDNSchemaForm* pPartForm = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("SyncCad", "Register", &pFileForm));
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("SyncPart", "Create", &pPartForm));
  ASSERT_NE(nullptr, pFileForm);
  ASSERT_NE(nullptr, pPartForm);
  for (const bool bBom : {false, true}) {
    SCOPED_TRACE(bBom ? "BOM part structure" : "outside the BOM part structure");
    Session({{"CATPartType", "SyncCad"}});
    m_pMgr->m_Calls.clear();
    m_pMgr->m_NodesWithoutInfo.clear();
    m_pMain->ClearDialogInformation();
    m_pState->SetTransactionStatus(KDN_TRANSACTION_STATUS_WAITING_FOR_USER);
    KDNCreateClassAttrsDialog* pDialog =
        new KDNCreateClassAttrsDialog("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, "test", m_spCtx);
    ASSERT_EQ(S_OK, pDialog->SetCatiaNodeForSyncPtr("test", m_pMain));
    ASSERT_EQ("ok", kdn_test::Outcome(pDialog->SetSynchronizeInformation(m_spMgr, NULL_var)));
    ASSERT_EQ("ok", kdn_test::Outcome(pDialog->Build(pFileForm, TRUE, NULL_var, NULL_var, nullptr, nullptr,
                                                     pPartForm, NULL_var, NULL_var)));
    pDialog->SetVisibility(CATDlgShow);
    ASSERT_EQ(S_OK, Set(pDialog, "sy_name", "FileFormValue"));
    ASSERT_EQ(S_OK, Set(pDialog, "sy_number", "PartFormValue"));
    KDNSessionAttrs Attrs = {{"CATPartType", "SyncCad"}};
    if (bBom) Attrs.push_back({"UseBomPartStructure", "true"});
    Session(Attrs);
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
    CATBoolean bTwoDialogs = FALSE;
    EXPECT_TRUE(m_pMain->DialogInformationIsSet(&bTwoDialogs));
    EXPECT_TRUE(bTwoDialogs);
    CATUnicodeString usXml;
    ASSERT_EQ(S_OK, m_pMain->ToXml(&usXml));
    const std::string Xml = usXml.ConvertToStdString();
    const size_t iFile = Xml.find("FileFormValue");
    const size_t iPart = Xml.find("PartFormValue");
    ASSERT_NE(std::string::npos, iFile) << Xml;
    ASSERT_NE(std::string::npos, iPart) << Xml;
    EXPECT_EQ(bBom, iPart < iFile) << Xml;
    EXPECT_EQ((std::vector<std::string>{"continue, status 4"}), m_pMgr->m_Calls);
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// With the schema's dynamic-dialog method the server supplies the waiting
// file's form and values ("Primary", asked once); the auxiliary dialog shows
// and keeps that form, the run still waits.
TEST_F(CreateClassAttrsAux, TheServersFormForTheWaitingFileIsTheAuxiliaryDialogs) {
  m_pMgr->m_NodesWithoutInfo = {m_Others[0]};
  KDNCreateClassAttrsDialog* pDialog = Open("", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE);
  KDNSchema* pSchema = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema));
  ASSERT_NE(nullptr, pSchema);
  pSchema->GetDynDlgServerMethod() = "TST_DynDialog";
  m_pPeer->SetResponse("CallServerMethod",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"callServerMethod\"/>"
                       "<dialogs><dialog key=\"Primary\" class=\"SyncCad\"><form name=\"FromServer\">"
                       "<formAttribute name=\"sy_name\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
                       "</form><dlgValues><o><a name=\"sy_name\">from server</a></o></dlgValues></dialog></dialogs>"
                       "</response>");
  const size_t iCallsBefore = m_pPeer->Journal().size();
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
  EXPECT_EQ(iCallsBefore + 1, m_pPeer->Journal().size());
  KDNAuxNodeCreateDialog* pAux = LiveAuxDialog();
  ASSERT_NE(nullptr, pAux);
  KDNSchemaForm* pShown = nullptr;
  ASSERT_EQ(S_OK, pAux->GetSavedSchemaFormPtr(&pShown));
  ASSERT_NE(nullptr, pShown);
  EXPECT_EQ("FromServer", pShown->GetName().ConvertToStdString());
  EXPECT_EQ("from server", CATDlgWidgetDriver::ShownValue(CATDlgWidgetDriver::FindWidget(pAux, "sy_name")));
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
  EXPECT_TRUE(m_pMgr->m_Calls.empty());
  pSchema->GetDynDlgServerMethod() = "";
}

// A new drawing related to a part whose auxiliary drawings include one with
// the identifying values entered: OK asks whether that drawing is to be
// overwritten. Yes saves the dialog's drawing in the exchange folder under
// the existing drawing's file name, runs Update PDM and closes the dialog
// without creating anything; No cancels the dialog and nothing is saved,
// updated or created.
TEST_F(CreateClassAttrsAux, ARelatedDrawingWithTheEnteredValuesIsOverwrittenOnlyOnYes) {
  const struct {
    const char* pcName;
    CATDlgNotifyDriver::Answer Answer;
    bool bSaved;
  } Cases[] = {{"yes", CATDlgNotifyDriver::Yes, true}, {"no", CATDlgNotifyDriver::No, false}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcName);
    Session({{"CATPartType", "SyncCad"}, {"IdentifyingAttributes", "sy_name"}, {"IdentifyingAttributes2D", "sy_name"}, {"CATDrawingType", "CATDrawing"}});
    ASSERT_EQ("ok", kdn_test::Outcome(kdn_sync_test::ReadPdmTree(kdn_sync_test::ReadPdmTreeText(
                        "PR (SyncPart)\nDR (CATDrawing file DR.CATDrawing, @sy_name=D-7)\n"))));
    std::remove(ExMapFile("DR.CATDrawing").c_str());
    CATListValCATBaseUnknown_var Drawings;
    Drawings.Append(CATBaseUnknown_var(Node("DR")));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetRelateToPartInformation(KDNIPdmObjNode_var(Node("PR")), KDNIPdmObjNode_var(),
                                                               Drawings));
    m_pMgr->m_Calls.clear();
    m_pMgr->m_pNodeWithoutInfo = NewDrawingNode();
    ASSERT_TRUE(m_pNewDrawing && CATIEditor_var(m_pNewDrawing)->GetEditor()->CreateDefaultWindow());
    ASSERT_EQ(S_OK, m_pState->SetDialogToUserInfo(TRUE, "SyncCad"));
    KDNCreateClassAttrsDialog* pDialog =
        new KDNCreateClassAttrsDialog("SyncCad", KDNCreateClassAttrsDialog::CREATE_OBJECT, "test", m_spCtx);
    ASSERT_EQ("ok", kdn_test::Outcome(pDialog->SetSynchronizeInformation(m_spMgr, NULL_var)));
    KDNSchemaForm* pPartForm = nullptr;
    ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("SyncPart", "Create", &pPartForm));
    ASSERT_EQ("ok", kdn_test::Outcome(pDialog->Build(nullptr, FALSE, NULL_var, NULL_var, nullptr, nullptr, pPartForm,
                                                     NULL_var, NULL_var)));
    pDialog->SetVisibility(CATDlgShow);
    ASSERT_EQ(S_OK, Set(pDialog, "sy_name", "D-7"));
    CATDlgNotifyDriver::Reset();
    CATDlgNotifyDriver::QueueAnswer(Case.Answer);
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
    const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
    ASSERT_FALSE(Boxes.empty());
    EXPECT_NE(std::string::npos, kdn_test::Narrow(Boxes[0].text).find("replace that drawing"))
        << kdn_test::Narrow(Boxes[0].text);
    // Yes runs Update PDM at once, which here finds the drawing's PDM file
    // read-only and says so.
    ASSERT_EQ(Case.bSaved ? 2u : 1u, Boxes.size());
    if (Case.bSaved) EXPECT_NE(std::string::npos, kdn_test::Narrow(Boxes[1].text).find("PDM is not updated"));
    EXPECT_TRUE(pDialog->IsBeingDestroyed());
    struct stat Info;
    EXPECT_EQ(Case.bSaved, ::stat(ExMapFile("DR.CATDrawing").c_str(), &Info) == 0);
    for (const std::string& Call : m_pMgr->m_Calls) EXPECT_EQ(std::string::npos, Call.find("answer")) << Call;
    KDNGlobVarsUtil::ClearRelateToPartInformation();
    CATApplication::MainApplication()->RunUntilIdle();
    m_DrawingState.reset();
    if (m_pNewDrawing) CATDocumentServices::Remove(*m_pNewDrawing);
    m_pNewDrawing = nullptr;
  }
}

}  // namespace create_class_attrs_aux_test
