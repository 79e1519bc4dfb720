// The host's "local close" of a loaded structure's documents, as a user
// closes the session after a large load: a root product, one sub-assembly
// per 100 parts, every part its own document (the documents a structure load
// of that many part instances leaves in the session, as the structure load
// benchmark's generated stores have them), at 5,000 and 50,000 parts (5,051
// and 50,501 documents). The documents are made through the platform's
// document services before the host runs (untimed): each sub-assembly's
// product holds an instance of each of its parts, the root's an instance of
// each sub-assembly, so that a part's document is used until its assembly has
// closed. The host's script is one interactive action, "local close"; the
// timed span runs from its action line to its summary line, less the host's
// own noting of the session for the summary (KDNHostPdmOutcome.h), which is
// no work of the connector's.
//
// Baseline, measured in the same run on the same structure made again: every
// document removed through CATDocumentServices::Remove in an order that frees
// each before its turn (the root, the sub-assemblies, the parts): the same
// documents leaving the same session, without the host's choice of which to
// close next.
//
// Printed per size: the close and the baseline (ms, and per document), the
// close against the baseline, and for the pair of sizes the close's growth
// beside the baseline's (linear: 10; goal: at most 1.5 times the baseline's).
// Every size runs KDN_BENCH_CLOSE_RUNS times (default 3; the fastest counts);
// KDN_BENCH_CLOSE_PARTS=N[,M] other numbers of parts. KDN_BENCH_CLOSE_PROFILE=N
// sets up N parts, runs the close and its baseline once each and exits (for
// valgrind --tool=callgrind --collect-atstart=no
// --toggle-collect='KDNHostLocal::Run*': the action alone, the baseline's
// span marked in the program, one profile part each, KDNBenchCount.h).

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "CATBaseUnknown.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATIProduct.h"
#include "CATListPtrCATDocument.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "KDNBenchCount.h"
#include "KDNBenchProgramSupport.h"
#include "KDNBenchSupport.h"
#include "KDNHost.h"
#include "KDNHostPdmOutcome.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string g_Folder;

bool Fail(const std::string& iWhy) {
  std::fprintf(stderr, "KDNHostCloseBenchmarks: %s\n", iWhy.c_str());
  return false;
}

// The root product of a document of the session.
CATIProduct_var RootProduct(CATDocument* iDocument) {
  const CATListValCATBaseUnknown_var& Roots = iDocument->GetRoots();
  return Roots.Size() > 0 ? CATIProduct_var(Roots[1]) : CATIProduct_var();
}

CATDocument* NewDocument(const char* pcType) {
  CATDocument* pDocument = nullptr;
  if (FAILED(CATDocumentServices::New(pcType, pDocument))) pDocument = nullptr;
  return pDocument;
}

// The structure of iParts parts in the current session: its documents in an
// order that frees each before its turn (the root, the sub-assemblies, the
// parts); empty when it cannot be made.
std::vector<CATDocument*> MakeStructure(long iParts) {
  std::vector<CATDocument*> Assemblies, Parts;
  CATDocument* pRoot = NewDocument("Product");
  CATIProduct_var spRoot = pRoot ? RootProduct(pRoot) : CATIProduct_var();
  if (!spRoot) return {};
  CATIProduct_var spAssembly;
  for (long i = 0; i < iParts; i++) {
    if (i % 100 == 0) {
      CATDocument* pAssembly = NewDocument("Product");
      spAssembly = pAssembly ? RootProduct(pAssembly) : CATIProduct_var();
      if (!spAssembly || !spRoot->AddProduct(spAssembly)) return {};
      Assemblies.push_back(pAssembly);
    }
    CATDocument* pPart = NewDocument("Part");
    CATIProduct_var spPart = pPart ? RootProduct(pPart) : CATIProduct_var();
    if (!spPart || !spAssembly->AddProduct(spPart)) return {};
    Parts.push_back(pPart);
  }
  std::vector<CATDocument*> Order{pRoot};
  Order.insert(Order.end(), Assemblies.begin(), Assemblies.end());
  Order.insert(Order.end(), Parts.begin(), Parts.end());
  return Order;
}

