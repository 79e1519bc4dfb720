// Measurements of the update collection (KDNPsnNodeForUpdateInfo) on
// structures read into the session with the real product node data: a root
// with A sub-assemblies of 100 parts each, every file of its own, in the
// exchange folder (A = 50: 5,050 instances; A = 500: 50,500 instances):
//  - all parts modified: nothing known to PDM, so every document is to be
//    written: the reference-node entry below the root, then the sort into
//    writable, read-only and new nodes;
//  - one part modified: every document a PDM file object linked in the load
//    registry and recorded as downloaded, one part document modified in the
//    session: the same collection and sort;
//  - the processing order of a node table (GetSortedList) of 5,000 and
//    50,000 nodes;
//  - the save into the exchange folder, as the update saves them before the
//    upload, of every document of the structure linked to PDM (as for one
//    part modified) with every document modified: the names to be renamed,
//    then each writable document saved.
// The baselines, measured in the same run: for the collection, a plain walk
// of the stand-in's structure (every instance below the root and its part
// number); for the order, one walk of the table that copies each node into
// a list. After the runs the program prints every case's time against its
// baseline, its growth between the two sizes beside the baseline's growth
// and the ratio of the two (goal: at most 1.5). Nothing here is a test: the
// figures are printed, never judged. The save and its baseline write files:
// run with TMPDIR on a memory file system (/dev/shm) to keep the disk's
// noise out of them.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNPsnNodeForUpdate.h"
#include "KDNBenchBomSession.h"
#include "KDNBenchGraphSupport.h"
#include "KDNBenchSupport.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNHashTableUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNPsnNodeForUpdateInfo.h"
#include "KDNTestRootProduct.h"
#include "KDNUpdateUtil.h"
#include "KDNHashTableStringValue.h"

namespace {

const long kStructureSizes[] = {5050, 50500};
const long kTableSizes[] = {5000, 50000};

std::string g_Folder;
std::string g_ExMap;
std::map<long, CATDocument*> g_Roots;
std::set<long> g_Linked;

std::string Name(long iSize, const char* iKind, long i, long j = -1) {
  return KDNBenchStructureName("S", iSize, iKind, i, j);
}

// The structure of iSize instances, written and opened once.
CATDocument* Root(long iSize) {
  auto it = g_Roots.find(iSize);
  if (it != g_Roots.end()) return it->second;
  CATDocument* pDocument = nullptr;
  const HRESULT hr = CATDocumentServices::Open(KDNBenchWriteStructure(g_ExMap, "S", iSize).c_str(), pDocument);
  KDNErrorUtil::ForgetError(hr);
  g_Roots[iSize] = SUCCEEDED(hr) ? pDocument : nullptr;
  return g_Roots[iSize];
}

// Every document of the structure a downloaded PDM file object.
bool LinkToPdm(long iSize) {
  if (g_Linked.count(iSize)) return true;
  g_Linked.insert(iSize);
  std::vector<std::pair<std::string, bool>> Files;  // part number, is a product
  const long A = iSize / 101;
  Files.push_back({Name(iSize, "ROOT", 0), true});
  for (long i = 1; i <= A; i++) {
    Files.push_back({Name(iSize, "SUB", i), true});
    for (long j = 1; j <= 100; j++) Files.push_back({Name(iSize, "P", i, j), false});
  }
  std::string Xml = "<response><function>";
  for (const auto& F : Files) {
    const std::string Class = F.second ? "CAD Assembly" : "CAD Part";
    Xml += "<o><a name=\"id\">F-" + F.first + "</a><a name=\"itemtype\">" + Class +
           "</a><a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"CatiaFileName\">" + F.first +
           (F.second ? ".CATProduct" : ".CATPart") + "</v><v name=\"CatiaPartNumber\">" + F.first +
           "</v><v name=\"KdnPdmFileObjInfo\">" + F.first + "/" + Class +
           "</v><v name=\"KdnHasFile\">true</v><v name=\"KdnIsEditAllowed\">true</v></a></o>";
  }
  Xml += "</function></response>";
  KDNIPdmNodeCont_var spCont;
  if (FAILED(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont)) || !spCont) return false;
  CATIDOMDocument_var spDocument = KDNBenchParse(Xml);
  if (FAILED(spCont->UpdatePdmGraph(KDNBenchRoot(spDocument), NULL, NULL, "function", FALSE, TRUE))) return false;
  for (const auto& F : Files) {
    KDNIPdmNode_var spNode;
    CATBoolean bFound = FALSE;
    if (FAILED(spCont->GetPdmNodeByKey(("F-" + F.first).c_str(), &spNode, &bFound)) || !bFound) return false;
    HRESULT hr = g_KDNLoadManager.AddCatiaFilePdmItem(spNode, nullptr, F.first.c_str(), KDNIPdmNode_var(), nullptr);
    if (FAILED(hr)) return false;
    hr = KDNGlobVarsUtil::SetDownloadedFileInformation((F.first + (F.second ? ".CATProduct" : ".CATPart")).c_str(),
                                                       "2026-01-01T00:00:00");
    if (FAILED(hr)) return false;
  }
  return true;
}

