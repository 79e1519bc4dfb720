// The PDM server stand-in over its store, driven the way the connector drives
// it (request files written by KDNXmlUtil, the real programs started by
// KDNSystemUtil::SystemCall, answers read back by KDNXmlUtil):
//  - the per-request floor: 200 small queries against the demo-sized store;
//  - expanding the generated structure of 10,000 parts (all levels, about
//    10,100 objects and relations) and reading the answer into PDM nodes;
//  - downloading the files of that structure (one list, 10,101 files).
// Every benchmark splits its time between the client (writing the request
// or list, reading the answer) and the peer (the program run, from its start
// to its exit, as the client waits for it), and reports the peer's CPU time
// (its resource usage as a child process).
//
// The node model is stood in for by the same small node components as in the
// reading benchmarks (late types "KDNPdmObjNode", "KDNPdmRelNode",
// "KDNPdmNodeCont").

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIDOMNodeList.h"
#include "CATMetaClass.h"
#include "CATProcess.h"
#include "KDNBenchSupport.h"
#include "KDNElementNodeFakes.h"
#include "KDNErrorUtil.h"
#include "KDNPdmPeer.h"
#include "KDNPdmPeerStore.h"
#include "KDNStubNodeAttributes.h"
#include "KDNStubPdmNodeCont.h"
#include "KDNStubPdmNodes.h"
#include "KDNSystemUtil.h"
#include "KDNXmlUtil.h"

class KDNStoreBenchObjNode : public KDNElementObjNode {
  CATDeclareClass;
};
CATImplementClass(KDNStoreBenchObjNode, Implementation, CATBaseUnknown, KDNPdmObjNode);
CATImplementBOA(KDNIPdmObjNode, KDNStoreBenchObjNode);
CATImplementBOA(KDNIPdmNode, KDNStoreBenchObjNode);
CATImplementBOA(KDNINode, KDNStoreBenchObjNode);
CATImplementBOA(KDNINodeAttributes, KDNStoreBenchObjNode);

class KDNStoreBenchRelNode : public KDNElementRelNode {
  CATDeclareClass;

 public:
  using KDNStubPdmRelNode::IsA;
};
CATImplementClass(KDNStoreBenchRelNode, Implementation, CATBaseUnknown, KDNPdmRelNode);
CATImplementBOA(KDNIPdmRelNode, KDNStoreBenchRelNode);
CATImplementBOA(KDNIPdmNode, KDNStoreBenchRelNode);
CATImplementBOA(KDNINode, KDNStoreBenchRelNode);
CATImplementBOA(KDNINodeAttributes, KDNStoreBenchRelNode);

class KDNStoreBenchNodeCont : public KDNStubPdmNodeCont {
  CATDeclareClass;

 public:
  HRESULT CreatePdmObjNode(const CATUnicodeString& usKey, CATBaseUnknown_var* pspNode, CATBoolean bRegister) override {
    return Create("KDNPdmObjNode", pspNode);
  }
  HRESULT CreatePdmRelNode(const CATUnicodeString& usKey, CATBaseUnknown_var* pspNode, CATBoolean bRegister) override {
    return Create("KDNPdmRelNode", pspNode);
  }

 private:
  static HRESULT Create(const char* pcLateType, CATBaseUnknown_var* pspNode) {
    CATBaseUnknown* pNode = nullptr;
    const HRESULT hr = ::CATInstantiateComponent(pcLateType, IID_CATBaseUnknown, reinterpret_cast<void**>(&pNode));
    if (FAILED(hr) || !pNode || !pspNode) return E_FAIL;
    *pspNode = pNode;
    pNode->Release();
    return S_OK;
  }
};
CATImplementClass(KDNStoreBenchNodeCont, Implementation, CATBaseUnknown, KDNPdmNodeCont);
CATImplementBOA(KDNIPdmNodeCont, KDNStoreBenchNodeCont);

