// The program's page of CATIA's Tools > Options against the demo store: the
// page opened there, a load mode chosen and kept by OK; another chosen and
// dropped by Cancel; a page that does not exist refused.

#include <gtest/gtest.h>

#include <filesystem>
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
  // iSet: further settings of the environment, before the login.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iThen, const std::vector<std::string>& iSet = {}) const {
    std::vector<std::string> Lines = {"set CATUserSettingPath " + m_Settings};
    Lines.insert(Lines.end(), iSet.begin(), iSet.end());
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
  // The page, its group "ActivateDeactivate", the group's options frame.
  EXPECT_EQ(ToolsOptionsLine(Page, "            radio \"RbActivateDeactivate\""),
            "            radio \"RbActivateDeactivate\": on")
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

// Showing the relations or not is the PDM windows' affair: OK redraws
// them at once when the choice changed (the bike's relations get nodes of
// their own), and
// a later OK without a change leaves them as they are.
TEST_F(HostToolsOptions, TheRelationsChoiceRedrawsThePdmWindowsAtOk) {
  ASSERT_TRUE(m_Store.AddToObjectClass("CAD Product", kdn_host_test::DemoStore::ContextActions({"Expand"})));
  const std::string W = "\"BIKE-100 (logged in as demo, database: DemoDB)\"";
  const std::string Tree = "dump tree " + W;
  const kdn_host_test::ProgramRun R =
      Run({"header KDNGenWksQueryCmdHdr", "dialog KDNQueryDialog select KDNQueryList \"CAD Product\"",
           "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Product/item_number\" BIKE-100",
           "dialog KDNQueryDialog press OK", "dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0",
           "dialog KDNQueryDialog press OpenInNewPdmWindowButton", "contextmenu pdm " + W + " BIKE-100 \"Expand/Consists of\"",
           Tree, kToolsOptionsOpen, "dialog CATToolsOptionsDialog check CbShowRelations on",
           "dialog CATToolsOptionsDialog press OK", Tree, kToolsOptionsOpen, "dialog CATToolsOptionsDialog press OK",
           Tree, "dump state"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Before = ActionOf(R.output, Tree, 1), After = ActionOf(R.output, Tree, 2);
  ASSERT_GE(Before.size(), 3u) << R.output;
  EXPECT_EQ(Before[2], "    Consists of (CAD Structure) / BELL-140 {I_KdnPdmObject}") << R.output;
  EXPECT_EQ(Before.back(), "= ok: 1 root, 6 nodes shown in BIKE-100 (logged in as demo, database: DemoDB)") << R.output;
  ASSERT_GE(After.size(), 4u) << R.output;
  EXPECT_EQ(std::vector<std::string>(After.begin() + 2, After.begin() + 4),
            (std::vector<std::string>{"    Consists of (CAD Structure) {I_KdnPdmRelation}",
                                      "      BELL-140 {I_KdnPdmObject}"}))
      << R.output;
  EXPECT_EQ(After.back(), "= ok: 1 root, 11 nodes shown in BIKE-100 (logged in as demo, database: DemoDB)") << R.output;
  EXPECT_EQ(ActionOf(R.output, Tree, 3), After) << R.output;
  EXPECT_EQ(ActionOf(R.output, "dump state").back(), "= ok: clean state") << R.output;
}

// The administrator's folder (CATReferenceSettingPath) locks the
// show-relations option, the hide/show load mode and the DMU clearance, and
// gives the position flag a value of its own: the page shows the locked
// values with their controls greyed (a person cannot change them, the
// locks say so), the other load modes greyed too; the unlocked flag is
// changed and kept, and Reset gives it the administrator's value again.
TEST_F(HostToolsOptions, TheAdministratorsLocksGreyTheControlsAndResetBringsBackItsValues) {
  const std::string Admin = m_Store.Root() + "/admin";
  std::filesystem::create_directories(Admin);
  kdn_test::WriteFile(Admin + "/KDNOptions.settings",
                      "KDNSettingRepository 1\nint\tUseShowRelations\t1\nint\tUseHideShow\t1\n"
                      "CATUnicodeString\tDmuClearance\t0.5\nint\tCopyPosition\t1\n"
                      "locked\tUseShowRelations\nlocked\tUseHideShow\nlocked\tDmuClearance\n");
  const std::string D = "CATToolsOptionsDialog ";
  const kdn_host_test::ProgramRun R = Run(
      {kToolsOptionsOpen, "dump dialog CATToolsOptionsDialog",
       "expect field " + D + "CbShowRelations on", "expect insensitive " + D + "CbShowRelations",
       "expect field " + D + "RbHideShow on", "expect insensitive " + D + "RbActivateDeactivate",
       "expect field " + D + "IdEdtDmuClearance 0.5", "expect insensitive " + D + "IdEdtDmuClearance",
       "attempt dialog " + D + "check CbShowRelations off", "expect field " + D + "CbCopyPosition on",
       "dialog " + D + "check CbCopyPosition off", "dialog " + D + "press OK", "dump settings", kToolsOptionsOpen,
       "expect field " + D + "CbCopyPosition off", "dialog " + D + "press ResetButton",
       "expect field " + D + "CbCopyPosition on", "dialog " + D + "press OK", "dump settings", "dump state"},
      {"set CATReferenceSettingPath " + Admin});
  ASSERT_EQ(R.iExitCode, 0) << R.output;
  const std::vector<std::string> Page = ActionOf(R.output, "dump dialog CATToolsOptionsDialog");
  for (const char* pcLock : {"lock \"IdInfoCbShowRelations\": locked [\"CbShowRelations\"]",
                             "lock \"IdRbHideShow\": locked [\"RbHideShow\"]",
                             "lock \"IdRbActivateDeactivate\": locked [\"RbActivateDeactivate\"]",
                             "lock \"IdCbDmuClearance\": locked [\"IdEdtDmuClearance\"]",
                             "lock \"IdCopyPosition\": unlocked [\"CbCopyPosition\"]"}) {
    bool bFound = false;
    for (const std::string& Line : Page) bFound = bFound || Line.find(pcLock) != std::string::npos;
    EXPECT_TRUE(bFound) << pcLock << "\n" << R.output;
  }
  const std::vector<std::string> Refused = ActionOf(R.output, "attempt dialog " + D + "check CbShowRelations off");
  EXPECT_NE(Refused.back().find("it failed: CbShowRelations is insensitive"), std::string::npos) << R.output;
  const std::vector<std::string> Kept = ActionOf(R.output, "dump settings", 1);
  EXPECT_EQ(ToolsOptionsLine(Kept, "  UseShowRelations"), "  UseShowRelations = 1") << R.output;
  EXPECT_EQ(ToolsOptionsLine(Kept, "  CopyPosition"), "  CopyPosition = 0") << R.output;
  EXPECT_EQ(ToolsOptionsLine(Kept, "  DmuClearance"), "  DmuClearance = \"0.5\"") << R.output;
  EXPECT_EQ(ToolsOptionsLine(Kept, "  loads:"), "  loads: both load options off, activate/deactivate off, hide/show on")
      << R.output;
  const std::vector<std::string> Reset = ActionOf(R.output, "dump settings", 2);
  EXPECT_EQ(ToolsOptionsLine(Reset, "  CopyPosition"), "  CopyPosition = 1") << R.output;
  // The user's file holds no value of a locked option.
  const std::string File = kdn_host_test::ReadBytes(m_Settings + "/KDNOptions.settings");
  for (const char* pcKey : {"\tUseHideShow\t", "\tUseShowRelations\t", "\tDmuClearance\t"})
    EXPECT_EQ(File.find(pcKey), std::string::npos) << pcKey << File;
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
