// The attribute dialog of an auxiliary CATIA file on a loaded structure,
// driven by a recording synchronise-part manager: its build (the label with
// the identifying value, the part form only when parts are made at update,
// values saved for the file put back, failures returned or shown), OK (a
// required field left empty refused with the dialog kept, the dialog XML of
// the forms, each value escaped once, on every node with the same
// identifying value, the run handed back WORKING or asked for the next
// dialog), the related part, the corresponding-part choice it lets apply
// and the successor built from a server answer.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "CATDlgNotifyDriver.h"
#include "CATDlgWidgetDriver.h"
#include "CATIPrdProperties.h"
#include "KDNAuxNodeCreateDialog.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNDialogUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIInfoNode.h"
#include "KDNLoadManager.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSchema.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToPdmDialogTestFixture.h"
#include "KDNSynchronizePartState.h"
#include "KDNTransactionStatus.h"

namespace {

// The manager of the synchronisation dialogs, which also records the
// requests for the next dialog and may refuse the first continuation.
class AuxMgr : public SdlgMgr {
 public:
  HRESULT m_hrFirstContinue = S_OK;
  // The definition of this product's reference when the run went on.
  CATIProduct_var m_spWatched;
  std::vector<std::string> m_DefinitionsAtContinue;

  HRESULT ShowCreateDialogAgain() override {
    m_Calls.push_back("show again");
    return S_OK;
  }
  HRESULT ContinueProcessing(CATBoolean bFlag) override {
    if (!!m_spWatched) {
      CATIPrdProperties_var spProperties(m_spWatched->GetReferenceProduct());
      CATUnicodeString usDefinition;
      if (!!spProperties) spProperties->GetDefinition(usDefinition);
      m_DefinitionsAtContinue.push_back(usDefinition.ConvertToStdString());
    }
    (void)SdlgMgr::ContinueProcessing(bFlag);
    const HRESULT hr = m_hrFirstContinue;
    m_hrFirstContinue = S_OK;
    return hr;
  }
};

class AuxNodeCreateDialogTest : public KDNUpdateRunTest {
 protected:
  void SetUp() override {
    KDNUpdateRunTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Load(kSdlgPdm, kSdlgCatia, "FA"));
    m_spCtx = kdn_sync_mgr_c_test::NewUpdCtx();
    ASSERT_TRUE(!!m_spCtx);
    m_pMgr = new AuxMgr();
    m_spMgr = KDNISynchronizePartManager_var(m_pMgr);
    m_pMgr->Release();
    Session({{"UseBomPartStructure", "false"}, {"CATPartType", "SyncCad"}, {"CATProductType", "SyncCad"}});
    // The leaf twice (two nodes of one CATIA object) and the assembly.
    for (const CATIProduct_var& spProduct : {Leaf(), Leaf(), CATIProduct_var(m_spRoot)}) {
      KDNSynchronizePartState* pState = new KDNSynchronizePartState(m_spCtx, FALSE);
      ASSERT_EQ(S_OK, pState->BuildStructure(spProduct, CATIEditor_var(), FALSE));
      KDNMainPsnNodeForSync* pMain = nullptr;
      ASSERT_EQ(S_OK, pState->GetMainPsnNodeForSyncPtr(&pMain));
      ASSERT_EQ(S_OK, pMain->SetCorrespondingPartPdmClassName("SyncPart"));
      m_States.push_back(pState);
      m_Nodes.push_back(pMain);
    }
    m_pMgr->m_pState = m_States[0];
    m_States[0]->SetTransactionStatus(KDN_TRANSACTION_STATUS_WAITING_FOR_USER);
    CATDlgNotifyDriver::Reset();
    m_pGlobal->m_InfoList.clear();
  }
  void TearDown() override {
    while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog("KDNAuxNodeCreateDialog"))
      pLive->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
    CATApplication::MainApplication()->RunUntilIdle();
    CATDlgNotifyDriver::Reset();
    m_spMgr = NULL_var;
    for (KDNSynchronizePartState* pState : m_States) delete pState;
    m_spCtx = NULL_var;
    KDNUpdateRunTest::TearDown();
  }
  // The file class's register form with a required number; the part
  // class (its register form is the part form); a class without one.
  std::string MoreSchema() const override {
    return "<attribute name=\"sy_number\"/><attribute name=\"sy_name\"/><attribute name=\"sy_part\"/>"
           "<object name=\"SyncCad\" displayName=\"SyncCad\" icon=\"I_Kdn\"><form name=\"Register\">"
           "<formAttribute name=\"sy_number\" widgetType=\"SingleLineEditor\" mode=\"update\" required=\"true\"/>"
           "<formAttribute name=\"sy_name\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form></object>"
           "<object name=\"SyncPart\" displayName=\"SyncPart\" icon=\"I_Kdn\"><form name=\"Register\">"
           "<formAttribute name=\"sy_part\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form></object>"
           "<object name=\"SyncBare\" displayName=\"SyncBare\" icon=\"I_Kdn\"><form name=\"Create\">"
           "<formAttribute name=\"sy_part\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form></object>";
  }
  CATIProduct_var Leaf() const { return kdn_sync_mgr_c_test::FirstChild(CATIProduct_var(m_spRoot)); }
  // A dialog for the node, handed the data and built; its outcome in *pOutcome.
  KDNAuxNodeCreateDialog* Make(KDNCatiaNodeForSync* pNode, std::string* pOutcome = nullptr,
                               KDNIPdmNode_var* pspPartForNewDialog = nullptr, bool bWithManager = true) {
    KDNAuxNodeCreateDialog* pDialog = new KDNAuxNodeCreateDialog(m_spCtx);
    EXPECT_EQ(S_OK, pDialog->SetCatiaNodeForSyncPtr("test", pNode));
    if (bWithManager) EXPECT_EQ("ok", kdn_test::Outcome(pDialog->SetSynchronizeInformation(m_spMgr, NULL_var)));
    const std::string Outcome = kdn_test::Outcome(pDialog->Build(nullptr, FALSE, NULL_var, NULL_var, nullptr,
                                                                 pspPartForNewDialog, nullptr, NULL_var, NULL_var));
    if (pOutcome) *pOutcome = Outcome;
    else EXPECT_EQ("ok", Outcome);
    return pDialog;
  }
  KDNAuxNodeCreateDialog* Open(KDNCatiaNodeForSync* pNode) {
    KDNAuxNodeCreateDialog* pDialog = Make(pNode);
    pDialog->SetVisibility(CATDlgShow);
    return pDialog;
  }
  static HRESULT Set(CATDlgDialog* pDialog, const char* pcField, const char* pcText) {
    CATDialog* pWidget = CATDlgWidgetDriver::FindWidget(pDialog, pcField);
    if (!pWidget) return E_FAIL;
    const HRESULT hr = CATDlgWidgetDriver::Type(pWidget, pcText);
    return SUCCEEDED(hr) ? CATDlgWidgetDriver::Commit() : hr;
  }
  static std::string Shown(CATDlgDialog* pDialog, const char* pcField) {
    CATDialog* pWidget = CATDlgWidgetDriver::FindWidget(pDialog, pcField);
    return pWidget ? CATDlgWidgetDriver::ShownValue(pWidget) : "(none)";
  }
  static size_t Count(const std::string& iText, const std::string& iWhat) {
    size_t n = 0;
    for (size_t i = iText.find(iWhat); i != std::string::npos; i = iText.find(iWhat, i + 1)) n++;
    return n;
  }
  // The dialog XML a node holds, as its request element carries it.
  static std::string NodeXml(KDNCatiaNodeForSync* pNode) {
    if (!pNode->DialogInformationIsSet(nullptr)) return "";
    CATUnicodeString usXml;
    EXPECT_EQ("ok", kdn_test::Outcome(pNode->ToXml(&usXml)));
    return usXml.ConvertToStdString();
  }

  KDNIPdmUpdCtx_var m_spCtx;
  AuxMgr* m_pMgr = nullptr;
  KDNISynchronizePartManager_var m_spMgr;
  std::vector<KDNSynchronizePartState*> m_States;
  std::vector<KDNMainPsnNodeForSync*> m_Nodes;
};

}  // namespace

