// What a node of the session's PDM graph is: parts, CATIA files, CATProduct
// files, the default root node, part-to-part and CAD structure relations,
// standard parts and template files, equal keys, the part structure above a
// part (cycles included), the instance names below a part and the CAD owner.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "KDNCatiaFileClass.h"
#include "KDNGraphPredsFixture.h"
#include "KDNPdmGraphUtil.h"


namespace kdn_graph_preds {

// The fixture graph:
//   A1 (Assembly, PN-A1, owner CATIA, standard part "True")
//     -R1 "Part BOM" (A2.1)-> A2 (Assembly, PN-A2, owner NX)
//        -R2 "Part BOM" (C1.1)-> C1 (Component, PN-C1, template file "TRUE")
//     -R3 "Part BOM" (multi-quantity Bolt.1, Bolt.3; base Bolt)-> C2
//        (Component, no part number, standard part "yes")
//   F1 (CATProduct, f1.CATProduct) -S1 "Doc Structure"-> F3 (CATPart, no file name)
//   F2 (CATProductAlt, f2.CATProduct), D1 (Document), "default_root_node" (Document)
class GraphPredicatesTest : public GraphPredsTest {
 protected:
  void SetUp() override {
    GraphPredsTest::SetUp();
    Read(Obj("A1", "Assembly", {{"CatiaPartNumber", "PN-A1"}, {"KdnIsStandardPart", "True"}},
             kdn_model_pdm_test::AttrXml("owner", "CATIA")) +
         Obj("A2", "Assembly", {{"CatiaPartNumber", "PN-A2"}}, kdn_model_pdm_test::AttrXml("owner", "NX")) +
         Obj("C1", "Component", {{"CatiaPartNumber", "PN-C1"}, {"KdnIsTemplateFile", "TRUE"}}) +
         Obj("C2", "Component", {{"KdnIsStandardPart", "yes"}}) +
         Obj("F1", "CATProduct", {{"CatiaFileName", "f1.CATProduct"}}) +
         Obj("F2", "CATProductAlt", {{"CatiaFileName", "f2.CATProduct"}}) + Obj("F3", "CATPart") +
         Obj("D1", "Document") + Obj("default_root_node", "Document") +
         Rel("R1", "Part BOM", "A1", "A2", {{"CatiaInstanceName", "A2.1"}}) +
         Rel("R2", "Part BOM", "A2", "C1", {{"CatiaInstanceName", "C1.1"}}) +
         Rel("R3", "Part BOM", "A1", "C2",
             {{"CatiaInstanceName", "Bolt"},
              {"CatiaInstanceNames", "{Bolt.1}{Bolt.3}"},
              {"CatiaMatrixIndices", "{1}{3}"}}) +
         Rel("S1", "Doc Structure", "F1", "F3"));
  }
};

// One row per question: the call and its outcome as text.
struct PredicateRow {
  const char* pcCase;
  std::function<std::string()> Ask;
  const char* pcExpected;
};


TEST_F(GraphPredicatesTest, PredicateTable) {
  ASSERT_EQ(S_OK, m_spCont->CreateDefaultRootNode());
  auto PartNode = [&](const KDNIPdmObjNode_var& spNode, bool bWithPartNumber) {
    CATBoolean bIs = 2, bSub = 2;  // 2: not written
    CATUnicodeString usPartNumber = "-";
    const HRESULT hr = KDNPdmGraphUtil::IsPartNode(spNode, &bIs, bWithPartNumber ? &usPartNumber : nullptr, &bSub);
    return Out(hr) + " " + TF(bIs) + " pn=" + usPartNumber.ConvertToChar() + " sub=" +
           (bSub == 2 ? "untouched" : TF(bSub));
  };
  auto FileNode = [&](const KDNIPdmObjNode_var& spNode) {
    CATBoolean bIs = 2;
    CATUnicodeString usFileName = "-";
    KDNCatiaFileClass FileClass = KDN_CATIAFILECLASS_INVALID;
    const HRESULT hr = KDNPdmGraphUtil::IsCatiaFileNode(spNode, &bIs, &usFileName, &FileClass);
    return Out(hr) + " " + TF(bIs) + " " + usFileName.ConvertToChar() + " class=" +
           std::to_string(static_cast<int>(FileClass));
  };
  auto Answer = [](HRESULT hr, CATBoolean b) { return FAILED(hr) ? Out(hr) : TF(b); };
  auto CatProduct = [&](const KDNIPdmObjNode_var& spNode) {
    CATBoolean b = 2;
    const HRESULT hr = KDNPdmGraphUtil::IsCatProductNode(spNode, &b);
    return Answer(hr, b);
  };
  auto DefaultRoot = [&](const KDNIPdmNode_var& spNode) {
    CATBoolean b = 2;
    const HRESULT hr = KDNPdmGraphUtil::IsDefaultRootNode(spNode, &b);
    return Answer(hr, b);
  };
  auto PartToPart = [&](const KDNIPdmRelNode_var& spNode) {
    CATBoolean b = 2;
    const HRESULT hr = KDNPdmGraphUtil::IsPartToPartRelationNode(spNode, &b);
    return Answer(hr, b);
  };
  auto CadStructure = [&](const KDNIPdmRelNode_var& spNode, CATBoolean bFileStructure) {
    CATBoolean b = 2;
    const HRESULT hr = KDNPdmGraphUtil::IsCadStructureRelationNode(spNode, &b, bFileStructure);
    return Answer(hr, b);
  };
  auto SubPart = [&](const KDNIPdmNode_var& spSub, const KDNIPdmNode_var& spSuper) {
    CATBoolean b = 2;
    const HRESULT hr = KDNPdmGraphUtil::IsSubPartOf(spSub, spSuper, &b);
    return Answer(hr, b);
  };
  auto SameKeys = [&](const KDNIPdmNode_var& sp1, const KDNIPdmNode_var& sp2) {
    CATBoolean b = 2;
    const HRESULT hr = KDNPdmGraphUtil::KeysAreEqual(sp1, sp2, &b);
    return Answer(hr, b);
  };
  auto Owner = [&](const KDNIPdmNode_var& spNode) {
    CATBoolean b = 2;
    CATUnicodeString usOwner = "-", usLabel = "-";
    const HRESULT hr = KDNPdmGraphUtil::CadOwnerFits(spNode, &b, &usOwner, &usLabel);
    return Answer(hr, b) + " " + usOwner.ConvertToChar() + " " + (usLabel == "-" ? "-" : "label");
  };
  auto NameInUse = [&](const KDNIPdmObjNode_var& spPart, const char* pcName) {
    CATBoolean b = 2;
    const HRESULT hr = KDNPdmGraphUtil::InstanceNameInUse(spPart, pcName, &b);
    return Answer(hr, b);
  };
  const KDNIPdmObjNode_var spNullObj;
  const KDNIPdmNode_var spNullNode;
  const KDNIPdmRelNode_var spNullRel;

  const PredicateRow Rows[] = {
      // Parts: the schema's part classes; the part number only when asked,
      // and then required; the sub-parts flag only for parts.
      {"part with sub-parts", [&] { return PartNode(O("A1"), true); }, "ok TRUE pn=PN-A1 sub=TRUE"},
      {"part without sub-parts", [&] { return PartNode(O("C1"), true); }, "ok TRUE pn=PN-C1 sub=FALSE"},
      {"part without part number, not asked", [&] { return PartNode(O("C2"), false); }, "ok TRUE pn=- sub=FALSE"},
      {"part without part number, asked", [&] { return PartNode(O("C2"), true); },
       "HResultFailedERR_1001 KDNInfoUtil::GetCatiaPartNumberFromPdm TRUE pn=- sub=untouched"},
      {"file is no part", [&] { return PartNode(O("F1"), true); }, "ok FALSE pn=- sub=untouched"},
      {"null is no part", [&] { return PartNode(spNullObj, true); }, "ok FALSE pn=- sub=untouched"},
      // CATIA files: a file class of the session and a file name.
      {"CATProduct file", [&] { return FileNode(O("F1")); }, "ok TRUE f1.CATProduct class=1"},
      {"second CATProduct class", [&] { return FileNode(O("F2")); }, "ok TRUE f2.CATProduct class=1"},
      {"file class without file name", [&] { return FileNode(O("F3")); }, "ok FALSE - class=2"},
      {"part is no file", [&] { return FileNode(O("A1")); }, "ok FALSE - class=0"},
      {"null is no file", [&] { return FileNode(spNullObj); }, "ok FALSE - class=0"},
      // CATProduct nodes: only the first class of the type list.
      {"CATProduct node", [&] { return CatProduct(O("F1")); }, "TRUE"},
      {"second CATProduct class is none", [&] { return CatProduct(O("F2")); }, "FALSE"},
      {"part is no CATProduct", [&] { return CatProduct(O("A1")); }, "FALSE"},
      {"null CATProduct", [&] { return CatProduct(spNullObj); }, "NoInterfaceERR_1002 spIPdmNode"},
      // The default root node, by its exact key.
      {"default root node", [&] { return DefaultRoot(N("DEFAULT_ROOT_NODE")); }, "TRUE"},
      {"key differing in case", [&] { return DefaultRoot(N("default_root_node")); }, "FALSE"},
      {"null default root",
       [&] { return DefaultRoot(spNullNode); }, "NoInterfaceERR_1002 spINodeAttributesOnPdmNode"},
      // Relations.
      {"part-to-part relation", [&] { return PartToPart(R("R1")); }, "TRUE"},
      {"document structure is no part-to-part", [&] { return PartToPart(R("S1")); }, "FALSE"},
      {"null relation", [&] { return PartToPart(spNullRel); }, "NoInterfaceERR_1002 spIPdmRelNode"},
      {"BOM: part-to-part is the structure", [&] { return CadStructure(R("R1"), FALSE); }, "TRUE"},
      {"BOM: document structure is not", [&] { return CadStructure(R("S1"), FALSE); }, "FALSE"},
      {"file structure asked: document structure", [&] { return CadStructure(R("S1"), TRUE); }, "TRUE"},
      {"file structure asked: part-to-part", [&] { return CadStructure(R("R1"), TRUE); }, "FALSE"},
      // Standard parts and template files: the three forms of true only.
      {"standard part True", [&] { return TF(KDNPdmGraphUtil::IsStandardPart(N("A1"))); }, "TRUE"},
      {"standard part yes", [&] { return TF(KDNPdmGraphUtil::IsStandardPart(N("C2"))); }, "FALSE"},
      {"standard part missing", [&] { return TF(KDNPdmGraphUtil::IsStandardPart(N("C1"))); }, "FALSE"},
      {"template file TRUE", [&] { return TF(KDNPdmGraphUtil::IsTemplateFile(N("C1"))); }, "TRUE"},
      {"template file missing", [&] { return TF(KDNPdmGraphUtil::IsTemplateFile(N("A1"))); }, "FALSE"},
      // The part structure above a part.
      {"child below parent", [&] { return SubPart(N("A2"), N("A1")); }, "TRUE"},
      {"grandchild below grandparent", [&] { return SubPart(N("C1"), N("A1")); }, "TRUE"},
      {"parent not below child", [&] { return SubPart(N("A1"), N("C1")); }, "FALSE"},
      {"sibling branch", [&] { return SubPart(N("C2"), N("A2")); }, "FALSE"},
      {"a part is not its own ancestor", [&] { return SubPart(N("A1"), N("A1")); }, "FALSE"},
      {"null sub-part", [&] { return SubPart(spNullNode, N("A1")); }, "NoInterfaceERR_1002 spIPdmNodeOnSubPart"},
      // Keys.
      {"same key", [&] { return SameKeys(N("A1"), N("A1")); }, "TRUE"},
      {"other key", [&] { return SameKeys(N("A1"), N("A2")); }, "FALSE"},
      {"keys differing in case",
       [&] { return SameKeys(N("DEFAULT_ROOT_NODE"), N("default_root_node")); }, "FALSE"},
      {"null key", [&] { return SameKeys(N("A1"), spNullNode); }, "NoInterfaceERR_1002 spINodeAttributesOnNode2"},
      // The CAD owner: a differing value is reported with the node's label.
      {"expected owner", [&] { return Owner(N("A1")); }, "TRUE - -"},
      {"other owner", [&] { return Owner(N("A2")); }, "FALSE NX label"},
      {"no owner attribute", [&] { return Owner(N("C1")); }, "TRUE - -"},
      // Instance names of the child structure relations.
      {"single instance name", [&] { return NameInUse(O("A1"), "A2.1"); }, "TRUE"},
      {"multi-quantity instance name", [&] { return NameInUse(O("A1"), "Bolt.3"); }, "TRUE"},
      {"relation's base name is no instance name", [&] { return NameInUse(O("A1"), "Bolt"); }, "FALSE"},
      {"name differing in case", [&] { return NameInUse(O("A1"), "bolt.1"); }, "FALSE"},
      {"grandchild's name is not the part's", [&] { return NameInUse(O("A1"), "C1.1"); }, "FALSE"},
      {"name below the child", [&] { return NameInUse(O("A2"), "C1.1"); }, "TRUE"},
      {"leaf part", [&] { return NameInUse(O("C1"), "A2.1"); }, "FALSE"},
  };
  for (const PredicateRow& Row : Rows) {
    std::string Got = Row.Ask();
    // Internal errors name the failed call or condition; the line and file
    // are not part of the expectation.
    EXPECT_EQ(Row.pcExpected, Got) << Row.pcCase;
  }
}

// The same graph outside BOM mode: no relation is part-to-part, no part lies
// below another, and the structure relations are the document structure.
TEST_F(GraphPredicatesTest, NonBomModeAndMissingSettings) {
  StoreSession({}, false);
  CATBoolean b = 2;
  EXPECT_EQ(S_OK, KDNPdmGraphUtil::IsPartToPartRelationNode(R("R1"), &b));
  EXPECT_FALSE(b);
  b = 2;
  EXPECT_EQ(S_OK, KDNPdmGraphUtil::IsSubPartOf(N("C1"), N("A1"), &b));
  EXPECT_FALSE(b);
  b = 2;
  EXPECT_EQ(S_OK, KDNPdmGraphUtil::IsCadStructureRelationNode(R("S1"), &b, FALSE));
  EXPECT_TRUE(b);
  b = 2;
  EXPECT_EQ(S_OK, KDNPdmGraphUtil::InstanceNameInUse(O("A1"), "A2.1", &b));
  EXPECT_FALSE(b);

  // Without CAD-owner settings every node fits and the outputs stay.
  StoreSession({{"ExternalOwnerAttrName", ""}, {"ExternalOwnerAttrValue", ""}});
  CATUnicodeString usOwner = "-", usLabel = "-";
  b = 2;
  EXPECT_EQ(S_OK, KDNPdmGraphUtil::CadOwnerFits(N("A2"), &b, &usOwner, &usLabel));
  EXPECT_TRUE(b);
  EXPECT_EQ("-|-", std::string(usOwner.ConvertToChar()) + "|" + usLabel.ConvertToChar());

  // Without a CATProduct type list the CATProduct test fails.
  StoreSession({{"CATProductType", ""}});
  b = 2;
  EXPECT_TRUE(FAILED(KDNPdmGraphUtil::IsCatProductNode(O("F1"), &b)));

  // Required outputs.
  EXPECT_EQ("AssertionFailedERR_1003 pbIsSubPart != NULL",
            Out(KDNPdmGraphUtil::IsSubPartOf(N("C1"), N("A1"), nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 pbInUse != NULL",
            Out(KDNPdmGraphUtil::InstanceNameInUse(O("A1"), "x", nullptr)));
}

// While the schema checks the CAD owner, a file of another authoring tool is
// a CATIA file node by the name its readers give it: its external file, or
// its part number as a CATProduct when it has no file, also without a CATIA
// file name entry. A CATIA document still needs its entry.
using GraphPredicatesCadOwnerTest = GraphPredsTest;
TEST_F(GraphPredicatesCadOwnerTest, FilesOfAnotherAuthoringToolAreNamedByTheirExternalFile) {
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_model_pdm_test::PdmSchemaXml(
      "<object name=\"CATPart\" displayName=\"CATPart\" icon=\"I_KdnDocument\"/>"
      "<checkForCadOwner value=\"true\"/>"))));
  StoreSession({{"ExternalCadFormatAttr", "native_file"}});
  Read(Obj("X1", "CATPart", {{"KdnExternalFileObjectId", "EX1"}},
           AttrXml("authoring_tool", "NX") + AttrXml("native_file", "bracket.prt")) +
       Obj("X4", "CATPart", {{"CatiaPartNumber", "PN4"}},
           AttrXml("authoring_tool", "NX") + AttrXml("kdnnx_is_assembly", "1")) +
       Obj("X2", "CATPart", {{"CatiaFileName", "x2.CATPart"}}, AttrXml("authoring_tool", "CATIA")) +
       Obj("X3", "CATPart", {}, AttrXml("authoring_tool", "CATIA")));
  const struct {
    const char* pcKey;
    const char* pcExpected;
  } Rows[] = {
      {"X1", "TRUE bracket.prt"}, {"X4", "TRUE PN4.CATProduct"}, {"X2", "TRUE x2.CATPart"}, {"X3", "FALSE -"}};
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcKey);
    CATBoolean bIs = 2;
    CATUnicodeString usFileName = "-";
    ASSERT_EQ(S_OK, KDNPdmGraphUtil::IsCatiaFileNode(O(Row.pcKey), &bIs, &usFileName, nullptr));
    EXPECT_EQ(Row.pcExpected, TF(bIs) + " " + usFileName.ConvertToChar());
  }
}

