// What tree nodes and relation nodes answer about their links (the PDM node
// shown, the parent, the roots of a window, the far end of a relation) is
// kept between questions; every change of a link must reach the next answer,
// whichever node the change was made on.

#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNRepTreeTestSupport.h"

namespace repnodecont_links_again_test {

using kdn_rep_tree_test::PdmKeys;
using kdn_rep_tree_test::PrintTrees;
using kdn_rep_tree_test::Relations;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;

const KDNPlaceToAdd kAtEnd = static_cast<KDNPlaceToAdd>(1);

class RepLinksAgainTest : public RepTreeTest {
 protected:
  static std::string Shown(const KDNIRepNode_var& spRep) {
    KDNIPdmNode_var spIPdmNode;
    CATBoolean bLinked = FALSE;
    const HRESULT hr = spRep->GetPdmNode(&spIPdmNode, FALSE, &bLinked);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || !spIPdmNode) return "(none)";
    return spIPdmNode->GetPdmKey().ConvertToChar() + std::string(bLinked ? "" : " (by key)");
  }
  static std::string Parent(const KDNIRepNode_var& spRep) {
    KDNIRepNode_var spParent;
    const HRESULT hr = spRep->GetParent(&spParent);
    KDNErrorUtil::ForgetError(hr);
    CATBoolean bRoot = FALSE;
    EXPECT_EQ(S_OK, spRep->IsRepRootNode(&bRoot));
    EXPECT_EQ(FAILED(hr) ? TRUE : FALSE, bRoot);
    return FAILED(hr) ? "(root)" : Shown(spParent);
  }
  static std::string Roots(const KDNIRepNodeCont_var& spCont) {
    CATListValCATBaseUnknown_var Roots;
    EXPECT_EQ(S_OK, spCont->GetRepRootNodes(&Roots, FALSE, TRUE));
    return PdmKeys(Roots);
  }
  // The tree nodes the PDM node knows (the other side of the same links).
  std::string TreeNodesOf(const std::string& iKey) {
    CATListValCATBaseUnknown_var RepNodes;
    EXPECT_EQ(S_OK, Pdm(iKey)->GetRepNodes(&RepNodes, NULL_var));
    return PdmKeys(RepNodes);
  }
  static std::string FarEnd(const KDNIPdmNode_var& spRel) {
    KDNIPdmObjNode_var spEnd;
    const HRESULT hr = KDNIPdmRelNode_var(spRel)->GetRightObject(&spEnd);
    KDNErrorUtil::ForgetError(hr);
    return FAILED(hr) || !spEnd ? "(none)" : KDNIPdmNode_var(spEnd)->GetPdmKey().ConvertToChar();
  }
};

