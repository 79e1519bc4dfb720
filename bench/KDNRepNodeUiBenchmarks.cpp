// Measurements of the user-interface side of PDM-window nodes over the
// session's real PDM node container and real windows ("KDNRepNodeCont",
// made by name), at 1,000, 10,000 and 50,000 tree nodes:
//  - the selection filter: the "Copy" query of CATICSOFilter with k selected
//    tree nodes (k = the size; the window shows one part with k child parts,
//    whose class offers the load in context), each selected through its path;
//    the same query after an empty selection with a single node of the kept
//    list (the list found again by key). Baseline: reading the rep key of
//    every selected node once (the least any query over the selection does).
//  - the expand: UpdateKdnNodesAfterExpand of 1,000 shown tree nodes (or all
//    when fewer) in a window of the size, with the window's refresh through
//    the navigator (shown, every node with its element). Baseline: one
//    refresh of the same window (UpdateKdnWindow), measured alone: an expand
//    of k nodes costs about one refresh, not k.
// After the runs the program prints every case against its baseline at the
// same size and its growth t(50,000) / t(10,000) (linear: 5; goal: below 6).
// Nothing here is a test: the figures are printed, never judged.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CATCSO.h"
#include "CATFrmEditor.h"
#include "CATFrmNavigGraphicWindow.h"
#include "CATICSOFilter.h"
#include "CATIDOMDocument.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATNavigBox.h"
#include "CATNavigController.h"
#include "CATPathElement.h"
#include "KDNBenchGraphSupport.h"
#include "KDNBenchSupport.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNNodeRelationInfo.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"

namespace {

const long kUiSizes[] = {1000, 10000, 50000};
const long kUiExpanded = 1000;

KDNIPdmNodeCont_var g_spUiPdmCont;
std::string g_UiFolder;

// The shown window: its editor, window, container, root and children.
struct UiWindow {
  long Size = -1;
  CATFrmEditor* pEditor = nullptr;
  CATFrmNavigGraphicWindow* pWindow = nullptr;
  KDNIRepNodeCont_var spCont;
  KDNIRepNode_var spRoot;
  CATListValCATBaseUnknown_var Children;  // the child object tree nodes
} g_Ui;

void UiDropWindow() {
  if (g_Ui.pWindow) g_Ui.pWindow->GetNavigBox()->RemoveAllRoots();
  if (g_Ui.pEditor) g_Ui.pEditor->GetCSO()->Empty();
  g_Ui.Children.RemoveAll();
  g_Ui.spRoot = NULL_var;
  if (!!g_Ui.spCont) KDNErrorUtil::ForgetError(g_Ui.spCont->Cleanup());
  g_Ui.spCont = NULL_var;
  if (g_Ui.pWindow) g_Ui.pWindow->Release();
  if (g_Ui.pEditor) g_Ui.pEditor->Release();
  g_Ui.pWindow = nullptr;
  g_Ui.pEditor = nullptr;
  g_Ui.Size = -1;
  KDNErrorUtil::ForgetError(g_spUiPdmCont->Cleanup());
}

// One part with N child parts, read as a response, shown in a new window.
bool UiShow(long iSize) {
  if (g_Ui.Size == iSize) return true;
  UiDropWindow();
  const long N = iSize / 2;
  std::string Text = "<response><function name=\"expand\">";
  for (long i = 0; i <= N; i++)
    Text += "<o>" + KDNBenchAttr("id", "P-" + std::to_string(i)) + KDNBenchAttr("itemtype", "Assembly") + "</o>";
  for (long i = 1; i <= N; i++)
    Text += "<r>" + KDNBenchAttr("id", "R-" + std::to_string(i)) + KDNBenchAttr("reltype", "Part BOM") +
            KDNBenchAttr("itemtype", "Part BOM") + KDNBenchAttr("source_id", "P-0") +
            KDNBenchAttr("related_id", "P-" + std::to_string(i)) + "</r>";
  Text += "</function></response>";
  CATListValCATBaseUnknown_var Objects, Relations;
  HRESULT hr = g_spUiPdmCont->UpdatePdmGraph(KDNBenchRoot(KDNBenchParse(Text)), &Objects, &Relations, "function",
                                             FALSE, TRUE);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) return false;
  g_Ui.pEditor = new CATFrmEditor(nullptr);
  g_Ui.pWindow = new CATFrmNavigGraphicWindow("PDM window", nullptr, g_Ui.pEditor);
  CATFrmEditor::SetCurrentEditor(g_Ui.pEditor);
  KDNIRepNodeCont* pICont = nullptr;
  hr = ::CATInstantiateComponent("KDNRepNodeCont", IID_KDNIRepNodeCont, reinterpret_cast<void**>(&pICont));
  KDNErrorUtil::ForgetError(hr);
  g_Ui.spCont = pICont;
  if (pICont) pICont->Release();
  if (!g_Ui.spCont || FAILED(g_Ui.spCont->SetKdnFrmWindowPtr(g_Ui.pWindow))) return false;
  KDNIPdmNode_var spRootPdm;
  CATBoolean bFound = FALSE;
  KDNErrorUtil::ForgetError(g_spUiPdmCont->GetPdmNodeByKey("P-0", &spRootPdm, &bFound));
  CATListValKDNNodeRelationInfo Down;
  Down.Append(KDNNodeRelationInfo("Part BOM", "LEFT_TO_RIGHT"));
  hr = g_Ui.spCont->UpdateRepTrees(spRootPdm, &Down, FALSE, NULL, NULL, TRUE);
  KDNErrorUtil::ForgetError(hr);
  CATListValCATBaseUnknown_var Roots;
  KDNErrorUtil::ForgetError(g_Ui.spCont->GetRepRootNodes(&Roots, FALSE, TRUE));
  if (FAILED(hr) || Roots.Size() != 1) return false;
  g_Ui.spRoot = Roots[1];
  CATListValCATBaseUnknown_var Rels, Objs;
  KDNErrorUtil::ForgetError(g_Ui.spRoot->GetDirectChildren(&Rels, &Objs, FALSE));
  g_Ui.Children = Objs;
  g_Ui.pWindow->GetNavigBox()->GetController()->Show();
  g_Ui.pWindow->GetNavigBox()->AddRoot(g_Ui.spRoot);
  g_Ui.Size = iSize;
  return g_Ui.Children.Size() == N;
}

