// Update item from the query dialog's result menu, through the host against
// the peer on its SQLite store: the properties dialog opens in update-item
// mode for the result's object, its OK sends the changed attribute and the
// store holds it. (The dialog used to get no node from the query dialog and
// ended at once.) From the PDM window's context menu the dialog shows the
// relation above the selected object too.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_update_item {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// The demo store with the saddle checked out by the demo user (PDM takes
// its update) and the update-item form of "CAD Part" with the context
// actions given.
::testing::AssertionResult SeedSaddleForUpdateItem(kdn_host_test::DemoStore& ioStore,
                                                   const std::string& iContextActions) {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  const std::string Saddle = "<item key=\"DEMO-T130\" class=\"CAD Part\"";
  const size_t iAt = Fixture.find(Saddle);
  if (iAt == std::string::npos) return ::testing::AssertionFailure() << "no saddle in the demo fixture";
  Fixture.insert(iAt + Saddle.size(), " lockedBy=\"demo\"");
  if (!ioStore.SeedWithPassword(Fixture)) return ::testing::AssertionFailure() << "the demo store was not seeded";
  if (!ioStore.AddToObjectClass(
          "CAD Part", "<form name=\"UpdateItem\">"
                      "<formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" mode=\"output\"/>"
                      "<formAttribute name=\"name\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form>" +
                          iContextActions))
    return ::testing::AssertionFailure() << "the update-item form was not added";
  return ::testing::AssertionSuccess();
}

TEST(HostUpdateItem, FromTheQueryDialogTheDialogUpdatesTheResultsObject) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(SeedSaddleForUpdateItem(Store, kdn_host_test::DemoStore::ContextActions({"UpdateItem"}, "QueryDialog")));
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Part", "SADDLE-130");
  Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Part/AttributeList\" 0 UpdateItem",
                             "dump dialog KDNPdmPropertiesDialog", "dialog KDNPdmPropertiesDialog set name \"Race saddle\"",
                             "dialog KDNPdmPropertiesDialog press OK", "query \"CAD Part\" \"name=Race saddle\"",
                             "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // The dialog of the result's object, in update-item mode, stays open.
  EXPECT_NE(R.output.find("  dialog built: KDNPdmPropertiesDialog\n  dialog shown: KDNPdmPropertiesDialog\n"),
            std::string::npos)
      << R.output;
  const std::vector<std::string> Dump = ActionOf(R.output, "dump dialog KDNPdmPropertiesDialog");
  EXPECT_EQ(Dump[1], "  dialog \"KDNPdmPropertiesDialog\": \"Update Item\"") << R.output;
  EXPECT_NE(std::find(Dump.begin(), Dump.end(), "              editor \"item_number\" read-only: \"SADDLE-130\""),
            Dump.end())
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "query \"CAD Part\" \"name=Race saddle\"").back(), "= ok: 1 object found: SADDLE-130");
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}).size(), 0u) << R.output;
}

// From the PDM window's context menu the command carries no node: the
// dialog, in update-item mode, takes the selected saddle and shows the
// relation that leads to it below the object; OK, the relation's field
// among the fields, updates the saddle in PDM.
TEST(HostUpdateItem, FromThePdmWindowTheDialogShowsTheObjectAndItsRelation) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(SeedSaddleForUpdateItem(Store, kdn_host_test::DemoStore::ContextActions({"UpdateItem"})));
  ASSERT_TRUE(Store.AddToObjectClass("CAD Product", kdn_host_test::DemoStore::ContextActions({"Expand"})));
  const std::string W = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";
  std::vector<std::string> Lines =
      kdn_host_test::DemoObjectInNewPdmWindow(Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"contextmenu pdm " + W + " BIKE-100 \"Expand/Consists of\"",
                             "contextmenu pdm " + W + " BIKE-100 \"Consists of (CAD Structure)\" SADDLE-130 \"Update PDM item\"",
                             "dump dialog KDNPdmPropertiesDialog",
                             "dialog KDNPdmPropertiesDialog set name \"Race saddle\"",
                             "dialog KDNPdmPropertiesDialog press OK", "query \"CAD Part\" \"name=Race saddle\"",
                             "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}).size(), 0u) << R.output;
  EXPECT_EQ(ActionOf(R.output, "query \"CAD Part\" \"name=Race saddle\"").back(), "= ok: 1 object found: SADDLE-130")
      << R.output;
  const std::vector<std::string> Dump = ActionOf(R.output, "dump dialog KDNPdmPropertiesDialog");
  ASSERT_GT(Dump.size(), 1u) << R.output;
  EXPECT_EQ(Dump[1], "  dialog \"KDNPdmPropertiesDialog\": \"Update Item\"") << R.output;
  EXPECT_NE(std::find(Dump.begin(), Dump.end(), "              editor \"item_number\" read-only: \"SADDLE-130\""),
            Dump.end())
      << R.output;
  std::string Shown;
  for (const std::string& Line : Dump) Shown += Line + "\n";
  // The relation's own frame below the object's.
  EXPECT_NE(Shown.find("        frame \"CAD Part\"\n"), std::string::npos) << Shown;
  EXPECT_LT(Shown.find("        frame \"CAD Part\"\n"), Shown.find("        frame \"CAD Structure\"\n")) << Shown;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace host_update_item
