// Measurements of the tree synchronisation (KDNSyncUtil::SynchronizeTrees
// called as the load-structure command calls it) over PDM window trees read
// from generated responses and stand-in product documents in the exchange
// folder:
//  - flat: one assembly with 1,000, 5,000 and 20,000 children, all present
//    in CATIA, all missing (the attach road: the documents are in the
//    exchange folder, the assembly does not hold them) and half of them of
//    the wrong type (a component embedded in the assembly where PDM has a
//    CATPart: the replace road);
//  - balanced: fan-out 10, 10,000 and 50,000 instances;
//  - shared: 5,000 instances of 100 references (each holding one part);
//  - deep: a chain of depth 1,000.
// Baseline, measured in the same run: a walk over the same product tree
// (all present) that reads each instance name once. After the runs the
// program prints each case's time against its baseline at the same size,
// its growth between its two largest sizes beside the baseline's own growth,
// and the two goals: balanced growth 50k/10k at most 1.5 times the
// baseline's growth, the attach of 5,000 missing children under 10 times the
// all-present case. A road that fails prints its failure (for a step not
// built yet, "not implemented") instead of a figure. Nothing here is a
// test: the figures are printed, never judged.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATSessionServices.h"
#include "KDNBenchGraphSupport.h"
#include "KDNBenchSupport.h"
#include "KDNContextUtil.h"
#include "KDNSyncTestLoad.h"
#include "KDNSyncTestTrees.h"

