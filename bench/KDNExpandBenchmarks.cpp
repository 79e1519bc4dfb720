// Measurements of the PDM graph utilities at 1,000, 10,000 and 50,000 object
// nodes (each answer carrying as many relations: a tree of fan-out 8 below
// the start node; inner objects "CATProduct", leaves "CATPart", every object
// with 8 KdnInfo entries, every relation with an instance name and a
// placement matrix, 13 entries):
//  - one multi-level expansion of the start node through the PDM peer's
//    canned answer (run in-process: the request file written, the peer
//    copying its canned answer into the exchange folder, the answer parsed,
//    read into the graph, the far ends collected), with the expand-mode
//    check on and off. Both run the expansion's core
//    (KDNExpandUtil::ExpandRelationOnNodesInternal, which ExpandRelationOnNode
//    runs with the check on), the only difference being the check flag;
//  - the same expansion again into the graph the first one made, in another
//    expand mode ("Current" after "AsSaved"), with the check on and off: then
//    every relation of the answer is found in the session and compared;
//  - the node-kind predicates over every node of the merged graph
//    (IsPartNode, IsCatiaFileNode, IsCatProductNode on the objects,
//    IsCadStructureRelationNode, IsPartToPartRelationNode on the relations);
//  - FilterForUniquePdmNodes (every node and then the objects again: 3N + 2
//    elements, 2N + 1 kept), FilterForNewestKdnVersion (the objects, four
//    versions of each file object: one in four kept) and
//    FilterForNewestActionIndex (every node, every other one stamped newer).
// Baselines, measured in the same run:
//  - for the expansions: merging the same answer into the container without
//    the expansion road: the answer file parsed (KDNXmlUtil::GetDomDocument)
//    and read into the graph as the expansion reads it (the container's
//    UpdatePdmGraph, list element "function", nodes held replaced), on the
//    same graph (the start node only, or the structure already read);
//    and, for the check's share, reading the parsed answer into temporary
//    nodes (KDNXmlUtil::GetNodesFromPdmResponse, links taken off again), the
//    first step of the check;
//  - for the predicates and filters: a pass over the same list that casts
//    each element to KDNIPdmNode and reads its key.
// After the runs the program prints, per size, the check's cost (check on /
// check off; goal: at most 1.5), each case against its baseline, the growth
// t(50,000) / t(10,000) of every case (linear: 5; goal: below 6), all from the
// CPU time of the process (the peer's thread included; steadier than the wall
// time on a shared machine), and the peak memory of an expansion with and
// without the check, each measured in a child process. Nothing here is a
// test: the figures are printed, never judged.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CATBaseUnknown.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATLiveComponents.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNBenchGraphSupport.h"
#include "KDNBenchSupport.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmPeer.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"
#include "KDNStubGlobal.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNSystemUtil.h"
#include "KDNXmlUtil.h"

// The expansion's core, reached as its own tests reach it: the same road with
// the expand-mode check on or off.
class KDNExpandUtilTestAccess {
 public:
  static HRESULT MultiExpand(const CATListValCATBaseUnknown_var& Sources, const CATUnicodeString& usMode,
                             unsigned char bCheckExpandMode, CATListValCATBaseUnknown_var* pRelations,
                             CATListValCATBaseUnknown_var* pObjects) {
    return KDNExpandUtil::ExpandRelationOnNodesInternal(Sources, "CAD Structure", "Children", usLEFT_TO_RIGHT, TRUE,
                                                        pRelations, pObjects, "", usMode, "", nullptr, TRUE, TRUE,
                                                        bCheckExpandMode);
  }
};

