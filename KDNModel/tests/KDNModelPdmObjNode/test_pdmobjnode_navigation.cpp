// PDM object nodes: the class value, navigation over the relation nodes
// (derived relation classes, class and newest-version filters, broken
// relations), the root test, the adjacent relation nodes and their removal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATMsgCatalog.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNModelPdmTestSupport.h"
#include "KDNModelTestSupport.h"
#include "KDNNodesToRetrieve.h"
#include "KDNTestSupport.h"

using kdn_model_pdm_test::AttrXml;
using kdn_model_pdm_test::Join;
using kdn_model_pdm_test::KdnInfoXml;
using kdn_model_pdm_test::MakeObject;
using kdn_model_pdm_test::MakeRelation;
using kdn_model_pdm_test::Stamp;
using kdn_model_test::Keys;
using kdn_test::Narrow;
using kdn_test::Outcome;

namespace {

const KDNNodesToRetrieve kNavAll = ALL_NODES;

// A part with right relations of several classes, each to its own object:
//   R1 "Part BOM" -> C1 (Component)       R2 "Part BOM" -> D1 (Document)
//   R3 "Alt BOM" (parent class "Part BOM") -> C2
//   R4 "Part BOM Special" -> C3           R5 "Part Document" -> D2
//   R6 "PartRelation" -> C4
class PdmObjNavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_spPart = MakeObject("P", "Assembly");
    struct Link {
      const char* rel;
      const char* relClass;
      const char* extra;
      const char* obj;
      const char* objClass;
    } Links[] = {
        {"R1", "Part BOM", "", "C1", "Component"},   {"R2", "Part BOM", "", "D1", "Document"},
        {"R3", "Alt BOM", "<parentClasses><class>Part BOM</class></parentClasses>", "C2", "Component"},
        {"R4", "Part BOM Special", "", "C3", "Component"}, {"R5", "Part Document", "", "D2", "Document"},
        {"R6", "PartRelation", "", "C4", "Component"},
    };
    m_Nodes.push_back(m_spPart);
    for (const Link& l : Links) {
      CATBaseUnknown_var spRel = MakeRelation(l.rel, l.relClass, l.extra);
      CATBaseUnknown_var spObj = MakeObject(l.obj, l.objClass);
      Join(m_spPart, spRel, spObj);
      m_Nodes.push_back(spRel);
      m_Nodes.push_back(spObj);
    }
  }
  void TearDown() override {
    for (const CATBaseUnknown_var& spNode : m_Nodes) KDNINodeRelations_var(spNode)->RemoveAllRels(NULL);
  }
  CATBaseUnknown_var Node(const char* iKey) {
    for (const CATBaseUnknown_var& spNode : m_Nodes)
      if (kdn_model_test::KeyOf(spNode) == iKey) return spNode;
    return NULL_var;
  }

  kdn_current_schema_test::CurrentSchema m_Schema{kdn_model_pdm_test::PdmSchemaXml()};
  CATBaseUnknown_var m_spPart;
  std::vector<CATBaseUnknown_var> m_Nodes;
};

}  // namespace

