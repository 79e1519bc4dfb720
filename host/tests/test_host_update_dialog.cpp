// The update road through the update-parameters dialog, driven in the host
// against the peer on its SQLite store: a checked-out part changed, the
// update header picked, the dialog shown with its job list and options,
// versioning checked, Update pressed; the dialog closed without an update.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;

class HostUpdateDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    m_PasswordFile = m_Store.PasswordFile();
    ASSERT_TRUE(m_Store.AddToSchema("<redoUpdateKDNWindowButtonAvailability value=\"true\"/>"));
  }
  // Logged in, the bike loaded, the hub checked out and changed, the update
  // header picked: the dialog waits for the user.
  std::vector<std::string> DialogShown() const {
    std::vector<std::string> Lines = kdn_host_test::DemoObjectFound(m_PasswordFile, "CAD Product", "BIKE-100");
    Lines.insert(Lines.end(), {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 "
                               "LoadStructure",
                               "close KDNQueryDialog", "checkout item_number=HUB-122", "dirty Hub.CATPart",
                               "header KDNGenWksUpdatePdmCmdHdr", "dump dialog KDNUpdateParamsDialog"});
    return Lines;
  }
  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

// The dialog waits with the changed part in its job list and its options;
// the user's versioning choice is taken, Update runs the update and leaves
// the options and the button insensitive.
TEST_F(HostUpdateDialog, TheDialogIsShownAndUpdateTakesTheOptions) {
  std::vector<std::string> Lines = DialogShown();
  Lines.insert(Lines.end(), {"dialog KDNUpdateParamsDialog check VersioningCheckButton on",
                             "dialog KDNUpdateParamsDialog press UpdateButton", "dump dialog KDNUpdateParamsDialog"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::vector<std::string> Header = ActionOf(Run.output, "header KDNGenWksUpdatePdmCmdHdr");
  EXPECT_NE(std::find(Header.begin(), Header.end(), "  dialog shown: KDNUpdateParamsDialog"), Header.end())
      << Run.output;
  const std::vector<std::string> Shown = ActionOf(Run.output, "dump dialog KDNUpdateParamsDialog", 1);
  const std::vector<std::string> Expected = {
      "    multilist \"JobMultiList\": columns [\"File\", \"Part number\", \"PDM object\", \"Product structure\", "
      "\"Locked by\", \"State\", \"BOM type\", \"Session state\", \"Operation\", \"Result\", \"\", \"\"]; row 0 "
      "[\"Hub.CATPart\", \"HUB-122\", \"HUB-122\", \"HUB-122 \", \"demo\", \"\", \"Non-BOM\", \"Modified\", \"Update \", \"\", "
      "\"-1\", \"1\"]",
      "        check \"VersioningCheckButton\": off", "        check \"MoveRelsToCurrentCheckButton\": on",
      "        check \"ReconnectAtUpdateCheckButton\" hidden insensitive: off",
      "        button \"UpdateButton\": \"Update\""};
  for (const std::string& Line : Expected)
    EXPECT_NE(std::find(Shown.begin(), Shown.end(), Line), Shown.end()) << Line << "\n" << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dialog KDNUpdateParamsDialog check VersioningCheckButton on").back(),
            "= ok: \"Create new versions\" on in \"Update PDM\"");
  // After the upload: the job's Result cell, its messages from the first
  // output line on, the success shown, the options and the button done.
  const std::vector<std::string> After = ActionOf(Run.output, "dump dialog KDNUpdateParamsDialog", 2);
  for (const char* pcLine :
       {"    multilist \"JobMultiList\": columns [\"File\", \"Part number\", \"PDM object\", \"Product structure\", "
        "\"Locked by\", \"State\", \"BOM type\", \"Session state\", \"Operation\", \"Result\", \"\", \"\"]; row 0 "
        "[\"Hub.CATPart\", \"HUB-122\", \"HUB-122\", \"HUB-122 \", \"demo\", \"\", \"Non-BOM\", \"Modified\", \"Update \", "
        "\"Success\", \"0\", \"1\"]",
        "      editor \"UpdateText\" read-only: \"File Hub.CATPart uploaded.\\n \"",
        "        label \"StatusIconSuccess\"",
        "          label \"StatusMessage\": \"The action succeeded.\"",
        "        check \"VersioningCheckButton\" insensitive: on",
        "        check \"MoveRelsToCurrentCheckButton\" insensitive: on",
        "        button \"UpdateButton\" insensitive: \"Update\""})
    EXPECT_NE(std::find(After.begin(), After.end(), pcLine), After.end()) << pcLine << "\n" << Run.output;
}

// "Unlock after update" on by default: after the upload and the file data
// the changed hub is checked in, so the store holds it unlocked again; the
// bike, loaded but not checked out, is not asked for. The user who switches
// the option off keeps the hub locked: nothing is checked in. So with the
// requests sent one after the other and, once the site sends them
// asynchronously, when the file data's answer has come.
TEST_F(HostUpdateDialog, AnUpdateChecksInTheJobListWhenAskedToUnlock) {
  ASSERT_TRUE(m_Store.AddToSchema("<showUnlockAfterUpdate value=\"true\"/>"
                                  "\n  <defaultShowUnlockAfterUpdateValue value=\"true\"/>"));
  for (const bool bAsync : {false, true}) {
    if (bAsync) ASSERT_TRUE(m_Store.AddToSchema("<asyncPdmRequest value=\"true\"/>"));
    for (const bool bUnlock : {true, false}) {
      SCOPED_TRACE(std::string(bAsync ? "asynchronous, " : "synchronous, ") + (bUnlock ? "unlock" : "keep locked"));
      std::vector<std::string> Lines = DialogShown();
      if (!bUnlock) Lines.push_back("dialog KDNUpdateParamsDialog check UnlockAfterUpdateCheckButton off");
      Lines.push_back("dialog KDNUpdateParamsDialog press UpdateButton");
      if (bAsync) Lines.push_back("wait async 30");
      Lines.push_back("dump infolist");
      const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
      ASSERT_EQ(Run.iExitCode, 0) << Run.output;
      std::vector<std::string> Expected = {"file upload", "soap UpdatePdmFileData"};
      if (bUnlock) Expected.push_back("soap CheckIn");
      EXPECT_EQ(m_Store.RunsAfter(" CheckOut#"), Expected) << Run.output;
      const std::string Dump = m_Store.Admin({"dump"}).output;
      const size_t iHub = Dump.find("item DEMO-T122 ");
      ASSERT_NE(iHub, std::string::npos) << Dump;
      EXPECT_EQ(Dump.substr(iHub, Dump.find('\n', iHub) - iHub).find("locked") == std::string::npos, bUnlock)
          << Dump;
      EXPECT_EQ(ActionOf(Run.output, "dump infolist"),
                (std::vector<std::string>{"> dump infolist", "= ok: the information list is empty"}))
          << Run.output;
    }
  }
}

// Close ends the dialog: nothing is sent; the command that takes the
// selector's place ends at once.
TEST_F(HostUpdateDialog, CloseEndsTheDialogWithoutAnUpdate) {
  std::vector<std::string> Lines = DialogShown();
  Lines.insert(Lines.end(), {"dialog KDNUpdateParamsDialog press CloseButton"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dialog KDNUpdateParamsDialog press CloseButton"),
            (std::vector<std::string>{"> dialog KDNUpdateParamsDialog press CloseButton",
                                      "  notification activate of CloseButton",
                                      "  command started: CATCommand", "  command ended: CATCommand",
                                      "  dialog destroyed: KDNUpdateParamsDialog",
                                      "= ok: \"Close\" pressed in \"Update PDM\""}))
      << Run.output;
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_EQ(Journal.find(" upload#"), std::string::npos) << Journal;
}

// A part number the server cannot take: the dialog opens with the reason
// in its output and the Update button insensitive; pressing it is refused,
// Close ends the run and nothing is sent.
TEST_F(HostUpdateDialog, AnUnsupportedPartNumberRefusesTheUpdate) {
  ASSERT_TRUE(m_Store.AddToSchema("<checkCatiaPartNumbersBeforeUpdate value=\"true\"/>\n  <settings>"
                                  "<setting name=\"ShowCreateDialogsDuringUpdate\" value=\"false\"/></settings>"));
  std::vector<std::string> Lines = DialogShown();
  // The renamed hub's father is updated with it: it is checked out too.
  Lines.insert(Lines.end() - 2, "checkout item_number=WHEEL-120");
  Lines.insert(Lines.end() - 2, "edit product Hub.CATPart . PartNumber \"HUB*122\"");
  // The pick opens the dialog with the verdict of a failure: a failed action.
  ASSERT_EQ(Lines[Lines.size() - 2], "header KDNGenWksUpdatePdmCmdHdr");
  Lines[Lines.size() - 2] = "fails header KDNGenWksUpdatePdmCmdHdr";
  Lines.insert(Lines.end(), {"fails dialog KDNUpdateParamsDialog press UpdateButton",
                             "dialog KDNUpdateParamsDialog press CloseButton"});
  const kdn_host_test::ProgramRun Run = m_Store.RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "fails header KDNGenWksUpdatePdmCmdHdr").back(),
            "= failed as expected: \"Update PDM\" picked; the information list reads \"The action failed.\": The "
            "part number \"HUB*122\" is not supported.")
      << Run.output;
  const std::vector<std::string> Shown = ActionOf(Run.output, "dump dialog KDNUpdateParamsDialog");
  std::string sShown;
  for (const std::string& Line : Shown) sShown += Line + "\n";
  EXPECT_NE(sShown.find("The part number \\\"HUB*122\\\" is not supported."), std::string::npos) << Run.output;
  EXPECT_NE(sShown.find("label \"StatusMessage\": \"The action failed.\""), std::string::npos) << Run.output;
  EXPECT_NE(sShown.find("button \"UpdateButton\" insensitive"), std::string::npos) << Run.output;
  const std::vector<std::string> Pressed =
      ActionOf(Run.output, "fails dialog KDNUpdateParamsDialog press UpdateButton");
  ASSERT_FALSE(Pressed.empty());
  EXPECT_EQ(Pressed.back().rfind("= failed as expected: ", 0), 0u) << Run.output;
  const std::string Journal = m_Store.Admin({"journal"}).output;
  EXPECT_EQ(Journal.find(" upload#"), std::string::npos) << Journal;
}

}  // namespace
