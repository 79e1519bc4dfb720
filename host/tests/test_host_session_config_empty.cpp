// The set-session-configuration header on a schema whose form of the session
// configuration has no fields (the demo store's): the dialog opens without
// fields (the attribute dialog says the form has none), and its OK sends
// the configuration without values; the session's settings are then those
// the server answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace session_config_empty_host_test {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

TEST(HostSessionConfigEmptyForm, AFormWithoutFieldsOpensAndItsOkSendsTheConfiguration) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(Store.PasswordFile());
  Lines.insert(Lines.end(), {"header KDNGenWksSetSessionConfigCmdHdr", "dialog KDNPdmSessionConfigDialog press OK",
                             "dump session CATDrawingType", "dump state"});
  const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Picked = ActionOf(R.output, "header KDNGenWksSetSessionConfigCmdHdr");
  // The attribute dialog tells that the form has no attributes, and the
  // dialog stays for the user to confirm or cancel.
  std::vector<std::string> Boxes;
  for (const std::string& Line : Picked)
    if (Line.rfind("  box ", 0) == 0) Boxes.push_back(Line);
  EXPECT_EQ(Boxes, (std::vector<std::string>{"  box information \"Information 1298\": The form \"PdmSessionConfig\" has "
                                             "no attributes. Check the dynamic dialog setting of the schema. -> OK (no "
                                             "answer queued: the safe default)"}))
      << R.output;
  EXPECT_NE(std::find(Picked.begin(), Picked.end(), "  dialog shown: KDNPdmSessionConfigDialog"), Picked.end())
      << R.output;
  const std::vector<std::string> Pressed = ActionOf(R.output, "dialog KDNPdmSessionConfigDialog press OK");
  EXPECT_NE(std::find(Pressed.begin(), Pressed.end(), "  dialog destroyed: KDNPdmSessionConfigDialog"), Pressed.end())
      << R.output;
  size_t iSent = 0;
  for (const std::string& Line : kdn_host_test::Lines(Store.Admin({"journal"}).output))
    if (Line.find("setKdnSessionConfig") != std::string::npos) iSent++;
  EXPECT_GE(iSent, 1u) << R.output;
  // The session the server answered is the session's: the login's settings
  // are all there.
  EXPECT_EQ(ActionOf(R.output, "dump session CATDrawingType"),
            (std::vector<std::string>{"> dump session CATDrawingType", "  CATDrawingType = \"CAD Drawing\"",
                                      "= ok: 1 of 1 session setting set"}))
      << R.output;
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
