// Walks of the tree node over real trees: every node below in its fixed
// order, also on a tree far deeper than a small call stack; the filters of
// the direct children; the object child of a relation node; the only child of
// another authoring tool; the object node above and the root of a branch.

#include <pthread.h>

#include <functional>

#include "KDNIPdmObjNode.h"
#include "KDNTraceUtil.h"
#include "test_repnode_walks_fixture.h"

namespace repwalk_test {

namespace {

// The PDM keys of the tree nodes on the left of the node under "RepToRep".
std::string LeftKeys(const KDNIRepNode_var& spNode) {
  CATListValCATBaseUnknown_var Parents;
  const KDNNodesToRetrieve AllNodes = ALL_NODES;
  KDNINodeRelations_var(spNode)->GetLeftNodeList("RepToRep", &Parents, AllNodes);
  std::string Text;
  for (int i = 1; i <= Parents.Size(); i++) {
    CATUnicodeString usKey;
    KDNIRepNode_var(Parents[i])->GetPdmNodeKey(&usKey, TRUE);
    Text += (i > 1 ? "|" : "") + usKey.ConvertToStdString();
  }
  return Text;
}

// Runs the work on a thread whose stack holds iStackBytes.
void RunOnSmallStack(size_t iStackBytes, const std::function<void()>& Work) {
  pthread_attr_t Attr;
  ASSERT_EQ(0, pthread_attr_init(&Attr));
  ASSERT_EQ(0, pthread_attr_setstacksize(&Attr, iStackBytes));
  pthread_t Thread;
  auto Start = [](void* pArg) -> void* {
    (*static_cast<const std::function<void()>*>(pArg))();
    return nullptr;
  };
  ASSERT_EQ(0, pthread_create(&Thread, &Attr, Start, const_cast<std::function<void()>*>(&Work)));
  ASSERT_EQ(0, pthread_join(Thread, nullptr));
  pthread_attr_destroy(&Attr);
}

}  // namespace

TEST_F(RepWalkTest, AllChildrenComeLevelByLevelBelowEachChildInTurnAndTheSkipLeavesOutBackwardBranches) {
  // A -AB-> B -BD-> D -DG-> G, A -AC-> C -CF-> F, and C shown under A also
  // backwards through CA (a relation of C to A, read from its right end).
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATBaseUnknown_var spA = Object("A"), spB = Object("B"), spC = Object("C"), spD = Object("D"),
                           spG = Object("G"), spF = Object("F"), spX = Object("X");
  const KDNIRepNode_var spRepA = Rep(spCont, spA);
  const KDNIRepNode_var spRepB = Under(spCont, spRepA, Relation("AB", spA, spB), spB);
  const KDNIRepNode_var spRepC = Under(spCont, spRepA, Relation("AC", spA, spC), spC);
  const KDNIRepNode_var spRepD = Under(spCont, spRepB, Relation("BD", spB, spD), spD);
  Under(spCont, spRepD, Relation("DG", spD, spG), spG);
  Under(spCont, spRepC, Relation("CF", spC, spF), spF);
  const KDNIRepNode_var spRepX = Under(spCont, spRepA, Relation("XA", spX, spA), spX, kBomBack);
  Under(spCont, spRepX, Relation("XY", spX, Object("Y")), Object("Y"));

  CATListValCATBaseUnknown_var All;
  ASSERT_EQ(S_OK, spRepA->GetAllChildren(&All, FALSE));
  EXPECT_EQ("AB|AC|XA|B|BD|D|DG|G|C|CF|F|X|XY|Y", Pdm(All))
      << "not pre-order (AB|B|BD|...) and not level order (AB|AC|XA|B|C|X|...)";

  // Appended, never emptied: a second call holds everything twice.
  ASSERT_EQ(S_OK, spRepA->GetAllChildren(&All, FALSE));
  EXPECT_EQ(28, All.Size());

  // Without the backward relation node nothing of its branch is visited.
  CATListValCATBaseUnknown_var Forward;
  Forward.Append(spRepA);
  ASSERT_EQ(S_OK, spRepA->GetAllChildren(&Forward, TRUE));
  EXPECT_EQ("A|AB|AC|B|BD|D|DG|G|C|CF|F", Pdm(Forward)) << "what the list held stays in front";

  // A leaf leaves the list as it was; the read changed nothing in the tree.
  CATListValCATBaseUnknown_var Leaf;
  ASSERT_EQ(S_OK, KDNIRepNode_var(All[8])->GetAllChildren(&Leaf, FALSE));
  EXPECT_EQ(0, Leaf.Size());
  CATListValCATBaseUnknown_var Everything;
  ASSERT_EQ(S_OK, spCont->GetAllRepNodes(&Everything));
  EXPECT_EQ(15, Everything.Size());
  EXPECT_EQ("AssertionFailedERR_1003 pListOfRepNodes != NULL", ErrorOf(spRepA->GetAllChildren(NULL, FALSE)));
}

TEST_F(RepWalkTest, DirectChildrenOfALeafOfAnOnlyChildAndOfSeveralAndTheSkipOfAnOnlyBackwardChild) {
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATBaseUnknown_var spA = Object("A"), spB = Object("B"), spC = Object("C");
  const KDNIRepNode_var spRepA = Rep(spCont, spA);
  // Each read into a list that held something before: the answer replaces it.
  auto Children = [&](const KDNIRepNode_var& spNode, CATBoolean bSkip) {
    CATListValCATBaseUnknown_var List;
    List.Append(spRepA);
    const HRESULT hr = spNode->GetDirectChildren(&List, bSkip);
    return (hr == S_OK ? std::string() : "failed ") + Pdm(List);
  };
  EXPECT_EQ("", Children(spRepA, FALSE)) << "a leaf";

  // The only child is a relation read from its right end.
  KDNIRepNode_var spRelBack;
  const KDNIRepNode_var spRepB = Under(spCont, spRepA, Relation("BA", spB, spA), spB, kBomBack, &spRelBack);
  EXPECT_EQ("BA", Children(spRepA, FALSE));
  EXPECT_EQ("", Children(spRepA, TRUE));
  EXPECT_EQ("B", Children(spRelBack, TRUE)) << "an object child is never skipped";
  EXPECT_EQ("", Children(spRepB, TRUE));

  // A second child, then the first one gone again.
  KDNIRepNode_var spRelAC;
  Under(spCont, spRepA, Relation("AC", spA, spC), spC, kBom, &spRelAC);
  EXPECT_EQ("BA|AC", Children(spRepA, FALSE));
  EXPECT_EQ("AC", Children(spRepA, TRUE));
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spRepA)->RemoveRightNode("RepToRep", spRelBack));
  EXPECT_EQ("AC", Children(spRepA, FALSE));
  EXPECT_EQ("AC", Children(spRepA, TRUE));
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spRepA)->RemoveRightNode("RepToRep", spRelAC));
  EXPECT_EQ("", Children(spRepA, FALSE));
  // Linked back for the clean-up of the container.
  ASSERT_EQ(S_OK,
            KDNINodeRelations_var(spRepA)->AddRightNode("RepToRep", spRelBack, static_cast<KDNPlaceToAdd>(1), TRUE));
  ASSERT_EQ(S_OK,
            KDNINodeRelations_var(spRepA)->AddRightNode("RepToRep", spRelAC, static_cast<KDNPlaceToAdd>(1), TRUE));
}