struct Tables {
  CATHashTabKDNHashTablePsnNodeForUpdateValue W{KDNHashTableValue::Hash, KDNHashTableValue::Compare, 20000},
      R{KDNHashTableValue::Hash, KDNHashTableValue::Compare, 20000},
      N{KDNHashTableValue::Hash, KDNHashTableValue::Compare, 20000};
  ~Tables() {
    KDNHashTableUtil::RemoveAll(&W, TRUE);
    KDNHashTableUtil::RemoveAll(&R, TRUE);
    KDNHashTableUtil::RemoveAll(&N, TRUE);
  }
};

// One collection and sort; the number of nodes placed, -1 on failure.
long CollectAndSort(const CATIProduct_var& spRoot) {
  KDNPsnNodeForUpdateInfo Info{KDNIPdmUpdCtx_var()};
  HRESULT hr = Info.GetUpdateInformationAboutPsnRefNode(spRoot, FALSE, TRUE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return -1;
  }
  Tables T;
  CATListValCATBaseUnknown_var Vis;
  hr = Info.GetPsnNodeUpdateInformation(&T.W, &T.R, &T.N, &Vis, NULL, NULL, NULL, NULL);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return -1;
  }
  return T.W.Size() + T.R.Size() + T.N.Size();
}

// ---- the cases ----

void BM_StructureWalk(benchmark::State& state) {
  const CATIProduct_var spRoot = KDNTestRootProduct(Root(state.range(0)));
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

void BM_CollectAllModified(benchmark::State& state) {
  const long iSize = state.range(0);
  const CATIProduct_var spRoot = KDNTestRootProduct(Root(iSize));
  for (auto _ : state) {
    const long iNodes = CollectAndSort(spRoot);
    if (iNodes != iSize / 101 * 100 + iSize / 101 + 1) state.SkipWithError("not every document collected");
    benchmark::DoNotOptimize(iNodes);
  }
}

void BM_CollectOneModified(benchmark::State& state) {
  const long iSize = state.range(0);
  CATDocument* pRoot = Root(iSize);
  if (!LinkToPdm(iSize)) {
    state.SkipWithError("the PDM links");
    return;
  }
  CATDocument* pPart = nullptr;
  KDNErrorUtil::ForgetError(CATDocumentServices::GetDocumentInSession(
      (g_ExMap + "/" + Name(iSize, "P", 1, 1) + ".CATPart").c_str(), pPart));
  if (pPart) pPart->SetDirty(TRUE);
  const CATIProduct_var spRoot = KDNTestRootProduct(pRoot);
  for (auto _ : state) {
    const long iNodes = CollectAndSort(spRoot);
    if (iNodes != 1) state.SkipWithError("not the one modified part alone");
    benchmark::DoNotOptimize(iNodes);
  }
  if (pPart) pPart->SetDirty(FALSE);
}

// ---- saving the documents ----

// The documents the update writes for the structure linked to PDM with
// every document modified, in the order it writes them: the collection's
// writable nodes, sorted.
std::map<long, CATListValKDNPsnNodeForUpdate> g_ToSave;

const CATListValKDNPsnNodeForUpdate& ToSave(long iSize) {
  auto it = g_ToSave.find(iSize);
  if (it != g_ToSave.end()) return it->second;
  CATListValKDNPsnNodeForUpdate& List = g_ToSave[iSize];
  const CATIProduct_var spRoot = KDNTestRootProduct(Root(iSize));
  if (!LinkToPdm(iSize)) return List;
  CATListValCATBaseUnknown_var* pAll = spRoot->GetAllChildren("CATIProduct");
  for (int i = 1; pAll && i <= pAll->Size(); i++) {
    const CATIProduct_var spChild((*pAll)[i]);
    CATILinkableObject_var spLinkable(!spChild ? CATIProduct_var() : spChild->GetReferenceProduct());
    if (!!spLinkable && spLinkable->GetDocument()) spLinkable->GetDocument()->SetDirty(TRUE);
  }
  delete pAll;
  Root(iSize)->SetDirty(TRUE);
  KDNPsnNodeForUpdateInfo Info{KDNIPdmUpdCtx_var()};
  HRESULT hr = Info.GetUpdateInformationAboutPsnRefNode(spRoot, FALSE, TRUE);
  Tables T;
  CATListValCATBaseUnknown_var Vis;
  if (SUCCEEDED(hr)) hr = Info.GetPsnNodeUpdateInformation(&T.W, &T.R, &T.N, &Vis, NULL, NULL, NULL, NULL);
  if (SUCCEEDED(hr)) hr = KDNPsnNodeForUpdateInfo::GetSortedList(T.W, &List);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) List.RemoveAll();
  return List;
}

