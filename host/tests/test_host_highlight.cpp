// The highlight command through the host against the peer on its SQLite
// store: the bike loaded and shown in a PDM window; its node picked there
// is highlighted in the bike's CATIA window, and a product picked in the
// product tree is highlighted in the PDM window when the window shows it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kHighlightBikeWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";

class HostHighlight : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    ASSERT_TRUE(m_Store.AddToObjectClass("CAD Product", kdn_host_test::DemoStore::ContextActions({"Highlight"})));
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

// The bike's node in the PDM window: its product in the bike's window is
// highlighted and that window made current. The bike's root product picked
// in the product tree: its node in the PDM window, which becomes current.
// The saddle, which no PDM window shows: the user is told, the highlights
// stay as they were.
TEST_F(HostHighlight, EachSideIsHighlightedOnTheOther) {
  const std::string W = kHighlightBikeWindow;
  const std::string Pdm = "contextmenu pdm " + W + " BIKE-100 \"Highlight in CATIA\"";
  const kdn_host_test::ProgramRun R =
      Run({Pdm, "dump highlight", "select product Bike.CATProduct .", "header KDNGenWksCtxHighlightCmdHdr",
           "dump highlight", "select product Bike.CATProduct Saddle.1", "header KDNGenWksCtxHighlightCmdHdr",
           "dump highlight", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, Pdm),
            (std::vector<std::string>{"> " + Pdm, "  command started: KDNHighlightCmd", "  command ended: KDNHighlightCmd",
                                      "= ok: \"Highlight in CATIA\" picked in the context menu of BIKE-100 in " +
                                          W.substr(1, W.size() - 2)}));
  EXPECT_EQ(ActionOf(R.output, "dump highlight"),
            (std::vector<std::string>{"> dump highlight", "  \"Bike.CATProduct\" (current):", "    product BIKE-100",
                                      "= ok: 1 object highlighted"}));
  const std::vector<std::string> Both = {"> dump highlight", "  \"Bike.CATProduct\":", "    product BIKE-100",
                                         "  " + W + " (current):", "    node BIKE-100", "= ok: 2 objects highlighted"};
  EXPECT_EQ(ActionOf(R.output, "dump highlight", 2), Both) << R.output;
  EXPECT_EQ(ActionOf(R.output, "header KDNGenWksCtxHighlightCmdHdr", 2),
            (std::vector<std::string>{"> header KDNGenWksCtxHighlightCmdHdr", "  command started: KDNHighlightCmd",
                                      "  command ended: KDNHighlightCmd",
                                      "  box information \"Information 1064\": No PDM window was found to highlight in. "
                                      "-> OK (no answer queued: the safe default)",
                                      "= ok: \"Highlight in PDM window\" picked"}));
  EXPECT_EQ(ActionOf(R.output, "dump highlight", 3),
            (std::vector<std::string>{"> dump highlight", "  \"Bike.CATProduct\" (current):", "    product BIKE-100",
                                      "  " + W + ":", "    node BIKE-100", "= ok: 2 objects highlighted"}));
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// A part shown in a PDM window but not loaded in CATIA: no CATIA window
// shows it, the user is told so and nothing is highlighted.
TEST_F(HostHighlight, ANodeNotLoadedInCatiaHasNoWindowToHighlightIn) {
  ASSERT_TRUE(m_Store.AddToObjectClass("CAD Part", kdn_host_test::DemoStore::ContextActions({"Highlight"})));
  std::vector<std::string> Lines = kdn_host_test::DemoObjectInNewPdmWindow(m_Store.PasswordFile(), "CAD Part", "SADDLE-130");
  const std::string Pdm =
      "contextmenu pdm \"SADDLE-130 (logged in as demo, database: DemoDB)\" SADDLE-130 \"Highlight in CATIA\"";
  Lines.insert(Lines.end(), {Pdm, "dump highlight", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            std::vector<std::string>{"  box information \"Information 1063\": No CATIA window was found to highlight in. "
                                     "-> OK (no answer queued: the safe default)"})
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump highlight").back(), "= ok: nothing is highlighted") << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// With the trace on, the message the highlight shows is traced with the
// place in the highlight command that showed it, not with the helper that
// displays it: the one line a support engineer needs to find the cause.
TEST_F(HostHighlight, TheTraceOfAShownMessageNamesTheCommandThatShowedIt) {
  struct TraceOn {
    TraceOn() { ::setenv("KDN_DEBUG", "ON", 1); }
    ~TraceOn() { ::unsetenv("KDN_DEBUG"); }
  } Trace;
  const kdn_host_test::ProgramRun R =
      Run({"select product Bike.CATProduct Saddle.1", "header KDNGenWksCtxHighlightCmdHdr", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output.substr(0, 4000);
  std::vector<std::string> Prompts;
  for (const std::string& Line : ActionOf(R.output, "header KDNGenWksCtxHighlightCmdHdr"))
    if (Line.find("KDN_PROMPT:") != std::string::npos) Prompts.push_back(Line);
  ASSERT_EQ(Prompts.size(), 1u) << R.output.substr(R.output.find("> header KDNGenWksCtxHighlightCmdHdr"));
  EXPECT_NE(Prompts[0].find("KDN_PROMPT:"), std::string::npos);
  EXPECT_NE(Prompts[0].find("KDNHighlightCmd.cpp/"), std::string::npos) << Prompts[0];
  EXPECT_EQ(Prompts[0].find("KDNCommandNotices"), std::string::npos) << Prompts[0];
}

}  // namespace

namespace {

// The bike's structure loaded after the workbench was set up: its product
// tree's context menu carries the program's "PDM" sub-menu, and the user
// highlights the bike's root in the PDM window from there.
TEST_F(HostHighlight, TheProductTreeMenuOfALoadedProductHighlightsInThePdmWindow) {
  const std::string W = kHighlightBikeWindow;
  const std::string Pick = "contextmenu product Bike.CATProduct . \"PDM/Highlight in PDM window\"";
  const kdn_host_test::ProgramRun R = Run({"dump menu product Bike.CATProduct .", Pick, "dump highlight", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Menu = ActionOf(R.output, "dump menu product Bike.CATProduct .");
  EXPECT_NE(std::find(Menu.begin(), Menu.end(), "  \"PDM\"/"), Menu.end()) << R.output;
  EXPECT_NE(std::find(Menu.begin(), Menu.end(), "    \"Highlight in PDM window\""), Menu.end()) << R.output;
  EXPECT_EQ(ActionOf(R.output, Pick),
            (std::vector<std::string>{"> " + Pick, "  command started: KDNHighlightCmd", "  command ended: KDNHighlightCmd",
                                      "= ok: \"PDM/Highlight in PDM window\" picked in the context menu of the root product in "
                                      "Bike.CATProduct"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump highlight"),
            (std::vector<std::string>{"> dump highlight", "  " + W + " (current):", "    node BIKE-100",
                                      "= ok: 1 object highlighted"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace

namespace {

// A site with the BOM part structure: the arm picked in the robot's product
// tree is highlighted in the PDM window twice, as the part the structure
// shows and as its CAD document below it (both numbered ARM-110); the user
// sees both.
TEST(HostHighlightBom, AProductIsHighlightedAsItsPartAndItsCatiaFile) {
  kdn_host_test::BomStore Store;
  ASSERT_TRUE(Store.SeedBom());
  const std::string W = "\"ROBOT-100 (logged in as demo, database: DemoDB)\"";
  std::vector<std::string> Lines = Store.PartFound("Assembly", "ROBOT-100");
  Lines.insert(Lines.end(), {kdn_host_test::BomStore::LoadFromResultList("Assembly"),
                             "dialog KDNQueryDialog row \"OuterResultFrame/Assembly/AttributeList\" 0",
                             "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "close KDNQueryDialog",
                             "contextmenu pdm " + W + " ROBOT-100 \"Expand all levels/Components\"",
                             "contextmenu pdm " + W + " ROBOT-100 \"Components (Part BOM)\" ARM-110 \"Expand/CAD documents\"",
                             "window Robot.CATProduct activate", "select product Robot.CATProduct Arm.1",
                             "header KDNGenWksCtxHighlightCmdHdr", "dump highlight", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump highlight"),
            (std::vector<std::string>{"> dump highlight", "  " + W + " (current):", "    node ARM-110",
                                      "    node ARM-110", "= ok: 2 objects highlighted"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// In BOM mode the product structure is the parts': a CATIA file picked as
// the root of a PDM window is named to the user in the information that
// only nodes of product structures are highlighted (its product is found
// and highlighted all the same).
TEST(HostHighlightBom, ACatiaFileAtTheRootIsNamedToTheUser) {
  kdn_host_test::BomStore Store;
  ASSERT_TRUE(Store.SeedBom());
  ASSERT_TRUE(Store.AddToObjectClass("CAD Product", kdn_host_test::DemoStore::ContextActions({"Highlight"})));
  const std::string W = "\"ROBOT-100 (logged in as demo, database: DemoDB)\"";
  const std::string Pick = "contextmenu pdm " + W + " ROBOT-100 \"Highlight in CATIA\"";
  std::vector<std::string> Lines = Store.PartFound("Assembly", "ROBOT-100");
  Lines.insert(Lines.end(), {kdn_host_test::BomStore::LoadFromResultList("Assembly"),
                             "dialog KDNQueryDialog select KDNQueryList \"CAD Product\"",
                             "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Product/item_number\" ROBOT-100",
                             "dialog KDNQueryDialog press OK",
                             "dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
                             "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "close KDNQueryDialog", Pick,
                             "dump highlight", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, Pick),
            (std::vector<std::string>{"> " + Pick, "  command started: KDNHighlightCmd", "  command ended: KDNHighlightCmd",
                                      "  box information \"Information 1070\": Only nodes of product structures can be "
                                      "highlighted. For these CATIA files their products are highlighted instead:",
                                      "Robot.CATProduct", " -> OK (no answer queued: the safe default)",
                                      "= ok: \"Highlight in CATIA\" picked in the context menu of ROBOT-100 in " +
                                          W.substr(1, W.size() - 2)}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump highlight"),
            (std::vector<std::string>{"> dump highlight", "  \"Robot.CATProduct\" (current):", "    product ROBOT-100",
                                      "= ok: 1 object highlighted"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace
