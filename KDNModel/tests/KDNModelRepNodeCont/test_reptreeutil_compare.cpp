// Comparing two structures shown in PDM windows: the coloured difference
// tree over real rep trees, one comparison level with repeated instance
// keys, the failures on trees of the wrong shape, and the comparison of a
// container's roots with a navigation box's roots.

#include "KDNRepTreeTestSupport.h"
#include "KDNRepTreeUtil.h"

// Reaches the private steps of the comparison.
class KDNRepTreeCompareTestAccess {
 public:
  static HRESULT CompareLevel(const KDNIRepNode_var& spParent1, const KDNIRepNode_var& spParent2,
                              CATListValCATBaseUnknown_var* pSurplus1, CATListValCATBaseUnknown_var* pSurplus2,
                              CATListValCATBaseUnknown_var* pOtherVersion1, CATListValCATBaseUnknown_var* pOtherVersion2,
                              CATListValCATBaseUnknown_var* pSame1, CATListValCATBaseUnknown_var* pSame2,
                              KDNIRepNode_var* pspParentOfMissing = nullptr) {
    KDNIRepNode_var spP1, spP2, spP3, spP4;
    const HRESULT hr = KDNRepTreeUtil::CompareDirectChildNodeInstances(
        spParent1, spParent2, &spP1, pSurplus1, pspParentOfMissing ? pspParentOfMissing : &spP2, pSurplus2, &spP3,
        pOtherVersion1, pOtherVersion2, &spP4, pSame1, pSame2);
    return hr;
  }
  static HRESULT CompareRoots(const CATListValCATBaseUnknown_var& Container, const CATListValCATBaseUnknown_var& Box,
                              CATListValCATBaseUnknown_var* pFitting, CATListValCATBaseUnknown_var* pSurplusContainer,
                              CATListValCATBaseUnknown_var* pSurplusBox) {
    return KDNRepTreeUtil::CompareRepRootNodes(Container, Box, pFitting, pSurplusContainer, pSurplusBox);
  }
  static HRESULT RelationId(const KDNIRepNode_var& spRelation, CATUnicodeString* pusId) {
    return KDNRepTreeUtil::GetRelationIdVal(spRelation, pusId);
  }
  static HRESULT RelationsShown(const KDNIRepNode_var& spParent, CATListValKDNNodeRelationInfo* pRelations) {
    return KDNRepTreeUtil::GetRelationsToBeDisplayed(spParent, pRelations);
  }
};

