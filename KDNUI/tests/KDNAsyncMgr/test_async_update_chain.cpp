// The PDM requests of the asynchronous request manager against a recording
// communication component (the late type "KDNComm" of this program) and a
// recording update run: their starts, a start that fails, the marker, the
// processing of their answers, the update chain upload -> file-data update
// -> post-processing method on one request, the request ended when no
// further step comes, the write access an upload takes and gives back, a
// session cleared under a request, and the availability of a command header
// around a request.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCallbackManager.h"
#include "CATCommandSelector.h"
#include "CATDlgNotifyDriver.h"
#include "CATIDOMDocument.h"
#include "CATListValKDNCatiaLinkInfo.h"
#include "CATSystemTestSupport.h"
#include "KDNCftResultMessage.h"
#include "KDNAsyncUpdateSteps.h"
#include "KDNCmdHdr.h"
#include "KDNDumpFakes.h"
#include "KDNPdmMessage.h"
#include "KDNCommUtil.h"
#include "KDNErrorUtil.h"
#include "KDNEventPublisherObject.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHtUtil.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNInfoListDialog.h"
#include "KDNUpdatePdmMgrTestBase.h"
#include "KDNMessageUtil.h"
#include "KDNContextUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNQueryDialog.h"
#include "KDNRecordingProgramTestSupport.h"
#include "KDNSessionTestSupport.h"
#include "KDNSessionStateNotif.h"
#include "KDNStubCommunicationServices.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNSystemUtil.h"
#include "KDNTestSupport.h"
#include "KDNUiTestNodes.h"
#include "KDNUserInterfaceUtil.h"

// The calls recorded, joined by "; ".
inline std::string JoinChainCalls(const std::vector<std::string>& iCalls) {
  std::string Text;
  for (const std::string& Call : iCalls) Text += (Text.empty() ? "" : "; ") + Call;
  return Text;
}

// A file-data update without nodes on the request for the update run.
inline HRESULT StartFileDataOn(const KDNIAsyncPdmRequest_var& spRequest, const KDNIUpdatePdmMgr_var& spUpdMgr,
                               const char* pcFilesToDeleteOnServer) {
  return spRequest->UpdatePdmFileDataAsync(spUpdMgr, CATListValCATBaseUnknown_var(), CATListValKDNCatiaLinkInfo(),
                                           CATListValCATBaseUnknown_var(), CATListValKDNCatiaLinkInfo(),
                                           pcFilesToDeleteOnServer, "", nullptr, TRUE, TRUE, FALSE,
                                           CATListValCATUnicodeString(), CATListValCATUnicodeString(), nullptr);
}

// ---- the recording communication component ----
class AsyncChainTestComm : public KDNStubCommunicationServices {
  CATDeclareClass;

 public:
  static std::vector<std::string> s_Calls;
  // The starts fail (with an error) while set.
  static bool s_bStartFails;
  // The answers by action; a missing one fails the read.
  static std::vector<std::pair<std::string, std::string>> s_Answers;
  static bool s_bUploadResultFails;

  static void Reset() {
    s_Calls.clear();
    s_bStartFails = false;
    s_Answers.clear();
    s_bUploadResultFails = false;
  }
  static HRESULT Start(const std::string& iCall) {
    s_Calls.push_back(iCall);
    return s_bStartFails ? StartError() : S_OK;
  }
  // A program that could not be started.
  static HRESULT StartError() {
    CATError* pError = KDNMessageUtil::ProgramNotStartedError("KdnArasSoapClient.exe", "the test's start");
    return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
  }

  HRESULT QueryAsync(const KDNDialogObjContainer& Query, CATBoolean bCount, const CATUnicodeString& usOptions) override {
    return Start(KDNStubQueryLine(Query) + (bCount ? " count" : "") + " " + kdn_test::Narrow(usOptions));
  }
  HRESULT UploadWithClientFileTransceiverAsync(const CATListValCATUnicodeString& PdmKeyList,
                                               const CATListValCATUnicodeString&,
                                               const CATListValCATUnicodeString& ExMapFilePathList,
                                               const CATListValCATUnicodeString&, const CATListValCATUnicodeString&,
                                               const CATListValCATUnicodeString&, const CATListValCATUnicodeString&,
                                               const CATListValCATUnicodeString&, int*) override {
    return Start("upload " + kdn_test::Join(PdmKeyList) + " " + std::to_string(ExMapFilePathList.Size()) + " files");
  }
  HRESULT UpdatePdmFileDataAsync(const CATListValCATBaseUnknown_var&, const CATListValKDNCatiaLinkInfo&,
                                 const CATListValCATBaseUnknown_var&, const CATListValKDNCatiaLinkInfo&,
                                 const CATUnicodeString& usFilesToDeleteOnServer, const CATUnicodeString&,
                                 CATListValCATBaseUnknown_var*, const CATListValCATUnicodeString&,
                                 const CATListValCATUnicodeString&, CATHashTabKDNHashTableStringValue*,
                                 KDNIPdmUpdCtx_var* pspIPdmUpdCtx) override {
    return Start("UpdatePdmFileDataAsync " + kdn_test::Narrow(usFilesToDeleteOnServer) +
                 (pspIPdmUpdCtx ? " with the run's context" : " without context"));
  }
  HRESULT CheckIn(const CATListValCATBaseUnknown_var& PdmNodes, CATIDOMDocument_var* pspResponse,
                  const CATUnicodeString&, const CATBoolean& bAsync) override {
    return Start("CheckIn " + std::to_string(PdmNodes.Size()) + (bAsync ? " async" : " sync") +
                 (pspResponse ? " with response" : ""));
  }
  HRESULT GetSoapResponseAfterAsyncCall(const CATUnicodeString& usAction, CATIDOMDocument_var* pspResponse) override {
    const std::string Action = kdn_test::Narrow(usAction);
    s_Calls.push_back("read " + Action);
    for (const auto& Answer : s_Answers)
      if (Answer.first == Action) {
        *pspResponse = kdn_test::ParseDocument(Answer.second.c_str());
        return S_OK;
      }
    return KDNErrorUtil::AssertionFailedReturn("the test's answer", __FILE__, __LINE__);
  }
  HRESULT GetUploadResult(CATUnicodeString* pusFilesToDeleteOnServer, CATListValKDNCftResultMessage* pResultMessages,
                          int iExitCode) override {
    s_Calls.push_back("read upload result " + std::to_string(iExitCode));
    if (s_bUploadResultFails) return KDNErrorUtil::AssertionFailedReturn("the test's upload", __FILE__, __LINE__);
    *pusFilesToDeleteOnServer = "F-1";
    pResultMessages->Append(KDNCftResultMessage("F-1", "a.CATPart", "OK", ""));
    return S_OK;
  }
};
std::vector<std::string> AsyncChainTestComm::s_Calls;
bool AsyncChainTestComm::s_bStartFails = false;
std::vector<std::pair<std::string, std::string>> AsyncChainTestComm::s_Answers;
bool AsyncChainTestComm::s_bUploadResultFails = false;

