// Measurements of the CATIA document services in sessions of 1,000, 5,000
// and 20,000 documents: N Part files "P-<i>.CATPart" (root part number
// "PN-<i>") written once into a temporary folder, then
//  - open: every file opened into an empty session through
//    KDNDocUtil::OpenDocumentInNewWindow (batch mode: each open first looks
//    for a document of that file name in the session);
//  - look-up by file name: KDNDocUtil::GetDocumentPtrInSession for 1,000
//    file names spread over the session;
//  - look-up by part number: KDNDocUtil::GetPsnDocumentInSession for 1,000
//    root part numbers;
//  - look-up by product: KDNDocUtil::RvqGetDocForProduct for 1,000 root
//    products (their own part numbers given, as the callers do);
//  - the state for the update: KDNDocUtil::DocumentIsModifiedInSession by
//    storage name for 1,000 documents.
// The baselines, measured in the same run on the same names: the platform's
// own open (CATDocumentServices::Open of the same files into an empty
// session) for the open, and look-ups of the same keys in a plain
// std::unordered_map<std::string, CATDocument*> for the look-ups. After the
// runs the program prints every case's time against its baseline at the
// same size, and the growth t(20,000) / t(5,000) of every case (the open of
// every file: 4 when linear; a look-up: 1 when it does not depend on the
// size of the session; goal: below 6). Nothing here is a test: the figures are printed, never
// judged.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATIDocRoots.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATListPtrCATDocument.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "CATUnicodeString.h"
#include "KDNBenchSupport.h"
#include "KDNDocUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPsnFrmWindow.h"
#include "KDNTestRootProduct.h"

namespace {

const long kDocSizes[] = {1000, 5000, 20000};
// Every look-up case asks for the same number of documents, spread evenly
// over the session, whatever its size: its growth is what the size of the
// session costs one look-up (1 for an index, 4 from 5,000 to 20,000 for a
// walk over the session).
const long kDocLookUps = 1000;
long LookUpIndex(long k, long N) { return k * N / kDocLookUps; }

std::string g_DocFolder;
long g_SessionSize = -1;  // the size the session holds now (-1: none)

std::string DocFileName(long i) { return "P-" + std::to_string(i) + ".CATPart"; }
std::string DocPath(long i) { return g_DocFolder + "/" + DocFileName(i); }
std::string DocPartNumber(long i) { return "PN-" + std::to_string(i); }

CATIProduct_var RootOf(CATDocument* pDocument) { return KDNTestRootProduct(pDocument); }

void DropSession() {
  Delete_Session("bench");
  g_SessionSize = -1;
}

// The session with the first N files, opened by the platform.
bool FillSession(long N) {
  if (g_SessionSize == N) return true;
  DropSession();
  for (long i = 0; i < N; i++) {
    CATDocument* pDocument = nullptr;
    if (FAILED(CATDocumentServices::Open(DocPath(i).c_str(), pDocument)) || !pDocument) return false;
  }
  g_SessionSize = N;
  return true;
}

// The documents of the session by file name, part number and root product.
struct DocIndex {
  std::vector<CATUnicodeString> FileNames, StoragePaths, PartNumbers;
  std::vector<CATIProduct_var> Roots;
  std::unordered_map<std::string, CATDocument*> ByName;
};
DocIndex g_Index;

bool IndexSession(long N) {
  if (!FillSession(N)) return false;
  g_Index = DocIndex();
  const CATListPtrCATDocument* pDocs = ::ListDocuments();
  if (!pDocs || pDocs->Size() != N) return false;
  for (long i = 0; i < N; i++) {
    CATDocument* pDocument = (*pDocs)[static_cast<int>(i + 1)];
    g_Index.FileNames.push_back(DocFileName(i).c_str());
    g_Index.StoragePaths.push_back(pDocument->StorageName());
    g_Index.PartNumbers.push_back(DocPartNumber(i).c_str());
    g_Index.Roots.push_back(RootOf(pDocument));
    g_Index.ByName[DocFileName(i)] = pDocument;
  }
  return true;
}

// ---- the cases ----

void BM_BaseOpen(benchmark::State& state) {
  const long N = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    DropSession();
    KDNBenchSettleHeap();
    state.ResumeTiming();
    for (long i = 0; i < N; i++) {
      CATDocument* pDocument = nullptr;
      if (FAILED(CATDocumentServices::Open(DocPath(i).c_str(), pDocument))) {
        state.SkipWithError("the platform's open failed");
        return;
      }
    }
  }
  g_SessionSize = N;
}

void BM_Open(benchmark::State& state) {
  const long N = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    DropSession();
    KDNBenchSettleHeap();
    state.ResumeTiming();
    for (long i = 0; i < N; i++) {
      CATIEditor_var spIEditor;
      if (FAILED(KDNDocUtil::OpenDocumentInNewWindow(DocPath(i).c_str(), &spIEditor, nullptr, FALSE, FALSE))) {
        state.SkipWithError("the open failed");
        return;
      }
    }
  }
  g_SessionSize = N;
}

void BM_BaseLookUp(benchmark::State& state) {
  const long N = state.range(0);
  if (!IndexSession(N)) {
    state.SkipWithError("no session");
    return;
  }
  std::vector<std::string> Names;
  for (long k = 0; k < kDocLookUps; k++) Names.push_back(DocFileName(LookUpIndex(k, N)));
  for (auto _ : state) {
    for (const std::string& Name : Names) {
      auto it = g_Index.ByName.find(Name);
      benchmark::DoNotOptimize(it);
    }
  }
}

void BM_ByFileName(benchmark::State& state) {
  const long N = state.range(0);
  if (!IndexSession(N)) {
    state.SkipWithError("no session");
    return;
  }
  for (auto _ : state) {
    for (long k = 0; k < kDocLookUps; k++) {
      const long i = LookUpIndex(k, N);
      CATDocument* pDocument = nullptr;
      if (FAILED(KDNDocUtil::GetDocumentPtrInSession(g_Index.FileNames[static_cast<size_t>(i)], &pDocument))) {
        state.SkipWithError("a file name was not found");
        return;
      }
    }
  }
}

void BM_ByPartNumber(benchmark::State& state) {
  const long N = state.range(0);
  if (!IndexSession(N)) {
    state.SkipWithError("no session");
    return;
  }
  for (auto _ : state) {
    for (long k = 0; k < kDocLookUps; k++) {
      const long i = LookUpIndex(k, N);
      CATIProduct_var spRoot;
      CATDocument* pDocument = nullptr;
      if (FAILED(KDNDocUtil::GetPsnDocumentInSession(g_Index.PartNumbers[static_cast<size_t>(i)], &spRoot,
                                                     &pDocument))) {
        state.SkipWithError("a part number was not found");
        return;
      }
    }
  }
}

void BM_ByProduct(benchmark::State& state) {
  const long N = state.range(0);
  if (!IndexSession(N)) {
    state.SkipWithError("no session");
    return;
  }
  for (auto _ : state) {
    for (long k = 0; k < kDocLookUps; k++) {
      const long i = LookUpIndex(k, N);
      CATDocument* pDocument = nullptr;
      if (FAILED(KDNDocUtil::RvqGetDocForProduct(g_Index.Roots[static_cast<size_t>(i)],
                                                 g_Index.PartNumbers[static_cast<size_t>(i)], &pDocument)) ||
          !pDocument) {
        state.SkipWithError("a product's document was not found");
        return;
      }
    }
  }
}

void BM_ModifiedState(benchmark::State& state) {
  const long N = state.range(0);
  if (!IndexSession(N)) {
    state.SkipWithError("no session");
    return;
  }
  for (auto _ : state) {
    for (long k = 0; k < kDocLookUps; k++) {
      const long i = LookUpIndex(k, N);
      unsigned char bModified = 0;
      if (FAILED(KDNDocUtil::DocumentIsModifiedInSession(g_Index.StoragePaths[static_cast<size_t>(i)],
                                                         &bModified))) {
        state.SkipWithError("the modified state failed");
        return;
      }
    }
  }
}