namespace {

const long kExpandSizes[] = {1000, 10000, 50000};
const long kExpandFanOut = 8;
const long kVersionsPerFile = 4;

std::string g_ExpandFolder;
KDNIPdmNodeCont_var g_spExpandCont;
long g_CannedSize = -1;

std::string PeerFolder() { return g_ExpandFolder + "/peer"; }
std::string XmapFolder() { return g_ExpandFolder + "/xmap"; }
std::string AnswerFile(long N) { return g_ExpandFolder + "/answer-" + std::to_string(N) + ".xml"; }

// The PDM peer run on a thread of this process in place of the SOAP client.
class ExpandBenchPeer : public KDNSystemUtil::InProcessProgram {
 public:
  unsigned long Run(const std::vector<std::string>& iArguments, const std::atomic<bool>& iEnd) override {
    KDNPdmPeer::RunOptions Options;
    Options.peerFolder = PeerFolder();
    Options.endRequested = [&iEnd] { return iEnd.load(); };
    return static_cast<unsigned long>(KDNPdmPeer::Run(iArguments, Options));
  }
};
ExpandBenchPeer g_Peer;

// ---- the answers ----

std::string ExpandEntry(const char* iName, const std::string& iValue) {
  return std::string("<v name=\"") + iName + "\">" + iValue + "</v>";
}

long ExpandParentOf(long i) { return (i - 1) / kExpandFanOut; }

// Object P-<i>: a CATProduct when it has children in a structure of N.
std::string ExpandObjectXml(long i, long N) {
  const std::string Number = "N-" + std::to_string(i);
  const bool bProduct = i == 0 || i * kExpandFanOut + 1 <= N;
  const std::string FileName = Number + (bProduct ? ".CATProduct" : ".CATPart");
  return "<o>" + KDNBenchAttr("id", "P-" + std::to_string(i)) +
         KDNBenchAttr("itemtype", bProduct ? "CATProduct" : "CATPart") + KDNBenchAttr("item_number", Number) +
         KDNBenchAttr("name", "Bracket &amp; plate " + std::to_string(i)) + KDNBenchAttr("state", "Released") +
         "<a name=\"KdnInfo\" type=\"GenericNameValueList\">" + ExpandEntry("CatiaFileName", FileName) +
         ExpandEntry("CatiaPartNumber", Number) +
         ExpandEntry("KdnVersion", std::to_string(i % kVersionsPerFile + 1)) +
         ExpandEntry("KdnPdmFileObjInfo", "F-" + std::to_string(i / kVersionsPerFile)) +
         ExpandEntry("KdnIsEditAllowed", i % 2 ? "true" : "false") +
         ExpandEntry("KdnLastUpdate", std::to_string(1600000000 + i)) +
         ExpandEntry("KdnConfigId", "CFG-" + std::to_string(i)) + ExpandEntry("KdnRevision", "A") + "</a></o>\n";
}

// Relation R-<i>: parent to P-<i>, its ends under the schema's relationship
// attributes (read by the graph) and under "Left"/"Right" (read by the
// response-node reader).
std::string ExpandRelationXml(long i) {
  const std::string Left = "P-" + std::to_string(ExpandParentOf(i)), Right = "P-" + std::to_string(i);
  std::string Text = "<r>" + KDNBenchAttr("id", "R-" + std::to_string(i)) + KDNBenchAttr("reltype", "CAD Structure") +
                     KDNBenchAttr("itemtype", "CAD Structure") + KDNBenchAttr("source_id", Left) +
                     KDNBenchAttr("related_id", Right) + KDNBenchAttr("Left", Left) + KDNBenchAttr("Right", Right) +
                     "<a name=\"KdnInfo\" type=\"GenericNameValueList\">" +
                     ExpandEntry("CatiaInstanceName", "N-" + std::to_string(i) + ".1");
  static const char* const Matrix[] = {"CatiaMatrix11", "CatiaMatrix12", "CatiaMatrix13", "CatiaMatrix14",
                                       "CatiaMatrix21", "CatiaMatrix22", "CatiaMatrix23", "CatiaMatrix24",
                                       "CatiaMatrix31", "CatiaMatrix32", "CatiaMatrix33", "CatiaMatrix34"};
  for (int m = 0; m < 12; m++)
    Text += ExpandEntry(Matrix[m], m == 0 || m == 5 || m == 10 ? "1"
                                   : m % 4 == 3                ? std::to_string((i * 37 + m) % 20000 - 10000)
                                                               : "0");
  return Text + "</a></r>\n";
}

// The multi-level answer below P-0: objects P-1..P-N, relations R-1..R-N.
std::string ExpandAnswer(long N) {
  std::string Text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"multiExpand\">\n";
  for (long i = 1; i <= N; i++) Text += ExpandObjectXml(i, N);
  for (long i = 1; i <= N; i++) Text += ExpandRelationXml(i);
  return Text + "</function></response>\n";
}

bool ExpandWriteFile(const std::string& iPath, const std::string& iText) {
  std::ofstream Out(iPath, std::ios::binary | std::ios::trunc);
  Out << iText;
  return static_cast<bool>(Out);
}

// The peer's canned answer to "MultiExpand" is the answer of size N.
bool ExpandCanAnswer(long N) {
  if (g_CannedSize == N) return true;
  std::error_code Error;
  const std::string Canned = PeerFolder() + "/responses/MultiExpand.xml";
  std::filesystem::copy_file(AnswerFile(N), Canned, std::filesystem::copy_options::overwrite_existing, Error);
  g_CannedSize = Error ? -1 : N;
  return !Error;
}

// ---- the graph ----

CATIDOMDocument_var ExpandParseFile(long N) {
  CATIDOMDocument_var spDocument;
  HRESULT hr = KDNXmlUtil::GetDomDocument(AnswerFile(N).c_str(), &spDocument);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) ? spDocument : CATIDOMDocument_var();
}

void ExpandDropLists();

// Empties the graph (the lists of the graph's nodes go first).
bool ExpandCleanup() {
  ExpandDropLists();
  HRESULT hr = g_spExpandCont->Cleanup();
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr);
}

// Reads the parsed answer into the graph as the expansion does; true with N
// relations read.
bool ExpandMerge(const CATIDOMDocument_var& spDocument, long N) {
  CATListValCATBaseUnknown_var Relations;
  HRESULT hr = g_spExpandCont->UpdatePdmGraph(spDocument, nullptr, &Relations, "function", FALSE, TRUE);
  KDNErrorUtil::ForgetError(hr);
  return hr == S_OK && (N < 0 || Relations.Size() == N);
}

KDNIPdmObjNode_var ExpandStartNode() {
  KDNIPdmNode_var spIPdmNode;
  CATBoolean bFound = FALSE;
  HRESULT hr = g_spExpandCont->GetPdmNodeByKey("P-0", &spIPdmNode, &bFound);
  KDNErrorUtil::ForgetError(hr);
  return bFound ? KDNIPdmObjNode_var(spIPdmNode) : KDNIPdmObjNode_var();
}

