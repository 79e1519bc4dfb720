// Error documents, SOAP faults and the session's time-out: the failure each
// one makes, what reaches the information list, the re-login (at most one per
// request), the server's own answer, and failures recorded in an update
// context.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNCommTestSupport.h"
#include "KDNDialogObjContainer.h"
#include "KDNGlobVarsUtil.h"
#include "KDNMessage.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTestSupport.h"

namespace {

using kdn_comm_test::CommTest;
using kdn_comm_test::Response;

class CommFaults : public CommTest {
 protected:
  HRESULT SendAndRead(const char* pcAction, CATUnicodeString* pusServerInfo = nullptr,
                      CATBaseUnknown_var* pspUpdCtx = nullptr) {
    Internals()->StartSoapRequest(pcAction, "<request><function name=\"x\"></function></request>", FALSE, 1,
                                  CATListValCATUnicodeString());
    CATIDOMDocument_var spResponse;
    return Internals()->GetSoapResponse(pcAction, &spResponse, NULL, FALSE, FALSE, pusServerInfo, 0, pspUpdCtx, FALSE);
  }
  // The information text of the error filed under hr ("" for none).
  static std::string InformationOf(HRESULT hr) {
    CATError* pError = CATError::CATGetLastError(hr);
    KDNMessage* pMessage = dynamic_cast<KDNMessage*>(pError);
    const std::string Text = pMessage ? kdn_test::Narrow(pMessage->GetInformation()) : std::string();
    if (pError) pError->Release();
    return Text;
  }
  std::string SessionId() {
    CATUnicodeString usSessionId;
    KDNGlobVarsUtil::GetSessionId(&usSessionId);
    return kdn_test::Narrow(usSessionId);
  }
  std::string StoredUser() {
    CATUnicodeString usUser;
    KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, NULL, NULL, NULL, NULL);
    return kdn_test::Narrow(usUser);
  }
};

// The failure of each kind of error document, and its one line in the
// information list. Texts are decoded once ("&amp;" stays "&amp;").
TEST_F(CommFaults, ErrorDocumentsAndFaultsBecomeUserMessages) {
  struct Row {
    const char* pcAction;
    const char* pcControl;
    const char* pcKey;
    std::vector<std::string> Parameters;
  } Rows[] = {
      {"Query",
       "error = the server is down\n",
       "KDNMessageUtil.ExternalSoapClientError_1130",
       {"the server is down", "-1"}},
      {"Query", "error = &lt;x&gt;\n", "KDNMessageUtil.ExternalSoapClientError_1130", {"&lt;x&gt;", "-1"}},
      {"Query", "fault = Item not found\nfaultCode = Server\n", "KDNMessageUtil.XmlResponse_1004", {"Item not found"}},
      {"Query", "fault = a &amp; b\n", "KDNMessageUtil.XmlResponse_1004", {"a &amp; b"}},
      {"Query", "faultDetail = only a detail\n", "KDNMessageUtil.XmlResponse_1004", {""}},
      {"Login",
       "fault = Bad user\nfaultCode = Auth failed\n",
       "KDNMessageUtil.LoginFailed_1052",
       {"Bad user: Auth failed"}},
      {"Login", "fault = Bad user\nfaultCode = Bad user here\n", "KDNMessageUtil.LoginFailed_1052", {"Bad user here"}},
      {"Login", "fault = Bad user\n", "KDNMessageUtil.LoginFailed_1052", {"Bad user"}},
      // A login is not answered by another login.
      {"Login",
       "fault = SESSION_TIMEOUT\n",
       "KDNMessageUtil.LoginFailed_1052",
       {"Your session on the PDM server has timed out."}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcControl);
    Global().m_InfoList.clear();
    Peer().SetControl(std::string("[") + r.pcAction + "]\n" + r.pcControl);
    const HRESULT hr = SendAndRead(r.pcAction);
    EXPECT_EQ(kdn_test::ErrorKey(hr), r.pcKey);
    for (size_t i = 0; i < r.Parameters.size(); i++)
      EXPECT_EQ(kdn_test::ErrorParameter(hr, static_cast<int>(i) + 1), r.Parameters[i]) << i + 1;
    EXPECT_EQ(Global().m_InfoList.size(), 1u) << ::testing::PrintToString(Global().m_InfoList);
    EXPECT_FALSE(ExMapHas(std::string("KDN") + r.pcAction + "Response.xml"));
  }
  EXPECT_TRUE(CallsOf("Login").size() == 4u) << "no login in answer to a login";
  EXPECT_EQ(Global().m_LoginExpiredCalls, 0);
}

