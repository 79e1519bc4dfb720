// The command headers and the session events: one session event dispatched
// to every header of the session (each re-evaluates its rule), and the
// teardown of subscribed headers (each removes its callbacks from the
// publisher and the layout). Both should grow linearly with the number of
// headers. The baseline, measured in the same run, is the same event sent to
// as many plain subscribers whose callback only counts: the summary gives
// each case's time per subscriber, its growth between sizes next to the
// baseline's, and the ratio to the baseline. Under callgrind each teardown
// is one profile part (KDNBenchCount.h).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <fstream>
#include <string>
#include <vector>

#include "CATApplicationFrame.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATEventSubscriber.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "KDNBenchCount.h"
#include "KDNEventPublisherObject.h"
#include "KDNGenWksLogoutCmdHdr.h"
#include "KDNGenWksRefreshCmdHdr.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSessionStateNotif.h"

namespace {

// Seconds per iteration, by case and size, for the summary.
std::map<std::string, std::map<int, double>> g_SecondsPerRun;

void Record(benchmark::State& State, const char* pcCase, double dSeconds) {
  if (State.iterations() > 0) g_SecondsPerRun[pcCase][static_cast<int>(State.range(0))] = dSeconds / State.iterations();
}

// A subscriber that only counts the events it receives.
class BenchCounter : public CATEventSubscriber {
 public:
  void OnEvent(CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback) { ++m_iEvents; }
  int m_iEvents = 0;
};

// The least schema that loads, its exchange folder beside it: the rules
// read the method actions and settings of a real schema.
std::string WriteSchema(const std::filesystem::path& iFolder) {
  std::filesystem::create_directories(iFolder / "xmap");
  const std::filesystem::path File = iFolder / "KDNSchema.xml";
  std::ofstream(File) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KDNSchemata>\n"
                         "  <KDNSchema system=\"Aras\" customization=\"Std\" displayName=\"Bench\">\n"
                         "    <xmap value=\"" << (iFolder / "xmap").string() << "\"/>\n"
                         "    <soapTargetUrl value=\"https://plm.example.com/Server\"/>\n"
                         "    <externalSoapClientCallPathEnvVar value=\"KDN_BENCH_SOAP_CLIENT\"/>\n"
                         "    <externalFileClientCallPathEnvVar value=\"KDN_BENCH_FILE_CLIENT\"/>\n"
                         "    <keyAttribute name=\"id\"/>\n    <classAttribute name=\"itemtype\"/>\n"
                         "    <relationAttribute name=\"reltype\"/>\n    <relationshipAttribute name=\"relationship\"/>\n"
                         "    <leftRelationshipAttribute name=\"source_id\"/>\n"
                         "    <rightRelationshipAttribute name=\"related_id\"/>\n"
                         "    <leftRelationClassAttribute name=\"source_type\"/>\n"
                         "    <rightRelationClassAttribute name=\"related_type\"/>\n"
                         "    <form name=\"Login\">\n      <formAttribute name=\"login_name\"/>\n    </form>\n"
                         "    <form name=\"PdmSessionConfig\"/>\n  </KDNSchema>\n</KDNSchemata>\n";
  return File.string();
}

// A session of iCount headers: the mix of the general workshop (base rule
// headers and window rules), all subscribed to the publisher and the layout.
std::vector<KDNCmdHdr*> MakeHeaders(int iCount) {
  std::vector<KDNCmdHdr*> Headers;
  Headers.reserve(iCount);
  for (int i = 0; i < iCount; i++) {
    if (i % 4 == 0)
      Headers.push_back(new KDNGenWksRefreshCmdHdr("BenchRefreshCmdHdr", "KDNRefreshCmd"));
    else
      Headers.push_back(new KDNGenWksLogoutCmdHdr("BenchLogoutCmdHdr", "KDNLogoutCmd"));
  }
  return Headers;
}

void ReleaseAll(std::vector<KDNCmdHdr*>& ioHeaders) {
  for (KDNCmdHdr* pHeader : ioHeaders) pHeader->Release();
  ioHeaders.clear();
}


void BM_SessionEventToHeaders(benchmark::State& state) {
  const int iCount = static_cast<int>(state.range(0));
  KDNEventPublisherObject* pPublisher = KDNEventPublisherObject::CreateEventPublisherObject();
  std::vector<KDNCmdHdr*> Headers = MakeHeaders(iCount);
  bool bLoggedIn = false;
  const auto Start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // Alternately logged in and out: every header changes its state.
    bLoggedIn = !bLoggedIn;
    if (bLoggedIn)
      pPublisher->DispatchLoginOkCallback();
    else
      pPublisher->DispatchLoginExpiredCallback();
  }
  Record(state, "event to headers", std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
  state.SetComplexityN(iCount);
  ReleaseAll(Headers);
  KDNGlobVarsUtil::SetLoginOk(FALSE);
}

void BM_TeardownOfSubscribedHeaders(benchmark::State& state) {
  const int iCount = static_cast<int>(state.range(0));
  KDNEventPublisherObject::CreateEventPublisherObject();
  double dSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<KDNCmdHdr*> Headers = MakeHeaders(iCount);
    state.ResumeTiming();
    const auto Start = std::chrono::steady_clock::now();
    {
      KDNBenchCounted Counted;
      ReleaseAll(Headers);
    }
    dSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  }
  KDNBenchCountDump("teardown of headers/" + std::to_string(iCount));
  Record(state, "teardown of headers", dSeconds);
  state.SetComplexityN(iCount);
}

