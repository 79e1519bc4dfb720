// Measurements of the product-tree decoration: the refresh of every node of
// a shown product tree of 5,050 and 50,500 instances (sub-assemblies of 100
// part instances each), logged in, each product decorated with its state
// masks, the PDM status of a document without PDM node ("not in PDM", with
// its mask) and the short help; the gears mask found under icons/normal, the
// other masks found nowhere. Against a plain walk of the same tree in the
// same run: per product its text lines and its children, as the navigator
// reads them (CATINavigateObject).
// After the runs the program prints the refresh's time against the walk's at
// each size and the growth between the two sizes against the walk's growth
// (goals: at most 3 times the walk, growth at most 1.5 times the walk's).
// Nothing here is a test: the figures are printed, never judged.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATINavigateObject.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATNavigBox.h"
#include "CATNavigController.h"
#include "CATNavigNode.h"
#include "KDNBenchGraphSupport.h"
#include "KDNBenchSupport.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTestRootProduct.h"

namespace {

std::string g_DecorationFolder;
const long kDecorationSizes[] = {5050, 50500};
const long kPartsPerAssembly = 100;

// A shown tree: the assembly document, its part documents and the box that
// shows its root.
struct DecoratedTree {
  CATDocument* pAssembly = nullptr;
  std::vector<CATDocument*> Parts;
  CATIProduct_var spRoot;
  std::unique_ptr<CATNavigBox> pBox;
  std::vector<CATNavigNode*> Nodes;  // every node, parents first
};
std::map<long, DecoratedTree> g_Trees;

void DropDocument(CATDocument* pDocument) {
  if (!pDocument) return;
  const HRESULT hr = CATDocumentServices::Remove(*pDocument);
  KDNErrorUtil::ForgetError(hr);
}

// N instances: N / 101 sub-assemblies (components of the assembly), each with
// 100 instances of ten parts.
DecoratedTree* TreeOf(long N) {
  auto It = g_Trees.find(N);
  if (It != g_Trees.end()) return &It->second;
  DecoratedTree& Tree = g_Trees[N];
  if (FAILED(CATDocumentServices::New("Product", Tree.pAssembly)) || !Tree.pAssembly) return nullptr;
  Tree.spRoot = KDNTestRootProduct(Tree.pAssembly);
  if (!Tree.spRoot) return nullptr;
  Tree.spRoot->SetPartNumber("ASM");
  std::vector<CATIProduct_var> PartRefs;
  for (int i = 0; i < 10; i++) {
    CATDocument* pPart = nullptr;
    if (FAILED(CATDocumentServices::New("Part", pPart)) || !pPart) return nullptr;
    Tree.Parts.push_back(pPart);
    CATIProduct_var spPart = KDNTestRootProduct(pPart);
    spPart->SetPartNumber(CATUnicodeString(("P-" + std::to_string(i)).c_str()));
    PartRefs.push_back(spPart);
  }
  const long Assemblies = N / (kPartsPerAssembly + 1);
  for (long a = 0; a < Assemblies; a++) {
    const CATIProduct_var spSub = Tree.spRoot->AddProduct(CATUnicodeString(("SUB-" + std::to_string(a)).c_str()));
    const CATIProduct_var spSubRef = !spSub ? CATIProduct_var() : spSub->GetReferenceProduct();
    if (!spSubRef) return nullptr;
    for (long p = 0; p < kPartsPerAssembly; p++)
      if (!spSubRef->AddProduct(PartRefs[static_cast<size_t>(p % 10)])) return nullptr;
  }
  Tree.pBox.reset(new CATNavigBox(Tree.spRoot));
  Tree.pBox->GetController()->Show();
  std::vector<CATNavigNode*> Pending(Tree.pBox->GetController()->GetRootNodes());
  for (size_t i = 0; i < Pending.size(); i++) {
    Tree.Nodes.push_back(Pending[i]);
    for (CATNavigNode* pChild : Pending[i]->GetChildNodes()) Pending.push_back(pChild);
  }
  return &Tree;
}

// The plain walk: every product's text lines and children, as the
// navigator reads them.
long Walk(const CATIProduct_var& spRoot) {
  long Count = 0;
  std::vector<CATBaseUnknown_var> Pending{spRoot};
  while (!Pending.empty()) {
    const CATINavigateObject_var spNavigate(Pending.back());
    Pending.pop_back();
    if (!spNavigate) continue;
    Count++;
    std::unique_ptr<CATListValCATUnicodeString> pLines(spNavigate->GetIdentificators());
    benchmark::DoNotOptimize(pLines.get());
    std::unique_ptr<CATListValCATBaseUnknown_var> pChildren(spNavigate->GetChildren());
    for (int i = 1; pChildren && i <= pChildren->Size(); i++) Pending.push_back((*pChildren)[i]);
  }
  return Count;
}

void BM_Walk(benchmark::State& State) {
  DecoratedTree* pTree = TreeOf(State.range(0));
  if (!pTree) {
    State.SkipWithError("the tree was not built");
    return;
  }
  for (auto _ : State)
    if (Walk(pTree->spRoot) != State.range(0) + 1) State.SkipWithError("not every product walked");
}

// The refresh: every node brought up to date, as the navigator does it when
// the tree is refreshed (its text, its children, then its decoration).
void BM_Refresh(benchmark::State& State) {
  DecoratedTree* pTree = TreeOf(State.range(0));
  if (!pTree) {
    State.SkipWithError("the tree was not built");
    return;
  }
  for (auto _ : State)
    for (CATNavigNode* pNode : pTree->Nodes) pNode->ProcessUpdate(0);
  CATNavigNode* pLast = pTree->Nodes.back();
  if (pLast->GetMasks().empty() || pLast->GetShortHelp() == pLast->GetIdentificators()[1])
    State.SkipWithError("the nodes are not decorated");
}

bool InstallDecorationSession() {
  g_DecorationFolder = KDNBenchTempRoot() + "/kdn-decoration-bench-" + std::to_string(::getpid());
  std::error_code Error;
  std::filesystem::create_directories(g_DecorationFolder + "/xmap", Error);
  // Four image folders; the gears in the last one, under icons/normal.
  std::string GraphicPath;
  for (int i = 1; i <= 4; i++) {
    const std::string Folder = g_DecorationFolder + "/graphic" + std::to_string(i);
    std::filesystem::create_directories(Folder + "/icons/normal", Error);
    GraphicPath += (i > 1 ? ":" : "") + Folder;
  }
  std::ofstream(g_DecorationFolder + "/graphic4/icons/normal/I_PRDGearsMask.bmp") << "BM";
  std::ofstream(g_DecorationFolder + "/graphic4/icons/normal/I_KdnNotInPdm.bmp") << "BM";
  setenv("CATGraphicPath", GraphicPath.c_str(), 1);
  const std::string Schema = g_DecorationFolder + "/KDNSchema.xml";
  std::ofstream(Schema) << KDNBenchSchemaText(g_DecorationFolder + "/xmap", "<sessionSettings></sessionSettings>",
                                              "<object name=\"CAD Part\" displayName=\"CAD Part\" icon=\"I_P\"/>");
  setenv("KDN_BENCH_SOAP_CLIENT", (g_DecorationFolder + "/KdnSoapClient").c_str(), 1);
  setenv("KDN_BENCH_FILE_CLIENT", (g_DecorationFolder + "/KdnFileClient").c_str(), 1);
  KDNGlobVarsUtil::SetUseBatchMode();
  if (!KDNBenchLoadSchema(Schema)) return false;
  CATIDOMDocument_var spSession = KDNBenchParse(
      "<o type=\"KdnSessionInformation\"><a name=\"UseBomPartStructure\">false</a>"
      "<a name=\"CatiaFileType\">CAD</a><a name=\"CATProductType\">CAD Assembly</a>"
      "<a name=\"CATPartType\">CAD Part</a><a name=\"CATDrawingType\">CAD Drawing</a>"
      "<a name=\"CadTreeIconInfoNotInPdm\">I_KdnNotInPdm| (not in PDM)| - not in PDM</a></o>");
  const HRESULT hr = KDNPdmSessionUtil::SetPdmSessionInfoNode(KDNBenchRoot(spSession));
  KDNErrorUtil::ForgetError(hr);
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  return SUCCEEDED(hr);
}

void TearDownDecorationBenchmarks() {
  for (auto& Entry : g_Trees) {
    Entry.second.Nodes.clear();
    Entry.second.pBox.reset();
    Entry.second.spRoot = NULL_var;
    DropDocument(Entry.second.pAssembly);
    for (CATDocument* pPart : Entry.second.Parts) DropDocument(pPart);
  }
  g_Trees.clear();
  KDNGlobVarsUtil::SetLoginOk(FALSE);
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  std::error_code Error;
  if (!g_DecorationFolder.empty()) std::filesystem::remove_all(g_DecorationFolder, Error);
}

void PrintDecorationSummary(const KDNBenchTimesReporter& iReporter) {
  std::printf("\nrefresh of a decorated product tree / plain walk of the tree (same run)\n");
  double Refresh[2] = {-1, -1}, Walked[2] = {-1, -1};
  for (int i = 0; i < 2; i++) {
    const std::string Size = std::to_string(kDecorationSizes[i]);
    Refresh[i] = iReporter.Time("Decoration/Refresh/" + Size);
    Walked[i] = iReporter.Time("Decoration/Walk/" + Size);
    if (Refresh[i] > 0 && Walked[i] > 0)
      std::printf("  %6ld instances: refresh %9.3f ms, walk %9.3f ms, ratio %5.2f%s\n", kDecorationSizes[i],
                  Refresh[i], Walked[i], Refresh[i] / Walked[i], Refresh[i] / Walked[i] > 3 ? "  <-- above 3" : "");
  }
  if (Refresh[0] > 0 && Refresh[1] > 0 && Walked[0] > 0 && Walked[1] > 0) {
    const double Growth = Refresh[1] / Refresh[0], WalkGrowth = Walked[1] / Walked[0];
    std::printf("  growth %ld->%ld: refresh %.2f, walk %.2f, refresh / walk %.2f%s\n", kDecorationSizes[0],
                kDecorationSizes[1], Growth, WalkGrowth, Growth / WalkGrowth,
                Growth / WalkGrowth > 1.5 ? "  <-- above 1.5" : "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!InstallDecorationSession()) {
    std::fprintf(stderr, "%s: the schema or the session does not load\n", argv[0]);
    TearDownDecorationBenchmarks();
    return 1;
  }
  for (long Size : kDecorationSizes) {
    benchmark::RegisterBenchmark("Decoration/Walk", &BM_Walk)->Arg(Size)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Decoration/Refresh", &BM_Refresh)->Arg(Size)->Unit(benchmark::kMillisecond);
  }
  KDNBenchKeepTheHeap();
  KDNBenchTimesReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintDecorationSummary(Reporter);
  TearDownDecorationBenchmarks();
  benchmark::Shutdown();
  return 0;
}