// An empty graph but for the start node P-0.
bool ExpandSeedStart() {
  if (!ExpandCleanup()) return false;
  CATIDOMDocument_var spSeed = KDNBenchParse("<response><function name=\"seed\">" + ExpandObjectXml(0, 1) +
                                           "</function></response>");
  return !!spSeed && ExpandMerge(spSeed, 0) && !!ExpandStartNode();
}

// One multi-level expansion of P-0 in the mode; true with N objects at the
// far ends.
bool ExpandRun(long N, const char* iMode, bool bCheck) {
  CATListValCATBaseUnknown_var Sources, Relations, Objects;
  Sources.Append(ExpandStartNode());
  HRESULT hr = KDNExpandUtilTestAccess::MultiExpand(Sources, iMode, bCheck ? TRUE : FALSE, &Relations, &Objects);
  KDNErrorUtil::ForgetError(hr);
  return hr == S_OK && Relations.Size() == N && Objects.Size() == N;
}

// The graph the first expansion (check on, "AsSaved") makes.
bool ExpandPrepareStructure(long N) { return ExpandSeedStart() && ExpandCanAnswer(N) && ExpandRun(N, "", true); }

// ---- timed benchmarks: the expansion ----

void BM_Expand(benchmark::State& state, bool bCheck) {
  const long N = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    const bool bReady = ExpandSeedStart() && ExpandCanAnswer(N);
    KDNBenchSettleHeap();
    state.ResumeTiming();
    if (!bReady || !ExpandRun(N, "", bCheck)) {
      state.SkipWithError("the expansion failed");
      break;
    }
  }
  ExpandCleanup();  // after the timed loop
}

void BM_ReExpand(benchmark::State& state, bool bCheck) {
  const long N = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    const bool bReady = ExpandPrepareStructure(N);
    KDNBenchSettleHeap();
    state.ResumeTiming();
    if (!bReady || !ExpandRun(N, "Current", bCheck)) {
      state.SkipWithError("the second expansion failed");
      break;
    }
  }
  ExpandCleanup();  // after the timed loop
}

// Baseline: the answer file parsed and merged into the graph, no road.
void BM_Merge(benchmark::State& state, bool bAgain) {
  const long N = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    const bool bReady = bAgain ? ExpandPrepareStructure(N) : ExpandSeedStart();
    KDNBenchSettleHeap();
    state.ResumeTiming();
    CATIDOMDocument_var spDocument = ExpandParseFile(N);
    if (!bReady || !spDocument || !ExpandMerge(spDocument, N)) {
      state.SkipWithError("the merge failed");
      break;
    }
  }
  ExpandCleanup();  // after the timed loop
}

// The check's first step: the parsed answer read into temporary nodes (and
// their links taken off, as the check does when it lets them go).
void BM_ReadTemporary(benchmark::State& state) {
  const long N = state.range(0);
  if (!ExpandSeedStart()) {
    state.SkipWithError("no start node");
    return;
  }
  CATListValCATBaseUnknown_var Known;
  Known.Append(ExpandStartNode());
  for (auto _ : state) {
    state.PauseTiming();
    CATIDOMDocument_var spDocument = ExpandParseFile(N);
    KDNBenchSettleHeap();
    state.ResumeTiming();
    CATListValCATBaseUnknown_var Objects, Relations;
    HRESULT hr = KDNXmlUtil::GetNodesFromPdmResponse(Known, spDocument, &Objects, &Relations);
    KDNErrorUtil::ForgetError(hr);
    KDNBenchUnlink(Relations);
    // The objects read and the known start node.
    const bool bOk = SUCCEEDED(hr) && Objects.Size() == N + 1 && Relations.Size() == N;
    Objects.RemoveAll();
    Relations.RemoveAll();
    state.PauseTiming();
    spDocument = NULL_var;
    state.ResumeTiming();
    if (!bOk) {
      state.SkipWithError("reading into nodes failed");
      break;
    }
  }
  ExpandCleanup();  // after the timed loop
}

// ---- timed benchmarks: predicates and filters over the merged graph ----

enum ExpandList { kListObjects = 0, kListRelations = 1, kListAll = 2, kListDuplicates = 3 };
const char* const kExpandListNames[] = {"Objects", "Relations", "All", "Duplicates"};

struct ExpandLists {
  long N = -1;
  CATListValCATBaseUnknown_var Lists[4];
};
ExpandLists g_Lists;

// The graph of the answer of size N merged, and its lists: the objects (the
// start node first), the relations, every node, every node and the objects
// again. Every other node of "All" is stamped one action newer.
bool ExpandPrepareLists(long N) {
  if (g_Lists.N == N) return true;
  if (!ExpandSeedStart()) return false;
  CATIDOMDocument_var spDocument = ExpandParseFile(N);
  if (!spDocument || !ExpandMerge(spDocument, N)) return false;
  for (long i = 0; i <= N; i++) {
    KDNIPdmNode_var spIPdmNode;
    CATBoolean bFound = FALSE;
    HRESULT hr = g_spExpandCont->GetPdmNodeByKey(("P-" + std::to_string(i)).c_str(), &spIPdmNode, &bFound);
    KDNErrorUtil::ForgetError(hr);
    if (!bFound) return false;
    g_Lists.Lists[kListObjects].Append(spIPdmNode);
  }
  for (long i = 1; i <= N; i++) {
    KDNIPdmNode_var spIPdmNode;
    CATBoolean bFound = FALSE;
    HRESULT hr = g_spExpandCont->GetPdmNodeByKey(("R-" + std::to_string(i)).c_str(), &spIPdmNode, &bFound);
    KDNErrorUtil::ForgetError(hr);
    if (!bFound) return false;
    g_Lists.Lists[kListRelations].Append(spIPdmNode);
  }
  g_Lists.Lists[kListAll] = g_Lists.Lists[kListObjects];
  g_Lists.Lists[kListAll].Append(g_Lists.Lists[kListRelations]);
  for (int i = 2; i <= g_Lists.Lists[kListAll].Size(); i += 2) {
    KDNIPdmNode_var spIPdmNode(g_Lists.Lists[kListAll][i]);
    spIPdmNode->SetActionIndex(spIPdmNode->GetActionIndex() + 1);
  }
  g_Lists.Lists[kListDuplicates] = g_Lists.Lists[kListAll];
  g_Lists.Lists[kListDuplicates].Append(g_Lists.Lists[kListObjects]);
  g_Lists.N = N;
  return true;
}