TEST_F(RepWalkTest, WalksOverAVeryDeepTreeNeedNoCallPerLevel) {
  // 1,000 PDM levels are 2,000 tree levels; the walks run on a 256 KB stack,
  // which a call (and a trace scope) per level would overflow.
  const int kLevels = 1000;
  const KDNIRepNodeCont_var spCont = NewCont();
  CATBaseUnknown_var spObject = Object("L0");
  const KDNIRepNode_var spRoot = Rep(spCont, spObject);
  CATListValKDNNodeRelationInfo Relations;
  Relations.Append(kBom);
  KDNIRepNode_var spBottom = spRoot;
  for (int i = 1; i <= kLevels; i++) {
    ASSERT_EQ(S_OK, spBottom->SetPdmRelationsToBeDisplayed(Relations));
    const CATBaseUnknown_var spNext = Object("L" + std::to_string(i));
    spBottom = Under(spCont, spBottom, Relation("R" + std::to_string(i), spObject, spNext), spNext);
    spObject = spNext;
  }

  CATListValCATBaseUnknown_var All;
  HRESULT hrAll = E_UNEXPECTED, hrMark = E_UNEXPECTED, hrClean = E_UNEXPECTED, hrRoot = E_UNEXPECTED;
  KDNIRepNode_var spFoundRoot;
  RunOnSmallStack(256 * 1024, [&] {
    hrAll = spRoot->GetAllChildren(&All, FALSE);
    hrMark = spRoot->MarkChildrenForRemoval(Relations, TRUE);
    hrClean = spRoot->CleanUpChildren(TRUE);
    hrRoot = spBottom->GetRootParentObject(&spFoundRoot, NULL, TRUE);
  });
  EXPECT_EQ(S_OK, hrAll);
  EXPECT_EQ(2 * kLevels, All.Size());
  EXPECT_EQ(S_OK, hrMark);
  EXPECT_EQ(S_OK, hrClean);
  EXPECT_EQ(S_OK, hrRoot);
  EXPECT_TRUE(spFoundRoot == spRoot);
}

