// End to end through real processes: the built host program runs a script
// that logs in, queries, expands a three-level structure, downloads its files,
// checks one out and in again and logs out, starting the built peer as its
// SOAP client and file-transfer program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::CannedPeer;
using kdn_host_test::LinesStartingWith;
using kdn_host_test::ReadBytes;

// The password of the script's login; it must appear nowhere.
const char* const kPassword = "Pa55-w0rd";

TEST(HostProcess, MainRoadAgainstThePeer) {
  CannedPeer Peer;
  // Every call must carry these credentials.
  Peer.SetControl(std::string("user = demo\npassword = ") + kPassword + "\n");
  const std::string Script = Peer.WriteScript({
      std::string("login demo ") + kPassword + " DEMO",
      "query CATProduct item_number=ASM-100",
      "expand item_number=ASM-100 \"CAD Structure\" 3",
      "download item_number=ASM-100",
      "checkout item_number=P-300",
      "checkin item_number=P-300",
      "logout",
  });
  const kdn_host_test::ProgramRun Run = Peer.RunHost(Script);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  const std::string XMap = Peer.ExchangeFolder();
  EXPECT_EQ(LinesStartingWith(Run.output, {"> ", "= ", "  information: ", "  warning: ", "  error: ", "kdn-host: "}),
            (std::vector<std::string>{
                "kdn-host: script " + Script,
                "> login demo ******** DEMO",
                "  information: Information from the PDM server: Welcome to the canned PDM",
                "= ok: logged in as demo to DEMO (server version 20.0.3)",
                "> query CATProduct item_number=ASM-100",
                "= ok: 1 object found: ASM-100",
                "> expand item_number=ASM-100 \"CAD Structure\" 3",
                "  warning: Warning from the PDM server: SUB-210 has a newer revision",
                "= ok: 6 objects and 5 relations read (3 levels); the structure below ASM-100 holds 6 objects",
                "> download item_number=ASM-100",
                "= ok: 6 files downloaded into " + XMap +
                    ": ASM-100.CATProduct, SUB-200.CATProduct, ASM-100.CATDrawing, P-300.CATPart, "
                    "SUB-210.CATProduct, P-310.CATPart",
                "> checkout item_number=P-300",
                "= ok: P-300 checked out; editing allowed",
                "> checkin item_number=P-300",
                "= ok: P-300 checked in; read-only",
                "> logout",
                "= ok: logged out",
                "kdn-host: 7 of 7 actions succeeded",
            }));

  // The requests in order, one download run for the whole structure.
  EXPECT_EQ(Peer.JournalActions(),
            (std::vector<std::string>{"Login", "GetPdmSessionInformation", "Query", "MultiExpand", "download",
                                      "CheckOut", "CheckIn", "Logout"}));
  // Every file of the structure, byte for byte as the server holds it.
  const std::vector<std::string> Files = {"ASM-100.CATDrawing", "ASM-100.CATProduct", "P-300.CATPart",
                                          "P-310.CATPart",      "SUB-200.CATProduct", "SUB-210.CATProduct"};
  for (const std::string& Name : Files) {
    SCOPED_TRACE(Name);
    const std::string Vault = ReadBytes(Peer.VaultFolder() + "/" + Name);
    ASSERT_FALSE(Vault.empty());
    EXPECT_TRUE(ReadBytes(XMap + "/" + Name) == Vault);
  }
  // The password is nowhere: not in what the user reads, not in a file the
  // session left, not in what the peer received outside the command line
  // (the journal masks it there and names any file that held it).
  EXPECT_EQ(Run.output.find(kPassword), std::string::npos);
  for (const std::string& Name : Peer.ExchangeFiles())
    EXPECT_EQ(ReadBytes(XMap + "/" + Name).find(kPassword), std::string::npos) << Name;
  for (const std::string& File : Peer.JournalFiles()) {
    const std::string Text = ReadBytes(File);
    EXPECT_EQ(Text.find(kPassword), std::string::npos) << File;
    EXPECT_EQ(Text.find("<secretSeen"), std::string::npos) << File;
  }
}

// The exit code tells a script that failed: a refused login through the
// program is 1, a script that cannot run is 2.
TEST(HostProcess, ExitCodes) {
  CannedPeer Peer;
  Peer.SetControl("[Login]\nfault = Wrong user or password\n");
  const std::string Output = Peer.Root() + "/work/output.txt";
  const std::string Host = kdn_host_test::HostProgram();
  EXPECT_EQ(Peer.RunHost(Peer.WriteScript({"login demo x DEMO", "logout"})).iExitCode, 1);
  EXPECT_EQ(kdn_host_test::RunProgram({Host, Peer.WriteScript({"logout please"})}, Output).iExitCode, 2);
  EXPECT_EQ(kdn_host_test::RunProgram({Host}, Output).iExitCode, 2);
  const kdn_host_test::ProgramRun Help = kdn_host_test::RunProgram({Host, "--help"}, Output);
  EXPECT_EQ(Help.iExitCode, 0);
  EXPECT_EQ(Help.output.rfind("usage: kdn-host [--verbose] SCRIPT\n", 0), 0u) << Help.output;
}

