// Measurements of a PDM window's trees ("KDNRepNodeCont", made by name) over
// the session's real PDM node container, at 1,000, 10,000 and 50,000 tree
// nodes (N = size / 2 child objects below one root object, one relation
// each: 2N + 1 tree nodes), in three shapes: one part with N children (a
// star), a balanced tree (fan-out 8) and a chain. The graph is read from
// response text by the container's own response reading (UpdatePdmGraph),
// the trees are made by the container's own tree update:
//  - build: UpdateRepTrees of the root object over "Part BOM" left to
//    right, every level, into an empty window;
//  - re-update: UpdateAllRepTrees of the built window after the same graph
//    has been stamped current again (what reading the same response again
//    leaves): every tree node is found again, none is made. The window has
//    been re-updated once, untimed, after its build, so that every timed run
//    is the same work whatever the number of runs;
//  - first re-update: the same, the first one after the build (each run
//    builds its window untimed): what the build left to be read once;
//  - expand one level: UpdateRepTree of the root's tree node, first level
//    only, in a window that shows the root alone (N new tree nodes pairs for
//    the star, 8 for the balanced tree, 1 for the chain: there its time must
//    not depend on the size of the graph);
//  - direct sub-structure: the relation and object tree nodes directly
//    below the root's tree node over "Part BOM", each once
//    (KDNRepTreeUtil::GetAllDirectSubStructureNodes, what every load's
//    filtered-model update asks of each part: N children for the star, 8
//    for the balanced tree, 1 for the chain);
//  - remove: the root's whole tree taken out of the window (DeExpand);
//  - save and open: the window's document ("KDNDocument") saved with
//    SaveAs into a temporary folder, and that file opened again into a
//    new window (the trees rebuilt from the saved records).
// The baseline, measured in the same run: the first merge of the same
// response (UpdatePdmGraph into an emptied container), parsing untimed. A
// second one, for the growth only: the key of every tree node of a built
// window read once, in the window's order (a walk that is linear by
// construction: what it grows beyond 5 is what the machine's memory adds
// at that size).
// Every case is run three times; its figure is the fastest run.
// After the runs the program prints every case's time against the baseline
// at the same size and shape, and its growth t(50,000) / t(10,000) (linear:
// 5; goal: below 6; re-update goal: at most half the build). Nothing here is
// a test: the figures are printed, never judged. Under callgrind the
// merge, the build and the re-update give one profile part per call of a
// case, named with its size and iterations (KDNBenchCount.h).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "CATBaseUnknown.h"
#include "KDNBenchCount.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmNavigGraphicWindow.h"
#include "KDNModelTestPdmWindow.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATInit.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATLiveComponents.h"
#include "CATUnicodeString.h"
#include "KDNBenchGraphSupport.h"
#include "KDNBenchSupport.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNNodeRelationInfo.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"

namespace {

const long kRepSizes[] = {1000, 10000, 50000};
const long kRepFanOut = 8;

enum RepShape { kRepStar = 0, kRepTree = 1, kRepChain = 2 };
const char* const kRepShapeNames[] = {"Star", "Tree", "Chain"};

KDNIPdmNodeCont_var g_spRepPdmCont;
std::string g_RepFolder;
// The editor of the PDM windows that show the documents saved here.
CATFrmEditor* g_pRepEditor = nullptr;

// The child objects of a graph with iSize tree nodes.
long RepObjects(long iSize) { return iSize / 2; }

long RepParentOf(RepShape iShape, long i) {
  switch (iShape) {
    case kRepStar:
      return 0;
    case kRepTree:
      return (i - 1) / kRepFanOut;
    case kRepChain:
      return i - 1;
  }
  return 0;
}

// Objects P-0..P-N ("Assembly"), relations R-1..R-N ("Part BOM", parent to
// child).
std::string RepResponse(RepShape iShape, long N) {
  std::string Text = "<response><function name=\"expand\">";
  for (long i = 0; i <= N; i++)
    Text += "<o>" + KDNBenchAttr("id", "P-" + std::to_string(i)) + KDNBenchAttr("itemtype", "Assembly") +
            KDNBenchAttr("item_number", "N-" + std::to_string(i)) + KDNBenchAttr("name", "Part " + std::to_string(i)) +
            "</o>";
  for (long i = 1; i <= N; i++)
    Text += "<r>" + KDNBenchAttr("id", "R-" + std::to_string(i)) + KDNBenchAttr("reltype", "Part BOM") +
            KDNBenchAttr("itemtype", "Part BOM") +
            KDNBenchAttr("source_id", "P-" + std::to_string(RepParentOf(iShape, i))) +
            KDNBenchAttr("related_id", "P-" + std::to_string(i)) + "</r>";
  return Text + "</function></response>";
}

std::map<long, std::string> g_RepTexts[3];

// The graph the session's container holds now, and its nodes.
RepShape g_GraphShape = kRepStar;
long g_GraphSize = -1;
CATListValCATBaseUnknown_var g_GraphNodes;

CATListValKDNNodeRelationInfo RepDown() {
  CATListValKDNNodeRelationInfo Down;
  Down.Append(KDNNodeRelationInfo("Part BOM", "LEFT_TO_RIGHT"));
  return Down;
}

bool RepGraphCleanup() {
  g_GraphNodes.RemoveAll();
  g_GraphSize = -1;
  HRESULT hr = g_spRepPdmCont->Cleanup();
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr);
}