TEST_F(RepWalkTest, DirectChildrenFilteredByClassOrByAttribute) {
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATBaseUnknown_var spA = Object("A"), spB = Object("B", "Assembly"), spC = Object("C", "Component"),
                           spD = Object("D", "Document");
  const KDNIRepNode_var spRepA = Rep(spCont, spA);
  KDNIRepNode_var spRelAB, spRelAC, spRelAD;
  Under(spCont, spRepA, Relation("AB", spA, spB), spB, kBom, &spRelAB);
  Under(spCont, spRepA, Relation("AC", spA, spC), spC, kBom, &spRelAC);
  Under(spCont, spRepA, Relation("AD", spA, spD, "Part Document"), spD, kDoc, &spRelAD);

  // Relation children by the relation class test, which also takes a class
  // that contains the name; object children only by their exact class.
  struct {
    KDNIRepNode_var spParent;
    const char* Class;
    const char* Expected;
  } ByClass[] = {{spRepA, "Part BOM", "AB|AC"},  {spRepA, "Part Document", "AD"}, {spRepA, "Part", "AB|AC|AD"},
                 {spRepA, "Assembly", ""},       {spRelAB, "Assembly", "B"},      {spRelAB, "Assem", ""},
                 {spRelAD, "Document", "D"},     {spRelAC, "Part BOM", ""}};
  for (const auto& R : ByClass) {
    CATListValCATBaseUnknown_var Found;
    Found.Append(spRepA);
    ASSERT_EQ(S_OK, R.spParent->GetFilteredDirectChildren(CATUnicodeString(R.Class), &Found)) << R.Class;
    EXPECT_EQ(R.Expected, Pdm(Found)) << PdmOf(R.spParent) << " by " << R.Class;
  }

  // By attribute: exact and case-sensitive; a child without the attribute is
  // left out.
  struct {
    KDNIRepNode_var spParent;
    const char *Name, *Value, *Expected;
  } ByAttr[] = {{spRepA, "reltype", "Part BOM", "AB|AC"},
                {spRepA, "reltype", "part bom", ""},
                {spRelAC, "itemtype", "Component", "C"},
                {spRepA, "itemtype", "Component", ""}};
  for (const auto& R : ByAttr) {
    CATListValCATBaseUnknown_var Found;
    ASSERT_EQ(S_OK, R.spParent->GetFilteredDirectChildren(CATUnicodeString(R.Name), CATUnicodeString(R.Value), &Found))
        << R.Name << "=" << R.Value;
    EXPECT_EQ(R.Expected, Pdm(Found)) << R.Name << "=" << R.Value;
  }

  // A child that lost its PDM node fails the class filter (after the matches
  // before it) and is passed over by the attribute filter.
  KDNIPdmNode_var spPdmAC;
  ASSERT_EQ(S_OK, spRelAC->GetPdmNode(&spPdmAC, FALSE, NULL));
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spPdmAC)->RemoveRightNode("PdmToRep", spRelAC));
  CATListValCATBaseUnknown_var Found;
  EXPECT_EQ("HResultFailedERR_1001 spIRepNodeOnChild->GetPdmNode",
            ErrorOf(spRepA->GetFilteredDirectChildren(CATUnicodeString("Part BOM"), &Found)));
  EXPECT_EQ("AB", Pdm(Found));
  ASSERT_EQ(S_OK, spRepA->GetFilteredDirectChildren(CATUnicodeString("reltype"), CATUnicodeString("Part BOM"), &Found));
  EXPECT_EQ("AB", Pdm(Found));
  EXPECT_EQ("AssertionFailedERR_1003 pListOfRepNodes != NULL",
            ErrorOf(spRepA->GetFilteredDirectChildren(CATUnicodeString("Part BOM"), NULL)));
}

