// The structure load as a user starts it, through the headless host against
// the real PDM peer program over its SQLite store: the script logs in through
// the login dialog, finds the root product in the query dialog and picks
// "LoadStructure" in the context menu of its result line; the load command
// runs (expansion, needed files, download, opening, the product tree
// synchronised with the PDM tree) and ends before the host's loop is idle
// again. The timed span is that one action: from the query dialog's menu
// action to the command's end.
//
// Shapes (a generator writes the store's fixture: a root product, one
// sub-assembly per 100 part instances; every file a stand-in document whose
// products name their children's files, as CATIA saves them):
//   unique    5,050 and 50,500 instances, every part its own file
//   shared    5,050 instances drawn from a pool of one tenth of the parts
//   second    the unique 5,050 loaded into a session that already holds
//             another structure of 5,050 instances (loaded first, untimed)
//   reload    the unique 5,050 loaded a second time, nothing changed on the
//             server (the second load is timed)
// The store serves CAD document structures ("CAD Structure" between file
// objects), so these are the non-BOM loads; the generated store holds no parts
// (the BOM load of fixtures/bom.xml is the host's test).
//
// The peer's own time is taken out: every program the host starts goes
// through the in-process seam of KDNSystemUtil.h, which here starts the real
// program with the argument vector a real start gets and times it from its
// start to its exit (the runs the peer's journal records). So is the host's
// own noting of the session for the action's summary (what it holds before
// and after the action, KDNHostPdmOutcome.h), which is no work of the
// connector's: client time = wall time of the action less the peer runs and
// the host's noting within it (printed beside it as "noting"; the processor
// time of the host's thread is without it too).
//
// Baseline, measured in the same run for each shape: libxml2 parsing every
// answer the load read (captured in a first run), reading the documents it
// opened record by record, and a plain copy of those files into an empty
// folder.
//
// Printed per shape: baseline, wall, peer and client time, client/baseline
// and wall/baseline, the split of the client time between the peer's runs
// (before the first request, after each request), and the counters: requests
// by action, files in the exchange folder, products in the tree; the peak
// resident set of the run (the whole script, the loads with it) beside the
// bytes of the answers and documents the timed load read, and for the large
// shape the resident set once the user has closed the structure's documents
// and logged out (the script's last lines; read as the process holds it, the
// heap left as the connector leaves it). Then one
// line per size, "load structure 5050 instances: client/baseline 2.41", and
// "growth client 9.8, baseline 9.6" for the pair of sizes. Goals: client at
// most 3x the baseline at 5,050; growth at most 1.5x the baseline's own;
// reload at most 0.5x the first load; second structure at most 1.2x the first
// load. Each run also prints the processor time of the host's thread during
// the action, and the reload's ratio is printed in it too: on a shared
// machine it moves less than the wall clock.
//
// KDN_BENCH_LOAD_SIZES=small runs the 5,050 shapes only; KDN_BENCH_LOAD_RUNS=N
// sets the runs per shape (default 3; the large size runs once); the fastest
// run of each shape counts. KDN_BENCH_LOAD_SHAPES=unique-5050,reload-5050
// runs the shapes named only. KDN_BENCH_KEEP=1 keeps the folder of the run
// (the stores, schemas and scripts, for running kdn-host on them).

#include <libxml/parser.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "CATSessionServices.h"
#include "KDNBenchPeerPrograms.h"
#include "KDNBenchProgramSupport.h"
#include "KDNBenchSupport.h"
#include "KDNHost.h"
#include "KDNHostPdmOutcome.h"
#include "KDNMemoryUtil.h"
#include "KDNPdmPeer.h"
#include "KDNPdmPeerStore.h"
#include "KDNPdmPeerXml.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNSystemUtil.h"

