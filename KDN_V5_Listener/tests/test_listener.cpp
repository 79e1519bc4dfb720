// The listener as a program, without a session behind it: a launcher of the
// test's stands in for CATIA's and prints what the sender would. What it
// refuses at start (a port it cannot have, an exchange folder it cannot
// use), its log in a shared folder (a FIFO or another's file under the
// day's name, lines of any length), a structure document with a NUL, the session's reason read by the client,
// the temporaries a killed listener left, the stop's console lines, the
// exchange folder named for the session and the programs it starts.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "KDNTestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ProgramDir() {
  std::error_code Ignored;
  return fs::read_symlink("/proc/self/exe", Ignored).parent_path().string();
}

// A port nobody listens on now.
int FreePort() {
  const int Fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in Address = {};
  Address.sin_family = AF_INET;
  Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t Length = sizeof(Address);
  int iPort = 0;
  if (::bind(Fd, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) == 0 &&
      ::getsockname(Fd, reinterpret_cast<sockaddr*>(&Address), &Length) == 0)
    iPort = ntohs(Address.sin_port);
  ::close(Fd);
  return iPort;
}

// A program of the test's, its output into a file.
class Program {
 public:
  Program(const std::vector<std::string>& iArguments, const std::string& iOutput) : m_Output(iOutput) {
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
  ~Program() { Stop(SIGKILL); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  pid_t Pid() const { return m_Pid; }
  // Sends the signal and waits: the exit code (-1 when a signal ended it).
  int Stop(int iSignal = SIGTERM) {
    if (m_Pid <= 0) return m_iExitCode;
    ::kill(m_Pid, iSignal);
    return Wait();
  }
  // Waits at most the seconds for the end, then ends it: the exit code (-1
  // when a signal ended it).
  int Wait(int iSeconds = 60) {
    if (m_Pid <= 0) return m_iExitCode;
    int iStatus = 0;
    pid_t Done = 0;
    for (int i = 0; i < iSeconds * 100 && (Done = ::waitpid(m_Pid, &iStatus, WNOHANG)) == 0; ++i) ::usleep(10 * 1000);
    if (Done == 0) {
      ::kill(m_Pid, SIGKILL);
      while (::waitpid(m_Pid, &iStatus, 0) < 0 && errno == EINTR) {
      }
    }
    m_Pid = 0;
    m_iExitCode = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
    return m_iExitCode;
  }
  std::string Output() const { return kdn_test::ReadFile(m_Output); }
  bool WaitFor(const std::string& iText, int iSeconds = 20) const {
    for (int i = 0; i < iSeconds * 20; ++i) {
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

std::string RunToEnd(const std::vector<std::string>& iArguments, const std::string& iOutput, int* piExitCode,
                     int iSeconds = 60) {
  Program Run(iArguments, iOutput);
  *piExitCode = Run.Wait(iSeconds);
  return Run.Output();
}

// A private folder with a configuration, a launcher that prints the lines
// of the file "say" and ends with the code in "exit" (after the seconds in
// "sleep"), and the client.
class ListenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.Path().empty());
    root = folder.Path();
    xmap = root + "/x";
    ::mkdir(xmap.c_str(), 0700);
    fs::create_directories(root + "/catia/win_b64/code/bin");
    kdn_test::WriteFile(root + "/catia/win_b64/code/bin/CATSTART",
                        "#!/bin/sh\necho \"$@\" > '" + root + "/argv'\nsleep \"$(cat '" + root +
                            "/sleep' 2>/dev/null || echo 0)\"\ncat '" + root + "/say' 2>/dev/null\nexit \"$(cat '" +
                            root + "/exit' 2>/dev/null || echo 0)\"\n");
    ::chmod((root + "/catia/win_b64/code/bin/CATSTART").c_str(), 0700);
    kdn_test::WriteFile(root + "/env.txt", "CATIA environment\n");
    port = FreePort();
    WriteConfig("");
    env.Set("KDN_LISTENER_CONFIG_FILE", root + "/KdnListenerService.cfg");
    env.Unset("KDN_BACKBONE_BUS");
  }
  void WriteConfig(const std::string& iMore) {
    kdn_test::WriteFile(root + "/KdnListenerService.cfg",
                        "LOG_LEVEL = INFO\nLOG_DIR = " + root + "\nPORT = " + std::to_string(port) +
                            "\nCATIA_DIR = " + root + "/catia\nCATIA_ENV_FILE = " + root + "/env.txt\nKDN_XMAP = " +
                            xmap + "\nREAD_TIMEOUT = 5\n" + iMore);
  }
  std::string LogPath() const {
    const time_t Now = std::time(nullptr);
    tm Local;
    localtime_r(&Now, &Local);
    char Date[32];
    std::snprintf(Date, sizeof(Date), "%d%02d%02d", Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday);
    return root + "/KdnListener." + Date + ".log";
  }
  std::string Listener() const { return ProgramDir() + "/KDNListenerService"; }
  // Sends the command and the document of the file; how the connection
  // ended ("closed CODE REASON", ...).
  std::string Send(const std::string& iCommand, const std::string& iDocument, const std::string& iMode = "") {
    kdn_test::WriteFile(root + "/document.xml", iDocument);
    int iExitCode = 0;
    return RunToEnd({"/usr/bin/python3", kdn_test::SourceDir() + "/host/tests/fixtures/listener/kdn_ws_client.py",
                     "ws://127.0.0.1:" + std::to_string(port) + "/", iCommand, root + "/document.xml", "", iMode},
                    root + "/client.txt", &iExitCode);
  }
  kdn_test::TempFolder folder{"kdn-listener"};
  kdn_test::EnvGuard env;
  std::string root, xmap;
  int port = 0;
};

// A port the listener cannot have, or a number with something after it:
// the listener does not start.
TEST_F(ListenerTest, APortItCannotHaveStopsTheStart) {
  for (const char* pcPort : {"111217", "-1", "0", "65536", "90a", "8181 x"}) {
    kdn_test::WriteFile(root + "/KdnListenerService.cfg",
                        std::string("PORT = ") + pcPort + "\nCATIA_DIR = " + root + "/catia\nCATIA_ENV_FILE = " +
                            root + "/env.txt\n");
    int iExitCode = 0;
    const std::string Output = RunToEnd({Listener()}, root + "/out.txt", &iExitCode, 5);
    EXPECT_EQ(1, iExitCode) << pcPort << ": " << Output;
    EXPECT_NE(std::string::npos, Output.find(std::string("PORT [") + pcPort + "] is not a port number from 1 to 65535"))
        << Output;
    EXPECT_NE(std::string::npos, Output.find("Failed to initialize listener config, exiting")) << Output;
    EXPECT_EQ(std::string::npos, Output.find("Listening on")) << Output;
  }
}

// An exchange folder the listener cannot write the exchange file into (one
// that does not exist, a file, one of the environment's that does not
// exist, a default one that cannot be made for the user alone): the start
// says so, in the log too, and stops, as for a port it cannot have. A
// folder that goes away while the listener runs: the client reads that the
// file could not be written, the log says why.
TEST_F(ListenerTest, AnExchangeFolderItCannotUseStopsTheStart) {
  const std::string Config = "LOG_LEVEL = INFO\nLOG_DIR = " + root + "\nPORT = " + std::to_string(port) +
                             "\nCATIA_DIR = " + root + "/catia\nCATIA_ENV_FILE = " + root + "/env.txt\n";
  ::mkdir((root + "/runtime").c_str(), 0700);
  kdn_test::WriteFile(root + "/runtime/kdn-listener", "a file where the folder would be\n");
  ::mkdir((root + "/readonly").c_str(), 0500);
  struct Row {
    const char* what;
    std::string config;
    std::pair<std::string, std::string> environment;
    std::string said;
  };
  const Row Rows[] = {
      {"a folder that does not exist", Config + "KDN_XMAP = " + root + "/no-such-folder\n", {},
       "The exchange folder " + root + "/no-such-folder/ (KDN_XMAP) does not exist: not started"},
      {"a file", Config + "KDN_XMAP = " + root + "/env.txt\n", {},
       "The exchange folder " + root + "/env.txt/ (KDN_XMAP) is not a folder: not started"},
      {"a folder of the environment that does not exist", Config + "KDN_XMAP = " + xmap + "\n",
       {"KDN_LISTENER_KDNXMAP", root + "/gone"},
       "The exchange folder " + root + "/gone/ (KDN_XMAP) does not exist: not started"},
      {"a default folder that cannot be made", Config, {"XDG_RUNTIME_DIR", root + "/runtime"},
       "The exchange folder " + root + "/runtime/kdn-listener/ cannot be made for the user alone: not started"},
      {"a folder the listener cannot write", Config + "KDN_XMAP = " + root + "/readonly\n", {},
       "The exchange folder " + root + "/readonly/ (KDN_XMAP) cannot be written by the listener: not started"},
  };
  for (const Row& Case : Rows) {
    SCOPED_TRACE(Case.what);
    // Root writes into any folder.
    if (Case.said.find("cannot be written") != std::string::npos &&
        ::access((root + "/readonly").c_str(), W_OK) == 0)
      continue;
    kdn_test::WriteFile(root + "/KdnListenerService.cfg", Case.config);
    if (!Case.environment.first.empty()) env.Set(Case.environment.first, Case.environment.second);
    ::unlink(LogPath().c_str());
    int iExitCode = 0;
    const std::string Output = RunToEnd({Listener()}, root + "/out.txt", &iExitCode, 10);
    if (!Case.environment.first.empty()) env.Unset(Case.environment.first);
    EXPECT_EQ(1, iExitCode) << Output;
    EXPECT_NE(std::string::npos, Output.find(" [Listener] " + Case.said + "\n")) << Output;
    EXPECT_NE(std::string::npos, kdn_test::ReadFile(LogPath()).find(" ERROR [Listener] " + Case.said + "\n"));
    EXPECT_EQ(std::string::npos, Output.find("Listening on")) << Output;
  }

  // Gone while the listener runs.
  WriteConfig("");
  Program Running({Listener()}, root + "/out.txt");
  ASSERT_TRUE(Running.WaitFor("Listening on 127.0.0.1")) << Running.Output();
  ASSERT_EQ(0, ::rmdir(xmap.c_str()));
  EXPECT_EQ(0u, Send("KDNToCatiaCmd", "<structure key=\"A\"/>")
                    .rfind("closed 1000 FAILED: Failed o write Structure file", 0));
  EXPECT_NE(0, ::access((root + "/argv").c_str(), F_OK));
  EXPECT_EQ(0, Running.Stop());
  const std::string Log = kdn_test::ReadFile(LogPath());
  EXPECT_NE(std::string::npos, Log.find(" ERROR [WriteToDir] Failed to open file: " + xmap + "/KdnToCatia.xml\n"))
      << Log;
  EXPECT_NE(std::string::npos, Log.find(" ERROR [WriteToDir] The folder " + xmap + "/ cannot take it: " +
                                        std::strerror(ENOENT) + "\n"))
      << Log;
}

// A time-out or a number of waiting clients that is no whole number within
// its bounds stops the start as a port does, instead of falling back to the
// default (or to 0, which waits for ever).
TEST_F(ListenerTest, ATimeOutOrWaitingCountItCannotHaveStopsTheStart) {
  struct Case {
    const char* pcKey;
    const char* pcValue;
    const char* pcSaid;
  };
  const Case Cases[] = {
      {"READ_TIMEOUT", "0", "a number of seconds from 1 to 86400"},
      {"READ_TIMEOUT", "30s", "a number of seconds from 1 to 86400"},
      {"HANDSHAKE_TIMEOUT", "-1", "a number of seconds from 1 to 86400"},
      {"HANDSHAKE_TIMEOUT", "2 3", "a number of seconds from 1 to 86400"},
      {"LAUNCHER_TIMEOUT", "86401", "a number of seconds from 1 to 86400"},
      {"LAUNCHER_TIMEOUT", "99999999999", "a number of seconds from 1 to 86400"},
      {"MAX_WAITING", "0", "a number of clients from 1 to 4096"},
      {"MAX_WAITING", "4097", "a number of clients from 1 to 4096"},
  };
  for (const Case& c : Cases) {
    WriteConfig(std::string(c.pcKey) + " = " + c.pcValue + "\n");
    int iExitCode = 0;
    const std::string Output = RunToEnd({Listener()}, root + "/out.txt", &iExitCode, 5);
    EXPECT_EQ(1, iExitCode) << c.pcKey << " " << c.pcValue << ": " << Output;
    EXPECT_NE(std::string::npos,
              Output.find(std::string(c.pcKey) + " [" + c.pcValue + "] is not " + c.pcSaid))
        << Output;
    EXPECT_NE(std::string::npos, Output.find("Failed to initialize listener config, exiting")) << Output;
    EXPECT_EQ(std::string::npos, Output.find("Listening on")) << Output;
  }
}

// The log is written whole, lines of any length included, to a file of the
// user's alone; what another planted under the day's name is not used (and
// a FIFO does not hang the start): the listener says so and logs to its
// console only.
TEST_F(ListenerTest, TheLogIsAFileOfTheUsersOwnAndItsLinesAreWhole) {
  WriteConfig("LOG_LEVEL = DEBUG\n");
  std::string Document = "<structure key=\"DEMO-P100\">";
  for (int i = 0; i < 500; ++i) Document += "<node key=\"N" + std::to_string(i) + "\"/>";
  Document += "</structure>";
  ASSERT_GT(Document.size(), 8u * 1024u);
  {
    Program Running({Listener()}, root + "/out.txt");
    ASSERT_TRUE(Running.WaitFor("Listening on 127.0.0.1")) << Running.Output();
    EXPECT_EQ(0u, Send("KDNToCatiaCmd", Document).rfind("closed 1000 OK", 0));
    EXPECT_EQ(0, Running.Stop());
  }
  struct stat Stat;
  ASSERT_EQ(0, ::stat(LogPath().c_str(), &Stat));
  EXPECT_EQ(0600u, Stat.st_mode & 0777u);
  const std::string Log = kdn_test::ReadFile(LogPath());
  EXPECT_NE(std::string::npos, Log.find(" INFO [Listener] ---------------------- Starting KdnListener")) << Log;
  EXPECT_NE(std::string::npos, Log.find(" DEBUG [executeKdnCommand] Command: KDNToCatiaCmd \nMessage: \n" + Document + "\n"));
  EXPECT_NE(std::string::npos, Log.find(" INFO [Listener] Shutting down, cleanup ..."));
  // The closing banner comes after the log is closed: the console alone has it.
  EXPECT_EQ(std::string::npos, Log.find("Terminating KdnListener")) << Log;

  struct Row {
    const char* what;
    std::function<void(const std::string&)> plant;
    const char* why;
  };
  const Row Rows[] = {
      {"a FIFO", [](const std::string& iPath) { ::mkfifo(iPath.c_str(), 0600); }, "it is not a regular file"},
      {"a file others may write",
       [](const std::string& iPath) {
         kdn_test::WriteFile(iPath, "planted\n");
         ::chmod(iPath.c_str(), 0666);
       },
       "its mode is not 0600"},
      {"a file of another user",
       [](const std::string& iPath) {
         kdn_test::WriteFile(iPath, "planted\n");
         ::chmod(iPath.c_str(), 0600);
         if (::chown(iPath.c_str(), 65534, 65534) != 0) ::unlink(iPath.c_str());
       },
       "it belongs to another user"},
      {"a second name of a file", [this](const std::string& iPath) {
         kdn_test::WriteFile(root + "/elsewhere", "planted\n");
         ::chmod((root + "/elsewhere").c_str(), 0600);
         ::link((root + "/elsewhere").c_str(), iPath.c_str());
       },
       "it has more than one name"},
  };
  for (const Row& Case : Rows) {
    ::unlink(LogPath().c_str());
    Case.plant(LogPath());
    // Only root may give a file to another user.
    if (::access(LogPath().c_str(), F_OK) != 0) continue;
    Program Running({Listener()}, root + "/out.txt");
    ASSERT_TRUE(Running.WaitFor("Listening on 127.0.0.1", 10)) << Case.what << ": " << Running.Output();
    EXPECT_NE(std::string::npos, Running.Output().find("The log file " + LogPath() + " is not used: " + Case.why))
        << Case.what << ": " << Running.Output();
    EXPECT_EQ(0u, Send("KDNToCatiaCmd", Document).rfind("closed 1000 OK", 0));
    EXPECT_EQ(0, Running.Stop());
    // What was planted got nothing; the console had it all.
    struct stat Planted;
    ASSERT_EQ(0, ::lstat(LogPath().c_str(), &Planted));
    if (S_ISREG(Planted.st_mode)) EXPECT_EQ("planted\n", kdn_test::ReadFile(LogPath())) << Case.what;
    EXPECT_NE(std::string::npos, Running.Output().find(Document)) << Case.what;
  }
}

// A NUL in the structure document: refused before anything is written or
// started (written, the document would end there and what came before it
// would be loaded). The session's reason for a failure reaches the client
// as the reason of the close; a failure the session gave no reason for
// stays "SystemCall failed". The launcher's output goes on to the console.
TEST_F(ListenerTest, TheClientReadsWhyItsDocumentFailed) {
  Program Running({Listener()}, root + "/out.txt");
  ASSERT_TRUE(Running.WaitFor("Listening on 127.0.0.1")) << Running.Output();
  EXPECT_EQ(0u, Send("KDNToCatiaCmd", std::string("<structure key=\"A\"/>\0<structure key=\"B\"/>", 41))
                    .rfind("closed 1000 FAILED: the structure document holds a NUL character", 0));
  EXPECT_NE(0, ::access((root + "/argv").c_str(), F_OK));
  EXPECT_NE(0, ::access((xmap + "/KdnToCatia.xml").c_str(), F_OK));
  // An empty structure document: nothing is written or started.
  EXPECT_EQ(0u, Send("KDNToCatiaCmd", "").rfind("closed 1000 FAILED: No structure", 0));
  EXPECT_NE(0, ::access((root + "/argv").c_str(), F_OK));
  EXPECT_NE(0, ::access((xmap + "/KdnToCatia.xml").c_str(), F_OK));

  struct Row {
    std::string say, exit, ends;
  };
  const Row Rows[] = {
      {"KDN: KDNToCatiaCmd|LoadWithLinks failed: The structure document is refused: an element has more than 256 "
       "attributes.\n",
       "4", "closed 1000 FAILED: The structure document is refused: an element has more than 256 attributes."},
      {"KDN: KDNToCatiaCmd|LoadWithLinks failed: Please log in before you send data to CATIA.\n", "4",
       "closed 1000 FAILED: Please log in before you send data to CATIA."},
      // A reason longer than a close frame holds is cut.
      {"KDN: KDNToCatiaCmd|LoadWithLinks failed: " + std::string(200, 'x') + "\n", "4",
       "closed 1000 FAILED: " + std::string(115, 'x') + "\n"},
      {"Send Request to CATIA OK. Closing KDNSender \n", "3", "closed 1000 FAILED: SystemCall failed"},
      {"KDN: KDNToCatiaCmd|LoadWithLinks finished\n", "0", "closed 1000 OK"},
  };
  for (const Row& Case : Rows) {
    kdn_test::WriteFile(root + "/say", Case.say);
    kdn_test::WriteFile(root + "/exit", Case.exit);
    const std::string Ended = Send("KDNToCatiaCmd|LoadWithLinks", "<structure key=\"A\"/>");
    EXPECT_EQ(0u, Ended.rfind(Case.ends, 0)) << Ended;
    EXPECT_NE(std::string::npos, Running.Output().find(Case.say)) << Running.Output();
  }
  EXPECT_EQ(0, Running.Stop());
}

// A first message that does not begin with "COMMAND:": the structure is
// still read, nothing is written or started, the connection is closed
// normally with the reason, and the next client is served.
TEST_F(ListenerTest, AFirstMessageWithoutTheCommandStartsNothing) {
  Program Running({Listener()}, root + "/out.txt");
  ASSERT_TRUE(Running.WaitFor("Listening on 127.0.0.1")) << Running.Output();
  const std::string Ended = Send("KDNToCatiaCmd", "<structure key=\"A\"/>", "raw");
  EXPECT_EQ(0u, Ended.rfind("closed 1000 FAILED: No command", 0)) << Ended;
  EXPECT_NE(0, ::access((root + "/argv").c_str(), F_OK));
  EXPECT_NE(0, ::access((xmap + "/KdnToCatia.xml").c_str(), F_OK));
  const std::string Said = Running.Output();
  EXPECT_NE(std::string::npos, Said.find("NoCommand found")) << Said;
  EXPECT_LT(Said.find("NoCommand found"), Said.find("No command\n")) << Said;
  // "COMMAND:" alone, and the prefix in lower case: no command either.
  const struct {
    const char *pcCommand, *pcMode, *pcLogged;
  } Rows[] = {{"", "", "Command is empty"}, {"command:KDNToCatiaCmd", "raw", "NoCommand found"}};
  for (const auto& Case : Rows) {
    const size_t iBefore = Running.Output().size();
    const std::string EndedToo = Send(Case.pcCommand, "<structure key=\"A\"/>", Case.pcMode);
    EXPECT_EQ(0u, EndedToo.rfind("closed 1000 FAILED: No command", 0)) << Case.pcCommand << ": " << EndedToo;
    const std::string SaidNow = Running.Output().substr(iBefore);
    EXPECT_NE(std::string::npos, SaidNow.find(Case.pcLogged)) << Case.pcCommand << ": " << SaidNow;
    EXPECT_NE(0, ::access((root + "/argv").c_str(), F_OK)) << Case.pcCommand;
    EXPECT_NE(0, ::access((xmap + "/KdnToCatia.xml").c_str(), F_OK)) << Case.pcCommand;
  }
  kdn_test::WriteFile(root + "/exit", "0");
  kdn_test::WriteFile(root + "/say", "KDN: KDNToCatiaCmd finished\n");
  EXPECT_EQ(0u, Send("KDNToCatiaCmd", "<structure key=\"A\"/>").rfind("closed 1000 OK", 0));
  EXPECT_EQ(0, Running.Stop());
}

// The temporaries of the exchange file that listeners killed while writing
// left are removed at the next start: only the listener's own naming, of
// the user's own, of a process that no longer runs. Then a handful of kills
// while large documents are written: after each next start no temporary of
// the killed listener is left.
TEST_F(ListenerTest, TheNextStartRemovesTheTemporariesOfAKilledListener) {
  pid_t Dead = 0;
  {
    Program Ended({"/bin/true"}, root + "/true.txt");
    Dead = Ended.Pid();
    Ended.Wait();
  }
  const std::string Stale = xmap + "/.KdnToCatia.xml-" + std::to_string(Dead) + "-a1B2c3";
  const std::string Live = xmap + "/.KdnToCatia.xml-" + std::to_string(::getpid()) + "-a1B2c3";
  const std::string Unnumbered = xmap + "/.KdnToCatia.xml-a1B2c3";
  const std::string Other = xmap + "/.KdnToCatia.xml-x" + std::to_string(Dead) + "-a1B2c3";
  const std::string Link = xmap + "/.KdnToCatia.xml-" + std::to_string(Dead) + "-linkXX";
  for (const std::string& Path : {Stale, Live, Unnumbered, Other}) kdn_test::WriteFile(Path, "<s/>");
  ::symlink((root + "/env.txt").c_str(), Link.c_str());
  const std::string Foreign = xmap + "/.KdnToCatia.xml-" + std::to_string(Dead) + "-other1";
  kdn_test::WriteFile(Foreign, "<s/>");
  const bool bForeign = ::chown(Foreign.c_str(), 65534, 65534) == 0;
  {
    Program Running({Listener()}, root + "/out.txt");
    ASSERT_TRUE(Running.WaitFor("Listening on 127.0.0.1")) << Running.Output();
    EXPECT_NE(std::string::npos, Running.Output().find("Removed the temporary " + Stale)) << Running.Output();
    EXPECT_EQ(0, Running.Stop());
  }
  EXPECT_NE(0, ::access(Stale.c_str(), F_OK));
  for (const std::string& Kept : {Live, Unnumbered, Other}) EXPECT_EQ(0, ::access(Kept.c_str(), F_OK)) << Kept;
  struct stat Stat;
  EXPECT_EQ(0, ::lstat(Link.c_str(), &Stat));
  EXPECT_EQ(0, ::access((root + "/env.txt").c_str(), F_OK));
  if (bForeign) EXPECT_EQ(0, ::access(Foreign.c_str(), F_OK));
  for (const std::string& Path : {Live, Unnumbered, Other, Link, Foreign}) ::unlink(Path.c_str());

  const std::string Large = "<structure>" + std::string(16 * 1024 * 1024 - 64, 'x') + "</structure>";
  kdn_test::WriteFile(root + "/sleep", "5");
  auto Temporaries = [&](pid_t iPid) {
    int iCount = 0;
    for (const auto& Entry : fs::directory_iterator(xmap))
      iCount += Entry.path().filename().string().rfind(".KdnToCatia.xml-" + std::to_string(iPid) + "-", 0) == 0;
    return iCount;
  };
  int iLeft = 0;
  for (int iKill = 0; iKill < 5; ++iKill) {
    Program Running({Listener()}, root + "/out.txt");
    ASSERT_TRUE(Running.WaitFor("Listening on 127.0.0.1")) << Running.Output();
    const pid_t Killed = Running.Pid();
    std::thread Client([&] { Send("KDNToCatiaCmd", Large); });
    // Killed while it writes the document, as soon as its temporary is
    // there (or, missed, once it waits for the launcher).
    for (int i = 0; i < 5000 && !Temporaries(Killed) && ::access((root + "/argv").c_str(), F_OK) != 0; ++i)
      ::usleep(1000);
    Running.Stop(SIGKILL);
    Client.join();
    ::unlink((root + "/argv").c_str());
    iLeft += Temporaries(Killed) > 0;
    Program Next({Listener()}, root + "/next.txt");
    ASSERT_TRUE(Next.WaitFor("Listening on 127.0.0.1")) << Next.Output();
    EXPECT_EQ(0, Temporaries(Killed)) << "after kill " << iKill;
    EXPECT_EQ(0, Next.Stop());
  }
  // The kills came while the document was written.
  EXPECT_GT(iLeft, 0);
}

// A stop says at once that it is under way; the exchange folder the
// listener writes into is named for the session in the bus folder, for the
// user alone.
TEST_F(ListenerTest, TheStopIsSaidAndTheFolderIsNamedForTheSession) {
  const std::string Bus = root + "/bus";
  env.Set("KDN_BACKBONE_BUS", Bus);
  Program Running({Listener()}, root + "/out.txt");
  ASSERT_TRUE(Running.WaitFor("Listening on 127.0.0.1")) << Running.Output();
  EXPECT_EQ(0u, Send("KDNToCatiaCmd", "<structure key=\"A\"/>").rfind("closed 1000 OK", 0));
  EXPECT_EQ(xmap + "/\n", kdn_test::ReadFile(Bus + "/KDNListener.folder"));
  struct stat Stat;
  ASSERT_EQ(0, ::stat((Bus + "/KDNListener.folder").c_str(), &Stat));
  EXPECT_EQ(0600u, Stat.st_mode & 0777u);
  ASSERT_EQ(0, ::stat(Bus.c_str(), &Stat));
  EXPECT_EQ(0700u, Stat.st_mode & 0777u);
  EXPECT_EQ(0, Running.Stop());
  const std::string Output = Running.Output();
  const size_t iSaid = Output.find("Shutting down ... will be forced after timeout\n");
  EXPECT_NE(std::string::npos, iSaid) << Output;
  EXPECT_LT(iSaid, Output.find("Cleanup finished ... shutting down")) << Output;
}

// What the listener starts for a command: CATIA's launcher with the
// environment file, the environment folder (CATIA_ENV_DIR, else KDN_DIR's
// "config") and the sender's line with the exchange file; the Creo command
// starts the configured batch file with the command and the exchange file
// instead, and is refused when none is configured. The environment's
// "KDN_LISTENER_" variables override the file. Each start leaves the
// document in the exchange file.
TEST_F(ListenerTest, TheLauncherOrTheCreoBatchFileIsStartedWithTheSessionsOptions) {
  kdn_test::WriteFile(root + "/creo.sh", "#!/bin/sh\necho \"$@\" > '" + root + "/creo-argv'\n");
  ::chmod((root + "/creo.sh").c_str(), 0700);
  const std::string Sender = "-run KDNSender.exe KDNToCatiaCmd|LoadWithLinks \"" + xmap + "/KdnToCatia.xml\"";
  // A second CATIA installation and exchange folder that only the
  // environment names.
  fs::create_directories(root + "/catia2/win_b64/code/bin");
  kdn_test::WriteFile(root + "/catia2/win_b64/code/bin/CATSTART", "#!/bin/sh\necho \"$@\" > '" + root + "/argv2'\n");
  ::chmod((root + "/catia2/win_b64/code/bin/CATSTART").c_str(), 0700);
  ::mkdir((root + "/x2").c_str(), 0700);
  const std::vector<std::pair<std::string, std::string>> Environment = {
      {"KDN_LISTENER_CATIA_DIR", root + "/catia2"},
      {"KDN_LISTENER_KDNXMAP", root + "/x2"},
      {"KDN_LISTENER_CATIA_ENV_DIR", root + "/envdir2"},
      // Spelled with an underscore between KDN and XMAP: not read.
      {"KDN_LISTENER_KDN_XMAP", root + "/x"}};
  struct Row {
    std::string config, command, argvFile, argv, ends;
    bool bEnvironment = false;
    bool bDocumentWritten = true;
  };
  const Row Rows[] = {
      {"", "KDNToCatiaCmd|LoadWithLinks", "/argv", "-env " + root + "/env.txt " + Sender, "closed 1000 OK"},
      {"CATIA_ENV_DIR = " + root + "/envdir\nKDN_DIR = " + root + "/kdn\n", "KDNToCatiaCmd|LoadWithLinks", "/argv",
       "-env " + root + "/env.txt -direnv " + root + "/envdir " + Sender, "closed 1000 OK"},
      {"KDN_DIR = " + root + "/kdn\n", "KDNToCatiaCmd|LoadWithLinks", "/argv",
       "-env " + root + "/env.txt -direnv " + root + "/kdn/config " + Sender, "closed 1000 OK"},
      {"CREO_BATCH_FILE = " + root + "/creo.sh\n", "KDNToCreoCmd", "/creo-argv",
       "KDNToCreoCmd " + xmap + "/KdnToCatia.xml", "closed 1000 OK"},
      {"", "KDNToCreoCmd", "", "", "closed 1000 FAILED: No CREO_BATCH_FILE configured"},
      // A command that could break out of the sender's line, or one the
      // session does not know: refused before the document is written.
      {"", "KDNToCatiaCmd\" -x \"", "", "", "closed 1000 FAILED: Command refused", false, false},
      {"", "KDNToCatiaCmd|Load With Links", "", "", "closed 1000 FAILED: Command refused", false, false},
      {"", "KDNDeleteAllCmd", "", "", "closed 1000 FAILED: Command refused", false, false},
      // A launcher that is not there: the client reads why.
      {"CATIA_DIR = " + root + "/no-such-catia\n", "KDNToCatiaCmd", "", "", "closed 1000 FAILED: CreateProcess failed"},
      {"CATIA_ENV_DIR = " + root + "/envdir\n", "KDNToCatiaCmd", "/argv2",
       "-env " + root + "/env.txt -direnv " + root + "/envdir2 -run KDNSender.exe KDNToCatiaCmd \"" + root +
           "/x2/KdnToCatia.xml\"",
       "closed 1000 OK", true},
  };
  for (const Row& Case : Rows) {
    SCOPED_TRACE(Case.command + " with " + Case.config);
    WriteConfig(Case.config);
    ::unlink((root + "/argv").c_str());
    ::unlink((root + "/creo-argv").c_str());
    ::unlink((xmap + "/KdnToCatia.xml").c_str());
    for (const auto& Variable : Environment)
      if (Case.bEnvironment)
        env.Set(Variable.first, Variable.second);
      else
        env.Unset(Variable.first);
    Program Running({Listener()}, root + "/out.txt");
    ASSERT_TRUE(Running.WaitFor("Listening on 127.0.0.1")) << Running.Output();
    // Its lines end in a line feed alone: the exchange file is a text file
    // with a carriage return before each.
    const std::string Ended = Send(Case.command, "<structure key=\"A\">\n<o/>\n</structure>\n");
    EXPECT_EQ(0u, Ended.rfind(Case.ends, 0)) << Ended;
    EXPECT_EQ(0, Running.Stop());
    if (Case.argvFile.empty()) {
      EXPECT_NE(0, ::access((root + "/argv").c_str(), F_OK));
      EXPECT_NE(0, ::access((root + "/creo-argv").c_str(), F_OK));
      EXPECT_EQ(Case.bDocumentWritten, ::access((xmap + "/KdnToCatia.xml").c_str(), F_OK) == 0);
      continue;
    }
    EXPECT_EQ(Case.argv + "\n", kdn_test::ReadFile(root + Case.argvFile));
    EXPECT_EQ("<structure key=\"A\">\r\n<o/>\r\n</structure>\r\n",
              kdn_test::ReadFile((Case.bEnvironment ? root + "/x2" : xmap) + "/KdnToCatia.xml"));
  }
  EXPECT_NE(0, ::access((xmap + "/KdnToCatia.xml").c_str(), F_OK)) << "the last start used the folder of the environment";
}

}  // namespace

// A log folder that does not exist: the console says why there is no file,
// the listener serves all the same and its lines reach the console, the
// closing banner too.
TEST_F(ListenerTest, WithoutItsLogFolderTheListenerLogsToTheConsole) {
  env.Set("KDN_LISTENER_LOG_DIR", root + "/no-such-folder");
  std::string Output;
  {
    Program Running({Listener()}, root + "/out.txt");
    ASSERT_TRUE(Running.WaitFor("Listening on 127.0.0.1")) << Running.Output();
    EXPECT_EQ(0u, Send("KDNToCatiaCmd", "<structure key=\"CONSOLE\"/>").rfind("closed 1000 OK", 0));
    EXPECT_EQ(0, Running.Stop());
    Output = Running.Output();
  }
  EXPECT_NE(std::string::npos,
            Output.find(" [Logger] Failed to open log file with code [" + std::to_string(ENOENT) + "]: [" +
                        std::strerror(ENOENT) + "]\nLogging only to stdout\n"))
      << Output;
  EXPECT_NE(std::string::npos, Output.find(" [Listener] ---------------------- Starting KdnListener")) << Output;
  EXPECT_NE(std::string::npos, Output.find(" [Listener] ---------------------- Terminating KdnListener")) << Output;
  EXPECT_FALSE(fs::exists(root + "/no-such-folder"));
}

// The environment overrides are taken after the file, in their fixed order,
// each said on the console with the value taken; folders get their
// separator, the CATIA folder is shown as given. An empty environment file
// then stops the start.
TEST_F(ListenerTest, TheEnvironmentOverridesAreTakenInTheirOrder) {
  const std::vector<std::pair<std::string, std::string>> Overrides = {
      {"KDN_LISTENER_LOG_LEVEL", "DEBUG"},
      {"KDN_LISTENER_LOG_DIR", root},
      {"KDN_LISTENER_CATIA_DIR", root + "/catia"},
      {"KDN_LISTENER_CATIA_ENV_FILE", ""},
      {"KDN_LISTENER_CATIA_ENV_DIR", root + "/envdir"},
      {"KDN_LISTENER_KDN_DIR", root + "/kdn"},
      {"KDN_LISTENER_KDNXMAP", xmap},
      {"KDN_LISTENER_CERTIFICATE_FILE", root + "/cert.pem"},
      {"KDN_LISTENER_KEY_FILE", root + "/key.pem"}};
  for (const auto& Override : Overrides) env.Set(Override.first.c_str(), Override.second);
  int iExitCode = 0;
  const std::string Output = RunToEnd({Listener()}, root + "/out.txt", &iExitCode, 5);
  EXPECT_EQ(1, iExitCode) << Output;
  size_t iAt = 0;
  for (const auto& Override : Overrides) {
    const bool bFolder = Override.first == "KDN_LISTENER_KDN_DIR" || Override.first == "KDN_LISTENER_KDNXMAP";
    const std::string Line = "Environment variable loaded [" + Override.first + "] with value [" + Override.second +
                             (bFolder ? "/" : "") + "]";
    const size_t iFound = Output.find(Line, iAt);
    ASSERT_NE(std::string::npos, iFound) << Line << " after the previous one in:\n" << Output;
    iAt = iFound + Line.size();
  }
  EXPECT_NE(std::string::npos, Output.find("Failed to load either CATIA_DIR or CATIA_ENV_FILE, check config file", iAt))
      << Output;
}

// The configuration file line by line: a comment only where "#" is the very
// first character, key and value without their blanks, several "=" in a row
// as one and a second "=" ending the value, folders with their separator,
// the CATIA folder made the launcher's path, an unknown level falling back
// to ERROR. Without an environment file the start stops after the file was
// read whole.
TEST_F(ListenerTest, TheConfigurationFileIsReadByItsRules) {
  kdn_test::WriteFile(root + "/KdnListenerService.cfg",
                      "#PORT = 1\n"
                      "   #PORT = 2\n"
                      "\n"
                      "PORT == 9000\n"
                      "LOG_LEVEL = INFO\n"
                      "LOG_LEVEL = debug\n"
                      "CATIA_DIR = " + root + "/catia/\n"
                      "KDN_XMAP = " + xmap + "\n"
                      "CATIA_ENV_DIR =  " + root + "/envdir=second  \n");
  int iExitCode = 0;
  const std::string Output = RunToEnd({Listener()}, root + "/out.txt", &iExitCode, 5);
  EXPECT_EQ(1, iExitCode) << Output;
  const std::vector<std::string> Said = {
      "Ignoring unknown config file variable [#PORT] with value [2]",
      "Config file variable loaded [PORT] with value [9000]",
      "Config file variable loaded [LOG_LEVEL] with value [INFO]",
      "Unknown log level [debug] defined in environment variable [KDN_LISTENER_LOG_LEVEL], using default [ERROR]",
      "Created CATSTART_PATH: [" + root + "/catia/win_b64/code/bin/CATSTART]",
      "Config file variable loaded [KDN_XMAP] with value [" + xmap + "/]",
      "Config file variable loaded [CATIA_ENV_DIR] with value [" + root + "/envdir]",
      "Failed to load either CATIA_DIR or CATIA_ENV_FILE, check config file"};
  size_t iAt = 0;
  for (const std::string& Line : Said) {
    const size_t iFound = Output.find(Line, iAt);
    ASSERT_NE(std::string::npos, iFound) << Line << " after the previous one in:\n" << Output;
    iAt = iFound + Line.size();
  }
  EXPECT_EQ(std::string::npos, Output.find("with value [1]")) << Output;
  EXPECT_EQ(std::string::npos, Output.find("catia//")) << Output;

  // A configuration file the environment names but that is not there.
  env.Set("KDN_LISTENER_CONFIG_FILE", root + "/missing.cfg");
  const std::string Missing = RunToEnd({Listener()}, root + "/out.txt", &iExitCode, 5);
  EXPECT_EQ(1, iExitCode) << Missing;
  EXPECT_NE(std::string::npos, Missing.find("Failed to open config file [" + root + "/missing.cfg] with error code"))
      << Missing;
  EXPECT_NE(std::string::npos, Missing.find("Failed to read config file")) << Missing;
}

// The level lets lines through to the file and the console: ERROR only the
// errors, INFO also the start banner and the configuration, DEBUG also the
// structure document and the launcher's command line.
TEST_F(ListenerTest, TheLogLevelDecidesWhichLinesAreWritten) {
  struct Row {
    const char* pcLevel;
    bool bInfo, bDebug;
  };
  const Row Rows[] = {{"ERROR", false, false}, {"INFO", true, false}, {"DEBUG", true, true}};
  kdn_test::WriteFile(root + "/exit", "3");
  for (const Row& Case : Rows) {
    SCOPED_TRACE(Case.pcLevel);
    WriteConfig(std::string("LOG_LEVEL = ") + Case.pcLevel + "\n");
    ::unlink(LogPath().c_str());
    Program Running({Listener()}, root + "/out.txt");
    // At ERROR nothing says the listener listens: the client tries until
    // it is served.
    std::string Ended;
    for (int i = 0; i < 50 && Ended.rfind("closed 1000", 0) != 0; ++i) {
      Ended = Send("KDNToCatiaCmd", "<structure key=\"LEVEL\"/>");
      if (Ended.rfind("closed 1000", 0) != 0) ::usleep(100 * 1000);
    }
    EXPECT_EQ(0u, Ended.rfind("closed 1000 FAILED: SystemCall failed", 0)) << Ended;
    EXPECT_EQ(0, Running.Stop());
    const std::string Log = kdn_test::ReadFile(LogPath());
    const std::string Console = Running.Output();
    EXPECT_NE(std::string::npos, Log.find(" ERROR [executeKdnCommand] SystemCall -> ExitCode 3 \n")) << Log;
    EXPECT_NE(std::string::npos, Console.find(" [executeKdnCommand] SystemCall -> ExitCode 3 \n")) << Console;
    EXPECT_EQ(Case.bInfo, Log.find(" INFO [Listener] ---------------------- Starting KdnListener") != std::string::npos)
        << Log;
    EXPECT_EQ(Case.bInfo, Log.find(" INFO [ListenerConfig] Using config:\n") != std::string::npos) << Log;
    EXPECT_EQ(Case.bInfo, Console.find(" [ListenerConfig] Using config:\n") != std::string::npos) << Console;
    EXPECT_EQ(Case.bDebug, Log.find(" DEBUG [executeKdnCommand] Command: KDNToCatiaCmd \nMessage: \n<structure "
                                    "key=\"LEVEL\"/>") != std::string::npos)
        << Log;
    EXPECT_EQ(Case.bDebug, Console.find("<structure key=\"LEVEL\"/>") != std::string::npos) << Console;
  }
}