CATImplementClass(AsyncChainTestComm, Implementation, CATBaseUnknown, KDNComm);
CATImplementBOA(KDNICommunicationServices, AsyncChainTestComm);

// ---- the recording update run ----
class AsyncChainTestUpdMgr : public KDNUpdatePdmMgrTestBase {
  CATDeclareClass;

 public:
  // What ProcessPerformTaskResult does: start the file-data update on the
  // registered request, or nothing.
  bool m_bStartsFileData = true;
  bool m_bPostProcStarts = true;
  std::vector<std::string> m_Calls;
  KDNIPdmUpdCtx_var m_spContext;

  HRESULT ProcessPerformTaskResult(CATUnicodeString usUploadResult, CATListValKDNCftResultMessage ResultMessages,
                                   CATIProgressTaskUI*) override {
    m_Calls.push_back("ProcessPerformTaskResult " + kdn_test::Narrow(usUploadResult) + " " +
                      std::to_string(ResultMessages.Size()));
    if (!m_bStartsFileData) return S_OK;
    KDNIAsyncPdmRequest_var spRequest = KDNUserInterfaceUtil::GetAsyncPdmRequest("");
    if (!spRequest) return E_FAIL;
    return StartFileDataOn(spRequest, this, "F-1");
  }
  HRESULT DoPostUpdateCheck() override {
    m_Calls.push_back("DoPostUpdateCheck");
    return S_OK;
  }
  bool m_bUnlockAfterUpdate = false;
  CATBoolean GetUnlockAfterUpdate() override { return m_bUnlockAfterUpdate ? TRUE : FALSE; }
  KDNIPdmUpdCtx_var GetContext() override { return m_spContext; }
  KDNIPdmUpdCtx_var GetDestructingContext() override { return KDNIPdmUpdCtx_var(); }
  HRESULT ResetPostProcUpdateInformation() override {
    m_Calls.push_back("ResetPostProcUpdateInformation");
    return S_OK;
  }
  HRESULT CallPostProcUpdateCustomMethod(const CATUnicodeString& usName, CATBoolean bAsync) override {
    m_Calls.push_back("CallPostProcUpdateCustomMethod " + kdn_test::Narrow(usName) + (bAsync ? " async" : " sync"));
    return m_bPostProcStarts ? S_OK : AsyncChainTestComm::StartError();
  }
};

CATImplementClass(AsyncChainTestUpdMgr, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIUpdatePdmMgr, AsyncChainTestUpdMgr);

// The session's PDM graph: records the answers read into it.
class AsyncChainTestPdmNodeCont : public KDNGVFakePdmNodeCont {
 public:
  int m_iReads = 0;
  HRESULT UpdatePdmGraph(const CATIDOMDocument_var& spIDOMDocument, CATListValCATBaseUnknown_var* pReadObjectNodes,
                         CATListValCATBaseUnknown_var*, const CATUnicodeString& usListElementName, CATBoolean,
                         CATBoolean) override {
    if (!spIDOMDocument || usListElementName != "function") return E_INVALIDARG;
    m_iReads++;
    if (pReadObjectNodes) pReadObjectNodes->RemoveAll();
    return S_OK;
  }
};

// A destructing context whose checks find the messages the test gives it.
class AsyncChainTestCtx : public KDNDumpFakeUpdCtx {
 public:
  CATListValKDNPdmMessage m_Problems;
  std::vector<std::string> m_Calls;
  HRESULT PerformDestructorChecks(const CATUnicodeString& usContext, CATBoolean bUploadCheck,
                                  CATListValKDNPdmMessage* pFoundProblems) override {
    m_Calls.push_back("PerformDestructorChecks " + kdn_test::Narrow(usContext) + (bUploadCheck ? " upload" : ""));
    *pFoundProblems = m_Problems;
    return S_OK;
  }
  HRESULT AddFileUploadResult(const CATUnicodeString& usPdmKey, const CATUnicodeString& usFileName,
                              const CATUnicodeString& usUploadResult, const CATUnicodeString&) override {
    m_Calls.push_back("AddFileUploadResult " + kdn_test::Narrow(usPdmKey) + " " + kdn_test::Narrow(usFileName) + " " +
                      kdn_test::Narrow(usUploadResult));
    return S_OK;
  }
  HRESULT SetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue) override {
    m_Calls.push_back("SetAttr " + kdn_test::Narrow(usAttrName) + "=" + kdn_test::Narrow(usAttrValue));
    return S_OK;
  }
  // The node data after the PDM update: the node's key and part number.
  HRESULT m_hrNodeInfo = S_OK;
  HRESULT AddNodeInfoAfterPdmUpdate(const CATHashTabKDNHashTableStringValue& NodeInfo) override {
    std::string Text = "AddNodeInfoAfterPdmUpdate";
    for (const char* pcKey : {"KdnKey", "PdmCadPartNumber"}) {
      CATUnicodeString usValue;
      const HRESULT hr = KDNHtUtil::GetValue(NodeInfo, pcKey, &usValue);
      kdn_test::ForgetError(hr);
      Text += std::string(" ") + pcKey + "=" + kdn_test::Narrow(usValue);
    }
    m_Calls.push_back(Text);
    return m_hrNodeInfo;
  }
};

