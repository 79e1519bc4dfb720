// The PDM session configuration set from its dialog, against the peer on its
// SQLite store: the user logs in through the login dialog, opens a PDM
// window, picks the set-session-configuration header, changes the autoname
// rule and the configuration context, applies and confirms; the session's
// settings are then those the store answers, and the PDM window's title shows
// the context. A configuration the server refuses changes no setting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace session_config_host_test {

using kdn_host_test::ActionOf;
using kdn_host_test::Joined;
using kdn_host_test::LinesStartingWith;

class HostSessionConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(
        Fixture, {{"kdnAutonameRule", "DEMO-####"}, {"VariantFilterCondition", "*"}}));
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    const std::string Path = m_Store.Root() + "/KDNSchema.xml";
    std::string Schema = kdn_host_test::ReadBytes(Path);
    const std::string Empty = "<form name=\"PdmSessionConfig\"/>";
    const size_t iForm = Schema.find(Empty);
    ASSERT_NE(iForm, std::string::npos);
    Schema.replace(iForm, Empty.size(),
                   "<form name=\"PdmSessionConfig\">"
                   "<kdnFormAttribute name=\"kdnAutonameRule\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
                   "<kdnFormAttribute name=\"VariantFilterCondition\" widgetType=\"SingleLineEditor\" "
                   "mode=\"update\"/></form>");
    const size_t iRoot = Schema.rfind("</KDNSchema>");
    ASSERT_NE(iRoot, std::string::npos);
    Schema.insert(iRoot, "<kdnAttribute name=\"kdnAutonameRule\" displayName=\"Autoname rule\"/>"
                         "<kdnAttribute name=\"VariantFilterCondition\" displayName=\"Configuration\"/>\n  ");
    kdn_test::WriteFile(Path, Schema);
    m_PasswordFile = m_Store.PasswordFile();
  }

  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = {"command KDNLoginCmd", "dialog KDNLoginDialog set KDNLoginUser demo",
                                      "dialog KDNLoginDialog set KDNLoginPassword @" + m_PasswordFile,
                                      "dialog KDNLoginDialog set LoginDatabase DemoDB",
                                      "dialog KDNLoginDialog press OK", "open pdmwindow",
                                      "dump session kdnAutonameRule VariantFilterCondition"};
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }

  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