TEST_F(RepWalkTest, TheObjectChildOfARelationNodeIsTheNewestAndTheReadRemovesNothing) {
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATBaseUnknown_var spA = Object("A"), spOld = Object("OLD"), spNew = Object("NEW"), spC = Object("C");
  const CATBaseUnknown_var spRel = Relation("AB", spA, spOld);
  const KDNIRepNode_var spRepA = Rep(spCont, spA);
  KDNIRepNode_var spRelRep;
  Under(spCont, spRepA, spRel, spOld, kBom, &spRelRep);
  // The far end of the relation swapped: for a moment two object children.
  Under(spCont, Rep(spCont, spNew, spRelRep, kBom), Relation("NC", spNew, spC), spC);
  kdn_model_pdm_test::Stamp({spOld}, 5);
  kdn_model_pdm_test::Stamp({spNew}, 3);
  const std::string Before = Tree(spRepA);

  KDNIRepNode_var spChild;
  ASSERT_EQ(S_OK, spRelRep->GetSingleDirectObjChildOfRelRepNode(&spChild));
  EXPECT_EQ("OLD", PdmOf(spChild)) << "the greater action index";
  kdn_model_pdm_test::Stamp({spNew}, 9);
  ASSERT_EQ(S_OK, spRelRep->GetSingleDirectObjChildOfRelRepNode(&spChild));
  EXPECT_EQ("NEW", PdmOf(spChild));
  EXPECT_EQ(Before, Tree(spRepA)) << "a read leaves every child in place";
  EXPECT_EQ("A\n  AB (Part BOM ->)\n    OLD\n    NEW\n      NC (Part BOM ->)\n        C\n", Before);

  // An object node is refused and the handle keeps its value.
  KDNIRepNode_var spKept = spRelRep;
  EXPECT_EQ("AssertionFailedERR_1003 bRepresentsPdmRelNode",
            ErrorOf(spRepA->GetSingleDirectObjChildOfRelRepNode(&spKept)));
  EXPECT_TRUE(spKept == spRelRep);
  // A relation node without a child.
  const KDNIRepNode_var spBare = Rep(spCont, Relation("AZ", spA, Object("Z")), spRepA, kBom);
  EXPECT_EQ("AssertionFailedERR_1003 Children.Size() == 1",
            ErrorOf(spBare->GetSingleDirectObjChildOfRelRepNode(&spKept)));
  EXPECT_TRUE(spKept == spRelRep);
}

class RepWalkCadOwnerTest : public RepWalkTest {
 protected:
  kdn_current_schema_test::CurrentSchema m_CadOwnerSchema{
      kdn_model_pdm_test::PdmSchemaXml("<checkForCadOwner value=\"true\"/>")};
};

