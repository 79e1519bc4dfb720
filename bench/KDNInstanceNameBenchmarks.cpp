// The instance name a new structure relation is offered below a parent part
// (KDNRepTreeUtil::SuggestInstanceName, what the attribute dialog of a new
// relation fills in): a parent P-0 with N structure relations ("CAD
// Structure") to N distinct parts, whose instance names are "N-X.1" ..
// "N-X.N", all of them names the suggestion for the part N-X (not yet below
// the parent) must pass over before it finds "N-X.<N+1>". N = 1,000, 4,000
// and 40,000. The graph is read from response text by the session's own
// container; the two parts are shown in a PDM window, whose tree nodes the
// suggestion is given.
// The baseline, measured in the same run: one pass over the parent's
// structure relations reading each one's instance name (linear by
// construction).
// Every case is run three times; its figure is the fastest run. After the
// runs the program prints each case's time against the baseline at the same
// size, and its growth 4,000/1,000 and 40,000/4,000 beside the baseline's
// (goal: at most 1.5 times the baseline's growth). Nothing here is a test:
// the figures are printed, never judged.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "CATIDOMDocument.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATUnicodeString.h"
#include "KDNBenchGraphSupport.h"
#include "KDNBenchSupport.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNNodeRelationInfo.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"

namespace {

const long kInstSizes[] = {1000, 4000, 40000};

KDNIPdmNodeCont_var g_spInstPdmCont;
std::string g_InstFolder;
std::map<long, std::string> g_InstTexts;
long g_InstGraphSize = -1;

std::string InstEntry(const char* iName, const std::string& iValue) {
  return std::string("<v name=\"") + iName + "\">" + iValue + "</v>";
}

// Parts P-0 (the parent), P-1..P-N and P-X; relations R-i from P-0 to P-i
// named "N-X.i".
std::string InstResponse(long N) {
  std::string Text = "<response><function name=\"expand\">";
  auto Part = [&](const std::string& iId, const std::string& iNumber) {
    Text += "<o>" + KDNBenchAttr("id", iId) + KDNBenchAttr("itemtype", "Assembly") +
            KDNBenchAttr("item_number", iNumber) + "<a name=\"KdnInfo\" type=\"GenericNameValueList\">" +
            InstEntry("CatiaPartNumber", iNumber) + "</a></o>";
  };
  for (long i = 0; i <= N; i++) Part("P-" + std::to_string(i), "N-" + std::to_string(i));
  Part("P-X", "N-X");
  for (long i = 1; i <= N; i++)
    Text += "<r>" + KDNBenchAttr("id", "R-" + std::to_string(i)) + KDNBenchAttr("reltype", "CAD Structure") +
            KDNBenchAttr("itemtype", "CAD Structure") + KDNBenchAttr("source_id", "P-0") +
            KDNBenchAttr("related_id", "P-" + std::to_string(i)) +
            "<a name=\"KdnInfo\" type=\"GenericNameValueList\">" +
            InstEntry("CatiaInstanceName", "N-X." + std::to_string(i)) + "</a></r>";
  return Text + "</function></response>";
}

bool InstGraphCleanup() {
  g_InstGraphSize = -1;
  HRESULT hr = g_spInstPdmCont->Cleanup();
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr);
}

bool InstGraph(long N) {
  if (g_InstGraphSize == N) return true;
  if (!InstGraphCleanup()) return false;
  CATIDOMDocument_var spDocument = KDNBenchParse(g_InstTexts[N]);
  if (!spDocument) return false;
  CATListValCATBaseUnknown_var Objects, Relations;
  HRESULT hr = g_spInstPdmCont->UpdatePdmGraph(KDNBenchRoot(spDocument), &Objects, &Relations, "function", FALSE, TRUE);
  KDNErrorUtil::ForgetError(hr);
  if (hr != S_OK || Objects.Size() != N + 2 || Relations.Size() != N) return false;
  g_InstGraphSize = N;
  return true;
}

KDNIPdmNode_var InstPdmNode(const char* iKey) {
  KDNIPdmNode_var spIPdmNode;
  CATBoolean bFound = FALSE;
  HRESULT hr = g_spInstPdmCont->GetPdmNodeByKey(iKey, &spIPdmNode, &bFound);
  KDNErrorUtil::ForgetError(hr);
  return spIPdmNode;
}

// Two PDM windows: one shows the parent (one level), the other the part N-X.
struct InstWindow {
  KDNIRepNodeCont_var spConts[2];
  KDNIRepNode_var spLeft, spRight;

  static KDNIRepNode_var ShowIn(KDNIRepNodeCont_var& ioCont, const char* pcKey) {
    KDNIRepNodeCont* pICont = nullptr;
    HRESULT hr = ::CATInstantiateComponent("KDNRepNodeCont", IID_KDNIRepNodeCont, reinterpret_cast<void**>(&pICont));
    KDNErrorUtil::ForgetError(hr);
    ioCont = pICont;
    if (pICont) pICont->Release();
    if (!ioCont) return NULL_var;
    // The graph stamped current, as reading its response leaves it.
    CATListValCATBaseUnknown_var All;
    hr = g_spInstPdmCont->GetAllPdmNodes(&All);
    if (SUCCEEDED(hr)) hr = KDNPdmGraphUtil::SetCurrentActionIndex(&All);
    KDNErrorUtil::ForgetError(hr);
    CATListValKDNNodeRelationInfo Down;
    Down.Append(KDNNodeRelationInfo("CAD Structure", "LEFT_TO_RIGHT"));
    if (SUCCEEDED(hr)) hr = ioCont->UpdateRepTrees(InstPdmNode(pcKey), &Down, FALSE, NULL, NULL, TRUE);
    KDNErrorUtil::ForgetError(hr);
    CATListValCATBaseUnknown_var Roots;
    if (SUCCEEDED(hr)) hr = ioCont->GetRepRootNodes(&Roots, FALSE, TRUE);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || Roots.Size() != 1)
      std::fprintf(stderr, "the window of %s: %08x, %d roots\n", pcKey, static_cast<unsigned>(hr), Roots.Size());
    return SUCCEEDED(hr) && Roots.Size() == 1 ? KDNIRepNode_var(Roots[1]) : KDNIRepNode_var();
  }
  bool Make() {
    spLeft = ShowIn(spConts[0], "P-0");
    spRight = ShowIn(spConts[1], "P-X");
    return !!spLeft && !!spRight;
  }
  ~InstWindow() {
    spLeft = NULL_var;
    spRight = NULL_var;
    for (KDNIRepNodeCont_var& spCont : spConts)
      if (!!spCont) KDNErrorUtil::ForgetError(spCont->Cleanup());
  }
};

bool InstSuggest(const InstWindow& iWindow, long N) {
  CATUnicodeString usName;
  HRESULT hr = KDNRepTreeUtil::SuggestInstanceName(iWindow.spLeft, iWindow.spRight, &usName);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) && usName == CATUnicodeString(("N-X." + std::to_string(N + 1)).c_str());
}

// One pass over the parent's structure relations, each one's instance name
// read.
bool InstReadNames(long N) {
  KDNIPdmObjNode_var spIPdmObjNodeOnParent(InstPdmNode("P-0"));
  if (!spIPdmObjNodeOnParent) return false;
  CATListValCATBaseUnknown_var Rels;
  HRESULT hr = spIPdmObjNodeOnParent->GetRightNodes("CAD Structure", &Rels, NULL, MOST_RECENTLY_UPDATED_NODES, TRUE,
                                                    CATListValCATUnicodeString(), FALSE);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || Rels.Size() != N) return false;
  long Length = 0;
  const CATUnicodeString usEntryName = KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr();
  for (int i = 1; i <= Rels.Size(); i++) {
    CATUnicodeString usName;
    hr = KDNInfoUtil::GetCatiaInstanceNameFromPdm(KDNIPdmNode_var(Rels[i]), &usName, TRUE, usEntryName);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr)) return false;
    Length += usName.GetLengthInChar();
  }
  benchmark::DoNotOptimize(Length);
  return Length > 0;
}

void BM_InstSuggest(benchmark::State& state) {
  const long N = state.range(0);
  InstWindow Window;
  if (!InstGraph(N) || !Window.Make()) {
    state.SkipWithError("no window");
    return;
  }
  for (auto _ : state) {
    if (!InstSuggest(Window, N)) {
      state.SkipWithError("no suggestion");
      break;
    }
  }
}

void BM_InstReadNames(benchmark::State& state) {
  const long N = state.range(0);
  if (!InstGraph(N)) {
    state.SkipWithError("no graph");
    return;
  }
  for (auto _ : state) {
    if (!InstReadNames(N)) {
      state.SkipWithError("the names were not read");
      break;
    }
  }
}

void PrintInstSummary(const KDNBenchTimesReporter& iReporter) {
  auto Time = [&](const char* iName, long iSize) { return iReporter.Time(std::string(iName) + "/" + std::to_string(iSize)); };
  std::printf("\ninstance-name suggestion against the baseline (one pass reading the relations' instance names)\n");
  std::printf("%-26s %10s %10s %10s\n", "", "1000", "4000", "40000");
  for (const char* pcName : {"InstReadNames", "InstSuggest"}) {
    std::printf("%-26s", pcName);
    for (long Size : kInstSizes) std::printf(" %10.3f", Time(pcName, Size));
    std::printf("   ms\n");
  }
  std::printf("%-26s", "suggestion / baseline");
  for (long Size : kInstSizes) {
    const double T = Time("InstSuggest", Size), B = Time("InstReadNames", Size);
    if (T > 0 && B > 0)
      std::printf(" %10.2f", T / B);
    else
      std::printf(" %10s", "-");
  }
  std::printf("\n\ngrowth beside the baseline's (goal: at most 1.5)\n");
  std::printf("%-26s %10s %10s %10s\n", "", "growth", "base gr.", "gr./base");
  for (int k = 1; k < 3; k++) {
    const double T0 = Time("InstSuggest", kInstSizes[k - 1]), T1 = Time("InstSuggest", kInstSizes[k]);
    const double B0 = Time("InstReadNames", kInstSizes[k - 1]), B1 = Time("InstReadNames", kInstSizes[k]);
    const std::string Title = std::to_string(kInstSizes[k - 1]) + " -> " + std::to_string(kInstSizes[k]);
    if (T0 > 0 && T1 > 0 && B0 > 0 && B1 > 0)
      std::printf("%-26s %10.2f %10.2f %10.2f%s\n", Title.c_str(), T1 / T0, B1 / B0, (T1 / T0) / (B1 / B0),
                  (T1 / T0) / (B1 / B0) > 1.5 ? "  <-- above 1.5" : "");
    else
      std::printf("%-26s %10s\n", Title.c_str(), "-");
  }
}

bool InstallInstSchema() {
  g_InstFolder = KDNBenchTempRoot() + "/kdn-instname-bench-" + std::to_string(::getpid());
  std::error_code Error;
  std::filesystem::create_directories(g_InstFolder + "/xmap", Error);
  const std::string Schema = g_InstFolder + "/KDNSchema.xml";
  std::ofstream(Schema) << KDNBenchSchemaText(
      g_InstFolder + "/xmap", "<sessionSettings><passwordEncryption name=\"MD5\"/></sessionSettings>",
      "<partClasses baseClassName=\"Part\">"
      "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/></partClasses>"
      "<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_A\"/>"
      "<relation name=\"CAD Structure\" displayName=\"CAD Structure\" icon=\"I_B\" createAllowed=\"true\" "
      "expandAllowed=\"true\"><leftToRightRelationship name=\"Children\"/></relation>");
  setenv("KDN_BENCH_SOAP_CLIENT", (g_InstFolder + "/KdnSoapClient").c_str(), 1);
  setenv("KDN_BENCH_FILE_CLIENT", (g_InstFolder + "/KdnFileClient").c_str(), 1);
  if (!KDNBenchLoadSchema(Schema)) return false;
  CATIDOMDocument_var spSession =
      KDNBenchParse("<o type=\"KdnSessionInformation\"><a name=\"catiaPartNumberAttribute\">item_number</a>"
                    "<a name=\"CatiaDocStructRelType\">CAD Structure</a>"
                    "<a name=\"CadDocStructMainClass\">CAD Structure</a></o>");
  HRESULT hr = KDNPdmSessionUtil::SetPdmSessionInfoNode(KDNBenchRoot(spSession));
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr);
}

void TearDownInstBenchmarks() {
  if (!!g_spInstPdmCont) InstGraphCleanup();
  KDNBenchRemoveGraphContainer(g_spInstPdmCont, g_InstFolder);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!InstallInstSchema() || !KDNBenchInstallGraphContainer(g_spInstPdmCont)) {
    std::fprintf(stderr, "%s: the schema, the session or the container does not load\n", argv[0]);
    TearDownInstBenchmarks();
    return 1;
  }
  for (long Size : kInstSizes) g_InstTexts[Size] = InstResponse(Size);
  {
    // Both cases once at the smallest size, checked.
    InstWindow Window;
    const char* pcFailed = !InstGraph(kInstSizes[0])           ? "the graph"
                           : !Window.Make()                    ? "the window"
                           : !InstSuggest(Window, kInstSizes[0]) ? "the suggestion"
                           : !InstReadNames(kInstSizes[0])     ? "the baseline"
                                                               : nullptr;
    if (pcFailed) {
      std::fprintf(stderr, "%s: %s fails at %ld relations\n", argv[0], pcFailed, kInstSizes[0]);
      TearDownInstBenchmarks();
      return 1;
    }
  }
  // Size by size, so that one merged graph serves both cases.
  for (long Size : kInstSizes)
    for (auto Case : {std::make_pair("InstReadNames", &BM_InstReadNames), std::make_pair("InstSuggest", &BM_InstSuggest)})
      benchmark::RegisterBenchmark(Case.first, Case.second)
          ->Arg(Size)
          ->Unit(benchmark::kMillisecond)
          ->MinTime(0.2)
          ->Repetitions(3)
          ->ComputeStatistics("min", &KDNBenchFastest);
  KDNBenchKeepTheHeap();
  KDNBenchTimesReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintInstSummary(Reporter);
  TearDownInstBenchmarks();
  benchmark::Shutdown();
  return 0;
}
