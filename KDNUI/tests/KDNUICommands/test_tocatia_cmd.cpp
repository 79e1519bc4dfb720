// The load-from-PDM command against the PDM peer with canned structure
// answers: what the task hands over (root, open mode, expand mode, the
// relations read) for the answers a server gives, its failures (returned
// and listed, never a root), the request it sends, the files it sets aside
// and gives back on every exit, the login check of Execute, the settings and
// the hand-over's choice of open records and load modes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCommandCreation.h"
#include "CATCommandSelector.h"
#include "CATDlgNotifyDriver.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATFrmLayout.h"
#include "CATSettingRepository.h"
#include "CATString.h"
#include "CATTaskController.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNErrorUtil.h"
#include "KDNFileSessionTestSupport.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNLoadAllStructureCmd.h"
#include "KDNLoadCmd.h"
#include "KDNLoadStructureCmdTestAccess.h"
#include "KDNMessageUtil.h"
#include "KDNOpenFileData.h"
#include "KDNPdmSessionUtil.h"
#include "KDNOpenCmd.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNPeerSessionTestSupport.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNAddTempToCatiaCmd.h"
#include "KDNToCatiaCmd.h"

namespace {

using kdn_response_xml::AttrXml;
using kdn_test::Outcome;

// The command with its hand-over recorded: what the task gave it, and
// whether the exchange folder held a set-aside file meanwhile.
class RecordingToCatiaCmd : public KDNToCatiaCmd {
 public:
  using KDNToCatiaCmd::OpenFileDataFor;
  using KDNToCatiaCmd::StructureLoadModeFor;
  struct HandOver {
    std::string root, mode;
    bool open = false, batch = false;
    int relations = 0;
  };
  std::vector<HandOver> calls;
  bool failLoad = false;
  std::string backupToLookFor;
  bool backupSeen = false;

 protected:
  HRESULT LoadStructure(const KDNIRepNode_var& spIRepNodeOnRoot, unsigned char bOpenMode, unsigned char bBatchMode,
                        const CATUnicodeString& usExpandMode, const CATListValCATBaseUnknown_var& PdmRelNodes) override {
    HandOver Call;
    KDNIPdmNode_var spIPdmNode;
    if (!!spIRepNodeOnRoot && SUCCEEDED(spIRepNodeOnRoot->GetPdmNode(&spIPdmNode, TRUE, nullptr)) && !!spIPdmNode)
      Call.root = spIPdmNode->GetPdmKey().ConvertToStdString();
    Call.open = bOpenMode != 0;
    Call.batch = bBatchMode != 0;
    Call.mode = usExpandMode.ConvertToStdString();
    Call.relations = PdmRelNodes.Size();
    calls.push_back(Call);
    if (!backupToLookFor.empty()) backupSeen = std::filesystem::exists(backupToLookFor);
    if (failLoad) return KDNErrorUtil::AssertionFailedReturn("the test's load fails", __FILE__, __LINE__);
    return S_OK;
  }
};

std::string TcObject(const std::string& iKey, const std::string& iClass, const std::string& iFile) {
  return kdn_response_xml::ObjectXml(
      iKey, iClass, kdn_response_xml::KdnInfoXml({{"CatiaFileName", iFile}, {"CatiaPartNumber", iKey}, {"KdnHasFile", "true"}, {"KdnVersion", "1"}, {"KdnHasVersion", "1"}}));
}
std::string TcRelation(const std::string& iKey, const std::string& iLeft, const std::string& iRight) {
  return kdn_response_xml::RelationXml(iKey, "CAD Structure",
                                       AttrXml("itemtype", "CAD Structure") + AttrXml("Left", iLeft) +
                                           AttrXml("Right", iRight) + AttrXml("source_id", iLeft) +
                                           AttrXml("related_id", iRight) + kdn_response_xml::KdnInfoXml({}));
}
std::string TcResponse(const std::string& iBody) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"GetPdmStructureForToCatia\">" +
         iBody + "</function></response>";
}
// A product with two parts, the root named and the mode given ("" for none).
std::string TcProduct(const std::string& iRootElement) {
  return TcResponse(iRootElement + TcObject("KP1", "CATProduct", "P1.CATProduct") +
                    TcObject("KC1", "CATPart", "C1.CATPart") + TcObject("KC2", "CATPart", "C2.CATPart") +
                    TcRelation("KR1", "KP1", "KC1") + TcRelation("KR2", "KP1", "KC2"));
}

const char* const kDocument = "<structure key=\"KP1\"/>";

class ToCatiaCmd : public KDNPeerSessionTest {
 protected:
  void SetUp() override { Start(""); }
  void Start(const std::string& iSwitches) {
    CATApplicationFrame::CreateFrame();
    CATDlgNotifyDriver::Reset();
    CATTaskController::Reset();
    ResetSession();
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add("<sessionSettings/>");
    for (const char* pcClass : {"CATProduct", "CATPart", "CATDrawing"})
      Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass + "\" icon=\"I_Kdn\"/>");
    Xml.Add("<relation name=\"CAD Structure\" displayName=\"CAD Structure\" icon=\"I_KdnCad\" "
            "createAllowed=\"true\" expandAllowed=\"true\">"
            "<leftObject name=\"CATProduct\"/><leftObject name=\"CATDrawing\"/><rightObject name=\"CATPart\"/>"
            "<rightObject name=\"CATProduct\"/><leftToRightRelationship name=\"Children\"/>"
            "<rightToLeftRelationship name=\"Where Used\"/></relation>");
    if (!iSwitches.empty()) Xml.Add(iSwitches);
    ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));
    m_pGlobal = KDNGVInstallRealPdmNodeContainer(m_spCont);
    ASSERT_TRUE(m_pGlobal && !!m_spCont) << "no PDM node container";
    ASSERT_EQ("ok", Outcome(KDNStoreTesterLogin()));
    ASSERT_EQ(S_OK, KDNStoreSession(KDNCatiaFileSessionAttrs()));
    KDNGlobVarsUtil::SetLoginOk(TRUE);
    KDNGlobVarsUtil::SetUseBatchMode();
    WriteExMap("KdnToCatia.xml", kDocument);
  }
  void TearDown() override {
    m_pPeer->WaitForRuns();
    CATApplication::MainApplication()->RunUntilIdle();
    CATCommandSelector::DestroyPending();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    if (m_pGlobal) m_pGlobal->Release();
    m_pGlobal = nullptr;
    m_spCont = NULL_var;
    ResetSession();
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
    CATDlgNotifyDriver::Reset();
    CATTaskController::Reset();
  }
  void WriteExMap(const std::string& iName, const std::string& iText) const {
    kdn_test::WriteFile(m_pPeer->ExchangeFolder() + "/" + iName, iText);
  }
  RecordingToCatiaCmd* NewCmd() {
    RecordingToCatiaCmd* pCmd = new RecordingToCatiaCmd();
    pCmd->SetParametersFromSender("KdnToCatia.xml");
    return pCmd;
  }
  static void End(RecordingToCatiaCmd* pCmd) {
    pCmd->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
  // The structure requests sent so far.
  std::vector<std::string> StructureRequests() const {
    std::vector<std::string> Texts;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.action == "GetPdmStructureForToCatia") Texts.push_back(Call.requests.empty() ? "" : Call.requests[0].text);
    return Texts;
  }
  // The messages collected in batch mode (taken), errors first.
  static std::vector<std::string> Messages() {
    CATListValCATUnicodeString Errors, Warnings, Informations;
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations);
    std::vector<std::string> All;
    for (const CATListValCATUnicodeString* pList : {&Errors, &Warnings, &Informations})
      for (int i = 1; i <= pList->Size(); i++) All.push_back((*pList)[i].ConvertToStdString());
    return All;
  }

  KDNGVFakeGlobal* m_pGlobal = nullptr;
  KDNIPdmNodeCont_var m_spCont;
};