namespace reptreeutil_compare_test {

using kdn_model_pdm_test::KdnInfoXml;
using kdn_rep_tree_test::PdmKeys;
using kdn_rep_tree_test::PrintTrees;
using kdn_rep_tree_test::Relations;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;

const KDNNodeRelationInfo kDown("Part BOM", "LEFT_TO_RIGHT");
const unsigned int kAdditional = 246, kMissing = 247, kOtherVersion = 243, kSame = 254;

// An object with its CATIA part number and version ("-": no such entry).
std::string Part(const std::string& iKey, const std::string& iClass, const std::string& iPartNumber,
                 const std::string& iVersion) {
  kdn_model_pdm_test::Entries Entries{{"CatiaPartNumber", iPartNumber}};
  if (iVersion != "-") Entries.push_back({"KdnVersion", iVersion});
  return TreeObj(iKey, iClass, KdnInfoXml(Entries));
}
// A relation with its CATIA instance name ("": none, as the server sends it:
// an empty KdnInfo).
std::string Use(const std::string& iKey, const std::string& iLeft, const std::string& iRight,
                const std::string& iInstance) {
  return TreeRel(iKey, iLeft, iRight, iInstance.empty() ? KdnInfoXml({}) : KdnInfoXml({{"CatiaInstanceName", iInstance}}));
}

// Two versions of the assembly S. Both use A (with X) as it is; B in
// another version (B1 with C and M, B2 with C and N); S1 alone has E (with
// F) and P as "p1"; S2 alone has G, Q as "p1" (another part under the same
// instance name) and M moved up from B.
const std::string kStructures =
    Part("S1", "Assembly", "S", "1") + Part("S2", "Assembly", "S", "2") + Part("A", "Assembly", "A", "1") +
    Part("X", "Component", "X", "1") + Part("B1", "Assembly", "B", "1") + Part("B2", "Assembly", "B", "2") +
    Part("C", "Component", "C", "1") + Part("M", "Component", "M", "1") + Part("N", "Component", "N", "1") +
    Part("E", "Assembly", "E", "1") + Part("F", "Component", "F", "1") + Part("P", "Component", "P", "1") +
    Part("Q", "Component", "Q", "1") + Part("G", "Component", "G", "1") +
    Use("SA1", "S1", "A", "a1") + Use("SB1", "S1", "B1", "b1") + Use("SE", "S1", "E", "e1") +
    Use("SP", "S1", "P", "p1") + Use("SA2", "S2", "A", "a1") + Use("SB2", "S2", "B2", "b1") +
    Use("SG", "S2", "G", "g1") + Use("SQ", "S2", "Q", "p1") + Use("SM", "S2", "M", "m1") +
    Use("AX", "A", "X", "x1") + Use("B1C", "B1", "C", "c1") + Use("B1M", "B1", "M", "m1") +
    Use("B2C", "B2", "C", "c1") + Use("B2N", "B2", "N", "n1") + Use("EF", "E", "F", "f1");
const std::vector<std::string> kAllKeys = {"S1", "S2", "A", "X", "B1", "B2", "C", "M", "N", "E", "F", "P", "Q",
                                           "G", "SA1", "SB1", "SE", "SP", "SA2", "SB2", "SG", "SQ", "SM", "AX",
                                           "B1C", "B1M", "B2C", "B2N", "EF"};

class RepTreeCompareTest : public RepTreeTest {
 protected:
  void SetUp() override {
    RepTreeTest::SetUp();
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaDocStructRelType", "CAD Structure"},
                                     {"CadDocStructMainClass", "CAD Structure"},
                                     {"UseBomPartStructure", "true"},
                                     {"BomPartStructRelType", "Part BOM"},
                                     {"UseNonBom3DCadDocs", "false"}}));
  }
  // A window showing the root expanded along the BOM as far as the graph
  // goes (the stamped nodes are taken).
  KDNIRepNodeCont_var Window(const std::string& iRoot, const std::vector<std::string>& iKeys) {
    const KDNIRepNodeCont_var spCont = NewCont();
    const CATListValKDNNodeRelationInfo Down = Relations({kDown});
    Stamp(iKeys);
    EXPECT_EQ(S_OK, spCont->UpdateRepTrees(Pdm(iRoot), &Down, TRUE, NULL, NULL, TRUE));
    Stamp(iKeys);
    EXPECT_EQ(S_OK, spCont->UpdateRepTree(RepOf(spCont, iRoot), &Down, FALSE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL));
    return spCont;
  }
  // The compare window: one root of the PDM object, in the colour of
  // identical instances.
  KDNIRepNodeCont_var DiffWindow(const std::string& iRoot) {
    const KDNIRepNodeCont_var spCont = NewCont();
    Stamp({iRoot});
    EXPECT_EQ(S_OK, spCont->UpdateRepTrees(Pdm(iRoot), NULL, TRUE, NULL, NULL, TRUE));
    RepOf(spCont, iRoot)->SetNodeColor(kSame);
    return spCont;
  }
  HRESULT Diff(unsigned char bShowSame, const KDNIRepNodeCont_var& spWindow1, const std::string& iRoot1,
               const KDNIRepNodeCont_var& spWindow2, const std::string& iRoot2, const KDNIRepNodeCont_var& spDiff) {
    KDNIRepNode_var spSource1 = RepOf(spWindow1, iRoot1), spSource2 = RepOf(spWindow2, iRoot2);
    KDNIRepNode_var spDiffRoot = RepOf(spDiff, iRoot1);
    return KDNRepTreeUtil::CreateDiffTree(bShowSame, kAdditional, kMissing, kOtherVersion, kSame, spSource1, spSource2,
                                          &spDiffRoot);
  }
};