bool RepMerge(const CATIDOMDocument_var& spDocument, long N) {
  CATListValCATBaseUnknown_var Objects, Relations;
  HRESULT hr = g_spRepPdmCont->UpdatePdmGraph(KDNBenchRoot(spDocument), &Objects, &Relations, "function", FALSE, TRUE);
  KDNErrorUtil::ForgetError(hr);
  return hr == S_OK && Objects.Size() == N + 1 && Relations.Size() == N;
}

// The graph of the shape and size in the session's container (merged once).
bool RepGraph(RepShape iShape, long iSize) {
  if (g_GraphSize == iSize && g_GraphShape == iShape) return true;
  if (!RepGraphCleanup()) return false;
  CATIDOMDocument_var spDocument = KDNBenchParse(g_RepTexts[iShape][iSize]);
  if (!spDocument || !RepMerge(spDocument, RepObjects(iSize))) return false;
  HRESULT hr = g_spRepPdmCont->GetAllPdmNodes(&g_GraphNodes);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) return false;
  g_GraphShape = iShape;
  g_GraphSize = iSize;
  return true;
}

// Every node of the graph stamped with the current action index, as reading
// the response again leaves them.
bool RepStamp() {
  HRESULT hr = KDNPdmGraphUtil::SetCurrentActionIndex(&g_GraphNodes);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr);
}

KDNIPdmNode_var RepRootPdmNode() {
  KDNIPdmNode_var spIPdmNode;
  CATBoolean bFound = FALSE;
  HRESULT hr = g_spRepPdmCont->GetPdmNodeByKey("P-0", &spIPdmNode, &bFound);
  KDNErrorUtil::ForgetError(hr);
  return spIPdmNode;
}

KDNIRepNodeCont_var RepNewWindow() {
  KDNIRepNodeCont* pICont = nullptr;
  HRESULT hr = ::CATInstantiateComponent("KDNRepNodeCont", IID_KDNIRepNodeCont, reinterpret_cast<void**>(&pICont));
  KDNErrorUtil::ForgetError(hr);
  KDNIRepNodeCont_var spCont(pICont);
  if (pICont) pICont->Release();
  return spCont;
}

void RepDropWindow(KDNIRepNodeCont_var& ioCont) {
  if (!ioCont) return;
  HRESULT hr = ioCont->Cleanup();
  KDNErrorUtil::ForgetError(hr);
  ioCont = NULL_var;
}

long RepCount(const KDNIRepNodeCont_var& spCont) {
  CATListValCATBaseUnknown_var All;
  HRESULT hr = spCont->GetAllRepNodes(&All);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) ? All.Size() : -1;
}

KDNIRepNode_var RepRootOf(const KDNIRepNodeCont_var& spCont) {
  CATListValCATBaseUnknown_var Roots;
  HRESULT hr = spCont->GetRepRootNodes(&Roots, FALSE, TRUE);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) && Roots.Size() == 1 ? KDNIRepNode_var(Roots[1]) : KDNIRepNode_var();
}

// The whole tree of the root object built into the window.
bool RepBuild(const KDNIRepNodeCont_var& spCont) {
  const CATListValKDNNodeRelationInfo Down = RepDown();
  HRESULT hr = spCont->UpdateRepTrees(RepRootPdmNode(), &Down, FALSE, NULL, NULL, TRUE);
  KDNErrorUtil::ForgetError(hr);
  return hr == S_OK;
}

