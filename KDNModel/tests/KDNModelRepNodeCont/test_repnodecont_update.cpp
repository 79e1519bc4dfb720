// The tree update over a graph read from responses: first build, expand,
// update after a graph change, a superseded object generation, de-expansion
// and removal, each as a printed tree; the action index and its switch; the
// schema's maximum expansion level; cycles.

#include "CATIRedrawEvent.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmTreeRel.h"
#include "KDNRepTreeTestSupport.h"

namespace repnodecont_update_test {

using kdn_rep_tree_test::PdmKeys;
using kdn_rep_tree_test::PrintTrees;
using kdn_rep_tree_test::Relations;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;

const KDNNodeRelationInfo kBomDown("Part BOM", "LEFT_TO_RIGHT");
const KDNNodeRelationInfo kBomUp("Part BOM", "RIGHT_TO_LEFT");

// T has A and B below it, A has C.
const std::string kTree = TreeObj("T", "Assembly") + TreeObj("A", "Assembly") + TreeObj("B") + TreeObj("C") +
                          TreeRel("R1", "T", "A") + TreeRel("R2", "T", "B") + TreeRel("R3", "A", "C");

class RepTreeUpdateTest : public RepTreeTest {};

TEST_F(RepTreeUpdateTest, BuildExpandChangeSupersedeAndRemoveAsPrintedTrees) {
  const KDNIRepNodeCont_var spCont = NewCont();
  ASSERT_EQ(S_OK, Read(kTree));
  const CATListValKDNNodeRelationInfo Down = Relations({kBomDown});

  // Build: the first PDM level only, as a query result shows it.
  CATListValCATBaseUnknown_var NewRels, NewObjs;
  const int iIndexBefore = KDNGlobVarsUtil::GetCurrentActionIndex();
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Down, TRUE, &NewRels, &NewObjs, TRUE));
  EXPECT_EQ(iIndexBefore + 1, KDNGlobVarsUtil::GetCurrentActionIndex());
  EXPECT_EQ(
      "T\n"
      "  R1 [Part BOM >]\n"
      "    A\n"
      "  R2 [Part BOM >]\n"
      "    B\n",
      PrintTrees(spCont));
  EXPECT_EQ(2, NewRels.Size());
  EXPECT_EQ(3, NewObjs.Size()) << "the new root and the two objects";

  // Expand A: the caller stamps the nodes to show, then updates below A.
  Stamp({"R3", "C"});
  NewRels.RemoveAll();
  NewObjs.RemoveAll();
  ASSERT_EQ(S_OK,
            spCont->UpdateRepTree(RepOf(spCont, "A"), &Down, FALSE, &NewRels, &NewObjs, TRUE, TRUE, FALSE, 0, NULL));
  EXPECT_EQ(
      "T\n"
      "  R1 [Part BOM >]\n"
      "    A\n"
      "      R3 [Part BOM >]\n"
      "        C\n"
      "  R2 [Part BOM >]\n"
      "    B\n",
      PrintTrees(spCont));
  EXPECT_EQ("R3", PdmKeys(NewRels));
  EXPECT_EQ("C", PdmKeys(NewObjs));

  // An unchanged graph: nothing is added.
  const std::string Before = PrintTrees(spCont);
  NewRels.RemoveAll();
  NewObjs.RemoveAll();
  ASSERT_EQ(S_OK, spCont->UpdateAllRepTrees(TRUE, FALSE, NULL, &NewRels, &NewObjs, TRUE));
  EXPECT_EQ(Before, PrintTrees(spCont));
  EXPECT_EQ(0, NewRels.Size() + NewObjs.Size());

  // The graph changes: a response brings D below T; every window follows.
  ASSERT_EQ(S_OK, Read(TreeObj("D") + TreeRel("R4", "T", "D")));
  ASSERT_EQ(S_OK, spCont->UpdateAllRepTrees(TRUE, FALSE, NULL, NULL, NULL, TRUE));
  EXPECT_EQ(
      "T\n"
      "  R1 [Part BOM >]\n"
      "    A\n"
      "      R3 [Part BOM >]\n"
      "        C\n"
      "  R2 [Part BOM >]\n"
      "    B\n"
      "  R4 [Part BOM >]\n"
      "    D\n",
      PrintTrees(spCont));

  // A new generation of B supersedes it: R2 now ends at B2, and B's tree
  // node passes to B2 with the rest of B's links.
  const std::string OldBKey = KeyOf(RepOf(spCont, "B"));
  ASSERT_EQ(S_OK, Read(TreeObj("B2", "Component", kdn_model_pdm_test::KdnInfoXml({{"KdnSupersedes", "B"}}))));
  ASSERT_EQ(S_OK, spCont->UpdateAllRepTrees(TRUE, FALSE, NULL, NULL, NULL, TRUE));
  EXPECT_EQ(
      "T\n"
      "  R1 [Part BOM >]\n"
      "    A\n"
      "      R3 [Part BOM >]\n"
      "        C\n"
      "  R2 [Part BOM >]\n"
      "    B2\n"
      "  R4 [Part BOM >]\n"
      "    D\n",
      PrintTrees(spCont));
  EXPECT_EQ(OldBKey, KeyOf(RepOf(spCont, "B2")));

  // The far end of R2 changes to E: the update shows E below R2 and removes
  // the tree node of B2 that R2 showed before.
  const KDNIRepNode_var spOldB2 = RepOf(spCont, "B2");
  ASSERT_EQ(S_OK, Read(TreeObj("E") + TreeRel("R2", "T", "E")));
  ASSERT_EQ(S_OK, spCont->UpdateAllRepTrees(TRUE, FALSE, NULL, NULL, NULL, TRUE));
  EXPECT_EQ(
      "T\n"
      "  R1 [Part BOM >]\n"
      "    A\n"
      "      R3 [Part BOM >]\n"
      "        C\n"
      "  R2 [Part BOM >]\n"
      "    E\n"
      "  R4 [Part BOM >]\n"
      "    D\n",
      PrintTrees(spCont));
  KDNIRepNode_var spFound;
  CATBoolean bFound = TRUE;
  ASSERT_EQ(S_OK, spCont->GetRepNodeByKey(KeyOf(spOldB2).c_str(), &spFound, &bFound));
  EXPECT_FALSE(bFound) << "the node R2 showed before left the container";

  // Removal: de-expanding the object C takes its relation node with it; A no
  // longer shows "Part BOM"; removing R2 leaves it on T (R1 and R4 show it).
  KDNIRepNode_var spC = RepOf(spCont, "C");
  ASSERT_EQ(S_OK, spCont->DeExpand(&spC));
  KDNIRepNode_var spR2 = RepOf(spCont, "R2");
  ASSERT_EQ(S_OK, spCont->DeExpand(&spR2));
  EXPECT_EQ(
      "T\n"
      "  R1 [Part BOM >]\n"
      "    A\n"
      "  R4 [Part BOM >]\n"
      "    D\n",
      PrintTrees(spCont));
  CATListValKDNNodeRelationInfo Shown;
  ASSERT_EQ(S_OK, RepOf(spCont, "A")->GetPdmRelationsToBeDisplayed(&Shown));
  EXPECT_EQ(0, Shown.Size());
  ASSERT_EQ(S_OK, RepOf(spCont, "T")->GetPdmRelationsToBeDisplayed(&Shown));
  EXPECT_EQ(1, Shown.Size());

  // The root goes with its whole tree; the PDM nodes stay in the graph.
  KDNIRepNode_var spT = RepOf(spCont, "T");
  ASSERT_EQ(S_OK, spCont->DeExpand(&spT));
  EXPECT_EQ("", PrintTrees(spCont));
  CATListValCATBaseUnknown_var All;
  ASSERT_EQ(S_OK, spCont->GetAllRepNodes(&All));
  EXPECT_EQ(0, All.Size());
  for (const char* Key : {"T", "A", "C", "D", "E", "R1", "R2", "R3", "R4"}) EXPECT_TRUE(!!Pdm(Key)) << Key;
}

