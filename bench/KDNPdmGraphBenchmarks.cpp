// Measurements of the session's PDM node container ("KDNPdmNodeCont", made
// by name and installed as the session's container) at 1,000, 10,000 and
// 50,000 object nodes, each response carrying as many relations:
//  - first merge (UpdatePdmGraph, element form, nodes registered) of a
//    response in three shapes: one part with N children (a star), a balanced
//    tree (fan-out 8) and a chain;
//  - re-merge of the same response text (a second parse of it) into the
//    graph the first merge made: every node replaced;
//  - a supersede-heavy merge: every object but the root comes again as a new
//    generation under a new key ("KdnSupersedes" naming the old one), so that
//    every relation moves to the new generation;
//  - a deletion merge: a response of N/10 "objectToDelete" entries (leaves
//    of the tree, each with its relation);
//  - 10 part-number look-ups (GetPdmPartByPartNumber) in the merged graph
//    (each one a pass over the graph, so per size linear);
//  - ToXml of the merged graph, and its restore (UpdatePdmGraph of the saved
//    text under "pdmnodecont") into an empty container;
//  - Cleanup of the merged graph; the live object and relation components
//    are checked to be back at their count before the merge (untimed).
// The baseline, measured in the same run: reading the same parsed response
// into nodes with the response-node reader (KDNXmlUtil::GetNodesFromPdmResponse:
// every object and relation made, keyed, bound to its element and schema,
// each relation linked to its ends; nothing registered; the links taken off
// again untimed). Parsing is timed in neither. After the runs the program prints, per shape and size, merge time
// / reading time (goal at 50,000: at most 2), the growth t(50,000) /
// t(10,000) of every operation (linear: 5; goal: below 6) and the peak
// memory of merging and of reading, each measured in a child process.
// Nothing here is a test: the figures are printed, never judged.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "KDNGlobVarsUtil.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmRelNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStubGlobal.h"
#include "KDNXmlUtil.h"

namespace {

const long kGraphSizes[] = {1000, 10000, 50000};
const long kGraphFanOut = 8;
const int kGraphLookups = 10;

enum GraphShape { kGraphStar = 0, kGraphTree = 1, kGraphChain = 2 };
const char* const kGraphShapeNames[] = {"Star", "Tree", "Chain"};

KDNIPdmNodeCont_var g_spGraphCont;
std::string g_GraphFolder;

// The parent of object i (1..N); object 0 is the root.
long GraphParentOf(GraphShape iShape, long i) {
  switch (iShape) {
    case kGraphStar:
      return 0;
    case kGraphTree:
      return (i - 1) / kGraphFanOut;
    case kGraphChain:
      return i - 1;
  }
  return 0;
}

// Objects P-0..P-N ("Assembly", part number "N-<i>", a configuration id of
// its own) and relations R-1..R-N ("Part BOM", parent to child; the ends
// named both by the schema's relationship attributes, which the graph update
// reads, and by "Left"/"Right", which the response-node reader reads).
std::string GraphObjectXml(const std::string& iKey, long i, const std::string& iInfo = "") {
  return "<o>" + KDNBenchAttr("id", iKey) + KDNBenchAttr("itemtype", "Assembly") +
         KDNBenchAttr("item_number", "N-" + std::to_string(i)) + KDNBenchAttr("name", "Part " + std::to_string(i)) +
         "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"KdnConfigId\">CFG-" + std::to_string(i) +
         "</v>" + iInfo + "</a></o>";
}

std::string GraphResponse(GraphShape iShape, long N) {
  std::string Text = "<response><function name=\"expand\">";
  for (long i = 0; i <= N; i++) Text += GraphObjectXml("P-" + std::to_string(i), i);
  for (long i = 1; i <= N; i++) {
    const std::string Left = "P-" + std::to_string(GraphParentOf(iShape, i)), Right = "P-" + std::to_string(i);
    Text += "<r>" + KDNBenchAttr("id", "R-" + std::to_string(i)) + KDNBenchAttr("reltype", "Part BOM") +
            KDNBenchAttr("itemtype", "Part BOM") + KDNBenchAttr("source_id", Left) + KDNBenchAttr("related_id", Right) +
            KDNBenchAttr("Left", Left) + KDNBenchAttr("Right", Right) + "</r>";
  }
  return Text + "</function></response>";
}

// Every object but the root again, under the key S-<i>, superseding P-<i>.
std::string GraphSupersedeResponse(long N) {
  std::string Text = "<response><function name=\"update\">";
  for (long i = 1; i <= N; i++)
    Text += GraphObjectXml("S-" + std::to_string(i), i, "<v name=\"KdnSupersedes\">P-" + std::to_string(i) + "</v>");
  return Text + "</function></response>";
}

// The last N/10 objects: leaves of the tree, each with one relation.
long GraphDeletedCount(long N) { return N / 10; }
std::string GraphDeletionResponse(long N) {
  std::string Text = "<response><function name=\"delete\">";
  for (long i = N - GraphDeletedCount(N) + 1; i <= N; i++)
    Text += "<objectToDelete>P-" + std::to_string(i) + "</objectToDelete>";
  return Text + "</function></response>";
}

struct GraphTexts {
  std::string Shapes[3];
  std::string Supersede, Deletion;
};
std::map<long, GraphTexts> g_GraphTexts;

bool GraphCleanup() {
  HRESULT hr = g_spGraphCont->Cleanup();
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr);
}