// The update of all trees of the window.
HRESULT RepReUpdate(const KDNIRepNodeCont_var& spCont) {
  HRESULT hr = spCont->UpdateAllRepTrees(FALSE, FALSE, NULL, NULL, NULL, TRUE);
  KDNErrorUtil::ForgetError(hr);
  return hr;
}

// ---- timed benchmarks ----

// The instruction counts of one call of a case (its iterations in the name).
void RepCountDump(const benchmark::State& state, const char* pcCase) {
  KDNBenchCountDump(std::string(pcCase) + "/" + std::to_string(state.range(0)) + "/" +
                    std::to_string(state.iterations()));
}

void BM_RepMerge(benchmark::State& state, RepShape iShape) {
  const long iSize = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    RepGraphCleanup();
    CATIDOMDocument_var spDocument = KDNBenchParse(g_RepTexts[iShape][iSize]);
    KDNBenchSettleHeap();
    state.ResumeTiming();
    bool bOk = false;
    {
      KDNBenchCounted Counted;
      bOk = RepMerge(spDocument, RepObjects(iSize));
    }
    state.PauseTiming();
    spDocument = NULL_var;
    state.ResumeTiming();
    if (!bOk) {
      state.SkipWithError("the merge failed");
      break;
    }
  }
  RepCountDump(state, "merge");
  RepGraphCleanup();
}

// Runs iRun, timed, in a window made for each run (untimed), after iReady
// (untimed) readied the window; false when either failed.
template <class Ready, class Run>
bool RepRunInNewWindows(benchmark::State& state, RepShape iShape, Ready&& iReady, Run&& iRun,
                        const char* pcCountCase = "run in new windows") {
  if (!RepGraph(iShape, state.range(0))) {
    state.SkipWithError("no graph");
    return false;
  }
  for (auto _ : state) {
    state.PauseTiming();
    KDNIRepNodeCont_var spCont = RepNewWindow();
    const bool bReady = !!spCont && RepStamp() && iReady(spCont);
    KDNBenchSettleHeap();
    state.ResumeTiming();
    bool bOk = false;
    {
      KDNBenchCounted Counted;
      bOk = bReady && iRun(spCont);
    }
    state.PauseTiming();
    RepDropWindow(spCont);
    state.ResumeTiming();
    if (!bOk) return false;
  }
  RepCountDump(state, pcCountCase);
  return true;
}

void BM_RepBuild(benchmark::State& state, RepShape iShape) {
  auto Nothing = [](const KDNIRepNodeCont_var&) { return true; };
  if (!RepRunInNewWindows(state, iShape, Nothing, &RepBuild, "build") && !state.error_occurred())
    state.SkipWithError("the build failed");
}

void BM_RepReUpdate(benchmark::State& state, RepShape iShape) {
  const long iSize = state.range(0);
  KDNIRepNodeCont_var spCont;
  if (!RepGraph(iShape, iSize) || !(spCont = RepNewWindow()) || !RepStamp() || !RepBuild(spCont) ||
      !RepStamp() || FAILED(RepReUpdate(spCont))) {
    RepDropWindow(spCont);
    state.SkipWithError("no window");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    const bool bStamped = RepStamp();
    KDNBenchSettleHeap();
    state.ResumeTiming();
    HRESULT hr = E_FAIL;
    {
      KDNBenchCounted Counted;
      hr = RepReUpdate(spCont);
    }
    if (!bStamped || hr != S_OK) {
      state.SkipWithError("the re-update failed");
      break;
    }
  }
  RepCountDump(state, "re-update");
  RepDropWindow(spCont);
}

void BM_RepKeyWalk(benchmark::State& state, RepShape iShape) {
  const long iSize = state.range(0);
  KDNIRepNodeCont_var spCont;
  CATListValCATBaseUnknown_var All;
  HRESULT hr = E_FAIL;
  if (RepGraph(iShape, iSize) && !!(spCont = RepNewWindow()) && RepStamp() && RepBuild(spCont))
    hr = spCont->GetAllRepNodes(&All);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || All.Size() != 2 * RepObjects(iSize) + 1) {
    RepDropWindow(spCont);
    state.SkipWithError("no window");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    KDNBenchSettleHeap();
    state.ResumeTiming();
    long Length = 0;
    for (int i = 1; i <= All.Size(); i++) {
      const KDNIRepNode_var spIRepNode(All[i]);
      CATUnicodeString usKey;
      hr = !!spIRepNode ? spIRepNode->GetPdmNodeKey(&usKey, FALSE) : E_FAIL;
      KDNErrorUtil::ForgetError(hr);
      if (FAILED(hr)) break;
      Length += usKey.GetLengthInChar();
    }
    benchmark::DoNotOptimize(Length);
    if (FAILED(hr)) {
      state.SkipWithError("a key was not read");
      break;
    }
  }
  All.RemoveAll();
  RepDropWindow(spCont);
}

