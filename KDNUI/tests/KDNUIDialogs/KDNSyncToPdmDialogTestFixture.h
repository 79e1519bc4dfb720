#ifndef KDNSyncToPdmDialogTestFixture_h
#define KDNSyncToPdmDialogTestFixture_h
// The attribute dialog of a part synchronisation on a loaded structure
// (ASM with the leaf LEAF, a part PX of the session that no CATIA node
// stands for), driven by a recording synchronise-part manager whose current
// state is the leaf's. Open() makes a dialog as the manager does: the
// synchronisation data handed over, built and shown.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../KDNUIComponents/KDNUpdateRunTestFixture.h"
#include "../KDNUIComponents/KDNSyncMgrCTestSupport.h"
#include "CATDlgWidgetDriver.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNCreateClassAttrsDialog.h"
#include "KDNDynDlgConstants.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNPdmNodeForSync.h"
#include "KDNPsnTreeUtil.h"
#include "CATDlgCombo.h"
#include "CATDocumentServices.h"
#include "KDNIPsnNode.h"
#include "KDNSynchronizePartManagerTestBase.h"
#include "KDNSynchronizePartState.h"
#include "KDNTransactionStatus.h"


const char* const kSdlgPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
    "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n";
const char* const kSdlgCatia =
    "ASM.CATProduct\n"
    "  Leaf.1 LEAF.CATPart\n";

inline std::string SdlgJoin(const CATListValCATUnicodeString& Names, const CATListValCATUnicodeString& Values) {
  std::string Text;
  for (int i = 1; i <= Names.Size() && i <= Values.Size(); i++)
    Text += (i > 1 ? "," : "") + Names[i].ConvertToStdString() + "=" + Values[i].ConvertToStdString();
  return Text;
}

// The manager of the dialog: what the dialog asks and hands back.
class SdlgMgr : public KDNSynchronizePartManagerTestBase {
  CATDeclareClass;

 public:
  std::vector<std::string> m_Calls;
  KDNSynchronizePartState* m_pState = nullptr;
  KDNCatiaNodeForSync* m_pNodeWithoutInfo = nullptr;
  CATBoolean m_bCreateParts = FALSE;

  HRESULT GetCurrentSynchronizePartStatePtr(KDNSynchronizePartState** ppState, CATBoolean,
                                            const CATUnicodeString&) override {
    if (!m_pState) return E_FAIL;
    *ppState = m_pState;
    return S_OK;
  }
  HRESULT GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo(KDNCatiaNodeForSync** ppNode, CATBoolean,
                                                         CATBoolean) override {
    // As the manager: none is a failure.
    if (!m_pNodeWithoutInfo) return E_FAIL;
    *ppNode = m_pNodeWithoutInfo;
    return S_OK;
  }
  HRESULT SetDialogFromUserAttributes(const CATListValCATUnicodeString& Names,
                                      const CATListValCATUnicodeString& Values) override {
    m_Calls.push_back("answer " + SdlgJoin(Names, Values));
    return S_OK;
  }
  HRESULT CancelCurrentTransaction() override {
    m_Calls.push_back("cancel");
    return S_OK;
  }
  HRESULT ContinueProcessing(CATBoolean) override {
    KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_INVALID;
    if (m_pState) (void)m_pState->GetTransactionStatus(&Status);
    m_Calls.push_back("continue, status " + std::to_string(static_cast<int>(Status)));
    if (m_iContinuesToFail <= 0) return S_OK;
    m_iContinuesToFail--;
    if (m_pContinueError) {
      CATError* pError = m_pContinueError;
      m_pContinueError = nullptr;
      return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
    }
    return E_FAIL;
  }
  // The error the next failing continuation leaves (taken over).
  CATError* m_pContinueError = nullptr;
  // The number of continuations still to fail (without an error).
  int m_iContinuesToFail = 0;
  HRESULT ShowCreateDialogAgain() override {
    m_Calls.push_back("show again");
    return S_OK;
  }
  CATBoolean GetCreatePartAtUpdate() override { return m_bCreateParts; }
  HRESULT ResetSyncReasonsOnAllPsnNodes() override {
    m_Calls.push_back("reset sync reasons");
    return S_OK;
  }
  // The state's nodes that still lack dialog information.
  std::vector<KDNCatiaNodeForSync*> m_NodesWithoutInfo;
  HRESULT CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist(CATBoolean* pbExist, CATListPtrKDNCatiaNodeForSync* pNodes,
                                                            CATBoolean, CATBoolean) override {
    for (KDNCatiaNodeForSync* pNode : m_NodesWithoutInfo) pNodes->Append(pNode);
    *pbExist = m_NodesWithoutInfo.empty() ? FALSE : TRUE;
    return S_OK;
  }
};
// (Its class is implemented in test_sync_to_pdm_dialog.cpp.)