void ExpandDropLists() {
  for (auto& List : g_Lists.Lists) List.RemoveAll();
  g_Lists.N = -1;
}

// Baseline: each element cast to KDNIPdmNode and its key read.
void BM_KeyPass(benchmark::State& state, ExpandList iList) {
  const long N = state.range(0);
  if (!ExpandPrepareLists(N)) {
    state.SkipWithError("the graph could not be made");
    return;
  }
  const CATListValCATBaseUnknown_var& Nodes = g_Lists.Lists[iList];
  for (auto _ : state) {
    long Length = 0;
    for (int i = 1; i <= Nodes.Size(); i++) {
      const KDNIPdmNode_var spIPdmNode(Nodes[i]);
      if (!spIPdmNode) break;
      Length += spIPdmNode->GetPdmKey().GetLengthInChar();
    }
    benchmark::DoNotOptimize(Length);
  }
}

enum ExpandPredicate { kIsPart, kIsCatiaFile, kIsCatProduct, kIsCadStructureRel, kIsPartToPartRel };
const char* const kExpandPredicateNames[] = {"IsPartNode", "IsCatiaFileNode", "IsCatProductNode",
                                             "IsCadStructureRelationNode", "IsPartToPartRelationNode"};

// The predicate on one node; the number of TRUE answers counted.
bool ExpandAsk(ExpandPredicate iPredicate, const CATBaseUnknown_var& spNode, long& ioTrue) {
  CATBoolean bAnswer = FALSE;
  HRESULT hr = E_FAIL;
  switch (iPredicate) {
    case kIsPart:
      hr = KDNPdmGraphUtil::IsPartNode(KDNIPdmObjNode_var(spNode), &bAnswer);
      break;
    case kIsCatiaFile:
      hr = KDNPdmGraphUtil::IsCatiaFileNode(KDNIPdmObjNode_var(spNode), &bAnswer);
      break;
    case kIsCatProduct:
      hr = KDNPdmGraphUtil::IsCatProductNode(KDNIPdmObjNode_var(spNode), &bAnswer);
      break;
    case kIsCadStructureRel:
      hr = KDNPdmGraphUtil::IsCadStructureRelationNode(KDNIPdmRelNode_var(spNode), &bAnswer, FALSE);
      break;
    case kIsPartToPartRel:
      hr = KDNPdmGraphUtil::IsPartToPartRelationNode(KDNIPdmRelNode_var(spNode), &bAnswer);
      break;
  }
  KDNErrorUtil::ForgetError(hr);
  if (bAnswer) ioTrue++;
  return SUCCEEDED(hr);
}

ExpandList ExpandPredicateList(ExpandPredicate iPredicate) {
  return iPredicate == kIsCadStructureRel || iPredicate == kIsPartToPartRel ? kListRelations : kListObjects;
}

// What the predicate answers TRUE for in the graph of N (-1: not checked).
long ExpandExpectedTrue(ExpandPredicate iPredicate, long N) {
  switch (iPredicate) {
    case kIsPart:
    case kIsPartToPartRel:
      return 0;
    case kIsCatiaFile:
      return N + 1;
    case kIsCatProduct:
      return (N - 1) / kExpandFanOut + 1;  // objects with children
    case kIsCadStructureRel:
      return N;
  }
  return -1;
}

void BM_Predicate(benchmark::State& state, ExpandPredicate iPredicate) {
  const long N = state.range(0);
  if (!ExpandPrepareLists(N)) {
    state.SkipWithError("the graph could not be made");
    return;
  }
  const CATListValCATBaseUnknown_var& Nodes = g_Lists.Lists[ExpandPredicateList(iPredicate)];
  for (auto _ : state) {
    long True = 0;
    bool bOk = true;
    for (int i = 1; i <= Nodes.Size() && bOk; i++) bOk = ExpandAsk(iPredicate, Nodes[i], True);
    if (!bOk || True != ExpandExpectedTrue(iPredicate, N)) {
      state.SkipWithError("the predicate failed or answered wrongly");
      break;
    }
  }
}

enum ExpandFilter { kUnique, kNewestVersion, kNewestAction };
const char* const kExpandFilterNames[] = {"FilterForUniquePdmNodes", "FilterForNewestKdnVersion",
                                          "FilterForNewestActionIndex"};
const ExpandList kExpandFilterLists[] = {kListDuplicates, kListObjects, kListAll};