TEST_F(RepTreeUpdateTest, TheUpdateStopsAtTheSchemasMaximumLevelAndReportsItAsInformation) {
  const CATListValKDNNodeRelationInfo Down = Relations({kBomDown});
  struct Row {
    const char* level;
    const char* tree;
    bool reported;
  } Rows[] = {
      {"0", "T\n", true},
      {"1", "T\n  R1 [Part BOM >]\n    A\n  R2 [Part BOM >]\n    B\n", true},
      {"2", "T\n  R1 [Part BOM >]\n    A\n      R3 [Part BOM >]\n        C\n  R2 [Part BOM >]\n    B\n", true},
      {"", "T\n  R1 [Part BOM >]\n    A\n      R3 [Part BOM >]\n        C\n  R2 [Part BOM >]\n    B\n", false},
      {"many", "T\n  R1 [Part BOM >]\n    A\n      R3 [Part BOM >]\n        C\n  R2 [Part BOM >]\n    B\n", false},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string("maxExpansionLevel ") + r.level);
    MaxLevel(r.level);
    const KDNIRepNodeCont_var spCont = NewCont();
    ASSERT_EQ(S_OK, Read(kTree));
    const HRESULT hr = spCont->UpdateRepTrees(Pdm("T"), &Down, FALSE, NULL, NULL, TRUE);
    EXPECT_EQ(r.tree, PrintTrees(spCont));
    if (r.reported) {
      std::string Level;
      EXPECT_EQ("KDNMessageUtil.MaxExpansionLevelReached_1014", kdn_test::ErrorKey(hr, &Level));
      EXPECT_EQ(r.level, Level);
    } else {
      EXPECT_EQ(S_OK, hr);
    }
    ASSERT_EQ(S_OK, spCont->Cleanup());
  }
}

