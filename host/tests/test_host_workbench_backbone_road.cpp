// The external road through the backbone bus: the host serves a logged-in
// session with its receiver declared on the bus; the sender, a program of
// its own, hands it "KDNToCatiaCmd" with options and the structure file the
// listener wrote; the bike loads as the query dialog's load brings it, the
// sender prints the receiver's answer and ends with 0. A file outside the
// listener's folder, an unknown command and a load that fails are answered
// with failures.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;

TEST(HostBackboneRoad, TheSenderLoadsTheStructureIntoTheServedSession) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  const std::string Password = Store.PasswordFile();
  const std::string Bus = Store.Root() + "/bus";
  const std::string Listener = Store.Root() + "/listener";
  ASSERT_EQ(0, ::mkdir(Listener.c_str(), 0700));
  kdn_test::EnvGuard Env;
  Env.Set("KDN_BACKBONE_BUS", Bus.c_str());
  Env.Set("KDN_LISTENER_KDNXMAP", Listener.c_str());
  kdn_test::WriteFile(Listener + "/KdnToCatia.xml", "<structure key=\"DEMO-P100\" mode=\"AsSaved\"/>");
  kdn_test::WriteFile(Store.Root() + "/KdnToCatia.xml", "<structure key=\"DEMO-P100\" mode=\"AsSaved\"/>");

  std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(Password);
  // The site prompts internal errors: the failed load with drawings below
  // shows its box while the session serves, and the serving action is judged
  // by it; the script goes on.
  Lines.insert(Lines.end(), {"attempt serve 120", "dump product", "dump state"});
  kdn_host_test::ProgramRun Host;
  kdn_host_test::JoinedThread Serving([&] { Host = Store.RunHost(Lines); });
  // Serving once logged in.
  const std::string HostOutput = Store.Root() + "/output.txt";
  auto Serving_ = [&] { return kdn_host_test::ReadBytes(HostOutput).find("  serving: ") != std::string::npos; };
  for (int i = 0; i < 600 && !Serving_(); ++i) ::usleep(50 * 1000);
  const bool bServing = Serving_() && ::access((Bus + "/KDNBackboneReceiver.sock").c_str(), F_OK) == 0;
  EXPECT_TRUE(bServing);

  const std::string Sender = kdn_host_test::ProgramDir() + "/KDNSender";
  const std::string Out = Store.Root() + "/sender.txt";
  ASSERT_EQ(Store.Admin({"inject", "GetPdmStructureForToCatia#1", "fault = Transfer finished"}).iExitCode, 0);
  struct Row {
    std::vector<std::string> arguments;
    int exitCode;
    std::string line;
    // The listener's file for the row (empty: the structure).
    std::string document = std::string();
  };
  std::string Attributes = "<structure";
  for (int i = 0; i < 100000; ++i) Attributes += " a" + std::to_string(i) + "=\"v\"";
  const std::string Structure = "<structure key=\"DEMO-P100\" mode=\"AsSaved\"/>";
  const Row Rows[] = {
      {{"KDNToCatiaCmd|LoadWithDrawing", Store.Root() + "/KdnToCatia.xml"}, 4,
       "KDN: KDNToCatiaCmd|LoadWithDrawing failed: the structure file does not lie in the listener's folder"},
      // Documents the structure request refuses before anything parses
      // them, and before anything is asked of the server: with a document
      // type, with a NUL (nothing after it would be loaded), with an element
      // of 100,000 attributes.
      {{"KDNToCatiaCmd", Listener + "/KdnToCatia.xml"}, 4,
       "KDN: KDNToCatiaCmd failed: The structure document is refused: it holds a document type.",
       "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>"},
      {{"KDNToCatiaCmd", Listener + "/KdnToCatia.xml"}, 4,
       "KDN: KDNToCatiaCmd failed: The structure document is refused: it holds a NUL character.",
       std::string("<structure key=\"DEMO-P100\"/>\0<structure key=\"X\"/>", 49)},
      {{"KDNToCatiaCmd", Listener + "/KdnToCatia.xml"}, 4,
       "KDN: KDNToCatiaCmd failed: The structure document is refused: an element has more than 256 attributes.",
       Attributes + "/>"},
      {{"KDNOpenEverything", Listener + "/KdnToCatia.xml"}, 4,
       "KDN: KDNOpenEverything failed: the command is not known"},
      // The server's fault ends as the answer's text does: the outcome is
      // the answer's field of its own.
      {{"KDNToCatiaCmd", Listener + "/KdnToCatia.xml"}, 4, "Transfer finished"},
      // The store names no drawing relation: a load with drawings fails, and
      // the sender learns it.
      {{"KDNToCatiaCmd|LoadWithDrawing", Listener + "/KdnToCatia.xml"}, 4,
       "KDN: KDNToCatiaCmd|LoadWithDrawing failed: "},
      {{"KDNToCatiaCmd|UseAmlAttributes = true", Listener + "/KdnToCatia.xml"}, 0,
       "KDN: KDNToCatiaCmd|UseAmlAttributes = true finished"},
      // The later of two values wins; a key in another case and a value
      // neither "true" nor "false" pass no attribute; a flag counts only as
      // the whole item (with drawings the load above failed).
      {{"KDNToCatiaCmd|UseAmlAttributes=false|UseAmlAttributes=TRUE", Listener + "/KdnToCatia.xml"}, 0,
       "KDN: KDNToCatiaCmd|UseAmlAttributes=false|UseAmlAttributes=TRUE finished"},
      {{"KDNToCatiaCmd|useamlattributes=false| LoadWithDrawing|LoadWithDrawing=true", Listener + "/KdnToCatia.xml"}, 0,
       "KDN: KDNToCatiaCmd|useamlattributes=false| LoadWithDrawing|LoadWithDrawing=true finished"},
      {{"KDNToCatiaCmd|UseAmlAttributes=yes", Listener + "/KdnToCatia.xml"}, 0,
       "KDN: KDNToCatiaCmd|UseAmlAttributes=yes finished"},
      // "false" in any letter case passes the attribute as "false".
      {{"KDNToCatiaCmd|UseAmlAttributes= False ", Listener + "/KdnToCatia.xml"}, 0,
       "KDN: KDNToCatiaCmd|UseAmlAttributes= False  finished"},
      // With links the skeleton the tube is built on comes along.
      {{"KDNToCatiaCmd|LoadWithLinks", Listener + "/KdnToCatia.xml"}, 0,
       "KDN: KDNToCatiaCmd|LoadWithLinks finished"},
  };
  for (const Row& Case : Rows) {
    if (!bServing) break;
    kdn_test::WriteFile(Listener + "/KdnToCatia.xml", Case.document.empty() ? Structure : Case.document);
    std::vector<std::string> Arguments = {Sender};
    Arguments.insert(Arguments.end(), Case.arguments.begin(), Case.arguments.end());
    const kdn_host_test::ProgramRun Run = kdn_host_test::RunProgram(Arguments, Out);
    EXPECT_EQ(Case.exitCode, Run.iExitCode) << Run.output;
    EXPECT_NE(Run.output.find(Case.line), std::string::npos) << Run.output;
  }
  // Told to stop, the host goes on with its script.
  for (const auto& Program : kdn_host_test::HostRuns())
    if (Program.second == Store.Root() + "/script.kdn") ::kill(Program.first, SIGTERM);
  Serving.join();
  ASSERT_EQ(Host.iExitCode, 0) << Host.output;
  EXPECT_NE(Host.output.find("served the session until told to stop"), std::string::npos) << Host.output;
  // Only the load with links brought the linked skeleton.
  EXPECT_NE(kdn_host_test::ReadBytes(Store.Root() + "/xmap/KDNDownloadedFiles.xml").find("Skeleton.CATPart"),
            std::string::npos);
  // The listener's file stays where it was; the load used a copy.
  EXPECT_EQ(0, ::access((Listener + "/KdnToCatia.xml").c_str(), F_OK));
  const std::vector<std::string> Tree = ActionOf(Host.output, "dump product");
  EXPECT_EQ(Tree.size(), 18u) << Host.output;
  EXPECT_EQ(ActionOf(Host.output, "dump state").back(), "= ok: clean state") << Host.output;
  // The structure request carried the document and the attribute.
  const std::string Requests = Store.Admin({"journal"}).output;
  EXPECT_NE(Requests.find("<pdmStructure><structure key=\"DEMO-P100\" mode=\"AsSaved\"/></pdmStructure>"),
            std::string::npos)
      << Requests;
  // The attribute twice, "true" both times: the row with a blank and the row
  // whose later value wins.
  size_t iTrue = 0;
  for (size_t iAt = Requests.find("UseAmlAttributes=\"true\""); iAt != std::string::npos;
       iAt = Requests.find("UseAmlAttributes=\"true\"", iAt + 1))
    ++iTrue;
  EXPECT_EQ(iTrue, 2u) << Requests;
  // "false" once: from the row that asks for it alone, not from the key in
  // another case.
  const size_t iFalse = Requests.find("UseAmlAttributes=\"false\"");
  EXPECT_NE(iFalse, std::string::npos) << Requests;
  if (iFalse != std::string::npos)
    EXPECT_EQ(Requests.find("UseAmlAttributes=\"false\"", iFalse + 1), std::string::npos) << Requests;
  EXPECT_EQ(Requests.find("useamlattributes"), std::string::npos) << Requests;
  // None of the refused documents reached the server.
  EXPECT_EQ(Requests.find("&e;"), std::string::npos);
  EXPECT_EQ(Requests.find("key=\"X\""), std::string::npos);
  EXPECT_EQ(Requests.find(" a99999="), std::string::npos);
}