// The filter on a copy of its list; true with the expected count kept.
bool ExpandRunFilter(ExpandFilter iFilter, long N, CATListValCATBaseUnknown_var& ioList,
                     benchmark::State* pState = nullptr) {
  HRESULT hr = E_FAIL;
  long Expected = -1;
  CATListValCATBaseUnknown_var Unique;
  switch (iFilter) {
    case kUnique:
      hr = KDNPdmGraphUtil::FilterForUniquePdmNodes(ioList, &Unique, TRUE);
      Expected = 2 * N + 1;
      break;
    case kNewestVersion:
      hr = KDNPdmGraphUtil::FilterForNewestKdnVersion(&ioList, nullptr);
      // Of each file object F-k (objects 4k..4k+3) the one of version 4.
      Expected = (N + 1) / kVersionsPerFile;
      if ((N + 1) % kVersionsPerFile) Expected++;
      break;
    case kNewestAction:
      hr = KDNPdmGraphUtil::FilterForNewestActionIndex(&ioList);
      Expected = (2 * N + 1) / 2;
      break;
  }
  KDNErrorUtil::ForgetError(hr);
  const long Kept = iFilter == kUnique ? Unique.Size() : ioList.Size();
  if (pState) pState->PauseTiming();
  Unique.RemoveAll();
  if (pState) pState->ResumeTiming();
  return hr == S_OK && Kept == Expected;
}

void BM_Filter(benchmark::State& state, ExpandFilter iFilter) {
  const long N = state.range(0);
  if (!ExpandPrepareLists(N)) {
    state.SkipWithError("the graph could not be made");
    return;
  }
  const CATListValCATBaseUnknown_var& Source = g_Lists.Lists[kExpandFilterLists[iFilter]];
  for (auto _ : state) {
    state.PauseTiming();
    CATListValCATBaseUnknown_var List = Source;
    state.ResumeTiming();
    const bool bOk = ExpandRunFilter(iFilter, N, List, &state);
    state.PauseTiming();
    List.RemoveAll();
    state.ResumeTiming();
    if (!bOk) {
      state.SkipWithError("the filter failed or kept a wrong count");
      break;
    }
  }
}

// ---- the summary ----

// The shared report, keeping also the CPU time of the process (all its
// threads, the in-process peer's included) of every benchmark: on a shared
// machine steadier than the wall time, which the summary would otherwise
// divide.
class ExpandTimesReporter : public KDNBenchTimesReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      // Kept under "<name>/<size>", without what the measurement and the
      // repetitions add to the run's name.
      const std::string Name = r.run_name.function_name + "/" + r.run_name.args;
      if (r.run_type == Run::RT_Aggregate) {
        if (r.aggregate_name == "mean") cpuTimes[Name] = r.GetAdjustedCPUTime();
      } else if (r.iterations > 0 && !cpuTimes.count(Name)) {
        cpuTimes[Name] = r.GetAdjustedCPUTime();
      }
    }
    KDNBenchTimesReporter::ReportRuns(runs);
  }
  // -1 when the benchmark did not run.
  double Cpu(const std::string& iName) const {
    auto it = cpuTimes.find(iName);
    return it == cpuTimes.end() ? -1 : it->second;
  }
  std::map<std::string, double> cpuTimes;
};

std::vector<KDNBenchEntry> g_ExpandEntries;

// Measured in the CPU time of the process.
template <class... Args>
benchmark::internal::Benchmark* RegisterExpand(const std::string& iTitle, const std::string& iName,
                                               void (*iFunction)(benchmark::State&, Args...), Args... iArgs) {
  return KDNBenchRegister(kExpandSizes, g_ExpandEntries, iTitle, iName, iFunction, iArgs...)->MeasureProcessCPUTime();
}

// The passes over the graph's nodes are short and bound by the memory of
// scattered nodes: their mean of three repetitions stands for them.
const int kPassRepetitions = 3;

void RegisterExpandBenchmarks() {
  // The expansions first, then the graph of the lists is made once per size.
  RegisterExpand("merge (baseline)", "Merge", &BM_Merge, false);
  RegisterExpand("read into temporary nodes", "ReadTemporary", &BM_ReadTemporary);
  RegisterExpand("expansion, check off", "ExpandCheckOff", &BM_Expand, false);
  RegisterExpand("expansion, check on", "ExpandCheckOn", &BM_Expand, true);
  RegisterExpand("re-merge (baseline)", "ReMerge", &BM_Merge, true);
  RegisterExpand("re-expansion, check off", "ReExpandCheckOff", &BM_ReExpand, false);
  RegisterExpand("re-expansion, check on", "ReExpandCheckOn", &BM_ReExpand, true);
  for (ExpandList List : {kListObjects, kListRelations, kListAll, kListDuplicates})
    RegisterExpand(std::string("key pass, ") + kExpandListNames[List], std::string("Keys") + kExpandListNames[List],
                   &BM_KeyPass, List)
        ->Repetitions(kPassRepetitions);
  for (ExpandPredicate Predicate : {kIsPart, kIsCatiaFile, kIsCatProduct, kIsCadStructureRel, kIsPartToPartRel})
    RegisterExpand(kExpandPredicateNames[Predicate], kExpandPredicateNames[Predicate], &BM_Predicate, Predicate)
        ->Repetitions(kPassRepetitions);
  for (ExpandFilter Filter : {kUnique, kNewestVersion, kNewestAction})
    RegisterExpand(kExpandFilterNames[Filter], kExpandFilterNames[Filter], &BM_Filter, Filter)
        ->Repetitions(kPassRepetitions);
}

