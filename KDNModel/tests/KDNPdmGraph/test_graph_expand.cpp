// Relation expansion on PDM object nodes through the PDM peer: the request
// derived from the expansion record and the session's variant filter, the
// answer read into the graph with the objects at the far ends handed back,
// the several-node and the server-method expansions, what a failure leaves
// behind, and the expansions that fetch the BOM children of the CAD-to-BOM
// mapping records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNExpandUtil.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGraphExpandTestFixture.h"
#include "KDNInfoUtil.h"
#include "KDNSyncToBom.h"
#include "PsnToBom.h"

// The session object of the expansion tests that also counts the answers
// whose server messages were handed to the information list.
class KDNExpandMessagesGlobal : public KDNGVFakeGlobal {
  CATDeclareClass;

 public:
  HRESULT AddMessagesFromPdmToInfoListDialog(const CATIDOMDocument_var&, CATBoolean, CATBoolean) override {
    m_iShown++;
    return S_OK;
  }
  int m_iShown = 0;
};
CATImplementClass(KDNExpandMessagesGlobal, Implementation, KDNGVFakeGlobal, CATNull);

// The private steps of the expansion, for the tests.
class KDNExpandUtilTestAccess {
 public:
  static HRESULT GetRelationInfo(const KDNExpDlgRelExpandInfo& Info, CATUnicodeString* pusRelation,
                                 CATUnicodeString* pusRelationship, CATUnicodeString* pusDirection,
                                 CATUnicodeString* pusExpected, CATUnicodeString* pusInfo, unsigned char* pbMulti,
                                 CATUnicodeString* pusAdditional) {
    return KDNExpandUtil::GetRelationInfo(Info, pusRelation, pusRelationship, pusDirection, pusExpected, pusInfo,
                                          pbMulti, pusAdditional);
  }
  static HRESULT ExpandCore(const CATListValCATBaseUnknown_var& Sources, CATListValCATBaseUnknown_var* pObjects) {
    return KDNExpandUtil::ExpandRelationOnNodesInternal(Sources, "CAD Structure", "Children", "LEFT_TO_RIGHT", FALSE,
                                                        nullptr, pObjects, "", "", "", nullptr, FALSE, TRUE, TRUE);
  }
};