// What the server answers decides what is handed over: the root, the open
// mode of a single document, the expand mode (none without expandInfo) and
// every relation read. An answer without a root, or a hand-over that
// fails, fails the task with its error listed and gives no root. A CAD
// structure the session read in another mode that now leads elsewhere,
// while the child it led to is open in CATIA, is refused before anything of
// the answer enters the session: the user is told, nothing is handed over.
TEST_F(ToCatiaCmd, TheTaskHandsOverWhatTheServerAnswers) {
  struct Row {
    const char* what;
    std::string response;
    bool failLoad;
    std::vector<std::string> handOver;  // "ROOT open|load MODE RELATIONS"; empty: none
    bool succeeds;
    bool childOpen = false;  // C1.CATPart, the child of KR1 read first, open in CATIA
  } Rows[] = {
      {"a product, mode Current", TcProduct("<rootNode key=\"KP1\"/><expandInfo mode=\"Current\"/>"), false,
       {"KP1 load Current 2"}, true},
      {"no expand mode", TcProduct("<rootNode key=\"KP1\"/>"), false, {"KP1 load - 2"}, true},
      {"a drawing as root",
       TcResponse("<rootNode key=\"KD1\"/><expandInfo mode=\"Released\"/>" +
                  TcObject("KD1", "CATDrawing", "D1.CATDrawing") + TcObject("KP9", "CATProduct", "P9.CATProduct") +
                  TcRelation("KR9", "KD1", "KP9")),
       false, {"KD1 open Released 1"}, true},
      {"no root in the answer", TcProduct("<expandInfo mode=\"AsSaved\"/>"), false, {}, false},
      {"a root the answer does not hold", TcProduct("<rootNode key=\"KX\"/>"), false, {}, false},
      {"the hand-over fails", TcProduct("<rootNode key=\"KP1\"/>"), true, {"KP1 load - 2"}, false},
      {"a structure read as saved leads elsewhere now, its child open",
       TcResponse("<rootNode key=\"KP1\"/><expandInfo mode=\"Current\"/>" +
                  TcObject("KP1", "CATProduct", "P1.CATProduct") + TcObject("KC3", "CATPart", "C3.CATPart") +
                  TcRelation("KR1", "KP1", "KC3")),
       false, {}, false, true},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.what);
    CATDocument* pChild = nullptr;
    if (r.childOpen) {
      ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pChild));
      ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pChild, (m_pPeer->ExchangeFolder() + "/C1.CATPart").c_str()));
    }
    m_pPeer->SetResponse("GetPdmStructureForToCatia", r.response);
    RecordingToCatiaCmd* pCmd = NewCmd();
    pCmd->failLoad = r.failLoad;
    ASSERT_EQ(S_OK, pCmd->AddAdditionalPdmRequestAttribute("UseAmlAttributes", "true"));
    KDNIRepNode_var spRoot;
    const HRESULT hr = pCmd->PerformTask(nullptr, nullptr, &spRoot);
    EXPECT_EQ(SUCCEEDED(hr), r.succeeds);
    std::vector<std::string> HandOver;
    for (const auto& c : pCmd->calls) {
      EXPECT_TRUE(c.batch);
      HandOver.push_back(c.root + (c.open ? " open " : " load ") + (c.mode.empty() ? "-" : c.mode) + " " +
                         std::to_string(c.relations));
    }
    EXPECT_EQ(HandOver, r.handOver);
    // The root only after a hand-over that went through.
    EXPECT_EQ(!!spRoot, r.succeeds);
    // A failure is listed once (batch mode) and comes back with its error.
    const std::vector<std::string> Listed = Messages();
    EXPECT_EQ(Listed.size(), r.succeeds ? 0u : 1u) << (Listed.empty() ? "" : Listed[0]);
    if (r.childOpen) {
      EXPECT_EQ(kdn_test::ErrorKey(hr), "KDNMessageUtil.ExpandedNodeExistsInSession_1174") << Outcome(hr);
      // The session still holds the structure as read first.
      KDNIPdmNode_var spIPdmNodeOnKC3;
      CATBoolean bFound = TRUE;
      EXPECT_EQ(S_OK, m_spCont->GetPdmNodeByKey("KC3", &spIPdmNodeOnKC3, &bFound));
      EXPECT_FALSE(bFound);
      KDNErrorUtil::ForgetError(CATDocumentServices::Remove(*pChild));
    }
    if (!r.succeeds) EXPECT_NE(kdn_test::ErrorKey(hr), "") << Outcome(hr);
    KDNErrorUtil::ForgetError(hr);
    // The request: the document inside pdmStructure, the attribute on the
    // function.
    const std::vector<std::string> Requests = StructureRequests();
    ASSERT_FALSE(Requests.empty());
    EXPECT_NE(Requests.back().find(std::string("<pdmStructure>") + kDocument + "</pdmStructure>"), std::string::npos)
        << Requests.back();
    EXPECT_NE(Requests.back().find("UseAmlAttributes=\"true\""), std::string::npos) << Requests.back();
    End(pCmd);
  }
}

// Old CATIA files of the exchange folder are set aside while the structure
// is handed over and get their names back afterwards, also when the
// hand-over fails.
TEST_F(ToCatiaCmd, SetAsideFilesGetTheirNamesBackOnEveryExit) {
  TearDown();
  ASSERT_NO_FATAL_FAILURE(Start("<renameExistingExMapFilesAtLoad value=\"true\"/>"));
  m_pPeer->SetResponse("GetPdmStructureForToCatia", TcProduct("<rootNode key=\"KP1\"/>"));
  for (bool bFail : {false, true}) {
    SCOPED_TRACE(bFail ? "failing hand-over" : "hand-over");
    WriteExMap("Old.CATPart", "a file of another load");
    RecordingToCatiaCmd* pCmd = NewCmd();
    pCmd->failLoad = bFail;
    pCmd->backupToLookFor = m_pPeer->ExchangeFolder() + "/KDNBACKUP_Old.CATPart";
    KDNErrorUtil::ForgetError(pCmd->PerformTask(nullptr, nullptr, nullptr));
    EXPECT_TRUE(pCmd->backupSeen);
    EXPECT_EQ(kdn_test::ReadFile(m_pPeer->ExchangeFolder() + "/Old.CATPart"), "a file of another load");
    EXPECT_FALSE(std::filesystem::exists(m_pPeer->ExchangeFolder() + "/KDNBACKUP_Old.CATPart"));
    Messages();
    End(pCmd);
  }
}