// The update-parameters dialog and the other later steps, recorded.
class AsyncChainTestSteps : public KDNAsyncUpdateSteps {
 public:
  bool m_bDialogOpen = true;
  bool m_bHasWarning = false, m_bHasError = false, m_bSyncPerformed = false;
  std::vector<std::string> m_Calls;
  // The nodes the file-data answer updated in the PDM graph.
  CATListValCATBaseUnknown_var m_UpdatedNodes;
  bool UpdateParamsDialogIsOpen() override { return m_bDialogOpen; }
  HRESULT UpdatePdmFileDataPostUpd(const CATIDOMDocument_var&, const CATUnicodeString& usMode,
                                   CATListValCATBaseUnknown_var* pUpdatedNodes, unsigned char bUpdateCatiaFileAttrs,
                                   unsigned char bAddUpdatedNodeInfo, unsigned char bUpdatePdmGraph) override {
    m_Calls.push_back("PostUpd " + kdn_test::Narrow(usMode) + " " + std::to_string(bUpdateCatiaFileAttrs) +
                      std::to_string(bAddUpdatedNodeInfo) + std::to_string(bUpdatePdmGraph));
    if (pUpdatedNodes) *pUpdatedNodes = m_UpdatedNodes;
    return S_OK;
  }
  HRESULT AddMessagesToUpdateParamsDialog(CATListValKDNPdmMessage* pMessages, bool* pbHasWarnings,
                                          bool* pbHasErrors) override {
    m_Calls.push_back("AddMessages " + std::to_string(pMessages->Size()));
    *pbHasWarnings = *pbHasErrors = false;
    for (int i = 1; i <= pMessages->Size(); i++) {
      CATUnicodeString usText;
      KDNPdmMessageType Type = KDN_PDM_MESSAGE_TYPE_INVALID;
      (*pMessages)[i].GetMessageW(&usText, &Type);
      if (Type == KDN_PDM_MESSAGE_TYPE_WARNING) *pbHasWarnings = true;
      if (Type == KDN_PDM_MESSAGE_TYPE_ERROR) *pbHasErrors = true;
    }
    return S_OK;
  }
  void SetUpdateParamsDialogResult(int iState, bool bForce, bool bFromDestructingContext) override {
    m_Calls.push_back("SetResult " + std::to_string(iState) + (bForce ? " forced" : "") +
                      (bFromDestructingContext ? " from the context" : ""));
  }
  HRESULT UpdateUpdateParamsDialog(bool* pbHasWarning, bool* pbHasError, bool* pbSyncPerformed, bool,
                                   bool) override {
    m_Calls.push_back("UpdateDialog");
    if (pbHasWarning) *pbHasWarning = m_bHasWarning;
    if (pbHasError) *pbHasError = m_bHasError;
    if (pbSyncPerformed) *pbSyncPerformed = m_bSyncPerformed;
    return S_OK;
  }
  void ShowUpdateParamsDialog() override { m_Calls.push_back("Show"); }
  void EndUpdateParamsDialog() override { m_Calls.push_back("End"); }
};

namespace {

class ChainTestClock : public CATApplication::Clock {
 public:
  long long NowMilliseconds() override { return m_Now; }
  void Sleep(long long iMilliseconds) override { m_Now += iMilliseconds; }

 private:
  long long m_Now = 5000000;
};

// The request events of the session publisher, as one text.
class ChainEventRecorder : public CATEventSubscriber {
 public:
  void OnBegin(CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback) { m_Events += "Begin "; }
  void OnEnd(CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback) { m_Events += "End "; }
  std::string m_Events;
};

std::string ChainBoxes() {
  std::string Text;
  for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
    Text += std::string(Text.empty() ? "" : " | ") + Box.text.ConvertToChar();
  return Text;
}

std::string Mode(const std::filesystem::path& iPath) {
  struct stat Status;
  if (::stat(iPath.c_str(), &Status) != 0) return "missing";
  char Text[8];
  std::snprintf(Text, sizeof Text, "%03o", static_cast<unsigned>(Status.st_mode & 0777));
  return Text;
}

class AsyncChain : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    m_SchemaXml.Add("<asyncPdmRequest value=\"true\"/>");
    KDNGlobVarsTest::SetUp();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    AsyncChainTestComm::Reset();
    KDNCommUtil::ReleaseCommComponent();
    CATApplication::MainApplication()->SetClock(&m_Clock);
    CATDlgNotifyDriver::Reset();
    m_pPublisher = KDNEventPublisherObject::CreateEventPublisherObject();
    m_pRecorder = new ChainEventRecorder();
    ::AddCallback(m_pRecorder, m_pPublisher, KDNSessionStateNotif::AsyncPdmRequestBegin(),
                  (CATSubscriberMethod)&ChainEventRecorder::OnBegin, nullptr);
    ::AddCallback(m_pRecorder, m_pPublisher, KDNSessionStateNotif::AsyncPdmRequestEnd(),
                  (CATSubscriberMethod)&ChainEventRecorder::OnEnd, nullptr);
    KDNGlobVarsUtil::SetLoginOk(TRUE);
    m_pPdmNodeCont = new AsyncChainTestPdmNodeCont();
    KDNGVInstallGlobal()->m_spPdmNodeCont = m_pPdmNodeCont;
    m_pPdmNodeCont->Release();
    m_pUpdMgr = new AsyncChainTestUpdMgr();
    m_spUpdMgr = m_pUpdMgr;
    m_pUpdMgr->Release();
    ASSERT_EQ(KDNContextUtil::CreateContext("AsyncChain", &m_pUpdMgr->m_spContext, FALSE), S_OK);
  }
  void TearDown() override {
    m_Request = NULL_var;
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "");
    CATApplication::MainApplication()->RunUntilIdle();
    EXPECT_EQ(CATApplication::MainApplication()->GetTimeOutCount(), 0);
    m_pUpdMgr->m_spContext = NULL_var;
    m_spUpdMgr = NULL_var;
    m_pRecorder->RemoveSubscriberCallbacks(m_pPublisher);
    m_pRecorder->Release();
    CATApplication::MainApplication()->SetClock(nullptr);
    CATApplicationFrame::DeleteFrame();
    CATDlgNotifyDriver::Reset();
    KDNCommUtil::ReleaseCommComponent();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    KDNGlobVarsTest::TearDown();
  }
  void Create(const char* pcAction) {
    ASSERT_EQ(KDNUserInterfaceUtil::CreateAsyncMgr(pcAction, NULL_var, &m_Request), S_OK);
  }
  // The program of the request has written its answer: the marker goes,
  // and the next poll processes it.
  void Answer() {
    std::filesystem::remove(ExMapFile("AsyncPdmRequestRunning"));
    Run(100);
  }
  void Run(long long iMilliseconds) { CATApplication::MainApplication()->RunFor(iMilliseconds); }
  bool Registered() { return KDNUserInterfaceUtil::AsyncPdmRequestIsRunning("", FALSE); }
  bool Marker() { return std::filesystem::exists(ExMapFile("AsyncPdmRequestRunning")); }
  std::string Calls() {
    std::string Text = JoinChainCalls(AsyncChainTestComm::s_Calls);
    AsyncChainTestComm::s_Calls.clear();
    return Text;
  }
  // A file-data update of the update run, without nodes.
  HRESULT StartFileData(const char* pcFilesToDeleteOnServer) {
    return StartFileDataOn(m_Request, m_spUpdMgr, pcFilesToDeleteOnServer);
  }
  HRESULT Upload(const std::vector<std::string>& iFiles) {
    CATListValCATUnicodeString Keys, Files, Empty;
    for (const std::string& File : iFiles) {
      Keys.Append(("K-" + File).c_str());
      Files.Append(ExMapFile(File).string().c_str());
    }
    return m_Request->UploadWithClientFileTransceiverAsync(m_spUpdMgr, Keys, Empty, Files, Empty, Empty, Empty, Empty,
                                                           Empty, nullptr);
  }
  std::string TakeEvents() {
    std::string Text = m_pRecorder->m_Events;
    m_pRecorder->m_Events.clear();
    return Text;
  }

  ChainTestClock m_Clock;
  KDNEventPublisherObject* m_pPublisher = nullptr;
  ChainEventRecorder* m_pRecorder = nullptr;
  AsyncChainTestUpdMgr* m_pUpdMgr = nullptr;
  KDNIUpdatePdmMgr_var m_spUpdMgr;
  // The session's PDM graph (held by the installed session object).
  AsyncChainTestPdmNodeCont* m_pPdmNodeCont = nullptr;
  KDNIAsyncPdmRequest_var m_Request;
};