namespace {

using kdn_sync_test::CatiaProductText;
using kdn_sync_test::PdmNodeText;
using kdn_sync_test::PdmRelationText;
using kdn_sync_test::PdmTreeText;

const int kRepetitions = 3;
std::string g_Folder;
std::filesystem::path g_ExMap;
KDNIPdmNodeCont_var g_spPdmCont;

// ---- the structures ----

enum class Shape { FlatPresent, FlatMissing, FlatWrongType, Balanced, Shared, Deep };

// One structure: its PDM side, the CATIA tree opened before each run and,
// for the baseline, the CATIA tree with every instance present.
struct Structure {
  PdmTreeText Pdm;
  std::string RootKey;
  CatiaProductText Catia;
  bool bWritten = false;
};

std::string Prefix(Shape iShape, long iSize) {
  static const char* const kNames[] = {"fp", "fm", "fw", "bal", "sh", "ch"};
  return std::string(kNames[static_cast<int>(iShape)]) + std::to_string(iSize) + "-";
}

// A CATIA file object of the PDM side with its file and part number.
void AddPdmFile(PdmTreeText& ioTree, const std::string& iPartNumber, const std::string& iType) {
  PdmNodeText& Node = ioTree.Node(iPartNumber);
  Node.Class = iType;
  Node.Info.push_back({"CatiaFileName", iPartNumber + "." + iType});
  Node.Info.push_back({"KdnHasFile", "true"});
}
void AddPdmRelation(PdmTreeText& ioTree, const std::string& iLeft, const std::string& iRight,
                    const std::string& iInstanceName) {
  PdmRelationText Rel;
  Rel.Key = "R-" + iInstanceName;
  Rel.Class = "CAD Structure";
  Rel.Left = iLeft;
  Rel.Right = iRight;
  Rel.InstanceNames.push_back(iInstanceName);
  ioTree.Relations.push_back(Rel);
}
CatiaProductText CatiaFile(const std::string& iInstanceName, const std::string& iPartNumber, const std::string& iType) {
  CatiaProductText Product;
  Product.InstanceName = iInstanceName;
  Product.PartNumber = iPartNumber;
  Product.FileName = iPartNumber + "." + iType;
  return Product;
}

// The flat structures: PDM has N parts below the assembly; CATIA holds all
// of them, none (their documents are in the exchange folder), or every
// second one as a component embedded in the assembly under the same
// instance name (which the load replaces by the part's document).
Structure MakeFlat(Shape iShape, long N) {
  Structure S;
  const std::string Pre = Prefix(iShape, N);
  S.RootKey = Pre + "ASM";
  AddPdmFile(S.Pdm, S.RootKey, "CATProduct");
  S.Catia = CatiaFile("", S.RootKey, "CATProduct");
  for (long i = 0; i < N; i++) {
    const std::string Part = Pre + "C" + std::to_string(i), Instance = Part + ".1";
    AddPdmFile(S.Pdm, Part, "CATPart");
    AddPdmRelation(S.Pdm, S.RootKey, Part, Instance);
    if (iShape == Shape::FlatWrongType && i % 2 == 0) {
      CatiaProductText Embedded;
      Embedded.InstanceName = Instance;
      Embedded.PartNumber = Pre + "W" + std::to_string(i);
      Embedded.bEmbedded = true;
      S.Catia.Children.push_back(Embedded);
    } else
      S.Catia.Children.push_back(CatiaFile(Instance, Part, "CATPart"));
  }
  return S;
}

// Fan-out 10, breadth first: node j (from 1) hangs below node (j - 1) / 10;
// a node with children is a CATProduct, a leaf a CATPart.
Structure MakeBalanced(long N) {
  Structure S;
  const std::string Pre = Prefix(Shape::Balanced, N);
  auto Name = [&Pre](long j) { return Pre + "N" + std::to_string(j); };
  auto Type = [N](long j) { return j * 10 + 1 <= N ? "CATProduct" : "CATPart"; };
  S.RootKey = Name(0);
  std::vector<CatiaProductText*> Products(N + 1, nullptr);
  S.Catia = CatiaFile("", Name(0), "CATProduct");
  Products[0] = &S.Catia;
  AddPdmFile(S.Pdm, Name(0), "CATProduct");
  // Children are reserved up front: the pointers into the vectors stay valid.
  for (long j = 0; j <= N; j++)
    if (Products[j]) {
      Products[j]->Children.reserve(10);
      for (long c = j * 10 + 1; c <= std::min(N, j * 10 + 10); c++) {
        AddPdmFile(S.Pdm, Name(c), Type(c));
        AddPdmRelation(S.Pdm, Name(j), Name(c), Name(c) + ".1");
        Products[j]->Children.push_back(CatiaFile(Name(c) + ".1", Name(c), Type(c)));
        Products[c] = &Products[j]->Children.back();
      }
    }
  return S;
}

// 5,000 instances of 100 sub-assemblies, each holding one part.
Structure MakeShared(long N) {
  Structure S;
  const std::string Pre = Prefix(Shape::Shared, N);
  const long kReferences = 100;
  S.RootKey = Pre + "ASM";
  AddPdmFile(S.Pdm, S.RootKey, "CATProduct");
  S.Catia = CatiaFile("", S.RootKey, "CATProduct");
  for (long k = 0; k < kReferences; k++) {
    const std::string Sub = Pre + "S" + std::to_string(k), Part = Pre + "P" + std::to_string(k);
    AddPdmFile(S.Pdm, Sub, "CATProduct");
    AddPdmFile(S.Pdm, Part, "CATPart");
    AddPdmRelation(S.Pdm, Sub, Part, Part + ".1");
  }
  for (long i = 0; i < N; i++) {
    const long k = i % kReferences;
    const std::string Sub = Pre + "S" + std::to_string(k), Instance = Pre + "I" + std::to_string(i);
    AddPdmRelation(S.Pdm, S.RootKey, Sub, Instance);
    CatiaProductText Child = CatiaFile(Instance, Sub, "CATProduct");
    // The first use of a reference describes what it holds.
    if (i < kReferences) Child.Children.push_back(CatiaFile(Pre + "P" + std::to_string(k) + ".1", Pre + "P" + std::to_string(k), "CATPart"));
    S.Catia.Children.push_back(Child);
  }
  return S;
}

// A chain: each level one CATProduct holding the next; a CATPart at the end.
Structure MakeDeep(long N) {
  Structure S;
  const std::string Pre = Prefix(Shape::Deep, N);
  auto Name = [&Pre](long j) { return Pre + "L" + std::to_string(j); };
  auto Type = [N](long j) { return j < N ? "CATProduct" : "CATPart"; };
  S.RootKey = Name(0);
  AddPdmFile(S.Pdm, Name(0), "CATProduct");
  for (long j = 1; j <= N; j++) {
    AddPdmFile(S.Pdm, Name(j), Type(j));
    AddPdmRelation(S.Pdm, Name(j - 1), Name(j), Name(j) + ".1");
  }
  S.Catia = CatiaFile("", Name(N), "CATPart");
  for (long j = N - 1; j >= 0; j--) {
    CatiaProductText Father = CatiaFile(j ? Name(j) + ".1" : "", Name(j), "CATProduct");
    S.Catia.InstanceName = Name(j + 1) + ".1";
    Father.Children.push_back(std::move(S.Catia));
    S.Catia = std::move(Father);
  }
  return S;
}

Structure Make(Shape iShape, long N) {
  switch (iShape) {
    case Shape::Balanced: return MakeBalanced(N);
    case Shape::Shared: return MakeShared(N);
    case Shape::Deep: return MakeDeep(N);
    default: return MakeFlat(iShape, N);
  }
}

std::map<std::pair<int, long>, Structure> g_Structures;

// The structure of the case, its documents written once: for the missing
// road the assembly's own document holds no instance (its children's
// documents are written all the same).
Structure& StructureOf(Shape iShape, long N, std::string* oError) {
  Structure& S = g_Structures[{static_cast<int>(iShape), N}];
  if (S.bWritten) return S;
  S = Make(iShape, N);
  *oError = kdn_sync_test::WriteCatiaDocuments(S.Catia, g_ExMap);
  if (iShape == Shape::FlatWrongType)
    for (long i = 0; i < N && oError->empty(); i += 2) {
      CatiaProductText Part = CatiaFile("", Prefix(iShape, N) + "C" + std::to_string(i), "CATPart");
      *oError = kdn_sync_test::WriteCatiaDocuments(Part, g_ExMap);
    }
  if (iShape == Shape::FlatMissing && oError->empty()) {
    S.Catia.Children.clear();
    *oError = kdn_sync_test::WriteCatiaDocuments(S.Catia, g_ExMap);
  }
  S.bWritten = oError->empty();
  return S;
}

// ---- the state of one run ----

// What a run works on; set up again before each run, outside the timing.
struct RunState {
  std::pair<int, long> PdmOf{-1, 0};  // the structure the graph holds
  KDNIRepNodeCont_var spWindow;
  KDNIRepNode_var spRootRep;
  CATIProduct_var spRoot;
  KDNILoadCtx_var spLoadCtx;
};
RunState g_Run;

void DropDocuments() {
  g_Run.spRoot = NULL_var;
  HRESULT hr = Delete_Session("kdn-sync-bench");
  KDNErrorUtil::ForgetError(hr);
}

void DropWindow() {
  g_Run.spRootRep = NULL_var;
  if (!!g_Run.spWindow) {
    HRESULT hr = g_Run.spWindow->Cleanup();
    KDNErrorUtil::ForgetError(hr);
  }
  g_Run.spWindow = NULL_var;
}

// The graph of the structure in the session's container (read once while
// the same structure runs), a new window showing it, the registry empty,
// the CATIA tree opened anew and a new load context.
bool Prepare(Shape iShape, long N, bool bPdm, std::string* oError) {
  Structure& S = StructureOf(iShape, N, oError);
  if (!oError->empty()) return false;
  DropWindow();
  DropDocuments();
  g_KDNLoadManager.CleanAllHashtables();
  kdn_sync_test::ResetSyncProcessState();
  if (bPdm && g_Run.PdmOf != std::make_pair(static_cast<int>(iShape), N)) {
    HRESULT hr = g_spPdmCont->Cleanup();
    KDNErrorUtil::ForgetError(hr);
    g_Run.PdmOf = {-1, 0};
    hr = kdn_sync_test::ReadPdmTree(S.Pdm);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr)) {
      *oError = "the PDM graph is not read";
      return false;
    }
    g_Run.PdmOf = {static_cast<int>(iShape), N};
  }
  if (bPdm) {
    // A window shows the nodes of the current action: the graph read before
    // is stamped again.
    CATListValCATBaseUnknown_var All;
    HRESULT hrAll = g_spPdmCont->GetAllPdmNodes(&All);
    if (SUCCEEDED(hrAll)) hrAll = KDNPdmGraphUtil::SetCurrentActionIndex(&All);
    KDNErrorUtil::ForgetError(hrAll);
    g_Run.spWindow = kdn_sync_test::NewRepNodeCont();
    HRESULT hr = kdn_sync_test::ShowPdmTree(g_Run.spWindow, S.RootKey, {"CAD Structure"});
    const std::string Why = kdn_sync_test::ErrorKeyOf(hr);
    KDNErrorUtil::ForgetError(hr);
    g_Run.spRootRep = kdn_sync_test::RepNodeOf(g_Run.spWindow, S.RootKey);
    if (FAILED(hr) || !g_Run.spRootRep) {
      *oError = "the PDM window is not built" + (Why.empty() ? std::string() : " (" + Why + ")");
      return false;
    }
    g_Run.spLoadCtx = NULL_var;
    hr = KDNContextUtil::CreateContext("KDNSyncBenchmarks::Load", &g_Run.spLoadCtx);
    KDNErrorUtil::ForgetError(hr);
  }
  g_Run.spRoot = kdn_sync_test::OpenCatiaTree(S.Catia, g_ExMap, nullptr, oError);
  return oError->empty();
}

