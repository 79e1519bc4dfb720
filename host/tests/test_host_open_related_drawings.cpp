// Opening the related drawings of a product in CATIA's product tree, against
// the peer on its SQLite store: the bike loaded from the query dialog, its
// root picked in the product tree and the product's context entry chosen;
// the bike's drawing comes into the exchange folder and opens in a window of
// its own. The saddle, a part that no drawing draws, opens nothing and the
// user is told.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kRelDrwHeader = "header KDNGenWksCtxOpenRelatedDrawingsCmdHdr";

class HostOpenRelatedDrawings : public ::testing::Test {
 protected:
  void SetUp() override {
    // The session names the relation from drawings to the documents they
    // draw.
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"CatiaDocToDrwRelType", "CAD Drawing Link"}}));
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    for (const char* pcClass : {"CAD Product", "CAD Part"})
      ASSERT_TRUE(
          m_Store.AddToObjectClass(pcClass, kdn_host_test::DemoStore::ContextActions({"OpenRelatedDrawings"})));
  }
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                               "dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
                               "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "close KDNQueryDialog"});
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  kdn_host_test::DemoStore m_Store;
};

// The bike's root: its menu offers the entry; the drawing is downloaded and
// opened, and the load registry links it to its PDM file.
TEST_F(HostOpenRelatedDrawings, TheDrawingOfTheBikeOpens) {
  const kdn_host_test::ProgramRun R =
      Run({"select product Bike.CATProduct .", kRelDrwHeader, "dump windows",
           "dump xmap", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, kRelDrwHeader),
            (std::vector<std::string>{std::string("> ") + kRelDrwHeader, "  command started: KDNOpenRelatedDrawingsCmd",
                                      "  command ended: KDNOpenRelatedDrawingsCmd",
                                      "= ok: \"Open related drawings\" picked: 1 file downloaded"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump windows"),
            (std::vector<std::string>{"> dump windows", "  1. \"Bike.CATProduct\" 800x600",
                                      "  2. \"BIKE-100 (logged in as demo, database: DemoDB)\" 800x600",
                                      "  3. \"Bike.CATDrawing\" current 800x600",
                                      "  pdm 2. \"BIKE-100 (logged in as demo, database: DemoDB)\" "
                                      "KDN_PDM_WINDOW_TYPE_REGULAR, 1 root",
                                      "= ok: 3 windows, 1 PDM window"}))
      << R.output;
  // The drawing lies in the exchange folder beside the bike's files.
  const std::vector<std::string> XMap = ActionOf(R.output, "dump xmap");
  ASSERT_EQ(XMap.size(), 15u) << R.output;
  EXPECT_EQ(XMap[1].rfind("  Bike.CATDrawing ", 0), 0u) << R.output;
  EXPECT_EQ(XMap.back(), "= ok: 13 entries in the exchange folder " + m_Store.Root() + "/xmap") << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The site's "ReleatedDrawingLoadWithLinks" "true" (the user's option to
// load with links on, as it is until the user chooses): the drawing opens
// with its linked documents, so their structure is asked for before the one
// download; without the setting only the drawing relation is expanded.
TEST(HostOpenRelatedDrawingsLinks, TheSiteSettingOpensTheDrawingWithItsLinks) {
  struct Row {
    const char* pcSetting;  // "" for none
    std::vector<std::string> runs;
  } const Rows[] = {{"", {"soap Expand", "file download"}},
                    {"true", {"soap Expand", "soap MultiExpand", "file download"}}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string("setting \"") + r.pcSetting + "\"");
    kdn_host_test::DemoStore Store;
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(Fixture, {{"CatiaDocToDrwRelType", "CAD Drawing Link"}}));
    ASSERT_TRUE(Store.SeedWithPassword(Fixture));
    if (*r.pcSetting)
      ASSERT_TRUE(Store.AddToSchema(std::string("<settings><setting name=\"ReleatedDrawingLoadWithLinks\" value=\"") +
                                    r.pcSetting + "\"/></settings>"));
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                               "close KDNQueryDialog", "select product Bike.CATProduct .", kRelDrwHeader, "dump state"});
    const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_EQ(ActionOf(R.output, kRelDrwHeader).back(), "= ok: \"Open related drawings\" picked: 1 file downloaded")
        << R.output;
    EXPECT_EQ(Store.RunsAfter(" download#1"), r.runs) << Store.Admin({"journal"}).output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

// The saddle: no drawing draws it; nothing opens and the user is told. A
// new product that PDM does not know: the user is told it was not loaded
// from PDM.
TEST_F(HostOpenRelatedDrawings, APartWithoutDrawingOpensNothing) {
  struct Row {
    const char* pcWhat;
    std::vector<std::string> pick;
    std::string header;  // the header line; the command's returned information fails the action
    std::string box;
    std::vector<std::string> windows;
  } const Rows[] = {
      {"the saddle",
       {"select product Bike.CATProduct Saddle.1"},
       kRelDrwHeader,
       "  box question \"Related drawings\": No related drawing could be opened. -> OK (no answer queued: the safe "
       "default)",
       {"  1. \"Bike.CATProduct\" current 800x600", "  2. \"BIKE-100 (logged in as demo, database: DemoDB)\" 800x600"}},
      {"a new product",
       {"local new Product", "select product Product1.CATProduct ."},
       std::string("fails ") + kRelDrwHeader,
       "  box information \"Information 1231\": \"Product1\" was not loaded from PDM. -> OK (no answer queued: the "
       "safe default)",
       {"  1. \"Bike.CATProduct\" 800x600", "  2. \"BIKE-100 (logged in as demo, database: DemoDB)\" 800x600",
        "  3. \"Product1.CATProduct\" current 800x600"}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcWhat);
    std::vector<std::string> Lines = r.pick;
    Lines.insert(Lines.end(), {r.header, "dump windows", "dump state"});
    const kdn_host_test::ProgramRun R = Run(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    const std::vector<std::string> Picked = ActionOf(R.output, r.header);
    ASSERT_GE(Picked.size(), 2u) << R.output;
    EXPECT_EQ(Picked[Picked.size() - 2], r.box) << R.output;
    std::vector<std::string> Windows = {"> dump windows"};
    Windows.insert(Windows.end(), r.windows.begin(), r.windows.end());
    Windows.insert(Windows.end(), {"  pdm 2. \"BIKE-100 (logged in as demo, database: DemoDB)\" "
                                   "KDN_PDM_WINDOW_TYPE_REGULAR, 1 root",
                                   "= ok: " + std::to_string(r.windows.size()) + " windows, 1 PDM window"});
    EXPECT_EQ(ActionOf(R.output, "dump windows"), Windows) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

// The bike's drawing, opened by the command, is itself current: the command
// run from its window opens nothing and says nothing, since a drawing has no
// drawings of its own.
TEST_F(HostOpenRelatedDrawings, FromTheWindowOfADrawingNothingOpens) {
  const kdn_host_test::ProgramRun R =
      Run({"select product Bike.CATProduct .", kRelDrwHeader, kRelDrwHeader, "dump windows"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, kRelDrwHeader, 2),
            (std::vector<std::string>{std::string("> ") + kRelDrwHeader, "  command started: KDNOpenRelatedDrawingsCmd",
                                      "  command ended: KDNOpenRelatedDrawingsCmd",
                                      "= ok: \"Open related drawings\" picked"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump windows"),
            (std::vector<std::string>{"> dump windows", "  1. \"Bike.CATProduct\" 800x600",
                                      "  2. \"BIKE-100 (logged in as demo, database: DemoDB)\" 800x600",
                                      "  3. \"Bike.CATDrawing\" current 800x600",
                                      "  pdm 2. \"BIKE-100 (logged in as demo, database: DemoDB)\" "
                                      "KDN_PDM_WINDOW_TYPE_REGULAR, 1 root",
                                      "= ok: 3 windows, 1 PDM window"}))
      << R.output;
}

}  // namespace