// Each start hands its arguments to the communication services (or the
// update run) after the marker was written; a start that fails ends the
// request at once with its error, returns the failure and leaves no marker
// and no poll.
TEST_F(AsyncChain, EveryStartRunsOrEndsItsRequest) {
  struct Case {
    const char* action;
    const char* call;
  };
  const Case Cases[] = {
      {"Query", "Query Part = count queryForBomPart=1"},
      {"upload", "upload K-a.CATPart 1 files"},
      {"UpdatePdmFileData", "UpdatePdmFileDataAsync F-9 with the run's context"},
      {"CheckIn", "CheckIn 0 async"},
      {"PostProcUpdate", ""},
  };
  WriteExMapFile("a.CATPart", "part");
  for (const bool bStartFails : {false, true}) {
    for (const Case& c : Cases) {
      SCOPED_TRACE(std::string(c.action) + (bStartFails ? ", start fails" : ""));
      ASSERT_NO_FATAL_FAILURE(Create(c.action));
      const std::string Action = c.action;
      if (Action == "PostProcUpdate") {
        // The update run is known to the request once it started a step.
        ASSERT_EQ(StartFileData(""),
                  S_OK);
        Calls();
      }
      TakeEvents();
      AsyncChainTestComm::s_bStartFails = bStartFails;
      m_pUpdMgr->m_bPostProcStarts = !bStartFails;
      m_pUpdMgr->m_Calls.clear();
      HRESULT hr = E_UNEXPECTED;
      if (Action == "Query") {
        KDNDialogObjContainer Query;
        Query.SetClass("Part");
        hr = m_Request->QueryAsync(Query, TRUE, "queryForBomPart=1");
      } else if (Action == "upload") {
        hr = Upload({"a.CATPart"});
      } else if (Action == "UpdatePdmFileData") {
        hr = StartFileData("F-9");
      } else if (Action == "CheckIn") {
        hr = m_Request->CheckInAsync(CATListValCATBaseUnknown_var());
      } else {
        hr = m_Request->CallPostProcUpdateCustomMethod("PostProc");
      }
      if (c.call[0]) EXPECT_EQ(Calls(), c.call);
      if (Action == "PostProcUpdate")
        EXPECT_EQ(JoinChainCalls(m_pUpdMgr->m_Calls), "CallPostProcUpdateCustomMethod  async")
            << "the method the session names (none here)";
      if (!bStartFails) {
        EXPECT_EQ(hr, S_OK);
        EXPECT_TRUE(Marker());
        EXPECT_TRUE(Registered());
        EXPECT_EQ(TakeEvents(), "");
        EXPECT_EQ(CATApplication::MainApplication()->GetTimeOutCount(), 1) << "the first poll";
      } else {
        EXPECT_TRUE(FAILED(hr));
        EXPECT_EQ(kdn_test::ErrorKey(hr), "KDNMessageUtil.ProgramNotStarted_1401") << "the start's own error";
        kdn_test::ForgetError(hr);
        EXPECT_FALSE(Marker());
        EXPECT_FALSE(Registered());
        EXPECT_EQ(TakeEvents(), "End ");
        EXPECT_EQ(CATApplication::MainApplication()->GetTimeOutCount(), 0);
        EXPECT_NE(ChainBoxes().find("KdnArasSoapClient.exe"), std::string::npos) << "the user reads why";
      }
      KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "");
      m_Request = NULL_var;
      Run(100);
      AsyncChainTestComm::s_bStartFails = false;
      ChainBoxes();
    }
  }
  // No update run: nothing starts.
  ASSERT_NO_FATAL_FAILURE(Create("upload"));
  CATListValCATUnicodeString None;
  const HRESULT hr = m_Request->UploadWithClientFileTransceiverAsync(KDNIUpdatePdmMgr_var(), None, None, None, None,
                                                                    None, None, None, None, nullptr);
  EXPECT_EQ(kdn_test::ErrorKeyAndFirst(hr), kdn_test::kAssertionFailed + "m_spIUpdatePdmMgr != NULL_var");
  EXPECT_EQ(Calls(), "");
  EXPECT_FALSE(Registered());
}

// The marker is written unless the schema switches asynchronous requests off
// while the request asks the schema; without a marker the first poll finds
// the request done, and the schema, asked again, does not let it be
// processed.
TEST_F(AsyncChain, TheMarkerFollowsTheSchemaUnlessTheRequestDoesNotAskIt) {
  for (const bool bSchemaOn : {false, true}) {
    if (bSchemaOn) {
      m_SchemaXml.Add("<asyncPdmRequest value=\"true\"/>");
    } else {
      m_SchemaXml.Remove("<asyncPdmRequest value=\"true\"/>");
    }
    InstallSchema();
    for (const bool bCheck : {true, false}) {
      SCOPED_TRACE(std::string(bSchemaOn ? "switch on" : "switch off") + (bCheck ? ", asked" : ", not asked"));
      ASSERT_NO_FATAL_FAILURE(Create("CheckIn"));
      m_Request->CheckForSchemaSetting(bCheck ? TRUE : FALSE);
      AsyncChainTestComm::s_Answers = {{"CheckIn", "<r><function/></r>"}};
      ASSERT_EQ(m_Request->CheckInAsync(CATListValCATBaseUnknown_var()), S_OK);
      const bool bMarker = bSchemaOn || !bCheck;
      EXPECT_EQ(Marker(), bMarker);
      Calls();
      Run(100);
      EXPECT_EQ(Registered(), bMarker) << "the program still runs";
      if (bMarker) Answer();
      EXPECT_EQ(Calls(), bMarker ? "read CheckIn" : "");
      EXPECT_FALSE(Registered());
      m_Request = NULL_var;
      ChainBoxes();
    }
  }
}

// The check-in after an asynchronous upload goes on under the running
// request: the check-in command sends the objects checked out that may be
// checked in with that request (its action now "CheckIn"), asks nothing and
// checks nothing in at once; the objects nobody holds are left out.
TEST_F(AsyncChain, TheCheckInAfterAnUploadGoesOnUnderTheRunningRequest) {
  ASSERT_NO_FATAL_FAILURE(Create("upload"));
  ASSERT_TRUE(Registered());
  CATListValCATBaseUnknown_var Nodes;
  Nodes.Append(CATBaseUnknown_var(
      kdn_ui_test::ModelObjNode("K-1", "CAD", {{"KdnIsCheckedOutBy", "demo"}, {"KdnIsCheckInAllowed", "true"}})));
  Nodes.Append(CATBaseUnknown_var(kdn_ui_test::ModelObjNode("K-2", "CAD", {{"KdnIsCheckInAllowed", "true"}})));
  ASSERT_EQ(Nodes.Size(), 2);
  ASSERT_TRUE(!!Nodes[1] && !!Nodes[2]);
  Calls();
  KDNAsyncUpdateSteps Steps;
  EXPECT_EQ(Steps.ExecuteCheckIn(Nodes), S_OK);
  EXPECT_EQ(Calls(), "CheckIn 1 async");
  EXPECT_TRUE(Registered());
  EXPECT_TRUE(Marker());
  EXPECT_EQ(ChainBoxes(), "");
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "");
  m_Request = NULL_var;
  Run(100);
}

// One asynchronous update on one request: the upload's answer goes to the
// update run, which starts the file-data update on the same request; its
// answer ends in the post-processing method the session names, whose answer
// ends the request. The request stays registered all the way, and the files
// sent stay read-only after the upload went well.
// The site's after-update program, recorded instead of started.
class ChainProgramRecorder : public kdn_test::RecordingProgram {
 public:
  ChainProgramRecorder() { KDNSystemCallTestAccess::Install(this); }
  ~ChainProgramRecorder() override { KDNSystemCallTestAccess::Install(nullptr); }
  std::vector<std::vector<std::string>> Runs() { return RecordingProgram::Runs(true); }
};

TEST_F(AsyncChain, TheUpdateChainGoesOnUnderOneRequest) {
  m_SchemaXml.Add("<settings><setting name=\"OnAfterUpdateCB\" value=\"after-update\"/></settings>");
  InstallSchema();
  ChainProgramRecorder Programs;
  ASSERT_EQ(KDNStoreSession({{"CustomMethod_PostProcUpdate", "PostProcMethod"}}), S_OK);
  WriteExMapFile("a.CATPart", "part");
  std::filesystem::permissions(ExMapFile("a.CATPart"), std::filesystem::perms(0664));
  AsyncChainTestComm::s_Answers = {{"UpdatePdmFileData", "<r><function/></r>"},
                                   {"getMethodResult", "<r><function/></r>"}};
  ASSERT_NO_FATAL_FAILURE(Create("upload"));
  EXPECT_EQ(TakeEvents(), "Begin ");
  ASSERT_EQ(Upload({"a.CATPart"}), S_OK);
  EXPECT_EQ(Mode(ExMapFile("a.CATPart")), "444") << "no write access while the upload runs";
  Run(300);
  EXPECT_EQ(Calls(), "upload K-a.CATPart 1 files");

  Answer();
  EXPECT_EQ(Calls(), "read upload result 0; UpdatePdmFileDataAsync F-1 with the run's context");
  CATUnicodeString usAction;
  m_Request->GetAction(&usAction);
  EXPECT_EQ(usAction, "UpdatePdmFileData");
  EXPECT_TRUE(Registered());
  EXPECT_TRUE(Marker()) << "the file-data update's own marker";

  Answer();
  EXPECT_EQ(Calls(), "read UpdatePdmFileData");
  m_Request->GetAction(&usAction);
  EXPECT_EQ(usAction, "PostProcUpdate");
  EXPECT_TRUE(Registered());

  EXPECT_TRUE(Programs.Runs().empty()) << "the after-update program waits for the end of the chain";

  Answer();
  EXPECT_EQ(Calls(), "read getMethodResult");
  EXPECT_FALSE(Registered());
  EXPECT_EQ(TakeEvents(), "End ") << "registered from the first step to the last";
  EXPECT_EQ(Programs.Runs(), (std::vector<std::vector<std::string>>{{"after-update", "-r", "OnAfterUpdateCB"}}));
  EXPECT_EQ(JoinChainCalls(m_pUpdMgr->m_Calls),
            "ProcessPerformTaskResult F-1 1; DoPostUpdateCheck; CallPostProcUpdateCustomMethod PostProcMethod async; "
            "ResetPostProcUpdateInformation");
  EXPECT_EQ(Mode(ExMapFile("a.CATPart")), "444") << "uploaded: the files stay read-only";
  EXPECT_EQ(ChainBoxes(), "");
}

