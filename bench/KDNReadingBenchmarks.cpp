// Measurements of reading server responses and of a request's round trip:
//  - a response of 1,000, 10,000 and 50,000 objects and as many relations
//    (made by the peer's seeded generator) read into PDM nodes the way the
//    communication component reads it: the file parsed by KDNXmlUtil and
//    its objects and relations read by KDNXmlUtil::GetNodesFromPdmResponse,
//    against libxml2 parsing the same file directly; time and peak memory;
//  - the per-request floor: 200 small queries through the real peer program
//    (the request file written, the program started and waited for, the
//    response parsed, both files deleted).
// After the runs the program prints, per size, reading time / raw parse
// time (goal: at most 3), the growth t(50,000) / t(10,000) of both (goal for
// reading: below 6), the peak memory of both, and the time per request.
//
// The node model is stood in for by the small node components below (late
// types "KDNPdmObjNode", "KDNPdmRelNode", "KDNPdmNodeCont", as the readers
// create them): each node keeps its element and reads an attribute from it
// when asked. The same source built with KDN_BENCH_REAL_NODE_MODEL
// (KDNReadingModelBenchmarks) reads into the node model's own nodes instead
// and also merges every response into the session's PDM node container
// (UpdatePdmGraph, nodes registered, the container emptied again untimed),
// each against the same raw parse. Under callgrind the reading and the parse
// through KDNXmlUtil give one profile part per call of a case, named with
// its size and iterations (KDNBenchCount.h).

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CATError.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATMetaClass.h"
#include "CATProcess.h"
#include "KDNBenchCount.h"
#include "KDNBenchSupport.h"
#include "KDNPdmPeer.h"
#include "KDNPdmPeerResponseGenerator.h"
#include "KDNSystemUtil.h"
#ifdef KDN_BENCH_REAL_NODE_MODEL
#include "KDNBenchGraphSupport.h"
#else
#include "KDNElementNodeComponents.h"
#include "KDNStubNodeAttributes.h"
#include "KDNStubPdmNodeCont.h"
#include "KDNStubPdmNodes.h"
#endif
#include "KDNErrorUtil.h"
#include "KDNXmlUtil.h"

namespace {

std::string g_Folder;
const long kSizes[] = {1000, 10000, 50000};

#ifdef KDN_BENCH_REAL_NODE_MODEL
const char* const kNodes = "the node model's own nodes";
KDNIPdmNodeCont_var g_spCont;  // the session's container
#else
const char* const kNodes = "stub nodes";
#endif

}  // namespace

namespace {

std::string ResponseFile(long iObjects) { return g_Folder + "/response-" + std::to_string(iObjects) + ".xml"; }

// Reads the file into nodes as the component does; false when it fails.
bool ReadIntoNodes(const std::string& iPath, CATListValCATBaseUnknown_var& oObjects,
                   CATListValCATBaseUnknown_var& oRelations) {
  CATIDOMDocument_var spDocument;
  HRESULT hr = KDNXmlUtil::GetDomDocument(iPath.c_str(), &spDocument);
  if (FAILED(hr) || !spDocument) {
    KDNErrorUtil::ForgetError(hr);
    return false;
  }
  CATListValCATBaseUnknown_var Known;
  hr = KDNXmlUtil::GetNodesFromPdmResponse(Known, spDocument, &oObjects, &oRelations);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr);
}

// Lets the nodes read go: the node model's nodes hold each other through
// their links, which come off first.
void ReleaseNodes(CATListValCATBaseUnknown_var& ioObjects, CATListValCATBaseUnknown_var& ioRelations) {
#ifdef KDN_BENCH_REAL_NODE_MODEL
  KDNBenchUnlink(ioRelations);
  KDNBenchUnlink(ioObjects);
#endif
  ioObjects.RemoveAll();
  ioRelations.RemoveAll();
}