class SyncToPdmDialogTest : public KDNUpdateRunTest {
 protected:
  void SetUp() override {
    KDNUpdateRunTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Load(kSdlgPdm, kSdlgCatia, "FA"));
    // A part of the session that no CATIA node stands for yet.
    ASSERT_EQ("ok", kdn_test::Outcome(kdn_sync_test::ReadPdmTree(
                        kdn_sync_test::ReadPdmTreeText("PX (SyncPart, pn=PX-1)\n"))));
    m_spCtx = kdn_sync_mgr_c_test::NewUpdCtx();
    ASSERT_TRUE(!!m_spCtx);
    m_pMgr = new SdlgMgr();
    m_spMgr = KDNISynchronizePartManager_var(m_pMgr);
    m_pMgr->Release();
    // The leaf's CATIA file is of a class with forms.
    Session({{"CATPartType", "SyncCad"}});
    m_pState = new KDNSynchronizePartState(m_spCtx, FALSE);
    ASSERT_EQ(S_OK, m_pState->BuildStructure(Leaf(), CATIEditor_var(), FALSE));
    ASSERT_EQ(S_OK, m_pState->GetMainPsnNodeForSyncPtr(&m_pMain));
    // A part still to be made in PDM.
    ASSERT_EQ(S_OK, m_pMain->SetPartPdmNode(NULL_var));
    m_pMgr->m_pState = m_pState;
    m_pMgr->m_pNodeWithoutInfo = m_pMain;
  }
  void TearDown() override {
    while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"))
      pLive->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
    CATApplication::MainApplication()->RunUntilIdle();
    m_spMgr = NULL_var;
    delete m_pState;
    m_DrawingState.reset();
    if (m_pNewDrawing) CATDocumentServices::Remove(*m_pNewDrawing);
    m_pNewDrawing = nullptr;
    m_spCtx = NULL_var;
    KDNUpdateRunTest::TearDown();
  }
  // The main node of a new drawing's state (the drawing in m_pNewDrawing); the
  // fixture keeps both.
  KDNMainPsnNodeForSync* NewDrawingNode() {
    KDNMainPsnNodeForSync* pDrawingNode = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New("CATDrawing", m_pNewDrawing));
    m_DrawingState = std::make_unique<KDNSynchronizePartState>(m_spCtx, FALSE);
    EXPECT_EQ(S_OK, m_DrawingState->BuildStructure(CATIProduct_var(), CATIEditor_var(m_pNewDrawing), FALSE));
    EXPECT_EQ(S_OK, m_DrawingState->GetMainPsnNodeForSyncPtr(&pDrawingNode));
    return pDrawingNode;
  }
  // A class the server asks for, with a required number; the CATIA file's
  // register form; a part class of its own.
  std::string MoreSchema() const override {
    return "<attribute name=\"sy_number\"/><attribute name=\"sy_name\"/>"
           "<object name=\"SyncItem\" displayName=\"SyncItem\" icon=\"I_Kdn\"><form name=\"Create\">"
           "<formAttribute name=\"sy_number\" widgetType=\"SingleLineEditor\" mode=\"update\" required=\"true\"/>"
           "<formAttribute name=\"sy_name\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form></object>"
           "<object name=\"SyncCad\" displayName=\"SyncCad\" icon=\"I_Kdn\"><form name=\"Register\">"
           "<formAttribute name=\"sy_name\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"
           "<form name=\"Create\"><formAttribute name=\"sy_number\" widgetType=\"SingleLineEditor\" "
           "mode=\"update\"/></form></object>"
           "<object name=\"SyncPart\" displayName=\"SyncPart\" icon=\"I_Kdn\"><form name=\"Create\">"
           "<formAttribute name=\"sy_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form></object>";
  }
  CATIProduct_var Leaf() const { return kdn_sync_mgr_c_test::FirstChild(CATIProduct_var(m_spRoot)); }
  // A first dialog of the synchronisation for the node (none: no node set),
  // handed the data and built as the manager does; a dialog that replaced
  // it at its build (its corresponding-part combo's first choice) into
  // *ppReplacement. pServerForm, pServerPartForm: the first and the part
  // form, as a server's answer gives them.
  KDNCreateClassAttrsDialog* BuildFirst(const char* pcClass, int iType, KDNCatiaNodeForSync* pNode,
                                        KDNSyncToPdmAttrsDialog** ppReplacement,
                                        KDNSchemaForm* pServerForm = nullptr,
                                        KDNSchemaForm* pServerPartForm = nullptr) {
    KDNCreateClassAttrsDialog* pDialog = new KDNCreateClassAttrsDialog(pcClass, iType, "test", m_spCtx);
    if (pNode) EXPECT_EQ(S_OK, pDialog->SetCatiaNodeForSyncPtr("test", pNode));
    EXPECT_EQ("ok", kdn_test::Outcome(pDialog->SetSynchronizeInformation(m_spMgr, NULL_var)));
    EXPECT_EQ("ok", kdn_test::Outcome(pDialog->Build(pServerForm, pServerForm ? TRUE : FALSE, NULL_var, NULL_var,
                                                     ppReplacement, nullptr, pServerPartForm, NULL_var, NULL_var)));
    return pDialog;
  }
  // The same, shown: the dialog that stands for the node after the build.
  KDNCreateClassAttrsDialog* Open(const char* pcClass, int iType, bool bWithNode = true,
                                  KDNSchemaForm* pServerForm = nullptr, KDNSchemaForm* pServerPartForm = nullptr) {
    KDNSyncToPdmAttrsDialog* pReplacement = nullptr;
    KDNCreateClassAttrsDialog* pDialog =
        BuildFirst(pcClass, iType, bWithNode ? m_pMain : nullptr, &pReplacement, pServerForm, pServerPartForm);
    if (pReplacement) {
      EXPECT_TRUE(pDialog->IsBeingDestroyed());
      pDialog = dynamic_cast<KDNCreateClassAttrsDialog*>(pReplacement);
      EXPECT_NE(nullptr, pDialog);
    }
    pDialog->SetVisibility(CATDlgShow);
    return pDialog;
  }
  static HRESULT Set(CATDlgDialog* pDialog, const char* pcField, const char* pcText) {
    CATDialog* pWidget = CATDlgWidgetDriver::FindWidget(pDialog, pcField);
    if (!pWidget) return E_FAIL;
    const HRESULT hr = CATDlgWidgetDriver::Type(pWidget, pcText);
    return SUCCEEDED(hr) ? CATDlgWidgetDriver::Commit() : hr;
  }
  KDNTransactionStatus Status() const {
    KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_INVALID;
    EXPECT_EQ(S_OK, m_pState->GetTransactionStatus(&Status));
    return Status;
  }

  KDNIPdmUpdCtx_var m_spCtx;
  SdlgMgr* m_pMgr = nullptr;
  KDNISynchronizePartManager_var m_spMgr;
  KDNSynchronizePartState* m_pState = nullptr;
  KDNMainPsnNodeForSync* m_pMain = nullptr;
  std::unique_ptr<KDNSynchronizePartState> m_DrawingState;
  CATDocument* m_pNewDrawing = nullptr;
};

