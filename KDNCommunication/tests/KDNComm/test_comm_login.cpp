// Login and logout: what the login reply must hold, what a failed login
// keeps of the login data (and what it leaves alone), the debug state read at
// login, the masked debug copy of the login data, the password kept out of
// traces and files, and the logout request.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CATError.h"
#include "KDNCommTestSupport.h"
#include "KDNDialogObjContainer.h"
#include "KDNGlobVarsUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNStringUtil.h"
#include "KDNTestSupport.h"

// The session object, raising a CATIA error while it is handed the server's
// messages (when set).
class KDNCommLoginRaisingGlobal : public KDNCommFakeGlobal {
  CATDeclareClass;

 public:
  static KDNCommLoginRaisingGlobal* New() { return new KDNCommLoginRaisingGlobal(); }
  bool m_bRaise = false;
  HRESULT AddMessagesFromPdmToInfoListDialog(const CATIDOMDocument_var& spIDOMDocument, CATBoolean bAdmitDuplicates,
                                             CATBoolean bSkipInformation) override {
    if (m_bRaise) CATError::Throw(KDNMessageUtil::XmlElementMissingError("raised on the way"), __FILE__, __LINE__);
    return KDNCommFakeGlobal::AddMessagesFromPdmToInfoListDialog(spIDOMDocument, bAdmitDuplicates, bSkipInformation);
  }
};

CATImplementClass(KDNCommLoginRaisingGlobal, Implementation, KDNCommFakeGlobal, CATNull);
CATImplementBOA(KDNIGlobal, KDNCommLoginRaisingGlobal);

