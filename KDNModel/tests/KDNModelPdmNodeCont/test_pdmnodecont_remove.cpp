// The PDM node container: removing nodes from the graph (with their relation
// nodes and tree nodes, from the PDM server first on request), the default
// root node, the deletions announced by a response, and the XML of the
// saved session with its round trip.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "../../KDNModelPdmNodeCont.m/LocalInterfaces/KDNEPdmNodeContOnPdmNodeCont.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmObjNode.h"
#include "KDNFakeNodes.h"
#include "KDNIPdmRelNode.h"
#include "KDNLoadManager.h"
#include "KDNLoadRegistryTestSupport.h"
#include "KDNModelTestSupport.h"
#include "KDNPdmNodeContFakeComm.h"
#include "KDNPdmNodeContTestFixture.h"
#include "KDNTestSupport.h"

using kdn_model_pdm_test::Join;
using kdn_model_pdm_test::KdnInfoXml;
using kdn_model_test::Keys;
using kdn_model_test::LeftKeys;
using kdn_model_test::RightKeys;
using kdn_test::Outcome;

// The communication class is declared in its header; its metaclass and interface tie are defined
// here, outside the unnamed namespace, as for the two fake classes below.
CATImplementClass(PdmNodeContFakeComm, Implementation, CATBaseUnknown, KDNComm);
CATImplementBOA(KDNICommunicationServices, PdmNodeContFakeComm);

// A tree node that takes the debug text.
class PdmNodeContRemoveFakeRepNode : public KDNModelFakeRepNode {
  CATDeclareClass;

 public:
  // One log for all tree nodes, since the container and not the test makes the calls. It outlives
  // a test, so SetUp has to empty it.
  static std::vector<std::string> s_DebugTexts;
  // Keeps the text and marks a message meant for all trees with "/all", so one string shows both
  // arguments, as in "Removing PDM node with Key [P]/all".
  HRESULT AddDebugInfoString(const CATUnicodeString& usDebugInfo, const CATBoolean& bToAll) override {
    s_DebugTexts.push_back(std::string(usDebugInfo.ConvertToChar()) + (bToAll ? "/all" : ""));
    return S_OK;
  }
};
CATImplementClass(PdmNodeContRemoveFakeRepNode, Implementation, KDNModelFakeRepNode, CATNull);
CATImplementBOA(KDNIRepNode, PdmNodeContRemoveFakeRepNode);
std::vector<std::string> PdmNodeContRemoveFakeRepNode::s_DebugTexts;

// A window's tree-node container: removing a tree (logged "<key>(<report>)")
// unlinks the tree node from its PDM node, unless it is stuck.
class PdmNodeContRemoveFakeRepCont : public KDNStubRepNodeCont {
  CATDeclareClass;

 public:
  static std::vector<std::string> s_Log;
  // When set, a removal reports success but leaves the tree node linked, so the caller sees no
  // progress although no error came back.
  bool m_bStuck = false;
  // Stands in for the window's tree removal. Dropping the relations of the tree node also takes it
  // off the "PdmToRep" list of its PDM node, and the container's removal loop relies on that list
  // getting shorter.
  HRESULT RecursiveRemoveRepTree(KDNIRepNode_var* pspIRepNode, const CATBoolean& bReport,
                                 const CATBoolean& bUpdateParent) override {
    // Written before the stuck check, so a call without effect is logged too. The two digits are
    // bReport and bUpdateParent: "T2(11)" means T2 with both set, "T3(01)" means T3 without the
    // report but with its parent updated.
    s_Log.push_back(kdn_model_test::KeyOf(*pspIRepNode) + "(" + (bReport ? "1" : "0") + (bUpdateParent ? "1" : "0") +
                    ")");
    if (m_bStuck) return S_OK;
    KDNINodeRelations_var spINodeRelations(*pspIRepNode);
    return spINodeRelations->RemoveAllRels(NULL);
  }
};
CATImplementClass(PdmNodeContRemoveFakeRepCont, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIRepNodeCont, PdmNodeContRemoveFakeRepCont);
std::vector<std::string> PdmNodeContRemoveFakeRepCont::s_Log;

