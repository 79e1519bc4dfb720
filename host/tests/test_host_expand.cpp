// Expanding in a PDM window through the context menu of a node, against the
// peer on its SQLite store: the query dialog shows the bike in a new PDM
// window, the user right-clicks it and expands one level, then a number of
// levels through the levels dialog; after an expansion from the query
// dialog's result list, an expand on two nodes selected in the window
// expands those two. The demo schema is given the expand entries for the
// product class and levels on the structure relation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kExpWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";

std::string ExpReplaced(std::string iText, const std::string& iFrom, const std::string& iTo) {
  const size_t iAt = iText.find(iFrom);
  if (iAt != std::string::npos) iText.replace(iAt, iFrom.size(), iTo);
  return iText;
}

class HostExpand : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    m_PasswordFile = m_Store.PasswordFile();
    // The product class offers the expand entries (also in the query
    // dialog) and load in context; the structure relation (which the
    // peer's schema lets expand many levels at once) asks for the levels,
    // the levels dialog has its form.
    const std::string Path = m_Store.Root() + "/KDNSchema.xml";
    std::string Schema = kdn_host_test::ReadBytes(Path);
    const std::string Product = "<object name=\"CAD Product\"";
    const size_t iProduct = Schema.find(Product);
    ASSERT_NE(iProduct, std::string::npos);
    const size_t iEnd = Schema.find("</object>", iProduct);
    ASSERT_NE(iEnd, std::string::npos);
    Schema.insert(iEnd, "<contextAction name=\"Expand\" usedIn=\"PdmWindow QueryDialog\"/>"
                        "<contextAction name=\"MultipleExpand\" usedIn=\"PdmWindow\"/>"
                        "<contextAction name=\"LoadInContext\" usedIn=\"PdmWindow\"/>\n    ");
    const size_t iPart = Schema.find("<object name=\"CAD Part\"");
    ASSERT_NE(iPart, std::string::npos);
    Schema.insert(Schema.find("</object>", iPart), "<contextAction name=\"LoadInContext\" usedIn=\"PdmWindow\"/>\n    ");
    const std::string Relationship = "<leftToRightRelationship name=\"CAD Structure\" displayName=\"Consists of\"";
    ASSERT_NE(Schema.find(Relationship), std::string::npos);
    Schema = ExpReplaced(Schema, Relationship,
                         Relationship + " setMultiExpandLevels=\"true\"");
    const size_t iRoot = Schema.rfind("</KDNSchema>");
    ASSERT_NE(iRoot, std::string::npos);
    Schema.insert(iRoot, "<kdnAttribute name=\"KdnExpandLevels\" displayName=\"Levels\"/>"
                         "<form name=\"ExpandLevelsDialog\"><kdnFormAttribute name=\"KdnExpandLevels\" "
                         "widgetType=\"SingleLineEditor\" mode=\"update\"/></form>\n  ");
    kdn_test::WriteFile(Path, Schema);
  }
  // Logged in through the dialog, the bike found in the query dialog and
  // shown in a new PDM window; then the lines.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = {
        "command KDNLoginCmd",
        "dialog KDNLoginDialog set KDNLoginUser demo",
        "dialog KDNLoginDialog set KDNLoginPassword @" + m_PasswordFile,
        "dialog KDNLoginDialog set LoginDatabase DemoDB",
        "dialog KDNLoginDialog press OK",
        "header KDNGenWksQueryCmdHdr",
        "dialog KDNQueryDialog select KDNQueryList \"CAD Product\"",
        "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Product/item_number\" BIKE-100",
        "dialog KDNQueryDialog press OK",
        "dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
        "dialog KDNQueryDialog press OpenInNewPdmWindowButton"};
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  // The lines of the n-th "dump tree" of the window.
  static std::vector<std::string> Tree(const std::string& iOutput, int iNth) {
    return ActionOf(iOutput, std::string("dump tree ") + kExpWindow, iNth);
  }

  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

const char* const kOneLevel = "\"Expand/Consists of/1 level\"";

// The window's tree after the bike and then its frame were expanded one
// level: the bike's five children, the frame's four.
std::vector<std::string> BikeWithItsFrameExpanded(const std::string& iWindow) {
  return {"> dump tree " + iWindow,
          "  BIKE-100 {I_KdnPdmObject}",
          "    Consists of (CAD Structure) / BELL-140 {I_KdnPdmObject}",
          "    Consists of (CAD Structure) / SADDLE-130 {I_KdnPdmObject}",
          "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
          "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
          "    Consists of (CAD Structure) / FRAME-110 {I_KdnPdmObject}",
          "      Consists of (CAD Structure) / FORK-115 {I_KdnPdmObject}",
          "      Consists of (CAD Structure) / LUG-112 {I_KdnPdmObject}",
          "      Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject}",
          "      Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject}",
          "= ok: 1 root, 10 nodes shown in BIKE-100 (logged in as demo, database: DemoDB)"};
}

