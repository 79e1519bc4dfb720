// The query dialog's buttons and its result menu's custom actions through
// the host against the peer on its SQLite store, as a user presses them:
// clearing the search form and the result list of the visible class, and a
// server method of the class run for the line whose menu is open.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// "Clear values" empties the search form of the class shown; the
// other class keeps its values and the result list its line.
TEST(HostQueryButtons, ClearingTheSearchValuesEmptiesTheVisibleFormOnly) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Part", "SADDLE-130");
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog select KDNQueryList \"CAD Product\"",
                "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Product/item_number\" BIKE-100",
                "dialog KDNQueryDialog select KDNQueryList \"CAD Part\"",
                "dialog KDNQueryDialog press ClearAttributeValuesButton",
                "expect field KDNQueryDialog \"OuterFormAttrListContFrame/CAD Part/item_number\" \"\"",
                "expect field KDNQueryDialog \"OuterFormAttrListContFrame/CAD Product/item_number\" BIKE-100",
                "dump dialog KDNQueryDialog"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dialog KDNQueryDialog press ClearAttributeValuesButton").back(),
            "= ok: \"Clear values\" pressed in \"PDM Query (logged in as demo, database: DemoDB)\"")
      << R.output;
  EXPECT_NE(R.output.find("\"SADDLE-130\" icon I_KdnPdmObject16x16"), std::string::npos) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
}

// A custom action of the class marked for the query dialog is an entry of
// the result line's "Custom actions" menu: it runs the server method for
// the line's object, whose message the information list shows.
TEST(HostQueryButtons, ACustomActionRunsForTheLineWhoseMenuIsOpen) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  ASSERT_TRUE(
      Store.AddToObjectClass("CAD Part", "<customContextAction name=\"Approve\" confirm=\"false\" usedIn=\"QueryDialog\"/>"));
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Part", "SADDLE-130");
  const std::string Pick = "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Part/AttributeList\" 0 SubMenu2Id/Approve";
  Lines.insert(Lines.end(), {Pick, "dump infolist", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Action = ActionOf(R.output, Pick);
  EXPECT_NE(std::find(Action.begin(), Action.end(), "  command started: KDNCusCtxActionCmd"), Action.end())
      << R.output;
  std::string Listed;
  for (const std::string& Line : ActionOf(R.output, "dump infolist")) Listed += Line + "\n";
  EXPECT_NE(Listed.find("The action \"Approve\" ran on 1 node"), std::string::npos) << R.output;
  const std::string Journal = Store.Admin({"journal"}).output;
  EXPECT_NE(Journal.find("Approve"), std::string::npos) << Journal;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace

namespace {

// The result list of a class in the nth dump of the query dialog: the
// multilist line below the class's frame of the result frame.
std::string ResultListOf(const std::string& iOutput, const std::string& iClass, int iNth) {
  bool bInResults = false, bInClass = false;
  for (const std::string& Line : ActionOf(iOutput, "dump dialog KDNQueryDialog", iNth)) {
    if (Line.find("frame \"OuterResultFrame\"") != std::string::npos) bInResults = true;
    if (!bInResults) continue;
    if (Line.find("frame \"" + iClass + "\"") != std::string::npos) bInClass = true;
    if (bInClass && Line.find("multilist \"AttributeList\"") != std::string::npos) return Line;
  }
  return std::string();
}

// "Clear results" empties the result list of the class shown and forgets
// its nodes: opening the results in a new window opens nothing, a new
// search lists its object once, and the other class keeps its result.
TEST(HostQueryButtons, ClearingTheResultsEmptiesTheVisibleListOnly) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog select KDNQueryList \"CAD Part\"",
                "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" SADDLE-130",
                "dialog KDNQueryDialog press OK", "dump dialog KDNQueryDialog",
                "dialog KDNQueryDialog press ClearResultListButton", "dump dialog KDNQueryDialog",
                "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "dump windows",
                "dialog KDNQueryDialog press OK", "dump dialog KDNQueryDialog"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::string Saddle = "row 0 [\"SADDLE-130\" icon I_KdnPdmObject16x16";
  const std::string Bike = "row 0 [\"BIKE-100\" icon I_KdnPdmObject16x16";
  EXPECT_NE(ResultListOf(R.output, "CAD Part", 1).find(Saddle), std::string::npos) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dialog KDNQueryDialog press ClearResultListButton").back(),
            "= ok: \"Clear results\" pressed in \"PDM Query (logged in as demo, database: DemoDB)\"")
      << R.output;
  EXPECT_EQ(ResultListOf(R.output, "CAD Part", 2).find("row 0"), std::string::npos) << R.output;
  EXPECT_NE(ResultListOf(R.output, "CAD Product", 2).find(Bike), std::string::npos) << R.output;
  // Nothing is left to open: the new window shows no object.
  EXPECT_TRUE(kdn_host_test::Has(ActionOf(R.output, "dump windows"),
                                 "  pdm 1. \" (logged in as demo, database: DemoDB)\" KDN_PDM_WINDOW_TYPE_REGULAR, 0 roots"))
      << R.output;
  const std::string Again = ResultListOf(R.output, "CAD Part", 3);
  EXPECT_NE(Again.find(Saddle), std::string::npos) << R.output;
  EXPECT_EQ(Again.find("row 1"), std::string::npos) << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
}

}  // namespace