TEST_F(RepTreeCompareTest, TheDifferenceTreeColoursAddedRemovedMovedAndChangedInstances) {
  ASSERT_EQ(S_OK, Read(kStructures));
  const KDNIRepNodeCont_var spWindow1 = Window("S1", kAllKeys);
  const KDNIRepNodeCont_var spWindow2 = Window("S2", kAllKeys);
  const std::string Window1Before = PrintTrees(spWindow1), Window2Before = PrintTrees(spWindow2);

  // Identical instances hidden: A is left out with all below it; B in the
  // other version is descended into, where C is identical and hidden, M is
  // additional (it moved up in S2, where it is missing) and N is missing.
  // "p1" shows P as additional and Q as missing. E comes with F.
  const std::string kWithoutSame =
      "S1 {254}\n"
      "  SE [Part BOM >] {246}\n"
      "    E {246}\n"
      "      EF [Part BOM >] {246}\n"
      "        F {246}\n"
      "  SP [Part BOM >] {246}\n"
      "    P {246}\n"
      "  SB1 [Part BOM >] {243}\n"
      "    B1 {243}\n"
      "      B1M [Part BOM >] {246}\n"
      "        M {246}\n"
      "      B2N [Part BOM >] {247}\n"
      "        N {247}\n"
      "  SG [Part BOM >] {247}\n"
      "    G {247}\n"
      "  SQ [Part BOM >] {247}\n"
      "    Q {247}\n"
      "  SM [Part BOM >] {247}\n"
      "    M {247}\n";
  // Identical instances shown: A and X, and C below B, in their colour.
  const std::string kWithSame =
      "S1 {254}\n"
      "  SE [Part BOM >] {246}\n"
      "    E {246}\n"
      "      EF [Part BOM >] {246}\n"
      "        F {246}\n"
      "  SP [Part BOM >] {246}\n"
      "    P {246}\n"
      "  SB1 [Part BOM >] {243}\n"
      "    B1 {243}\n"
      "      B1M [Part BOM >] {246}\n"
      "        M {246}\n"
      "      B1C [Part BOM >] {254}\n"
      "        C {254}\n"
      "      B2N [Part BOM >] {247}\n"
      "        N {247}\n"
      "  SA1 [Part BOM >] {254}\n"
      "    A {254}\n"
      "      AX [Part BOM >] {254}\n"
      "        X {254}\n"
      "  SG [Part BOM >] {247}\n"
      "    G {247}\n"
      "  SQ [Part BOM >] {247}\n"
      "    Q {247}\n"
      "  SM [Part BOM >] {247}\n"
      "    M {247}\n";
  struct Row {
    const char* pName;
    unsigned char bShowSame;
    const std::string& Expected;
  } Rows[] = {{"identical hidden", FALSE, kWithoutSame}, {"identical shown", TRUE, kWithSame}};
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.pName);
    const KDNIRepNodeCont_var spDiff = DiffWindow("S1");
    const HRESULT hr = Diff(R.bShowSame, spWindow1, "S1", spWindow2, "S2", spDiff);
    ASSERT_EQ(S_OK, hr) << ErrorOf(hr);
    EXPECT_EQ(R.Expected, PrintTrees(spDiff));
  }
  EXPECT_EQ(Window1Before, PrintTrees(spWindow1)) << "the compared windows stay as they were";
  EXPECT_EQ(Window2Before, PrintTrees(spWindow2));

  // A structure compared with itself: nothing, or everything identical.
  const KDNIRepNodeCont_var spSelfHidden = DiffWindow("S1");
  ASSERT_EQ(S_OK, Diff(FALSE, spWindow1, "S1", spWindow1, "S1", spSelfHidden));
  EXPECT_EQ("S1 {254}\n", PrintTrees(spSelfHidden));
  const KDNIRepNodeCont_var spSelfShown = DiffWindow("S1");
  ASSERT_EQ(S_OK, Diff(TRUE, spWindow1, "S1", spWindow1, "S1", spSelfShown));
  std::string AllSame;
  for (size_t Start = 0, End; (End = Window1Before.find('\n', Start)) != std::string::npos; Start = End + 1)
    AllSame += Window1Before.substr(Start, End - Start) + " {254}\n";
  EXPECT_EQ(AllSame, PrintTrees(spSelfShown));
}