// An "error" element anywhere makes the response an error document.
TEST_F(CommFaults, AnErrorElementBelowTheRootIsAnErrorDocument) {
  Peer().SetResponse("Query", Response("query", "<o><error>stray</error></o>"));
  EXPECT_EQ(kdn_test::ErrorKeyAndFirst(SendAndRead("Query")), "KDNMessageUtil.ExternalSoapClientError_1130 stray");
}

// The fault and the server's own answer are found below the "error" element
// at any depth when it has no direct child of their tag.
TEST_F(CommFaults, AFaultNestedDeeperIsReadAllTheSame) {
  Peer().SetResponse("Query",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<error>client<wrap><soapFault><soapFaultCode>C"
                     "</soapFaultCode><soapFaultString>Item not found</soapFaultString></soapFault></wrap></error>");
  EXPECT_EQ(kdn_test::ErrorKeyAndFirst(SendAndRead("Query")), "KDNMessageUtil.XmlResponse_1004 Item not found");
  Peer().SetResponse("SynchronizePart",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<error>failed<info><responseFromServer>"
                     "CheckPostProcUpdate=false</responseFromServer></info></error>");
  CATUnicodeString usInfo = "unchanged";
  EXPECT_TRUE(FAILED(SendAndRead("SynchronizePart", &usInfo)));
  EXPECT_EQ(kdn_test::Narrow(usInfo), "CheckPostProcUpdate=false");
}

// The server's own answer is handed to a caller that asks for it only when it
// holds exactly one "=".
TEST_F(CommFaults, TheServersOwnAnswerNeedsExactlyOneEqualsSign) {
  struct Row {
    const char* pcControl;
    const char* pcExpected;
  } Rows[] = {
      {"responseFromServer = CheckPostProcUpdate=false\n", "CheckPostProcUpdate=false"},
      {"responseFromServer = a=b=c\n", "unchanged"},
      {"responseFromServer = no sign\n", "unchanged"},
      {"", "unchanged"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcControl);
    Peer().SetControl(std::string("error = failed\n") + r.pcControl);
    CATUnicodeString usInfo = "unchanged";
    EXPECT_TRUE(FAILED(SendAndRead("SynchronizePart", &usInfo)));
    EXPECT_EQ(kdn_test::Narrow(usInfo), r.pcExpected);
  }
}

// An expired session: with automatic re-login one login follows, the request
// is not repeated and ends with the time-out information, which is not
// listed; without it the session object's login-expired handling runs.
TEST_F(CommFaults, SessionTimeOutLogsInAgainOnceOrMarksTheLoginExpired) {
  for (const bool bAutoLogin : {true, false}) {
    SCOPED_TRACE(bAutoLogin ? "automatic re-login" : "login expired");
    LoadSchema(kdn_comm_test::CommSchema().Add(bAutoLogin ? "<autoLoginOnSessionExpired value=\"true\"/>" : ""));
    Global().m_InfoList.clear();
    Global().m_LoginExpiredCalls = 0;
    KDNGlobVarsUtil::SetSessionId("S1");
    Peer().SetControl("[Query]\nfault = SESSION_TIMEOUT\n");
    Peer().SetResponse("Login", kdn_comm_test::LoginReply("S2"));
    const size_t QueriesBefore = CallsOf("Query").size(), LoginsBefore = CallsOf("Login").size();

    const HRESULT hr = SendAndRead("Query");
    EXPECT_EQ(kdn_test::ErrorKey(hr), "KDNMessageUtil.Timeout_1005");
    EXPECT_EQ(InformationOf(hr), "SESSION_TIMEOUT");
    EXPECT_TRUE(Global().m_InfoList.empty()) << ::testing::PrintToString(Global().m_InfoList);
    EXPECT_EQ(CallsOf("Query").size() - QueriesBefore, 1u);
    EXPECT_EQ(CallsOf("Login").size() - LoginsBefore, bAutoLogin ? 1u : 0u);
    EXPECT_EQ(Global().m_LoginExpiredCalls, bAutoLogin ? 0 : 1);
    EXPECT_EQ(SessionId(), bAutoLogin ? "S2" : "S1");
  }
}