namespace kdn_graph_expand_node_test {

using kdn_graph_expand_test::GraphExpandTest;
using kdn_graph_expand_test::KeysOf;
using kdn_graph_expand_test::Obj;
using kdn_graph_expand_test::Rel;
using kdn_test::ErrorKey;
using kdn_test::Outcome;

class GraphExpandOnNodeTest : public GraphExpandTest {
 protected:
  void SetUp() override {
    GraphExpandTest::SetUp();
    Seed(Obj("P1", "CATProduct", {{"CatiaPartNumber", "PN-1"}}));
  }
  // The record of the relation: (relation, direction, multi-expand,
  // levels-set, levels).
  KDNExpDlgRelExpandInfo Record(const char* iClass, const char* iInfo, bool bLeftToRight, bool bMulti = false,
                                bool bLevelsSet = false, int iLevels = 0) {
    return KDNExpDlgRelExpandInfo(Relation(iClass, iInfo), bLeftToRight, bMulti, FALSE, FALSE, bLevelsSet, iLevels,
                                  FALSE);
  }
};

// What the request carries, row by row: the function, the relation,
// relationship, expected class and relation information (after the
// session's variant filter), and the additional information.
TEST_F(GraphExpandOnNodeTest, TheRequestCarriesTheRecordsRelationAndTheVariantFilter) {
  const std::string Resolution =
      "<settings><setting name=\"CadStructureConfigExpandWithResolution\" value=\"true\"/></settings>";
  struct Row {
    const char* pcName;
    const char* pcClass;
    const char* pcInfo;
    bool bLeftToRight, bMulti, bLevelsSet;
    int iLevels;
    bool bResolution;
    KDNSessionAttrs Session;
    const char* pcAction;       // and the function: the action with a small first letter
    const char* pcRelation;     // relation|relationship|expected class|relation information
    const char* pcInformation;  // the request's additional information ("-": none)
  } Rows[] = {
      // clang-format off
      {"one level left to right", "CAD Structure", "", true, false, false, 3, false, {},
       "Expand", "CAD Structure|Children||", "-"},
      {"levels set", "CAD Structure", "", true, false, true, 3, false, {},
       "Expand", "CAD Structure|Children||", "ExpandLevels=3"},
      {"multi-level request", "CAD Structure", "", true, true, false, 0, false, {},
       "MultiExpand", "CAD Structure|Children||", "-"},
      {"right to left: the first left object class", "CAD Structure", "", false, false, false, 0, false, {},
       "Expand", "CAD Structure|Where Used|CATProduct|", "-"},
      {"right to left without left object class", "Part Document", "", false, false, false, 0, false, {},
       "Expand", "Part Document|Parts||", "-"},
      {"a mode without BOM: unchanged", "CAD Structure", "Current", true, false, false, 0, false, {},
       "Expand", "CAD Structure|Children||Current", "-"},
      {"BOM and variant expansion: the condition", "CAD Structure", "Current", true, false, false, 0, false,
       {{"UseBomPartStructure", "true"}, {"UseCadStructureVariantExpand", "true"}, {"VariantFilterCondition", "C"}},
       "Expand", "CAD Structure|Children||C", "-"},
      {"BOM and variant expansion, no condition: nothing", "CAD Structure", "Current", true, false, false, 0, false,
       {{"UseBomPartStructure", "true"}, {"UseCadStructureVariantExpand", "true"}},
       "Expand", "CAD Structure|Children||", "-"},
      {"resolution, empty mode: condition and bar", "CAD Structure", "", true, false, false, 0, true,
       {{"UseCadStructureVariantExpand", "true"}, {"VariantFilterCondition", "C"}},
       "Expand", "CAD Structure|Children||C|", "-"},
      {"resolution and a mode: condition, bar, mode", "CAD Structure", "Current", true, false, false, 0, true,
       {{"UseCadStructureVariantExpand", "true"}, {"VariantFilterCondition", "C"}},
       "Expand", "CAD Structure|Children||C|Current", "-"},
      {"resolution without variant expansion: the mode kept", "CAD Structure", "Current", true, false, false, 0, true,
       {{"VariantFilterCondition", "C"}},
       "Expand", "CAD Structure|Children||Current", "-"},
      {"an empty mode takes the condition also without variant expansion", "CAD Structure", "", true, false, false, 0,
       false, {{"VariantFilterCondition", "C"}},
       "Expand", "CAD Structure|Children||C", "-"},
      {"resolution, no condition: bar and mode", "CAD Structure", "Current", true, false, false, 0, true,
       {{"UseCadStructureVariantExpand", "true"}},
       "Expand", "CAD Structure|Children|||Current", "-"},
      // clang-format on
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    LoadSchema(kdn_graph_expand_test::ExpandSchemaXml(r.bResolution ? Resolution : ""));
    Session(r.Session);
    const std::string Function = std::string(1, static_cast<char>(r.pcAction[0] - 'A' + 'a')) + (r.pcAction + 1);
    // Left to right P1 -> C1; right to left PX -> P1.
    Answer(r.pcAction, Function,
           r.bLeftToRight ? Obj("C1", "CATPart") + Rel("R1", "P1", "C1", r.pcClass)
                          : Obj("PX", "CATProduct") + Rel("RX", "PX", "P1", r.pcClass));
    const size_t iBefore = Requests(r.pcAction).size();
    CATListValCATBaseUnknown_var Objects;
    ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandRelationOnNode(
                        ObjNode("P1"), Record(r.pcClass, r.pcInfo, r.bLeftToRight, r.bMulti, r.bLevelsSet, r.iLevels),
                        nullptr, &Objects, FALSE)));
    EXPECT_EQ(r.bLeftToRight ? "C1" : "PX", KeysOf(Objects));
    const std::vector<kdn_graph_expand_test::SentRequest> Sent = Requests(r.pcAction);
    ASSERT_EQ(iBefore + 1, Sent.size());
    EXPECT_EQ(Function, Sent.back().function);
    EXPECT_EQ(std::vector<std::string>{"P1/CATProduct"}, Sent.back().objects);
    EXPECT_EQ(r.pcRelation, Sent.back().relation);
    EXPECT_EQ(r.pcInformation, Sent.back().information);
    // The relation read records the mode it was expanded in, never the
    // variant filter condition sent with it.
    EXPECT_EQ(*r.pcInfo ? r.pcInfo : "AsSaved", Entry(r.bLeftToRight ? "R1" : "RX", "KdnExpandMode"));
  }
}

