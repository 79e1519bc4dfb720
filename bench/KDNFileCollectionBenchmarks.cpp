// The file collection of a load (KDNFileUtil::CollectAllFilesWhereDownloadNecessary,
// what the open and structure loads run before their download) over 5,000,
// 20,000 and 50,000 CATPart file objects of the session's real PDM graph,
// none of them in the exchange folder yet: every file is decided on (record,
// file, session), and every one is to be downloaded.
//
// Baseline, measured in the same run on the same names: a plain collection
// of the same decision's floor: for each file its key into a hash set beside
// a list (the membership rule of the collection), its exchange-folder path
// joined and looked for with stat.
//
// After the runs the program prints, per size, the collection against the
// baseline and the growth t(50,000) / t(5,000) of both (linear: 10; goal: the
// collection's growth at most 1.5 times the baseline's). Nothing here is a
// test: the figures are printed, never judged.

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNBenchGraphSupport.h"
#include "KDNBenchSupport.h"
#include "KDNFileUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNIPdmNode.h"
#include "KDNLoadMode.h"

namespace {

const long kSizes[3] = {5000, 20000, 50000};

struct CollectionData {
  CATIDOMDocument_var spDocument;  // keeps the objects' elements alive
  CATListValCATBaseUnknown_var Files;
  std::vector<std::string> Keys, Names;
};

std::map<long, CollectionData> g_Data;
std::string g_Folder;
KDNIPdmNodeCont_var g_spCont;

std::string FileObject(const std::string& iKey) {
  const std::string Info = "<a name=\"KdnInfo\" type=\"GenericNameValueList\">"
                           "<v name=\"" + KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString() + "\">" + iKey +
                           ".CATPart</v><v name=\"KdnHasFile\">true</v><v name=\"KdnVersion\">1</v>"
                           "<v name=\"KdnLastUpdate\">2026-01-02T03:04:05</v></a>";
  return "<o>" + KDNBenchAttr("id", iKey) + KDNBenchAttr("itemtype", "CAD Part") + Info + "</o>";
}

bool MakeData(long iSize) {
  CollectionData& Data = g_Data[iSize];
  std::string Body;
  for (long i = 1; i <= iSize; i++) {
    const std::string Key = "S" + std::to_string(iSize) + "-" + std::to_string(i);
    Data.Keys.push_back(Key);
    Data.Names.push_back(Key + ".CATPart");
    Body += FileObject(Key);
  }
  Data.spDocument = KDNBenchParse("<response><function name=\"seed\">" + Body + "</function></response>");
  if (!Data.spDocument) return false;
  HRESULT hr = g_spCont->UpdatePdmGraph(Data.spDocument, &Data.Files, nullptr, "function", FALSE, TRUE);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) && Data.Files.Size() == iSize;
}

bool SetUp() {
  g_Folder = KDNBenchTempRoot() + "/kdn-bench-collection";
  std::error_code Error;
  std::filesystem::remove_all(g_Folder, Error);
  std::filesystem::create_directories(g_Folder + "/xmap", Error);
  const std::string Schema = g_Folder + "/KDNSchema.xml";
  std::ofstream(Schema) << KDNBenchSchemaText(g_Folder + "/xmap", "<sessionSettings></sessionSettings>",
                                              "<object name=\"CAD Part\" displayName=\"CAD Part\" icon=\"I_P\"/>");
  // The programs are never started: the collection sends nothing.
  setenv("KDN_BENCH_SOAP_CLIENT", (g_Folder + "/KdnSoapClient").c_str(), 1);
  setenv("KDN_BENCH_FILE_CLIENT", (g_Folder + "/KdnFileClient").c_str(), 1);
  KDNGlobVarsUtil::SetUseBatchMode();
  if (!KDNBenchLoadSchema(Schema)) {
    std::fprintf(stderr, "the schema %s does not load\n", Schema.c_str());
    return false;
  }
  if (!KDNBenchInstallGraphContainer(g_spCont)) {
    std::fprintf(stderr, "no PDM node container\n");
    return false;
  }
  CATIDOMDocument_var spSession =
      KDNBenchParse("<o type=\"KdnSessionInformation\"><a name=\"UseBomPartStructure\">false</a>"
                    "<a name=\"CatiaFileType\">CAD</a><a name=\"CATProductType\">CAD Product</a>"
                    "<a name=\"CATPartType\">CAD Part</a><a name=\"CATDrawingType\">CAD Drawing</a>"
                    "<a name=\"CATProcessType\">CAD Process</a></o>");
  HRESULT hr = KDNPdmSessionUtil::SetPdmSessionInfoNode(KDNBenchRoot(spSession));
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) return false;
  for (long Size : kSizes)
    if (!MakeData(Size)) {
      std::fprintf(stderr, "the %ld file objects could not be read\n", Size);
      return false;
    }
  return true;
}

void TearDown() {
  for (auto& Entry : g_Data) KDNBenchUnlink(Entry.second.Files);
  g_Data.clear();
  if (!!g_spCont) g_spCont->Cleanup();
  KDNBenchRemoveGraphContainer(g_spCont, g_Folder);
}

void BM_Collection(benchmark::State& State) {
  const CollectionData& Data = g_Data[State.range(0)];
  for (auto _ : State) {
    CATListValCATBaseUnknown_var ToDownload, Linked, Checked;
    CATHashTabKDNHashTableStringValue SpecificCadFiles(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                       KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
    const HRESULT hr = KDNFileUtil::CollectAllFilesWhereDownloadNecessary(
        Data.Files, &ToDownload, nullptr, FALSE, FALSE, FALSE, KDNIPdmNode_var(), FALSE, &Linked, &SpecificCadFiles,
        nullptr, LOADMODE_INVALID, &Checked);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || ToDownload.Size() != Data.Files.Size()) {
      State.SkipWithError("the collection did not decide on every file");
      return;
    }
    State.PauseTiming();
    KDNHashTableUtil::RemoveAll(&SpecificCadFiles, TRUE);
    State.ResumeTiming();
  }
}

void BM_Baseline(benchmark::State& State) {
  const CollectionData& Data = g_Data[State.range(0)];
  const std::string Folder = g_Folder + "/xmap/";
  for (auto _ : State) {
    std::unordered_set<std::string> Seen;
    std::vector<const std::string*> ToDownload;
    for (size_t i = 0; i < Data.Keys.size(); i++) {
      if (!Seen.insert(Data.Keys[i]).second) continue;
      struct stat Info;
      if (::stat((Folder + Data.Names[i]).c_str(), &Info) != 0) ToDownload.push_back(&Data.Names[i]);
    }
    benchmark::DoNotOptimize(ToDownload.data());
    if (ToDownload.size() != Data.Keys.size()) State.SkipWithError("the baseline found files");
  }
}

void PrintSummary(const KDNBenchTimesReporter& iReporter) {
  std::printf("\nthe file collection against its baseline (same run)\n");
  for (long Size : kSizes) {
    const double T = iReporter.Time("FileCollection/" + std::to_string(Size)),
                 B = iReporter.Time("FileCollectionBaseline/" + std::to_string(Size));
    std::printf("  %6ld files: collection %10.3f ms, baseline %9.3f ms, ratio %7.2f\n", Size, T, B, B > 0 ? T / B : -1);
  }
  const double T0 = iReporter.Time("FileCollection/5000"), T1 = iReporter.Time("FileCollection/50000");
  const double B0 = iReporter.Time("FileCollectionBaseline/5000"), B1 = iReporter.Time("FileCollectionBaseline/50000");
  if (T0 > 0 && B0 > 0) {
    const double Growth = T1 / T0, BaselineGrowth = B1 / B0;
    std::printf("growth t(50000) / t(5000): collection %.2f, baseline %.2f (linear: 10); collection / baseline "
                "growth %.2f (goal: at most 1.5)%s\n",
                Growth, BaselineGrowth, Growth / BaselineGrowth, Growth / BaselineGrowth > 1.5 ? "  <-- above 1.5" : "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!SetUp()) {
    std::fprintf(stderr, "the collection's data could not be set up\n");
    return 1;
  }
  for (const char* pcName : {"FileCollection", "FileCollectionBaseline"}) {
    benchmark::internal::Benchmark* pBenchmark = benchmark::RegisterBenchmark(
        pcName, std::string(pcName) == "FileCollection" ? BM_Collection : BM_Baseline);
    for (long Size : kSizes) pBenchmark->Arg(Size);
    pBenchmark->Unit(benchmark::kMillisecond)->Repetitions(3)->ComputeStatistics("min", [](const std::vector<double>& v) {
      return *std::min_element(v.begin(), v.end());
    });
  }
  KDNBenchKeepTheHeap();
  KDNBenchTimesReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintSummary(Reporter);
  TearDown();
  benchmark::Shutdown();
  return 0;
}