// Interactively, the session object is fetched before anything is done about
// the time-out: when it cannot be had, the request fails with that failure and
// no re-login is sent, even where the schema asks for one.
TEST_F(CommFaults, WithoutTheSessionObjectAnExpiredSessionIsNotLoggedInAgain) {
  LoadSchema(kdn_comm_test::CommSchema().Add("<autoLoginOnSessionExpired value=\"true\"/>"));
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(NULL);
  KDNGlobVarsUtil::SetSessionId("S1");
  Peer().SetControl("[Query]\nfault = SESSION_TIMEOUT\n");
  Peer().SetResponse("Login", kdn_comm_test::LoginReply("S2"));
  const size_t LoginsBefore = CallsOf("Login").size();

  const HRESULT hr = SendAndRead("Query");
  EXPECT_TRUE(FAILED(hr));
  EXPECT_NE(kdn_test::ErrorKey(hr), "KDNMessageUtil.Timeout_1005");
  EXPECT_EQ(CallsOf("Login").size(), LoginsBefore);
  EXPECT_EQ(SessionId(), "S1");
}

// A batch run has no session object (no application frame) to ask whether to
// log in again: the expired session goes to the batch error list, and the
// request ends with the time-out information as interactively, not with an
// internal error.
TEST_F(CommFaults, InBatchModeAnExpiredSessionIsListedAsAnError) {
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(NULL);
  KDNGlobVarsUtil::SetUseBatchMode();
  CATListValCATUnicodeString Errors, Warnings, Informations;
  KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations);
  KDNGlobVarsUtil::SetSessionId("S1");
  Peer().SetControl("[Query]\nfault = SESSION_TIMEOUT\n");

  const HRESULT hr = SendAndRead("Query");
  EXPECT_EQ(kdn_test::ErrorKey(hr), "KDNMessageUtil.Timeout_1005");
  EXPECT_EQ(InformationOf(hr), "SESSION_TIMEOUT");
  KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations);
  EXPECT_EQ(kdn_test::Strings(Errors), std::vector<std::string>{"The PDM session has expired."});
  EXPECT_EQ(Warnings.Size() + Informations.Size(), 0);
  EXPECT_TRUE(CallsOf("Login").empty());
  EXPECT_EQ(Global().m_LoginExpiredCalls, 0);
  EXPECT_EQ(SessionId(), "S1");
}

// A re-login that fails leaves the process logged out, and the request
// reports why the re-login failed; a time-out of the re-login itself starts
// no second one.
TEST_F(CommFaults, AFailedReLoginLogsOutAndIsTheRequestsFailure) {
  LoadSchema(kdn_comm_test::CommSchema().Add("<autoLoginOnSessionExpired value=\"true\"/>"));
  struct Row {
    const char* pcName;
    const char* pcLoginControl;
    const char* pcLoginReply;
    const char* pcKeyAndFirst;
    const char* pcUserAfter;
  } Rows[] = {
      {"the re-login times out", "fault = SESSION_TIMEOUT\n", nullptr,
       "KDNMessageUtil.LoginFailed_1052 Your session on the PDM server has timed out.", ""},
      {"the re-login is refused", "", "<response><status success=\"false\"/></response>",
       "KDNMessageUtil.LoginFailed_1052 ", kdn_comm_test::kUser},
      {"the re-login has no response", "response = none\n", nullptr, "KDNMessageUtil.FileDoesNotExist_1150", ""},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    ASSERT_EQ(KDNPdmSessionUtil::SetSessionLoginInformation(
                  kdn_comm_test::kUser, kdn_comm_test::kPassword,
                  kdn_comm_test::LoginXml(kdn_comm_test::kUser, kdn_comm_test::kPassword).c_str(), "Aras", "DB1"),
              S_OK);
    KDNGlobVarsUtil::SetSessionId("S1");
    KDNGlobVarsUtil::SetLoginOk(TRUE);
    Global().m_InfoList.clear();
    Peer().SetControl(std::string("[Query]\nfault = SESSION_TIMEOUT\n[Login]\n") + r.pcLoginControl);
    if (r.pcLoginReply) Peer().SetResponse("Login", r.pcLoginReply);
    const size_t LoginsBefore = CallsOf("Login").size();

    const HRESULT hr = SendAndRead("Query");
    EXPECT_EQ(kdn_test::ErrorKeyAndFirst(hr).rfind(r.pcKeyAndFirst, 0), 0u) << kdn_test::ErrorKeyAndFirst(hr);
    EXPECT_EQ(CallsOf("Login").size() - LoginsBefore, 1u);
    EXPECT_EQ(SessionId(), "");
    EXPECT_FALSE(KDNGlobVarsUtil::GetLoginOk());
    EXPECT_EQ(StoredUser(), r.pcUserAfter);
    // Listed once, though the login and the request both failed with it.
    EXPECT_EQ(Global().m_InfoList.size(), 1u) << ::testing::PrintToString(Global().m_InfoList);
  }
}