namespace {

// The keys among the given ones that the session's load registry no longer
// links to ("data:<key>"), and those no longer among its part-to-file
// relations to delete ("rel:<key>"), after every key was given a link and
// such an entry (RegisterAll).
void PdmNodeContRemoveRegisterAll(const std::vector<std::string>& iKeys) {
  // Key "P" becomes a link from the file name "P.CATPart" to node "P". The function returns void
  // because the ASSERT macros need that; a failure in here ends this helper and not the calling
  // test.
  std::vector<kdn_loadreg_test::Link> Links;
  for (const std::string& Key : iKeys) Links.push_back({"FileNameToPdmFile", Key + ".CATPart", Key});
  ASSERT_EQ(S_OK, kdn_loadreg_test::Restore(Links));
  for (const std::string& Key : iKeys)
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartToFileRelToDelete(KDNFakeRepNode::Make(Key.c_str())));
}
// Reports what is gone, not what is left: an empty result means that every key kept both its link
// and its relation entry. The two are checked apart because a removal can drop the link and leave
// the relation entry, as "data:P" without "rel:P" shows.
std::vector<std::string> PdmNodeContRemoveRegistryLog(const std::vector<std::string>& iKeys) {
  std::vector<std::string> Log;
  for (const std::string& Key : iKeys) {
    if (!kdn_loadreg_test::LinksTo(Key)) Log.push_back("data:" + Key);
    if (!g_KDNLoadManager.HasPartToFileRelToDelete(Key.c_str())) Log.push_back("rel:" + Key);
  }
  return Log;
}

// Takes the list by value, so sorting leaves the caller's log untouched. Tests pass true where the
// order does not matter, such as the registered keys, and false where the order of the calls is
// itself under test.
std::string PdmNodeContRemoveJoin(std::vector<std::string> Items, bool bSort) {
  if (bSort) std::sort(Items.begin(), Items.end());
  std::string Text;
  for (const std::string& Item : Items) Text += (Text.empty() ? "" : " ") + Item;
  return Text;
}

// Fixture for removals: the real container works on the graph, while the fakes record what it asks
// of the windows and the server. The logs are static and the load registry is global, so both have
// to be reset around each test.
class PdmNodeContRemoveTest : public PdmNodeContTest {
 protected:
  void SetUp() override {
    PdmNodeContTest::SetUp();
    PdmNodeContFakeComm::Reset();
    PdmNodeContRemoveFakeRepNode::s_DebugTexts.clear();
    PdmNodeContRemoveFakeRepCont::s_Log.clear();
    m_spWindow = kdn_model_test::MakeNode("PdmNodeContRemoveFakeRepCont");
  }
  void TearDown() override {
    // The tree nodes hold the window through m_spCont. These handles are dropped while m_Reps
    // still reaches the nodes, so the loop has to run before the list is cleared.
    for (const CATBaseUnknown_var& spRep : m_Reps)
      KDNModelFakeOf<PdmNodeContRemoveFakeRepNode>(spRep)->m_spCont = NULL_var;
    m_Reps.clear();
    // The load registry is global, so links and relation entries made by one test would otherwise
    // still be there in the next.
    g_KDNLoadManager.CleanAllHashtables();
    m_spWindow = NULL_var;
    PdmNodeContTest::TearDown();
  }
  // Gives access to container methods that the tests call on the implementing class, such as
  // RemoveNodesToBeDeleted. The cast works because the interface pointer belongs to an object of
  // that class; for an object of another class it would give null.
  KDNEPdmNodeContOnPdmNodeCont* Ext() {
    return dynamic_cast<KDNEPdmNodeContOnPdmNodeCont*>(static_cast<KDNIPdmNodeCont*>(m_spCont));
  }
  // The graph P -R1-> C, P -R2-> D, with tree nodes T1 and T2 showing P.
  void MakeStar() {
    // The order of creation matters to the expectations: R1 is joined before R2, which gives
    // "R1|R2" as the right keys of P, and T1 is shown before T2, which is why a removal from the
    // end logs T2 first.
    m_spP = AddObject("P", "Assembly");
    m_spC = AddObject("C", "Component");
    m_spD = AddObject("D", "Component");
    m_spR1 = AddRelation("R1", "Part BOM");
    m_spR2 = AddRelation("R2", "Part BOM");
    Join(m_spP, m_spR1, m_spC);
    Join(m_spP, m_spR2, m_spD);
    ShowIn(m_spP, "T1");
    ShowIn(m_spP, "T2");
  }
  // Links a new tree node to the PDM node under "PdmToRep" and gives it the shared window as its
  // container, so that its removal ends up in the window's log.
  void ShowIn(const CATBaseUnknown_var& spPdmNode, const char* iRepKey) {
    CATBaseUnknown_var spRep = kdn_model_test::MakeKeyedNode("PdmNodeContRemoveFakeRepNode", iRepKey);
    KDNModelFakeOf<PdmNodeContRemoveFakeRepNode>(spRep)->m_spCont = m_spWindow;
    ASSERT_EQ(S_OK, KDNINodeRelations_var(spPdmNode)->AddRightNode("PdmToRep", spRep, static_cast<KDNPlaceToAdd>(1),
                                                                    TRUE));
    // Remembered so that TearDown can cut the node's handle to the window, even if a test has
    // already removed the node from the graph.
    m_Reps.push_back(spRep);
  }
  // The keys are sorted, so a test compares which nodes are registered and not in which order the
  // container lists them. The list counts from 1.
  std::string RegisteredKeys() {
    CATListValCATBaseUnknown_var All;
    EXPECT_EQ(S_OK, m_spCont->GetAllPdmNodes(&All));
    std::vector<std::string> Items;
    for (int i = 1; i <= All.Size(); i++) Items.push_back(kdn_model_test::KeyOf(All[i]));
    return PdmNodeContRemoveJoin(Items, true);
  }
  // These handles keep the nodes alive after the container has let them go, so a test can still
  // ask a removed node such as P for its remaining relations.
  CATBaseUnknown_var m_spWindow, m_spP, m_spC, m_spD, m_spR1, m_spR2;
  std::vector<CATBaseUnknown_var> m_Reps;
};

