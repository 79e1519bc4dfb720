// Request transport: the command line of the SOAP client as the program
// receives it, the files each kind of start writes and leaves, parallel
// parts, the parameter list, the response files deleted before the start,
// and starts that leave no response to read.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CATPathUtil.h"
#include "KDNCommTestSupport.h"
#include "KDNDialogObjContainer.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNTestSupport.h"

namespace {

using kdn_comm_test::CommTest;
using kdn_comm_test::Response;

// A small request of the action's function.
std::string SmallRequest(const std::string& iFunction) {
  return "<request><function name=\"" + iFunction + "\"></function></request>";
}

// The parts of a parallel request: each names its number.
CATListValCATUnicodeString Parts(int iCount) {
  CATListValCATUnicodeString List;
  for (int i = 1; i <= iCount; i++)
    List.Append(
        ("<request><function name=\"part\" information=\"" + std::to_string(i) + "\"></function></request>").c_str());
  return List;
}

// The entries of a parameter list as a set.
std::set<std::string> ParameterSet(const std::string& iList) {
  std::set<std::string> Entries;
  std::stringstream Stream(iList);
  for (std::string Entry; std::getline(Stream, Entry, '|');) Entries.insert(Entry);
  return Entries;
}

// The text without its line feeds.
std::string WithoutLineFeeds(std::string iText) {
  iText.erase(std::remove(iText.begin(), iText.end(), '\n'), iText.end());
  return iText;
}

class CommTransport : public CommTest {};

// Every item reaches the program as exactly one argument, whatever it holds;
// only line feeds are dropped (the whole line loses them). The trace shows
// "---" for the password and the login data, and never either of them.
TEST_F(CommTransport, CommandLineCarriesEveryValueUnchanged) {
  struct Row {
    std::string user, password;
  } Rows[] = {
      {"plain", "secret"},
      {"a \"b\" c\\", "p\\\"q\\\\"},
      {"$(touch /tmp/kdn-pwned) `id`", "x; rm -rf / | cat & ^%PATH%"},
      {"Ämil Ørsted", "pässwörd\tmit tab"},
      {"line\nfeed", "\"quoted\""},
      {"trailing\\", "tail\\"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.user);
    const std::string LoginXml = kdn_comm_test::LoginXml(r.user, r.password);
    ASSERT_EQ(KDNPdmSessionUtil::SetSessionLoginInformation(r.user.c_str(), r.password.c_str(), LoginXml.c_str(),
                                                            "Aras", "DB1"),
              S_OK);
    kdn_comm_test::RecordingPeer Recorder(Peer());
    std::string Trace;
    {
      kdn_comm_test::TraceCapture Capture;
      Internals()->StartSoapRequest("Query", SmallRequest("query").c_str(), FALSE, 1, CATListValCATUnicodeString());
      Trace = Capture.Text();
    }
    const auto Starts = Recorder.Starts();
    ASSERT_EQ(Starts.size(), 1u);
    const std::vector<std::string>& Items = Starts[0];
    ASSERT_EQ(Items.size(), 14u);
    EXPECT_EQ(Items[0], Peer().SoapClientPath());
    EXPECT_EQ(Items[1], "Query");
    EXPECT_EQ(Items[2], "https://plm.example.com/Innovator/Server/InnovatorServer.aspx");
    EXPECT_EQ(Items[3], WithoutLineFeeds(r.user));
    EXPECT_EQ(Items[4], WithoutLineFeeds(r.password));
    EXPECT_EQ(Items[5], WithoutLineFeeds(LoginXml));
    EXPECT_EQ(Items[6], "KdnRequest.xml");
    EXPECT_EQ(Items[7], ExMap());
    EXPECT_EQ(Items[8], "false");
    EXPECT_EQ(Items[9], "0");
    EXPECT_EQ(Items[10], "false");
    EXPECT_EQ(Items[11], "0");
    EXPECT_EQ(Items[12], "1");
    EXPECT_NE(Trace.find("\"---\" \"---\""), std::string::npos) << Trace;
    EXPECT_EQ(Trace.find(WithoutLineFeeds(r.password)), std::string::npos);
    EXPECT_EQ(Trace.find("LoginDatabase"), std::string::npos);
  }
}

// What each kind of start writes and leaves in the exchange folder, and the
// debug item of the command line: only the component's own flag passes
// "true"; the process switch keeps the files all the same.
TEST_F(CommTransport, FilesWrittenAndLeftBehind) {
  struct Row {
    const char* pcName;
    bool bComponentDebug, bProcessDebug, bAsync;
    int iExitCode, iParts;
    std::vector<std::string> Left;  // files of the exchange folder afterwards
    const char* pcDebugItem;
  } Rows[] = {
      {"plain", false, false, false, 0, 1, {}, "false"},
      {"failed program", false, false, false, 3, 1, {}, "false"},
      {"component debug", true, false, false, 0, 1, {"KDNExpandRequest.xml", "KdnRequest.xml"}, "true"},
      {"process debug", false, true, false, 0, 1, {"KDNExpandRequest.xml", "KdnRequest.xml"}, "false"},
      {"asynchronous", false, false, true, 0, 1, {"KdnRequest.xml"}, "false"},
      {"parallel", false, false, false, 0, 3, {}, "false"},
      {"parallel, debug",
       true,
       false,
       false,
       3,
       3,
       {"KDNExpandRequest_1.xml", "KDNExpandRequest_2.xml", "KDNExpandRequest_3.xml", "KdnRequest_1.xml",
        "KdnRequest_2.xml", "KdnRequest_3.xml"},
       "true"},
      {"parallel, asynchronous",
       false,
       false,
       true,
       0,
       3,
       {"KdnRequest_1.xml", "KdnRequest_2.xml", "KdnRequest_3.xml"},
       "false"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    std::error_code Ignored;
    for (const std::string& Name : ExMapFiles()) std::filesystem::remove(ExMap() + "/" + Name, Ignored);
    Internals()->SetDebugState(r.bComponentDebug ? TRUE : FALSE, 1);
    KDNGlobVarsUtil::SetSoapClientDebug(r.bProcessDebug ? TRUE : FALSE);
    Peer().SetControl("response = none\nexit = " + std::to_string(r.iExitCode) + "\n");
    const HRESULT hr =
        Internals()->StartSoapRequest("Expand", SmallRequest("expand").c_str(), r.bAsync ? TRUE : FALSE, r.iParts,
                                      r.iParts > 1 ? Parts(r.iParts) : CATListValCATUnicodeString());
    EXPECT_EQ(SUCCEEDED(hr), r.bAsync || r.iExitCode == 0) << kdn_test::Outcome(hr);
    Peer().WaitForRuns();
    EXPECT_EQ(ExMapFiles(), r.Left);
    const auto Calls = CallsOf("Expand");
    ASSERT_FALSE(Calls.empty());
    const KDNPdmPeerJournalEntry& Call = Calls.back();
    EXPECT_EQ(Call.arguments[6], "KdnRequest.xml");
    EXPECT_EQ(Call.arguments[8], r.pcDebugItem);
    EXPECT_EQ(Call.arguments[12], std::to_string(r.iParts));
    ASSERT_EQ(Call.requests.size(), static_cast<size_t>(r.iParts));
    if (r.iParts > 1) {
      EXPECT_NE(Call.requests[2].text.find("information=\"3\""), std::string::npos);
    }
  }
}

// A count of parallel requests that does not fit its parts (or none at all)
// writes nothing and starts nothing; the read of its response answers that
// failure, whatever an earlier run left.
TEST_F(CommTransport, RequestCountsThatDoNotFitAreRefused) {
  Internals()->SetDebugState(TRUE, 1);
  struct Row {
    int iCount, iParts;
    bool bAssertion;
  } Rows[] = {{0, 0, true}, {-1, 0, true}, {2, 3, false}, {3, 2, false}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::to_string(r.iCount) + " requests, " + std::to_string(r.iParts) + " parts");
    WriteExMap("KDNExpandResponse.xml", Response("expand"));
    WriteExMap("KDNExpandResponse_1.xml", Response("expand"));
    const HRESULT hr =
        Internals()->StartSoapRequest("Expand", SmallRequest("expand").c_str(), FALSE, r.iCount, Parts(r.iParts));
    EXPECT_TRUE(FAILED(hr));
    EXPECT_EQ(kdn_test::Outcome(hr).rfind(kdn_test::kAssertionFailed, 0) == 0, r.bAssertion) << kdn_test::Outcome(hr);
    EXPECT_EQ(ExMapFiles(), (std::vector<std::string>{"KDNExpandResponse.xml", "KDNExpandResponse_1.xml"}));
    CATIDOMDocument_var spResponse;
    const HRESULT hrRead = Internals()->GetSoapResponse("Expand", &spResponse, NULL, FALSE, FALSE, NULL,
                                                        r.iParts > 0 ? 1 : 0, NULL, FALSE);
    EXPECT_TRUE(FAILED(hrRead));
    EXPECT_TRUE(!spResponse);
  }
  EXPECT_TRUE(Peer().Journal().empty());
}

// Parallel parts: each part's response is its own numbered file.
TEST_F(CommTransport, ParallelPartsAreAnsweredAndReadPartByPart) {
  for (int i = 1; i <= 3; i++)
    Peer().SetResponse(
        "GetFilteredModelsForPartSet",
        Response("getFilteredModelsForPartSet", "<o><a name=\"id\">part" + std::to_string(i) + "</a></o>"), i);
  Peer().SetResponse("GetFilteredModelsForPartSet",
                     Response("getFilteredModelsForPartSet", "<o><a name=\"id\">whole</a></o>"));
  ASSERT_EQ(Internals()->StartSoapRequest("GetFilteredModelsForPartSet", "", FALSE, 3, Parts(3)), S_OK);
  for (int i : {2, 1, 3}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(ExMapHas("KDNGetFilteredModelsForPartSetResponse_" + std::to_string(i) + ".xml"));
    CATIDOMDocument_var spResponse;
    ASSERT_EQ(Internals()->GetSoapResponse("GetFilteredModelsForPartSet", &spResponse, NULL, FALSE, FALSE, NULL, i,
                                           NULL, FALSE),
              S_OK);
    EXPECT_NE(kdn_test::XmlOf(spResponse).find("part" + std::to_string(i)), std::string::npos);
    EXPECT_FALSE(ExMapHas("KDNGetFilteredModelsForPartSetResponse_" + std::to_string(i) + ".xml"));
  }
  EXPECT_FALSE(ExMapHas("KDNGetFilteredModelsForPartSetResponse.xml"));
}

// The parameter list: the dummy entry always, the error post-processing
// unless the schema says otherwise, the login-token and OAuth entries when the
// schema names them.
TEST_F(CommTransport, ParameterList) {
  struct Row {
    const char* pcSchemaXml;
    std::set<std::string> Entries;
  } Rows[] = {
      {"", {"CatSoapDummyAttr1=CatSoapDummyVal1", "PostProcessClientSoapErrors=true"}},
      {"<settings><setting name=\"PostProcessClientSoapErrors\" value=\"false\"/></settings>",
       {"CatSoapDummyAttr1=CatSoapDummyVal1"}},
      {"<settings><setting name=\"PostProcessClientSoapErrors\" value=\"TRUE\"/></settings>",
       {"CatSoapDummyAttr1=CatSoapDummyVal1"}},
      {"<settings><setting name=\"PostProcessClientSoapErrors\" value=\"true\"/></settings>",
       {"CatSoapDummyAttr1=CatSoapDummyVal1", "PostProcessClientSoapErrors=true"}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcSchemaXml);
    LoadSchema(kdn_comm_test::CommSchema().Add(r.pcSchemaXml));
    Internals()->StartSoapRequest("Query", SmallRequest("query").c_str(), FALSE, 1, CATListValCATUnicodeString());
    EXPECT_EQ(ParameterSet(CallsOf("Query").back().arguments[13]), r.Entries);
  }
  LoadSchema(kdn_current_schema_test::SchemaXml().Add(
      "<sessionSettings><passwordEncryption name=\"none\" customLoginTokenUrl=\"https://login.example.com/t\" "
      "oauthClientId=\"catia-\xce\xa9\" oauthRedirectUri=\"http://127.0.0.1:8765/cb=1\"/></sessionSettings>"));
  Internals()->StartSoapRequest("Query", SmallRequest("query").c_str(), FALSE, 1, CATListValCATUnicodeString());
  EXPECT_EQ(ParameterSet(CallsOf("Query").back().arguments[13]),
            (std::set<std::string>{"CatSoapDummyAttr1=CatSoapDummyVal1", "PostProcessClientSoapErrors=true",
                                   "CustomLoginTokenUrl=https://login.example.com/t", "OAuthClientId=catia-\xce\xa9",
                                   "OAuthRedirectUri=http://127.0.0.1:8765/cb=1"}));
}

// A response an earlier run left is never taken for the answer: the expected
// response files are deleted before the program starts, and a program that
// leaves nothing readable (no response, stopped, ended by a signal) fails the
// request with its own reason, listed once.
TEST_F(CommTransport, NoResponseOfAnEarlierRunIsRead) {
  kdn_test::EnvGuard Env;
  Env.Set("KDN_SYSTEMCALL_TIMEOUT", "1");
  struct Row {
    const char* pcControl;
    const char* pcKey;
    const char* pcParameter;  // the second parameter, when checked
    size_t uiListed = 1;      // entries of the information list
  } Rows[] = {
      {"response = none\n", "KDNMessageUtil.FileDoesNotExist_1150", nullptr},
      // An internal failure for the caller, not listed.
      {"response = malformed\n", "NoInterfaceERR_1002", nullptr, 0},
      {"exit = 137\n", "KDNMessageUtil.ProgramEndedBySignal_1404", "9"},
      {"exit = 143\n", "KDNMessageUtil.ProgramEndedBySignal_1404", "15"},
      {"delay = forever\n", "KDNMessageUtil.ProgramTimedOut_1402", "1"},
  };
  Internals()->SetDebugState(TRUE, 1);
  Peer().SetResponse("Query", Response("query", "<o><a name=\"id\">FRESH</a></o>"));
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcControl);
    Global().m_InfoList.clear();
    WriteExMap("KDNQueryResponse.xml", Response("query", "<o><a name=\"id\">STALE</a></o>"));
    Peer().SetControl(r.pcControl);
    CATIDOMDocument_var spResponse;
    KDNDialogObjContainer Container;
    Container.SetClass("Part");
    const HRESULT hr = Comm()->Query(Container, &spResponse, FALSE, "");
    EXPECT_EQ(kdn_test::ErrorKey(hr), r.pcKey);
    if (r.pcParameter) {
      EXPECT_EQ(kdn_test::ErrorParameter(hr, 2), r.pcParameter);
    }
    EXPECT_TRUE(!spResponse);
    EXPECT_EQ(Global().m_InfoList.size(), r.uiListed) << ::testing::PrintToString(Global().m_InfoList);
    EXPECT_EQ(ExMapFile("KDNQueryResponse.xml").find("STALE"), std::string::npos);
  }
}