void BM_RepReUpdateFirst(benchmark::State& state, RepShape iShape) {
  auto Built = [](const KDNIRepNodeCont_var& spCont) { return RepBuild(spCont) && RepStamp(); };
  auto ReUpdate = [](const KDNIRepNodeCont_var& spCont) { return RepReUpdate(spCont) == S_OK; };
  if (!RepRunInNewWindows(state, iShape, Built, ReUpdate) && !state.error_occurred())
    state.SkipWithError("the first re-update failed");
}

void BM_RepExpand(benchmark::State& state, RepShape iShape) {
  const long iSize = state.range(0);
  if (!RepGraph(iShape, iSize)) {
    state.SkipWithError("no graph");
    return;
  }
  const CATListValKDNNodeRelationInfo Down = RepDown();
  const CATListValKDNNodeRelationInfo None;
  for (auto _ : state) {
    state.PauseTiming();
    KDNIRepNodeCont_var spCont = RepNewWindow();
    bool bOk = !!spCont && RepStamp();
    // The root alone: a tree of no relation.
    HRESULT hr = bOk ? spCont->UpdateRepTrees(RepRootPdmNode(), &None, TRUE, NULL, NULL, TRUE) : E_FAIL;
    KDNErrorUtil::ForgetError(hr);
    const KDNIRepNode_var spRoot = hr == S_OK ? RepRootOf(spCont) : KDNIRepNode_var();
    bOk = !!spRoot && RepStamp();
    KDNBenchSettleHeap();
    state.ResumeTiming();
    if (bOk) {
      hr = spCont->UpdateRepTree(spRoot, &Down, TRUE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL);
      KDNErrorUtil::ForgetError(hr);
      bOk = hr == S_OK;
    }
    state.PauseTiming();
    RepDropWindow(spCont);
    state.ResumeTiming();
    if (!bOk) {
      state.SkipWithError("the expand failed");
      break;
    }
  }
}

// The children of the root object: every child for the star, the fan-out for
// the balanced tree, one for the chain.
long RepRootChildren(RepShape iShape, long iSize) {
  const long N = RepObjects(iSize);
  return iShape == kRepStar ? N : iShape == kRepTree ? std::min(kRepFanOut, N) : (N > 0 ? 1 : 0);
}

// The direct sub-structure of the root's tree node; false unless every child
// came once.
bool RepDirectSubStructure(const KDNIRepNode_var& spRoot, long iChildren) {
  CATListValCATUnicodeString Classes;
  Classes.Append("Part BOM");
  CATListValCATBaseUnknown_var Rels, Objs;
  HRESULT hr = KDNRepTreeUtil::GetAllDirectSubStructureNodes(spRoot, Classes, &Rels, &Objs, NULL, TRUE, NULL);
  KDNErrorUtil::ForgetError(hr);
  return hr == S_OK && Rels.Size() == iChildren && Objs.Size() == iChildren;
}

void BM_RepSubStructure(benchmark::State& state, RepShape iShape) {
  const long iSize = state.range(0);
  KDNIRepNodeCont_var spCont;
  KDNIRepNode_var spRoot;
  if (RepGraph(iShape, iSize) && !!(spCont = RepNewWindow()) && RepStamp() && RepBuild(spCont))
    spRoot = RepRootOf(spCont);
  if (!spRoot) {
    RepDropWindow(spCont);
    state.SkipWithError("no window");
    return;
  }
  const long iChildren = RepRootChildren(iShape, iSize);
  for (auto _ : state) {
    state.PauseTiming();
    KDNBenchSettleHeap();
    state.ResumeTiming();
    if (!RepDirectSubStructure(spRoot, iChildren)) {
      state.SkipWithError("the sub-structure is not the root's children");
      break;
    }
  }
  spRoot = NULL_var;
  RepDropWindow(spCont);
}

