// Relation expansion on tree nodes of PDM windows and the neighbourhood
// expansion: one request for the PDM nodes the tree nodes show, the sort
// settings of the relation for the first window, the expand-mode check when
// the session asks for it, the growth of every tree node's tree (a failing
// one replaced by a refresh of every window), and the extra tree passes of a
// session with the BOM part structure.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATError.h"
#include "KDNErrorUtil.h"
#include "KDNExpandUtil.h"
#include "KDNGraphExpandTestFixture.h"
#include "KDNNodeRelationInfo.h"

// What happened to the windows and their trees, in order.
static std::vector<std::string> g_ExpandTreeLog;
// The tree nodes whose tree update fails.
static std::set<std::string> g_ExpandFailingTrees;

// A tree node showing a PDM node, in the window m_spCont.
class ExpandTreeFakeRepNode : public KDNModelFakeRepNode {
  CATDeclareClass;

 public:
  KDNIPdmNode_var m_spShown;
  HRESULT GetPdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean bTrace, CATBoolean* pbLinked) override {
    *pspIPdmNode = m_spShown;
    return S_OK;
  }
};
CATImplementClass(ExpandTreeFakeRepNode, Implementation, KDNModelFakeRepNode, CATNull);
CATImplementBOA(KDNIRepNode, ExpandTreeFakeRepNode);

// A window: its sort settings and refreshes are logged.
class ExpandTreeFakeRepCont : public KDNStubRepNodeCont {
  CATDeclareClass;

 public:
  std::string m_Name;
  HRESULT SetSortCriteria(const CATBoolean& bSortByProductStructure, const CATBoolean& bSortByAttribute,
                          const CATUnicodeString& usSortObjAttrName,
                          const CATUnicodeString& usSortRelAttrName) override {
    g_ExpandTreeLog.push_back(m_Name + ":sort(" + std::to_string(bSortByProductStructure ? 1 : 0) +
                              std::to_string(bSortByAttribute ? 1 : 0) + "," + usSortObjAttrName.ConvertToStdString() +
                              "," + usSortRelAttrName.ConvertToStdString() + ")");
    return S_OK;
  }
  HRESULT GetRepRootNodes(CATListValCATBaseUnknown_var* pListOfNodes, const CATBoolean&, const CATBoolean&) override {
    pListOfNodes->RemoveAll();
    return S_OK;
  }
  HRESULT UpdateAllRepTrees(const CATBoolean&, const CATBoolean&, const CATListValKDNNodeRelationInfo*,
                            CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var*, const CATBoolean&) override {
    g_ExpandTreeLog.push_back(m_Name + ":refresh");
    return S_OK;
  }
};
CATImplementClass(ExpandTreeFakeRepCont, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIRepNodeCont, ExpandTreeFakeRepCont);

