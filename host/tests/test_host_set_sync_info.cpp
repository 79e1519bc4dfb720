// The set-synchronisation-information dialog reached from the product
// tree's context header: the saddle (loaded from PDM) and a new instance of
// it selected, the dialog filled and confirmed, sorted, cancelled, widened.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"

namespace host_set_sync_info {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// Adds an element to the seeded schema's entry of the relation class.
bool SetSyncInfoAddToRelation(const kdn_host_test::DemoStore& iStore, const std::string& iRelation,
                              const std::string& iElement) {
  const std::string Path = iStore.Root() + "/KDNSchema.xml";
  std::string Schema = kdn_host_test::ReadBytes(Path);
  const size_t iAt = Schema.find("<relation name=\"" + iRelation + "\"");
  const size_t iEnd = iAt == std::string::npos ? iAt : Schema.find("</relation>", iAt);
  if (iEnd == std::string::npos) return false;
  Schema.insert(iEnd, iElement + "\n    ");
  kdn_test::WriteFile(Path, Schema);
  return true;
}

class HostSetSyncInfo : public ::testing::Test {
 protected:
  // The demo store; iDialog the schema's setSyncInfoDialog element (none
  // when empty); the structure relation allows the action unless told not.
  void Seed(const std::string& iDialog, bool bActionOnRelation = true) {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    if (!iDialog.empty()) ASSERT_TRUE(m_Store.AddToSchema(iDialog));
    if (bActionOnRelation)
      ASSERT_TRUE(SetSyncInfoAddToRelation(m_Store, "CAD Structure",
                                           kdn_host_test::DemoStore::ContextActions({"SetSyncInfoToNode"})));
  }
  // Logged in, the bike loaded, a new saddle instance inserted below the
  // root, the saddle from PDM and the new one selected, the dialog opened;
  // then the lines.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(
        Lines.end(),
        {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
         "close KDNQueryDialog", "edit insert Bike.CATProduct . Saddle.1", "select product Bike.CATProduct Saddle.1",
         "select more product Bike.CATProduct SADDLE-130.1", "header KDNGenWksCtxSetSyncInfoToNodeCmdHdr"});
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  kdn_host_test::DemoStore m_Store;
};

const char* const s_SetSyncInfoTwoRows =
    "<setSyncInfoDialog numberOfAttributes=\"2\" additionalValuesPossible=\"true\"/>";

// The line of the saddle in the product tree and the root's line.
std::vector<std::string> SetSyncInfoProductLines(const std::string& iOutput, int iOccurrence = 1) {
  std::vector<std::string> Lines;
  for (const std::string& Line : ActionOf(iOutput, "dump product", iOccurrence))
    if (Line.find("Bike.CATProduct)") != std::string::npos || Line.find("Saddle.1 ->") != std::string::npos)
      Lines.push_back(Line);
  return Lines;
}

// The root's line once the saddle holds the values of the two rows, and the
// saddle's line.
std::vector<std::string> SetSyncInfoSetLines(const std::string& iFirstRow, const std::string& iSecondRow) {
  return {
      "  BIKE-100 (Bike.CATProduct) read-only dirty file=DEMO-P100 sync=<customSyncInfos><customSyncInfo "
      "isInstance=\"true\" isBom=\"false\" parentPartNumber=\"BIKE-100\" instanceName1=\"Saddle.1\" "
      "instanceName2=\"SADDLE-130.1\" ><dialog><d ><a name=\"Attribute1\" >" +
          iFirstRow + "</a><a name=\"Attribute2\" >" + iSecondRow +
          "</a></d></dialog><correspondingPdmNode><r><a name=\"itemtype\">CAD Structure</a><a "
          "name=\"id\">DEMO-R130</a><a name=\"Left\">DEMO-P100</a><a name=\"Right\">DEMO-T130</a><a "
          "name=\"Class1\">CAD Product</a><a name=\"Class2\">CAD Part</a><a "
          "name=\"KdnRelationKey\">DEMO-R130</a><a "
          "name=\"NodeType\">RELATION</a></r></correspondingPdmNode></customSyncInfo></customSyncInfos>",
      "    Saddle.1 -> SADDLE-130 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) read-only rel=DEMO-R130 "
      "file=DEMO-T130 sync-info"};
}

const std::vector<std::string> s_SetSyncInfoUnsetLines = {
    "  BIKE-100 (Bike.CATProduct) read-only dirty file=DEMO-P100",
    "    Saddle.1 -> SADDLE-130 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) read-only rel=DEMO-R130 "
    "file=DEMO-T130"};