TEST_F(HostExpand, ANodeIsExpandedThroughItsContextMenuOneLevelThenAsManyAsAsked) {
  const std::string W = kExpWindow;
  const kdn_host_test::ProgramRun R =
      Run({"contextmenu pdm " + W + " BIKE-100 " + kOneLevel, "dump tree " + W,
           "contextmenu pdm " + W + " BIKE-100 \"Expand/Consists of/Other number of levels...\"",
           "dialog KDNSetExpandLevelDialog set KdnExpandLevels \" 2 \"", "dialog KDNSetExpandLevelDialog press OK",
           "dump tree " + W});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::string Shown = "shown in BIKE-100 (logged in as demo, database: DemoDB)";
  EXPECT_EQ(ActionOf(R.output, "contextmenu pdm " + W + " BIKE-100 " + kOneLevel),
            (std::vector<std::string>{"> contextmenu pdm " + W + " BIKE-100 " + kOneLevel,
                                      "  command started: KDNExpandCmd", "  command ended: KDNExpandCmd",
                                      std::string("= ok: ") + kOneLevel + " picked in the context menu of BIKE-100 in " +
                                          W.substr(1, W.size() - 2)}));
  EXPECT_EQ(Tree(R.output, 1),
            (std::vector<std::string>{"> dump tree " + W, "  BIKE-100 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / BELL-140 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / SADDLE-130 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / FRAME-110 {I_KdnPdmObject}",
                                      "= ok: 1 root, 6 nodes " + Shown}));
  // The levels dialog: nothing is expanded until its OK, then two levels.
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog shown: KDNSetExpandLevelDialog", "  dialog destroyed: KDNSetExpand"})
                .size(),
            2u)
      << R.output;
  EXPECT_EQ(Tree(R.output, 2),
            (std::vector<std::string>{"> dump tree " + W, "  BIKE-100 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / BELL-140 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / SADDLE-130 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                      "      Consists of (CAD Structure) / HUB-122 {I_KdnPdmObject}",
                                      "      Consists of (CAD Structure) / RIM-121 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / WHEEL-120 {I_KdnPdmObject}",
                                      "      Consists of (CAD Structure) / HUB-122 {I_KdnPdmObject}",
                                      "      Consists of (CAD Structure) / RIM-121 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / FRAME-110 {I_KdnPdmObject}",
                                      "      Consists of (CAD Structure) / FORK-115 {I_KdnPdmObject}",
                                      "      Consists of (CAD Structure) / LUG-112 {I_KdnPdmObject}",
                                      "      Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject}",
                                      "      Consists of (CAD Structure) / TUBE-111 {I_KdnPdmObject}",
                                      "= ok: 1 root, 14 nodes " + Shown}))
      << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
}