// An upload whose answer did not come or did not go well gives back the write
// access it took (the file read-only by its type is never touched); an
// upload answered well after which the update run starts nothing ends its
// request instead of leaving it registered.
TEST_F(AsyncChain, AnUploadThatFailsGivesTheWriteAccessBack) {
  struct Case {
    const char* name;
    const char* ending;  // "answer", "cancel", "limit"
    bool bResultFails;
    const char* mode;
  };
  const Case Cases[] = {
      {"answered, nothing follows", "answer", false, "440"},
      {"upload result fails", "answer", true, "640"},
      {"cancelled", "cancel", false, "640"},
      {"time limit", "limit", false, "640"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    cat_test::ScopedEnv Limit("KDN_SYSTEMCALL_TIMEOUT");
    ::setenv("KDN_SYSTEMCALL_TIMEOUT", "1", 1);
    WriteExMapFile("a.CATPart", "part");
    WriteExMapFile("b.cgr", "visualisation");
    std::filesystem::permissions(ExMapFile("a.CATPart"), std::filesystem::perms(0640));
    std::filesystem::permissions(ExMapFile("b.cgr"), std::filesystem::perms(0600));
    AsyncChainTestComm::s_bUploadResultFails = c.bResultFails;
    m_pUpdMgr->m_bStartsFileData = false;
    ASSERT_NO_FATAL_FAILURE(Create("upload"));
    TakeEvents();
    ASSERT_EQ(Upload({"a.CATPart", "b.cgr"}), S_OK);
    EXPECT_EQ(Mode(ExMapFile("a.CATPart")), "440");
    EXPECT_EQ(Mode(ExMapFile("b.cgr")), "600") << "read-only by its type: left as it is";
    const std::string Ending = c.ending;
    if (Ending == "answer") Answer();
    if (Ending == "cancel") EXPECT_EQ(m_Request->CancelPdmRequest(), S_OK);
    if (Ending == "limit") Run(1100);
    EXPECT_FALSE(Registered());
    EXPECT_EQ(TakeEvents(), "End ");
    EXPECT_EQ(Mode(ExMapFile("a.CATPart")), c.mode);
    EXPECT_EQ(Mode(ExMapFile("b.cgr")), "600");
    m_Request = NULL_var;
    Run(100);
    ChainBoxes();
    Calls();
    std::filesystem::permissions(ExMapFile("a.CATPart"), std::filesystem::perms(0640));
    std::filesystem::remove(ExMapFile("a.CATPart"));
  }
}

// The answer's processing: a query shows the query dialog and ends the
// request; an answer that cannot be read ends it with the user told; an
// action for which the schema enables no asynchronous request is not
// processed; an unknown action ends the request without anything read; and
// a session logged out while the request ran has its answer not applied.
TEST_F(AsyncChain, EveryAnswerEndsItsRequestOnce) {
  struct Case {
    const char* name;
    const char* action;
    bool bCheck;
    bool bAnswer;
    bool bLoggedIn;
    const char* calls;
  };
  const Case Cases[] = {
      {"query", "Query", false, true, true, "read Query"},
      {"query without an answer", "Query", false, false, true, "read Query"},
      {"query the schema does not enable", "Query", true, true, true, ""},
      {"unknown action", "Other", false, true, true, ""},
      {"logged out meanwhile", "Query", false, true, false, ""},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    KDNGlobVarsUtil::SetLoginOk(TRUE);
    if (c.bAnswer) AsyncChainTestComm::s_Answers = {{"Query", "<r><function/></r>"}};
    ASSERT_NO_FATAL_FAILURE(Create("Query"));
    TakeEvents();
    ASSERT_EQ(m_Request->QueryAsync(KDNDialogObjContainer(), FALSE, ""), S_OK);
    m_Request->CheckForSchemaSetting(c.bCheck ? TRUE : FALSE);
    m_Request->SetAction(c.action);
    Calls();
    if (!c.bLoggedIn) KDNGlobVarsUtil::SetLoginOk(FALSE);
    Answer();
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_FALSE(Registered());
    EXPECT_EQ(TakeEvents(), "End ") << "ended once";
    KDNQueryDialog* pQueryDialog = nullptr;
    KDNUserInterfaceUtil::GetQueryDialogPtr(&pQueryDialog, FALSE);
    EXPECT_EQ(pQueryDialog != nullptr, std::string(c.name) == "query") << "the query dialog shows the answer";
    KDNUserInterfaceUtil::DeleteQueryDialog();
    m_Request = NULL_var;
    AsyncChainTestComm::s_Answers.clear();
    Run(100);
    ChainBoxes();
  }
}

// A header with the default rule: available once logged in, unavailable
// while a request is registered, available again when it has ended, and
// unavailable after the logout.
TEST_F(AsyncChain, AHeaderIsUnavailableWhileARequestRuns) {
  KDNGlobVarsUtil::SetLoginOk(FALSE);
  KDNCmdHdr* pHeader = new KDNCmdHdr("KDNAsyncChainTestHdr", "KDNNoSuchCmd", nullptr);
  std::string States;
  auto Note = [&]() { States += pHeader->IsAvailable() ? "available " : "unavailable "; };
  Note();
  m_pPublisher->DispatchLoginOkCallback();
  Note();
  AsyncChainTestComm::s_Answers = {{"CheckIn", "<r><function/></r>"}};
  ASSERT_NO_FATAL_FAILURE(Create("CheckIn"));
  Note();
  ASSERT_EQ(m_Request->CheckInAsync(CATListValCATBaseUnknown_var()), S_OK);
  Run(1000);
  Note();
  Answer();
  Note();
  m_pPublisher->DispatchLoginExpiredCallback();
  Note();
  EXPECT_EQ(States, "unavailable available unavailable unavailable available unavailable ");
  pHeader->Release();
}

// The checks of the destructing context when the request goes: their
// messages go to the open update-parameters dialog with the result state of
// the worst of them, else to the information list.
TEST_F(AsyncChain, TheDestructingContextReportsWhereTheUserLooks) {
  struct Case {
    const char* name;
    bool bDialogOpen;
    std::vector<KDNPdmMessageType> problems;
    const char* steps;
  };
  const Case Cases[] = {
      {"no problems", true, {}, ""},
      {"a warning, the dialog open", true, {KDN_PDM_MESSAGE_TYPE_INFORMATION, KDN_PDM_MESSAGE_TYPE_WARNING},
       "AddMessages 2; SetResult 2 forced from the context"},
      {"an error, the dialog open", true, {KDN_PDM_MESSAGE_TYPE_WARNING, KDN_PDM_MESSAGE_TYPE_ERROR},
       "AddMessages 2; SetResult 3 forced from the context"},
      {"information only, the dialog open", true, {KDN_PDM_MESSAGE_TYPE_INFORMATION},
       "AddMessages 1; SetResult 1 forced from the context"},
      {"an error, no dialog", false, {KDN_PDM_MESSAGE_TYPE_ERROR}, ""},
  };
  KDNGlobVarsUtil::SetUseBatchMode();
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    AsyncChainTestSteps Steps;
    Steps.m_bDialogOpen = c.bDialogOpen;
    KDNAsyncUpdateSteps::Install(&Steps);
    AsyncChainTestCtx* pContext = new AsyncChainTestCtx();
    for (const KDNPdmMessageType Type : c.problems) pContext->m_Problems.Append(KDNPdmMessage("problem", Type));
    KDNIPdmUpdCtx_var spContext(pContext);
    pContext->Release();
    ASSERT_EQ(KDNUserInterfaceUtil::CreateAsyncMgr("CheckIn", spContext, &m_Request), S_OK);
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "");
    m_Request = NULL_var;
    EXPECT_EQ(JoinChainCalls(Steps.m_Calls), c.steps);
    EXPECT_EQ(JoinChainCalls(pContext->m_Calls),
              std::string("PerformDestructorChecks KDNEAsyncPdmRequestOnAsyncMgr::~KDNEAsyncPdmRequestOnAsyncMgr upload") +
                  (std::string(c.steps).empty() ? "" : "; SetAttr UpdatePdmMgr Execute WrittenToDlg=true"));
    CATListValCATUnicodeString Errors, Warnings, Infos;
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos);
    EXPECT_EQ(Errors.Size(), c.bDialogOpen ? 0 : 1) << "the information list";
    KDNAsyncUpdateSteps::Install(nullptr);
  }
  KDNGlobVarsUtil::UnSetUseBatchMode();
}

