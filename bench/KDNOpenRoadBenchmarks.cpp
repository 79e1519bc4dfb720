// The open road a user walks through the headless host, against the real
// PDM peer program over its SQLite store: one interactive script run in this
// process by KDNHost::Run, the peer started as a process for every request,
// as in production:
//   log in through the login dialog, open the query dialog, query every part
//   of the store, then "Open" in the context menu of each result line (one
//   open command a line: the part's file downloaded, recorded, opened in a
//   window of its own and registered),
// on stores of 1,000 and 5,000 parts, each with a file of its own (a CATPart
// document of the stand-in).
//
// Each run is a child process of its own, as each user session is. The
// peer's own time is taken out: every program the host starts through
// KDNSystemUtil is started here (the in-process seam of KDNSystemUtil.h) and
// timed from its start to its exit. The opens' client time is the time from
// the first open to the end of the last less the time of the peer runs
// within it and of the host's own noting of the session for each action's
// summary (what it holds before and after the action, KDNHostPdmOutcome.h),
// which is no work of the connector's (taken out of the CPU time too).
//
// Baseline, measured in the same run, taking turns with the road: for each
// file a plain copy (read and write) of the part's document into a fresh
// folder, then the copy opened through the platform's document services and
// closed again; nothing is kept, so its cost per file stays the same.
//
// After the runs the program prints, per size, the opens' wall, peer and
// client times (the client as wall time less the peer's runs and as the
// process's CPU time, the peer's processes not counted), the client time per
// file, the road against its baseline, and the growth of the client time
// from the small to the large size beside the baseline's own growth
// (linear: 5). Nothing here is a test: the figures are printed, never
// judged. The road runs once a size, its run checked as it goes (every file
// downloaded and opened); the 5,000 files take some ten minutes (five
// thousand peer runs); KDN_BENCH_OPEN_SHOW prints the host's output.
//
// Under callgrind run with --collect-atstart=no (KDNBenchCount.h) the road's
// child process collects from the first open's line to the last open's
// summary line, the span the clock times, and ends it as the profile part
// "opens/N" (the host's noting of the session within it, KDNHostPdmOutcome's
// Before and After, taken out by their inclusive counts); the baseline's
// runs are the parent's parts "baseline/N".

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "KDNBenchCount.h"
#include "KDNBenchProgramSupport.h"
#include "KDNBenchSupport.h"
#include "KDNHost.h"
#include "KDNHostPdmOutcome.h"
#include "KDNPdmPeer.h"
#include "KDNPdmPeerStore.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNSystemUtil.h"

extern char** environ;

namespace {

using Clock = KDNBenchClock;

// The two sizes; KDN_BENCH_OPEN_SIZES=SMALL,LARGE sets others (to look at
// the growth quickly or under a profiler).
long kSizes[] = {1000, 5000};

void ReadSizes() {
  const char* pcSizes = std::getenv("KDN_BENCH_OPEN_SIZES");
  long Small = 0, Large = 0;
  if (pcSizes && std::sscanf(pcSizes, "%ld,%ld", &Small, &Large) == 2 && Small > 0 && Large > Small) {
    kSizes[0] = Small;
    kSizes[1] = Large;
  }
}
const int kRepetitions = 1;
const int kBaselineRepetitions = 3;
const char* const kPassword = "bench-Passw0rd";

// The CPU time of this process (the peer's processes are not counted).
double CpuMs() {
  timespec Now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Now);
  return double(Now.tv_sec) * 1e3 + double(Now.tv_nsec) / 1e6;
}

// ---- the peer program, started and timed ----

using PeerRun = KDNBenchPeerRun;

class TimedPeer : public KDNSystemUtil::InProcessProgram {
 public:
  unsigned long Run(const std::vector<std::string>& iArguments, const std::atomic<bool>&) override {
    const KDNBenchProgramRun Program = KDNBenchRunProgram(iArguments);
    if (!Program.started) return Program.exitCode;
    std::lock_guard<std::mutex> Lock(m_Mutex);
    m_Runs.push_back({iArguments[1], Program.start, Program.end});
    return Program.exitCode;
  }
  void Begin() {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    m_Runs.clear();
  }
  std::vector<PeerRun> Runs() {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    return m_Runs;
  }

