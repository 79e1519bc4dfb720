// Measurements of the update-parameters dialog (KDNUpdateParamsDialog) on
// the nodes of an update collected from structures read into the session
// with the real product node data: a root with A sub-assemblies of 100 parts
// each, every file of its own, every document modified and new to PDM (A = 50:
// 5,051 job lines; A = 500: 50,501 job lines). The run is a stand-in that hands the
// dialog the collected tables and counts every job as uploaded; every job's
// node holds one PDM message.
//  - build: the dialog made and built (options, job list with every column
//    of every line, the output with every job's message and Result cell);
//  - build and refresh: the same and one refresh of the output after it
//    (nothing new to write: the jobs' messages were taken).
// The baseline, measured in the same run: writing the same lines' twelve
// cell texts into a vector of rows and one output line per job into one
// text, reading each node's file name and messages once. After the runs the
// program prints every case's time against the baseline, its growth between
// the two sizes beside the baseline's growth and the ratio of the two (goal:
// at most 1.5). Nothing here is a test: the figures are printed, never
// judged.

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

#include "CATCommandSelector.h"
#include "CATDlgMultiList.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNPsnNodeForUpdate.h"
#include "KDNBenchBomSession.h"
#include "KDNBenchGraphSupport.h"
#include "KDNBenchSupport.h"
#include "KDNCftResultMessage.h"
#include "KDNContextUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNHashTableUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNPsnNodeForUpdateInfo.h"
#include "KDNSimpleListAttr.h"
#include "KDNSynchronizePartManagerTestBase.h"
#include "KDNTestRootProduct.h"
#include "KDNUpdateParamsDialog.h"
#include "KDNUpdatePdmMgrTestBase.h"

namespace {

const long kSizes[] = {5050, 50500};

std::string g_Folder;
std::string g_ExMap;
KDNIPdmNodeCont_var g_spCont;

// The structure of iSize instances, written and opened.
CATDocument* OpenStructure(long iSize) {
  CATDocument* pDocument = nullptr;
  const HRESULT hr = CATDocumentServices::Open(KDNBenchWriteStructure(g_ExMap, "D", iSize).c_str(), pDocument);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) ? pDocument : nullptr;
}

class BenchSyncPartMgr : public KDNSynchronizePartManagerTestBase {
  CATDeclareClass;

 public:
  HRESULT IsWaitingForUser(CATBoolean* pbIsWaiting) override {
    if (pbIsWaiting) *pbIsWaiting = FALSE;
    return S_OK;
  }
};

// The run as the dialog sees it: the collected tables, every new node
// uploaded.
class BenchUpdateRun : public KDNUpdatePdmMgrTestBase {
  CATDeclareClass;

 public:
  BenchUpdateRun()
      : W(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 20000),
        R(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 20000),
        N(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 20000) {
    BenchSyncPartMgr* pSync = new BenchSyncPartMgr();
    m_spSync = pSync;
    pSync->Release();
  }
  ~BenchUpdateRun() override {
    KDNHashTableUtil::RemoveAll(&W, TRUE);
    KDNHashTableUtil::RemoveAll(&R, TRUE);
    KDNHashTableUtil::RemoveAll(&N, TRUE);
  }
  CATHashTabKDNHashTablePsnNodeForUpdateValue* GetWriteablePsnNodesForUpdatePtr() override { return &W; }
  CATHashTabKDNHashTablePsnNodeForUpdateValue* GetReadOnlyPsnNodesForUpdatePtr() override { return &R; }
  CATHashTabKDNHashTablePsnNodeForUpdateValue* GetNewPsnNodesForUpdatePtr() override { return &N; }
  // The new documents (nothing of the structure is known to PDM) count as
  // uploaded.
  CATHashTabKDNHashTablePsnNodeForUpdateValue* GetSuccessfullyUpdatedPsnNodesPtr() override { return &N; }
  HRESULT CreateNewVersionAtUpdate(CATBoolean) override { return S_OK; }
  HRESULT CreatePartAtUpdate(const CATBoolean&) override { return S_OK; }
  HRESULT UnlockAfterUpdate(const CATBoolean&) override { return S_OK; }
  HRESULT GetSynchronizePartManagerPtr(KDNISynchronizePartManager_var* pspISynchronizePartManager) override {
    if (!pspISynchronizePartManager) return E_FAIL;
    *pspISynchronizePartManager = m_spSync;
    return S_OK;
  }

