// Selecting nodes of a PDM window by part-number prefix or by attribute
// values, against the peer on its SQLite store: the query dialog shows the
// bike in a new PDM window, the user expands it three levels, right-clicks
// a node deep in the tree and picks "Select nodes...": the select-nodes
// dialog opens for the whole tree with the node's part number as prefix.
// OK selects the fitting nodes in the window; Cancel leaves the selection
// as it was. The demo schema is given the entries and the dialog's form
// ("SelectChildNodes": the prefix, two attribute fields and the AND/OR
// choice).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kSelWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";
const char* const kSelEntry = "\"Select nodes...\"";

class HostSelectNodes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    const std::string Entries =
        kdn_host_test::DemoStore::ContextActions({"Expand", "MultipleExpand", "SelectNodes", "LoadInContext"});
    ASSERT_TRUE(m_Store.AddToObjectClass("CAD Product", Entries));
    ASSERT_TRUE(m_Store.AddToObjectClass("CAD Part",
                                         kdn_host_test::DemoStore::ContextActions({"SelectNodes", "LoadInContext"})));
    // The structure relation expands many levels at once.
    const std::string Path = m_Store.Root() + "/KDNSchema.xml";
    std::string Schema = kdn_host_test::ReadBytes(Path);
    const std::string Relationship = "<leftToRightRelationship name=\"CAD Structure\" displayName=\"Consists of\"";
    const size_t iAt = Schema.find(Relationship);
    ASSERT_NE(iAt, std::string::npos);
    Schema.insert(iAt + Relationship.size(), " setMultiExpandLevels=\"true\"");
    kdn_test::WriteFile(Path, Schema);
    ASSERT_TRUE(m_Store.AddToSchema(
        "<kdnAttribute name=\"KdnExpandLevels\" displayName=\"Levels\"/>"
        "<form name=\"ExpandLevelsDialog\"><kdnFormAttribute name=\"KdnExpandLevels\" "
        "widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"
        "<kdnAttribute name=\"KdnPartNumberPrefixForNodeSelection\" displayName=\"Part number begins with\"/>"
        "<kdnAttribute name=\"KdnSelectNodesCondition\" displayName=\"Fit\" kdnAttrInfo=\"BooleanCondition\"/>"
        "<dataSource name=\"KdnSelectNodesAndOr\" type=\"ValueList\">"
        "<value name=\"and\" displayName=\"and\"/><value name=\"or\" displayName=\"or\"/></dataSource>"
        "<form name=\"SelectChildNodes\">"
        "<kdnFormAttribute name=\"KdnPartNumberPrefixForNodeSelection\" widgetType=\"SingleLineEditor\" "
        "mode=\"update\"/>"
        "<formAttribute name=\"name\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
        "<formAttribute name=\"state\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
        "<kdnFormAttribute name=\"KdnSelectNodesCondition\" widgetType=\"RadioButtons\" mode=\"update\" "
        "dataSource=\"KdnSelectNodesAndOr\" kdnAttrInfo=\"BooleanCondition\"/></form>"));
  }
  // Logged in, the bike shown in a new PDM window and expanded three
  // levels, the select-nodes entry picked on the frame's tube; then the
  // lines.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    const std::string W = kSelWindow;
    std::vector<std::string> Lines = {
        "command KDNLoginCmd",
        "dialog KDNLoginDialog set KDNLoginUser demo",
        "dialog KDNLoginDialog set KDNLoginPassword @" + m_Store.PasswordFile(),
        "dialog KDNLoginDialog set LoginDatabase DemoDB",
        "dialog KDNLoginDialog press OK",
        "header KDNGenWksQueryCmdHdr",
        "dialog KDNQueryDialog select KDNQueryList \"CAD Product\"",
        "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Product/item_number\" BIKE-100",
        "dialog KDNQueryDialog press OK",
        "dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
        "dialog KDNQueryDialog press OpenInNewPdmWindowButton",
        "contextmenu pdm " + W + " BIKE-100 \"Expand/Consists of/Other number of levels...\"",
        "dialog KDNSetExpandLevelDialog set KdnExpandLevels 3",
        "dialog KDNSetExpandLevelDialog press OK",
        "contextmenu pdm " + W +
            " BIKE-100 \"Consists of (CAD Structure)\" FRAME-110 \"Consists of (CAD Structure)\" FORK-115 " +
            kSelEntry};
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    Lines.push_back("dump state");
    return m_Store.RunHost(Lines);
  }
  static std::vector<std::string> Selection(const std::string& iOutput, int iNth) {
    return ActionOf(iOutput, "dump selection", iNth);
  }
  static void ExpectClean(const kdn_host_test::ProgramRun& R) {
    const std::vector<std::string> State = ActionOf(R.output, "dump state");
    ASSERT_FALSE(State.empty()) << R.output;
    EXPECT_EQ(State.back(), "= ok: clean state") << R.output;
  }

  kdn_host_test::DemoStore m_Store;
};

const std::string kSelPrefix = "  BIKE-100 / Consists of (CAD Structure) / ";