TEST_F(RepTreeCompareTest, ACollapsedBranchComparesAsHavingNoChildren) {
  ASSERT_EQ(S_OK, Read(kStructures));
  const KDNIRepNodeCont_var spWindow1 = Window("S1", kAllKeys);
  const KDNIRepNodeCont_var spWindow2 = Window("S2", kAllKeys);
  KDNIRepNode_var spAX = RepOf(spWindow2, "AX");
  ASSERT_EQ(S_OK, spWindow2->DeExpand(&spAX));
  const KDNIRepNodeCont_var spDiff = DiffWindow("S1");
  ASSERT_EQ(S_OK, Diff(TRUE, spWindow1, "S1", spWindow2, "S2", spDiff));
  EXPECT_NE(std::string::npos, PrintTrees(spDiff).find("    A {254}\n      AX [Part BOM >] {246}\n        X {246}\n"))
      << PrintTrees(spDiff);
}

TEST_F(RepTreeCompareTest, InstancesOfOneKeyAreMatchedInOrderAndNoneIsLost) {
  // "k" twice below L1 and once below L2; "w" twice below L2 only; V is
  // used without instance name (keyed by its part number) on both sides; Y
  // has no version on side 1 and version 1 on side 2.
  ASSERT_EQ(S_OK,
            Read(Part("L1", "Assembly", "L", "1") + Part("L2", "Assembly", "L", "2") + Part("U", "Component", "U", "1") +
                 Part("V", "Component", "V", "1") + Part("W", "Component", "W", "1") +
                 Part("Y1", "Component", "Y", "-") + Part("Y2", "Component", "Y", "1") +
                 Use("D1a", "L1", "U", "k") + Use("D1b", "L1", "U", "k") + Use("D1c", "L1", "V", "") +
                 Use("D1e", "L1", "Y1", "y") + Use("D2a", "L2", "U", "k") + Use("D2b", "L2", "W", "w") +
                 Use("D2c", "L2", "W", "w") + Use("D2d", "L2", "V", "") + Use("D2e", "L2", "Y2", "y")));
  const std::vector<std::string> Keys = {"L1", "L2", "U", "V", "W", "Y1", "Y2", "D1a", "D1b", "D1c",
                                         "D1e", "D2a", "D2b", "D2c", "D2d", "D2e"};
  const KDNIRepNodeCont_var spWindow1 = Window("L1", Keys);
  const KDNIRepNodeCont_var spWindow2 = Window("L2", Keys);
  CATListValCATBaseUnknown_var Surplus1, Surplus2, Other1, Other2, Same1, Same2;
  Surplus1.Append(RepOf(spWindow1, "L1"));  // outputs are emptied first
  KDNIRepNode_var spParentOfMissing;
  const HRESULT hr = KDNRepTreeCompareTestAccess::CompareLevel(RepOf(spWindow1, "L1"), RepOf(spWindow2, "L2"),
                                                               &Surplus1, &Surplus2, &Other1, &Other2, &Same1, &Same2,
                                                               &spParentOfMissing);
  ASSERT_EQ(S_OK, hr) << ErrorOf(hr) << "\n" << PrintTrees(spWindow1) << PrintTrees(spWindow2);
  EXPECT_EQ("D1b", PdmKeys(Surplus1)) << "the second 'k' of side 1 finds nothing left";
  EXPECT_EQ("D2b|D2c", PdmKeys(Surplus2)) << "both 'w' of side 2, in their order";
  EXPECT_EQ("D1a|D1c", PdmKeys(Same1));
  EXPECT_EQ("D2a|D2d", PdmKeys(Same2));
  EXPECT_EQ("D1e", PdmKeys(Other1)) << "a missing version compares as empty";
  EXPECT_EQ("D2e", PdmKeys(Other2));
  EXPECT_TRUE(spParentOfMissing == RepOf(spWindow2, "L2"));

  // The other way round: the first "k" of L1 meets the one of L2 again.
  ASSERT_EQ(S_OK, KDNRepTreeCompareTestAccess::CompareLevel(RepOf(spWindow2, "L2"), RepOf(spWindow1, "L1"), &Surplus1,
                                                             &Surplus2, &Other1, &Other2, &Same1, &Same2));
  EXPECT_EQ("D2b|D2c", PdmKeys(Surplus1));
  EXPECT_EQ("D1b", PdmKeys(Surplus2));
  EXPECT_EQ("D2a|D2d", PdmKeys(Same1));
}

