// The small dialogs as the user reaches them in the interactive session,
// against the peer on its SQLite store: the about box and the options dialog
// through their headers, the window of a running asynchronous request with
// its buttons, the local workspace, and the choice of a context product
// after the login.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::Lines;
using kdn_host_test::LinesStartingWith;

const std::vector<std::string> kSmallDialogShown = {"> ", "  event: ", "  box ", "  dialog ", "= "};

// The lines of one action's output: its action line up to its summary.
std::vector<std::string> ActionOutputOf(const std::string& iOutput, const std::string& iAction) {
  std::vector<std::string> Result;
  bool bIn = false;
  for (const std::string& Line : Lines(iOutput)) {
    if (Line == "> " + iAction) bIn = true;
    if (!bIn) continue;
    Result.push_back(Line);
    if (Line.rfind("= ", 0) == 0) break;
  }
  return Result;
}

class HostSmallDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.Seed(kdn_host_test::DemoStore::DemoFixture()));
    m_Env.Set("KDN_HOST_TEST_PASSWORD", "demo-Passw0rd");
  }
  // The schema switches asynchronous requests on: the end of a request then
  // closes its window.
  void SwitchAsynchronousRequestsOn() const { ASSERT_TRUE(m_Store.AddToSchema("<asyncPdmRequest value=\"true\"/>")); }
  static std::vector<std::string> ActionOutput(const std::string& iOutput, const std::string& iAction) {
    return ActionOutputOf(iOutput, iAction);
  }
  kdn_host_test::DemoStore m_Store;
  kdn_test::EnvGuard m_Env;
};

// Before any login: the about header opens the box with both versions, the
// server's unknown; its Close ends it.
TEST_F(HostSmallDialogs, TheAboutHeaderOpensTheAboutBox) {
  const kdn_host_test::ProgramRun Result = m_Store.RunHost(
      {"expect available KDNGenWksAboutCmdHdr", "header KDNGenWksAboutCmdHdr",
       "expect field KDNAboutDialog TextLine1LabelId \"Version 20.0.12, PDM server version ?\"",
       "dump dialog KDNAboutDialog", "dialog KDNAboutDialog press Close"});
  ASSERT_EQ(Result.iExitCode, 0) << Result.output;
  const std::vector<std::string> Header = ActionOutput(Result.output, "header KDNGenWksAboutCmdHdr");
  EXPECT_NE(std::find(Header.begin(), Header.end(), "  dialog shown: KDNAboutDialog"), Header.end()) << Result.output;
  const std::vector<std::string> Dump = ActionOutput(Result.output, "dump dialog KDNAboutDialog");
  std::string Text;
  for (const std::string& Line : Dump) Text += Line + "\n";
  for (const char* pcWidget : {"PictureLabelId", "SeparatorId", "TextLine1LabelId", "TextLine2LabelId"})
    EXPECT_NE(Text.find(pcWidget), std::string::npos) << pcWidget << "\n" << Result.output;
  // The box is titled in words, and its picture shows no text of its own.
  EXPECT_NE(Text.find("\"About the PDM connector\""), std::string::npos) << Result.output;
  EXPECT_NE(std::find(Dump.begin(), Dump.end(), "    label \"PictureLabelId\""), Dump.end()) << Result.output;
  const std::vector<std::string> Close = ActionOutput(Result.output, "dialog KDNAboutDialog press Close");
  EXPECT_NE(std::find(Close.begin(), Close.end(), "= ok: Close pressed in \"About the PDM connector\""), Close.end())
      << Result.output;
  EXPECT_NE(std::find(Close.begin(), Close.end(), "  dialog destroyed: KDNAboutDialog"), Close.end())
      << Result.output;
}