// The tree utilities: each growth logged as
// "<tree node>:grow(<relation>,<direction>,<single level>,<relations>,<objects>)";
// a new tree node ("+" and the tree node's key) appended to both out-lists.
static HRESULT ExpandTreeGrow(const CATListValCATBaseUnknown_var& PdmRelNodes,
                              const CATListValCATBaseUnknown_var& PdmObjNodes,
                              const CATUnicodeString& usRelationClassName, const CATUnicodeString& usDirection,
                              KDNIRepNode_var* pspIRepNode, unsigned char bSingleLevel,
                              CATListValCATBaseUnknown_var* pAddedRelRepNodes,
                              CATListValCATBaseUnknown_var* pAddedObjRepNodes, unsigned char, unsigned char) {
  const std::string Key = kdn_model_test::KeyOf(*pspIRepNode);
  g_ExpandTreeLog.push_back(Key + ":grow(" + usRelationClassName.ConvertToStdString() + "," +
                            usDirection.ConvertToStdString() + "," + std::to_string(bSingleLevel ? 1 : 0) + "," +
                            kdn_graph_expand_test::KeysOf(PdmRelNodes) + "," +
                            kdn_graph_expand_test::KeysOf(PdmObjNodes) + ")");
  if (g_ExpandFailingTrees.count(Key)) {
    CATError* pError = KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "tree", __FILE__, __LINE__);
    return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
  }
  const CATBaseUnknown_var spNew = kdn_model_test::MakeKeyedNode("KDNNode", ("+" + Key).c_str());
  if (pAddedRelRepNodes) pAddedRelRepNodes->Append(spNew);
  if (pAddedObjRepNodes) pAddedObjRepNodes->Append(spNew);
  return S_OK;
}
static HRESULT ExpandTreeGrowAll(const CATListValCATBaseUnknown_var& RepNodes,
                                 const CATListValCATBaseUnknown_var& PdmRelNodes,
                                 const CATListValCATBaseUnknown_var& PdmObjNodes,
                                 const CATUnicodeString& usRelationClassName, const CATUnicodeString& usDirection,
                                 unsigned char bSingleLevel, CATListValCATBaseUnknown_var* pAddedRelRepNodes,
                                 CATListValCATBaseUnknown_var* pAddedObjRepNodes, unsigned char) {
  g_ExpandTreeLog.push_back("[" + kdn_graph_expand_test::KeysOf(RepNodes) + "]:growAll(" +
                            usRelationClassName.ConvertToStdString() + "," + std::to_string(bSingleLevel ? 1 : 0) +
                            ")");
  for (int i = 1; i <= RepNodes.Size(); i++) {
    const CATBaseUnknown_var spNew =
        kdn_model_test::MakeKeyedNode("KDNNode", ("+" + kdn_model_test::KeyOf(RepNodes[i])).c_str());
    if (pAddedRelRepNodes) pAddedRelRepNodes->Append(spNew);
    if (pAddedObjRepNodes) pAddedObjRepNodes->Append(spNew);
  }
  return S_OK;
}

namespace kdn_graph_expand_tree_test {

namespace E = kdn_graph_expand_test;
using kdn_test::ErrorKey;
using kdn_test::Outcome;

class GraphExpandTreeTest : public E::GraphExpandTest {
 protected:
  void SetUp() override {
    E::GraphExpandTest::SetUp();
    g_ExpandTreeLog.clear();
    g_ExpandFailingTrees.clear();
    m_Services = KDNExpandServices::Get();
    m_Services.UpdateKdnNodeAfterExpand = &ExpandTreeGrow;
    m_Services.UpdateKdnNodesAfterExpand = &ExpandTreeGrowAll;
    KDNExpandServices::Set(&m_Services);
    m_spW1 = Window("W1");
    m_spW2 = Window("W2");
    Seed(E::Obj("P1", "CATProduct") + E::Obj("P2", "CATProduct"));
  }
  void TearDown() override {
    m_spW1 = m_spW2 = NULL_var;
    E::GraphExpandTest::TearDown();
  }
  // A window registered with the session's container.
  KDNIRepNodeCont_var Window(const char* iName) {
    CATBaseUnknown_var spWindow = kdn_model_test::MakeNode("ExpandTreeFakeRepCont");
    KDNModelFakeOf<ExpandTreeFakeRepCont>(spWindow)->m_Name = iName;
    EXPECT_EQ(S_OK, m_spCont->AddRepNodeContainer(&spWindow));
    return KDNIRepNodeCont_var(spWindow);
  }
  // A tree node keyed iKey showing the PDM node iShown in the window.
  KDNIRepNode_var Tree(const char* iKey, const char* iShown, const KDNIRepNodeCont_var& spWindow) {
    CATBaseUnknown_var spRep = kdn_model_test::MakeKeyedNode("ExpandTreeFakeRepNode", iKey);
    ExpandTreeFakeRepNode* pRep = KDNModelFakeOf<ExpandTreeFakeRepNode>(spRep);
    pRep->m_spShown = Registered(iShown);
    pRep->m_spCont = spWindow;
    return KDNIRepNode_var(spRep);
  }
  KDNExpDlgRelExpandInfo Record(const char* iInfo, bool bLeftToRight, bool bMulti, int iLevels = 0) {
    return KDNExpDlgRelExpandInfo(Relation("CAD Structure", iInfo), bLeftToRight, bMulti, FALSE, FALSE, iLevels > 0,
                                  iLevels, FALSE);
  }