// A request that comes while an asynchronous PDM request runs is refused with
// a message, never run beside it: the sender learns why and ends with 4,
// nothing is loaded; once the request is cancelled the state is clean.
TEST(HostBackboneRoad, ARequestWhileAnAsynchronousRequestRunsIsRefused) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  ASSERT_EQ(Store.Admin({"inject", "Query", "delay = forever"}).iExitCode, 0);
  const std::string Password = Store.PasswordFile();
  const std::string Bus = Store.Root() + "/bus", Listener = Store.Root() + "/listener";
  ASSERT_EQ(0, ::mkdir(Listener.c_str(), 0700));
  kdn_test::EnvGuard Env;
  Env.Set("KDN_BACKBONE_BUS", Bus.c_str());
  Env.Set("KDN_LISTENER_KDNXMAP", Listener.c_str());
  kdn_test::WriteFile(Listener + "/KdnToCatia.xml", "<structure key=\"DEMO-P100\" mode=\"AsSaved\"/>");
  std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(Password);
  Lines.insert(Lines.end(),
               {"command KDNHostAsyncQueryCmd", "serve 120", "cancel async", "attempt dump product", "dump state"});
  kdn_host_test::ProgramRun Host;
  kdn_host_test::JoinedThread Serving([&] { Host = Store.RunHost(Lines); });
  auto Serves = [&] {
    return kdn_host_test::ReadBytes(Store.Root() + "/output.txt").find("  serving: ") != std::string::npos;
  };
  for (int i = 0; i < 600 && !Serves(); ++i) ::usleep(50 * 1000);
  EXPECT_TRUE(Serves());
  if (Serves()) {
    const kdn_host_test::ProgramRun Run = kdn_host_test::RunProgram(
        {kdn_host_test::ProgramDir() + "/KDNSender", "KDNToCatiaCmd", Listener + "/KdnToCatia.xml"},
        Store.Root() + "/sender.txt");
    EXPECT_EQ(4, Run.iExitCode) << Run.output;
    EXPECT_NE(Run.output.find("KDN: KDNToCatiaCmd failed: A PDM request is still running in the background. Please "
                              "wait until it has finished."),
              std::string::npos)
        << Run.output;
  }
  for (const auto& Program : kdn_host_test::HostRuns())
    if (Program.second == Store.Root() + "/script.kdn") ::kill(Program.first, SIGTERM);
  Serving.join();
  ASSERT_EQ(Host.iExitCode, 0) << Host.output;
  EXPECT_EQ(ActionOf(Host.output, "attempt dump product").back(),
            "= ok: attempted, it failed: there is no current window with a document")
      << Host.output;
  EXPECT_EQ(ActionOf(Host.output, "dump state").back(), "= ok: clean state") << Host.output;
  EXPECT_EQ(Store.Admin({"journal"}).output.find("GetPdmStructureForToCatia"), std::string::npos);
}

}  // namespace