// The options header opens the options dialog; a changed option is in the
// settings file after OK, and a Cancel leaves the file as it was.
TEST_F(HostSmallDialogs, TheOptionsDialogSavesAChangedSettingOnOk) {
  struct Case {
    const char* pcButton;
    const char* pcSaved;  // the option's line in the file; null: no file
  };
  const Case Cases[] = {{"OK", "int\tUseShowRelations\t1"}, {"Cancel", nullptr}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcButton);
    const std::string Settings = m_Store.Root() + "/settings-" + c.pcButton;
    const std::string Press = std::string("dialog KDNOptionsDialog press ") + c.pcButton;
    const kdn_host_test::ProgramRun Result =
        m_Store.RunHost({"set CATUserSettingPath " + Settings, "header KDNGenWksOptionsCmdHdr",
                         "expect field KDNOptionsDialog CbShowRelations off",
                         "dialog KDNOptionsDialog check CbShowRelations on", Press});
    ASSERT_EQ(Result.iExitCode, 0) << Result.output;
    const std::vector<std::string> Header = ActionOutput(Result.output, "header KDNGenWksOptionsCmdHdr");
    EXPECT_NE(std::find(Header.begin(), Header.end(), "  dialog shown: KDNOptionsDialog"), Header.end())
        << Result.output;
    const std::vector<std::string> Pressed = ActionOutput(Result.output, Press);
    EXPECT_NE(std::find(Pressed.begin(), Pressed.end(), "  dialog destroyed: KDNOptionsDialog"), Pressed.end())
        << Result.output;
    const std::string File = Settings + "/KDNOptions.settings";
    if (c.pcSaved) {
      EXPECT_NE(kdn_host_test::ReadBytes(File).find(c.pcSaved), std::string::npos) << kdn_host_test::ReadBytes(File);
    } else {
      EXPECT_FALSE(std::filesystem::exists(File));
    }
  }
}