// A script that drives the session runs the program as an interactive
// session: the service actions set it up, the checks read its state, and a
// command class nobody offers ends the run. The session event publisher is
// made by class name from the user-interface library.
TEST(HostProcess, AnInteractiveSession) {
  CannedPeer Peer;
  const kdn_host_test::ProgramRun Run = Peer.RunHost(Peer.WriteScript(
      {"expect loggedout", "login demo Pa55-w0rd DEMO", "expect loggedin", "dump events", "logout",
       "expect loggedout", "command KDNHostNoSuchCmd 1", "expect loggedin"}));
  EXPECT_EQ(Run.iExitCode, 1) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"> ", "= FAILED", "kdn-host: "}),
            (std::vector<std::string>{"kdn-host: script " + Peer.Root() + "/work/test.kdn", "> expect loggedout",
                                      "> login demo ******** DEMO", "> expect loggedin", "> dump events",
                                      "> logout", "> expect loggedout", "> command KDNHostNoSuchCmd 1",
                                      "= FAILED: no command of the class KDNHostNoSuchCmd can be made",
                                      "kdn-host: 6 of 8 actions succeeded; stopped at line 13, 1 skipped"}))
      << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"  no session event publisher"}).size(), 0u) << Run.output;
  EXPECT_EQ(Peer.JournalActions(), (std::vector<std::string>{"Login", "GetPdmSessionInformation", "Logout"}));
}

// The session's internals go behind the verbose switch: without it the
// program prints what the user sees, and neither the libraries' trace nor
// the session events reach its output; "--verbose" and the script's
// "verbose on" print them, the same lines either way. A wrong switch line
// stops the script before anything runs.
TEST(HostProcess, TheInternalsGoBehindTheVerboseSwitch) {
  CannedPeer Peer;
  const std::string Host = kdn_host_test::HostProgram();
  const std::vector<std::string> Actions = {"login demo Pa55-w0rd DEMO", "expect loggedin", "logout"};
  const std::string Script = Peer.WriteScript(Actions);
  const kdn_host_test::ProgramRun Quiet = kdn_host_test::RunProgram({Host, Script}, Script + ".quiet");
  const kdn_host_test::ProgramRun Verbose = kdn_host_test::RunProgram({Host, "--verbose", Script}, Script + ".verbose");
  std::vector<std::string> Lines = {"verbose on"};
  Lines.insert(Lines.end(), Actions.begin(), Actions.end());
  const std::string Switched = Peer.WriteScript(Lines, "switched.kdn");
  const kdn_host_test::ProgramRun ByLine = kdn_host_test::RunProgram({Host, Switched}, Switched + ".output");
  for (const kdn_host_test::ProgramRun* pRun : {&Quiet, &Verbose, &ByLine})
    EXPECT_EQ(pRun->iExitCode, 0) << pRun->output;
  const std::vector<std::string> Internals = {"debug off", "  dialog built: KDNInfoListDialog",
                                              "  event: KDNSessionStateNotif::LoginExpired"};
  for (const std::string& Line : Internals) {
    EXPECT_EQ(Quiet.output.find(Line), std::string::npos) << Line << "\n" << Quiet.output;
    EXPECT_NE(Verbose.output.find(Line), std::string::npos) << Line << "\n" << Verbose.output;
  }
  // What the user reads is the same with and without the internals.
  const std::vector<std::string> Read = {"> ", "= ", "kdn-host: "};
  EXPECT_EQ(LinesStartingWith(Quiet.output, Read).size(), 8u) << Quiet.output;
  EXPECT_EQ(LinesStartingWith(Verbose.output, Read), LinesStartingWith(Quiet.output, Read)) << Verbose.output;
  EXPECT_EQ(kdn_host_test::ReplacedAll(kdn_host_test::ReplacedAll(ByLine.output, "  verbose on\n", ""), Switched, Script),
            Verbose.output);
  for (const auto& Wrong : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"verbose loud", "logout"}, "line 2: usage: verbose on|off"},
           {{"logout", "verbose on"}, "line 3: \"verbose\" must come before the first action"},
           {{"attempt verbose on"}, "line 2: usage: attempt ACTION ... (an action, which may fail)"}}) {
    const std::string Bad = Peer.WriteScript({}, "bad.kdn");
    std::string Text = "verbose off\n";
    for (const std::string& Line : Wrong.first) Text += Line + "\n";
    kdn_test::WriteFile(Bad, Text);
    const kdn_host_test::ProgramRun Run = kdn_host_test::RunProgram({Host, Bad}, Bad + ".output");
    EXPECT_EQ(Run.iExitCode, 2) << Run.output;
    EXPECT_NE(Run.output.find(Wrong.second), std::string::npos) << Run.output;
  }
}

}  // namespace