// The dialog's widgets as the user sees them, the cells row by row.
std::vector<std::string> SetSyncInfoDialogLines(const std::vector<std::vector<std::string>>& iRows) {
  std::vector<std::string> Lines = {"> dump dialog KDNSetSyncInfoDialog",
                                    "  dialog \"KDNSetSyncInfoDialog\": \"Set synchronisation information\""};
  const char* const Labels[] = {"First values", "Second values"};
  int iWidgets = 1;
  for (size_t r = 0; r < iRows.size(); r++) {
    const std::string Row = "Attribute" + std::to_string(r + 1);
    Lines.push_back(std::string("    label \"TextLine1LabelId\": \"") + Labels[r] + "\"");
    for (size_t k = 0; k < iRows[r].size(); k++) {
      const std::string Cell = std::to_string(k + 1);
      Lines.push_back("    label \"" + Row + "_Label_" + Cell + "\" hidden: \"---\"");
      Lines.push_back("    editor \"" + Row + "_Editor_" + Cell + "\": \"" + iRows[r][k] + "\"");
    }
    iWidgets += 1 + 2 * static_cast<int>(iRows[r].size());
  }
  Lines.push_back("    button \"AddValuesPushButtonId\": \"Add values\"");
  Lines.push_back("= ok: " + std::to_string(iWidgets) + " widgets in \"Set synchronisation information\"");
  return Lines;
}

std::vector<std::string> SetSyncInfoInfoList(const std::string& iLine, const std::string& iShown = "shown") {
  return {"> dump infolist", "  | Errors:", "  | " + iLine, "  | ",
          "= ok: the information list is " + iShown + ", 3 lines"};
}

// Add values widens the dialog (the typed text kept in the first cell);
// 1, 3 over 2, 4: OK hands the pairs to the saddle, whose information the
// bike then carries; a second dialog for the saddle is refused.
TEST_F(HostSetSyncInfo, OkSetsTheValuesOnTheProduct) {
  Seed(s_SetSyncInfoTwoRows);
  const kdn_host_test::ProgramRun R = Run(
      {"dump dialog KDNSetSyncInfoDialog", "dialog KDNSetSyncInfoDialog set Attribute1_Editor_1 7",
       "dialog KDNSetSyncInfoDialog press AddValuesPushButtonId", "dump dialog KDNSetSyncInfoDialog",
       "dialog KDNSetSyncInfoDialog set Attribute1_Editor_1 1", "dialog KDNSetSyncInfoDialog set Attribute1_Editor_2 3",
       "dialog KDNSetSyncInfoDialog set Attribute2_Editor_1 2", "dialog KDNSetSyncInfoDialog set Attribute2_Editor_2 4",
       "dialog KDNSetSyncInfoDialog press OK", "dump product", "fails header KDNGenWksCtxSetSyncInfoToNodeCmdHdr",
       "dump infolist", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump dialog KDNSetSyncInfoDialog", 1), SetSyncInfoDialogLines({{""}, {""}}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump dialog KDNSetSyncInfoDialog", 2), SetSyncInfoDialogLines({{"7", ""}, {"", ""}}))
      << R.output;
  EXPECT_EQ(SetSyncInfoProductLines(R.output), SetSyncInfoSetLines("<v>1</v><v>3</v>", "<v>2</v><v>4</v>")) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            SetSyncInfoInfoList("The selected product already holds synchronisation information, which is kept. "
                                "Nothing was set."))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The node from PDM picked second: the dialog takes it as the product all