// The levels dialog is opened on the frame from its context menu: a count
// that is no whole number of 0 or more, or has text after it, is refused
// with the hint and the dialog stays; the user then clicks the bell (another node) before OK, and
// the frame, the node the dialog was opened for, is what is expanded. The
// frame is then expanded again at once, and the server now holds the fork
// under another relation: the fork is shown once, by the new relation.
TEST_F(HostExpand, TheLevelsDialogTakesOnlyAPlainCountAndExpandsItsOwnNode) {
  const std::string W = kExpWindow;
  const std::string Frame = " BIKE-100 \"Consists of (CAD Structure)\" FRAME-110";
  ASSERT_EQ(m_Store.Admin({"inject", "Expand#3", "answerEdit = DEMO-R114 | DEMO-R199"}).iExitCode, 0);
  const kdn_host_test::ProgramRun R =
      Run({"contextmenu pdm " + W + " BIKE-100 " + kOneLevel,
           "contextmenu pdm " + W + Frame + " \"Expand/Consists of/Other number of levels...\"",
           "dialog KDNSetExpandLevelDialog set KdnExpandLevels 3x", "dialog KDNSetExpandLevelDialog press OK",
           "dialog KDNSetExpandLevelDialog set KdnExpandLevels -2", "dialog KDNSetExpandLevelDialog press OK",
           "select pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" BELL-140",
           "dialog KDNSetExpandLevelDialog set KdnExpandLevels 1", "dialog KDNSetExpandLevelDialog press OK",
           "dump tree " + W, "contextmenu pdm " + W + Frame + " " + kOneLevel, "dump tree " + W, "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Boxes = LinesStartingWith(R.output, {"  box "});
  ASSERT_EQ(Boxes.size(), 2u) << R.output;
  for (const std::string& Box : Boxes)
    EXPECT_NE(Box.find("Enter the number of levels as a whole number, 0 or more"), std::string::npos) << Box;
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog destroyed: KDNSetExpandLevelDialog"}).size(), 1u) << R.output;
  // Both times the frame shows its four children, the fork once.
  const std::vector<std::string> Expanded = BikeWithItsFrameExpanded(W);
  EXPECT_EQ(Tree(R.output, 1), Expanded) << R.output;
  EXPECT_EQ(Tree(R.output, 2), Expanded) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// After an expansion from the query dialog's result list (which remembers
// its node for the command), an expand on two nodes selected in the PDM
// window expands those two: the frame gets its children.
TEST_F(HostExpand, AfterAQueryDialogExpansionTheSelectionIsExpanded) {
  const std::string W = kExpWindow;
  const kdn_host_test::ProgramRun R = Run(
      {"contextmenu pdm " + W + " BIKE-100 " + kOneLevel,
       "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 \"SubMenuId/CAD Structure\"",
       "select pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" FRAME-110",
       "select more pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130",
       // The menu of several nodes holds only the entries for them all.
       "contextmenu pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" FRAME-110 \"Expand/Consists of/1 level\"",
       "dump tree " + W});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // The query dialog's expansion listed the bike's children in a window.
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog shown: KDNQueryExpandDialog"}).size(), 1u) << R.output;
  EXPECT_EQ(Tree(R.output, 1), BikeWithItsFrameExpanded(W)) << R.output;
}

// Load in context on two parts selected in the window: the user confirms the
// two with their parents, the bike keeps only the paths to them, and the load
// of the bike brings exactly the documents on those paths.
TEST_F(HostExpand, LoadInContextKeepsThePathsToTheSelectedParts) {
  const std::string W = kExpWindow;
  const kdn_host_test::ProgramRun R =
      Run({"contextmenu pdm " + W + " BIKE-100 \"Expand all levels/Consists of\"",
           "select pdm " + W +
               " BIKE-100 \"Consists of (CAD Structure)\" FRAME-110 \"Consists of (CAD Structure)\" LUG-112",
           "select more pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130", "answer Yes",
           "contextmenu pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130 \"Load in context\"",
           "dump tree " + W, "dump infolist", "dump xmap", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_NE(R.output.find("  box question \"Load in context\": Do you want to load the structure with:\n"
                          "Consists of (CAD Structure) / LUG-112\nConsists of (CAD Structure) / SADDLE-130 -> Yes\n"),
            std::string::npos)
      << R.output;
  EXPECT_EQ(Tree(R.output, 1),
            // The loaded products stand as their files placed them: none is
            // coloured as modified.
            (std::vector<std::string>{"> dump tree " + W, "  BIKE-100 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / SADDLE-130 {I_KdnPdmObject}",
                                      "    Consists of (CAD Structure) / FRAME-110 {I_KdnPdmObject}",
                                      "      Consists of (CAD Structure) / LUG-112 {I_KdnPdmObject}",
                                      "= ok: 1 root, 4 nodes shown in BIKE-100 (logged in as demo, database: DemoDB)"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist").back(), "= ok: the information list is empty") << R.output;
  std::vector<std::string> Documents;
  for (const std::string& Line : ActionOf(R.output, "dump xmap"))
    if (Line.find(".CATP") != std::string::npos) Documents.push_back(Line.substr(0, Line.find(' ', 2)));
  EXPECT_EQ(Documents, (std::vector<std::string>{"  Bike.CATProduct", "  FrameAssy.CATProduct", "  Lug.CATPart",
                                                 "  Saddle.CATPart"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// What the user cannot pick fails the run with what the menu offers.
TEST_F(HostExpand, AnEntryTheMenuDoesNotHoldFailsWithTheEntriesOffered) {
  const std::string W = kExpWindow;
  struct Case {
    std::string line, failure;
  } Cases[] = {
      {"contextmenu pdm " + W + " BIKE-100 Collapse",
       "= FAILED: no entry Collapse in the context menu of BIKE-100 (\"Center graph\", \"Reframe on\", Expand/, "
       "\"Expand all levels\"/, \"Check in\", \"Check out\", \"Load structure\", "
       "\"Load in context\", \"Duplicate structure\")"},
      {"contextmenu pdm " + W + " BIKE-100 Expand", "= FAILED: Expand in the context menu of BIKE-100 is a sub-menu"},
      {"contextmenu pdm " + W + " BIKE-100 \"Expand/Consists of/Levels9\"",
       "= FAILED: no entry Levels9 in \"Consists of\" of Expand of the context menu of BIKE-100 (\"1 level\", "
       "\"2 levels\", \"3 levels\", \"Other number of levels...\")"},
      {"contextmenu pdm " + W + " SADDLE-130 Expand",
       "= FAILED: no node SADDLE-130 as a root of " + W.substr(1, W.size() - 2)},
      // The bike holds the wheel twice: the whole path names two nodes.
      {"select pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" WHEEL-120",
       "= FAILED: \"BIKE-100 / Consists of (CAD Structure) / WHEEL-120\" is ambiguous in " + W.substr(1, W.size() - 2) +
           ": 2 nodes"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.line);
    const kdn_host_test::ProgramRun R = Run({"contextmenu pdm " + W + " BIKE-100 " + kOneLevel, c.line});
    EXPECT_EQ(R.iExitCode, 1) << R.output;
    const std::vector<std::string> Action = ActionOf(R.output, c.line);
    ASSERT_FALSE(Action.empty()) << R.output;
    EXPECT_EQ(Action.back(), c.failure) << R.output;
  }
}

}  // namespace
