// The PDM server stand-in over its store, driven the way the connector drives
// it (request files written by KDNXmlUtil, the real programs started by
// KDNSystemUtil::SystemCall, answers read back by KDNXmlUtil), each against a
// baseline measured in the same run:
//  - the per-request floor: 200 small queries against the store of 10,000
//    parts, against the same 200 queries answered by the same program's
//    canned server (the store's own answer to that query, captured in this
//    run, as its canned answer) and against 200 starts of the program that do
//    nothing ("-exit");
//  - expanding the generated structure of 1,000 and 10,000 parts (all levels)
//    and reading the answer into PDM nodes, against the canned server
//    answering the same request with the same response text;
//  - downloading the files of that structure (one list, every file), against
//    the canned server handing out the same bytes from its files folder.
// Every benchmark splits its time between the client (writing the request
// or list, reading the answer) and the peer (the program run, from its start
// to its exit, as the client waits for it), and reports the peer's CPU time
// (its resource usage as a child process). After the runs the program prints
// store / canned ratios per size and the growth t(10,000) / t(1,000).
//
// The node model is stood in for by the same small node components as in the
// reading benchmarks (late types "KDNPdmObjNode", "KDNPdmRelNode",
// "KDNPdmNodeCont"). Binding a relation node to the schema asks it for the
// object-node interface it lacks; the component dictionary then loads the
// node model's library once (the build makes it for this program), whose
// classes do not take over these late types: the first implementation keeps
// a late type.
//
// The same source built with KDN_BENCH_REAL_NODE_MODEL
// (KDNPdmPeerStoreModelBenchmarks) reads the answers into the node model's
// own nodes instead, and also merges the expansion into the session's PDM
// node container (UpdatePdmGraph, nodes registered; the container emptied
// again after each run, untimed): "StoreExpandMerge" / "CannedExpandMerge".

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIDOMNodeList.h"
#include "CATMetaClass.h"
#include "CATProcess.h"
#include "KDNBenchSupport.h"
#include "KDNErrorUtil.h"
#include "KDNPdmPeer.h"
#include "KDNPdmPeerStore.h"
#include "KDNSystemUtil.h"
#include "KDNXmlUtil.h"
#ifdef KDN_BENCH_REAL_NODE_MODEL
#include "KDNBenchGraphSupport.h"
#else
#include "KDNElementNodeComponents.h"
#include "KDNStubNodeAttributes.h"
#include "KDNStubPdmNodeCont.h"
#include "KDNStubPdmNodes.h"
#endif

namespace {

const long kSizes[] = {1000, 10000};
const long kFloorSize = 10000;   // the store the per-request floor queries
const long kFloorRequests = 200;
const char* const kUser = "bench";
const char* const kPassword = "bench-password";  // the generated fixture's test user
// Where the canned server is told to be: any address that is no "sqlite:" one.
const char* const kCannedAddress = "https://plm.example.com/Server";

const char* const kQueryPayload = "<o><a name=\"itemtype\">CAD Part</a><d><a name=\"item_number\">Part123*</a></d></o>";
const char* const kExpandPayload =
    "<o><a name=\"id\">GP-0</a><a name=\"itemtype\">CAD Product</a><r><a name=\"itemtype\">CAD "
    "Structure</a><a name=\"relationship\">CAD Structure</a><a name=\"ExpectedObjectClass\"></a>"
    "<a name=\"AdditionalInfo\"></a></r></o>";

// The start object of that expansion, as the client holds it.
const char* const kExpandStart =
    "<x><function><o><a name=\"id\">GP-0</a><a name=\"itemtype\">CAD Product</a></o></function></x>";

// One store of the generated structure, its session, and the peer folder of
// the canned server that answers as that store did.
struct Store {
  std::string Path, Session, CannedFolder;
  std::vector<std::string> DownloadKeys;
};
std::map<long, Store> g_Stores;
std::string g_Folder, g_Xmap, g_SoapClient, g_FileClient;
#ifdef KDN_BENCH_REAL_NODE_MODEL
KDNIPdmNodeCont_var g_spCont;  // the session's container
#endif

// What the client does with an answer: parse it only, read it into nodes,
// or merge it into the session's container.
enum class Reading { ParseOnly, IntoNodes, IntoContainer };

double Seconds(std::chrono::steady_clock::duration iSpan) { return std::chrono::duration<double>(iSpan).count(); }

double ChildrenCpuSeconds() {
  rusage Usage{};
  ::getrusage(RUSAGE_CHILDREN, &Usage);
  return double(Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) +
         double(Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) / 1e6;
}

std::string LoginXml() {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><request customization=\"Std\"><function "
                     "name=\"login\"><o><a name=\"User\">") +
         kUser + "</a><a name=\"Password\">" + kPassword + "</a></o></function></request>";
}

