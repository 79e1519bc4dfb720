// Measurements of one part's synchronisation with the server on structures
// read into the session with the real product node data: a BOM root product
// whose N children (N = 5,000 and 50,000) are CATParts of their own, each
// registered as an auxiliary file, so that the root's synchronise-part state
// holds N auxiliary product nodes:
//  - the request of the root's state (KDNSynchronizePartState::ToXml);
//  - the reading of its reply, every auxiliary node answered by one item
//    (UpdateStructureFromXml on the parsed reply, and parse plus read);
//  - the manager's check of the structure before a run
//    (CheckIfPsnStructureIsValidForSynchronize on a new manager, which
//    groups the structure first; the grouping alone is measured beside it);
//  - the renamed-instance records of the N instances, every one renamed
//    since it was read (CollectRenamedInstanceInformation per instance,
//    then WriteRenamedInstanceInformation, which hands them to the context
//    once per walk).
// The baselines, measured in the same run: libxml2 serialising the request
// and parsing the reply, and a plain walk of the structure (every instance
// below the root and its part number); for the manager's check also the
// grouping alone, which the check does first. Every size runs in a session
// of its own. After the runs the program prints every case's time against
// its baseline, its growth between the two sizes beside the baseline's
// growth and the ratio of the two (goal: at most 1.5). A case whose
// operation answers "not implemented" is skipped and printed as "-".
// Nothing here is a test: the figures are printed, never judged.

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIProduct.h"
#include "CATListPtrKDNCatiaNodeForSync.h"
#include "CATListPtrKDNSynchronizePartState.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNBenchBomSession.h"
#include "KDNBenchGraphSupport.h"
#include "KDNBenchSupport.h"
#include "KDNBomPsnNodeGroup.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNISynchronizePartManager.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSynchronizePartState.h"
#include "KDNTestRootProduct.h"

