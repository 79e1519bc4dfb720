// Reading the children of a tree node (never changing the tree), the
// repair of a relation node with two object children by the tree update,
// and which PDM nodes the update selects as children.

#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNRepChildRelationsToUpdate.h"
#include "KDNRepTreeTestSupport.h"

namespace repnodecont_update_children_test {

using kdn_rep_tree_test::PdmKeys;
using kdn_rep_tree_test::PrintTrees;
using kdn_rep_tree_test::Relations;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;

const KDNNodeRelationInfo kDown("Part BOM", "LEFT_TO_RIGHT");
const KDNNodeRelationInfo kUp("Part BOM", "RIGHT_TO_LEFT");

class RepChildrenTest : public RepTreeTest {
 protected:
  // A -R1-> B, and a relation node for R1 below A's root with the given
  // object children, their PDM nodes stamped as given.
  struct TwoChildren {
    KDNIRepNode_var spRoot, spRel;
    std::vector<KDNIRepNode_var> Children;
  };
  TwoChildren RelationWithChildren(const KDNIRepNodeCont_var& spCont,
                                   const std::vector<std::pair<std::string, int>>& iChildren) {
    TwoChildren Tree;
    std::string Body = TreeObj("A", "Assembly") + TreeRel("R1", "A", "B");
    for (const auto& Child : iChildren) Body += TreeObj(Child.first);
    EXPECT_EQ(S_OK, Read(Body));
    Tree.spRoot = Rep(spCont, Pdm("A"));
    Tree.spRel = Rep(spCont, Pdm("R1"), Tree.spRoot, kDown);
    for (const auto& Child : iChildren) {
      Tree.Children.push_back(Rep(spCont, Pdm(Child.first), Tree.spRel, kDown));
      Pdm(Child.first)->SetActionIndex(Child.second);
    }
    return Tree;
  }
  static int Count(const KDNIRepNodeCont_var& spCont) {
    CATListValCATBaseUnknown_var All;
    EXPECT_EQ(S_OK, spCont->GetAllRepNodes(&All));
    return All.Size();
  }
};

TEST_F(RepChildrenTest, AReadShowsTheNewestObjectOfARelationNodeAndRemovesNothing) {
  struct Row {
    const char* name;
    std::vector<std::pair<std::string, int>> children;
    const char* shown;
  } Rows[] = {
      {"newer second", {{"B", 3}, {"X", 5}}, "X"},
      {"newer first", {{"B", 5}, {"X", 3}}, "B"},
      {"equal", {{"B", 4}, {"X", 4}}, "B"},
      {"all unstamped", {{"B", 0}, {"X", 0}, {"Y", 0}}, "B"},
      {"one", {{"B", 2}}, "B"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    const KDNIRepNodeCont_var spCont = NewCont();
    const TwoChildren Tree = RelationWithChildren(spCont, r.children);
    const int iNodes = Count(spCont);
    for (int Pass = 0; Pass < 2; Pass++) {
      CATListValCATBaseUnknown_var Children;
      ASSERT_EQ(S_OK, Tree.spRel->GetDirectChildren(&Children, FALSE));
      EXPECT_EQ(r.shown, PdmKeys(Children));
    }
    EXPECT_EQ(iNodes, Count(spCont)) << "a read removes nothing";
    EXPECT_EQ(static_cast<int>(r.children.size()),
              [&]() {
                CATListValCATBaseUnknown_var Linked;
                EXPECT_EQ(S_OK, KDNINodeRelations_var(Tree.spRel)->GetRightNodeList("RepToRep", &Linked, ALL_NODES));
                return Linked.Size();
              }());
    ASSERT_EQ(S_OK, spCont->Cleanup());
  }
}

TEST_F(RepChildrenTest, TheTreeUpdateKeepsTheRelationsCurrentObjectAndRemovesTheOthers) {
  const KDNIRepNodeCont_var spCont = NewCont();
  // X is newer, but R1 ends at B: the update keeps B and drops X's branch.
  const TwoChildren Tree = RelationWithChildren(spCont, {{"B", 1}, {"X", 9}});
  ASSERT_EQ(S_OK, Read(TreeObj("Z") + TreeRel("RX", "X", "Z")));
  Rep(spCont, Pdm("RX"), Tree.Children[1], kDown);
  EXPECT_EQ("A\n  R1 [Part BOM >]\n    B\n    X\n      RX [Part BOM >]\n", PrintTrees(spCont));
  ASSERT_EQ(S_OK, Tree.spRoot->SetPdmRelationsToBeDisplayed(Relations({kDown})));
  Stamp({"R1"});
  ASSERT_EQ(S_OK, spCont->UpdateAllRepTrees(TRUE, FALSE, NULL, NULL, NULL, TRUE));
  EXPECT_EQ("A\n  R1 [Part BOM >]\n    B\n", PrintTrees(spCont));
  EXPECT_EQ(3, Count(spCont));
}

TEST_F(RepChildrenTest, RightToLeftRelationsAreLeftOutOfTheAnswerOnlyOnRequest) {
  const KDNIRepNodeCont_var spCont = NewCont();
  ASSERT_EQ(S_OK, Read(TreeObj("P", "Assembly") + TreeObj("M", "Assembly") + TreeObj("C") + TreeRel("RD", "M", "C") +
                       TreeRel("RU", "P", "M")));
  const KDNIRepNode_var spM = Rep(spCont, Pdm("M"));
  const KDNIRepNode_var spDown = Rep(spCont, Pdm("RD"), spM, kDown);
  const KDNIRepNode_var spUp = Rep(spCont, Pdm("RU"), spM, kUp);
  Rep(spCont, Pdm("C"), spDown, kDown);
  Rep(spCont, Pdm("P"), spUp, kUp);

  CATListValCATBaseUnknown_var Children;
  ASSERT_EQ(S_OK, spM->GetDirectChildren(&Children, FALSE));
  EXPECT_EQ("RD|RU", PdmKeys(Children));
  ASSERT_EQ(S_OK, spM->GetDirectChildren(&Children, TRUE));
  EXPECT_EQ("RD", PdmKeys(Children));
  ASSERT_EQ(S_OK, spM->GetDirectChildren(&Children, FALSE));
  EXPECT_EQ("RD|RU", PdmKeys(Children)) << "the tree still holds both";
  ASSERT_EQ(S_OK, spUp->GetDirectChildren(&Children, TRUE));
  EXPECT_EQ("P", PdmKeys(Children)) << "below a relation node the filter changes nothing";

  // Two lists: relation children and the object below each, pairwise.
  CATListValCATBaseUnknown_var Rels, Objs;
  ASSERT_EQ(S_OK, spM->GetDirectChildren(&Rels, &Objs, FALSE));
  EXPECT_EQ("RD|RU", PdmKeys(Rels));
  EXPECT_EQ("C|P", PdmKeys(Objs));
  ASSERT_EQ(S_OK, spM->GetDirectChildren(&Rels, &Objs, TRUE));
  EXPECT_EQ("RD", PdmKeys(Rels));
  EXPECT_EQ("C", PdmKeys(Objs));
  // On a relation node: refused, both lists empty.
  EXPECT_EQ("AssertionFailedERR_1003", kdn_test::ErrorKey(spDown->GetDirectChildren(&Rels, &Objs, FALSE)));
  EXPECT_EQ(0, Rels.Size() + Objs.Size());
  // A relation node without its object: refused after the relations.
  ASSERT_EQ(S_OK, Read(TreeObj("Q") + TreeRel("RQ", "M", "Q")));
  Rep(spCont, Pdm("RQ"), spM, kDown);
  EXPECT_EQ("AssertionFailedERR_1003", kdn_test::ErrorKey(spM->GetDirectChildren(&Rels, &Objs, FALSE)));
  EXPECT_EQ("RD|RU|RQ", PdmKeys(Rels));
  EXPECT_EQ("C|P", PdmKeys(Objs));
  // Null lists.
  const HRESULT hrNoList = spM->GetDirectChildren(NULL, FALSE);
  EXPECT_EQ("AssertionFailedERR_1003", kdn_test::ErrorKey(hrNoList));
  const HRESULT hrNull = spM->GetDirectChildren(&Rels, NULL, FALSE);
  EXPECT_EQ("AssertionFailedERR_1003", kdn_test::ErrorKey(hrNull));
  // A node without children.
  const KDNIRepNode_var spLeaf = Rep(spCont, Pdm("Q"));
  ASSERT_EQ(S_OK, spLeaf->GetDirectChildren(&Rels, &Objs, FALSE));
  EXPECT_EQ(0, Rels.Size() + Objs.Size());
}

TEST_F(RepChildrenTest, ChildSelectionFollowsTheModeTheStampsAndTheRelationsDirection) {
  // T has R1 (read in an earlier action) and R2 (current) below it.
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("A") + TreeRel("R1", "T", "A")));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
  ASSERT_EQ(S_OK, Read(TreeObj("B") + TreeRel("R2", "T", "B")));
  const KDNNodeRelationInfo kUndefined("Part BOM", "UNDEFINED");
  struct Row {
    const char* name;
    KDNRepChildRelationsToUpdate mode;
    KDNNodesToRetrieve consider;
    std::vector<KDNNodeRelationInfo> passed;
    std::vector<KDNNodeRelationInfo> stored;
    const char* result;  // "fails" for a failure
  } Rows[] = {
      {"passed, none", ONLY_NEW_RELATIONS, ALL_NODES, {}, {kDown}, ""},
      {"passed, all nodes", ONLY_NEW_RELATIONS, ALL_NODES, {kDown}, {}, "R1|R2"},
      {"stored", ALL_RELATIONS_STORED_IN_REP_NODE, ALL_NODES, {}, {kDown}, "R1|R2"},
      {"current only", ONLY_NEW_RELATIONS, ONLY_CURRENT_NODES, {kDown}, {}, "R2"},
      {"twice", ONLY_NEW_RELATIONS, ALL_NODES, {kDown, kDown}, {}, "R1|R2|R1|R2"},
      {"upwards", ONLY_NEW_RELATIONS, ALL_NODES, {kUp}, {}, ""},
      {"undefined direction", ONLY_NEW_RELATIONS, ALL_NODES, {kUndefined}, {}, "fails"},
      {"undefined after a followed one", ONLY_NEW_RELATIONS, ALL_NODES, {kDown, kUndefined}, {}, "fails"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    const KDNIRepNodeCont_var spCont = NewCont();
    ASSERT_EQ(S_OK, spCont->SetRepChildRelationsToUpdate(r.mode));
    ASSERT_EQ(S_OK, spCont->SetPdmNodesToConsider(r.consider));
    const KDNIRepNode_var spT = Rep(spCont, Pdm("T"));
    ASSERT_EQ(S_OK, spT->SetPdmRelationsToBeDisplayed(Relations(r.stored)));
    CATListValCATBaseUnknown_var Nodes;
    CATListValKDNNodeRelationInfo Infos;
    const HRESULT hr = Impl(spCont)->GetPdmNodesToBeShownAsChildren(spT, Relations(r.passed), &Nodes, &Infos);
    if (std::string(r.result) == "fails") {
      // A direction that is neither way is refused without an error object.
      EXPECT_EQ("fail", kdn_test::Outcome(hr));
      continue;
    }
    ASSERT_EQ(S_OK, hr);
    EXPECT_EQ(r.result, kdn_model_test::Keys(Nodes));
    EXPECT_EQ(Nodes.Size(), Infos.Size());
  }

  // Most recently updated: kept when stamped no earlier than the parent.
  const KDNIRepNodeCont_var spCont = NewCont();
  ASSERT_EQ(S_OK, spCont->SetPdmNodesToConsider(MOST_RECENTLY_UPDATED_NODES));
  const KDNIRepNode_var spT = Rep(spCont, Pdm("T"));
  CATListValCATBaseUnknown_var Nodes;
  CATListValKDNNodeRelationInfo Infos;
  Pdm("T")->SetActionIndex(Pdm("R2")->GetActionIndex());
  ASSERT_EQ(S_OK, Impl(spCont)->GetPdmNodesToBeShownAsChildren(spT, Relations({kDown}), &Nodes, &Infos));
  EXPECT_EQ("R2", kdn_model_test::Keys(Nodes));
  // A parent updated after its newest relation shows none of them.
  Pdm("T")->SetActionIndex(Pdm("R2")->GetActionIndex() + 1);
  ASSERT_EQ(S_OK, Impl(spCont)->GetPdmNodesToBeShownAsChildren(spT, Relations({kDown}), &Nodes, &Infos));
  EXPECT_EQ("", kdn_model_test::Keys(Nodes));
  EXPECT_EQ(0, Infos.Size());
  Pdm("T")->SetActionIndex(Pdm("R2")->GetActionIndex());

  // Below a relation node: its far object, whatever the mode and stamps.
  ASSERT_EQ(S_OK, spCont->SetPdmNodesToConsider(ONLY_CURRENT_NODES));
  const KDNIRepNode_var spR1 = Rep(spCont, Pdm("R1"), spT, kDown);
  ASSERT_EQ(S_OK, Impl(spCont)->GetPdmNodesToBeShownAsChildren(spR1, Relations({}), &Nodes, &Infos));
  EXPECT_EQ("A", kdn_model_test::Keys(Nodes));
  const KDNIRepNode_var spR1Up = Rep(spCont, Pdm("R1"), Rep(spCont, Pdm("A")), kUp);
  ASSERT_EQ(S_OK, Impl(spCont)->GetPdmNodesToBeShownAsChildren(spR1Up, Relations({kDown}), &Nodes, &Infos));
  EXPECT_EQ("T", kdn_model_test::Keys(Nodes));
  // A relation node that holds more than its one relation is refused.
  ASSERT_EQ(S_OK, spR1->SetPdmRelationsToBeDisplayed(Relations({kDown, kUp})));
  EXPECT_EQ(kdn_test::kAssertionFailed + "ListOfRelsToBeUpdated.Size() == 1",
            kdn_test::Outcome(Impl(spCont)->GetPdmNodesToBeShownAsChildren(spR1, Relations({}), &Nodes, &Infos)));
  // No tree node is refused before the lists are looked at.
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNode", kdn_test::Outcome(Impl(spCont)->GetPdmNodesToBeShownAsChildren(
                                                  KDNIRepNode_var(), Relations({}), nullptr, nullptr)));
}