 private:
  std::mutex m_Mutex;
  std::vector<PeerRun> m_Runs;
};
TimedPeer g_Peer;

// The host's output, each line with the moment its line feed came.
class TimedLines : public KDNBenchLineBuffer {
 public:
  struct Line {
    std::string text;
    Clock::time_point at;
    double cpuMs;
  };
  std::vector<Line> lines;
  explicit TimedLines(long iOpens) : m_iOpens(iOpens) {}

 protected:
  void OnLine(const std::string& iLine) override {
    if (m_bShow) std::fputs(iLine.c_str(), stderr);
    lines.push_back({iLine, Clock::now(), CpuMs()});
    // Counted from the first open to the last open's summary.
    if (iLine.rfind("> dialog KDNQueryDialog menu ", 0) == 0) {
      if (m_iSeen++ == 0) m_Counted.emplace();
      m_bInOpen = true;
    } else if (m_bInOpen && iLine.rfind("= ", 0) == 0) {
      m_bInOpen = false;
      if (m_iSeen == m_iOpens && m_Counted) {
        m_Counted.reset();
        KDNBenchCountDump("opens/" + std::to_string(m_iOpens));
      }
    }
  }

 private:
  bool m_bShow = std::getenv("KDN_BENCH_OPEN_SHOW") != nullptr;
  long m_iOpens = 0, m_iSeen = 0;
  bool m_bInOpen = false;
  std::optional<KDNBenchCounted> m_Counted;
};

// ---- one size: its store and script ----

struct Road {
  long parts = 0;
  std::string folder, xmap, script, copies;
};
std::map<long, Road> g_Roads;
std::string g_Folder;

struct OpenRun {
  bool ok = false;
  std::string problem;
  double wallMs = 0, peerMs = 0, cpuMs = 0;
  double notingMs = 0;  // the host's noting of the session for the summaries
  size_t downloads = 0, opened = 0;
  double ClientMs() const { return wallMs - peerMs - notingMs; }
};
std::map<long, std::vector<OpenRun>> g_Runs;

double Overlap(const PeerRun& iRun, Clock::time_point iFrom, Clock::time_point iTo) {
  const Clock::time_point From = std::max(iRun.start, iFrom), To = std::min(iRun.end, iTo);
  return To > From ? KDNBenchMs(To - From) : 0;
}

OpenRun RunRoad(const Road& iRoad) {
  OpenRun Result;
  std::error_code Error;
  for (const auto& Entry : std::filesystem::directory_iterator(iRoad.xmap, Error))
    std::filesystem::remove_all(Entry.path(), Error);
  g_Peer.Begin();
  TimedLines Buffer(iRoad.parts);
  std::ostream Out(&Buffer);
  KDNHostPdmOutcome::TakeSpans();
  const int iExit = KDNHost::Run(iRoad.script, Out, true);
  const std::vector<PeerRun> Runs = g_Peer.Runs();
  const std::vector<KDNHostPdmOutcome::Span> Noting = KDNHostPdmOutcome::TakeSpans();
  Clock::time_point First{}, Last{};
  double FirstCpu = 0, LastCpu = 0;
  bool bInOpen = false;
  for (const TimedLines::Line& Line : Buffer.lines) {
    const bool bOpenLine = Line.text.rfind("> dialog KDNQueryDialog menu ", 0) == 0;
    if (bOpenLine) {
      if (First == Clock::time_point{}) {
        First = Line.at;
        FirstCpu = Line.cpuMs;
      }
      bInOpen = true;
    } else if (bInOpen && Line.text.rfind("= ", 0) == 0) {
      if (Line.text.rfind("= ok", 0) != 0) {
        Result.problem = Line.text;
        return Result;
      }
      Last = Line.at;
      LastCpu = Line.cpuMs;
      bInOpen = false;
    } else if (Line.text.rfind("  box ", 0) == 0 && Result.problem.empty()) {
      Result.problem = Line.text;
    } else if (Line.text.rfind("  command ended: KDNOpenCmd", 0) == 0) {
      Result.opened++;
    }
  }
  if (iExit != 0 || First == Clock::time_point{} || !Result.problem.empty()) {
    if (Result.problem.empty()) Result.problem = "the host exited with " + std::to_string(iExit);
    return Result;
  }
  Result.wallMs = KDNBenchMs(Last - First);
  const KDNBenchNoting Noted = KDNBenchNotingWithin(Noting, First, Last);
  Result.notingMs = Noted.wallMs;
  Result.cpuMs = LastCpu - FirstCpu - Noted.cpuMs;
  for (const PeerRun& Run : Runs) {
    Result.peerMs += Overlap(Run, First, Last);
    if (Run.action == "download") Result.downloads++;
  }
  Result.ok = true;
  return Result;
}

