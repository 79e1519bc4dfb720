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

// The session object as the node model reaches it: the session's container,
// and an information list that takes every message.
class KDNPdmGraphBenchGlobal : public KDNStubGlobal {
  CATDeclareClass;

 public:
  KDNIPdmNodeCont_var m_spPdmNodeCont;
  int m_iMessages = 0;
  HRESULT GetGlobalPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont) override {
    if (!pspIPdmNodeCont || !m_spPdmNodeCont) return E_FAIL;
    *pspIPdmNodeCont = m_spPdmNodeCont;
    return S_OK;
  }
  HRESULT AddMessageToInfoListDialog(CATError*, CATBoolean) override { return Count(); }
  HRESULT AddInformationToInfoListDialog(const CATUnicodeString&) override { return Count(); }
  HRESULT AddWarningToInfoListDialog(const CATUnicodeString&) override { return Count(); }
  HRESULT AddErrorToInfoListDialog(const CATUnicodeString&) override { return Count(); }

 private:
  HRESULT Count() {
    m_iMessages++;
    return S_OK;
  }
};
CATImplementClass(KDNPdmGraphBenchGlobal, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIGlobal, KDNPdmGraphBenchGlobal);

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

std::string GraphAttr(const char* iName, const std::string& iValue) {
  return std::string("<a name=\"") + iName + "\">" + iValue + "</a>";
}

// Objects P-0..P-N ("Assembly", part number "N-<i>", a configuration id of
// its own) and relations R-1..R-N ("Part BOM", parent to child; the ends
// named both by the schema's relationship attributes, which the graph update
// reads, and by "Left"/"Right", which the response-node reader reads).
std::string GraphObjectXml(const std::string& iKey, long i, const std::string& iInfo = "") {
  return "<o>" + GraphAttr("id", iKey) + GraphAttr("itemtype", "Assembly") +
         GraphAttr("item_number", "N-" + std::to_string(i)) + GraphAttr("name", "Part " + std::to_string(i)) +
         "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"KdnConfigId\">CFG-" + std::to_string(i) +
         "</v>" + iInfo + "</a></o>";
}

