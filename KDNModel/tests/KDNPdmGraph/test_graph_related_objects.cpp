// Walks over the session's graph without a server: the objects related to a
// part along its filtered-models PDM tree, the document-structure relations
// connected to a root, and the objects at the ends of relations.

#include <gtest/gtest.h>

#include <string>

#include "CATListOfCATUnicodeString.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNModelTestSupport.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmNodeContTestFixture.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPdmTree.h"
#include "KDNPdmTreeObj.h"
#include "KDNPdmTreeRel.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

using kdn_model_pdm_test::AttrXml;
using kdn_model_test::Keys;
using kdn_test::Outcome;

namespace {

// Part classes "Assembly" (its models: the tree "Models") and "Component"
// (no models tree); file classes "CATProduct", "CATPart", "CATDrawing";
// "Document" and "Spec" are other objects. The tree "Models" follows
//   Part Document (left to right) to CATProduct|CATPart, below them
//     Doc Structure (left to right) to CATProduct|CATPart, below them
//       Doc Structure (left to right) to CATProduct|CATPart (the last level),
//   Part Document (left to right) to Document (no further level),
//   Part BOM (right to left), without object levels.
std::string RelSchemaExtra(const std::string& iModelsTree) {
  std::string Xml = "<partClasses baseClassName=\"Part\">"
                    "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
                    "<partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
                    "</partClasses>" +
                    iModelsTree +
                    "<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_A\">"
                    "<getFilteredModelsForPart><pdmTreeRef name=\"Models\"/></getFilteredModelsForPart></object>";
  for (const char* pcClass : {"Component", "CATProduct", "CATPart", "CATDrawing", "Document", "Spec"})
    Xml += std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass + "\" icon=\"I_O\"/>";
  for (const char* pcClass :
       {"Part BOM", "Part Document", "Doc Structure", "Structure", "Process Structure", "Link Structure"})
    Xml += std::string("<relation name=\"") + pcClass + "\" displayName=\"" + pcClass +
           "\" icon=\"I_R\" createAllowed=\"true\" expandAllowed=\"true\"/>";
  return Xml;
}

const char* const kRelModelsTree =
    "<pdmTree name=\"Models\" displayName=\"Models\">"
    "<pdmTreeRel class=\"Part Document\" direction=\"LEFT_TO_RIGHT\">"
    "<pdmTreeObj class=\"CATProduct|CATPart\">"
    "<pdmTreeRel class=\"Doc Structure\" direction=\"LEFT_TO_RIGHT\">"
    "<pdmTreeObj class=\"CATProduct|CATPart\">"
    "<pdmTreeRel class=\"Doc Structure\" direction=\"LEFT_TO_RIGHT\">"
    "<pdmTreeObj class=\"CATProduct|CATPart\"/>"
    "</pdmTreeRel></pdmTreeObj></pdmTreeRel></pdmTreeObj>"
    "<pdmTreeObj class=\"Document\"/>"
    "</pdmTreeRel>"
    "<pdmTreeRel class=\"Part BOM\" direction=\"RIGHT_TO_LEFT\"/>"
    "</pdmTree>";

class GraphRelatedObjects : public PdmNodeContTest {
 protected:
  void SetUp() override {
    PdmNodeContTest::SetUp();
    InstallTree(kRelModelsTree);
    ASSERT_EQ(S_OK, KDNStoreSession({{"CATPartType", "CATPart"},
                                     {"CATProductType", "CATProduct"},
                                     {"CATDrawingType", "CATDrawing"},
                                     {"CadDocStructMainClass", "Structure"},
                                     {"CatiaDocStructRelType", "Doc Structure"},
                                     {"CadProcessProductRelType", "Process Structure"}}));
  }
  void TearDown() override {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    PdmNodeContTest::TearDown();
  }
  void InstallTree(const std::string& iTree) {
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add(RelSchemaExtra(iTree));
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(Xml))) << m_Schema.LastError();
  }
  // An object node bound to the schema object of its class, as the graph
  // update binds the nodes it reads.
  CATBaseUnknown_var Obj(const std::string& iKey, const std::string& iClass) {
    CATBaseUnknown_var spObj = AddObject(iKey, iClass);
    KDNIPdmObjNode_var spIPdmObjNode(spObj);
    KDNSchemaObject* pSchemaObject = nullptr;
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetSchemaObjectPtr(spIPdmObjNode, &pSchemaObject)) << iClass;
    if (pSchemaObject) { EXPECT_EQ(S_OK, spIPdmObjNode->SetSchemaObjectPtr(pSchemaObject)); }
    return spObj;
  }
  // iLeft -iKey-> iRight, of the class.
  CATBaseUnknown_var Rel(const std::string& iKey, const std::string& iClass, const CATBaseUnknown_var& spLeft,
                         const CATBaseUnknown_var& spRight) {
    CATBaseUnknown_var spRel =
        Add(false, iKey, kdn_model_pdm_test::RelationXml(iKey, iClass, AttrXml("itemtype", iClass)));
    kdn_model_pdm_test::Join(spLeft, spRel, spRight);
    return spRel;
  }

  struct Walked {
    std::string Outcome, Files, Others, Rels;
  };
  Walked Walk(const CATBaseUnknown_var& spStart, CATListValCATUnicodeString* pFileClasses = nullptr,
              const KDNPdmTreeObj* pTreeObj = nullptr) {
    CATListValCATBaseUnknown_var Files, Others, Rels;
    const HRESULT hr =
        KDNPdmGraphUtil::GetObjectsRelatedToPart(KDNIPdmObjNode_var(spStart), &Files, &Others, &Rels, pTreeObj,
                                                 pFileClasses);
    return {kdn_test::Outcome(hr), Keys(Files), Keys(Others), Keys(Rels)};
  }
};