// Without a login only the login information is given; nothing is asked of
// the server. Outside batch mode the task needs its progress window: without
// one nothing is requested either.
TEST_F(ToCatiaCmd, NothingIsRequestedWithoutLoginOrProgressWindow) {
  m_pPeer->SetResponse("GetPdmStructureForToCatia", TcProduct("<rootNode key=\"KP1\"/>"));
  KDNGlobVarsUtil::SetLoginOk(FALSE);
  RecordingToCatiaCmd* pCmd = NewCmd();
  EXPECT_EQ(S_OK, pCmd->Execute());
  EXPECT_EQ(Messages(), std::vector<std::string>{"Please log in before you send data to CATIA."});
  EXPECT_TRUE(pCmd->calls.empty());
  End(pCmd);

  KDNGlobVarsUtil::SetLoginOk(TRUE);
  KDNGlobVarsUtil::UnSetUseBatchMode();
  pCmd = NewCmd();
  const HRESULT hr = pCmd->PerformTask(nullptr, nullptr, nullptr);
  EXPECT_TRUE(FAILED(hr));
  KDNErrorUtil::ForgetError(hr);
  EXPECT_TRUE(pCmd->calls.empty());
  End(pCmd);
  EXPECT_TRUE(StructureRequests().empty());
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
}

// The settings: an attribute given twice keeps its last value, an empty name
// is refused; the progress task's identity; with login, Execute runs the task
// under the progress window and passes its failure on.
TEST_F(ToCatiaCmd, SettingsIdentityAndTheScheduledTask) {
  m_pPeer->SetResponse("GetPdmStructureForToCatia", TcProduct("<rootNode key=\"KP1\"/>"));
  RecordingToCatiaCmd* pCmd = NewCmd();
  EXPECT_EQ(S_OK, pCmd->AddAdditionalPdmRequestAttribute("UseAmlAttributes", "true"));
  EXPECT_EQ(S_OK, pCmd->AddAdditionalPdmRequestAttribute("UseAmlAttributes", "false"));
  const HRESULT hrEmpty = pCmd->AddAdditionalPdmRequestAttribute("", "x");
  EXPECT_TRUE(FAILED(hrEmpty));
  KDNErrorUtil::ForgetError(hrEmpty);
  EXPECT_EQ(E_FAIL, pCmd->GetCatalogName(nullptr));
  EXPECT_EQ(E_FAIL, pCmd->GetIcon(nullptr));
  CATString Catalog, Icon;
  EXPECT_EQ(S_OK, pCmd->GetCatalogName(&Catalog));
  EXPECT_EQ(S_OK, pCmd->GetIcon(&Icon));
  EXPECT_EQ(std::string(Catalog.CastToCharPtr()), "KDNLoadStructureCmd");
  EXPECT_EQ(std::string(Icon.CastToCharPtr()), "KDN_Ctx_LoadStructure");
  EXPECT_EQ(pCmd->GetRequestedStatusChange(), -1);

  EXPECT_EQ(S_OK, pCmd->Execute());
  EXPECT_EQ(CATTaskController::GetScheduledCount(), 1);
  ASSERT_EQ(pCmd->calls.size(), 1u);
  const std::vector<std::string> Requests = StructureRequests();
  ASSERT_EQ(Requests.size(), 1u);
  EXPECT_NE(Requests[0].find("UseAmlAttributes=\"false\""), std::string::npos) << Requests[0];
  EXPECT_EQ(Requests[0].find("UseAmlAttributes=\"true\""), std::string::npos) << Requests[0];
  pCmd->failLoad = true;
  const HRESULT hr = pCmd->Execute();
  EXPECT_TRUE(FAILED(hr));
  KDNErrorUtil::ForgetError(hr);
  Messages();
  End(pCmd);
  // Asked to run as a command, it asks CATIA for its activation.
  KDNToCatiaCmd* pActivated = new KDNToCatiaCmd(TRUE);
  EXPECT_EQ(pActivated->GetRequestedStatusChange(), 0);
  // Ended at once, it is still activated by the loop before it goes; what
  // its run lists stays in this test.
  pActivated->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
  Messages();
}

// Outside batch mode the task runs under the progress window in a hidden
// PDM window of its own, which is gone afterwards; the user's cancel in the
// progress window hands nothing over. Server messages of the answer that
// cannot be listed fail the task after the hand-over.
TEST_F(ToCatiaCmd, InteractiveTheTaskRunsInAHiddenWindowThatGoes) {
  m_pPeer->SetResponse("GetPdmStructureForToCatia", TcProduct("<rootNode key=\"KP1\"/>"));
  KDNGlobVarsUtil::UnSetUseBatchMode();
  const int iWindowsBefore = CATFrmLayout::GetCurrentLayout()->GetWindowList().Size();
  const struct {
    const char* what;
    bool cancel, messagesFail, succeeds;
  } Rows[] = {{"run", false, false, true},
              {"cancelled", true, false, false},
              {"the server's messages cannot be listed", false, true, false}};
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.what);
    RecordingToCatiaCmd* pCmd = NewCmd();
    if (r.cancel) CATTaskController::RequestInterrupt();
    m_pGlobal->m_Fail.clear();
    if (r.messagesFail) m_pGlobal->m_Fail.insert("AddMessagesFromPdmToInfoListDialog");
    // Driven by code, Execute passes the failure on.
    const HRESULT hr = pCmd->Execute();
    m_pGlobal->m_Fail.clear();
    EXPECT_EQ(SUCCEEDED(hr), r.succeeds);
    KDNErrorUtil::ForgetError(hr);
    ASSERT_EQ(pCmd->calls.size(), r.cancel ? 0u : 1u);
    if (!r.cancel) EXPECT_FALSE(pCmd->calls[0].batch);
    CATApplication::MainApplication()->RunUntilIdle();
    EXPECT_EQ(CATFrmLayout::GetCurrentLayout()->GetWindowList().Size(), iWindowsBefore);
    End(pCmd);
  }
  EXPECT_EQ(StructureRequests().size(), 3u);
}

// Made by class name and activated by CATIA, the command runs the task once;
// a failure of the task is listed once, not again by the activation.
TEST_F(ToCatiaCmd, MadeByNameAndActivatedAFailureIsListedOnce) {
  m_pPeer->SetResponse("GetPdmStructureForToCatia", TcProduct("<expandInfo mode=\"AsSaved\"/>"));
  CATCommand* pCmd = CATCreateCommandByName("KDNToCatiaCmd", nullptr);
  ASSERT_NE(dynamic_cast<KDNToCatiaCmd*>(pCmd), nullptr);
  EXPECT_EQ(pCmd->GetRequestedStatusChange(), -1);
  dynamic_cast<KDNToCatiaCmd*>(pCmd)->SetParametersFromSender("KdnToCatia.xml");
  EXPECT_EQ(pCmd->Activate(nullptr, nullptr), CATStatusChangeRCCompleted);
  EXPECT_EQ(StructureRequests().size(), 1u);
  EXPECT_EQ(Messages().size(), 1u);
  // Nobody else ends a command CATIA activated: it ends itself.
  EXPECT_TRUE(pCmd->IsDestructionRequested());
  CATApplication::MainApplication()->RunUntilIdle();

  // Without a login it only asks for one, and ends all the same.
  KDNGlobVarsUtil::SetLoginOk(FALSE);
  pCmd = CATCreateCommandByName("KDNToCatiaCmd", nullptr);
  ASSERT_NE(dynamic_cast<KDNToCatiaCmd*>(pCmd), nullptr);
  EXPECT_EQ(pCmd->Activate(nullptr, nullptr), CATStatusChangeRCCompleted);
  const std::vector<std::string> Listed = Messages();
  ASSERT_FALSE(Listed.empty());
  EXPECT_EQ(Listed.back(), "Please log in before you send data to CATIA.");
  EXPECT_EQ(StructureRequests().size(), 1u);
  EXPECT_TRUE(pCmd->IsDestructionRequested());
  CATApplication::MainApplication()->RunUntilIdle();
  KDNGlobVarsUtil::SetLoginOk(TRUE);
}