// A relation instance is known by its instance name, else by the file name
// of the object it leads to, else by that object's part number.
TEST_F(RepTreeCompareTest, ARelationIsIdentifiedByInstanceFileNameOrPartNumber) {
  ASSERT_EQ(S_OK, Read(Part("T", "Assembly", "T", "1") + Part("K", "Component", "K", "1") +
                       TreeObj("FN", "Component", KdnInfoXml({{"CatiaPartNumber", "PN-F"}, {"CatiaFileName", "f.CATPart"}})) +
                       TreeObj("NONE", "Component", KdnInfoXml({{"KdnVersion", "1"}})) + Use("TI", "T", "FN", "i1") +
                       Use("TF", "T", "FN", "") + Use("TK", "T", "K", "") + Use("TN", "T", "NONE", "")));
  const KDNIRepNodeCont_var spWindow = Window("T", {"T", "K", "FN", "NONE", "TI", "TF", "TK", "TN"});
  struct Row {
    const char* pcRelation;
    const char* pcId;  // nullptr: the call fails
  } Rows[] = {{"TI", "i1"}, {"TF", "f.CATPart"}, {"TK", "K"}, {"TN", nullptr}};
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.pcRelation);
    CATUnicodeString usId("before");
    const HRESULT hr = KDNRepTreeCompareTestAccess::RelationId(RepOf(spWindow, R.pcRelation), &usId);
    if (R.pcId) {
      ASSERT_EQ(S_OK, hr) << ErrorOf(hr);
      EXPECT_EQ(R.pcId, usId.ConvertToStdString());
    } else {
      EXPECT_TRUE(FAILED(hr));
      kdn_test::ForgetError(hr);
    }
  }
  CATUnicodeString usId;
  EXPECT_EQ("AssertionFailedERR_1003 bRepresentsPdmRelNode",
            ErrorOf(KDNRepTreeCompareTestAccess::RelationId(RepOf(spWindow, "T"), &usId)));

  // The relations shown below a part: the BOM, and with non-BOM 3D
  // documents the part's documents and their structure after it. A site
  // without a part-to-document class fails, keeping the BOM entry.
  struct Mode {
    const char* pcNonBom3D;
    const char* pcPartToDoc;
    const char* pcShown;
  } Modes[] = {{"false", "Part Document", "Part BOM >"},
               {"true", "Part Document", "Part BOM >|Part Document >|CAD Structure >"},
               {"true", nullptr, "Part BOM >"}};
  for (const Mode& M : Modes) {
    SCOPED_TRACE(std::string(M.pcNonBom3D) + (M.pcPartToDoc ? "" : ", no part-to-document class"));
    KDNSessionAttrs Attrs = {{"CatiaDocStructRelType", "CAD Structure"},
                             {"CadDocStructMainClass", "CAD Structure"},
                             {"UseBomPartStructure", "true"},
                             {"BomPartStructRelType", "Part BOM"},
                             {"UseNonBom3DCadDocs", M.pcNonBom3D}};
    if (M.pcPartToDoc) Attrs.push_back({"KdnPartToCadDocRelation", M.pcPartToDoc});
    if (!M.pcPartToDoc) KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
    CATListValKDNNodeRelationInfo Shown;
    Shown.Append(kDown);  // emptied first
    const HRESULT hr = KDNRepTreeCompareTestAccess::RelationsShown(RepOf(spWindow, "T"), &Shown);
    if (M.pcPartToDoc) {
      ASSERT_EQ(S_OK, hr) << ErrorOf(hr);
    } else {
      EXPECT_TRUE(FAILED(hr));
      kdn_test::ForgetError(hr);
    }
    std::string Text;
    for (int i = 1; i <= Shown.Size(); i++)
      Text += std::string(i > 1 ? "|" : "") + Shown[i].GetRelationName().ConvertToStdString() +
              (Shown[i].GetRelationDirection() == "LEFT_TO_RIGHT" ? " >" : " <");
    EXPECT_EQ(M.pcShown, Text);
  }
}