namespace {

const long kSizes[] = {5000, 50000};

std::string g_Folder;
std::string g_ExMap;

// One structure of iSize auxiliary parts below a BOM root: the document,
// the root's synchronise-part state (with its context) and the texts of its
// request and reply.
struct Structure {
  CATDocument* pDocument = nullptr;
  CATIProduct_var spRoot;
  KDNIPdmUpdCtx_var spCtx;
  KDNSynchronizePartState* pState = nullptr;
  long iAuxNodes = 0;
  std::string Request, Reply;
};
std::map<std::pair<long, bool>, Structure> g_Structures;

void WriteDoc(const std::string& iFile, const char* iType, const std::string& iContent) {
  std::ofstream(g_ExMap + "/" + iFile, std::ios::binary) << "CATStandInDocument\t1\t" << iType << "\n"
                                                          << iContent << "end\n";
}

std::string Name(long iSize, bool bRenamed, const char* iKind, long i) {
  return std::string(bRenamed ? "N" : "A") + std::to_string(iSize) + "-" + iKind + std::to_string(i);
}

// A new update context of the session ("KDNContext").
KDNIPdmUpdCtx_var NewContext() {
  KDNIPdmUpdCtx* pCtx = nullptr;
  const HRESULT hr = ::CATInstantiateComponent("KDNContext", IID_KDNIPdmUpdCtx, reinterpret_cast<void**>(&pCtx));
  KDNErrorUtil::ForgetError(hr);
  KDNIPdmUpdCtx_var spCtx;
  if (SUCCEEDED(hr) && pCtx) {
    spCtx = pCtx;
    pCtx->Release();
  }
  return spCtx;
}

// The direct children (instances) of the root.
CATListValCATBaseUnknown_var Children(const CATIProduct_var& spRoot) {
  CATListValCATBaseUnknown_var Result;
  CATListValCATBaseUnknown_var* pChildren = spRoot->GetChildren("CATIProduct");
  if (pChildren) Result = *pChildren;
  delete pChildren;
  return Result;
}

// The reply that answers every node of the request as the server does when
// it keeps what it was sent: the main node and every auxiliary product node
// echoed with their records (the file records under their reply tags), the
// transaction SUCCEEDED. Empty when the request does not parse.
std::string ReplyOf(const std::string& iRequest) {
  xmlDocPtr pDoc = xmlReadMemory(iRequest.data(), static_cast<int>(iRequest.size()), nullptr, nullptr, XML_PARSE_HUGE);
  if (!pDoc) return std::string();
  xmlNodePtr pFunction = nullptr;
  for (xmlNodePtr p = xmlDocGetRootElement(pDoc)->children; p && !pFunction; p = p->next)
    if (p->type == XML_ELEMENT_NODE && !std::strcmp(reinterpret_cast<const char*>(p->name), "function")) pFunction = p;
  std::string Reply = "<response>";
  xmlBufferPtr pBuffer = xmlBufferCreate();
  const auto Rename = [](xmlNodePtr pItem, const char* iFileTag) {
    for (xmlNodePtr p = pItem->children; p; p = p->next)
      if (p->type == XML_ELEMENT_NODE && !std::strcmp(reinterpret_cast<const char*>(p->name), "filePdmNodeForSync"))
        xmlNodeSetName(p, reinterpret_cast<const xmlChar*>(iFileTag));
  };
  for (xmlNodePtr p = pFunction ? pFunction->children : nullptr; p; p = p->next) {
    if (p->type != XML_ELEMENT_NODE) continue;
    const char* pcName = reinterpret_cast<const char*>(p->name);
    if (!std::strcmp(pcName, "mainPsnNodeForSync")) {
      Rename(p, "mainFilePdmNodeForSync");
    } else if (!std::strcmp(pcName, "auxPsnNodesForSync")) {
      for (xmlNodePtr q = p->children; q; q = q->next)
        if (q->type == XML_ELEMENT_NODE) Rename(q, "auxFilePdmNodeForSync");
    } else {
      continue;
    }
    xmlBufferEmpty(pBuffer);
    xmlNodeDump(pBuffer, pDoc, p, 0, 0);
    Reply.append(reinterpret_cast<const char*>(xmlBufferContent(pBuffer)), xmlBufferLength(pBuffer));
  }
  xmlBufferFree(pBuffer);
  xmlFreeDoc(pDoc);
  return Reply + "<transactionStatus>SUCCEEDED</transactionStatus></response>";
}

// The structures of one size go before those of another are made, so that
// every case runs in a session of its own size.
void DropStructures() {
  for (auto& Entry : g_Structures) {
    delete Entry.second.pState;
    Entry.second.pState = nullptr;
    Entry.second.spRoot = NULL_var;
    Entry.second.spCtx = NULL_var;
    if (Entry.second.pDocument) KDNErrorUtil::ForgetError(CATDocumentServices::Remove(*Entry.second.pDocument));
  }
  g_Structures.clear();
  g_KDNLoadManager.CleanAllHashtables();
}

// The structure of iSize auxiliary parts, written, opened and grouped once;
// with bRenamed every instance is renamed after its name was recorded.
Structure& Get(long iSize, bool bRenamed) {
  if (!g_Structures.empty() && g_Structures.begin()->first.first != iSize) DropStructures();
  Structure& S = g_Structures[{iSize, bRenamed}];
  if (S.pDocument) return S;
  const std::string RootName = Name(iSize, bRenamed, "ROOT", 0);
  std::string RootContent = "product\t1\t" + RootName + "\n";
  for (long i = 1; i <= iSize; i++) {
    const std::string Part = Name(iSize, bRenamed, "P", i);
    WriteDoc(Part + ".CATPart", "CATPart", "product\t1\t" + Part + "\n");
    RootContent += "instance\t1\tP." + std::to_string(i) + "\tfile\t" + Part + ".CATPart\t\n";
  }
  WriteDoc(RootName + ".CATProduct", "CATProduct", RootContent);
  HRESULT hr = CATDocumentServices::Open((g_ExMap + "/" + RootName + ".CATProduct").c_str(), S.pDocument);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) S.pDocument = nullptr;
  if (!S.pDocument) return S;
  S.spRoot = KDNTestRootProduct(S.pDocument);
  if (!S.spRoot) return S;
  const CATListValCATBaseUnknown_var Instances = Children(S.spRoot);
  for (int i = 1; i <= Instances.Size(); i++) {
    const CATIProduct_var spInstance(Instances[i]);
    if (!spInstance) continue;
    hr = g_KDNLoadManager.SetPsnReferenceIsAuxFile(spInstance->GetReferenceProduct(), TRUE, CATUnicodeString(), FALSE);
    KDNErrorUtil::ForgetError(hr);
    if (!bRenamed) continue;
    const KDNIPsnNode_var spPsnNode(spInstance);
    if (!!spPsnNode) KDNErrorUtil::ForgetError(spPsnNode->SetOriginalInstanceName());
    KDNErrorUtil::ForgetError(spInstance->SetPrdInstanceName(CATUnicodeString("R.") + std::to_string(i).c_str()));
  }
  if (bRenamed) return S;
  S.spCtx = NewContext();
  CATListPtrKDNSynchronizePartState States;
  hr = GetSyncPartStateList(S.spCtx, S.spRoot, &States, TRUE);
  KDNErrorUtil::ForgetError(hr);
  for (int i = 1; i <= States.Size(); i++) {
    if (!S.pState && States[i] && States[i]->GetPartNumber() == RootName.c_str())
      S.pState = States[i];
    else
      delete States[i];
  }
  if (!S.pState) return S;
  CATListPtrKDNCatiaNodeForSync* pAux = nullptr;
  if (SUCCEEDED(S.pState->GetAuxPsnNodesForSyncPtrs(&pAux)) && pAux) S.iAuxNodes = pAux->Size();
  CATUnicodeString usRequest;
  hr = S.pState->ToXml(&usRequest, TRUE, FALSE);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr)) S.Request = usRequest.ConvertToStdString();
  S.Reply = ReplyOf(S.Request);
  return S;
}

