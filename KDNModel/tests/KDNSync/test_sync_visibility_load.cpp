// The visibility walk as a load reaches it: the structure synchronised as
// the load-structure command synchronises it, the site's
// "EnableOccurenceHideShowAtLoad" in the schema, the load options as the
// session leaves them without an options page (activate, deactivate, show
// and hide at load) and the second comparison after added instances
// switched off ("EnableFixLoadNonBomChild" "false"), so that nothing but
// the walk goes below the added instance. The instance a load puts in from
// its document is synchronised with its direct children only; the walk
// after it goes on down its structure and deactivates and hides what PDM
// does not know there.

#include <gtest/gtest.h>

#include <string>

#include "KDNSyncTestFixture.h"

namespace sync_visibility_load_test {

// PDM: TOP -SUB.1-> SUB -MID.1-> MID -LEAF.1-> LEAF. CATIA: TOP alone; the
// exchange folder holds SUB's document (MID.1 below it), MID's (LEAF.1 and
// EXTRA.1, which PDM does not know) and the parts, each with a default
// representation.
class SyncVisibilityLoadTest : public SyncTest {
 protected:
  void TearDown() override {
    kdn_sync_test::ResetProcessedReferences();
    SyncTest::TearDown();
  }
  std::string LoadedTree(bool bSiteSetting) { return LoadedTree(bSiteSetting, "false"); }
  // pcFixNonBomChild: the site's "EnableFixLoadNonBomChild", null for none.
  std::string LoadedTree(bool bSiteSetting, const char* pcFixNonBomChild) {
    kdn_sync_test::NameValues Settings;
    if (pcFixNonBomChild) Settings.push_back({"EnableFixLoadNonBomChild", pcFixNonBomChild});
    if (bSiteSetting) Settings.push_back({"EnableOccurenceHideShowAtLoad", "true"});
    if (!Settings.empty()) UseSettings(Settings);
    LoadPdm(
        "FT (CATProduct file TOP.CATProduct, pn=TOP)\n"
        "FT -[CAD:SUB.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB)\n"
        "FS -[CAD:MID.1]-> FM (CATProduct file MID.CATProduct, pn=MID)\n"
        "FM -[CAD:LEAF.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF)\n");
    const KDNIRepNode_var spTopRep = ShowInWindow("FT");
    BuildCatia("TOP.CATProduct\n");
    WriteExMapFile("SUB.CATProduct", "CATStandInDocument\t1\tCATProduct\nproduct\t1\tSUB\n"
                                     "instance\t1\tMID.1\tfile\tMID.CATProduct\t\nend\n");
    WriteExMapFile("MID.CATProduct", "CATStandInDocument\t1\tCATProduct\nproduct\t1\tMID\n"
                                     "instance\t1\tLEAF.1\tfile\tLEAF.CATPart\t\n"
                                     "instance\t1\tEXTRA.1\tfile\tEXTRA.CATPart\t\nend\n");
    for (const char* pcPart : {"LEAF", "EXTRA"})
      WriteExMapFile(std::string(pcPart) + ".CATPart", std::string("CATStandInDocument\t1\tCATPart\nproduct\t1\t") +
                                                           pcPart + "\nshape\t1\tDefault\t0\t" + pcPart +
                                                           ".CATPart\nend\n");
    Interactive();
    const kdn_sync_test::LoadOutcome Outcome = Load(spTopRep);
    EXPECT_EQ(S_OK, Outcome.hr) << Outcome.Error;
    std::string Text = ProductTree();
    for (size_t At; (At = Text.find(" dirty")) != std::string::npos;) Text.erase(At, 6);
    return Text;
  }
};

TEST_F(SyncVisibilityLoadTest, WithTheSiteSettingTheWalkDeactivatesWhatPdmDoesNotKnowBelowTheAddedInstance) {
  EXPECT_EQ(
      "TOP [CATProduct]\n"
      "  SUB.1 -> SUB [CATProduct]\n"
      "    MID.1 -> MID [CATProduct]\n"
      "      LEAF.1 -> LEAF [CATPart]\n"
      "      EXTRA.1 -> EXTRA [CATPart] deact hidden\n",
      LoadedTree(true));
}

TEST_F(SyncVisibilityLoadTest, WithoutTheSiteSettingNothingBelowTheAddedInstanceIsWalked) {
  EXPECT_EQ(
      "TOP [CATProduct]\n"
      "  SUB.1 -> SUB [CATProduct]\n"
      "    MID.1 -> MID [CATProduct]\n"
      "      LEAF.1 -> LEAF [CATPart]\n"
      "      EXTRA.1 -> EXTRA [CATPart]\n",
      LoadedTree(false));
}

// The instance added from its document is compared with its structure
// relation again and descended into as a fitting child, unless the site's
// "EnableFixLoadNonBomChild" is "false": then only its direct children are
// linked, and nothing below them.
struct FixNonBomChildRow {
  const char* pcSetting;  // null: the schema has none
  bool bDescended;
};

class SyncFixNonBomChildTest : public SyncVisibilityLoadTest,
                               public ::testing::WithParamInterface<FixNonBomChildRow> {};

TEST_P(SyncFixNonBomChildTest, AnAddedInstanceIsComparedAgainAndDescendedIntoUnlessTheSiteSaysFalse) {
  LoadedTree(false, GetParam().pcSetting);
  const std::string Below = GetParam().bDescended ? "SUB.1/MID.1/LEAF.1: rel=R3 file=FL\n"
                                                    "SUB.1/MID.1/EXTRA.1: IgnoreAtUpdateInst\n"
                                                  : "SUB.1/MID.1/LEAF.1:\n"
                                                    "SUB.1/MID.1/EXTRA.1:\n";
  EXPECT_EQ(
      "TOP: file=FT\n"
      "SUB.1: rel=R1 file=FS\n"
      "SUB.1/MID.1: rel=R2 file=FM\n" +
          Below,
      Registry());
}

INSTANTIATE_TEST_SUITE_P(Settings, SyncFixNonBomChildTest,
                         ::testing::Values(FixNonBomChildRow{nullptr, true}, FixNonBomChildRow{"true", true},
                                           FixNonBomChildRow{"false", false}),
                         [](const ::testing::TestParamInfo<FixNonBomChildRow>& Info) {
                           return std::string(Info.param.pcSetting ? Info.param.pcSetting : "none");
                         });

}  // namespace sync_visibility_load_test