namespace {

using kdn_comm_test::CommTest;
using kdn_comm_test::Response;

class CommLogin : public CommTest {
 protected:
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

// A login succeeds with one status "true"; a single non-empty session id
// becomes the process's. A refusal (its message without a reason of its own:
// the server's is in the information list) or a malformed reply keeps the
// login data; a fault or a missing reply clears them. Whatever the reply, the
// earlier session's id is gone: no later request is sent under it.
TEST_F(CommLogin, TheReplyDecides) {
  const std::string Status = "<status success=\"true\"/>";
  struct Row {
    const char* pcName;
    std::string Reply;      // "" with a control below
    const char* pcControl;  // "" for none
    const char* pcOutcome;  // start of kdn_test::Outcome
    const char* pcSessionIdAfter;
    bool bLoginDataKept;
    bool bWholeOutcome = false;  // the outcome is pcOutcome, not only its start
  } Rows[] = {
      {"accepted", kdn_comm_test::LoginReply("S2"), "", "ok", "S2", true},
      {"session id decoded once", Response("login", Status + "<sessionId>a&amp;amp;b</sessionId>"), "", "ok", "a&amp;b",
       true},
      {"status deeper down", Response("login", "<x><status success=\"true\"/></x><sessionId>S3</sessionId>"), "", "ok",
       "S3", true},
      {"refused",
       Response("login", "<status success=\"false\"/><sessionId>S9</sessionId>" +
                             kdn_comm_test::PdmMessages({{"ERROR", "Wrong password"}})),
       "", "KDNMessageUtil.LoginFailed_1052 ", "", true, true},
      {"two statuses", Response("login", Status + Status + "<sessionId>S9</sessionId>"), "",
       "AssertionFailedERR_1003 SizeOfXmlNodeList == 1", "", true},
      {"no status", Response("login", "<sessionId>S9</sessionId>"), "",
       "AssertionFailedERR_1003 SizeOfXmlNodeList == 1", "", true},
      {"status neither true nor false", Response("login", "<status success=\"yes\"/><sessionId>S9</sessionId>"), "",
       "AssertionFailedERR_1003 usResult == \"true\"", "", true},
      {"no session id", Response("login", Status), "", "ok", "", true},
      {"two session ids", Response("login", Status + "<sessionId>A</sessionId><sessionId>B</sessionId>"), "", "ok", "",
       true},
      {"empty session id", Response("login", Status + "<sessionId/>"), "", "ok", "", true},
      {"fault", "", "fault = Wrong password\n", "KDNMessageUtil.LoginFailed_1052 Wrong password", "", false},
      {"no reply", "", "response = none\n", "KDNMessageUtil.FileDoesNotExist_1150", "", false},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    ASSERT_EQ(KDNPdmSessionUtil::SetSessionLoginInformation(
                  kdn_comm_test::kUser, kdn_comm_test::kPassword,
                  kdn_comm_test::LoginXml(kdn_comm_test::kUser, kdn_comm_test::kPassword).c_str(), "Aras", "DB1"),
              S_OK);
    KDNGlobVarsUtil::SetSessionId("S1");
    Peer().SetControl(r.pcControl);
    Peer().SetResponse("Login", r.Reply);
    const HRESULT hr = Comm()->Login();
    if (r.bWholeOutcome)
      EXPECT_EQ(kdn_test::Outcome(hr), r.pcOutcome);
    else
      EXPECT_EQ(kdn_test::Outcome(hr).rfind(r.pcOutcome, 0), 0u) << kdn_test::Outcome(hr);
    EXPECT_EQ(SessionId(), r.pcSessionIdAfter);
    EXPECT_EQ(StoredUser(), r.bLoginDataKept ? kdn_comm_test::kUser : "");
  }
  // The request carries nothing but its function, and never the earlier
  // session's id.
  const auto Calls = CallsOf("Login");
  ASSERT_FALSE(Calls.empty());
  EXPECT_EQ(Calls[0].requests[0].function, "login");
  EXPECT_EQ(Calls[0].requests[0].text.find("<o"), std::string::npos);
  for (const auto& Call : Calls) {
    ASSERT_FALSE(Call.requests.empty());
    EXPECT_EQ(Call.requests[0].text.find("S1"), std::string::npos) << Call.requests[0].text;
  }
}

// A login that fails on the way (the debug copy of the login data cannot be
// written, no reply or none that can be read, a fault, a program ended by a
// signal, an error raised or an exception thrown by a service it calls)
// leaves no login data behind: user, password, login data, PDM system and
// database are empty. Its result is that failure, whose error stays the
// current one; the login flag is left as it was and the earlier session's id
// is gone, with tracing on or off.
TEST_F(CommLogin, AFailedLoginLeavesNoLoginData) {
  KDNCommLoginRaisingGlobal* pRaising = KDNCommLoginRaisingGlobal::New();
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pRaising);
  m_pGlobal->Release();
  m_pGlobal = pRaising;
  const std::string Reply =
      Response("login", "<status success=\"true\"/><sessionId>S2</sessionId>" +
                            kdn_comm_test::PdmMessages({{"INFORMATION", "welcome"}}));
  struct Row {
    const char* pcName;
    const char* pcControl;
    std::function<void()> Arrange;  // undone by the row's end
    std::string ErrorKey;           // the start of the key ("": any error)
  };
  const Row Rows[] = {
      {"the debug copy cannot be written", "",
       [&]() {
         std::filesystem::create_directories(ExMap() + "/KDNLoginRequest.xml/in the way");
         KDNGlobVarsUtil::SetDebugFlagStatus(TRUE, 1);
       },
       "KDNMessageUtil.FileNotWritten"},
      {"no reply", "response = none\n", nullptr, "KDNMessageUtil.FileDoesNotExist_1150"},
      {"a reply that is no XML", "response = malformed\n", nullptr, ""},
      {"a fault", "fault = Wrong password\n", nullptr, "KDNMessageUtil.LoginFailed_1052"},
      {"a program ended by a signal", "exit = 137\n", nullptr, "KDNMessageUtil.ProgramEndedBySignal_1404"},
      {"an error raised on the way", "", [&]() { pRaising->m_bRaise = true; },
       "KDNMessageUtil.XmlElementMissing_1006"},
      {"an exception on the way", "", [&]() { pRaising->m_bThrowOnServerMessages = true; }, "HResultFailedERR_1001"},
  };
  for (bool bTrace : {false, true}) {
    for (const Row& r : Rows) {
      for (CATBoolean bLoggedIn : {TRUE, FALSE}) {
        SCOPED_TRACE(std::string(r.pcName) + (bLoggedIn ? ", logged in" : "") + (bTrace ? ", traced" : ""));
        ASSERT_EQ(KDNPdmSessionUtil::SetSessionLoginInformation(
                      kdn_comm_test::kUser, kdn_comm_test::kPassword,
                      kdn_comm_test::LoginXml(kdn_comm_test::kUser, kdn_comm_test::kPassword).c_str(), "Aras", "DB1"),
                  S_OK);
        KDNGlobVarsUtil::SetLoginOk(bLoggedIn);
        KDNGlobVarsUtil::SetSessionId("S1");
        Peer().SetControl(r.pcControl);
        Peer().SetResponse("Login", Reply);
        if (r.Arrange) r.Arrange();
        HRESULT hr = S_OK;
        {
          std::unique_ptr<kdn_comm_test::TraceCapture> pCapture;
          if (bTrace) pCapture = std::make_unique<kdn_comm_test::TraceCapture>();
          hr = Comm()->Login();
        }
        EXPECT_TRUE(FAILED(hr));
        EXPECT_FALSE(kdn_test::ErrorKey(hr).empty());
        EXPECT_EQ(kdn_test::ErrorKey(hr).rfind(r.ErrorKey, 0), 0u) << kdn_test::Outcome(hr);
        kdn_test::ForgetError(hr);
        CATUnicodeString usUser = "?", usPassword = "?", usLoginXml = "?", usPdmSystem = "?", usDatabase = "?";
        KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, &usPassword, &usLoginXml, &usPdmSystem, &usDatabase);
        EXPECT_EQ(kdn_test::Narrow(usUser + usPassword + usLoginXml + usPdmSystem + usDatabase), "");
        EXPECT_EQ(KDNGlobVarsUtil::GetLoginOk(), bLoggedIn);
        EXPECT_EQ(SessionId(), "");

        pRaising->m_bRaise = false;
        pRaising->m_bThrowOnServerMessages = false;
        KDNGlobVarsUtil::SetDebugFlagStatus(FALSE, 0);
        std::error_code Ignored;
        std::filesystem::remove_all(ExMap() + "/KDNLoginRequest.xml", Ignored);
      }
    }
  }
  // The same login data log in.
  ASSERT_EQ(KDNPdmSessionUtil::SetSessionLoginInformation(
                kdn_comm_test::kUser, kdn_comm_test::kPassword,
                kdn_comm_test::LoginXml(kdn_comm_test::kUser, kdn_comm_test::kPassword).c_str(), "Aras", "DB1"),
            S_OK);
  Peer().SetControl("");
  ASSERT_EQ(Comm()->Login(), S_OK);
  EXPECT_EQ(SessionId(), "S2");
}

