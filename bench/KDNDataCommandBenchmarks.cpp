// The data-changing commands over many objects, as a user picks them,
// through the headless host against the real PDM peer program over its
// SQLite store. Each size runs in a host run of its own on a store seeded
// afresh; the script logs in and brings the objects up (untimed), then
//   promote     the query dialog's result menu "Promote" with every result
//               line selected: one confirmation, one promote request for
//               all the objects, the answer read into the PDM graph and
//               every PDM window redrawn;
//   revise      the result menu "Revise" with every line selected: one
//               command per line, each confirmed (answer Yes) and sending
//               its own revise, merged in place into the result list;
//   config      "Set configuration information/Remove from the instance"
//               in the context menu of a PDM window whose root's structure
//               relations are all selected (an object line stands for the
//               relation above it): the relations collected once each,
//               their edit rights read, one confirmation and one
//               "setConfigInfoToRelations" for all of them (the remove
//               action sends at once; a set action opens the special query
//               dialog first, whose pick then sends the same request);
// over 1,000 and 10,000 selected objects (a root product "Q-Root" with
// that many parts "Q-P<i>" as its direct children, every part and relation
// revisable, promotable and writable);
//   subcmp      "Update sub-component relations" on the root of the window
//               "Show PDM structure" makes of a loaded structure: before its
//               request the duplicate check looks at every node below the
//               root (no object occurs twice: nothing is reported), then one
//               "updateSubCmpRels" and the root's relations expanded again;
// over 5,000 and 50,000 instances (a root product, one sub-assembly per 100
// part instances, every item with its own configuration id).
//
// Each action is timed from its line to its summary line in the host's
// output. The peer's own time is taken out: every program the host starts
// goes through the in-process seam of KDNSystemUtil.h, which here starts the
// real program and times it from its start to its exit. Client time = wall
// time of the span less the peer runs within it. For subcmp the client's
// time before the first request is the duplicate check's (with the menu's
// pick), printed as "check". The host's own noting of the session for the
// line's summary (what it holds before and after the line,
// KDNHostPdmOutcome.h) is no work of the connector's and is taken out of the
// client time and of the check (printed as "noting").
//
// Revise over N lines is N commands, each with its own request and list
// window (the peer's run is most of a line's time); the result list is
// redrawn once, after the last of them. The set-up of config selects every
// relation with a line of its own (untimed; a relation node reads
// "CAD Structure (CAD Structure)", its title and class; after each click the
// headers' selection filter looks at the whole selection). At the default
// sizes the program runs some fifty minutes on a shared machine, most of it
// the 10,000 revise commands (a peer run each) and the 10,000 clicks of the
// config set-up; KDN_BENCH_DATA_OBJECTS runs other sizes.
//
// Baselines, measured in the same run, linear in the objects: "dump dialog
// KDNQueryDialog" (every widget of the query dialog, one line per result
// row) for promote and revise, "dump tree" of the PDM window (one walk over
// every tree node it shows) for config and subcmp. Printed per command and
// size: wall, peer and client time, the baseline, client/baseline; then per
// command the growth of its client time between the two sizes beside the
// baseline's growth (goal: at most 1.5 times the baseline's).
//
// KDN_BENCH_DATA_SIZES=small runs the small sizes only (1,000 objects, 5,000
// instances; =tiny: 100 and 1,000 objects, 500 and 5,000 instances, for
// trying the harness); KDN_BENCH_DATA_OBJECTS=N[,M] other numbers of
// selected objects; KDN_BENCH_DATA_ONLY=promote, revise, config or subcmp
// one command only (a comma-separated list for several); KDN_BENCH_DATA_RUNS=N
// the runs of the small sizes (default 3, the fastest client time counts;
// the large sizes run once). Under valgrind --tool=callgrind the program
// gives one profile part per timed action and per baseline line, from its
// action line to its summary line (KDNBenchCount.h; the host's noting is in
// it, the peer's processes are not traced).

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "CATSessionServices.h"
#include "KDNBenchPeerPrograms.h"
#include "KDNBenchCount.h"
#include "KDNBenchProgramSupport.h"
#include "KDNBenchSupport.h"
#include "KDNHost.h"
#include "KDNHostPdmOutcome.h"
#include "KDNPdmPeer.h"
#include "KDNPdmPeerStore.h"
#include "KDNPdmPeerXml.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNSystemUtil.h"

