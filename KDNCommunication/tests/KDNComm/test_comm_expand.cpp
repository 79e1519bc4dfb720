// Expansion requests through the peer: each operation's action, request
// function, information and payload as the program receives them, the
// server's messages shown or only traced, the multi-level expansion sent as
// one request (a schema asking for parallel requests refused), a failed start
// against the response, and requests that cannot be built or taken.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CATIDOMElement.h"
#include "KDNCommRequestTestSupport.h"
#include "KDNCommTestSupport.h"
#include "KDNDialogObjContainer.h"
#include "KDNDumpFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmTree.h"
#include "KDNTestSupport.h"
#include "KDNXmlRequestFakes.h"

namespace {

using kdn_comm_test::CommTest;
using kdn_comm_test::PdmMessages;
using kdn_comm_test::Response;
using kdn_test::Hold;
using kdn_test::ObjectList;

// The children of the request's "function" element, described, "[name]"
// marking an element's name.
std::vector<std::string> ExpandPayload(const std::string& iRequest) {
  return kdn_comm_test::RequestPayload(iRequest, "name");
}

// Whether the element has the attribute, and its value.
std::string ExpandAttribute(const CATIDOMElement_var& spElement, const char* iName) {
  CATBoolean bHas = FALSE;
  if (!spElement || FAILED(spElement->HasAttribute(iName, bHas)) || !bHas) return "<none>";
  return kdn_test::AttributeOf(spElement, iName);
}

// Gives each test three nodes, a list of them in the order k&1, k2, k3 and a container that
// already carries a relation. The custom-expand tree is left unset, so a test that needs one sets
// it itself. GoogleTest builds a new fixture per test, so container changes do not carry over.
class CommExpand : public CommTest {
 protected:
  void SetUp() override {
    CommTest::SetUp();
    // The ampersand in the key makes escaping visible: the parsed request must show k&1 again,
    // which fails if the key is written raw or escaped twice.
    m_pK1 = KDNXmlRequestFakeObjNode::New("k&1", "Part");
    m_spK1 = Hold<KDNINodeAttributes_var>(m_pK1);
    m_spK2 = Hold<KDNINodeAttributes_var>(KDNXmlRequestFakeObjNode::New("k2", "Assy"));
    m_spK3 = Hold<KDNINodeAttributes_var>(KDNXmlRequestFakeObjNode::New("k3", "Part"));
    // The order matters to the expectations. Payload objects are compared in list order, and when
    // all nodes share one object the ids are joined as k&1|k2|k3 with itemtype Part, the type of
    // the first node, although k2 is an Assy.
    m_Nodes = ObjectList({CATBaseUnknown_var(m_spK1), CATBaseUnknown_var(m_spK2), CATBaseUnknown_var(m_spK3)});
    // Raw texts: the request escapes them once.
    ASSERT_EQ(m_Container.SetExpandRelationInformation("Part BOM", "down", "Part", "a<b&c"), S_OK);
  }
  void TearDown() override {
    // The trees the tests register are locals of the test body and are already destroyed here,
    // while the container is a member that lives on. Resetting the pointer keeps the container
    // from holding a dangling address until its own destruction.
    m_Container.SetCustomExpandPdmTreePtr(nullptr);
    CommTest::TearDown();
  }

  // The relation element of the container, described.
  static std::string Relation(const std::string& iRelation = "Part BOM", const std::string& iRelationship = "down",
                              const std::string& iExpected = "Part", const std::string& iInfo = "a<b&c") {
    // The default arguments repeat the four values that SetUp gives the container, so both places
    // must change together. The values are the unescaped ones, as a parsed request shows them:
    // AdditionalInfo is expected as a<b&c.
    return "r(reltype=" + iRelation + ",relationship=" + iRelationship + ",ExpectedObjectClass=" + iExpected +
           ",AdditionalInfo=" + iInfo + ")";
  }