namespace {

using Clock = KDNBenchClock;

const char* const kUser = "bench";
const char* const kPassword = "bench-password";
const long kPerAssembly = 100;

// ---- the store's fixture ----

using DocInstance = KDNBenchDocInstance;

void Item(std::string& ioXml, const std::string& iKey, const char* pcClass, const std::string& iNumber,
          const std::string& iFile, const std::string& iContent) {
  ioXml += "<item key=\"" + iKey + "\" class=\"" + pcClass + "\"><a name=\"item_number\">" + iNumber +
           "</a><a name=\"name\">" + iNumber + "</a><info name=\"CatiaPartNumber\">" + iNumber +
           "</info><file name=\"" + iFile + "\">" + KDNPdmPeerEscape(iContent) + "</file></item>\n";
}

void Relation(std::string& ioXml, const std::string& iKey, const std::string& iLeft, const std::string& iRight,
              const std::string& iInstance, long iOffset) {
  ioXml += "<relation key=\"" + iKey + "\" class=\"CAD Structure\" left=\"" + iLeft + "\" right=\"" + iRight +
           "\" instance=\"" + iInstance + "\" offset=\"" + std::to_string(iOffset) + " 0 0\"/>\n";
}

// One structure below the root iRoot (its part numbers prefixed with iRoot):
// iInstances part instances under iInstances / 100 sub-assemblies, the parts
// drawn from a pool of iPool (iPool == iInstances: every one unique).
void Structure(std::string& ioXml, const std::string& iRoot, long iInstances, long iPool) {
  const long Assemblies = (iInstances + kPerAssembly - 1) / kPerAssembly;
  std::vector<DocInstance> RootChildren;
  for (long a = 0; a < Assemblies; a++) {
    const std::string Number = iRoot + "-A" + std::to_string(a);
    RootChildren.push_back({Number + ".1", Number + ".CATProduct", a * 10});
  }
  Item(ioXml, iRoot, "CAD Product", iRoot, iRoot + ".CATProduct", KDNBenchDocument("CATProduct", iRoot, RootChildren));
  for (long p = 0; p < iPool; p++) {
    const std::string Number = iRoot + "-P" + std::to_string(p);
    Item(ioXml, Number, "CAD Part", Number, Number + ".CATPart", KDNBenchDocument("CATPart", Number, {}));
  }
  for (long a = 0; a < Assemblies; a++) {
    const std::string Assembly = iRoot + "-A" + std::to_string(a);
    std::vector<DocInstance> Children;
    std::vector<std::string> Parts;
    for (long i = a * kPerAssembly; i < std::min(iInstances, (a + 1) * kPerAssembly); i++) {
      const std::string Part = iRoot + "-P" + std::to_string(i % iPool);
      Children.push_back({Part + "." + std::to_string(i), Part + ".CATPart", long(Children.size()) * 5});
      Parts.push_back(Part);
    }
    Item(ioXml, Assembly, "CAD Product", Assembly, Assembly + ".CATProduct",
         KDNBenchDocument("CATProduct", Assembly, Children));
    Relation(ioXml, "R-" + Assembly, iRoot, Assembly, RootChildren[size_t(a)].name, RootChildren[size_t(a)].offset);
    for (size_t c = 0; c < Children.size(); c++)
      Relation(ioXml, "R-" + Assembly + "-" + std::to_string(c), Assembly, Parts[c], Children[c].name,
               Children[c].offset);
  }
}

std::string Fixture(const std::vector<std::string>& iStructures) {
  std::string Xml = KDNBenchFixtureHead("load structure benchmark", kUser, kPassword);
  for (const std::string& Part : iStructures) Xml += Part;
  return Xml + "</fixture>\n";
}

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
    if (!m_CaptureFolder.empty()) Capture(Action);
    return Program.exitCode;
  }
  void Begin(const std::string& iXmap, const std::string& iCaptureFolder) {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    m_Runs.clear();
    m_Captured.clear();
    m_Xmap = iXmap;
    m_CaptureFolder = iCaptureFolder;
  }
  std::vector<PeerRun> Runs() {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    m_CaptureFolder.clear();
    return m_Runs;
  }
  // The answers copied during the run: (run number from 0, path).
  std::vector<std::pair<size_t, std::string>> Captured() {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    return m_Captured;
  }

 private:
  void Capture(const std::string& iAction) {
    const std::string Name = iAction == "download" ? "downloadResult.xml" : "KDN" + iAction + "Response.xml";
    std::error_code Error;
    const std::string From = m_Xmap + "/" + Name;
    if (!std::filesystem::exists(From, Error)) return;
    const std::string To = m_CaptureFolder + "/" + std::to_string(m_Runs.size()) + "-" + Name;
    std::filesystem::copy_file(From, To, std::filesystem::copy_options::overwrite_existing, Error);
    if (!Error) m_Captured.push_back({m_Runs.size() - 1, To});
  }

  std::mutex m_Mutex;
  std::vector<PeerRun> m_Runs;
  std::vector<std::pair<size_t, std::string>> m_Captured;
  std::string m_Xmap, m_CaptureFolder;
};
TimedPeer g_Peer;