// The same with the number as the part-number attribute of the schema.
class SyncToPdmPartNumberTest : public SyncToPdmDialogTest {
 protected:
  std::string MoreSchema() const override {
    std::string Xml = SyncToPdmDialogTest::MoreSchema();
    const std::string Plain = "<attribute name=\"sy_number\"/>";
    Xml.replace(Xml.find(Plain), Plain.size(), "<attribute name=\"sy_number\" isPartNumber=\"true\"/>");
    return Xml;
  }
};

// The same with a register form of the leaf's file class that holds the
// corresponding-part combo and the "2DProduct" check box, and two part
// classes a CATPart may be created for (in this order).
class SyncChoiceTest : public SyncToPdmDialogTest {
 protected:
  std::string Switches() const override {
    std::string Xml = SyncToPdmDialogTest::Switches();
    const std::string Component = "<partClassName name=\"Component\" canHaveSubParts=\"false\"/>";
    Xml.replace(Xml.find(Component), Component.size(),
                Component + "<partClassName name=\"SyncPart\" canHaveSubParts=\"false\"/>"
                            "<partClassName name=\"SyncPartB\" canHaveSubParts=\"false\"/>");
    // Every part class can be queried for.
    const std::string Query =
        "<form name=\"Query\"><formAttribute name=\"sy_number\" widgetType=\"SingleLineEditor\" "
        "mode=\"update\"/></form>";
    const std::string Assembly = "<contextAction name=\"LoadStructure\"/>";
    Xml.replace(Xml.find(Assembly), Assembly.size(), Assembly + Query);
    const std::string ComponentObject = "<object name=\"Component\" displayName=\"Component\" icon=\"I_Kdn\"/>";
    Xml.replace(Xml.find(ComponentObject), ComponentObject.size(),
                "<object name=\"Component\" displayName=\"Component\" icon=\"I_Kdn\">" + Query + "</object>");
    return Xml;
  }
  std::string MoreSchema() const override {
    std::string Xml =
        "<attribute name=\"sy_number\"/><attribute name=\"sy_name\"/><attribute name=\"KdnCorrespondingPart\"/>"
        "<attribute name=\"sy_2d\"/>"
        "<dataSource name=\"CpChoices\" type=\"ValueList\"><value name=\"(no part)\"/></dataSource>"
        "<dataSource name=\"YesNo\" type=\"BooleanValueList\"><value name=\"Y\" booleanValue=\"true\"/>"
        "<value name=\"N\" booleanValue=\"false\"/></dataSource>"
        "<dataSource name=\"CpActions\" type=\"ValueList\">"
        "<value name=\"(no part)\" actionFromServer=\"NoPart\"/>"
        "<value name=\"new SyncPartB\" actionFromServer=\"CreateCorrespondingPart\" "
        "actionDataFromServer=\"SyncPartB\"/><value name=\"plain\"/></dataSource>"
        // The entries of a server's corresponding-part field: five fixed
        // ones, then parts of the session, two of one name.
        "<dataSource name=\"CpSession\" type=\"ValueList\"><value name=\"n0\"/><value name=\"n1\"/>"
        "<value name=\"n2\"/><value name=\"n3\"/><value name=\"n4\"/>"
        "<value name=\"A\" internalValue=\"kA\"/><value name=\"B\" internalValue=\"kB\"/>"
        "<value name=\"A\" internalValue=\"kA2\"/><value name=\"C\" internalValue=\"kC\"/></dataSource>"
        "<object name=\"SyncItem\" displayName=\"SyncItem\" icon=\"I_Kdn\"><form name=\"Create\">"
        "<formAttribute name=\"sy_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form></object>"
        "<object name=\"SyncCad\" displayName=\"SyncCad\" icon=\"I_Kdn\"><form name=\"Register\">"
        "<formAttribute name=\"sy_name\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
        "<formAttribute name=\"KdnCorrespondingPart\" widgetType=\"ComboBox\" mode=\"update\" "
        "kdnAttrInfo=\"CorrespondingPart\" dataSource=\"CpChoices\"/>"
        "<formAttribute name=\"sy_2d\" widgetType=\"SingleCheckBox\" mode=\"update\" kdnAttrInfo=\"2DProduct\" "
        "dataSource=\"YesNo\"/>"
        "</form><form name=\"Sessions\"><formAttribute name=\"KdnCorrespondingPart\" widgetType=\"ComboBox\" "
        "mode=\"update\" kdnAttrInfo=\"CorrespondingPart\" dataSource=\"CpSession\"/></form></object>";
    for (const char* pcPart : {"SyncPart", "SyncPartB"})
      Xml += std::string("<object name=\"") + pcPart + "\" displayName=\"" + pcPart +
             "\" icon=\"I_Kdn\"><action name=\"Create\"/><form name=\"Create\">"
             "<formAttribute name=\"sy_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"
             "<form name=\"Query\"><formAttribute name=\"sy_number\" widgetType=\"SingleLineEditor\" "
             "mode=\"update\"/></form></object>";
    return Xml;
  }
  // The dialog's combo with the lines of the entries: no part, the two
  // classes, the query, the label and the given session parts.
  static CATDlgCombo* Combo(KDNSyncToPdmAttrsDialog* pDialog, const std::vector<std::string>& iParts = {}) {
    CATDlgCombo* pCombo = nullptr;
    if (FAILED(pDialog->GetCorrespondingPartComboBoxPtr(&pCombo)) || !pCombo) return nullptr;
    pCombo->ClearLine();
    for (const char* pcLine : {"(no part)", "new SyncPart", "new SyncPartB", "Query ...", "Parts:"})
      pCombo->SetLine(pcLine);
    for (const std::string& Part : iParts) pCombo->SetLine(("  " + Part).c_str());
    pCombo->SetSelect(-1, 0);
    return pCombo;
  }
  // The leaf's "includePart" synchronisation attribute ("<none>").
  std::string IncludePart() const {
    KDNIPsnNode_var spIPsnNode(Leaf()), spReference;
    if (SUCCEEDED(KDNPsnTreeUtil::GetReferencePsnNode(spIPsnNode, &spReference, FALSE, TRUE, FALSE)) && !!spReference)
      spIPsnNode = spReference;
    CATError::CATCleanLastError();
    CATListValCATUnicodeString Names, Values;
    if (!spIPsnNode || FAILED(spIPsnNode->GetSyncInfoAttributes(&Names, &Values, FALSE, FALSE))) return "<none>";
    for (int i = 1; i <= Names.Size() && i <= Values.Size(); i++)
      if (Names[i] == "includePart") return Values[i].ConvertToStdString();
    return "<none>";
  }
  // The leaf's part record: "status class".
  std::string PartRecord() const {
    KDNPdmNodeForSync* pPartRecord = nullptr;
    if (FAILED(m_pMain->GetPdmNodesForSync(&pPartRecord, nullptr)) || !pPartRecord) return "<none>";
    return pPartRecord->GetPdmStatusString().ConvertToStdString() + " " +
           pPartRecord->GetPdmClassString().ConvertToStdString();
  }
};

#endif
