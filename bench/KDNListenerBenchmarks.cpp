// The listener's round trip, against a bare WebSocket echo server measured in
// the same run.
//
// The listener is the real program (KDNListenerService beside this one),
// started once with a configuration of its own whose launcher is a trivial
// program (/bin/true): one client connects, sends "COMMAND:" and the
// command, then a one-line structure document, and reads until the close;
// between the two the listener writes the exchange file, starts the launcher
// and waits for its end, and closes with 1000 and "OK". The echo server is a
// Boost.Beast server on a thread of this program, serving one connection at a
// time as the listener does: it accepts the upgrade, sends each of the two
// messages back and closes with 1000. The client is the same Boost.Beast
// client for both.
//
// Cases: 1, 10 and 100 clients one after the other, and 10 clients at once
// (each on a thread of its own, all started together; both servers serve
// them one at a time). Every case takes the fastest of its runs.
//
// After the runs the program prints, per case, the time per client of the
// listener and of the echo server and their ratio (goal: at most 3), the
// growth t(100) / t(10) and t(10) / t(1) of the sequential runs beside the
// echo's own growth (linear: 10), the slowest client of the concurrent runs
// against the listener's time-outs (goal: no client waits as long as the
// handshake time-out, none fails), and, as the floor the listener cannot go
// below, the start and end of the launcher alone (posix_spawn and wait); the
// ratio is also printed with that floor taken out of the listener's time.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Boost 1.74 uses std::exchange without including its header.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "KDNBenchProgramSupport.h"
#include "KDNBenchSupport.h"

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Clock = KDNBenchClock;

const int kSequential[] = {1, 10, 100};
const int kConcurrent = 10;
const int kRepetitions = 5;
const int kHandshakeTimeOut = 30;  // seconds, the listener's configuration
const int kReadTimeOut = 30;
const char* const kCommand = "COMMAND:KDNToCatiaCmd|LoadWithLinks";
const char* const kStructure = "<structure key=\"DEMO-P100\" mode=\"AsSaved\"/>";

std::string g_Folder;
pid_t g_ListenerPid = 0;
int g_ListenerPort = 0;
int g_EchoPort = 0;

// ---- the echo server ----

class EchoServer {
 public:
  EchoServer() : m_Acceptor(m_Context) {
    m_Acceptor.open(tcp::v4());
    m_Acceptor.set_option(net::socket_base::reuse_address(true));
    m_Acceptor.bind(tcp::endpoint(net::ip::make_address_v4("127.0.0.1"), 0));
    m_Acceptor.listen(16);
    m_iPort = m_Acceptor.local_endpoint().port();
    m_Thread = std::thread([this] { Serve(); });
  }
  ~EchoServer() {
    m_bEnd = true;
    // One last connection wakes the accept.
    beast::error_code Ignored;
    net::io_context Context;
    tcp::socket Wake(Context);
    Wake.connect(tcp::endpoint(net::ip::make_address_v4("127.0.0.1"), static_cast<unsigned short>(m_iPort)), Ignored);
    m_Thread.join();
  }
  int Port() const { return m_iPort; }

 private:
  void Serve() {
    while (!m_bEnd) {
      tcp::socket Socket(m_Context);
      beast::error_code Error;
      m_Acceptor.accept(Socket, Error);
      if (Error || m_bEnd) continue;
      try {
        Socket.set_option(tcp::no_delay(true));
        websocket::stream<tcp::socket&> WebSocket(Socket);
        WebSocket.accept();
        for (int i = 0; i < 2; ++i) {
          beast::flat_buffer Buffer;
          WebSocket.read(Buffer);
          WebSocket.text(WebSocket.got_text());
          WebSocket.write(Buffer.data());
        }
        WebSocket.close(websocket::close_code::normal);
        beast::flat_buffer Drain;
        beast::error_code Ended;
        while (!Ended) WebSocket.read(Drain, Ended);
      } catch (const std::exception&) {
      }
    }
  }
  net::io_context m_Context;
  tcp::acceptor m_Acceptor;
  int m_iPort = 0;
  std::atomic<bool> m_bEnd{false};
  std::thread m_Thread;
};

// ---- the client ----

struct ClientRun {
  bool ok = false;
  std::string reason;
  double ms = 0;
};