// ---- the request ----

void BM_RequestSerialiseLibxml2(benchmark::State& state) {
  const Structure& S = Get(state.range(0), false);
  xmlDocPtr pDoc = xmlReadMemory(S.Request.data(), static_cast<int>(S.Request.size()), nullptr, nullptr,
                                 XML_PARSE_HUGE);
  if (!pDoc) state.SkipWithError("the request does not parse");
  for (auto _ : state) {
    if (!pDoc) break;
    xmlChar* pText = nullptr;
    int iLength = 0;
    xmlDocDumpMemory(pDoc, &pText, &iLength);
    benchmark::DoNotOptimize(iLength);
    xmlFree(pText);
  }
  if (pDoc) xmlFreeDoc(pDoc);
}

void BM_Request(benchmark::State& state) {
  const Structure& S = Get(state.range(0), false);
  if (!S.pState || S.iAuxNodes != state.range(0)) state.SkipWithError("not one auxiliary node per part");
  for (auto _ : state) {
    if (!S.pState) break;
    CATUnicodeString usXml;
    const HRESULT hr = S.pState->ToXml(&usXml, TRUE, FALSE);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      state.SkipWithError("ToXml failed");
      break;
    }
    benchmark::DoNotOptimize(usXml.GetLengthInChar());
  }
  state.counters["bytes"] = static_cast<double>(S.Request.size());
}

// ---- the reply ----

void BM_ReplyParseLibxml2(benchmark::State& state) {
  const Structure& S = Get(state.range(0), false);
  for (auto _ : state) {
    xmlDocPtr pDoc = xmlReadMemory(S.Reply.data(), static_cast<int>(S.Reply.size()), nullptr, nullptr,
                                   XML_PARSE_HUGE);
    if (!pDoc) {
      state.SkipWithError("the reply does not parse");
      break;
    }
    xmlFreeDoc(pDoc);
  }
}

void ReplyCase(benchmark::State& state, bool bParse) {
  const Structure& S = Get(state.range(0), false);
  if (!S.pState || S.iAuxNodes != state.range(0)) state.SkipWithError("not one auxiliary node per part");
  const CATIDOMDocument_var spParsed = bParse ? CATIDOMDocument_var() : KDNBenchParse(S.Reply);
  for (auto _ : state) {
    if (!S.pState) break;
    const CATIDOMDocument_var spDocument = bParse ? KDNBenchParse(S.Reply) : spParsed;
    const HRESULT hr = !spDocument ? E_FAIL : S.pState->UpdateStructureFromXml(spDocument);
    KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_INVALID;
    if (SUCCEEDED(hr)) KDNErrorUtil::ForgetError(S.pState->GetTransactionStatus(&Status));
    if (FAILED(hr) || Status != KDN_TRANSACTION_STATUS_SUCCEEDED) {
      KDNErrorUtil::ForgetError(hr);
      state.SkipWithError("the reply was not read");
      break;
    }
  }
  state.counters["bytes"] = static_cast<double>(S.Reply.size());
}

void BM_ReplyRead(benchmark::State& state) { ReplyCase(state, false); }
void BM_ReplyParseAndRead(benchmark::State& state) { ReplyCase(state, true); }

// ---- the manager ----

void BM_StructureWalk(benchmark::State& state) {
  const CATIProduct_var spRoot = Get(state.range(0), false).spRoot;
  for (auto _ : state) {
    CATListValCATBaseUnknown_var* pAll = !spRoot ? nullptr : spRoot->GetAllChildren("CATIProduct");
    long iLength = 0;
    for (int i = 1; pAll && i <= pAll->Size(); i++) {
      const CATIProduct_var spChild((*pAll)[i]);
      if (!!spChild) iLength += spChild->GetPartNumber().GetLengthInChar();
    }
    delete pAll;
    benchmark::DoNotOptimize(iLength);
  }
}