// The answer enters the graph: an object reached by two relations comes back
// twice in relation order, every relation read carries the mode it was
// expanded in (also one the server sent without KdnInfo), the return text
// reaches the caller only when there is one, and the lists hold this answer
// only.
TEST_F(GraphExpandOnNodeTest, TheAnswerEntersTheGraphAndTheFarEndsComeBackInRelationOrder) {
  Answer("Expand", "expand",
         Obj("C1", "CATPart") + Rel("R2", "P1", "C1") + Rel("R1", "P1", "C1", "CAD Structure", {}, false),
         "<return>2 found</return>");
  CATListValCATBaseUnknown_var Relations, Objects = kdn_test::ObjectList({CATBaseUnknown_var(Registered("P1"))});
  CATUnicodeString usReturn = "before";
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandRelationOnNode(ObjNode("P1"), Record("CAD Structure", "", true),
                                                              &Relations, &Objects, TRUE, &usReturn)));
  EXPECT_EQ("R2 R1", KeysOf(Relations));
  EXPECT_EQ("C1 C1", KeysOf(Objects));
  EXPECT_EQ("2 found", usReturn.ConvertToStdString());
  EXPECT_EQ("AsSaved", Entry("R1", "KdnExpandMode"));
  EXPECT_EQ("AsSaved", Entry("R2", "KdnExpandMode"));
  EXPECT_EQ("C1", RightOf("R1"));
  CATBoolean bAffected = FALSE;
  ASSERT_EQ(S_OK, Registered("R1")->IsAffectedByCurrentAction(&bAffected));
  EXPECT_TRUE(bAffected);
  CheckInvariants("after the expansion");

  // An answer without relations and without return text: empty lists, the
  // caller's text kept.
  Answer("Expand", "expand", "");
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandRelationOnNode(ObjNode("P1"), Record("CAD Structure", "", true),
                                                              &Relations, &Objects, FALSE, &usReturn)));
  EXPECT_EQ(0, Relations.Size());
  EXPECT_EQ(0, Objects.Size());
  EXPECT_EQ("2 found", usReturn.ConvertToStdString());
  CheckInvariants("after the empty answer");
}

// The caller's hide flag decides whether the server's messages of the answer
// reach the information list, on one node and on several.
TEST_F(GraphExpandOnNodeTest, TheHideFlagDecidesWhetherTheServersMessagesAreShown) {
  KDNExpandMessagesGlobal* pGlobal = new KDNExpandMessagesGlobal;
  pGlobal->m_spPdmNodeCont = m_spCont;
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pGlobal);
  const CATListValCATBaseUnknown_var Sources = kdn_test::ObjectList({CATBaseUnknown_var(ObjNode("P1"))});
  for (const bool bHide : {true, false}) {
    SCOPED_TRACE(bHide ? "hidden" : "shown");
    pGlobal->m_iShown = 0;
    Answer("Expand", "expand", Obj("C1", "CATPart") + Rel("R1", "P1", "C1"));
    CATListValCATBaseUnknown_var Relations, Objects;
    ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandRelationOnNode(ObjNode("P1"), Record("CAD Structure", "", true),
                                                                &Relations, &Objects, bHide, nullptr)));
    ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandRelationOnMultipleNodes(
                        Sources, Record("CAD Structure", "", true), &Relations, &Objects, nullptr, bHide, "", FALSE)));
    EXPECT_EQ(bHide ? 0 : 2, pGlobal->m_iShown);
  }
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
  pGlobal->Release();
}

