// The rename tool over structures of 5,050 and 50,500 instances: a root
// CATProduct with 50 or 500 sub-assemblies (CATProducts), each holding one
// instance of each of 100 parts (CATParts shared by all sub-assemblies),
// every product mapped to a new part number. Measured:
//  - rename: the tool's run (KDNRename::Main in this process, level 0): the
//    mapping read, the root opened with its structure, the walk, the checks
//    and every renamed document saved under its new name;
//  - baseline, in the same run: the root opened the same way and every one
//    of its documents saved under a new name in the same folder, without the
//    tool (a plain read and write of the same files).
// After the runs the program prints the rename's time against the baseline
// at each size and the growth of both from 5,050 to 50,500 instances (goal:
// the rename at most 3x its baseline, its growth at most 1.5x the
// baseline's). Nothing here is a test: the figures are printed, never judged.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDocRoots.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATListPtrCATDocument.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATSessionServices.h"
#include "KDNBenchSupport.h"
#include "KDNRenameTool.h"

namespace {

const long kRenameSubAssemblies[] = {50, 500};
const int kRenamePartsPerSub = 100;
std::string g_RenameFolder;

CATIProduct_var RenameBenchRoot(CATDocument* iDocument) {
  CATIDocRoots_var spRoots(iDocument);
  CATListValCATBaseUnknown_var* pRoots = !!spRoots ? spRoots->GiveDocRoots() : nullptr;
  CATIProduct_var spRoot;
  if (pRoots && pRoots->Size() > 0) spRoot = (*pRoots)[1];
  delete pRoots;
  return spRoot;
}

std::string SourceFolder(long iSubs) { return g_RenameFolder + "/src" + std::to_string(iSubs); }
std::string WorkFolder(long iSubs) { return g_RenameFolder + "/work" + std::to_string(iSubs); }

// The structure and its mapping file, written once per size.
bool WriteRenameStructure(long iSubs) {
  const std::string folder = SourceFolder(iSubs);
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories(WorkFolder(iSubs));
  std::string mapping = folder + "/ROOT.CATProduct\n";
  std::vector<CATDocument*> parts;
  for (int p = 0; p < kRenamePartsPerSub; ++p) {
    CATDocument* pPart = nullptr;
    if (FAILED(CATDocumentServices::New("Part", pPart))) return false;
    const std::string pn = "P-" + std::to_string(p);
    RenameBenchRoot(pPart)->SetPartNumber(pn.c_str());
    if (FAILED(CATDocumentServices::SaveAs(*pPart, (folder + "/" + pn + ".CATPart").c_str()))) return false;
    parts.push_back(pPart);
    mapping += pn + ";NEW-" + pn + "\n";
  }
  CATDocument* pRoot = nullptr;
  if (FAILED(CATDocumentServices::New("Product", pRoot))) return false;
  CATIProduct_var spRoot = RenameBenchRoot(pRoot);
  spRoot->SetPartNumber("ROOT");
  mapping += "ROOT;NEW-ROOT\n";
  for (long s = 0; s < iSubs; ++s) {
    CATDocument* pSub = nullptr;
    if (FAILED(CATDocumentServices::New("Product", pSub))) return false;
    const std::string pn = "S-" + std::to_string(s);
    CATIProduct_var spSub = RenameBenchRoot(pSub);
    spSub->SetPartNumber(pn.c_str());
    for (CATDocument* pPart : parts)
      if (!spSub->AddProduct(RenameBenchRoot(pPart))) return false;
    if (FAILED(CATDocumentServices::SaveAs(*pSub, (folder + "/" + pn + ".CATProduct").c_str()))) return false;
    if (!spRoot->AddProduct(spSub)) return false;
    mapping += pn + ";NEW-" + pn + "\n";
  }
  if (FAILED(CATDocumentServices::SaveAs(*pRoot, (folder + "/ROOT.CATProduct").c_str()))) return false;
  Delete_Session("bench");
  std::ofstream(folder + "/KDNRenameProducts.txt", std::ios::binary) << mapping;
  return true;
}

void EmptyWorkFolder(long iSubs) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(WorkFolder(iSubs), error))
    std::filesystem::remove(entry.path(), error);
}