namespace {

// A program of the test's, started with its output into a file.
class Started {
 public:
  Started(const std::vector<std::string>& iArguments, const std::string& iOutput) : m_Output(iOutput) {
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, 1, iOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&Actions, 1, 2);
    std::vector<char*> Argv;
    for (const std::string& Argument : iArguments) Argv.push_back(const_cast<char*>(Argument.c_str()));
    Argv.push_back(nullptr);
    if (posix_spawn(&m_Pid, Argv[0], &Actions, nullptr, Argv.data(), environ) != 0) m_Pid = 0;
    posix_spawn_file_actions_destroy(&Actions);
  }
  ~Started() { Stop(); }
  // SIGTERM, then the exit code (-1 when it did not end by itself).
  int Stop() {
    if (m_Pid <= 0) return m_iExitCode;
    ::kill(m_Pid, SIGTERM);
    int iStatus = 0;
    while (waitpid(m_Pid, &iStatus, 0) < 0 && errno == EINTR) {
    }
    m_Pid = 0;
    m_iExitCode = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
    return m_iExitCode;
  }
  std::string Output() const { return kdn_host_test::ReadBytes(m_Output); }
  bool WaitFor(const std::string& iText) const {
    for (int i = 0; i < 600; ++i) {
      if (Output().find(iText) != std::string::npos) return true;
      ::usleep(50 * 1000);
    }
    return false;
  }

 private:
  std::string m_Output;
  pid_t m_Pid = 0;
  int m_iExitCode = -1;
};