// The road in a child process of its own: each run starts from the state a
// new CATIA session has (the host's session objects live for one process).
OpenRun RunRoadInChild(const Road& iRoad) {
  OpenRun Result;
  int Pipe[2];
  if (::pipe(Pipe) != 0) {
    Result.problem = "no pipe";
    return Result;
  }
  std::fflush(nullptr);
  const pid_t Pid = ::fork();
  if (Pid == 0) {
    ::close(Pipe[0]);
    const OpenRun Run = RunRoad(iRoad);
    char Text[4096];
    const int n = std::snprintf(Text, sizeof Text, "%d %.6f %.6f %.6f %.6f %zu %zu %s", Run.ok ? 1 : 0, Run.wallMs,
                                Run.peerMs, Run.cpuMs, Run.notingMs, Run.downloads, Run.opened, Run.problem.c_str());
    if (n > 0 && ::write(Pipe[1], Text, static_cast<size_t>(std::min(n, int(sizeof Text) - 1))) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(Pipe[1]);
  std::string Text;
  char Buffer[4096];
  for (ssize_t n; (n = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0;) Text.append(Buffer, static_cast<size_t>(n));
  ::close(Pipe[0]);
  int Status = 0;
  while (Pid > 0 && ::waitpid(Pid, &Status, 0) < 0 && errno == EINTR) {
  }
  int iOk = 0, iUsed = 0;
  if (std::sscanf(Text.c_str(), "%d %lf %lf %lf %lf %zu %zu %n", &iOk, &Result.wallMs, &Result.peerMs, &Result.cpuMs,
                  &Result.notingMs, &Result.downloads, &Result.opened, &iUsed) < 7) {
    Result.problem = "the run ended without its figures (status " + std::to_string(Status) + ")";
    return Result;
  }
  Result.ok = iOk != 0;
  Result.problem = Text.substr(static_cast<size_t>(iUsed));
  return Result;
}

std::string XmlText(const std::string& iText) {
  std::string Out;
  for (char c : iText) Out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
  return Out;
}

bool Fail(const std::string& iWhat) {
  std::fprintf(stderr, "KDNOpenRoadBenchmarks: %s\n", iWhat.c_str());
  return false;
}

// The store of iParts parts, each with its CATPart document; the schema with
// "Open" in the query dialog's menu of the parts; the script.
bool SetUpRoad(long iParts, const std::string& iPartBytes) {
  Road& R = g_Roads[iParts];
  R.parts = iParts;
  R.folder = g_Folder + "/open-" + std::to_string(iParts);
  R.xmap = R.folder + "/xmap";
  R.copies = R.folder + "/copies";
  std::error_code Error;
  std::filesystem::create_directories(R.folder, Error);
  std::filesystem::create_directories(R.copies, Error);
  std::filesystem::permissions(R.folder, std::filesystem::perms::owner_all, Error);
  std::string Fixture =
      "<fixture name=\"open\" system=\"Aras\" customization=\"Std\">\n"
      "<names key=\"id\" class=\"itemtype\" relation=\"itemtype\" relationship=\"relationship\" left=\"Left\" "
      "right=\"Right\" leftClass=\"Class1\" rightClass=\"Class2\"/>\n"
      "<login passwordEncryption=\"\" sessionMinutes=\"480\"/><query wildcard=\"*\"/>\n"
      "<programs soapEnvVar=\"KDN_TEST_SOAP_CLIENT\" fileEnvVar=\"KDN_TEST_FILE_CLIENT\"/>\n"
      "<user name=\"bench\" password=\"" + std::string(kPassword) + "\"/><database name=\"BenchDB\"/>\n"
      "<session name=\"CATProductType\" value=\"CAD Product\"/><session name=\"CATPartType\" value=\"CAD Part\"/>"
      "<session name=\"CATDrawingType\" value=\"CAD Drawing\"/><session name=\"CatiaFileType\" value=\"CAD\"/>"
      "<session name=\"CATProcessType\" value=\"CAD Process\"/>"
      "<session name=\"CATDesignTableType\" value=\"CAD DesignTable\"/>"
      "<session name=\"CATDesignTableFileRelType\" value=\"CAD DesignTableRel\"/>"
      "<session name=\"CreateThumbnailsFromTypes\" value=\"CATPart|CATProduct\"/>"
      "<session name=\"MaxNumberOfNodesPerRequest\" value=\"0\"/>"
      "<session name=\"CatiaDocStructRelType\" value=\"CAD Structure\"/>"
      "<session name=\"CadDocStructMainClass\" value=\"CAD Structure\"/>\n"
      "<objectClass name=\"CAD\"/><objectClass name=\"CAD Product\" fileType=\"CATProduct\"/>"
      "<objectClass name=\"CAD Part\" fileType=\"CATPart\"/>"
      "<relationClass name=\"CAD Structure\" left=\"CAD Product\" right=\"CAD Product|CAD Part\" "
      "leftToRight=\"CAD Structure\" rightToLeft=\"CAD Where Used\"/>\n";
  const std::string Bytes = XmlText(iPartBytes);
  for (long i = 1; i <= iParts; i++) {
    const std::string N = "P-" + std::to_string(i);
    Fixture += "<item key=\"K-" + std::to_string(i) + "\" class=\"CAD Part\"><a name=\"item_number\">" + N +
               "</a><a name=\"name\">" + N + "</a><info name=\"CatiaPartNumber\">" + N + "</info><file name=\"" + N +
               ".CATPart\">" + Bytes + "</file></item>\n";
  }
  Fixture += "</fixture>\n";
  const std::string FixtureFile = R.folder + "/fixture.xml";
  std::ofstream(FixtureFile) << Fixture;
  std::string Output;
  if (KDNPdmPeerAdmin({"KDNPdmPeer", "admin", "sqlite:" + R.folder + "/peer.db", "seed", FixtureFile,
                       R.folder + "/KDNSchema.xml"},
                      Output) != 0)
    return Fail("the store of " + std::to_string(iParts) + " parts cannot be seeded: " + Output);
  const std::string SchemaFile = R.folder + "/KDNSchema.xml";
  std::ifstream In(SchemaFile);
  std::string Schema((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  const size_t iPart = Schema.find("<object name=\"CAD Part\"");
  const size_t iAction = iPart == std::string::npos ? iPart : Schema.find("<action name=\"Query\"/>", iPart);
  if (iAction == std::string::npos) return Fail("the store's schema has no query action for parts");
  Schema.insert(iAction, "<contextAction name=\"Open\" usedIn=\"QueryDialog\"/>");
  std::ofstream(SchemaFile, std::ios::trunc) << Schema;
  const std::string PasswordFile = R.folder + "/password.txt";
  std::ofstream(PasswordFile) << kPassword;
  ::chmod(PasswordFile.c_str(), 0600);
  R.script = R.folder + "/open.kdn";
  std::ofstream Script(R.script);
  Script << "schema " << SchemaFile << "\n"
         << "command KDNLoginCmd\n"
         << "dialog KDNLoginDialog set KDNLoginUser bench\n"
         << "dialog KDNLoginDialog set KDNLoginPassword @" << PasswordFile << "\n"
         << "dialog KDNLoginDialog set LoginDatabase BenchDB\n"
         << "dialog KDNLoginDialog press OK\n"
         << "header KDNGenWksQueryCmdHdr\n"
         << "dialog KDNQueryDialog select KDNQueryList \"CAD Part\"\n"
         << "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" *\n"
         << "dialog KDNQueryDialog press OK\n";
  for (long i = 0; i < iParts; i++)
    Script << "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Part/AttributeList\" " << i << " Open\n";
  Script.close();
  return true;
}

// Whether the run did what the road asks (else the benchmark fails with it).
bool g_bRoadFailed = false;
bool CheckRun(const OpenRun& iRun, long iParts) {
  std::string Problem;
  if (!iRun.ok)
    Problem = "the opens of " + std::to_string(iParts) + " parts fail: " + iRun.problem;
  else if (iRun.downloads != static_cast<size_t>(iParts) || iRun.opened != static_cast<size_t>(iParts))
    Problem = "the road downloaded " + std::to_string(iRun.downloads) + " and opened " +
              std::to_string(iRun.opened) + " files, not " + std::to_string(iParts);
  if (Problem.empty()) return true;
  g_bRoadFailed = true;
  return Fail(Problem);
}

// ---- the baseline: a plain copy of each file, opened and closed ----

std::string g_Template;  // the part's document as CATIA saves it

struct BaselineRun {
  double wallMs = 0, cpuMs = 0;
};
std::map<long, std::vector<BaselineRun>> g_BaselineRuns;

bool RunBaseline(const Road& iRoad, BaselineRun& oRun) {
  std::error_code Error;
  for (const auto& Entry : std::filesystem::directory_iterator(iRoad.copies, Error))
    std::filesystem::remove_all(Entry.path(), Error);
  const Clock::time_point Start = Clock::now();
  const double CpuStart = CpuMs();
  {
    KDNBenchCounted Counted;
    for (long i = 1; i <= iRoad.parts; i++) {
      const std::string Copy = iRoad.copies + "/P-" + std::to_string(i) + ".CATPart";
      if (!KDNBenchCopyPlain(g_Template, Copy)) return false;
      CATDocument* pDocument = nullptr;
      if (FAILED(CATDocumentServices::OpenDocument(Copy.c_str(), pDocument)) || !pDocument) return false;
      CATDocumentServices::Remove(*pDocument);
    }
  }
  oRun.wallMs = KDNBenchMs(Clock::now() - Start);
  oRun.cpuMs = CpuMs() - CpuStart;
  KDNBenchCountDump("baseline/" + std::to_string(iRoad.parts));
  return true;
}

bool SetUp() {
  g_Folder = KDNBenchTempRoot() + "/kdn-open-bench-" + std::to_string(::getpid());
  const std::string Bin = g_Folder + "/bin";
  std::error_code Error;
  std::filesystem::create_directories(Bin, Error);
  const std::filesystem::path Peer = std::filesystem::read_symlink("/proc/self/exe", Error).parent_path() / "KDNPdmPeer";
  if (!std::filesystem::exists(Peer)) return Fail("the peer program " + Peer.string() + " is missing");
  const std::string SoapClient = Bin + "/" + KDNPdmPeer::SoapClientProgramName;
  const std::string FileClient = Bin + "/" + KDNPdmPeer::FileClientProgramName;
  std::filesystem::create_symlink(Peer, SoapClient, Error);
  std::filesystem::create_symlink(Peer, FileClient, Error);
  for (const char* pcName : {"CATReffilesPath", "KDN_XMAP", "KDN_SOAP_TARGET_URL", "KDN_DEBUG", "CATDLLPath",
                             "KDN_SCHEMA_FILE", "KDN_DATABASE_NAME", KDNPdmPeer::PeerFolderVariable})
    unsetenv(pcName);
  setenv("KDN_TEST_SOAP_CLIENT", SoapClient.c_str(), 1);
  setenv("KDN_TEST_FILE_CLIENT", FileClient.c_str(), 1);
  // The stand-in's CATPart document as CATIA saves it.
  const std::string PartFile = g_Folder + "/template.CATPart";
  CATDocument* pDocument = nullptr;
  if (FAILED(CATDocumentServices::New("Part", pDocument)) || !pDocument ||
      FAILED(CATDocumentServices::SaveAs(*pDocument, PartFile.c_str())))
    return Fail("no CATPart document can be made");
  CATDocumentServices::Remove(*pDocument);
  g_Template = PartFile;
  std::ifstream In(PartFile, std::ios::binary);
  const std::string PartBytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  KDNSystemCallTestAccess::Install(&g_Peer);
  for (long Parts : kSizes)
    if (!SetUpRoad(Parts, PartBytes)) return false;
  return true;
}

void BM_OpenRoad(benchmark::State& State, long iParts) {
  for (auto _ : State) {
    OpenRun Run = RunRoadInChild(g_Roads[iParts]);
    if (!CheckRun(Run, iParts)) {
      State.SkipWithError(("the opens failed: " + Run.problem).c_str());
      break;
    }
    State.counters["client_ms"] = Run.ClientMs();
    State.counters["client_cpu_ms"] = Run.cpuMs;
    State.counters["peer_ms"] = Run.peerMs;
    State.counters["noting_ms"] = Run.notingMs;
    g_Runs[iParts].push_back(Run);
  }
}

void BM_Baseline(benchmark::State& State, long iParts) {
  for (auto _ : State) {
    BaselineRun Run;
    if (!RunBaseline(g_Roads[iParts], Run)) {
      State.SkipWithError("the baseline failed");
      break;
    }
    State.counters["cpu_ms"] = Run.cpuMs;
    g_BaselineRuns[iParts].push_back(Run);
  }
}

const OpenRun* Fastest(long iParts) {
  const OpenRun* pBest = nullptr;
  for (const OpenRun& Run : g_Runs[iParts])
    if (!pBest || Run.ClientMs() < pBest->ClientMs()) pBest = &Run;
  return pBest;
}

const BaselineRun* FastestBaseline(long iParts) {
  const BaselineRun* pBest = nullptr;
  for (const BaselineRun& Run : g_BaselineRuns[iParts])
    if (!pBest || Run.wallMs < pBest->wallMs) pBest = &Run;
  return pBest;
}

void PrintSummary() {
  std::printf("\nthe open road (the query dialog's Open, one command a file; the peer's runs taken out), fastest run\n");
  std::printf("%-8s %12s %12s %12s %12s %16s %10s\n", "files", "wall, ms", "peer, ms", "client, ms", "client CPU",
              "client/file, ms", "downloads");
  for (long Parts : kSizes) {
    const OpenRun* pRun = Fastest(Parts);
    if (!pRun) {
      std::printf("%-8ld %12s\n", Parts, "-");
      continue;
    }
    std::printf("%-8ld %12.1f %12.1f %12.1f %12.1f %16.3f %10zu\n", Parts, pRun->wallMs, pRun->peerMs, pRun->ClientMs(),
                pRun->cpuMs, pRun->ClientMs() / double(Parts), pRun->downloads);
  }

  std::printf("\nclient time / baseline (a plain copy of each file, opened and closed through the document services)\n");
  std::printf("%-8s %12s %12s %10s %12s %12s %10s\n", "files", "client, ms", "base, ms", "ratio", "client CPU",
              "base CPU", "CPU ratio");
  for (long Parts : kSizes) {
    const OpenRun* pRun = Fastest(Parts);
    const BaselineRun* pBase = FastestBaseline(Parts);
    std::printf("%-8ld", Parts);
    KDNBenchPrintValue(" %12.1f", pRun ? pRun->ClientMs() : -1);
    KDNBenchPrintValue(" %12.1f", pBase ? pBase->wallMs : -1);
    KDNBenchPrintValue(" %10.2f", KDNBenchRatio(pRun ? pRun->ClientMs() : -1, pBase ? pBase->wallMs : -1));
    KDNBenchPrintValue(" %12.1f", pRun ? pRun->cpuMs : -1);
    KDNBenchPrintValue(" %12.1f", pBase ? pBase->cpuMs : -1);
    KDNBenchPrintValue(" %10.2f", KDNBenchRatio(pRun ? pRun->cpuMs : -1, pBase ? pBase->cpuMs : -1));
    std::printf("\n");
  }

  const OpenRun *pSmall = Fastest(kSizes[0]), *pLarge = Fastest(kSizes[1]);
  const BaselineRun *pBaseSmall = FastestBaseline(kSizes[0]), *pBaseLarge = FastestBaseline(kSizes[1]);
  std::printf("\ngrowth t(%ld) / t(%ld) (linear: %.0f)      wall        CPU\n", kSizes[1], kSizes[0],
              double(kSizes[1]) / double(kSizes[0]));
  std::printf("%-30s", "client");
  KDNBenchPrintValue(" %10.2f", KDNBenchRatio(pLarge ? pLarge->ClientMs() : -1, pSmall ? pSmall->ClientMs() : -1));
  KDNBenchPrintValue(" %10.2f", KDNBenchRatio(pLarge ? pLarge->cpuMs : -1, pSmall ? pSmall->cpuMs : -1));
  std::printf("\n%-30s", "peer");
  KDNBenchPrintValue(" %10.2f", KDNBenchRatio(pLarge ? pLarge->peerMs : -1, pSmall ? pSmall->peerMs : -1));
  std::printf("\n%-30s", "baseline");
  KDNBenchPrintValue(" %10.2f", KDNBenchRatio(pBaseLarge ? pBaseLarge->wallMs : -1, pBaseSmall ? pBaseSmall->wallMs : -1));
  KDNBenchPrintValue(" %10.2f", KDNBenchRatio(pBaseLarge ? pBaseLarge->cpuMs : -1, pBaseSmall ? pBaseSmall->cpuMs : -1));
  std::printf("\n%-30s", "client growth / baseline's");
  KDNBenchPrintValue(" %10.2f", KDNBenchRatio(KDNBenchRatio(pLarge ? pLarge->ClientMs() : -1, pSmall ? pSmall->ClientMs() : -1),
                              KDNBenchRatio(pBaseLarge ? pBaseLarge->wallMs : -1, pBaseSmall ? pBaseSmall->wallMs : -1)));
  KDNBenchPrintValue(" %10.2f", KDNBenchRatio(KDNBenchRatio(pLarge ? pLarge->cpuMs : -1, pSmall ? pSmall->cpuMs : -1),
                              KDNBenchRatio(pBaseLarge ? pBaseLarge->cpuMs : -1, pBaseSmall ? pBaseSmall->cpuMs : -1)));
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  KDNBenchKeepTheHeap();
  ReadSizes();
  const bool bReady = SetUp();
  if (bReady) {
    // The road and its baseline take turns, so that both see the same
    // moments of a shared machine.
    for (long Parts : kSizes) {
      benchmark::RegisterBenchmark(("OpenRoad/" + std::to_string(Parts)).c_str(), &BM_OpenRoad, Parts)
          ->Iterations(1)
          ->Repetitions(kRepetitions)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("Baseline/" + std::to_string(Parts)).c_str(), &BM_Baseline, Parts)
          ->Iterations(1)
          ->Repetitions(kBaselineRepetitions)
          ->Unit(benchmark::kMillisecond);
    }
    KDNBenchTimesReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    PrintSummary();
  }
  KDNSystemCallTestAccess::Install(nullptr);
  std::error_code Ignored;
  std::filesystem::remove_all(g_Folder, Ignored);
  benchmark::Shutdown();
  return bReady && !g_bRoadFailed ? 0 : 1;
}