// The add-temporary load from outside hands a product root to the
// add-temporary command, which is ended once it has run; the load's failure
// (here the session lacks what a load reads) is the task's, and no root
// comes back.
TEST_F(ToCatiaCmd, TheAddTemporaryHandOverPassesTheLoadsResultOn) {
  m_pPeer->SetResponse("GetPdmStructureForToCatia", TcProduct("<rootNode key=\"KP1\"/>"));
  CATCommand* pMade = CATCreateCommandByName("KDNAddTempToCatiaCmd", nullptr);
  KDNAddTempToCatiaCmd* pCmd = dynamic_cast<KDNAddTempToCatiaCmd*>(pMade);
  ASSERT_NE(pCmd, nullptr);
  EXPECT_EQ(pCmd->GetRequestedStatusChange(), -1);
  pCmd->SetParametersFromSender("KdnToCatia.xml");
  const int iPendingBefore = CATCommandSelector::GetPendingDestructionCount();
  KDNIRepNode_var spRoot;
  const HRESULT hr = pCmd->PerformTask(nullptr, nullptr, &spRoot);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_NE(kdn_test::ErrorKey(hr), "") << Outcome(hr);
  KDNErrorUtil::ForgetError(hr);
  EXPECT_FALSE(!!spRoot);
  // The add-temporary command ran on the root and was ended (in batch mode
  // too).
  EXPECT_EQ(CATCommandSelector::GetPendingDestructionCount(), iPendingBefore + 1);
  // Listed once: the load's own error, passed on as it came.
  const std::vector<std::string> Listed = Messages();
  ASSERT_EQ(Listed.size(), 1u);
  EXPECT_EQ(Listed[0].find("ToCatiaCmd"), std::string::npos) << Listed[0];
  pCmd->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_EQ(CATCommandSelector::GetPendingDestructionCount(), 0);
}

// The hand-over's real start of the loads, their Execute recorded: each
// load's start node ("linked" for a linked document's structure) and, by
// start node, what Execute answers ("1161": a file of it is loaded in
// another version; "other": an error of another kind). The loads are ended
// as the hand-over leaves them.
class LinkedLoadsToCatiaCmd : public KDNToCatiaCmd {
 public:
  std::vector<std::string> loads;
  std::string failing, failure;
  KDNILoadCtx_var LoadCtx() const { return m_spILoadCtx; }

 protected:
  HRESULT ExecuteLoad(KDNLoadCmd* pLoadCmd, const KDNIRepNode_var& spIRepNodeOnStart, unsigned char bLinked) override {
    std::string Key;
    KDNIPdmNode_var spIPdmNode;
    if (!!spIRepNodeOnStart && SUCCEEDED(spIRepNodeOnStart->GetPdmNode(&spIPdmNode, TRUE, nullptr)) && !!spIPdmNode)
      Key = spIPdmNode->GetPdmKey().ConvertToStdString();
    loads.push_back((bLinked ? "linked " : "main ") + Key);
    // The main load is not run: it would end itself.
    if (!bLinked) pLoadCmd->RequestDelayedDestruction();
    if (Key != failing) return S_OK;
    if (failure == "1161") {
      KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
      KDN_RETURN_ERROR(KDNMessageUtil::LoadedInDifferentVersion(spIPdmObjNode, spIPdmObjNode, KDN_MESSAGE_TYPE_ERROR));
    }
    return KDNErrorUtil::AssertionFailedReturn("the linked load fails", __FILE__, __LINE__);
  }
};

// A relation of the class with the parent class every CAD relation has.
std::string TcClassRelation(const std::string& iKey, const std::string& iClass, const std::string& iLeft,
                            const std::string& iRight) {
  return kdn_response_xml::RelationXml(iKey, iClass,
                                       AttrXml("itemtype", iClass) + AttrXml("Left", iLeft) + AttrXml("Right", iRight) +
                                           AttrXml("source_id", iLeft) + AttrXml("related_id", iRight) +
                                           "<parentClasses><class>CAD Document Relation</class></parentClasses>" +
                                           kdn_response_xml::KdnInfoXml({}));
}

// A product of two parts, each built on a part of its own (a model link);
// the session's main document relation class is the parent of both
// relation classes, so the loads from outside with links bring the linked
// parts into the structure's trees.
class ToCatiaLinkedCmd : public ToCatiaCmd {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Start(
        "<relation name=\"CAD Link\" displayName=\"CAD Link\" icon=\"I_KdnCad\" createAllowed=\"true\" "
        "expandAllowed=\"true\"><leftObject name=\"CATPart\"/><rightObject name=\"CATPart\"/>"
        "<leftToRightRelationship name=\"Links\"/><rightToLeftRelationship name=\"Linked by\"/></relation>" +
        m_ExtraSchema));
    std::vector<std::pair<std::string, std::string>> Attrs = KDNCatiaFileSessionAttrs();
    for (auto& Attr : Attrs)
      if (Attr.first == "CadDocStructMainClass") Attr.second = "CAD Document Relation";
    Attrs.push_back({"CatiaModelLinkRelType", "CAD Link"});
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
    m_pPeer->SetResponse(
        "GetPdmStructureForToCatia",
        TcResponse("<rootNode key=\"KP1\"/><expandInfo mode=\"AsSaved\"/>" +
                   TcObject("KP1", "CATProduct", "P1.CATProduct") + TcObject("KC1", "CATPart", "C1.CATPart") +
                   TcObject("KC2", "CATPart", "C2.CATPart") + TcObject("KS1", "CATPart", "S1.CATPart") +
                   TcObject("KS2", "CATPart", "S2.CATPart") + TcClassRelation("KR1", "CAD Structure", "KP1", "KC1") +
                   TcClassRelation("KR2", "CAD Structure", "KP1", "KC2") +
                   TcClassRelation("KL1", "CAD Link", "KC1", "KS1") + TcClassRelation("KL2", "CAD Link", "KC2", "KS2")));
    const char* pcOld = getenv("CATUserSettingPath");
    m_bHadSettingPath = pcOld != nullptr;
    if (pcOld) m_OldSettingPath = pcOld;
    setenv("CATUserSettingPath", m_Settings.Path().c_str(), 1);
  }
  void TearDown() override {
    SetOpenLinkedDocuments(false);
    if (m_bHadSettingPath)
      setenv("CATUserSettingPath", m_OldSettingPath.c_str(), 1);
    else
      unsetenv("CATUserSettingPath");
    ToCatiaCmd::TearDown();
  }
  static void SetOpenLinkedDocuments(bool bOn) {
    CATSettingRepository* pOptions = CATSettingRepository::GetRepository("KDNOptions");
    ASSERT_NE(pOptions, nullptr);
    int iValue = bOn ? 1 : 0;
    ASSERT_EQ(1, pOptions->WriteSetting("OpenLinkedDocuments", &iValue));
  }
  kdn_test::TempFolder m_Settings{"kdn-tocatia-settings"};
  // More of the schema, set before SetUp.
  std::string m_ExtraSchema;
  bool m_bHadSettingPath = false;
  std::string m_OldSettingPath;
};

