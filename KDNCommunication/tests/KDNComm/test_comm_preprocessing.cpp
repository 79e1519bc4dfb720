// Pre-processing and multishape requests through the peer: the caller's
// fragment sent inside a request of its own function, with the multishape
// action as the information, the server's messages shown or only traced, and
// requests that cannot be built or taken.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CATIDOMElement.h"
#include "KDNCommRequestTestSupport.h"
#include "KDNCommTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_comm_test::CommTest;
using kdn_comm_test::PdmMessages;
using kdn_comm_test::Response;

// What the request holds between the end of the function's start tag and
// "</function>", as written.
std::string PreprocPayload(const std::string& iRequest) {
  const size_t Start = iRequest.find('>', iRequest.find("<function "));
  const size_t End = iRequest.rfind("</function>");
  if (Start == std::string::npos || End == std::string::npos || End < Start) return "<no function>";
  return iRequest.substr(Start + 1, End - Start - 1);
}

// A structure the pre-processing command writes (already XML).
const char* const kPreprocStructure =
    "<productNodeGroup><o action=\"create\"><a name=\"itemtype\">Part</a><a name=\"name\">Bolt &amp; nut</a></o>"
    "<r action=\"delete\"><a name=\"id\">R1</a></r></productNodeGroup>";

class CommPreprocessing : public CommTest {};