TEST_F(RepWalkCadOwnerTest, OnlyASingleChildOfAnotherAuthoringToolCounts) {
  const KDNIRepNodeCont_var spCont = NewCont();
  auto Tool = [&](const std::string& iKey, const std::string& iTool) {
    const CATBaseUnknown_var spNode = Object(iKey);
    if (!iTool.empty())
      kdn_model_pdm_test::Rebind(spNode, kdn_model_pdm_test::ObjectXml(
                                             iKey, "Assembly", kdn_model_pdm_test::AttrXml("authoring_tool", iTool)));
    return spNode;
  };
  const CATBaseUnknown_var spA = Object("A");
  const KDNIRepNode_var spRepA = Rep(spCont, spA);
  struct {
    const char* Tool;
    bool External;
  } Rows[] = {{"NX", true}, {"CATIA", false}, {"catia", false}, {"", false}};
  int i = 0;
  for (const auto& R : Rows) {
    const std::string Key = "T" + std::to_string(++i);
    KDNIRepNode_var spRel;
    const CATBaseUnknown_var spChild = Tool(Key, R.Tool);
    Under(spCont, spRepA, Relation("R" + Key, spA, spChild), spChild, kBom, &spRel);
    EXPECT_EQ(R.External, spRel->ChildBelongsToExternalAuthTool() == TRUE) << "'" << R.Tool << "'";
  }
  // Two children of another tool, or none: not a single child.
  KDNIRepNode_var spTwo;
  const CATBaseUnknown_var spN1 = Tool("N1", "NX"), spN2 = Tool("N2", "NX");
  Under(spCont, spRepA, Relation("RN", spA, spN1), spN1, kBom, &spTwo);
  Rep(spCont, spN2, spTwo, kBom);
  EXPECT_FALSE(spRepA->ChildBelongsToExternalAuthTool()) << "four relation children";
  EXPECT_TRUE(spTwo->ChildBelongsToExternalAuthTool()) << "the newest of the two is the single child";
}

TEST_F(RepWalkTest, TheOwnSingleChildOfAnotherToolIsIgnoredWhileCadOwnerIsNotChecked) {
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATBaseUnknown_var spA = Object("A"), spN = Object("N");
  kdn_model_pdm_test::Rebind(spN, kdn_model_pdm_test::ObjectXml("N", "Assembly",
                                                                 kdn_model_pdm_test::AttrXml("authoring_tool", "NX")));
  KDNIRepNode_var spRel;
  Under(spCont, Rep(spCont, spA), Relation("AN", spA, spN), spN, kBom, &spRel);
  EXPECT_FALSE(spRel->ChildBelongsToExternalAuthTool());
}