// The "Register" form of the file's class, and the part's "Create" form
// only when parts are made at update; the identifying value labels each
// group; no Apply (the action needs OK's keep flag); server callbacks on.
TEST_F(AuxNodeCreateDialogTest, TheBuildShowsTheFileFormThePartFormWhenPartsAreMadeAndTheLabel) {
  for (const CATBoolean bCreateParts : {FALSE, TRUE}) {
    SCOPED_TRACE(bCreateParts ? "parts made at update" : "no parts made");
    m_pMgr->m_bCreateParts = bCreateParts;
    ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_SRV_CB_ACTIVE, "false"));
    KDNAuxNodeCreateDialog* pDialog = Open(m_Nodes[0]);
    EXPECT_EQ("SyncCad", pDialog->GetInternalClassName().ConvertToStdString());
    EXPECT_EQ(bCreateParts ? "SyncPart" : "", pDialog->GetInternalClassName2().ConvertToStdString());
    EXPECT_EQ(!!bCreateParts, pDialog->GetFormAttrListContPart() != nullptr);
    EXPECT_EQ("LEAF", pDialog->GetCreatePartnumber().ConvertToStdString());
    const std::string Dump = CATDlgWidgetDriver::Dump(pDialog);
    EXPECT_EQ(bCreateParts ? 2u : 1u, Count(Dump, "label \"LEAF\"")) << Dump;
    EXPECT_NE(nullptr, CATDlgWidgetDriver::FindWidget(pDialog, "sy_number"));
    EXPECT_EQ(!!bCreateParts, CATDlgWidgetDriver::FindWidget(pDialog, "sy_part") != nullptr);
    EXPECT_EQ("true", m_spCtx->GetUpdInfoAttrVal(usUPDINFO_DLG_SRV_CB_ACTIVE, nullptr).ConvertToStdString());
    EXPECT_NE(S_OK, CATDlgWidgetDriver::Press(pDialog, "Apply"));
    EXPECT_EQ("KDNAuxNodeCreateDialog", std::string(pDialog->GetResourceFilename(0).CastToCharPtr()));
    EXPECT_EQ("KDNAttrsDialog", std::string(pDialog->GetResourceFilename(1).CastToCharPtr()));
    EXPECT_TRUE(pDialog->IsAKindOf("KDNAuxNodeCreateDialog"));
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

namespace {

// The register forms with a file-name field (the file's form) and a
// part-number field (the part's form).
class AuxPrefillTest : public AuxNodeCreateDialogTest {
 protected:
  std::string MoreSchema() const override {
    return "<attribute name=\"sy_number\"/><attribute name=\"sy_file\" isFileName=\"true\"/>"
           "<attribute name=\"sy_pn\" isPartNumber=\"true\"/>"
           "<object name=\"SyncCad\" displayName=\"SyncCad\" icon=\"I_Kdn\"><form name=\"Register\">"
           "<formAttribute name=\"sy_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
           "<formAttribute name=\"sy_file\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form></object>"
           "<object name=\"SyncPart\" displayName=\"SyncPart\" icon=\"I_Kdn\"><form name=\"Register\">"
           "<formAttribute name=\"sy_pn\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form></object>";
  }
};

}  // namespace