TEST_F(RepTreeUpdateTest, ReachingTheMaximumLevelStopsNoOtherTreeAndTheIndexAdvancesOnce) {
  MaxLevel("1");
  const KDNIRepNodeCont_var spCont = NewCont();
  ASSERT_EQ(S_OK, Read(kTree + TreeObj("U", "Assembly") + TreeObj("E") + TreeRel("R5", "U", "E")));
  const CATListValKDNNodeRelationInfo Down = Relations({kBomDown});
  // Two roots, each showing its first level; the graph is then stamped anew.
  const KDNIRepNode_var spT = Rep(spCont, Pdm("T")), spU = Rep(spCont, Pdm("U"));
  ASSERT_EQ(S_OK, spT->SetPdmRelationsToBeDisplayed(Down));
  ASSERT_EQ(S_OK, spU->SetPdmRelationsToBeDisplayed(Down));
  Stamp({"R1", "R2", "R3", "A", "B", "C", "R5", "E"});

  spCont->SuppressActionIndexIncrement();
  int iIndex = KDNGlobVarsUtil::GetCurrentActionIndex();
  // E lies one PDM level down: the limit is reached there.
  EXPECT_EQ("KDNMessageUtil.MaxExpansionLevelReached_1014",
            kdn_test::ErrorKey(spCont->UpdateRepTree(spU, &Down, TRUE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL)));
  EXPECT_EQ(iIndex, KDNGlobVarsUtil::GetCurrentActionIndex()) << "suppressed";

  const HRESULT hr = spCont->UpdateAllRepTrees(TRUE, FALSE, NULL, NULL, NULL, TRUE);
  EXPECT_EQ("KDNMessageUtil.MaxExpansionLevelReached_1014", kdn_test::ErrorKey(hr));
  EXPECT_EQ(iIndex + 1, KDNGlobVarsUtil::GetCurrentActionIndex()) << "once for all trees";
  EXPECT_EQ(
      "T\n"
      "  R1 [Part BOM >]\n"
      "    A\n"
      "  R2 [Part BOM >]\n"
      "    B\n"
      "U\n"
      "  R5 [Part BOM >]\n"
      "    E\n",
      PrintTrees(spCont));
  // The switch is back on: a single-tree update raises the index again.
  iIndex = KDNGlobVarsUtil::GetCurrentActionIndex();
  const HRESULT hrSingle = spCont->UpdateRepTree(spU, &Down, FALSE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL);
  KDNErrorUtil::ForgetError(hrSingle);
  EXPECT_EQ(iIndex + 1, KDNGlobVarsUtil::GetCurrentActionIndex());
}