#ifdef KDN_BENCH_REAL_NODE_MODEL
// Parses the file and merges it into the session's container as a command
// does; false when it fails or does not read every object and relation.
bool MergeIntoContainer(const std::string& iPath, long iExpected) {
  CATIDOMDocument_var spDocument;
  HRESULT hr = KDNXmlUtil::GetDomDocument(iPath.c_str(), &spDocument);
  if (FAILED(hr) || !spDocument) {
    KDNErrorUtil::ForgetError(hr);
    return false;
  }
  CATListValCATBaseUnknown_var Objects, Relations;
  hr = g_spCont->UpdatePdmGraph(spDocument, &Objects, &Relations, "function", FALSE, TRUE);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) && Objects.Size() == iExpected && Relations.Size() == iExpected;
}

void EmptyContainer() {
  HRESULT hr = g_spCont->Cleanup();
  KDNErrorUtil::ForgetError(hr);
  KDNBenchSettleHeap();
}

void BM_MergeResponseIntoContainer(benchmark::State& state) {
  const std::string Path = ResponseFile(state.range(0));
  for (auto _ : state) {
    const bool bMerged = MergeIntoContainer(Path, state.range(0));
    state.PauseTiming();
    EmptyContainer();
    state.ResumeTiming();
    if (!bMerged) {
      state.SkipWithError("merging failed");
      break;
    }
  }
}
#endif

long CountRawElements(xmlNode* iNode) {
  long n = 0;
  for (xmlNode* child = iNode->children; child; child = child->next)
    if (child->type == XML_ELEMENT_NODE) n += 1 + CountRawElements(child);
  return n;
}

void BM_ReadResponseIntoNodes(benchmark::State& state) {
  const std::string Path = ResponseFile(state.range(0));
  for (auto _ : state) {
    CATListValCATBaseUnknown_var Objects, Relations;
    bool bRead = false;
    {
      KDNBenchCounted Counted;
      bRead = ReadIntoNodes(Path, Objects, Relations) && Objects.Size() == state.range(0) &&
              Relations.Size() == state.range(0);
      benchmark::DoNotOptimize(Relations.Size());
    }
    state.PauseTiming();
    ReleaseNodes(Objects, Relations);
    state.ResumeTiming();
    if (!bRead) {
      state.SkipWithError("reading failed");
      break;
    }
  }
  KDNBenchCountDump("reading/" + std::to_string(state.range(0)) + "/" + std::to_string(state.iterations()));
}

// The parse alone through KDNXmlUtil (where reading spends beyond it shows).
void BM_ParseResponseStandIn(benchmark::State& state) {
  const std::string Path = ResponseFile(state.range(0));
  for (auto _ : state) {
    CATIDOMDocument_var spDocument;
    HRESULT hr = E_FAIL;
    {
      KDNBenchCounted Counted;
      hr = KDNXmlUtil::GetDomDocument(Path.c_str(), &spDocument);
    }
    if (FAILED(hr) || !spDocument) {
      KDNErrorUtil::ForgetError(hr);
      state.SkipWithError("parse failed");
      break;
    }
    benchmark::DoNotOptimize(spDocument);
  }
  KDNBenchCountDump("own parse/" + std::to_string(state.range(0)) + "/" + std::to_string(state.iterations()));
}

void BM_ParseResponseLibxml2(benchmark::State& state) {
  const std::string Path = ResponseFile(state.range(0));
  for (auto _ : state) {
    xmlDoc* pDocument = xmlReadFile(Path.c_str(), nullptr, XML_PARSE_NONET);
    if (!pDocument) {
      state.SkipWithError("parse failed");
      break;
    }
    benchmark::DoNotOptimize(CountRawElements(xmlDocGetRootElement(pDocument)));
    xmlFreeDoc(pDocument);
  }
}