std::string GraphResponse(GraphShape iShape, long N) {
  std::string Text = "<response><function name=\"expand\">";
  for (long i = 0; i <= N; i++) Text += GraphObjectXml("P-" + std::to_string(i), i);
  for (long i = 1; i <= N; i++) {
    const std::string Left = "P-" + std::to_string(GraphParentOf(iShape, i)), Right = "P-" + std::to_string(i);
    Text += "<r>" + GraphAttr("id", "R-" + std::to_string(i)) + GraphAttr("reltype", "Part BOM") +
            GraphAttr("itemtype", "Part BOM") + GraphAttr("source_id", Left) + GraphAttr("related_id", Right) +
            GraphAttr("Left", Left) + GraphAttr("Right", Right) + "</r>";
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

CATIDOMDocument_var GraphParse(const std::string& iText) {
  CATUnicodeString usText = iText.c_str();
  CATIDOMDocument_var spDocument;
  HRESULT hr = KDNXmlUtil::GetDomDocumentFromXmlString(&usText, &spDocument, 0);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) ? spDocument : CATIDOMDocument_var();
}

CATIDOMElement_var GraphRoot(const CATIDOMDocument_var& spDocument) {
  CATIDOMElement_var spRoot;
  if (!!spDocument) spDocument->GetDocumentElement(spRoot);
  return spRoot;
}

int GraphLiveNodes() { return CATGetLiveComponents("KDNPdmObjNode") + CATGetLiveComponents("KDNPdmRelNode"); }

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

// The read nodes hold each other through their links: the reader's caller
// takes the links off when it lets them go.
void GraphUnlink(const CATListValCATBaseUnknown_var& Nodes) {
  for (int i = 1; i <= Nodes.Size(); i++) {
    KDNINodeRelations_var spINodeRelations(Nodes[i]);
    if (!spINodeRelations) continue;
    HRESULT hr = spINodeRelations->RemoveAllRels(nullptr);
    KDNErrorUtil::ForgetError(hr);
  }
}

// Reads the response into nodes; with a state, the unlinking afterwards is
// untimed.
bool GraphRead(const CATIDOMDocument_var& spDocument, long N, benchmark::State* pState = nullptr) {
  CATListValCATBaseUnknown_var Known, Objects, Relations;
  HRESULT hr = KDNXmlUtil::GetNodesFromPdmResponse(Known, spDocument, &Objects, &Relations);
  KDNErrorUtil::ForgetError(hr);
  const bool bOk = SUCCEEDED(hr) && Objects.Size() == N + 1 && Relations.Size() == N;
  if (pState) pState->PauseTiming();
  GraphUnlink(Relations);
  GraphUnlink(Objects);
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
  CATIDOMDocument_var spDocument = GraphParse(g_GraphTexts[N].Shapes[iShape]);
  return !!spDocument && GraphMerge(GraphRoot(spDocument), N + 1, N);
}

// The C library defers work on freed memory (see KDNModelBenchmarks.cpp): a
// large block asked for and given back in the untimed part settles it.
void SettleGraphHeap() {
  void* pBlock = std::malloc(256 * 1024);
  benchmark::DoNotOptimize(pBlock);
  std::free(pBlock);
}

// ---- timed benchmarks ----

void BM_GraphRead(benchmark::State& state, GraphShape iShape) {
  const long N = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    CATIDOMDocument_var spDocument = GraphParse(g_GraphTexts[N].Shapes[iShape]);
    SettleGraphHeap();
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
    CATIDOMDocument_var spDocument = GraphParse(g_GraphTexts[N].Shapes[iShape]);
    CATIDOMElement_var spRoot = GraphRoot(spDocument);
    SettleGraphHeap();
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
    CATIDOMDocument_var spAgain = GraphParse(g_GraphTexts[N].Shapes[kGraphTree]);
    CATIDOMElement_var spRoot = GraphRoot(spAgain);
    SettleGraphHeap();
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
    CATIDOMDocument_var spNew = GraphParse(g_GraphTexts[N].Supersede);
    CATIDOMElement_var spRoot = GraphRoot(spNew);
    SettleGraphHeap();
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
    CATIDOMDocument_var spDeletions = GraphParse(g_GraphTexts[N].Deletion);
    CATIDOMElement_var spRoot = GraphRoot(spDeletions);
    SettleGraphHeap();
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
    CATIDOMDocument_var spSaved = GraphParse(Saved);
    CATIDOMElement_var spRoot = GraphRoot(spSaved);
    SettleGraphHeap();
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
    const int iLiveBefore = GraphLiveNodes();
    const bool bReady = GraphPrepare(kGraphTree, N);
    SettleGraphHeap();
    state.ResumeTiming();
    const bool bClean = GraphCleanup();
    state.PauseTiming();
    const bool bOk = bReady && bClean && GraphLiveNodes() == iLiveBefore;
    state.ResumeTiming();
    if (!bOk) {
      state.SkipWithError("nodes outlive the clean-up");
      break;
    }
  }
}

// ---- the summary ----

struct GraphEntry {
  std::string Title, Name;
};
std::vector<GraphEntry> g_GraphEntries;

template <class... Args>
void RegisterGraph(const std::string& iTitle, const std::string& iName, void (*iFunction)(benchmark::State&, Args...),
                   Args... iArgs) {
  benchmark::internal::Benchmark* pBenchmark = benchmark::RegisterBenchmark(iName.c_str(), iFunction, iArgs...);
  for (long Size : kGraphSizes) pBenchmark->Arg(Size);
  pBenchmark->Unit(benchmark::kMillisecond);
  g_GraphEntries.push_back({iTitle, iName});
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
  std::printf("\ngrowth t(50000) / t(10000) (linear: 5; goal: below 6)\n");
  std::printf("%-30s %10s %12s %12s\n", "", "growth", "10k, ms", "50k, ms");
  for (const GraphEntry& Entry : g_GraphEntries) {
    const double Large = iReporter.Time(Entry.Name + "/50000"), Medium = iReporter.Time(Entry.Name + "/10000");
    std::printf("%-30s", Entry.Title.c_str());
    if (Large > 0 && Medium > 0)
      std::printf(" %10.2f %12.2f %12.2f%s\n", Large / Medium, Medium, Large, Large / Medium >= 6 ? "  <-- above 6" : "");
    else
      std::printf(" %10s\n", "-");
  }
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
    CATIDOMDocument_var spDocument = GraphParse(g_GraphTexts[Size].Shapes[kGraphTree]);
    const long Merge = GraphPeakGrowthKiB([&] { GraphMerge(GraphRoot(spDocument), -1, -1); });
    const long Read = GraphPeakGrowthKiB([&] { GraphRead(spDocument, Size); });
    std::snprintf(Line, sizeof Line, "  tree %6ld: first merge %7.1f, reading into nodes %7.1f, ratio %.2f\n", Size,
                  Merge / 1024.0, Read / 1024.0, Read > 0 ? static_cast<double>(Merge) / Read : 0.0);
    Text += Line;
  }
  return Text;
}