TEST_F(RepTreeUpdateTest, ARelationOnThePathIsNotShownAgainBelowItself) {
  const KDNIRepNodeCont_var spCont = NewCont();
  // A -R-> B and B -R2-> A; and S -Q-> T shown in both directions below S.
  ASSERT_EQ(S_OK, Read(TreeObj("A", "Assembly") + TreeObj("B", "Assembly") + TreeRel("R", "A", "B") +
                       TreeRel("R2", "B", "A")));
  const CATListValKDNNodeRelationInfo Down = Relations({kBomDown});
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("A"), &Down, FALSE, NULL, NULL, TRUE));
  EXPECT_EQ(
      "A\n"
      "  R [Part BOM >]\n"
      "    B\n"
      "      R2 [Part BOM >]\n"
      "        A\n",
      PrintTrees(spCont));

  const KDNIRepNodeCont_var spBoth = NewCont();
  ASSERT_EQ(S_OK, Read(TreeObj("S", "Assembly") + TreeObj("X", "Assembly") + TreeRel("Q", "S", "X")));
  const CATListValKDNNodeRelationInfo Both = Relations({kBomDown, kBomUp});
  ASSERT_EQ(S_OK, spBoth->UpdateRepTrees(Pdm("S"), &Both, FALSE, NULL, NULL, TRUE));
  EXPECT_EQ(
      "S\n"
      "  Q [Part BOM >]\n"
      "    X\n",
      PrintTrees(spBoth));
}

TEST_F(RepTreeUpdateTest, AnObjectShowsARelationOnlyWhenItHasOneOfThatClassOnThatSide) {
  const KDNIRepNodeCont_var spCont = NewCont();
  // T has A and B below it; A has only a document relation on its right, B
  // none at all (both have the "Part BOM" relation from T on their left).
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("A") + TreeObj("B") + TreeObj("AP") +
                       TreeRel("R1", "T", "A") + TreeRel("R2", "T", "B") +
                       TreeRel("D1", "A", "AP", "", "Part Document")));
  const CATListValKDNNodeRelationInfo Down = Relations({kBomDown});
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Down, FALSE, NULL, NULL, TRUE));
  for (const char* Key : {"T", "A", "B"}) {
    CATListValKDNNodeRelationInfo Shown;
    ASSERT_EQ(S_OK, RepOf(spCont, Key)->GetPdmRelationsToBeDisplayed(&Shown));
    EXPECT_EQ(std::string(Key) == "T" ? 1 : 0, Shown.Size()) << Key;
  }
  // A re-update of the unchanged graph records nothing more.
  ASSERT_EQ(S_OK, spCont->UpdateAllRepTrees(FALSE, FALSE, NULL, NULL, NULL, TRUE));
  CATListValKDNNodeRelationInfo Shown;
  ASSERT_EQ(S_OK, RepOf(spCont, "T")->GetPdmRelationsToBeDisplayed(&Shown));
  EXPECT_EQ(1, Shown.Size());
  ASSERT_EQ(S_OK, RepOf(spCont, "B")->GetPdmRelationsToBeDisplayed(&Shown));
  EXPECT_EQ(0, Shown.Size());

  const KDNNodeRelationInfo DocDown("Part Document", "LEFT_TO_RIGHT");
  const KDNNodeRelationInfo BomNoDirection("Part BOM", "UNDEFINED");
  struct Row {
    const char* key;
    const KDNNodeRelationInfo* relation;
    HRESULT hr;
    bool shown;
  } Rows[] = {
      {"T", &kBomDown, S_OK, false},  // recorded already
      {"T", &kBomUp, S_OK, false},    // nothing on its left
      {"A", &kBomDown, S_OK, false},  // a relation of another class only
      {"A", &DocDown, S_OK, true},
      {"A", &kBomUp, S_OK, true},
      {"B", &kBomDown, S_OK, false},  // no relation on its right
      {"B", &DocDown, S_OK, false},
      {"B", &kBomUp, S_OK, true},
      {"B", &BomNoDirection, E_FAIL, false},
      // A relation node shows the one relation it stands for, and no other.
      {"R1", &kBomUp, S_OK, false},
      {"R1", &DocDown, S_OK, false},
  };
  for (const Row& r : Rows) {
    const std::string Case = std::string(r.key) + " " + r.relation->GetRelationName().ConvertToChar() + " " +
                             r.relation->GetRelationDirection().ConvertToChar();
    CATBoolean bShown = TRUE;
    const HRESULT hr = RepOf(spCont, r.key)->CheckPdmRelationToBeDisplayed(*r.relation, &bShown);
    KDNErrorUtil::ForgetError(hr);
    EXPECT_EQ(r.hr, hr) << Case;
    EXPECT_EQ(r.shown, bShown == TRUE) << Case;
  }
}

