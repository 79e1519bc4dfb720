// The duplicate command through the host against the peer on its SQLite
// store, at a site whose schema setting "DupDrw-DuplicateLinked3DFiles" is
// "true": the duplicate records on the copy the PDM objects it was made
// from, and the update's register form of the new object shows their
// values. (The synchronisation also fills the form from the sources the
// duplicate hands to the update itself, so the form shows them with or
// without the setting; this road pins the one with it.)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_duplicate_origin_test {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

class HostDuplicateOrigin : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    // The duplicate asks for the parts of the file through the session's
    // relation from a part to its CAD documents, which the demo site names;
    // its objects have no such relations.
    const size_t iRelations = Fixture.find("<relationClass ");
    ASSERT_NE(iRelations, std::string::npos);
    Fixture.insert(iRelations,
                   "<relationClass name=\"Part Document\" left=\"CAD Product\" right=\"CAD Part\" "
                   "leftToRight=\"Part Document\" rightToLeft=\"Part Of\"/>\n  ");
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    // The CAD part's duplicate entries and its register form: the number
    // and the state.
    ASSERT_TRUE(m_Store.AddToObjectClass(
        "CAD Part", kdn_host_test::DemoStore::ContextActions({"Duplicate", "DuplicateStructure"}) +
                        "<form name=\"Register\"><formAttribute name=\"item_number\" "
                        "widgetType=\"SingleLineEditor\" mode=\"update\" required=\"true\"/>"
                        "<formAttribute name=\"state\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form>"));
    ASSERT_TRUE(m_Store.AddToSchema(
        "<settings><setting name=\"DupDrw-DuplicateLinked3DFiles\" value=\"true\"/></settings>"));
  }
  kdn_host_test::DemoStore m_Store;
};

// The saddle loaded with the bike and duplicated from the product tree:
// the register form shows the saddle's number and state; the new object
// is made with the number given, and nothing is left live.
TEST_F(HostDuplicateOrigin, TheRegisterFormShowsTheValuesOfTheDuplicatedObject) {
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_Store.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                             "dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
                             "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "close KDNQueryDialog",
                             "select product Bike.CATProduct Saddle.1", "header KDNGenWksCtxDuplicateCmdHdr",
                             "dump dialog KDNCreateClassAttrsDialog",
                             "dialog KDNCreateClassAttrsDialog set item_number SADDLE-131",
                             "dialog KDNCreateClassAttrsDialog press OK", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"          editor \"item_number\"", "          editor \"state\""}),
            (std::vector<std::string>{"          editor \"item_number\": \"SADDLE-130\"",
                                      "          editor \"state\": \"Preliminary\""}))
      << R.output;
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_NE(Journal.find("<a name=\"item_number\">SADDLE-131</a>"), std::string::npos) << Journal;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// A drawing duplicated from its window: the duplicate records on the
// drawing the PDM object it was made from, and the synchronisation of the
// new drawing names that drawing's file object to the server.
TEST_F(HostDuplicateOrigin, ADuplicatedDrawingTellsTheServerWhatItWasMadeFrom) {
  ASSERT_TRUE(m_Store.AddToObjectClass("CAD Drawing", "<form name=\"Register\"><formAttribute name=\"item_number\" "
                                                      "widgetType=\"SingleLineEditor\" mode=\"update\" required=\"true\"/></form>"));
  std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_Store.PasswordFile());
  Lines.insert(Lines.end(), {"query \"CAD Drawing\" item_number=BIKE-100-DRW", "download item_number=BIKE-100-DRW",
                             "local open item_number=BIKE-100-DRW", "header KDNModWksDuplicateCmdHdr",
                             "dialog KDNAuxNodeCreateDialog set item_number BIKE-101-DRW",
                             "dialog KDNAuxNodeCreateDialog press OK", "dump journal SynchronizePart", "dump state"});
  const kdn_host_test::ProgramRun R = m_Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  std::string Journal;
  for (const std::string& Line : ActionOf(R.output, "dump journal SynchronizePart")) Journal += Line + "\n";
  EXPECT_NE(Journal.find("<mainPsnNodeForSync isBom=\"false\" createdFromId=\"DEMO-D100\" "), std::string::npos)
      << Journal;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace host_duplicate_origin_test