  KDNExpandServices m_Services{};
  KDNIRepNodeCont_var m_spW1, m_spW2;
};

// Three tree nodes, two of them showing P1: P1 and P2 go once into one
// request; the first window gets the relation's sort settings; every tree
// node's tree grows with the whole answer; the caller's lists are appended
// to.
TEST_F(GraphExpandTreeTest, EachPdmNodeIsSentOnceAndEveryTreeGrows) {
  Answer("Expand", "expand",
         E::Obj("C1", "CATPart") + E::Obj("C2", "CATPart") + E::Rel("R1", "P1", "C1") + E::Rel("R2", "P2", "C2"),
         "<return>done</return>");
  const CATListValCATBaseUnknown_var Sources =
      kdn_test::ObjectList({CATBaseUnknown_var(Tree("A1", "P1", m_spW1)), CATBaseUnknown_var(Tree("B", "P2", m_spW2)),
                            CATBaseUnknown_var(Tree("A2", "P1", m_spW2))});
  CATListValCATBaseUnknown_var RelReps = kdn_test::ObjectList({CATBaseUnknown_var(Registered("P1"))}), ObjReps;
  CATUnicodeString usReturn;
  // The record asks for a multi-level request; the argument decides.
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandRelationOnNodes(Sources, Record("", true, true, 2), FALSE, TRUE,
                                                               &usReturn, &RelReps, &ObjReps)));
  const auto Sent = Requests("Expand");
  ASSERT_EQ(1u, Sent.size());
  EXPECT_EQ((std::vector<std::string>{"P1/CATProduct", "P2/CATProduct"}), Sent[0].objects);
  EXPECT_EQ("ExpandLevels=2", Sent[0].information);
  EXPECT_TRUE(Requests("MultiExpand").empty());
  EXPECT_EQ(
      (std::vector<std::string>{"W1:sort(01,item_number,seq)", "A1:grow(CAD Structure,LEFT_TO_RIGHT,1,R1 R2,C1 C2)",
                                "B:grow(CAD Structure,LEFT_TO_RIGHT,1,R1 R2,C1 C2)",
                                "A2:grow(CAD Structure,LEFT_TO_RIGHT,1,R1 R2,C1 C2)"}),
      g_ExpandTreeLog);
  EXPECT_EQ("P1 +A1 +B +A2", E::KeysOf(RelReps));
  EXPECT_EQ("+A1 +B +A2", E::KeysOf(ObjReps));
  EXPECT_EQ("done", usReturn.ConvertToStdString());
  CheckInvariants("after the expansion");

  // One tree node, multi-level by the argument, no lists wanted.
  g_ExpandTreeLog.clear();
  Answer("MultiExpand", "multiExpand", E::Obj("C1", "CATPart") + E::Rel("R1", "P1", "C1"));
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandRelationOnNode(Tree("A3", "P1", m_spW2), Record("", true, false), TRUE,
                                                              nullptr, nullptr, nullptr)));
  EXPECT_EQ(1u, Requests("MultiExpand").size());
  EXPECT_EQ((std::vector<std::string>{"W2:sort(01,item_number,seq)", "A3:grow(CAD Structure,LEFT_TO_RIGHT,0,R1,C1)"}),
            g_ExpandTreeLog);
}