// ---- the benchmarks ----

std::map<std::string, std::string> g_Failures;  // by "<name>/<size>"

// The first failure of a case is kept; a case that failed is not set up
// again for its further repetitions.
void Fail(benchmark::State& State, const std::string& iName, const std::string& iWhy) {
  g_Failures.insert({iName + "/" + std::to_string(State.range(0)), iWhy});
  State.SkipWithError(iWhy.c_str());
}
const std::string* FailureOf(benchmark::State& State, const std::string& iName) {
  const auto Found = g_Failures.find(iName + "/" + std::to_string(State.range(0)));
  return Found == g_Failures.end() ? nullptr : &Found->second;
}

void BM_Sync(benchmark::State& State, std::string iName, Shape iShape) {
  const long N = State.range(0);
  for (auto _ : State) {
    State.PauseTiming();
    if (const std::string* pFailure = FailureOf(State, iName)) {
      const std::string Failure = *pFailure;
      Fail(State, iName, Failure);
      break;
    }
    std::string Error;
    if (!Prepare(iShape, N, true, &Error)) {
      Fail(State, iName, Error);
      break;
    }
    KDNBenchSettleHeap();
    State.ResumeTiming();
    const kdn_sync_test::LoadOutcome Outcome =
        kdn_sync_test::RunLoadStructure(g_Run.spLoadCtx, g_Run.spRootRep, &g_Run.spRoot);
    if (FAILED(Outcome.hr)) {
      const bool bNotImplemented = Outcome.Error.find("FunctionalityNotImplemented") != std::string::npos;
      Fail(State, iName, bNotImplemented ? "not implemented" : "failed: " + Outcome.Error);
      break;
    }
  }
}