  CATHashTabKDNHashTablePsnNodeForUpdateValue W, R, N;
  KDNISynchronizePartManager_var m_spSync;
};

CATImplementClass(BenchSyncPartMgr, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNISynchronizePartManager, BenchSyncPartMgr);
CATImplementClass(BenchUpdateRun, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIUpdatePdmMgr, BenchUpdateRun);

struct Shape {
  CATDocument* pRoot = nullptr;
  KDNIUpdatePdmMgr_var spRun;
  BenchUpdateRun* pRun = nullptr;
  CATListValKDNPsnNodeForUpdate Jobs;  // in the dialog's order
  long iLines = 0;
};
std::map<long, Shape> g_Shapes;

// The structure opened, every document modified, the update collected.
Shape* GetShape(long iSize) {
  auto it = g_Shapes.find(iSize);
  if (it != g_Shapes.end()) return it->second.pRoot ? &it->second : nullptr;
  Shape& S = g_Shapes[iSize];
  S.pRoot = OpenStructure(iSize);
  if (!S.pRoot) return nullptr;
  S.pRun = new BenchUpdateRun();
  S.spRun = S.pRun;
  S.pRun->Release();
  KDNPsnNodeForUpdateInfo Info{KDNIPdmUpdCtx_var()};
  HRESULT hr = Info.GetUpdateInformationAboutPsnRefNode(KDNTestRootProduct(S.pRoot), FALSE, TRUE);
  CATListValCATBaseUnknown_var Vis;
  if (SUCCEEDED(hr)) hr = Info.GetPsnNodeUpdateInformation(&S.pRun->W, &S.pRun->R, &S.pRun->N, &Vis, NULL, NULL, NULL, NULL);
  if (SUCCEEDED(hr)) hr = KDNPsnNodeForUpdateInfo::GetSortedList(S.pRun->N, &S.Jobs);
  KDNErrorUtil::ForgetError(hr);
  S.iLines = S.Jobs.Size();
  if (FAILED(hr) || S.iLines != iSize / 101 * 101 + 1) {
    S.pRoot = nullptr;
    return nullptr;
  }
  return &S;
}

// One PDM message on every job's node, as the result processing leaves it.
void AddJobMessages(const Shape& S) {
  for (int i = 1; i <= S.Jobs.Size(); i++) {
    CATIProduct_var spProduct;
    if (FAILED(S.Jobs[i].GetPsnNode(&spProduct))) continue;
    KDNIPsnNode_var spNode(spProduct);
    if (!spNode) continue;
    CATUnicodeString usFile;
    (void)S.Jobs[i].GetDocumentFileInformation(nullptr, &usFile);
    CATListValKDNPdmMessage Messages;
    Messages.Append(KDNPdmMessage("File " + usFile + " uploaded.", KDN_PDM_MESSAGE_TYPE_INFORMATION));
    KDNErrorUtil::ForgetError(spNode->AddMessagesFromPdm(Messages));
  }
  CATError::CATCleanLastError();
}

// The dialog built for the run and, with bRefresh, refreshed once; the
// number of lines with a Result, -1 on failure.
long BuildDialog(const Shape& S, bool bRefresh) {
  KDNIPdmUpdCtx_var spCtx;
  if (FAILED(KDNContextUtil::CreateContext("KDNUpdateDialogBenchmarks", &spCtx)) || !spCtx) return -1;
  KDNUpdateParamsDialog* pDialog = new KDNUpdateParamsDialog(spCtx);
  const CATListPtrKDNSimpleListAttr NoWorkspace;
  HRESULT hr = pDialog->Build("Update PDM", "", NoWorkspace, S.spRun);
  if (SUCCEEDED(hr) && bRefresh) hr = pDialog->UpdateDialog(nullptr, nullptr, nullptr, TRUE, TRUE);
  long iResults = -1;
  if (SUCCEEDED(hr) && pDialog->GetJobMultiList()) {
    iResults = 0;
    CATUnicodeString usCell;
    for (int iRow = 0; iRow < pDialog->GetJobMultiList()->GetLineCount(); iRow++) {
      pDialog->GetJobMultiList()->GetColumnItem(9, usCell, iRow);
      if (usCell.GetLengthInChar() > 0) iResults++;
    }
  }
  KDNErrorUtil::ForgetError(hr);
  pDialog->RequestDelayedDestruction();
  CATCommandSelector::DestroyPending();
  return iResults;
}

