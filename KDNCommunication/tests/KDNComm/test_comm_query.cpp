// Query and count through the peer: the whole road of one request, its
// asynchronous form, a request that cannot be built, and the main road run
// through real processes.

#include <gtest/gtest.h>

#include <string>

#include "CATIDOMElement.h"
#include "KDNCommRequestTestSupport.h"
#include "KDNCommTestSupport.h"
#include "KDNDialogObjContainer.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTestSupport.h"
#include "KDNXmlUtil.h"

namespace {

using kdn_comm_test::CommTest;
using kdn_comm_test::PdmMessages;
using kdn_comm_test::Response;

// A query for the parts whose "item_number" is "P-1".
KDNDialogObjContainer QueryPartContainer() {
  KDNDialogObjContainer Container;
  Container.SetClass("Part");
  Container.AddStringAttribute("item_number", "P-1");
  return Container;
}

class CommQuery : public CommTest {};

// Query and count travel under the action "Query" (command line, response
// file); only the request tells them apart. The response comes back parsed,
// its messages in the information list, its file gone.
TEST_F(CommQuery, QueryAndCountShareTheActionButNotTheRequest) {
  const std::string Objects = "<o><a name=\"id\">K1</a><a name=\"itemtype\">Part</a></o>" +
                              PdmMessages({{"INFORMATION", "one found"}, {"WARNING", "slow"}});
  Peer().SetResponse("Query", Response("query", Objects));
  for (const bool bCount : {false, true}) {
    SCOPED_TRACE(bCount ? "count" : "query");
    CATIDOMDocument_var spResponse;
    ASSERT_EQ(Comm()->Query(QueryPartContainer(), &spResponse, bCount ? TRUE : FALSE, ""), S_OK)
        << kdn_test::ErrorOrNone(E_FAIL);
    ASSERT_FALSE(!spResponse);
    CATIDOMElement_var spObject;
    EXPECT_EQ(KDNXmlUtil::GetSingleObjectXmlNode(spResponse, &spObject), S_OK);
    EXPECT_FALSE(ExMapHas("KDNQueryResponse.xml"));
    EXPECT_FALSE(ExMapHas("KdnRequest.xml"));
  }
  const auto QueryCalls = CallsOf("Query");
  ASSERT_EQ(QueryCalls.size(), 2u);
  for (const auto& Call : QueryCalls) {
    ASSERT_EQ(Call.requests.size(), 1u);
    EXPECT_EQ(Call.requests[0].file, "KdnRequest.xml");
    EXPECT_EQ(Call.requests[0].function, "query");
    // No extra information: "-".
    EXPECT_EQ(kdn_comm_test::RequestFunctionAttribute(Call.requests[0].text, "information"), "-");
  }
  EXPECT_EQ(QueryCalls[0].requests[0].text.find("onlyCount"), std::string::npos);
  EXPECT_NE(QueryCalls[1].requests[0].text.find("<o onlyCount=\"true\">"), std::string::npos);
  // The same texts are listed once.
  EXPECT_EQ(Global().m_InfoList, (std::vector<std::string>{"P:INFORMATION:one found", "P:WARNING:slow"}));
}

// The asynchronous query returns while the program runs and leaves its
// request file; the manager reads the response once the marker is gone,
// without the information messages.
TEST_F(CommQuery, AsynchronousQueryIsReadAfterTheMarkerIsGone) {
  Peer().SetControl("[Query]\ndelay = 100\n");
  Peer().SetResponse("Query", Response("query", PdmMessages({{"INFORMATION", "i"}, {"ERROR", "e"}})));
  WriteExMap("AsyncPdmRequestRunning", "-");
  ASSERT_EQ(Comm()->QueryAsync(QueryPartContainer(), FALSE, "queryForBomPart=1"), S_OK);
  EXPECT_TRUE(ExMapHas("KdnRequest.xml"));
  Peer().WaitForRuns();
  EXPECT_FALSE(ExMapHas("AsyncPdmRequestRunning"));
  EXPECT_TRUE(ExMapHas("KdnRequest.xml"));
  const auto QueryCalls = CallsOf("Query");
  ASSERT_EQ(QueryCalls.size(), 1u);
  EXPECT_EQ(QueryCalls[0].arguments[10], "true");
  EXPECT_EQ(kdn_comm_test::RequestFunctionAttribute(QueryCalls[0].requests[0].text, "information"), "queryForBomPart=1");

  CATIDOMDocument_var spResponse;
  ASSERT_EQ(Comm()->GetSoapResponseAfterAsyncCall("Query", &spResponse), S_OK);
  EXPECT_EQ(Global().m_InfoList, (std::vector<std::string>{"P:ERROR:e"}));
}

// An answer that names another function, none, or the action instead of
// the function is no answer to the query, counted or not, read at once or
// after an asynchronous start: the query fails with the reason for the user
// and hands no document on, so that no caller reads another request's
// objects as its result.
TEST_F(CommQuery, AnAnswerToAnotherRequestIsNoQueryAnswer) {
  const std::string Objects = "<o><a name=\"id\">K1</a><a name=\"itemtype\">Part</a></o>";
  const std::string Answers[] = {
      Response("expand", Objects),
      Response("Query", Objects),
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response>" + Objects + "</response>",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"query\">" + Objects +
          "</function><function name=\"query\"/></response>",
  };
  const char* const kRefused = "KDNMessageUtil.ResponseOfAnotherRequest_1564 the search in PDM";
  for (const std::string& Answer : Answers) {
    SCOPED_TRACE(Answer);
    Peer().SetResponse("Query", Answer);
    for (const bool bCount : {false, true}) {
      CATIDOMDocument_var spResponse;
      EXPECT_EQ(kdn_test::ErrorTextOf(Comm()->Query(QueryPartContainer(), &spResponse, bCount ? TRUE : FALSE, "")),
                kRefused);
      EXPECT_TRUE(!spResponse);
    }
    WriteExMap("AsyncPdmRequestRunning", "-");
    ASSERT_EQ(Comm()->QueryAsync(QueryPartContainer(), FALSE, ""), S_OK);
    Peer().WaitForRuns();
    CATIDOMDocument_var spResponse;
    EXPECT_EQ(kdn_test::ErrorTextOf(Comm()->GetSoapResponseAfterAsyncCall("Query", &spResponse)), kRefused);
    EXPECT_TRUE(!spResponse);
  }
  // The answer of "query" itself passes, counted or not.
  Peer().SetResponse("Query", Response("query", Objects));
  CATIDOMDocument_var spResponse;
  EXPECT_EQ(Comm()->Query(QueryPartContainer(), &spResponse, TRUE, ""), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
  EXPECT_FALSE(!spResponse);
}

// A request that cannot be built is that failure: nothing is sent, and the
// read of the response answers it (never a file an earlier run left
// behind), listed once like any failure of the read.
TEST_F(CommQuery, ARequestThatCannotBeBuiltReadsNoResponse) {
  kdn_test::EnvGuard Env;
  Env.Unset("KDN_TEST_UNSET_ENVIRONMENT");
  LoadSchema(kdn_comm_test::CommSchema().Add(
      "<catiaEnvironment><envAttribute env=\"KDN_TEST_UNSET_ENVIRONMENT\" pdm=\"env\"/></catiaEnvironment>"));
  Internals()->SetDebugState(TRUE, 1);
  WriteExMap("KDNQueryResponse.xml", Response("query", "<o><a name=\"id\">STALE</a></o>"));
  CATIDOMDocument_var spResponse;
  const HRESULT hr = Comm()->Query(QueryPartContainer(), &spResponse, FALSE, "");
  EXPECT_EQ(kdn_test::ErrorKey(hr), "KDNMessageUtil.CustomEnvValueNotDefined_1172");
  EXPECT_TRUE(!spResponse);
  EXPECT_TRUE(CallsOf("Query").empty());
  EXPECT_EQ(Peer().Journal().size(), 0u);
  EXPECT_EQ(Global().m_InfoList.size(), 1u) << ::testing::PrintToString(Global().m_InfoList);
}

// The main road through real processes: the connector starts the peer
// program as it starts the SOAP client in production.
class CommRealProcess : public CommTest {
 protected:
  CommRealProcess() : CommTest(kdn_peer_test::PdmPeer::RealProcess) {}
};

TEST_F(CommRealProcess, LoginSessionInformationAndQuery) {
  Peer().SetControl(std::string("user = ") + kdn_comm_test::kUser + "\npassword = " + kdn_comm_test::kPassword + "\n");
  Peer().SetResponse("Login", kdn_comm_test::LoginReply("S-real"));
  Peer().SetResponse("GetPdmSessionInformation",
                     Response("getKdnSessionInformation", "<o><a name=\"MaxNumberOfNodesPerRequest\">25</a></o>"));
  Peer().SetResponse("Query", Response("query", "<o><a name=\"id\">K1</a><a name=\"itemtype\">Part</a></o>"));

  ASSERT_EQ(Comm()->Login(), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
  CATUnicodeString usSessionId;
  KDNGlobVarsUtil::GetSessionId(&usSessionId);
  EXPECT_EQ(kdn_test::Narrow(usSessionId), "S-real");
  ASSERT_EQ(Comm()->GetPdmSessionInformation(), S_OK);
  EXPECT_EQ(KDNPdmSessionUtil::MaxNumberOfNodesPerRequest(), 25);
  CATIDOMDocument_var spResponse;
  ASSERT_EQ(Comm()->Query(QueryPartContainer(), &spResponse, FALSE, ""), S_OK);
  ASSERT_FALSE(!spResponse);

  const auto Journal = Peer().Journal();
  ASSERT_EQ(Journal.size(), 3u);
  for (const auto& Call : Journal) {
    SCOPED_TRACE(Call.action);
    EXPECT_TRUE(Call.ended);
    EXPECT_EQ(Call.exitCode, 0);
    // The credentials arrived intact through a real argument vector.
    EXPECT_EQ(Call.credentials, "accepted");
    EXPECT_TRUE(Call.secretSeen.empty());
  }
  EXPECT_EQ(Journal[0].requests[0].sessionId, "");
  EXPECT_EQ(Journal[1].requests[0].sessionId, "S-real");
  EXPECT_EQ(Journal[2].requests[0].sessionId, "S-real");
  // The node count of the session reaches the command line.
  EXPECT_EQ(Journal[2].arguments[11], "25");
  EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
}

}  // namespace