// The build fills the special fields of both forms from the file's
// document: its file name without extension, its root product's part number.
TEST_F(AuxPrefillTest, TheFormsTakeTheDocumentsFileNameAndPartNumber) {
  m_pMgr->m_bCreateParts = TRUE;
  CATDocument* pDocument = nullptr;
  KDNAuxNodeCreateDialog* pProbe = new KDNAuxNodeCreateDialog(m_spCtx);
  ASSERT_EQ(S_OK, pProbe->GetCatDocPtrFromCatiaNodeForSync(m_Nodes[0], &pDocument));
  pProbe->RequestDelayedDestruction();
  ASSERT_TRUE(pDocument);
  std::string File = pDocument->StorageName().ConvertToStdString();
  File = File.substr(File.rfind('/') + 1);
  File = File.substr(0, File.rfind('.'));
  ASSERT_FALSE(File.empty());
  KDNAuxNodeCreateDialog* pDialog = Open(m_Nodes[0]);
  ASSERT_NE(nullptr, pDialog->GetFormAttrListContPart());
  EXPECT_EQ(File, Shown(pDialog, "sy_file"));
  EXPECT_EQ("LEAF", Shown(pDialog, "sy_pn"));
  EXPECT_EQ("", Shown(pDialog, "sy_number")) << "no special field";
  pDialog->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

// A build that cannot start returns its failure and leaves the dialog to
// the caller; one that fails on the way shows the error and ends the dialog.
TEST_F(AuxNodeCreateDialogTest, BuildFailuresAreReturnedOrShownAndEndTheDialog) {
  const struct {
    const char* pcName;
    bool bContext, bNode, bManager;
    const char* pcOutcome;  // start of the outcome
    bool bEnded;
    size_t Shown;  // boxes and information-list entries
  } Cases[] = {
      {"no update context", false, true, true, "NoInterfaceERR_1002 m_spIPdmUpdCtx", false, 0},
      {"no manager", true, true, false, "NoInterfaceERR_1002 m_spISynchronizePartManager", false, 0},
      {"no node", true, false, true, "fail", true, 1},
  };
  // (Internal errors are shown only on request.)
  KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcName);
    KDNAuxNodeCreateDialog* pDialog = new KDNAuxNodeCreateDialog(Case.bContext ? m_spCtx : KDNIPdmUpdCtx_var());
    if (Case.bNode) ASSERT_EQ(S_OK, pDialog->SetCatiaNodeForSyncPtr("test", m_Nodes[0]));
    if (Case.bManager) pDialog->SetSynchronizeInformation(m_spMgr, NULL_var);
    CATError::CATCleanLastError();
    const std::string Outcome = kdn_test::Outcome(
        pDialog->Build(nullptr, FALSE, NULL_var, NULL_var, nullptr, nullptr, nullptr, NULL_var, NULL_var));
    EXPECT_EQ(0u, Outcome.find(Case.pcOutcome)) << Outcome;
    EXPECT_EQ(Case.bEnded, !!pDialog->IsBeingDestroyed());
    EXPECT_EQ(Case.Shown, CATDlgNotifyDriver::TakeShownBoxes().size() + m_pGlobal->m_InfoList.size()) << InfoList();
    m_pGlobal->m_InfoList.clear();
    if (!pDialog->IsBeingDestroyed()) pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
  KDNGlobVarsUtil::SetPromptInternalErrors(FALSE);
}

// Values saved for the file earlier in the run are put back.
TEST_F(AuxNodeCreateDialogTest, ValuesSavedForTheFileArePutBack) {
  KDNAuxNodeCreateDialog* pFirst = Open(m_Nodes[0]);
  ASSERT_EQ(S_OK, Set(pFirst, "sy_name", "kept & <safe>"));
  KDNIInfoNode_var spSaved;
  ASSERT_EQ(S_OK, KDNDialogUtil::AttrValsDlgToInfoNode(pFirst->GetFormAttrListCont(), &spSaved));
  ASSERT_EQ(S_OK, m_spCtx->SaveDialogAttrVals("LEAF", spSaved, CATBaseUnknown_var()));
  pFirst->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();

  KDNAuxNodeCreateDialog* pAgain = Open(m_Nodes[0]);
  EXPECT_EQ("kept & <safe>", Shown(pAgain, "sy_name"));
  // Another file keeps its own (empty) values.
  KDNAuxNodeCreateDialog* pOther = Open(m_Nodes[2]);
  EXPECT_EQ("", Shown(pOther, "sy_name"));
}