  // Plain pointer to the same object that m_spK1 holds.
  KDNXmlRequestFakeObjNode* m_pK1 = nullptr;
  KDNINodeAttributes_var m_spK1, m_spK2, m_spK3;
  CATListValCATBaseUnknown_var m_Nodes;
  KDNDialogObjContainer m_Container;
};

// Every operation: its action on the command line and in the file names, its
// request function and information, the payload made of its nodes, one
// request, the parsed response handed back, no file left behind.
TEST_F(CommExpand, EachOperationSendsItsRequestUnderItsAction) {
  // Must outlive the table's calls, because the container is given its address and CustomExpand
  // needs a tree there.
  KDNPdmTree Tree;
  ASSERT_EQ(Tree.InitFromElement(kdn_test::ParseRoot("<pdmTree name=\"Custom\"/>")), S_OK);
  ASSERT_EQ(m_Container.SetCustomExpandPdmTreePtr(&Tree), S_OK);
  // A static setting, not part of the container. It has to be set before the ExpandNeighborhood
  // row runs, where it appears as clearance=1.5 on the neighbour element, and it is put back to
  // 0.0 at the end of the test.
  ASSERT_EQ(KDNGlobVarsUtil::SetDmuClearance(1.5), S_OK);
  const std::string Rel = Relation();
  // ExpandWithCustomExpandByCusMethod takes no container, so its objects are expected to carry a
  // relation element whose four attributes are present but empty.
  const std::string EmptyRel = Relation("", "", "", "");
  const std::string K1 = "id=k&1,itemtype=Part", K2 = "id=k2,itemtype=Assy", K3 = "id=k3,itemtype=Part";
  struct Row {
    const char* pcName;
    // Wraps calls of different signatures behind one type that takes just the response pointer.
    // The lambdas capture by reference and are therefore valid only inside this test body.
    std::function<HRESULT(CATIDOMDocument_var*)> Call;
    // Selects the peer's response and filters its journal. It is not always the method's name:
    // ExpandWithCustomExpandByCusMethod goes out as CustomExpandByCusMethod.
    const char* pcAction;
    const char* pcFunction;
    const char* pcInformation;
    const char* pcNbNodesPerResponse;  // "<none>": no such attribute
    std::vector<std::string> Payload;
  } Rows[] = {
      {"Expand, one object per node",
       [&](CATIDOMDocument_var* p) { return Comm()->Expand(m_Nodes, m_Container, p, FALSE, TRUE, "ExpandLevels=2"); },
       "Expand",
       "expand",
       "ExpandLevels=2",
       "<none>",
       {"o(" + K1 + "," + Rel + ")", "o(" + K2 + "," + Rel + ")", "o(" + K3 + "," + Rel + ")"}},
      {"Expand, one object for all nodes",
       [&](CATIDOMDocument_var* p) { return Comm()->Expand(m_Nodes, m_Container, p, FALSE, FALSE, ""); },
       "Expand",
       "expand",
       "-",
       "<none>",
       {"o(id=k&1|k2|k3,itemtype=Part," + Rel + ")"}},
      {"Expand, one node",
       [&](CATIDOMDocument_var* p) { return Comm()->Expand(m_spK2, m_Container, p, FALSE, "ExpandLevels=1"); },
       "Expand",
       "expand",
       "ExpandLevels=1",
       "<none>",
       {"o(" + K2 + "," + Rel + ")"}},
      {"MultiExpand, node list",
       [&](CATIDOMDocument_var* p) { return Comm()->MultiExpand(m_Nodes, m_Container, p, FALSE, TRUE, "levels"); },
       "MultiExpand",
       "multiExpand",
       "levels",
       "0",
       {"o(" + K1 + "," + Rel + ")", "o(" + K2 + "," + Rel + ")", "o(" + K3 + "," + Rel + ")"}},
      {"MultiExpand, one node",
       [&](CATIDOMDocument_var* p) { return Comm()->MultiExpand(m_spK1, m_Container, p, FALSE, ""); },
       "MultiExpand",
       "multiExpand",
       "-",
       "<none>",
       {"o(" + K1 + "," + Rel + ")"}},
      {"ExpandNeighborhood",
       [&](CATIDOMDocument_var* p) { return Comm()->ExpandNeighborhood(m_spK1, m_spK2, m_Container, p, FALSE); },
       "ExpandNeighborhood",
       "expandNeighborhood",
       "-",
       "<none>",
       {"o(" + K1 + "," + Rel + ",neigbour(" + K2 + ",clearance=1.5))"}},
      {"CustomExpand",
       [&](CATIDOMDocument_var* p) { return Comm()->CustomExpand(m_spK3, m_Container, p); },
       "CustomExpand",
       "customExpand",
       "-",
       "<none>",
       {"o(" + K3 + ")", "pdmTree[Custom](pdmTreeAsciiString())"}},
      {"ExpandWithCustomExpandByCusMethod",
       [&](CATIDOMDocument_var* p) { return Comm()->ExpandWithCustomExpandByCusMethod(m_Nodes, "M&1", p); },
       "CustomExpandByCusMethod",
       "customExpandByCusMethod",
       "M&1",
       "<none>",
       {"o(" + K1 + "," + EmptyRel + ")", "o(" + K2 + "," + EmptyRel + ")", "o(" + K3 + "," + EmptyRel + ")"}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    // The row's name is embedded in the response as a marker, for example "R-Expand, one node".
    // Rows that share an action overwrite each other's response, so finding the marker proves that
    // the document came from this row's call.
    Peer().SetResponse(r.pcAction, Response(r.pcFunction, std::string("<o><a name=\"id\">R-") + r.pcName + "</a></o>"));
    // Three rows use the action Expand and two use MultiExpand, so the journal already holds
    // earlier calls when the later ones run. Just the difference to this count says how many calls
    // the row made.
    const size_t CallsBefore = CallsOf(r.pcAction).size();
    CATIDOMDocument_var spResponse;
    ASSERT_EQ(r.Call(&spResponse), S_OK) << kdn_test::ErrorOrNone(E_FAIL);
    ASSERT_FALSE(!spResponse);
    EXPECT_NE(kdn_test::XmlOf(spResponse).find(std::string("R-") + r.pcName), std::string::npos);

    const auto Calls = CallsOf(r.pcAction);
    // Fatal on purpose: with no recorded call, back() below would be undefined behaviour.
    ASSERT_EQ(Calls.size(), CallsBefore + 1);
    // Refers into the local Calls, so it stays valid until the end of this iteration.
    const KDNPdmPeerJournalEntry& Call = Calls.back();
    EXPECT_EQ(Call.arguments[1], r.pcAction);
    EXPECT_EQ(Call.arguments[10], "false");  // synchronous
    EXPECT_EQ(Call.arguments[12], "1");      // one request
    // Guards the requests[0] accesses that follow.
    ASSERT_EQ(Call.requests.size(), 1u);
    EXPECT_EQ(Call.requests[0].file, "KdnRequest.xml");
    EXPECT_EQ(Call.requests[0].function, r.pcFunction);
    const CATIDOMElement_var spFunction = kdn_comm_test::RequestFunction(Call.requests[0].text);
    EXPECT_EQ(ExpandAttribute(spFunction, "information"), r.pcInformation);
    EXPECT_EQ(ExpandAttribute(spFunction, "NbNodesPerResponse"), r.pcNbNodesPerResponse);
    // Compares the whole vector, so an extra, missing or reordered payload element fails as well.
    // CustomExpand, for example, must send the node's object first and the pdmTree second.
    EXPECT_EQ(ExpandPayload(Call.requests[0].text), r.Payload);
    EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
  }
  ASSERT_EQ(KDNGlobVarsUtil::SetDmuClearance(0.0), S_OK);
}

// The server's messages go to the information list, or only to the trace
// when the caller suppresses them; the custom expansions always show them.
TEST_F(CommExpand, ServerMessagesAreShownUnlessSuppressed) {
  // Needed by the CustomExpand row alone, which without a tree fails before sending anything.
  KDNPdmTree Tree;
  ASSERT_EQ(Tree.InitFromElement(kdn_test::ParseRoot("<pdmTree name=\"Custom\"/>")), S_OK);
  ASSERT_EQ(m_Container.SetCustomExpandPdmTreePtr(&Tree), S_OK);
  struct Row {
    const char* pcAction;
    std::function<HRESULT(CATIDOMDocument_var*, CATBoolean)> Call;
    // False for the two custom expansions: their methods have no suppress parameter, and their
    // lambdas ignore the second argument.
    bool bCanSuppress;
  } Rows[] = {
      {"Expand",
       [&](CATIDOMDocument_var* p, CATBoolean b) { return Comm()->Expand(m_Nodes, m_Container, p, b, TRUE, ""); },
       true},
      {"Expand", [&](CATIDOMDocument_var* p, CATBoolean b) { return Comm()->Expand(m_spK1, m_Container, p, b, ""); },
       true},
      {"MultiExpand",
       [&](CATIDOMDocument_var* p, CATBoolean b) { return Comm()->MultiExpand(m_Nodes, m_Container, p, b, TRUE, ""); },
       true},
      {"MultiExpand",
       [&](CATIDOMDocument_var* p, CATBoolean b) { return Comm()->MultiExpand(m_spK1, m_Container, p, b, ""); }, true},
      {"ExpandNeighborhood",
       [&](CATIDOMDocument_var* p, CATBoolean b) {
         return Comm()->ExpandNeighborhood(m_spK1, m_spK2, m_Container, p, b);
       },
       true},
      {"CustomExpand", [&](CATIDOMDocument_var* p, CATBoolean) { return Comm()->CustomExpand(m_spK1, m_Container, p); },
       false},
      {"CustomExpandByCusMethod",
       [&](CATIDOMDocument_var* p, CATBoolean) { return Comm()->ExpandWithCustomExpandByCusMethod(m_Nodes, "", p); },
       false},
  };
  for (const Row& r : Rows) {
    for (const CATBoolean bSuppress : {TRUE, FALSE}) {
      SCOPED_TRACE(std::string(r.pcAction) + (bSuppress ? ", suppressed" : ", shown"));
      // The list accumulates over calls. Emptying it before each one allows the exact comparison
      // below.
      Global().m_InfoList.clear();
      // The message is escaped in the response and expected unescaped, so it must be decoded
      // exactly once on its way to the list or the trace. The function name x matches no action,
      // and the calls are still expected to succeed.
      Peer().SetResponse(r.pcAction, Response("x", PdmMessages({{"WARNING", "kept back &amp; traced"}})));
      // Has to exist before the call in order to catch what the call traces. Being local to the
      // loop body, it covers one run only.
      kdn_comm_test::TraceCapture Trace;
      CATIDOMDocument_var spResponse;
      EXPECT_EQ(r.Call(&spResponse, bSuppress), S_OK);
      EXPECT_FALSE(!spResponse);
      // For Expand with bSuppress TRUE both operands are false, so the message must stay off the
      // list. For CustomExpand the second operand is true, so the message is expected in both
      // runs.
      const bool bShown = !bSuppress || !r.bCanSuppress;
      // With suppression the operation still succeeds and returns its document; just the list
      // entry is missing.
      EXPECT_EQ(Global().m_InfoList,
                bShown ? std::vector<std::string>{"P:WARNING:kept back & traced"} : std::vector<std::string>{});
      if (!bShown) {
        EXPECT_NE(Trace.Text().find("kept back & traced"), std::string::npos);
      }
    }
  }
}

// A multi-level expansion is one request. The nodes per response of the
// schema go along (0 when it sets none); a number of parallel requests other
// than 1 cannot be sent as one request and is refused with a message before
// anything is sent. The one-node form reads no setting.
TEST_F(CommExpand, MultiLevelExpansionIsOneRequest) {
  // The third row leaves parallelRequests out and is accepted, so a missing value counts as
  // acceptable. Its -5 must arrive in the request unchanged, which shows that the nodes per
  // response are passed on without a range check.
  struct Row {
    const char* pcSchemaXml;
    const char* pcKey;  // "" for success
    const char* pcParameter;
    const char* pcNbNodesPerResponse;
  } Rows[] = {
      {"", "", "", "0"},
      {"<multiLevelExpand parallelRequests=\"1\" nbNodesPerResponse=\"250\"/>", "", "", "250"},
      {"<multiLevelExpand nbNodesPerResponse=\"-5\"/>", "", "", "-5"},
      {"<multiLevelExpand parallelRequests=\"4\" nbNodesPerResponse=\"250\"/>",
       "KDNMessageUtil.MultiLevelExpandParallelRequests_1421", "4", ""},
      {"<multiLevelExpand parallelRequests=\"0\"/>", "KDNMessageUtil.MultiLevelExpandParallelRequests_1421", "0", ""},
      {"<multiLevelExpand parallelRequests=\"-2\"/>", "KDNMessageUtil.MultiLevelExpandParallelRequests_1421", "-2", ""},
  };
  Peer().SetResponse("MultiExpand", Response("multiExpand"));
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcSchemaXml);
    // Loaded before the call in every iteration, since the list form takes its settings from the
    // schema.
    LoadSchema(kdn_comm_test::CommSchema().Add(r.pcSchemaXml));
    const size_t CallsBefore = CallsOf("MultiExpand").size();
    CATIDOMDocument_var spResponse;
    const HRESULT hr = Comm()->MultiExpand(m_Nodes, m_Container, &spResponse, FALSE, TRUE, "");
    const auto Calls = CallsOf("MultiExpand");
    // Tests the first character of the key: an empty string means that the row expects success.
    if (*r.pcKey) {
      std::string Parameter;
      // ErrorKey also fills Parameter, which must be the refused number as the schema gives it,
      // such as "4" or "-2".
      EXPECT_EQ(kdn_test::ErrorKey(hr, &Parameter), r.pcKey);
      EXPECT_EQ(Parameter, r.pcParameter);
      EXPECT_TRUE(!spResponse);
      EXPECT_EQ(Calls.size(), CallsBefore);
      // The refusal has to come before the request file is written, not merely before the program
      // is started.
      EXPECT_FALSE(ExMapHas("KdnRequest.xml"));
    } else {
      EXPECT_EQ(hr, S_OK) << kdn_test::ErrorOrNone(hr);
      ASSERT_EQ(Calls.size(), CallsBefore + 1);
      EXPECT_EQ(Calls.back().arguments[12], "1");
      EXPECT_EQ(ExpandAttribute(kdn_comm_test::RequestFunction(Calls.back().requests[0].text), "NbNodesPerResponse"),
                r.pcNbNodesPerResponse);
    }
    // The one-node form is no multi-level expansion of a node list.
    CATIDOMDocument_var spOne;
    // Runs after refused rows too, and must succeed even when the schema asks for 4 parallel
    // requests. The call adds a journal entry, which is why CallsBefore is taken anew in each
    // iteration.
    EXPECT_EQ(Comm()->MultiExpand(m_spK1, m_Container, &spOne, FALSE, ""), S_OK);
    // Asks the journal again, because Calls was copied before the one-node call and does not
    // contain it.
    EXPECT_EQ(ExpandAttribute(kdn_comm_test::RequestFunction(CallsOf("MultiExpand").back().requests[0].text), "NbNodesPerResponse"),
              "<none>");
  }
  // The refusal is the operation's answer, not a failed request: the
  // information list stays empty.
  EXPECT_TRUE(Global().m_InfoList.empty());
}