// With the user option "OpenLinkedDocuments" the linked parts' structures
// load first, each by a load of its own sharing the command's load context
// (marked that the links are handled), then the product; a linked part
// loaded in another version is listed and the others still load; any other
// error of a linked load is listed, stops the loads and fails the task with
// it. Without the option only the product loads and the context is not
// marked.
TEST_F(ToCatiaLinkedCmd, LinkedStructuresLoadFirstWhenTheUserAsksForThem) {
  struct Row {
    const char* what;
    bool bOption;
    std::string failure;  // of the first linked load: "", "1161" or "other"
    std::vector<std::string> loads;
    std::vector<std::string> listed;  // a part of each message listed
    bool succeeds;
  } Rows[] = {
      {"option off", false, "", {"main KP1"}, {}, true},
      {"two linked structures", true, "", {"linked KS2", "linked KS1", "main KP1"}, {}, true},
      {"the first loaded in another version",
       true,
       "1161",
       {"linked KS2", "linked KS1", "main KP1"},
       {"is to be loaded in version 1, but version 1 is already loaded."},
       true},
      // Listed by the hand-over, and by the task that it fails.
      {"the first fails otherwise",
       true,
       "other",
       {"linked KS2"},
       {"Internal error: the program met a state it does not expect. The trace names it.", "Internal error: the program met a state it does not expect. The trace names it."},
       false},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.what);
    ASSERT_NO_FATAL_FAILURE(SetOpenLinkedDocuments(r.bOption));
    LinkedLoadsToCatiaCmd* pCmd = new LinkedLoadsToCatiaCmd();
    pCmd->SetParametersFromSender("KdnToCatia.xml");
    pCmd->SetLoadWithLinks(TRUE);
    pCmd->failing = r.failure.empty() ? "" : "KS2";
    pCmd->failure = r.failure;
    const int iPendingBefore = CATCommandSelector::GetPendingDestructionCount();
    KDNIRepNode_var spRoot;
    const HRESULT hr = pCmd->PerformTask(nullptr, nullptr, &spRoot);
    EXPECT_EQ(SUCCEEDED(hr), r.succeeds) << Outcome(hr);
    if (!r.succeeds) EXPECT_EQ(kdn_test::ErrorKey(hr), "AssertionFailedERR_1003");
    KDNErrorUtil::ForgetError(hr);
    EXPECT_EQ(!!spRoot, r.succeeds);
    EXPECT_EQ(pCmd->loads, r.loads);
    // Every load started is ended once.
    EXPECT_EQ(CATCommandSelector::GetPendingDestructionCount(), iPendingBefore + static_cast<int>(r.loads.size()));
    const std::vector<std::string> Listed = Messages();
    ASSERT_EQ(Listed.size(), r.listed.size()) << ::testing::PrintToString(Listed);
    for (size_t i = 0; i < Listed.size(); i++) EXPECT_NE(Listed[i].find(r.listed[i]), std::string::npos) << Listed[i];
    CATUnicodeString usHandled;
    KDNILoadCtx_var spILoadCtx = pCmd->LoadCtx();
    ASSERT_TRUE(!!spILoadCtx);
    const HRESULT hrAttr = spILoadCtx->GetAttr("LinksHandledInQuery", &usHandled);
    KDNErrorUtil::ForgetError(hrAttr);
    EXPECT_EQ(usHandled.ConvertToStdString(), r.bOption ? "true" : "");
    pCmd->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// The CATIA files the structure's load downloads with the rest: of every
// relation read, or, when the sender asked for links, only of those
// connected to the root (not a structure the answer holds beside it), the
// structure below a linked part too when the user's option
// "LoadWithLinksRecurse" says so.
TEST_F(ToCatiaLinkedCmd, TheLoadDownloadsTheFilesOfTheRelationsConsidered) {
  m_pPeer->SetResponse(
      "GetPdmStructureForToCatia",
      TcResponse("<rootNode key=\"KP1\"/><expandInfo mode=\"AsSaved\"/>" +
                 TcObject("KP1", "CATProduct", "P1.CATProduct") + TcObject("KC1", "CATPart", "C1.CATPart") +
                 TcObject("KC2", "CATPart", "C2.CATPart") + TcObject("KS1", "CATPart", "S1.CATPart") +
                 TcObject("KS2", "CATPart", "S2.CATPart") + TcObject("KT1", "CATPart", "T1.CATPart") +
                 TcObject("KB1", "CATProduct", "B1.CATProduct") + TcObject("KB2", "CATPart", "B2.CATPart") +
                 TcClassRelation("KR1", "CAD Structure", "KP1", "KC1") +
                 TcClassRelation("KR2", "CAD Structure", "KP1", "KC2") +
                 TcClassRelation("KL1", "CAD Link", "KC1", "KS1") + TcClassRelation("KL2", "CAD Link", "KC2", "KS2") +
                 TcClassRelation("KR9", "CAD Structure", "KS1", "KT1") +
                 TcClassRelation("KB9", "CAD Structure", "KB1", "KB2")));
  const std::vector<std::string> Connected = {"C1.CATPart", "C2.CATPart", "P1.CATProduct", "S1.CATPart",
                                              "S2.CATPart"};
  std::vector<std::string> Recursive = Connected, All = Connected;
  Recursive.push_back("T1.CATPart");
  All.insert(All.end(), {"B1.CATProduct", "B2.CATPart", "T1.CATPart"});
  std::sort(Recursive.begin(), Recursive.end());
  std::sort(All.begin(), All.end());
  struct Row {
    const char* what;
    bool bLinks, bRecurse;
    std::vector<std::string> files;
  } const Rows[] = {
      {"without links", false, false, All},
      {"with links", true, false, Connected},
      {"with links, recursively", true, true, Recursive},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.what);
    CATSettingRepository* pOptions = CATSettingRepository::GetRepository("KDNOptions");
    ASSERT_NE(pOptions, nullptr);
    int iRecurse = r.bRecurse ? 1 : 0;
    ASSERT_EQ(1, pOptions->WriteSetting("LoadWithLinksRecurse", &iRecurse));
    LinkedLoadsToCatiaCmd* pCmd = new LinkedLoadsToCatiaCmd();
    pCmd->SetParametersFromSender("KdnToCatia.xml");
    pCmd->SetLoadWithLinks(r.bLinks ? TRUE : FALSE);
    const HRESULT hr = pCmd->PerformTask(nullptr, nullptr, nullptr);
    EXPECT_EQ(S_OK, hr) << Outcome(hr);
    KDNErrorUtil::ForgetError(hr);
    Messages();
    KDNILoadCtx_var spILoadCtx = pCmd->LoadCtx();
    ASSERT_TRUE(!!spILoadCtx);
    CATListValCATBaseUnknown_var Files;
    ASSERT_EQ(S_OK, spILoadCtx->GetAndClearAdditionalFilesToBeDownloaded(&Files));
    std::vector<std::string> Names;
    for (int i = 1; i <= Files.Size(); i++) {
      KDNIPdmNode_var spIPdmNode(Files[i]);
      ASSERT_TRUE(!!spIPdmNode);
      CATUnicodeString usName;
      ASSERT_EQ(S_OK, spIPdmNode->GetKdnInfoAttr("CatiaFileName", &usName, FALSE, NULL, TRUE));
      Names.push_back(usName.ConvertToStdString());
    }
    std::sort(Names.begin(), Names.end());
    EXPECT_EQ(Names, r.files);
    pCmd->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
  int iOff = 0;
  CATSettingRepository::GetRepository("KDNOptions")->WriteSetting("LoadWithLinksRecurse", &iOff);
}

}  // namespace