// The values the server sent for the file's form and for the part's form
// fill the two forms of the dialog it builds.
TEST_F(AuxNodeCreateDialogTest, TheServersValuesFillTheFileAndThePartForm) {
  m_pMgr->m_bCreateParts = TRUE;
  const KDNINodeAttributes_var spFileValues(kdn_ui_test::ModelObjNode("fileValues", "SyncCad"));
  const KDNINodeAttributes_var spPartValues(kdn_ui_test::ModelObjNode("partValues", "SyncPart"));
  ASSERT_TRUE(!!spFileValues && !!spPartValues);
  ASSERT_EQ(S_OK, spFileValues->AddStringAttributeValue("sy_name", "file value from the server"));
  ASSERT_EQ(S_OK, spPartValues->AddStringAttributeValue("sy_part", "part value from the server"));
  KDNAuxNodeCreateDialog* pDialog = new KDNAuxNodeCreateDialog(m_spCtx);
  ASSERT_EQ(S_OK, pDialog->SetCatiaNodeForSyncPtr("test", m_Nodes[0]));
  ASSERT_EQ("ok", kdn_test::Outcome(pDialog->SetSynchronizeInformation(m_spMgr, NULL_var)));
  ASSERT_EQ("ok", kdn_test::Outcome(pDialog->Build(nullptr, FALSE, spFileValues, NULL_var, nullptr, nullptr,
                                                   nullptr, spPartValues, NULL_var)));
  EXPECT_EQ("file value from the server", Shown(pDialog, "sy_name"));
  EXPECT_EQ("part value from the server", Shown(pDialog, "sy_part"));
  ASSERT_NE(nullptr, pDialog->GetFormAttrListContPart());
  pDialog->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

// OK with the required number empty names it to the user and keeps the
// dialog, nothing handed back; then the dialog XML goes to both nodes of
// the leaf, each value escaped once, never to the assembly. With the
// assembly still waiting the manager is asked for the next dialog, else the
// state goes on WORKING. The dialog ends either way.
TEST_F(AuxNodeCreateDialogTest, OkWritesTheAnswerToLikeNodesAndHandsTheRunBack) {
  const struct {
    const char* pcName;
    bool bAssemblyWaits;
    std::vector<std::string> Calls;
  } Cases[] = {
      {"another file waits", true, {"show again", "continue, status 5"}},
      {"no other file waits", false, {"continue, status 4"}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcName);
    m_pMgr->m_Calls.clear();
    m_pMgr->m_NodesWithoutInfo.clear();
    for (KDNMainPsnNodeForSync* pNode : m_Nodes) pNode->ClearDialogInformation();
    m_pMgr->m_NodesWithoutInfo.push_back(m_Nodes[0]);
    m_pMgr->m_NodesWithoutInfo.push_back(m_Nodes[1]);
    if (Case.bAssemblyWaits) m_pMgr->m_NodesWithoutInfo.push_back(m_Nodes[2]);
    m_States[0]->SetTransactionStatus(KDN_TRANSACTION_STATUS_WAITING_FOR_USER);
    KDNAuxNodeCreateDialog* pDialog = Open(m_Nodes[0]);
    // (The values the last OK saved for the file come back.)
    ASSERT_EQ(S_OK, Set(pDialog, "sy_number", ""));

    CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);
    // While tracing, the prompt names this dialog's OK as its site.
    std::ostringstream Captured;
    std::streambuf* pOld = std::cout.rdbuf(Captured.rdbuf());
    KDNDebugUtil::SetSuperDebugMode("", 1);
    const HRESULT hrPress = CATDlgWidgetDriver::Press(pDialog, "OK");
    KDNDebugUtil::SetSuperDebugMode("", 0);
    std::cout.rdbuf(pOld);
    ASSERT_EQ(S_OK, hrPress) << CATDlgWidgetDriver::LastError();
    EXPECT_NE(std::string::npos, Captured.str().find("KDNAuxNodeCreateDialogActions.cpp/")) << "the prompt's site";
    const auto Boxes = CATDlgNotifyDriver::TakeShownBoxes();
    ASSERT_EQ(1u, Boxes.size());
    EXPECT_NE(std::string::npos, Boxes[0].text.ConvertToStdString().find("sy_number")) << Boxes[0].text.ConvertToStdString();
    EXPECT_FALSE(pDialog->IsBeingDestroyed());
    EXPECT_TRUE(m_pMgr->m_Calls.empty());
    EXPECT_FALSE(m_Nodes[0]->DialogInformationIsSet(nullptr));

    ASSERT_EQ(S_OK, Set(pDialog, "sy_number", "A&B <1>"));
    ASSERT_EQ(S_OK, Set(pDialog, "sy_name", "it's \"x\""));
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
    EXPECT_EQ(Case.Calls, m_pMgr->m_Calls);
    EXPECT_TRUE(pDialog->IsBeingDestroyed());
    EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
    for (int i : {0, 1}) {
      const std::string Xml = NodeXml(m_Nodes[i]);
      EXPECT_NE(std::string::npos, Xml.find("A&amp;B &lt;1&gt;")) << i << ": " << Xml;
      EXPECT_NE(std::string::npos, Xml.find("it&apos;s &quot;x&quot;")) << i << ": " << Xml;
      EXPECT_EQ(std::string::npos, Xml.find("&amp;amp;")) << i << ": " << Xml;
    }
    EXPECT_EQ("", NodeXml(m_Nodes[2]));
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// The answer goes into CATIA before the run is handed back: the run that
// goes on reads the file's properties and saves it, and finds the values the
// user just gave.
TEST_F(AuxNodeCreateDialogTest, TheAnswerIsInCatiaBeforeTheRunGoesOn) {
  Session({{"UseBomPartStructure", "false"}, {"CATPartType", "SyncCad"}, {"CATProductType", "SyncCad"},
           {"CatiaDefinition", "sy_name||File"}, {"CadDefinition", "sy_name||File"}});
  m_pMgr->m_NodesWithoutInfo.push_back(m_Nodes[0]);
  m_pMgr->m_NodesWithoutInfo.push_back(m_Nodes[1]);
  m_pMgr->m_spWatched = Leaf();
  KDNAuxNodeCreateDialog* pDialog = Open(m_Nodes[0]);
  ASSERT_EQ(S_OK, Set(pDialog, "sy_number", "1"));
  ASSERT_EQ(S_OK, Set(pDialog, "sy_name", "Bracket"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
  EXPECT_EQ((std::vector<std::string>{"continue, status 4"}), m_pMgr->m_Calls);
  EXPECT_EQ(std::vector<std::string>{"Bracket"}, m_pMgr->m_DefinitionsAtContinue);
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
  m_pMgr->m_spWatched = NULL_var;
}

// The CATIA part number typed is checked only while no create dialogs are
// shown during the update: there a number CATIA does not take ("/") is
// refused with the message naming it, the dialog stays and the run waits;
// a number it takes goes through.
TEST_F(AuxNodeCreateDialogTest, ThePartNumberIsCheckedWhenNoCreateDialogsShowDuringTheUpdate) {
  const struct {
    const char* pcShowDialogs;
    bool bRefused;
  } Cases[] = {{"true", false}, {"false", true}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcShowDialogs);
    Session({{"UseBomPartStructure", "false"}, {"CATPartType", "SyncCad"}, {"CATProductType", "SyncCad"},
             {"catiaPartNumberAttribute", "sy_number"}, {"ShowCreateDialogsDuringUpdate", Case.pcShowDialogs}});
    m_pMgr->m_Calls.clear();
    m_pMgr->m_NodesWithoutInfo.clear();
    for (KDNMainPsnNodeForSync* pNode : m_Nodes) pNode->ClearDialogInformation();
    m_pMgr->m_NodesWithoutInfo.push_back(m_Nodes[0]);
    m_States[0]->SetTransactionStatus(KDN_TRANSACTION_STATUS_WAITING_FOR_USER);
    KDNAuxNodeCreateDialog* pDialog = Open(m_Nodes[0]);
    ASSERT_EQ(S_OK, Set(pDialog, "sy_number", "AB/12"));
    CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);
    CATDlgWidgetDriver::Press(pDialog, "OK");
    const auto Boxes = CATDlgNotifyDriver::TakeShownBoxes();
    if (Case.bRefused) {
      ASSERT_EQ(1u, Boxes.size());
      EXPECT_NE(std::string::npos, Boxes[0].text.ConvertToStdString().find("AB/12")) << Boxes[0].text.ConvertToStdString();
      EXPECT_FALSE(pDialog->IsBeingDestroyed());
      EXPECT_TRUE(m_pMgr->m_Calls.empty());
      EXPECT_FALSE(m_Nodes[0]->DialogInformationIsSet(nullptr));
      ASSERT_EQ(S_OK, Set(pDialog, "sy_number", "AB-12"));
      ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
      EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
    } else {
      EXPECT_TRUE(Boxes.empty());
    }
    EXPECT_EQ((std::vector<std::string>{"continue, status 4"}), m_pMgr->m_Calls);
    EXPECT_TRUE(pDialog->IsBeingDestroyed());
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// A run that cannot go on is asked again for a dialog rather than left
// waiting for this one, which ends all the same; the dialog shown again for
// the file has what the user entered.
TEST_F(AuxNodeCreateDialogTest, AFailedContinuationAsksForTheDialogAgain) {
  m_pMgr->m_NodesWithoutInfo.push_back(m_Nodes[0]);
  m_pMgr->m_hrFirstContinue = E_FAIL;
  KDNAuxNodeCreateDialog* pDialog = Open(m_Nodes[0]);
  ASSERT_EQ(S_OK, Set(pDialog, "sy_number", "1"));
  ASSERT_EQ(S_OK, Set(pDialog, "sy_name", "Bracket"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
  EXPECT_EQ((std::vector<std::string>{"continue, status 4", "show again", "continue, status 4"}), m_pMgr->m_Calls);
  EXPECT_TRUE(pDialog->IsBeingDestroyed());
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
  CATApplication::MainApplication()->RunUntilIdle();
  KDNAuxNodeCreateDialog* pAgain = Open(m_Nodes[0]);
  EXPECT_EQ("1", Shown(pAgain, "sy_number"));
  EXPECT_EQ("Bracket", Shown(pAgain, "sy_name"));
}

// The file's part is in PDM when the node's part record holds a PDM node or
// a duplicate names a target part; then a corresponding-part choice has no
// effect, unless the server drives the dialog.
TEST_F(AuxNodeCreateDialogTest, TheRelatedPartFixesTheCorrespondingPartChoice) {
  const struct {
    const char* pcName;
    bool bPartInRecord, bDuplicateTarget;
    unsigned char bExists;
    bool bServerDriven, bApplies;
  } Cases[] = {
      {"new part", false, false, FALSE, false, true},
      {"part in PDM", true, false, TRUE, false, false},
      {"target of a duplicate", false, true, TRUE, false, false},
      // A server-driven dialog lets the server judge the choice, also for a
      // part that is in PDM already.
      {"part in PDM, server-driven", true, false, TRUE, true, true},
  };
  KDNSchema* pSchema = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema));
  ASSERT_NE(nullptr, pSchema);
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcName);
    pSchema->GetDynDlgServerMethod() = Case.bServerDriven ? "TST_DynDialog" : "";
    ASSERT_EQ(S_OK, m_Nodes[0]->SetPartPdmNode(Case.bPartInRecord ? Node("FL") : KDNIPdmNode_var()));
    ASSERT_EQ(S_OK, m_spCtx->SetTargetPartPdmNodeForDuplicate(
                        Case.bDuplicateTarget ? CATBaseUnknown_var(Node("FA")) : CATBaseUnknown_var()));
    KDNAuxNodeCreateDialog* pDialog = new KDNAuxNodeCreateDialog(m_spCtx);
    unsigned char bExists = 2, bApplies = 2;
    EXPECT_EQ(S_OK, pDialog->RelatedPdmPartNodeExists(&bExists));
    EXPECT_EQ(FALSE, bExists) << "without a node";
    ASSERT_EQ(S_OK, pDialog->SetCatiaNodeForSyncPtr("test", m_Nodes[0]));
    EXPECT_EQ(S_OK, pDialog->RelatedPdmPartNodeExists(&bExists));
    EXPECT_EQ(Case.bExists, bExists);
    EXPECT_EQ(S_OK, pDialog->CorrespondingPartChoiceApplies(&bApplies));
    EXPECT_EQ(Case.bApplies, !!bApplies);
    pDialog->RequestDelayedDestruction();
  }
  pSchema->GetDynDlgServerMethod() = "";
  KDNAuxNodeCreateDialog* pDialog = new KDNAuxNodeCreateDialog(m_spCtx);
  EXPECT_TRUE(FAILED(pDialog->RelatedPdmPartNodeExists(nullptr)));
  CATError::CATCleanLastError();
  pDialog->RequestDelayedDestruction();
}

// A server answer builds a successor for the same node, shown with the
// server's values, and this dialog ends. An answer the successor cannot be
// built from shows nothing new and leaves the dialog as it was.
TEST_F(AuxNodeCreateDialogTest, AServerAnswerBuildsASuccessorForTheSameNode) {
  KDNAuxNodeCreateDialog* pDialog = Open(m_Nodes[0]);
  EXPECT_TRUE(!pDialog->GetPartPdmNode());
  // The server's answer gave the node a part: the successor finds it itself.
  ASSERT_EQ(S_OK, m_Nodes[0]->SetPartPdmNode(Node("FL")));
  KDNSchemaForm* pRegister = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("SyncCad", "Register", &pRegister));
  KDNINodeAttributes_var spNone, spNone2, spNone3, spNone4, spNone5, spNone6;
  KDNAttrsBaseDialog* pSuccessor = pDialog->UpdateFromServerMethod(pRegister, spNone, spNone2, nullptr, spNone3,
                                                                   spNone4);
  ASSERT_NE(nullptr, pSuccessor);
  KDNAuxNodeCreateDialog* pNew = dynamic_cast<KDNAuxNodeCreateDialog*>(pSuccessor);
  ASSERT_NE(nullptr, pNew);
  EXPECT_NE(pDialog, pNew);
  ASSERT_TRUE(!!pNew->GetPartPdmNode());
  EXPECT_EQ("FL", pNew->GetPartPdmNode()->GetPdmKey().ConvertToStdString());
  EXPECT_TRUE(pNew->IsCreatedForTheFirstTime()) << "an auxiliary file's successor makes the node's first choice";
  ASSERT_EQ(S_OK, m_Nodes[0]->SetPartPdmNode(KDNIPdmNode_var()));
  EXPECT_TRUE(pDialog->IsBeingDestroyed()) << "the successor stands for the node";
  EXPECT_TRUE(CATDlgWidgetDriver::IsAlive(pNew));
  KDNCatiaNodeForSync* pNode = nullptr;
  EXPECT_EQ(S_OK, pNew->GetCatiaNodeForSyncPtr("test", &pNode));
  EXPECT_EQ(m_Nodes[0], pNode);
  EXPECT_EQ("LEAF", pNew->GetCreatePartnumber().ConvertToStdString());

  // The leaf's file class has no register form now.
  Session({{"UseBomPartStructure", "false"}, {"CATPartType", "SyncBare"}, {"CATProductType", "SyncCad"}});
  CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::OK);
  EXPECT_EQ(nullptr, pNew->UpdateFromServerMethod(pRegister, spNone, spNone2, nullptr, spNone3, spNone4));
  EXPECT_TRUE(CATDlgWidgetDriver::IsAlive(pNew));
  EXPECT_FALSE(pNew->IsBeingDestroyed());
  CATDlgNotifyDriver::Reset();
  CATApplication::MainApplication()->RunUntilIdle();
  int iLive = 0;
  for (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog("KDNAuxNodeCreateDialog"); pLive;
       pLive = CATDlgWidgetDriver::FindLiveDialog("KDNAuxNodeCreateDialog")) {
    iLive++;
    pLive->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
  EXPECT_EQ(1, iLive) << "the successor alone";
}

namespace {

// The synchronisation dialogs' set-up with the corresponding-part combo on
// the file's form.
class AuxChoiceTest : public SyncChoiceTest {
 protected:
  // An auxiliary-node dialog for the leaf, handed the data and built; the
  // build's outcome in *pOutcome.
  KDNAuxNodeCreateDialog* MakeAux(std::string* pOutcome, KDNIPdmNode_var* pspPartForNewDialog = nullptr) {
    KDNAuxNodeCreateDialog* pDialog = new KDNAuxNodeCreateDialog(m_spCtx);
    EXPECT_EQ(S_OK, pDialog->SetCatiaNodeForSyncPtr("test", m_pMain));
    EXPECT_EQ("ok", kdn_test::Outcome(pDialog->SetSynchronizeInformation(m_spMgr, NULL_var)));
    *pOutcome = kdn_test::Outcome(pDialog->Build(nullptr, FALSE, NULL_var, NULL_var, nullptr, pspPartForNewDialog,
                                                 nullptr, NULL_var, NULL_var));
    return pDialog;
  }
};

}  // namespace

// With a corresponding-part combo on the file's form: choosing no part for
// a file whose part is still to be made replaces the dialog by one without
// part form, as in every synchronisation dialog; once the file's part is in
// PDM (the node's part record, or the target part of a duplicate) the same
// choice changes nothing.
TEST_F(AuxChoiceTest, AnAuxiliaryFilesPartChoiceAppliesOnlyWhileItsPartIsNotInPdm) {
  const struct {
    const char* pcName;
    bool bPartInRecord, bDuplicateTarget, bApplies;
  } Cases[] = {
      {"part still to be made", false, false, true},
      {"part in PDM", true, false, false},
      {"target of a duplicate", false, true, false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcName);
    // The build runs the choice its entry (no part) shows once: with the
    // part in PDM it keeps the dialog.
    ASSERT_EQ(S_OK, m_pMain->SetPartPdmNode(Node("PX")));
    ASSERT_EQ(S_OK, m_spCtx->SetTargetPartPdmNodeForDuplicate(NULL_var));
    std::string Outcome;
    KDNAuxNodeCreateDialog* pDialog = MakeAux(&Outcome);
    ASSERT_EQ("ok", Outcome);
    ASSERT_FALSE(pDialog->IsBeingDestroyed());
    EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
    pDialog->SetVisibility(CATDlgShow);
    ASSERT_EQ(S_OK, m_pMain->SetPartPdmNode(Case.bPartInRecord ? Node("PX") : KDNIPdmNode_var()));
    ASSERT_EQ(S_OK, m_spCtx->SetTargetPartPdmNodeForDuplicate(Case.bDuplicateTarget ? Node("PX") : KDNIPdmNode_var()));
    const std::string RecordBefore = PartRecord();
    CATDlgCombo* pCombo = Combo(pDialog);
    ASSERT_NE(nullptr, pCombo);
    pCombo->SetSelect(0, 0);

    EXPECT_EQ("ok", kdn_test::Outcome(pDialog->SelectCorrespondingPartCallback(pCombo)));
    const bool bReplaced = !!pDialog->IsBeingDestroyed();
    EXPECT_EQ(Case.bApplies, bReplaced);
    if (!bReplaced) pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    KDNSyncToPdmAttrsDialog* pStanding =
        dynamic_cast<KDNSyncToPdmAttrsDialog*>(CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
    EXPECT_EQ(Case.bApplies, pStanding != nullptr);
    if (pStanding) EXPECT_EQ(nullptr, pStanding->GetFormAttrListContPart());
    if (!Case.bApplies) EXPECT_EQ(RecordBefore, PartRecord());
    if (pStanding) pStanding->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
  ASSERT_EQ(S_OK, m_spCtx->SetTargetPartPdmNodeForDuplicate(NULL_var));
  KDNAuxNodeCreateDialog* pDialog = new KDNAuxNodeCreateDialog(m_spCtx);
  EXPECT_EQ(0u, kdn_test::Outcome(pDialog->SelectCorrespondingPartCallback(nullptr)).find("AssertionFailedERR_1003"));
  CATError::CATCleanLastError();
  pDialog->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

// Values saved for the file whose corresponding part was a query the
// server answered: the build stops without an error and hands that part
// back, for the caller to build the dialog for it.
TEST_F(AuxChoiceTest, AnAuxiliaryFilesAnsweredQueryForAPartHandsThePartBack) {
  ASSERT_EQ(S_OK, m_pMain->SetPartPdmNode(Node("PX")));
  std::string Outcome;
  KDNAuxNodeCreateDialog* pFirst = MakeAux(&Outcome);
  ASSERT_EQ("ok", Outcome);
  ASSERT_EQ(S_OK, pFirst->SetStringAttributeValue("KdnCorrespondingPart", "Query for a part ..."));
  KDNIInfoNode_var spSaved;
  ASSERT_EQ(S_OK, KDNDialogUtil::AttrValsDlgToInfoNode(pFirst->GetFormAttrListCont(), &spSaved));
  ASSERT_EQ(S_OK, m_spCtx->SaveDialogAttrVals("LEAF", spSaved, CATBaseUnknown_var()));
  pFirst->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
  const CATUnicodeString usPx = Node("PX")->GetPdmKey();
  ASSERT_EQ(S_OK, m_spCtx->SetNvAttr(usUPDINFO_DLG_QUERY_FOR_PART_PDM_KEY, "LEAF", usPx));

  ASSERT_EQ(S_OK, m_spCtx->SetUpdInfoAttr(usUPDINFO_DLG_INTERNAL_SERVER_RESPONSE, "answered"));
  KDNIPdmNode_var spPart;
  KDNAuxNodeCreateDialog* pDialog = MakeAux(&Outcome, &spPart);
  EXPECT_EQ("fail", Outcome);
  EXPECT_TRUE(!!spPart && spPart->GetPdmKey() == usPx);
  EXPECT_FALSE(pDialog->IsBeingDestroyed());
  EXPECT_EQ("", m_spCtx->GetUpdInfoAttrVal(usUPDINFO_DLG_INTERNAL_SERVER_RESPONSE, nullptr).ConvertToStdString());
  pDialog->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

// The server's control values sent with the dialog choose its
// corresponding part while the dialog is built.
TEST_F(AuxChoiceTest, TheServersControlValuesChooseTheCorrespondingPartAtTheBuild) {
  ASSERT_EQ(S_OK, m_pMain->SetPartPdmNode(Node("PX")));
  const KDNINodeAttributes_var spControls(kdn_ui_test::ModelObjNode("ctrlValues", "Part"));
  ASSERT_TRUE(!!spControls);
  ASSERT_EQ(S_OK, spControls->AddStringAttributeValue(usSRVCTRL_ACTION, "CreateCorrespondingPart"));
  ASSERT_EQ(S_OK, spControls->AddStringAttributeValue(usSRVCTRL_ACTION_DATA, "SyncPartB"));
  for (const bool bControls : {false, true}) {
    SCOPED_TRACE(bControls ? "with control values" : "without");
    KDNAuxNodeCreateDialog* pDialog = new KDNAuxNodeCreateDialog(m_spCtx);
    EXPECT_EQ(S_OK, pDialog->SetCatiaNodeForSyncPtr("test", m_pMain));
    EXPECT_EQ("ok", kdn_test::Outcome(pDialog->SetSynchronizeInformation(m_spMgr, NULL_var)));
    EXPECT_EQ("ok", kdn_test::Outcome(pDialog->Build(nullptr, FALSE, NULL_var,
                                                     bControls ? spControls : KDNINodeAttributes_var(), nullptr,
                                                     nullptr, nullptr, NULL_var, NULL_var)));
    CATDlgCombo* pCombo = nullptr;
    EXPECT_EQ(S_OK, pDialog->GetCorrespondingPartComboBoxPtr(&pCombo));
    ASSERT_NE(nullptr, pCombo);
    // The first entry, or the first of the entries that create a part.
    EXPECT_EQ(bControls ? 1 : 0, pCombo->GetSelect());
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

namespace {

// The file's form with a corresponding-part field.
class AuxFileFlagTest : public AuxNodeCreateDialogTest {
 protected:
  std::string MoreSchema() const override {
    return "<attribute name=\"sy_number\"/><attribute name=\"KdnCorrespondingPart\"/>"
           "<object name=\"SyncCad\" displayName=\"SyncCad\" icon=\"I_Kdn\"><form name=\"Register\">"
           "<formAttribute name=\"sy_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
           "<formAttribute name=\"KdnCorrespondingPart\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
           "</form></object>"
           "<object name=\"SyncPart\" displayName=\"SyncPart\" icon=\"I_Kdn\"><form name=\"Register\">"
           "<formAttribute name=\"sy_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form></object>";
  }
};

}  // namespace

// In the BOM part structure without a filter of the parts, the form of a
// file asks for its corresponding part only when the node's product is an
// auxiliary file (as the load registry has it): the others get theirs from
// the structure.
TEST_F(AuxFileFlagTest, TheCorrespondingPartIsAskedForAnAuxiliaryFileOnly) {
  Session({{"UseBomPartStructure", "true"}, {"CATPartType", "SyncCad"}, {"CATProductType", "SyncCad"}});
  for (const bool bAuxiliary : {false, true}) {
    SCOPED_TRACE(bAuxiliary ? "auxiliary file" : "BOM part's file");
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(Leaf(), bAuxiliary ? TRUE : FALSE, "", FALSE));
    KDNAuxNodeCreateDialog* pDialog = Open(m_Nodes[0]);
    EXPECT_EQ(bAuxiliary, CATDlgWidgetDriver::FindWidget(pDialog, "KdnCorrespondingPart") != nullptr);
    EXPECT_NE(nullptr, CATDlgWidgetDriver::FindWidget(pDialog, "sy_number"));
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

namespace {

// The file's form offering the entries of the corresponding-part actions,
// and the schema's rule for the file type of the leaf (none when empty).
class AuxFileTypeRuleTest : public AuxChoiceTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    s_pcRule = GetParam();
    AuxChoiceTest::SetUp();
  }
  std::string MoreSchema() const override {
    std::string Xml = AuxChoiceTest::MoreSchema();
    const std::string From = "kdnAttrInfo=\"CorrespondingPart\" dataSource=\"CpChoices\"";
    Xml.replace(Xml.find(From), From.size(), "kdnAttrInfo=\"CorrespondingPart\" dataSource=\"CpActions\"");
    const std::string Rule = s_pcRule;
    if (Rule.empty()) return Xml;
    return Xml + "<fileTypeDefinitions><fileType name=\"CATPart\" correspondingPart=\"" + Rule +
           "\"/><fileType name=\"CATProduct\" correspondingPart=\"" + Rule + "\"/></fileTypeDefinitions>";
  }
  static const char* s_pcRule;
};
const char* AuxFileTypeRuleTest::s_pcRule = "";

}  // namespace

// The schema's corresponding-part rule for the file's type decides the
// entry the file's first dialog shows: the first entry that creates a part,
// or the query; without a rule the form's first entry stays. (The file's
// part is in PDM, so that the choice keeps the dialog.)
TEST_P(AuxFileTypeRuleTest, TheFileTypesRuleSelectsItsEntryInTheFirstDialog) {
  ASSERT_EQ(S_OK, m_pMain->SetPartPdmNode(Node("PX")));
  std::string Outcome;
  KDNAuxNodeCreateDialog* pDialog = MakeAux(&Outcome);
  ASSERT_EQ("ok", Outcome);
  CATDlgCombo* pCombo = nullptr;
  ASSERT_EQ(S_OK, pDialog->GetCorrespondingPartComboBoxPtr(&pCombo));
  int iCustom = -1, iNoPart = -1, iFirstCreate = -1, iQuery = -1;
  ASSERT_EQ(S_OK, pDialog->GetRelevantIndicesForSelectCorrespondingPart(&iCustom, &iNoPart, &iFirstCreate, &iQuery,
                                                                          nullptr, nullptr));
  const std::string Rule = s_pcRule;
  const int iExpected = Rule == "CreateCorrespondingPart"     ? iFirstCreate
                        : Rule == "QueryForCorrespondingPart" ? iQuery
                                                              : 0;
  if (!Rule.empty()) EXPECT_NE(0, iExpected) << "the rule's entry is not the form's first";
  EXPECT_EQ(iExpected, pCombo->GetSelect());
  pDialog->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(Rules, AuxFileTypeRuleTest,
                         ::testing::Values("", "CreateCorrespondingPart", "QueryForCorrespondingPart"));

namespace {

// The file's corresponding-part combo listing parts by part number, and
// CATIA links of documents sent to PDM.
class AuxLinkedPartTest : public AuxChoiceTest {
 protected:
  std::string MoreSchema() const override {
    std::string Xml = AuxChoiceTest::MoreSchema();
    const std::string From = "kdnAttrInfo=\"CorrespondingPart\" dataSource=\"CpChoices\"";
    Xml.replace(Xml.find(From), From.size(), "kdnAttrInfo=\"CorrespondingPart\" dataSource=\"CpLinked\"");
    return Xml +
           "<dataSource name=\"CpLinked\" type=\"ValueList\"><value name=\"n0\"/><value name=\"n1\"/>"
           "<value name=\"n2\"/><value name=\"n3\"/><value name=\"n4\"/>"
           "<value name=\"OTHER\" internalValue=\"kO\"/><value name=\"BOLT-PN\" internalValue=\"PX\"/></dataSource>"
           "<updateCatiaLinksInPdm value=\"true\"/>";
  }
  // CATIA file objects of the session for BOLT.CATPart (part number BOLT-PN)
  // and NUT.CATPart, registered as loaded.
  void RegisterFiles() {
    namespace rx = kdn_response_xml;
    const std::string PartNumberAttr = KDNPdmSessionUtil::GetCatiaPartNumberAttributeValue().ConvertToStdString();
    std::string Objects;
    for (const char* pcName : {"BOLT", "NUT"})
      Objects += rx::ObjectXml(std::string("K-") + pcName, "SyncCad",
                               rx::KdnInfoXml({{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(),
                                                std::string(pcName) + ".CATPart"},
                                               {"KdnPdmFileObjInfo", std::string(pcName) + "/SyncCad"}}) +
                                   rx::AttrXml(PartNumberAttr, std::string(pcName) + "-PN"));
    const std::string Response =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"seed\">" + Objects +
        "</function></response>";
    CATListValCATBaseUnknown_var Nodes;
    ASSERT_EQ("ok", kdn_test::Outcome(
                        KDNPdmGraphUtil::UpdatePdmGraph(kdn_test::ParseDocument(Response.c_str()), &Nodes, nullptr)));
    ASSERT_EQ(2, Nodes.Size());
    for (int i = 1; i <= Nodes.Size(); i++)
      ASSERT_EQ("ok", kdn_test::Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(KDNIPdmNode_var(Nodes[i]), NULL, "",
                                                                            NULL_var, NULL)));
  }
  // The line a new dialog of the file shows in its corresponding-part combo;
  // its build reads the parts the combo offers from the form.
  std::string ShownEntry() {
    EXPECT_EQ(S_OK, m_pMain->SetPartPdmNode(Node("PX")));
    KDNSchemaForm* pRegister = nullptr;
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("SyncCad", "Register", &pRegister));
    KDNAuxNodeCreateDialog* pDialog = new KDNAuxNodeCreateDialog(m_spCtx);
    EXPECT_EQ(S_OK, pDialog->SetCatiaNodeForSyncPtr("test", m_pMain));
    EXPECT_EQ("ok", kdn_test::Outcome(pDialog->SetSynchronizeInformation(m_spMgr, NULL_var)));
    EXPECT_EQ("ok", kdn_test::Outcome(pDialog->Build(pRegister, TRUE, NULL_var, NULL_var, nullptr, nullptr, nullptr,
                                                     NULL_var, NULL_var)));
    EXPECT_FALSE(pDialog->IsBeingDestroyed());
    CATDlgCombo* pCombo = nullptr;
    EXPECT_EQ(S_OK, pDialog->GetCorrespondingPartComboBoxPtr(&pCombo));
    CATUnicodeString usLine;
    if (pCombo && pCombo->GetSelect() >= 0) pCombo->GetLine(usLine, pCombo->GetSelect());
    pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    return usLine.ConvertToStdString();
  }
};

}  // namespace

// A file whose document has one CATIA link to a file in PDM preselects, among
// the parts it offers, the part number of that file; a second link, or none,
// preselects nothing. (The file's part is in PDM, so that the choice keeps
// the dialog.)
TEST_F(AuxLinkedPartTest, TheOneLinkedFilesPartNumberIsPreselected) {
  Session({{"CATPartType", "SyncCad"}, {"catiaPartNumberAttribute", "sy_pn"}});
  ASSERT_EQ(S_OK, m_pMain->SetPartPdmNode(Node("PX")));
  ASSERT_NO_FATAL_FAILURE(RegisterFiles());
  EXPECT_EQ("", ShownEntry()) << "no link";
  CATDocument* pLeafDocument = nullptr;
  KDNAuxNodeCreateDialog* pProbe = new KDNAuxNodeCreateDialog(m_spCtx);
  ASSERT_EQ(S_OK, pProbe->GetCatDocPtrFromCatiaNodeForSync(m_pMain, &pLeafDocument));
  pProbe->RequestDelayedDestruction();
  ASSERT_TRUE(pLeafDocument);
  std::string Folder = pLeafDocument->StorageName().ConvertToStdString();
  Folder = Folder.substr(0, Folder.rfind('/'));
  pLeafDocument->AddLink("Design", (Folder + "/BOLT.CATPart").c_str());
  EXPECT_EQ("BOLT-PN", ShownEntry()) << "one link";
  // When the server drives the dialog the part number preselects nothing.
  KDNSchema* pSchema = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema));
  pSchema->GetDynDlgServerMethod() = "TST_DynDialog";
  const std::string DynamicEntry = ShownEntry();
  pSchema->GetDynDlgServerMethod() = "";
  EXPECT_EQ("", DynamicEntry) << "a server-driven dialog";
  pLeafDocument->AddLink("Design", (Folder + "/NUT.CATPart").c_str());
  EXPECT_EQ("", ShownEntry()) << "more than one link";
}