// Merges the root element's "function" (or iList) list; true with the
// expected numbers of objects and relations read (-1: not checked).
bool GraphMerge(const CATIDOMElement_var& spRoot, long iObjects, long iRelations, const char* iList = "function") {
  CATListValCATBaseUnknown_var Objects, Relations;
  HRESULT hr = g_spGraphCont->UpdatePdmGraph(spRoot, &Objects, &Relations, iList, FALSE, TRUE);
  KDNErrorUtil::ForgetError(hr);
  return hr == S_OK && (iObjects < 0 || Objects.Size() == iObjects) &&
         (iRelations < 0 || Relations.Size() == iRelations);
}

// Reads the response into nodes; with a state, the unlinking afterwards is
// untimed.
bool GraphRead(const CATIDOMDocument_var& spDocument, long N, benchmark::State* pState = nullptr) {
  CATListValCATBaseUnknown_var Known, Objects, Relations;
  HRESULT hr = KDNXmlUtil::GetNodesFromPdmResponse(Known, spDocument, &Objects, &Relations);
  KDNErrorUtil::ForgetError(hr);
  const bool bOk = SUCCEEDED(hr) && Objects.Size() == N + 1 && Relations.Size() == N;
  if (pState) pState->PauseTiming();
  KDNBenchUnlink(Relations);
  KDNBenchUnlink(Objects);
  Objects.RemoveAll();
  Relations.RemoveAll();
  if (pState) pState->ResumeTiming();
  return bOk;
}

long GraphRegisteredCount() {
  CATListValCATBaseUnknown_var All;
  HRESULT hr = g_spGraphCont->GetAllPdmNodes(&All);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) ? All.Size() : -1;
}

// The container emptied and the first merge of the shape made (untimed
// preparation of the operations on a merged graph).
bool GraphPrepare(GraphShape iShape, long N) {
  if (!GraphCleanup()) return false;
  CATIDOMDocument_var spDocument = KDNBenchParse(g_GraphTexts[N].Shapes[iShape]);
  return !!spDocument && GraphMerge(KDNBenchRoot(spDocument), N + 1, N);
}

// ---- timed benchmarks ----

void BM_GraphRead(benchmark::State& state, GraphShape iShape) {
  const long N = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    CATIDOMDocument_var spDocument = KDNBenchParse(g_GraphTexts[N].Shapes[iShape]);
    KDNBenchSettleHeap();
    state.ResumeTiming();
    const bool bOk = GraphRead(spDocument, N, &state);
    state.PauseTiming();
    spDocument = NULL_var;
    state.ResumeTiming();
    if (!bOk) {
      state.SkipWithError("reading into nodes failed");
      break;
    }
  }
}

void BM_GraphFirstMerge(benchmark::State& state, GraphShape iShape) {
  const long N = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    const bool bClean = GraphCleanup();
    CATIDOMDocument_var spDocument = KDNBenchParse(g_GraphTexts[N].Shapes[iShape]);
    CATIDOMElement_var spRoot = KDNBenchRoot(spDocument);
    KDNBenchSettleHeap();
    state.ResumeTiming();
    const bool bOk = bClean && GraphMerge(spRoot, N + 1, N);
    if (!bOk) {
      state.SkipWithError("the first merge failed");
      break;
    }
  }
  GraphCleanup();  // after the timed loop
}

