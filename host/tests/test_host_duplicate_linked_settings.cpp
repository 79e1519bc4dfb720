// The duplicate of a drawing with the 3D documents it shows (the schema
// setting "DupDrw-DuplicateLinked3DFiles" "true"), through the host against
// the peer on the demo store, on a site whose session names no relation
// from a part to its CAD documents ("KdnPartToCadDocRelation"): the parts of
// the drawing and of the bike cannot be asked for, so the command tells the
// user which setting the site lacks and ends before anything is duplicated,
// from the drawing's window as from the bike picked in the product tree.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_duplicate_linked_settings {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

TEST(HostDuplicateLinkedWithoutPartRelation, TheUserIsToldWhichSettingIsMissing) {
  struct Case {
    const char* pcName;
    std::vector<std::string> pick;
  } const Cases[] = {
      {"the drawing's window", {"local open item_number=BIKE-100-DRW", "fails header KDNModWksDuplicateCmdHdr"}},
      {"the bike in the product tree",
       {"select product Bike.CATProduct .", "fails header KDNGenWksCtxDuplicateCmdHdr"}},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    kdn_host_test::DemoStore Store;
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    const std::string Setting = "<session name=\"KdnPartToCadDocRelation\" value=\"Part Document\"/>";
    const size_t iSetting = Fixture.find(Setting);
    ASSERT_NE(iSetting, std::string::npos);
    Fixture.erase(iSetting, Setting.size());
    ASSERT_TRUE(Store.SeedWithPassword(Fixture));
    const std::string Register = "<form name=\"Register\"><formAttribute name=\"item_number\" "
                                 "widgetType=\"SingleLineEditor\" mode=\"update\" required=\"true\"/></form>";
    ASSERT_TRUE(Store.AddToObjectClasses({"CAD Drawing", "CAD Product"},
                                         kdn_host_test::DemoStore::ContextActions({"Duplicate"}) + Register));
    ASSERT_TRUE(
        Store.AddToSchema("<settings><setting name=\"DupDrw-DuplicateLinked3DFiles\" value=\"true\"/></settings>"));
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(Store.PasswordFile(), "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(),
                 {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                  "close KDNQueryDialog", "query \"CAD Drawing\" item_number=BIKE-100-DRW",
                  "download item_number=BIKE-100-DRW"});
    Lines.insert(Lines.end(), c.pick.begin(), c.pick.end());
    Lines.insert(Lines.end(), {"dump store item", "dump state"});
    const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
              std::vector<std::string>{
                  "  box error \"Error 1630\": This action needs the PDM session setting \"KdnPartToCadDocRelation\", "
                  "which your PDM site does not set. Please ask your administrator to set it. -> OK (no answer "
                  "queued: the safe default)"})
        << R.output;
    EXPECT_EQ(R.output.find("Internal error"), std::string::npos) << R.output;
    EXPECT_TRUE(LinesStartingWith(R.output, {"  dialog shown: KDNAuxNodeCreateDialog",
                                             "  dialog shown: KDNCreateClassAttrsDialog"})
                    .empty())
        << R.output;
    EXPECT_TRUE(LinesStartingWith(R.output, {"  item N-"}).empty()) << R.output;
    EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

}  // namespace host_duplicate_linked_settings