// The server a run talks to: the store of a size, or the canned server that
// answers as that store did.
struct Target {
  const Store* pStore = nullptr;
  bool bCanned = false;
  std::string Address() const { return bCanned ? std::string(kCannedAddress) : "sqlite:" + pStore->Path; }
};

// The canned server reads its peer folder from the environment of the
// program; the store's runs go without one (no journal files of their own).
class CannedScope {
 public:
  explicit CannedScope(const Target& iTarget) : m_bSet(iTarget.bCanned) {
    if (m_bSet) setenv(KDNPdmPeer::PeerFolderVariable, iTarget.pStore->CannedFolder.c_str(), 1);
  }
  ~CannedScope() {
    if (m_bSet) unsetenv(KDNPdmPeer::PeerFolderVariable);
  }

 private:
  bool m_bSet;
};

std::string SoapLine(const Target& iTarget, const std::string& iAction) {
  std::string Line;
  CATProcess::JoinCommandLine({g_SoapClient, iAction, iTarget.Address(), kUser, kPassword, LoginXml(),
                               "KdnRequest.xml", g_Xmap, "false", "0", "false", "0", "1",
                               "CatSoapDummyAttr1=CatSoapDummyVal1"},
                              Line);
  return Line;
}

std::string DownloadLine(const Target& iTarget) {
  std::string Line;
  CATProcess::JoinCommandLine({g_FileClient, "download", g_Xmap, "FilesToTransfer.txt", kUser, kPassword, LoginXml(),
                               iTarget.Address(), "false", "CAD", "CAD DesignTable|CAD DesignTableRel",
                               "CATPart|CATProduct", "", "CATIA", "false", "0", "-", "CatiaDummyAttr1=DummyVal1"},
                              Line);
  return Line;
}