// Relation classes: the class asked for, the classes holding it as whole
// words, those naming it as a parent class; never a mere substring.
TEST_F(PdmObjNavigationTest, RightNodesByRelationClass) {
  struct Case {
    const char* relationClass;
    CATBoolean withParentClasses;
    std::vector<std::string> expected;  // class filter
    bool withObjects;
    const char* rels;
    const char* objs;
  } Cases[] = {
      {"Part BOM", FALSE, {}, true, "R1|R2", "C1|D1"},
      {"Part BOM", TRUE, {}, true, "R1|R2|R3|R4", "C1|D1|C2|C3"},
      {"Part BOM", TRUE, {"Component"}, true, "R1|R3|R4", "C1|C2|C3"},
      {"Part BOM", FALSE, {"Component"}, false, "R1|R2", ""},
      {"Part BOM", TRUE, {"Component"}, false, "R1|R3|R4", ""},
      {"BOM", TRUE, {}, true, "R1|R2|R3|R4", "C1|D1|C2|C3"},
      {"Part", TRUE, {}, true, "R1|R2|R4|R5", "C1|D1|C3|D2"},
      {"BOM Part", TRUE, {}, true, "", ""},
      {"Rel", TRUE, {}, true, "", ""},
      {"Relation", TRUE, {}, true, "", ""},
      {"PartRelation", TRUE, {}, true, "R6", "C4"},
      {"Unknown", FALSE, {}, true, "", ""},
  };
  KDNIPdmObjNode_var spPart(m_spPart);
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.relationClass) + (c.withParentClasses ? " with parents" : "") + " filter " +
                 std::to_string(c.expected.size()) + (c.withObjects ? " with objects" : ""));
    CATListValCATBaseUnknown_var Rels, Objs;
    Rels.Append(m_spPart);  // refilled, not appended to
    const CATListValCATUnicodeString Expected = kdn_test::ListOf(c.expected);
    const CATBoolean bNewest = FALSE;
    ASSERT_EQ(Outcome(spPart->GetRightNodes(c.relationClass, &Rels, c.withObjects ? &Objs : NULL, kNavAll,
                                            c.withParentClasses, Expected, bNewest)),
              "ok");
    EXPECT_EQ(Keys(Rels), c.rels);
    EXPECT_EQ(Keys(Objs), c.objs);
  }
  // The left side from a child.
  CATListValCATBaseUnknown_var Rels, Objs;
  ASSERT_EQ(KDNIPdmObjNode_var(Node("C2"))
                ->GetLeftNodes("Part BOM", &Rels, &Objs, kNavAll, TRUE, CATListValCATUnicodeString(), FALSE),
            S_OK);
  EXPECT_EQ(Keys(Rels) + "/" + Keys(Objs), "R3/P");
}

// A relation without exactly one object at its far end is a failure, not an
// empty answer; both lists come back empty.
TEST_F(PdmObjNavigationTest, ABrokenRelationIsAFailure) {
  CATBaseUnknown_var spDangling = MakeRelation("R7", "Part BOM");
  Join(m_spPart, spDangling, NULL_var);
  m_Nodes.push_back(spDangling);
  KDNIPdmObjNode_var spPart(m_spPart);
  for (int iCase = 0; iCase < 3; iCase++) {
    SCOPED_TRACE(iCase);
    CATListValCATBaseUnknown_var Rels, Objs;
    Rels.Append(m_spPart);
    Objs.Append(m_spPart);
    const CATBoolean bWithParentClasses = iCase == 2 ? TRUE : FALSE;
    const HRESULT hr = spPart->GetRightNodes("Part BOM", &Rels, iCase == 1 ? NULL : &Objs, kNavAll,
                                             bWithParentClasses, CATListValCATUnicodeString(), FALSE);
    EXPECT_EQ(Outcome(hr), kdn_test::kAssertionFailed + "FarEnds.Size() == 1");
    EXPECT_EQ(Rels.Size(), 0);
    if (iCase != 1) {
      EXPECT_EQ(Objs.Size(), 0);
    }
  }
  // The part's adjacent relations, as its request XML lists them, are as
  // broken.
  CATListValCATBaseUnknown_var Adjacent;
  EXPECT_EQ(Outcome(spPart->RetrieveAdjacentRelationNodes(&Adjacent, 1)),
            kdn_test::kAssertionFailed + "FarEnds.Size() == 1");
  // A second object at the far end is as broken.
  KDNINodeRelations_var(spDangling)->AddRightNode("Part BOM", Node("C1"), static_cast<KDNPlaceToAdd>(1), TRUE);
  KDNINodeRelations_var(spDangling)->AddRightNode("Part BOM", Node("C2"), static_cast<KDNPlaceToAdd>(1), TRUE);
  CATListValCATBaseUnknown_var Rels;
  EXPECT_TRUE(FAILED(spPart->GetRightNodes("Part BOM", &Rels, NULL, kNavAll, FALSE, CATListValCATUnicodeString(), FALSE)));
}