// A failing tree update is traced and dropped: every window is refreshed
// from the graph and the remaining tree nodes still grow.
TEST_F(GraphExpandTreeTest, AFailingTreeUpdateIsReplacedByARefreshOfEveryWindow) {
  Answer("Expand", "expand", E::Obj("C1", "CATPart") + E::Rel("R1", "P1", "C1"));
  g_ExpandFailingTrees.insert("A1");
  const CATListValCATBaseUnknown_var Sources = kdn_test::ObjectList(
      {CATBaseUnknown_var(Tree("A1", "P1", m_spW1)), CATBaseUnknown_var(Tree("A2", "P1", m_spW2))});
  const HRESULT hr =
      KDNExpandUtil::ExpandRelationOnNodes(Sources, Record("", true, false), FALSE, TRUE, nullptr, nullptr, nullptr);
  EXPECT_EQ("ok", Outcome(hr));
  EXPECT_EQ((std::vector<std::string>{"W1:sort(01,item_number,seq)", "A1:grow(CAD Structure,LEFT_TO_RIGHT,1,R1,C1)",
                                      "W1:refresh", "W2:refresh", "A2:grow(CAD Structure,LEFT_TO_RIGHT,1,R1,C1)"}),
            g_ExpandTreeLog);
}

// Failures: no tree node; a null tree node; a request the server refuses
// (the sort settings stay, no tree is touched, the server's error reaches
// the caller).
TEST_F(GraphExpandTreeTest, FailuresOfTheTreeNodeExpansion) {
  const CATListValCATBaseUnknown_var None;
  EXPECT_EQ("AssertionFailedERR_1003 ExpandSourceRepNodes.Size() > 0",
            Outcome(KDNExpandUtil::ExpandRelationOnNodes(None, Record("", true, false), FALSE, TRUE, nullptr, nullptr,
                                                         nullptr)));
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNode",
            Outcome(KDNExpandUtil::ExpandRelationOnNode(KDNIRepNode_var(), Record("", true, false), FALSE, nullptr,
                                                        nullptr, nullptr)));
  EXPECT_EQ(0, CallCount());
  EXPECT_TRUE(g_ExpandTreeLog.empty());

  m_pPeer->SetControl("[Expand]\nfault = Item not found\n");
  const HRESULT hr = KDNExpandUtil::ExpandRelationOnNode(Tree("A1", "P1", m_spW1), Record("", true, false), FALSE,
                                                         nullptr, nullptr, nullptr);
  EXPECT_EQ("KDNMessageUtil.XmlResponse_1004", ErrorKey(hr));
  EXPECT_EQ((std::vector<std::string>{"W1:sort(01,item_number,seq)"}), g_ExpandTreeLog);
}

// A relation that would switch to another child while the old child's
// document is open: the warning reaches the caller of the tree-node
// expansion unchanged, and no tree grows.
TEST_F(GraphExpandTreeTest, ARefusedModeReachesTheCallerUnchanged) {
  OpenDocument("c1.CATPart");
  Session({{"SpecialDocStructRelExpandModes", "Current"}});
  Seed(E::Obj("P1", "CATProduct", {{"CatiaPartNumber", "PN-1"}}) +
       E::Obj("C1", "CATPart", {{"CatiaFileName", "c1.CATPart"}}) + E::Rel("R1", "P1", "C1"));
  Answer("Expand", "expand", E::Obj("C2", "CATPart") + E::Rel("R1", "P1", "C2"));
  const HRESULT hr = KDNExpandUtil::ExpandRelationOnNode(Tree("A1", "P1", m_spW1), Record("Current", true, false),
                                                         FALSE, nullptr, nullptr, nullptr);
  EXPECT_EQ("KDNMessageUtil.ExpandedNodeExistsInSession_1174 PN-1", kdn_test::ErrorKeyAndFirst(hr));
  EXPECT_EQ((std::vector<std::string>{"W1:sort(01,,)"}), g_ExpandTreeLog);
  EXPECT_EQ("C1", RightOf("R1"));
}