void BM_GraphReMerge(benchmark::State& state) {
  const long N = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    const bool bReady = GraphPrepare(kGraphTree, N);
    CATIDOMDocument_var spAgain = KDNBenchParse(g_GraphTexts[N].Shapes[kGraphTree]);
    CATIDOMElement_var spRoot = KDNBenchRoot(spAgain);
    KDNBenchSettleHeap();
    state.ResumeTiming();
    const bool bOk = bReady && GraphMerge(spRoot, N + 1, N);
    if (!bOk) {
      state.SkipWithError("the re-merge failed");
      break;
    }
  }
  GraphCleanup();  // after the timed loop
}

void BM_GraphSupersede(benchmark::State& state) {
  const long N = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    const bool bReady = GraphPrepare(kGraphTree, N);
    CATIDOMDocument_var spNew = KDNBenchParse(g_GraphTexts[N].Supersede);
    CATIDOMElement_var spRoot = KDNBenchRoot(spNew);
    KDNBenchSettleHeap();
    state.ResumeTiming();
    const bool bOk = bReady && GraphMerge(spRoot, N, 0);
    if (!bOk) {
      state.SkipWithError("the supersede merge failed");
      break;
    }
  }
  GraphCleanup();  // after the timed loop
}

void BM_GraphDeletion(benchmark::State& state) {
  const long N = state.range(0);
  const long Deleted = GraphDeletedCount(N);
  for (auto _ : state) {
    state.PauseTiming();
    const bool bReady = GraphPrepare(kGraphTree, N);
    CATIDOMDocument_var spDeletions = KDNBenchParse(g_GraphTexts[N].Deletion);
    CATIDOMElement_var spRoot = KDNBenchRoot(spDeletions);
    KDNBenchSettleHeap();
    state.ResumeTiming();
    bool bOk = bReady && GraphMerge(spRoot, 0, 0);
    state.PauseTiming();
    // Each deleted leaf takes the relation to its parent with it.
    bOk = bOk && GraphRegisteredCount() == 2 * N + 1 - 2 * Deleted;
    state.ResumeTiming();
    if (!bOk) {
      state.SkipWithError("the deletion merge failed");
      break;
    }
  }
  GraphCleanup();  // after the timed loop
}

void BM_GraphPartNumberLookups(benchmark::State& state) {
  const long N = state.range(0);
  std::vector<CATUnicodeString> Numbers, Keys;
  for (int k = 0; k < kGraphLookups; k++) {
    const long i = k * N / kGraphLookups + 1;
    Numbers.push_back(("N-" + std::to_string(i)).c_str());
    Keys.push_back(("P-" + std::to_string(i)).c_str());
  }
  if (!GraphPrepare(kGraphTree, N)) {
    state.SkipWithError("the merge failed");
    return;
  }
  for (auto _ : state) {
    bool bOk = true;
    for (size_t k = 0; k < Numbers.size() && bOk; k++) {
      KDNIPdmNode_var spPart;
      HRESULT hr = g_spGraphCont->GetPdmPartByPartNumber(Numbers[k], &spPart, "");
      KDNErrorUtil::ForgetError(hr);
      bOk = hr == S_OK && !!spPart && spPart->GetPdmKey() == Keys[k];
    }
    if (!bOk) {
      state.SkipWithError("a part-number look-up failed");
      break;
    }
  }
  GraphCleanup();  // after the timed loop
}

void BM_GraphToXml(benchmark::State& state) {
  const long N = state.range(0);
  if (!GraphPrepare(kGraphTree, N)) {
    state.SkipWithError("the merge failed");
    return;
  }
  for (auto _ : state) {
    CATUnicodeString usXml;
    HRESULT hr = g_spGraphCont->ToXml(&usXml);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || usXml.GetLengthInChar() == 0) {
      state.SkipWithError("ToXml failed");
      break;
    }
    benchmark::DoNotOptimize(usXml.GetLengthInChar());
  }
  GraphCleanup();  // after the timed loop
}

// The saved text of the merged tree of N objects.
std::string GraphSavedText(long N) {
  CATUnicodeString usXml;
  if (!GraphPrepare(kGraphTree, N)) return "";
  HRESULT hr = g_spGraphCont->ToXml(&usXml);
  KDNErrorUtil::ForgetError(hr);
  GraphCleanup();
  if (FAILED(hr)) return "";
  return "<pdmsession><pdmnodecont>" + usXml.ConvertToStdString() + "</pdmnodecont></pdmsession>";
}

