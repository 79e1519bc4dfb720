// The two tables a tree update keeps from one walk to the next: the PDM keys
// on the path and the PDM objects entered. Both are checked against a plain
// set over long random runs (the tables grow, wrap around their ends, empty
// and fill again), and the path once more through a real walk of a ring.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../../KDNModelRepNodeCont.m/LocalInterfaces/KDNRepNodeContHandledObjects.h"
#include "../../KDNModelRepNodeCont.m/LocalInterfaces/KDNRepNodeContPathKeys.h"
#include "KDNErrorUtil.h"
#include "KDNRepTreeTestSupport.h"

namespace repnodecont_walk_tables_test {

std::u16string PathKey(int i) {
  const std::string Text = "K-" + std::to_string(i);
  return std::u16string(Text.begin(), Text.end());
}

TEST(RepNodeContPathKeysTest, EnterAndLeaveAgreeWithASetOverLongRandomRuns) {
  KDNRepNodeContPathKeys Path;
  std::map<std::u16string, int> OnPath;  // key -> place Enter gave
  std::mt19937 Random(7);
  // Runs that grow the path to a few keys, to thousands, and back to none:
  // keys leave in any order, as a failing walk takes its frames off.
  for (const int iPeak : {5, 3000, 40, 1500}) {
    const int iKeys = 2 * iPeak;
    for (int iStep = 0; iStep < 8 * iPeak; iStep++) {
      const bool bGrow = iStep < 4 * iPeak ? Random() % 4 != 0 : Random() % 4 == 0;
      if (bGrow || OnPath.empty()) {
        const std::u16string Key = PathKey(static_cast<int>(Random() % iKeys));
        const int iPlace = Path.Enter(Key);
        if (OnPath.count(Key)) {
          ASSERT_EQ(KDNRepNodeContPathKeys::kNotEntered, iPlace) << "a key on the path is entered once";
        } else {
          ASSERT_NE(KDNRepNodeContPathKeys::kNotEntered, iPlace);
          OnPath[Key] = iPlace;
        }
      } else {
        auto It = OnPath.begin();
        std::advance(It, Random() % OnPath.size());
        Path.Leave(It->second);
        OnPath.erase(It);
      }
      ASSERT_EQ(OnPath.size(), Path.Size());
    }
    for (int i = 0; i < iKeys; i++)
      ASSERT_EQ(OnPath.count(PathKey(i)) > 0, Path.Contains(PathKey(i))) << "run " << iPeak << ", key " << i;
    for (const auto& Entry : OnPath) Path.Leave(Entry.second);
    OnPath.clear();
    ASSERT_EQ(0u, Path.Size());
    for (int i = 0; i < iKeys; i++) ASSERT_FALSE(Path.Contains(PathKey(i)));
  }
  // Taking back nothing, or a place twice, changes nothing.
  const int iPlace = Path.Enter(PathKey(1));
  Path.Leave(KDNRepNodeContPathKeys::kNotEntered);
  EXPECT_TRUE(Path.Contains(PathKey(1)));
  Path.Leave(iPlace);
  Path.Leave(iPlace);
  EXPECT_EQ(0u, Path.Size());
  EXPECT_FALSE(Path.Contains(u""));
  EXPECT_NE(KDNRepNodeContPathKeys::kNotEntered, Path.Enter(u""));
  EXPECT_TRUE(Path.Contains(u""));
}

TEST(RepNodeContHandledObjectsTest, EveryWalkStartsEmptyAndAgreesWithASet) {
  KDNRepNodeContHandledObjects Handled;
  std::vector<int> Objects(5000);
  std::mt19937 Random(11);
  // Walks of different sizes one after the other: a small walk after a big
  // one sees none of its objects, a big one after a small one grows the
  // table while entries of the old walks are still in it.
  for (const int iWalk : {3000, 10, 0, 4000, 200}) {
    Handled.Clear();
    std::set<const void*> Met;
    for (int iStep = 0; iStep < iWalk; iStep++) {
      const void* pObject = &Objects[Random() % static_cast<unsigned>(iWalk + 1)];
      ASSERT_EQ(Met.insert(pObject).second, Handled.Insert(pObject));
    }
    ASSERT_EQ(Met.size(), Handled.Size());
    for (const int& Object : Objects) ASSERT_EQ(Met.count(&Object) > 0, Handled.Contains(&Object)) << "walk " << iWalk;
  }
}

using kdn_rep_tree_test::Relations;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;

class RepNodeContWalkTablesTest : public RepTreeTest {};

TEST_F(RepNodeContWalkTablesTest, ARingIsWalkedOnceAroundEveryTimeItIsBuiltAgain) {
  // N0 -> N1 -> ... -> N(k-1) -> N0: the walk shows the ring once, N0 again
  // at its end, and stops there because L1 is on the path. The tree is taken
  // out and built again over the container's kept path table: a key left
  // on the path by the walk before would cut the ring short. A longer ring
  // then grows the table of the same container.
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATListValKDNNodeRelationInfo Down = Relations({KDNNodeRelationInfo("Part BOM", "LEFT_TO_RIGHT")});
  for (const int iRing : {300, 40, 700}) {
    std::string Body;
    for (int i = 0; i < iRing; i++)
      Body += TreeObj("N" + std::to_string(i), "Assembly") +
              TreeRel("L" + std::to_string(i + 1), "N" + std::to_string(i), "N" + std::to_string((i + 1) % iRing));
    for (int iRound = 0; iRound < 2; iRound++) {
      ASSERT_EQ(S_OK, Read(Body));  // current again: the update may take N0 as a root
      ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("N0"), &Down, FALSE, NULL, NULL, TRUE)) << iRing;
      CATListValCATBaseUnknown_var All;
      ASSERT_EQ(S_OK, spCont->GetAllRepNodes(&All));
      EXPECT_EQ(2 * iRing + 1, All.Size()) << "ring of " << iRing << ", round " << iRound;
      // N0 has two tree nodes: the root, and the last one of the ring.
      CATListValCATBaseUnknown_var OfN0;
      ASSERT_EQ(S_OK, Pdm("N0")->GetRepNodes(&OfN0, spCont));
      ASSERT_EQ(2, OfN0.Size());
      KDNIRepNode_var spRoot;
      for (int i = 1; i <= OfN0.Size(); i++) {
        KDNIRepNode_var spIRepNode(OfN0[i]), spParent;
        const HRESULT hrParent = spIRepNode->GetParent(&spParent);  // a root has none: fails
        KDNErrorUtil::ForgetError(hrParent);
        if (!spParent) spRoot = spIRepNode;
      }
      ASSERT_TRUE(!!spRoot);
      ASSERT_EQ(S_OK, spCont->DeExpand(&spRoot));
      ASSERT_EQ(S_OK, spCont->GetAllRepNodes(&All));
      ASSERT_EQ(0, All.Size());
    }
  }
}

}  // namespace repnodecont_walk_tables_test
