// The force-load command through the host against the peer on its SQLite
// store: the bike's product names its saddle by a file name the exchange
// folder does not hold (a product saved when the saddle's file had another
// name), so the saddle instance stays without document after the load. The
// user picks "Load again from PDM" on it in the product tree: the instance
// is replaced by the saddle's file that the load downloaded and takes the
// nomenclature PDM holds for it, and nothing is asked of the server. A file of that name that is not the download of the
// saddle's current version is refused, and the product is left as it was.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

// The lines of the action's output that begin with the prefix.
std::vector<std::string> ForceLoadLinesOf(const std::vector<std::string>& iAction, const std::string& iPrefix) {
  std::vector<std::string> Lines;
  for (const std::string& Line : iAction)
    if (Line.rfind(iPrefix, 0) == 0) Lines.push_back(Line);
  return Lines;
}

class HostForceLoad : public ::testing::Test {
 protected:
  // PDM names the saddle's nomenclature, which its file does not hold.
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(Fixture, "<info name=\"CatiaPartNumber\">SADDLE-130</info>",
                                                      "<info name=\"CatiaPartNumber\">SADDLE-130</info>"
                                                      "<info name=\"CatiaNomenclature\">Saddle, leather</info>"));
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    // The site writes PDM's values also into documents the user has not
    // checked out.
    ASSERT_TRUE(m_Store.AddToSchema(
        "<settings><setting name=\"AttributeMappingForReadOnlyNodes\" value=\"true\"/></settings>"));
  }
  std::string ExMap(const std::string& iName) const { return m_Store.Root() + "/xmap/" + iName; }
  void LoadSaveAndLoseTheSaddleLink() { kdn_host_test::DemoSavedWithoutTheSaddlesFile(m_Store); }
  // Logged in, the saved session restored, then the lines.
  kdn_host_test::ProgramRun RunRestored(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_Store.PasswordFile());
    Lines.insert(Lines.end(), {"answer OK", "command KDNLocalRestoreCmd"});
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  kdn_host_test::DemoStore m_Store;
};

TEST_F(HostForceLoad, AnInstanceWithoutDocumentGetsTheFileOfItsObject) {
  LoadSaveAndLoseTheSaddleLink();
  const kdn_host_test::ProgramRun R = RunRestored(
      {"dump product Bike.CATProduct", "select product Bike.CATProduct Saddle.1", "header KDNGenWksCtxForceLoadCmdHdr",
       "dump product Bike.CATProduct", "expect product Bike.CATProduct Saddle.1 Nomenclature \"Saddle, leather\"",
       "dump infolist", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ForceLoadLinesOf(ActionOf(R.output, "dump product Bike.CATProduct"), "    Saddle.1 -> "),
            std::vector<std::string>{"    Saddle.1 -> ? (broken link) @(1 0 0 0 1 0 0 0 1 0 0 600) rel=DEMO-R130"})
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "header KDNGenWksCtxForceLoadCmdHdr"),
            (std::vector<std::string>{"> header KDNGenWksCtxForceLoadCmdHdr", "  command started: KDNForceLoadCmd",
                                      "  command ended: KDNForceLoadCmd", "= ok: \"Load again from PDM\" picked"}))
      << R.output;
  EXPECT_EQ(ForceLoadLinesOf(ActionOf(R.output, "dump product Bike.CATProduct", 2), "    Saddle.1 -> "),
            std::vector<std::string>{"    Saddle.1 -> SADDLE-130 (Saddle.CATPart) @(1 0 0 0 1 0 0 0 1 0 0 600) "
                                     "dirty rel=DEMO-R130 file=DEMO-T130"})
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "= ok: the information list is empty"}));
  // Nothing was asked of the server after the login.
  EXPECT_EQ(m_Store.RunsAfter(" GetPdmSessionInformation#2"), std::vector<std::string>{})
      << m_Store.Admin({"journal"}).output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// In a structure of parts the properties come from the part the load
