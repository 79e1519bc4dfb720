// Measurements of the product node data (KDNIPsnNode on the products of the
// product structure) at 1,000, 10,000 and 50,000 product instances: an
// assembly whose N instances all use one part file, read from a document
// written for the run, none of them known to PDM (no PDM link, nothing in
// the load registry), in a BOM session (the type of every node decided by
// the session's rules):
//  - BOM type: GetPdmBomInfo of every instance (the BOM type of a node
//    without PDM counterpart);
//  - direct children: GetDirectChildren of the assembly with node
//    behaviours, archive roots, the BOM filter, invalid node types and the
//    ignore-at-update flags applied (every child asked for its BOM type);
//  - direct children, unfiltered: the same without any filter.
// The baseline, measured in the same run: a plain walk of the stand-in's
// children (the assembly's child list, each child's part number).
// After the runs the program prints every case's time against the baseline
// at the same size, and its growth t(50,000) / t(10,000) (linear: 5; goal:
// below 6). Nothing here is a test: the figures are printed, never judged.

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
#include "CATDocumentServices.h"
#include "CATIDocRoots.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNBenchGraphSupport.h"
#include "KDNBenchSupport.h"
#include "KDNBomType.h"
#include "KDNContextProcess.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTestRootProduct.h"

namespace {

const long kPsnSizes[] = {1000, 10000, 50000};

std::string g_PsnFolder;
// The assembly of each size, opened once for the whole run.
std::map<long, CATDocument*> g_PsnAssemblies;

CATIProduct_var PsnRootOf(CATDocument* pDocument) { return KDNTestRootProduct(pDocument); }

// The assembly of iSize instances of PART.CATPart, written and opened.
CATDocument* PsnAssembly(long iSize) {
  auto it = g_PsnAssemblies.find(iSize);
  if (it != g_PsnAssemblies.end()) return it->second;
  const std::string Path = g_PsnFolder + "/ASM" + std::to_string(iSize) + ".CATProduct";
  {
    std::ofstream Out(Path, std::ios::binary);
    Out << "CATStandInDocument\t1\tCATProduct\nproduct\t1\tASM" << iSize << "\n";
    for (long i = 1; i <= iSize; i++) Out << "instance\t1\tPart." << i << "\tfile\tPART.CATPart\t\n";
    Out << "end\n";
  }
  CATDocument* pDocument = nullptr;
  HRESULT hr = CATDocumentServices::Open(Path.c_str(), pDocument);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) pDocument = nullptr;
  g_PsnAssemblies[iSize] = pDocument;
  return pDocument;
}

CATListValCATBaseUnknown_var* PsnChildren(long iSize) {
  CATIProduct_var spRoot = PsnRootOf(PsnAssembly(iSize));
  return !spRoot ? nullptr : spRoot->GetChildren("CATIProduct");
}

// ---- the cases ----

void BM_PsnPlainWalk(benchmark::State& state) {
  const long iSize = state.range(0);
  CATIProduct_var spRoot = PsnRootOf(PsnAssembly(iSize));
  for (auto _ : state) {
    CATListValCATBaseUnknown_var* pChildren = spRoot->GetChildren("CATIProduct");
    long iLength = 0;
    for (int i = 1; pChildren && i <= pChildren->Size(); i++) {
      CATIProduct_var spChild((*pChildren)[i]);
      if (!!spChild) iLength += spChild->GetPartNumber().GetLengthInChar();
    }
    delete pChildren;
    benchmark::DoNotOptimize(iLength);
  }
}

void BM_PsnBomType(benchmark::State& state) {
  const long iSize = state.range(0);
  CATListValCATBaseUnknown_var* pChildren = PsnChildren(iSize);
  std::vector<KDNIPsnNode_var> Nodes;
  for (int i = 1; pChildren && i <= pChildren->Size(); i++) Nodes.push_back(KDNIPsnNode_var((*pChildren)[i]));
  delete pChildren;
  for (auto _ : state) {
    long iBom = 0;
    for (const KDNIPsnNode_var& spNode : Nodes) {
      KDNBomType BomType = KDN_BOM_TYPE_INVALID;
      const HRESULT hr = spNode->GetPdmBomInfo(&BomType, FALSE, KDN_CONTEXT_PROCESS_DEFAULT);
      KDNErrorUtil::ForgetError(hr);
      if (BomType == KDN_BOM_TYPE_BOM) iBom++;
    }
    if (iBom != iSize) state.SkipWithError("a node is not BOM");
    benchmark::DoNotOptimize(iBom);
  }
}

template <bool Filtered>
void BM_PsnDirectChildren(benchmark::State& state) {
  const long iSize = state.range(0);
  KDNIPsnNode_var spRoot(PsnRootOf(PsnAssembly(iSize)));
  for (auto _ : state) {
    CATListValCATBaseUnknown_var Children;
    const HRESULT hr =
        Filtered ? spRoot->GetDirectChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_BOM, TRUE, TRUE, FALSE,
                                             KDN_CONTEXT_PROCESS_DEFAULT)
                 : spRoot->GetDirectChildren(&Children, FALSE, FALSE, KDN_BOM_TYPE_ALL, FALSE, FALSE, FALSE,
                                             KDN_CONTEXT_PROCESS_DEFAULT);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || Children.Size() != iSize) state.SkipWithError("not every child");
    benchmark::DoNotOptimize(Children.Size());
  }
}

std::vector<KDNBenchEntry> g_PsnEntries;