// Failures: arguments and record checked before anything is sent; a server
// fault reaches the caller as the server's error with the graph untouched.
TEST_F(GraphExpandOnNodeTest, FailuresBeforeTheAnswerLeaveTheGraphUntouched) {
  Answer("Expand", "expand", Obj("C1", "CATPart") + Rel("R1", "P1", "C1"));
  const std::string Before = Snapshot();
  CATListValCATBaseUnknown_var Objects;
  struct Row {
    const char* pcName;
    HRESULT hr;
    const char* pcOutcome;
  } Rows[] = {
      {"null node",
       KDNExpandUtil::ExpandRelationOnNode(KDNIPdmObjNode_var(), Record("CAD Structure", "", true), nullptr, &Objects,
                                           FALSE),
       "NoInterfaceERR_1002 spIPdmObjNode"},
      {"no object list",
       KDNExpandUtil::ExpandRelationOnNode(ObjNode("P1"), Record("CAD Structure", "", true), nullptr, nullptr, FALSE),
       "AssertionFailedERR_1003 pExpandedPdmObjNodes != NULL"},
      {"record without relation",
       KDNExpandUtil::ExpandRelationOnNode(ObjNode("P1"), KDNExpDlgRelExpandInfo(), nullptr, &Objects, FALSE),
       "AssertionFailedERR_1003 pSchemaRelation != NULL"},
      {"no relationship in that direction",
       KDNExpandUtil::ExpandRelationOnNode(ObjNode("P1"), Record("Part BOM", "", false), nullptr, &Objects, FALSE),
       "AssertionFailedERR_1003 pSchemaRelationship != NULL"},
  };
  for (const Row& r : Rows) EXPECT_EQ(r.pcOutcome, Outcome(r.hr)) << r.pcName;
  EXPECT_EQ(0, CallCount());

  m_pPeer->SetControl("[Expand]\nfault = Item not found\n");
  const HRESULT hr =
      KDNExpandUtil::ExpandRelationOnNode(ObjNode("P1"), Record("CAD Structure", "", true), nullptr, &Objects, FALSE);
  EXPECT_EQ("KDNMessageUtil.XmlResponse_1004", ErrorKey(hr));
  EXPECT_EQ(Before, Snapshot());
}

// The derived values: only the outputs asked for are written; the
// additional information is appended to.
TEST_F(GraphExpandOnNodeTest, TheDerivedValuesFillOnlyTheOutputsGiven) {
  CATUnicodeString usRelation, usRelationship, usDirection, usExpected = "keep", usInfo, usAdditional = "A;";
  unsigned char bMulti = FALSE;
  ASSERT_EQ("ok", Outcome(KDNExpandUtilTestAccess::GetRelationInfo(
                      Record("CAD Structure", "Current", true, true, true, 12), &usRelation, &usRelationship,
                      &usDirection, &usExpected, &usInfo, &bMulti, &usAdditional)));
  EXPECT_EQ("CAD Structure", usRelation.ConvertToStdString());
  EXPECT_EQ("Children", usRelationship.ConvertToStdString());
  EXPECT_EQ("LEFT_TO_RIGHT", usDirection.ConvertToStdString());
  EXPECT_EQ("keep", usExpected.ConvertToStdString());  // left to right: never written
  EXPECT_EQ("Current", usInfo.ConvertToStdString());
  EXPECT_TRUE(bMulti);
  EXPECT_EQ("A;ExpandLevels=12", usAdditional.ConvertToStdString());
  EXPECT_EQ("ok", Outcome(KDNExpandUtilTestAccess::GetRelationInfo(Record("CAD Structure", "", false), nullptr, nullptr,
                                                                   &usDirection, nullptr, nullptr, nullptr, nullptr)));
  EXPECT_EQ("RIGHT_TO_LEFT", usDirection.ConvertToStdString());
}