void BM_RepRemove(benchmark::State& state, RepShape iShape) {
  const long iSize = state.range(0);
  if (!RepGraph(iShape, iSize)) {
    state.SkipWithError("no graph");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    KDNIRepNodeCont_var spCont = RepNewWindow();
    bool bOk = !!spCont && RepStamp() && RepBuild(spCont);
    KDNIRepNode_var spRoot = bOk ? RepRootOf(spCont) : KDNIRepNode_var();
    bOk = !!spRoot;
    KDNBenchSettleHeap();
    state.ResumeTiming();
    if (bOk) {
      HRESULT hr = spCont->DeExpand(&spRoot);
      KDNErrorUtil::ForgetError(hr);
      bOk = hr == S_OK;
    }
    state.PauseTiming();
    spRoot = NULL_var;
    bOk = bOk && RepCount(spCont) == 0;
    RepDropWindow(spCont);
    state.ResumeTiming();
    if (!bOk) {
      state.SkipWithError("the removal failed");
      break;
    }
  }
}

// ---- the window's document ----

// A new window document whose window shows the whole tree of the root
// object (the default root it starts with taken away).
CATDocument* RepNewDocument() {
  CATDocument* pDocument = nullptr;
  HRESULT hr = CATDocumentServices::New("KDNDocument", pDocument);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) ? pDocument : nullptr;
}

KDNIRepNodeCont_var RepWindowOf(CATDocument* pDocument) {
  CATInit_var spInit(pDocument);
  KDNIRepNodeCont_var spCont(!!spInit ? spInit->GetRootContainer("KDNIRepNodeCont") : nullptr);
  return spCont;
}

// The window's trees shown in a PDM window (saving asks for one); the
// caller releases *oWindow after the document is gone.
bool RepShowInDocument(CATDocument* pDocument, CATFrmNavigGraphicWindow** oWindow) {
  *oWindow = nullptr;
  const KDNIRepNodeCont_var spCont = RepWindowOf(pDocument);
  if (!spCont) return false;
  if (!g_pRepEditor) g_pRepEditor = new CATFrmEditor(nullptr);
  KDNModelTestPdmWindow* pWindow = new KDNModelTestPdmWindow("PDM window", g_pRepEditor);
  *oWindow = pWindow;
  if (FAILED(pWindow->Show(spCont))) return false;
  CATListValCATBaseUnknown_var Roots;
  HRESULT hr = spCont->GetRepRootNodes(&Roots, FALSE, TRUE);
  KDNErrorUtil::ForgetError(hr);
  for (int i = 1; i <= Roots.Size(); i++) {
    KDNIRepNode_var spRoot(Roots[i]);
    hr = spCont->RecursiveRemoveRepTree(&spRoot, FALSE, FALSE);
    KDNErrorUtil::ForgetError(hr);
  }
  return RepStamp() && RepBuild(spCont);
}

bool RepRemoveDocument(CATDocument* pDocument, CATFrmNavigGraphicWindow* pWindow = nullptr) {
  HRESULT hr = pDocument ? CATDocumentServices::Remove(*pDocument) : S_OK;
  KDNErrorUtil::ForgetError(hr);
  if (pWindow) pWindow->Release();
  return SUCCEEDED(hr);
}

std::string RepDocPath() { return g_RepFolder + "/Window.KDNDoc"; }

void BM_RepSave(benchmark::State& state, RepShape iShape) {
  const long iSize = state.range(0);
  CATDocument* pDocument = nullptr;
  CATFrmNavigGraphicWindow* pWindow = nullptr;
  if (!RepGraph(iShape, iSize) || !(pDocument = RepNewDocument()) || !RepShowInDocument(pDocument, &pWindow)) {
    RepRemoveDocument(pDocument, pWindow);
    state.SkipWithError("no document");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code Ignored;
    std::filesystem::remove(RepDocPath(), Ignored);
    KDNBenchSettleHeap();
    state.ResumeTiming();
    HRESULT hr = CATDocumentServices::SaveAs(*pDocument, RepDocPath().c_str());
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr)) {
      state.SkipWithError("the save failed");
      break;
    }
  }
  RepRemoveDocument(pDocument, pWindow);
}