// The walk follows the tree level by level: the class filter of each
// relation level, depth first (an object before the objects below it), the
// relation level without object levels filtering nothing and walking
// nothing below, and right-to-left levels through the left nodes. The
// file classes come from the session when the caller gives none.
TEST_F(GraphRelatedObjects, WalksTheModelsTreeOfAPart) {
  CATBaseUnknown_var spPart = Obj("P", "Assembly");
  CATBaseUnknown_var spProduct = Obj("Prod", "CATProduct");
  CATBaseUnknown_var spPart1 = Obj("Pt1", "CATPart");
  CATBaseUnknown_var spPart2 = Obj("Pt2", "CATPart");
  CATBaseUnknown_var spDeep = Obj("Deep", "CATPart");
  CATBaseUnknown_var spDoc = Obj("Doc", "Document");
  CATBaseUnknown_var spSpec = Obj("Sp", "Spec");
  CATBaseUnknown_var spParent = Obj("Parent", "Assembly");
  CATBaseUnknown_var spDrw = Obj("Drw", "CATDrawing");
  Rel("PD1", "Part Document", spPart, spProduct);
  Rel("PD2", "Part Document", spPart, spDoc);
  Rel("PD3", "Part Document", spPart, spSpec);  // a class no object level lists
  Rel("DS1", "Doc Structure", spProduct, spPart1);
  Rel("DS2", "Doc Structure", spProduct, spPart2);
  Rel("DS3", "Doc Structure", spPart1, spDeep);
  Rel("DS4", "Doc Structure", spDeep, spDrw);  // below the last level of the tree
  Rel("B1", "Part BOM", spParent, spPart);

  const Walked w = Walk(spPart);
  EXPECT_EQ(w.Outcome, "ok");
  EXPECT_EQ(w.Files, "Prod|Pt1|Deep|Pt2");
  EXPECT_EQ(w.Others, "Doc|Parent");
  EXPECT_EQ(w.Rels, "PD1|DS1|DS3|DS2|PD2|B1");

  // A file-class list given empty is filled from the session and handed back.
  CATListValCATUnicodeString FileClasses;
  EXPECT_EQ(Walk(spPart, &FileClasses).Files, "Prod|Pt1|Deep|Pt2");
  EXPECT_EQ(kdn_test::Join(FileClasses), "CATPart|CATProduct|CATDrawing");
  // A list given by the caller decides what counts as a file.
  CATListValCATUnicodeString OnlyParts;
  OnlyParts.Append("CATPart");
  const Walked Parts = Walk(spPart, &OnlyParts);
  EXPECT_EQ(Parts.Files, "Pt1|Deep|Pt2");
  EXPECT_EQ(Parts.Others, "Prod|Doc|Parent");

  // Started at an object level of the tree, the start need not be a part.
  KDNSchemaObject* pAssembly = nullptr;
  ASSERT_EQ(S_OK, KDNIPdmObjNode_var(spPart)->GetSchemaObjectPtr(&pAssembly));
  KDNPdmTree* pTree = nullptr;
  ASSERT_EQ(S_OK, pAssembly->GetFilteredModelsForPartPdmTreePtr(&pTree, KDNIPdmObjNode_var(spPart)));
  KDNPdmTreeRel* pPartDocLevel = nullptr;
  ASSERT_EQ(S_OK, pTree->GetPdmTreeRelPtr(1, &pPartDocLevel));
  KDNPdmTreeObj* pFileLevel = nullptr;
  ASSERT_EQ(S_OK, pPartDocLevel->GetPdmTreeObjPtr(1, &pFileLevel));
  const Walked FromProduct = Walk(spProduct, nullptr, pFileLevel);
  EXPECT_EQ(FromProduct.Outcome, "ok");
  EXPECT_EQ(FromProduct.Files, "");  // no file classes without the top of the walk
  EXPECT_EQ(FromProduct.Others, "Pt1|Deep|Pt2");
}

