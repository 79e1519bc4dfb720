// The road a user walks through the headless host, against the real PDM peer
// program over its SQLite store: one script run in this process by
// KDNHost::Run (start-up, the actions, shutdown), the peer started as a
// process for every request, as in production:
//   login, query the root product, expand it two levels ("CAD Structure"),
//   download the files of the structure, log out,
// on the peer's generated structure of 1,000 and 5,000 parts (a root product,
// one sub-assembly per 100 parts: 1,010 and 5,050 instances, 1,011 and 5,051
// files).
//
// The peer's own time is taken out: every program the host starts through
// KDNSystemUtil is started here (the in-process seam of KDNSystemUtil.h,
// which hands over the argument vector a real start gets; here it starts the
// real program with it and waits for it) and timed from its start to its
// exit. An action's client time is the action's time less the time of the
// peer runs within it and less the host's own noting of the session for the
// action's summary (what it holds before and after the action,
// KDNHostPdmOutcome::TakeSpans), which is no work of the connector's: both
// its wall time (printed as "noting") and its processor time are taken out.
// The host notes the session for the lines a user clicks; this road's
// service actions (login, query, expand, download, logout) say their PDM
// results themselves, so the noting printed is nil and the DOM nodes
// counted are the client's own.
// The road's client time is that of login, query, expand and download; the
// logout's client time (the logout request is the peer's) is the session's
// clean-up.
//
// Baseline, measured in the same run: libxml2 parsing every answer the road
// read (the same files, captured in a first run) and walking its nodes, plus
// a plain copy (read and write) of the downloaded files into a fresh folder.
//
// After the runs the program prints, per size, the road's client time per
// action, the road against its baseline (goal: at most 2 at 5,050
// instances), the growth t(5,050) / t(1,010) of the road's client time
// beside the baseline's own growth (linear: 5), the DOM nodes the client
// visits (CATXMLDOMCounter, counted in the first run) against the nodes of
// the answers it read (goal: at most 3), and the clean-up against the road
// (goal: below 0.1, growing linearly). Every case takes the fastest of its
// runs (the run with the smallest client time); the client's times are
// printed as wall time less the peer's runs and as the CPU time of the
// thread the host runs on (the baseline's likewise).
//
// KDN_BENCH_ROAD_PROFILE=PARTS sets up that size only, runs the road once,
// untimed, and exits (for valgrind --tool=callgrind
// --toggle-collect='KDNHostSession::Run*': the actions alone; the peer's
// processes are not traced; two more, 'KDNHostPdmOutcome::Before*' and
// 'KDNHostPdmOutcome::After*', leave the noting out).

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "CATIDOMDocument.h"
#include "CATIDOMNodeList.h"
#include "CATXMLDOMCounter.h"
#include "KDNBenchProgramSupport.h"
#include "KDNBenchSupport.h"
#include "KDNErrorUtil.h"
#include "KDNHost.h"
#include "KDNHostPdmOutcome.h"
#include "KDNPdmPeer.h"
#include "KDNPdmPeerStore.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNSystemUtil.h"
#include "KDNXmlUtil.h"

namespace {

using Clock = KDNBenchClock;

const long kSizes[] = {1000, 5000};
const int kRepetitions = 5;
const char* const kUser = "bench";
const char* const kPassword = "bench-password";  // the generated fixture's user
const char* const kRoadActions[] = {"login", "query", "expand", "download"};

// The CPU time of the calling thread, ms: the host runs on this thread, the
// peer in processes of its own, so that a wait for the peer costs none of
// it (steadier than the wall time on a shared machine).
double ThreadCpuMs() {
  timespec Now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
  return double(Now.tv_sec) * 1e3 + double(Now.tv_nsec) / 1e6;
}

long Instances(long iParts) { return iParts + (iParts + 99) / 100; }

// One answer the client read: the action it belongs to and the captured copy.
struct Answer {
  std::string action, path;
  unsigned long long nodes = 0;  // its DOM nodes (one walk over the document)
};

// One size: the store, its schema and script, and what the first run
// captured.
struct Road {
  long parts = 0;
  std::string folder, xmap, script, capture, files, copies;
  std::vector<Answer> answers;
  std::vector<std::string> fileNames;  // the downloaded files, in files/
  std::map<std::string, unsigned long long> visits;  // per action
};
std::map<long, Road> g_Roads;
std::string g_Folder, g_BinFolder;

// ---- the peer program, started and timed ----

using PeerRun = KDNBenchPeerRun;

class TimedPeer : public KDNSystemUtil::InProcessProgram {
 public:
  unsigned long Run(const std::vector<std::string>& iArguments, const std::atomic<bool>&) override {
    const KDNBenchProgramRun Program = KDNBenchRunProgram(iArguments);
    if (!Program.started) return Program.exitCode;
    const Clock::time_point Start = Program.start, End = Program.end;
    const std::string Action = iArguments.size() > 1 ? iArguments[1] : "";
    std::lock_guard<std::mutex> Lock(m_Mutex);
    m_Runs.push_back({Action, Start, End});
    if (m_pCapture) Capture(Action);
    return Program.exitCode;
  }

  // Starts a road's run: the runs so far forgotten; iCapture: the answers
  // are copied as they come (the first run).
  void Begin(Road* iCapture) {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    m_Runs.clear();
    m_pCapture = iCapture;
  }
  std::vector<PeerRun> Runs() {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    m_pCapture = nullptr;
    return m_Runs;
  }

 private:
  // The answer the program just wrote, kept under the order of the runs.
  void Capture(const std::string& iAction) {
    const std::string Name = iAction == "download" ? "downloadResult.xml" : "KDN" + iAction + "Response.xml";
    const std::string From = m_pCapture->xmap + "/" + Name;
    std::error_code Error;
    if (!std::filesystem::exists(From, Error)) return;
    const std::string To = m_pCapture->capture + "/" + std::to_string(m_Runs.size()) + "-" + Name;
    std::filesystem::copy_file(From, To, std::filesystem::copy_options::overwrite_existing, Error);
    if (!Error) m_pCaptured.push_back({iAction, To});
  }

 public:
  // What the capture took, in the order of the runs (the action is the
  // peer's action name until the road assigns it to the host's action).
  std::vector<Answer> m_pCaptured;

 private:
  std::mutex m_Mutex;
  std::vector<PeerRun> m_Runs;
  Road* m_pCapture = nullptr;
};
TimedPeer g_Peer;

// ---- the host's output, timed line by line ----

// Keeps every line the host prints with the moment its line feed came; the
// DOM counter is read when an action's line ("> ...") ends and when its
// outcome ("= ...") ends.
class TimedLines : public KDNBenchLineBuffer {
 public:
  struct Line {
    std::string text;
    Clock::time_point at;
    double cpuMs;
    unsigned long long visits;
  };
  std::vector<Line> lines;