void BM_CopyDocuments(benchmark::State& state) {
  const long iSize = state.range(0);
  (void)Root(iSize);
  // The files' contents read once; each pass writes every one anew.
  std::vector<std::pair<std::string, std::string>> Files;
  const long A = iSize / 101;
  std::vector<std::string> Names = {Name(iSize, "ROOT", 0) + ".CATProduct"};
  for (long i = 1; i <= A; i++) {
    Names.push_back(Name(iSize, "SUB", i) + ".CATProduct");
    for (long j = 1; j <= 100; j++) Names.push_back(Name(iSize, "P", i, j) + ".CATPart");
  }
  for (const std::string& File : Names) {
    std::ifstream In(g_ExMap + "/" + File, std::ios::binary);
    Files.push_back({File, std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>())});
  }
  const std::string Copies = g_Folder + "/copies";
  std::error_code Error;
  std::filesystem::create_directories(Copies, Error);
  for (auto _ : state) {
    long iWritten = 0;
    for (const auto& File : Files) {
      std::ofstream Out(Copies + "/" + File.first, std::ios::binary | std::ios::trunc);
      Out << File.second;
      if (Out.good()) iWritten++;
    }
    if (iWritten != static_cast<long>(Files.size())) state.SkipWithError("not every file written");
    benchmark::DoNotOptimize(iWritten);
  }
}

void BM_SaveAllModified(benchmark::State& state) {
  const long iSize = state.range(0);
  CATListValKDNPsnNodeForUpdate List = ToSave(iSize);
  if (List.Size() != iSize / 101 * 101 + 1) {
    state.SkipWithError("not every document to save");
    return;
  }
  for (auto _ : state) {
    CATHashTabKDNHashTableStringValue Renamed(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 20000);
    HRESULT hr = KDNUpdateUtil::GetFilesToBeRenamed(&List, &Renamed);
    long iSaved = 0;
    for (int i = 1; SUCCEEDED(hr) && i <= List.Size(); i++) {
      hr = KDNUpdateUtil::SaveFileInExMap(List[i]);
      if (SUCCEEDED(hr)) iSaved++;
    }
    KDNErrorUtil::ForgetError(hr);
    KDNHashTableUtil::RemoveAll(&Renamed, TRUE);
    if (iSaved != List.Size()) state.SkipWithError("not every document saved");
    benchmark::DoNotOptimize(iSaved);
  }
}

std::map<long, CATHashTabKDNHashTablePsnNodeForUpdateValue*> g_NodeTables;

CATHashTabKDNHashTablePsnNodeForUpdateValue& NodeTable(long iSize) {
  CATHashTabKDNHashTablePsnNodeForUpdateValue*& pHt = g_NodeTables[iSize];
  if (!pHt) {
    pHt = new CATHashTabKDNHashTablePsnNodeForUpdateValue(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 20000);
    for (long i = 1; i <= iSize; i++) {
      KDNPsnNodeForUpdate Node(KDNIPdmUpdCtx_var(), static_cast<int>(i));
      const std::string Path = g_ExMap + "/N-" + std::to_string(i) + ".CATPart";
      KDNErrorUtil::ForgetError(Node.SetDocumentFilePath(Path.c_str()));
      KDNErrorUtil::ForgetError(
          KDNHashTableUtil::Insert(new KDNHashTablePsnNodeForUpdateValue(Path.c_str(), Node), pHt, TRUE, FALSE));
    }
  }
  return *pHt;
}