// The baseline: the same event through the same publisher to as many plain
// subscribers.
void BM_BaselineEventToSubscribers(benchmark::State& state) {
  const int iCount = static_cast<int>(state.range(0));
  KDNEventPublisherObject* pPublisher = KDNEventPublisherObject::CreateEventPublisherObject();
  std::vector<BenchCounter> Counters(iCount);
  for (BenchCounter& Counter : Counters) {
    Counter.AddCallback(pPublisher, KDNSessionStateNotif::LoginOK(), (CATSubscriberMethod)&BenchCounter::OnEvent,
                        nullptr);
    Counter.AddCallback(pPublisher, KDNSessionStateNotif::LoginExpired(),
                        (CATSubscriberMethod)&BenchCounter::OnEvent, nullptr);
  }
  bool bLoggedIn = false;
  const auto Start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    bLoggedIn = !bLoggedIn;
    if (bLoggedIn)
      pPublisher->DispatchLoginOkCallback();
    else
      pPublisher->DispatchLoginExpiredCallback();
  }
  Record(state, "event to counters", std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
  const auto StartTeardown = std::chrono::steady_clock::now();
  {
    KDNBenchCounted Counted;
    for (BenchCounter& Counter : Counters) Counter.RemoveSubscriberCallbacks(pPublisher);
    benchmark::DoNotOptimize(Counters.data());
  }
  KDNBenchCountDump("teardown of counters/" + std::to_string(iCount));
  // One teardown per size: the counters' own callbacks removed.
  g_SecondsPerRun["teardown of counters"][iCount] =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - StartTeardown).count();
  KDNGlobVarsUtil::SetLoginOk(FALSE);
  state.SetComplexityN(iCount);
}

void PrintSummary() {
  const std::pair<const char*, const char*> Pairs[] = {{"event to headers", "event to counters"},
                                                       {"teardown of headers", "teardown of counters"}};
  for (const auto& [pcCase, pcBaseline] : Pairs) {
    const auto& Case = g_SecondsPerRun[pcCase];
    const auto& Baseline = g_SecondsPerRun[pcBaseline];
    const double* pPrevious = nullptr;
    const double* pPreviousBaseline = nullptr;
    for (const auto& [iSize, dSeconds] : Case) {
      const auto It = Baseline.find(iSize);
      if (It == Baseline.end() || It->second <= 0) continue;
      std::printf("%-20s %5d: %9.1f ns per subscriber, %6.1fx the baseline", pcCase, iSize, dSeconds / iSize * 1e9,
                  dSeconds / It->second);
      if (pPrevious && pPreviousBaseline && *pPrevious > 0 && *pPreviousBaseline > 0)
        std::printf(", growth %.2f (baseline %.2f)", dSeconds / *pPrevious, It->second / *pPreviousBaseline);
      std::printf("\n");
      pPrevious = &dSeconds;
      pPreviousBaseline = &It->second;
    }
  }
}

}  // namespace

BENCHMARK(BM_SessionEventToHeaders)->Arg(425)->Arg(850)->Arg(1700)->Arg(3400)->Complexity(benchmark::oN);
BENCHMARK(BM_TeardownOfSubscribedHeaders)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Complexity(benchmark::oN);
BENCHMARK(BM_BaselineEventToSubscribers)
    ->Arg(425)->Arg(500)->Arg(850)->Arg(1000)->Arg(1700)->Arg(2000)->Arg(3400)->Arg(4000);

int main(int argc, char** argv) {
  const std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("kdn-header-bench-" + std::to_string(::getpid()));
  for (const char* pcName : {"KDN_DEBUG", "KDN_XMAP", "KDN_SOAP_TARGET_URL"}) unsetenv(pcName);
  setenv("KDN_SCHEMA_FILE", WriteSchema(Folder).c_str(), 1);
  setenv("KDN_BENCH_SOAP_CLIENT", "/bin/true", 1);
  setenv("KDN_BENCH_FILE_CLIENT", "/bin/true", 1);
  // The headers follow the window activation of the layout: the frame
  // first, a product window current (the window rules look at it).
  CATApplicationFrame::CreateFrame();
  CATDocument* pProduct = nullptr;
  if (SUCCEEDED(CATDocumentServices::New("CATProduct", pProduct)) && pProduct)
    CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(CATIEditor_var(pProduct)->GetEditor()->CreateDefaultWindow());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  if (CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout()) {
    const CATListPtrCATFrmWindow Windows = pLayout->GetWindowList();
    for (int i = 1; i <= Windows.Size(); i++) Windows[i]->DeleteWindow();
  }
  if (pProduct) CATDocumentServices::Remove(*pProduct);
  CATApplicationFrame::DeleteFrame();
  std::error_code Ignored;
  std::filesystem::remove_all(Folder, Ignored);
  return 0;
}