// The server's messages of the login reply reach the information list once,
// in batch mode too.
TEST_F(CommLogin, TheReplysMessagesAreListedOnce) {
  Peer().SetResponse("Login", Response("login", "<status success=\"true\"/><sessionId>S</sessionId>" +
                                                    kdn_comm_test::PdmMessages({{"WARNING", "expires soon"}})));
  ASSERT_EQ(Comm()->Login(), S_OK);
  EXPECT_EQ(Global().m_InfoList, std::vector<std::string>{"P:WARNING:expires soon"});
  KDNGlobVarsUtil::SetUseBatchMode();
  ASSERT_EQ(Comm()->Login(), S_OK);
  CATListValCATUnicodeString Errors, Warnings, Informations;
  KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations);
  EXPECT_EQ(Warnings.Size(), 1);
}

// The debug state of every later request is read at login: a trace level of
// 2 leaves it off. While it is on, the transport's copy of the login request
// (which holds no login data) is kept.
TEST_F(CommLogin, TheDebugStateIsReadAtLogin) {
  struct Row {
    CATBoolean bDebug;
    int iLevel;
    CATBoolean bExpected;
  } Rows[] = {{TRUE, 1, TRUE}, {TRUE, 2, FALSE}, {TRUE, 3, TRUE}, {FALSE, 3, FALSE}};
  Peer().SetResponse("Login", kdn_comm_test::LoginReply("S"));
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::to_string(r.bDebug) + " / " + std::to_string(r.iLevel));
    std::error_code Ignored;
    std::filesystem::remove(ExMap() + "/KDNLoginRequest.xml", Ignored);
    KDNGlobVarsUtil::SetDebugFlagStatus(r.bDebug, r.iLevel);
    ASSERT_EQ(Comm()->Login(), S_OK);
    CATBoolean bDebug = 2;
    int iLevel = -7;
    Internals()->GetDebugState(&bDebug, &iLevel);
    EXPECT_EQ(bDebug, r.bExpected);
    EXPECT_EQ(iLevel, r.iLevel);
    EXPECT_EQ(ExMapHas("KDNLoginRequest.xml"), r.bExpected == TRUE);
    if (r.bExpected) {
      const std::string Copy = ExMapFile("KDNLoginRequest.xml");
      EXPECT_NE(Copy.find("<function name=\"login\""), std::string::npos);
      EXPECT_EQ(Copy.find("Password"), std::string::npos);
    }
    // The next request's debug and level items.
    Internals()->StartSoapRequest("Query", "<request><function name=\"query\"></function></request>", FALSE, 1,
                                  CATListValCATUnicodeString());
    EXPECT_EQ(CallsOf("Query").back().arguments[8], r.bExpected ? "true" : "false");
    EXPECT_EQ(CallsOf("Query").back().arguments[9], std::to_string(r.iLevel));
  }
}