// The walk follows the nesting of the tree, not the graph: an object
// reached along two paths is listed, and walked below, once per path, each
// relation with it; cycles in the graph end with the last level of the tree.
TEST_F(GraphRelatedObjects, ListsAnObjectOncePerPathAndEndsOnCycles) {
  CATBaseUnknown_var spPart = Obj("P", "Assembly");
  CATBaseUnknown_var spProduct = Obj("Prod", "CATProduct");
  CATBaseUnknown_var spSub = Obj("Sub", "CATProduct");
  CATBaseUnknown_var spShared = Obj("Shared", "CATPart");
  Rel("PD1", "Part Document", spPart, spProduct);
  Rel("DS1", "Doc Structure", spProduct, spSub);
  Rel("DS2", "Doc Structure", spProduct, spShared);
  Rel("DS3", "Doc Structure", spSub, spShared);  // a second path to Shared
  const Walked Acyclic = Walk(spPart);
  EXPECT_EQ(Acyclic.Outcome, "ok");
  EXPECT_EQ(Acyclic.Files, "Prod|Sub|Shared|Shared");
  EXPECT_EQ(Acyclic.Rels, "PD1|DS1|DS3|DS2");

  // Closing cycles: Sub back to Prod, Shared back to Sub.
  Rel("DS4", "Doc Structure", spSub, spProduct);
  Rel("DS5", "Doc Structure", spShared, spSub);
  const Walked Cyclic = Walk(spPart);
  EXPECT_EQ(Cyclic.Outcome, "ok");
  EXPECT_EQ(Cyclic.Files, "Prod|Sub|Shared|Prod|Shared|Sub");
  EXPECT_EQ(Cyclic.Rels, "PD1|DS1|DS3|DS4|DS2|DS5");
}

// What stops the walk: the arguments, a start that is no part at the top of
// a tree, a part without a fitting tree (the information of the schema
// object reaches the caller unchanged) and a level that names one relation
// twice. Nothing is appended before those checks.
TEST_F(GraphRelatedObjects, RefusesWhatItCannotWalk) {
  CATBaseUnknown_var spComponent = Obj("C", "Component");
  CATBaseUnknown_var spDoc = Obj("Doc", "Document");
  CATBaseUnknown_var spFile = Obj("F", "CATPart");
  Rel("PD1", "Part Document", spComponent, spFile);

  CATListValCATBaseUnknown_var Files;
  EXPECT_EQ(Outcome(KDNPdmGraphUtil::GetObjectsRelatedToPart(NULL_var, &Files, nullptr, nullptr, nullptr, nullptr)),
            "NoInterfaceERR_1002 spIPdmObjNodeOnStart");
  EXPECT_EQ(Outcome(KDNPdmGraphUtil::GetObjectsRelatedToPart(KDNIPdmObjNode_var(spDoc), nullptr, nullptr, nullptr,
                                                             nullptr, nullptr)),
            kdn_test::kAssertionFailed + "pCatiaFilePdmObjNodes != NULL");
  EXPECT_EQ(Walk(spDoc).Outcome, kdn_test::kAssertionFailed + "bIsPartNode");
  const Walked NoTree = Walk(spComponent);
  EXPECT_EQ(kdn_test::ErrorKey(KDNPdmGraphUtil::GetObjectsRelatedToPart(KDNIPdmObjNode_var(spComponent), &Files,
                                                                        nullptr, nullptr, nullptr, nullptr)),
            "KDNMessageUtil.CouldNotFindFittingPdmTree_1067")
      << NoTree.Outcome;
  EXPECT_EQ(NoTree.Files + NoTree.Rels, "");

  InstallTree(
      "<pdmTree name=\"Models\" displayName=\"Models\">"
      "<pdmTreeRel class=\"Part Document\" direction=\"LEFT_TO_RIGHT\"/>"
      "<pdmTreeRel class=\"Part Document\" direction=\"LEFT_TO_RIGHT\"/>"
      "</pdmTree>");
  CATBaseUnknown_var spPart = Obj("P", "Assembly");
  Rel("PD2", "Part Document", spPart, spFile);
  const Walked Twice = Walk(spPart);
  EXPECT_EQ(Twice.Outcome, kdn_test::kAssertionFailed + "Size1 == Size2");
  EXPECT_EQ(Twice.Files + Twice.Rels, "");

  // A tree without relation levels: nothing to walk.
  InstallTree("<pdmTree name=\"Models\" displayName=\"Models\"/>");
  CATBaseUnknown_var spBare = Obj("P2", "Assembly");
  Rel("PD3", "Part Document", spBare, spFile);
  const Walked Bare = Walk(spBare);
  EXPECT_EQ(Bare.Outcome, "ok");
  EXPECT_EQ(Bare.Files + Bare.Others + Bare.Rels, "");
}

