// The 3D representation-type filter through the general toolbar's header,
// against the peer on its SQLite store: the schema lists the types the
// filter offers, the login session names its default type. The first run
// shows the schema's types with the default checked; the user's choice,
// taken with OK, is what every later run shows; Cancel keeps it. The boxes
// stand in one frame, each with the same help. A session
// that names no default type gets the box "Rep Type Filter", naming the
// settings the site lacks, and the command fails there with an internal
// error, which this site's prompting of internal errors shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kRepTypeHeader = "header KDNGenWksRepTypeFilterCmdHdr";

class HostRepTypeFilter : public ::testing::Test {
 protected:
  // The demo with the schema's types "Exact" and "Light" and, unless empty,
  // the session's default type.
  void Seed(const std::string& iDefault) {
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    if (!iDefault.empty())
      ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(
          Fixture, {{"RepTypeAttribute", "rep_type"}, {"Default3DRepType", iDefault}}));
    ASSERT_TRUE(m_Store.SeedWithPassword(Fixture));
    ASSERT_TRUE(m_Store.AddToSchema(
        "<filter3dRepTypes><repType3d name=\"Exact\"/><repType3d name=\"Light\"/></filter3dRepTypes>"));
  }
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(m_Store.PasswordFile());
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }
  kdn_host_test::DemoStore m_Store;
};

// The check boxes of the n-th dump of the dialog.
std::vector<std::string> RepTypeBoxes(const std::string& iOutput, int iNth) {
  std::vector<std::string> Boxes;
  for (const std::string& Line : ActionOf(iOutput, "dump dialog KDNRepTypeFilterDialog", iNth))
    if (Line.find("check ") != std::string::npos) Boxes.push_back(Line);
  return Boxes;
}

TEST_F(HostRepTypeFilter, TheChoiceTakenWithOkIsShownAgainAndCancelKeepsIt) {
  Seed("Light");
  const kdn_host_test::ProgramRun R =
      Run({kRepTypeHeader, "dump dialog KDNRepTypeFilterDialog", "dialog KDNRepTypeFilterDialog help Exact",
           "dialog KDNRepTypeFilterDialog check Exact on",
           "dialog KDNRepTypeFilterDialog check Light off", "dialog KDNRepTypeFilterDialog press OK", kRepTypeHeader,
           "dump dialog KDNRepTypeFilterDialog", "dialog KDNRepTypeFilterDialog check Light on",
           "dialog KDNRepTypeFilterDialog press Cancel", kRepTypeHeader, "dump dialog KDNRepTypeFilterDialog",
           "close KDNRepTypeFilterDialog", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, kRepTypeHeader),
            (std::vector<std::string>{std::string("> ") + kRepTypeHeader, "  command started: KDNRepTypeFilterCmd",
                                      "  command ended: KDNRepTypeFilterCmd", "  dialog built: KDNRepTypeFilterDialog",
                                      "  dialog shown: KDNRepTypeFilterDialog",
                                      "= ok: \"Filter representation types\" picked"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump dialog KDNRepTypeFilterDialog"),
            (std::vector<std::string>{"> dump dialog KDNRepTypeFilterDialog",
                                      "  dialog \"KDNRepTypeFilterDialog\": \"Representation types\"",
                                      "    frame \"\"", "      check \"Exact\": off", "      check \"Light\": on",
                                      "= ok: 3 widgets in \"Representation types\""}))
      << R.output;
  // Every box tells what checking a type does.
  EXPECT_EQ(ActionOf(R.output, "dialog KDNRepTypeFilterDialog help Exact").back(),
            "= ok: the help of \"Exact\" in \"Representation types\": tooltip \"Load CATIA models of this "
            "representation type\", help line \"Checked types are loaded with the structure.\", What's This \"A "
            "checked representation type is asked for when a structure is loaded from PDM: its CATIA models come "
            "with the parts. An unchecked type is left on the server.\"")
      << R.output;
  EXPECT_EQ(RepTypeBoxes(R.output, 2),
            (std::vector<std::string>{"      check \"Exact\": on", "      check \"Light\": off"}))
      << R.output;
  EXPECT_EQ(RepTypeBoxes(R.output, 3), RepTypeBoxes(R.output, 2)) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// A default that differs from a schema type only in letter case is a type
// of its own: it comes first, checked, and the schema's types stay
// unchecked.
TEST_F(HostRepTypeFilter, ADefaultOfAnotherLetterCaseComesFirst) {
  Seed("light");
  const kdn_host_test::ProgramRun R = Run({kRepTypeHeader, "dump dialog KDNRepTypeFilterDialog", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(RepTypeBoxes(R.output, 1),
            (std::vector<std::string>{"      check \"light\": on", "      check \"Exact\": off", "      check \"Light\": off"}))
      << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

TEST_F(HostRepTypeFilter, ASessionWithoutDefaultTypeGetsTheBoxAndNoDialog) {
  Seed("");
  const kdn_host_test::ProgramRun R = Run({std::string("fails ") + kRepTypeHeader, "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, std::string("fails ") + kRepTypeHeader),
            (std::vector<std::string>{
                std::string("> fails ") + kRepTypeHeader, "  command started: KDNRepTypeFilterCmd",
                "  command ended: KDNRepTypeFilterCmd",
                "  box question \"Rep Type Filter\": The PDM session names no default 3D representation type, so the "
                "representation-type filter cannot be set. It needs the PDM session settings \"RepTypeAttribute\" and "
                "\"Default3DRepType\"; please ask your administrator to set them. -> OK (no answer queued: the safe "
                "default)",
                "  box error \"Internal error 1003. Please notify your administrator.\": Internal error: the program "
                "met a state it does not expect. The trace names it. -> OK (no answer queued: the safe default)",
                "= failed as expected: \"Filter representation types\" picked; the command ended without "
                "completing its work"}))
      << R.output;
  EXPECT_TRUE(LinesStartingWith(R.output, {"  dialog built: KDNRepTypeFilterDialog"}).empty()) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

}  // namespace