// Several start nodes in one request (one object each), the caller's
// expected class and request kind, no expand-mode check and no variant
// filter; the lists hold everything read. An empty start list sends nothing,
// except to the core, which refuses it.
TEST_F(GraphExpandOnNodeTest, SeveralNodesGoInOneRequestWithoutCheckOrFilter) {
  Seed(Obj("P2", "CATProduct"));
  Session({{"UseBomPartStructure", "true"}, {"UseCadStructureVariantExpand", "true"}, {"VariantFilterCondition", "C"}});
  Answer("MultiExpand", "multiExpand",
         Obj("C1", "CATPart") + Obj("C2", "CATPart") + Rel("R1", "P1", "C1") + Rel("R2", "P2", "C2"));
  const CATListValCATBaseUnknown_var Sources =
      kdn_test::ObjectList({CATBaseUnknown_var(ObjNode("P1")), CATBaseUnknown_var(ObjNode("P2"))});
  CATListValCATBaseUnknown_var Relations, Objects = Sources;
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandRelationOnMultipleNodes(
                      Sources, Record("CAD Structure", "Current", false), &Relations, &Objects, nullptr, FALSE,
                      "Override", TRUE)));
  EXPECT_EQ("C1 C2", KeysOf(Objects));
  EXPECT_EQ("R1 R2", KeysOf(Relations));
  const auto Sent = Requests("MultiExpand");
  ASSERT_EQ(1u, Sent.size());
  EXPECT_EQ((std::vector<std::string>{"P1/CATProduct", "P2/CATProduct"}), Sent[0].objects);
  EXPECT_EQ("CAD Structure|Where Used|Override|Current", Sent[0].relation);
  EXPECT_EQ("<missing>", Entry("R1", "KdnExpandMode"));
  CheckInvariants("after the expansion of two nodes");

  const int iCalls = CallCount();
  const CATListValCATBaseUnknown_var None;
  EXPECT_EQ("ok", Outcome(KDNExpandUtil::ExpandRelationOnMultipleNodes(
                      None, Record("CAD Structure", "", true), &Relations, &Objects, nullptr, FALSE, "", FALSE)));
  EXPECT_EQ("ok", Outcome(KDNExpandUtil::ExpandWithCustomExpandByCusMethod(None, "m", &Relations, &Objects)));
  EXPECT_EQ("C1 C2", KeysOf(Objects));
  EXPECT_EQ("AssertionFailedERR_1003 ExpandSourcePdmObjNodes.Size() > 0",
            Outcome(KDNExpandUtilTestAccess::ExpandCore(None, &Objects)));
  EXPECT_EQ(iCalls, CallCount());
}

// The server method's own expansion: its name in place of the additional
// information, the lists replaced by what was read.
TEST_F(GraphExpandOnNodeTest, TheServerMethodExpansionNamesTheMethod) {
  Answer("CustomExpandByCusMethod", "customExpandByCusMethod",
         Obj("D1", "Document") + Rel("RD", "P1", "D1", "Part Document"));
  CATListValCATBaseUnknown_var Relations = kdn_test::ObjectList({CATBaseUnknown_var(Registered("P1"))}), Objects;
  const CATListValCATBaseUnknown_var Sources = kdn_test::ObjectList({CATBaseUnknown_var(ObjNode("P1"))});
  ASSERT_EQ("ok",
            Outcome(KDNExpandUtil::ExpandWithCustomExpandByCusMethod(Sources, "kdn_MyExpand", &Relations, &Objects)));
  EXPECT_EQ("RD", KeysOf(Relations));
  EXPECT_EQ("D1", KeysOf(Objects));
  const auto Sent = Requests("CustomExpandByCusMethod");
  ASSERT_EQ(1u, Sent.size());
  EXPECT_EQ("customExpandByCusMethod", Sent[0].function);
  EXPECT_EQ("kdn_MyExpand", Sent[0].information);
  CheckInvariants("after the server method", "Part Document");

  // An answer that brings nothing (not even a function element) leaves both
  // ways of expanding several nodes with empty lists, not with what the
  // lists held before.
  const std::string Nothing = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response/>";
  m_pPeer->SetResponse("CustomExpandByCusMethod", Nothing);
  ASSERT_EQ("ok",
            Outcome(KDNExpandUtil::ExpandWithCustomExpandByCusMethod(Sources, "kdn_MyExpand", &Relations, &Objects)));
  EXPECT_EQ("", KeysOf(Relations));
  EXPECT_EQ("", KeysOf(Objects));
  Relations = Sources;
  Objects = Sources;
  m_pPeer->SetResponse("Expand", Nothing);
  ASSERT_EQ("ok", Outcome(KDNExpandUtil::ExpandRelationOnMultipleNodes(
                      Sources, Record("CAD Structure", "", true), &Relations, &Objects, nullptr, FALSE, "", FALSE)));
  EXPECT_EQ("", KeysOf(Relations));
  EXPECT_EQ("", KeysOf(Objects));

  // An answer the graph cannot take (an object without its key) fails both,
  // and the lists keep what they held.
  Answer("CustomExpandByCusMethod", "customExpandByCusMethod", Obj("", "Document"));
  Answer("Expand", "expand", Obj("", "CATPart"));
  for (const bool bServerMethod : {true, false}) {
    SCOPED_TRACE(bServerMethod ? "server method" : "several nodes");
    Relations = Sources;
    Objects = Sources;
    const HRESULT hr = bServerMethod ? KDNExpandUtil::ExpandWithCustomExpandByCusMethod(Sources, "kdn_MyExpand",
                                                                                        &Relations, &Objects)
                                     : KDNExpandUtil::ExpandRelationOnMultipleNodes(
                                           Sources, Record("CAD Structure", "", true), &Relations, &Objects, nullptr,
                                           FALSE, "", FALSE);
    EXPECT_NE("ok", Outcome(hr));
    EXPECT_EQ("P1", KeysOf(Relations));
    EXPECT_EQ("P1", KeysOf(Objects));
  }
}