// The two objects a relation joins, by the object keys it carries, looked
// up in the container: an empty or unknown left key leaves both outputs as
// they were, an unknown right key only the right one.
TEST_F(GraphRelatedObjects, EndsByTheKeysARelationCarries) {
  Obj("L", "CATProduct");
  Obj("R", "CATPart");
  struct Row {
    const char* pcCase;
    const char* pcLeft;  // null: no attribute
    const char* pcRight;
    const char* pcOutcome;
    const char* pcEnds;  // "<left>|<right>" afterwards
  } Rows[] = {
      {"both found", "L", "R", "ok", "L|R"},
      {"no left key", nullptr, "R", "fail", "x|y"},
      {"empty left key", "", "R", "fail", "x|y"},
      {"unknown left key", "GONE", "R", "fail", "x|y"},
      {"unknown right key", "L", "GONE", "fail", "L|y"},
  };
  int iRow = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    std::string Extra;
    if (r.pcLeft) Extra += AttrXml("source_id", r.pcLeft);
    Extra += AttrXml("related_id", r.pcRight);
    const std::string Key = "K" + std::to_string(++iRow);
    CATBaseUnknown_var spRel = Add(false, Key, kdn_model_pdm_test::RelationXml(Key, "Doc Structure", Extra));
    KDNIPdmNode_var spLeft = kdn_model_pdm_test::MakeObject("x", "CATPart");
    KDNIPdmNode_var spRight = kdn_model_pdm_test::MakeObject("y", "CATPart");
    EXPECT_EQ(r.pcOutcome,
              Outcome(KDNPdmGraphUtil::GetCorrespondingObjNodesByPdmKey(KDNIPdmNode_var(spRel), &spLeft, &spRight)));
    EXPECT_EQ(r.pcEnds, kdn_model_test::KeyOf(spLeft) + "|" + kdn_model_test::KeyOf(spRight));
  }
}

class GraphConnectedRelations : public GraphRelatedObjects {
 protected:
  std::string Connected(const CATBaseUnknown_var& spRoot, unsigned char bFollowAll, const int* piSize = nullptr) {
    CATListValCATBaseUnknown_var Result;
    const HRESULT hr = KDNPdmGraphUtil::FilterConnectedRelations(KDNIPdmObjNode_var(spRoot), &Result, bFollowAll,
                                                                  piSize);
    return Outcome(hr) + " " + Keys(Result);
  }
};

// Breadth first from the root along the structure classes, every relation of
// the main class (or one derived from it) once, grouped by the object it
// leaves; a relation of another derived class is listed but walked only with
// follow-all; a cycle ends because each object is queued once.
TEST_F(GraphConnectedRelations, CollectsTheConnectedStructure) {
  CATBaseUnknown_var spRoot = Obj("Root", "CATProduct");
  CATBaseUnknown_var spA = Obj("A", "CATProduct");
  CATBaseUnknown_var spB = Obj("B", "CATPart");
  CATBaseUnknown_var spC = Obj("C", "CATPart");
  CATBaseUnknown_var spLinked = Obj("L", "CATProduct");
  CATBaseUnknown_var spBelowLinked = Obj("BL", "CATPart");
  CATBaseUnknown_var spOther = Obj("O", "Document");
  Rel("S1", "Doc Structure", spRoot, spA);
  Rel("S2", "Process Structure", spRoot, spB);
  Rel("S3", "Doc Structure", spA, spC);
  Rel("S4", "Doc Structure", spC, spRoot);  // closes a cycle
  Rel("S5", "Doc Structure", spB, spC);     // a second path to C
  Rel("K1", "Link Structure", spA, spLinked);
  Rel("K2", "Doc Structure", spLinked, spBelowLinked);
  Rel("X1", "Part Document", spRoot, spOther);  // not of the main class

  EXPECT_EQ(Connected(spRoot, FALSE), "ok S1|S2|S3|K1|S5|S4");
  EXPECT_EQ(Connected(spRoot, TRUE), "ok S1|S2|S3|K1|S5|S4|K2");
  const int iSmall = 1;
  EXPECT_EQ(Connected(spRoot, FALSE, &iSmall), "ok S1|S2|S3|K1|S5|S4");
  EXPECT_EQ(Connected(spBelowLinked, FALSE), "ok ");
}