// Each operation: its action, its request function (with a capital P where
// the server expects one), its information, and the caller's fragment inside
// the function element exactly as written; an empty fragment still makes a
// complete request.
TEST_F(CommPreprocessing, TheCallersFragmentIsSentInsideItsRequest) {
  struct Row {
    const char* pcName;
    std::function<HRESULT(CATIDOMDocument_var*)> Call;
    const char* pcAction;
    const char* pcInformation;
    std::string Payload;
  } Rows[] = {
      {"pre-processing", [&](CATIDOMDocument_var* p) { return Comm()->PreProcessCadStructure(kPreprocStructure, p); },
       "PreProcessCadStructure", "-", kPreprocStructure},
      {"pre-processing of nothing", [&](CATIDOMDocument_var* p) { return Comm()->PreProcessCadStructure("", p); },
       "PreProcessCadStructure", "-", ""},
      {"new part numbers",
       [&](CATIDOMDocument_var* p) {
         return Comm()->ProcessMultishape("GetNewPartNumbers", "<o><a name=\"count\">2</a></o>", p, TRUE);
       },
       "ProcessMultishape", "GetNewPartNumbers", "<o><a name=\"count\">2</a></o>"},
      {"an action holding markup characters",
       [&](CATIDOMDocument_var* p) { return Comm()->ProcessMultishape("Set<\"A&B\">", "", p, FALSE); },
       "ProcessMultishape", "Set<\"A&B\">", ""},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    Peer().SetResponse(r.pcAction, Response(r.pcAction, std::string("<o><a name=\"id\">R-") + r.pcName + "</a></o>"));
    const size_t CallsBefore = CallsOf(r.pcAction).size();
    CATIDOMDocument_var spResponse;
    ASSERT_EQ(r.Call(&spResponse), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
    ASSERT_FALSE(!spResponse);
    EXPECT_NE(kdn_test::XmlOf(spResponse).find(std::string("R-") + r.pcName), std::string::npos);
    const auto Calls = CallsOf(r.pcAction);
    ASSERT_EQ(Calls.size(), CallsBefore + 1);
    EXPECT_EQ(Calls.back().arguments[10], "false");
    EXPECT_EQ(Calls.back().arguments[12], "1");
    ASSERT_EQ(Calls.back().requests.size(), 1u);
    const auto& Request = Calls.back().requests[0];
    EXPECT_EQ(Request.function, r.pcAction);
    // Read back through the parser: the information arrives as it was given.
    EXPECT_EQ(kdn_test::AttributeOf(kdn_comm_test::RequestFunction(Request.text), "information"), r.pcInformation);
    EXPECT_EQ(PreprocPayload(Request.text), r.Payload);
    EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
  }
}

// The pre-processing always shows the server's messages; the multishape
// request shows them unless its caller suppresses them (then they are only
// traced).
TEST_F(CommPreprocessing, ServerMessagesAreShownUnlessSuppressed) {
  const std::string Messages = PdmMessages({{"INFORMATION", "3 parts &lt;new&gt;"}});
  Peer().SetResponse("PreProcessCadStructure", Response("PreProcessCadStructure", Messages));
  Peer().SetResponse("ProcessMultishape", Response("ProcessMultishape", Messages));
  const std::vector<std::string> Shown = {"P:INFORMATION:3 parts <new>"};
  struct Row {
    const char* pcName;
    std::function<HRESULT(CATIDOMDocument_var*)> Call;
    bool bShown;
  } Rows[] = {
      {"pre-processing", [&](CATIDOMDocument_var* p) { return Comm()->PreProcessCadStructure("", p); }, true},
      {"multishape",
       [&](CATIDOMDocument_var* p) { return Comm()->ProcessMultishape("SetMultishapeInfo", "", p, FALSE); }, true},
      {"multishape, suppressed",
       [&](CATIDOMDocument_var* p) { return Comm()->ProcessMultishape("GetNewPartNumbers", "", p, TRUE); }, false},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    Global().m_InfoList.clear();
    kdn_comm_test::TraceCapture Trace;
    CATIDOMDocument_var spResponse;
    EXPECT_EQ(r.Call(&spResponse), S_OK);
    EXPECT_EQ(Global().m_InfoList, r.bShown ? Shown : std::vector<std::string>{});
    if (!r.bShown) {
      EXPECT_NE(Trace.Text().find("3 parts <new>"), std::string::npos);
    }
  }
}

// A request that cannot be built (an environment value the request needs is
// missing) or whose response nobody could take sends nothing; a failed
// reading is the operation's failure, listed once.
TEST_F(CommPreprocessing, FailuresOfTheRequestAndOfItsResponse) {
  CATIDOMDocument_var spResponse;
  const char* const NoDocument = "AssertionFailedERR_1003 pspIDOMDocumentOnResponse != NULL";
  EXPECT_EQ(kdn_test::ErrorTextOf(Comm()->PreProcessCadStructure(kPreprocStructure, nullptr)), NoDocument);
  EXPECT_EQ(kdn_test::ErrorTextOf(Comm()->ProcessMultishape("SetMultishapeInfo", "", nullptr, FALSE)), NoDocument);

  kdn_test::EnvGuard Env;
  Env.Unset("KDN_TEST_PREPROC_UNSET");
  LoadSchema(kdn_comm_test::CommSchema().Add(
      "<catiaEnvironment><envAttribute env=\"KDN_TEST_PREPROC_UNSET\" pdm=\"env\"/></catiaEnvironment>"));
  EXPECT_EQ(kdn_test::ErrorKey(Comm()->PreProcessCadStructure(kPreprocStructure, &spResponse)),
            "KDNMessageUtil.CustomEnvValueNotDefined_1172");
  EXPECT_EQ(kdn_test::ErrorKey(Comm()->ProcessMultishape("SetMultishapeInfo", "", &spResponse, FALSE)),
            "KDNMessageUtil.CustomEnvValueNotDefined_1172");
  EXPECT_TRUE(!spResponse);
  EXPECT_TRUE(Peer().Journal().empty());
  EXPECT_TRUE(Global().m_InfoList.empty());

  LoadSchema(kdn_comm_test::CommSchema());
  Peer().SetControl("fault = Multishape not allowed\n");
  EXPECT_EQ(kdn_test::ErrorKey(Comm()->ProcessMultishape("SetMultishapeInfo", "", &spResponse, TRUE)),
            "KDNMessageUtil.XmlResponse_1004");
  EXPECT_EQ(Global().m_InfoList.size(), 1u) << ::testing::PrintToString(Global().m_InfoList);
  EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
}

// Nothing thrown inside these requests leaves them.
TEST_F(CommPreprocessing, ExceptionsBecomeTheOperationsFailure) {
  Global().m_bThrowOnServerMessages = true;
  Peer().SetResponse("PreProcessCadStructure", Response("PreProcessCadStructure"));
  CATIDOMDocument_var spResponse;
  std::string First;
  EXPECT_EQ(kdn_test::ErrorKey(Comm()->PreProcessCadStructure("", &spResponse), &First), "HResultFailedERR_1001");
  EXPECT_NE(First.find("PreProcessCadStructure -> exception"), std::string::npos) << First;
}

}  // namespace