// ---- the client's processor time ----

// The processor time of the calling thread, ms (the host runs the actions on
// it; the peer's programs are other processes): steadier than the wall clock
// on a shared machine.
double ThreadCpuMs() {
  timespec Now{};
  if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now) != 0) return -1;
  return double(Now.tv_sec) * 1e3 + double(Now.tv_nsec) / 1e6;
}

// ---- the host's output, timed line by line ----

class TimedLines : public KDNBenchLineBuffer {
 public:
  struct Line {
    std::string text;
    Clock::time_point at;
    double cpuMs;
  };
  std::vector<Line> lines;

 protected:
  void OnLine(const std::string& iLine) override {
    lines.push_back({iLine, Clock::now(), ThreadCpuMs()});
  }
};

// ---- one shape ----

struct Shape {
  std::string name;
  long parts = 0;  // part instances of the timed structure
  long pool = 0;   // its distinct parts
  // Its instances: the parts and the sub-assemblies.
  long Instances() const { return parts + (parts + kPerAssembly - 1) / kPerAssembly; }
  bool second = false, reload = false;
  std::string folder, xmap, capture, files, copies, script;
  std::vector<std::string> answers;    // what the timed load read (captured)
  std::vector<std::string> fileNames;  // the documents it opened (in files/)
  long long bytesRead = 0;             // of those answers and documents
};

struct LoadRun {
  bool ok = false;
  std::string problem;
  double wallMs = 0, peerMs = 0;
  double notingMs = 0;  // the host's noting of the session for the summary
  double ClientMs() const { return wallMs - peerMs - notingMs; }
  double cpuMs = -1;  // processor time of the host's thread during the action
  std::vector<std::pair<std::string, double>> split;  // client time between the peer's runs
  std::map<std::string, int> requests;                // peer runs by action
  long products = 0;                                  // in the product tree after the load
  size_t xmapFiles = 0;
  KDNBenchPeak peak;  // the resident set over the whole script
  long afterKiB = -1;  // resident once the structure is closed and the session logged out
};

void ClearFolder(const std::string& iFolder) {
  std::error_code Error;
  for (const auto& Entry : std::filesystem::directory_iterator(iFolder, Error)) {
    std::error_code Ignored;
    std::filesystem::remove_all(Entry.path(), Ignored);
  }
}

// The action lines of one load from the query dialog.
std::string LoadLines(const std::string& iRoot) {
  return "header KDNGenWksQueryCmdHdr\n"
         "dialog KDNQueryDialog select KDNQueryList \"CAD Product\"\n"
         "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Product/item_number\" " + iRoot + "\n"
         "dialog KDNQueryDialog press OK\n"
         "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure\n"
         "dump infolist\n"
         "dump product " + iRoot + ".CATProduct\n"
         "dump state\n";
}