namespace {

const long kParts = 10000;
const char* const kUser = "bench";
const char* const kPassword = "bench-password";  // the generated fixture's test user

std::string g_Folder, g_Xmap, g_Store, g_Session, g_SoapClient, g_FileClient;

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

std::string SoapLine(const std::string& iAction) {
  std::string Line;
  CATProcess::JoinCommandLine({g_SoapClient, iAction, "sqlite:" + g_Store, kUser, kPassword, LoginXml(),
                               "KdnRequest.xml", g_Xmap, "false", "0", "false", "0", "1",
                               "CatSoapDummyAttr1=CatSoapDummyVal1"},
                              Line);
  return Line;
}

// The time of one run split into its parts, added up over the iterations.
struct Split {
  double client = 0, peer = 0, peerCpu = 0;
  void Report(benchmark::State& state) const {
    state.counters["client_ms"] = benchmark::Counter(client * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["peer_ms"] = benchmark::Counter(peer * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["peer_cpu_ms"] = benchmark::Counter(peerCpu * 1e3, benchmark::Counter::kAvgIterations);
  }
};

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

// One request through the real SOAP client: the request written, the program
// run, the answer parsed (and, when asked, read into nodes); false when any
// step fails.
std::string g_Failure;  // the step that failed last

bool Request(const std::string& iAction, const std::string& iFunction, const std::string& iInformation,
             const std::string& iPayload, bool iIntoNodes, Split& ioSplit, long* oObjects = nullptr) {
  auto Start = std::chrono::steady_clock::now();
  const CATUnicodeString usRequest = ("<request cadClient=\"CATIA\" customization=\"Std\" KdnConfigItemTimeStamp=\"\">\n"
                                      "<function name=\"" + iFunction + "\" information=\"" + iInformation +
                                      "\" sessionId=\"" + g_Session + "\" >" + iPayload + "</function></request>")
                                         .c_str();
  HRESULT hr = KDNXmlUtil::WriteXmlStringToExMapFile(usRequest, "KdnRequest.xml");
  ioSplit.client += Seconds(std::chrono::steady_clock::now() - Start);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    g_Failure = "the request file cannot be written";
    return false;
  }
  unsigned long Code = 0;
  if (!RunPeer(SoapLine(iAction), iAction.c_str(), ioSplit, &Code)) {
    g_Failure = "the peer exited with " + std::to_string(Code);
    return false;
  }
  Start = std::chrono::steady_clock::now();
  const std::string Response = g_Xmap + "/KDN" + iAction + "Response.xml";
  CATIDOMDocument_var spDocument;
  hr = KDNXmlUtil::GetDomDocument(Response.c_str(), &spDocument);
  bool Done = SUCCEEDED(hr) && !!spDocument;
  if (Done && iIntoNodes) {
    CATListValCATBaseUnknown_var Known, Objects, Relations;
    hr = KDNXmlUtil::GetNodesFromPdmResponse(Known, spDocument, &Objects, &Relations);
    Done = SUCCEEDED(hr);
    if (oObjects) *oObjects = Objects.Size() + Relations.Size();
  }
  KDNErrorUtil::ForgetError(hr);
  spDocument = NULL_var;  // its release is the client's too
  if (!Done) g_Failure = "the answer cannot be read";
  std::remove(Response.c_str());
  std::remove((g_Xmap + "/KdnRequest.xml").c_str());
  ioSplit.client += Seconds(std::chrono::steady_clock::now() - Start);
  return Done;
}

void BM_StoreRequestFloor(benchmark::State& state) {
  Split Times;
  for (auto _ : state) {
    if (!Request("Query", "query", "-",
                 "<o><a name=\"itemtype\">CAD Part</a><d><a name=\"item_number\">Part123*</a></d></o>", false,
                 Times)) {
      state.SkipWithError(("the query failed: " + g_Failure).c_str());
      break;
    }
  }
  Times.Report(state);
}

void BM_StoreExpandStructure(benchmark::State& state) {
  Split Times;
  for (auto _ : state) {
    long Nodes = 0;
    if (!Request("MultiExpand", "multiExpand", "-",
                 "<o><a name=\"id\">GP-0</a><a name=\"itemtype\">CAD Product</a><r><a name=\"itemtype\">CAD "
                 "Structure</a><a name=\"relationship\">CAD Structure</a><a name=\"ExpectedObjectClass\"></a>"
                 "<a name=\"AdditionalInfo\"></a></r></o>",
                 true, Times, &Nodes) ||
        Nodes < 2 * kParts) {
      state.SkipWithError(("the expansion failed: " + g_Failure).c_str());
      break;
    }
  }
  Times.Report(state);
}

void BM_StoreDownloadStructure(benchmark::State& state) {
  std::vector<std::string> Keys = {"GP-0"};
  for (long a = 0; a < (kParts + 99) / 100; ++a) Keys.push_back("GA-" + std::to_string(a));
  for (long p = 0; p < kParts; ++p) Keys.push_back("GT-" + std::to_string(p));
  std::string Line;
  CATProcess::JoinCommandLine({g_FileClient, "download", g_Xmap, "FilesToTransfer.txt", kUser, kPassword, LoginXml(),
                               "sqlite:" + g_Store, "false", "CAD", "CAD DesignTable|CAD DesignTableRel",
                               "CATPart|CATProduct", "", "CATIA", "false", "0", "-", "CatiaDummyAttr1=DummyVal1"},
                              Line);
  Split Times;
  for (auto _ : state) {
    auto Start = std::chrono::steady_clock::now();
    std::string List;
    for (size_t i = 0; i < Keys.size(); ++i)
      List += Keys[i] + "|-|" + g_Xmap + "/f" + std::to_string(i) + ".CATPart|||\n";
    std::ofstream(g_Xmap + "/FilesToTransfer.txt", std::ios::binary) << List << "\n\n";
    Times.client += Seconds(std::chrono::steady_clock::now() - Start);
    unsigned long Code = 22;
    RunPeer(Line, "download", Times, &Code);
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
    Times.client += Seconds(std::chrono::steady_clock::now() - Start);
    state.PauseTiming();
    for (size_t i = 0; i < Keys.size(); ++i) std::remove((g_Xmap + "/f" + std::to_string(i) + ".CATPart").c_str());
    state.ResumeTiming();
    if (Code != 0 || Ok != static_cast<long>(Keys.size())) {
      state.SkipWithError("the download failed");
      break;
    }
  }
  Times.Report(state);
}

BENCHMARK(BM_StoreRequestFloor)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreExpandStructure)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreDownloadStructure)->Iterations(3)->Unit(benchmark::kMillisecond);

// The generated store and its schema, the programs, the session.
bool SetUp(const char* iArgv0) {
  const char* pcTmp = std::getenv("TMPDIR");
  g_Folder = std::string(pcTmp && *pcTmp ? pcTmp : "/tmp") + "/kdn-store-bench-" + std::to_string(::getpid());
  g_Xmap = g_Folder + "/xmap";
  g_Store = g_Folder + "/peer.db";
  std::filesystem::create_directories(g_Folder + "/bin");
  std::error_code Error;
  const std::filesystem::path Peer = std::filesystem::read_symlink("/proc/self/exe", Error).parent_path() / "KDNPdmPeer";
  g_SoapClient = g_Folder + "/bin/" + KDNPdmPeer::SoapClientProgramName;
  g_FileClient = g_Folder + "/bin/" + KDNPdmPeer::FileClientProgramName;
  std::filesystem::create_symlink(Peer, g_SoapClient, Error);
  std::filesystem::create_symlink(Peer, g_FileClient, Error);
  std::string Output;
  if (KDNPdmPeerAdmin({"KDNPdmPeer", "admin", g_Store, "seed", "generated:" + std::to_string(kParts)}, Output) != 0) {
    std::fprintf(stderr, "%s: the store cannot be seeded: %s", iArgv0, Output.c_str());
    return false;
  }
  for (const char* pcName : {"CATReffilesPath", "KDN_XMAP", "KDN_SOAP_TARGET_URL", "KDN_DEBUG", "CATDLLPath",
                             "KDN_PDM_PEER_DIR"})
    unsetenv(pcName);
  setenv("KDN_TEST_SOAP_CLIENT", g_SoapClient.c_str(), 1);
  setenv("KDN_TEST_FILE_CLIENT", g_FileClient.c_str(), 1);
  setenv("KDN_SCHEMA_FILE", (g_Folder + "/KDNSchema.xml").c_str(), 1);

  // The session: a login through the program.
  std::ofstream(g_Xmap + "/KdnRequest.xml") << "<request><function name=\"login\" information=\"-\" ></function>"
                                               "</request>\n\n";
  Split Ignored;
  if (!RunPeer(SoapLine("Login"), "Login", Ignored)) {
    std::fprintf(stderr, "%s: the login failed\n", iArgv0);
    return false;
  }
  std::ifstream In(g_Xmap + "/KDNLoginResponse.xml");
  const std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  const size_t From = Text.find("<sessionId>"), To = Text.find("</sessionId>");
  if (From == std::string::npos || To == std::string::npos) {
    std::fprintf(stderr, "%s: no session\n", iArgv0);
    return false;
  }
  g_Session = Text.substr(From + 11, To - From - 11);
  return true;
}

void PrintSplit(const KDNBenchTimesReporter& iReporter) {
  std::printf("\nper-request floor (200 small queries through the real programs): %.2f ms\n",
              iReporter.Time("BM_StoreRequestFloor/iterations:200"));
  std::printf("expanding %ld parts: %.0f ms; downloading their files: %.0f ms\n", kParts,
              iReporter.Time("BM_StoreExpandStructure/iterations:5"),
              iReporter.Time("BM_StoreDownloadStructure/iterations:3"));
  std::printf("(client_ms: writing the request or list and reading the answer; peer_ms: the program from its start "
              "to its exit; peer_cpu_ms: the program's CPU time)\n");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!SetUp(argv[0])) return 1;
  KDNBenchTimesReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintSplit(Reporter);
  std::error_code Ignored;
  std::filesystem::remove_all(g_Folder, Ignored);
  benchmark::Shutdown();
  return 0;
}