// The time of one run split into its parts, added up over the iterations.
struct Split {
  double client = 0, peer = 0, peerCpu = 0;
  long iterations = 0;
  void Report(benchmark::State& state) const {
    state.counters["client_ms"] = benchmark::Counter(client * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["peer_ms"] = benchmark::Counter(peer * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["peer_cpu_ms"] = benchmark::Counter(peerCpu * 1e3, benchmark::Counter::kAvgIterations);
  }
  double ClientMs() const { return iterations > 0 ? client * 1e3 / iterations : -1; }
  double PeerMs() const { return iterations > 0 ? peer * 1e3 / iterations : -1; }
  double PeerCpuMs() const { return iterations > 0 ? peerCpu * 1e3 / iterations : -1; }
};
// Per benchmark (the name it is registered under), the split of its run.
std::map<std::string, Split> g_Splits;

// Starts the program of the line and waits; adds its time to the split.
bool RunPeer(const std::string& iLine, const char* iAction, Split& ioSplit, unsigned long* oCode = nullptr) {
  const double Cpu = ChildrenCpuSeconds();
  const auto Start = std::chrono::steady_clock::now();
  unsigned long Code = 22;
  const HRESULT hr = KDNSystemUtil::SystemCall(iLine.c_str(), &Code, FALSE, iAction, FALSE, "");
  ioSplit.peer += Seconds(std::chrono::steady_clock::now() - Start);
  ioSplit.peerCpu += ChildrenCpuSeconds() - Cpu;
  KDNErrorUtil::ForgetError(hr);
  if (oCode) *oCode = Code;
  return Code == 0;
}

std::string ReadFile(const std::string& iPath) {
  std::ifstream In(iPath, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
}

// One request through the real SOAP client: the request written, the program
// run, the answer parsed (and, when asked, read into nodes); false when any
// step fails. oAnswer, when given, receives the answer's text (untimed).
std::string g_Failure;  // the step that failed last

bool Request(const Target& iTarget, const std::string& iAction, const std::string& iFunction,
             const std::string& iPayload, Reading iReading, Split& ioSplit, long* oNodes = nullptr,
             std::string* oAnswer = nullptr) {
  auto Start = std::chrono::steady_clock::now();
  const CATUnicodeString usRequest = ("<request cadClient=\"CATIA\" customization=\"Std\" KdnConfigItemTimeStamp=\"\">\n"
                                      "<function name=\"" + iFunction + "\" information=\"-\" sessionId=\"" +
                                      iTarget.pStore->Session + "\" >" + iPayload + "</function></request>")
                                         .c_str();
  HRESULT hr = KDNXmlUtil::WriteXmlStringToExMapFile(usRequest, "KdnRequest.xml");
  ioSplit.client += Seconds(std::chrono::steady_clock::now() - Start);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    g_Failure = "the request file cannot be written";
    return false;
  }
  unsigned long Code = 0;
  if (!RunPeer(SoapLine(iTarget, iAction), iAction.c_str(), ioSplit, &Code)) {
    g_Failure = "the peer exited with " + std::to_string(Code);
    return false;
  }
  // The expanded start object is known to the client before it asks, as it
  // is to the expansion: the answer carries only what lies below it, and the
  // relations from it name it as their left end. Making it is no part of
  // reading the answer.
  CATListValCATBaseUnknown_var Known;
  if (iReading == Reading::IntoNodes) {
    CATListValCATBaseUnknown_var NoRelations;
    CATUnicodeString usStart(kExpandStart);
    CATIDOMDocument_var spStart;
    HRESULT hrStart = KDNXmlUtil::GetDomDocumentFromXmlString(&usStart, &spStart, 0);
    if (SUCCEEDED(hrStart))
      hrStart = KDNXmlUtil::GetNodesFromPdmResponse(CATListValCATBaseUnknown_var(), spStart, &Known, &NoRelations);
    KDNErrorUtil::ForgetError(hrStart);
  }
  Start = std::chrono::steady_clock::now();
  const std::string Response = g_Xmap + "/KDN" + iAction + "Response.xml";
  CATIDOMDocument_var spDocument;
  hr = KDNXmlUtil::GetDomDocument(Response.c_str(), &spDocument);
  bool Done = SUCCEEDED(hr) && !!spDocument;
  if (Done && iReading == Reading::IntoNodes) {
    CATListValCATBaseUnknown_var Objects, Relations;
    hr = KDNXmlUtil::GetNodesFromPdmResponse(Known, spDocument, &Objects, &Relations);
    Done = SUCCEEDED(hr);
    if (oNodes) *oNodes = Objects.Size() + Relations.Size();
#ifdef KDN_BENCH_REAL_NODE_MODEL
    // The node model's nodes hold each other through their links.
    KDNBenchUnlink(Relations);
    KDNBenchUnlink(Objects);
#endif
  }
#ifdef KDN_BENCH_REAL_NODE_MODEL
  if (Done && iReading == Reading::IntoContainer) {
    CATListValCATBaseUnknown_var Objects, Relations;
    hr = g_spCont->UpdatePdmGraph(spDocument, &Objects, &Relations, "function", FALSE, TRUE);
    Done = SUCCEEDED(hr);
    if (oNodes) *oNodes = Objects.Size() + Relations.Size();
  }
#endif
  KDNErrorUtil::ForgetError(hr);
  spDocument = NULL_var;  // its release is the client's too
  if (!Done) g_Failure = "the answer cannot be read";
  ioSplit.client += Seconds(std::chrono::steady_clock::now() - Start);
  if (oAnswer) *oAnswer = ReadFile(Response);
  Start = std::chrono::steady_clock::now();
  std::remove(Response.c_str());
  std::remove((g_Xmap + "/KdnRequest.xml").c_str());
  ioSplit.client += Seconds(std::chrono::steady_clock::now() - Start);
  return Done;
}

// One download of the structure's files: the list written, the program run,
// the result read (every entry must be "OK"). The files it wrote stay.
bool Download(const Target& iTarget, Split& ioSplit) {
  const std::vector<std::string>& Keys = iTarget.pStore->DownloadKeys;
  auto Start = std::chrono::steady_clock::now();
  std::string List;
  for (size_t i = 0; i < Keys.size(); ++i)
    List += Keys[i] + "|-|" + g_Xmap + "/f" + std::to_string(i) + ".CATPart|||\n";
  std::ofstream(g_Xmap + "/FilesToTransfer.txt", std::ios::binary) << List << "\n\n";
  ioSplit.client += Seconds(std::chrono::steady_clock::now() - Start);
  unsigned long Code = 22;
  RunPeer(DownloadLine(iTarget), "download", ioSplit, &Code);
  Start = std::chrono::steady_clock::now();
  CATIDOMDocument_var spDocument;
  HRESULT hr = KDNXmlUtil::GetDomDocument((g_Xmap + "/downloadResult.xml").c_str(), &spDocument);
  long Ok = 0;
  CATIDOMNodeList_var spMessages;
  if (SUCCEEDED(hr) && !!spDocument && SUCCEEDED(spDocument->GetElementsByTagName("message", spMessages)) &&
      !!spMessages) {
    unsigned int Count = 0;
    spMessages->GetLength(Count);
    for (unsigned int i = 0; i < Count; ++i) {
      CATIDOMNode_var spNode;
      spMessages->Item(i, spNode);
      CATUnicodeString usResult;
      CATIDOMElement_var(spNode)->GetAttribute("result", usResult);
      if (usResult == "OK") ++Ok;
    }
  }
  KDNErrorUtil::ForgetError(hr);
  spMessages = NULL_var;
  spDocument = NULL_var;
  ioSplit.client += Seconds(std::chrono::steady_clock::now() - Start);
  return Code == 0 && Ok == static_cast<long>(Keys.size());
}

void RemoveDownloaded(size_t iCount) {
  for (size_t i = 0; i < iCount; ++i) std::remove((g_Xmap + "/f" + std::to_string(i) + ".CATPart").c_str());
}

// ---- the benchmarks ----

void BM_RequestFloor(benchmark::State& state, const std::string& iName, bool bCanned) {
  const Target Server{&g_Stores[kFloorSize], bCanned};
  const CannedScope Scope(Server);
  Split Times;
  for (auto _ : state) {
    if (!Request(Server, "Query", "query", kQueryPayload, Reading::ParseOnly, Times)) {
      state.SkipWithError(("the query failed: " + g_Failure).c_str());
      break;
    }
    ++Times.iterations;
  }
  Times.Report(state);
  g_Splits[iName] = Times;
}

// The program started with "-exit" (it opens the exchange folder and exits):
// what starting the program costs, with no request and no answer.
void BM_ExitFloor(benchmark::State& state, const std::string& iName) {
  std::string Line;
  CATProcess::JoinCommandLine({g_SoapClient, "-exit", g_Xmap}, Line);
  Split Times;
  for (auto _ : state) {
    unsigned long Code = 22;
    if (!RunPeer(Line, "-exit", Times, &Code)) {
      state.SkipWithError(("\"-exit\" exited with " + std::to_string(Code)).c_str());
      break;
    }
    ++Times.iterations;
  }
  Times.Report(state);
  g_Splits[iName] = Times;
}

void BM_Expand(benchmark::State& state, const std::string& iName, long iParts, bool bCanned, Reading iReading) {
  const Target Server{&g_Stores[iParts], bCanned};
  const CannedScope Scope(Server);
  Split Times;
  for (auto _ : state) {
    long Nodes = 0;
    const bool bDone = Request(Server, "MultiExpand", "multiExpand", kExpandPayload, iReading, Times, &Nodes);
#ifdef KDN_BENCH_REAL_NODE_MODEL
    if (iReading == Reading::IntoContainer) {
      state.PauseTiming();
      HRESULT hr = g_spCont->Cleanup();
      KDNErrorUtil::ForgetError(hr);
      state.ResumeTiming();
    }
#endif
    if (!bDone || Nodes < 2 * iParts) {
      state.SkipWithError(("the expansion failed: " + g_Failure).c_str());
      break;
    }
    ++Times.iterations;
  }
  Times.Report(state);
  g_Splits[iName] = Times;
}

void BM_Download(benchmark::State& state, const std::string& iName, long iParts, bool bCanned) {
  const Target Server{&g_Stores[iParts], bCanned};
  const CannedScope Scope(Server);
  Split Times;
  for (auto _ : state) {
    const bool Done = Download(Server, Times);
    state.PauseTiming();
    RemoveDownloaded(Server.pStore->DownloadKeys.size());
    state.ResumeTiming();
    if (!Done) {
      state.SkipWithError("the download failed");
      break;
    }
    ++Times.iterations;
  }
  Times.Report(state);
  g_Splits[iName] = Times;
}

// The registered benchmarks: the name each runs under and the name of its
// run in the report (with the fixed iteration count).
std::map<std::string, std::string> g_RunNames;

template <class... Args>
void Register(const std::string& iName, long iIterations, void (*iFunction)(benchmark::State&, const std::string&, Args...),
              Args... iArgs) {
  benchmark::RegisterBenchmark(iName.c_str(), iFunction, iName, iArgs...)
      ->Iterations(iIterations)
      ->Unit(benchmark::kMillisecond);
  g_RunNames[iName] = iName + "/iterations:" + std::to_string(iIterations);
}

std::string SizeName(const char* iWhat, long iParts) { return std::string(iWhat) + "/" + std::to_string(iParts); }

void RegisterStoreBenchmarks() {
  Register("ExitFloor", kFloorRequests, &BM_ExitFloor);
  Register("CannedRequestFloor", kFloorRequests, &BM_RequestFloor, true);
  Register("StoreRequestFloor", kFloorRequests, &BM_RequestFloor, false);
  for (long Parts : kSizes) {
    const long Iterations = Parts >= 10000 ? 6 : 20;
    Register(SizeName("CannedExpand", Parts), Iterations, &BM_Expand, Parts, true, Reading::IntoNodes);
    Register(SizeName("StoreExpand", Parts), Iterations, &BM_Expand, Parts, false, Reading::IntoNodes);
#ifdef KDN_BENCH_REAL_NODE_MODEL
    Register(SizeName("CannedExpandMerge", Parts), Iterations, &BM_Expand, Parts, true, Reading::IntoContainer);
    Register(SizeName("StoreExpandMerge", Parts), Iterations, &BM_Expand, Parts, false, Reading::IntoContainer);
#endif
  }
  for (long Parts : kSizes) {
    const long Iterations = Parts >= 10000 ? 3 : 10;
    Register(SizeName("CannedDownload", Parts), Iterations, &BM_Download, Parts, true);
    Register(SizeName("StoreDownload", Parts), Iterations, &BM_Download, Parts, false);
  }
}

// ---- the summary ----

double TimeOf(const KDNBenchTimesReporter& iReporter, const std::string& iName) {
  auto it = g_RunNames.find(iName);
  return it == g_RunNames.end() ? -1 : iReporter.Time(it->second);
}

const Split* SplitOf(const std::string& iName) {
  auto it = g_Splits.find(iName);
  return it == g_Splits.end() || it->second.iterations <= 0 ? nullptr : &it->second;
}

void PrintRatio(const char* iFormat, double iTime, double iBase) {
  if (iTime > 0 && iBase > 0)
    std::printf(iFormat, iTime / iBase);
  else
    std::printf(" %10s", "-");
}

void PrintFloor(const KDNBenchTimesReporter& iReporter) {
  const double Store = TimeOf(iReporter, "StoreRequestFloor"), Canned = TimeOf(iReporter, "CannedRequestFloor"),
               Exit = TimeOf(iReporter, "ExitFloor");
  std::printf("\nper-request floor, %ld small queries each (baseline, same run: the same program answering the same "
              "query\nfrom its canned server with the store's own answer; and the program started with \"-exit\", "
              "which does nothing)\n",
              kFloorRequests);
  std::printf("%-34s %10s %10s %10s %12s\n", "", "total, ms", "client, ms", "peer, ms", "peer CPU, ms");
  for (const auto& [Title, Name] : {std::pair<const char*, const char*>{"store (10,000-part store)", "StoreRequestFloor"},
                                    {"canned server", "CannedRequestFloor"},
                                    {"\"-exit\" (start and exit alone)", "ExitFloor"}}) {
    const Split* pSplit = SplitOf(Name);
    const double Total = TimeOf(iReporter, Name);
    if (!pSplit || Total <= 0) {
      std::printf("%-34s %10s\n", Title, "-");
      continue;
    }
    std::printf("%-34s %10.2f %10.2f %10.2f %12.2f\n", Title, Total, pSplit->ClientMs(), pSplit->PeerMs(),
                pSplit->PeerCpuMs());
  }
  std::printf("%-34s", "store / canned");
  PrintRatio(" %10.2f", Store, Canned);
  std::printf("\n%-34s", "canned / \"-exit\"");
  PrintRatio(" %10.2f", Canned, Exit);
  std::printf("\n%-34s", "store / \"-exit\"");
  PrintRatio(" %10.2f", Store, Exit);
  std::printf("\n");
}

// One structure benchmark: per size, the time and its split for the store and
// the canned server, the ratios, and the growth of both.
void PrintStructure(const KDNBenchTimesReporter& iReporter, const char* iTitle, const char* iBaseline,
                    const char* iStore, const char* iCanned) {
  std::printf("\n%s\n(baseline, same run: %s)\n", iTitle, iBaseline);
  std::printf("%-22s %10s %10s %10s %12s\n", "", "total, ms", "client, ms", "peer, ms", "peer CPU, ms");
  for (long Parts : kSizes) {
    for (const auto& [Title, Kind] :
         {std::pair<const char*, const char*>{"store", iStore}, {"canned", iCanned}}) {
      const std::string Name = SizeName(Kind, Parts);
      const std::string Row = std::to_string(Parts) + " parts, " + Title;
      const Split* pSplit = SplitOf(Name);
      const double Total = TimeOf(iReporter, Name);
      if (!pSplit || Total <= 0) {
        std::printf("%-22s %10s\n", Row.c_str(), "-");
        continue;
      }
      std::printf("%-22s %10.1f %10.1f %10.1f %12.1f\n", Row.c_str(), Total, pSplit->ClientMs(), pSplit->PeerMs(),
                  pSplit->PeerCpuMs());
    }
  }
  std::printf("%-22s %10s %10s %10s\n", "store / canned", "total", "client", "peer");
  for (long Parts : kSizes) {
    const Split* pStore = SplitOf(SizeName(iStore, Parts));
    const Split* pCanned = SplitOf(SizeName(iCanned, Parts));
    std::printf("%-22s", (std::to_string(Parts) + " parts").c_str());
    PrintRatio(" %10.2f", TimeOf(iReporter, SizeName(iStore, Parts)), TimeOf(iReporter, SizeName(iCanned, Parts)));
    PrintRatio(" %10.2f", pStore && pCanned ? pStore->ClientMs() : -1, pCanned ? pCanned->ClientMs() : -1);
    PrintRatio(" %10.2f", pStore && pCanned ? pStore->PeerMs() : -1, pCanned ? pCanned->PeerMs() : -1);
    std::printf("\n");
  }
  std::printf("growth t(%ld) / t(%ld), linear: %ld\n", kSizes[1], kSizes[0], kSizes[1] / kSizes[0]);
  for (const auto& [Title, Kind] : {std::pair<const char*, const char*>{"store", iStore}, {"canned", iCanned}}) {
    const Split* pSmall = SplitOf(SizeName(Kind, kSizes[0]));
    const Split* pLarge = SplitOf(SizeName(Kind, kSizes[1]));
    std::printf("%-22s", Title);
    PrintRatio(" %10.2f", TimeOf(iReporter, SizeName(Kind, kSizes[1])), TimeOf(iReporter, SizeName(Kind, kSizes[0])));
    PrintRatio(" %10.2f", pLarge && pSmall ? pLarge->ClientMs() : -1, pSmall ? pSmall->ClientMs() : -1);
    PrintRatio(" %10.2f", pLarge && pSmall ? pLarge->PeerMs() : -1, pSmall ? pSmall->PeerMs() : -1);
    std::printf("\n");
  }
}

void PrintSummary(const KDNBenchTimesReporter& iReporter) {
  PrintFloor(iReporter);
#ifdef KDN_BENCH_REAL_NODE_MODEL
  std::printf("\n(the client reads into the node model's own nodes)\n");
#else
  std::printf("\n(the client reads into stub nodes)\n");
#endif
  PrintStructure(iReporter, "expanding the generated structure (all levels) and reading the answer into nodes",
                 "the same program's canned server answering the same request with the store's own response "
                 "text,\ncaptured in this run; the client's part, reading that text into nodes, is the same work in "
                 "both",
                 "StoreExpand", "CannedExpand");
#ifdef KDN_BENCH_REAL_NODE_MODEL
  PrintStructure(iReporter,
                 "expanding the generated structure (all levels) and merging the answer into the session's container",
                 "the same program's canned server answering the same request with the store's own response "
                 "text;\nthe client's part, merging that text into the container, is the same work in both",
                 "StoreExpandMerge", "CannedExpandMerge");
#endif
  PrintStructure(iReporter, "downloading the structure's files (one list, every file)",
                 "the same program's canned server handing out the same bytes from its files folder, no vault, "
                 "no checksums",
                 "StoreDownload", "CannedDownload");
  std::printf("\n(client: writing the request or list and reading the answer; peer: the program from its start "
              "to its exit;\npeer CPU: the program's CPU time)\n");
}

// ---- set-up ----

bool Fail(const char* iArgv0, const std::string& iWhat) {
  std::fprintf(stderr, "%s: %s\n", iArgv0, iWhat.c_str());
  return false;
}

// The canned server's peer folder for a store (private, as the program's
// folders are).
bool MakeCannedFolder(Store& ioStore, const std::string& iFolder) {
  std::error_code Error;
  std::filesystem::create_directories(iFolder + "/responses", Error);
  std::filesystem::create_directories(iFolder + "/files", Error);
  for (const char* pcName : {"", "/responses", "/files"})
    std::filesystem::permissions(iFolder + pcName, std::filesystem::perms::owner_all, Error);
  ioStore.CannedFolder = iFolder;
  return !Error;
}

// A store of the generated structure of iParts parts: seeded, logged in, and
// the canned server's folder holding what the store answered to the
// benchmarks' requests.
bool SetUpStore(const char* iArgv0, long iParts) {
  Store& S = g_Stores[iParts];
  const std::string Size = std::to_string(iParts);
  S.Path = g_Folder + "/peer-" + Size + ".db";
  std::string Output;
  // Every store writes the same schema beside it (the exchange folder beside
  // the stores, one for all).
  if (KDNPdmPeerAdmin({"KDNPdmPeer", "admin", S.Path, "seed", "generated:" + Size, g_Folder + "/KDNSchema.xml"},
                      Output) != 0)
    return Fail(iArgv0, "the store of " + Size + " parts cannot be seeded: " + Output);
  S.DownloadKeys = {"GP-0"};
  for (long a = 0; a < (iParts + 99) / 100; ++a) S.DownloadKeys.push_back("GA-" + std::to_string(a));
  for (long p = 0; p < iParts; ++p) S.DownloadKeys.push_back("GT-" + std::to_string(p));
  if (!MakeCannedFolder(S, g_Folder + "/canned-" + Size))
    return Fail(iArgv0, "no peer folder for the canned server");

  // The session: a login through the program.
  const Target Server{&S, false};
  std::ofstream(g_Xmap + "/KdnRequest.xml") << "<request><function name=\"login\" information=\"-\" ></function>"
                                               "</request>\n\n";
  Split Ignored;
  if (!RunPeer(SoapLine(Server, "Login"), "Login", Ignored)) return Fail(iArgv0, "the login failed");
  const std::string Text = ReadFile(g_Xmap + "/KDNLoginResponse.xml");
  std::remove((g_Xmap + "/KDNLoginResponse.xml").c_str());
  const size_t From = Text.find("<sessionId>"), To = Text.find("</sessionId>");
  if (From == std::string::npos || To == std::string::npos) return Fail(iArgv0, "no session");
  S.Session = Text.substr(From + 11, To - From - 11);

  // What the canned server answers: the store's own answers, captured now.
  std::string Answer;
  long Nodes = 0;
  if (!Request(Server, "MultiExpand", "multiExpand", kExpandPayload, Reading::IntoNodes, Ignored, &Nodes, &Answer) ||
      Nodes < 2 * iParts)
    return Fail(iArgv0, "the expansion of " + Size + " parts fails: " + g_Failure);
  std::ofstream(S.CannedFolder + "/responses/MultiExpand.xml", std::ios::binary) << Answer;
  if (iParts == kFloorSize) {
    if (!Request(Server, "Query", "query", kQueryPayload, Reading::ParseOnly, Ignored, nullptr, &Answer))
      return Fail(iArgv0, "the query fails: " + g_Failure);
    std::ofstream(S.CannedFolder + "/responses/Query.xml", std::ios::binary) << Answer;
  }
  if (!Download(Server, Ignored)) return Fail(iArgv0, "the download of " + Size + " parts fails");
  std::error_code Error;
  for (size_t i = 0; i < S.DownloadKeys.size() && !Error; ++i) {
    const std::string Name = "/f" + std::to_string(i) + ".CATPart";
    std::filesystem::rename(g_Xmap + Name, S.CannedFolder + "/files" + Name, Error);
  }
  if (Error) return Fail(iArgv0, "the downloaded files cannot be kept for the canned server: " + Error.message());
  return true;
}

// The stores and their schema, the programs, the sessions, the canned
// servers' folders; the canned server checked to answer as the store did.
bool SetUp(const char* iArgv0) {
  g_Folder = KDNBenchTempRoot() + "/kdn-store-bench-" + std::to_string(::getpid());
  g_Xmap = g_Folder + "/xmap";
  std::filesystem::create_directories(g_Folder + "/bin");
  std::error_code Error;
  const std::filesystem::path Peer = std::filesystem::read_symlink("/proc/self/exe", Error).parent_path() / "KDNPdmPeer";
  if (!std::filesystem::exists(Peer)) return Fail(iArgv0, "the peer program " + Peer.string() + " is missing");
  g_SoapClient = g_Folder + "/bin/" + KDNPdmPeer::SoapClientProgramName;
  g_FileClient = g_Folder + "/bin/" + KDNPdmPeer::FileClientProgramName;
  std::filesystem::create_symlink(Peer, g_SoapClient, Error);
  std::filesystem::create_symlink(Peer, g_FileClient, Error);
  for (const char* pcName : {"CATReffilesPath", "KDN_XMAP", "KDN_SOAP_TARGET_URL", "KDN_DEBUG", "CATDLLPath",
                             KDNPdmPeer::PeerFolderVariable})
    unsetenv(pcName);
  setenv("KDN_TEST_SOAP_CLIENT", g_SoapClient.c_str(), 1);
  setenv("KDN_TEST_FILE_CLIENT", g_FileClient.c_str(), 1);
  setenv("KDN_SCHEMA_FILE", (g_Folder + "/KDNSchema.xml").c_str(), 1);
#ifdef KDN_BENCH_REAL_NODE_MODEL
  if (!KDNBenchInstallGraphContainer(g_spCont)) return Fail(iArgv0, "no PDM node container");
#endif
  for (long Parts : kSizes)
    if (!SetUpStore(iArgv0, Parts)) return false;

  // The canned server answers the largest expansion as the store did.
  Split Ignored;
  const Target Canned{&g_Stores[kSizes[1]], true};
  const CannedScope Scope(Canned);
  long Nodes = 0;
  if (!Request(Canned, "MultiExpand", "multiExpand", kExpandPayload, Reading::IntoNodes, Ignored, &Nodes) ||
      Nodes < 2 * kSizes[1])
    return Fail(iArgv0, "the canned server does not answer the expansion: " + g_Failure);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // As in the reading benchmarks: the heap keeps what it has (the set-up
  // reads the largest answer into nodes once already).
  KDNBenchKeepTheHeap();
  const bool Ready = SetUp(argv[0]);
  if (Ready) {
    RegisterStoreBenchmarks();
    KDNBenchTimesReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    PrintSummary(Reporter);
  }
#ifdef KDN_BENCH_REAL_NODE_MODEL
  KDNBenchRemoveGraphContainer(g_spCont, "");
#endif
  std::error_code Ignored;
  std::filesystem::remove_all(g_Folder, Ignored);
  benchmark::Shutdown();
  return Ready ? 0 : 1;
}