void UiSelect(long k) {
  CATCSO* pCSO = g_Ui.pEditor->GetCSO();
  pCSO->Empty();
  for (long i = 1; i <= k && i <= g_Ui.Children.Size(); i++) {
    CATPathElement* pPath = new CATPathElement(g_Ui.spRoot);
    pPath->AddChildElement(g_Ui.Children[static_cast<int>(i)]);
    pCSO->AddElement(pPath);
    pPath->Release();
  }
}

void BM_UiKeysOfSelection(benchmark::State& state) {
  const long k = state.range(0) / 2;
  if (!UiShow(state.range(0))) return state.SkipWithError("window");
  UiSelect(k);
  for (auto _ : state) {
    long n = 0;
    CATCSO* pCSO = g_Ui.pEditor->GetCSO();
    pCSO->InitElementList();
    while (CATBaseUnknown* pElement = pCSO->NextElement()) {
      CATPathElement* pPath = dynamic_cast<CATPathElement*>(pElement);
      KDNIRepNode_var spRep((*pPath)[pPath->GetSize() - 1]);
      CATUnicodeString usKey;
      KDNErrorUtil::ForgetError(spRep->GetRepNodeKey(&usKey));
      n += usKey.GetLengthInChar() > 0;
    }
    benchmark::DoNotOptimize(n);
  }
}

void BM_UiCopyQuery(benchmark::State& state) {
  const long k = state.range(0) / 2;
  if (!UiShow(state.range(0))) return state.SkipWithError("window");
  CATICSOFilter_var spFilter(g_Ui.Children[1]);
  for (auto _ : state) {
    state.PauseTiming();
    UiSelect(k);
    state.ResumeTiming();
    benchmark::DoNotOptimize(spFilter->CommandIsAvailable("Copy", g_Ui.pEditor->GetCSO()));
  }
}

void BM_UiCopyQueryKeptList(benchmark::State& state) {
  const long k = state.range(0) / 2;
  if (!UiShow(state.range(0))) return state.SkipWithError("window");
  CATICSOFilter_var spFilter(g_Ui.Children[1]);
  for (auto _ : state) {
    state.PauseTiming();
    UiSelect(k);
    spFilter->CommandIsAvailable("Copy", g_Ui.pEditor->GetCSO());
    UiSelect(0);
    spFilter->CommandIsAvailable("Copy", g_Ui.pEditor->GetCSO());
    UiSelect(1);
    state.ResumeTiming();
    benchmark::DoNotOptimize(spFilter->CommandIsAvailable("Copy", g_Ui.pEditor->GetCSO()));
  }
}

void BM_UiWindowRefresh(benchmark::State& state) {
  if (!UiShow(state.range(0))) return state.SkipWithError("window");
  for (auto _ : state) KDNErrorUtil::ForgetError(g_Ui.spCont->UpdateKdnWindow(FALSE, FALSE));
}