// Reads every instance name of the tree once.
long WalkNames(const CATIProduct_var& spProduct) {
  long lCount = 0;
  for (const CATIProduct_var& spChild : kdn_sync_test::ChildrenOf(spProduct)) {
    CATUnicodeString usName;
    HRESULT hr = spChild->GetPrdInstanceName(usName);
    KDNErrorUtil::ForgetError(hr);
    benchmark::DoNotOptimize(usName);
    lCount += 1 + WalkNames(spChild);
  }
  return lCount;
}

void BM_Baseline(benchmark::State& State, std::string iName, Shape iShape) {
  std::string Error;
  if (!Prepare(iShape, State.range(0), false, &Error)) {
    Fail(State, iName, Error);
    return;
  }
  for (auto _ : State) benchmark::DoNotOptimize(WalkNames(g_Run.spRoot));
}

// ---- registration and summary ----

struct Case {
  const char* Title;
  std::string Name, Baseline;
  Shape CaseShape, BaselineShape;
  std::vector<long> Sizes;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> kCases = {
      {"flat, all present", "Sync/FlatPresent", "Walk/Flat", Shape::FlatPresent, Shape::FlatPresent, {1000, 5000, 20000}},
      {"flat, all missing (attach)", "Sync/FlatMissing", "Walk/Flat", Shape::FlatMissing, Shape::FlatPresent,
       {1000, 5000, 20000}},
      {"flat, half of the wrong type", "Sync/FlatWrongType", "Walk/Flat", Shape::FlatWrongType, Shape::FlatPresent,
       {1000, 5000, 20000}},
      {"balanced, fan-out 10", "Sync/Balanced", "Walk/Balanced", Shape::Balanced, Shape::Balanced, {10000, 50000}},
      {"shared, 100 references", "Sync/Shared", "Walk/Shared", Shape::Shared, Shape::Shared, {5000}},
      {"deep chain", "Sync/Deep", "Walk/Deep", Shape::Deep, Shape::Deep, {1000}},
  };
  return kCases;
}