 protected:
  void OnLine(const std::string& iLine) override {
    lines.push_back({iLine, Clock::now(), ThreadCpuMs(), CATXMLDOMCounter::NodesVisited()});
  }
};

// One run of the road: per action its time, the peer's time within it and
// the DOM nodes it visited.
// The host's noting of the session is taken out of the client's wall and
// processor times (notingMs is its wall time).
struct ActionTimes {
  double totalMs = 0, peerMs = 0, cpuMs = 0, notingMs = 0;
  unsigned long long visits = 0;
  Clock::time_point start, end;
  double ClientMs() const { return totalMs - peerMs - notingMs; }
};
struct RoadRun {
  bool ok = false;
  std::string problem;
  std::map<std::string, ActionTimes> actions;
  double startupMs = 0, shutdownMs = 0;
  // The sum over the road's actions of a figure of each.
  template <class Figure>
  double RoadSum(Figure iFigure) const {
    double Sum = 0;
    for (const char* pcAction : kRoadActions) {
      auto it = actions.find(pcAction);
      if (it != actions.end()) Sum += iFigure(it->second);
    }
    return Sum;
  }
  double RoadClientMs() const { return RoadSum([](const ActionTimes& t) { return t.ClientMs(); }); }
  double RoadCpuMs() const { return RoadSum([](const ActionTimes& t) { return t.cpuMs; }); }
  double RoadPeerMs() const { return RoadSum([](const ActionTimes& t) { return t.peerMs; }); }
  double RoadNotingMs() const { return RoadSum([](const ActionTimes& t) { return t.notingMs; }); }
  double CleanupMs() const {
    auto it = actions.find("logout");
    return it == actions.end() ? -1 : it->second.ClientMs();
  }
};

double Overlap(const PeerRun& iRun, Clock::time_point iFrom, Clock::time_point iTo) {
  const Clock::time_point From = std::max(iRun.start, iFrom), To = std::min(iRun.end, iTo);
  return To > From ? KDNBenchMs(To - From) : 0;
}

void ClearFolder(const std::string& iFolder) {
  std::error_code Error;
  for (const auto& Entry : std::filesystem::directory_iterator(iFolder, Error)) {
    std::error_code Ignored;
    std::filesystem::remove_all(Entry.path(), Ignored);
  }
}

RoadRun RunRoad(Road& ioRoad, bool bCapture) {
  RoadRun Result;
  ClearFolder(ioRoad.xmap);
  g_Peer.Begin(bCapture ? &ioRoad : nullptr);
  TimedLines Buffer;
  std::ostream Out(&Buffer);
  CATXMLDOMCounter::Reset();
  const bool bWasCounting = CATXMLDOMCounter::SetCounting(bCapture);
  KDNHostPdmOutcome::TakeSpans();
  const Clock::time_point Start = Clock::now();
  const int iExit = KDNHost::Run(ioRoad.script, Out, true);
  const Clock::time_point End = Clock::now();
  CATXMLDOMCounter::SetCounting(bWasCounting);
  const std::vector<PeerRun> Runs = g_Peer.Runs();
  const std::vector<KDNHostPdmOutcome::Span> Noting = KDNHostPdmOutcome::TakeSpans();

  std::string Action;
  Clock::time_point ActionStart{}, FirstAction{}, LastOutcome{};
  double CpuAtStart = 0;
  unsigned long long VisitsAtStart = 0;
  for (const TimedLines::Line& Line : Buffer.lines) {
    if (Line.text.rfind("> ", 0) == 0) {
      Action = Line.text.substr(2, Line.text.find_first_of(" \n", 2) - 2);
      ActionStart = Line.at;
      CpuAtStart = Line.cpuMs;
      VisitsAtStart = Line.visits;
      if (FirstAction == Clock::time_point{}) FirstAction = Line.at;
    } else if (Line.text.rfind("= ", 0) == 0 && !Action.empty()) {
      if (Line.text.rfind("= ok", 0) != 0) {
        Result.problem = Action + ": " + Line.text;
        return Result;
      }
      ActionTimes& Times = Result.actions[Action];
      Times.start = ActionStart;
      Times.end = Line.at;
      Times.totalMs = KDNBenchMs(Line.at - ActionStart);
      for (const PeerRun& Run : Runs) Times.peerMs += Overlap(Run, ActionStart, Line.at);
      const KDNBenchNoting Noted = KDNBenchNotingWithin(Noting, ActionStart, Line.at, &Runs);
      Times.notingMs = Noted.wallMs;
      Times.cpuMs = Line.cpuMs - CpuAtStart - Noted.cpuMs;
      Times.visits = Line.visits - VisitsAtStart;
      LastOutcome = Line.at;
      Action.clear();
    }
  }
  if (iExit != 0 || FirstAction == Clock::time_point{}) {
    std::string Text;
    for (const TimedLines::Line& Line : Buffer.lines) Text += Line.text;
    Result.problem = "the host exited with " + std::to_string(iExit) + ":\n" + Text;
    return Result;
  }
  Result.startupMs = KDNBenchMs(FirstAction - Start);
  Result.shutdownMs = KDNBenchMs(End - LastOutcome);
  if (bCapture) {
    // Each answer belongs to the host action its run fell in.
    for (Answer& Captured : g_Peer.m_pCaptured) {
      const size_t iOrder = std::stoul(std::filesystem::path(Captured.path).filename().string());
      const PeerRun& Run = Runs[std::min(iOrder > 0 ? iOrder - 1 : 0, Runs.size() - 1)];
      Captured.action.clear();
      for (const auto& [Name, Times] : Result.actions)
        if (Run.start >= Times.start && Run.end <= Times.end) Captured.action = Name;
    }
    ioRoad.answers = g_Peer.m_pCaptured;
    g_Peer.m_pCaptured.clear();
    for (const auto& [Name, Times] : Result.actions) ioRoad.visits[Name] = Times.visits;
  }
  Result.ok = true;
  return Result;
}

// ---- the baseline: libxml2 over the same answers, a plain copy of the files ----

long CountRawNodes(xmlNode* iNode) {
  long n = 0;
  for (xmlNode* pChild = iNode->children; pChild; pChild = pChild->next) n += 1 + CountRawNodes(pChild);
  return n;
}

bool IsRoadAction(const std::string& iAction) {
  for (const char* pcAction : kRoadActions)
    if (iAction == pcAction) return true;
  return false;
}

bool RunBaseline(const Road& iRoad, long* oNodes) {
  long Nodes = 0;
  for (const Answer& Read : iRoad.answers) {
    if (!IsRoadAction(Read.action)) continue;
    xmlDoc* pDocument = xmlReadFile(Read.path.c_str(), nullptr, XML_PARSE_NONET);
    if (!pDocument) return false;
    Nodes += CountRawNodes(reinterpret_cast<xmlNode*>(pDocument));
    xmlFreeDoc(pDocument);
  }
  for (const std::string& Name : iRoad.fileNames)
    if (!KDNBenchCopyPlain(iRoad.files + "/" + Name, iRoad.copies + "/" + Name)) return false;
  if (oNodes) *oNodes = Nodes;
  return true;
}

// ---- the benchmarks ----

// Per size, every run's figures (the summary takes the fastest).
std::map<long, std::vector<RoadRun>> g_RoadRuns;
std::map<long, std::vector<double>> g_BaselineRuns, g_BaselineCpuRuns;

void BM_HostRoad(benchmark::State& state, long iParts) {
  Road& R = g_Roads[iParts];
  for (auto _ : state) {
    RoadRun Run = RunRoad(R, false);
    if (!Run.ok) {
      state.SkipWithError(("the road failed: " + Run.problem).c_str());
      break;
    }
    state.counters["client_ms"] = Run.RoadClientMs();
    state.counters["client_cpu_ms"] = Run.RoadCpuMs();
    state.counters["peer_ms"] = Run.RoadPeerMs();
    state.counters["noting_ms"] = Run.RoadNotingMs();
    state.counters["cleanup_ms"] = Run.CleanupMs();
    g_RoadRuns[iParts].push_back(std::move(Run));
  }
}

void BM_RawBaseline(benchmark::State& state, long iParts) {
  const Road& R = g_Roads[iParts];
  for (auto _ : state) {
    state.PauseTiming();
    ClearFolder(R.copies);
    state.ResumeTiming();
    const Clock::time_point Start = Clock::now();
    const double CpuStart = ThreadCpuMs();
    long Nodes = 0;
    if (!RunBaseline(R, &Nodes)) {
      state.SkipWithError("the baseline failed");
      break;
    }
    g_BaselineRuns[iParts].push_back(KDNBenchMs(Clock::now() - Start));
    g_BaselineCpuRuns[iParts].push_back(ThreadCpuMs() - CpuStart);
    benchmark::DoNotOptimize(Nodes);
  }
}

void RegisterRoadBenchmarks() {
  for (long Parts : kSizes) {
    const std::string Size = std::to_string(Instances(Parts));
    // The road and its baseline take turns, so that both see the same
    // moments of a shared machine.
    benchmark::RegisterBenchmark(("HostRoad/" + Size).c_str(), &BM_HostRoad, Parts)
        ->Iterations(1)
        ->Repetitions(kRepetitions)
        ->ComputeStatistics("min", &KDNBenchFastest)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("RawBaseline/" + Size).c_str(), &BM_RawBaseline, Parts)
        ->Iterations(1)
        ->Repetitions(kRepetitions)
        ->ComputeStatistics("min", &KDNBenchFastest)
        ->Unit(benchmark::kMillisecond);
  }
}