// With the query dialog open, the request window's Cancel cancels the
// running request (its message tells so) and the window goes with the
// request; its OK only closes it, and the request is answered all the same. (Whether the request's end comes
// within the press or within the wait depends on the poll's time.)
TEST_F(HostSmallDialogs, TheRequestWindowCancelsOrOnlyCloses) {
  SwitchAsynchronousRequestsOn();
  struct Case {
    const char* pcFault;
    const char* pcButton;
    std::vector<std::string> After;  // what the press and the wait show, summaries left out
    bool bAnswered;                   // the peer's query program ran to its end
  };
  const std::vector<Case> Cases = {
      {"delay = forever", "Cancel",
       {"  box information \"Information 1475\": The query was cancelled; its answer is not used. -> OK "
        "(no answer queued: the safe default)",
        "  dialog destroyed: KDNAsyncPdmRequestDialog", "  event: KDNSessionStateNotif::AsyncPdmRequestEnd"},
       false},
      {"delay = 1300", "OK",
       {"  dialog destroyed: KDNAsyncPdmRequestDialog", "  event: KDNSessionStateNotif::AsyncPdmRequestEnd"},
       true},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcButton);
    ASSERT_EQ(m_Store.Admin({"inject", "Query", c.pcFault}).iExitCode, 0);
    const std::string Press = std::string("dialog KDNAsyncPdmRequestDialog press ") + c.pcButton;
    const kdn_host_test::ProgramRun Result =
        m_Store.RunHost({"login demo env:KDN_HOST_TEST_PASSWORD DemoDB", "command KDNQueryCmd",
                         "command KDNHostAsyncQueryCmd", Press, "wait async 30"});
    ASSERT_EQ(Result.iExitCode, 0) << Result.output;
    std::vector<std::string> Shown = LinesStartingWith(Result.output, kSmallDialogShown);
    // The one-second events come as the peer takes its time.
    Shown.erase(std::remove(Shown.begin(), Shown.end(), "  event: KDNSessionStateNotif::AsyncPdmRequestOneSecondPassed"),
                Shown.end());
    const std::vector<std::string> Before = {"> login demo env:KDN_HOST_TEST_PASSWORD DemoDB",
                                             "= ok: logged in as demo to DemoDB (server version NONE)",
                                             "> command KDNQueryCmd",
                                             "  dialog built: KDNQueryDialog",
                                             "  dialog built: KDNSessionDialog",
                                             "  dialog shown: KDNQueryDialog",
                                             "  dialog destroyed: KDNSessionDialog",
                                             "= ok: KDNQueryCmd made",
                                             "> command KDNHostAsyncQueryCmd",
                                             "  dialog built: KDNAsyncPdmRequestDialog",
                                             "  dialog shown: KDNAsyncPdmRequestDialog",
                                             "  event: KDNSessionStateNotif::AsyncPdmRequestBegin",
                                             "= ok: KDNHostAsyncQueryCmd made",
                                             "> " + Press};
    ASSERT_GE(Shown.size(), Before.size()) << Result.output;
    EXPECT_EQ(std::vector<std::string>(Shown.begin(), Shown.begin() + Before.size()), Before) << Result.output;
    // Up to the wait's summary (the session's end follows), in any order:
    // the host groups what one action showed.
    std::vector<std::string> After;
    size_t iLastSummary = Shown.size();
    while (iLastSummary > 0 && Shown[iLastSummary - 1].rfind("= ", 0) != 0) iLastSummary--;
    for (size_t i = Before.size(); i + 1 < iLastSummary; i++)
      if (Shown[i].rfind("= ", 0) != 0 && Shown[i].rfind("> ", 0) != 0) After.push_back(Shown[i]);
    std::vector<std::string> Expected = c.After;
    std::sort(After.begin(), After.end());
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(After, Expected) << Result.output;
    EXPECT_FALSE(std::filesystem::exists(m_Store.Root() + "/xmap/AsyncPdmRequestRunning"));
    int iAnswered = 0;
    for (const std::string& Line : Lines(m_Store.Admin({"journal"}).output))
      if (Line.rfind("== run ", 0) == 0 && Line.find(" soap Query#") != std::string::npos &&
          Line.find(" ended exit 0") != std::string::npos)
        iAnswered++;
    EXPECT_EQ(iAnswered > 0, c.bAnswered);
  }
}