void PrintRatioRow(const ExpandTimesReporter& iReporter, const std::string& iTitle, const std::string& iName,
                   const std::string& iBaseline, const char* iGoal = "") {
  std::printf("%-52s", iTitle.c_str());
  bool bOverGoal = false;
  for (long Size : kExpandSizes) {
    const std::string Suffix = "/" + std::to_string(Size);
    const double Time = iReporter.Cpu(iName + Suffix), Base = iReporter.Cpu(iBaseline + Suffix);
    if (Time > 0 && Base > 0) {
      std::printf(" %9.2f", Time / Base);
      if (*iGoal && Time / Base > std::atof(iGoal)) bOverGoal = true;
    } else {
      std::printf(" %9s", "-");
    }
  }
  std::printf("%s\n", bOverGoal ? (std::string("  <-- above ") + iGoal).c_str() : "");
}

void PrintExpandSummary(const ExpandTimesReporter& iReporter) {
  std::printf("\n(every figure below from the CPU time of the process, the in-process peer's included)\n");
  std::printf("\n%-52s %9s %9s %9s\n", "the expand-mode check (goal: at most 1.5)", "1000", "10000", "50000");
  PrintRatioRow(iReporter, "check on / check off, first expansion", "ExpandCheckOn", "ExpandCheckOff", "1.5");
  PrintRatioRow(iReporter, "check on / check off, again in another mode", "ReExpandCheckOn", "ReExpandCheckOff", "1.5");
  PrintRatioRow(iReporter, "temporary nodes / check off (the check's read)", "ReadTemporary", "ExpandCheckOff");

  std::printf("\n%-52s %9s %9s %9s\n", "against the baseline (same run)", "1000", "10000", "50000");
  std::printf(
      "(expansions: the answer file parsed and merged into the same graph without the road, KDNXmlUtil::"
      "GetDomDocument\n and the container's UpdatePdmGraph; predicates and filters: a pass over the same list "
      "casting each\n element to KDNIPdmNode and reading its key)\n");
  PrintRatioRow(iReporter, "expansion, check off / merge", "ExpandCheckOff", "Merge");
  PrintRatioRow(iReporter, "expansion, check on / merge", "ExpandCheckOn", "Merge");
  PrintRatioRow(iReporter, "read into temporary nodes / merge", "ReadTemporary", "Merge");
  PrintRatioRow(iReporter, "re-expansion, check off / re-merge", "ReExpandCheckOff", "ReMerge");
  PrintRatioRow(iReporter, "re-expansion, check on / re-merge", "ReExpandCheckOn", "ReMerge");
  for (ExpandPredicate Predicate : {kIsPart, kIsCatiaFile, kIsCatProduct, kIsCadStructureRel, kIsPartToPartRel}) {
    const ExpandList List = ExpandPredicateList(Predicate);
    PrintRatioRow(iReporter, std::string(kExpandPredicateNames[Predicate]) + " / key pass (" + kExpandListNames[List] +
                                 ")",
                  kExpandPredicateNames[Predicate], std::string("Keys") + kExpandListNames[List]);
  }
  for (ExpandFilter Filter : {kUnique, kNewestVersion, kNewestAction}) {
    const ExpandList List = kExpandFilterLists[Filter];
    PrintRatioRow(iReporter, std::string(kExpandFilterNames[Filter]) + " / key pass (" + kExpandListNames[List] + ")",
                  kExpandFilterNames[Filter], std::string("Keys") + kExpandListNames[List]);
  }

  KDNBenchPrintGrowth(g_ExpandEntries, [&](const std::string& iName) { return iReporter.Cpu(iName); }, 52, 9, 3);
}

// ---- memory ----

// The growth of the peak resident set of one expansion of N (the start node
// seeded before), with or without the check, in a child process; -1 when not
// measured.
long ExpandPeakGrowthKiB(long N, bool bCheck) {
  if (!ExpandSeedStart() || !ExpandCanAnswer(N)) return -1;
  const long Peak = KDNBenchMeasureInChild([&]() -> long long {
                      ExpandRun(N, "", bCheck);
                      return 0;
                    }).iPeakKiB;
  ExpandCleanup();
  return Peak;
}

std::string MeasureExpandMemory() {
  std::string Text = "\npeak memory of one expansion (growth of the resident set, each in a child process; MiB)\n";
  char Line[200];
  for (long Size : kExpandSizes) {
    const long Off = ExpandPeakGrowthKiB(Size, false), On = ExpandPeakGrowthKiB(Size, true);
    std::snprintf(Line, sizeof Line, "  %6ld: check off %7.1f, check on %7.1f, ratio %.2f\n", Size, Off / 1024.0,
                  On / 1024.0, Off > 0 ? static_cast<double>(On) / Off : 0.0);
    Text += Line;
  }
  return Text;
}

// ---- set-up ----