void BM_RepOpen(benchmark::State& state, RepShape iShape) {
  const long iSize = state.range(0);
  CATDocument* pDocument = nullptr;
  CATFrmNavigGraphicWindow* pWindow = nullptr;
  bool bOk = RepGraph(iShape, iSize) && (pDocument = RepNewDocument()) && RepShowInDocument(pDocument, &pWindow);
  if (bOk) {
    HRESULT hr = CATDocumentServices::SaveAs(*pDocument, RepDocPath().c_str());
    KDNErrorUtil::ForgetError(hr);
    bOk = SUCCEEDED(hr);
  }
  bOk = RepRemoveDocument(pDocument, pWindow) && bOk;
  if (!bOk) {
    state.SkipWithError("no saved document");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    KDNBenchSettleHeap();
    state.ResumeTiming();
    CATDocument* pOpened = nullptr;
    HRESULT hr = CATDocumentServices::Open(RepDocPath().c_str(), pOpened);
    KDNErrorUtil::ForgetError(hr);
    state.PauseTiming();
    bOk = SUCCEEDED(hr) && pOpened && RepCount(RepWindowOf(pOpened)) == 2 * RepObjects(iSize) + 1;
    RepRemoveDocument(pOpened);
    state.ResumeTiming();
    if (!bOk) {
      state.SkipWithError("the open failed");
      break;
    }
  }
}

// ---- registration and summary ----

struct RepCase {
  const char* Title;
  const char* Name;
  void (*Function)(benchmark::State&, RepShape);
};
const RepCase kRepCases[] = {
    {"merge (baseline)", "Merge", &BM_RepMerge}, {"build", "Build", &BM_RepBuild},
    {"re-update", "ReUpdate", &BM_RepReUpdate},  {"first re-update", "ReUpdateFirst", &BM_RepReUpdateFirst},
    {"expand one level", "Expand", &BM_RepExpand},
    {"direct sub-structure", "SubStructure", &BM_RepSubStructure},
    {"remove (de-expand)", "Remove", &BM_RepRemove}, {"save", "Save", &BM_RepSave},
    {"open", "Open", &BM_RepOpen},  {"key walk (baseline)", "KeyWalk", &BM_RepKeyWalk},
};
const RepCase& kRepKeyWalk = kRepCases[sizeof(kRepCases) / sizeof(kRepCases[0]) - 1];

std::string RepName(const RepCase& iCase, RepShape iShape) { return std::string(iCase.Name) + kRepShapeNames[iShape]; }

void RegisterRepBenchmarks() {
  // Shape by shape and size by size, so that one merged graph serves all
  // cases of its shape and size.
  for (RepShape Shape : {kRepStar, kRepTree, kRepChain})
    for (long Size : kRepSizes)
      for (const RepCase& Case : kRepCases) {
        benchmark::internal::Benchmark* pBenchmark =
            benchmark::RegisterBenchmark(RepName(Case, Shape).c_str(), Case.Function, Shape);
        pBenchmark->Arg(Size)->Unit(benchmark::kMillisecond);
        // The expand of a few tree nodes takes far less than its untimed
        // preparation (the graph stamped, a window made): a fixed count.
        if (Case.Function == &BM_RepExpand && Shape != kRepStar)
          pBenchmark->Iterations(20);
        else
          // A first untimed run: the largest sizes take one iteration, which
          // would otherwise be the first to fill fresh pages of the heap,
          // while the smaller sizes repeat theirs in memory the run before
          // gave back. Every size is measured in a heap that held its trees.
          // (The library takes a case's warm-up only with its own minimum
          // time: the default one, set again.)
          pBenchmark->MinTime(0.5)->MinWarmUpTime(0.05);
        // Every case takes the fastest of three runs: the largest size runs a
        // case once or twice per run, and one slow moment of the machine
        // would be its figure.
        pBenchmark->Repetitions(3)->ComputeStatistics("min", &KDNBenchFastest);
      }
}