// The expand-mode check of a tree-node expansion: on only without the BOM
// part structure, left to right, for the default structure relation or the
// session's main CAD-document structure class, with relation information,
// when the schema has relations of a special expand resolution. Seen as the
// mode recorded on the relation read.
TEST_F(GraphExpandTreeTest, TheExpandModeIsCheckedOnlyWhenEveryConditionHolds) {
  struct Row {
    const char* pcName;
    KDNSessionAttrs Session;
    const char* pcRelation;
    bool bLeftToRight;
    const char* pcInfo;
    const char* pcMode;  // recorded on the relation read
  } Rows[] = {
      // clang-format off
      {"every condition", {{"SpecialDocStructRelExpandModes", "Current"}},
       "CAD Structure", true, "Current", "Current"},
      {"the main CAD-document structure class",
       {{"SpecialDocStructRelExpandModes", "Current"}, {"CadDocStructMainClass", "Part Document"}},
       "Part Document", true, "Current", "Current"},
      {"BOM part structure", {{"SpecialDocStructRelExpandModes", "Current"}, {"UseBomPartStructure", "true"}},
       "CAD Structure", true, "Current", "<missing>"},
      {"right to left", {{"SpecialDocStructRelExpandModes", "Current"}},
       "CAD Structure", false, "Current", "<missing>"},
      {"no relation information", {{"SpecialDocStructRelExpandModes", "Current"}},
       "CAD Structure", true, "", "<missing>"},
      {"no special expand resolution", {},
       "CAD Structure", true, "Current", "<missing>"},
      {"another relation class", {{"SpecialDocStructRelExpandModes", "Current"}},
       "Part Document", true, "Current", "<missing>"},
      // clang-format on
  };
  int iRow = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    Session(r.Session);
    const std::string Key = "R" + std::to_string(++iRow);
    Answer("Expand", "expand",
           r.bLeftToRight ? E::Obj("C" + Key, "CATPart") + E::Rel(Key, "P1", "C" + Key, r.pcRelation)
                          : E::Obj("C" + Key, "CATProduct") + E::Rel(Key, "C" + Key, "P1", r.pcRelation));
    ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandRelationOnNode(Tree("A1", "P1", m_spW1), r.pcRelation,
                                                                r.bLeftToRight ? "Children" : "Where Used",
                                                                r.bLeftToRight ? "LEFT_TO_RIGHT" : "RIGHT_TO_LEFT",
                                                                FALSE, "", r.pcInfo, "", nullptr, nullptr, nullptr)));
    EXPECT_EQ(r.pcMode, Entry(Key, "KdnExpandMode"));
  }
}

