// PDM windows in the host against the demo store: opened as the menu opens
// them after a login through the dialog, their titles and trees, the list of
// windows, closing them, and the lines that cannot be carried out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostScript.h"
#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;

// The title carries its own double quotes, since it starts with a blank and contains more, and a
// script line must take it as one word. The window dumps print it with those quotes; other
// messages show the bare text, for which the tests cut it with substr(1, size - 2).
const char* const kTitle = "\" (logged in as demo, database: DemoDB)\"";

class HostPdmWindows : public ::testing::Test {
 protected:
  // A failed assertion here makes gtest skip the test body, so no host is started on a store that
  // was not seeded.
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    m_PasswordFile = m_Store.PasswordFile();
  }

  // The login through the dialog, then the lines.
  kdn_host_test::ProgramRun Run(const std::vector<std::string>& iLines) const {
    // The "@" hands the dialog the path of a file holding the password, so the password itself
    // does not stand in the script. The five lines come before the caller's, so these runs reach
    // their first own line only after the login.
    std::vector<std::string> Lines = {"command KDNLoginCmd", "dialog KDNLoginDialog set KDNLoginUser demo",
                                      "dialog KDNLoginDialog set KDNLoginPassword @" + m_PasswordFile,
                                      "dialog KDNLoginDialog set LoginDatabase DemoDB",
                                      "dialog KDNLoginDialog press OK"};
    Lines.insert(Lines.end(), iLines.begin(), iLines.end());
    return m_Store.RunHost(Lines);
  }

  // gtest builds a new fixture for each test, so tests share no store; several calls of Run within
  // one test do share it.
  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
};

// One script takes the windows through one, two, one and none, with a dump after each step.
// ActionOf counts equal lines from 1, its default, so the dumps numbered 1 to 4 match those four
// states.
TEST_F(HostPdmWindows, APdmWindowOpensAsTheMenuOpensItAndClosesWithItsDataGone) {
  const std::string Title = kTitle;
  // Both windows bear the same title, so "#1" picks the first. It has to stand inside the quotes:
  // the closing quote is cut off, then #1 and a new quote are appended. Once only one window is
  // left, the plain title is enough to close it.
  const kdn_host_test::ProgramRun R =
      Run({"query \"CAD Product\" item_number=BIKE-100", "open pdmwindow", "dump windows", "dump tree " + Title,
           "open pdmwindow", "dump windows", "window " + Title.substr(0, Title.size() - 1) + "#1\" close", "dump windows",
           "window " + Title + " close", "dump windows"});
  ASSERT_EQ(R.iExitCode, 0) << R.output;

  EXPECT_EQ(ActionOf(R.output, "open pdmwindow"),
            (std::vector<std::string>{"> open pdmwindow", "  command started: KDNNewWindowCmd",
                                      "  command ended: KDNNewWindowCmd", "= ok: PDM window " + Title + " opened"}));
  EXPECT_EQ(ActionOf(R.output, "dump windows"),
            (std::vector<std::string>{"> dump windows", "  1. " + Title + " current 800x600",
                                      "  pdm 1. " + Title + " KDN_PDM_WINDOW_TYPE_REGULAR, 0 roots",
                                      "= ok: 1 window, 1 PDM window"}));
  // A new window shows an empty tree.
  EXPECT_EQ(ActionOf(R.output, "dump tree " + Title),
            (std::vector<std::string>{"> dump tree " + Title, "= ok: 0 roots, 0 nodes shown in " + Title.substr(1, Title.size() - 2)}));
  // The second window has become the current one, and the mark has left the first.
  EXPECT_EQ(ActionOf(R.output, "dump windows", 2),
            (std::vector<std::string>{"> dump windows", "  1. " + Title + " 800x600",
                                      "  2. " + Title + " current 800x600",
                                      "  pdm 1. " + Title + " KDN_PDM_WINDOW_TYPE_REGULAR, 0 roots",
                                      "  pdm 2. " + Title + " KDN_PDM_WINDOW_TYPE_REGULAR, 0 roots",
                                      "= ok: 2 windows, 2 PDM windows"}));
  // Closing the first leaves the second as it was; closing that one leaves
  // no window.
  EXPECT_EQ(ActionOf(R.output, "dump windows", 3),
            (std::vector<std::string>{"> dump windows", "  1. " + Title + " current 800x600",
                                      "  pdm 1. " + Title + " KDN_PDM_WINDOW_TYPE_REGULAR, 0 roots",
                                      "= ok: 1 window, 1 PDM window"}));
  // With nothing open the summary says "0 windows" and drops the count of PDM windows.
  EXPECT_EQ(ActionOf(R.output, "dump windows", 4), (std::vector<std::string>{"> dump windows", "= ok: 0 windows"}));
  EXPECT_TRUE(kdn_host_test::LinesStartingWith(R.output, {"  box "}).empty()) << R.output;
}