// the same, and OK sets the values on it, naming the new node second.
TEST_F(HostSetSyncInfo, TheNodeFromPdmMayBeSelectedSecond) {
  Seed(s_SetSyncInfoTwoRows);
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "close KDNQueryDialog", "edit insert Bike.CATProduct . Saddle.1",
                "select product Bike.CATProduct SADDLE-130.1", "select more product Bike.CATProduct Saddle.1",
                "header KDNGenWksCtxSetSyncInfoToNodeCmdHdr", "dialog KDNSetSyncInfoDialog set Attribute1_Editor_1 1",
                "dialog KDNSetSyncInfoDialog set Attribute2_Editor_1 2", "dialog KDNSetSyncInfoDialog press OK",
                "dump product", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(SetSyncInfoProductLines(R.output), SetSyncInfoSetLines("<v>1</v>", "<v>2</v>")) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// An empty cell, a cell that is no whole number, and values out of order
// (sorted on screen) are each told and set nothing; the sorted grid is
// then confirmed.
TEST_F(HostSetSyncInfo, CellsAreCheckedAndSortedBeforeAnythingIsSet) {
  Seed(s_SetSyncInfoTwoRows);
  const kdn_host_test::ProgramRun R = Run(
      {"dialog KDNSetSyncInfoDialog press AddValuesPushButtonId",
       "dialog KDNSetSyncInfoDialog set Attribute1_Editor_1 5", "dialog KDNSetSyncInfoDialog press OK",
       "dialog KDNSetSyncInfoDialog set Attribute1_Editor_2 1", "dialog KDNSetSyncInfoDialog set Attribute2_Editor_1 6",
       "dialog KDNSetSyncInfoDialog set Attribute2_Editor_2 012", "dialog KDNSetSyncInfoDialog press OK",
       "dialog KDNSetSyncInfoDialog set Attribute2_Editor_2 2", "dialog KDNSetSyncInfoDialog press OK",
       "dump dialog KDNSetSyncInfoDialog", "dump product", "dialog KDNSetSyncInfoDialog press OK", "dump product",
       "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{
                "  box information \"Information 1241\": An empty value is not allowed. -> OK (no answer queued: the "
                "safe default)",
                "  box information \"Information 1240\": \"012\" is not valid: please enter a whole number. -> OK (no "
                "answer queued: the safe default)",
                "  box information \"Information 1242\": Please enter the values in ascending order. -> OK (no answer "
                "queued: the safe default)"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump dialog KDNSetSyncInfoDialog"), SetSyncInfoDialogLines({{"1", "5"}, {"2", "6"}}))
      << R.output;
  EXPECT_EQ(SetSyncInfoProductLines(R.output, 1), s_SetSyncInfoUnsetLines) << R.output;
  EXPECT_EQ(SetSyncInfoProductLines(R.output, 2), SetSyncInfoSetLines("<v>1</v><v>5</v>", "<v>2</v><v>6</v>"))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// A value twice (1, 1 over 2, 3) is sorted to 1, 2 over 1, 3 and told; the
// next OK finds the same value twice again and tells it again, the cells
// unchanged and nothing set.
TEST_F(HostSetSyncInfo, AValueTwiceIsNeverTaken) {
  Seed(s_SetSyncInfoTwoRows);
  const kdn_host_test::ProgramRun R = Run(
      {"dialog KDNSetSyncInfoDialog press AddValuesPushButtonId",
       "dialog KDNSetSyncInfoDialog set Attribute1_Editor_1 1", "dialog KDNSetSyncInfoDialog set Attribute1_Editor_2 1",
       "dialog KDNSetSyncInfoDialog set Attribute2_Editor_1 2", "dialog KDNSetSyncInfoDialog set Attribute2_Editor_2 3",
       "dialog KDNSetSyncInfoDialog press OK", "dump dialog KDNSetSyncInfoDialog",
       "dialog KDNSetSyncInfoDialog press OK", "dump dialog KDNSetSyncInfoDialog", "dump product",
       "dialog KDNSetSyncInfoDialog press Cancel", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::string Told =
      "  box information \"Information 1242\": Please enter the values in ascending order. -> OK (no answer queued: "
      "the safe default)";
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}), (std::vector<std::string>{Told, Told})) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump dialog KDNSetSyncInfoDialog", 1), SetSyncInfoDialogLines({{"1", "2"}, {"1", "3"}}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump dialog KDNSetSyncInfoDialog", 2), SetSyncInfoDialogLines({{"1", "2"}, {"1", "3"}}))
      << R.output;
  EXPECT_EQ(SetSyncInfoProductLines(R.output), s_SetSyncInfoUnsetLines) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// Cancel and the window's close box end the dialog; the product tree is as
// before.
TEST_F(HostSetSyncInfo, CancelAndCloseChangeNothing) {
  Seed(s_SetSyncInfoTwoRows);
  const kdn_host_test::ProgramRun R =
      Run({"dump product", "dialog KDNSetSyncInfoDialog set Attribute1_Editor_1 1",
           "dialog KDNSetSyncInfoDialog set Attribute2_Editor_1 2", "dialog KDNSetSyncInfoDialog press Cancel",
           "dump product", "header KDNGenWksCtxSetSyncInfoToNodeCmdHdr",
           "dialog KDNSetSyncInfoDialog set Attribute1_Editor_1 1", "close KDNSetSyncInfoDialog", "dump product",
           "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump product", 1), ActionOf(R.output, "dump product", 2)) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump product", 1), ActionOf(R.output, "dump product", 3)) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog destroyed: KDNSetSyncInfoDialog"}).size(), 2u) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The bike's document closed while the dialog is open: OK tells the user