bool IsLoadAction(const std::string& iLine) {
  return iLine.rfind("> dialog KDNQueryDialog menu ", 0) == 0 && iLine.find(" LoadStructure") != std::string::npos;
}

LoadRun RunLoad(Shape& ioShape, bool bCapture) {
  LoadRun Result;
  // Each run starts as a fresh CATIA: the documents of the run before (the
  // host ends its session, the process keeps the documents) are dropped.
  Delete_Session("KDNLoadStructureBenchmarks");
  ClearFolder(ioShape.xmap);
  g_Peer.Begin(ioShape.xmap, "");
  TimedLines Buffer;
  // The capture starts with the timed load: the folder is named when its
  // action line comes (a watcher of the lines would race the peer threads;
  // the host runs the actions on this thread, so the line is printed before
  // the action's first request).
  struct CaptureOnLoad : public std::streambuf {
    TimedLines* pLines;
    Shape* pShape;
    bool bCapture;
    int iLoads = 0, iTimed = 1;
    std::string Partial;
    int overflow(int c) override {
      if (c == traits_type::eof()) return 0;
      Partial.push_back(static_cast<char>(c));
      if (c == '\n') {
        if (IsLoadAction(Partial) && ++iLoads == iTimed && bCapture) g_Peer.Begin(pShape->xmap, pShape->capture);
        Partial.clear();
      }
      return pLines->sputc(static_cast<char>(c)) == traits_type::eof() ? traits_type::eof() : c;
    }
  } Tee;
  Tee.pLines = &Buffer;
  Tee.pShape = &ioShape;
  Tee.bCapture = bCapture;
  Tee.iTimed = ioShape.second || ioShape.reload ? 2 : 1;
  std::ostream TeeOut(&Tee);
  KDNHostPdmOutcome::TakeSpans();
  Result.peak = KDNBenchStartPeak();
  const int iExit = KDNHost::Run(ioShape.script, TeeOut, true);
  KDNBenchEndPeak(Result.peak);
  const std::vector<PeerRun> Runs = g_Peer.Runs();
  const std::vector<KDNHostPdmOutcome::Span> Noting = KDNHostPdmOutcome::TakeSpans();
  // The user has closed the structure's documents and logged out: what the
  // process holds once the memory freed is given back (which goes on while
  // the user works on) is what a CATIA session goes on with.
  KDNMemoryUtil::WaitForGiveBack();
  Result.afterKiB = KDNBenchStatusKiB("VmRSS");
  Delete_Session("KDNLoadStructureBenchmarks");

  // The timed action: the last load action of the script, and its outcome.
  int iLoads = 0;
  Clock::time_point Start{}, End{};
  double StartCpuMs = -1;
  bool bInLoad = false, bInProduct = false;
  for (const TimedLines::Line& Line : Buffer.lines) {
    if (IsLoadAction(Line.text) && ++iLoads == Tee.iTimed) {
      Start = Line.at;
      StartCpuMs = Line.cpuMs;
      bInLoad = true;
      continue;
    }
    if (bInLoad && Line.text.rfind("= ", 0) == 0) {
      End = Line.at;
      if (StartCpuMs >= 0 && Line.cpuMs >= 0) Result.cpuMs = Line.cpuMs - StartCpuMs;
      bInLoad = false;
      if (Line.text.rfind("= ok", 0) != 0) Result.problem = "the load action failed: " + Line.text;
    }
    if (Line.text.rfind("> dump product", 0) == 0) bInProduct = true;
    if (bInProduct && Line.text.rfind("= ", 0) == 0) {
      bInProduct = false;
      if (Line.text.rfind("= ok: ", 0) == 0) Result.products = std::atol(Line.text.c_str() + 6);
    }
    if (Line.text.rfind("  | Errors:", 0) == 0 && Result.problem.empty() && Start != Clock::time_point{})
      Result.problem = "the load reported errors";
  }
  if (iExit != 0 || Start == Clock::time_point{} || End == Clock::time_point{} || !Result.problem.empty()) {
    std::string Text;
    for (const TimedLines::Line& Line : Buffer.lines) Text += Line.text;
    if (Result.problem.empty()) Result.problem = "the host exited with " + std::to_string(iExit);
    Result.problem += ":\n" + Text.substr(Text.size() > 4000 ? Text.size() - 4000 : 0);
    return Result;
  }
  // The whole structure must stand in the product tree: the root and every
  // instance.
  if (Result.products != ioShape.Instances() + 1) {
    Result.problem = "the product tree holds " + std::to_string(Result.products) + " products, not " +
                     std::to_string(ioShape.Instances() + 1);
    return Result;
  }
  Result.wallMs = KDNBenchMs(End - Start);
  const KDNBenchNoting Noted = KDNBenchNotingWithin(Noting, Start, End);
  Result.notingMs = Noted.wallMs;
  if (Result.cpuMs >= 0) Result.cpuMs -= Noted.cpuMs;
  std::vector<PeerRun> Within;
  for (const PeerRun& Run : Runs)
    if (Run.start >= Start && Run.end <= End) Within.push_back(Run);
  std::sort(Within.begin(), Within.end(), [](const PeerRun& a, const PeerRun& b) { return a.start < b.start; });
  Clock::time_point Mark = Start;
  std::string After = "before the first request";
  auto Between = [&](Clock::time_point iFrom, Clock::time_point iTo) {
    return KDNBenchMs(iTo - iFrom) - KDNBenchNotingWithin(Noting, iFrom, iTo).wallMs;
  };
  for (const PeerRun& Run : Within) {
    Result.peerMs += KDNBenchMs(Run.end - Run.start);
    Result.requests[Run.action]++;
    if (Run.start > Mark) Result.split.push_back({After, Between(Mark, Run.start)});
    Mark = std::max(Mark, Run.end);
    After = "after " + Run.action;
  }
  if (End > Mark) Result.split.push_back({After, Between(Mark, End)});
  std::error_code Error;
  for (const auto& Entry : std::filesystem::directory_iterator(ioShape.xmap, Error)) {
    (void)Entry;
    Result.xmapFiles++;
  }
  if (bCapture) {
    ioShape.answers.clear();
    for (const auto& Captured : g_Peer.Captured()) ioShape.answers.push_back(Captured.second);
  }
  Result.ok = true;
  return Result;
}