// A program that cannot be started: the reason is the request's failure.
TEST_F(CommTransport, AProgramThatCannotStartFailsTheRequest) {
  KDNSystemCallTestAccess::Install(nullptr);
  kdn_test::EnvGuard Env;
  Env.Set("KDN_TEST_SOAP_CLIENT", ExMap() + "/no-such-program");
  LoadSchema(kdn_comm_test::CommSchema());
  Internals()->SetDebugState(TRUE, 1);
  WriteExMap("KDNLoginResponse.xml", kdn_comm_test::LoginReply("STALE"));
  const HRESULT hr = Comm()->Login();
  EXPECT_EQ(kdn_test::ErrorKey(hr), "KDNMessageUtil.ProgramNotStarted_1401");
  CATUnicodeString usSessionId;
  KDNGlobVarsUtil::GetSessionId(&usSessionId);
  EXPECT_EQ(kdn_test::Narrow(usSessionId), "");
}

// A start that stops before the program runs (here: no server address)
// answers the read of its response with its own failure, although an earlier
// run left a response that would do.
TEST_F(CommTransport, AStartThatStopsEarlyReadsNoResponse) {
  LoadSchema(kdn_comm_test::CommSchema().Replace("https://plm.example.com/Innovator/Server/InnovatorServer.aspx", ""));
  Internals()->SetDebugState(TRUE, 1);
  KDNGlobVarsUtil::SetSessionId("S1");
  WriteExMap("KDNLoginResponse.xml", kdn_comm_test::LoginReply("STALE"));
  EXPECT_TRUE(FAILED(Comm()->Login()));
  // Neither the stale reply's session nor the earlier one.
  CATUnicodeString usSessionId;
  KDNGlobVarsUtil::GetSessionId(&usSessionId);
  EXPECT_EQ(kdn_test::Narrow(usSessionId), "");
  EXPECT_TRUE(Peer().Journal().empty());
}

// A folder given for the request (the logout at shutdown) stands for the
// exchange folder in the whole request.
TEST_F(CommTransport, AFolderGivenForTheRequestHoldsItsFiles) {
  kdn_test::TempFolder Other("kdn-comm-other");
  KDNGlobVarsUtil::SetSessionId("S\"1&");
  const CATUnicodeString usOther = Other.Path().c_str();
  ASSERT_EQ(Comm()->Logout(TRUE, &usOther), S_OK);
  const auto Calls = CallsOf("Logout");
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Calls[0].arguments[7], Other.Path());
  ASSERT_EQ(Calls[0].requests.size(), 1u);
  EXPECT_EQ(Calls[0].requests[0].function, "logout");
  EXPECT_EQ(Calls[0].requests[0].sessionId, "S\"1&");
  EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
}

}  // namespace