// The local workspace through its header: the exchange folder's CATIA files
// beside the file objects the server knows for them (by the session's
// part-number attribute of CAD files, here the name), then the files it
// knows nothing of; sorted by the form's default sort attribute. The columns
// are the local-workspace list view's: the form's attributes marked for list
// views, titled by their display names' texts (the part number is left out).
TEST(HostLocalWorkspace, TheHeaderListsTheExchangeFolderBesideItsFileObjects) {
  kdn_host_test::DemoStore Store;
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  // The file objects are found by their names: the demo site's part number
  // attribute is replaced by the name.
  ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceText(
      Fixture, "<session name=\"CatiaCadFilePartNumberAttr\" value=\"item_number\"/>",
      "<session name=\"CatiaCadFilePartNumberAttr\" value=\"name\"/>"));
  ASSERT_TRUE(Store.SeedWithPassword(Fixture));
  kdn_test::EnvGuard Env;
  Env.Set("KDN_HOST_TEST_PASSWORD", "demo-Passw0rd");
  ASSERT_TRUE(Store.AddToSchema(
      "<form name=\"LocalWorkspace\" defaultSortAttribute=\"filename\">"
      "<cusAttr name=\"filename\" displayName=\"File\" listViewRelevant=\"true\"/>"
      "<cusAttr name=\"item_number\" displayName=\"item_number\"/>"
      "<cusAttr name=\"modified\" displayName=\"Changed\" listViewRelevant=\"true\"/>"
      "<cusAttr name=\"state\" displayName=\"state\" listViewRelevant=\"true\"/></form>"));
  std::filesystem::create_directories(Store.Root() + "/xmap");
  kdn_test::WriteFile(Store.Root() + "/xmap/Spare.CATPart", "a local part");
  kdn_test::WriteFile(Store.Root() + "/xmap/Axle.CATPart", "another local part");
  kdn_test::WriteFile(Store.Root() + "/xmap/notes.txt", "not a CATIA file");
  const kdn_host_test::ProgramRun Result = Store.RunHost(
      {"header KDNGenWksLoginCmdHdr", "dialog KDNLoginDialog set KDNLoginUser demo",
       "dialog KDNLoginDialog set KDNLoginPassword @" + Store.PasswordFile(),
       "dialog KDNLoginDialog set LoginDatabase DemoDB", "dialog KDNLoginDialog press OK",
       "query \"CAD Product\" item_number=BIKE-100",
       "download item_number=BIKE-100", "header KDNGenWksLocalWorkspaceCmdHdr", "dump dialog KDNLocalWorkspaceDialog",
       "dialog KDNLocalWorkspaceDialog press Close"});
  ASSERT_EQ(Result.iExitCode, 0) << Result.output;
  // One query for the file objects of all the files, by their names without
  // extension (the peer finds the bike's by its name).
  int iWorkspaceQueries = 0;
  for (const std::string& Line : Lines(Store.Admin({"journal"}).output))
    if (Line.find("<function name=\"query\"") != std::string::npos &&
        Line.find("<a name=\"itemtype\">CAD</a><d><a name=\"name\">") != std::string::npos) {
      iWorkspaceQueries++;
      for (const char* pcName : {"Axle", "Bike", "Spare"}) EXPECT_NE(Line.find(pcName), std::string::npos) << Line;
      EXPECT_EQ(Line.find("notes"), std::string::npos) << Line;
    }
  EXPECT_EQ(iWorkspaceQueries, 1);
  const std::vector<std::string> Dump = ActionOutputOf(Result.output, "dump dialog KDNLocalWorkspaceDialog");
  ASSERT_EQ(Dump.size(), 4u) << Result.output;
  // Whether the bike's downloaded file counts as changed depends on the
  // second its file was written in: that cell is not compared.
  std::string Listed = Dump[2];
  for (const char* pcState : {"\"Unchanged\"", "\"Changed\""}) {
    const size_t iAt = Listed.find(std::string("\"Bike.CATProduct\", ") + pcState);
    if (iAt != std::string::npos) Listed.replace(iAt + 19, std::string(pcState).size(), "\"?\"");
  }
  EXPECT_EQ(Listed,
            "    multilist \"AttributeList\": columns [\"    \", \"File\", \"Changed\", \"State\"]; "
            "row 0 [\"\" icon CATPart16x16, \"Axle.CATPart\", \"-\", \"---\"]; "
            "row 1 [\"BIKE-100\" icon I_KdnPdmObject16x16, \"Bike.CATProduct\", \"?\", \"Preliminary\"]; "
            "row 2 [\"\" icon CATPart16x16, \"Spare.CATPart\", \"-\", \"---\"]");
  const std::vector<std::string> Close = ActionOutputOf(Result.output, "dialog KDNLocalWorkspaceDialog press Close");
  EXPECT_NE(std::find(Close.begin(), Close.end(), "  dialog destroyed: KDNLocalWorkspaceDialog"), Close.end());
}