// After the file-data update and the check-in the update-parameters dialog is
// refreshed: shown when it has something to show; otherwise ended, except
// after the file-data update of a run that checks in afterwards (the
// check-in still reports into it). A caught error shows it in its error
// state.
TEST_F(AsyncChain, TheUpdateParametersDialogIsShownKeptOrEnded) {
  struct Case {
    const char* name;
    const char* action;
    bool bWarning;
    bool bUnlock;
    bool bAnswer;
    const char* steps;
  };
  const Case Cases[] = {
      {"file data, a warning", "UpdatePdmFileData", true, false, true, "PostUpd Async 110; UpdateDialog; Show"},
      {"file data, nothing to show", "UpdatePdmFileData", false, false, true, "PostUpd Async 110; UpdateDialog; End"},
      {"file data, nothing to show, check-in follows", "UpdatePdmFileData", false, true, true,
       "PostUpd Async 110; UpdateDialog"},
      {"check-in, nothing to show", "CheckIn", false, true, true, "UpdateDialog; End"},
      {"file data without an answer", "UpdatePdmFileData", false, false, false,
       "UpdateDialog; SetResult 3; Show"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    AsyncChainTestSteps Steps;
    Steps.m_bHasWarning = c.bWarning;
    KDNAsyncUpdateSteps::Install(&Steps);
    m_pUpdMgr->m_bUnlockAfterUpdate = c.bUnlock;
    if (c.bAnswer)
      AsyncChainTestComm::s_Answers = {{"UpdatePdmFileData", "<r><function/></r>"}, {"CheckIn", "<r><function/></r>"}};
    ASSERT_NO_FATAL_FAILURE(Create(c.action));
    ASSERT_EQ(StartFileData(""),
              S_OK);
    m_Request->SetAction(c.action);
    Answer();
    EXPECT_EQ(JoinChainCalls(Steps.m_Calls), c.steps) << Calls() << " / " << ChainBoxes();
    EXPECT_FALSE(Registered());
    KDNAsyncUpdateSteps::Install(nullptr);
    m_Request = NULL_var;
    AsyncChainTestComm::s_Answers.clear();
    Run(100);
    ChainBoxes();
    Calls();
  }
}

// The session's information list, showing what the session object received.
class ChainShownInfoList : public KDNInfoListDialog {
 public:
  explicit ChainShownInfoList(const KDNGVFakeGlobal* pGlobal)
      : KDNInfoListDialog(nullptr, "KDNInfoListDialog", 0), m_pGlobal(pGlobal) {}
  void IsEmpty(bool* pbIsEmpty) override { *pbIsEmpty = m_pGlobal->m_InfoList.empty(); }
  void Show() override { m_Shown.push_back(JoinChainCalls(m_pGlobal->m_InfoList)); }
  // What the list held each time it was shown.
  std::vector<std::string> m_Shown;

 private:
  const KDNGVFakeGlobal* m_pGlobal;
};

// With "PdmUpdateProcessCheck" the poll that ends a request shows the
// information list after the request has gone with its last reference, so
// that the list holds what the destructing context's checks found. While
// the request runs nothing is shown.
TEST_F(AsyncChain, TheLastPollShowsWhatTheEndedRequestsContextFound) {
  m_SchemaXml.Add("<settings><setting name=\"PdmUpdateProcessCheck\" value=\"true\"/></settings>");
  InstallSchema();
  AsyncChainTestSteps Steps;
  Steps.m_bDialogOpen = false;
  KDNAsyncUpdateSteps::Install(&Steps);
  KDNIGlobal_var spIGlobal;
  ASSERT_EQ(KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal), S_OK);
  KDNGVFakeGlobal* pGlobal = dynamic_cast<KDNGVFakeGlobal*>(spIGlobal.operator->());
  ASSERT_NE(pGlobal, nullptr);
  ChainShownInfoList* pList = new ChainShownInfoList(pGlobal);
  pGlobal->m_pInfoListDialog = pList;
  AsyncChainTestCtx* pContext = new AsyncChainTestCtx();
  pContext->m_Problems.Append(KDNPdmMessage("found at the end", KDN_PDM_MESSAGE_TYPE_ERROR));
  KDNIPdmUpdCtx_var spContext(pContext);
  pContext->Release();
  AsyncChainTestComm::s_Answers = {{"UpdatePdmFileData", "<r><function/></r>"}};

  ASSERT_EQ(KDNUserInterfaceUtil::CreateAsyncMgr("UpdatePdmFileData", spContext, &m_Request), S_OK);
  ASSERT_EQ(StartFileData(""), S_OK);
  m_Request = NULL_var;  // held by the session and by its polls only
  Run(300);
  EXPECT_TRUE(pList->m_Shown.empty()) << "nothing is shown while the request runs";
  Answer();
  EXPECT_FALSE(Registered());
  EXPECT_EQ(JoinChainCalls(pContext->m_Calls),
            "PerformDestructorChecks KDNEAsyncPdmRequestOnAsyncMgr::~KDNEAsyncPdmRequestOnAsyncMgr upload")
      << "the request is gone";
  ASSERT_EQ(pList->m_Shown.size(), 1u);
  EXPECT_NE(pList->m_Shown[0].find("found at the end"), std::string::npos) << pList->m_Shown[0];

  pGlobal->m_pInfoListDialog = nullptr;
  pList->RequestDelayedDestruction();
  CATCommandSelector::DestroyPending();
  spIGlobal = NULL_var;
  KDNAsyncUpdateSteps::Install(nullptr);
  AsyncChainTestComm::s_Answers.clear();
  Run(100);
  ChainBoxes();
  Calls();
}