// ---- the summary ----

const RoadRun* FastestRoad(long iParts) {
  const RoadRun* pBest = nullptr;
  for (const RoadRun& Run : g_RoadRuns[iParts])
    if (!pBest || Run.RoadClientMs() < pBest->RoadClientMs()) pBest = &Run;
  return pBest;
}

double FastestBaseline(long iParts, bool bCpu = false) {
  const std::vector<double>& Runs = bCpu ? g_BaselineCpuRuns[iParts] : g_BaselineRuns[iParts];
  return Runs.empty() ? -1 : KDNBenchFastest(Runs);
}

// The fastest of the runs for one action's client time (bCpu: its CPU time).
double FastestAction(long iParts, const std::string& iAction, bool bCpu = false) {
  double Best = -1;
  for (const RoadRun& Run : g_RoadRuns[iParts]) {
    auto it = Run.actions.find(iAction);
    if (it == Run.actions.end()) continue;
    const double Value = bCpu ? it->second.cpuMs : it->second.ClientMs();
    if (Best < 0 || Value < Best) Best = Value;
  }
  return Best;
}

double FastestCleanup(long iParts, bool bCpu = false) { return FastestAction(iParts, "logout", bCpu); }

// The smallest CPU time of the road over the runs.
double FastestRoadCpu(long iParts) {
  double Best = -1;
  for (const RoadRun& Run : g_RoadRuns[iParts])
    if (Best < 0 || Run.RoadCpuMs() < Best) Best = Run.RoadCpuMs();
  return Best;
}