bool InstallPsnSession() {
  g_PsnFolder = KDNBenchTempRoot() + "/kdn-psnnode-bench-" + std::to_string(::getpid());
  std::error_code Error;
  std::filesystem::create_directories(g_PsnFolder + "/xmap", Error);
  std::ofstream(g_PsnFolder + "/PART.CATPart", std::ios::binary)
      << "CATStandInDocument\t1\tCATPart\nproduct\t1\tPART\nend\n";
  const std::string Schema = g_PsnFolder + "/KDNSchema.xml";
  std::ofstream(Schema) << KDNBenchSchemaText(
      g_PsnFolder + "/xmap", "<sessionSettings></sessionSettings>",
      "<partClasses baseClassName=\"Part\">"
      "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
      "<partClassName name=\"Component\" canHaveSubParts=\"false\"/></partClasses>"
      "<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_A\"/>"
      "<object name=\"Component\" displayName=\"Component\" icon=\"I_C\"/>");
  setenv("KDN_BENCH_SOAP_CLIENT", (g_PsnFolder + "/KdnSoapClient").c_str(), 1);
  setenv("KDN_BENCH_FILE_CLIENT", (g_PsnFolder + "/KdnFileClient").c_str(), 1);
  if (!KDNBenchLoadSchema(Schema)) return false;
  CATIDOMDocument_var spSession =
      KDNBenchParse("<o type=\"KdnSessionInformation\"><a name=\"UseBomPartStructure\">true</a>"
                    "<a name=\"CatiaFileType\">CAD</a><a name=\"CATProductType\">CAD Assembly</a>"
                    "<a name=\"CATPartType\">CAD Part</a><a name=\"CATDrawingType\">CAD Drawing</a></o>");
  HRESULT hr = KDNPdmSessionUtil::SetPdmSessionInfoNode(KDNBenchRoot(spSession));
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr);
}

// Every case once at the smallest size, checked.
std::string CheckPsn() {
  const long iSize = kPsnSizes[0];
  CATIProduct_var spRoot = PsnRootOf(PsnAssembly(iSize));
  if (!spRoot) return "the assembly";
  KDNIPsnNode_var spPsnRoot(spRoot);
  if (!spPsnRoot) return "the assembly's node data";
  CATListValCATBaseUnknown_var Children;
  HRESULT hr = spPsnRoot->GetDirectChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_BOM, TRUE, TRUE, FALSE,
                                            KDN_CONTEXT_PROCESS_DEFAULT);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || Children.Size() != iSize) return "the BOM children";
  KDNIPsnNode_var spChild(Children[1]);
  KDNBomType BomType = KDN_BOM_TYPE_INVALID;
  hr = !spChild ? E_FAIL : spChild->GetPdmBomInfo(&BomType, FALSE, KDN_CONTEXT_PROCESS_DEFAULT);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || BomType != KDN_BOM_TYPE_BOM) return "the BOM type";
  return "";
}

void TearDownPsnBenchmarks() {
  for (auto& Entry : g_PsnAssemblies)
    if (Entry.second) {
      HRESULT hr = CATDocumentServices::Remove(*Entry.second);
      KDNErrorUtil::ForgetError(hr);
    }
  g_PsnAssemblies.clear();
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  g_KDNLoadManager.CleanAllHashtables();
  std::error_code Error;
  if (!g_PsnFolder.empty()) std::filesystem::remove_all(g_PsnFolder, Error);
}

void PrintPsnSummary(const KDNBenchTimesReporter& iReporter) {
  const std::string Baseline = "Psn/PlainWalk";
  std::printf("\ncase / baseline (a plain walk of the stand-in's children), same run\n");
  std::printf("%-34s", "");
  for (long Size : kPsnSizes) std::printf(" %10ld", Size);
  std::printf("\n");
  for (const KDNBenchEntry& Entry : g_PsnEntries) {
    if (Entry.Name == Baseline) continue;
    std::printf("%-34s", Entry.Title.c_str());
    for (long Size : kPsnSizes) {
      const double T = iReporter.Time(Entry.Name + "/" + std::to_string(Size)),
                   B = iReporter.Time(Baseline + "/" + std::to_string(Size));
      if (T > 0 && B > 0)
        std::printf(" %10.1f", T / B);
      else
        std::printf(" %10s", "-");
    }
    std::printf("\n");
  }
  KDNBenchPrintGrowth(g_PsnEntries, [&](const std::string& iName) { return iReporter.Time(iName); }, 34, 8, 3);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!InstallPsnSession()) {
    std::fprintf(stderr, "%s: the schema or the session does not load\n", argv[0]);
    TearDownPsnBenchmarks();
    return 1;
  }
  const std::string Failure = CheckPsn();
  if (!Failure.empty()) {
    std::fprintf(stderr, "%s: %s fails at %ld instances\n", argv[0], Failure.c_str(), kPsnSizes[0]);
    TearDownPsnBenchmarks();
    return 1;
  }
  KDNBenchRegister(kPsnSizes, g_PsnEntries, "plain walk (baseline)", "Psn/PlainWalk", &BM_PsnPlainWalk);
  KDNBenchRegister(kPsnSizes, g_PsnEntries, "BOM type of every instance", "Psn/BomType", &BM_PsnBomType);
  KDNBenchRegister(kPsnSizes, g_PsnEntries, "direct children, BOM, filtered", "Psn/DirectChildrenBom",
                   &BM_PsnDirectChildren<true>);
  KDNBenchRegister(kPsnSizes, g_PsnEntries, "direct children, unfiltered", "Psn/DirectChildrenAll",
                   &BM_PsnDirectChildren<false>);
  KDNBenchKeepTheHeap();
  KDNBenchTimesReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintPsnSummary(Reporter);
  TearDownPsnBenchmarks();
  benchmark::Shutdown();
  return 0;
}