TEST_F(RepTreeCompareTest, TreesOfTheWrongShapeAndMissingArgumentsEndTheComparison) {
  ASSERT_EQ(S_OK, Read(kStructures));
  const KDNIRepNodeCont_var spWindow1 = Window("S1", kAllKeys);
  const KDNIRepNodeCont_var spWindow2 = Window("S2", kAllKeys);
  // A relation rep node "a1" below a second root of S2, without its object.
  const KDNIRepNodeCont_var spBare = NewCont();
  const KDNIRepNode_var spBareRoot = Rep(spBare, Pdm("S2"));
  Rep(spBare, Pdm("SA2"), spBareRoot, kDown);

  CATListValCATBaseUnknown_var L1, L2, L3, L4, L5, L6;
  using Access = KDNRepTreeCompareTestAccess;
  struct Row {
    const char* pName;
    HRESULT hr;
    const char* pError;
  } Rows[] = {
      {"no parent 1", Access::CompareLevel(NULL_var, RepOf(spWindow2, "S2"), &L1, &L2, &L3, &L4, &L5, &L6),
       "NoInterfaceERR_1002 spIRepNodeOnParent1"},
      {"no output list", Access::CompareLevel(RepOf(spWindow1, "S1"), RepOf(spWindow2, "S2"), nullptr, &L2, &L3, &L4, &L5, &L6),
       "AssertionFailedERR_1003 pSurplusChildRepNodes1 != NULL"},
      {"relation as parent", Access::CompareLevel(RepOf(spWindow1, "SA1"), RepOf(spWindow2, "S2"), &L1, &L2, &L3, &L4, &L5, &L6),
       "AssertionFailedERR_1003 bParentRepresentsPdmObjNode1"},
      {"matched instance without object, side 2",
       Access::CompareLevel(RepOf(spWindow1, "S1"), spBareRoot, &L1, &L2, &L3, &L4, &L5, &L6),
       "AssertionFailedERR_1003 ChildRepNodes2.Size() == 1"},
      {"matched instance without object, side 1",
       Access::CompareLevel(spBareRoot, RepOf(spWindow1, "S1"), &L1, &L2, &L3, &L4, &L5, &L6),
       "AssertionFailedERR_1003 ChildRepNodes1.Size() == 1"},
  };
  for (const Row& R : Rows) {
    EXPECT_TRUE(FAILED(R.hr)) << R.pName;
    EXPECT_EQ(R.pError, ErrorOf(R.hr)) << R.pName;
  }

  KDNIRepNode_var spSource1 = RepOf(spWindow1, "S1"), spSource2 = RepOf(spWindow2, "S2");
  EXPECT_EQ("AssertionFailedERR_1003 pspIRepNodeOnParentObjInDiffTree",
            ErrorOf(KDNRepTreeUtil::CreateDiffTree(TRUE, 1, 2, 3, 4, spSource1, spSource2, nullptr)));
  KDNIRepNode_var spNoParent;
  EXPECT_EQ("NoInterfaceERR_1002 *pspIRepNodeOnParentObjInDiffTree",
            ErrorOf(KDNRepTreeUtil::CreateDiffTree(TRUE, 1, 2, 3, 4, spSource1, spSource2, &spNoParent)));

  // A failure ends the walk; nothing was added before it here.
  const KDNIRepNodeCont_var spDiff = DiffWindow("S1");
  KDNIRepNode_var spDiffRoot = RepOf(spDiff, "S1");
  KDNIRepNode_var spBroken = spBareRoot;
  const HRESULT hr = KDNRepTreeUtil::CreateDiffTree(TRUE, kAdditional, kMissing, kOtherVersion, kSame, spSource1,
                                                    spBroken, &spDiffRoot);
  EXPECT_EQ("AssertionFailedERR_1003 ChildRepNodes2.Size() == 1", ErrorOf(hr)) << "the first failure is returned";
  EXPECT_EQ("S1 {254}\n", PrintTrees(spDiff));
}