// One small query through the real peer program, as the component sends it.
void BM_RequestFloor(benchmark::State& state) {
  const std::string Xmap = g_Folder + "/xmap";
  const std::string Program = g_Folder + "/bin/" + KDNPdmPeer::SoapClientProgramName;
  std::string Line;
  if (FAILED(CATProcess::JoinCommandLine(
          {Program, "Query", "https://plm.example.com/Server", "alice", "pw", "<o/>", "KdnRequest.xml", Xmap, "false",
           "0", "false", "0", "1", "CatSoapDummyAttr1=CatSoapDummyVal1"},
          Line))) {
    state.SkipWithError("no command line");
    return;
  }
  const CATUnicodeString usRequest =
      "<request cadClient=\"CATIA\" customization=\"C\" KdnConfigItemTimeStamp=\"\">\n<function name=\"query\" "
      "information=\"-\" sessionId=\"S1\" ><o><a name=\"itemtype\">Part</a><d><a name=\"item_number\">P-1*</a></d>"
      "</o></function></request>";
  const std::string Response = Xmap + "/KDNQueryResponse.xml";
  for (auto _ : state) {
    HRESULT hr = KDNXmlUtil::WriteXmlStringToExMapFile(usRequest, "KdnRequest.xml");
    unsigned long Code = 22;
    if (SUCCEEDED(hr)) hr = KDNSystemUtil::SystemCall(Line.c_str(), &Code, FALSE, "Query", FALSE, "");
    CATIDOMDocument_var spDocument;
    if (SUCCEEDED(hr)) hr = KDNXmlUtil::GetDomDocument(Response.c_str(), &spDocument);
    std::remove(Response.c_str());
    std::remove((Xmap + "/KdnRequest.xml").c_str());
    if (FAILED(hr) || !spDocument) {
      KDNErrorUtil::ForgetError(hr);
      state.SkipWithError("request failed");
      break;
    }
  }
}

BENCHMARK(BM_ReadResponseIntoNodes)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
#ifdef KDN_BENCH_REAL_NODE_MODEL
BENCHMARK(BM_MergeResponseIntoContainer)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
#endif
BENCHMARK(BM_ParseResponseStandIn)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseResponseLibxml2)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RequestFloor)->Iterations(200)->Unit(benchmark::kMillisecond);

// The growth of the peak resident memory while iWork runs, in KiB, measured
// in a child process of its own; -1 when it cannot be measured.
template <class Work>
long PeakGrowthKiB(Work iWork) {
  return KDNBenchMeasureInChild([&]() -> long long {
           iWork();
           return 0;
         })
      .iPeakKiB;
}

// The peak memory of reading and of the raw parse, per size, measured before
// the timed runs (each in a child process that starts with a small heap).
std::string MeasureMemory() {
  std::string Text = "\npeak memory (growth of the resident set while reading, MiB)\n";
  for (long Size : kSizes) {
    const std::string Path = ResponseFile(Size);
    const long Nodes = PeakGrowthKiB([&] {
      CATListValCATBaseUnknown_var Objects, Relations;
      ReadIntoNodes(Path, Objects, Relations);
      ReleaseNodes(Objects, Relations);
    });
    const long Raw = PeakGrowthKiB([&] {
      xmlDoc* pDocument = xmlReadFile(Path.c_str(), nullptr, XML_PARSE_NONET);
      if (pDocument) xmlFreeDoc(pDocument);
    });
    char Line[200];
    std::snprintf(Line, sizeof Line, "%6ld objects (file %.1f): reading into nodes %7.1f, libxml2 parse %7.1f, ratio %.2f\n",
                  Size, std::filesystem::file_size(Path) / 1048576.0, Nodes / 1024.0, Raw / 1024.0,
                  Raw > 0 ? static_cast<double>(Nodes) / Raw : 0.0);
    Text += Line;
  }
  return Text;
}