// ---- the baseline ----

// Reads a stand-in document and counts its records and fields: the raw
// parse of the documents the load opened.
long ReadRecords(const std::string& iPath) {
  std::ifstream In(iPath, std::ios::binary);
  const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  long Fields = 0;
  for (const char c : Bytes) Fields += c == '\t' || c == '\n';
  return Fields;
}

// The baseline's time, ms; -1 when it failed.
double RunBaseline(const Shape& iShape) {
  ClearFolder(iShape.copies);
  const Clock::time_point Start = Clock::now();
  long Count = 0;
  for (const std::string& Path : iShape.answers) {
    xmlDoc* pDocument = xmlReadFile(Path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_HUGE);
    if (!pDocument) return -1;
    Count += xmlDocGetRootElement(pDocument) ? 1 : 0;
    xmlFreeDoc(pDocument);
  }
  for (const std::string& Name : iShape.fileNames) {
    if (!KDNBenchCopyPlain(iShape.files + "/" + Name, iShape.copies + "/" + Name)) return -1;
    Count += ReadRecords(iShape.copies + "/" + Name);
  }
  const double Elapsed = KDNBenchMs(Clock::now() - Start);
  return Count >= 0 ? Elapsed : -1;
}

// ---- set-up ----

std::string g_Folder, g_BinFolder;

bool Fail(const std::string& iWhat) {
  std::fprintf(stderr, "KDNLoadStructureBenchmarks: %s\n", iWhat.c_str());
  return false;
}