TEST_F(PdmNodeContRemoveTest, RemovingAnObjectTakesItsRelationsAndTreeNodes) {
  MakeStar();
  PdmNodeContRemoveRegisterAll({"P", "C", "D", "R1", "R2"});
  // The switch before the response argument asks for the report and comes back as the first digit
  // in the window's log, here "11". The keep-registered test passes FALSE in the matching place
  // and gets "01".
  ASSERT_EQ("ok", Outcome(m_spCont->RemoveNodeFromPdmGraph("P", FALSE, FALSE, TRUE, nullptr)));
  // P takes R1 and R2 along, since a relation cannot stay without one of its ends. The objects at
  // the other ends stay, so two of the five nodes are left.
  EXPECT_EQ("C D", RegisteredKeys());
  // The surviving end must forget the relation too; otherwise C would still list the removed R1.
  EXPECT_EQ("", LeftKeys(m_spC, "Part BOM"));
  EXPECT_EQ("", RightKeys(m_spP, "Part BOM"));
  // The last tree node first, each with its subtree, reported, parent redrawn.
  EXPECT_EQ("T2(11) T1(11)", PdmNodeContRemoveJoin(PdmNodeContRemoveFakeRepCont::s_Log, false));
  // P has two tree nodes, yet the text arrives once: one tree node receives it and the "/all"
  // switch covers the rest.
  EXPECT_EQ("Removing PDM node with Key [P]/all", PdmNodeContRemoveJoin(PdmNodeContRemoveFakeRepNode::s_DebugTexts, false));
  EXPECT_EQ("", RightKeys(m_spP, "PdmToRep"));
  // Every removed node loses its load-registry data.
  EXPECT_EQ("data:P data:R1 data:R2", PdmNodeContRemoveJoin(PdmNodeContRemoveRegistryLog({"P", "C", "D", "R1", "R2"}), true));
  // No server delete was requested, so the removal stays within the session.
  EXPECT_TRUE(PdmNodeContFakeComm::s_Deleted.empty());

  // A relation node: both ends stay registered and no longer list it.
  ASSERT_EQ("ok", Outcome(m_spCont->RemoveNodeFromPdmGraph("C", FALSE, FALSE, FALSE, nullptr)));
  EXPECT_EQ("D", RegisteredKeys());
}

// An update run keeps the registry's file look-ups: a node the container lets
// go in the middle of the run is not handed out again from what was kept,
// even when the registry is not told.
TEST_F(PdmNodeContRemoveTest, ANodeLeavingTheContainerIsNotHandedOutFromKeptLookUps) {
  // The handle keeps C alive to the end of the test. The later failure therefore comes from the
  // missing registration and not from a destroyed node.
  CATBaseUnknown_var spC = AddObject("C", "Component");
  ASSERT_EQ(S_OK, kdn_loadreg_test::Restore({{"PartNumberToPdmFile", "PN", "C"}}));
  // The run lasts as long as this object, so both look-ups below fall into it and the second one
  // could be answered from what the first one kept.
  const KDNLoadManager::LookUpRun Run;
  KDNIPdmNode_var spFile;
  // The first look-up fills the kept answer; without it the test would prove nothing about stale
  // answers.
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "PN", &spFile, LINK_INFO_DEFAULT));
  EXPECT_TRUE(spFile == KDNIPdmNode_var(spC));
  // Takes the node out of the container alone, leaving the link from "PN" to "C" in the registry.
  // RemoveNodeFromPdmGraph would drop that link as well and hide the case under test.
  ASSERT_EQ("ok", Outcome(Ext()->RemoveNodeFromContainer(CATUnicodeString("C"))));
  EXPECT_EQ("AssertionFailedERR_1003 bNodeExists",
            Outcome(g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "PN", &spFile, LINK_INFO_DEFAULT)));
  // spFile still held C from the first look-up, so this also checks that a failed look-up empties
  // its output.
  EXPECT_TRUE(!spFile);
}