void BM_UiExpandWithRefresh(benchmark::State& state) {
  if (!UiShow(state.range(0))) return state.SkipWithError("window");
  CATListValCATBaseUnknown_var Expanded;
  for (long i = 1; i <= kUiExpanded && i <= g_Ui.Children.Size(); i++) Expanded.Append(g_Ui.Children[static_cast<int>(i)]);
  for (auto _ : state) {
    CATListValCATBaseUnknown_var Objects, Relations;
    HRESULT hr = KDNRepTreeUtil::UpdateKdnNodesAfterExpand(Objects, Relations, "Part BOM", "LEFT_TO_RIGHT", Expanded,
                                                           FALSE, NULL, NULL, FALSE);
    KDNErrorUtil::ForgetError(hr);
  }
}

bool InstallUiSchema() {
  g_UiFolder = KDNBenchTempRoot() + "/kdn-repui-bench-" + std::to_string(::getpid());
  std::error_code Error;
  std::filesystem::create_directories(g_UiFolder + "/xmap", Error);
  const std::string Schema = g_UiFolder + "/KDNSchema.xml";
  std::ofstream(Schema) << KDNBenchSchemaText(
      g_UiFolder + "/xmap", "<sessionSettings><passwordEncryption name=\"MD5\"/></sessionSettings>",
      "<partClasses baseClassName=\"Part\">"
      "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/></partClasses>"
      "<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_A\">"
      "<contextAction name=\"LoadInContext\" usedIn=\"PdmWindow\"/></object>"
      "<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_B\" createAllowed=\"true\" "
      "expandAllowed=\"true\"><leftToRightRelationship name=\"Children\"/></relation>");
  setenv("KDN_BENCH_SOAP_CLIENT", (g_UiFolder + "/KdnSoapClient").c_str(), 1);
  setenv("KDN_BENCH_FILE_CLIENT", (g_UiFolder + "/KdnFileClient").c_str(), 1);
  if (!KDNBenchLoadSchema(Schema)) return false;
  CATIDOMDocument_var spSession = KDNBenchParse(
      "<o type=\"KdnSessionInformation\"><a name=\"CatiaDocStructRelType\">CAD Structure</a>"
      "<a name=\"CadDocStructMainClass\">CAD Structure</a></o>");
  HRESULT hr = KDNPdmSessionUtil::SetPdmSessionInfoNode(KDNBenchRoot(spSession));
  KDNErrorUtil::ForgetError(hr);
  KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
  return SUCCEEDED(hr);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!InstallUiSchema() || !KDNBenchInstallGraphContainer(g_spUiPdmCont)) {
    std::fprintf(stderr, "%s: the schema, the session or the container does not load\n", argv[0]);
    return 1;
  }
  std::vector<KDNBenchEntry> Entries;
  KDNBenchRegister(kUiSizes, Entries, "keys of the selection (baseline)", "UiKeysOfSelection", &BM_UiKeysOfSelection);
  KDNBenchRegister(kUiSizes, Entries, "Copy query over the selection", "UiCopyQuery", &BM_UiCopyQuery);
  KDNBenchRegister(kUiSizes, Entries, "Copy query, kept list", "UiCopyQueryKeptList", &BM_UiCopyQueryKeptList);
  KDNBenchRegister(kUiSizes, Entries, "window refresh (baseline)", "UiWindowRefresh", &BM_UiWindowRefresh);
  KDNBenchRegister(kUiSizes, Entries, "expand of 1000 with refresh", "UiExpandWithRefresh", &BM_UiExpandWithRefresh);
  KDNBenchKeepTheHeap();
  KDNBenchTimesReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  auto Time = [&Reporter](const std::string& iName) { return Reporter.Time(iName); };
  std::printf("\ncase / baseline of the same size, same run\n%-34s", "");
  for (long Size : kUiSizes) std::printf(" %10ld", Size);
  std::printf("\n");
  const char* const Cases[][3] = {{"Copy query over the selection", "UiCopyQuery", "UiKeysOfSelection"},
                                  {"Copy query, kept list", "UiCopyQueryKeptList", "UiKeysOfSelection"},
                                  {"expand of 1000 with refresh", "UiExpandWithRefresh", "UiWindowRefresh"}};
  for (const auto& Case : Cases) {
    std::printf("%-34s", Case[0]);
    for (long Size : kUiSizes) {
      const double T = Time(std::string(Case[1]) + "/" + std::to_string(Size));
      const double B = Time(std::string(Case[2]) + "/" + std::to_string(Size));
      if (T > 0 && B > 0)
        std::printf(" %10.2f", T / B);
      else
        std::printf(" %10s", "-");
    }
    std::printf("\n");
  }
  KDNBenchPrintGrowth(Entries, Time, 34, 8, 3);
  UiDropWindow();
  KDNBenchRemoveGraphContainer(g_spUiPdmCont, g_UiFolder);
  benchmark::Shutdown();
  return 0;
}