void BM_GraphRestore(benchmark::State& state) {
  const long N = state.range(0);
  const std::string Saved = GraphSavedText(N);
  for (auto _ : state) {
    state.PauseTiming();
    const bool bClean = GraphCleanup();
    CATIDOMDocument_var spSaved = KDNBenchParse(Saved);
    CATIDOMElement_var spRoot = KDNBenchRoot(spSaved);
    KDNBenchSettleHeap();
    state.ResumeTiming();
    const bool bOk = bClean && !Saved.empty() && GraphMerge(spRoot, N + 1, N, "pdmnodecont");
    if (!bOk) {
      state.SkipWithError("the restore failed");
      break;
    }
  }
  GraphCleanup();  // after the timed loop
}

void BM_GraphCleanup(benchmark::State& state) {
  const long N = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    const int iLiveBefore = KDNBenchLiveNodes();
    const bool bReady = GraphPrepare(kGraphTree, N);
    KDNBenchSettleHeap();
    state.ResumeTiming();
    const bool bClean = GraphCleanup();
    state.PauseTiming();
    const bool bOk = bReady && bClean && KDNBenchLiveNodes() == iLiveBefore;
    state.ResumeTiming();
    if (!bOk) {
      state.SkipWithError("nodes outlive the clean-up");
      break;
    }
  }
}

// ---- the summary ----

std::vector<KDNBenchEntry> g_GraphEntries;

template <class... Args>
void RegisterGraph(const std::string& iTitle, const std::string& iName, void (*iFunction)(benchmark::State&, Args...),
                   Args... iArgs) {
  KDNBenchRegister(kGraphSizes, g_GraphEntries, iTitle, iName, iFunction, iArgs...);
}

void RegisterGraphBenchmarks() {
  for (GraphShape Shape : {kGraphStar, kGraphTree, kGraphChain}) {
    const std::string Name = kGraphShapeNames[Shape];
    RegisterGraph("reading into nodes, " + Name, "Read" + Name, &BM_GraphRead, Shape);
    RegisterGraph("first merge, " + Name, "FirstMerge" + Name, &BM_GraphFirstMerge, Shape);
  }
  RegisterGraph("re-merge (tree)", "ReMerge", &BM_GraphReMerge);
  RegisterGraph("supersede-heavy merge (tree)", "Supersede", &BM_GraphSupersede);
  RegisterGraph("deletion merge, N/10 (tree)", "Deletion", &BM_GraphDeletion);
  RegisterGraph("10 part-number look-ups", "PartNumberLookups", &BM_GraphPartNumberLookups);
  RegisterGraph("ToXml (tree)", "ToXml", &BM_GraphToXml);
  RegisterGraph("restore of the saved text", "Restore", &BM_GraphRestore);
  RegisterGraph("clean-up (tree)", "Cleanup", &BM_GraphCleanup);
}

void PrintGraphRatios(const KDNBenchTimesReporter& iReporter) {
  std::printf(
      "\nfirst merge / reading the same response into nodes, same run (baseline: KDNXmlUtil::"
      "GetNodesFromPdmResponse\nover the parsed response: every node made, keyed, bound, relations linked, nothing "
      "registered;\nparsing timed in neither; goal at 50000: at most 2)\n");
  std::printf("%-30s %10s %10s %10s\n", "", "1000", "10000", "50000");
  for (GraphShape Shape : {kGraphStar, kGraphTree, kGraphChain}) {
    const std::string Name = kGraphShapeNames[Shape];
    std::printf("%-30s", ("merge / read, " + Name).c_str());
    for (long Size : kGraphSizes) {
      const std::string Suffix = "/" + std::to_string(Size);
      const double Merge = iReporter.Time("FirstMerge" + Name + Suffix), Read = iReporter.Time("Read" + Name + Suffix);
      if (Merge > 0 && Read > 0)
        std::printf(" %10.2f", Merge / Read);
      else
        std::printf(" %10s", "-");
    }
    std::printf("\n");
  }
  KDNBenchPrintGrowth(g_GraphEntries, [&](const std::string& iName) { return iReporter.Time(iName); }, 30, 10, 2);
}

// ---- memory ----

// The growth of the peak resident set while iWork runs, in KiB, measured in
// a child process of its own; -1 when not measured.
long GraphPeakGrowthKiB(const std::function<void()>& iWork) {
  return KDNBenchMeasureInChild([&]() -> long long {
           iWork();
           return 0;
         })
      .iPeakKiB;
}

