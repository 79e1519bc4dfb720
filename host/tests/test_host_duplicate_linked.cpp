// The duplicate of a drawing with the 3D documents it shows, through the
// host against the peer on its SQLite store: the demo site (which keeps
// CATIA links in PDM) with the schema setting "DupDrw-DuplicateLinked3DFiles"
// "true". The bike loaded, its drawing (whose drawing link to the bike's
// product, as the demo's drawing has it, the link filter keeps) opened and
// duplicated from the model workbench's header in its window. The command asks whether the bike is to
// be duplicated first: Yes makes the bike's window current and a new
// duplicate command takes it; once its update has saved the new bike, the
// drawing's window is current again and a further command duplicates the
// drawing. No duplicates the drawing alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_duplicate_linked {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kLinkedQuestion =
    "  box question \"Duplicate the drawing's 3D documents\": The drawing shows these 3D documents:\nBIKE-100\n"
    "Duplicate them first, one after another, and the drawing last? -> ";

class HostDuplicateLinked : public ::testing::Test {
 protected:
  void SetUp() override { Seed(true); }
  // The demo store seeded with the Duplicate entries and the setting. The
  // parts of a file are asked for through the session's relation from a part
  // to its CAD documents, which the demo site names: with bPartRelation its
  // relation class is added (the demo's objects have no such relations),
  // without it the session setting naming it is taken away.
  // pcLinkedSetting is the value of "DupDrw-DuplicateLinked3DFiles".
  void Seed(bool bPartRelation, const char* pcLinkedSetting = "true") {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    if (bPartRelation) {
      const size_t iRelations = Fixture.find("<relationClass ");
      ASSERT_NE(iRelations, std::string::npos);
      Fixture.insert(iRelations, "<relationClass name=\"Part Document\" left=\"CAD Product\" right=\"CAD Part\" "
                                 "leftToRight=\"Part Document\" rightToLeft=\"Part Of\"/>\n  ");
    } else {
      const std::string Setting = "<session name=\"KdnPartToCadDocRelation\" value=\"Part Document\"/>";
      const size_t iSetting = Fixture.find(Setting);
      ASSERT_NE(iSetting, std::string::npos);
      Fixture.erase(iSetting, Setting.size());
    }
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    const std::string Register = "<form name=\"Register\"><formAttribute name=\"item_number\" "
                                 "widgetType=\"SingleLineEditor\" mode=\"update\" required=\"true\"/></form>";
    ASSERT_TRUE(m_Store.AddToObjectClasses({"CAD Drawing", "CAD Product"},
                                           kdn_host_test::DemoStore::ContextActions({"Duplicate"}) + Register));
    ASSERT_TRUE(m_Store.AddToSchema(std::string("<settings><setting name=\"DupDrw-DuplicateLinked3DFiles\" value=\"") +
                                    pcLinkedSetting + "\"/></settings>"));
  }
  // Logged in, the bike loaded, its drawing opened in a window of its own;
  // then the lines.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(),
                 {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                  "close KDNQueryDialog", "query \"CAD Drawing\" item_number=BIKE-100-DRW",
                  "download item_number=BIKE-100-DRW", "local open item_number=BIKE-100-DRW"});
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  // The store's new items.
  static std::vector<std::string> NewItems(const kdn_host_test::ProgramRun& R) {
    return LinesStartingWith(R.output, {"  item N-"});
  }
  kdn_host_test::DemoStore m_Store;
};

