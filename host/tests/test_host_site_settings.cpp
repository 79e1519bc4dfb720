// What a site lacks, told in plain words: the demo site without one of the
// settings or forms a road reads. The road stops with the message that names
// what is missing and sends the user to the administrator, never an internal
// error, and what the user typed stays. (The load with links on a site
// without its link class: test_host_load_links.cpp.)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace site_settings_test {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// The demo fixture without the line; empty when it has none.
std::string DemoWithout(const std::string& iLine) {
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  const size_t iAt = Fixture.find(iLine);
  if (iAt == std::string::npos) return std::string();
  Fixture.erase(iAt, iLine.size());
  return Fixture;
}

// Logged in, the bike loaded from the query dialog, then the lines.
std::vector<std::string> BikeLoaded(const kdn_host_test::DemoStore& iStore, const std::vector<std::string>& iLines) {
  std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(iStore.PasswordFile(), "CAD Product", "BIKE-100");
  Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                             "close KDNQueryDialog"});
  Lines.insert(Lines.end(), iLines.begin(), iLines.end());
  return Lines;
}

// The duplicate dialog's OK on a site that does not name the attribute of a
// file's part number: nothing can be asked of PDM, the message names the
// setting, and the dialog stays open with the rule the user gave it.
TEST(HostSiteSettings, TheDuplicateDialogWithoutThePartNumberAttributeSaysSoAndStays) {
  kdn_host_test::DemoStore Store;
  const std::string Fixture = DemoWithout("  <session name=\"CatiaCadFilePartNumberAttr\" value=\"item_number\"/>\n");
  ASSERT_FALSE(Fixture.empty());
  ASSERT_TRUE(Store.SeedWithPassword(Fixture));
  const std::string D = "dialog KDNDuplicateStructureDialog ";
  const kdn_host_test::ProgramRun R = Store.RunHost(BikeLoaded(
      Store, {"contextmenu product Bike.CATProduct . \"PDM/Duplicate structure\"", D + "set EditorSourceRule *",
              D + "set EditorTargetRule NEW-*", D + "press PBApplyRule", "attempt " + D + "press OK",
              "expect field KDNDuplicateStructureDialog EditorTargetRule NEW-*", D + "press Cancel", "dump state"}));
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::string Message =
      "This action needs the PDM session setting \"CatiaCadFilePartNumberAttr\", which your PDM site does not set. "
      "Please ask your administrator to set it.";
  EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
            (std::vector<std::string>{"  box error \"Error 1630\": " + Message +
                                      " -> OK (no answer queued: the safe default)"}))
      << R.output;
  // The dialog was not destroyed by the OK; only the Cancel ends it.
  const std::vector<std::string> Ok = ActionOf(R.output, "attempt " + D + "press OK");
  for (const std::string& Line : Ok) EXPECT_EQ(Line.find("dialog destroyed: KDNDuplicateStructureDialog"), std::string::npos);
  EXPECT_EQ(LinesStartingWith(R.output, {"  dialog destroyed: KDNDuplicateStructureDialog"}).size(), 1u) << R.output;
  EXPECT_EQ(R.output.find("Internal error"), std::string::npos) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// A road that needs a form the site's schema does not give the class: the
// message names the class and the form, never an internal error. A login
// whose query class lacks its form "Query" does not open the login dialog;
// "PDM properties" of a product whose document class has no form to show its
// properties shows nothing.
TEST(HostSiteSettings, ARoadNeedingAFormTheClassLacksNamesTheForm) {
  struct Case {
    const char* pcForm;
    bool bBikeLoaded;
    std::vector<std::string> Lines;
  };
  const Case Cases[] = {
      {"Query", false, {"attempt header KDNGenWksLoginCmdHdr", "expect loggedout"}},
      {"UpdateItem", true, {"attempt contextmenu product Bike.CATProduct Saddle.1 \"PDM/PDM properties\"", "dump state"}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.pcForm);
    kdn_host_test::DemoStore Store;
    ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    // The seeded schema's "CAD Part" loses the form.
    const std::string SchemaFile = Store.Root() + "/KDNSchema.xml";
    std::string Schema = kdn_host_test::ReadBytes(SchemaFile);
    const size_t iPart = Schema.find("<object name=\"CAD Part\"");
    ASSERT_NE(iPart, std::string::npos);
    const size_t iForm = Schema.find("<form name=\"" + std::string(C.pcForm) + "\">", iPart);
    ASSERT_NE(iForm, std::string::npos);
    const std::string End = "</form>";
    Schema.erase(iForm, Schema.find(End, iForm) + End.size() - iForm);
    kdn_test::WriteFile(SchemaFile, Schema);
    const kdn_host_test::ProgramRun R = Store.RunHost(C.bBikeLoaded ? BikeLoaded(Store, C.Lines) : C.Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_EQ(LinesStartingWith(R.output, {"  box "}),
              (std::vector<std::string>{"  box error \"Error 1631\": The PDM schema gives the class \"CAD Part\" no form \"" +
                                        std::string(C.pcForm) +
                                        "\", which this action needs. Please ask your administrator to add it. -> OK (no "
                                        "answer queued: the safe default)"}))
        << R.output;
    EXPECT_EQ(R.output.find("Internal error"), std::string::npos) << R.output;
    if (C.bBikeLoaded) EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  }
}

}  // namespace site_settings_test