TEST_F(PdmNodeContRemoveTest, KeepRegisteredRemovesOnlyTreeNodes) {
  MakeStar();
  PdmNodeContRemoveRegisterAll({"P", "C", "D", "R1", "R2"});
  // A tree node on a relation shows that the removal reaches the relations next to P and not just
  // P itself.
  ShowIn(m_spR1, "T3");
  KDNIPdmNode_var spIPdmNode(m_spP);
  // The TRUE asks to keep the node registered: the graph and its links stay whole while the tree
  // nodes go.
  ASSERT_EQ("ok", Outcome(Ext()->RemovePdmNodeFromContainer(&spIPdmNode, TRUE, FALSE)));
  EXPECT_EQ("C D P R1 R2", RegisteredKeys());
  EXPECT_EQ("R1|R2", RightKeys(m_spP, "Part BOM"));
  EXPECT_EQ("", RightKeys(m_spP, "PdmToRep"));
  EXPECT_EQ("", RightKeys(m_spR1, "PdmToRep"));
  // The tree node of the relation goes before those of P, and P's own go from the last to the
  // first.
  EXPECT_EQ("T3(01) T2(01) T1(01)", PdmNodeContRemoveJoin(PdmNodeContRemoveFakeRepCont::s_Log, false));
  // The adjacent relations went through the graph removal (their registry
  // data goes); the node itself keeps its data.
  EXPECT_EQ("data:R1 data:R2", PdmNodeContRemoveJoin(PdmNodeContRemoveRegistryLog({"P", "C", "D", "R1", "R2"}), true));
}

TEST_F(PdmNodeContRemoveTest, MissingNodesAndBadInput) {
  AddObject("A", "Component");
  PdmNodeContRemoveRegisterAll({"A"});
  KDNIPdmNode_var spNull;
  // The calls run while the table is built, in row order, and the loop judges the results
  // afterwards. "error" is a marker for a failure that carries a message of its own, without
  // fixing its text; "fail" is a plain failure without one.
  struct Row {
    const char* name;
    HRESULT hr;
    std::string expected;
  } Rows[] = {
      {"graph, unknown key", m_spCont->RemoveNodeFromPdmGraph("X", FALSE, FALSE, FALSE, nullptr),
       kdn_test::kAssertionFailed + "bNodeFound"},
      {"graph, empty key", m_spCont->RemoveNodeFromPdmGraph("", FALSE, FALSE, FALSE, nullptr),
       kdn_test::kAssertionFailed + "usPdmNodeKey.GetLengthInChar() > 0"},
      {"graph, null pointer", m_spCont->RemoveNodeFromPdmGraph(nullptr, FALSE, FALSE, FALSE, nullptr),
       kdn_test::kAssertionFailed + "pspIPdmNode != NULL"},
      {"graph, null handle", m_spCont->RemoveNodeFromPdmGraph(&spNull, FALSE, FALSE, FALSE, nullptr), "error"},
      {"container, unknown key", Ext()->RemovePdmNodeFromContainer(CATUnicodeString("X"), FALSE, FALSE), "fail"},
      {"container, null pointer", Ext()->RemovePdmNodeFromContainer(nullptr, FALSE, FALSE),
       kdn_test::kAssertionFailed + "pspIPdmNode != NULL"},
  };
  for (const Row& r : Rows) {
    const std::string Got = Outcome(r.hr);
    if (r.expected == "error")
      EXPECT_TRUE(Got != "ok" && Got != "fail") << r.name << ": " << Got;
    else
      EXPECT_EQ(r.expected, Got) << r.name;
  }
  // Checked once after all the calls: none of the refused removals may touch the one registered
  // node or its registry data.
  EXPECT_EQ("A", RegisteredKeys());
  EXPECT_TRUE(PdmNodeContRemoveRegistryLog({"A"}).empty());
}