TEST_F(HostDuplicateLinked, TheBikeIsDuplicatedFirstAndTheDrawingLast) {
  const kdn_host_test::ProgramRun R =
      Run({"answer Yes", "header KDNModWksDuplicateCmdHdr", "dump windows",
           "dialog KDNCreateClassAttrsDialog set item_number BIKE-101", "dialog KDNCreateClassAttrsDialog press OK",
           "dump windows", "dialog KDNAuxNodeCreateDialog set item_number BIKE-101-DRW",
           "dialog KDNAuxNodeCreateDialog press OK", "dump windows", "dump store item", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // The question, then the restart on the bike's window: its form.
  const std::vector<std::string> Started = ActionOf(R.output, "header KDNModWksDuplicateCmdHdr");
  EXPECT_EQ(std::count(Started.begin(), Started.end(), "  command started: KDNDuplicateCmd"), 2) << R.output;
  EXPECT_NE(R.output.find(std::string(kLinkedQuestion) + "Yes\n"), std::string::npos) << R.output;
  EXPECT_NE(std::find(Started.begin(), Started.end(), "  dialog shown: KDNCreateClassAttrsDialog"), Started.end())
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump windows", 1),
            (std::vector<std::string>{"> dump windows", "  1. \"Bike.CATProduct\" current 800x600",
                                      "  2. \"Bike.CATDrawing\" 800x600", "= ok: 2 windows"}));
  // The bike's update done, the drawing's turn: its window and its form.
  const std::vector<std::string> BikeSaved = ActionOf(R.output, "dialog KDNCreateClassAttrsDialog press OK");
  EXPECT_NE(std::find(BikeSaved.begin(), BikeSaved.end(), "  command started: KDNDuplicateCmd"), BikeSaved.end())
      << R.output;
  EXPECT_NE(std::find(BikeSaved.begin(), BikeSaved.end(), "  dialog shown: KDNAuxNodeCreateDialog"), BikeSaved.end())
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump windows", 2),
            (std::vector<std::string>{"> dump windows", "  1. \"Bike.CATProduct\" 800x600",
                                      "  2. \"Bike.CATDrawing\" current 800x600", "= ok: 2 windows"}));
  EXPECT_EQ(ActionOf(R.output, "dump windows", 3),
            (std::vector<std::string>{"> dump windows", "  1. \"Bike.CATProduct\" 800x600",
                                      "  2. \"BIKE-101-DRW.CATDrawing\" current 800x600", "= ok: 2 windows"}));
  EXPECT_EQ(NewItems(R), (std::vector<std::string>{"  item N-000001 CAD Product generation 1 current locked by demo files 1",
                                                   "  item N-000002 CAD Drawing generation 1 current locked by demo files 1"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

TEST_F(HostDuplicateLinked, NoDuplicatesTheDrawingAlone) {
  const kdn_host_test::ProgramRun R =
      Run({"answer No", "header KDNModWksDuplicateCmdHdr", "dialog KDNAuxNodeCreateDialog set item_number BIKE-101-DRW",
           "dialog KDNAuxNodeCreateDialog press OK", "dump store item", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_NE(R.output.find(std::string(kLinkedQuestion) + "No\n"), std::string::npos) << R.output;
  const std::vector<std::string> Started = ActionOf(R.output, "header KDNModWksDuplicateCmdHdr");
  EXPECT_EQ(std::count(Started.begin(), Started.end(), "  command started: KDNDuplicateCmd"), 1) << R.output;
  EXPECT_EQ(NewItems(R),
            std::vector<std::string>{"  item N-000001 CAD Drawing generation 1 current locked by demo files 1"})
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// Only the value "true" turns the duplicate of the 3D documents on: with
// "TRUE" the drawing is duplicated alone and nobody is asked, as the create
// dialog of the drawing reads the same setting.
class HostDuplicateLinkedOtherSpelling : public HostDuplicateLinked {
 protected:
  void SetUp() override { Seed(true, "TRUE"); }
};

TEST_F(HostDuplicateLinkedOtherSpelling, TheDrawingIsDuplicatedAloneWithoutAQuestion) {
  const kdn_host_test::ProgramRun R =
      Run({"header KDNModWksDuplicateCmdHdr", "dialog KDNAuxNodeCreateDialog set item_number BIKE-101-DRW",
           "dialog KDNAuxNodeCreateDialog press OK", "dump store item", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(R.output.find("Duplicate the drawing's 3D documents"), std::string::npos) << R.output;
  const std::vector<std::string> Started = ActionOf(R.output, "header KDNModWksDuplicateCmdHdr");
  EXPECT_EQ(std::count(Started.begin(), Started.end(), "  command started: KDNDuplicateCmd"), 1) << R.output;
  EXPECT_EQ(NewItems(R),
            std::vector<std::string>{"  item N-000001 CAD Drawing generation 1 current locked by demo files 1"})
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// On a site whose session names no relation from a part to its CAD
// documents ("KdnPartToCadDocRelation"), the parts of the drawing and of the
// bike cannot be asked for: the command tells the user which setting the
// site lacks and ends before anything is duplicated, from the drawing's
// window as from the bike picked in the product tree.
struct UnrelatedPick {
  const char* pcName;
  std::vector<std::string> pick;
};
void PrintTo(const UnrelatedPick& iPick, std::ostream* pOut) { *pOut << iPick.pcName; }

class HostDuplicateLinkedWithoutPartRelation : public HostDuplicateLinked,
                                               public ::testing::WithParamInterface<UnrelatedPick> {
 protected:
  void SetUp() override { Seed(false); }
};

TEST_P(HostDuplicateLinkedWithoutPartRelation, TheUserIsToldWhichSettingIsMissing) {
  std::vector<std::string> Lines = GetParam().pick;
  Lines.insert(Lines.end(), {"dump store item", "dump state"});
  const kdn_host_test::ProgramRun R = Run(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            std::vector<std::string>{
                "  box error \"Error 1630\": This action needs the PDM session setting \"KdnPartToCadDocRelation\", "
                "which your PDM site does not set. Please ask your administrator to set it. -> OK (no answer "
                "queued: the safe default)"})
      << R.output;
  EXPECT_EQ(R.output.find("Internal error"), std::string::npos) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  dialog shown: KDNAuxNodeCreateDialog",
                                           "  dialog shown: KDNCreateClassAttrsDialog"})
                  .empty())
      << R.output;
  EXPECT_TRUE(NewItems(R).empty()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

INSTANTIATE_TEST_SUITE_P(
    Picks, HostDuplicateLinkedWithoutPartRelation,
    ::testing::Values(UnrelatedPick{"the drawing's window", {"fails header KDNModWksDuplicateCmdHdr"}},
                      UnrelatedPick{"the bike in the product tree",
                                    {"select product Bike.CATProduct .", "fails header KDNGenWksCtxDuplicateCmdHdr"}}));

}  // namespace host_duplicate_linked
