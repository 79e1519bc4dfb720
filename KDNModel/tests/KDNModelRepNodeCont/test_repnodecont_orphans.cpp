// Tree nodes whose PDM node left the graph: removed with the PDM node, and,
// when the link broke another way, by the next update of all trees (roots
// leave the window as well).

#include <memory>

#include "CATFrmNavigGraphicWindow.h"
#include "CATNavigBox.h"
#include "KDNRepTreeTestSupport.h"

namespace repnodecont_orphans_test {

using kdn_rep_tree_test::PdmKeys;
using kdn_rep_tree_test::PrintTrees;
using kdn_rep_tree_test::Relations;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;

class RepOrphanTest : public RepTreeTest {};

TEST_F(RepOrphanTest, TreeNodesWithoutPdmNodeGoAtTheNextUpdateOfAllTrees) {
  CATFrmEditor* pEditor = new CATFrmEditor(nullptr);
  CATFrmNavigGraphicWindow* pWindow = new CATFrmNavigGraphicWindow("PDM window", nullptr, pEditor);
  CATNavigBox* pBox = pWindow->GetNavigBox();
  {
    const KDNIRepNodeCont_var spCont = NewCont();
    ASSERT_EQ(S_OK, m_spPdmCont->CreateDefaultRootNode());
    ASSERT_EQ(S_OK, spCont->CreateDefaultRootNode());
    EXPECT_EQ("DEFAULT_ROOT_NODE\n", PrintTrees(spCont));
    // Reading a response takes the default root node out of the graph, and
    // its tree node with it.
    ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("A", "Assembly") + TreeObj("C") + TreeObj("U") +
                         TreeRel("R1", "T", "A") + TreeRel("R3", "A", "C")));
    EXPECT_EQ("", PrintTrees(spCont));

    const CATListValKDNNodeRelationInfo Down = Relations({kBomLeftToRight});
    ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Down, FALSE, NULL, NULL, TRUE));
    const KDNIRepNode_var spU = Rep(spCont, Pdm("U"));
    ASSERT_EQ(S_OK, spCont->SetKdnFrmWindowPtr(pWindow));
    pBox->AddRoot(RepOf(spCont, "T"));
    pBox->AddRoot(spU);
    EXPECT_EQ("T\n  R1 [Part BOM >]\n    A\n      R3 [Part BOM >]\n        C\nU\n", PrintTrees(spCont));

    // The root U and the inner node A lose their PDM nodes' links.
    ASSERT_EQ(S_OK, KDNINodeRelations_var(Pdm("U"))->RemoveRightNode("PdmToRep", spU));
    ASSERT_EQ(S_OK, KDNINodeRelations_var(Pdm("A"))->RemoveRightNode("PdmToRep", RepOf(spCont, "A")));
    int iRemoved = -1;
    ASSERT_EQ(S_OK, Impl(spCont)->RemoveOrphanedRepNodes(&iRemoved));
    EXPECT_EQ(2, iRemoved);
    EXPECT_EQ("T\n  R1 [Part BOM >]\n", PrintTrees(spCont)) << "A went with the tree below it";
    std::unique_ptr<CATListValCATBaseUnknown_var> pShown(pBox->GetAllRoots());
    EXPECT_EQ("T", PdmKeys(*pShown));
    ASSERT_EQ(S_OK, Impl(spCont)->RemoveOrphanedRepNodes(&iRemoved));
    EXPECT_EQ(0, iRemoved);

    // The update of all trees does the same.
    ASSERT_EQ(S_OK, KDNINodeRelations_var(Pdm("R1"))->RemoveRightNode("PdmToRep", RepOf(spCont, "R1")));
    ASSERT_EQ(S_OK, spCont->UpdateAllRepTrees(FALSE, FALSE, NULL, NULL, NULL, TRUE));
    EXPECT_EQ("T\n", PrintTrees(spCont));
    pBox->RemoveAllRoots();
    ASSERT_EQ(S_OK, spCont->Cleanup());
  }
  pWindow->Release();
  pEditor->Release();
}

}  // namespace repnodecont_orphans_test
