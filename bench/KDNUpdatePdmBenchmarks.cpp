// The update of PDM as a user starts it, through the headless host against
// the real PDM peer program over its SQLite store. The script logs in, loads
// the structure from the query dialog (untimed), changes the documents as a
// designer does and picks the update header on the root product's window; the schema's setting
// "ShowUpdateDialogOnlyIfNeeded" keeps the update dialog hidden, so the run
// goes from the header straight to the upload and what follows. The timed
// span is that one action: from the header's action line to the run's end
// (on the asynchronous road: to the end of the `wait async` after it, when
// the last asynchronous step has been processed).
//
// The designer's changes: one modified part is the host's `dirty DOC`; every
// document modified is the same change (the document marked modified, as
// the verb marks it) made in-process on every document of the session when
// the update's action line comes, untimed: the verb finds its document by a
// walk over the session's documents, so 50,501 of them would take the
// benchmark a good half hour before the update starts.
//
// Shapes (a generator writes the store's fixture: a root product, one
// sub-assembly per 100 part instances, every part its own file; every item
// checked out by the benchmark's user, so that every document is writable):
//   all          5,050 and 50,500 instances, every document modified
//                (5,051 and 50,501 documents saved and uploaded)
//   one          5,050 instances, one part modified, with the setting
//                "AlwaysUpdatePathToRoot" "true" (the part, its assembly and
//                the root: 3 documents); what remains is the walks
//   async        the all-modified 5,050 on the asynchronous road (the
//                schema's "asyncPdmRequest": upload and file data run as
//                asynchronous steps the request manager finishes)
//   sync         the part synchronisation of a bill of materials of 1,000
//                and 5,000 parts (=tiny: 100 and 500): the assembly part
//                "SYNC-ROOT" whose CATProduct holds one instance of each
//                component part, none of which has a CAD document yet; the
//                load makes each part's empty CATPart, the update dialog's
//                Update (the timed span) sends one "synchronizePart" per part
//                (the store makes the file item and relates it to the part;
//                the schema's "ShowCreateDialogsDuringUpdate" "false" spares
//                the create dialogs), then uploads the new files
// Drawings and design tables are not among the shapes: the load from the
// query dialog opens only the drawings of its root ("Load with drawing"), so
// one drawing per sub-assembly would need loads of their own, and the
// stand-in's documents keep no design table in their files, so a loaded
// structure never holds one.
//
// The peer's own time is taken out: every program the host starts goes
// through the in-process seam of KDNSystemUtil.h, which here starts the real
// program and times it from its start to its exit. So is the host's own
// noting of the session for the summaries (what it holds before and after
// each action, KDNHostPdmOutcome.h), which is no work of the connector's:
// client time = wall time of the span less the peer runs and the host's
// noting within it (printed beside it as "noting").
//
// Baseline, measured in the same run for each shape: writing every document
// the update uploaded into an empty folder, copying each into a second
// folder (the upload), writing and parsing the requests the update sent and
// parsing the answers it read (all captured in a first, untimed run).
//
// The synchronisation step (sync shapes): from the Update to the start of the
// first run after the last synchronisation (the upload). Its transport floor,
// measured in the same run: as many runs of the same program with the same
// arguments as the step made, each answering from the canned server of a
// folder of its own with the reply of one of the step's synchronisations,
// driven the connector's way (its XML writer writes each request the step
// sent, its system call starts the program, its parser reads the reply).
// Printed: the step's wall, peer and client time, client and peer time per
// transaction, the floor's client and peer share per run, their ratios, the
// client's time before, between and after the transactions, and the growth
// of the step's client time between the two sizes beside the floor's. Goals:
// client per transaction at most 2x the floor's client share; growth at most
// 1.25x the parts' growth.
//
// Printed per shape: baseline, wall, peer and client time, client/baseline
// and wall/baseline, the split of the client time between the peer's runs,
// and the counters: requests by action, files uploaded; the peak resident set
// of the run (the whole script, the load with it) beside the bytes of the
// documents the session opened and of every answer the script read. Then one
// line per size, "update pdm 5050 instances: client/baseline 2.41", the
// growth line for the pair of sizes, and the ratios of the other shapes to the
// all-modified 5,050. Goals: client at most 3x the baseline at 5,050; growth
// at most 1.5x the baseline's own; one modified part at most 0.25x the
// all-modified run.
//
// KDN_BENCH_UPDATE_SIZES=small runs the 5,050 shapes and the 1,000 parts
// only (=tiny: 505 instances, 100 and 500 parts, for trying the harness);
// KDN_BENCH_UPDATE_ONLY=PREFIX the shapes whose names begin so (=sync: the
// synchronisation alone, about ten minutes at 5,000 parts);
// KDN_BENCH_UPDATE_SYNC_PARTS=N adds the synchronisation of N parts (for
// example 20000, run once as the 5,000 parts are);
// KDN_BENCH_UPDATE_RUNS=N sets the runs per shape (default 3; the large
// size and the 5,000 parts run once); the fastest run counts.

#include <libxml/parser.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATIDOMDocument.h"
#include "CATListPtrCATDocument.h"
#include "CATProcess.h"
#include "CATSessionServices.h"
#include "KDNBenchPeerPrograms.h"
#include "KDNBenchProgramSupport.h"
#include "KDNBenchSupport.h"
#include "KDNErrorUtil.h"
#include "KDNHost.h"
#include "KDNHostPdmOutcome.h"
#include "KDNPdmPeer.h"
#include "KDNPdmPeerStore.h"
#include "KDNPdmPeerXml.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNSystemUtil.h"
#include "KDNXmlUtil.h"