// A list view of the local workspace with more columns than it shows: the
// user is told so in plain words (not an internal error), and the dialog
// ends.
TEST(HostLocalWorkspace, AListViewOfTooManyColumnsIsRefusedInPlainWords) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  std::string Form = "<form name=\"LocalWorkspace\" defaultSortAttribute=\"filename\">"
                     "<cusAttr name=\"filename\" displayName=\"File\" listViewRelevant=\"true\"/>";
  for (int i = 1; i <= 49; i++) {
    const std::string Name = "column" + std::to_string(i);
    Form += "<cusAttr name=\"" + Name + "\" displayName=\"" + Name + "\" listViewRelevant=\"true\"/>";
  }
  ASSERT_TRUE(Store.AddToSchema(Form + "</form>"));
  std::filesystem::create_directories(Store.Root() + "/xmap");
  kdn_test::WriteFile(Store.Root() + "/xmap/Spare.CATPart", "a local part");
  std::vector<std::string> Script = kdn_host_test::DemoLoggedIn(Store.PasswordFile());
  Script.insert(Script.end(), {"answer OK", "fails header KDNGenWksLocalWorkspaceCmdHdr"});
  const kdn_host_test::ProgramRun Result = Store.RunHost(Script);
  ASSERT_EQ(Result.iExitCode, 0) << Result.output;
  EXPECT_EQ(LinesStartingWith(Result.output, {"  box "}),
            std::vector<std::string>{
                "  box error \"Error 1670\": The local workspace shows at most 49 columns, but your PDM site's list "
                "view of the local workspace has 50. Please ask your administrator to mark fewer attributes of the "
                "form \"LocalWorkspace\" for list views. -> OK"})
      << Result.output;
  const std::vector<std::string> Header = ActionOutputOf(Result.output, "fails header KDNGenWksLocalWorkspaceCmdHdr");
  EXPECT_NE(std::find(Header.begin(), Header.end(), "  dialog destroyed: KDNLocalWorkspaceDialog"), Header.end())
      << Result.output;
}

// A server that offers two context products (numbered from 0): after the
// login through the login dialog the user chooses one (the requests then
// carry it), or cancels the choice, which logs the session out again.
TEST(HostContextProduct, TheUserChoosesTheContextProductOrUndoesTheLogin) {
  struct Case {
    const char* pcName;
    std::vector<std::string> Choice;
    bool bLoggedIn;
  };
  const std::vector<Case> Cases = {
      {"second line", {"dialog KDNSelectContextProductDialog row FPSelectContextProductList 1",
                       "dialog KDNSelectContextProductDialog press OK"}, true},
      {"cancelled", {"dialog KDNSelectContextProductDialog press Cancel"}, false},
      {"frame closed", {"dialog KDNSelectContextProductDialog press MDIClose"}, false},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    kdn_host_test::DemoStore Store;
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(
        Fixture, {{"CustomMethod_ContextProduct", "KdnContextProducts"},
                  {"ContextProductCount", "2"},
                  {"ContextProduct_0", "Bike line"},
                  {"ContextProductId_0", "CP-1"},
                  {"ContextProduct_1", "Trike line"},
                  {"ContextProductId_1", "CP-2"}}));
    ASSERT_TRUE(Store.SeedWithPassword(Fixture));
    std::vector<std::string> Actions = {"header KDNGenWksLoginCmdHdr", "dialog KDNLoginDialog set KDNLoginUser demo",
                                        "dialog KDNLoginDialog set KDNLoginPassword @" + Store.PasswordFile(),
                                        "dialog KDNLoginDialog set LoginDatabase DemoDB",
                                        "dialog KDNLoginDialog press OK"};
    Actions.insert(Actions.end(), c.Choice.begin(), c.Choice.end());
    Actions.push_back(c.bLoggedIn ? "expect loggedin" : "expect loggedout");
    if (c.bLoggedIn) Actions.push_back("query \"CAD Product\" item_number=BIKE-100");
    const kdn_host_test::ProgramRun Result = Store.RunHost(Actions);
    ASSERT_EQ(Result.iExitCode, 0) << Result.output;
    const std::vector<std::string> Login = ActionOutputOf(Result.output, "dialog KDNLoginDialog press OK");
    EXPECT_NE(std::find(Login.begin(), Login.end(), "  dialog shown: KDNSelectContextProductDialog"), Login.end())
        << Result.output;
    EXPECT_NE(std::find(Login.begin(), Login.end(), "  event: KDNSessionStateNotif::LoginOK"), Login.end())
        << Result.output;
    const std::vector<std::string> Choice = ActionOutputOf(Result.output, c.Choice.back());
    EXPECT_NE(std::find(Choice.begin(), Choice.end(), "  dialog destroyed: KDNSelectContextProductDialog"),
              Choice.end())
        << Result.output;
    const std::string Journal = Store.Admin({"journal"}).output;
    if (c.bLoggedIn) {
      EXPECT_NE(Journal.find("ContextProduct=\"Trike line\" ContextProductId=\"CP-2\""), std::string::npos)
          << Result.output;
    } else {
      EXPECT_NE(std::find(Choice.begin(), Choice.end(), "  event: KDNSessionStateNotif::LoginExpired"), Choice.end())
          << Result.output;
      EXPECT_NE(Journal.find("soap Logout#1"), std::string::npos) << Journal;
    }
  }
}

}  // namespace