// The load mode a load command was given (or keeps).
class KDNLoadCmdTestAccess {
 public:
  static KDNLoadMode Mode(const KDNLoadCmd* pLoadCmd) { return pLoadCmd->m_LoadMode; }
  // The sender's wishes as the started load took them over, and whether it
  // knows itself part of a transfer from outside.
  static std::string Start(const KDNLoadCmd* pLoadCmd) {
    return std::string("links ") + (pLoadCmd->m_bLoadFileWithLinks ? "1" : "0") + ", drawings " +
           (pLoadCmd->m_bLoadFileWithDrawing ? "1" : "0") + ", transfer " +
           (pLoadCmd->m_bCalledByToCatia ? "1" : "0");
  }
};

namespace {

// The main load's mode as the hand-over leaves it (the load not run).
class ModeRecordingToCatiaCmd : public KDNToCatiaCmd {
 public:
  std::vector<KDNLoadMode> modes;

 protected:
  HRESULT ExecuteLoad(KDNLoadCmd* pLoadCmd, const KDNIRepNode_var&, unsigned char bLinked) override {
    if (!bLinked) modes.push_back(KDNLoadCmdTestAccess::Mode(pLoadCmd));
    pLoadCmd->RequestDelayedDestruction();
    return S_OK;
  }
};

// The structure's load takes the server's expand mode ("AsSaved" here) as
// its load mode only when the sender asked for links and drawings both;
// otherwise it keeps the mode of its own.
TEST_F(ToCatiaLinkedCmd, OnlyLinksWithDrawingsTakeTheServersExpandMode) {
  KDNLoadAllStructureCmd* pPlain =
      new KDNLoadAllStructureCmd(KDNIRepNode_var(), FALSE, FALSE, "KDNLoadAllStructureCmd", nullptr, KDNILoadCtx_var(),
                                 FALSE, FALSE);
  const KDNLoadMode OwnMode = KDNLoadCmdTestAccess::Mode(pPlain);
  pPlain->RequestDelayedDestruction();
  ASSERT_NE(OwnMode, OPEN_WITH_RELATED_ASSAVED);
  struct Row {
    unsigned char bLinks, bDrawing;
    KDNLoadMode mode;
  } const Rows[] = {{TRUE, TRUE, OPEN_WITH_RELATED_ASSAVED},
                    {TRUE, FALSE, OwnMode},
                    {FALSE, TRUE, OwnMode},
                    {FALSE, FALSE, OwnMode}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.bLinks ? "links" : "no links") + (r.bDrawing ? ", drawings" : ", no drawings"));
    ModeRecordingToCatiaCmd* pCmd = new ModeRecordingToCatiaCmd();
    pCmd->SetParametersFromSender("KdnToCatia.xml");
    pCmd->SetLoadWithLinks(r.bLinks);
    pCmd->SetLoadWithDrawing(r.bDrawing);
    KDNIRepNode_var spRoot;
    const HRESULT hr = pCmd->PerformTask(nullptr, nullptr, &spRoot);
    EXPECT_EQ(Outcome(hr), "ok");
    EXPECT_EQ(pCmd->modes, std::vector<KDNLoadMode>{r.mode});
    pCmd->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// The hand-over's loads as they are started: the kind of command and its
// load mode. None is run; each is ended.
class KindRecordingToCatiaCmd : public KDNToCatiaCmd {
 public:
  std::vector<std::string> loads;
  std::vector<std::string> starts;
  // Also whether a structure's related drawings were asked for, and so.
  bool bRelatedDrawings = false;

 protected:
  HRESULT ExecuteLoad(KDNLoadCmd* pLoadCmd, const KDNIRepNode_var&, unsigned char) override {
    starts.push_back(KDNLoadCmdTestAccess::Start(pLoadCmd));
    std::string Load = dynamic_cast<KDNOpenCmd*>(pLoadCmd) ? "open " : "load ";
    Load += std::to_string(static_cast<int>(KDNLoadCmdTestAccess::Mode(pLoadCmd)));
    KDNLoadStructureCmd* pStructure = dynamic_cast<KDNLoadStructureCmd*>(pLoadCmd);
    if (bRelatedDrawings && pStructure) {
      // The flags after the mode: drawing, for a drawing's models, related
      // drawings set and value.
      const std::string Options = KDNLoadStructureCmdTestAccess::Options(pStructure);
      const std::string Flags = Options.substr(Options.rfind('/') + 1);
      Load += std::string(" related drawings ") + (Flags[2] == '1' ? (Flags[3] == '1' ? "yes" : "no") : "unset");
    }
    loads.push_back(Load);
    pLoadCmd->RequestDelayedDestruction();
    return S_OK;
  }
};

// The command that loads what the server answered: a drawing as root opens
// with its related files of the server's expand mode when the sender asked
// for links, else alone; a structure takes the server's expand mode only
// with links and drawings (none given: the files alone).
TEST_F(ToCatiaCmd, TheStartedLoadTakesTheModeOfTheRootAndTheSender) {
  const std::string Drawing = TcObject("KD1", "CATDrawing", "D1.CATDrawing") +
                              TcObject("KP9", "CATProduct", "P9.CATProduct") + TcRelation("KR9", "KD1", "KP9");
  struct Row {
    const char* what;
    std::string response;
    bool links, drawings;
    std::string load;
  } Rows[] = {
      {"a drawing with links", TcResponse("<rootNode key=\"KD1\"/><expandInfo mode=\"Released\"/>" + Drawing), true,
       false, "open " + std::to_string(OPEN_DRAWING_WITH_RELATED_RELEASED)},
      {"a drawing with links, current", TcResponse("<rootNode key=\"KD1\"/><expandInfo mode=\"Current\"/>" + Drawing),
       true, false, "open " + std::to_string(OPEN_DRAWING_WITH_RELATED_CURRENT)},
      {"a drawing with links, no mode", TcResponse("<rootNode key=\"KD1\"/>" + Drawing), true, false,
       "open " + std::to_string(OPEN_DRAWING_WITH_RELATED_ASSAVED)},
      {"a drawing without links", TcResponse("<rootNode key=\"KD1\"/><expandInfo mode=\"Released\"/>" + Drawing),
       false, false, "open " + std::to_string(OPEN_FILE)},
      {"a product with links and drawings, as saved",
       TcProduct("<rootNode key=\"KP1\"/><expandInfo mode=\"AsSaved\"/>"), true, true,
       "load " + std::to_string(OPEN_WITH_RELATED_ASSAVED)},
      {"a product with links and drawings, released",
       TcProduct("<rootNode key=\"KP1\"/><expandInfo mode=\"Released\"/>"), true, true,
       "load " + std::to_string(OPEN_WITH_RELATED_RELEASED)},
      {"a product with links and drawings, no mode", TcProduct("<rootNode key=\"KP1\"/>"), true, true,
       "load " + std::to_string(OPEN_FILE)},
      {"a product with links only", TcProduct("<rootNode key=\"KP1\"/><expandInfo mode=\"Released\"/>"), true,
       false, "load " + std::to_string(OPEN_FILE)},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.what);
    m_pPeer->SetResponse("GetPdmStructureForToCatia", r.response);
    KindRecordingToCatiaCmd* pCmd = new KindRecordingToCatiaCmd();
    pCmd->SetParametersFromSender("KdnToCatia.xml");
    pCmd->SetLoadWithLinks(r.links ? TRUE : FALSE);
    pCmd->SetLoadWithDrawing(r.drawings ? TRUE : FALSE);
    KDNIRepNode_var spRoot;
    const HRESULT hr = pCmd->PerformTask(nullptr, nullptr, &spRoot);
    EXPECT_EQ(S_OK, hr) << Outcome(hr);
    KDNErrorUtil::ForgetError(hr);
    EXPECT_EQ(pCmd->loads, std::vector<std::string>{r.load});
    // The open and the structure's load both get the sender's wishes and
    // know they serve a transfer from outside.
    EXPECT_EQ(pCmd->starts, std::vector<std::string>{std::string("links ") + (r.links ? "1" : "0") + ", drawings " +
                                                     (r.drawings ? "1" : "0") + ", transfer 1"});
    pCmd->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// A catalog as root opens for editing, whatever the sender's links and the
// server's expand mode.
class ToCatiaCatalogCmd : public ToCatiaCmd {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Start("<object name=\"CATCatalog\" displayName=\"CATCatalog\" icon=\"I_Kdn\"/>"));
    std::vector<std::pair<std::string, std::string>> Attrs = KDNCatiaFileSessionAttrs();
    Attrs.push_back({"CatalogType", "CATCatalog"});
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
  }
};