TEST_F(RepLinksAgainTest, EveryLinkChangeReachesTheNextAnswer) {
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("A") + TreeObj("B") + TreeRel("R1", "T", "A")));
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATListValKDNNodeRelationInfo Down = Relations({kBomLeftToRight});
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Down, FALSE, NULL, NULL, TRUE));
  ASSERT_EQ("T\n  R1 [Part BOM >]\n    A\n", PrintTrees(spCont));
  const KDNIRepNode_var spT = RepOf(spCont, "T"), spR1 = RepOf(spCont, "R1"), spA = RepOf(spCont, "A");
  // Asked twice: the second answer is the kept one.
  for (int i = 0; i < 2; i++) {
    EXPECT_EQ("A", Shown(spA));
    EXPECT_EQ("A", TreeNodesOf("A"));
    EXPECT_EQ("", TreeNodesOf("B"));
    EXPECT_EQ("R1", Parent(spA));
    EXPECT_EQ("(root)", Parent(spT));
    EXPECT_EQ("T", Roots(spCont));
    EXPECT_EQ("A", FarEnd(Pdm("R1")));
  }

  // The tree node of A is handed over to B, from the PDM nodes' side.
  ASSERT_EQ(S_OK, KDNINodeRelations_var(Pdm("A"))->RemoveRightNode("PdmToRep", spA));
  ASSERT_EQ(S_OK, KDNINodeRelations_var(Pdm("B"))->AddRightNode("PdmToRep", spA, kAtEnd, TRUE));
  EXPECT_EQ("B", Shown(spA));
  EXPECT_EQ("", TreeNodesOf("A"));
  EXPECT_EQ("B", TreeNodesOf("B"));

  // It moves up below T, from the tree node's own side, then becomes a root.
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spA)->RemoveLeftNode("RepToRep", spR1));
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spA)->AddLeftNode("RepToRep", spT, kAtEnd, TRUE));
  EXPECT_EQ("T", Parent(spA));
  EXPECT_EQ("T", Roots(spCont));
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spT)->RemoveRightNode("RepToRep", spA));
  EXPECT_EQ("(root)", Parent(spA));
  EXPECT_EQ("T|B", Roots(spCont));

  // The relation now points at B.
  ASSERT_EQ(S_OK, KDNIPdmRelNode_var(Pdm("R1"))->SetRightObject(Pdm("B")));
  EXPECT_EQ("B", FarEnd(Pdm("R1")));

  // Without its link the node is an orphan at the next update of all trees,
  // although every node was linked at the last one.
  ASSERT_EQ(S_OK, spCont->UpdateAllRepTrees(FALSE, FALSE, NULL, NULL, NULL, TRUE));
  ASSERT_EQ(S_OK, KDNINodeRelations_var(Pdm("B"))->RemoveRightNode("PdmToRep", spA));
  EXPECT_EQ("(none)", Shown(spA));
  int iRemoved = -1;
  ASSERT_EQ(S_OK, Impl(spCont)->RemoveOrphanedRepNodes(&iRemoved));
  EXPECT_EQ(1, iRemoved);
  EXPECT_EQ("T", Roots(spCont));
  ASSERT_EQ(S_OK, spCont->Cleanup());
}

// The scans of the whole table (orphans, roots) are not run again for the
// nodes the update makes: their answers follow each new node, and still see
// a link changed from outside.
TEST_F(RepLinksAgainTest, TheScansOfTheTableFollowTheNodesTheUpdateMakes) {
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("A") + TreeObj("S", "Assembly") + TreeObj("B") +
                       TreeRel("R1", "T", "A") + TreeRel("R2", "S", "B")));
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATListValKDNNodeRelationInfo Down = Relations({kBomLeftToRight});
  int iRemoved = -1;
  ASSERT_EQ(S_OK, Impl(spCont)->RemoveOrphanedRepNodes(&iRemoved));
  EXPECT_EQ(0, iRemoved);
  EXPECT_EQ("", Roots(spCont));
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Down, FALSE, NULL, NULL, TRUE));
  EXPECT_EQ("T", Roots(spCont));
  Stamp({"S", "R2", "B"});
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("S"), &Down, FALSE, NULL, NULL, TRUE));
  EXPECT_EQ("T|S", Roots(spCont)) << "a second tree adds its root, in the order of the table";
  ASSERT_EQ(S_OK, Impl(spCont)->RemoveOrphanedRepNodes(&iRemoved));
  EXPECT_EQ(0, iRemoved);
  ASSERT_EQ(S_OK, spCont->UpdateAllRepTrees(FALSE, FALSE, NULL, NULL, NULL, TRUE));
  EXPECT_EQ("T\n  R1 [Part BOM >]\n    A\nS\n  R2 [Part BOM >]\n    B\n", PrintTrees(spCont));

  // B loses its link from the PDM node's side: an orphan, though the last
  // scans found every node linked; its relation node stays.
  const KDNIRepNode_var spB = RepOf(spCont, "B");
  ASSERT_EQ(S_OK, KDNINodeRelations_var(Pdm("B"))->RemoveRightNode("PdmToRep", spB));
  ASSERT_EQ(S_OK, Impl(spCont)->RemoveOrphanedRepNodes(&iRemoved));
  EXPECT_EQ(1, iRemoved);
  EXPECT_EQ("T|S", Roots(spCont));
  ASSERT_EQ(S_OK, spCont->Cleanup());
}

}  // namespace repnodecont_links_again_test