void PrintRepSummary(const KDNBenchTimesReporter& iReporter) {
  auto Time = [&](const RepCase& iCase, RepShape iShape, long iSize) {
    const std::string Name = RepName(iCase, iShape) + "/" + std::to_string(iSize);
    const double T = iReporter.Time(Name);
    return T > 0 ? T : iReporter.Time(Name + "/iterations:20");
  };
  std::printf("\ncase / baseline (the first merge of the same response), same run\n");
  std::printf("%-26s", "");
  for (long Size : kRepSizes) std::printf(" %10ld", Size);
  std::printf("\n");
  for (RepShape Shape : {kRepStar, kRepTree, kRepChain}) {
    std::printf("%s\n", kRepShapeNames[Shape]);
    for (const RepCase& Case : kRepCases) {
      if (&Case == &kRepCases[0] || &Case == &kRepKeyWalk) continue;
      std::printf("  %-24s", Case.Title);
      for (long Size : kRepSizes) {
        const double T = Time(Case, Shape, Size), B = Time(kRepCases[0], Shape, Size);
        if (T > 0 && B > 0)
          std::printf(" %10.2f", T / B);
        else
          std::printf(" %10s", "-");
      }
      std::printf("\n");
    }
    for (const RepCase* pCase : {&kRepCases[2], &kRepCases[3]}) {
      std::printf("  %-24s", (std::string(pCase->Title) + " / build").c_str());
      for (long Size : kRepSizes) {
        const double T = Time(*pCase, Shape, Size), B = Time(kRepCases[1], Shape, Size);
        if (T > 0 && B > 0)
          std::printf(" %10.2f%s", T / B, T / B > 0.5 ? "!" : " ");
        else
          std::printf(" %10s ", "-");
      }
      std::printf("   (goal: at most 0.5)\n");
    }
  }
  std::printf("\ngrowth t(50000) / t(10000) (linear: 5; goal: below 6; expand and direct sub-structure of the\n"
              "balanced tree and the chain touch 8 and 1 children: about 1 when the size of the graph costs nothing;\n"
              "the key walk is linear by construction: its growth beyond 5 is the machine's)\n");
  std::printf("%-32s %8s %8s %12s %12s %12s\n", "", "1k->10k", "10k->50k", "1k, ms", "10k, ms", "50k, ms");
  for (RepShape Shape : {kRepStar, kRepTree, kRepChain})
    for (const RepCase& Case : kRepCases) {
      const double T0 = Time(Case, Shape, kRepSizes[0]), T1 = Time(Case, Shape, kRepSizes[1]),
                   T2 = Time(Case, Shape, kRepSizes[2]);
      std::printf("%-32s", (std::string(kRepShapeNames[Shape]) + " " + Case.Title).c_str());
      if (T0 > 0 && T1 > 0 && T2 > 0)
        std::printf(" %8.2f %8.2f %12.3f %12.3f %12.3f%s\n", T1 / T0, T2 / T1, T0, T1, T2,
                    T2 / T1 >= 6 ? "  <-- above 6" : "");
      else
        std::printf(" %8s\n", "-");
    }
}

// ---- set-up ----

bool InstallRepSchema() {
  g_RepFolder = KDNBenchTempRoot() + "/kdn-reptree-bench-" + std::to_string(::getpid());
  std::error_code Error;
  std::filesystem::create_directories(g_RepFolder + "/xmap", Error);
  std::filesystem::create_directories(g_RepFolder + "/tmp", Error);
  // The document's own temporary files go below the benchmark's folder.
  setenv("TMPDIR", (g_RepFolder + "/tmp").c_str(), 1);
  const std::string Schema = g_RepFolder + "/KDNSchema.xml";
  std::ofstream(Schema) << KDNBenchSchemaText(
      g_RepFolder + "/xmap", "<sessionSettings><passwordEncryption name=\"MD5\"/></sessionSettings>",
      "<partClasses baseClassName=\"Part\">"
      "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/></partClasses>"
      "<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_A\"/>"
      "<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_B\" createAllowed=\"true\" "
      "expandAllowed=\"true\"><leftToRightRelationship name=\"Children\"/></relation>");
  setenv("KDN_BENCH_SOAP_CLIENT", (g_RepFolder + "/KdnSoapClient").c_str(), 1);
  setenv("KDN_BENCH_FILE_CLIENT", (g_RepFolder + "/KdnFileClient").c_str(), 1);
  if (!KDNBenchLoadSchema(Schema)) return false;
  // The session names the part-number attribute and the document-structure
  // classes.
  CATIDOMDocument_var spSession =
      KDNBenchParse("<o type=\"KdnSessionInformation\"><a name=\"catiaPartNumberAttribute\">item_number</a>"
                    "<a name=\"CatiaDocStructRelType\">CAD Structure</a>"
                    "<a name=\"CadDocStructMainClass\">CAD Structure</a></o>");
  HRESULT hr = KDNPdmSessionUtil::SetPdmSessionInfoNode(KDNBenchRoot(spSession));
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) return false;
  // Saving asks for a logged-in session; what the user is told goes to the
  // information list.
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  KDNGlobVarsUtil::SetScriptApiIsActive(TRUE);
  hr = KDNPdmSessionUtil::SetSessionLoginInformation("designer", "secret", "<login/>", "Aras", "db");
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr);
}