void Register() {
  std::map<std::string, bool> BaselineDone;
  for (const Case& C : Cases()) {
    for (long Size : C.Sizes) {
      const std::string BaselineKey = C.Baseline + "/" + std::to_string(Size);
      if (!BaselineDone[BaselineKey]) {
        BaselineDone[BaselineKey] = true;
        benchmark::RegisterBenchmark(C.Baseline.c_str(), &BM_Baseline, C.Baseline, C.BaselineShape)
            ->Arg(Size)
            ->Unit(benchmark::kMillisecond);
      }
      benchmark::RegisterBenchmark(C.Name.c_str(), &BM_Sync, C.Name, C.CaseShape)
          ->Arg(Size)
          ->Iterations(1)
          ->Repetitions(kRepetitions)
          ->ComputeStatistics("min", &KDNBenchFastest)
          ->Unit(benchmark::kMillisecond);
    }
  }
}

std::string Figure(const KDNBenchTimesReporter& iReporter, const std::string& iName, long iSize, double* oTime) {
  const std::string Key = iName + "/" + std::to_string(iSize);
  // A road runs once a repetition: its name carries the iteration count.
  *oTime = iReporter.Time(Key);
  if (*oTime < 0) *oTime = iReporter.Time(Key + "/iterations:1");
  if (g_Failures.count(Key)) return g_Failures[Key];
  if (*oTime < 0) return "-";
  return "";
}

void PrintSummary(const KDNBenchTimesReporter& iReporter) {
  std::printf("\ncase / baseline (same run), and growth between the two largest sizes beside the baseline's\n");
  for (const Case& C : Cases()) {
    std::printf("%-30s", C.Title);
    for (long Size : C.Sizes) {
      double T = -1, B = -1;
      const std::string Why = Figure(iReporter, C.Name, Size, &T);
      Figure(iReporter, C.Baseline, Size, &B);
      if (Why.empty() && B > 0)
        std::printf("  %6ld: %8.2f (%9.3f ms)", Size, T / B, T);
      else
        std::printf("  %6ld: %s", Size, Why.empty() ? "-" : Why.c_str());
    }
    if (C.Sizes.size() >= 2) {
      const long Small = C.Sizes[C.Sizes.size() - 2], Large = C.Sizes.back();
      double TS = -1, TL = -1, BS = -1, BL = -1;
      const bool bTimes = Figure(iReporter, C.Name, Small, &TS).empty() && Figure(iReporter, C.Name, Large, &TL).empty();
      Figure(iReporter, C.Baseline, Small, &BS);
      Figure(iReporter, C.Baseline, Large, &BL);
      if (bTimes && TS > 0 && TL > 0)
        std::printf("   growth %ld->%ld: %.2f (baseline %.2f)", Small, Large, TL / TS, BS > 0 ? BL / BS : -1.0);
    }
    std::printf("\n");
  }

  std::printf("\ngoals\n");
  double T10 = -1, T50 = -1, B10 = -1, B50 = -1;
  const std::string Why10 = Figure(iReporter, "Sync/Balanced", 10000, &T10),
                    Why50 = Figure(iReporter, "Sync/Balanced", 50000, &T50);
  Figure(iReporter, "Walk/Balanced", 10000, &B10);
  Figure(iReporter, "Walk/Balanced", 50000, &B50);
  if (Why10.empty() && Why50.empty() && T10 > 0 && B10 > 0 && B50 > 0) {
    const double Growth = T50 / T10, Limit = 1.5 * (B50 / B10);
    std::printf("balanced growth 50k/10k: %.2f, at most %.2f (1.5 x the baseline's %.2f)%s\n", Growth, Limit,
                B50 / B10, Growth <= Limit ? "" : "  <-- above");
  } else {
    std::printf("balanced growth 50k/10k: %s\n", !Why10.empty() ? Why10.c_str() : !Why50.empty() ? Why50.c_str() : "-");
  }
  double TMissing = -1, TPresent = -1;
  const std::string WhyMissing = Figure(iReporter, "Sync/FlatMissing", 5000, &TMissing),
                    WhyPresent = Figure(iReporter, "Sync/FlatPresent", 5000, &TPresent);
  if (WhyMissing.empty() && WhyPresent.empty() && TMissing > 0 && TPresent > 0)
    std::printf("attach of 5,000 missing children / all present: %.2f, under 10%s\n", TMissing / TPresent,
                TMissing / TPresent < 10 ? "" : "  <-- above");
  else
    std::printf("attach of 5,000 missing children / all present: %s\n",
                !WhyMissing.empty() ? WhyMissing.c_str() : !WhyPresent.empty() ? WhyPresent.c_str() : "-");
}