// During the server-side check of an update one failure is recorded in the
// update context instead of being listed; the next one is listed.
TEST_F(CommFaults, OneFailureOfAnUpdateCheckGoesIntoTheUpdateContext) {
  KDNCommFakeUpdCtx* pCtx = KDNCommFakeUpdCtx::New();
  CATBaseUnknown_var spCtx = kdn_test::Hold<CATBaseUnknown_var>(pCtx);
  pCtx->m_Attrs["CheckPostProcUpdate"] = "true";
  Peer().SetControl("fault = Check failed\n");
  EXPECT_EQ(kdn_test::ErrorKey(SendAndRead("getMethodResult", nullptr, &spCtx)), "KDNMessageUtil.XmlResponse_1004");
  EXPECT_EQ(pCtx->m_Writes,
            (std::vector<std::string>{"CheckPostProcUpdate=-", "CheckPostProcUpdateSucceeded=false",
                                      "CheckPostProcUpdateMessage=The PDM server reported an error: Check failed"}));
  EXPECT_TRUE(Global().m_InfoList.empty());
  EXPECT_EQ(kdn_test::ErrorKey(SendAndRead("getMethodResult", nullptr, &spCtx)), "KDNMessageUtil.XmlResponse_1004");
  EXPECT_EQ(pCtx->m_Writes.size(), 3u);
  EXPECT_EQ(Global().m_InfoList.size(), 1u);

  // A context that is none: an internal error, nothing listed.
  Global().m_InfoList.clear();
  CATBaseUnknown_var spThing = kdn_test::Hold<CATBaseUnknown_var>(KDNGVFakeThing::New());
  EXPECT_EQ(kdn_test::Outcome(SendAndRead("getMethodResult", nullptr, &spThing)).rfind("NoInterfaceERR_1002", 0), 0u);
  EXPECT_TRUE(Global().m_InfoList.empty());
}

// Nothing thrown inside an operation leaves it: the operation fails with an
// error that names what was thrown, and a login thrown out of still forgets
// its login data.
TEST_F(CommFaults, ExceptionsBecomeTheOperationsFailure) {
  Global().m_bThrowOnServerMessages = true;
  Peer().SetResponse("Query", Response("query"));
  KDNDialogObjContainer Container;
  Container.SetClass("Part");
  CATIDOMDocument_var spResponse;
  std::string First;
  const HRESULT hrQuery = Comm()->Query(Container, &spResponse, FALSE, "");
  EXPECT_EQ(kdn_test::ErrorKey(hrQuery, &First), "HResultFailedERR_1001");
  EXPECT_NE(First.find("Query -> exception"), std::string::npos) << First;

  Peer().SetResponse("Login", kdn_comm_test::LoginReply("S2"));
  KDNGlobVarsUtil::SetSessionId("S1");
  const HRESULT hrLogin = Comm()->Login();
  EXPECT_EQ(kdn_test::ErrorKey(hrLogin), "HResultFailedERR_1001");
  EXPECT_EQ(SessionId(), "");
  EXPECT_EQ(StoredUser(), "");
}

}  // namespace