void PrintSummary() {
  std::printf("\nthe road through the host (login, query, two-level expand, download; the peer's runs taken out), "
              "fastest run\n");
  std::printf("%-16s %10s %10s %10s %10s %10s %10s %10s %10s %10s\n", "instances", "login", "query", "expand",
              "download", "road", "peer", "noting", "start-up", "shutdown");
  for (long Parts : kSizes) {
    const RoadRun* pRun = FastestRoad(Parts);
    std::printf("%-16ld", Instances(Parts));
    for (const char* pcAction : kRoadActions) KDNBenchPrintValue(" %10.1f", FastestAction(Parts, pcAction));
    KDNBenchPrintValue(" %10.1f", pRun ? pRun->RoadClientMs() : -1);
    KDNBenchPrintValue(" %10.1f", pRun ? pRun->RoadPeerMs() : -1);
    KDNBenchPrintValue(" %10.1f", pRun ? pRun->RoadNotingMs() : -1);
    KDNBenchPrintValue(" %10.1f", pRun ? pRun->startupMs : -1);
    KDNBenchPrintValue(" %10.1f", pRun ? pRun->shutdownMs : -1);
    std::printf("\n%-16s", "  CPU");
    for (const char* pcAction : kRoadActions) KDNBenchPrintValue(" %10.1f", FastestAction(Parts, pcAction, true));
    KDNBenchPrintValue(" %10.1f", FastestRoadCpu(Parts));
    std::printf("\n");
  }
  std::printf("(client ms per action, wall time less the peer's runs and the host's noting, and the thread's CPU time "
              "less the noting's:\neach the fastest of its runs; road, peer and noting: of the run with the fastest "
              "road)\n");

  std::printf("\nroad client time / raw baseline (libxml2 parse of the same answers plus a plain copy of the files; "
              "goal: at most 2 at 5,050)\n");
  std::printf("%-16s %10s %10s %10s %12s %12s %10s %8s\n", "instances", "road, ms", "raw, ms", "ratio", "road CPU, ms",
              "raw CPU, ms", "CPU ratio", "files");
  for (long Parts : kSizes) {
    const RoadRun* pRun = FastestRoad(Parts);
    const double Road = pRun ? pRun->RoadClientMs() : -1, Raw = FastestBaseline(Parts);
    const double RoadCpu = FastestRoadCpu(Parts), RawCpu = FastestBaseline(Parts, true);
    std::printf("%-16ld", Instances(Parts));
    KDNBenchPrintValue(" %10.1f", Road);
    KDNBenchPrintValue(" %10.1f", Raw);
    KDNBenchPrintValue(" %10.2f", KDNBenchRatio(Road, Raw));
    KDNBenchPrintValue(" %12.1f", RoadCpu);
    KDNBenchPrintValue(" %12.1f", RawCpu);
    KDNBenchPrintValue(" %10.2f", KDNBenchRatio(RoadCpu, RawCpu));
    std::printf(" %8zu\n", g_Roads[Parts].fileNames.size());
  }

  const long Small = kSizes[0], Large = kSizes[1];
  std::printf("\ngrowth t(%ld) / t(%ld) (linear: %.2f)             wall        CPU\n", Instances(Large),
              Instances(Small), double(Instances(Large)) / double(Instances(Small)));
  const RoadRun *pSmall = FastestRoad(Small), *pLarge = FastestRoad(Large);
  std::printf("%-30s", "road, client");
  KDNBenchPrintValue(" %10.2f", KDNBenchRatio(pLarge ? pLarge->RoadClientMs() : -1, pSmall ? pSmall->RoadClientMs() : -1));
  KDNBenchPrintValue(" %10.2f", KDNBenchRatio(FastestRoadCpu(Large), FastestRoadCpu(Small)));
  std::printf("\n%-30s", "raw baseline");
  KDNBenchPrintValue(" %10.2f", KDNBenchRatio(FastestBaseline(Large), FastestBaseline(Small)));
  KDNBenchPrintValue(" %10.2f", KDNBenchRatio(FastestBaseline(Large, true), FastestBaseline(Small, true)));
  for (const char* pcAction : kRoadActions) {
    std::printf("\n  %-28s", pcAction);
    KDNBenchPrintValue(" %10.2f", KDNBenchRatio(FastestAction(Large, pcAction), FastestAction(Small, pcAction)));
    KDNBenchPrintValue(" %10.2f", KDNBenchRatio(FastestAction(Large, pcAction, true), FastestAction(Small, pcAction, true)));
  }
  std::printf("\n%-30s", "clean-up (logout, client)");
  KDNBenchPrintValue(" %10.2f", KDNBenchRatio(FastestCleanup(Large), FastestCleanup(Small)));
  KDNBenchPrintValue(" %10.2f", KDNBenchRatio(FastestCleanup(Large, true), FastestCleanup(Small, true)));
  std::printf("\n");

  std::printf("\nDOM nodes visited / DOM nodes of the answers read (goal: at most 3)\n");
  std::printf("%-16s %-10s %12s %12s %8s\n", "instances", "action", "visited", "answers", "ratio");
  for (long Parts : kSizes) {
    const Road& R = g_Roads[Parts];
    unsigned long long AllVisits = 0, AllNodes = 0;
    for (const char* pcAction : kRoadActions) {
      unsigned long long Nodes = 0;
      for (const Answer& Read : R.answers)
        if (Read.action == pcAction) Nodes += Read.nodes;
      auto it = R.visits.find(pcAction);
      const unsigned long long Visits = it == R.visits.end() ? 0 : it->second;
      AllVisits += Visits;
      AllNodes += Nodes;
      std::printf("%-16ld %-10s %12llu %12llu", Instances(Parts), pcAction, Visits, Nodes);
      KDNBenchPrintValue(" %8.2f", KDNBenchRatio(double(Visits), double(Nodes)));
      std::printf("\n");
    }
    std::printf("%-16ld %-10s %12llu %12llu", Instances(Parts), "road", AllVisits, AllNodes);
    KDNBenchPrintValue(" %8.2f", KDNBenchRatio(double(AllVisits), double(AllNodes)));
    std::printf("\n");
  }

  std::printf("\nclean-up (the logout's client time) / road client time (goal: below 0.1)\n");
  std::printf("%-16s %10s %10s %12s %10s\n", "instances", "clean-up", "ratio", "CPU, ms", "CPU ratio");
  for (long Parts : kSizes) {
    const RoadRun* pRun = FastestRoad(Parts);
    std::printf("%-16ld", Instances(Parts));
    KDNBenchPrintValue(" %10.1f", FastestCleanup(Parts));
    KDNBenchPrintValue(" %10.3f", KDNBenchRatio(FastestCleanup(Parts), pRun ? pRun->RoadClientMs() : -1));
    KDNBenchPrintValue(" %12.1f", FastestCleanup(Parts, true));
    KDNBenchPrintValue(" %10.3f", KDNBenchRatio(FastestCleanup(Parts, true), FastestRoadCpu(Parts)));
    std::printf("\n");
  }
  std::fflush(stdout);
}