// ---- set-up ----

bool InstallGraphSchema() {
  const char* pcTmp = std::getenv("TMPDIR");
  g_GraphFolder = std::string(pcTmp && *pcTmp ? pcTmp : "/tmp") + "/kdn-pdmgraph-bench-" + std::to_string(::getpid());
  std::error_code Error;
  std::filesystem::create_directories(g_GraphFolder + "/xmap", Error);
  const std::string Schema = g_GraphFolder + "/KDNSchema.xml";
  std::ofstream(Schema) << "<KDNSchemata><KDNSchema system=\"Aras\" customization=\"Std\" displayName=\"D\">"
                           "<xmap value=\""
                        << g_GraphFolder
                        << "/xmap\"/>"
                           "<soapTargetUrl value=\"https://plm.example.com/Server\"/>"
                           "<externalSoapClientCallPathEnvVar value=\"KDN_BENCH_SOAP_CLIENT\"/>"
                           "<externalFileClientCallPathEnvVar value=\"KDN_BENCH_FILE_CLIENT\"/>"
                           "<keyAttribute name=\"id\"/><classAttribute name=\"itemtype\"/>"
                           "<relationAttribute name=\"reltype\"/><relationshipAttribute name=\"relationship\"/>"
                           "<leftRelationshipAttribute name=\"source_id\"/>"
                           "<rightRelationshipAttribute name=\"related_id\"/>"
                           "<leftRelationClassAttribute name=\"source_type\"/>"
                           "<rightRelationClassAttribute name=\"related_type\"/>"
                           "<form name=\"Login\"><formAttribute name=\"login_name\"/></form>"
                           "<form name=\"PdmSessionConfig\"/>"
                           "<partClasses baseClassName=\"Part\">"
                           "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/></partClasses>"
                           "<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_A\"/>"
                           "<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_B\" createAllowed=\"true\" "
                           "expandAllowed=\"true\"/>"
                           "</KDNSchema></KDNSchemata>";
  setenv("KDN_BENCH_SOAP_CLIENT", (g_GraphFolder + "/KdnSoapClient").c_str(), 1);
  setenv("KDN_BENCH_FILE_CLIENT", (g_GraphFolder + "/KdnFileClient").c_str(), 1);
  for (const char* pcName : {"KDN_XMAP", "KDN_SOAP_TARGET_URL", "CATDLLPath", "KDN_DEBUG", "CATReffilesPath"})
    unsetenv(pcName);
  setenv("KDN_SCHEMA_FILE", Schema.c_str(), 1);
  KDNSchema* pSchema = nullptr;
  HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || !pSchema) return false;
  // The session names the part-number attribute.
  CATIDOMDocument_var spSession =
      GraphParse("<o type=\"KdnSessionInformation\"><a name=\"catiaPartNumberAttribute\">item_number</a></o>");
  hr = KDNPdmSessionUtil::SetPdmSessionInfoNode(GraphRoot(spSession));
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr);
}

