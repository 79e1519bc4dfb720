// OK of a CATIA file's register dialog outside the BOM part structure,
// while other files of the transaction still lack their create information:
// the first of them gets its auxiliary-node dialog at once, built with the
// "Register" form of its file class and handed the manager and the node;
// the run is not continued, the state keeps waiting for the user, and the
// register dialog ends without counting as a finished step. A running
// duplicate, no file left to ask about or the BOM part structure go on with
// the run as before; a failing build of the auxiliary dialog is returned
// (shown to the user) and leaves no dialog behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDlgNotifyDriver.h"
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

}  // namespace create_class_attrs_aux_test