// The debug copy of the login data has the password masked: the value of the
// password element, each character as "*", and the password wherever else it
// stands, plainly or escaped. (The login stops before the transport writes
// its own copy under the same name: no server address is known.)
TEST_F(CommLogin, TheDebugCopyOfTheLoginDataHasThePasswordMasked) {
  LoadSchema(kdn_comm_test::CommSchema().Replace("https://plm.example.com/Innovator/Server/InnovatorServer.aspx", ""));
  struct Row {
    const char* pcPassword;
    const char* pcLoginXml;
    const char* pcMasked;
  } Rows[] = {
      {"secret12", "<o><a name=\"User\">u</a><a name=\"Password\">secret12</a></o>",
       "<o><a name=\"User\">u</a><a name=\"Password\">********</a></o>"},
      {"pw", "<o><a name=\"Password\"></a><a name=\"x\">y</a></o>",
       "<o><a name=\"Password\"></a><a name=\"x\">y</a></o>"},
      {"topsecret", "<o><a name='Password'>topsecret</a></o>", "<o><a name='Password'>*********</a></o>"},
      {"a<b", "<o><a name=\"Pwd\">a&lt;b</a></o>", "<o><a name=\"Pwd\">******</a></o>"},
      {"xyz", "<o><a name=\"Password\">abc", "<o><a name=\"Password\">***"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcLoginXml);
    ASSERT_EQ(KDNPdmSessionUtil::SetSessionLoginInformation("u", r.pcPassword, r.pcLoginXml, "Aras", "DB1"), S_OK);
    KDNGlobVarsUtil::SetDebugFlagStatus(TRUE, 1);
    const HRESULT hr = Comm()->Login();
    EXPECT_TRUE(FAILED(hr));
    EXPECT_EQ(ExMapFile("KDNLoginRequest.xml"), std::string(r.pcMasked) + "\n\n");
  }
  EXPECT_TRUE(Peer().Journal().empty());
}