// The BOM children of the CAD-to-BOM mapping records come from expansions of
// the session's BOM part-structure relation: one request for one record,
// one for a whole set, or the session's server method for the set; a part
// whose class has no sub-parts is asked for nothing.
class GraphExpandBomChildrenTest : public GraphExpandOnNodeTest {
 protected:
  void SetUp() override {
    GraphExpandOnNodeTest::SetUp();
    Session({{"UseBomPartStructure", "true"}, {"BomPartStructRelType", "Part BOM"}});
    Seed(Obj("PA", "Assembly") + Obj("PB", "Assembly") + Obj("PC", "Component"));
  }
  // "expanded: parts / relations" of a record.
  static std::string BomOf(const PsnToBom& Record) {
    return std::string(Record.GetParBomExpanded() ? "expanded: " : "not expanded: ") +
           KeysOf(Record.GetPartBomChildNodesList()) + " / " + KeysOf(Record.GetPartBomChildRelationsList());
  }
  static CATListValCATUnicodeString Part(const char* iKey) {
    CATListValCATUnicodeString Keys;
    Keys.Append(iKey);
    return Keys;
  }
};

TEST_F(GraphExpandBomChildrenTest, OneRecordIsExpandedOnceAlongThePartBom) {
  Answer("Expand", "expand",
         Obj("C1", "Component") + Obj("C2", "Component") + Rel("R1", "PA", "C1", "Part BOM") +
             Rel("R2", "PA", "C2", "Part BOM") + Rel("R3", "PA", "C2", "Part BOM"));
  PsnToBom Record(CATIProduct_var(), Part("PA"));
  ASSERT_EQ("ok", Outcome(Record.FetchBomChildrenFromPdm()));
  EXPECT_EQ("expanded: C1 C2 / R1 R2 R3", BomOf(Record)) << "a part twice in the BOM is one child";
  const auto Sent = Requests("Expand");
  ASSERT_EQ(1u, Sent.size());
  EXPECT_EQ((std::vector<std::string>{"PA/Assembly"}), Sent[0].objects);
  EXPECT_EQ("Part BOM|Sub Parts||", Sent[0].relation);
  // Expanded: not asked again; a part without sub-parts: nothing to ask.
  const int iCalls = CallCount();
  EXPECT_EQ("ok", Outcome(Record.FetchBomChildrenFromPdm()));
  PsnToBom Component(CATIProduct_var(), Part("PC"));
  EXPECT_EQ("ok", Outcome(Component.FetchBomChildrenFromPdm()));
  EXPECT_EQ("not expanded:  / ", BomOf(Component));
  PsnToBom Unknown(CATIProduct_var(), Part("PZ"));
  EXPECT_EQ("fail", Outcome(Unknown.FetchBomChildrenFromPdm()));
  EXPECT_EQ(iCalls, CallCount());
}