TEST_F(RepTreeUpdateTest, RootsComeOnlyForNodesTheUpdateMayTakeAndTheAddingSwitchAddsNothing) {
  ASSERT_EQ(S_OK, Read(kTree));
  const CATListValKDNNodeRelationInfo Down = Relations({kBomDown});
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());  // the graph is old now
  struct Row {
    KDNNodesToRetrieve consider;
    const char* tree;
  } Rows[] = {
      {ONLY_CURRENT_NODES, ""},
      {MOST_RECENTLY_UPDATED_NODES, "T\n  R1 [Part BOM >]\n    A\n  R2 [Part BOM >]\n    B\n"},
      {ALL_NODES, "T\n  R1 [Part BOM >]\n    A\n  R2 [Part BOM >]\n    B\n"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(static_cast<int>(r.consider));
    const KDNIRepNodeCont_var spCont = NewCont();
    ASSERT_EQ(S_OK, spCont->SetPdmNodesToConsider(r.consider));
    ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Down, TRUE, NULL, NULL, TRUE));
    EXPECT_EQ(r.tree, PrintTrees(spCont));
  }
  // Without adding, an existing tree is only redrawn.
  const KDNIRepNodeCont_var spCont = NewCont();
  const KDNIRepNode_var spT = Rep(spCont, Pdm("T"));
  const CATIRedrawEvent_var spTRedraws(spT);
  ASSERT_TRUE(!!spTRedraws);
  const int iRedrawsBefore = spTRedraws->GetRedrawCount();
  Stamp({"R1", "A"});
  ASSERT_EQ(S_OK, spCont->UpdateRepTree(spT, &Down, FALSE, NULL, NULL, FALSE, TRUE, FALSE, 0, NULL));
  EXPECT_EQ("T\n", PrintTrees(spCont));
  EXPECT_EQ(iRedrawsBefore + 1, spTRedraws->GetRedrawCount()) << "the start node is redrawn";
  // An update that adds nothing to an unchanged tree redraws its start node
  // too.
  const KDNIRepNodeCont_var spShown = NewCont();
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
  Stamp({"T", "R1", "R2", "A", "B"});
  ASSERT_EQ(S_OK, spShown->UpdateRepTrees(Pdm("T"), &Down, TRUE, NULL, NULL, TRUE));
  const KDNIRepNode_var spShownT = RepOf(spShown, "T");
  const CATIRedrawEvent_var spShownRedraws(spShownT);
  ASSERT_TRUE(!!spShownRedraws);
  const int iShownBefore = spShownRedraws->GetRedrawCount();
  const std::string Before = PrintTrees(spShown);
  Stamp({"T", "R1", "R2", "A", "B"});
  ASSERT_EQ(S_OK, spShown->UpdateRepTree(spShownT, &Down, TRUE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL));
  EXPECT_EQ(Before, PrintTrees(spShown));
  EXPECT_EQ(iShownBefore + 1, spShownRedraws->GetRedrawCount());
}