// The password reaches the SOAP client on its command line and nowhere else:
// not the trace (at its most talkative), not a file of the exchange folder
// (debugging keeps them all), not the information list.
TEST_F(CommLogin, ThePasswordReachesNoTraceAndNoFile) {
  const std::string Password = kdn_comm_test::kPassword;
  const std::string EscapedPassword =
      KDNStringUtil::ConvertDisplayStringToXmlStringByVal(Password.c_str(), 0, 0).ConvertToStdString();
  LoadSchema(kdn_comm_test::CommSchema().Add("<autoLoginOnSessionExpired value=\"true\"/>"));
  Peer().SetControl(std::string("user = ") + kdn_comm_test::kUser + "\npassword = " + Password +
                    "\n[Query#1]\nfault = SESSION_TIMEOUT\n[Expand]\nfault = Broken\n");
  Peer().SetResponse("Login", kdn_comm_test::LoginReply("S"));
  Peer().SetResponse("GetPdmSessionInformation", Response("getKdnSessionInformation", "<o><a name=\"A\">1</a></o>"));
  Peer().SetResponse("Query", Response("query"));
  std::string Trace;
  {
    kdn_comm_test::TraceCapture Capture;
    KDNGlobVarsUtil::SetDebugFlagStatus(TRUE, 3);
    KDNGlobVarsUtil::SetSoapClientDebug(TRUE);
    ASSERT_EQ(Comm()->Login(), S_OK);
    ASSERT_EQ(Comm()->GetPdmSessionInformation(), S_OK);
    KDNDialogObjContainer Container;
    Container.SetClass("Part");
    CATIDOMDocument_var spResponse;
    EXPECT_EQ(kdn_test::ErrorKey(Comm()->Query(Container, &spResponse, FALSE, "")), "KDNMessageUtil.Timeout_1005");
    Internals()->StartSoapRequest("Expand", "<request><function name=\"expand\"></function></request>", FALSE, 1,
                                  CATListValCATUnicodeString());
    EXPECT_TRUE(FAILED(Internals()->GetSoapResponse("Expand", &spResponse, NULL, FALSE, FALSE, NULL, 0, NULL, FALSE)));
    ASSERT_EQ(Comm()->Logout(FALSE, NULL), S_OK);
    Trace = Capture.Text();
  }
  ASSERT_GT(Trace.size(), 1000u);
  EXPECT_EQ(Trace.find(Password), std::string::npos);
  EXPECT_EQ(Trace.find(EscapedPassword), std::string::npos);
  const auto Journal = Peer().Journal();
  ASSERT_GE(Journal.size(), 6u);
  for (const auto& Call : Journal) {
    EXPECT_EQ(Call.credentials, "accepted") << Call.action;
    EXPECT_TRUE(Call.secretSeen.empty()) << Call.action;
  }
  ASSERT_FALSE(ExMapFiles().empty());
  for (const std::string& Name : ExMapFiles()) {
    SCOPED_TRACE(Name);
    const std::string Content = ExMapFile(Name);
    EXPECT_EQ(Content.find(Password), std::string::npos);
    EXPECT_EQ(Content.find(EscapedPassword), std::string::npos);
  }
  for (const std::string& Line : Global().m_InfoList) EXPECT_EQ(Line.find(Password), std::string::npos) << Line;
}

// The logout request has no envelope: the function and, when there is one,
// the session (escaped once). Its program's failure is not the logout's, and
// no response is read.
TEST_F(CommLogin, LogoutSendsTheSessionItEnds) {
  Peer().SetControl("[Logout]\nexit = 1\n");
  ASSERT_EQ(Comm()->Logout(FALSE, NULL), S_OK);
  KDNGlobVarsUtil::SetSessionId("S<1>");
  ASSERT_EQ(Comm()->Logout(TRUE, NULL), S_OK);
  const auto Calls = CallsOf("Logout");
  ASSERT_EQ(Calls.size(), 2u);
  EXPECT_EQ(Calls[0].requests[0].text,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><request><function name=\"logout\"></function></request>\n\n");
  EXPECT_EQ(Calls[1].requests[0].text,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><request><function name=\"logout\" "
            "sessionId=\"S&lt;1&gt;\"></function></request>\n\n");
  EXPECT_EQ(SessionId(), "S<1>");
  EXPECT_TRUE(Global().m_InfoList.empty());

  // A folder given stands for the exchange folder of this one request: the
  // program is sent there and reads the request there.
  const std::filesystem::path Other = std::filesystem::path(ExMap()) / "logout-folder";
  std::filesystem::create_directories(Other);
  const CATUnicodeString usOther(Other.string().c_str());
  ASSERT_EQ(Comm()->Logout(FALSE, &usOther), S_OK);
  const auto OtherCalls = CallsOf("Logout");
  ASSERT_EQ(OtherCalls.size(), 3u);
  ASSERT_EQ(OtherCalls[2].requests.size(), 1u);
  EXPECT_NE(std::find(OtherCalls[2].arguments.begin(), OtherCalls[2].arguments.end(), Other.string()),
            OtherCalls[2].arguments.end());
  EXPECT_EQ(OtherCalls[2].requests[0].text, Calls[1].requests[0].text);
}

}  // namespace