void PrintRatios(const KDNBenchTimesReporter& iReporter) {
  std::printf("\nreading into nodes (%s) / libxml2 parse of the same file (goal: at most 3)\n", kNodes);
  for (long Size : kSizes) {
    const std::string Suffix = "/" + std::to_string(Size);
    const double Read = iReporter.Time("BM_ReadResponseIntoNodes" + Suffix);
    const double Parse = iReporter.Time("BM_ParseResponseStandIn" + Suffix);
    const double Raw = iReporter.Time("BM_ParseResponseLibxml2" + Suffix);
    if (Read <= 0 || Raw <= 0) {
      std::printf("%6ld objects: not measured\n", Size);
      continue;
    }
    std::printf("%6ld objects: %.2f (the stand-in's parse alone: %.2f)\n", Size, Read / Raw,
                Parse > 0 ? Parse / Raw : 0.0);
  }
#ifdef KDN_BENCH_REAL_NODE_MODEL
  std::printf("\nmerging into the session's container (parse included) / libxml2 parse of the same file\n");
  for (long Size : kSizes) {
    const std::string Suffix = "/" + std::to_string(Size);
    const double Merge = iReporter.Time("BM_MergeResponseIntoContainer" + Suffix);
    const double Raw = iReporter.Time("BM_ParseResponseLibxml2" + Suffix);
    if (Merge <= 0 || Raw <= 0)
      std::printf("%6ld objects: not measured\n", Size);
    else
      std::printf("%6ld objects: %.2f\n", Size, Merge / Raw);
  }
#endif
  std::printf("\ngrowth t(50000) / t(10000) (linear: 5; goal for reading: below 6)\n");
  for (const char* pcName : {"BM_ReadResponseIntoNodes", "BM_MergeResponseIntoContainer", "BM_ParseResponseStandIn",
                             "BM_ParseResponseLibxml2"}) {
    if (iReporter.Time(std::string(pcName) + "/1000") < 0) continue;
    const double Large = iReporter.Time(std::string(pcName) + "/50000");
    const double Medium = iReporter.Time(std::string(pcName) + "/10000");
    if (Large > 0 && Medium > 0)
      std::printf("%s: %.2f\n", pcName, Large / Medium);
    else
      std::printf("%s: not measured\n", pcName);
  }
  // Its name carries its fixed number of iterations.
  const double Floor = iReporter.Time("BM_RequestFloor/iterations:200");
  if (Floor > 0) std::printf("\nper-request floor (write, start, wait, parse, delete): %.2f ms\n", Floor);
}