// Connects, sends the two messages (reading each echo back from the echo
// server) and reads until the close; ok when it closed with 1000 (and, from
// the listener, the reason "OK").
ClientRun OneClient(int iPort, bool bEcho) {
  const Clock::time_point Start = Clock::now();
  ClientRun Run;
  try {
    net::io_context Context;
    tcp::socket Socket(Context);
    Socket.connect(tcp::endpoint(net::ip::make_address_v4("127.0.0.1"), static_cast<unsigned short>(iPort)));
    Socket.set_option(tcp::no_delay(true));
    websocket::stream<tcp::socket&> WebSocket(Socket);
    WebSocket.handshake("127.0.0.1", "/");
    beast::flat_buffer Buffer;
    for (const char* pcMessage : {kCommand, kStructure}) {
      WebSocket.write(net::buffer(std::string(pcMessage)));
      if (bEcho) {
        WebSocket.read(Buffer);
        Buffer.consume(Buffer.size());
      }
    }
    beast::error_code Error;
    WebSocket.read(Buffer, Error);
    if (Error == websocket::error::closed) {
      Run.reason = WebSocket.reason().reason.c_str();
      Run.ok = WebSocket.reason().code == websocket::close_code::normal && (bEcho || Run.reason == "OK");
    } else {
      Run.reason = Error.message();
    }
  } catch (const std::exception& Failure) {
    Run.reason = Failure.what();
  }
  Run.ms = KDNBenchMs(Clock::now() - Start);
  return Run;
}

// ---- the runs ----

struct CaseRun {
  double wallMs = -1;
  double slowestClientMs = -1;
  int failures = 0;
  std::string failure;
};

// The fastest run of each case, by name ("listener/sequential/10").
std::map<std::string, CaseRun> g_Fastest;
std::map<std::string, int> g_Failures;
double g_LauncherMs = -1;

void Keep(const std::string& iName, const CaseRun& iRun) {
  g_Failures[iName] += iRun.failures;
  CaseRun& Best = g_Fastest[iName];
  if (iRun.failures == 0 && (Best.wallMs < 0 || iRun.wallMs < Best.wallMs)) {
    const double Slowest = std::max(Best.slowestClientMs, iRun.slowestClientMs);
    Best = iRun;
    Best.slowestClientMs = Slowest;
  } else {
    Best.slowestClientMs = std::max(Best.slowestClientMs, iRun.slowestClientMs);
    if (iRun.failures && Best.failure.empty()) Best.failure = iRun.failure;
  }
}

CaseRun RunClients(int iPort, bool bEcho, int iClients, bool bAtOnce) {
  CaseRun Run;
  std::vector<ClientRun> Clients(static_cast<size_t>(iClients));
  const Clock::time_point Start = Clock::now();
  if (bAtOnce) {
    std::vector<std::thread> Threads;
    for (int i = 0; i < iClients; ++i)
      Threads.emplace_back([&, i] { Clients[static_cast<size_t>(i)] = OneClient(iPort, bEcho); });
    for (std::thread& Thread : Threads) Thread.join();
  } else {
    for (ClientRun& Client : Clients) Client = OneClient(iPort, bEcho);
  }
  Run.wallMs = KDNBenchMs(Clock::now() - Start);
  for (const ClientRun& Client : Clients) {
    Run.slowestClientMs = std::max(Run.slowestClientMs, Client.ms);
    if (!Client.ok) {
      ++Run.failures;
      if (Run.failure.empty()) Run.failure = Client.reason;
    }
  }
  return Run;
}

void BM_Clients(benchmark::State& state, std::string iName, bool bEcho, int iClients, bool bAtOnce) {
  for (auto _ : state) {
    const CaseRun Run = RunClients(bEcho ? g_EchoPort : g_ListenerPort, bEcho, iClients, bAtOnce);
    state.SetIterationTime(Run.wallMs / 1000.0);
    Keep(iName, Run);
    if (Run.failures) state.SkipWithError(("a client failed: " + Run.failure).c_str());
  }
}

void BM_Launcher(benchmark::State& state) {
  for (auto _ : state) {
    const KDNBenchProgramRun Run = KDNBenchRunProgram({"/bin/true", "-env", "x", "-run", "KDNSender.exe x y"});
    const double Ms = KDNBenchMs(Run.end - Run.start);
    state.SetIterationTime(Ms / 1000.0);
    if (g_LauncherMs < 0 || Ms < g_LauncherMs) g_LauncherMs = Ms;
  }
}

// ---- the listener program ----

bool WriteText(const std::string& iPath, const std::string& iText) {
  std::ofstream Out(iPath, std::ios::binary);
  Out << iText;
  return static_cast<bool>(Out);
}

