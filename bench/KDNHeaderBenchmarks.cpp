// The command headers and the session events: one session event dispatched
// to every header of the session (each re-evaluates its rule), and the
// teardown of subscribed headers (each removes its callbacks from the
// publisher and the layout). Both should grow linearly with the number of
// headers: the summary gives the time per header at each size.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CATApplicationFrame.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "KDNEventPublisherObject.h"
#include "KDNGenWksLogoutCmdHdr.h"
#include "KDNGenWksRefreshCmdHdr.h"
#include "KDNGlobVarsUtil.h"

namespace {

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
  for (auto _ : state) {
    // Alternately logged in and out: every header changes its state.
    bLoggedIn = !bLoggedIn;
    if (bLoggedIn)
      pPublisher->DispatchLoginOkCallback();
    else
      pPublisher->DispatchLoginExpiredCallback();
  }
  state.SetComplexityN(iCount);
  ReleaseAll(Headers);
  KDNGlobVarsUtil::SetLoginOk(FALSE);
}

void BM_TeardownOfSubscribedHeaders(benchmark::State& state) {
  const int iCount = static_cast<int>(state.range(0));
  KDNEventPublisherObject::CreateEventPublisherObject();
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<KDNCmdHdr*> Headers = MakeHeaders(iCount);
    state.ResumeTiming();
    ReleaseAll(Headers);
  }
  state.SetComplexityN(iCount);
}

}  // namespace

BENCHMARK(BM_SessionEventToHeaders)->Arg(425)->Arg(850)->Arg(1700)->Arg(3400)->Complexity(benchmark::oN);
BENCHMARK(BM_TeardownOfSubscribedHeaders)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Complexity(benchmark::oN);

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