// The schema, the responses, the exchange folder and the installed peer.
bool SetUpReadingBenchmarks(const char* iArgv0) {
  g_Folder = KDNBenchTempRoot() + "/kdn-reading-bench-" + std::to_string(::getpid());
  std::filesystem::create_directories(g_Folder + "/xmap");
  std::filesystem::create_directories(g_Folder + "/bin");
  std::filesystem::create_directories(g_Folder + "/peer/responses");
  std::filesystem::permissions(g_Folder + "/xmap", std::filesystem::perms::owner_all);
  for (long Size : kSizes) {
    KDNPdmPeerResponseShape Shape;
    Shape.seed = 20240 + static_cast<unsigned long long>(Size);
    Shape.objects = Size;
    Shape.relations = Size;
    std::ofstream(ResponseFile(Size), std::ios::binary) << KDNPdmPeerGenerateResponse(Shape);
  }
  KDNPdmPeerResponseShape Small;
  Small.objects = 3;
  Small.relations = 0;
  Small.functionName = "query";
  std::ofstream(g_Folder + "/peer/responses/Query.xml", std::ios::binary) << KDNPdmPeerGenerateResponse(Small);

  // The peer program beside this one.
  std::error_code Error;
  const std::filesystem::path Self = std::filesystem::read_symlink("/proc/self/exe", Error);
  const std::filesystem::path Peer = Self.parent_path() / "KDNPdmPeer";
  if (!std::filesystem::exists(Peer))
    std::fprintf(stderr, "%s: the peer program %s is missing; the request floor fails\n", iArgv0, Peer.c_str());
  std::filesystem::create_symlink(Peer, g_Folder + "/bin/" + KDNPdmPeer::SoapClientProgramName, Error);
  setenv(KDNPdmPeer::PeerFolderVariable, (g_Folder + "/peer").c_str(), 1);

  const std::string Schema = g_Folder + "/KDNSchema.xml";
  std::string SchemaText = KDNBenchSchemaText(
      g_Folder + "/xmap", "<sessionSettings></sessionSettings>",
      "<object name=\"Part\" displayName=\"D\" icon=\"I\"/>"
      "<relation name=\"Part BOM\" displayName=\"D\" icon=\"I\" createAllowed=\"true\" "
      "expandAllowed=\"true\"/>", "KDN_BENCH_SOAP_CLIENT", "KDN_BENCH_SOAP_CLIENT");
#ifdef KDN_BENCH_REAL_NODE_MODEL
  // The container connects a relation to its ends by the relationship
  // attributes: those the generated responses name them by.
  for (const auto& [From, To] : {std::pair<std::string, std::string>{"\"source_id\"", "\"Left\""},
                                 {"\"related_id\"", "\"Right\""}}) {
    const size_t At = SchemaText.find(From);
    if (At != std::string::npos) SchemaText.replace(At, From.size(), To);
  }
#endif
  std::ofstream(Schema) << SchemaText;
  setenv("KDN_BENCH_SOAP_CLIENT", (g_Folder + "/bin/" + KDNPdmPeer::SoapClientProgramName).c_str(), 1);
  for (const char* pcName : {"CATReffilesPath", "KDN_XMAP", "KDN_SOAP_TARGET_URL", "KDN_DEBUG", "CATDLLPath"})
    unsetenv(pcName);
  setenv("KDN_SCHEMA_FILE", Schema.c_str(), 1);

#ifdef KDN_BENCH_REAL_NODE_MODEL
  if (!KDNBenchInstallGraphContainer(g_spCont)) {
    std::fprintf(stderr, "%s: no PDM node container\n", iArgv0);
    return false;
  }
#endif
  // A first read checks the set-up (the schema is loaded by it).
  CATListValCATBaseUnknown_var Objects, Relations;
  const bool bRead = ReadIntoNodes(ResponseFile(kSizes[0]), Objects, Relations) && Objects.Size() == kSizes[0] &&
                     Relations.Size() == kSizes[0];
  ReleaseNodes(Objects, Relations);
  if (!bRead) {
    std::fprintf(stderr, "%s: the generated response cannot be read into nodes\n", iArgv0);
    return false;
  }
#ifdef KDN_BENCH_REAL_NODE_MODEL
  const bool bMerged = MergeIntoContainer(ResponseFile(kSizes[0]), kSizes[0]);
  EmptyContainer();
  if (!bMerged) {
    std::fprintf(stderr, "%s: the generated response cannot be merged into the container\n", iArgv0);
    return false;
  }
#endif
  return true;
}

// The timed runs compare work, not the system's handing out of memory. On
// this kind of machine a page fault costs about 10 us, and whether a run
// faults depends on the runs before it: the C library gives freed memory at
// the top of the heap back to the system, and whether the top is free after
// a run depends on where the allocations of earlier runs happened to land.
// Measured without this: the first read of the 10,000-object response took
// 42,000 page faults (the heap growing), the raw parse run later none, and
// the ratios measured the order of the benchmarks rather than the reading.
// So the heap keeps what it has, and every response is read into nodes once,
// untimed, after the memory measurement (which runs in child processes of
// its own) and before the timed runs: every benchmark then starts with a
// heap that has grown to what the largest reading needs.
void KeepAndGrowTheHeap() {
  KDNBenchKeepTheHeap();
  for (long Size : kSizes) {
    CATListValCATBaseUnknown_var Objects, Relations;
    ReadIntoNodes(ResponseFile(Size), Objects, Relations);
    ReleaseNodes(Objects, Relations);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!SetUpReadingBenchmarks(argv[0])) return 1;
  // KDN_BENCH_NO_MEMORY: timings only (for profiling).
  const std::string Memory = std::getenv("KDN_BENCH_NO_MEMORY") ? std::string() : MeasureMemory();
  KeepAndGrowTheHeap();
  KDNBenchTimesReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintRatios(Reporter);
  std::printf("%s", Memory.c_str());
#ifdef KDN_BENCH_REAL_NODE_MODEL
  KDNBenchRemoveGraphContainer(g_spCont, "");
#endif
  std::error_code Ignored;
  std::filesystem::remove_all(g_Folder, Ignored);
  benchmark::Shutdown();
  return 0;
}