// Every case once at the smallest size, checked.
std::string CheckRep() {
  const long iSize = kRepSizes[0], N = RepObjects(iSize);
  const int iLiveAtStart = CATGetLiveComponents("KDNRepNode");
  for (RepShape Shape : {kRepStar, kRepTree, kRepChain}) {
    const std::string Name = kRepShapeNames[Shape];
    if (!RepGraph(Shape, iSize)) return "merge " + Name;
    KDNIRepNodeCont_var spCont = RepNewWindow();
    if (!spCont || !RepStamp() || !RepBuild(spCont)) return "build " + Name;
    if (RepCount(spCont) != 2 * N + 1) return "the tree nodes of the build " + Name;
    if (!RepStamp()) return "stamp";
    HRESULT hr = spCont->UpdateAllRepTrees(FALSE, FALSE, NULL, NULL, NULL, TRUE);
    KDNErrorUtil::ForgetError(hr);
    if (hr != S_OK || RepCount(spCont) != 2 * N + 1) return "re-update " + Name;
    KDNIRepNode_var spRoot = RepRootOf(spCont);
    if (!spRoot || !RepDirectSubStructure(spRoot, RepRootChildren(Shape, iSize))) return "sub-structure " + Name;
    hr = spCont->DeExpand(&spRoot);
    KDNErrorUtil::ForgetError(hr);
    spRoot = NULL_var;
    if (hr != S_OK || RepCount(spCont) != 0) return "removal " + Name;
    RepDropWindow(spCont);
    CATDocument* pDocument = RepNewDocument();
    CATFrmNavigGraphicWindow* pWindow = nullptr;
    const bool bShown = pDocument && RepShowInDocument(pDocument, &pWindow);
    if (!bShown) RepRemoveDocument(pDocument, pWindow);
    if (!bShown) return "the document of " + Name;
    if (RepCount(RepWindowOf(pDocument)) != 2 * N + 1) return "the document's window of " + Name;
    hr = CATDocumentServices::SaveAs(*pDocument, RepDocPath().c_str());
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr)) return "save " + Name;
    if (!RepRemoveDocument(pDocument, pWindow)) return "close " + Name;
    CATDocument* pOpened = nullptr;
    hr = CATDocumentServices::Open(RepDocPath().c_str(), pOpened);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || !pOpened) return "open " + Name;
    if (RepCount(RepWindowOf(pOpened)) != 2 * N + 1) return "the tree nodes of the opened " + Name;
    if (!RepRemoveDocument(pOpened)) return "close the opened " + Name;
  }
  if (!RepGraphCleanup()) return "clean-up";
  if (CATGetLiveComponents("KDNRepNode") != iLiveAtStart)
    return std::to_string(CATGetLiveComponents("KDNRepNode") - iLiveAtStart) + " tree nodes outlive their windows";
  return "";
}

void TearDownRepBenchmarks() {
  if (!!g_spRepPdmCont) RepGraphCleanup();
  KDNPdmSessionUtil::ClearSessionLoginInformation();
  KDNGlobVarsUtil::SetLoginOk(FALSE);
  KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
  KDNBenchRemoveGraphContainer(g_spRepPdmCont, g_RepFolder);
  if (g_pRepEditor) g_pRepEditor->Release();
  g_pRepEditor = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!InstallRepSchema() || !KDNBenchInstallGraphContainer(g_spRepPdmCont)) {
    std::fprintf(stderr, "%s: the schema, the session or the container does not load\n", argv[0]);
    TearDownRepBenchmarks();
    return 1;
  }
  for (RepShape Shape : {kRepStar, kRepTree, kRepChain})
    for (long Size : kRepSizes) g_RepTexts[Shape][Size] = RepResponse(Shape, RepObjects(Size));
  const std::string Failure = CheckRep();
  if (!Failure.empty()) {
    std::fprintf(stderr, "%s: %s fails at %ld tree nodes\n", argv[0], Failure.c_str(), kRepSizes[0]);
    TearDownRepBenchmarks();
    return 1;
  }
  RegisterRepBenchmarks();
  KDNBenchKeepTheHeap();
  KDNBenchTimesReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintRepSummary(Reporter);
  TearDownRepBenchmarks();
  benchmark::Shutdown();
  return 0;
}