TEST_F(RepChildrenTest, DistinctPdmNodesBehindTreeNodesAndNewRoots) {
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("A") + TreeRel("R1", "T", "A")));
  const KDNIRepNodeCont_var spCont = NewCont();
  const KDNIRepNode_var spT1 = Rep(spCont, Pdm("T")), spT2 = Rep(spCont, Pdm("T"));
  const KDNIRepNode_var spR1 = Rep(spCont, Pdm("R1"), spT1, kDown);
  const KDNIRepNode_var spA = Rep(spCont, Pdm("A"), spR1, kDown);
  CATListValCATBaseUnknown_var Given;
  for (const KDNIRepNode_var& spNode : {spT1, spR1, spA, spT2}) Given.Append(spNode);

  CATListValCATBaseUnknown_var Objs, Rels;
  ASSERT_EQ(S_OK, Impl(spCont)->GetPdmNodesFromRepNodeList(Given, &Objs, &Rels));
  EXPECT_EQ("T|A", kdn_model_test::Keys(Objs));
  EXPECT_EQ("R1", kdn_model_test::Keys(Rels));

  // Distinct objects: one root each, no lists; per node: relation nodes
  // skipped, the lists parallel; a colour on every new root.
  const KDNIRepNodeCont_var spTarget = NewCont();
  CATListValCATBaseUnknown_var NewRoots, Sources;
  ASSERT_EQ(S_OK, spTarget->AddAsRepRootNodes(Given, FALSE, TRUE, &NewRoots, &Sources, 0));
  EXPECT_EQ("T\nA\n", PrintTrees(spTarget));
  EXPECT_EQ(0, NewRoots.Size() + Sources.Size());
  ASSERT_EQ(S_OK, spTarget->AddAsRepRootNodes(Given, TRUE, FALSE, &NewRoots, &Sources, 243));
  EXPECT_EQ("T {243}\nA {243}\nT {243}\n", PrintTrees(spTarget));
  EXPECT_EQ("T|A|T", PdmKeys(NewRoots));
  EXPECT_EQ(KeyOf(spT1) + "|" + KeyOf(spA) + "|" + KeyOf(spT2), kdn_model_test::Keys(Sources));

  // Per node without clearing, a given entry that is no tree node ends the
  // call; the roots made for the nodes before it stay, named in the lists.
  const KDNIRepNodeCont_var spPartly = NewCont();
  CATListValCATBaseUnknown_var WithStray;
  WithStray.Append(spT1);
  WithStray.Append(Pdm("A"));
  WithStray.Append(spT2);
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNode",
            kdn_test::Outcome(spPartly->AddAsRepRootNodes(WithStray, FALSE, FALSE, &NewRoots, &Sources, 0)));
  EXPECT_EQ("T\n", PrintTrees(spPartly));
  EXPECT_EQ("T", PdmKeys(NewRoots));
  EXPECT_EQ(KeyOf(spT1), kdn_model_test::Keys(Sources));

  // The caller's nodes may be the container's own when it clears first.
  CATListValCATBaseUnknown_var Own;
  ASSERT_EQ(S_OK, spTarget->GetAllRepNodes(&Own));
  ASSERT_EQ(S_OK, spTarget->AddAsRepRootNodes(Own, TRUE, TRUE, NULL, NULL, 0));
  EXPECT_EQ("T\nA\n", PrintTrees(spTarget));

  // A relation shown by two tree nodes is given once, like an object.
  const KDNIRepNode_var spR1Again = Rep(spCont, Pdm("R1"), spT2, kDown);
  CATListValCATBaseUnknown_var Twice = Given;
  Twice.Append(spR1Again);
  ASSERT_EQ(S_OK, Impl(spCont)->GetPdmNodesFromRepNodeList(Twice, &Objs, &Rels));
  EXPECT_EQ("T|A", kdn_model_test::Keys(Objs));
  EXPECT_EQ("R1", kdn_model_test::Keys(Rels));
}

TEST_F(RepChildrenTest, TheDefaultRootIsMadeOnceAndClearCanRebuild) {
  // Another PDM root of the session gets no root of its own here.
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly")));
  ASSERT_EQ(S_OK, m_spPdmCont->CreateDefaultRootNode());
  const KDNIRepNodeCont_var spCont = NewCont();
  ASSERT_EQ(S_OK, spCont->CreateDefaultRootNode());
  ASSERT_EQ(S_OK, spCont->CreateDefaultRootNode());
  EXPECT_EQ("DEFAULT_ROOT_NODE\n", PrintTrees(spCont));

  // Clear without rebuilding empties; with rebuilding, the update brings
  // back the roots it may take (the default root always).
  ASSERT_EQ(S_OK, Impl(spCont)->Clear(FALSE));
  EXPECT_EQ("", PrintTrees(spCont));
  ASSERT_EQ(S_OK, Impl(spCont)->Clear(TRUE));
  EXPECT_EQ("DEFAULT_ROOT_NODE\n", PrintTrees(spCont));
}

}  // namespace repnodecont_update_children_test