TEST_F(PdmNodeContRemoveTest, ServerDeleteComesFirst) {
  MakeStar();
  PdmNodeContRemoveRegisterAll({"P", "C", "D", "R1", "R2"});
  // Refused by the server: nothing changes here.
  PdmNodeContFakeComm::s_bFail = true;
  // Passing a response document makes the fake log "R1+response"; the accepted call below passes
  // null and is logged as plain "R1".
  CATIDOMDocument_var spResponse;
  EXPECT_NE("ok", Outcome(m_spCont->RemoveNodeFromPdmGraph("R1", TRUE, TRUE, FALSE, &spResponse)));
  // The server is asked before anything changes in the session, so a refusal leaves the graph and
  // the registry as they were. With the order reversed, the session would lose a node that the
  // server still has.
  EXPECT_EQ("C D P R1 R2", RegisteredKeys());
  EXPECT_TRUE(PdmNodeContRemoveRegistryLog({"P", "C", "D", "R1", "R2"}).empty());
  EXPECT_EQ("R1+response", PdmNodeContRemoveJoin(PdmNodeContFakeComm::s_Deleted, false));

  // Accepted: the node leaves the graph even when asked to stay registered.
  PdmNodeContFakeComm::s_bFail = false;
  EXPECT_EQ("ok", Outcome(m_spCont->RemoveNodeFromPdmGraph("R1", TRUE, TRUE, FALSE, nullptr)));
  EXPECT_EQ("C D P R2", RegisteredKeys());
  EXPECT_EQ("R2", RightKeys(m_spP, "Part BOM"));
  // The log is not cleared between the two calls, so it shows the refused request followed by the
  // accepted one.
  EXPECT_EQ("R1+response R1", PdmNodeContRemoveJoin(PdmNodeContFakeComm::s_Deleted, false));
}

// The container removes tree nodes until none is left, so a removal that succeeds without effect
// would keep it looping. It therefore compares the number of tree nodes before and after: with T9
// stuck this is 1 < 1, and the assertion ends the loop.
TEST_F(PdmNodeContRemoveTest, StuckTreeNodeFailsInsteadOfLooping) {
  MakeStar();
  KDNModelFakeOf<PdmNodeContRemoveFakeRepCont>(m_spWindow)->m_bStuck = true;
  KDNIPdmNode_var spIPdmNode(m_spC);
  ShowIn(m_spC, "T9");
  EXPECT_EQ(kdn_test::kAssertionFailed + "RepNodes.Size() < iCountBefore",
            Outcome(Ext()->RemovePdmNodeFromContainer(&spIPdmNode, FALSE, FALSE)));
  // One entry proves that the loop gave up after the first attempt without progress.
  EXPECT_EQ("T9(01)", PdmNodeContRemoveJoin(PdmNodeContRemoveFakeRepCont::s_Log, false));
  // The tree nodes go before the node's registration, so a failure there leaves C registered.
  EXPECT_TRUE(!!Registered("C"));
}

TEST_F(PdmNodeContRemoveTest, DefaultRootNode) {
  AddObject("A", "Component");
  ASSERT_EQ(S_OK, m_spCont->CreateDefaultRootNode());
  ASSERT_TRUE(Ext()->DefaultRootNodeExists());
  // Removing the default root leaves the other nodes alone: A is not taken along.
  EXPECT_EQ("ok", Outcome(m_spCont->RemoveDefaultRootNode()));
  EXPECT_FALSE(Ext()->DefaultRootNodeExists());
  EXPECT_EQ("A", RegisteredKeys());
  // Gone by another road (removal by key): the root is done, not an error.
  ASSERT_EQ(S_OK, m_spCont->CreateDefaultRootNode());
  ASSERT_EQ("ok", Outcome(m_spCont->RemoveNodeFromPdmGraph("DEFAULT_ROOT_NODE", FALSE, FALSE, FALSE, nullptr)));
  EXPECT_EQ("ok", Outcome(m_spCont->RemoveDefaultRootNode()));
  EXPECT_FALSE(Ext()->DefaultRootNodeExists());
  // With no root left at all the call still succeeds, so callers can repeat it without checking
  // first.
  EXPECT_EQ("ok", Outcome(m_spCont->RemoveDefaultRootNode()));
}