int SessionDocuments() {
  const CATListPtrCATDocument* pDocuments = ::ListDocuments();
  return pDocuments ? pDocuments->Size() : 0;
}

struct CloseRun {
  bool ok = false;
  long documents = 0;
  double closeMs = -1, notingMs = 0;
  std::string problem;
};

// The structure made, then the host's "local close" of it, timed from its
// action line to its summary line, the host's noting taken out.
CloseRun RunClose(long iParts, const std::string& iScript) {
  CloseRun Run;
  const std::vector<CATDocument*> Documents = MakeStructure(iParts);
  Run.documents = static_cast<long>(Documents.size());
  if (Documents.empty() || SessionDocuments() != Run.documents) {
    Run.problem = "the structure of " + std::to_string(iParts) + " parts cannot be made";
    return Run;
  }
  KDNBenchTimedLines Lines;
  std::ostream Out(&Lines);
  KDNHostPdmOutcome::TakeSpans();
  const int iExit = KDNHost::Run(iScript, Out, true);
  const std::vector<KDNHostPdmOutcome::Span> Noting = KDNHostPdmOutcome::TakeSpans();
  KDNBenchCountDump("local close/" + std::to_string(Run.documents));
  Clock::time_point Start{}, End{};
  bool bIn = false;
  std::string Summary;
  for (const KDNBenchTimedLines::Line& Line : Lines.lines) {
    if (Line.text.rfind("> local close", 0) == 0) {
      Start = Line.at;
      bIn = true;
    } else if (bIn && Line.text.find("documents closed") != std::string::npos) {
      End = Line.at;
      Summary = Line.text;
      break;
    }
  }
  if (iExit != KDNHost::kSucceeded || End == Clock::time_point{} || SessionDocuments() != 0) {
    std::string Text;
    for (const KDNBenchTimedLines::Line& Line : Lines.lines) Text += Line.text;
    Run.problem = "the close of " + std::to_string(Run.documents) + " documents did not run (exit " +
                  std::to_string(iExit) + ", " + std::to_string(SessionDocuments()) + " left):\n" + Text;
    return Run;
  }
  if (Summary.find(std::to_string(Run.documents) + " documents closed") == std::string::npos) {
    Run.problem = "the close says " + Summary;
    return Run;
  }
  Run.notingMs = KDNBenchNotingWithin(Noting, Start, End).wallMs;
  Run.closeMs = KDNBenchMs(End - Start) - Run.notingMs;
  Run.ok = true;
  return Run;
}

// The baseline: the same structure made again, its documents removed in
// their freeing order.
double RunBaseline(long iParts, long* pDocuments) {
  const std::vector<CATDocument*> Documents = MakeStructure(iParts);
  *pDocuments = static_cast<long>(Documents.size());
  if (Documents.empty()) return -1;
  const Clock::time_point Start = Clock::now();
  {
    KDNBenchCounted Counted;
    for (CATDocument* pDocument : Documents)
      if (FAILED(CATDocumentServices::Remove(*pDocument))) return -1;
  }
  const double Ms = KDNBenchMs(Clock::now() - Start);
  KDNBenchCountDump("baseline/" + std::to_string(Documents.size()));
  CATError::CATCleanLastError();
  return SessionDocuments() == 0 ? Ms : -1;
}

bool WriteScript(std::string& oScript) {
  char acFolder[] = "/tmp/kdn-bench-close-XXXXXX";
  if (!::mkdtemp(acFolder)) return Fail("no temporary folder can be made under /tmp");
  g_Folder = acFolder;
  std::filesystem::create_directories(g_Folder + "/xmap");
  std::filesystem::create_directories(g_Folder + "/settings");
  const std::string Schema = g_Folder + "/KDNSchema.xml";
  std::ofstream(Schema) << KDNBenchSchemaText(g_Folder + "/xmap", "", "");
  // The programs are never started: the close sends nothing.
  setenv("KDN_BENCH_SOAP_CLIENT", (g_Folder + "/KdnSoapClient").c_str(), 1);
  setenv("KDN_BENCH_FILE_CLIENT", (g_Folder + "/KdnFileClient").c_str(), 1);
  setenv("CATUserSettingPath", (g_Folder + "/settings").c_str(), 1);
  oScript = g_Folder + "/close.kdn";
  std::ofstream(oScript) << "schema " << Schema << "\nlocal close\n";
  return true;
}