bool InstallExpandFolders() {
  std::string Template = KDNBenchTempRoot() + "/kdn-expand-bench-XXXXXX";
  if (!::mkdtemp(Template.data())) return false;
  g_ExpandFolder = Template;
  std::error_code Error;
  for (const char* pcName : {"peer/responses", "peer/files", "bin", "xmap"})
    std::filesystem::create_directories(g_ExpandFolder + "/" + pcName, Error);
  // The programs the schema names; run in-process, so only their names count.
  for (const char* pcName : {KDNPdmPeer::SoapClientProgramName, KDNPdmPeer::FileClientProgramName}) {
    const std::string Path = g_ExpandFolder + "/bin/" + pcName;
    ExpandWriteFile(Path, "");
    std::filesystem::permissions(Path, std::filesystem::perms::owner_all, Error);
  }
  setenv("KDN_BENCH_SOAP_CLIENT", (g_ExpandFolder + "/bin/" + KDNPdmPeer::SoapClientProgramName).c_str(), 1);
  setenv("KDN_BENCH_FILE_CLIENT", (g_ExpandFolder + "/bin/" + KDNPdmPeer::FileClientProgramName).c_str(), 1);
  setenv(KDNPdmPeer::PeerFolderVariable, PeerFolder().c_str(), 1);
  return !Error;
}

bool InstallExpandSchema() {
  const std::string Schema = g_ExpandFolder + "/KDNSchema.xml";
  const bool bWritten = ExpandWriteFile(
      Schema,
      KDNBenchSchemaText(
          XmapFolder(), "<sessionSettings/>",
          "<partClasses baseClassName=\"Part\">"
          "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
          "<partClassName name=\"Component\" canHaveSubParts=\"false\"/></partClasses>"
          "<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_A\"/>"
          "<object name=\"Component\" displayName=\"Component\" icon=\"I_C\"/>"
          "<object name=\"CATProduct\" displayName=\"CATProduct\" icon=\"I_P\"/>"
          "<object name=\"CATPart\" displayName=\"CATPart\" icon=\"I_T\"/>"
          "<relation name=\"CAD Structure\" displayName=\"CAD Structure\" icon=\"I_S\" createAllowed=\"true\" "
          "expandAllowed=\"true\"><leftObject name=\"CATProduct\"/><rightObject name=\"CATPart\"/>"
          "<leftToRightRelationship name=\"Children\"/><rightToLeftRelationship name=\"Where Used\"/></relation>"
          "<relation name=\"CAD Structure\" displayName=\"CAD Structure (current)\" icon=\"I_S\" createAllowed=\"true\" "
          "expandAllowed=\"true\" info=\"Current\"><leftObject name=\"CATProduct\"/><rightObject name=\"CATPart\"/>"
          "<leftToRightRelationship name=\"Children\"/><rightToLeftRelationship name=\"Where Used\"/></relation>"
          "<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_B\" createAllowed=\"true\" "
          "expandAllowed=\"true\"><leftObject name=\"Assembly\"/><rightObject name=\"Component\"/>"
          "<leftToRightRelationship name=\"Sub Parts\"/></relation>"));
  return bWritten && KDNBenchLoadSchema(Schema);
}

// A logged-in session of CATIA files (no BOM part structure).
bool InstallExpandSession() {
  const char* const pcLoginXml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request customization=\"Std\">\n<function name=\"login\">"
      "<o><a name=\"User\">bench</a><a name=\"Password\">bench-pw</a><a name=\"LoginDatabase\">DB1</a></o>"
      "</function></request>";
  HRESULT hr = KDNPdmSessionUtil::SetSessionLoginInformation("bench", "bench-pw", pcLoginXml, "Aras", "DB1");
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) return false;
  std::string Session = "<o type=\"KdnSessionInformation\">";
  for (const auto& Attr : std::vector<std::pair<const char*, const char*>>{{"CatiaDocStructRelType", "CAD Structure"},
                                                                           {"CadDocStructMainClass", "CAD Structure"},
                                                                           {"CATProductType", "CATProduct"},
                                                                           {"CATPartType", "CATPart"},
                                                                           {"CATDrawingType", "CATDrawing"},
                                                                           {"BomPartStructRelType", "Part BOM"},
                                                                           {"catiaPartNumberAttribute", "item_number"}})
    Session += std::string("<a name=\"") + Attr.first + "\">" + Attr.second + "</a>";
  CATIDOMDocument_var spSession = KDNBenchParse(Session + "</o>");
  hr = KDNPdmSessionUtil::SetPdmSessionInfoNode(KDNBenchRoot(spSession));
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr);
}

// The KdnInfo entry of the registered node ("" when none).
std::string ExpandEntryOf(const char* iKey, const char* iEntry) {
  KDNIPdmNode_var spIPdmNode;
  CATBoolean bFound = FALSE;
  HRESULT hr = g_spExpandCont->GetPdmNodeByKey(iKey, &spIPdmNode, &bFound);
  KDNErrorUtil::ForgetError(hr);
  if (!bFound || !spIPdmNode) return "";
  CATUnicodeString usValue;
  CATBoolean bExists = FALSE;
  hr = spIPdmNode->GetKdnInfoAttr(iEntry, &usValue, FALSE, &bExists, TRUE);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) && bExists ? usValue.ConvertToStdString() : "";
}