bool StartListener(const char* pcSelf) {
  char Template[4096];
  std::snprintf(Template, sizeof Template, "%s/kdn-listener-bench-XXXXXX", KDNBenchTempRoot().c_str());
  if (!::mkdtemp(Template)) return false;
  g_Folder = Template;
  std::error_code Failed;
  std::filesystem::create_directories(g_Folder + "/catia/win_b64/code/bin", Failed);
  std::filesystem::create_directories(g_Folder + "/x", Failed);
  ::chmod((g_Folder + "/x").c_str(), 0700);
  std::filesystem::create_symlink("/bin/true", g_Folder + "/catia/win_b64/code/bin/CATSTART", Failed);
  if (Failed) return false;
  // A free port: bound and let go.
  {
    net::io_context Context;
    tcp::acceptor Probe(Context, tcp::endpoint(net::ip::make_address_v4("127.0.0.1"), 0));
    g_ListenerPort = Probe.local_endpoint().port();
  }
  const std::string Config = g_Folder + "/KdnListenerService.cfg";
  if (!WriteText(g_Folder + "/env.txt", "CATIA environment\n") ||
      !WriteText(Config, "LOG_DIR = " + g_Folder + "\nPORT = " + std::to_string(g_ListenerPort) +
                             "\nCATIA_DIR = " + g_Folder + "/catia\nCATIA_ENV_FILE = " + g_Folder +
                             "/env.txt\nKDN_XMAP = " + g_Folder + "/x/\nHANDSHAKE_TIMEOUT = " +
                             std::to_string(kHandshakeTimeOut) + "\nREAD_TIMEOUT = " + std::to_string(kReadTimeOut) +
                             "\nMAX_WAITING = 16\n"))
    return false;
  std::string Program = pcSelf;
  Program = Program.substr(0, Program.find_last_of('/') + 1) + "KDNListenerService";
  ::setenv("KDN_LISTENER_CONFIG_FILE", Config.c_str(), 1);
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 1, (g_Folder + "/listener.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_adddup2(&Actions, 1, 2);
  char* Argv[] = {Program.data(), nullptr};
  const int iError = ::posix_spawn(&g_ListenerPid, Program.c_str(), &Actions, nullptr, Argv, environ);
  posix_spawn_file_actions_destroy(&Actions);
  if (iError != 0) {
    std::fprintf(stderr, "cannot start %s\n", Program.c_str());
    g_ListenerPid = 0;
    return false;
  }
  // Listening once a client gets through.
  for (int i = 0; i < 200; ++i) {
    net::io_context Context;
    tcp::socket Socket(Context);
    beast::error_code Error;
    Socket.connect(tcp::endpoint(net::ip::make_address_v4("127.0.0.1"), static_cast<unsigned short>(g_ListenerPort)),
                   Error);
    if (!Error) {
      Socket.close(Error);
      const ClientRun First = OneClient(g_ListenerPort, false);
      if (!First.ok) std::fprintf(stderr, "the listener answers: %s\n", First.reason.c_str());
      return First.ok;
    }
    ::usleep(50 * 1000);
  }
  std::fprintf(stderr, "the listener does not listen\n");
  return false;
}

void StopListener() {
  if (g_ListenerPid <= 0) return;
  ::kill(g_ListenerPid, SIGTERM);
  int iStatus = 0;
  while (::waitpid(g_ListenerPid, &iStatus, 0) < 0 && errno == EINTR) {
  }
  g_ListenerPid = 0;
}

// ---- the summary ----

double PerClient(const std::string& iName, int iClients) {
  auto It = g_Fastest.find(iName);
  return It == g_Fastest.end() || It->second.wallMs < 0 ? -1 : It->second.wallMs / iClients;
}

double Wall(const std::string& iName) {
  auto It = g_Fastest.find(iName);
  return It == g_Fastest.end() ? -1 : It->second.wallMs;
}

void PrintSummary() {
  std::printf("\nthe listener's round trip (connect, two messages, the exchange file, the launcher started and "
              "ended, the close) against a bare WebSocket echo server, fastest run\n");
  std::printf("%-16s %14s %14s %10s %22s %10s\n", "clients", "listener, ms", "echo, ms", "ratio",
              "ratio less launcher", "failures");
  std::vector<std::pair<std::string, int>> Cases;
  for (int Clients : kSequential) Cases.emplace_back("sequential/" + std::to_string(Clients), Clients);
  Cases.emplace_back("concurrent/" + std::to_string(kConcurrent), kConcurrent);
  for (const auto& Case : Cases) {
    const double Listener = PerClient("listener/" + Case.first, Case.second);
    const double Echo = PerClient("echo/" + Case.first, Case.second);
    std::printf("%-16s", Case.first.c_str());
    KDNBenchPrintValue(" %14.3f", Listener);
    KDNBenchPrintValue(" %14.3f", Echo);
    KDNBenchPrintValue(" %10.2f", KDNBenchRatio(Listener, Echo));
    KDNBenchPrintValue(" %22.2f", KDNBenchRatio(Listener >= 0 && g_LauncherMs >= 0 ? Listener - g_LauncherMs : -1, Echo));
    std::printf(" %10d\n", g_Failures["listener/" + Case.first] + g_Failures["echo/" + Case.first]);
  }
  std::printf("(per client; goal: ratio at most 3; \"less launcher\": the listener's time less the fastest start and "
              "end of the launcher alone)\n");

  std::printf("\ngrowth of the sequential runs (linear: 10)   listener       echo   listener / echo\n");
  for (size_t i = 1; i < sizeof(kSequential) / sizeof(kSequential[0]); ++i) {
    const std::string Large = "sequential/" + std::to_string(kSequential[i]);
    const std::string Small = "sequential/" + std::to_string(kSequential[i - 1]);
    const double Listener = KDNBenchRatio(Wall("listener/" + Large), Wall("listener/" + Small));
    const double Echo = KDNBenchRatio(Wall("echo/" + Large), Wall("echo/" + Small));
    char Label[64];
    std::snprintf(Label, sizeof Label, "t(%d) / t(%d)", kSequential[i], kSequential[i - 1]);
    std::printf("%-42s", Label);
    KDNBenchPrintValue(" %10.2f", Listener);
    KDNBenchPrintValue(" %10.2f", Echo);
    KDNBenchPrintValue(" %17.2f", KDNBenchRatio(Listener, Echo));
    std::printf("\n");
  }

  const std::string Concurrent = "concurrent/" + std::to_string(kConcurrent);
  const auto It = g_Fastest.find("listener/" + Concurrent);
  const double Slowest = It == g_Fastest.end() ? -1 : It->second.slowestClientMs;
  std::printf("\n%d clients at once: the slowest listener client of all runs", kConcurrent);
  KDNBenchPrintValue(" %.3f ms", Slowest);
  std::printf(" (handshake time-out %d s, read time-out %d s: %s)\n", kHandshakeTimeOut, kReadTimeOut,
              Slowest >= 0 && Slowest < kHandshakeTimeOut * 1000.0 && g_Failures["listener/" + Concurrent] == 0
                  ? "none starved"
                  : "a client starved or failed");
  std::printf("\nfloor: the launcher alone started and ended");
  KDNBenchPrintValue(" %.3f ms", g_LauncherMs);
  std::printf("; the echo's client");
  KDNBenchPrintValue(" %.3f ms", PerClient("echo/sequential/100", 100));
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  signal(SIGPIPE, SIG_IGN);
  bool bReady = StartListener(argv[0]);
  if (bReady) {
    EchoServer Echo;
    g_EchoPort = Echo.Port();
    auto Register = [](const std::string& iName, bool bEcho, int iClients, bool bAtOnce) {
      benchmark::RegisterBenchmark(iName.c_str(), &BM_Clients, iName, bEcho, iClients, bAtOnce)
          ->Iterations(1)
          ->Repetitions(kRepetitions)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    };
    for (int Clients : kSequential) {
      Register("listener/sequential/" + std::to_string(Clients), false, Clients, false);
      Register("echo/sequential/" + std::to_string(Clients), true, Clients, false);
    }
    Register("listener/concurrent/" + std::to_string(kConcurrent), false, kConcurrent, true);
    Register("echo/concurrent/" + std::to_string(kConcurrent), true, kConcurrent, true);
    benchmark::RegisterBenchmark("launcher", &BM_Launcher)
        ->Iterations(20)
        ->Repetitions(kRepetitions)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    KDNBenchTimesReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    PrintSummary();
  }
  StopListener();
  if (!g_Folder.empty()) {
    std::error_code Ignored;
    std::filesystem::remove_all(g_Folder, Ignored);
  }
  benchmark::Shutdown();
  return bReady ? 0 : 1;
}