std::string MeasureGraphMemory() {
  std::string Text =
      "\npeak memory (growth of the resident set, each in a child process, the response parsed beforehand; MiB)\n";
  char Line[240];
  for (long Size : kGraphSizes) {
    CATIDOMDocument_var spDocument = KDNBenchParse(g_GraphTexts[Size].Shapes[kGraphTree]);
    const long Merge = GraphPeakGrowthKiB([&] { GraphMerge(KDNBenchRoot(spDocument), -1, -1); });
    const long Read = GraphPeakGrowthKiB([&] { GraphRead(spDocument, Size); });
    std::snprintf(Line, sizeof Line, "  tree %6ld: first merge %7.1f, reading into nodes %7.1f, ratio %.2f\n", Size,
                  Merge / 1024.0, Read / 1024.0, Read > 0 ? static_cast<double>(Merge) / Read : 0.0);
    Text += Line;
  }
  return Text;
}

// ---- set-up ----

bool InstallGraphSchema() {
  g_GraphFolder = KDNBenchTempRoot() + "/kdn-pdmgraph-bench-" + std::to_string(::getpid());
  std::error_code Error;
  std::filesystem::create_directories(g_GraphFolder + "/xmap", Error);
  const std::string Schema = g_GraphFolder + "/KDNSchema.xml";
  std::ofstream(Schema) << KDNBenchSchemaText(
      g_GraphFolder + "/xmap", "",
      "<partClasses baseClassName=\"Part\">"
      "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/></partClasses>"
      "<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_A\"/>"
      "<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_B\" createAllowed=\"true\" "
      "expandAllowed=\"true\"/>");
  setenv("KDN_BENCH_SOAP_CLIENT", (g_GraphFolder + "/KdnSoapClient").c_str(), 1);
  setenv("KDN_BENCH_FILE_CLIENT", (g_GraphFolder + "/KdnFileClient").c_str(), 1);
  if (!KDNBenchLoadSchema(Schema)) return false;
  // The session names the part-number attribute.
  CATIDOMDocument_var spSession =
      KDNBenchParse("<o type=\"KdnSessionInformation\"><a name=\"catiaPartNumberAttribute\">item_number</a></o>");
  HRESULT hr = KDNPdmSessionUtil::SetPdmSessionInfoNode(KDNBenchRoot(spSession));
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr);
}

// A small run of every operation, checked: the set-up works and the results
// are what the timed runs take them to be.
std::string CheckGraph() {
  const long N = kGraphSizes[0];
  const int iLiveAtStart = KDNBenchLiveNodes();
  for (GraphShape Shape : {kGraphStar, kGraphTree, kGraphChain}) {
    CATIDOMDocument_var spDocument = KDNBenchParse(g_GraphTexts[N].Shapes[Shape]);
    if (!GraphRead(spDocument, N)) return std::string("reading ") + kGraphShapeNames[Shape];
    if (!GraphPrepare(Shape, N)) return std::string("first merge ") + kGraphShapeNames[Shape];
    if (GraphRegisteredCount() != 2 * N + 1) return "registered count after the first merge";
  }
  KDNIPdmNode_var spPart;
  HRESULT hr = g_spGraphCont->GetPdmPartByPartNumber("N-7", &spPart, "");
  KDNErrorUtil::ForgetError(hr);
  if (hr != S_OK || !spPart || spPart->GetPdmKey() != "P-7") return "part-number look-up";
  CATIDOMDocument_var spAgain = KDNBenchParse(g_GraphTexts[N].Shapes[kGraphTree]);
  if (!GraphMerge(KDNBenchRoot(spAgain), N + 1, N) || GraphRegisteredCount() != 2 * N + 1) return "re-merge";
  CATIDOMDocument_var spNew = KDNBenchParse(g_GraphTexts[N].Supersede);
  if (!GraphMerge(KDNBenchRoot(spNew), N, 0)) return "supersede merge";
  KDNIPdmNode_var spRelation;
  CATBoolean bFound = FALSE;
  hr = g_spGraphCont->GetPdmNodeByKey("R-7", &spRelation, &bFound);
  KDNErrorUtil::ForgetError(hr);
  KDNIPdmObjNode_var spRight;
  if (!!spRelation) KDNIPdmRelNode_var(spRelation)->GetRightObject(&spRight);
  if (!spRight || KDNIPdmNode_var(spRight)->GetPdmKey() != "S-7") return "the supersede merge moved no relation";
  spRight = NULL_var;
  spRelation = NULL_var;
  spPart = NULL_var;
  if (!GraphPrepare(kGraphTree, N)) return "merge before deletions";
  CATIDOMDocument_var spDeletions = KDNBenchParse(g_GraphTexts[N].Deletion);
  if (!GraphMerge(KDNBenchRoot(spDeletions), 0, 0) || GraphRegisteredCount() != 2 * N + 1 - 2 * GraphDeletedCount(N))
    return "deletion merge";
  const std::string Saved = GraphSavedText(N);
  if (Saved.empty()) return "ToXml";
  CATIDOMDocument_var spSaved = KDNBenchParse(Saved);
  if (!GraphMerge(KDNBenchRoot(spSaved), N + 1, N, "pdmnodecont") || GraphRegisteredCount() != 2 * N + 1)
    return "restore";
  hr = g_spGraphCont->GetPdmNodeByKey("R-7", &spRelation, &bFound);
  KDNErrorUtil::ForgetError(hr);
  if (!!spRelation) KDNIPdmRelNode_var(spRelation)->GetRightObject(&spRight);
  if (!spRight || KDNIPdmNode_var(spRight)->GetPdmKey() != "P-7") return "the restore joined no relation";
  spRight = NULL_var;
  spRelation = NULL_var;
  if (!GraphCleanup()) return "clean-up";
  if (KDNBenchLiveNodes() != iLiveAtStart)
    return std::to_string(KDNBenchLiveNodes() - iLiveAtStart) + " nodes outlive the clean-up";
  return "";
}