// ---- set-up ----

bool Fail(const char* iArgv0, const std::string& iWhat) {
  std::fprintf(stderr, "%s: %s\n", iArgv0, iWhat.c_str());
  return false;
}

// The DOM nodes of a document as the counter counts one walk over it.
unsigned long long DomNodes(const std::string& iPath) {
  CATIDOMDocument_var spDocument;
  HRESULT hr = KDNXmlUtil::GetDomDocument(iPath.c_str(), &spDocument);
  if (FAILED(hr) || !spDocument) {
    KDNErrorUtil::ForgetError(hr);
    return 0;
  }
  CATXMLDOMCounter::Reset();
  const bool bWas = CATXMLDOMCounter::SetCounting(true);
  CATIDOMNodeList_var spAll;
  spDocument->GetElementsByTagName("*", spAll);
  CATXMLDOMCounter::SetCounting(bWas);
  return CATXMLDOMCounter::NodesVisited();
}

// A store of the generated structure, its schema, the script, and the first
// run of the road: the answers and the downloaded files kept for the
// baseline, the DOM visits counted.
// bProfile: the store, schema and script only.
bool SetUpRoad(const char* iArgv0, long iParts, bool bProfile) {
  Road& R = g_Roads[iParts];
  R.parts = iParts;
  R.folder = g_Folder + "/road-" + std::to_string(iParts);
  R.xmap = R.folder + "/xmap";
  R.capture = R.folder + "/answers";
  R.files = R.folder + "/files";
  R.copies = R.folder + "/copies";
  std::error_code Error;
  for (const std::string& Folder : {R.folder, R.capture, R.files, R.copies}) {
    std::filesystem::create_directories(Folder, Error);
    std::filesystem::permissions(Folder, std::filesystem::perms::owner_all, Error);
  }
  std::string Output;
  if (KDNPdmPeerAdmin({"KDNPdmPeer", "admin", "sqlite:" + R.folder + "/peer.db", "seed",
                       "generated:" + std::to_string(iParts), R.folder + "/KDNSchema.xml"},
                      Output) != 0)
    return Fail(iArgv0, "the store of " + std::to_string(iParts) + " parts cannot be seeded: " + Output);
  R.script = R.folder + "/road.kdn";
  std::ofstream(R.script) << "schema " << R.folder << "/KDNSchema.xml\n"
                          << "login " << kUser << " env:KDN_BENCH_ROAD_PASSWORD Bench\n"
                          << "query \"CAD Product\" item_number=Root\n"
                          << "expand GP-0 \"CAD Structure\" 2\n"
                          << "download GP-0\n"
                          << "logout\n";
  if (bProfile) return true;
  const RoadRun First = RunRoad(R, true);
  if (!First.ok) return Fail(iArgv0, "the road of " + std::to_string(iParts) + " parts fails: " + First.problem);
  for (const auto& Entry : std::filesystem::directory_iterator(R.xmap, Error)) {
    const std::string Extension = Entry.path().extension().string();
    if (Extension != ".CATPart" && Extension != ".CATProduct") continue;
    const std::string Name = Entry.path().filename().string();
    std::filesystem::copy_file(Entry.path(), R.files + "/" + Name, Error);
    if (Error) return Fail(iArgv0, "the downloaded files cannot be kept: " + Error.message());
    R.fileNames.push_back(Name);
  }
  if (static_cast<long>(R.fileNames.size()) != Instances(iParts) + 1)
    return Fail(iArgv0, "the road downloaded " + std::to_string(R.fileNames.size()) + " files, not " +
                            std::to_string(Instances(iParts) + 1));
  for (Answer& Read : R.answers) Read.nodes = DomNodes(Read.path);
  if (!RunBaseline(R, nullptr)) return Fail(iArgv0, "the baseline cannot run");
  ClearFolder(R.copies);
  return true;
}