namespace {

using Clock = KDNBenchClock;

const char* const kDataUser = "bench";
const char* const kDataPassword = "bench-password";
const long kDataPerAssembly = 100;
const char* const kDataQueryRoot = "Q-Root";

std::string DataReadBytes(const std::string& iPath) {
  std::ifstream In(iPath, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
}

bool DataStartsWith(const std::string& iText, const std::string& iPrefix) { return iText.rfind(iPrefix, 0) == 0; }

// ---- the store's fixtures ----

// The fixture head with the session's revision attribute and its four
// configuration actions; the object classes' context actions replaced by
// iPartActions and iProductActions.
std::string DataFixtureHead(const std::string& iPartActions, const std::string& iProductActions) {
  std::string Xml = KDNBenchFixtureHead(
      "data command benchmark", kDataUser, kDataPassword,
      {"RevisionAttribute\" value=\"revision", "SetConfigAtInstanceRelation\" value=\"SetInstanceConfiguration",
       "SetConfigAtReferenceRelation\" value=\"SetReferenceConfiguration",
       "RemoveConfigAtInstanceRelation\" value=\"RemoveInstanceConfiguration",
       "RemoveConfigAtReferenceRelation\" value=\"RemoveReferenceConfiguration"});
  const std::pair<std::string, std::string> Classes[] = {
      {"<objectClass name=\"CAD Part\" fileType=\"CATPart\"/>", iPartActions},
      {"<objectClass name=\"CAD Product\" fileType=\"CATProduct\"/>", iProductActions}};
  for (const auto& Class : Classes) {
    const size_t iAt = Xml.find(Class.first);
    if (iAt == std::string::npos || Class.second.empty()) continue;
    std::string Replacement = Class.first;
    Replacement.replace(Replacement.size() - 2, 2, ">" + Class.second + "</objectClass>");
    Xml.replace(iAt, Class.first.size(), Replacement);
  }
  return Xml;
}

void DataItem(std::string& ioXml, const std::string& iKey, const char* pcClass, const std::string& iFile,
              const std::string& iContent, const std::string& iInfo) {
  ioXml += "<item key=\"" + iKey + "\" class=\"" + pcClass + "\" lockedBy=\"" + kDataUser +
           "\"><a name=\"item_number\">" + iKey + "</a><a name=\"name\">" + iKey +
           "</a><a name=\"state\">Preliminary</a><a name=\"revision\">A</a><info name=\"CatiaPartNumber\">" + iKey +
           "</info>" + iInfo;
  if (!iFile.empty()) ioXml += "<file name=\"" + iFile + "\">" + KDNPdmPeerEscape(iContent) + "</file>";
  ioXml += "</item>\n";
}

void DataRelation(std::string& ioXml, const std::string& iKey, const std::string& iLeft, const std::string& iRight,
                  const std::string& iInstance, long iOffset, const std::string& iInfo) {
  ioXml += "<relation key=\"" + iKey + "\" class=\"CAD Structure\" left=\"" + iLeft + "\" right=\"" + iRight +
           "\" instance=\"" + iInstance + "\" offset=\"" + std::to_string(iOffset) + " 0 0\"";
  ioXml += iInfo.empty() ? "/>\n" : ">" + iInfo + "</relation>\n";
}

// The root product "Q-Root" with iParts parts "Q-P<i>" as its direct
// children: every part revisable and promotable, every relation writable
// and holding an instance configuration.
std::string DataQueryFixture(long iParts) {
  std::string Xml = DataFixtureHead(
      "<contextAction name=\"Revise\" usedIn=\"PdmWindow|QueryDialog\"/>"
      "<contextAction name=\"Promote\" usedIn=\"PdmWindow|QueryDialog\"/>",
      "<contextAction name=\"Expand\" usedIn=\"PdmWindow\"/>");
  const std::string PartInfo =
      "<info name=\"KdnIsReviseAllowed\">true</info><info name=\"KdnIsPromoteAllowed\">true</info>";
  std::vector<KDNBenchDocInstance> Children;
  for (long i = 0; i < iParts; i++) {
    const std::string Part = "Q-P" + std::to_string(i);
    DataItem(Xml, Part, "CAD Part", Part + ".CATPart", KDNBenchDocument("CATPart", Part, {}), PartInfo);
    Children.push_back({Part + ".1", Part + ".CATPart", i * 5});
  }
  DataItem(Xml, kDataQueryRoot, "CAD Product", std::string(kDataQueryRoot) + ".CATProduct",
           KDNBenchDocument("CATProduct", kDataQueryRoot, Children), "");
  for (long i = 0; i < iParts; i++)
    DataRelation(Xml, "Q-R" + std::to_string(i), kDataQueryRoot, "Q-P" + std::to_string(i), Children[size_t(i)].name,
                 Children[size_t(i)].offset,
                 "<info name=\"KdnIsEditAllowed\">true</info><info name=\"KdnInstanceConfiguration\">" +
                     std::string(kDataQueryRoot) + "</info>");
  return Xml + "</fixture>\n";
}

// A root product "Root", one sub-assembly per 100 of the iParts part
// instances, every part its own file and every item its own configuration
// id (the store answers each item's key); the root's sub-component
// relations may be updated.
std::string DataTreeFixture(long iParts) {
  std::string Xml = DataFixtureHead("", "<contextAction name=\"UpdateSubCmpRels\" usedIn=\"PdmWindow\"/>");
  const long Assemblies = (iParts + kDataPerAssembly - 1) / kDataPerAssembly;
  std::vector<KDNBenchDocInstance> RootChildren;
  for (long a = 0; a < Assemblies; a++) {
    const std::string Number = "Root-A" + std::to_string(a);
    RootChildren.push_back({Number + ".1", Number + ".CATProduct", a * 10});
  }
  DataItem(Xml, "Root", "CAD Product", "Root.CATProduct", KDNBenchDocument("CATProduct", "Root", RootChildren),
           "<info name=\"KdnIsUpdateSubCmpRelsAllowed\">true</info>");
  for (long a = 0; a < Assemblies; a++) {
    const std::string Assembly = "Root-A" + std::to_string(a);
    std::vector<KDNBenchDocInstance> Children;
    for (long i = a * kDataPerAssembly; i < std::min(iParts, (a + 1) * kDataPerAssembly); i++) {
      const std::string Part = "Root-P" + std::to_string(i);
      DataItem(Xml, Part, "CAD Part", Part + ".CATPart", KDNBenchDocument("CATPart", Part, {}), "");
      Children.push_back({Part + ".1", Part + ".CATPart", long(Children.size()) * 5});
    }
    DataItem(Xml, Assembly, "CAD Product", Assembly + ".CATProduct",
             KDNBenchDocument("CATProduct", Assembly, Children), "");
    DataRelation(Xml, "R-" + Assembly, "Root", Assembly, RootChildren[size_t(a)].name, RootChildren[size_t(a)].offset,
                 "");
    for (size_t c = 0; c < Children.size(); c++) {
      const std::string Part = Children[c].file.substr(0, Children[c].file.size() - 8);
      DataRelation(Xml, "R-" + Assembly + "-" + std::to_string(c), Assembly, Part, Children[c].name,
                   Children[c].offset, "");
    }
  }
  return Xml + "</fixture>\n";
}

// ---- the peer program, started and timed ----

class DataTimedPeer : public KDNSystemUtil::InProcessProgram {
 public:
  unsigned long Run(const std::vector<std::string>& iArguments, const std::atomic<bool>&) override {
    const KDNBenchProgramRun Program = KDNBenchRunProgram(iArguments);
    if (!Program.started) return Program.exitCode;
    std::lock_guard<std::mutex> Lock(m_Mutex);
    m_Runs.push_back({iArguments.size() > 1 ? iArguments[1] : "", Program.start, Program.end});
    return Program.exitCode;
  }
  void Begin() {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    m_Runs.clear();
  }
  std::vector<KDNBenchPeerRun> Runs() {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    return m_Runs;
  }

 private:
  std::mutex m_Mutex;
  std::vector<KDNBenchPeerRun> m_Runs;
};
DataTimedPeer g_DataPeer;

// ---- one command at one size ----

struct DataCase {
  std::string command;  // promote, revise, config, subcmp
  long size = 0;        // selected objects; for subcmp part instances
  long Instances() const {
    return command == "subcmp" ? size + (size + kDataPerAssembly - 1) / kDataPerAssembly : size;
  }
};

struct DataRun {
  bool ok = false;
  std::string problem;
  double wallMs = 0, peerMs = 0, baselineMs = 0;
  double notingMs = 0;  // the host's noting of the session for the summary
  double checkMs = -1;  // subcmp: the client's time before the first request
  double ClientMs() const { return wallMs - peerMs - notingMs; }
  long requests = 0;  // peer runs of the command's own request
  long peerRuns = 0;  // all peer runs within the span
};

std::string g_DataFolder;

const std::string kDataQueryList = "\"OuterResultFrame/CAD Part/AttributeList\"";
const std::string kDataQueryWindow = "\"Q-Root (logged in as bench, database: Bench)\"";
const std::string kDataTreeWindow = "\"Root (logged in as bench, database: Bench)\"";

std::string DataLogin(const std::string& iFolder) {
  return "schema " + iFolder + "/KDNSchema.xml\n"
         "header KDNGenWksLoginCmdHdr\n"
         "dialog KDNLoginDialog set KDNLoginUser " + std::string(kDataUser) + "\n"
         "dialog KDNLoginDialog set KDNLoginPassword @" + iFolder + "/password.txt\n"
         "dialog KDNLoginDialog set LoginDatabase Bench\n"
         "dialog KDNLoginDialog press OK\n"
         "header KDNGenWksQueryCmdHdr\n";
}

// The baseline's line, three times (its fastest counts).
std::string DataBaselineLines(const std::string& iBaseline) {
  return iBaseline + "\n" + iBaseline + "\n" + iBaseline + "\n";
}

// The script of the case; oTimed and oBaseline the echoes of the timed
// action and of the baseline, oRequest the peer action of the command's own
// request.
std::string DataScript(const DataCase& iCase, const std::string& iFolder, std::string& oTimed, std::string& oBaseline,
                       std::string& oRequest) {
  std::string Script = DataLogin(iFolder);
  if (iCase.command == "promote" || iCase.command == "revise") {
    Script += "dialog KDNQueryDialog select KDNQueryList \"CAD Part\"\n"
              "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Part/item_number\" Q-P*\n"
              "dialog KDNQueryDialog press OK\n";
    std::string Rows;
    for (long i = 0; i < iCase.size; i++) Rows += (i ? "," : "") + std::to_string(i);
    Script += "dialog KDNQueryDialog row " + kDataQueryList + " " + Rows + "\n";
    oBaseline = "dump dialog KDNQueryDialog";
    Script += DataBaselineLines(oBaseline);
    const long Answers = iCase.command == "promote" ? 1 : iCase.size;
    for (long i = 0; i < Answers; i++) Script += "answer Yes\n";
    oTimed = "dialog KDNQueryDialog menu " + kDataQueryList + " 0 " + (iCase.command == "promote" ? "Promote" : "Revise");
    oRequest = iCase.command == "promote" ? "Promote" : "Revise";
    Script += oTimed + "\n";
  } else if (iCase.command == "config") {
    Script += "dialog KDNQueryDialog select KDNQueryList \"CAD Product\"\n"
              "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Product/item_number\" " +
              std::string(kDataQueryRoot) + "\n"
              "dialog KDNQueryDialog press OK\n"
              "dialog KDNQueryDialog row \"OuterResultFrame/CAD Product/AttributeList\" 0\n"
              "dialog KDNQueryDialog press OpenInNewPdmWindowButton\n"
              "close KDNQueryDialog\n"
              "contextmenu pdm " + kDataQueryWindow + " Q-Root \"Expand/CAD Structure\"\n";
    // A relation node reads "TITLE (CLASS)" in the window.
    const std::string Relation = " Q-Root \"CAD Structure (CAD Structure)\" Q-P";
    for (long i = 0; i < iCase.size; i++)
      Script += std::string(i ? "select more pdm " : "select pdm ") + kDataQueryWindow + Relation + std::to_string(i) + "\n";
    oBaseline = "dump tree " + kDataQueryWindow;
    Script += DataBaselineLines(oBaseline) + "answer Yes\n";
    oTimed = "contextmenu pdm " + kDataQueryWindow + Relation +
             "0 \"Set configuration information/Remove from the instance\"";
    oRequest = "SetConfigInfoToRelations";
    Script += oTimed + "\n";
  } else {
    Script += "dialog KDNQueryDialog select KDNQueryList \"CAD Product\"\n"
              "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/CAD Product/item_number\" Root\n"
              "dialog KDNQueryDialog press OK\n"
              "dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure\n"
              "close KDNQueryDialog\n"
              "header KDNGenWksShowPdmStructureCmdHdr\n";
    oBaseline = "dump tree " + kDataTreeWindow;
    Script += DataBaselineLines(oBaseline) + "select pdm " + kDataTreeWindow + " Root\n";
    oTimed = "contextmenu pdm " + kDataTreeWindow + " Root \"Update sub-component relations\"";
    oRequest = "UpdateSubCmpRels";
    Script += oTimed + "\n";
  }
  return Script + "dump state\nanswer Yes\nheader KDNGenWksLogoutCmdHdr\n";
}

bool DataSeed(const std::string& iFolder, std::string& oOutput) {
  return KDNPdmPeerAdmin({"KDNPdmPeer", "admin", "sqlite:" + iFolder + "/peer.db", "seed", iFolder + "/fixture.xml",
                          iFolder + "/KDNSchema.xml.seeded"},
                         oOutput) == 0;
}

// The seeded schema with the structure relation's context action for the
// configuration information.
bool DataWriteSchema(const std::string& iFolder) {
  std::string Schema = DataReadBytes(iFolder + "/KDNSchema.xml.seeded");
  const size_t iAt = Schema.find("<relation name=\"CAD Structure\"");
  const size_t iEnd = iAt == std::string::npos ? iAt : Schema.find("</relation>", iAt);
  if (iEnd == std::string::npos) return false;
  Schema.insert(iEnd, "<contextAction name=\"SetConfigInfoOnRelations\" usedIn=\"PdmWindow\"/>\n");
  std::ofstream(iFolder + "/KDNSchema.xml") << Schema;
  return true;
}

DataRun RunDataCase(const DataCase& iCase, const std::string& iFolder, const std::string& iScriptFile,
                    const std::string& iTimed, const std::string& iBaseline, const std::string& iRequest) {
  DataRun Result;
  std::string Output;
  if (!DataSeed(iFolder, Output)) {
    Result.problem = "the store cannot be seeded: " + Output;
    return Result;
  }
  std::error_code Ignored;
  std::filesystem::remove_all(iFolder + "/xmap", Ignored);
  std::filesystem::create_directories(iFolder + "/xmap", Ignored);
  Delete_Session("KDNDataCommandBenchmarks");
  g_DataPeer.Begin();
  // Under callgrind one profile part per span of the timed action and of
  // the baseline, from the action line to its summary line (KDNBenchCount.h).
  struct CountedLines : public KDNBenchTimedLines {
    std::string timed, baseline, open;
    void OnLine(const std::string& iLine) override {
      KDNBenchTimedLines::OnLine(iLine);
      std::string Text = iLine;
      if (!Text.empty() && Text.back() == '\n') Text.pop_back();
      if (DataStartsWith(Text, "> ") && (Text.substr(2) == timed || Text.substr(2) == baseline)) {
        open = Text.substr(2);
        KDNBenchCountDump("before " + open);
      } else if (!open.empty() && DataStartsWith(Text, "= ")) {
        KDNBenchCountDump(open);
        open.clear();
      }
    }
  } Buffer;
  Buffer.timed = iTimed;
  Buffer.baseline = iBaseline;
  std::ostream Out(&Buffer);
  KDNHostPdmOutcome::TakeSpans();
  const int iExit = KDNHost::Run(iScriptFile, Out, true);
  const std::vector<KDNBenchPeerRun> Runs = g_DataPeer.Runs();
  const std::vector<KDNHostPdmOutcome::Span> Noting = KDNHostPdmOutcome::TakeSpans();
  std::string Echo;
  Clock::time_point Start{}, TimedStart{}, TimedEnd{};
  bool bClean = false;
  for (const KDNBenchTimedLines::Line& Line : Buffer.lines) {
    std::string Text = Line.text;
    if (!Text.empty() && Text.back() == '\n') Text.pop_back();
    if (DataStartsWith(Text, "> ")) {
      Echo = Text.substr(2);
      Start = Line.at;
      continue;
    }
    if (!DataStartsWith(Text, "= ")) continue;
    if (Echo == iBaseline) {
      const double Ms = KDNBenchMs(Line.at - Start);
      if (Result.baselineMs <= 0 || Ms < Result.baselineMs) Result.baselineMs = Ms;
    }
    if (Echo == iTimed) {
      TimedStart = Start;
      TimedEnd = Line.at;
      if (!DataStartsWith(Text, "= ok")) Result.problem = "the command failed: " + Text;
    }
    if (Echo == "dump state") bClean = Text == "= ok: clean state";
  }
  if (iExit != 0 || TimedEnd == Clock::time_point{} || Result.baselineMs <= 0 || !bClean || !Result.problem.empty()) {
    std::string Text;
    for (const KDNBenchTimedLines::Line& Line : Buffer.lines) Text += Line.text;
    Result.problem += (Result.problem.empty() ? "" : "\n") + std::string("the run failed (exit ") +
                      std::to_string(iExit) + (bClean ? "" : ", no clean state") + "):\n" +
                      Text.substr(Text.size() > 5000 ? Text.size() - 5000 : 0);
    return Result;
  }
  Result.wallMs = KDNBenchMs(TimedEnd - TimedStart);
  Result.notingMs = KDNBenchNotingWithin(Noting, TimedStart, TimedEnd).wallMs;
  Clock::time_point First{};
  for (const KDNBenchPeerRun& Run : Runs) {
    if (Run.start < TimedStart || Run.end > TimedEnd) continue;
    Result.peerMs += KDNBenchMs(Run.end - Run.start);
    Result.peerRuns++;
    if (Run.action == iRequest) Result.requests++;
    if (First == Clock::time_point{} || Run.start < First) First = Run.start;
  }
  if (iCase.command == "subcmp" && First != Clock::time_point{})
    Result.checkMs = KDNBenchMs(First - TimedStart) - KDNBenchNotingWithin(Noting, TimedStart, First).wallMs;
  const long Expected = iCase.command == "revise" ? iCase.size : 1;
  if (Result.requests != Expected) {
    Result.problem = "the command sent " + std::to_string(Result.requests) + " " + iRequest + " requests, not " +
                     std::to_string(Expected);
    return Result;
  }
  Result.ok = true;
  return Result;
}

bool DataFail(const std::string& iWhat) {
  std::fprintf(stderr, "KDNDataCommandBenchmarks: %s\n", iWhat.c_str());
  return false;
}

}  // namespace

int main() {
  KDNBenchKeepTheHeap();
  const char* pcSizes = std::getenv("KDN_BENCH_DATA_SIZES");
  const std::string Sizes = pcSizes ? pcSizes : "";
  const char* pcOnly = std::getenv("KDN_BENCH_DATA_ONLY");
  const std::string Only = pcOnly ? "," + std::string(pcOnly) + "," : "";
  const char* pcRuns = std::getenv("KDN_BENCH_DATA_RUNS");
  const int iRuns = pcRuns ? std::max(1, std::atoi(pcRuns)) : 3;
  const bool bTiny = Sizes == "tiny";
  std::vector<long> Objects = {bTiny ? 100L : 1000L}, Parts = {bTiny ? 495L : 4950L};
  if (Sizes != "small") {
    Objects.push_back(bTiny ? 1000L : 10000L);
    Parts.push_back(bTiny ? 4950L : 49500L);
  }
  // KDN_BENCH_DATA_OBJECTS=N[,M] the selected objects of promote, revise
  // and config instead (for a profile of one size).
  if (const char* pcObjects = std::getenv("KDN_BENCH_DATA_OBJECTS")) {
    Objects.clear();
    std::istringstream In(pcObjects);
    std::string Size;
    while (std::getline(In, Size, ','))
      if (std::atol(Size.c_str()) > 0) Objects.push_back(std::atol(Size.c_str()));
    if (Objects.empty()) Objects.push_back(1000);
  }
  std::vector<DataCase> Cases;
  for (const char* pcCommand : {"promote", "revise", "config", "subcmp"}) {
    if (!Only.empty() && Only.find("," + std::string(pcCommand) + ",") == std::string::npos) continue;
    for (const long Size : std::string(pcCommand) == "subcmp" ? Parts : Objects) Cases.push_back({pcCommand, Size});
  }
  g_DataFolder = KDNBenchTempRoot() + "/kdn-data-bench-" + std::to_string(::getpid());
  std::string Problem;
  if (!KDNBenchLinkPeerPrograms(g_DataFolder + "/bin", Problem)) return DataFail(Problem), 1;
  KDNSystemCallTestAccess::Install(&g_DataPeer);
  std::map<std::string, std::map<long, DataRun>> Results;
  bool bAllRan = true;
  for (const DataCase& Case : Cases) {
    const std::string Folder = g_DataFolder + "/" + Case.command + "-" + std::to_string(Case.size);
    std::error_code Error;
    std::filesystem::create_directories(Folder, Error);
    std::filesystem::permissions(Folder, std::filesystem::perms::owner_all, Error);
    std::ofstream(Folder + "/fixture.xml")
        << (Case.command == "subcmp" ? DataTreeFixture(Case.size) : DataQueryFixture(Case.size));
    std::string Output;
    if (!DataSeed(Folder, Output) || !DataWriteSchema(Folder)) {
      bAllRan = DataFail(Case.command + " " + std::to_string(Case.size) + ": the store cannot be seeded: " + Output);
      continue;
    }
    std::ofstream(Folder + "/password.txt") << kDataPassword;
    ::chmod((Folder + "/password.txt").c_str(), 0600);
    std::string Timed, Baseline, Request;
    const std::string ScriptFile = Folder + "/data.kdn";
    std::ofstream(ScriptFile) << DataScript(Case, Folder, Timed, Baseline, Request);
    const bool bLarge = Case.size == Objects.back() && Objects.size() > 1 && Case.command != "subcmp";
    const bool bLargeTree = Case.command == "subcmp" && Parts.size() > 1 && Case.size == Parts.back();
    const int iCaseRuns = bLarge || bLargeTree ? 1 : iRuns;
    DataRun Best;
    for (int i = 0; i < iCaseRuns; i++) {
      const DataRun Run = RunDataCase(Case, Folder, ScriptFile, Timed, Baseline, Request);
      if (!Run.ok) {
        bAllRan = DataFail(Case.command + " " + std::to_string(Case.size) + ": " + Run.problem);
        Best = DataRun();
        break;
      }
      std::printf("%s %ld run %d: wall %.1f ms, peer %.1f ms (%ld runs), noting %.1f ms, client %.1f ms, "
                  "baseline %.1f ms\n",
                  Case.command.c_str(), Case.size, i + 1, Run.wallMs, Run.peerMs, Run.peerRuns, Run.notingMs,
                  Run.ClientMs(), Run.baselineMs);
      std::fflush(stdout);
      if (!Best.ok || Run.ClientMs() < Best.ClientMs()) {
        const double Base = Best.ok ? std::min(Best.baselineMs, Run.baselineMs) : Run.baselineMs;
        Best = Run;
        Best.baselineMs = Base;
      } else {
        Best.baselineMs = std::min(Best.baselineMs, Run.baselineMs);
      }
    }
    if (Best.ok) Results[Case.command][Case.size] = Best;
  }
  KDNSystemCallTestAccess::Install(nullptr);

  std::printf("\nthe data-changing commands from the user's pick to its summary (fastest run, ms; baselines: dump "
              "dialog of the query dialog, dump tree of the PDM window)\n");
  std::printf("%-8s %9s %9s %10s %10s %10s %10s %10s %12s %12s\n", "command", "objects", "requests", "wall", "peer",
              "client", "check", "baseline", "client/base", "cl us/object");
  for (const auto& Command : Results)
    for (const auto& Entry : Command.second) {
      const DataRun& R = Entry.second;
      const long Objs = Command.first == "subcmp" ? Entry.first + (Entry.first + kDataPerAssembly - 1) / kDataPerAssembly
                                                  : Entry.first;
      std::printf("%-8s %9ld %9ld", Command.first.c_str(), Objs, R.peerRuns);
      KDNBenchPrintValue(" %10.1f", R.wallMs);
      KDNBenchPrintValue(" %10.1f", R.peerMs);
      KDNBenchPrintValue(" %10.1f", R.ClientMs());
      KDNBenchPrintValue(" %10.1f", R.checkMs);
      KDNBenchPrintValue(" %10.1f", R.baselineMs);
      KDNBenchPrintValue(" %12.2f", KDNBenchRatio(R.ClientMs(), R.baselineMs));
      KDNBenchPrintValue(" %12.2f", 1000.0 * R.ClientMs() / double(Objs));
      std::printf("\n");
    }
  std::printf("\n");
  for (const auto& Command : Results) {
    if (Command.second.size() != 2) continue;
    const DataRun& Small = Command.second.begin()->second;
    const DataRun& Large = Command.second.rbegin()->second;
    const double BaseGrowth = KDNBenchRatio(Large.baselineMs, Small.baselineMs);
    const double ClientGrowth = KDNBenchRatio(Large.ClientMs(), Small.ClientMs());
    std::printf("%s %ld -> %ld: client growth %.1f, baseline growth %.1f, client/baseline growth %.2f (goal: at most "
                "1.5); peer growth %.1f",
                Command.first.c_str(), Command.second.begin()->first, Command.second.rbegin()->first, ClientGrowth,
                BaseGrowth, KDNBenchRatio(ClientGrowth, BaseGrowth), KDNBenchRatio(Large.peerMs, Small.peerMs));
    if (Command.first == "subcmp") {
      const double CheckGrowth = KDNBenchRatio(Large.checkMs, Small.checkMs);
      std::printf("; check growth %.1f, check/baseline growth %.2f", CheckGrowth,
                  KDNBenchRatio(CheckGrowth, BaseGrowth));
    }
    std::printf("\n");
  }
  std::fflush(stdout);
  std::error_code Ignored;
  if (!std::getenv("KDN_BENCH_KEEP")) std::filesystem::remove_all(g_DataFolder, Ignored);
  return bAllRan ? 0 : 1;
}