TEST_F(ToCatiaCatalogCmd, ACatalogOpensForEditing) {
  for (const bool bLinks : {true, false}) {
    for (const char* pcMode : {"Released", "AsSaved"}) {
      SCOPED_TRACE(std::string(bLinks ? "links, " : "no links, ") + pcMode);
      m_pPeer->SetResponse("GetPdmStructureForToCatia",
                           TcResponse("<rootNode key=\"KK1\"/><expandInfo mode=\"" + std::string(pcMode) + "\"/>" +
                                      TcObject("KK1", "CATCatalog", "K1.catalog")));
      KindRecordingToCatiaCmd* pCmd = new KindRecordingToCatiaCmd();
      pCmd->SetParametersFromSender("KdnToCatia.xml");
      pCmd->SetLoadWithLinks(bLinks ? TRUE : FALSE);
      KDNIRepNode_var spRoot;
      const HRESULT hr = pCmd->PerformTask(nullptr, nullptr, &spRoot);
      EXPECT_EQ(S_OK, hr) << Outcome(hr);
      KDNErrorUtil::ForgetError(hr);
      EXPECT_EQ(pCmd->loads, std::vector<std::string>{"open " + std::to_string(OPEN_CATALOG_FOR_EDIT)});
      pCmd->RequestDelayedDestruction();
      CATApplication::MainApplication()->RunUntilIdle();
    }
  }
}

// In a session on the BOM part structure the structure's load keeps its own
// load mode, whatever the server's expand mode, links and drawings, and
// loads the related drawings as the sender asked.
class ToCatiaBomCmd : public ToCatiaCmd {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Start(""));
    // The session switch is read afresh for the session of parts.
    ASSERT_EQ(S_OK, KDNPdmSessionUtil::ClearSessionLoginInformation());
    ASSERT_EQ("ok", Outcome(KDNStoreTesterLogin()));
    std::vector<std::pair<std::string, std::string>> Attrs = KDNCatiaFileSessionAttrs();
    Attrs.push_back({"UseBomPartStructure", "true"});
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
    ASSERT_TRUE(KDNPdmSessionUtil::UseBomPartStructure());
  }
};

TEST_F(ToCatiaBomCmd, TheStructuresLoadKeepsItsOwnModeInASessionOfParts) {
  m_pPeer->SetResponse("GetPdmStructureForToCatia",
                       TcProduct("<rootNode key=\"KP1\"/><expandInfo mode=\"Released\"/>"));
  for (const bool bDrawings : {true, false}) {
    SCOPED_TRACE(bDrawings ? "drawings" : "no drawings");
    KindRecordingToCatiaCmd* pCmd = new KindRecordingToCatiaCmd();
    pCmd->SetParametersFromSender("KdnToCatia.xml");
    pCmd->SetLoadWithLinks(TRUE);
    pCmd->SetLoadWithDrawing(bDrawings ? TRUE : FALSE);
    pCmd->bRelatedDrawings = true;
    KDNIRepNode_var spRoot;
    const HRESULT hr = pCmd->PerformTask(nullptr, nullptr, &spRoot);
    EXPECT_EQ(S_OK, hr) << Outcome(hr);
    KDNErrorUtil::ForgetError(hr);
    EXPECT_EQ(pCmd->loads, std::vector<std::string>{"load " + std::to_string(OPEN_FILE) + " related drawings " +
                                                     (bDrawings ? "yes" : "no")});
    pCmd->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
  }
}

// Linked loads that wait for their before-load program (here each marked as
// part of the transfer, as the main load is): the hand-over leaves them to go
// on instead of ending them under the program, and the temporary PDM window
// stays until the last of them has ended itself; the main load (not run)
// is ended at once.
class WaitingLinkedLoadsToCatiaCmd : public KDNToCatiaCmd {
 public:
  std::vector<std::string> loads;

 protected:
  HRESULT ExecuteLoad(KDNLoadCmd* pLoadCmd, const KDNIRepNode_var& spIRepNodeOnStart, unsigned char bLinked) override {
    KDNIPdmNode_var spIPdmNode;
    std::string Key;
    if (!!spIRepNodeOnStart && SUCCEEDED(spIRepNodeOnStart->GetPdmNode(&spIPdmNode, TRUE, nullptr)) && !!spIPdmNode)
      Key = spIPdmNode->GetPdmKey().ConvertToStdString();
    if (!bLinked) {
      loads.push_back("main " + Key);
      pLoadCmd->RequestDelayedDestruction();
      return S_OK;
    }
    pLoadCmd->SetCalledByToCatia(TRUE);
    const HRESULT hr = pLoadCmd->Execute();
    loads.push_back(std::string(pLoadCmd->IsWaitingForProgram() ? "waiting " : "done ") + Key);
    return hr;
  }
};

class ToCatiaWaitingLinkedCmd : public ToCatiaLinkedCmd {
 protected:
  void SetUp() override {
    m_ExtraSchema = "<settings><setting name=\"OnBeforeLoadCB\" value=\"before-load\"/></settings>";
    ToCatiaLinkedCmd::SetUp();
  }
};

TEST_F(ToCatiaWaitingLinkedCmd, ALinkedLoadWaitingForItsProgramIsNotEndedUnderIt) {
  ASSERT_NO_FATAL_FAILURE(SetOpenLinkedDocuments(true));
  KDNGlobVarsUtil::UnSetUseBatchMode();
  const int iWindowsBefore = CATFrmLayout::GetCurrentLayout()->GetWindowList().Size();
  WaitingLinkedLoadsToCatiaCmd* pCmd = new WaitingLinkedLoadsToCatiaCmd();
  pCmd->SetParametersFromSender("KdnToCatia.xml");
  pCmd->SetLoadWithLinks(TRUE);
  const int iPendingBefore = CATCommandSelector::GetPendingDestructionCount();
  const HRESULT hr = pCmd->Execute();
  EXPECT_EQ(S_OK, hr) << Outcome(hr);
  KDNErrorUtil::ForgetError(hr);
  EXPECT_EQ(pCmd->loads, (std::vector<std::string>{"waiting KS2", "waiting KS1", "main KP1"}));
  // Only the main load is ended; the waiting ones are not.
  EXPECT_EQ(CATCommandSelector::GetPendingDestructionCount(), iPendingBefore + 1);
  pCmd->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
  // The hidden window is still there for them.
  EXPECT_EQ(CATFrmLayout::GetCurrentLayout()->GetWindowList().Size(), iWindowsBefore + 1);
  for (int i = 0; i < 50 && CATFrmLayout::GetCurrentLayout()->GetWindowList().Size() != iWindowsBefore; i++) {
    m_pPeer->WaitForRuns();
    CATApplication::MainApplication()->RunFor(250);
  }
  // Both went on after their program (which refuses: nothing more is
  // loaded) and ended themselves; the window went with the last of them.
  EXPECT_EQ(CATFrmLayout::GetCurrentLayout()->GetWindowList().Size(), iWindowsBefore);
  EXPECT_EQ(CATCommandSelector::GetPendingDestructionCount(), 0);
}