// ---- the summary ----

struct DocEntry {
  std::string Title, Name, Baseline;
  void (*Function)(benchmark::State&);
};
const DocEntry kDocEntries[] = {
    {"platform open (baseline)", "BaseOpen", "", &BM_BaseOpen},
    {"open in new window (batch)", "Open", "BaseOpen", &BM_Open},
    {"plain map look-up (baseline)", "BaseLookUp", "", &BM_BaseLookUp},
    {"by file name", "ByFileName", "BaseLookUp", &BM_ByFileName},
    {"by part number", "ByPartNumber", "BaseLookUp", &BM_ByPartNumber},
    {"by product", "ByProduct", "BaseLookUp", &BM_ByProduct},
    {"modified in session", "ModifiedState", "BaseLookUp", &BM_ModifiedState},
};

void RegisterDocBenchmarks() {
  // Size by size, so that the session of one size serves all its cases.
  for (long Size : kDocSizes)
    for (const DocEntry& Entry : kDocEntries)
      benchmark::RegisterBenchmark(Entry.Name.c_str(), Entry.Function)->Arg(Size)->Unit(benchmark::kMillisecond);
}

void PrintDocSummary(const KDNBenchTimesReporter& iReporter) {
  std::printf(
      "\ncase / baseline, same run (open: the platform's CATDocumentServices::Open of the same files; look-ups:\n"
      "the same keys in a plain std::unordered_map<std::string, CATDocument*>)\n");
  std::printf("%-30s", "");
  for (long Size : kDocSizes) std::printf(" %10ld", Size);
  std::printf("\n");
  for (const DocEntry& Entry : kDocEntries) {
    if (Entry.Baseline.empty()) continue;
    std::printf("%-30s", Entry.Title.c_str());
    for (long Size : kDocSizes) {
      const std::string Suffix = "/" + std::to_string(Size);
      const double Time = iReporter.Time(Entry.Name + Suffix), Base = iReporter.Time(Entry.Baseline + Suffix);
      if (Time > 0 && Base > 0)
        std::printf(" %10.1f", Time / Base);
      else
        std::printf(" %10s", "-");
    }
    std::printf("\n");
  }
  std::printf("\ngrowth (open, every file: linear is 5 from 1,000 to 5,000 and 4 from 5,000 to 20,000; look-ups,\n"
              "1,000 each: 1 when the size of the session costs nothing; goal from 5,000 to 20,000: below 6)\n");
  std::printf("(\"vs base\": the growth 5k->20k divided by its baseline's: what the size of the session costs each\n"
              "call beyond what the memory hierarchy costs a plain hash map over the same number of entries)\n");
  std::printf("%-30s %10s %10s %10s %10s %10s %10s\n", "", "1k->5k", "5k->20k", "vs base", "1k, ms", "5k, ms",
              "20k, ms");
  auto Times = [&](const std::string& iName, double* pT) {
    for (int k = 0; k < 3; k++) pT[k] = iReporter.Time(iName + "/" + std::to_string(kDocSizes[k]));
    return pT[0] > 0 && pT[1] > 0 && pT[2] > 0;
  };
  for (const DocEntry& Entry : kDocEntries) {
    double T[3], B[3];
    std::printf("%-30s", Entry.Title.c_str());
    if (!Times(Entry.Name, T)) {
      std::printf(" %10s\n", "-");
      continue;
    }
    const double Growth = T[2] / T[1];
    if (!Entry.Baseline.empty() && Times(Entry.Baseline, B))
      std::printf(" %10.2f %10.2f %10.2f", T[1] / T[0], Growth, Growth / (B[2] / B[1]));
    else
      std::printf(" %10.2f %10.2f %10s", T[1] / T[0], Growth, "");
    std::printf(" %10.2f %10.2f %10.2f%s\n", T[0], T[1], T[2], Growth >= 6 ? "  <-- above 6" : "");
  }
}