std::vector<long> Sizes() {
  std::vector<long> Parts;
  if (const char* pcParts = std::getenv("KDN_BENCH_CLOSE_PARTS")) {
    std::stringstream Words(pcParts);
    std::string Word;
    while (std::getline(Words, Word, ','))
      if (std::atol(Word.c_str()) > 0) Parts.push_back(std::atol(Word.c_str()));
  }
  if (Parts.empty()) Parts = {5000, 50000};
  return Parts;
}

}  // namespace

int main() {
  KDNBenchKeepTheHeap();
  std::string Script;
  if (!WriteScript(Script)) return 1;
  if (const char* pcProfile = std::getenv("KDN_BENCH_CLOSE_PROFILE")) {
    const long iParts = std::max(1L, std::atol(pcProfile));
    const CloseRun Run = RunClose(iParts, Script);
    long iDocuments = 0;
    const bool bOk = Run.ok ? RunBaseline(iParts, &iDocuments) >= 0 : Fail(Run.problem);
    std::filesystem::remove_all(g_Folder);
    return bOk ? 0 : 1;
  }
  const char* pcRuns = std::getenv("KDN_BENCH_CLOSE_RUNS");
  const int iRuns = pcRuns ? std::max(1, std::atoi(pcRuns)) : 3;
  struct Figures {
    long parts = 0, documents = 0;
    double closeMs = -1, notingMs = 0, baselineMs = -1;
  };
  std::vector<Figures> All;
  bool bOk = true;
  for (long iParts : Sizes()) {
    Figures F;
    F.parts = iParts;
    for (int i = 0; i < iRuns && bOk; i++) {
      // The close and its baseline take turns, so that both see the same
      // moments of a shared machine.
      const CloseRun Run = RunClose(iParts, Script);
      if (!Run.ok) {
        bOk = Fail(Run.problem);
        break;
      }
      long iDocuments = 0;
      const double BaselineMs = RunBaseline(iParts, &iDocuments);
      if (BaselineMs < 0 || iDocuments != Run.documents) {
        bOk = Fail("the baseline of " + std::to_string(iParts) + " parts did not run");
        break;
      }
      F.documents = Run.documents;
      if (F.closeMs < 0 || Run.closeMs < F.closeMs) {
        F.closeMs = Run.closeMs;
        F.notingMs = Run.notingMs;
      }
      if (F.baselineMs < 0 || BaselineMs < F.baselineMs) F.baselineMs = BaselineMs;
    }
    if (!bOk) break;
    All.push_back(F);
    std::printf("local close %ld documents: close %.1f ms (%.2f us per document, noting %.1f ms), baseline %.1f ms "
                "(%.2f us per document), close/baseline %.2f\n",
                F.documents, F.closeMs, F.closeMs * 1e3 / F.documents, F.notingMs, F.baselineMs,
                F.baselineMs * 1e3 / F.documents, KDNBenchRatio(F.closeMs, F.baselineMs));
    std::fflush(stdout);
  }
  for (size_t i = 1; i < All.size(); i++)
    std::printf("local close %ld -> %ld documents: growth close %.2f, baseline %.2f (close's growth / baseline's %.2f)\n",
                All[i - 1].documents, All[i].documents, KDNBenchRatio(All[i].closeMs, All[i - 1].closeMs),
                KDNBenchRatio(All[i].baselineMs, All[i - 1].baselineMs),
                KDNBenchRatio(KDNBenchRatio(All[i].closeMs, All[i - 1].closeMs),
                              KDNBenchRatio(All[i].baselineMs, All[i - 1].baselineMs)));
  std::filesystem::remove_all(g_Folder);
  return bOk ? 0 : 1;
}