// A program that ran is answered by its response, whatever its exit code; a
// failed start that left no response fails with the failure of reading it;
// an error document fails with its fault. Each failure is listed once.
TEST_F(CommExpand, TheResponseDecidesAfterAFailedStart) {
  // The first two rows differ just in whether a response exists: with exit code 3 and a response
  // the call succeeds, with the same exit code and none it fails on the missing file.
  struct Row {
    const char* pcControl;
    const char* pcKey;  // "" for success
  } Rows[] = {
      {"exit = 3\n", ""},
      {"exit = 3\nresponse = none\n", "KDNMessageUtil.FileDoesNotExist_1150"},
      {"fault = The item is locked.\n", "KDNMessageUtil.XmlResponse_1004"},
      {"error = the server is not reachable\n", "KDNMessageUtil.ExternalSoapClientError_1130"},
  };
  // Set once for all rows; the control text of each row then decides how the peer behaves.
  Peer().SetResponse("Expand", Response("expand", "<o><a name=\"id\">C1</a></o>"));
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcControl);
    Peer().SetControl(r.pcControl);
    // Without this the entry of an earlier failed row would still be there, and the size check of
    // exactly 1 would no longer show that this failure was listed once.
    Global().m_InfoList.clear();
    CATIDOMDocument_var spResponse;
    const HRESULT hr = Comm()->Expand(m_Nodes, m_Container, &spResponse, FALSE, TRUE, "");
    if (*r.pcKey) {
      EXPECT_EQ(kdn_test::ErrorKey(hr), r.pcKey);
      EXPECT_EQ(Global().m_InfoList.size(), 1u) << ::testing::PrintToString(Global().m_InfoList);
    } else {
      EXPECT_EQ(hr, S_OK) << kdn_test::ErrorOrNone(hr);
      EXPECT_FALSE(!spResponse);
      EXPECT_TRUE(Global().m_InfoList.empty()) << ::testing::PrintToString(Global().m_InfoList);
    }
    // Applies to the failing rows as well: the exchange files must be gone whatever the outcome.
    EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
  }
}