TEST_F(RepTreeUpdateTest, CollectingColourAndAnotherStartNode) {
  ASSERT_EQ(S_OK, Read(kTree));
  const CATListValKDNNodeRelationInfo Down = Relations({kBomDown});
  const KDNIRepNodeCont_var spCont = NewCont();
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Down, TRUE, NULL, NULL, TRUE));

  // The existing nodes met are collected, in the order walked.
  Stamp({"R1", "R2", "A", "B"});
  CATListValCATBaseUnknown_var Rels, Objs;
  ASSERT_EQ(S_OK, spCont->UpdateRepTree(RepOf(spCont, "T"), &Down, TRUE, &Rels, &Objs, TRUE, TRUE, TRUE, 0, NULL));
  EXPECT_EQ("R1|R2", PdmKeys(Rels));
  EXPECT_EQ("A|B", PdmKeys(Objs));

  // A second root of A takes the first level of the first A, coloured.
  const KDNIRepNode_var spOtherA = Rep(spCont, Pdm("A"));
  Stamp({"R3", "C"});
  const KDNIRepNode_var spFirstA = [&]() {
    CATListValCATBaseUnknown_var RepNodes;
    EXPECT_EQ(S_OK, Pdm("A")->GetRepNodes(&RepNodes, spCont));
    return KDNIRepNode_var(RepNodes[1]);
  }();
  ASSERT_EQ(S_OK, spCont->UpdateRepTree(spOtherA, &Down, TRUE, NULL, NULL, TRUE, TRUE, FALSE, 246, &spFirstA));
  EXPECT_EQ(
      "T\n"
      "  R1 [Part BOM >]\n"
      "    A\n"
      "  R2 [Part BOM >]\n"
      "    B\n"
      "A\n"
      "  R3 [Part BOM >] {246}\n"
      "    C {246}\n",
      PrintTrees(spCont));
}

TEST_F(RepTreeUpdateTest, DocumentStructureRelationsOfAnotherClassAreBuiltAfterTheMainWalk) {
  // "Part BOM" is the session's own document-structure class; "Link BOM" is
  // of the main class "BOM" without being it.
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_model_pdm_test::PdmSchemaXml(
      "<relation name=\"Link BOM\" displayName=\"Link BOM\" icon=\"I_KdnLink\" createAllowed=\"true\" "
      "expandAllowed=\"true\"/>"))));
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaDocStructRelType", "Part BOM"}, {"CadDocStructMainClass", "BOM"}}));
  const KDNNodeRelationInfo kLinkDown("Link BOM", "LEFT_TO_RIGHT");
  const CATListValKDNNodeRelationInfo Both = Relations({kBomDown, kLinkDown});
  // T -R1-> A and T -R9-> A: A is met twice; A -M-> B -R2-> C.
  const std::string Graph = TreeObj("T", "Assembly") + TreeObj("A", "Assembly") + TreeObj("B", "Assembly") +
                            TreeObj("C") + TreeRel("R1", "T", "A") + TreeRel("R9", "T", "A") +
                            TreeRel("M", "A", "B", "", "Link BOM") + TreeRel("R2", "B", "C");
  ASSERT_EQ(S_OK, Read(Graph));
  const KDNIRepNodeCont_var spCont = NewCont();
  CATListValCATBaseUnknown_var NewRels;
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Both, FALSE, &NewRels, NULL, TRUE));
  EXPECT_EQ(
      "T\n"
      "  R1 [Part BOM >]\n"
      "    A\n"
      "      M [Link BOM >]\n"
      "        B\n"
      "          R2 [Part BOM >]\n"
      "            C\n"
      "  R9 [Part BOM >]\n"
      "    A\n",
      PrintTrees(spCont))
      << "the second A does not show M again";
  EXPECT_EQ("R1|M|R9|R2", PdmKeys(NewRels)) << "M's branch comes after the main walk";

  // From A with the first-level switch: M gets its node, nothing below it.
  ASSERT_EQ(S_OK, Read(Graph));
  const KDNIRepNodeCont_var spFirst = NewCont();
  const KDNIRepNode_var spA = Rep(spFirst, Pdm("A"));
  ASSERT_EQ(S_OK, spFirst->UpdateRepTree(spA, &Both, TRUE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL));
  EXPECT_EQ("A\n  M [Link BOM >]\n", PrintTrees(spFirst));

  // T -M-> A beside T -R1-> A -R2-> C: A was walked below R1 before M's
  // branch is built, so M shows A alone.
  const std::string Twice = TreeObj("T", "Assembly") + TreeObj("A", "Assembly") + TreeObj("C") +
                            TreeRel("R1", "T", "A") + TreeRel("M", "T", "A", "", "Link BOM") + TreeRel("R2", "A", "C");
  ASSERT_EQ(S_OK, Read(Twice));
  const KDNIRepNodeCont_var spTwice = NewCont();
  ASSERT_EQ(S_OK, spTwice->UpdateRepTrees(Pdm("T"), &Both, FALSE, NULL, NULL, TRUE));
  EXPECT_EQ(
      "T\n"
      "  R1 [Part BOM >]\n"
      "    A\n"
      "      R2 [Part BOM >]\n"
      "        C\n"
      "  M [Link BOM >]\n"
      "    A\n",
      PrintTrees(spTwice));
}