// A new manager of the root, with a new update context.
KDNISynchronizePartManager_var NewManager(const CATIProduct_var& spRoot, KDNIPdmUpdCtx_var* pspCtx = nullptr) {
  KDNISynchronizePartManager* pMgr = nullptr;
  HRESULT hr =
      ::CATInstantiateComponent("KDNSyncPartMgr", IID_KDNISynchronizePartManager, reinterpret_cast<void**>(&pMgr));
  KDNErrorUtil::ForgetError(hr);
  KDNISynchronizePartManager_var spMgr;
  if (FAILED(hr) || !pMgr) return spMgr;
  spMgr = pMgr;
  pMgr->Release();
  const KDNIPdmUpdCtx_var spCtx = NewContext();
  if (pspCtx) *pspCtx = spCtx;
  spMgr->SetContext(spCtx, FALSE);
  hr = spMgr->Init(spRoot, TRUE, FALSE);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) spMgr = NULL_var;
  return spMgr;
}

void BM_Grouping(benchmark::State& state) {
  const Structure& S = Get(state.range(0), false);
  for (auto _ : state) {
    CATListPtrKDNSynchronizePartState States;
    const HRESULT hr = GetSyncPartStateList(KDNIPdmUpdCtx_var(), S.spRoot, &States, TRUE);
    const int iStates = States.Size();
    for (int i = 1; i <= States.Size(); i++) delete States[i];
    if (FAILED(hr) || iStates != 1) {
      KDNErrorUtil::ForgetError(hr);
      state.SkipWithError("not one state");
      break;
    }
  }
}

void BM_CheckStructure(benchmark::State& state) {
  const Structure& S = Get(state.range(0), false);
  for (auto _ : state) {
    const KDNISynchronizePartManager_var spMgr = NewManager(S.spRoot);
    CATBoolean bValid = FALSE;
    const HRESULT hr = !spMgr ? E_FAIL : spMgr->CheckIfPsnStructureIsValidForSynchronize(&bValid);
    KDNErrorUtil::ForgetError(hr);
    if (hr == E_NOTIMPL) {
      state.SkipWithError("the check is not implemented");
      break;
    }
    if (FAILED(hr) || !bValid) {
      state.SkipWithError("the structure was not found valid");
      break;
    }
  }
}

void BM_CollectRenamed(benchmark::State& state) {
  const Structure& S = Get(state.range(0), true);
  const CATListValCATBaseUnknown_var Instances = !S.spRoot ? CATListValCATBaseUnknown_var() : Children(S.spRoot);
  if (Instances.Size() != state.range(0)) state.SkipWithError("not one instance per part");
  const KDNIPsnNode_var spMain(S.spRoot);
  for (auto _ : state) {
    state.PauseTiming();
    KDNIPdmUpdCtx_var spCtx;
    const KDNISynchronizePartManager_var spMgr = NewManager(S.spRoot, &spCtx);
    KDNESynchronizePartManagerOnSyncPartMgr* pMgr =
        dynamic_cast<KDNESynchronizePartManagerOnSyncPartMgr*>(static_cast<KDNISynchronizePartManager*>(spMgr));
    state.ResumeTiming();
    if (!pMgr || !spCtx) {
      state.SkipWithError("no manager");
      break;
    }
    CATListValCATBaseUnknown_var Renamed;
    HRESULT hr = S_OK;
    for (int i = 1; i <= Instances.Size() && SUCCEEDED(hr); i++)
      hr = pMgr->CollectRenamedInstanceInformation(spMain, KDNIPsnNode_var(Instances[i]), &Renamed, "MAINFILE",
                                                   CATUnicodeString("AUXFILE") + std::to_string(i).c_str(),
                                                   "CAD Assembly", "CAD Part");
    // The records reach the context once per walk.
    if (SUCCEEDED(hr)) hr = pMgr->WriteRenamedInstanceInformation();
    KDNErrorUtil::ForgetError(hr);
    if (hr == E_NOTIMPL) {
      state.SkipWithError("the renamed-instance records are not implemented");
      break;
    }
    CATUnicodeString usRecords;
    if (SUCCEEDED(hr)) hr = spCtx->GetUpdInfoAttr("PostProcUpdateRenamedInstances", &usRecords);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || Renamed.Size() != Instances.Size() ||
        usRecords.GetLengthInChar() < 40 * static_cast<int>(Instances.Size())) {
      state.SkipWithError("not one record per renamed instance");
      break;
    }
  }
}