// The standard-part and template-file entries: true in three spellings only.
TEST_F(GraphPredicatesTest, FlagEntrySpellings) {
  struct Row {
    const char* pcValue;  // null: no entry
    bool bExpected;
  } Rows[] = {{"true", true}, {"True", true}, {"TRUE", true}, {"yes", false},
              {"1", false},   {"", false},    {"tRUE", false}, {nullptr, false}};
  int i = 0;
  for (const Row& r : Rows) {
    const std::string Key = "FLAG" + std::to_string(++i);
    kdn_model_pdm_test::Entries Info;
    if (r.pcValue) Info = {{"KdnIsStandardPart", r.pcValue}, {"KdnIsTemplateFile", r.pcValue}};
    Read(Obj(Key, "Component", Info));
    EXPECT_EQ(r.bExpected, KDNPdmGraphUtil::IsStandardPart(N(Key.c_str())) == TRUE) << (r.pcValue ? r.pcValue : "-");
    EXPECT_EQ(r.bExpected, KDNPdmGraphUtil::IsTemplateFile(N(Key.c_str())) == TRUE) << (r.pcValue ? r.pcValue : "-");
  }
}

// A part structure from the server may hold a cycle: the walk upwards ends,
// and a cycle through the asked part makes it its own ancestor. Shared
// ancestors are walked once (a lattice of 40 levels has 2^40 paths).
TEST_F(GraphPredicatesTest, SubPartWalkEndsOnCyclesAndSharedAncestors) {
  // W -> X -> Y -> Z -> X (cycle X, Y, Z); Q unrelated; L -> L (a part of its own).
  Read(Obj("W", "Assembly") + Obj("X", "Assembly") + Obj("Y", "Assembly") + Obj("Z", "Assembly") +
       Obj("Q", "Assembly") + Obj("L", "Assembly") + Rel("RWX", "Part BOM", "W", "X") +
       Rel("RXY", "Part BOM", "X", "Y") + Rel("RYZ", "Part BOM", "Y", "Z") + Rel("RZX", "Part BOM", "Z", "X") +
       Rel("RLL", "Part BOM", "L", "L"));
  struct Row {
    const char *pcSub, *pcSuper;
    bool bExpected;
  } Rows[] = {
      {"Z", "W", true},  {"Y", "W", true},  {"X", "Q", false}, {"Z", "Q", false},
      {"X", "X", true},  {"Y", "Z", true},  {"W", "X", false}, {"L", "L", true},
      {"W", "W", false},
  };
  for (const Row& r : Rows) {
    CATBoolean b = 2;
    EXPECT_EQ(S_OK, KDNPdmGraphUtil::IsSubPartOf(N(r.pcSub), N(r.pcSuper), &b)) << r.pcSub << "/" << r.pcSuper;
    EXPECT_EQ(r.bExpected, b == TRUE) << r.pcSub << " below " << r.pcSuper;
  }

  // A lattice: level k has two parts, each the child of both parts of level
  // k-1. From the bottom there are 2^40 paths to the top, none reaching Q.
  std::string Body = Obj("T0a", "Assembly") + Obj("T0b", "Assembly");
  for (int k = 1; k <= 40; k++) {
    for (const char* pcSide : {"a", "b"}) {
      const std::string Child = "T" + std::to_string(k) + pcSide;
      Body += Obj(Child, "Assembly");
      for (const char* pcParent : {"a", "b"})
        Body += Rel("R" + Child + pcParent, "Part BOM", "T" + std::to_string(k - 1) + pcParent, Child);
    }
  }
  Read(Body);
  const auto Start = std::chrono::steady_clock::now();
  CATBoolean b = 2;
  EXPECT_EQ(S_OK, KDNPdmGraphUtil::IsSubPartOf(N("T40a"), N("Q"), &b));
  EXPECT_FALSE(b);
  b = 2;
  EXPECT_EQ(S_OK, KDNPdmGraphUtil::IsSubPartOf(N("T40a"), N("T0b"), &b));
  EXPECT_TRUE(b);
  EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(10));
}

}  // namespace kdn_graph_preds