// ---- the session ----

bool InstallSyncSession() {
  g_Folder = KDNBenchTempRoot() + "/kdn-sync-bench-" + std::to_string(::getpid());
  g_ExMap = g_Folder + "/xmap";
  std::error_code Error;
  std::filesystem::create_directories(g_ExMap, Error);
  const std::string Schema = g_Folder + "/KDNSchema.xml";
  std::ofstream(Schema) << KDNBenchSchemaText(g_ExMap.string(), "<sessionSettings></sessionSettings>",
                                              kdn_sync_test::SyncSchemaElements());
  setenv("KDN_BENCH_SOAP_CLIENT", (g_Folder + "/KdnSoapClient").c_str(), 1);
  setenv("KDN_BENCH_FILE_CLIENT", (g_Folder + "/KdnFileClient").c_str(), 1);
  // Not in batch mode: the PDM window's tree is built only with windows; the
  // session object takes the information list.
  if (!KDNBenchLoadSchema(Schema) || !KDNBenchInstallGraphContainer(g_spPdmCont)) return false;
  std::string Session = "<o type=\"KdnSessionInformation\">";
  for (const auto& Attr : kdn_sync_test::SyncBaseSession()) Session += kdn_sync_test::AttrXml(Attr.first, Attr.second);
  Session += "</o>";
  HRESULT hr = KDNPdmSessionUtil::SetPdmSessionInfoNode(KDNBenchRoot(KDNBenchParse(Session)));
  KDNErrorUtil::ForgetError(hr);
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  return SUCCEEDED(hr);
}

void TearDownSyncSession() {
  DropWindow();
  DropDocuments();
  g_Run.spLoadCtx = NULL_var;
  g_Structures.clear();
  if (!!g_spPdmCont) {
    HRESULT hr = g_spPdmCont->Cleanup();
    KDNErrorUtil::ForgetError(hr);
  }
  g_KDNLoadManager.CleanAllHashtables();
  kdn_sync_test::ResetSyncProcessState();
  KDNGlobVarsUtil::SetLoginOk(FALSE);
  KDNBenchRemoveGraphContainer(g_spPdmCont, g_Folder);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!InstallSyncSession()) {
    std::fprintf(stderr, "%s: the schema or the session does not load\n", argv[0]);
    TearDownSyncSession();
    return 1;
  }
  Register();
  KDNBenchKeepTheHeap();
  KDNBenchTimesReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintSummary(Reporter);
  TearDownSyncSession();
  benchmark::Shutdown();
  return 0;
}