TEST_F(RepWalkTest, ParentObjectAndRootOfABranchForEveryShape) {
  // Root -A-> B -C-> Leaf, a relation node that is a root itself, an object
  // under a relation node without parent, and a node with two parents.
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATBaseUnknown_var spRoot = Object("ROOT"), spB = Object("B"), spLeaf = Object("LEAF");
  const KDNIRepNode_var spRepRoot = Rep(spCont, spRoot);
  KDNIRepNode_var spRelA, spRelC;
  const KDNIRepNode_var spRepB = Under(spCont, spRepRoot, Relation("A", spRoot, spB), spB, kBom, &spRelA);
  const KDNIRepNode_var spRepLeaf = Under(spCont, spRepB, Relation("C", spB, spLeaf), spLeaf, kBom, &spRelC);
  const CATBaseUnknown_var spLO = Object("LO");
  const KDNIRepNode_var spLoneRel = Rep(spCont, Relation("LR", spRoot, spLO));
  const KDNIRepNode_var spOrphan = Rep(spCont, spLO, spLoneRel, kBom);
  const KDNIRepNode_var spTwoParents = Rep(spCont, Object("TP"), spRelA, kBom);
  const KDNPlaceToAdd AtEnd = static_cast<KDNPlaceToAdd>(1);
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spRelC)->AddRightNode("RepToRep", spTwoParents, AtEnd, TRUE));
  ASSERT_EQ("A|C", LeftKeys(spTwoParents));

  struct {
    const char* Name;
    KDNIRepNode_var spNode;
    bool HasParentObject;
    const char *ParentObject, *Relation, *Root, *PathUp, *PathDown;
  } Rows[] = {
      {"root object", spRepRoot, false, "", "", "ROOT", "", ""},
      {"relation under the root", spRelA, true, "ROOT", "A", "ROOT", "A", "A"},
      {"object one level down", spRepB, true, "ROOT", "A", "ROOT", "A", "A"},
      {"relation two levels down", spRelC, true, "B", "C", "ROOT", "C|A", "A|C"},
      {"object two levels down", spRepLeaf, true, "B", "C", "ROOT", "C|A", "A|C"},
      {"relation that is a root", spLoneRel, false, "", "", "LR", "", ""},
      {"object under a parentless relation", spOrphan, false, "", "", "LO", "", ""},
      {"two parents", spTwoParents, false, "", "", "TP", "", ""},
  };
  for (const auto& R : Rows) {
    KDNIRepNode_var spParentObject = spRepLeaf, spRelation = spRepLeaf;
    const HRESULT hr = R.spNode->GetParentObject(&spParentObject, &spRelation);
    EXPECT_EQ(R.HasParentObject, SUCCEEDED(hr)) << R.Name;
    EXPECT_EQ(R.ParentObject, R.HasParentObject ? PdmOf(spParentObject) : std::string(!spParentObject ? "" : "set"))
        << R.Name;
    EXPECT_EQ(R.Relation, R.HasParentObject ? PdmOf(spRelation) : std::string(!spRelation ? "" : "set")) << R.Name;
    // No parent is an answer; a relation node without parent above an
    // object node is a broken tree, an error.
    if (!R.HasParentObject)
      EXPECT_EQ(R.spNode == spOrphan ? "HResultFailedERR_1001 spIRepNodeOnParent->GetParent" : "", ErrorOf(hr))
          << R.Name;

    for (CATBoolean bFront : {FALSE, TRUE}) {
      KDNIRepNode_var spFoundRoot;
      CATListValCATBaseUnknown_var Path;
      Path.Append(spRepLeaf);
      ASSERT_EQ(S_OK, R.spNode->GetRootParentObject(&spFoundRoot, &Path, bFront)) << R.Name;
      EXPECT_EQ(R.Root, PdmOf(spFoundRoot)) << R.Name;
      EXPECT_EQ(bFront ? R.PathDown : R.PathUp, Pdm(Path)) << R.Name << (bFront ? " from the root" : " upwards");
    }
  }
  KDNIRepNode_var spFoundRoot;
  ASSERT_EQ(S_OK, spRepLeaf->GetRootParentObject(&spFoundRoot, NULL, FALSE));
  EXPECT_TRUE(spFoundRoot == spRepRoot);
  EXPECT_EQ("AssertionFailedERR_1003 pspIRepNodeOnParentObject != NULL", ErrorOf(spRepB->GetParentObject(NULL, NULL)));
  EXPECT_EQ("AssertionFailedERR_1003 pspIRepNodeOnRootParentObject != NULL",
            ErrorOf(spRepB->GetRootParentObject(NULL, NULL, FALSE)));

  // The trace names the root, or the node that is a root itself.
  StartTracing("ON1");
  ASSERT_EQ(S_OK, spRepLeaf->GetRootParentObject(&spFoundRoot, NULL, FALSE));
  ASSERT_EQ(S_OK, spRepRoot->GetRootParentObject(&spFoundRoot, NULL, FALSE));
  const std::string Text = Output();
  const std::string RootLabel = KDNTraceUtil::GetNodeString(spRepRoot).ConvertToStdString();
  EXPECT_NE(std::string::npos, Text.find("the root node is '" + RootLabel + "'")) << Text;
  EXPECT_NE(std::string::npos, Text.find("'" + RootLabel + "' is itself a root node")) << Text;
}

}  // namespace repwalk_test