// The external road whole: a WebSocket client that is no program of ours
// hands the listener a command and the structure; the listener writes the
// exchange file for the user alone and starts the launcher, which runs the
// sender into the served session; the bike loads and the result is the
// reason of the close. Then what the listener refuses, each closed with its
// reason or refused at the upgrade, nothing started.
TEST(HostBackboneRoad, TheListenerHandsAWebSocketClientsStructureToTheSession) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  const std::string Root = Store.Root();
  const std::string Bus = Root + "/bus", Listener = Root + "/listener";
  ASSERT_EQ(0, ::mkdir(Listener.c_str(), 0700));
  ASSERT_EQ(0, ::mkdir((Root + "/catia").c_str(), 0700));
  std::filesystem::create_directories(Root + "/catia/win_b64/code/bin");
  std::filesystem::create_symlink(kdn_host_test::ProgramDir() + "/CATSTART", Root + "/catia/win_b64/code/bin/CATSTART");
  kdn_test::WriteFile(Root + "/env.txt", "CATIA environment\n");
  const int iPort = 20000 + static_cast<int>(::getpid() % 20000);
  // The read time-out leaves room for the 15 MiB document on a loaded
  // machine; the client that sends nothing still meets it.
  kdn_test::WriteFile(Root + "/KdnListenerService.cfg",
                      "# the test's listener\nLOG_LEVEL = INFO\nLOG_DIR = " + Root + "\nPORT = " +
                          std::to_string(iPort) + "\nCATIA_DIR = " + Root + "/catia\nCATIA_ENV_FILE = " + Root +
                          "/env.txt\nKDN_XMAP = " + Listener +
                          "\nALLOWED_ORIGINS = http://pdm.example\nHANDSHAKE_TIMEOUT = 2\nREAD_TIMEOUT = 6\n");
  // The exchange folder is set once, in the listener's configuration: the
  // session learns it from the listener.
  kdn_test::EnvGuard Env;
  Env.Set("KDN_BACKBONE_BUS", Bus.c_str());
  Env.Unset("KDN_LISTENER_KDNXMAP");
  Env.Set("KDN_LISTENER_CONFIG_FILE", (Root + "/KdnListenerService.cfg").c_str());

  std::vector<std::string> Lines = kdn_host_test::DemoLoggedIn(Store.PasswordFile());
  // The documents the session refuses show their error while it serves.
  Lines.insert(Lines.end(), {"attempt serve 120", "dump product", "dump state"});
  kdn_host_test::ProgramRun Host;
  kdn_host_test::JoinedThread Serving([&] { Host = Store.RunHost(Lines); });
  auto HostServes = [&] { return kdn_host_test::ReadBytes(Root + "/output.txt").find("  serving: ") != std::string::npos; };
  for (int i = 0; i < 600 && !HostServes(); ++i) ::usleep(50 * 1000);
  Started ListenerProgram({kdn_host_test::ProgramDir() + "/KDNListenerService"}, Root + "/listener.txt");
  const bool bReady = HostServes() && ListenerProgram.WaitFor("Listening on 127.0.0.1");
  EXPECT_TRUE(bReady) << ListenerProgram.Output();

  const std::string Client = kdn_test::SourceDir() + "/host/tests/fixtures/listener/kdn_ws_client.py";
  const std::string Uri = "ws://127.0.0.1:" + std::to_string(iPort) + "/";
  kdn_test::WriteFile(Root + "/bike.xml", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                          "<structure key=\"DEMO-P100\" mode=\"AsSaved\"/>");
  kdn_test::WriteFile(Root + "/dtd.xml", "<!DOCTYPE s [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><s>&e;</s>");
  kdn_test::WriteFile(Root + "/huge.xml", std::string(16 * 1024 * 1024 + 1, 'a'));
  kdn_test::WriteFile(Root + "/nul.xml", std::string("<structure key=\"DEMO-P100\"/>\0<structure key=\"X\"/>", 49));
  std::string Attributes = "<structure key=\"DEMO-P100\"";
  for (int i = 0; i < 100000; ++i) Attributes += " a" + std::to_string(i) + "=\"v\"";
  kdn_test::WriteFile(Root + "/attributes.xml", Attributes + "/>");
  std::string Deep;
  for (int i = 0; i < 300; ++i) Deep += "<n>";
  for (int i = 0; i < 300; ++i) Deep += "</n>";
  kdn_test::WriteFile(Root + "/deep.xml", Deep);
  kdn_test::WriteFile(Root + "/two.xml", "<structure key=\"DEMO-P100\"/><structure key=\"DEMO-P110\"/>");
  kdn_test::WriteFile(Root + "/word.xml", "hello");
  kdn_test::WriteFile(Root + "/long.xml", "<structure key=\"" + std::string(15 * 1024 * 1024, 'x') + "\"/>");
  struct Row {
    const char* what;
    std::string command, document, origin, mode, ends;
  };
  const Row Rows[] = {
      {"an origin not allowed", "KDNToCatiaCmd", "bike.xml", "http://evil.example", "", "refused 403"},
      {"a command with a blank", "KDNToCatiaCmd|UseAmlAttributes = true", "bike.xml", "", "",
       "closed 1000 FAILED: Command refused"},
      {"a command with a quote", "KDNToCatiaCmd\"|x", "bike.xml", "", "", "closed 1000 FAILED: Command refused"},
      {"a structure with a document type", "KDNToCatiaCmd", "dtd.xml", "", "",
       "closed 1000 FAILED: The structure document is refused: it holds a document type."},
      {"a structure with a NUL", "KDNToCatiaCmd", "nul.xml", "", "",
       "closed 1000 FAILED: the structure document holds a NUL character"},
      {"an element of 100,000 attributes", "KDNToCatiaCmd", "attributes.xml", "", "",
       "closed 1000 FAILED: The structure document is refused: an element has more than 256 attributes."},
      {"elements 300 deep", "KDNToCatiaCmd", "deep.xml", "", "",
       "closed 1000 FAILED: The structure document is refused: its elements nest deeper than the parser's limit of "
       "256 levels."},
      {"an attribute of 15 MiB", "KDNToCatiaCmd", "long.xml", "", "",
       "closed 1000 FAILED: The structure document is refused: an attribute value is longer than the parser's limit "
       "of 10,000,000 bytes."},
      {"two root elements", "KDNToCatiaCmd", "two.xml", "", "",
       "closed 1000 FAILED: The structure document is refused: it holds 2 elements side by side; it must be one "
       "element."},
      {"a word", "KDNToCatiaCmd", "word.xml", "", "",
       "closed 1000 FAILED: The structure document is refused: it holds text outside its element; it must be one "
       "element."},
      {"a client that sends nothing", "", "bike.xml", "", "idle", "closed 10"},
      {"16 MiB and one byte", "KDNToCatiaCmd", "huge.xml", "", "", "closed 1009"},
      // With a byte-order mark and a declaration, which are taken away.
      {"the structure", "KDNToCatiaCmd|UseAmlAttributes=true", "bike.xml", "http://pdm.example", "",
       "closed 1000 OK"},
  };
  for (const Row& Case : Rows) {
    if (!bReady) break;
    const kdn_host_test::ProgramRun Run = kdn_host_test::RunProgram(
        {"/usr/bin/python3", Client, Uri, Case.command, Root + "/" + Case.document, Case.origin, Case.mode},
        Root + "/client.txt");
    EXPECT_EQ(Run.output.rfind(Case.ends, 0), 0u) << Case.what << ": " << Run.output;
    // A document the session refused does not stay in the listener's folder.
    if (Case.ends.find("The structure document is refused: ") != std::string::npos)
      EXPECT_NE(0, ::access((Listener + "/KdnToCatia.xml").c_str(), F_OK)) << Case.what;
  }
  // The exchange file is the user's alone.
  struct stat Stat;
  ASSERT_EQ(0, ::stat((Listener + "/KdnToCatia.xml").c_str(), &Stat));
  EXPECT_EQ(0600u, Stat.st_mode & 0777u);
  EXPECT_EQ(0, ListenerProgram.Stop()) << ListenerProgram.Output();
  const std::string Log = ListenerProgram.Output();
  EXPECT_NE(Log.find("refused: origin http://evil.example not allowed"), std::string::npos) << Log;
  EXPECT_NE(Log.find("Cleanup finished ... shutting down"), std::string::npos) << Log;
  for (const auto& Program : kdn_host_test::HostRuns())
    if (Program.second == Root + "/script.kdn") ::kill(Program.first, SIGTERM);
  Serving.join();
  ASSERT_EQ(Host.iExitCode, 0) << Host.output;
  EXPECT_EQ(ActionOf(Host.output, "dump product").size(), 18u) << Host.output;
  EXPECT_EQ(ActionOf(Host.output, "dump state").back(), "= ok: clean state") << Host.output;
  // The server got the element without the mark and the declaration, and
  // none of the refused documents; the listener wrote the exchange file as
  // a text file, its line end a carriage return and a line feed.
  const std::string Requests = Store.Admin({"journal"}).output;
  EXPECT_NE(Requests.find("<pdmStructure>\r\n<structure key=\"DEMO-P100\" mode=\"AsSaved\"/></pdmStructure>"),
            std::string::npos)
      << Requests;
  EXPECT_EQ(Requests.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<structure"), std::string::npos);
  EXPECT_EQ(Requests.find("<n><n>"), std::string::npos);
}