TEST_F(RepTreeUpdateTest, ListsOfNodesGrowLevelByLevelAlongAPdmTreeAlsoWithTwoEqualLevels) {
  ASSERT_EQ(S_OK, Read(kTree + TreeObj("DOC", "Document") + TreeRel("D1", "A", "DOC", "", "Part Document")));
  // Two equal top levels "Part BOM", each with "Part Document" below its
  // objects.
  CATIDOMElement_var spLevel = kdn_test::ParseRoot(
      "<pdmTreeRel class=\"Part BOM\" direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"Assembly\">"
      "<pdmTreeRel class=\"Part Document\" direction=\"LEFT_TO_RIGHT\"/></pdmTreeObj></pdmTreeRel>");
  KDNPdmTreeRel Level1, Level2;
  ASSERT_EQ(S_OK, Level1.InitFromElement(spLevel));
  ASSERT_EQ(S_OK, Level2.InitFromElement(spLevel));
  CATListPtrKDNPdmTreeRel Levels;
  Levels.Append(&Level1);
  Levels.Append(&Level2);
  CATListValKDNNodeRelationInfo Infos = Relations({kBomDown, kBomDown});

  const KDNIRepNodeCont_var spCont = NewCont();
  CATListValCATBaseUnknown_var Start, NewObjs;
  Start.Append(Rep(spCont, Pdm("T")));
  spCont->SuppressActionIndexIncrement();
  ASSERT_EQ(S_OK, Impl(spCont)->UpdateRepNodeList(&Start, &Levels, &Infos, &NewObjs));
  EXPECT_EQ(
      "T\n"
      "  R1 [Part BOM >]\n"
      "    A\n"
      "      D1 [Part Document >]\n"
      "        DOC\n"
      "  R2 [Part BOM >]\n"
      "    B\n",
      PrintTrees(spCont));
  EXPECT_EQ("A|B", PdmKeys(NewObjs)) << "the first level's new objects";
  Infos.RemovePosition(2);
  EXPECT_EQ("AssertionFailedERR_1003",
            kdn_test::ErrorKey(Impl(spCont)->UpdateRepNodeList(&Start, &Levels, &Infos, NULL)));
}

TEST_F(RepTreeUpdateTest, ADeepChainIsBuiltAndRemovedWithoutOneCallPerLevel) {
  // 600 PDM levels are 1,200 tree levels, walked and removed with stacks of
  // their own.
  const int iDepth = 600;
  std::string Body = TreeObj("N0", "Assembly");
  for (int i = 1; i <= iDepth; i++)
    Body += TreeObj("N" + std::to_string(i), "Assembly") +
            TreeRel("L" + std::to_string(i), "N" + std::to_string(i - 1), "N" + std::to_string(i));
  ASSERT_EQ(S_OK, Read(Body));
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATListValKDNNodeRelationInfo Down = Relations({kBomDown});
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("N0"), &Down, FALSE, NULL, NULL, TRUE));
  CATListValCATBaseUnknown_var All;
  ASSERT_EQ(S_OK, spCont->GetAllRepNodes(&All));
  EXPECT_EQ(2 * iDepth + 1, All.Size());
  KDNIRepNode_var spRoot = RepOf(spCont, "N0");
  ASSERT_EQ(S_OK, spCont->DeExpand(&spRoot));
  ASSERT_EQ(S_OK, spCont->GetAllRepNodes(&All));
  EXPECT_EQ(0, All.Size());
}

}  // namespace repnodecont_update_test