void BM_Rename(benchmark::State& state) {
  const long subs = state.range(0);
  const std::string mapping = SourceFolder(subs) + "/KDNRenameProducts.txt";
  const std::string work = WorkFolder(subs);
  for (auto _ : state) {
    state.PauseTiming();
    EmptyWorkFolder(subs);
    state.ResumeTiming();
    const char* argv[] = {"KDNRename", "-workdir", work.c_str(), "-mapping", mapping.c_str()};
    std::ostringstream out;
    const int code = KDNRename::Main(5, argv, out);
    if (code != 0) {
      state.SkipWithError(("exit code " + std::to_string(code)).c_str());
      break;
    }
  }
  state.counters["instances"] = static_cast<double>(subs * (kRenamePartsPerSub + 1));
}

void BM_RenameBaseline(benchmark::State& state) {
  const long subs = state.range(0);
  const std::string root = SourceFolder(subs) + "/ROOT.CATProduct";
  const std::string work = WorkFolder(subs);
  for (auto _ : state) {
    state.PauseTiming();
    EmptyWorkFolder(subs);
    state.ResumeTiming();
    CATSession* pSession = nullptr;
    Create_Session("bench", pSession);
    CATDocument* pRoot = nullptr;
    if (FAILED(CATDocumentServices::OpenDocument(root.c_str(), pRoot)) || !pRoot) {
      state.SkipWithError("open");
      break;
    }
    CATListPtrCATDocument documents = *ListDocuments();
    for (int i = 1; i <= documents.Size(); ++i) {
      const std::string name = documents[i]->StorageName().ConvertToStdString();
      const std::string target = work + "/NEW-" + name.substr(name.rfind('/') + 1);
      if (FAILED(CATDocumentServices::SaveAs(*documents[i], target.c_str(), CATUnicodeString(), TRUE))) {
        state.SkipWithError("save");
        break;
      }
    }
    Delete_Session("bench");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const char* pcName : {"KDN_DEBUG", "KDNBATCH_PERFORMANCE_SORT"}) unsetenv(pcName);
  char pattern[] = "/tmp/kdn_rename_bench_XXXXXX";
  if (!::mkdtemp(pattern)) return 1;
  g_RenameFolder = pattern;
  for (long subs : kRenameSubAssemblies)
    if (!WriteRenameStructure(subs)) {
      std::fprintf(stderr, "%s: writing the structure of %ld sub-assemblies fails\n", argv[0], subs);
      return 1;
    }
  for (long subs : kRenameSubAssemblies) {
    benchmark::RegisterBenchmark("rename", BM_Rename)->Arg(subs)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("baseline", BM_RenameBaseline)->Arg(subs)->Unit(benchmark::kMillisecond);
  }
  KDNBenchKeepTheHeap();
  KDNBenchTimesReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  std::printf("\n%-10s %12s %12s %8s\n", "instances", "rename, ms", "base, ms", "ratio");
  double t[2] = {0, 0}, b[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    const std::string suffix = "/" + std::to_string(kRenameSubAssemblies[k]);
    t[k] = Reporter.Time("rename" + suffix);
    b[k] = Reporter.Time("baseline" + suffix);
    std::printf("%-10ld %12.1f %12.1f %8.2f\n", kRenameSubAssemblies[k] * (kRenamePartsPerSub + 1), t[k], b[k],
                b[k] > 0 ? t[k] / b[k] : 0.0);
  }
  if (t[0] > 0 && b[0] > 0)
    std::printf("growth 5,050 -> 50,500: rename %.2f, baseline %.2f, rename's growth / baseline's %.2f "
                "(goals: ratio <= 3, growth <= 1.5x the baseline's)\n",
                t[1] / t[0], b[1] / b[0], (t[1] / t[0]) / (b[1] / b[0]));
  std::error_code error;
  std::filesystem::remove_all(g_RenameFolder, error);
  benchmark::Shutdown();
  return 0;
}
