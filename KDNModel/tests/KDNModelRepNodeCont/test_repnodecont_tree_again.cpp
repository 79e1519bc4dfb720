// The tree a new window builds over a graph read a second time (the graph
// nodes the server sent unchanged kept, the others replaced) is the tree it
// builds over the second answer read alone: the same nodes below the same
// parents in the same order, each tree node linked once to the PDM node it
// shows and that PDM node to it.

#include <algorithm>
#include <string>
#include <vector>

#include "KDNGlobVarsFakes.h"
#include "KDNRepTreeTestSupport.h"

namespace repnodecont_tree_again_test {

using kdn_rep_tree_test::AttrXml;
using kdn_rep_tree_test::PrintTrees;
using kdn_rep_tree_test::Relations;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;

const KDNNodeRelationInfo kDown("Part BOM", "LEFT_TO_RIGHT");

class RepTreeAgainTest : public RepTreeTest {
 protected:
  // The whole structure below T in a new window's container: its trees, and
  // for every tree node the PDM node it shows with the count of that PDM
  // node's tree nodes in the container (in key order).
  std::string NewWindowTree() {
    const KDNIRepNodeCont_var spCont = NewCont();
    const CATListValKDNNodeRelationInfo Down = Relations({kDown});
    CATListValCATBaseUnknown_var NewRels, NewObjs;
    EXPECT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Down, FALSE, &NewRels, &NewObjs, TRUE));
    CATListValCATBaseUnknown_var All;
    EXPECT_EQ(S_OK, spCont->GetAllRepNodes(&All));
    std::vector<std::string> Links;
    std::vector<CATBaseUnknown_var> Linked;
    for (int i = 1; i <= All.Size(); i++) {
      KDNIRepNode_var spIRepNode(All[i]);
      KDNIPdmNode_var spIPdmNode;
      EXPECT_EQ(S_OK, spIRepNode->GetPdmNode(&spIPdmNode, FALSE, NULL));
      CATListValCATBaseUnknown_var RepNodes;
      EXPECT_EQ(S_OK, spIPdmNode->GetRepNodes(&RepNodes, spCont));
      Links.push_back(spIPdmNode->GetPdmKey().ConvertToStdString() + " shown " + std::to_string(RepNodes.Size()));
      Linked.push_back(All[i]);
      Linked.push_back(spIPdmNode);
    }
    std::sort(Links.begin(), Links.end());
    std::string Text = PrintTrees(spCont) + "--\n";
    for (const std::string& Link : Links) Text += Link + "\n";
    EXPECT_EQ("", kdn_model_test::RelationBreaches(Linked));
    return Text;
  }
};

TEST_F(RepTreeAgainTest, TheTreeOverAGraphReadAgainIsTheTreeOverTheSecondAnswerAlone) {
  const std::string First = TreeObj("T", "Assembly") + TreeObj("A", "Assembly") + TreeObj("B") + TreeObj("C") +
                            TreeRel("R1", "T", "A") + TreeRel("R2", "T", "B") + TreeRel("R3", "A", "C");
  struct Case {
    const char* pName;
    std::string Second;
  } Cases[] = {
      {"nothing changed", First},
      {"one value changed", TreeObj("T", "Assembly") + TreeObj("A", "Assembly") +
                                TreeObj("B", "Component", AttrXml("name", "renamed")) + TreeObj("C") +
                                TreeRel("R1", "T", "A") + TreeRel("R2", "T", "B") + TreeRel("R3", "A", "C")},
      {"one relation more", First + TreeObj("D") + TreeRel("R4", "A", "D")},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pName);
    UseNewPdmContainer();
    ASSERT_EQ(S_OK, Read(First));
    (void)NewWindowTree();  // the first window, still open
    ASSERT_EQ(S_OK, Read(c.Second));
    const std::string Again = NewWindowTree();

    UseNewPdmContainer();
    ASSERT_EQ(S_OK, Read(c.Second));
    EXPECT_EQ(NewWindowTree(), Again);
  }
}

}  // namespace repnodecont_tree_again_test