bool SetUpShape(Shape& ioShape) {
  ioShape.folder = g_Folder + "/" + ioShape.name;
  ioShape.xmap = ioShape.folder + "/xmap";
  ioShape.capture = ioShape.folder + "/answers";
  ioShape.files = ioShape.folder + "/files";
  ioShape.copies = ioShape.folder + "/copies";
  std::error_code Error;
  for (const std::string& Folder : {ioShape.folder, ioShape.capture, ioShape.files, ioShape.copies}) {
    std::filesystem::create_directories(Folder, Error);
    std::filesystem::permissions(Folder, std::filesystem::perms::owner_all, Error);
  }
  std::string Structures;
  Structure(Structures, "Root", ioShape.parts, ioShape.pool);
  if (ioShape.second) Structure(Structures, "Other", ioShape.parts, ioShape.parts);
  const std::string FixtureFile = ioShape.folder + "/fixture.xml";
  std::ofstream(FixtureFile) << Fixture({Structures});
  std::string Output;
  if (KDNPdmPeerAdmin({"KDNPdmPeer", "admin", "sqlite:" + ioShape.folder + "/peer.db", "seed", FixtureFile,
                       ioShape.folder + "/KDNSchema.xml"},
                      Output) != 0)
    return Fail("the store of " + ioShape.name + " cannot be seeded: " + Output);
  std::ofstream(ioShape.folder + "/password.txt") << kPassword;
  ::chmod((ioShape.folder + "/password.txt").c_str(), 0600);
  std::string Script = "schema " + ioShape.folder + "/KDNSchema.xml\n"
                       "header KDNGenWksLoginCmdHdr\n"
                       "dialog KDNLoginDialog set KDNLoginUser " + std::string(kUser) + "\n"
                       "dialog KDNLoginDialog set KDNLoginPassword @" + ioShape.folder + "/password.txt\n"
                       "dialog KDNLoginDialog set LoginDatabase Bench\n"
                       "dialog KDNLoginDialog press OK\n";
  if (ioShape.second) Script += LoadLines("Other");
  Script += LoadLines("Root");
  if (ioShape.reload) Script += LoadLines("Root");
  // The user closes the documents and logs out at the end (the logout
  // header asks first).
  Script += "local close\nanswer Yes\nheader KDNGenWksLogoutCmdHdr\n";
  ioShape.script = ioShape.folder + "/load.kdn";
  std::ofstream(ioShape.script) << Script;
  // The first run: the answers and the opened documents kept for the
  // baseline.
  const LoadRun First = RunLoad(ioShape, true);
  if (!First.ok) return Fail("the load of " + ioShape.name + " fails: " + First.problem);
  for (const auto& Entry : std::filesystem::directory_iterator(ioShape.xmap, Error)) {
    const std::string Extension = Entry.path().extension().string();
    if (Extension != ".CATPart" && Extension != ".CATProduct") continue;
    const std::string Name = Entry.path().filename().string();
    if (ioShape.second && Name.rfind("Other", 0) == 0) continue;
    std::filesystem::copy_file(Entry.path(), ioShape.files + "/" + Name, Error);
    if (Error) return Fail("the downloaded files cannot be kept: " + Error.message());
    ioShape.fileNames.push_back(Name);
  }
  std::vector<std::string> Read = ioShape.answers;
  for (const std::string& Name : ioShape.fileNames) Read.push_back(ioShape.files + "/" + Name);
  ioShape.bytesRead = KDNBenchFileBytes(Read);
  return RunBaseline(ioShape) >= 0 || Fail("the baseline of " + ioShape.name + " cannot run");
}

bool SetUpPrograms() {
  g_Folder = KDNBenchTempRoot() + "/kdn-load-bench-" + std::to_string(::getpid());
  g_BinFolder = g_Folder + "/bin";
  std::string Problem;
  if (!KDNBenchLinkPeerPrograms(g_BinFolder, Problem)) return Fail(Problem);
  KDNSystemCallTestAccess::Install(&g_Peer);
  return true;
}