bool SetUpGraphBenchmarks(const char* iArgv0) {
  if (!InstallGraphSchema()) {
    std::fprintf(stderr, "%s: the schema or the session does not load\n", iArgv0);
    return false;
  }
  if (!KDNBenchInstallGraphContainer(g_spGraphCont)) {
    std::fprintf(stderr, "%s: no container \"KDNPdmNodeCont\"\n", iArgv0);
    return false;
  }
  for (long Size : kGraphSizes) {
    GraphTexts& Texts = g_GraphTexts[Size];
    for (GraphShape Shape : {kGraphStar, kGraphTree, kGraphChain}) Texts.Shapes[Shape] = GraphResponse(Shape, Size);
    Texts.Supersede = GraphSupersedeResponse(Size);
    Texts.Deletion = GraphDeletionResponse(Size);
  }
  const std::string Failure = CheckGraph();
  if (!Failure.empty()) {
    std::fprintf(stderr, "%s: %s fails on a graph of %ld objects\n", iArgv0, Failure.c_str(), kGraphSizes[0]);
    return false;
  }
  return true;
}

// See KDNReadingBenchmarks.cpp: the heap keeps what it has, and is grown to
// what the largest operation needs before the timed runs. That is the
// re-merge: until it has succeeded, the graph holds the generation it
// replaces and its document next to the new ones (a failed update puts the
// old one back), about twice what a first merge needs. Grown only to a
// first merge, the heap made the largest re-merge alone pay for growing
// (page faults the smaller sizes never met).
void KeepAndGrowTheGraphHeap() {
  KDNBenchKeepTheHeap();
  const long N = kGraphSizes[2];
  if (GraphPrepare(kGraphTree, N)) {
    CATIDOMDocument_var spAgain = KDNBenchParse(g_GraphTexts[N].Shapes[kGraphTree]);
    GraphMerge(KDNBenchRoot(spAgain), N + 1, N);
  }
  GraphCleanup();
}

void TearDownGraphBenchmarks() {
  GraphCleanup();
  KDNBenchRemoveGraphContainer(g_spGraphCont, g_GraphFolder);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!SetUpGraphBenchmarks(argv[0])) {
    TearDownGraphBenchmarks();
    return 1;
  }
  RegisterGraphBenchmarks();
  // KDN_BENCH_NO_MEMORY: timings only (for profiling).
  const std::string Memory = std::getenv("KDN_BENCH_NO_MEMORY") ? std::string() : MeasureGraphMemory();
  KeepAndGrowTheGraphHeap();
  KDNBenchTimesReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintGraphRatios(Reporter);
  std::printf("%s", Memory.c_str());
  TearDownGraphBenchmarks();
  benchmark::Shutdown();
  return 0;
}
