// Measurements of the grouping of a product tree into BOM node groups
// (GetSyncPartStateList: the structure checks, the walk and one part
// synchronisation state per group) on structures read into the session with
// the real product node data: a root with A sub-assemblies of 100 parts
// each in BOM part structure (A = 50: 5,050 instances; A = 500: 50,500
// instances):
//  - every part a document of its own;
//  - the parts drawn from a shared pool of one tenth of them, so that each
//    part document is met ten times;
//  - the structure checks alone (CheckStructure: temporary nodes and broken
//    links).
// The baseline, measured in the same run: a plain walk of the stand-in's
// structure (every instance below the root and its part number). After the
// runs the program prints every case's time against the baseline, its
// growth between the two sizes beside the baseline's growth and the ratio of
// the two (goal: at most 1.5). Nothing here is a test: the figures are
// printed, never judged.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIProduct.h"
#include "CATListPtrKDNSynchronizePartState.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNBenchBomSession.h"
#include "KDNBenchGraphSupport.h"
#include "KDNBenchSupport.h"
#include "KDNBomPsnNodeGroup.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSynchronizePartState.h"
#include "KDNTestRootProduct.h"

namespace {

const long kStructureSizes[] = {5050, 50500};

std::string g_Folder;
std::string g_ExMap;
std::map<std::pair<long, bool>, CATDocument*> g_Roots;

std::string Name(long iSize, bool bShared, const char* iKind, long i, long j = -1) {
  return std::string(bShared ? "H" : "S") + std::to_string(iSize) + "-" + iKind + std::to_string(i) +
         (j >= 0 ? "-" + std::to_string(j) : "");
}

void WriteDoc(const std::string& iFile, const char* iType, const std::string& iContent) {
  std::ofstream(g_ExMap + "/" + iFile, std::ios::binary) << "CATStandInDocument\t1\t" << iType << "\n"
                                                          << iContent << "end\n";
}

// The number of part documents of a structure.
long PartDocuments(long iSize, bool bShared) {
  const long Parts = iSize / 101 * 100;
  return bShared ? Parts / 10 : Parts;
}

// The structure of iSize instances, written and opened once; with bShared
// the parts of all sub-assemblies come from a pool of one tenth of them.
CATDocument* Root(long iSize, bool bShared) {
  auto it = g_Roots.find({iSize, bShared});
  if (it != g_Roots.end()) return it->second;
  const long A = iSize / 101;
  const long Pool = PartDocuments(iSize, bShared);
  for (long k = 1; k <= Pool; k++) {
    const std::string Part = Name(iSize, bShared, "P", k);
    WriteDoc(Part + ".CATPart", "CATPart", "product\t1\t" + Part + "\n");
  }
  std::string RootContent = "product\t1\t" + Name(iSize, bShared, "ROOT", 0) + "\n";
  for (long i = 1; i <= A; i++) {
    std::string Sub = "product\t1\t" + Name(iSize, bShared, "SUB", i) + "\n";
    for (long j = 1; j <= 100; j++) {
      const long k = ((i - 1) * 100 + (j - 1)) % Pool + 1;
      Sub += "instance\t1\tP." + std::to_string(j) + "\tfile\t" + Name(iSize, bShared, "P", k) + ".CATPart\t\n";
    }
    WriteDoc(Name(iSize, bShared, "SUB", i) + ".CATProduct", "CATProduct", Sub);
    RootContent +=
        "instance\t1\tS." + std::to_string(i) + "\tfile\t" + Name(iSize, bShared, "SUB", i) + ".CATProduct\t\n";
  }
  WriteDoc(Name(iSize, bShared, "ROOT", 0) + ".CATProduct", "CATProduct", RootContent);
  CATDocument* pDocument = nullptr;
  const HRESULT hr = CATDocumentServices::Open(
      (g_ExMap + "/" + Name(iSize, bShared, "ROOT", 0) + ".CATProduct").c_str(), pDocument);
  KDNErrorUtil::ForgetError(hr);
  g_Roots[{iSize, bShared}] = SUCCEEDED(hr) ? pDocument : nullptr;
  return g_Roots[{iSize, bShared}];
}

// One grouping; the number of states, -1 on failure.
long Group(const CATIProduct_var& spRoot) {
  CATListPtrKDNSynchronizePartState States;
  const HRESULT hr = GetSyncPartStateList(KDNIPdmUpdCtx_var(), spRoot, &States, TRUE);
  const long Count = States.Size();
  for (int i = 1; i <= States.Size(); i++) delete States[i];
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return -1;
  }
  return Count;
}