// With "PdmUpdateProcessCheck" the upload's results go to the destructing
// context before the update run gets them (without a context the request
// ends before the run is asked), and the file-data answer is always read
// into the PDM graph.
TEST_F(AsyncChain, TheUpdateProcessCheckRecordsTheUpload) {
  m_SchemaXml.Add("<settings><setting name=\"PdmUpdateProcessCheck\" value=\"true\"/></settings>");
  InstallSchema();
  AsyncChainTestSteps Steps;
  Steps.m_bDialogOpen = false;
  KDNAsyncUpdateSteps::Install(&Steps);
  WriteExMapFile("a.CATPart", "part");
  AsyncChainTestComm::s_Answers = {{"UpdatePdmFileData", "<r><function/></r>"}};
  for (const bool bContext : {false, true}) {
    SCOPED_TRACE(bContext ? "with a destructing context" : "without");
    AsyncChainTestCtx* pContext = new AsyncChainTestCtx();
    KDNIPdmUpdCtx_var spContext(pContext);
    pContext->Release();
    m_pUpdMgr->m_Calls.clear();
    Steps.m_Calls.clear();
    ASSERT_EQ(KDNUserInterfaceUtil::CreateAsyncMgr("upload", bContext ? spContext : NULL_var, &m_Request), S_OK);
    ASSERT_EQ(Upload({"a.CATPart"}), S_OK);
    Answer();
    if (!bContext) {
      EXPECT_EQ(JoinChainCalls(m_pUpdMgr->m_Calls), "") << "the run is not asked";
      EXPECT_FALSE(Registered());
    } else {
      EXPECT_EQ(JoinChainCalls(pContext->m_Calls), "AddFileUploadResult F-1 a.CATPart OK");
      EXPECT_EQ(JoinChainCalls(m_pUpdMgr->m_Calls), "ProcessPerformTaskResult F-1 1");
      Answer();
      EXPECT_EQ(JoinChainCalls(Steps.m_Calls), "PostUpd Async 111") << "the run asked for no graph update";
      EXPECT_FALSE(Registered());
    }
    m_Request = NULL_var;
    Run(100);
    ChainBoxes();
    Calls();
    std::filesystem::permissions(ExMapFile("a.CATPart"), std::filesystem::perms(0640));
  }
  KDNAsyncUpdateSteps::Install(nullptr);
}

// With "PdmUpdateProcessCheck" every node the file-data answer updated is
// handed to the destructing context with its data; a context that cannot
// take it ends the request before the update run's check.
TEST_F(AsyncChain, TheUpdateProcessCheckRecordsEachUpdatedNode) {
  m_SchemaXml.Add("<settings><setting name=\"PdmUpdateProcessCheck\" value=\"true\"/></settings>");
  InstallSchema();
  AsyncChainTestSteps Steps;
  Steps.m_bDialogOpen = false;
  for (const std::string Key : {"K-1", "K-2"})
    Steps.m_UpdatedNodes.Append(CATBaseUnknown_var(kdn_ui_test::ModelObjNode(
        Key, "CAD",
        {{"KdnHasFile", "false"},
         {kdn_test::Narrow(KDNPdmSessionUtil::GetCatiaPartNumberAttr()), "PN" + Key},
         {kdn_test::Narrow(KDNPdmSessionUtil::GetFileNameAttr()), Key + ".CATPart"},
         {"KdnClass", "CAD"},
         {"KdnVersion", "1"}})));
  ASSERT_TRUE(!!Steps.m_UpdatedNodes[1] && !!Steps.m_UpdatedNodes[2]);
  KDNAsyncUpdateSteps::Install(&Steps);
  WriteExMapFile("a.CATPart", "part");
  AsyncChainTestComm::s_Answers = {{"UpdatePdmFileData", "<r><function/></r>"}};
  for (const bool bTaken : {true, false}) {
    SCOPED_TRACE(bTaken ? "the context takes the data" : "the context fails");
    AsyncChainTestCtx* pContext = new AsyncChainTestCtx();
    KDNIPdmUpdCtx_var spContext(pContext);
    pContext->Release();
    if (!bTaken) pContext->m_hrNodeInfo = E_FAIL;
    m_pUpdMgr->m_Calls.clear();
    ASSERT_EQ(KDNUserInterfaceUtil::CreateAsyncMgr("upload", spContext, &m_Request), S_OK);
    ASSERT_EQ(Upload({"a.CATPart"}), S_OK);
    Answer();
    pContext->m_Calls.clear();
    Answer();
    EXPECT_EQ(JoinChainCalls(pContext->m_Calls),
              bTaken ? "AddNodeInfoAfterPdmUpdate KdnKey=K-1 PdmCadPartNumber=PNK-1; "
                       "AddNodeInfoAfterPdmUpdate KdnKey=K-2 PdmCadPartNumber=PNK-2"
                     : "AddNodeInfoAfterPdmUpdate KdnKey=K-1 PdmCadPartNumber=PNK-1");
    EXPECT_EQ(JoinChainCalls(m_pUpdMgr->m_Calls),
              bTaken ? "ProcessPerformTaskResult F-1 1; DoPostUpdateCheck" : "ProcessPerformTaskResult F-1 1");
    EXPECT_FALSE(Registered());
    m_Request = NULL_var;
    Run(100);
    ChainBoxes();
    Calls();
    std::filesystem::permissions(ExMapFile("a.CATPart"), std::filesystem::perms(0640));
  }
  KDNAsyncUpdateSteps::Install(nullptr);
}

}  // namespace