TEST_F(PdmNodeContRemoveTest, DeletionsOfAResponse) {
  // Each row runs against a fresh graph. "outcome" is compared as it stands, except for "assert",
  // which accepts any failed assertion. "registry" lists what the load registry lost, so an empty
  // string means nothing was lost.
  struct Row {
    const char* name;
    std::string body;  // inside <response><function>...</function></response>
    const char* outcome;
    const char* remaining;
    const char* registry;
  } Rows[] = {
      {"none", "<o/>", "ok", "A1 A2 A3 B C P R1 R2", ""},
      {"all generations", "<objectToDelete>A2</objectToDelete>", "ok", "B C P R1 R2", "data:A1 data:A2 data:A3"},
      {"nested and repeated", "<x><objectToDelete>A1</objectToDelete></x><objectToDelete>A3</objectToDelete>", "ok",
       "B C P R1 R2", "data:A1 data:A2 data:A3"},
      {"unknown key", "<objectToDelete>Z</objectToDelete><relationToDelete>Z</relationToDelete>", "ok",
       "A1 A2 A3 B C P R1 R2", ""},
      {"empty key last: nothing applied", "<objectToDelete>B</objectToDelete><relationToDelete></relationToDelete>",
       "assert", "A1 A2 A3 B C P R1 R2", ""},
      {"object entry naming a relation", "<objectToDelete>R1</objectToDelete>", "ok", "A1 A2 A3 B C P R1 R2", ""},
      {"relation entry naming an object", "<relationToDelete>P</relationToDelete>", "ok", "A1 A2 A3 B C P R1 R2",
       ""},
      {"relation", "<relationToDelete>R1</relationToDelete>", "ok", "A1 A2 A3 B C P R2", "data:R1 rel:R1"},
      {"object and its relation", "<objectToDelete>C</objectToDelete><relationToDelete>R1</relationToDelete>", "ok",
       "A1 A2 A3 B P", "data:C data:R1 data:R2"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    // Empties the graph left by the row before. The registry is filled anew further down, once the
    // nodes exist.
    ASSERT_EQ(S_OK, m_spCont->Cleanup());
    // A1, A2 and A3 share the configuration id "CFG" and so count as generations of one object:
    // deleting A2 takes all three. B has another id and must survive. In the repeated row A1 has
    // already taken A3 along, and the later entry for A3 is no error.
    for (const char* pKey : {"A1", "A2", "A3"}) AddObject(pKey, "Component", KdnInfoXml({{"KdnConfigId", "CFG"}}));
    AddObject("B", "Component", KdnInfoXml({{"KdnConfigId", "OTHER"}}));
    CATBaseUnknown_var spP = AddObject("P", "Assembly");
    CATBaseUnknown_var spC = AddObject("C", "Component");
    CATBaseUnknown_var spR1 = AddRelation("R1", "Part BOM");
    CATBaseUnknown_var spR2 = AddRelation("R2", "Part BOM");
    // With both relations ending at C, deleting C takes R1 and R2. The entry for R1 in the same
    // response then no longer drops a relation entry, so that row expects no "rel:R1", unlike the
    // row that deletes R1 alone.
    Join(spP, spR1, spC);
    Join(spP, spR2, spC);  // both relations end at C
    PdmNodeContRemoveRegisterAll({"A1", "A2", "A3", "B", "C", "P", "R1", "R2"});
    CATIDOMElement_var spRoot =
        kdn_test::ParseRoot(("<response><function>" + r.body + "</function></response>").c_str());
    const std::string Got = Outcome(Ext()->RemoveNodesToBeDeleted(spRoot));
    // The search is limited to position 0, so this checks that the outcome starts with the
    // assertion prefix. In the row with the empty key, B is named first and yet stays: the entries
    // are checked before the first removal.
    if (std::string(r.outcome) == "assert")
      EXPECT_EQ(0u, Got.rfind(kdn_test::kAssertionFailed, 0)) << Got;
    else
      EXPECT_EQ(r.outcome, Got);
    EXPECT_EQ(r.remaining, RegisteredKeys());
    EXPECT_EQ(r.registry, PdmNodeContRemoveJoin(
                              PdmNodeContRemoveRegistryLog({"A1", "A2", "A3", "B", "C", "P", "R1", "R2"}), true));
  }
  // A null element is refused instead of being read as a response without deletions.
  EXPECT_NE("ok", Outcome(Ext()->RemoveNodesToBeDeleted(CATIDOMElement_var())));
}

// The top-level "o" and "r" elements of a text, sorted.
std::vector<std::string> PdmNodeContRemoveElements(const std::string& iXml) {
  std::vector<std::string> Elements;
  // The space or ">" after the letter keeps longer names such as "objectToDelete" out, and the
  // back reference ends the match at the closing tag of the same letter. "[\s\S]" also crosses
  // line breaks, which "." would not. The match stops at the first such closing tag, so an element
  // must not contain another of its own kind.
  static const std::regex Element("<([or])[ >][\\s\\S]*?</\\1>");
  for (std::sregex_iterator It(iXml.begin(), iXml.end(), Element), End; It != End; ++It) Elements.push_back(It->str());
  // Sorting makes two texts comparable even if the container writes its nodes in another order
  // after a restore.
  std::sort(Elements.begin(), Elements.end());
  return Elements;
}

TEST_F(PdmNodeContRemoveTest, SavedSessionXmlRoundTrip) {
  EXPECT_NE("ok", Outcome(m_spCont->ToXml(nullptr)));
  // An empty container adds nothing and leaves the caller's text as it was.
  CATUnicodeString usXml = "kept";
  ASSERT_EQ("ok", Outcome(m_spCont->ToXml(&usXml)));
  EXPECT_EQ("kept", std::string(usXml.ConvertToChar()));

  // The values contain "<", ">" and "&", so an escape that is missing or applied twice shows up as
  // a difference between the rounds.
  CATBaseUnknown_var spP = AddObject("P", "Assembly", KdnInfoXml({{"KdnCreateNewVersion", "a<b"}}));
  CATBaseUnknown_var spC = AddObject("C", "Component", kdn_model_pdm_test::AttrXml("name", "x & y"));
  CATBaseUnknown_var spR = Add(false, "R1",
                               kdn_model_pdm_test::RelationXml(
                                   "R1", "Part BOM",
                                   KdnInfoXml({{"KdnRelationKey", "RK<1>"}, {"KdnExpandedInConfigContext", "ctx"}})));
  Join(spP, spR, spC);

  std::vector<std::vector<std::string>> Rounds;
  // Three rounds give two comparisons: the first shows that a restore loses nothing, the second
  // that a restored graph is written the same way again.
  for (int iRound = 0; iRound < 3; iRound++) {
    CATUnicodeString usText;
    ASSERT_EQ("ok", Outcome(m_spCont->ToXml(&usText)));
    const std::string Text = usText.ConvertToChar();
    Rounds.push_back(PdmNodeContRemoveElements(Text));
    ASSERT_EQ(3u, Rounds.back().size()) << Text;
    // Restore: every element read back as a node, the relation joined again.
    ASSERT_EQ(S_OK, m_spCont->Cleanup());
    CATBaseUnknown_var spNewP, spNewC, spNewR;
    for (const std::string& Element : Rounds.back()) {
      std::smatch Key;
      ASSERT_TRUE(std::regex_search(Element, Key, std::regex("<a name=\"id\">([^<]*)</a>"))) << Element;
      // The letter after "<" tells the kinds apart: "<o" is read back as an object, "<r" as a
      // relation. The element goes in as it was written, with its escapes.
      CATBaseUnknown_var spNode = Add(Element[1] == 'o', Key[1].str(), Element);
      if (Key[1] == "P") spNewP = spNode;
      if (Key[1] == "C") spNewC = spNode;
      if (Key[1] == "R1") spNewR = spNode;
    }
    // Joined after the loop, because all three nodes have to exist first.
    Join(spNewP, spNewR, spNewC);
  }
  // Twice written gives the same elements: nothing grows from round to round.
  EXPECT_EQ(Rounds[1], Rounds[0]);
  EXPECT_EQ(Rounds[2], Rounds[1]);
  CATUnicodeString usTwice;
  ASSERT_EQ("ok", Outcome(m_spCont->ToXml(&usTwice)));
  // The second call writes into the same string. ToXml appends, so the three elements appear twice
  // and six are counted.
  ASSERT_EQ("ok", Outcome(m_spCont->ToXml(&usTwice)));
  EXPECT_EQ(6u, PdmNodeContRemoveElements(usTwice.ConvertToChar()).size());
}

// A graph merged from two responses, saved as the session keeps it (the
// container's text under "pdmnodecont") and read back into an empty container
// through the graph update: the same elements, every relation joined at both
// ends; saving and restoring again changes nothing.
TEST_F(PdmNodeContRemoveTest, SavedSessionRestoredThroughGraphUpdate) {
  using kdn_model_pdm_test::AttrXml;
  using kdn_model_pdm_test::ObjectXml;
  // The relation names its ends by key in source_id and related_id. This test does not call Join,
  // so the graph update has to find both ends from these two values.
  auto Rel = [](const std::string& iKey, const std::string& iLeft, const std::string& iRight,
                const std::string& iExtra) {
    return kdn_model_pdm_test::RelationXml(
        iKey, "Part BOM",
        AttrXml("itemtype", "Part BOM") + AttrXml("source_id", iLeft) + AttrXml("related_id", iRight) + iExtra);
  };
  // Takes the name of the element that holds the nodes, so the same update reads a server response
  // ("function") and a saved session ("pdmnodecont").
  auto Merge = [this](const std::string& iDocument, const char* iListElement) {
    CATIDOMDocument_var spDoc = kdn_test::ParseDocument(iDocument.c_str());
    return Outcome(m_spCont->UpdatePdmGraph(spDoc, nullptr, nullptr, iListElement, FALSE, TRUE));
  };
  // "a|b|c" as a sorted list.
  auto Sorted = [](const std::string& iList) {
    // For "R2|R1" the first pass cuts "R2" and moves Start to 3, the second finds no further bar
    // and cuts "R1", and Start 6 ends the loop; the result is "R1 R2". An empty list adds no item
    // and gives an empty string.
    std::vector<std::string> Items;
    for (size_t Start = 0; Start <= iList.size();) {
      size_t End = iList.find('|', Start);
      if (End == std::string::npos) End = iList.size();
      if (End > Start) Items.push_back(iList.substr(Start, End - Start));
      Start = End + 1;
    }
    return PdmNodeContRemoveJoin(Items, true);
  };
  ASSERT_EQ("ok", Merge("<response><function>" +
                            ObjectXml("P", "Assembly", KdnInfoXml({{"KdnCreateNewVersion", "a<b"}})) +
                            ObjectXml("C", "Component", AttrXml("name", "old")) +
                            Rel("R1", "P", "C", KdnInfoXml({{"KdnRelationKey", "RK<1>"}})) +
                            "</function></response>",
                        "function"));
  // C read again with a new name; D and its relation added.
  ASSERT_EQ("ok", Merge("<response><function>" + ObjectXml("C", "Component", AttrXml("name", "x & y")) +
                            ObjectXml("D", "Component") + Rel("R2", "P", "D", "") + "</function></response>",
                        "function"));
  // C came in both responses but is registered once: the second reading updates the node instead
  // of adding another.
  ASSERT_EQ("C D P R1 R2", RegisteredKeys());

  std::vector<std::vector<std::string>> Saved;
  for (int iRound = 0; iRound < 3; iRound++) {
    SCOPED_TRACE("round " + std::to_string(iRound));
    CATUnicodeString usText;
    ASSERT_EQ("ok", Outcome(m_spCont->ToXml(&usText)));
    const std::string Text = usText.ConvertToChar();
    Saved.push_back(PdmNodeContRemoveElements(Text));
    ASSERT_EQ(5u, Saved.back().size()) << Text;
    // The merged element of C is saved, its value escaped once.
    EXPECT_NE(std::string::npos, Text.find("<a name=\"name\">x &amp; y</a>")) << Text;
    // The old name must be gone from the saved text; otherwise a restore could bring back the
    // value from before the merge.
    EXPECT_EQ(std::string::npos, Text.find(">old<")) << Text;
    // The last round just saves, so three saves are compared across two restores.
    if (iRound == 2) break;

    // A fresh container, installed as the session's, restores the saved text.
    ASSERT_EQ(S_OK, m_spCont->Cleanup());
    // The instantiation hands over a counted pointer. The handle takes its own reference first,
    // and the Release then gives up the one from the instantiation; in the opposite order the new
    // container could be destroyed before the handle holds it.
    KDNIPdmNodeCont* pIPdmNodeCont = nullptr;
    ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNPdmNodeCont", IID_KDNIPdmNodeCont,
                                              reinterpret_cast<void**>(&pIPdmNodeCont)));
    m_spCont = pIPdmNodeCont;
    pIPdmNodeCont->Release();
    // m_spCont now names another container, so the session's global has to name it as well; code
    // that asks the global for the container would otherwise not reach the one being filled.
    KDNGVFakeGlobal* pGlobal = KDNGVFakeGlobal::New();
    pGlobal->m_spPdmNodeCont = m_spCont;
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pGlobal);
    pGlobal->Release();
    ASSERT_EQ("ok", Merge("<KDN><session/><pdmnodecont>" + Text + "</pdmnodecont></KDN>", "pdmnodecont"));
    ASSERT_EQ("C D P R1 R2", RegisteredKeys());

    // Every relation joined to its two ends, and both ends list it.
    const struct {
      const char* rel;
      const char* left;
      const char* right;
    } Ends[] = {{"R1", "P", "C"}, {"R2", "P", "D"}};
    for (const auto& e : Ends) {
      // Reads the relation from its own side; the key lists below check the same links from the
      // objects' side. A restore that joined one side alone would pass just one of the two checks.
      KDNIPdmRelNode_var spRel(Registered(e.rel));
      ASSERT_TRUE(!!spRel) << e.rel;
      KDNIPdmObjNode_var spLeft, spRight;
      EXPECT_EQ(S_OK, spRel->GetLeftObject(&spLeft)) << e.rel;
      EXPECT_EQ(S_OK, spRel->GetRightObject(&spRight)) << e.rel;
      ASSERT_TRUE(!!spLeft && !!spRight) << e.rel;
      EXPECT_TRUE(spLeft == Registered(e.left)) << e.rel;
      EXPECT_TRUE(spRight == Registered(e.right)) << e.rel;
    }
    EXPECT_EQ("R1 R2", Sorted(RightKeys(Registered("P"), "Part BOM")));
    // P is the left end of both relations, so nothing may appear on its left; an entry here would
    // mean that the ends were swapped.
    EXPECT_EQ("", LeftKeys(Registered("P"), "Part BOM"));
    EXPECT_EQ("R1", LeftKeys(Registered("C"), "Part BOM"));
    EXPECT_EQ("R2", LeftKeys(Registered("D"), "Part BOM"));
  }
  // Compared as whole elements, so a lost attribute, a changed escape or a doubled entry in any of
  // the five nodes fails the test.
  EXPECT_EQ(Saved[0], Saved[1]);
  EXPECT_EQ(Saved[1], Saved[2]);
}

}  // namespace
