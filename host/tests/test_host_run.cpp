// The host program against the canned peer: what a user reads of a failed
// action, the stop at the first failure and the exit codes, and a script that
// cannot run. (The program runs as a process: the test support's fakes of the
// node model must not stand in for the real one.)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHost.h"
#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::CannedPeer;
using kdn_host_test::LinesStartingWith;

const char* const kLogin = "login demo Pa55-w0rd DEMO";

int RunScript(const CannedPeer& Peer, const std::string& iPath, std::string* pOutput) {
  const kdn_host_test::ProgramRun Run = Peer.RunHost(iPath);
  *pOutput = Run.output;
  return Run.iExitCode;
}

// A failed action prints its user message, ends the run (the rest is
// skipped and not sent) and makes the exit code 1; what succeeded before it
// stays reported.
TEST(HostRun, TheFirstFailureEndsTheRun) {
  struct Row {
    const char* pcName;
    const char* pcControl;
    std::vector<std::string> Actions;
    std::vector<std::string> Reported;  // "> " and "= " lines
    const char* pcLast;
    std::vector<std::string> Calls;  // the peer's journal
  } Rows[] = {
      {"the login refused",
       "[Login]\nfault = Wrong user or password\n",
       {kLogin, "query CATProduct item_number=ASM-100", "logout"},
       {"> login demo ******** DEMO",
        "= FAILED: Login failed: Wrong user or password"},
       "kdn-host: 0 of 3 actions succeeded; stopped at line 7, 2 skipped",
       {"Login"}},
      {"an object the session does not know",
       "",
       {kLogin, "checkout item_number=P-300", "logout"},
       {"> login demo ******** DEMO", "= ok: logged in as demo to DEMO (server version 20.0.3)",
        "> checkout item_number=P-300",
        "= FAILED: the session knows no object with item_number=P-300 (query or expand it first)"},
       "kdn-host: 1 of 3 actions succeeded; stopped at line 8, 1 skipped",
       {"Login", "GetPdmSessionInformation"}},
      {"the check-out refused by the server",
       "[CheckOut]\nerror = P-300 is locked by alice\n",
       {kLogin, "query CATProduct item_number=ASM-100", "expand K-ASM \"CAD Structure\" 2", "checkout K-P300"},
       {"> login demo ******** DEMO", "= ok: logged in as demo to DEMO (server version 20.0.3)",
        "> query CATProduct item_number=ASM-100", "= ok: 1 object found: ASM-100",
        "> expand K-ASM \"CAD Structure\" 2",
        "= ok: 6 objects and 5 relations read (2 levels); the structure below ASM-100 holds 6 objects",
        "> checkout K-P300",
        "= FAILED: The SOAP client program failed (P-300 is locked by alice) with the exit code -1."},
       "kdn-host: 3 of 4 actions succeeded; stopped at line 10",
       {"Login", "GetPdmSessionInformation", "Query", "MultiExpand", "CheckOut"}},
      {"a relation the schema does not define",
       "",
       {kLogin, "query CATProduct", "expand K-ASM \"Part BOM\"", "logout"},
       {"> login demo ******** DEMO", "= ok: logged in as demo to DEMO (server version 20.0.3)",
        "> query CATProduct", "= ok: 1 object found: ASM-100", "> expand K-ASM \"Part BOM\"",
        "= FAILED: the schema defines no relation \"Part BOM\" to expand"},
       "kdn-host: 2 of 4 actions succeeded; stopped at line 9, 1 skipped",
       {"Login", "GetPdmSessionInformation", "Query"}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    CannedPeer Peer;
    Peer.SetControl(r.pcControl);
    std::string Output;
    EXPECT_EQ(RunScript(Peer, Peer.WriteScript(r.Actions), &Output), KDNHost::kActionFailed) << Output;
    EXPECT_EQ(LinesStartingWith(Output, {"> ", "= "}), r.Reported) << Output;
    const std::vector<std::string> Last = LinesStartingWith(Output, {"kdn-host: "});
    ASSERT_FALSE(Last.empty());
    EXPECT_EQ(Last.back(), r.pcLast);
    EXPECT_EQ(Peer.JournalActions(), r.Calls);
    EXPECT_EQ(Output.find("Pa55-w0rd"), std::string::npos);
  }
}

// A line that expects its action to fail goes on when it fails, so that a
// failure road can look at what the failure left; one whose action succeeds
// stops the run as a failure does.
TEST(HostRun, AnExpectedFailureGoesOnAndAnUnexpectedSuccessStops) {
  CannedPeer Peer;
  Peer.SetControl("[CheckOut]\nerror = P-300 is locked by alice\n");
  std::string Output;
  EXPECT_EQ(RunScript(Peer,
                      Peer.WriteScript({kLogin, "query CATProduct item_number=ASM-100", "expand K-ASM \"CAD Structure\" 2",
                                        "fails checkout K-P300", "fails checkin K-P300", "fails logout",
                                        "query CATProduct"}),
                      &Output),
            KDNHost::kActionFailed)
      << Output;
  const std::vector<std::string> Reported =
      LinesStartingWith(Output, {"> fails", "= failed", "= FAILED", "kdn-host: 5", "kdn-host: stopped"});
  EXPECT_EQ(Reported, (std::vector<std::string>{
                          "> fails checkout K-P300",
                          "= failed as expected: The SOAP client program failed (P-300 is locked by alice) with the "
                          "exit code -1.",
                          // Not checked out, so not checked in either.
                          "> fails checkin K-P300",
                          "= failed as expected: P-300 was not checked in: it was not checked out to you",
                          "> fails logout", "= FAILED: expected to fail, but it succeeded: logged out",
                          "kdn-host: 5 of 7 actions succeeded; stopped at line 12, 1 skipped"}))
      << Output;
  EXPECT_EQ(Peer.JournalActions(),
            (std::vector<std::string>{"Login", "GetPdmSessionInformation", "Query", "MultiExpand", "CheckOut", "CheckIn",
                                      "Logout"}));
}

// A script that cannot run sends nothing and exits with 2: a wrong line, a
// script that is not there, a schema that cannot be read.
TEST(HostRun, AScriptThatCannotRunSendsNothing) {
  CannedPeer Peer;
  std::string Output;
  const std::string Wrong = Peer.WriteScript({kLogin, "expand K-ASM \"CAD Structure\" 0"});
  EXPECT_EQ(RunScript(Peer, Wrong, &Output), KDNHost::kNotRun);
  EXPECT_EQ(Output, "kdn-host: " + Wrong + ": line 8: the number of levels must be a whole number from 1 to 99\n");

  EXPECT_EQ(RunScript(Peer, Peer.Root() + "/work/none.kdn", &Output), KDNHost::kNotRun);
  EXPECT_EQ(Output, "kdn-host: cannot read the script " + Peer.Root() + "/work/none.kdn\n");
  EXPECT_EQ(RunScript(Peer, Peer.Root() + "/work", &Output), KDNHost::kNotRun);

  kdn_test::WriteFile(Peer.Root() + "/work/no-schema.kdn", "schema " + Peer.Root() + "/work/missing.xml\n" + kLogin);
  EXPECT_EQ(RunScript(Peer, Peer.Root() + "/work/no-schema.kdn", &Output), KDNHost::kNotRun);
  EXPECT_NE(Output.find("kdn-host: the session could not start: "), std::string::npos) << Output;
  EXPECT_EQ(Output.find("> login"), std::string::npos) << Output;
  EXPECT_TRUE(Peer.JournalActions().empty());

  // A damaged schema file, and one whose schema lacks a value it must give:
  // the user reads which file and why, in words, without a catalogue key or
  // a source file of the program.
  const std::string Damaged = Peer.Root() + "/work/damaged.xml";
  kdn_test::WriteFile(Damaged, "<KDNSchemata><KDNSchema system=\"Aras\" customization=\"Std\"><form name=\"Login\"\n");
  const std::string Unnamed = Peer.Root() + "/work/unnamed.xml";
  kdn_test::WriteFile(Unnamed, "<KDNSchemata><KDNSchema system=\"Aras\"/></KDNSchemata>\n");
  const struct {
    std::string Schema;
    std::string Shown;
  } damaged[] = {
      {Damaged, "kdn-host: the session could not start: The XML file \"" + Damaged +
                    "\" is damaged and cannot be read: "},
      {Unnamed, "kdn-host: the session could not start: The schema file could not be read: "},
  };
  for (const auto& row : damaged) {
    SCOPED_TRACE(row.Schema);
    kdn_test::WriteFile(Peer.Root() + "/work/damaged.kdn", "schema " + row.Schema + "\n" + kLogin);
    EXPECT_EQ(RunScript(Peer, Peer.Root() + "/work/damaged.kdn", &Output), KDNHost::kNotRun);
    EXPECT_NE(Output.find(row.Shown), std::string::npos) << Output;
    EXPECT_EQ(Output.find("CATXMLParser"), std::string::npos) << Output;
    EXPECT_EQ(Output.find(".cpp"), std::string::npos) << Output;
    EXPECT_EQ(Output.find("> login"), std::string::npos) << Output;
  }
  EXPECT_TRUE(Peer.JournalActions().empty());
}

// A password taken from the environment reaches the server (the peer accepts
// only the right credentials); without the setting nothing is sent. An empty
// password is sent as the login form sends it.
TEST(HostRun, PasswordFromTheEnvironment) {
  CannedPeer Peer;
  Peer.SetControl("user = demo\npassword = Pa55-w0rd\n");
  const std::string Script = Peer.WriteScript({"login demo env:KDN_HOST_TEST_PASSWORD DEMO", "logout"});
  kdn_test::EnvGuard Env;
  Env.Unset("KDN_HOST_TEST_PASSWORD");
  std::string Output;
  EXPECT_EQ(RunScript(Peer, Script, &Output), KDNHost::kActionFailed);
  EXPECT_EQ(LinesStartingWith(Output, {"= "}),
            std::vector<std::string>{"= FAILED: the environment setting KDN_HOST_TEST_PASSWORD holds no password"});
  EXPECT_TRUE(Peer.JournalActions().empty());

  Env.Set("KDN_HOST_TEST_PASSWORD", "Pa55-w0rd");
  EXPECT_EQ(RunScript(Peer, Script, &Output), KDNHost::kSucceeded) << Output;
  EXPECT_EQ(LinesStartingWith(Output, {"> login"}),
            std::vector<std::string>{"> login demo env:KDN_HOST_TEST_PASSWORD DEMO"});
  EXPECT_EQ(Peer.JournalActions(), (std::vector<std::string>{"Login", "GetPdmSessionInformation", "Logout"}));
  EXPECT_EQ(Output.find("Pa55-w0rd"), std::string::npos);

  // An empty password goes as the login form sends it.
  Peer.SetControl("user = demo\npassword = <empty string>\n");
  EXPECT_EQ(RunScript(Peer, Peer.WriteScript({"login demo \"\" DEMO"}, "empty.kdn"), &Output), KDNHost::kSucceeded)
      << Output;
}

}  // namespace