// The dialog shows the session's values; Apply sends the form and keeps the
// dialog, OK sends it again and closes it; the session then holds what the
// store answered (its complete session, not only the two fields) and the
// PDM window's title the new configuration context.
TEST_F(HostSessionConfig, TheUserSetsTheConfigurationThroughTheDialog) {
  const kdn_host_test::ProgramRun R =
      Run({"header KDNGenWksSetSessionConfigCmdHdr", "dump dialog KDNPdmSessionConfigDialog",
           "dialog KDNPdmSessionConfigDialog set kdnAutonameRule BIKE-###",
           "dialog KDNPdmSessionConfigDialog set VariantFilterCondition \"As built\"",
           "dialog KDNPdmSessionConfigDialog press Apply", "dump session kdnAutonameRule VariantFilterCondition",
           "dialog KDNPdmSessionConfigDialog set VariantFilterCondition Released",
           "dialog KDNPdmSessionConfigDialog press OK", "dump session kdnAutonameRule VariantFilterCondition",
           "dump session CATDrawingType CatiaDocStructRelType", "dump windows", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Dump = ActionOf(R.output, "dump dialog KDNPdmSessionConfigDialog");
  std::string Shown;
  for (const std::string& Line : Dump) Shown += Line + "\n";
  EXPECT_NE(Shown.find("editor \"kdnAutonameRule\": \"DEMO-####\""), std::string::npos) << Shown;
  EXPECT_NE(Shown.find("editor \"VariantFilterCondition\": \"*\""), std::string::npos) << Shown;
  const std::string Fields = "dump session kdnAutonameRule VariantFilterCondition";
  const std::vector<std::string> Before = ActionOf(R.output, Fields, 1), Applied = ActionOf(R.output, Fields, 2),
                                 Confirmed = ActionOf(R.output, Fields, 3);
  ASSERT_EQ(Before.size(), 4u) << R.output;
  ASSERT_EQ(Applied.size(), 4u) << R.output;
  ASSERT_EQ(Confirmed.size(), 4u) << R.output;
  EXPECT_EQ(Before[1], "  kdnAutonameRule = \"DEMO-####\"");
  EXPECT_EQ(Before[2], "  VariantFilterCondition = *");
  EXPECT_EQ(Applied[1], "  kdnAutonameRule = \"BIKE-###\"");
  EXPECT_EQ(Applied[2], "  VariantFilterCondition = \"As built\"");
  EXPECT_EQ(Confirmed[1], "  kdnAutonameRule = \"BIKE-###\"");
  EXPECT_EQ(Confirmed[2], "  VariantFilterCondition = Released");
  // Apply keeps the dialog, OK ends it.
  EXPECT_TRUE(LinesStartingWith(Joined(ActionOf(R.output, "dialog KDNPdmSessionConfigDialog press Apply")),
                                {"  dialog destroyed"})
                  .empty())
      << R.output;
  EXPECT_EQ(LinesStartingWith(Joined(ActionOf(R.output, "dialog KDNPdmSessionConfigDialog press OK")), {"  dialog destroyed"}),
            (std::vector<std::string>{"  dialog destroyed: KDNPdmSessionConfigDialog"}));
  // The complete session came back: the settings of the login are all there.
  EXPECT_EQ(ActionOf(R.output, "dump session CATDrawingType CatiaDocStructRelType"),
            (std::vector<std::string>{"> dump session CATDrawingType CatiaDocStructRelType",
                                      "  CATDrawingType = \"CAD Drawing\"", "  CatiaDocStructRelType = \"CAD Structure\"",
                                      "= ok: 2 of 2 session settings set"}));
  const std::string WindowText = Joined(ActionOf(R.output, "dump windows"));
  EXPECT_NE(WindowText.find("Released"), std::string::npos) << WindowText;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
  // Two requests, each with the form's values.
  const std::string Journal = m_Store.Admin({"journal"}).output;
  size_t iCount = 0;
  for (size_t i = Journal.find("setKdnSessionConfig"); i != std::string::npos;
       i = Journal.find("setKdnSessionConfig", i + 1))
    iCount++;
  EXPECT_GE(iCount, 2u) << Journal;
  EXPECT_NE(Journal.find("<a name=\"VariantFilterCondition\">As built</a>"), std::string::npos) << Journal;
}

// A configuration that clears the configuration context: the PDM window's
// title no longer shows the one it showed before.
TEST_F(HostSessionConfig, AClearedConfigurationContextLeavesTheTitle) {
  const kdn_host_test::ProgramRun R =
      Run({"header KDNGenWksSetSessionConfigCmdHdr",
           "dialog KDNPdmSessionConfigDialog set VariantFilterCondition Released",
           "dialog KDNPdmSessionConfigDialog press Apply", "dump windows",
           "dialog KDNPdmSessionConfigDialog set VariantFilterCondition \"\"",
           "dialog KDNPdmSessionConfigDialog press OK", "dump session VariantFilterCondition", "dump windows",
           "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_NE(Joined(ActionOf(R.output, "dump windows", 1)).find("Released"), std::string::npos) << R.output;
  const std::string Cleared = Joined(ActionOf(R.output, "dump windows", 2));
  EXPECT_EQ(Cleared.find("Released"), std::string::npos) << Cleared << "\n" << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The server refuses the configuration: the user reads why, the dialog stays
// with what was typed, and no session setting changed (the autoname rule
// the request carried is the session's again).
TEST_F(HostSessionConfig, ARefusedConfigurationChangesNoSetting) {
  ASSERT_EQ(m_Store.Admin({"inject", "SetPdmSessionConfig", "error = the configuration is locked"}).iExitCode, 0);
  const kdn_host_test::ProgramRun R =
      Run({"header KDNGenWksSetSessionConfigCmdHdr", "dialog KDNPdmSessionConfigDialog set kdnAutonameRule BIKE-###",
           "dialog KDNPdmSessionConfigDialog set VariantFilterCondition Released",
           "fails dialog KDNPdmSessionConfigDialog press OK",
           "expect field KDNPdmSessionConfigDialog VariantFilterCondition Released",
           "dump session kdnAutonameRule VariantFilterCondition", "close KDNPdmSessionConfigDialog", "dump windows",
           "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Boxes = LinesStartingWith(R.output, {"  box "});
  ASSERT_EQ(Boxes.size(), 1u) << R.output;
  EXPECT_NE(Boxes[0].find("the configuration is locked"), std::string::npos) << Boxes[0];
  const std::vector<std::string> After = ActionOf(R.output, "dump session kdnAutonameRule VariantFilterCondition", 2);
  ASSERT_GE(After.size(), 3u) << R.output;
  EXPECT_EQ(After[1], "  kdnAutonameRule = \"DEMO-####\"");
  EXPECT_EQ(After[2], "  VariantFilterCondition = *");
  const std::string WindowText = Joined(ActionOf(R.output, "dump windows"));
  EXPECT_EQ(WindowText.find("Released"), std::string::npos) << WindowText;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace session_config_host_test