// ---- the report ----

struct Result {
  LoadRun best;
  double baselineMs = -1;
};

void PrintReport(const std::vector<Shape>& iShapes, const std::map<std::string, Result>& iResults) {
  std::printf("\nthe structure load from the query dialog's action to the command's end (fastest run, ms)\n");
  std::printf("%-14s %10s %10s %10s %10s %10s %10s %12s %10s\n", "shape", "instances", "baseline", "wall", "peer",
              "noting", "client", "client/base", "wall/base");
  for (const Shape& S : iShapes) {
    auto it = iResults.find(S.name);
    if (it == iResults.end()) continue;
    const LoadRun& R = it->second.best;
    std::printf("%-14s %10ld", S.name.c_str(), S.Instances());
    KDNBenchPrintValue(" %10.1f", it->second.baselineMs);
    KDNBenchPrintValue(" %10.1f", R.wallMs);
    KDNBenchPrintValue(" %10.1f", R.peerMs);
    KDNBenchPrintValue(" %10.1f", R.notingMs);
    KDNBenchPrintValue(" %10.1f", R.ClientMs());
    KDNBenchPrintValue(" %12.2f", KDNBenchRatio(R.ClientMs(), it->second.baselineMs));
    KDNBenchPrintValue(" %10.2f", KDNBenchRatio(R.wallMs, it->second.baselineMs));
    std::printf("\n");
  }
  for (const Shape& S : iShapes) {
    auto it = iResults.find(S.name);
    if (it == iResults.end()) continue;
    const LoadRun& R = it->second.best;
    std::printf("\n%s: client time between the peer's runs\n", S.name.c_str());
    for (const auto& Part : R.split) std::printf("  %-40s %10.1f ms\n", Part.first.c_str(), Part.second);
    std::printf("  requests:");
    for (const auto& Request : R.requests) std::printf(" %s %d", Request.first.c_str(), Request.second);
    std::printf("\n  files in the exchange folder %zu, products in the tree %ld, documents read by the baseline %zu, "
                "answers %zu\n",
                R.xmapFiles, R.products, S.fileNames.size(), S.answers.size());
    std::printf("  %s%s\n", KDNBenchPeakLine(R.peak, S.bytesRead).c_str(),
                S.second ? " (the session holds the first structure too; read: the timed load)" : "");
    if (S.Instances() > 10000 && R.afterKiB >= 0)
      std::printf("  resident once the structure is closed and the session logged out %.1f MiB\n",
                  R.afterKiB / 1024.0);
  }
  std::printf("\n");
  auto Client = [&](const char* pcName) {
    auto it = iResults.find(pcName);
    return it == iResults.end() ? -1 : it->second.best.ClientMs();
  };
  auto Baseline = [&](const char* pcName) {
    auto it = iResults.find(pcName);
    return it == iResults.end() ? -1 : it->second.baselineMs;
  };
  for (const char* pcName : {"unique-5050", "unique-50500"}) {
    auto it = iResults.find(pcName);
    if (it == iResults.end()) continue;
    const double Value = KDNBenchRatio(Client(pcName), Baseline(pcName));
    std::printf("load structure %s instances: client/baseline %.2f\n", pcName + 7, Value);
  }
  const double Growth = KDNBenchRatio(Client("unique-50500"), Client("unique-5050"));
  const double BaseGrowth = KDNBenchRatio(Baseline("unique-50500"), Baseline("unique-5050"));
  if (Growth > 0 && BaseGrowth > 0) std::printf("growth client %.1f, baseline %.1f\n", Growth, BaseGrowth);
  if (Client("reload-5050") > 0)
    std::printf("reload with nothing changed / first load: %.2f (goal: at most 0.5)\n",
                KDNBenchRatio(Client("reload-5050"), Client("unique-5050")));
  auto Processor = [&](const char* pcName) {
    auto it = iResults.find(pcName);
    return it == iResults.end() ? -1.0 : it->second.best.cpuMs;
  };
  if (Processor("reload-5050") > 0 && Processor("unique-5050") > 0)
    std::printf("reload with nothing changed / first load, the host thread's processor time: %.2f\n",
                Processor("reload-5050") / Processor("unique-5050"));
  if (Client("second-5050") > 0)
    std::printf("second structure in the session / first load: %.2f (goal: at most 1.2)\n",
                KDNBenchRatio(Client("second-5050"), Client("unique-5050")));
  std::fflush(stdout);
}

}  // namespace