// In batch mode, a single document handed over while a before-load program
// is configured: the open (or the temporary open of the add-temporary load)
// waits for the program and is not ended under it; when the program has
// ended it goes on (here: the program refuses, so the open reports that
// nothing can be done) and then ends itself.
class ToCatiaBeforeLoadCmd : public ToCatiaCmd {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Start("<settings><setting name=\"OnBeforeLoadCB\" value=\"before-load\"/></settings>"));
    m_pPeer->SetResponse("GetPdmStructureForToCatia",
                         TcResponse("<rootNode key=\"KD1\"/>" + TcObject("KD1", "CATDrawing", "D1.CATDrawing")));
  }
};

TEST_F(ToCatiaBeforeLoadCmd, AnOpenWaitingForItsProgramGoesOnAndEndsItself) {
  for (const char* pcCommand : {"KDNToCatiaCmd", "KDNAddTempToCatiaCmd"}) {
    SCOPED_TRACE(pcCommand);
    KDNToCatiaCmd* pCmd = dynamic_cast<KDNToCatiaCmd*>(CATCreateCommandByName(pcCommand, nullptr));
    ASSERT_NE(pCmd, nullptr);
    pCmd->SetParametersFromSender("KdnToCatia.xml");
    const int iPendingBefore = CATCommandSelector::GetPendingDestructionCount();
    KDNIRepNode_var spRoot;
    const HRESULT hr = pCmd->PerformTask(nullptr, nullptr, &spRoot);
    EXPECT_EQ(S_OK, hr) << Outcome(hr);
    KDNErrorUtil::ForgetError(hr);
    EXPECT_TRUE(!!spRoot);
    // The open waits: not ended, nothing reported yet.
    EXPECT_EQ(CATCommandSelector::GetPendingDestructionCount(), iPendingBefore);
    EXPECT_TRUE(Messages().empty());
    pCmd->RequestDelayedDestruction();
    std::vector<std::string> Listed;
    for (int i = 0; i < 50 && Listed.empty(); i++) {
      m_pPeer->WaitForRuns();
      CATApplication::MainApplication()->RunFor(250);
      Listed = Messages();
    }
    // The program's refusal, reported by the open once it went on.
    ASSERT_EQ(Listed.size(), 1u) << ::testing::PrintToString(Listed);
    EXPECT_NE(Listed[0].find("The action cannot be performed (1)."), std::string::npos) << Listed[0];
    // It ended itself then: the loop has destroyed it with the command.
    EXPECT_EQ(CATCommandSelector::GetPendingDestructionCount(), 0);
  }
}

// Outside batch mode the hidden PDM window of the task stays while the open
// waits for its before-load program (the open goes on with the window's
// trees) and goes when the open has ended.
TEST_F(ToCatiaBeforeLoadCmd, TheHiddenWindowStaysUntilTheWaitingOpenHasEnded) {
  KDNGlobVarsUtil::UnSetUseBatchMode();
  const int iWindowsBefore = CATFrmLayout::GetCurrentLayout()->GetWindowList().Size();
  KDNToCatiaCmd* pCmd = new KDNToCatiaCmd();
  pCmd->SetParametersFromSender("KdnToCatia.xml");
  const HRESULT hr = pCmd->Execute();
  EXPECT_EQ(S_OK, hr) << Outcome(hr);
  KDNErrorUtil::ForgetError(hr);
  pCmd->RequestDelayedDestruction();
  CATApplication::MainApplication()->RunUntilIdle();
  EXPECT_EQ(CATFrmLayout::GetCurrentLayout()->GetWindowList().Size(), iWindowsBefore + 1);
  for (int i = 0; i < 50 && CATFrmLayout::GetCurrentLayout()->GetWindowList().Size() != iWindowsBefore; i++) {
    m_pPeer->WaitForRuns();
    CATApplication::MainApplication()->RunFor(250);
  }
  EXPECT_EQ(CATFrmLayout::GetCurrentLayout()->GetWindowList().Size(), iWindowsBefore);
  // The open went on: the program's refusal was shown.
  const std::vector<CATDlgNotifyDriver::Box> Boxes = CATDlgNotifyDriver::TakeShownBoxes();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].text.ConvertToStdString().find("The action cannot be performed (1)."), std::string::npos);
}

// The open record and the load mode the hand-over gives the open and load
// commands, by root class, links flag and expand mode.
TEST(ToCatiaHandOver, OpenRecordsAndLoadModes) {
  struct {
    bool drawing, catalog, links;
    const char* mode;
    bool record;
    unsigned char recordLinks;
    KDNLoadMode loadMode;
  } Rows[] = {
      {true, false, true, "Released", true, TRUE, OPEN_DRAWING_WITH_RELATED_RELEASED},
      {true, false, true, "Current", true, TRUE, OPEN_DRAWING_WITH_RELATED_CURRENT},
      {true, false, true, "AsSaved", true, TRUE, OPEN_DRAWING_WITH_RELATED_ASSAVED},
      {true, false, true, "", true, TRUE, OPEN_DRAWING_WITH_RELATED_ASSAVED},
      {true, false, false, "Released", true, TRUE, OPEN_FILE},
      {false, true, true, "Current", true, FALSE, OPEN_CATALOG_FOR_EDIT},
      {false, true, false, "", true, FALSE, OPEN_CATALOG_FOR_EDIT},
      {false, false, false, "Current", true, TRUE, OPEN_WITH_RELATED_CURRENT},
      {false, false, true, "Released", true, TRUE, OPEN_WITH_RELATED_RELEASED},
      {false, false, true, "AsSaved", false, FALSE, LOADMODE_INVALID},
      {false, false, false, "", false, FALSE, LOADMODE_INVALID},
  };
  for (const auto& r : Rows) {
    SCOPED_TRACE(std::string(r.drawing ? "drawing " : r.catalog ? "catalog " : "cgr ") + (r.links ? "links " : "") +
                 r.mode);
    KDNOpenFileData Data{FALSE, LOADMODE_INVALID};
    EXPECT_EQ(RecordingToCatiaCmd::OpenFileDataFor(r.drawing, r.catalog, r.links, r.mode, &Data) != 0, r.record);
    EXPECT_EQ(Data.bLoadFileWithLinks, r.recordLinks);
    EXPECT_EQ(Data.LoadMode, r.loadMode);
  }
  EXPECT_EQ(RecordingToCatiaCmd::StructureLoadModeFor("Current"), OPEN_WITH_RELATED_CURRENT);
  EXPECT_EQ(RecordingToCatiaCmd::StructureLoadModeFor("Released"), OPEN_WITH_RELATED_RELEASED);
  EXPECT_EQ(RecordingToCatiaCmd::StructureLoadModeFor("AsSaved"), OPEN_WITH_RELATED_ASSAVED);
  EXPECT_EQ(RecordingToCatiaCmd::StructureLoadModeFor(""), OPEN_FILE);
}

}  // namespace
