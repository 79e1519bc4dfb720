// The children a tree update selects are read again from the graph only when
// its links changed; the action-index filters still follow every new stamp,
// and the same PDM node shown in windows of different modes gets each
// window's own selection.

#include "KDNGlobVarsUtil.h"
#include "KDNRepTreeTestSupport.h"

namespace repnodecont_children_again_test {

using kdn_rep_tree_test::Relations;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;

const KDNNodeRelationInfo kDown("Part BOM", "LEFT_TO_RIGHT");

class RepChildrenAgainTest : public RepTreeTest {
 protected:
  std::string Children(const KDNIRepNodeCont_var& spCont, const KDNIRepNode_var& spNode) {
    CATListValCATBaseUnknown_var Nodes;
    CATListValKDNNodeRelationInfo Infos;
    EXPECT_EQ(S_OK, Impl(spCont)->GetPdmNodesToBeShownAsChildren(spNode, Relations({kDown}), &Nodes, &Infos));
    EXPECT_EQ(Nodes.Size(), Infos.Size());
    return kdn_model_test::Keys(Nodes);
  }
};

TEST_F(RepChildrenAgainTest, StampsAndLinkChangesReachTheSelectionOfUnchangedAndChangedGraphs) {
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("A") + TreeObj("B") + TreeRel("R1", "T", "A") +
                       TreeRel("R2", "T", "B")));
  const KDNIRepNodeCont_var spAll = NewCont(), spRecent = NewCont(), spCurrent = NewCont();
  ASSERT_EQ(S_OK, spAll->SetPdmNodesToConsider(ALL_NODES));
  ASSERT_EQ(S_OK, spRecent->SetPdmNodesToConsider(MOST_RECENTLY_UPDATED_NODES));
  ASSERT_EQ(S_OK, spCurrent->SetPdmNodesToConsider(ONLY_CURRENT_NODES));
  const KDNIRepNode_var spAllT = Rep(spAll, Pdm("T")), spRecentT = Rep(spRecent, Pdm("T")),
                        spCurrentT = Rep(spCurrent, Pdm("T"));

  struct Step {
    const char* name;
    std::function<void()> change;
    const char *all, *recent, *current;
  } Steps[] = {
      {"as read", [] {}, "R1|R2", "R1|R2", "R1|R2"},
      {"a new action", [] { ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex()); }, "R1|R2", "R1|R2", ""},
      {"R2 stamped", [this] { Stamp({"R2"}); }, "R1|R2", "R2", "R2"},
      {"T stamped too", [this] { Stamp({"T"}); }, "R1|R2", "R2", "R2"},
      {"R3 read now", [this] { ASSERT_EQ(S_OK, Read(TreeObj("C") + TreeRel("R3", "T", "C"))); }, "R1|R2|R3", "R3",
       "R3"},
      {"a newer action: R1 and T", [this] {
         ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
         Stamp({"R1", "T"});
       }, "R1|R2|R3", "R1", "R1"},
  };
  for (const Step& s : Steps) {
    SCOPED_TRACE(s.name);
    s.change();
    // Twice: the second answer comes without reading the links again.
    for (int Pass = 0; Pass < 2; Pass++) {
      EXPECT_EQ(s.all, Children(spAll, spAllT));
      EXPECT_EQ(s.recent, Children(spRecent, spRecentT));
      EXPECT_EQ(s.current, Children(spCurrent, spCurrentT));
    }
  }
}

}  // namespace repnodecont_children_again_test