// ---- set-up ----

bool WriteDocFiles() {
  char Template[] = "/kdn-doc-bench-XXXXXX";
  std::string Root = KDNBenchTempRoot() + Template;
  if (!::mkdtemp(Root.data())) return false;
  g_DocFolder = Root;
  const long N = kDocSizes[sizeof kDocSizes / sizeof kDocSizes[0] - 1];
  for (long i = 0; i < N; i++) {
    CATDocument* pDocument = nullptr;
    if (FAILED(CATDocumentServices::New("Part", pDocument)) || !pDocument) return false;
    const CATIProduct_var spRoot = RootOf(pDocument);
    if (!spRoot) return false;
    spRoot->SetPartNumber(DocPartNumber(i).c_str());
    if (FAILED(CATDocumentServices::SaveAs(*pDocument, DocPath(i).c_str()))) return false;
    if (FAILED(CATDocumentServices::Remove(*pDocument))) return false;
  }
  DropSession();
  return true;
}

// Every case once at the smallest size, checked: the look-ups find the
// document they are asked for.
std::string CheckDoc() {
  const long N = kDocSizes[0];
  DropSession();
  for (long i = 0; i < N; i++) {
    CATIEditor_var spIEditor;
    if (FAILED(KDNDocUtil::OpenDocumentInNewWindow(DocPath(i).c_str(), &spIEditor, nullptr, FALSE, FALSE)) ||
        !spIEditor)
      return "open of " + DocFileName(i);
  }
  g_SessionSize = N;
  if (!IndexSession(N)) return "the session";
  for (long i = 0; i < N; i++) {
    CATDocument* pExpected = g_Index.ByName[DocFileName(i)];
    CATDocument* pDocument = nullptr;
    if (FAILED(KDNDocUtil::GetDocumentPtrInSession(g_Index.FileNames[static_cast<size_t>(i)], &pDocument)) ||
        pDocument != pExpected)
      return "by file name " + DocFileName(i);
    CATIProduct_var spRoot;
    pDocument = nullptr;
    if (FAILED(KDNDocUtil::GetPsnDocumentInSession(g_Index.PartNumbers[static_cast<size_t>(i)], &spRoot,
                                                   &pDocument)) ||
        pDocument != pExpected)
      return "by part number " + DocPartNumber(i);
    pDocument = nullptr;
    if (FAILED(KDNDocUtil::RvqGetDocForProduct(g_Index.Roots[static_cast<size_t>(i)],
                                               g_Index.PartNumbers[static_cast<size_t>(i)], &pDocument)) ||
        pDocument != pExpected)
      return "by product " + DocPartNumber(i);
  }
  DropSession();
  CATError::CATCleanLastError();
  return "";
}

void TearDownDocBenchmarks() {
  g_Index = DocIndex();
  DropSession();
  if (!g_DocFolder.empty()) {
    std::error_code Error;
    std::filesystem::remove_all(g_DocFolder, Error);
  }
  KDNGlobVarsUtil::UnSetUseBatchMode();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const char* pcName : {"KDN_DEBUG", "KDN_SCHEMA_FILE"}) unsetenv(pcName);
  KDNGlobVarsUtil::SetUseBatchMode();
  std::string Failure = WriteDocFiles() ? CheckDoc() : "writing the files";
  if (!Failure.empty()) {
    std::fprintf(stderr, "%s: %s fails\n", argv[0], Failure.c_str());
    TearDownDocBenchmarks();
    return 1;
  }
  RegisterDocBenchmarks();
  KDNBenchKeepTheHeap();
  KDNBenchTimesReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintDocSummary(Reporter);
  TearDownDocBenchmarks();
  benchmark::Shutdown();
  return 0;
}
