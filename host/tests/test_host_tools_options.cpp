// The program's page of CATIA's Tools > Options against the demo store: the
// page opened there, a load mode chosen and kept by OK; another chosen and
// dropped by Cancel; a page that does not exist refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace host_tools_options_test {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

std::string ToolsOptionsLine(const std::vector<std::string>& iAction, const std::string& iPrefix) {
  std::vector<std::string> Found;
  for (const std::string& Line : iAction)
    if (Line.rfind(iPrefix, 0) == 0) Found.push_back(Line);
  return Found.size() == 1 ? Found[0] : "(" + std::to_string(Found.size()) + " lines " + iPrefix + ")";
}

class HostToolsOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    m_Settings = m_Store.Root() + "/settings";
  }
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iThen) const {
    std::vector<std::string> Lines = {"set CATUserSettingPath " + m_Settings};
    const std::vector<std::string> Login = kdn_host_test::DemoLoggedIn(m_Store.PasswordFile());
    Lines.insert(Lines.end(), Login.begin(), Login.end());
    Lines.insert(Lines.end(), iThen.begin(), iThen.end());
    return m_Store.RunHost(Lines);
  }
  kdn_host_test::DemoStore m_Store;
  std::string m_Settings;
};

const char* const kToolsOptionsOpen = "tools options KDNPropertyPageEdt";

// OK keeps hide/show, saved with the repository; a later Cancel of another
// choice brings it back on the page, in the repository and in the session.
TEST_F(HostToolsOptions, ThePageKeepsItsChangesByOkAndDropsThemByCancel) {
  const kdn_host_test::ProgramRun R =
      Run({kToolsOptionsOpen, "dump dialog CATToolsOptionsDialog",
           "dialog CATToolsOptionsDialog choose ActivateDeactivate RbHideShow", "dialog CATToolsOptionsDialog press OK",
           "dump settings", kToolsOptionsOpen, "expect field CATToolsOptionsDialog RbHideShow on",
           "dialog CATToolsOptionsDialog choose ActivateDeactivate RbActivateDeactivate", "dump settings",
           "dialog CATToolsOptionsDialog press Cancel", "dump settings", kToolsOptionsOpen,
           "expect field CATToolsOptionsDialog RbHideShow on", "close CATToolsOptionsDialog", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, kToolsOptionsOpen).back(),
            "= ok: Tools > Options shown with the page KDNPropertyPageEdt")
      << R.output;
  const std::vector<std::string> Page = ActionOf(R.output, "dump dialog CATToolsOptionsDialog");
  ASSERT_GE(Page.size(), 2u) << R.output;
  EXPECT_EQ(Page[1], "  dialog \"CATToolsOptionsDialog\": \"Options\"") << R.output;
  EXPECT_EQ(Page[2], "    frame \"KDNPropertyPageEdt\"") << R.output;
  EXPECT_EQ(ToolsOptionsLine(Page, "          radio \"RbActivateDeactivate\""),
            "          radio \"RbActivateDeactivate\": on")
      << R.output;
  const std::vector<std::string> Kept = ActionOf(R.output, "dump settings", 1);
  EXPECT_EQ(ToolsOptionsLine(Kept, "  UseHideShow"), "  UseHideShow = 1") << R.output;
  EXPECT_EQ(ToolsOptionsLine(Kept, "  UseActivateDeactivate"), "  UseActivateDeactivate = 0") << R.output;
  EXPECT_EQ(ToolsOptionsLine(Kept, "  loads:"), "  loads: both load options off, activate/deactivate off, hide/show on")
      << R.output;
  EXPECT_NE(ToolsOptionsLine(Kept, "= ok:").find(", saved in "), std::string::npos) << R.output;
  EXPECT_EQ(ToolsOptionsLine(ActionOf(R.output, "dump settings", 2), "  UseActivateDeactivate"),
            "  UseActivateDeactivate = 1")
      << R.output;
  const std::vector<std::string> Restored = ActionOf(R.output, "dump settings", 3);
  EXPECT_EQ(std::vector<std::string>(Restored.begin() + 1, Restored.end()),
            std::vector<std::string>(Kept.begin() + 1, Kept.end()))
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean", "= ok: not clean"}), std::vector<std::string>{"= ok: clean state"})
      << R.output;
}

// Tools > Options offers no page of another name.
TEST_F(HostToolsOptions, AnUnknownPageIsRefused) {
  const kdn_host_test::ProgramRun R = Run({"attempt tools options KDNNoSuchPage", "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  EXPECT_EQ(ActionOf(R.output, "attempt tools options KDNNoSuchPage").back(),
            "= ok: attempted, it failed: Tools > Options has no page KDNNoSuchPage")
      << R.output;
  EXPECT_EQ(LinesStartingWith(R.output, {"= ok: clean", "= ok: not clean"}), std::vector<std::string>{"= ok: clean state"})
      << R.output;
}

}  // namespace host_tools_options_test