TEST_F(GraphExpandBomChildrenTest, ASetIsExpandedInOneRequestOrByTheSessionsMethod) {
  Answer("Expand", "expand",
         Obj("C1", "Component") + Obj("C2", "Component") + Rel("R1", "PA", "C1", "Part BOM") +
             Rel("R2", "PB", "C2", "Part BOM"));
  PsnToBom First(CATIProduct_var(), Part("PA")), Second(CATIProduct_var(), Part("PB")),
      Component(CATIProduct_var(), Part("PC"));
  CATListPtrPsnToBom Records;
  for (PsnToBom* pRecord : {&First, &Second, &Component}) Records.Append(pRecord);
  unsigned char bRequestSent = 0;
  ASSERT_EQ("ok", Outcome(g_KDNSyncToBom.FetchBomChildrenFromPdmSet(Records, 1, &bRequestSent)));
  EXPECT_TRUE(bRequestSent);
  EXPECT_EQ("expanded: C1 / R1", BomOf(First));
  EXPECT_EQ("expanded: C2 / R2", BomOf(Second));
  EXPECT_EQ("expanded:  / ", BomOf(Component)) << "considered with the others, it has no BOM";
  const auto Sent = Requests("Expand");
  ASSERT_EQ(1u, Sent.size());
  EXPECT_EQ((std::vector<std::string>{"PA/Assembly", "PB/Assembly"}), Sent[0].objects);
  EXPECT_EQ("Part BOM|Sub Parts||", Sent[0].relation);
  // All expanded: only the records not expanded yet are asked for.
  EXPECT_EQ("ok", Outcome(g_KDNSyncToBom.FetchBomChildrenFromPdmSet(Records, 1, &bRequestSent)));
  EXPECT_FALSE(bRequestSent);

  // Asked again regardless, through the session's server method.
  Session({{"UseBomPartStructure", "true"}, {"BomPartStructRelType", "Part BOM"},
           {"SyncToBomExpandPartBomMethod", "kdn_PartBom"}});
  Answer("CustomExpandByCusMethod", "customExpandByCusMethod",
         Obj("C3", "Component") + Rel("R4", "PB", "C3", "Part BOM"));
  ASSERT_EQ("ok", Outcome(g_KDNSyncToBom.FetchBomChildrenFromPdmSet(Records, 0, &bRequestSent)));
  EXPECT_TRUE(bRequestSent);
  EXPECT_EQ("expanded:  / ", BomOf(First));
  EXPECT_EQ("expanded: C3 / R4", BomOf(Second));
  const auto ByMethod = Requests("CustomExpandByCusMethod");
  ASSERT_EQ(1u, ByMethod.size());
  EXPECT_EQ("kdn_PartBom", ByMethod[0].information);
  EXPECT_EQ(1u, Requests("Expand").size());
}

// Whether a drawing uses a product, when no PDM window tells: one
// right-to-left expansion of the document-to-drawing relation per question,
// answered by the classes of the objects at its left ends.
TEST_F(GraphExpandOnNodeTest, WhetherADrawingUsesAProductIsAskedOfTheServerWhenNoWindowShowsIt) {
  LoadSchema(kdn_graph_expand_test::ExpandSchemaXml(
      "<object name=\"CATDrawing\" displayName=\"CATDrawing\" icon=\"I_Kdn\"/>"
      "<relation name=\"Drawing Link\" displayName=\"Drawing Link\" icon=\"I_KdnDrw\" createAllowed=\"true\" "
      "expandAllowed=\"true\"><leftObject name=\"CATDrawing\"/><rightObject name=\"CATProduct\"/>"
      "<leftToRightRelationship name=\"Drawn\"/><rightToLeftRelationship name=\"Drawings\"/></relation>"));
  Session({{"CatiaDocToDrwRelType", "Drawing Link"}});
  struct Row {
    const char *name, *answer;
    unsigned char expected;
  } const Rows[] = {
      {"a drawing at the left end", "D1/CATDrawing", TRUE},
      {"no drawing at the left end", "Q1/CATProduct", FALSE},
  };
  size_t iSent = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    const std::string Answered = r.answer;
    const std::string Key = Answered.substr(0, Answered.find('/')), Class = Answered.substr(Answered.find('/') + 1);
    Answer("Expand", "expand", Obj(Key, Class) + Rel("L-" + Key, Key, "P1", "Drawing Link"));
    unsigned char bUsed = 7;
    ASSERT_EQ("ok", Outcome(KDNInfoUtil::IsExisting2DCatProduct(Registered("P1"), &bUsed)));
    EXPECT_EQ(r.expected, bUsed);
    const std::vector<kdn_graph_expand_test::SentRequest> Sent = Requests("Expand");
    ASSERT_EQ(iSent + 1, Sent.size()) << "one request per question";
    EXPECT_EQ(0u, Sent.back().relation.find("Drawing Link|Drawings|")) << Sent.back().relation;
    iSent = Sent.size();
  }
}

}  // namespace kdn_graph_expand_node_test