TEST_F(RepTreeCompareTest, RootsAreMatchedByIdentityInLinearOrder) {
  const KDNIRepNodeCont_var spCont = NewCont();
  std::vector<CATBaseUnknown_var> Roots;
  for (const char* Key : {"R1", "R2", "R3", "R4"}) Roots.push_back(Rep(spCont, Object(Key)));
  auto List = [&](const std::vector<int>& iIndices) {
    CATListValCATBaseUnknown_var Nodes;
    for (int i : iIndices) Nodes.Append(Roots[i]);
    return Nodes;
  };
  struct Row {
    const char* pName;
    std::vector<int> Container, Box;
    const char *pFitting, *pSurplusContainer, *pSurplusBox;
  } Rows[] = {
      {"equal", {0, 1, 2}, {0, 1, 2}, "R3|R2|R1", "", ""},
      {"equal in another order", {0, 1, 2}, {2, 0, 1}, "R3|R2|R1", "", ""},
      {"disjoint", {0, 1}, {2, 3}, "", "R1|R2", "R3|R4"},
      {"overlap", {0, 1, 2}, {3, 1}, "R2", "R1|R3", "R4"},
      {"empty box", {0, 1}, {}, "", "R1|R2", ""},
  };
  for (const Row& R : Rows) {
    CATListValCATBaseUnknown_var Fitting, SurplusContainer, SurplusBox;
    SurplusBox.Append(Roots[0]);  // emptied first
    ASSERT_EQ(S_OK, KDNRepTreeCompareTestAccess::CompareRoots(List(R.Container), List(R.Box), &Fitting,
                                                               &SurplusContainer, &SurplusBox))
        << R.pName;
    EXPECT_EQ(R.pFitting, PdmKeys(Fitting)) << R.pName;
    EXPECT_EQ(R.pSurplusContainer, PdmKeys(SurplusContainer)) << R.pName;
    EXPECT_EQ(R.pSurplusBox, PdmKeys(SurplusBox)) << R.pName;
  }
  // A root reached through another interface is the same root.
  CATListValCATBaseUnknown_var Box, Fitting, SurplusContainer, SurplusBox;
  Box.Append(CATBaseUnknown_var(KDNINodeRelations_var(Roots[1])));
  ASSERT_EQ(S_OK, KDNRepTreeCompareTestAccess::CompareRoots(List({1}), Box, &Fitting, &SurplusContainer, &SurplusBox));
  EXPECT_EQ("R2", PdmKeys(Fitting));
  EXPECT_EQ(0, SurplusBox.Size());
  EXPECT_EQ("AssertionFailedERR_1003 pSurplusNavigBoxRepRootNodes != NULL",
            ErrorOf(KDNRepTreeCompareTestAccess::CompareRoots(List({1}), Box, &Fitting, &SurplusContainer, nullptr)));
}

}  // namespace reptreeutil_compare_test