// The same road into a session that serves but is not logged in: the load
// command only asks the user to log in, the receiver answers with that
// failure, the sender ends with 4 and the client reads the listener's
// failure as the close reason; nothing is asked of the server or loaded.
TEST(HostBackboneRoad, ASessionThatIsNotLoggedInRefusesTheListenersStructure) {
  kdn_host_test::DemoStore Store;
  ASSERT_TRUE(Store.Seed(kdn_host_test::DemoStore::DemoFixture()));
  const std::string Root = Store.Root();
  const std::string Bus = Root + "/bus", Listener = Root + "/listener";
  ASSERT_EQ(0, ::mkdir(Listener.c_str(), 0700));
  std::filesystem::create_directories(Root + "/catia/win_b64/code/bin");
  std::filesystem::create_symlink(kdn_host_test::ProgramDir() + "/CATSTART", Root + "/catia/win_b64/code/bin/CATSTART");
  kdn_test::WriteFile(Root + "/env.txt", "CATIA environment\n");
  const int iPort = 20000 + static_cast<int>((::getpid() + 3571) % 20000);
  kdn_test::WriteFile(Root + "/KdnListenerService.cfg",
                      "LOG_LEVEL = INFO\nLOG_DIR = " + Root + "\nPORT = " + std::to_string(iPort) +
                          "\nCATIA_DIR = " + Root + "/catia\nCATIA_ENV_FILE = " + Root + "/env.txt\nKDN_XMAP = " +
                          Listener + "\nREAD_TIMEOUT = 5\n");
  kdn_test::EnvGuard Env;
  Env.Set("KDN_BACKBONE_BUS", Bus.c_str());
  Env.Set("KDN_LISTENER_KDNXMAP", Listener.c_str());
  Env.Set("KDN_LISTENER_CONFIG_FILE", (Root + "/KdnListenerService.cfg").c_str());

  kdn_host_test::ProgramRun Host;
  kdn_host_test::JoinedThread Serving(
      [&] { Host = Store.RunHost({"attempt serve 120", "attempt dump product", "dump state"}); });
  auto HostServes = [&] { return kdn_host_test::ReadBytes(Root + "/output.txt").find("  serving: ") != std::string::npos; };
  for (int i = 0; i < 600 && !HostServes(); ++i) ::usleep(50 * 1000);
  Started ListenerProgram({kdn_host_test::ProgramDir() + "/KDNListenerService"}, Root + "/listener.txt");
  const bool bReady = HostServes() && ListenerProgram.WaitFor("Listening on 127.0.0.1");
  EXPECT_TRUE(bReady) << ListenerProgram.Output();
  if (bReady) {
    kdn_test::WriteFile(Root + "/bike.xml", "<structure key=\"DEMO-P100\" mode=\"AsSaved\"/>");
    const kdn_host_test::ProgramRun Run = kdn_host_test::RunProgram(
        {"/usr/bin/python3", kdn_test::SourceDir() + "/host/tests/fixtures/listener/kdn_ws_client.py",
         "ws://127.0.0.1:" + std::to_string(iPort) + "/", "KDNToCatiaCmd|LoadWithLinks", Root + "/bike.xml", "", ""},
        Root + "/client.txt");
    EXPECT_EQ(Run.output.rfind("closed 1000 FAILED: Please log in before you send data to CATIA.", 0), 0u)
        << Run.output;
  }
  EXPECT_EQ(0, ListenerProgram.Stop()) << ListenerProgram.Output();
  const std::string Console = ListenerProgram.Output();
  // The sender, started by the launcher, printed the receiver's answer.
  EXPECT_NE(Console.find("KDN: KDNToCatiaCmd|LoadWithLinks failed: Please log in before you send data to CATIA."),
            std::string::npos)
      << Console;
  EXPECT_NE(Console.find("SystemCall -> ExitCode 4"), std::string::npos) << Console;
  for (const auto& Program : kdn_host_test::HostRuns())
    if (Program.second == Root + "/script.kdn") ::kill(Program.first, SIGTERM);
  Serving.join();
  ASSERT_EQ(Host.iExitCode, 0) << Host.output;
  // The login information was shown; no document was opened.
  EXPECT_NE(Host.output.find("box information \"Information 1246\": Please log in before you send data to CATIA."),
            std::string::npos)
      << Host.output;
  EXPECT_EQ(ActionOf(Host.output, "attempt dump product").back(),
            "= ok: attempted, it failed: there is no current window with a document")
      << Host.output;
  EXPECT_EQ(ActionOf(Host.output, "dump state").back(), "= ok: clean state") << Host.output;
  EXPECT_EQ(Store.Admin({"journal"}).output.find("GetPdmStructureForToCatia"), std::string::npos);
}

}  // namespace