// ---- the cases ----

void BM_StructureWalk(benchmark::State& state) {
  const CATIProduct_var spRoot = KDNTestRootProduct(Root(state.range(0), false));
  for (auto _ : state) {
    CATListValCATBaseUnknown_var* pAll = spRoot->GetAllChildren("CATIProduct");
    long iLength = 0;
    for (int i = 1; pAll && i <= pAll->Size(); i++) {
      const CATIProduct_var spChild((*pAll)[i]);
      if (!!spChild) iLength += spChild->GetPartNumber().GetLengthInChar();
    }
    delete pAll;
    benchmark::DoNotOptimize(iLength);
  }
}

void GroupCase(benchmark::State& state, bool bShared) {
  const long iSize = state.range(0);
  const CATIProduct_var spRoot = KDNTestRootProduct(Root(iSize, bShared));
  const long Expected = PartDocuments(iSize, bShared) + iSize / 101 + 1;
  for (auto _ : state) {
    const long iStates = Group(spRoot);
    if (iStates != Expected) state.SkipWithError("not one state per document");
    benchmark::DoNotOptimize(iStates);
  }
}

void BM_GroupUnique(benchmark::State& state) { GroupCase(state, false); }
void BM_GroupShared(benchmark::State& state) { GroupCase(state, true); }

void BM_CheckStructure(benchmark::State& state) {
  const KDNIPsnNode_var spRoot(KDNTestRootProduct(Root(state.range(0), false)));
  for (auto _ : state) {
    unsigned char bBroken = FALSE;
    const HRESULT hr = CheckStructure(spRoot, &bBroken);
    if (FAILED(hr) || bBroken) state.SkipWithError("the check failed");
    KDNErrorUtil::ForgetError(hr);
  }
}

bool InstallSession() {
  g_Folder = KDNBenchTempRoot() + "/kdn-bomgroup-bench-" + std::to_string(::getpid());
  g_ExMap = g_Folder + "/xmap";
  return KDNBenchInstallBomSession(g_Folder, g_ExMap);
}

void TearDown() {
  for (auto& Entry : g_Roots)
    if (Entry.second) KDNErrorUtil::ForgetError(CATDocumentServices::Remove(*Entry.second));
  g_Roots.clear();
  KDNBenchRemoveBomSession(g_Folder);
}

std::vector<KDNBenchEntry> g_StructureEntries;

}  // namespace

int main(int argc, char** argv) {
  const auto Check = [](const char* pcProgram) {
    if (Group(KDNTestRootProduct(Root(kStructureSizes[0], false))) == 5050 / 101 * 101 + 1) return true;
    std::fprintf(stderr, "%s: the grouping of %ld instances does not give one state per document\n", pcProgram,
                 kStructureSizes[0]);
    return false;
  };
  const auto Register = [] {
    KDNBenchRegister(kStructureSizes, g_StructureEntries, "structure walk (baseline)", "BomGroup/StructureWalk",
                     &BM_StructureWalk);
    KDNBenchRegister(kStructureSizes, g_StructureEntries, "grouping, every part its own document",
                     "BomGroup/GroupUnique", &BM_GroupUnique);
    KDNBenchRegister(kStructureSizes, g_StructureEntries, "grouping, shared pool of one tenth",
                     "BomGroup/GroupShared", &BM_GroupShared);
    KDNBenchRegister(kStructureSizes, g_StructureEntries, "structure checks alone", "BomGroup/CheckStructure",
                     &BM_CheckStructure);
  };
  const auto Report = [](const std::function<double(const std::string&)>& Time) {
    KDNBenchPrintGrowthAgainstBaseline(Time, g_StructureEntries, kStructureSizes, "BomGroup/StructureWalk",
                                       "every instance below the root and its part number");
  };
  return KDNBenchSessionMain(argc, argv, &InstallSession, Check, Register, Report, &TearDown);
}