namespace {

using Clock = KDNBenchClock;

const char* const kUser = "bench";
const char* const kPassword = "bench-password";
const long kPerAssembly = 100;
const char* const kSyncRoot = "SYNC-ROOT";
// Where the floor's canned server is told to be: any address that is no
// "sqlite:" one.
const char* const kCannedAddress = "https://plm.example.com/Server";

std::string ReadBytes(const std::string& iPath) {
  std::ifstream In(iPath, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
}

// ---- the store's fixture ----

using DocInstance = KDNBenchDocInstance;

// An item checked out by the benchmark's user, with the generation
// attribute every item of the server carries, and its file when it has one.
void Item(std::string& ioXml, const std::string& iKey, const char* pcClass, const std::string& iNumber,
          const std::string& iFile, const std::string& iContent) {
  ioXml += "<item key=\"" + iKey + "\" class=\"" + pcClass + "\" lockedBy=\"" + kUser +
           "\"><a name=\"item_number\">" + iNumber + "</a><a name=\"name\">" + iNumber +
           "</a><a name=\"generation\">1</a><info name=\"CatiaPartNumber\">" + iNumber + "</info>";
  if (!iFile.empty()) ioXml += "<file name=\"" + iFile + "\">" + KDNPdmPeerEscape(iContent) + "</file>";
  ioXml += "</item>\n";
}

void Relation(std::string& ioXml, const std::string& iKey, const char* pcClass, const std::string& iLeft,
              const std::string& iRight, const std::string& iInstance, long iOffset) {
  ioXml += "<relation key=\"" + iKey + "\" class=\"" + pcClass + "\" left=\"" + iLeft + "\" right=\"" + iRight + "\"";
  if (!iInstance.empty())
    ioXml += " instance=\"" + iInstance + "\" offset=\"" + std::to_string(iOffset) + " 0 0\"";
  ioXml += "/>\n";
}

// The structure below the root "Root": iParts part instances under
// iParts / 100 sub-assemblies, every part unique.
std::string Structure(long iParts) {
  std::string Xml;
  const long Assemblies = (iParts + kPerAssembly - 1) / kPerAssembly;
  std::vector<DocInstance> RootChildren;
  for (long a = 0; a < Assemblies; a++) {
    const std::string Number = "Root-A" + std::to_string(a);
    RootChildren.push_back({Number + ".1", Number + ".CATProduct", a * 10});
  }
  Item(Xml, "Root", "CAD Product", "Root", "Root.CATProduct", KDNBenchDocument("CATProduct", "Root", RootChildren));
  for (long p = 0; p < iParts; p++) {
    const std::string Number = "Root-P" + std::to_string(p);
    Item(Xml, Number, "CAD Part", Number, Number + ".CATPart", KDNBenchDocument("CATPart", Number, {}));
  }
  for (long a = 0; a < Assemblies; a++) {
    const std::string Assembly = "Root-A" + std::to_string(a);
    std::vector<DocInstance> Children;
    std::vector<std::string> Parts;
    for (long i = a * kPerAssembly; i < std::min(iParts, (a + 1) * kPerAssembly); i++) {
      const std::string Part = "Root-P" + std::to_string(i);
      Children.push_back({Part + ".1", Part + ".CATPart", long(Children.size()) * 5});
      Parts.push_back(Part);
    }
    Item(Xml, Assembly, "CAD Product", Assembly, Assembly + ".CATProduct", KDNBenchDocument("CATProduct", Assembly, Children));
    Relation(Xml, "R-" + Assembly, "CAD Structure", "Root", Assembly, RootChildren[size_t(a)].name,
             RootChildren[size_t(a)].offset);
    for (size_t c = 0; c < Children.size(); c++)
      Relation(Xml, "R-" + Assembly + "-" + std::to_string(c), "CAD Structure", Assembly, Parts[c], Children[c].name,
               Children[c].offset);
  }
  return Xml;
}

// The bill of materials of the synchronisation shapes: the assembly part
// "SYNC-ROOT" with its CATProduct, whose iParts instances are the component
// parts "SP-i", none of them with a CAD document yet: the load makes each
// part's empty CATPart, and the update asks the server for its file object
// and the file's relation to the part, one synchronisation per part.
std::string SyncFixture(long iParts) {
  std::string Xml = KDNBenchFixtureHead(
      "part synchronisation benchmark", kUser, kPassword,
      {"UseBomPartStructure\" value=\"true", "BomPartStructRelType\" value=\"Part BOM",
       "KdnPartToCadDocRelation\" value=\"Part Document"});
  Xml += "<objectClass name=\"Assembly\" part=\"true\" subParts=\"true\"/>\n<objectClass name=\"Component\" "
         "part=\"true\"/>\n"
         "<relationClass name=\"Part BOM\" left=\"Assembly\" right=\"Assembly|Component\" leftToRight=\"Part BOM\" "
         "rightToLeft=\"Part Where Used\"/>\n"
         "<relationClass name=\"Part Document\" left=\"Assembly|Component\" right=\"CAD Product|CAD Part\" "
         "leftToRight=\"Part Document\" rightToLeft=\"Document Of Part\"/>\n";
  std::vector<DocInstance> Instances;
  for (long p = 0; p < iParts; p++)
    Instances.push_back({"P" + std::to_string(p) + ".1", "SP-" + std::to_string(p) + ".CATPart", p * 5});
  Item(Xml, "S-A0", "Assembly", kSyncRoot, "", "");
  Item(Xml, "S-C0", "CAD Product", kSyncRoot, "Root.CATProduct", KDNBenchDocument("CATProduct", kSyncRoot, Instances));
  for (long p = 0; p < iParts; p++)
    Item(Xml, "S-K" + std::to_string(p), "Component", "SP-" + std::to_string(p), "", "");
  for (long p = 0; p < iParts; p++)
    Relation(Xml, "S-B" + std::to_string(p), "Part BOM", "S-A0", "S-K" + std::to_string(p), Instances[size_t(p)].name,
             Instances[size_t(p)].offset);
  Relation(Xml, "S-M0", "Part Document", "S-A0", "S-C0", "", 0);
  return Xml + "</fixture>\n";
}

std::string Fixture(const std::string& iStructure) {
  const std::string Xml = KDNBenchFixtureHead("update pdm benchmark", kUser, kPassword);
  return Xml + iStructure + "</fixture>\n";
}

// ---- the peer program, started and timed ----

using PeerRun = KDNBenchPeerRun;

// A request or answer kept for the baseline.
struct Captured {
  std::string path;
  bool request = false;
  std::string action;
};

class TimedPeer : public KDNSystemUtil::InProcessProgram {
 public:
  unsigned long Run(const std::vector<std::string>& iArguments, const std::atomic<bool>&) override {
    const std::string Action = iArguments.size() > 1 ? iArguments[1] : "";
    const bool bTransfer = Action == "upload" || Action == "download";
    std::string Capture;
    {
      std::lock_guard<std::mutex> Lock(m_Mutex);
      Capture = m_CaptureFolder;
    }
    // The request (the list of a transfer) is kept before the program runs:
    // the run may replace it.
    const std::string RequestName = bTransfer ? (iArguments.size() > 3 ? iArguments[3] : "")
                                              : (iArguments.size() > 6 ? iArguments[6] : "");
    const std::string Folder = bTransfer ? (iArguments.size() > 2 ? iArguments[2] : "")
                                         : (iArguments.size() > 7 ? iArguments[7] : "");
    std::string Request;
    if (!Capture.empty() && !RequestName.empty()) Request = ReadBytes(Folder + "/" + RequestName);
    const KDNBenchProgramRun Program = KDNBenchRunProgram(iArguments);
    if (!Program.started) return Program.exitCode;
    std::lock_guard<std::mutex> Lock(m_Mutex);
    const size_t Number = m_Runs.size();
    m_Runs.push_back({Action, Program.start, Program.end});
    const std::string Answer = bTransfer ? Action + "Result.xml" : "KDN" + Action + "Response.xml";
    if (m_bCountAnswers) m_AnswerBytes += KDNBenchFileBytes({Folder + "/" + Answer});
    if (!Capture.empty()) {
      if (Action == "SynchronizePart" && m_SyncArguments.empty()) m_SyncArguments = iArguments;
      const std::string Prefix = Capture + "/" + std::to_string(Number) + "-";
      if (!bTransfer && !Request.empty()) {
        std::ofstream(Prefix + RequestName, std::ios::binary) << Request;
        m_Captured.push_back({Prefix + RequestName, true, Action});
      }
      if (bTransfer) {
        std::ofstream(Prefix + RequestName, std::ios::binary) << Request;
        m_Lists[Action].push_back(Request);
        // Files the list names, one a line.
        if (Action == "upload") {
          std::istringstream In(Request);
          std::string Line;
          while (std::getline(In, Line)) m_iUploaded += Line.empty() ? 0 : 1;
        }
      }
      const std::string Name = bTransfer ? Action + "Result.xml" : "KDN" + Action + "Response.xml";
      std::error_code Error;
      std::filesystem::copy_file(Folder + "/" + Name, Prefix + Name,
                                 std::filesystem::copy_options::overwrite_existing, Error);
      if (!Error) m_Captured.push_back({Prefix + Name, false, Action});
    }
    return Program.exitCode;
  }
  // The bytes of every answer from now on (every run of the script).
  void CountAnswers(bool bOn) {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    m_bCountAnswers = bOn;
    m_AnswerBytes = 0;
  }
  long long AnswerBytes() {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    return m_AnswerBytes;
  }
  void Begin(const std::string& iCaptureFolder) {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    m_Runs.clear();
    m_Captured.clear();
    m_Lists.clear();
    m_iUploaded = 0;
    m_SyncArguments.clear();
    m_CaptureFolder = iCaptureFolder;
  }
  std::vector<PeerRun> Runs() {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    m_CaptureFolder.clear();
    return m_Runs;
  }
  std::vector<Captured> CapturedFiles() {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    return m_Captured;
  }
  // The lists of the upload runs while capturing.
  std::vector<std::string> UploadLists() {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    return m_Lists["upload"];
  }
  long Uploaded() {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    return m_iUploaded;
  }
  // The argument vector of the first synchronisation while capturing.
  std::vector<std::string> SyncArguments() {
    std::lock_guard<std::mutex> Lock(m_Mutex);
    return m_SyncArguments;
  }

 private:
  std::mutex m_Mutex;
  bool m_bCountAnswers = false;
  long long m_AnswerBytes = 0;
  std::vector<PeerRun> m_Runs;
  std::vector<Captured> m_Captured;
  std::map<std::string, std::vector<std::string>> m_Lists;
  long m_iUploaded = 0;
  std::vector<std::string> m_SyncArguments;
  std::string m_CaptureFolder;
};
TimedPeer g_Peer;

// ---- the host's output, timed line by line ----

class TimedLines : public KDNBenchLineBuffer {
 public:
  struct Line {
    std::string text;
    Clock::time_point at;
  };
  std::vector<Line> lines;
  // Called with each complete line as it comes (on the host's thread).
  std::function<void(const std::string&)> onLine;

 protected:
  void OnLine(const std::string& iLine) override {
    if (onLine) onLine(iLine);
    lines.push_back({iLine, Clock::now()});
  }
};

// ---- one shape ----

struct Shape {
  std::string name;
  long parts = 0;  // part instances of the structure
  long Instances() const { return sync ? parts : parts + (parts + kPerAssembly - 1) / kPerAssembly; }
  bool onePart = false, async = false;
  // The part synchronisation of a bill of materials (SyncFixture): one
  // transaction per part, then the upload of the parts' new files.
  bool sync = false;
  // The documents the update saves and uploads.
  long Expected() const {
    if (sync) return parts;
    const long Assemblies = (parts + kPerAssembly - 1) / kPerAssembly;
    return onePart ? 3 : parts + Assemblies + 1;
  }
  // The action whose span is timed.
  const char* TimedLine() const {
    return sync ? "> dialog KDNUpdateParamsDialog press UpdateButton" : "> header KDNGenWksUpdatePdmCmdHdr";
  }
  std::string folder, capture, files, written, copies, script;
  std::vector<Captured> captured;      // the requests and answers of the timed update
  std::vector<std::string> fileNames;  // the documents it uploaded (in files/)
  std::vector<std::string> fileBytes;  // and their content
  std::vector<std::string> requestBytes;
  // The bytes read: the documents in the exchange folder after the run (the
  // load opened them) and every answer of the script (the load's too).
  long long bytesRead = 0;
  // The floor of a synchronisation shape: its canned server's folder, its
  // exchange folder, the argument vector of a synchronisation and every
  // request the update sent (captured).
  std::string cannedFolder, floorExMap;
  std::vector<std::string> syncArguments, syncRequests;
};

struct UpdateRun {
  bool ok = false;
  std::string problem;
  double wallMs = 0, peerMs = 0;
  double notingMs = 0;  // the host's noting of the session for the summaries
  double ClientMs() const { return wallMs - peerMs - notingMs; }
  std::vector<std::pair<std::string, double>> split;  // client time between the peer's runs
  std::map<std::string, int> requests;                // peer runs by action
  long uploaded = 0;                                  // files in the upload lists (capture run)
  // The synchronisation step of a sync shape: from the timed action's start
  // to the first run after the last synchronisation (the upload), its peer
  // runs and the client's time before the first, between them and after
  // the last.
  long transactions = 0;
  double syncMs = 0, syncPeerMs = 0, syncBeforeMs = 0, syncBetweenMs = 0, syncAfterMs = 0;
  double SyncClientMs() const { return syncMs - syncPeerMs; }
  KDNBenchPeak peak;  // the resident set over the whole script
};

void ClearFolder(const std::string& iFolder) {
  std::error_code Error;
  for (const auto& Entry : std::filesystem::directory_iterator(iFolder, Error)) {
    std::error_code Ignored;
    std::filesystem::remove_all(Entry.path(), Ignored);
  }
}

bool StartsWith(const std::string& iText, const std::string& iPrefix) { return iText.rfind(iPrefix, 0) == 0; }

// The store of the shape seeded afresh: every run updates the same files at
// version 1.
bool Seed(const Shape& iShape, std::string& oOutput) {
  return KDNPdmPeerAdmin({"KDNPdmPeer", "admin", "sqlite:" + iShape.folder + "/peer.db", "seed",
                          iShape.folder + "/fixture.xml", iShape.folder + "/KDNSchema.xml.seeded"},
                         oOutput) == 0;
}

// The synchronisation step of a sync shape, from the peer's runs within the
// timed span (sorted by their start).
void SplitSynchronisation(Clock::time_point iStart, Clock::time_point iEnd, const std::vector<PeerRun>& iRuns,
                          UpdateRun& ioResult) {
  size_t iLast = iRuns.size();
  for (size_t i = 0; i < iRuns.size(); i++)
    if (iRuns[i].action == "SynchronizePart") iLast = i;
  if (iLast == iRuns.size()) return;
  const Clock::time_point StepEnd = iLast + 1 < iRuns.size() ? iRuns[iLast + 1].start : iEnd;
  ioResult.syncMs = KDNBenchMs(StepEnd - iStart);
  Clock::time_point Mark{};
  for (size_t i = 0; i <= iLast; i++) {
    const PeerRun& Run = iRuns[i];
    ioResult.syncPeerMs += KDNBenchMs(Run.end - Run.start);
    if (Run.action != "SynchronizePart") continue;
    if (ioResult.transactions++ == 0)
      ioResult.syncBeforeMs = KDNBenchMs(Run.start - iStart);
    else
      ioResult.syncBetweenMs += KDNBenchMs(Run.start - Mark);
    Mark = Run.end;
  }
  ioResult.syncAfterMs = KDNBenchMs(StepEnd - Mark);
}

UpdateRun RunUpdate(Shape& ioShape, bool bCapture) {
  UpdateRun Result;
  std::string Output;
  if (!Seed(ioShape, Output)) {
    Result.problem = "the store cannot be seeded again: " + Output;
    return Result;
  }
  // Each run starts as a fresh CATIA.
  Delete_Session("KDNUpdatePdmBenchmarks");
  ClearFolder(ioShape.folder + "/xmap");
  g_Peer.Begin("");
  g_Peer.CountAnswers(bCapture);
  TimedLines Buffer;
  // The capture starts with the update's action line (the host runs the
  // actions on this thread and prints the line before the action's first
  // request).
  Buffer.onLine = [&](const std::string& iLine) {
    if (!StartsWith(iLine, ioShape.TimedLine())) return;
    if (!ioShape.onePart && !ioShape.sync) {
      const CATListPtrCATDocument* pDocuments = ::ListDocuments();
      for (int i = 1; pDocuments && i <= pDocuments->Size(); i++)
        if (CATDocument* pDocument = (*pDocuments)[i]) pDocument->SetDirty(TRUE);
    }
    if (bCapture) g_Peer.Begin(ioShape.capture);
  };
  std::ostream Out(&Buffer);
  KDNHostPdmOutcome::TakeSpans();
  Result.peak = KDNBenchStartPeak();
  const int iExit = KDNHost::Run(ioShape.script, Out, true);
  KDNBenchEndPeak(Result.peak);
  const std::vector<PeerRun> Runs = g_Peer.Runs();
  const std::vector<KDNHostPdmOutcome::Span> Noting = KDNHostPdmOutcome::TakeSpans();

  Clock::time_point Start{}, End{};
  bool bInUpdate = false, bInWait = false, bErrors = false;
  for (const TimedLines::Line& Line : Buffer.lines) {
    if (StartsWith(Line.text, ioShape.TimedLine())) {
      Start = Line.at;
      bInUpdate = true;
      continue;
    }
    if (bInUpdate && StartsWith(Line.text, "= ")) {
      End = Line.at;
      bInUpdate = false;
      if (!StartsWith(Line.text, "= ok")) Result.problem = "the update action failed: " + Line.text;
      bInWait = ioShape.async;
      continue;
    }
    if (bInWait && StartsWith(Line.text, "> wait async")) continue;
    if (bInWait && StartsWith(Line.text, "= ")) {
      End = Line.at;
      bInWait = false;
      if (!StartsWith(Line.text, "= ok")) Result.problem = "the asynchronous steps failed: " + Line.text;
    }
    if (Start != Clock::time_point{} && (StartsWith(Line.text, "  | Errors") || StartsWith(Line.text, "  box error")))
      bErrors = true;
  }
  if (bErrors && Result.problem.empty()) Result.problem = "the update reported errors";
  // The run leaves a clean state behind (no command, request or disabled
  // window left). The synchronisation leaves the "none" its context's
  // reader pushes on the empty stack, as it does by design.
  bool bClean = false;
  for (const TimedLines::Line& Line : Buffer.lines)
    bClean = bClean || Line.text == "= ok: clean state\n" ||
             (ioShape.sync && Line.text == "= ok: not clean: a context pushed\n");
  if (!bClean && Result.problem.empty()) Result.problem = "the update leaves no clean state";
  if (iExit != 0 || Start == Clock::time_point{} || End == Clock::time_point{} || !Result.problem.empty()) {
    std::string Text;
    for (const TimedLines::Line& Line : Buffer.lines)
      if (Line.at >= Start) Text += Line.text;
    if (Result.problem.empty()) Result.problem = "the host exited with " + std::to_string(iExit);
    Result.problem += ":\n" + Text.substr(Text.size() > 6000 ? Text.size() - 6000 : 0);
    return Result;
  }
  Result.wallMs = KDNBenchMs(End - Start);
  std::vector<PeerRun> Within;
  for (const PeerRun& Run : Runs)
    if (Run.start >= Start && Run.end <= End) Within.push_back(Run);
  std::sort(Within.begin(), Within.end(), [](const PeerRun& a, const PeerRun& b) { return a.start < b.start; });
  Clock::time_point Mark = Start;
  std::string After = "before the first request";
  for (const PeerRun& Run : Within) {
    // Asynchronous runs overlap the client's polls: only the part of a run
    // after the last one counts once.
    if (Run.end > Mark) Result.peerMs += KDNBenchMs(Run.end - std::max(Mark, Run.start));
    Result.requests[Run.action]++;
    if (Run.start > Mark) Result.split.push_back({After, KDNBenchMs(Run.start - Mark)});
    Mark = std::max(Mark, Run.end);
    After = "after " + Run.action;
  }
  if (End > Mark) Result.split.push_back({After, KDNBenchMs(End - Mark)});
  Result.notingMs = KDNBenchNotingWithin(Noting, Start, End, &Within).wallMs;
  if (ioShape.sync) SplitSynchronisation(Start, End, Within, Result);
  if (bCapture) {
    ioShape.captured = g_Peer.CapturedFiles();
    ioShape.syncArguments = g_Peer.SyncArguments();
    Result.uploaded = g_Peer.Uploaded();
    // The uploaded documents: the third field of each line of the lists
    // (fields separated by "|").
    ioShape.fileNames.clear();
    for (const std::string& List : g_Peer.UploadLists()) {
      std::istringstream In(List);
      std::string Line;
      while (std::getline(In, Line)) {
        std::vector<std::string> Fields;
        std::string Field;
        std::istringstream Split(Line);
        while (std::getline(Split, Field, '|')) Fields.push_back(Field);
        if (Fields.size() > 2) {
          const std::string Name = std::filesystem::path(Fields[2]).filename().string();
          if (!Name.empty()) ioShape.fileNames.push_back(Name);
        }
      }
    }
  }
  Result.ok = true;
  return Result;
}

// ---- the baseline ----

bool WriteFile(const std::string& iPath, const std::string& iBytes) {
  FILE* pFile = std::fopen(iPath.c_str(), "wb");
  if (!pFile) return false;
  const bool bDone = std::fwrite(iBytes.data(), 1, iBytes.size(), pFile) == iBytes.size();
  return std::fclose(pFile) == 0 && bDone;
}

// The baseline's timed work, a function of its own so that an instruction
// count of it (callgrind's inclusive count of KDNUpdatePdmBaselineSpan)
// covers the timed span and nothing else: the folders' clean-up before it
// is not counted. The count of what it read; -1 when it failed.
__attribute__((noinline)) long KDNUpdatePdmBaselineSpan(const Shape& iShape) {
  long Count = 0;
  for (size_t i = 0; i < iShape.fileNames.size(); i++)
    if (!WriteFile(iShape.written + "/" + iShape.fileNames[i], iShape.fileBytes[i])) return -1;
  for (const std::string& Name : iShape.fileNames)
    if (!KDNBenchCopyPlain(iShape.written + "/" + Name, iShape.copies + "/" + Name)) return -1;
  for (size_t i = 0; i < iShape.requestBytes.size(); i++) {
    const std::string Path = iShape.written + "/request-" + std::to_string(i) + ".xml";
    if (!WriteFile(Path, iShape.requestBytes[i])) return -1;
    xmlDoc* pDocument = xmlReadFile(Path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_HUGE);
    if (!pDocument) return -1;
    Count += xmlDocGetRootElement(pDocument) ? 1 : 0;
    xmlFreeDoc(pDocument);
  }
  for (const Captured& File : iShape.captured) {
    if (File.request) continue;
    xmlDoc* pDocument = xmlReadFile(File.path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_HUGE);
    if (!pDocument) return -1;
    Count += xmlDocGetRootElement(pDocument) ? 1 : 0;
    xmlFreeDoc(pDocument);
  }
  return Count;
}

// The baseline's time, ms; -1 when it failed.
double RunBaseline(const Shape& iShape) {
  ClearFolder(iShape.written);
  ClearFolder(iShape.copies);
  const Clock::time_point Start = Clock::now();
  const long Count = KDNUpdatePdmBaselineSpan(iShape);
  const double Elapsed = KDNBenchMs(Clock::now() - Start);
  return Count >= 0 ? Elapsed : -1;
}

std::string g_Folder, g_BinFolder;

bool Fail(const std::string& iWhat) {
  std::fprintf(stderr, "KDNUpdatePdmBenchmarks: %s\n", iWhat.c_str());
  return false;
}

// ---- the transport floor of the synchronisation ----

// The same number of runs of the same program with the same arguments, each
// answering a synchronisation's reply from its canned server, the connector's
// own way: the request the update sent written by its XML writer, the
// program started through its system call and the reply read by its parser.
// The client's share is all of it but the program's run (the peer's share).
struct FloorRun {
  bool ok = false;
  long runs = 0;
  double clientMs = 0, peerMs = 0;
  double ClientPerRunMs() const { return runs > 0 ? clientMs / double(runs) : -1; }
  double PeerPerRunMs() const { return runs > 0 ? peerMs / double(runs) : -1; }
};

// The canned server's folder answers every synchronisation with the reply
// to the middle one of the update; the requests are the update's own.
bool SetUpFloor(Shape& ioShape) {
  ioShape.cannedFolder = ioShape.folder + "/canned";
  ioShape.floorExMap = ioShape.folder + "/floor-xmap";
  std::error_code Error;
  std::filesystem::create_directories(ioShape.cannedFolder + "/responses", Error);
  std::filesystem::create_directories(ioShape.floorExMap, Error);
  std::filesystem::permissions(ioShape.floorExMap, std::filesystem::perms::owner_all, Error);
  std::vector<std::string> Replies;
  ioShape.syncRequests.clear();
  for (const Captured& File : ioShape.captured) {
    if (File.action != "SynchronizePart") continue;
    if (File.request)
      ioShape.syncRequests.push_back(ReadBytes(File.path));
    else
      Replies.push_back(File.path);
  }
  if (ioShape.syncRequests.empty() || Replies.empty() || ioShape.syncArguments.size() < 8)
    return Fail("the synchronisations of " + ioShape.name + " were not captured");
  std::filesystem::copy_file(Replies[Replies.size() / 2], ioShape.cannedFolder + "/responses/SynchronizePart.xml",
                             std::filesystem::copy_options::overwrite_existing, Error);
  if (Error) return Fail("the canned reply of " + ioShape.name + " cannot be written");
  // The program, its action and the rest as the connector gave them; the
  // server's address and the exchange folder the floor's own.
  ioShape.syncArguments[2] = kCannedAddress;
  ioShape.syncArguments[7] = ioShape.floorExMap;
  return true;
}

FloorRun RunFloor(const Shape& iShape) {
  FloorRun Result;
  std::string Line;
  if (FAILED(CATProcess::JoinCommandLine(iShape.syncArguments, Line))) {
    Fail("the floor's command line of " + iShape.name + " cannot be written");
    return Result;
  }
  const CATUnicodeString usLine = Line.c_str();
  const CATUnicodeString usRequestPath = (iShape.floorExMap + "/" + iShape.syncArguments[6]).c_str();
  const CATUnicodeString usReplyPath = (iShape.floorExMap + "/KDNSynchronizePartResponse.xml").c_str();
  // The connector holds its request as text before it writes it.
  std::vector<CATUnicodeString> Requests;
  for (const std::string& Request : iShape.syncRequests) Requests.push_back(Request.c_str());
  setenv(KDNPdmPeer::PeerFolderVariable, iShape.cannedFolder.c_str(), 1);
  g_Peer.Begin("");
  double WallMs = 0;
  for (const CATUnicodeString& usRequest : Requests) {
    const Clock::time_point Start = Clock::now();
    HRESULT hr = KDNXmlUtil::WriteXmlStringToDirectory(usRequest, usRequestPath);
    unsigned long Code = 1;
    if (SUCCEEDED(hr)) hr = KDNSystemUtil::SystemCall(usLine, &Code, FALSE, "SynchronizePart", FALSE, "");
    CATIDOMDocument_var spReply;
    if (SUCCEEDED(hr) && Code == 0) hr = KDNXmlUtil::GetDomDocument(usReplyPath, &spReply);
    const bool bRead = SUCCEEDED(hr) && Code == 0 && !!spReply;
    KDNErrorUtil::ForgetError(hr);
    spReply = NULL_var;
    WallMs += KDNBenchMs(Clock::now() - Start);
    if (!bRead) break;
    Result.runs++;
    // The canned server's journal grows by one entry a run; it is emptied
    // now and then, untimed, so that the floor does not grow with it.
    if (Result.runs % 200 == 0) {
      std::error_code Ignored;
      std::filesystem::remove_all(iShape.cannedFolder + "/journal", Ignored);
    }
  }
  for (const PeerRun& Run : g_Peer.Runs()) Result.peerMs += KDNBenchMs(Run.end - Run.start);
  Result.clientMs = WallMs - Result.peerMs;
  unsetenv(KDNPdmPeer::PeerFolderVariable);
  std::error_code Ignored;
  std::filesystem::remove_all(iShape.cannedFolder + "/journal", Ignored);
  Result.ok = Result.runs == long(Requests.size());
  if (!Result.ok) Fail("the floor of " + iShape.name + " stopped after " + std::to_string(Result.runs) + " runs");
  return Result;
}

// ---- set-up ----

// The schema the seed wrote, with the update's settings.
bool WriteSchema(const Shape& iShape) {
  std::string Schema = ReadBytes(iShape.folder + "/KDNSchema.xml.seeded");
  if (iShape.sync) {
    // The part classes offer the expansions the load from the query dialog
    // runs.
    for (const char* pcClass : {"Assembly", "Component"}) {
      const size_t iObject = Schema.find(std::string("<object name=\"") + pcClass + "\"");
      const size_t iObjectEnd = iObject == std::string::npos ? iObject : Schema.find("</object>", iObject);
      if (iObjectEnd == std::string::npos) return false;
      Schema.insert(iObjectEnd, "<contextAction name=\"Expand\" usedIn=\"PdmWindow\"/>"
                                "<contextAction name=\"MultipleExpand\" usedIn=\"PdmWindow\"/>");
    }
  }
  const size_t iEnd = Schema.rfind("</KDNSchema>");
  if (iEnd == std::string::npos) return false;
  std::string Added = "<redoUpdateKDNWindowButtonAvailability value=\"true\"/>\n";
  if (iShape.async) Added += "<asyncPdmRequest value=\"true\"/>\n";
  Added += "<settings><setting name=\"ShowUpdateDialogOnlyIfNeeded\" value=\"true\"/>";
  if (iShape.onePart) Added += "<setting name=\"AlwaysUpdatePathToRoot\" value=\"true\"/>";
  // Every part's new file is made without its create dialog.
  if (iShape.sync) Added += "<setting name=\"ShowCreateDialogsDuringUpdate\" value=\"false\"/>";
  Added += "</settings>\n";
  Schema.insert(iEnd, Added);
  std::ofstream(iShape.folder + "/KDNSchema.xml") << Schema;
  return true;
}

bool SetUpShape(Shape& ioShape) {
  ioShape.folder = g_Folder + "/" + ioShape.name;
  ioShape.capture = ioShape.folder + "/captured";
  ioShape.files = ioShape.folder + "/files";
  ioShape.written = ioShape.folder + "/written";
  ioShape.copies = ioShape.folder + "/copies";
  std::error_code Error;
  for (const std::string& Folder : {ioShape.folder, ioShape.capture, ioShape.files, ioShape.written, ioShape.copies}) {
    std::filesystem::create_directories(Folder, Error);
    std::filesystem::permissions(Folder, std::filesystem::perms::owner_all, Error);
  }
  std::ofstream(ioShape.folder + "/fixture.xml")
      << (ioShape.sync ? SyncFixture(ioShape.parts) : Fixture(Structure(ioShape.parts)));
  std::string Output;
  if (!Seed(ioShape, Output)) return Fail("the store of " + ioShape.name + " cannot be seeded: " + Output);
  if (!WriteSchema(ioShape)) return Fail("the schema of " + ioShape.name + " cannot be written");
  std::ofstream(ioShape.folder + "/password.txt") << kPassword;
  ::chmod((ioShape.folder + "/password.txt").c_str(), 0600);
  // The class of the root, and its part number, in the query dialog.
  const std::string Class = ioShape.sync ? "Assembly" : "CAD Product";
  std::string Script;
  if (ioShape.sync) {
    // The load makes the parts' documents under CATIA's settings.
    const std::string Settings = ioShape.folder + "/settings";
    std::filesystem::create_directories(Settings, Error);
    std::ofstream(Settings + "/ProductStructure.settings") << "KDNSettingRepository 1\nint\tIdentType\t1\n";
    std::ofstream(Settings + "/PartDocument.settings") << "KDNSettingRepository 1\nint\tNewPartPanelMode\t1\n";
    Script += "set CATUserSettingPath " + Settings + "\n";
  }
  Script += "schema " + ioShape.folder + "/KDNSchema.xml\n"
                       "header KDNGenWksLoginCmdHdr\n"
                       "dialog KDNLoginDialog set KDNLoginUser " + std::string(kUser) + "\n"
                       "dialog KDNLoginDialog set KDNLoginPassword @" + ioShape.folder + "/password.txt\n"
                       "dialog KDNLoginDialog set LoginDatabase Bench\n"
                       "dialog KDNLoginDialog press OK\n"
                       "header KDNGenWksQueryCmdHdr\n"
                       "dialog KDNQueryDialog select KDNQueryList \"" + Class + "\"\n"
                       "dialog KDNQueryDialog set \"OuterFormAttrListContFrame/" + Class + "/item_number\" " +
            (ioShape.sync ? kSyncRoot : "Root") + "\n"
                       "dialog KDNQueryDialog press OK\n";
  Script += "dialog KDNQueryDialog menu \"OuterResultFrame/" + Class + "/AttributeList\" 0 LoadStructure\n";
  if (ioShape.async) Script += "wait async 600\n";
  Script += "close KDNQueryDialog\n";
  // The designer's change of one part (every document: see RunUpdate).
  if (ioShape.onePart) Script += "dirty Root-P0.CATPart\n";
  Script += "window Root.CATProduct activate\n";
  Script += "header KDNGenWksUpdatePdmCmdHdr\n";
  // The bill of materials' update shows its dialog; its Update starts the
  // run.
  if (ioShape.sync) Script += "dialog KDNUpdateParamsDialog press UpdateButton\n";
  if (ioShape.async) Script += "wait async 600\n";
  Script += "dump infolist\ndump state\nanswer Yes\nheader KDNGenWksLogoutCmdHdr\n";
  ioShape.script = ioShape.folder + "/update.kdn";
  std::ofstream(ioShape.script) << Script;
  // The first run: the requests, the answers and the uploaded documents kept
  // for the baseline.
  const UpdateRun First = RunUpdate(ioShape, true);
  if (!First.ok) return Fail("the update of " + ioShape.name + " fails: " + First.problem);
  if (First.uploaded != ioShape.Expected())
    return Fail("the update of " + ioShape.name + " uploaded " + std::to_string(First.uploaded) + " files, not " +
                std::to_string(ioShape.Expected()));
  ioShape.fileBytes.clear();
  for (const std::string& Name : ioShape.fileNames) {
    const std::string From = ioShape.folder + "/xmap/" + Name;
    if (!std::filesystem::exists(From, Error)) return Fail("the uploaded file " + Name + " is not kept");
    ioShape.fileBytes.push_back(ReadBytes(From));
  }
  ioShape.requestBytes.clear();
  for (const Captured& File : ioShape.captured)
    if (File.request) ioShape.requestBytes.push_back(ReadBytes(File.path));
  std::vector<std::string> Read;
  for (const auto& Entry : std::filesystem::directory_iterator(ioShape.folder + "/xmap", Error)) {
    const std::string Extension = Entry.path().extension().string();
    if (Extension == ".CATPart" || Extension == ".CATProduct") Read.push_back(Entry.path().string());
  }
  ioShape.bytesRead = KDNBenchFileBytes(Read) + g_Peer.AnswerBytes();
  g_Peer.CountAnswers(false);
  if (RunBaseline(ioShape) < 0) return Fail("the baseline of " + ioShape.name + " cannot run");
  if (!ioShape.sync) return true;
  if (First.transactions != ioShape.parts)
    return Fail("the update of " + ioShape.name + " ran " + std::to_string(First.transactions) +
                " synchronisations, not " + std::to_string(ioShape.parts));
  return SetUpFloor(ioShape) && RunFloor(ioShape).ok;
}

bool SetUpPrograms() {
  g_Folder = KDNBenchTempRoot() + "/kdn-update-bench-" + std::to_string(::getpid());
  g_BinFolder = g_Folder + "/bin";
  std::string Problem;
  if (!KDNBenchLinkPeerPrograms(g_BinFolder, Problem)) return Fail(Problem);
  KDNSystemCallTestAccess::Install(&g_Peer);
  return true;
}

// ---- the report ----

struct Result {
  UpdateRun best;
  long uploaded = 0;
  double baselineMs = -1;
  FloorRun floor;  // a sync shape's: its fastest run (client share)
};

// The synchronisation step of the sync shapes against the transport floor.
void PrintSyncReport(const std::vector<Shape>& iShapes, const std::map<std::string, Result>& iResults) {
  std::vector<const Shape*> Sync;
  for (const Shape& S : iShapes)
    if (S.sync && iResults.count(S.name)) Sync.push_back(&S);
  if (Sync.empty()) return;
  std::printf("\nthe part synchronisation step, from Update to the upload (fastest run, ms; per transaction: per "
              "part)\n");
  std::printf("%-11s %7s %9s %9s %9s %9s %9s %9s %9s %9s %9s\n", "shape", "parts", "step", "peer", "client",
              "client/tx", "peer/tx", "floor cl", "floor pe", "cl/floor", "pe/floor");
  for (const Shape* pS : Sync) {
    const Result& R = iResults.at(pS->name);
    const double Tx = double(std::max(1L, R.best.transactions));
    std::printf("%-11s %7ld", pS->name.c_str(), R.best.transactions);
    KDNBenchPrintValue(" %9.1f", R.best.syncMs);
    KDNBenchPrintValue(" %9.1f", R.best.syncPeerMs);
    KDNBenchPrintValue(" %9.1f", R.best.SyncClientMs());
    KDNBenchPrintValue(" %9.3f", R.best.SyncClientMs() / Tx);
    KDNBenchPrintValue(" %9.3f", R.best.syncPeerMs / Tx);
    KDNBenchPrintValue(" %9.3f", R.floor.ClientPerRunMs());
    KDNBenchPrintValue(" %9.3f", R.floor.PeerPerRunMs());
    KDNBenchPrintValue(" %9.2f", KDNBenchRatio(R.best.SyncClientMs() / Tx, R.floor.ClientPerRunMs()));
    KDNBenchPrintValue(" %9.2f", KDNBenchRatio(R.best.syncPeerMs / Tx, R.floor.PeerPerRunMs()));
    std::printf("\n");
  }
  std::printf("\nthe client's time of the step: before the first transaction (grouping, checks), between the "
              "transactions (per transaction), after the last\n");
  for (const Shape* pS : Sync) {
    const Result& R = iResults.at(pS->name);
    const double Gaps = double(std::max(1L, R.best.transactions - 1));
    std::printf("  %-11s before %9.1f ms, between %9.1f ms (%.3f ms each), after %9.1f ms\n", pS->name.c_str(),
                R.best.syncBeforeMs, R.best.syncBetweenMs, R.best.syncBetweenMs / Gaps, R.best.syncAfterMs);
  }
  std::printf("\n");
  for (const Shape* pS : Sync) {
    const Result& R = iResults.at(pS->name);
    const double Tx = double(std::max(1L, R.best.transactions));
    std::printf("sync %ld parts: client per transaction %.3f ms, the floor's client share %.3f ms: client/floor "
                "%.2f (goal: at most 2)\n",
                pS->parts, R.best.SyncClientMs() / Tx, R.floor.ClientPerRunMs(),
                KDNBenchRatio(R.best.SyncClientMs() / Tx, R.floor.ClientPerRunMs()));
  }
  if (Sync.size() > 1) {
    const Result& Small = iResults.at(Sync.front()->name);
    const Result& Large = iResults.at(Sync.back()->name);
    const double Parts = double(Sync.back()->parts) / double(Sync.front()->parts);
    std::printf("growth %ld -> %ld parts (x%.0f): client %.2f, peer %.2f, floor client %.2f (goal: client at most "
                "1.25x the parts' growth, %.2f)\n",
                Sync.front()->parts, Sync.back()->parts, Parts,
                KDNBenchRatio(Large.best.SyncClientMs(), Small.best.SyncClientMs()),
                KDNBenchRatio(Large.best.syncPeerMs, Small.best.syncPeerMs),
                KDNBenchRatio(Large.floor.clientMs, Small.floor.clientMs), 1.25 * Parts);
  }
  std::fflush(stdout);
}

void PrintReport(const std::vector<Shape>& iShapes, const std::map<std::string, Result>& iResults) {
  std::printf("\nthe update of PDM from the header's action to the run's end (fastest run, ms)\n");
  std::printf("%-14s %10s %10s %10s %10s %10s %10s %10s %12s %10s\n", "shape", "instances", "documents",
              "baseline", "wall", "peer", "noting", "client", "client/base", "wall/base");
  for (const Shape& S : iShapes) {
    auto it = iResults.find(S.name);
    if (it == iResults.end()) continue;
    const UpdateRun& R = it->second.best;
    std::printf("%-14s %10ld %10ld", S.name.c_str(), S.Instances(), S.Expected());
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
    const UpdateRun& R = it->second.best;
    std::printf("\n%s: client time between the peer's runs\n", S.name.c_str());
    // Spans of one name (the synchronisations' one a part) are added up.
    std::vector<std::pair<std::string, double>> Spans;
    std::map<std::string, std::pair<size_t, int>> Seen;  // name: its place in Spans, how many
    for (const auto& Part : R.split) {
      auto Found = Seen.find(Part.first);
      if (Found == Seen.end()) {
        Seen[Part.first] = {Spans.size(), 1};
        Spans.push_back(Part);
        continue;
      }
      Spans[Found->second.first].second += Part.second;
      Found->second.second++;
    }
    for (const auto& Part : Spans) {
      const int iCount = Seen[Part.first].second;
      const std::string Name = iCount > 1 ? Part.first + " (" + std::to_string(iCount) + "x)" : Part.first;
      std::printf("  %-40s %10.1f ms\n", Name.c_str(), Part.second);
    }
    std::printf("  requests:");
    for (const auto& Request : R.requests) std::printf(" %s %d", Request.first.c_str(), Request.second);
    std::printf("\n  files uploaded %ld, documents written by the baseline %zu, requests and answers parsed %zu\n",
                it->second.uploaded, S.fileNames.size(), S.captured.size());
    std::printf("  %s\n", KDNBenchPeakLine(R.peak, S.bytesRead).c_str());
  }
  std::printf("\n");
  auto Client = [&](const char* pcName) {
    auto it = iResults.find(pcName);
    return it == iResults.end() ? -1 : it->second.best.ClientMs();
  };
  auto Wall = [&](const char* pcName) {
    auto it = iResults.find(pcName);
    return it == iResults.end() ? -1 : it->second.best.wallMs;
  };
  auto Baseline = [&](const char* pcName) {
    auto it = iResults.find(pcName);
    return it == iResults.end() ? -1 : it->second.baselineMs;
  };
  PrintSyncReport(iShapes, iResults);
  for (const Shape& S : iShapes) {
    if (S.name.rfind("all-", 0) != 0 || !iResults.count(S.name)) continue;
    std::printf("update pdm %ld instances: client/baseline %.2f\n", S.Instances(),
                KDNBenchRatio(Client(S.name.c_str()), Baseline(S.name.c_str())));
  }
  const double Growth = KDNBenchRatio(Client("all-50500"), Client("all-5050"));
  const double BaseGrowth = KDNBenchRatio(Baseline("all-50500"), Baseline("all-5050"));
  if (Growth > 0 && BaseGrowth > 0)
    std::printf("growth client %.1f, baseline %.1f (goal: client at most 1.5x the baseline's)\n", Growth, BaseGrowth);
  if (Client("one-5050") > 0)
    std::printf("one part modified / all modified: %.2f (goal: at most 0.25)\n",
                KDNBenchRatio(Client("one-5050"), Client("all-5050")));
  if (Client("async-5050") > 0 && Client("all-5050") > 0)
    std::printf("asynchronous / all modified: client %.2f, wall %+.1f ms\n",
                KDNBenchRatio(Client("async-5050"), Client("all-5050")), Wall("async-5050") - Wall("all-5050"));
  std::fflush(stdout);
}

}  // namespace

int main() {
  KDNBenchKeepTheHeap();
  const char* pcSizes = std::getenv("KDN_BENCH_UPDATE_SIZES");
  const std::string Sizes = pcSizes ? pcSizes : "";
  const char* pcRuns = std::getenv("KDN_BENCH_UPDATE_RUNS");
  const int iRuns = pcRuns ? std::max(1, std::atoi(pcRuns)) : 3;
  const long Small = Sizes == "tiny" ? 500 : 5000;
  const std::string SmallName = std::to_string(Small + Small / kPerAssembly);
  std::vector<Shape> Shapes;
  auto Add = [&](const std::string& iName, long iParts, bool bOnePart, bool bAsync, bool bSync = false) {
    Shape S;
    S.name = iName;
    S.parts = iParts;
    S.onePart = bOnePart;
    S.async = bAsync;
    S.sync = bSync;
    Shapes.push_back(S);
  };
  Add("all-" + SmallName, Small, false, false);
  Add("one-" + SmallName, Small, true, false);
  Add("async-" + SmallName, Small, false, true);
  if (Sizes.empty()) Add("all-50500", 50000, false, false);
  std::vector<long> SyncParts = Sizes == "tiny"    ? std::vector<long>{100, 500}
                                : Sizes == "small" ? std::vector<long>{1000}
                                                   : std::vector<long>{1000, 5000};
  // KDN_BENCH_UPDATE_SYNC_PARTS=N adds a synchronisation of N parts.
  if (const char* pcSyncParts = std::getenv("KDN_BENCH_UPDATE_SYNC_PARTS"))
    if (std::atol(pcSyncParts) > 0) SyncParts.push_back(std::atol(pcSyncParts));
  for (const long Parts : SyncParts) Add("sync-" + std::to_string(Parts), Parts, false, false, true);
  // KDN_BENCH_UPDATE_ONLY=PREFIX runs the shapes whose names begin so.
  if (const char* pcOnly = std::getenv("KDN_BENCH_UPDATE_ONLY"))
    Shapes.erase(std::remove_if(Shapes.begin(), Shapes.end(),
                                [&](const Shape& S) { return S.name.rfind(pcOnly, 0) != 0; }),
                 Shapes.end());
  bool bOk = SetUpPrograms();
  std::map<std::string, Result> Results;
  for (Shape& S : Shapes) {
    if (!bOk) break;
    if (!SetUpShape(S)) {
      // A shape that cannot run is reported; the others still run.
      continue;
    }
    // The large shapes run once (a synchronisation of 5,000 parts takes
    // minutes with its floor).
    const int iShapeRuns = S.Instances() > 10000 || (S.sync && S.parts >= 5000) ? 1 : iRuns;
    Result& R = Results[S.name];
    R.uploaded = S.Expected();
    for (int i = 0; i < iShapeRuns; i++) {
      // The update and its baseline take turns, so that both see the same
      // moments of a shared machine.
      const UpdateRun Run = RunUpdate(S, false);
      if (!Run.ok) {
        Fail("the update of " + S.name + " fails: " + Run.problem);
        Results.erase(S.name);
        break;
      }
      if (!R.best.ok || Run.ClientMs() < R.best.ClientMs()) R.best = Run;
      const double Base = RunBaseline(S);
      if (Base >= 0 && (R.baselineMs < 0 || Base < R.baselineMs)) R.baselineMs = Base;
      std::printf("%s run %d: wall %.1f ms, peer %.1f ms, noting %.1f ms, client %.1f ms, baseline %.1f ms\n"
                  "%s run %d: %s\n",
                  S.name.c_str(), i + 1, Run.wallMs, Run.peerMs, Run.notingMs, Run.ClientMs(), Base, S.name.c_str(),
                  i + 1,
                  KDNBenchPeakLine(Run.peak, S.bytesRead).c_str());
      if (S.sync) {
        // The floor takes its turn too; its fastest client share counts.
        const FloorRun Floor = RunFloor(S);
        if (Floor.ok && (!R.floor.ok || Floor.clientMs < R.floor.clientMs)) R.floor = Floor;
        std::printf("%s run %d: synchronisation step %.1f ms (%ld transactions, peer %.1f ms, client %.1f ms), "
                    "floor client %.1f ms, peer %.1f ms\n",
                    S.name.c_str(), i + 1, Run.syncMs, Run.transactions, Run.syncPeerMs, Run.SyncClientMs(),
                    Floor.clientMs, Floor.peerMs);
      }
      std::fflush(stdout);
    }
  }
  if (bOk) PrintReport(Shapes, Results);
  KDNSystemCallTestAccess::Install(nullptr);
  std::error_code Ignored;
  if (!std::getenv("KDN_BENCH_KEEP")) std::filesystem::remove_all(g_Folder, Ignored);
  return bOk && Results.size() == Shapes.size() ? 0 : 1;
}