// iProfile: only the road of that size, for one untimed run (0: every size).
bool SetUp(const char* iArgv0, long iProfile) {
  g_Folder = KDNBenchTempRoot() + "/kdn-road-bench-" + std::to_string(::getpid());
  g_BinFolder = g_Folder + "/bin";
  std::error_code Error;
  std::filesystem::create_directories(g_BinFolder, Error);
  const std::filesystem::path Peer = std::filesystem::read_symlink("/proc/self/exe", Error).parent_path() / "KDNPdmPeer";
  if (!std::filesystem::exists(Peer)) return Fail(iArgv0, "the peer program " + Peer.string() + " is missing");
  const std::string SoapClient = g_BinFolder + "/" + KDNPdmPeer::SoapClientProgramName;
  const std::string FileClient = g_BinFolder + "/" + KDNPdmPeer::FileClientProgramName;
  std::filesystem::create_symlink(Peer, SoapClient, Error);
  std::filesystem::create_symlink(Peer, FileClient, Error);
  for (const char* pcName : {"CATReffilesPath", "KDN_XMAP", "KDN_SOAP_TARGET_URL", "KDN_DEBUG", "CATDLLPath",
                             "KDN_SCHEMA_FILE", "KDN_DATABASE_NAME", KDNPdmPeer::PeerFolderVariable})
    unsetenv(pcName);
  // The variables the generated store's schema names for the two programs.
  setenv("KDN_TEST_SOAP_CLIENT", SoapClient.c_str(), 1);
  setenv("KDN_TEST_FILE_CLIENT", FileClient.c_str(), 1);
  setenv("KDN_BENCH_ROAD_PASSWORD", kPassword, 1);
  KDNSystemCallTestAccess::Install(&g_Peer);
  if (iProfile > 0) return SetUpRoad(iArgv0, iProfile, true);
  for (long Parts : kSizes)
    if (!SetUpRoad(iArgv0, Parts, false)) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  KDNBenchKeepTheHeap();
  const char* pcProfile = std::getenv("KDN_BENCH_ROAD_PROFILE");
  const long Profile = pcProfile ? std::strtol(pcProfile, nullptr, 10) : 0;
  bool bReady = SetUp(argv[0], Profile);
  if (bReady && Profile > 0) {
    const RoadRun Run = RunRoad(g_Roads[Profile], false);
    if (Run.ok)
      std::printf("road of %ld instances: client %.1f ms, peer %.1f ms, noting %.1f ms, clean-up %.1f ms\n",
                  Instances(Profile), Run.RoadClientMs(), Run.RoadPeerMs(), Run.RoadNotingMs(), Run.CleanupMs());
    else
      bReady = Fail(argv[0], "the road fails: " + Run.problem);
  } else if (bReady) {
    RegisterRoadBenchmarks();
    KDNBenchTimesReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    PrintSummary();
  }
  KDNSystemCallTestAccess::Install(nullptr);
  std::error_code Ignored;
  std::filesystem::remove_all(g_Folder, Ignored);
  benchmark::Shutdown();
  return bReady ? 0 : 1;
}