// Each case is a host run of its own, because a failing line ends in exit code 1. A newly opened
// window has no roots, so BIKE-100 is found in neither of the last two cases; the hidden window is
// nevertheless reported as hidden, which pins that this is checked before the node is looked up.
TEST_F(HostPdmWindows, LinesThatCannotBeCarriedOutFailTheRun) {
  const std::string Title = kTitle;
  struct Case {
    std::vector<std::string> lines;
    std::string failure;
  } Cases[] = {
      {{"dump tree Nowhere"}, "= FAILED: no window Nowhere is open"},
      {{"open pdmwindow", "select pdm " + Title + " BIKE-100"},
       "= FAILED: no node BIKE-100 as a root of " + Title.substr(1, Title.size() - 2)},
      {{"open pdmwindow", "window " + Title + " hide", "select pdm " + Title + " BIKE-100"},
       "= FAILED: " + Title.substr(1, Title.size() - 2) + " is hidden: the user cannot select in it"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.failure);
    const kdn_host_test::ProgramRun R = Run(c.lines);
    EXPECT_EQ(R.iExitCode, 1) << R.output;
    // Comparing the whole list also proves that the run reports one failure and no further ones.
    EXPECT_EQ(kdn_host_test::LinesStartingWith(R.output, {"= FAILED"}), (std::vector<std::string>{c.failure}))
        << R.output;
  }
}

// The application frame ends before the libraries unload: its session
// object logs out at the end of a session that logged in, when the schema
// asks for it, with a PDM window still open; a session that never logged in
// sends nothing.
TEST(HostPdmWindowsEnd, TheSessionsEndLogsOutOnlyAfterALoginWhenTheSchemaAsks) {
  struct Case {
    bool bAutoLogout;
    bool bLogin;
    // The lines expected from the store's dump; empty means that no session was ever created.
    std::vector<std::string> sessions;
  } Cases[] = {
      {true, true, {"session of demo on \"DemoDB\": ended or expired"}},
      {false, true, {"session of demo on \"DemoDB\": valid"}},
      {true, false, {}},
  };
  for (const Case& c : Cases) {
    // The trace shows the two flags as digits: "10" is the row with automatic logout on and no
    // login.
    SCOPED_TRACE(std::to_string(c.bAutoLogout) + std::to_string(c.bLogin));
    // A new store for each row, since a session left by an earlier row would show up in the next
    // dump.
    kdn_host_test::DemoStore Store;
    ASSERT_TRUE(Store.Seed(kdn_host_test::DemoStore::DemoFixture()));
    const std::string SchemaFile = Store.Root() + "/KDNSchema.xml";
    std::string Schema = kdn_host_test::ReadBytes(SchemaFile);
    const std::string Anchor = "    <sessionSettings>";
    const size_t iAt = Schema.find(Anchor);
    ASSERT_NE(iAt, std::string::npos);
    // The anchor includes its indentation, so the new element lands on a line of its own just
    // before the session settings. This must be written before the host runs.
    Schema.insert(iAt, std::string("    <autoLogoutAtShutdown value=\"") + (c.bAutoLogout ? "true" : "false") + "\"/>\n");
    kdn_test::WriteFile(SchemaFile, Schema);
    const std::string PasswordFile = Store.Root() + "/password.txt";
    kdn_test::WritePrivateFile(PasswordFile, "demo-Passw0rd");
    // Without a login the script still needs something to do; listing the windows sends the host
    // through a whole session and its end.
    std::vector<std::string> Lines = {"dump windows"};
    if (c.bLogin)
      Lines = {"command KDNLoginCmd", "dialog KDNLoginDialog set KDNLoginUser demo",
               "dialog KDNLoginDialog set KDNLoginPassword @" + PasswordFile,
               "dialog KDNLoginDialog set LoginDatabase DemoDB", "dialog KDNLoginDialog press OK", "open pdmwindow"};
    const kdn_host_test::ProgramRun R = Store.RunHost(Lines);
    ASSERT_EQ(R.iExitCode, 0) << R.output;
    EXPECT_EQ(kdn_host_test::LinesStartingWith(Store.Admin({"dump"}).output, {"session of "}), c.sessions);
  }
}

// Only the form of a line is tested, without store or host: "W" names no open window and still
// passes, as a missing window is an error of the run, not of the script.
TEST(HostPdmWindowsScript, PdmWindowLinesAreCheckedWhenTheScriptIsRead) {
  const struct {
    const char* pcText;
    const char* pcError;  // "" for a line that is right
  } Rows[] = {
      {"open pdmwindow\n", ""},
      {"select pdm W \"BIKE-100 A\" \"Part BOM\"\n", ""},
      {"window W close\n", ""},
      {"dump tree W\n", ""},
      {"dump windows\n", ""},
      {"open pdmwindow now\n", "line 1: usage: open pdmwindow"},
      {"select pdm W\n", "line 1: usage: select [more] pdm WINDOW NODE ..."},
      {"select tree W N\n", "line 1: usage: select [more] pdm WINDOW NODE ..."},
      {"dump tree\n", "line 1: usage: dump tree WINDOW"},
      {"dump tree A B\n", "line 1: usage: dump tree WINDOW"},
      {"window \"\" close\n", "line 1: usage: window NAME close"},
  };
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.pcText);
    // A new script and error text for each row, so that an earlier row's error cannot pass for
    // this one's.
    KDNHostScript Script;
    std::string Error;
    // An empty expected error means that Parse must succeed, and the next check then requires that
    // it left the error text empty.
    EXPECT_EQ(Script.Parse(r.pcText, &Error), !*r.pcError);
    EXPECT_EQ(Error, r.pcError);
    // Each of them makes the run an interactive session.
    if (!*r.pcError) EXPECT_TRUE(Script.IsInteractive());
  }
}

}  // namespace