// that nothing was set on the saddle (no longer an instance of anything, it
// is named by its part number), and the dialog ends.
TEST_F(HostSetSyncInfo, OkAfterTheDocumentWasClosedSetsNothing) {
  Seed(s_SetSyncInfoTwoRows);
  const kdn_host_test::ProgramRun R =
      Run({"dialog KDNSetSyncInfoDialog set Attribute1_Editor_1 1",
           "dialog KDNSetSyncInfoDialog set Attribute2_Editor_1 2", "local close Bike.CATProduct",
           "dialog KDNSetSyncInfoDialog press OK", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dialog KDNSetSyncInfoDialog press OK"),
            (std::vector<std::string>{"> dialog KDNSetSyncInfoDialog press OK",
                                      "  notification modify of Attribute2_Editor_1",
                                      "  notification focus-out of Attribute2_Editor_1",
                                      "  dialog destroyed: KDNSetSyncInfoDialog",
                                      "  box information \"Information 1857\": The document of \"SADDLE-130\" was "
                                      "closed while the dialog was open, so nothing was changed on it. -> OK (no "
                                      "answer queued: the safe default)",
                                      "= ok: OK pressed in \"Set synchronisation information\""}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// Without the schema's element the dialog has one row, and without the
// context action on the structure relation the saddle takes no
// information: each is told, nothing is set, the dialog stays open until
// the user cancels it.
TEST_F(HostSetSyncInfo, OneRowIsTold) {
  Seed("");
  const kdn_host_test::ProgramRun R =
      Run({"dialog KDNSetSyncInfoDialog set Attribute1_Editor_1 1", "fails dialog KDNSetSyncInfoDialog press OK",
           "dump infolist", "dump product", "dialog KDNSetSyncInfoDialog press Cancel", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            SetSyncInfoInfoList("The synchronisation information needs two rows of values (a lower and an upper "
                                "value per column), but this dialog has 1. Nothing was set."))
      << R.output;
  EXPECT_EQ(SetSyncInfoProductLines(R.output), s_SetSyncInfoUnsetLines) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog destroyed: KDNSetSyncInfoDialog"}).size(), 1u) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

TEST_F(HostSetSyncInfo, NoContextActionIsTold) {
  Seed(s_SetSyncInfoTwoRows, false);
  const kdn_host_test::ProgramRun R =
      Run({"dialog KDNSetSyncInfoDialog set Attribute1_Editor_1 1",
           "dialog KDNSetSyncInfoDialog set Attribute2_Editor_1 2", "fails dialog KDNSetSyncInfoDialog press OK",
           "dump infolist", "dump product", "dialog KDNSetSyncInfoDialog press Cancel", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            SetSyncInfoInfoList("Synchronisation information cannot be set for this kind of PDM object. Nothing was "
                                "set."))
      << R.output;
  EXPECT_EQ(SetSyncInfoProductLines(R.output), s_SetSyncInfoUnsetLines) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// One node only, or a selection without exactly one node from PDM beside one
// CATIA alone holds: the selection is told and no dialog opens.
TEST_F(HostSetSyncInfo, AWrongSelectionIsTold) {
  Seed(s_SetSyncInfoTwoRows);
  const std::vector<std::vector<std::string>> Selections = {
      {"select product Bike.CATProduct Saddle.1"},
      {"select product Bike.CATProduct SADDLE-130.1"},
      {"select product Bike.CATProduct .", "select more product Bike.CATProduct SADDLE-130.1"},
      {"select product Bike.CATProduct Saddle.1", "select more product Bike.CATProduct WheelAssy.1/Rim.1"},
      {"select product Bike.CATProduct Saddle.1", "select more product Bike.CATProduct SADDLE-130.1",
       "select more product Bike.CATProduct ."}};
  for (const std::vector<std::string>& Selection : Selections) {
    std::vector<std::string> Lines =
        kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(),
                 {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                  "close KDNQueryDialog", "edit insert Bike.CATProduct . Saddle.1"});
    Lines.insert(Lines.end(), Selection.begin(), Selection.end());
    Lines.insert(Lines.end(), {"fails header KDNGenWksCtxSetSyncInfoToNodeCmdHdr", "dump product", "dump state"});
    const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_EQ(LinesStartingWith(R.output, {"  box information \"Information 1221\": The synchronisation "
                                           "information cannot be set for the selected nodes."})
                  .size(),
              1u)
        << Selection.front() << "\n" << R.output;
    EXPECT_TRUE(LinesStartingWith(R.output, {"  dialog built: KDNSetSyncInfoDialog"}).empty()) << R.output;
    EXPECT_EQ(SetSyncInfoProductLines(R.output), s_SetSyncInfoUnsetLines) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

}  // namespace host_set_sync_info
