// The query dialog's buttons and its result menu's custom actions through
// the host against the peer on its SQLite store, as a user presses them:
// clearing the search form of the visible class, and a server method of the
// class run for the line whose menu is open.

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