bool InstallGraphContainer() {
  KDNIPdmNodeCont* pIPdmNodeCont = nullptr;
  HRESULT hr = ::CATInstantiateComponent("KDNPdmNodeCont", IID_KDNIPdmNodeCont, reinterpret_cast<void**>(&pIPdmNodeCont));
  if (FAILED(hr) || !pIPdmNodeCont) return false;
  g_spGraphCont = pIPdmNodeCont;
  pIPdmNodeCont->Release();
  KDNPdmGraphBenchGlobal* pGlobal = new KDNPdmGraphBenchGlobal();
  pGlobal->m_spPdmNodeCont = g_spGraphCont;
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pGlobal);
  pGlobal->Release();
  return true;
}

// A small run of every operation, checked: the set-up works and the results
// are what the timed runs take them to be.
std::string CheckGraph() {
  const long N = kGraphSizes[0];
  const int iLiveAtStart = GraphLiveNodes();
  for (GraphShape Shape : {kGraphStar, kGraphTree, kGraphChain}) {
    CATIDOMDocument_var spDocument = GraphParse(g_GraphTexts[N].Shapes[Shape]);
    if (!GraphRead(spDocument, N)) return std::string("reading ") + kGraphShapeNames[Shape];
    if (!GraphPrepare(Shape, N)) return std::string("first merge ") + kGraphShapeNames[Shape];
    if (GraphRegisteredCount() != 2 * N + 1) return "registered count after the first merge";
  }
  KDNIPdmNode_var spPart;
  HRESULT hr = g_spGraphCont->GetPdmPartByPartNumber("N-7", &spPart, "");
  KDNErrorUtil::ForgetError(hr);
  if (hr != S_OK || !spPart || spPart->GetPdmKey() != "P-7") return "part-number look-up";
  CATIDOMDocument_var spAgain = GraphParse(g_GraphTexts[N].Shapes[kGraphTree]);
  if (!GraphMerge(GraphRoot(spAgain), N + 1, N) || GraphRegisteredCount() != 2 * N + 1) return "re-merge";
  CATIDOMDocument_var spNew = GraphParse(g_GraphTexts[N].Supersede);
  if (!GraphMerge(GraphRoot(spNew), N, 0)) return "supersede merge";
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
  CATIDOMDocument_var spDeletions = GraphParse(g_GraphTexts[N].Deletion);
  if (!GraphMerge(GraphRoot(spDeletions), 0, 0) || GraphRegisteredCount() != 2 * N + 1 - 2 * GraphDeletedCount(N))
    return "deletion merge";
  const std::string Saved = GraphSavedText(N);
  if (Saved.empty()) return "ToXml";
  CATIDOMDocument_var spSaved = GraphParse(Saved);
  if (!GraphMerge(GraphRoot(spSaved), N + 1, N, "pdmnodecont") || GraphRegisteredCount() != 2 * N + 1)
    return "restore";
  hr = g_spGraphCont->GetPdmNodeByKey("R-7", &spRelation, &bFound);
  KDNErrorUtil::ForgetError(hr);
  if (!!spRelation) KDNIPdmRelNode_var(spRelation)->GetRightObject(&spRight);
  if (!spRight || KDNIPdmNode_var(spRight)->GetPdmKey() != "P-7") return "the restore joined no relation";
  spRight = NULL_var;
  spRelation = NULL_var;
  if (!GraphCleanup()) return "clean-up";
  if (GraphLiveNodes() != iLiveAtStart)
    return std::to_string(GraphLiveNodes() - iLiveAtStart) + " nodes outlive the clean-up";
  return "";
}

bool SetUpGraphBenchmarks(const char* iArgv0) {
  if (!InstallGraphSchema()) {
    std::fprintf(stderr, "%s: the schema or the session does not load\n", iArgv0);
    return false;
  }
  if (!InstallGraphContainer()) {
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
  ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
  const long N = kGraphSizes[2];
  if (GraphPrepare(kGraphTree, N)) {
    CATIDOMDocument_var spAgain = GraphParse(g_GraphTexts[N].Shapes[kGraphTree]);
    GraphMerge(GraphRoot(spAgain), N + 1, N);
  }
  GraphCleanup();
}

void TearDownGraphBenchmarks() {
  GraphCleanup();
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
  g_spGraphCont = NULL_var;
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  std::error_code Ignored;
  if (!g_GraphFolder.empty()) std::filesystem::remove_all(g_GraphFolder, Ignored);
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