// The arguments, the root's key and the session's main class are required;
// a missing structure class only narrows the walk.
TEST_F(GraphConnectedRelations, NeedsItsArgumentsAndTheMainClass) {
  CATBaseUnknown_var spRoot = Obj("Root", "CATProduct");
  CATBaseUnknown_var spA = Obj("A", "CATProduct");
  CATBaseUnknown_var spB = Obj("B", "CATPart");
  Rel("S1", "Process Structure", spRoot, spA);
  Rel("S2", "Doc Structure", spA, spB);
  CATListValCATBaseUnknown_var Result;
  EXPECT_EQ(Outcome(KDNPdmGraphUtil::FilterConnectedRelations(KDNIPdmObjNode_var(spRoot), nullptr, FALSE)),
            kdn_test::kAssertionFailed + "pConnectedPdmRelNodes != NULL");
  EXPECT_EQ(Outcome(KDNPdmGraphUtil::FilterConnectedRelations(NULL_var, &Result, FALSE)),
            "NoInterfaceERR_1002 spIPdmObjNodeOnRoot");
  CATBaseUnknown_var spNoKey = Obj("", "CATPart");
  EXPECT_EQ(Connected(spNoKey, FALSE), kdn_test::kAssertionFailed + "usRootKey.GetLengthInChar() > 0 ");

  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"CadDocStructMainClass", "Structure"},
                                   {"CatiaDocStructRelType", "Doc Structure"}}));
  EXPECT_EQ(Connected(spRoot, FALSE), "ok S1");
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaDocStructRelType", "Doc Structure"}}));
  EXPECT_EQ(Outcome(KDNPdmGraphUtil::FilterConnectedRelations(KDNIPdmObjNode_var(spRoot), &Result, TRUE)),
            "KDNMessageUtil.SessionSettingMissing_1630 CadDocStructMainClass");
  EXPECT_EQ(Result.Size(), 0);
}

// Both ends of every relation, each object once by key, in the order met;
// a relation without its ends fails and leaves the result empty.
TEST_F(GraphRelatedObjects, EndsOfRelations) {
  CATBaseUnknown_var spRoot = Obj("Root", "CATProduct");
  CATBaseUnknown_var spA = Obj("A", "CATPart");
  CATBaseUnknown_var spB = Obj("B", "CATPart");
  CATBaseUnknown_var spR1 = Rel("R1", "Doc Structure", spRoot, spA);
  CATBaseUnknown_var spR2 = Rel("R2", "Doc Structure", spRoot, spB);
  CATBaseUnknown_var spR3 = Rel("R3", "Doc Structure", spB, spA);
  CATBaseUnknown_var spLoose = Rel("R4", "Doc Structure", spRoot, NULL_var);

  CATListValCATBaseUnknown_var Result;
  Result.Append(spR1);  // emptied first
  EXPECT_EQ(S_OK, KDNPdmGraphUtil::GetRelatedPdmObjNodes(kdn_test::ObjectList({spR3, spR1, spR2}), &Result));
  EXPECT_EQ(Keys(Result), "B|A|Root");
  EXPECT_EQ(S_OK, KDNPdmGraphUtil::GetRelatedPdmObjNodes(CATListValCATBaseUnknown_var(), &Result));
  EXPECT_EQ(Result.Size(), 0);

  EXPECT_EQ(Outcome(KDNPdmGraphUtil::GetRelatedPdmObjNodes(kdn_test::ObjectList({spR1, spLoose}), &Result)),
            kdn_test::kAssertionFailed + "RightNodes.Size() == 1");
  EXPECT_EQ(Result.Size(), 0);
  EXPECT_EQ(Outcome(KDNPdmGraphUtil::GetRelatedPdmObjNodes(kdn_test::ObjectList({spR1, spA}), &Result)),
            "NoInterfaceERR_1002 spIPdmRelNode");
  EXPECT_EQ(Outcome(KDNPdmGraphUtil::GetRelatedPdmObjNodes(CATListValCATBaseUnknown_var(), nullptr)),
            kdn_test::kAssertionFailed + "pRelatedPdmObjNodes != NULL");
}

}  // namespace