namespace context_product_later_login_test {

// A later login carries no context product of an earlier one: the user
// chooses the second product, logs out and in again and, with the choice
// of the new login still open, queries: that query names no product.
TEST(HostContextProductLaterLogin, ANewLoginStartsWithoutTheEarlierProduct) {
  kdn_host_test::DemoStore Store;
  std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
  ASSERT_TRUE(kdn_host_test::DemoStore::AddSessionSettings(
      Fixture, {{"CustomMethod_ContextProduct", "KdnContextProducts"},
                {"ContextProductCount", "2"},
                {"ContextProduct_0", "Bike line"},
                {"ContextProductId_0", "CP-1"},
                {"ContextProduct_1", "Trike line"},
                {"ContextProductId_1", "CP-2"}}));
  ASSERT_TRUE(Store.SeedWithPassword(Fixture));
  const std::string Password = Store.PasswordFile();
  const std::vector<std::string> Login = {"header KDNGenWksLoginCmdHdr", "dialog KDNLoginDialog set KDNLoginUser demo",
                                          "dialog KDNLoginDialog set KDNLoginPassword @" + Password,
                                          "dialog KDNLoginDialog set LoginDatabase DemoDB",
                                          "dialog KDNLoginDialog press OK"};
  std::vector<std::string> Actions = Login;
  Actions.insert(Actions.end(), {"dialog KDNSelectContextProductDialog row FPSelectContextProductList 1",
                                 "dialog KDNSelectContextProductDialog press OK",
                                 "query \"CAD Product\" item_number=BIKE-100", "answer Yes",
                                 "header KDNGenWksLogoutCmdHdr", "expect loggedout"});
  Actions.insert(Actions.end(), Login.begin(), Login.end());
  Actions.insert(Actions.end(), {"query \"CAD Product\" item_number=BIKE-100",
                                 "dialog KDNSelectContextProductDialog press OK", "dump state"});
  const kdn_host_test::ProgramRun Result = Store.RunHost(Actions);
  ASSERT_EQ(Result.iExitCode, 0) << Result.output;
  const std::string Journal = Store.Admin({"journal"}).output;
  const size_t iFirst = Journal.find("<function name=\"query\"");
  ASSERT_NE(iFirst, std::string::npos) << Journal;
  const size_t iSecond = Journal.find("<function name=\"query\"", iFirst + 1);
  ASSERT_NE(iSecond, std::string::npos) << Journal;
  const std::string First = Journal.substr(iFirst, Journal.find("</request>", iFirst) - iFirst);
  const std::string Second = Journal.substr(iSecond, Journal.find("</request>", iSecond) - iSecond);
  EXPECT_NE(First.find("ContextProductId=\"CP-2\""), std::string::npos) << First;
  EXPECT_EQ(Second.find("ContextProduct"), std::string::npos) << Second;
  EXPECT_NE(Result.output.find("= ok: clean state"), std::string::npos) << Result.output;
}

}  // namespace context_product_later_login_test