int main() {
  KDNBenchKeepTheHeap();
  const char* pcSizes = std::getenv("KDN_BENCH_LOAD_SIZES");
  const bool bSmallOnly = pcSizes && std::string(pcSizes) == "small";
  const char* pcRuns = std::getenv("KDN_BENCH_LOAD_RUNS");
  const int iRuns = pcRuns ? std::max(1, std::atoi(pcRuns)) : 3;
  std::vector<Shape> Shapes;
  const char* pcShapes = std::getenv("KDN_BENCH_LOAD_SHAPES");
  const std::string Chosen = pcShapes ? "," + std::string(pcShapes) + "," : "";
  auto Add = [&](const std::string& iName, long iParts, long iPool, bool bSecond, bool bReload) {
    if (!Chosen.empty() && Chosen.find("," + iName + ",") == std::string::npos) return;
    Shape S;
    S.name = iName;
    S.parts = iParts;
    S.pool = iPool;
    S.second = bSecond;
    S.reload = bReload;
    Shapes.push_back(S);
  };
  Add("unique-5050", 5000, 5000, false, false);
  Add("shared-5050", 5000, 500, false, false);
  Add("second-5050", 5000, 5000, true, false);
  Add("reload-5050", 5000, 5000, false, true);
  if (!bSmallOnly) Add("unique-50500", 50000, 50000, false, false);
  bool bOk = SetUpPrograms();
  std::map<std::string, Result> Results;
  for (Shape& S : Shapes) {
    if (!bOk) break;
    if (!SetUpShape(S)) {
      bOk = false;
      break;
    }
    const int iShapeRuns = S.Instances() > 10000 ? 1 : iRuns;
    Result& R = Results[S.name];
    for (int i = 0; i < iShapeRuns; i++) {
      // The load and its baseline take turns, so that both see the same
      // moments of a shared machine.
      const LoadRun Run = RunLoad(S, false);
      if (!Run.ok) {
        bOk = Fail("the load of " + S.name + " fails: " + Run.problem);
        break;
      }
      if (!R.best.ok || Run.ClientMs() < R.best.ClientMs()) R.best = Run;
      const double Base = RunBaseline(S);
      if (Base >= 0 && (R.baselineMs < 0 || Base < R.baselineMs)) R.baselineMs = Base;
      std::printf("%s run %d: wall %.1f ms, peer %.1f ms, noting %.1f ms, client %.1f ms, baseline %.1f ms, "
                  "client processor %.1f ms\n"
                  "%s run %d: %s, resident after the logout %.1f MiB\n",
                  S.name.c_str(), i + 1, Run.wallMs, Run.peerMs, Run.notingMs, Run.ClientMs(), Base, Run.cpuMs,
                  S.name.c_str(), i + 1, KDNBenchPeakLine(Run.peak, S.bytesRead).c_str(), Run.afterKiB / 1024.0);
      std::fflush(stdout);
    }
  }
  if (bOk) PrintReport(Shapes, Results);
  KDNSystemCallTestAccess::Install(nullptr);
  std::error_code Ignored;
  if (!std::getenv("KDN_BENCH_KEEP")) std::filesystem::remove_all(g_Folder, Ignored);
  return bOk ? 0 : 1;
}