namespace {

// What the listener refuses without a session behind it: a client without
// the token, a launcher that never ends, a key file others may read, and
// TLS below 1.2.
TEST(ListenerRefusals, TokenHungLauncherKeyFileAndOldTls) {
  const std::string Root = kdn_host_test::NewPrivateFolder("kdn-listener-test");
  ASSERT_FALSE(Root.empty());
  std::filesystem::create_directories(Root + "/catia/win_b64/code/bin");
  std::filesystem::create_directories(Root + "/x");
  ::chmod((Root + "/x").c_str(), 0700);
  kdn_test::WriteFile(Root + "/catia/win_b64/code/bin/CATSTART", "#!/bin/sh\nexec sleep 30\n");
  ::chmod((Root + "/catia/win_b64/code/bin/CATSTART").c_str(), 0700);
  kdn_test::WriteFile(Root + "/token", "s3cret\n");
  ::chmod((Root + "/token").c_str(), 0600);
  kdn_test::WriteFile(Root + "/env.txt", "CATIA environment\n");
  kdn_test::WriteFile(Root + "/bike.xml", "<structure key=\"DEMO-P100\"/>");
  const int iPort = 20000 + static_cast<int>((::getpid() + 7919) % 20000);
  kdn_test::WriteFile(Root + "/KdnListenerService.cfg",
                      "LOG_LEVEL = INFO\nLOG_DIR = " + Root + "\nPORT = " + std::to_string(iPort) +
                          "\nCATIA_DIR = " + Root + "/catia\nCATIA_ENV_FILE = " + Root + "/env.txt\nKDN_XMAP = " +
                          Root + "/x\nTOKEN_FILE = " + Root + "/token\nLAUNCHER_TIMEOUT = 1\nREAD_TIMEOUT = 2\n");
  kdn_test::EnvGuard Env;
  Env.Set("KDN_LISTENER_CONFIG_FILE", (Root + "/KdnListenerService.cfg").c_str());
  const std::string Client = kdn_test::SourceDir() + "/host/tests/fixtures/listener/kdn_ws_client.py";
  const std::string Program = kdn_host_test::ProgramDir() + "/KDNListenerService";
  auto Send = [&](const std::string& iUri, const std::string& iMode, const std::string& iTls) {
    return kdn_host_test::RunProgram({"/usr/bin/python3", Client, iUri, "KDNToCatiaCmd", Root + "/bike.xml", "",
                                      iMode, iTls},
                                     Root + "/client.txt")
        .output;
  };
  const std::string Plain = "ws://127.0.0.1:" + std::to_string(iPort) + "/";
  {
    Started Listener({Program}, Root + "/plain.txt");
    ASSERT_TRUE(Listener.WaitFor("Listening on 127.0.0.1")) << Listener.Output();
    EXPECT_EQ(Send(Plain, "", "").rfind("refused 401", 0), 0u);
    EXPECT_EQ(Send(Plain, "token=wrong", "").rfind("refused 401", 0), 0u);
    EXPECT_EQ(Send(Plain, "token=s3cret", "").rfind("closed 1000 FAILED: SystemCall timed out", 0), 0u);
    EXPECT_EQ(0, Listener.Stop());
    EXPECT_NE(Listener.Output().find("refused: no valid token"), std::string::npos) << Listener.Output();
  }
  const std::string Certificate = Root + "/cert.pem", Key = Root + "/key.pem";
  const kdn_host_test::ProgramRun Made = kdn_host_test::RunProgram(
      {"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", Key, "-out", Certificate,
       "-days", "1", "-subj", "/CN=localhost"},
      Root + "/openssl.txt");
  ASSERT_EQ(Made.iExitCode, 0) << Made.output;
  Env.Set("KDN_LISTENER_CERTIFICATE_FILE", Certificate.c_str());
  Env.Set("KDN_LISTENER_KEY_FILE", Key.c_str());
  ::chmod(Key.c_str(), 0644);
  const kdn_host_test::ProgramRun Refused = kdn_host_test::RunProgram({Program}, Root + "/refused.txt");
  EXPECT_EQ(Refused.iExitCode, 1) << Refused.output;
  EXPECT_NE(Refused.output.find("readable by others: not started"), std::string::npos) << Refused.output;
  ::chmod(Key.c_str(), 0600);
  Started Listener({Program}, Root + "/tls.txt");
  ASSERT_TRUE(Listener.WaitFor("Listening on 127.0.0.1")) << Listener.Output();
  const std::string Secure = "wss://127.0.0.1:" + std::to_string(iPort) + "/";
  const std::string Old = Send(Secure, "token=s3cret", "1.1");
  EXPECT_EQ(Old.rfind("failed ", 0), 0u) << Old;
  EXPECT_EQ(Send(Secure, "token=s3cret", "").rfind("closed 1000 FAILED: SystemCall timed out", 0), 0u);
  // A plain client against TLS: dropped, the listener goes on.
  EXPECT_EQ(Send(Plain, "token=s3cret", "").rfind("failed ", 0), 0u);
  EXPECT_EQ(0, Listener.Stop());
  std::error_code Ignored;
  std::filesystem::remove_all(Root, Ignored);
}

}  // namespace