void BM_Baseline(benchmark::State& state) {
  Shape* pShape = GetShape(state.range(0));
  if (!pShape) {
    state.SkipWithError("the structure");
    return;
  }
  for (auto _ : state) {
    std::vector<std::vector<CATUnicodeString>> Rows;
    Rows.reserve(static_cast<size_t>(pShape->Jobs.Size()));
    std::u16string Output;
    for (int i = 1; i <= pShape->Jobs.Size(); i++) {
      const KDNPsnNodeForUpdate& Job = pShape->Jobs[i];
      CATUnicodeString usFile, usPartNumber;
      (void)Job.GetDocumentFileInformation(nullptr, &usFile);
      (void)Job.GetCatDocPartNumber(&usPartNumber);
      CATIProduct_var spProduct;
      CATListValKDNPdmMessage Messages;
      if (SUCCEEDED(Job.GetPsnNode(&spProduct)))
        if (KDNIPsnNode_var spNode = spProduct) (void)spNode->GetMessagesFromPdm(&Messages);
      std::vector<CATUnicodeString> Row = {usFile, usPartNumber, "", "", "", "", "Non-BOM", "New",
                                           "Create ", "Success", "0", std::to_string(i).c_str()};
      Rows.push_back(std::move(Row));
      Output += u"File ";
      Output += usFile.GetUnits();
      Output += u" uploaded.\n \n";
    }
    CATError::CATCleanLastError();
    benchmark::DoNotOptimize(Rows.data());
    benchmark::DoNotOptimize(Output.data());
  }
}

void BM_Build(benchmark::State& state, bool bRefresh) {
  Shape* pShape = GetShape(state.range(0));
  if (!pShape) {
    state.SkipWithError("the structure");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    AddJobMessages(*pShape);
    state.ResumeTiming();
    const long iResults = BuildDialog(*pShape, bRefresh);
    if (iResults != pShape->iLines) state.SkipWithError("not every job line has its result");
  }
  state.counters["lines"] = static_cast<double>(pShape->iLines);
}

bool InstallSession() {
  g_Folder = KDNBenchTempRoot() + "/kdn-upddlg-bench-" + std::to_string(::getpid());
  g_ExMap = g_Folder + "/xmap";
  return KDNBenchInstallBomSession(g_Folder, g_ExMap, std::string(), false,
                                   [] { return KDNBenchInstallGraphContainer(g_spCont); });
}

void TearDown() {
  for (auto& Entry : g_Shapes) {
    Entry.second.Jobs.RemoveAll();
    Entry.second.spRun = NULL_var;
    if (Entry.second.pRoot) KDNErrorUtil::ForgetError(CATDocumentServices::Remove(*Entry.second.pRoot));
  }
  g_Shapes.clear();
  KDNBenchRemoveBomSession(g_Folder);
  KDNBenchRemoveGraphContainer(g_spCont, std::string());
}

std::vector<KDNBenchEntry> g_Entries;

}  // namespace

int main(int argc, char** argv) {
  const auto Check = [](const char* pcProgram) {
    Shape* pShape = GetShape(kSizes[0]);
    if (!pShape) {
      std::fprintf(stderr, "%s: the collection of %ld instances does not hold every document\n", pcProgram,
                   kSizes[0]);
      return false;
    }
    AddJobMessages(*pShape);
    if (BuildDialog(*pShape, true) == pShape->iLines) return true;
    std::fprintf(stderr, "%s: the dialog of %ld job lines does not build with every result\n", pcProgram,
                 pShape->iLines);
    return false;
  };
  const auto Register = [] {
    KDNBenchRegister(kSizes, g_Entries, "cells and output lines (baseline)", "UpdateDialog/Baseline",
                     &BM_Baseline);
    KDNBenchRegister(kSizes, g_Entries, "build with the output", "UpdateDialog/Build", &BM_Build, false);
    KDNBenchRegister(kSizes, g_Entries, "build with the output and a refresh", "UpdateDialog/BuildAndRefresh",
                     &BM_Build, true);
  };
  const auto Report = [](const std::function<double(const std::string&)>& Time) {
    KDNBenchPrintGrowthAgainstBaseline(Time, g_Entries, kSizes, "UpdateDialog/Baseline",
                                       "twelve cells per line into rows, one output line per job; 5,051 and "
                                       "50,501 job lines");
  };
  return KDNBenchSessionMain(argc, argv, &InstallSession, Check, Register, Report, &TearDown);
}