// A small run of every case, checked: the set-up works and the results are
// what the timed runs take them to be.
std::string CheckExpand() {
  const long N = kExpandSizes[0];
  const int iLiveAtStart = KDNBenchLiveNodes();
  // The public road: a multi-level record of the relation, check on.
  if (!ExpandSeedStart() || !ExpandCanAnswer(N)) return "seeding the start node";
  KDNSchemaRelation* pRelation = nullptr;
  HRESULT hr = KDNSchemaUtil::GetSchemaRelationPtr("CAD Structure", &pRelation, "");
  KDNErrorUtil::ForgetError(hr);
  if (!pRelation) return "the schema relation";
  CATListValCATBaseUnknown_var Relations, Objects;
  hr = KDNExpandUtil::ExpandRelationOnNode(ExpandStartNode(), KDNExpDlgRelExpandInfo(pRelation, TRUE, TRUE, FALSE,
                                                                                     FALSE, FALSE, 0, FALSE),
                                           &Relations, &Objects, TRUE);
  KDNErrorUtil::ForgetError(hr);
  if (hr != S_OK || Relations.Size() != N || Objects.Size() != N) return "ExpandRelationOnNode";
  Relations.RemoveAll();
  Objects.RemoveAll();
  if (ExpandEntryOf("R-7", "KdnExpandMode") != "AsSaved") return "the check recorded no mode";
  if (!ExpandRun(N, "Current", true) || ExpandEntryOf("R-7", "KdnExpandMode") != "Current")
    return "the second expansion";
  if (!ExpandSeedStart() || !ExpandRun(N, "", false) || ExpandEntryOf("R-7", "KdnExpandMode") != "")
    return "the expansion without check";
  if (!ExpandPrepareStructure(N)) return "the expansion with check";
  CATIDOMDocument_var spDocument = ExpandParseFile(N);
  if (!ExpandMerge(spDocument, N)) return "the re-merge";
  spDocument = NULL_var;
  // Predicates and filters.
  if (!ExpandPrepareLists(N)) return "the lists";
  for (ExpandPredicate Predicate : {kIsPart, kIsCatiaFile, kIsCatProduct, kIsCadStructureRel, kIsPartToPartRel}) {
    const CATListValCATBaseUnknown_var& Nodes = g_Lists.Lists[ExpandPredicateList(Predicate)];
    long True = 0;
    for (int i = 1; i <= Nodes.Size(); i++)
      if (!ExpandAsk(Predicate, Nodes[i], True)) return kExpandPredicateNames[Predicate];
    if (True != ExpandExpectedTrue(Predicate, N))
      return std::string(kExpandPredicateNames[Predicate]) + " answered TRUE " + std::to_string(True) + " times";
  }
  for (ExpandFilter Filter : {kUnique, kNewestVersion, kNewestAction}) {
    CATListValCATBaseUnknown_var List = g_Lists.Lists[kExpandFilterLists[Filter]];
    if (!ExpandRunFilter(Filter, N, List)) return kExpandFilterNames[Filter];
  }
  ExpandCleanup();
  if (KDNBenchLiveNodes() != iLiveAtStart)
    return std::to_string(KDNBenchLiveNodes() - iLiveAtStart) + " nodes outlive the clean-up";
  return "";
}

bool SetUpExpandBenchmarks(const char* iArgv0) {
  if (!InstallExpandFolders()) {
    std::fprintf(stderr, "%s: no temporary folder\n", iArgv0);
    return false;
  }
  KDNSystemCallTestAccess::Install(&g_Peer);
  if (!InstallExpandSchema() || !InstallExpandSession()) {
    std::fprintf(stderr, "%s: the schema or the session does not load\n", iArgv0);
    return false;
  }
  if (!KDNBenchInstallGraphContainer(g_spExpandCont)) {
    std::fprintf(stderr, "%s: no container \"KDNPdmNodeCont\"\n", iArgv0);
    return false;
  }
  for (long Size : kExpandSizes)
    if (!ExpandWriteFile(AnswerFile(Size), ExpandAnswer(Size))) {
      std::fprintf(stderr, "%s: cannot write the answers\n", iArgv0);
      return false;
    }
  const std::string Failure = CheckExpand();
  if (!Failure.empty()) {
    std::fprintf(stderr, "%s: %s fails on a structure of %ld objects\n", iArgv0, Failure.c_str(), kExpandSizes[0]);
    return false;
  }
  return true;
}

// See KDNReadingBenchmarks.cpp: the heap keeps what it has, and is grown to
// what the largest expansion needs before the timed runs.
void KeepAndGrowTheExpandHeap() {
  KDNBenchKeepTheHeap();
  ExpandPrepareStructure(kExpandSizes[2]);
  ExpandCleanup();
}

void TearDownExpandBenchmarks() {
  ExpandDropLists();
  if (!!g_spExpandCont) ExpandCleanup();
  KDNSystemCallTestAccess::Install(nullptr);
  KDNBenchRemoveGraphContainer(g_spExpandCont, g_ExpandFolder);
  KDNPdmSessionUtil::ClearSessionLoginInformation();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!SetUpExpandBenchmarks(argv[0])) {
    TearDownExpandBenchmarks();
    return 1;
  }
  RegisterExpandBenchmarks();
  // KDN_BENCH_NO_MEMORY: timings only; KDN_BENCH_PROFILE: also without
  // growing the heap first (for a profiler, at a small size).
  const bool bProfile = std::getenv("KDN_BENCH_PROFILE") != nullptr;
  const std::string Memory =
      bProfile || std::getenv("KDN_BENCH_NO_MEMORY") ? std::string() : MeasureExpandMemory();
  if (!bProfile) KeepAndGrowTheExpandHeap();
  ExpandTimesReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintExpandSummary(Reporter);
  std::printf("%s", Memory.c_str());
  TearDownExpandBenchmarks();
  benchmark::Shutdown();
  return 0;
}