namespace {

// A stop while a connection is served: the listener waits for it, its
// launcher included; one whose launcher does not end within 15 s is cut
// off: the launcher and what it started are ended and the stop is reported
// as forced.
TEST(ListenerStop, WaitsForTheServedConnectionThenEndsItsLauncher) {
  const std::string Root = kdn_host_test::NewPrivateFolder("kdn-listener-stop");
  ASSERT_FALSE(Root.empty());
  std::filesystem::create_directories(Root + "/catia/win_b64/code/bin");
  std::filesystem::create_directories(Root + "/x");
  ::chmod((Root + "/x").c_str(), 0700);
  // The launcher records its process and sleeps as long as the test says.
  kdn_test::WriteFile(Root + "/catia/win_b64/code/bin/CATSTART",
                      "#!/bin/sh\necho $$ > '" + Root + "/launcher.pid'\nexec sleep \"$(cat '" + Root +
                          "/seconds')\"\n");
  ::chmod((Root + "/catia/win_b64/code/bin/CATSTART").c_str(), 0700);
  kdn_test::WriteFile(Root + "/env.txt", "CATIA environment\n");
  kdn_test::WriteFile(Root + "/bike.xml", "<structure key=\"DEMO-P100\"/>");
  const int iPort = 20000 + static_cast<int>((::getpid() + 4243) % 20000);
  kdn_test::WriteFile(Root + "/KdnListenerService.cfg",
                      "LOG_LEVEL = INFO\nLOG_DIR = " + Root + "\nPORT = " + std::to_string(iPort) +
                          "\nCATIA_DIR = " + Root + "/catia\nCATIA_ENV_FILE = " + Root + "/env.txt\nKDN_XMAP = " +
                          Root + "/x\nLAUNCHER_TIMEOUT = 120\nREAD_TIMEOUT = 5\n");
  kdn_test::EnvGuard Env;
  Env.Set("KDN_LISTENER_CONFIG_FILE", (Root + "/KdnListenerService.cfg").c_str());
  const std::string Client = kdn_test::SourceDir() + "/host/tests/fixtures/listener/kdn_ws_client.py";
  const std::string Uri = "ws://127.0.0.1:" + std::to_string(iPort) + "/";
  const std::string PidFile = Root + "/launcher.pid";
  auto LauncherPid = [&]() -> pid_t {
    for (int i = 0; i < 600; ++i) {
      const std::string Text = kdn_host_test::ReadBytes(PidFile);
      if (!Text.empty() && Text.back() == '\n') return static_cast<pid_t>(std::stol(Text));
      ::usleep(50 * 1000);
    }
    return 0;
  };
  struct Row {
    const char* what;
    const char* seconds;
    int exitCode;
    const char* console;
    bool clientGetsResult;
  };
  const Row Rows[] = {
      {"a launcher that ends within the wait", "2", 0, "Cleanup finished ... shutting down", true},
      {"a launcher that does not end", "100", 1, "Force shutdown ...", false},
  };
  for (const Row& Case : Rows) {
    ::unlink(PidFile.c_str());
    kdn_test::WriteFile(Root + "/seconds", Case.seconds);
    Started Listener({kdn_host_test::ProgramDir() + "/KDNListenerService"}, Root + "/listener.txt");
    ASSERT_TRUE(Listener.WaitFor("Listening on 127.0.0.1")) << Listener.Output();
    std::string ClientOutput;
    kdn_host_test::JoinedThread Sending([&] {
      ClientOutput = kdn_host_test::RunProgram({"/usr/bin/python3", Client, Uri, "KDNToCatiaCmd", Root + "/bike.xml", "",
                                                "", ""},
                                               Root + "/client.txt")
                         .output;
    });
    const pid_t Launcher = LauncherPid();
    ASSERT_GT(Launcher, 0) << Case.what << ": " << Listener.Output();
    const auto Stopped = std::chrono::steady_clock::now();
    EXPECT_EQ(Case.exitCode, Listener.Stop()) << Case.what << ": " << Listener.Output();
    const auto Waited = std::chrono::steady_clock::now() - Stopped;
    Sending.join();
    EXPECT_NE(Listener.Output().find(Case.console), std::string::npos) << Case.what << ": " << Listener.Output();
    if (Case.clientGetsResult) {
      EXPECT_EQ(ClientOutput.rfind("closed 1000 OK", 0), 0u) << Case.what << ": " << ClientOutput;
    } else {
      // It waited its 15 s, then the launcher was ended.
      EXPECT_GE(Waited, std::chrono::seconds(14)) << Case.what;
      EXPECT_NE(Listener.Output().find("FAILED: Listener stopped"), std::string::npos) << Listener.Output();
      EXPECT_EQ(ClientOutput.rfind("closed 1000", 0), std::string::npos) << Case.what << ": " << ClientOutput;
      EXPECT_EQ(-1, ::kill(Launcher, 0)) << Case.what << ": the launcher still runs";
    }
  }
  std::error_code Ignored;
  std::filesystem::remove_all(Root, Ignored);
}

}  // namespace