// The command opens the dialog for the whole tree with the picked node's
// part number; a prefix with apostrophes and stars selects the nodes whose
// part number begins with it, wherever they are in the tree.
TEST_F(HostSelectNodes, APrefixSelectsTheNodesWhosePartNumberBeginsWithIt) {
  const kdn_host_test::ProgramRun R =
      Run({"dump dialog KDNSelectNodesDialog",
           "expect field KDNSelectNodesDialog KdnPartNumberPrefixForNodeSelection FORK-115",
           "dialog KDNSelectNodesDialog set KdnPartNumberPrefixForNodeSelection \"'*LUG'\"",
           "dialog KDNSelectNodesDialog press OK", "dump selection"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(
      Selection(R.output, 1),
      (std::vector<std::string>{
          "> dump selection",
          kSelPrefix + "FRAME-110 / Consists of (CAD Structure) / FORK-115 / Consists of (CAD Structure) / LUG-112",
          kSelPrefix + "FRAME-110 / Consists of (CAD Structure) / LUG-112",
          std::string("= ok: 2 objects selected in ") + kSelWindow}))
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog shown: KDNSelectNodesDialog", "  dialog destroyed: KDNSelectNodes"})
                .size(),
            2u)
      << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  ExpectClean(R);
}

// The nodes the dialog selected are what a load in context then takes: the
// user is asked about both lugs, not about the node picked before the
// dialog opened; No loads nothing.
TEST_F(HostSelectNodes, LoadInContextTakesTheSelectedNodes) {
  const kdn_host_test::ProgramRun R =
      Run({"dialog KDNSelectNodesDialog set KdnPartNumberPrefixForNodeSelection LUG",
           "dialog KDNSelectNodesDialog press OK", "answer No",
           "contextmenu pdm " + std::string(kSelWindow) +
               " BIKE-100 \"Consists of (CAD Structure)\" FRAME-110 \"Consists of (CAD Structure)\" LUG-112 "
               "\"Load in context\""});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_NE(R.output.find("  box question \"Load in context\": Do you want to load the structure with:\n"
                          "Consists of (CAD Structure) / LUG-112\nConsists of (CAD Structure) / LUG-112 -> No\n"),
            std::string::npos)
      << R.output;
  ExpectClean(R);
}

// With an empty prefix the attribute fields decide: "and" wants both to
// fit, "or" one of them; "*" alone fits every value.
TEST_F(HostSelectNodes, AttributeValuesWithWildcardsSelectUnderAndAndUnderOr) {
  const std::string D = "dialog KDNSelectNodesDialog ";
  const kdn_host_test::ProgramRun R =
      Run({D + "set KdnPartNumberPrefixForNodeSelection \"\"", D + "set name \"Fork*\"", D + "set state \"Rel*\"",
           D + "choose KdnSelectNodesCondition and", D + "press OK", "dump selection",
           "contextmenu pdm " + std::string(kSelWindow) + " BIKE-100 " + kSelEntry,
           D + "set KdnPartNumberPrefixForNodeSelection \"\"", D + "set name \"*a*ly\"", D + "set state Released",
           D + "choose KdnSelectNodesCondition or", D + "press OK", "dump selection",
           "contextmenu pdm " + std::string(kSelWindow) + " BIKE-100 " + kSelEntry,
           D + "set KdnPartNumberPrefixForNodeSelection \"\"", D + "set name \"*\"", D + "press OK",
           "dump selection"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::string F = kSelPrefix + "FRAME-110 / Consists of (CAD Structure) / ";
  const std::string Fork = F + "FORK-115 / Consists of (CAD Structure) / ";
  EXPECT_EQ(Selection(R.output, 1),
            (std::vector<std::string>{"> dump selection", Fork + "BLADE-116", Fork + "BLADE-116",
                                      std::string("= ok: 2 objects selected in ") + kSelWindow}))
      << R.output;
  const std::string Wheel = kSelPrefix + "WHEEL-120";
  const std::string Sel = std::string(" selected in ") + kSelWindow;
  EXPECT_EQ(Selection(R.output, 2),
            (std::vector<std::string>{"> dump selection", Wheel, Wheel + " / Consists of (CAD Structure) / HUB-122",
                                      Wheel + " / Consists of (CAD Structure) / RIM-121", Wheel,
                                      Wheel + " / Consists of (CAD Structure) / HUB-122",
                                      Wheel + " / Consists of (CAD Structure) / RIM-121", kSelPrefix + "FRAME-110",
                                      F + "FORK-115", Fork + "LUG-112", Fork + "BLADE-116", Fork + "BLADE-116",
                                      F + "LUG-112", F + "TUBE-111", F + "TUBE-111", "= ok: 14 objects" + Sel}))
      << R.output;
  // "*" alone: every object node below the root.
  EXPECT_EQ(
      Selection(R.output, 3),
      (std::vector<std::string>{
          "> dump selection", kSelPrefix + "BELL-140", kSelPrefix + "SADDLE-130", Wheel,
          Wheel + " / Consists of (CAD Structure) / HUB-122", Wheel + " / Consists of (CAD Structure) / RIM-121", Wheel,
          Wheel + " / Consists of (CAD Structure) / HUB-122", Wheel + " / Consists of (CAD Structure) / RIM-121",
          kSelPrefix + "FRAME-110", F + "FORK-115", Fork + "LUG-112", Fork + "BLADE-116", Fork + "BLADE-116",
          F + "LUG-112", F + "TUBE-111", F + "TUBE-111", "= ok: 16 objects" + Sel}))
      << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  ExpectClean(R);
}

// A value with two inner wildcards is told to the user and keeps the
// dialog open; Cancel then selects nothing: the node the user clicked
// stays the selection.
TEST_F(HostSelectNodes, ATooWildValueKeepsTheDialogAndCancelSelectsNothing) {
  const std::string D = "dialog KDNSelectNodesDialog ";
  const kdn_host_test::ProgramRun R =
      Run({D + "set KdnPartNumberPrefixForNodeSelection \"\"", D + "set name \"F*r*k blade\"", D + "press OK",
           D + "press Cancel", "dump selection"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{"  box information \"Information 1247\": To select nodes, a value may hold * at "
                                      "its start, at its end and at most once inside; * is the only wildcard. -> OK "
                                      "(no answer queued: the safe default)"}))
      << R.output;
  EXPECT_EQ(
      Selection(R.output, 1),
      (std::vector<std::string>{"> dump selection", kSelPrefix + "FRAME-110 / Consists of (CAD Structure) / FORK-115",
                                std::string("= ok: 1 object selected in ") + kSelWindow}))
      << R.output;
  ExpectClean(R);
}

// A form without the AND/OR choice: the values combine as under "and",
// with no message; the dialog closes as after any OK.
TEST_F(HostSelectNodes, WithoutTheConditionTheValuesCombineAsUnderAnd) {
  const std::string Path = m_Store.Root() + "/KDNSchema.xml";
  std::string Schema = kdn_host_test::ReadBytes(Path);
  const size_t iField = Schema.find("<kdnFormAttribute name=\"KdnSelectNodesCondition\"");
  ASSERT_NE(iField, std::string::npos);
  Schema.erase(iField, Schema.find("/>", iField) + 2 - iField);
  kdn_test::WriteFile(Path, Schema);
  const std::string D = "dialog KDNSelectNodesDialog ";
  const kdn_host_test::ProgramRun R =
      Run({D + "set KdnPartNumberPrefixForNodeSelection \"\"", D + "set name \"Fork*\"", D + "set state \"Rel*\"",
           D + "press OK", "dump selection"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  const std::string Fork =
      kSelPrefix + "FRAME-110 / Consists of (CAD Structure) / FORK-115 / Consists of (CAD Structure) / ";
  EXPECT_EQ(Selection(R.output, 1),
            (std::vector<std::string>{"> dump selection", Fork + "BLADE-116", Fork + "BLADE-116",
                                      std::string("= ok: 2 objects selected in ") + kSelWindow}))
      << R.output;
  ExpectClean(R);
}

// The tree's root picked: the dialog works on that tree and its prefix is
// the root's own part number.
TEST_F(HostSelectNodes, ARootPickedGivesItsOwnPartNumberAsPrefix) {
  const kdn_host_test::ProgramRun R =
      Run({"dialog KDNSelectNodesDialog press Cancel",
           "contextmenu pdm " + std::string(kSelWindow) + " BIKE-100 " + kSelEntry,
           "expect field KDNSelectNodesDialog KdnPartNumberPrefixForNodeSelection BIKE-100",
           "dialog KDNSelectNodesDialog press Cancel"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog shown: KDNSelectNodesDialog"}).size(), 2u) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  ExpectClean(R);
}

// Two picked nodes: the command refuses with a message and opens no
// dialog; the selection stays as the user made it.
TEST_F(HostSelectNodes, TwoPickedNodesAreRefusedWithoutADialog) {
  const std::string W = kSelWindow;
  const kdn_host_test::ProgramRun R =
      Run({"dialog KDNSelectNodesDialog press Cancel",
           "select pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130",
           "select more pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" BELL-140",
           "fails contextmenu pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" BELL-140 " + kSelEntry,
           "dump selection"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog shown: KDNSelectNodesDialog"}).size(), 1u) << R.output;
  const std::vector<std::string> Boxes = LinesStartingWith(R.output, {"  box "});
  ASSERT_EQ(Boxes.size(), 1u) << R.output;
  EXPECT_EQ(Boxes[0].rfind("  box information \"Information 1037\"", 0), 0u) << R.output;
  EXPECT_EQ(Selection(R.output, 1),
            (std::vector<std::string>{"> dump selection", kSelPrefix + "SADDLE-130", kSelPrefix + "BELL-140",
                                      std::string("= ok: 2 objects selected in ") + kSelWindow}))
      << R.output;
  ExpectClean(R);
}

}  // namespace