// registry names for the instance (by its father's part number and its
// instance name), not from its file: the robot's arm names its link by a
// file name the exchange folder does not hold, and after "Load again from
// PDM" the link takes the nomenclature of its part.
TEST(HostForceLoadBom, TheInstanceTakesThePropertiesOfItsPart) {
  kdn_host_test::BomStore Store;
  std::string Fixture = kdn_host_test::BomStore::BomFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
      Fixture, "<info name=\"CatiaPartNumber\">LINK-111</info>\n  </item>",
      "<info name=\"CatiaPartNumber\">LINK-111</info><info name=\"CatiaNomenclature\">Link, forged</info>\n  </item>"));
  ASSERT_TRUE(Store.SeedBom(Fixture));
  ASSERT_TRUE(
      Store.AddToSchema("<settings><setting name=\"AttributeMappingForReadOnlyNodes\" value=\"true\"/></settings>"));
  std::vector<std::string> Lines = Store.PartFound("Assembly", "ROBOT-100");
  Lines.insert(Lines.end(), {kdn_host_test::BomStore::LoadFromResultList("Assembly"), "close KDNQueryDialog",
                             "answer OK", "command KDNLocalSaveCmd"});
  const kdn_host_test::ProgramRun Saved = Store.RunHost(Lines);
  ASSERT_EQ(Saved.iExitCode, 0) << Saved.output;
  const std::string Path = Store.Root() + "/xmap/Arm.CATProduct";
  std::string Arm = kdn_test::ReadFile(Path);
  const std::string Link = "Link.1\tfile\tLink.CATPart";
  const size_t iAt = Arm.find(Link);
  ASSERT_NE(iAt, std::string::npos) << Arm;
  Arm.replace(iAt, Link.size(), "Link.1\tfile\tLinkOld.CATPart");
  const std::filesystem::file_time_type SavedAt = std::filesystem::last_write_time(Path);
  kdn_test::WriteFile(Path, Arm);
  std::filesystem::last_write_time(Path, SavedAt + std::chrono::seconds(2));

  Lines = {"set CATUserSettingPath " + Store.Settings()};
  const std::vector<std::string> LoggedIn = kdn_host_test::DemoLoggedIn(Store.PasswordFile());
  Lines.insert(Lines.end(), LoggedIn.begin(), LoggedIn.end());
  Lines.insert(Lines.end(), {"answer OK", "command KDNLocalRestoreCmd", "dump product Robot.CATProduct",
                             "select product Robot.CATProduct Arm.1/Link.1", "header KDNGenWksCtxForceLoadCmdHdr",
                             "expect product Robot.CATProduct Arm.1/Link.1 Nomenclature \"Link, forged\"",
                             "dump product Robot.CATProduct", "dump infolist", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ForceLoadLinesOf(ActionOf(R.output, "dump product Robot.CATProduct"), "      Link.1 -> "),
            std::vector<std::string>{"      Link.1 -> ? (broken link) rel=BOM-B111"})
      << R.output;
  EXPECT_EQ(ForceLoadLinesOf(ActionOf(R.output, "dump product Robot.CATProduct", 2), "      Link.1 -> "),
            std::vector<std::string>{"      Link.1 -> LINK-111 (Link.CATPart) dirty rel=BOM-B111 file=BOM-C111"})
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "= ok: the information list is empty"}));
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// A file of the saddle's name that changed in the exchange folder since the
// load downloaded it is not the saddle's file as PDM holds it: the command
// refuses it, says so in the information list and leaves the product as it
// was.
TEST_F(HostForceLoad, AFileThatIsNotTheRecordedDownloadIsRefused) {
  LoadSaveAndLoseTheSaddleLink();
  kdn_test::WriteFile(ExMap("Saddle.CATPart"), kdn_test::ReadFile(ExMap("Hub.CATPart")));
  // Changed after the download as the exchange folder tells it: by its time,
  // which a fast run would otherwise leave in the download's second.
  std::filesystem::last_write_time(ExMap("Saddle.CATPart"),
                                   std::filesystem::file_time_type::clock::now() + std::chrono::seconds(10));
  const kdn_host_test::ProgramRun R =
      RunRestored({"select product Bike.CATProduct Saddle.1", "fails header KDNGenWksCtxForceLoadCmdHdr",
                   "dump product Bike.CATProduct", "dump infolist", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ForceLoadLinesOf(ActionOf(R.output, "dump product Bike.CATProduct"), "    Saddle.1 -> "),
            std::vector<std::string>{"    Saddle.1 -> ? (broken link) @(1 0 0 0 1 0 0 0 1 0 0 600) rel=DEMO-R130"})
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump infolist"),
            (std::vector<std::string>{"> dump infolist", "  | Errors:",
                                      "  | \"Saddle.CATPart\" in the exchange folder is not the file downloaded for "
                                      "\"SADDLE-130\" in its current version: load it from PDM first. The product "
                                      "was not changed.",
                                      "  | ", "= ok: the information list is shown, 3 lines"}))
      << R.output;
  EXPECT_EQ(m_Store.RunsAfter(" GetPdmSessionInformation#2"), std::vector<std::string>{});
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace
