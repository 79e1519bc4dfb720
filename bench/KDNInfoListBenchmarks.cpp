// Measurements of the session's information list: n distinct downloaded
// file names ("PRT-0000123_A.1.CATPart") added, then the same n again (the
// "already listed" road every repeated load takes), for n = 10,000 and
// 50,000. The baseline, measured in the same run on the same texts: the 2n
// texts appended to a std::vector. After the runs the program prints, for
// both, the growth from 10,000 to 50,000 entries and the list's growth over
// the baseline's (linear adding keeps it near 1; a duplicate test that walks
// the list would make it grow with n). Nothing here is a test: the figures
// are printed, never judged. A second case adds n empty entries (the
// separator a batch of server messages leaves, always appended) between n
// distinct messages: each must cost as little as a distinct one. Under
// callgrind each case and size is one profile part (KDNBenchCount.h).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "KDNBenchCount.h"
#include "KDNInfoListDialog.h"

namespace {

std::vector<CATUnicodeString> FileNames(int iCount) {
  std::vector<CATUnicodeString> Names;
  Names.reserve(iCount);
  char acName[64];
  for (int i = 0; i < iCount; i++) {
    std::snprintf(acName, sizeof(acName), "PRT-%07d_A.1.CATPart", i);
    Names.emplace_back(acName);
  }
  return Names;
}

std::map<std::string, std::map<int64_t, double>> g_Seconds;

void Record(const benchmark::State& State, const char* pcCase, double dSeconds) {
  KDNBenchCountDump(std::string(pcCase) + "/" + std::to_string(State.range(0)));
  g_Seconds[pcCase][State.range(0)] = dSeconds / static_cast<double>(State.iterations());
}

// Each iteration fills a new information list with iFill, timed; the list's
// making and its end are not.
template <typename Fill>
void TimeFreshLists(benchmark::State& State, const char* pcCase, Fill iFill) {
  double dTotal = 0;
  for (auto _ : State) {
    State.PauseTiming();
    KDNInfoListDialog* pList = new KDNInfoListDialog(nullptr, "KDNInfoListDialog", 0x10000201);
    State.ResumeTiming();
    const auto Start = std::chrono::steady_clock::now();
    {
      KDNBenchCounted Counted;
      iFill(pList);
    }
    dTotal += std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    State.PauseTiming();
    pList->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    State.ResumeTiming();
  }
  Record(State, pcCase, dTotal);
}

void BM_InfoListAddDownloadedFiles(benchmark::State& State) {
  const std::vector<CATUnicodeString> Names = FileNames(static_cast<int>(State.range(0)));
  TimeFreshLists(State, "information list", [&](KDNInfoListDialog* pList) {
    for (int iRound = 0; iRound < 2; iRound++)
      for (const CATUnicodeString& usName : Names) pList->AddDownloadedFile(usName);
  });
}

void BM_InfoListAddEmptyEntries(benchmark::State& State) {
  const std::vector<CATUnicodeString> Names = FileNames(static_cast<int>(State.range(0)));
  const CATUnicodeString usEmpty;
  TimeFreshLists(State, "empty entries", [&](KDNInfoListDialog* pList) {
    for (const CATUnicodeString& usName : Names) {
      pList->AddMessage(usName, KDN_MESSAGE_TYPE_INFORMATION);
      pList->AddMessage(usEmpty, KDN_MESSAGE_TYPE_INFORMATION);
    }
  });
}

void BM_VectorAppend(benchmark::State& State) {
  const std::vector<CATUnicodeString> Names = FileNames(static_cast<int>(State.range(0)));
  double dTotal = 0;
  for (auto _ : State) {
    std::vector<CATUnicodeString> Entries;
    const auto Start = std::chrono::steady_clock::now();
    {
      KDNBenchCounted Counted;
      for (int iRound = 0; iRound < 2; iRound++)
        for (const CATUnicodeString& usName : Names) Entries.push_back(usName);
      benchmark::DoNotOptimize(Entries.data());
    }
    dTotal += std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  }
  Record(State, "vector append", dTotal);
}

// The platform's list alone, appending without any duplicate test: what the
// information list's entries cost before their look-ups.
void BM_CATListAppend(benchmark::State& State) {
  const std::vector<CATUnicodeString> Names = FileNames(static_cast<int>(State.range(0)));
  double dTotal = 0;
  for (auto _ : State) {
    CATListValCATUnicodeString Entries;
    const auto Start = std::chrono::steady_clock::now();
    for (int iRound = 0; iRound < 2; iRound++)
      for (const CATUnicodeString& usName : Names) Entries.Append(usName);
    benchmark::DoNotOptimize(Entries.Size());
    dTotal += std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  }
  Record(State, "platform list", dTotal);
}

BENCHMARK(BM_InfoListAddDownloadedFiles)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InfoListAddEmptyEntries)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorAppend)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CATListAppend)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::map<std::string, double> Growth;
  for (const auto& [Case, BySize] : g_Seconds) {
    const auto Small = BySize.find(10000), Large = BySize.find(50000);
    if (Small == BySize.end() || Large == BySize.end() || Small->second <= 0) continue;
    Growth[Case] = Large->second / Small->second;
    std::printf("%-18s 10,000: %.3f ms  50,000: %.3f ms  growth %.2f\n", Case.c_str(), Small->second * 1e3,
                Large->second * 1e3, Growth[Case]);
  }
  if (Growth.count("information list") && Growth.count("vector append") && Growth["vector append"] > 0)
    std::printf("information list growth / vector append growth: %.2f\n",
                Growth["information list"] / Growth["vector append"]);
  if (Growth.count("empty entries") && Growth.count("vector append") && Growth["vector append"] > 0)
    std::printf("empty entries growth / vector append growth: %.2f\n", Growth["empty entries"] / Growth["vector append"]);
  return 0;
}
