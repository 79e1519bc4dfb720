// The set-session-configuration header on a schema whose form of the session
// configuration has no fields (the demo store's): the user is told so in
// plain words, no dialog stays, and nothing is sent to the PDM server.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace session_config_empty_host_test {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

TEST(HostSessionConfigEmptyForm, AFormWithoutFieldsIsToldAndSendsNothing) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(Store.PasswordFile());
  Lines.insert(Lines.end(), {"header KDNGenWksSetSessionConfigCmdHdr", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Picked = ActionOf(R.output, "header KDNGenWksSetSessionConfigCmdHdr");
  std::vector<std::string> Boxes;
  for (const std::string& Line : Picked)
    if (Line.rfind("  box ", 0) == 0) Boxes.push_back(Line);
  ASSERT_EQ(Boxes.size(), 1u) << R.output;
  // Titled by its kind alone: the message has no number.
  EXPECT_EQ(Boxes[0].rfind("  box information \"Information\": ", 0), 0u) << Boxes[0];
  EXPECT_NE(Boxes[0].find("The schema's form \"PdmSessionConfig\" has no fields, so there is no session "
                          "configuration to set. Nothing was sent to the PDM server."),
            std::string::npos)
      << Boxes[0];
  for (const std::string& Line : Picked)
    EXPECT_EQ(Line.find("dialog shown: KDNPdmSessionConfigDialog"), std::string::npos) << R.output;
  for (const std::string& Line : kdn_host_test::Lines(Store.Admin({"journal"}).output))
    EXPECT_EQ(Line.find("setKdnSessionConfig"), std::string::npos) << Line;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean", "= ok: not clean"}), std::vector<std::string>{"= ok: clean state"})
      << R.output;
}

// A form whose fields all stand in a frame has fields: the dialog opens.
TEST(HostSessionConfigEmptyForm, AFormWhoseFieldsStandInAFrameOpensTheDialog) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  const std::string Path = Store.Root() + "/KDNSchema.xml";
  std::string Schema = kdn_host_test::ReadBytes(Path);
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
      Schema, "<form name=\"PdmSessionConfig\"/>",
      "<form name=\"PdmSessionConfig\"><frame name=\"Naming\" displayName=\"Naming\" "
      "info=\"visible=true|title=true\"><kdnFormAttribute name=\"kdnAutonameRule\" widgetType=\"SingleLineEditor\" "
      "mode=\"update\"/></frame></form>"));
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
      Schema, "</KDNSchema>", "<kdnAttribute name=\"kdnAutonameRule\" displayName=\"Autoname rule\"/>\n</KDNSchema>"));
  kdn_test::WriteFile(Path, Schema);
  std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(Store.PasswordFile());
  Lines.insert(Lines.end(), {"header KDNGenWksSetSessionConfigCmdHdr", "close KDNPdmSessionConfigDialog"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Picked = ActionOf(R.output, "header KDNGenWksSetSessionConfigCmdHdr");
  for (const std::string& Line : Picked) EXPECT_NE(Line.rfind("  box ", 0), 0u) << R.output;
  EXPECT_NE(std::find(Picked.begin(), Picked.end(), "  dialog shown: KDNPdmSessionConfigDialog"), Picked.end())
      << R.output;
}

}  // namespace session_config_empty_host_test