// The newest version of each file stays (numeric versions compared as
// numbers: "10" is newer than "9"), with its relation; without the object
// list nothing is filtered.
TEST(PdmObjNewestVersions, OnlyTheNewestVersionOfEachFileStays) {
  kdn_current_schema_test::CurrentSchema Schema(kdn_model_pdm_test::PdmSchemaXml());
  CATBaseUnknown_var spPart = MakeObject("P", "Assembly");
  struct File {
    const char* key;
    const char* file;
    const char* version;
  } Files[] = {{"V1", "F1", "1"}, {"V2", "F1", "2"}, {"V3", "F1", "2"}, {"W9", "F2", "9"}, {"W10", "F2", "10"}};
  std::vector<CATBaseUnknown_var> Nodes = {spPart};
  for (const File& f : Files) {
    CATBaseUnknown_var spRel = MakeRelation(std::string("R") + f.key, "Part Document");
    CATBaseUnknown_var spObj =
        MakeObject(f.key, "Document", KdnInfoXml({{"KdnPdmFileObjInfo", f.file}, {"KdnVersion", f.version}}));
    Join(spPart, spRel, spObj);
    Nodes.push_back(spRel);
    Nodes.push_back(spObj);
  }
  CATListValCATBaseUnknown_var Rels, Objs;
  const CATBoolean bNewest = TRUE;
  ASSERT_EQ(KDNIPdmObjNode_var(spPart)->GetRightNodes("Part Document", &Rels, &Objs, kNavAll, FALSE,
                                                      CATListValCATUnicodeString(), bNewest),
            S_OK);
  EXPECT_EQ(Keys(Objs), "V2|V3|W10");
  EXPECT_EQ(Keys(Rels), "RV2|RV3|RW10");
  ASSERT_EQ(KDNIPdmObjNode_var(spPart)->GetRightNodes("Part Document", &Rels, NULL, kNavAll, FALSE,
                                                      CATListValCATUnicodeString(), bNewest),
            S_OK);
  EXPECT_EQ(Rels.Size(), 5);
  for (const CATBaseUnknown_var& spNode : Nodes) KDNINodeRelations_var(spNode)->RemoveAllRels(NULL);
}

// A root has no left relation stamped by the same or a later action.
TEST_F(PdmObjNavigationTest, RootsByStamps) {
  struct Case {
    int objectStamp, relationStamp;
    CATBoolean root;
  } Cases[] = {{5, 3, TRUE}, {5, 5, FALSE}, {5, 7, FALSE}, {0, 0, FALSE}};
  CATBoolean bRoot = FALSE;
  ASSERT_EQ(KDNIPdmObjNode_var(m_spPart)->IsPdmRootNode(&bRoot), S_OK);
  EXPECT_TRUE(bRoot) << "no left relation";
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::to_string(c.objectStamp) + "/" + std::to_string(c.relationStamp));
    Stamp({Node("C1")}, c.objectStamp);
    Stamp({Node("R1")}, c.relationStamp);
    ASSERT_EQ(KDNIPdmObjNode_var(Node("C1"))->IsPdmRootNode(&bRoot), S_OK);
    EXPECT_EQ(bRoot, c.root);
  }
  EXPECT_EQ(Outcome(KDNIPdmObjNode_var(m_spPart)->IsPdmRootNode(NULL)),
            kdn_test::kAssertionFailed + "pbIsPdmRootNode != NULL");
}