void BM_TableWalk(benchmark::State& state) {
  const CATHashTabKDNHashTablePsnNodeForUpdateValue& Ht = NodeTable(state.range(0));
  for (auto _ : state) {
    CATListValKDNPsnNodeForUpdate List;
    int iPosition = 0;
    while (const KDNHashTablePsnNodeForUpdateValue* pValue = Ht.Next(iPosition)) List.Append(pValue->GetValue());
    benchmark::DoNotOptimize(List.Size());
  }
}

void BM_SortedList(benchmark::State& state) {
  const CATHashTabKDNHashTablePsnNodeForUpdateValue& Ht = NodeTable(state.range(0));
  for (auto _ : state) {
    CATListValKDNPsnNodeForUpdate List;
    const HRESULT hr = KDNPsnNodeForUpdateInfo::GetSortedList(Ht, &List);
    if (FAILED(hr) || List.Size() != state.range(0)) state.SkipWithError("not every node");
    benchmark::DoNotOptimize(List.Size());
  }
}

bool InstallSession() {
  g_Folder = KDNBenchTempRoot() + "/kdn-updnodes-bench-" + std::to_string(::getpid());
  g_ExMap = g_Folder + "/xmap";
  return KDNBenchInstallBomSession(g_Folder, g_ExMap);
}

void TearDown() {
  for (auto& Entry : g_NodeTables) {
    KDNHashTableUtil::RemoveAll(Entry.second, TRUE);
    delete Entry.second;
  }
  g_NodeTables.clear();
  g_ToSave.clear();
  for (auto& Entry : g_Roots)
    if (Entry.second) KDNErrorUtil::ForgetError(CATDocumentServices::Remove(*Entry.second));
  g_Roots.clear();
  KDNBenchRemoveBomSession(g_Folder);
}

std::vector<KDNBenchEntry> g_StructureEntries, g_TableEntries, g_SaveEntries;

}  // namespace

int main(int argc, char** argv) {
  const auto Check = [](const char* pcProgram) {
    if (CollectAndSort(KDNTestRootProduct(Root(kStructureSizes[0]))) == 5050 / 101 * 101 + 1) return true;
    std::fprintf(stderr, "%s: the collection of %ld instances does not hold every document\n", pcProgram,
                 kStructureSizes[0]);
    return false;
  };
  const auto Register = [] {
    KDNBenchRegister(kStructureSizes, g_StructureEntries, "structure walk (baseline)", "Update/StructureWalk",
                     &BM_StructureWalk);
    KDNBenchRegister(kStructureSizes, g_StructureEntries, "collect and sort, all parts modified",
                     "Update/CollectAllModified", &BM_CollectAllModified);
    KDNBenchRegister(kStructureSizes, g_StructureEntries, "collect and sort, one part modified",
                     "Update/CollectOneModified", &BM_CollectOneModified);
    KDNBenchRegister(kTableSizes, g_TableEntries, "table walk into a list (baseline)", "Update/TableWalk",
                     &BM_TableWalk);
    KDNBenchRegister(kTableSizes, g_TableEntries, "GetSortedList", "Update/SortedList", &BM_SortedList);
    KDNBenchRegister(kStructureSizes, g_SaveEntries, "write every document file (baseline)",
                     "Update/CopyDocuments", &BM_CopyDocuments);
    KDNBenchRegister(kStructureSizes, g_SaveEntries, "save every modified document", "Update/SaveAllModified",
                     &BM_SaveAllModified);
  };
  const auto Report = [](const std::function<double(const std::string&)>& Time) {
    KDNBenchPrintGrowthAgainstBaseline(Time, g_StructureEntries, kStructureSizes, "Update/StructureWalk",
                                       "every instance below the root and its part number");
    KDNBenchPrintGrowthAgainstBaseline(Time, g_TableEntries, kTableSizes, "Update/TableWalk",
                                       "one walk of the table into a list");
    KDNBenchPrintGrowthAgainstBaseline(Time, g_SaveEntries, kStructureSizes, "Update/CopyDocuments",
                                       "writing every document file into a folder");
  };
  return KDNBenchSessionMain(argc, argv, &InstallSession, Check, Register, Report, &TearDown);
}
