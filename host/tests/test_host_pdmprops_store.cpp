// The PDM properties changed through their dialogs, against the peer on its
// SQLite store, read back from the store: an object in a PDM window through
// CATIA's Edit > Properties page (Apply, which keeps the page, then OK),
// and a product of the loaded bike through the product's "PDM properties"
// context entry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace pdmprops_store_host_test {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kPropsWindow = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";

class HostPdmPropsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    ASSERT_TRUE(m_Store.AddToObjectClasses(
        {"CAD Product", "CAD Part"},
        "<contextAction name=\"CheckOut\" usedIn=\"PdmWindow\"/>"
        "<form name=\"UpdateItem\"><formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" "
        "mode=\"output\"/><formAttribute name=\"name\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"));
    // The structure relation's form (the instance's frame of a product's
    // dialog), in place of the demo site's.
    const std::string SchemaFile = m_Store.Root() + "/KDNSchema.xml";
    std::string Schema = kdn_host_test::ReadBytes(SchemaFile);
    const size_t iRelation = Schema.find("<relation name=\"CAD Structure\"");
    ASSERT_NE(iRelation, std::string::npos);
    const size_t iSiteForm = Schema.find("<form name=\"UpdateItem\">", iRelation);
    ASSERT_NE(iSiteForm, std::string::npos);
    Schema.erase(iSiteForm, Schema.find("</form>", iSiteForm) + 7 - iSiteForm);
    Schema.insert(Schema.find("</relation>", iRelation),
                  "<form name=\"UpdateItem\"><formAttribute name=\"name\" widgetType=\"SingleLineEditor\" "
                  "mode=\"output\"/></form>\n    ");
    kdn_test::WriteFile(SchemaFile, Schema);
  }
  kdn_host_test::DemoStore m_Store;
};

// The bike in a PDM window, checked out there: the update-item page of the
// properties dialog takes the new name; Apply sends it and keeps the page
// for a second change, which OK sends. The journal holds both names.
TEST_F(HostPdmPropsStore, AnObjectsNameChangedOnThePropertiesPage) {
  const std::string W = kPropsWindow;
  std::vector<std::string> Lines =
      kdn_host_test::DemoObjectInNewPdmWindow(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"contextmenu pdm " + W + " BIKE-100 \"Check out\"", "select pdm " + W + " BIKE-100",
                             "dump store item", "edit properties", "dialog CATEditPropertiesDialog set name Tandem",
                             "dialog CATEditPropertiesDialog press Apply", "dump store item",
                             "dialog CATEditPropertiesDialog set name \"Tandem & Co\"",
                             "dialog CATEditPropertiesDialog press OK", "dump store item",
                             "query \"CAD Product\" \"name=Tandem & Co\"", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  // The store's items before and after: the bike keeps its generation and
  // lock; its new name is what the store finds it by.
  EXPECT_EQ(ActionOf(R.output, "dump store item", 1), ActionOf(R.output, "dump store item", 3)) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: 1 object found"}).back(), "= ok: 1 object found: BIKE-100");
  // Apply kept the page: the second change went through it.
  const std::vector<std::string> Applied = ActionOf(R.output, "dialog CATEditPropertiesDialog press Apply");
  ASSERT_FALSE(Applied.empty()) << R.output;
  // Only the information list, made for the update's question and empty,
  // ends.
  for (const std::string& Line : Applied)
    if (Line.rfind("  dialog destroyed", 0) == 0) EXPECT_EQ(Line, "  dialog destroyed: KDNInfoListDialog");
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_NE(Journal.find("<a name=\"name\">Tandem</a>"), std::string::npos);
  EXPECT_NE(Journal.find("<a name=\"name\">Tandem &amp; Co</a>"), std::string::npos);
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The saddle of the loaded bike, claimed in the product tree: its "PDM
// properties" entry opens the properties dialog in update-item mode on the
// saddle's object; OK sends the new name to the store.
TEST_F(HostPdmPropsStore, AProductNodesNameChangedThroughItsPropertiesDialog) {
  std::vector<std::string> Lines =
      kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(),
               {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                "close KDNQueryDialog", "select product Bike.CATProduct Saddle.1", "header KDNGenWksClaimCmdHdr",
                "dump store item", "contextmenu product Bike.CATProduct Saddle.1 \"PDM/PDM properties\"",
                "dialog KDNPdmPropertiesDialog set name#2 \"Racing saddle\"", "dialog KDNPdmPropertiesDialog press OK",
                "dump store item", "query \"CAD Part\" \"name=Racing saddle\"", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump store item", 1), ActionOf(R.output, "dump store item", 2)) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: 1 object found"}).back(), "= ok: 1 object found: SADDLE-130");
  EXPECT_NE(m_Store.Admin({"journal"}).output.find("<a name=\"name\">Racing saddle</a>"), std::string::npos);
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace pdmprops_store_host_test