// Over several left lists: every left node counts but the tree nodes under
// "PdmToRep", and the first one as new as the object decides. A left node
// that is no PDM node fails the test, unless a node before it decided.
TEST_F(PdmObjNavigationTest, RootsOverSeveralLeftLists) {
  // C1's left: "Part BOM" R1|R7, "PdmToRep" T, "Part Document" R8, "Other" N.
  CATBaseUnknown_var spR7 = MakeRelation("R7", "Part BOM");
  CATBaseUnknown_var spR8 = MakeRelation("R8", "Part Document");
  CATBaseUnknown_var spTree = kdn_model_test::MakeKeyedNode("KDNNode", "T");
  CATBaseUnknown_var spOther = kdn_model_test::MakeKeyedNode("KDNNode", "N");
  m_Nodes.insert(m_Nodes.end(), {spR7, spR8, spTree, spOther});
  const KDNPlaceToAdd AtEnd = static_cast<KDNPlaceToAdd>(1);
  KDNINodeRelations_var spC1(Node("C1"));
  Join(m_spPart, spR7, Node("C1"));
  ASSERT_EQ(spC1->AddLeftNode("PdmToRep", spTree, AtEnd, TRUE), S_OK);
  Join(m_spPart, spR8, Node("C1"));
  ASSERT_EQ(spC1->AddLeftNode("Other", spOther, AtEnd, TRUE), S_OK);
  ASSERT_EQ(kdn_model_test::LeftKeys(Node("C1"), "Part BOM"), "R1|R7");
  Stamp({Node("C1")}, 5);
  struct Case {
    int r1, r7, r8;
    bool other;  // N still linked (once taken away, "Other" stays empty)
    const char* outcome;
  } Cases[] = {
      {3, 5, 3, true, "no root"},  // the second node of a list
      {3, 3, 8, true, "no root"},  // a later list
      {5, 3, 3, true, "no root"},  // decided before N is reached
      {3, 3, 3, true, "NoInterfaceERR_1002 spIPdmNodeOnLeftNode"},
      {3, 3, 3, false, "root"},
  };
  bool bOtherLinked = true;
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::to_string(c.r1) + "/" + std::to_string(c.r7) + "/" + std::to_string(c.r8) +
                 (c.other ? " with N" : ""));
    Stamp({Node("R1")}, c.r1);
    Stamp({spR7}, c.r7);
    Stamp({spR8}, c.r8);
    if (bOtherLinked && !c.other) {
      ASSERT_EQ(spC1->RemoveLeftNode("Other", spOther), S_OK);
      bOtherLinked = false;
    }
    CATBoolean bRoot = FALSE;
    const std::string Got = Outcome(KDNIPdmObjNode_var(Node("C1"))->IsPdmRootNode(&bRoot));
    EXPECT_EQ(Got == "ok" ? (bRoot ? "root" : "no root") : Got, c.outcome);
  }
}

// Each adjacent relation node once, the relations of each name followed by
// those of the classes derived from it (a relation of a derived class is no
// second time listed under its own name); the most recent ones per name.
TEST_F(PdmObjNavigationTest, AdjacentRelationNodesEachOnce) {
  // A class derived from "Part BOM" whose name comes last on the part.
  CATBaseUnknown_var spR8 = MakeRelation("R8", "Part BOM Extra");
  CATBaseUnknown_var spC5 = MakeObject("C5", "Component");
  Join(m_spPart, spR8, spC5);
  m_Nodes.insert(m_Nodes.end(), {spR8, spC5});
  Stamp({Node("R1")}, 1);
  Stamp({Node("R2")}, 2);
  CATListValCATBaseUnknown_var Adjacent;
  KDNIPdmObjNode_var spPart(m_spPart);
  struct Case {
    const char* node;
    int direction;
    const char* keys;
  } Cases[] = {
      {"P", 1, "R2|R3|R4|R8|R5|R6"}, {"P", 2, "R2|R3|R4|R8|R5|R6"}, {"P", 0, ""},
      {"C1", 0, "R1"},            {"C1", 2, "R1"},            {"P", 3, ""},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(std::string(c.node) + " " + std::to_string(c.direction));
    Adjacent.Append(m_spPart);
    ASSERT_EQ(Outcome(KDNIPdmObjNode_var(Node(c.node))->RetrieveAdjacentRelationNodes(&Adjacent, c.direction)), "ok");
    EXPECT_EQ(Keys(Adjacent), c.keys);
  }
}

// Removal takes every relation node away, whatever its stamp, each once, and
// hands the caller's flags on.
TEST_F(PdmObjNavigationTest, RemovalTakesEveryAdjacentRelationOnce) {
  KDNModelSessionContainer Session;
  Stamp({Node("R1")}, 1);
  Stamp({Node("R2")}, 2);
  const CATBoolean bFirst = TRUE, bSecond = FALSE;
  ASSERT_EQ(Outcome(KDNIPdmObjNode_var(m_spPart)->RemoveAllAdjacentPdmRelNodes(bFirst, bSecond)), "ok");
  EXPECT_EQ(Session.Container().m_Removed,
            (std::vector<std::string>{"R1 010", "R2 010", "R3 010", "R4 010", "R5 010", "R6 010"}));
  int iCount = -1;
  ASSERT_EQ(KDNINodeRelations_var(m_spPart)->GetRightRelationsCount(&iCount, FALSE), S_OK);
  EXPECT_EQ(iCount, 0);
  EXPECT_EQ(kdn_model_test::RelationBreaches(m_Nodes), "");
}