// A request that cannot be built, or whose response nobody could take, is the
// operation's failure: nothing is sent and nothing is listed.
TEST_F(CommExpand, RequestsThatCannotBeBuiltOrTakenAreNotSent) {
  // The first entry is valid and the second offers no node attributes, so one bad entry must stop
  // the whole request instead of being skipped.
  const CATListValCATBaseUnknown_var WithForeign =
      ObjectList({CATBaseUnknown_var(m_spK1), Hold<CATBaseUnknown_var>(KDNDumpFakeThing::New())});
  // The call that uses this list passes FALSE for one object per node, so the keys are joined with
  // "|". Joined, k&1 and A|B would give k&1|A|B, which reads as three keys, hence the refusal.
  const CATListValCATBaseUnknown_var WithBar =
      ObjectList({CATBaseUnknown_var(m_spK1), Hold<CATBaseUnknown_var>(KDNXmlRequestFakeObjNode::New("A|B", "Part"))});
  struct Row {
    const char* pcName;
    std::function<HRESULT(CATIDOMDocument_var*)> Call;
    bool bNullDocument;
    // Compared as a prefix, so text that follows the key and first parameter does not matter.
    const char* pcError;  // key, and the first parameter of internal errors
  } Rows[] = {
      {"a list entry without node attributes",
       [&](CATIDOMDocument_var* p) { return Comm()->Expand(WithForeign, m_Container, p, FALSE, TRUE, ""); }, false,
       "NoInterfaceERR_1002 spINodeAttributesOnRefObject"},
      {"a key holding the separator of the joined keys",
       [&](CATIDOMDocument_var* p) { return Comm()->MultiExpand(WithBar, m_Container, p, FALSE, FALSE, ""); }, false,
       "KDNMessageUtil.ValueContainsSeparator_1312 A|B"},
      {"no node",
       [&](CATIDOMDocument_var* p) { return Comm()->Expand(KDNINodeAttributes_var(), m_Container, p, FALSE, ""); },
       false, "NoInterfaceERR_1002 spINodeAttributesOnRefObject"},
      {"no neighbour",
       [&](CATIDOMDocument_var* p) {
         // An empty neighbour is reported with the same key and parameter as an empty node; only
         // the row's name in the trace tells the two cases apart.
         return Comm()->ExpandNeighborhood(m_spK1, KDNINodeAttributes_var(), m_Container, p, FALSE);
       },
       false, "NoInterfaceERR_1002 spINodeAttributesOnRefObject"},
      {"no custom-expand tree", [&](CATIDOMDocument_var* p) { return Comm()->CustomExpand(m_spK1, m_Container, p); },
       false, "AssertionFailedERR_1003 pCustomExpandPdmTree != NULL"},
      {"Expand (list) without a document",
       [&](CATIDOMDocument_var* p) { return Comm()->Expand(m_Nodes, m_Container, p, FALSE, TRUE, ""); }, true,
       "AssertionFailedERR_1003 pspIDOMDocumentOnResponse != NULL"},
      {"Expand without a document",
       [&](CATIDOMDocument_var* p) { return Comm()->Expand(m_spK1, m_Container, p, FALSE, ""); }, true,
       "AssertionFailedERR_1003 pspIDOMDocumentOnResponse != NULL"},
      {"MultiExpand (list) without a document",
       [&](CATIDOMDocument_var* p) { return Comm()->MultiExpand(m_Nodes, m_Container, p, FALSE, TRUE, ""); }, true,
       "AssertionFailedERR_1003 pspIDOMDocumentOnResponse != NULL"},
      {"MultiExpand without a document",
       [&](CATIDOMDocument_var* p) { return Comm()->MultiExpand(m_spK1, m_Container, p, FALSE, ""); }, true,
       "AssertionFailedERR_1003 pspIDOMDocumentOnResponse != NULL"},
      {"ExpandNeighborhood without a document",
       [&](CATIDOMDocument_var* p) { return Comm()->ExpandNeighborhood(m_spK1, m_spK2, m_Container, p, FALSE); }, true,
       "AssertionFailedERR_1003 pspIDOMDocumentOnResponse != NULL"},
      {"CustomExpand without a document",
       [&](CATIDOMDocument_var* p) { return Comm()->CustomExpand(m_spK1, m_Container, p); }, true,
       "AssertionFailedERR_1003 pspIDOMDocumentOnResponse != NULL"},
      {"ExpandWithCustomExpandByCusMethod without a document",
       [&](CATIDOMDocument_var* p) { return Comm()->ExpandWithCustomExpandByCusMethod(m_Nodes, "", p); }, true,
       "AssertionFailedERR_1003 pspIDOMDocumentOnResponse != NULL"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    CATIDOMDocument_var spResponse;
    // The rows without a document also fix the order of the checks. "CustomExpand without a
    // document" runs with no tree set either, yet expects the error about the document, so that
    // check must come before the one for the tree.
    const HRESULT hr = r.Call(r.bNullDocument ? nullptr : &spResponse);
    EXPECT_EQ(kdn_test::ErrorTextOf(hr, "plain failure").substr(0, std::string(r.pcError).size()), r.pcError);
    EXPECT_TRUE(!spResponse);
  }
  // Checked once after the loop: the journal accumulates, so a request sent by any row would still
  // be visible here.
  EXPECT_TRUE(Peer().Journal().empty());
  EXPECT_TRUE(Global().m_InfoList.empty());
  EXPECT_EQ(ExMapFiles(), std::vector<std::string>{});
}

// Nothing thrown inside an expansion leaves it.
TEST_F(CommExpand, ExceptionsBecomeTheOperationsFailure) {
  // Makes the test's global object throw while server messages are handled. Responses are set for
  // both actions so that the calls get as far as that step.
  Global().m_bThrowOnServerMessages = true;
  Peer().SetResponse("Expand", Response("expand"));
  Peer().SetResponse("CustomExpandByCusMethod", Response("customExpandByCusMethod"));
  CATIDOMDocument_var spResponse;
  std::string First;
  EXPECT_EQ(kdn_test::ErrorKey(Comm()->Expand(m_Nodes, m_Container, &spResponse, FALSE, TRUE, ""), &First),
            "HResultFailedERR_1001");
  // The error's first parameter must name the method that caught the exception. The second call
  // reuses First, but the text left by Expand could not satisfy the later search for the longer
  // method name.
  EXPECT_NE(First.find("Expand -> exception"), std::string::npos) << First;
  EXPECT_EQ(kdn_test::ErrorKey(Comm()->ExpandWithCustomExpandByCusMethod(m_Nodes, "", &spResponse), &First),
            "HResultFailedERR_1001");
  EXPECT_NE(First.find("ExpandWithCustomExpandByCusMethod -> exception"), std::string::npos) << First;
}

}  // namespace