bool InstallSession() {
  g_Folder = KDNBenchTempRoot() + "/kdn-syncpart-bench-" + std::to_string(::getpid());
  g_ExMap = g_Folder + "/xmap";
  KDNGlobVarsUtil::SetUseBatchMode();
  return KDNBenchInstallBomSession(g_Folder, g_ExMap,
                                   "<a name=\"CatiaDocStructRelType\">CAD Structure</a>"
                                   "<a name=\"BomPartStructRelType\">Part BOM</a>"
                                   "<a name=\"KdnPartToCadDocRelation\">Part CAD</a>"
                                   "<a name=\"CatiaDocToDrwRelType\">CAD Drawing Link</a>");
}

void TearDown() {
  DropStructures();
  KDNBenchRemoveBomSession(g_Folder);
}

std::vector<KDNBenchEntry> g_RequestEntries, g_ReplyEntries, g_ManagerEntries, g_CheckEntries;

}  // namespace

int main(int argc, char** argv) {
  const auto Check = [](const char* pcProgram) {
    const Structure& Small = Get(kSizes[0], false);
    if (!Small.pState || Small.iAuxNodes != kSizes[0] || Small.Reply.empty()) {
      std::fprintf(stderr,
                   "%s: the structure of %ld parts gives no state with one auxiliary node per part (%ld)\n",
                   pcProgram, kSizes[0], Small.iAuxNodes);
      return false;
    }
    if (std::getenv("KDN_BENCH_SHOW_TEXTS")) {
      std::printf("request (%zu bytes): %.3000s\n\nreply (%zu bytes): %.3000s\n\n", Small.Request.size(),
                  Small.Request.c_str(), Small.Reply.size(), Small.Reply.c_str());
    }
    return true;
  };
  // Every size in a session of its own: all cases of one size run before
  // the next size's structures are made. Each case's time is its fastest of
  // three runs.
  const auto Register = [] {
    using Case = void (*)(benchmark::State&);
    const struct {
      std::vector<KDNBenchEntry>* pEntries;
      const char *pcTitle, *pcName;
      Case pFunction;
    } Cases[] = {
        {&g_RequestEntries, "libxml2 serialising the request (base)", "SyncPart/RequestLibxml2",
         &BM_RequestSerialiseLibxml2},
        {&g_RequestEntries, "request of N auxiliary nodes", "SyncPart/Request", &BM_Request},
        {&g_ReplyEntries, "libxml2 parsing the reply (base)", "SyncPart/ReplyLibxml2", &BM_ReplyParseLibxml2},
        {&g_ReplyEntries, "reply read (parsed once)", "SyncPart/ReplyRead", &BM_ReplyRead},
        {&g_ReplyEntries, "reply parsed and read", "SyncPart/ReplyParseAndRead", &BM_ReplyParseAndRead},
        {&g_ManagerEntries, "structure walk (base)", "SyncPart/StructureWalk", &BM_StructureWalk},
        {&g_ManagerEntries, "grouping alone", "SyncPart/Grouping", &BM_Grouping},
        {&g_ManagerEntries, "structure check of a new manager", "SyncPart/CheckStructure", &BM_CheckStructure},
        {&g_ManagerEntries, "renamed-instance records, N renames", "SyncPart/CollectRenamed", &BM_CollectRenamed},
    };
    for (long Size : kSizes)
      for (const auto& Entry : Cases) {
        benchmark::RegisterBenchmark(Entry.pcName, Entry.pFunction)
            ->Arg(Size)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(3)
            ->ComputeStatistics("min", KDNBenchFastest)
            ->ReportAggregatesOnly(true);
        if (Size == kSizes[0]) Entry.pEntries->push_back({Entry.pcTitle, Entry.pcName});
      }
    g_CheckEntries = {{"grouping alone (base)", "SyncPart/Grouping"},
                      {"structure check of a new manager", "SyncPart/CheckStructure"}};
  };
  const auto Report = [](const std::function<double(const std::string&)>& Time) {
    KDNBenchPrintGrowthAgainstBaseline(Time, g_RequestEntries, kSizes, "SyncPart/RequestLibxml2",
                                       "libxml2 serialising the same request");
    KDNBenchPrintGrowthAgainstBaseline(Time, g_ReplyEntries, kSizes, "SyncPart/ReplyLibxml2",
                                       "libxml2 parsing the same reply");
    KDNBenchPrintGrowthAgainstBaseline(Time, g_ManagerEntries, kSizes, "SyncPart/StructureWalk",
                                       "every instance below the root and its part number");
    // The check groups the structure first: against the grouping its own
    // part shows.
    KDNBenchPrintGrowthAgainstBaseline(Time, g_CheckEntries, kSizes, "SyncPart/Grouping",
                                       "the grouping alone, which the check does first");
  };
  return KDNBenchSessionMain(argc, argv, &InstallSession, Check, Register, Report, &TearDown);
}