// The class value: the relevant base class the server reports, else the
// class attribute as stored (never a display text); the default root's own.
TEST(PdmObjClass, TheClassValueAsStored) {
  kdn_test::EnvGuard Env;
  Env.Set("CATMsgCatalogPath", kdn_test::SchemaFixtureDir() + ":" + kdn_test::SourceDir() + "/resources/msgcatalog");
  CATMsgCatalog::ResetCache();
  kdn_current_schema_test::CurrentSchema Schema(kdn_model_pdm_test::PdmSchemaXml(
      "<showDataSourceNlsValues value=\"true\"/>"
      "<dataSource name=\"Classes\" type=\"ValueList\"><value name=\"blank\" displayName=\"K_Blank\"/></dataSource>"
      "<attribute name=\"itemtype\" displayName=\"Type\" dataSource=\"Classes\"/>"));
  struct Case {
    const char* key;
    const char* itemtype;
    const char* extra;
    const char* outcome;
  } Cases[] = {
      {"P1", "blank", "", "ok blank itemtype"},
      {"P2", "blank", "KdnRelevantBaseClass", "ok Assembly itemtype"},
      {"P3", "", "", "fail untouched itemtype"},
      {"DEFAULT_ROOT_NODE", "", "", "ok DEFAULT_ROOT_NODE itemtype"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.key);
    const std::string Extra = *c.extra ? KdnInfoXml({{c.extra, "Assembly"}}) : "";
    KDNIPdmObjNode_var spNode(MakeObject(c.key, c.itemtype, Extra));
    CATUnicodeString usValue = "untouched", usName;
    const HRESULT hr = spNode->GetClassAttr(&usValue, &usName);
    EXPECT_EQ(Outcome(hr) + " " + Narrow(usValue) + " " + Narrow(usName), c.outcome);
  }
  EXPECT_EQ(Outcome(KDNIPdmObjNode_var(MakeObject("P", "x"))->GetClassAttr(NULL, NULL)),
            kdn_test::kAssertionFailed + "pusAttrValue != NULL");
}

// The right relations that hold a related node in the role, with the nodes.
TEST_F(PdmObjNavigationTest, RightRelationsWithRelatedNodes) {
  ASSERT_EQ(KDNIPdmRelNode_var(Node("R3"))->SetRelatedNode("AsSavedNodeGen", KDNIPdmNode_var(Node("D2"))), S_OK);
  ASSERT_EQ(KDNIPdmRelNode_var(Node("R1"))->SetRelatedNode("AsSavedNodeGen", KDNIPdmNode_var(Node("D1"))), S_OK);
  CATListValCATBaseUnknown_var Rels, Related;
  Related.Append(m_spPart);
  ASSERT_EQ(Outcome(KDNIPdmObjNode_var(m_spPart)->GetRightRelsWithRelatedNodes("Part BOM", "AsSavedNodeGen", &Rels,
                                                                              &Related)),
            "ok");
  EXPECT_EQ(Keys(Rels) + "/" + Keys(Related), "R1|R3/D1|D2");
  Rels.Append(m_spPart);
  EXPECT_EQ(Outcome(KDNIPdmObjNode_var(m_spPart)->GetRightRelsWithRelatedNodes("", "AsSavedNodeGen", &Rels, NULL)),
            kdn_test::kAssertionFailed + "usRelationName.GetLengthInChar() > 0");
  EXPECT_EQ(Rels.Size(), 3) << "the lists are not touched before the arguments are checked";
}

// The schema object: set, the default root's null, or an assertion.
TEST_F(PdmObjNavigationTest, SchemaObject) {
  KDNIPdmObjNode_var spPart(m_spPart);
  KDNSchemaObject* pFound = NULL;
  EXPECT_EQ(Outcome(spPart->GetSchemaObjectPtr(&pFound)), kdn_test::kAssertionFailed + "m_pSchemaObject != NULL");
  EXPECT_EQ(Outcome(spPart->SetSchemaObjectPtr(NULL)), kdn_test::kAssertionFailed + "pSchemaObject != NULL");
  KDNIPdmObjNode_var spRoot(kdn_model_pdm_test::MakeBoundNode("KDNPdmObjNode", "DEFAULT_ROOT_NODE", "<o/>"));
  pFound = reinterpret_cast<KDNSchemaObject*>(&pFound);
  EXPECT_EQ(Outcome(spRoot->GetSchemaObjectPtr(&pFound)), "ok");
  EXPECT_EQ(pFound, nullptr);
}