// The neighbourhood of P2 in P1's structure: the request names both, the
// answer enters the graph and the context's tree grows (single-level unless
// multi-level is asked for); the check records the caller's relation
// information even when the variant filter replaces it in the request.
TEST_F(GraphExpandTreeTest, TheNeighbourhoodGrowsTheContextsTree) {
  LoadSchema(E::ExpandSchemaXml(
      "<settings><setting name=\"CadStructureConfigExpandWithResolution\" value=\"true\"/></settings>"));
  Session({{"SpecialDocStructRelExpandModes", "Current"},
           {"UseCadStructureVariantExpand", "true"},
           {"VariantFilterCondition", "C"}});
  Answer("ExpandNeighborhood", "expandNeighborhood",
         E::Obj("C1", "CATPart") + E::Rel("R1", "P1", "C1") + E::Rel("R2", "P1", "P2"), "<return>near</return>");
  CATUnicodeString usReturn = "before";
  CATListValCATBaseUnknown_var ObjReps;
  const KDNExpDlgRelExpandInfo Record(Relation("CAD Structure", "Current"), TRUE, TRUE, FALSE, FALSE, FALSE, 0, FALSE);
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandNeighborhoodOnNode(Tree("CTX", "P1", m_spW1), Tree("SEL", "P2", m_spW1),
                                                                  Record, FALSE, &usReturn, nullptr, &ObjReps)));
  const auto Sent = Requests("ExpandNeighborhood");
  ASSERT_EQ(1u, Sent.size());
  EXPECT_EQ((std::vector<std::string>{"P1/CATProduct"}), Sent[0].objects);
  EXPECT_EQ("CAD Structure|Children||C|Current", Sent[0].relation);
  EXPECT_EQ("Current", Entry("R1", "KdnExpandMode"));
  EXPECT_EQ("near", usReturn.ConvertToStdString());
  EXPECT_EQ((std::vector<std::string>{"CTX:grow(CAD Structure,LEFT_TO_RIGHT,1,R1 R2,C1)"}), g_ExpandTreeLog);
  EXPECT_EQ("+CTX", E::KeysOf(ObjReps));
  CheckInvariants("after the neighbourhood");

  // A failing tree update: every window refreshed instead.
  g_ExpandTreeLog.clear();
  g_ExpandFailingTrees.insert("CTX");
  EXPECT_EQ("ok", Outcome(KDNExpandUtil::ExpandNeighborhoodOnNode(Tree("CTX", "P1", m_spW1), Tree("SEL", "P2", m_spW1),
                                                                  Record, TRUE, nullptr, nullptr, nullptr)));
  EXPECT_EQ((std::vector<std::string>{"CTX:grow(CAD Structure,LEFT_TO_RIGHT,0,R1 R2,C1)", "W1:refresh", "W2:refresh"}),
            g_ExpandTreeLog);
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNodeOnSelection",
            Outcome(KDNExpandUtil::ExpandNeighborhoodOnNode(Tree("CTX", "P1", m_spW1), KDNIRepNode_var(), Record, FALSE,
                                                            nullptr, nullptr, nullptr)));

  // The checked answer is read into nodes with the context as its only start
  // object: a relation whose left end is neither the context nor an object
  // of the answer cannot be read, and the expansion fails before the graph
  // or a tree is touched.
  Answer("ExpandNeighborhood", "expandNeighborhood", E::Obj("C9", "CATPart") + E::Rel("R9", "P8", "C9"));
  const std::string Before = Snapshot();
  g_ExpandTreeLog.clear();
  EXPECT_NE("ok", Outcome(KDNExpandUtil::ExpandNeighborhoodOnNode(Tree("CTX", "P1", m_spW1), Tree("SEL", "P2", m_spW1),
                                                                  Record, FALSE, nullptr, nullptr, nullptr)));
  EXPECT_EQ(Before, Snapshot());
  EXPECT_EQ("<no node>", Entry("R9", "KdnExpandMode"));
  EXPECT_TRUE(g_ExpandTreeLog.empty());
  CheckInvariants("after the refused neighbourhood");
}

// With the BOM part structure the parts of the neighbourhood also get their
// CAD documents and those their structure; the caller's list of new object
// tree nodes ends with the context's tree node. An answer without a return
// text leaves the caller's text as it was.
TEST_F(GraphExpandTreeTest, WithTheBomPartStructureTheCadDocumentsFollow) {
  Session({{"UseBomPartStructure", "true"}});
  Answer("ExpandNeighborhood", "expandNeighborhood", E::Obj("C1", "Component") + E::Rel("B1", "P1", "C1", "Part BOM"));
  CATListValCATBaseUnknown_var ObjReps;
  CATUnicodeString usReturn = "before";
  const KDNExpDlgRelExpandInfo Record(Relation("Part BOM"), TRUE, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandNeighborhoodOnNode(Tree("CTX", "P1", m_spW1), Tree("SEL", "P2", m_spW1),
                                                                  Record, FALSE, &usReturn, nullptr, &ObjReps)));
  EXPECT_EQ("before", usReturn.ConvertToStdString());
  EXPECT_EQ((std::vector<std::string>{"CTX:grow(Part BOM,LEFT_TO_RIGHT,1,B1,C1)", "[+CTX CTX]:growAll(Part Document,1)",
                                      "[++CTX +CTX]:growAll(CAD Structure,1)"}),
            g_ExpandTreeLog);
  EXPECT_EQ("+CTX CTX", E::KeysOf(ObjReps));
  CheckInvariants("after the neighbourhood", "Part BOM");
}

}  // namespace kdn_graph_expand_tree_test
