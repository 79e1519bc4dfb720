// Measurements of the node model at 1,000, 10,000 and 50,000 nodes:
//  - building a PDM graph in three shapes: one part with N children (a
//    star), a balanced tree (fan-out 8) and a chain. Every link is a
//    relation node between two object nodes, linked under its relation class
//    from the parent to it and from it to the child ("Part BOM"; every tenth
//    "Alt BOM", derived from it). Each node is made by its late-type name,
//    keyed, bound to its element of a response-like document parsed
//    beforehand and filed in a container over the container base;
//  - look-ups by key in that container, hits and misses;
//  - removing the hub of the star from its container (its N links go);
//  - the teardown of a whole graph (UnlinkAllNodes, then the container let
//    go: every node ends);
//  - with the schema loaded: the right nodes of the star's hub without and
//    with the parent classes, a walk of the whole tree, the description of
//    every object cold (after a later stamp) and warm, and request writing
//    (ToXml of the hub with its N right relations, and of every object);
//  - memory: heap bytes per node, the growth of the peak resident set while
//    a graph is built and torn down, and the cost of an empty container.
// Every timed operation runs beside a baseline measured in the same run: the
// same work on a plain C++ graph of the same shape (each node a struct with
// its key and attributes as std::string, its links as pointer vectors on
// both ends, no duplicate checks, no escaping; the nodes filed in an
// std::unordered_map<std::string, std::unique_ptr<node>>).
// After the runs the program prints, per size, model time / baseline time,
// the growth t(50,000) / t(10,000) of both (linear: 5; goal for the model:
// below 6), and the memory figures (goal: an empty container under 64 KB).
// Nothing here is a test: the figures are printed, never judged.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "CATBaseUnknown.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIDOMNode.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATLiveComponents.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNBenchSupport.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNNodeContainer.h"
#include "KDNNodesToRetrieve.h"
#include "KDNSchemaUtil.h"
#include "KDNXmlUtil.h"

// A node container over the container base, as the session's and the
// windows' containers are: nodes filed by key, one table value each.
class KDNModelBenchNodeCont : public KDNNodeContainer {
  CATDeclareClass;

 public:
  HRESULT FileNode(const CATUnicodeString& usKey, const CATBaseUnknown_var& spNode) {
    KDNHashTableCatBaseUnknownValue* pValue = new KDNHashTableCatBaseUnknownValue(usKey, spNode);
    HRESULT hr = KDNHashTableUtil::Insert(pValue, &m_NodeHt, 1, 0);
    if (FAILED(hr)) delete pValue;
    return hr;
  }
  int Size() const { return m_NodeHt.Size(); }
};
CATImplementClass(KDNModelBenchNodeCont, Implementation, CATBaseUnknown, CATNull);

namespace {

const long kModelSizes[] = {1000, 10000, 50000};
const KDNPlaceToAdd kModelAtEnd = static_cast<KDNPlaceToAdd>(1);
const char* const kModelRelationName = "Part BOM";
const long kModelTreeFanOut = 8;

enum ModelShape { kModelStar = 0, kModelTree = 1, kModelChain = 2 };
const char* const kModelShapeNames[] = {"Star", "Tree", "Chain"};

// The parent of object i (1..N); object 0 is the root.
long ModelParentOf(ModelShape iShape, long i) {
  switch (iShape) {
    case kModelStar:
      return 0;
    case kModelTree:
      return (i - 1) / kModelTreeFanOut;
    case kModelChain:
      return i - 1;
  }
  return 0;
}

// ---- the response-like document of a size, parsed once ----

// Every tenth relation is of a class derived from "Part BOM".
bool IsDerivedModelRelation(long iRelation) { return iRelation % 10 == 0; }
const char* const kModelDerivedRelationName = "Alt BOM";

// N + 1 object elements ("P-<i>", class "Assembly", a name and the
// information entry the description needs) and N relation elements
// ("R-<i>", "Part BOM" or "Alt BOM"), their keys, and the keys of as many
// misses.
struct ModelData {
  long iSize = 0;
  CATIDOMDocument_var spDocument;
  CATIDOMElement_var spRoot;
  std::vector<CATIDOMElement_var> ObjectElements, RelationElements;
  std::vector<CATUnicodeString> ObjectKeys, RelationKeys, MissingKeys, RelationClasses;
  // The same texts for the plain graph.
  std::vector<std::string> PlainObjectKeys, PlainRelationKeys, PlainMissingKeys, PlainNames, PlainRelationClasses;
};

std::map<long, std::unique_ptr<ModelData>> g_ModelData;

std::vector<CATIDOMElement_var> ModelChildElements(const CATIDOMElement_var& spRoot, const char* iTag) {
  std::vector<CATIDOMElement_var> Elements;
  CATListValCATBaseUnknown_var Found;
  HRESULT hr = KDNXmlUtil::GetElements(spRoot, iTag, "", "", &Found);
  KDNErrorUtil::ForgetError(hr);
  for (int i = 1; i <= Found.Size(); i++) Elements.push_back(CATIDOMElement_var(Found[i]));
  return Elements;
}

bool MakeModelData(long iSize) {
  auto pData = std::make_unique<ModelData>();
  pData->iSize = iSize;
  std::string Text = "<response>";
  for (long i = 0; i <= iSize; i++) {
    const std::string Key = "P-" + std::to_string(i), Name = "Part " + std::to_string(i);
    Text += "<o><a name=\"id\">" + Key + "</a><a name=\"itemtype\">Assembly</a><a name=\"name\">" + Name +
            "</a><a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"KdnIsEditAllowed\">true</v></a></o>";
    pData->ObjectKeys.push_back(Key.c_str());
    pData->PlainObjectKeys.push_back(Key);
    pData->PlainNames.push_back(Name);
    pData->MissingKeys.push_back(("Q-" + std::to_string(i)).c_str());
    pData->PlainMissingKeys.push_back("Q-" + std::to_string(i));
  }
  for (long i = 1; i <= iSize; i++) {
    const std::string Key = "R-" + std::to_string(i);
    const bool bDerived = IsDerivedModelRelation(i);
    const std::string Class = bDerived ? kModelDerivedRelationName : kModelRelationName;
    Text += "<r><a name=\"id\">" + Key + "</a><a name=\"reltype\">" + Class + "</a>" +
            (bDerived ? std::string("<parentClasses><class>") + kModelRelationName + "</class></parentClasses>" : "") +
            "</r>";
    pData->RelationKeys.push_back(Key.c_str());
    pData->PlainRelationKeys.push_back(Key);
    pData->RelationClasses.push_back(Class.c_str());
    pData->PlainRelationClasses.push_back(Class);
  }
  Text += "</response>";
  CATUnicodeString usText = Text.c_str();
  HRESULT hr = KDNXmlUtil::GetDomDocumentFromXmlString(&usText, &pData->spDocument, 0);
  if (FAILED(hr) || !pData->spDocument) {
    KDNErrorUtil::ForgetError(hr);
    return false;
  }
  pData->spDocument->GetDocumentElement(pData->spRoot);
  if (!pData->spRoot) return false;
  pData->ObjectElements = ModelChildElements(pData->spRoot, "o");
  pData->RelationElements = ModelChildElements(pData->spRoot, "r");
  if (static_cast<long>(pData->ObjectElements.size()) != iSize + 1 ||
      static_cast<long>(pData->RelationElements.size()) != iSize)
    return false;
  g_ModelData[iSize] = std::move(pData);
  return true;
}

const ModelData& ModelDataOf(long iSize) { return *g_ModelData.at(iSize); }

// ---- the node model ----

// A new node of the late type, keyed and bound to its element; null when a
// step fails.
CATBaseUnknown_var NewModelNode(const char* iLateType, const CATUnicodeString& usKey,
                                const CATIDOMElement_var& spElement) {
  CATBaseUnknown* pNode = nullptr;
  HRESULT hr = ::CATInstantiateComponent(iLateType, IID_CATBaseUnknown, reinterpret_cast<void**>(&pNode));
  if (FAILED(hr) || !pNode) return NULL_var;
  CATBaseUnknown_var spNode(pNode);
  pNode->Release();
  KDNINodeAttributes_var spINodeAttributes(spNode);
  if (!spINodeAttributes) return NULL_var;
  hr = spINodeAttributes->SetKey(usKey);
  if (SUCCEEDED(hr)) hr = spINodeAttributes->SetXmlElement(spElement);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return NULL_var;
  }
  return spNode;
}

// spLeft -usName-> spRight, both ends (as a relation node's ends are set:
// under its relation class).
bool LinkModelNodes(const CATBaseUnknown_var& spLeft, const CATUnicodeString& usName,
                    const CATBaseUnknown_var& spRight) {
  KDNINodeRelations_var spINodeRelations(spLeft);
  if (!spINodeRelations) return false;
  HRESULT hr = spINodeRelations->AddRightNode(usName, spRight, kModelAtEnd, TRUE);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr);
}

// A graph held by its container only (and by the hub handle).
struct ModelGraph {
  CATBaseUnknown_var spHolder;  // the container component
  KDNModelBenchNodeCont* pContainer = nullptr;
  CATBaseUnknown_var spHub;
  bool bOk = false;

  // Unlinks every node and lets the container go: every node ends.
  void TearDown() {
    spHub = NULL_var;
    if (pContainer) {
      HRESULT hr = pContainer->UnlinkAllNodes();
      KDNErrorUtil::ForgetError(hr);
    }
    pContainer = nullptr;
    spHolder = NULL_var;
  }
};

bool NewModelContainer(ModelGraph& Graph) {
  CATBaseUnknown* pHolder = nullptr;
  HRESULT hr = ::CATInstantiateComponent("KDNModelBenchNodeCont", IID_CATBaseUnknown,
                                         reinterpret_cast<void**>(&pHolder));
  if (FAILED(hr) || !pHolder) return false;
  Graph.spHolder = pHolder;
  pHolder->Release();
  Graph.pContainer = dynamic_cast<KDNModelBenchNodeCont*>(pHolder->GetImpl());
  return Graph.pContainer != nullptr;
}

ModelGraph BuildModelGraph(ModelShape iShape, const ModelData& Data) {
  ModelGraph Graph;
  if (!NewModelContainer(Graph)) return Graph;
  const long N = Data.iSize;
  std::vector<CATBaseUnknown_var> Objects(static_cast<size_t>(N + 1));
  for (long i = 0; i <= N; i++) {
    const size_t u = static_cast<size_t>(i);
    Objects[u] = NewModelNode("KDNPdmObjNode", Data.ObjectKeys[u], Data.ObjectElements[u]);
    if (!Objects[u] || FAILED(Graph.pContainer->FileNode(Data.ObjectKeys[u], Objects[u]))) return Graph;
    if (i == 0) continue;
    const size_t r = u - 1;
    CATBaseUnknown_var spRelation = NewModelNode("KDNPdmRelNode", Data.RelationKeys[r], Data.RelationElements[r]);
    if (!spRelation || FAILED(Graph.pContainer->FileNode(Data.RelationKeys[r], spRelation))) return Graph;
    const CATUnicodeString& usClass = Data.RelationClasses[r];
    if (!LinkModelNodes(Objects[static_cast<size_t>(ModelParentOf(iShape, i))], usClass, spRelation) ||
        !LinkModelNodes(spRelation, usClass, Objects[u]))
      return Graph;
  }
  Graph.spHub = Objects[0];
  Graph.bOk = true;
  return Graph;
}

// ---- the plain graph (the baseline) ----

struct PlainModelNode {
  std::string Key;
  std::vector<std::pair<std::string, std::string>> Attributes;
  std::vector<PlainModelNode*> Left, Right;
};

struct PlainModelGraph {
  std::unordered_map<std::string, std::unique_ptr<PlainModelNode>> Nodes;
  PlainModelNode* pHub = nullptr;
};

PlainModelNode* NewPlainModelNode(PlainModelGraph& Graph, const std::string& Key,
                                  std::vector<std::pair<std::string, std::string>> Attributes) {
  auto pNode = std::make_unique<PlainModelNode>();
  pNode->Key = Key;
  pNode->Attributes = std::move(Attributes);
  PlainModelNode* pRaw = pNode.get();
  Graph.Nodes.emplace(Key, std::move(pNode));
  return pRaw;
}

void LinkPlainModelNodes(PlainModelNode* pLeft, PlainModelNode* pRight) {
  pLeft->Right.push_back(pRight);
  pRight->Left.push_back(pLeft);
}

std::unique_ptr<PlainModelGraph> BuildPlainModelGraph(ModelShape iShape, const ModelData& Data) {
  auto pGraph = std::make_unique<PlainModelGraph>();
  const long N = Data.iSize;
  std::vector<PlainModelNode*> Objects(static_cast<size_t>(N + 1));
  for (long i = 0; i <= N; i++) {
    const size_t u = static_cast<size_t>(i);
    Objects[u] = NewPlainModelNode(
        *pGraph, Data.PlainObjectKeys[u],
        {{"id", Data.PlainObjectKeys[u]}, {"itemtype", "Assembly"}, {"name", Data.PlainNames[u]},
         {"KdnIsEditAllowed", "true"}});
    if (i == 0) continue;
    const std::string& Class = Data.PlainRelationClasses[u - 1];
    PlainModelNode* pRelation =
        NewPlainModelNode(*pGraph, Data.PlainRelationKeys[u - 1],
                          IsDerivedModelRelation(i)
                              ? std::vector<std::pair<std::string, std::string>>{{"id", Data.PlainRelationKeys[u - 1]},
                                                                                 {"reltype", Class},
                                                                                 {"parentClass", kModelRelationName}}
                              : std::vector<std::pair<std::string, std::string>>{{"id", Data.PlainRelationKeys[u - 1]},
                                                                                 {"reltype", Class}});
    LinkPlainModelNodes(Objects[static_cast<size_t>(ModelParentOf(iShape, i))], pRelation);
    LinkPlainModelNodes(pRelation, Objects[u]);
  }
  pGraph->pHub = Objects[0];
  return pGraph;
}

// ---- timed benchmarks ----

// The C library defers work on freed memory: small blocks wait in caches
// until a large request or a large coalesced free sorts them all, so the
// first large allocation after a teardown pays for everything that teardown
// freed. Measured without this: a quarter of the time of a timed 1,000-node
// build went into sorting what the untimed teardown before it had freed.
// The untimed parts below settle it (KDNBenchSettleHeap).

void BM_ModelBuild(benchmark::State& state, ModelShape iShape) {
  const ModelData& Data = ModelDataOf(state.range(0));
  for (auto _ : state) {
    ModelGraph Graph = BuildModelGraph(iShape, Data);
    state.PauseTiming();
    const bool bOk = Graph.bOk;
    Graph.TearDown();
    KDNBenchSettleHeap();
    state.ResumeTiming();
    if (!bOk) {
      state.SkipWithError("building the graph failed");
      break;
    }
  }
}

void BM_PlainBuild(benchmark::State& state, ModelShape iShape) {
  const ModelData& Data = ModelDataOf(state.range(0));
  for (auto _ : state) {
    std::unique_ptr<PlainModelGraph> pGraph = BuildPlainModelGraph(iShape, Data);
    benchmark::DoNotOptimize(pGraph->pHub);
    state.PauseTiming();
    pGraph.reset();
    KDNBenchSettleHeap();
    state.ResumeTiming();
  }
}

// GetNodeByKey over the keys of every object node (hits) or as many keys
// filed nowhere (misses).
void BM_ModelLookup(benchmark::State& state, bool bHits) {
  const ModelData& Data = ModelDataOf(state.range(0));
  ModelGraph Graph = BuildModelGraph(kModelTree, Data);
  if (!Graph.bOk) {
    state.SkipWithError("building the graph failed");
    Graph.TearDown();
    return;
  }
  const std::vector<CATUnicodeString>& Keys = bHits ? Data.ObjectKeys : Data.MissingKeys;
  // Hits found only by walking the whole table (another key of the same
  // hash stored first): each such walk costs O(N).
  const std::uint64_t iWalksBefore = KDNHashTableUtil::s_NbFoundByTraversingTable;
  for (auto _ : state) {
    long iFound = 0;
    for (const CATUnicodeString& usKey : Keys) {
      CATBaseUnknown_var spNode;
      CATBoolean bFound = FALSE;
      HRESULT hr = Graph.pContainer->GetNodeByKey(usKey, &spNode, &bFound);
      KDNErrorUtil::ForgetError(hr);
      if (bFound) iFound++;
    }
    if (iFound != (bHits ? static_cast<long>(Keys.size()) : 0)) {
      state.SkipWithError("look-ups found the wrong nodes");
      break;
    }
  }
  state.counters["table walks"] =
      static_cast<double>(KDNHashTableUtil::s_NbFoundByTraversingTable - iWalksBefore);
  Graph.TearDown();
}

void BM_PlainLookup(benchmark::State& state, bool bHits) {
  const ModelData& Data = ModelDataOf(state.range(0));
  std::unique_ptr<PlainModelGraph> pGraph = BuildPlainModelGraph(kModelTree, Data);
  const std::vector<std::string>& Keys = bHits ? Data.PlainObjectKeys : Data.PlainMissingKeys;
  for (auto _ : state) {
    long iFound = 0;
    for (const std::string& Key : Keys) {
      auto Found = pGraph->Nodes.find(Key);
      if (Found != pGraph->Nodes.end()) {
        benchmark::DoNotOptimize(Found->second.get());
        iFound++;
      }
    }
    benchmark::DoNotOptimize(iFound);
  }
}

// RemoveNodeFromContainer of the star's hub: its N links off both ends, its
// element out of the document, its entry out of the table.
void BM_ModelRemoveHub(benchmark::State& state) {
  const ModelData& Data = ModelDataOf(state.range(0));
  CATIDOMNode_var spRootNode(Data.spRoot);
  CATIDOMNode_var spHubElement(Data.ObjectElements[0]);
  for (auto _ : state) {
    state.PauseTiming();
    ModelGraph Graph = BuildModelGraph(kModelStar, Data);
    KDNBenchSettleHeap();
    state.ResumeTiming();
    HRESULT hr = Graph.bOk ? Graph.pContainer->RemoveNodeFromContainer(&Graph.spHub, nullptr) : E_FAIL;
    state.PauseTiming();
    KDNErrorUtil::ForgetError(hr);
    const bool bOk = SUCCEEDED(hr) && Graph.pContainer->Size() == 2 * Data.iSize;
    Graph.TearDown();
    // The hub's element back in its document, first as it was.
    CATIDOMNode_var spFirst, spInserted;
    spRootNode->GetFirstChild(spFirst);
    CATIDOMNode_var spParent;
    spHubElement->GetParentNode(spParent);
    if (!spParent) spRootNode->InsertBefore(spHubElement, spFirst, spInserted);
    KDNBenchSettleHeap();
    state.ResumeTiming();
    if (!bOk) {
      state.SkipWithError("removing the hub failed");
      break;
    }
  }
}

void BM_PlainRemoveHub(benchmark::State& state) {
  const ModelData& Data = ModelDataOf(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<PlainModelGraph> pGraph = BuildPlainModelGraph(kModelStar, Data);
    KDNBenchSettleHeap();
    state.ResumeTiming();
    PlainModelNode* pHub = pGraph->pHub;
    for (PlainModelNode* pRight : pHub->Right) std::erase(pRight->Left, pHub);
    pHub->Right.clear();
    pGraph->Nodes.erase(pHub->Key);
    state.PauseTiming();
    pGraph.reset();
    KDNBenchSettleHeap();
    state.ResumeTiming();
  }
}

// UnlinkAllNodes, then the container let go: the whole graph ends.
void BM_ModelTeardown(benchmark::State& state, ModelShape iShape) {
  const ModelData& Data = ModelDataOf(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    ModelGraph Graph = BuildModelGraph(iShape, Data);
    const bool bOk = Graph.bOk;
    KDNBenchSettleHeap();
    state.ResumeTiming();
    Graph.TearDown();
    if (!bOk) {
      state.SkipWithError("building the graph failed");
      break;
    }
  }
}

void BM_PlainTeardown(benchmark::State& state, ModelShape iShape) {
  const ModelData& Data = ModelDataOf(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<PlainModelGraph> pGraph = BuildPlainModelGraph(iShape, Data);
    KDNBenchSettleHeap();
    state.ResumeTiming();
    pGraph.reset();
  }
}

// An empty container made and let go (for the time; its memory is measured
// apart).
void BM_ModelEmptyContainer(benchmark::State& state) {
  for (auto _ : state) {
    ModelGraph Graph;
    if (!NewModelContainer(Graph)) {
      state.SkipWithError("no container");
      break;
    }
    Graph.TearDown();
  }
}

// ---- PDM nodes: navigation, descriptions, request writing ----
// These need the schema (class, relation and key attribute names, the
// description of "Assembly"); they run only when it loads.

bool g_bModelPdm = false;

// The object nodes of a graph, in key order (from the container).
std::vector<CATBaseUnknown_var> ModelObjectsOf(const ModelGraph& Graph, const ModelData& Data) {
  std::vector<CATBaseUnknown_var> Objects;
  for (const CATUnicodeString& usKey : Data.ObjectKeys) {
    CATBaseUnknown_var spNode;
    CATBoolean bFound = FALSE;
    HRESULT hr = Graph.pContainer->GetNodeByKey(usKey, &spNode, &bFound);
    KDNErrorUtil::ForgetError(hr);
    if (!bFound) return {};
    Objects.push_back(spNode);
  }
  return Objects;
}

// The right relation nodes and objects of the node under "Part BOM"; -1 on
// a failure, else the number of objects.
long ModelRightNodes(const KDNIPdmObjNode_var& spNode, CATBoolean bWithParentClasses,
                     CATListValCATBaseUnknown_var& Rels, CATListValCATBaseUnknown_var& Objs) {
  const KDNNodesToRetrieve All = ALL_NODES;
  HRESULT hr = spNode->GetRightNodes(kModelRelationName, &Rels, &Objs, All, bWithParentClasses,
                                     CATListValCATUnicodeString(), FALSE);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) && Rels.Size() == Objs.Size() ? Objs.Size() : -1;
}

// The relations of the star's hub under "Part BOM": nine in ten without the
// parent classes, all with them.
void BM_ModelNavigateHub(benchmark::State& state, bool bWithParentClasses) {
  const ModelData& Data = ModelDataOf(state.range(0));
  ModelGraph Graph = BuildModelGraph(kModelStar, Data);
  KDNIPdmObjNode_var spHub(Graph.spHub);
  const long iExpected = bWithParentClasses ? Data.iSize : Data.iSize - Data.iSize / 10;
  for (auto _ : state) {
    CATListValCATBaseUnknown_var Rels, Objs;
    if (!spHub || ModelRightNodes(spHub, bWithParentClasses ? TRUE : FALSE, Rels, Objs) != iExpected) {
      state.SkipWithError("navigation failed");
      break;
    }
  }
  Graph.TearDown();
}

const std::string* PlainModelAttribute(const PlainModelNode* pNode, const char* iName) {
  for (const auto& Attribute : pNode->Attributes)
    if (Attribute.first == iName) return &Attribute.second;
  return nullptr;
}

bool PlainModelRelationIs(const PlainModelNode* pRelation, bool bWithParentClasses) {
  const std::string* pClass = PlainModelAttribute(pRelation, "reltype");
  if (pClass && *pClass == kModelRelationName) return true;
  const std::string* pParent = bWithParentClasses ? PlainModelAttribute(pRelation, "parentClass") : nullptr;
  return pParent && *pParent == kModelRelationName;
}

void PlainModelRightNodes(const PlainModelNode* pNode, bool bWithParentClasses, std::vector<PlainModelNode*>& Rels,
                          std::vector<PlainModelNode*>& Objs) {
  for (PlainModelNode* pRelation : pNode->Right) {
    if (!PlainModelRelationIs(pRelation, bWithParentClasses) || pRelation->Right.size() != 1) continue;
    Rels.push_back(pRelation);
    Objs.push_back(pRelation->Right.front());
  }
}

void BM_PlainNavigateHub(benchmark::State& state, bool bWithParentClasses) {
  std::unique_ptr<PlainModelGraph> pGraph = BuildPlainModelGraph(kModelStar, ModelDataOf(state.range(0)));
  for (auto _ : state) {
    std::vector<PlainModelNode*> Rels, Objs;
    PlainModelRightNodes(pGraph->pHub, bWithParentClasses, Rels, Objs);
    benchmark::DoNotOptimize(Objs.data());
  }
}

// The balanced tree walked from its root, level by level, through the right
// nodes of each object (without the parent classes: the derived relations'
// subtrees are not reached).
void BM_ModelTraverseTree(benchmark::State& state) {
  const ModelData& Data = ModelDataOf(state.range(0));
  ModelGraph Graph = BuildModelGraph(kModelTree, Data);
  for (auto _ : state) {
    std::vector<KDNIPdmObjNode_var> Queue = {KDNIPdmObjNode_var(Graph.spHub)};
    bool bOk = !!Queue.front();
    for (size_t i = 0; bOk && i < Queue.size(); i++) {
      CATListValCATBaseUnknown_var Rels, Objs;
      bOk = ModelRightNodes(Queue[i], FALSE, Rels, Objs) >= 0;
      for (int j = 1; bOk && j <= Objs.Size(); j++) Queue.push_back(KDNIPdmObjNode_var(Objs[j]));
    }
    if (!bOk || Queue.size() < 2) {
      state.SkipWithError("traversal failed");
      break;
    }
  }
  Graph.TearDown();
}

void BM_PlainTraverseTree(benchmark::State& state) {
  std::unique_ptr<PlainModelGraph> pGraph = BuildPlainModelGraph(kModelTree, ModelDataOf(state.range(0)));
  for (auto _ : state) {
    std::vector<PlainModelNode*> Queue = {pGraph->pHub};
    for (size_t i = 0; i < Queue.size(); i++) {
      std::vector<PlainModelNode*> Rels;
      PlainModelRightNodes(Queue[i], false, Rels, Queue);
    }
    benchmark::DoNotOptimize(Queue.data());
  }
}

// GetDescriptionString of every object of the tree: cold (each node stamped
// by a later action first, untimed), or warm (asked again, through the
// object interface: the state is shared, so the text kept is found).
void BM_ModelDescribe(benchmark::State& state, bool bCold) {
  const ModelData& Data = ModelDataOf(state.range(0));
  ModelGraph Graph = BuildModelGraph(kModelTree, Data);
  std::vector<CATBaseUnknown_var> Objects = ModelObjectsOf(Graph, Data);
  std::vector<KDNIPdmNode_var> PdmNodes;
  std::vector<KDNIPdmObjNode_var> ObjNodes;
  bool bOk = !Objects.empty();
  for (CATBaseUnknown_var& spNode : Objects) {
    HRESULT hr = KDNSchemaUtil::UpdateNodeSchemaPtr(&spNode);
    KDNErrorUtil::ForgetError(hr);
    PdmNodes.push_back(KDNIPdmNode_var(spNode));
    ObjNodes.push_back(KDNIPdmObjNode_var(spNode));
    bOk = bOk && SUCCEEDED(hr) && !!PdmNodes.back() && !!ObjNodes.back();
  }
  int iStamp = 1;
  for (KDNIPdmNode_var& spNode : PdmNodes) spNode->SetActionIndex(iStamp);
  for (KDNIPdmNode_var& spNode : PdmNodes) {
    CATUnicodeString usText;
    HRESULT hr = spNode->GetDescriptionString(&usText, FALSE);
    KDNErrorUtil::ForgetError(hr);
    bOk = bOk && SUCCEEDED(hr) && usText.GetLengthInChar() > 0;
  }
  if (!bOk) state.SkipWithError("the objects cannot be described");
  for (auto _ : state) {
    if (!bOk) break;
    if (bCold) {
      state.PauseTiming();
      iStamp++;
      for (KDNIPdmNode_var& spNode : PdmNodes) spNode->SetActionIndex(iStamp);
      state.ResumeTiming();
    }
    long iDescribed = 0;
    for (size_t i = 0; i < PdmNodes.size(); i++) {
      CATUnicodeString usText;
      HRESULT hr = bCold ? PdmNodes[i]->GetDescriptionString(&usText, FALSE)
                         : ObjNodes[i]->GetDescriptionString(&usText, FALSE);
      KDNErrorUtil::ForgetError(hr);
      if (SUCCEEDED(hr)) iDescribed++;
    }
    if (iDescribed != static_cast<long>(PdmNodes.size())) {
      state.SkipWithError("describing failed");
      break;
    }
  }
  PdmNodes.clear();
  ObjNodes.clear();
  Objects.clear();
  Graph.TearDown();
}

void BM_PlainDescribe(benchmark::State& state, bool bCold) {
  const ModelData& Data = ModelDataOf(state.range(0));
  std::unique_ptr<PlainModelGraph> pGraph = BuildPlainModelGraph(kModelTree, Data);
  std::vector<PlainModelNode*> Objects;
  for (const std::string& Key : Data.PlainObjectKeys) Objects.push_back(pGraph->Nodes.at(Key).get());
  std::vector<std::string> Kept(Objects.size());
  for (auto _ : state) {
    for (size_t i = 0; i < Objects.size(); i++) {
      if (bCold || Kept[i].empty()) {
        const std::string* pKey = PlainModelAttribute(Objects[i], "id");
        const std::string* pName = PlainModelAttribute(Objects[i], "name");
        Kept[i] = (pKey ? *pKey : "") + ", " + (pName ? *pName : "");
      }
      std::string Text = Kept[i];
      benchmark::DoNotOptimize(Text.data());
    }
  }
}

// ToXml of the star's hub with its N right relations (identifying
// attributes and node types), or of every object of the tree (identifying
// attributes only) appended to one request text.
void BM_ModelWrite(benchmark::State& state, bool bHub) {
  const ModelData& Data = ModelDataOf(state.range(0));
  ModelGraph Graph = BuildModelGraph(bHub ? kModelStar : kModelTree, Data);
  std::vector<KDNIPdmObjNode_var> Nodes;
  if (bHub) {
    Nodes.push_back(KDNIPdmObjNode_var(Graph.spHub));
  } else {
    for (const CATBaseUnknown_var& spNode : ModelObjectsOf(Graph, Data)) Nodes.push_back(KDNIPdmObjNode_var(spNode));
  }
  const CATBoolean bRightRelations = bHub ? TRUE : FALSE, bIdentifying = TRUE, bNodeType = bHub ? TRUE : FALSE;
  const CATBoolean bStatus = FALSE;
  long iLength = 0;
  for (auto _ : state) {
    CATUnicodeString usRequest = "<request>";
    bool bOk = Nodes.size() == (bHub ? 1u : static_cast<size_t>(Data.iSize + 1));
    for (KDNIPdmObjNode_var& spNode : Nodes) {
      HRESULT hr = !spNode ? E_FAIL
                           : spNode->ToXml(&usRequest, "", "", bRightRelations, bIdentifying, bNodeType, NULL, NULL,
                                           bStatus);
      KDNErrorUtil::ForgetError(hr);
      bOk = bOk && SUCCEEDED(hr);
    }
    usRequest += "</request>";
    iLength = usRequest.GetLengthInChar();
    if (!bOk) {
      state.SkipWithError("writing failed");
      break;
    }
  }
  state.counters["KB"] = static_cast<double>(iLength) / 1024.0;
  Nodes.clear();
  Graph.TearDown();
}

void AppendPlainModelAttribute(std::string& Text, const char* iName, const std::string& iValue) {
  Text += "<a name=\"";
  Text += iName;
  Text += "\">";
  Text += iValue;
  Text += "</a>";
}

void BM_PlainWrite(benchmark::State& state, bool bHub) {
  const ModelData& Data = ModelDataOf(state.range(0));
  std::unique_ptr<PlainModelGraph> pGraph = BuildPlainModelGraph(bHub ? kModelStar : kModelTree, Data);
  std::vector<PlainModelNode*> Nodes;
  if (bHub)
    Nodes.push_back(pGraph->pHub);
  else
    for (const std::string& Key : Data.PlainObjectKeys) Nodes.push_back(pGraph->Nodes.at(Key).get());
  for (auto _ : state) {
    std::string Request = "<request>";
    for (const PlainModelNode* pNode : Nodes) {
      Request += "<o>";
      AppendPlainModelAttribute(Request, "itemtype", "Assembly");
      AppendPlainModelAttribute(Request, "id", pNode->Key);
      if (bHub) {
        AppendPlainModelAttribute(Request, "NodeType", "OBJECT");
        Request += "<rightRelations>";
        for (const PlainModelNode* pRelation : pNode->Right) {
          Request += "<r>";
          AppendPlainModelAttribute(Request, "id", pRelation->Key);
          AppendPlainModelAttribute(Request, "NodeType", "RELATION");
          Request += "</r>";
        }
        Request += "</rightRelations>";
      }
      Request += "</o>";
    }
    Request += "</request>";
    benchmark::DoNotOptimize(Request.data());
  }
}

// The schema file of the PDM benchmarks, current from here on; false when
// it does not load.
std::string g_ModelFolder;

bool InstallModelSchema() {
  const char* pcTmp = std::getenv("TMPDIR");
  g_ModelFolder = std::string(pcTmp && *pcTmp ? pcTmp : "/tmp") + "/kdn-model-bench-" + std::to_string(::getpid());
  std::error_code Error;
  std::filesystem::create_directories(g_ModelFolder + "/xmap", Error);
  const std::string Schema = g_ModelFolder + "/KDNSchema.xml";
  std::ofstream(Schema) << KDNBenchSchemaText(
      g_ModelFolder + "/xmap", "",
      "<partClasses baseClassName=\"Part\">"
      "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/></partClasses>"
      "<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_A\"><description>"
      "<descAttribute name=\"id\"/><descAttribute name=\"/\"/><descAttribute name=\"name\"/>"
      "</description></object>"
      "<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_B\" createAllowed=\"true\" "
      "expandAllowed=\"true\"/>"
      "<relation name=\"Alt BOM\" displayName=\"Alt BOM\" icon=\"I_B\" createAllowed=\"true\" "
      "expandAllowed=\"true\"/>");
  setenv("KDN_BENCH_SOAP_CLIENT", (g_ModelFolder + "/KdnSoapClient").c_str(), 1);
  setenv("KDN_BENCH_FILE_CLIENT", (g_ModelFolder + "/KdnFileClient").c_str(), 1);
  for (const char* pcName : {"KDN_XMAP", "KDN_SOAP_TARGET_URL", "CATDLLPath"}) unsetenv(pcName);
  setenv("KDN_SCHEMA_FILE", Schema.c_str(), 1);
  KDNSchema* pSchema = nullptr;
  HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) && pSchema;
}

// A small graph navigated, described and written as the benchmarks do.
std::string CheckModelPdm() {
  const ModelData& Data = ModelDataOf(kModelSizes[0]);
  ModelGraph Star = BuildModelGraph(kModelStar, Data);
  std::string Failure;
  CATListValCATBaseUnknown_var Rels, Objs, AllRels, AllObjs;
  KDNIPdmObjNode_var spHub(Star.spHub);
  if (!spHub) Failure = "the hub is no PDM object";
  if (Failure.empty() && ModelRightNodes(spHub, FALSE, Rels, Objs) != Data.iSize - Data.iSize / 10)
    Failure = "GetRightNodes without the parent classes";
  if (Failure.empty() && ModelRightNodes(spHub, TRUE, AllRels, AllObjs) != Data.iSize)
    Failure = "GetRightNodes with the parent classes";
  CATBaseUnknown_var spHubNode = Star.spHub;
  CATUnicodeString usText, usXml;
  if (Failure.empty()) {
    HRESULT hr = KDNSchemaUtil::UpdateNodeSchemaPtr(&spHubNode);
    if (SUCCEEDED(hr)) hr = KDNIPdmNode_var(spHubNode)->GetDescriptionString(&usText, FALSE);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || usText != "P-0, Part 0") Failure = "GetDescriptionString";
  }
  if (Failure.empty()) {
    HRESULT hr = spHub->ToXml(&usXml, "", "", TRUE, TRUE, TRUE, NULL, NULL, FALSE);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || usXml.SearchSubString("R-1000") < 0) Failure = "ToXml";
  }
  spHub = NULL_var;
  spHubNode = NULL_var;
  Star.TearDown();
  return Failure;
}

// ---- the summary ----

// Pairs of a model benchmark and its baseline, by name.
struct ModelPair {
  std::string Title;
  std::string Model;
  std::string Plain;  // "" without a baseline
};
std::vector<ModelPair> g_ModelPairs;

template <class... Args>
void RegisterModelPair(const std::string& iTitle, const std::string& iName,
                       void (*iModel)(benchmark::State&, Args...), void (*iPlain)(benchmark::State&, Args...),
                       Args... iArgs) {
  const std::string Model = iName + "/model", Plain = iName + "/plain";
  benchmark::internal::Benchmark* pModel = benchmark::RegisterBenchmark(Model.c_str(), iModel, iArgs...);
  benchmark::internal::Benchmark* pPlain =
      iPlain ? benchmark::RegisterBenchmark(Plain.c_str(), iPlain, iArgs...) : nullptr;
  for (long Size : kModelSizes) {
    pModel->Arg(Size);
    if (pPlain) pPlain->Arg(Size);
  }
  pModel->Unit(benchmark::kMillisecond);
  if (pPlain) pPlain->Unit(benchmark::kMillisecond);
  g_ModelPairs.push_back({iTitle, Model, iPlain ? Plain : ""});
}

void RegisterModelBenchmarks() {
  for (ModelShape Shape : {kModelStar, kModelTree, kModelChain}) {
    const std::string Name = kModelShapeNames[Shape];
    RegisterModelPair("build, " + Name, "Build" + Name, &BM_ModelBuild, &BM_PlainBuild, Shape);
  }
  RegisterModelPair("look-up by key, hits", "LookupHits", &BM_ModelLookup, &BM_PlainLookup, true);
  RegisterModelPair("look-up by key, misses", "LookupMisses", &BM_ModelLookup, &BM_PlainLookup, false);
  RegisterModelPair("removal of the hub (star)", "RemoveHub", &BM_ModelRemoveHub, &BM_PlainRemoveHub);
  for (ModelShape Shape : {kModelStar, kModelTree, kModelChain}) {
    const std::string Name = kModelShapeNames[Shape];
    RegisterModelPair("teardown, " + Name, "Teardown" + Name, &BM_ModelTeardown, &BM_PlainTeardown, Shape);
  }
  if (g_bModelPdm) {
    RegisterModelPair("navigation of the hub", "NavigateHub", &BM_ModelNavigateHub, &BM_PlainNavigateHub, false);
    RegisterModelPair("  with parent classes", "NavigateHubParents", &BM_ModelNavigateHub, &BM_PlainNavigateHub,
                      true);
    RegisterModelPair("traversal of the tree", "TraverseTree", &BM_ModelTraverseTree, &BM_PlainTraverseTree);
    RegisterModelPair("descriptions, cold", "DescribeCold", &BM_ModelDescribe, &BM_PlainDescribe, true);
    RegisterModelPair("descriptions, warm", "DescribeWarm", &BM_ModelDescribe, &BM_PlainDescribe, false);
    RegisterModelPair("ToXml of the hub", "WriteHub", &BM_ModelWrite, &BM_PlainWrite, true);
    RegisterModelPair("ToXml of every object", "WriteAll", &BM_ModelWrite, &BM_PlainWrite, false);
  }
  benchmark::RegisterBenchmark("EmptyContainer/model", &BM_ModelEmptyContainer)->Unit(benchmark::kMicrosecond);
}

void PrintModelRatios(const KDNBenchTimesReporter& iReporter) {
  std::printf(
      "\nnode model / plain C++ graph of the same shape, same run (baseline: structs with std::string key and\n"
      "attributes, pointer vectors for links, no duplicate checks, std::unordered_map by key)\n");
  std::printf("%-30s %10s %10s %10s\n", "", "1000", "10000", "50000");
  for (const ModelPair& Pair : g_ModelPairs) {
    if (Pair.Plain.empty()) continue;
    std::printf("%-30s", Pair.Title.c_str());
    for (long Size : kModelSizes) {
      const std::string Suffix = "/" + std::to_string(Size);
      const double Model = iReporter.Time(Pair.Model + Suffix), Plain = iReporter.Time(Pair.Plain + Suffix);
      if (Model > 0 && Plain > 0)
        std::printf(" %10.1f", Model / Plain);
      else
        std::printf(" %10s", "-");
    }
    std::printf("\n");
  }
  std::printf("\ngrowth t(50000) / t(10000) (linear: 5; goal for the model: below 6)\n");
  std::printf("%-30s %10s %10s %14s\n", "", "model", "plain", "model 50k, ms");
  for (const ModelPair& Pair : g_ModelPairs) {
    const double Large = iReporter.Time(Pair.Model + "/50000"), Medium = iReporter.Time(Pair.Model + "/10000");
    const double PlainLarge = Pair.Plain.empty() ? -1 : iReporter.Time(Pair.Plain + "/50000");
    const double PlainMedium = Pair.Plain.empty() ? -1 : iReporter.Time(Pair.Plain + "/10000");
    std::printf("%-30s", Pair.Title.c_str());
    if (Large > 0 && Medium > 0)
      std::printf(" %10.2f", Large / Medium);
    else
      std::printf(" %10s", "-");
    if (PlainLarge > 0 && PlainMedium > 0)
      std::printf(" %10.2f", PlainLarge / PlainMedium);
    else
      std::printf(" %10s", "-");
    // Above 6 while the baseline grows as much: the caches, not the
    // algorithm (a 50,000-node graph does not fit them, a 10,000-node one
    // partly does).
    const char* pcMark = "";
    if (Large > 0 && Medium > 0 && Large / Medium >= 6) {
      const bool bBaselineToo = PlainLarge > 0 && PlainMedium > 0 && PlainLarge / PlainMedium >= Large / Medium;
      pcMark = bBaselineToo ? "  (above 6; the baseline grows more)" : "  <-- above 6";
    }
    std::printf(" %14.2f%s\n", Large, pcMark);
  }
  const double Empty = iReporter.Time("EmptyContainer/model");
  if (Empty > 0) std::printf("\nan empty container made and let go: %.1f us\n", Empty);
}

// ---- memory ----

std::string MeasureModelMemories() {
  std::string Text =
      "\nmemory (each measured in a child process; the parsed document is not counted)\n"
      "  bytes per node: heap held by the built graph / its nodes (N + 1 objects and N relation nodes)\n"
      "  peak: growth of the peak resident set while the graph is built and torn down, MiB\n";
  char Line[300];
  for (ModelShape Shape : {kModelStar, kModelTree, kModelChain}) {
    for (long Size : kModelSizes) {
      const ModelData& Data = ModelDataOf(Size);
      const double Nodes = static_cast<double>(2 * Size + 1);
      const KDNBenchMemory Model = KDNBenchMeasureInChild([&]() -> long long {
        const long long Before = KDNBenchHeapBytes();
        ModelGraph Graph = BuildModelGraph(Shape, Data);
        const long long Held = Graph.bOk ? KDNBenchHeapBytes() - Before : -1;
        Graph.TearDown();
        return Held;
      });
      const KDNBenchMemory Plain = KDNBenchMeasureInChild([&]() -> long long {
        const long long Before = KDNBenchHeapBytes();
        std::unique_ptr<PlainModelGraph> pGraph = BuildPlainModelGraph(Shape, Data);
        const long long Held = KDNBenchHeapBytes() - Before;
        pGraph.reset();
        return Held;
      });
      std::snprintf(Line, sizeof Line,
                    "  %-5s %6ld: model %6.0f bytes/node, peak %7.1f MiB | plain %5.0f bytes/node, peak %6.1f MiB | "
                    "ratio %.1f\n",
                    kModelShapeNames[Shape], Size, Model.iHeldBytes / Nodes, Model.iPeakKiB / 1024.0,
                    Plain.iHeldBytes / Nodes, Plain.iPeakKiB / 1024.0,
                    Plain.iHeldBytes > 0 ? static_cast<double>(Model.iHeldBytes) / Plain.iHeldBytes : 0.0);
      Text += Line;
    }
  }
  // The empty container: one made first (what is made once per process is
  // not its cost), then 100 held together.
  const int iContainers = 100;
  const KDNBenchMemory Empty = KDNBenchMeasureInChild([&]() -> long long {
    ModelGraph First;
    if (!NewModelContainer(First)) return -1;
    const long long Before = KDNBenchHeapBytes();
    std::vector<ModelGraph> Held(iContainers);
    for (ModelGraph& Graph : Held)
      if (!NewModelContainer(Graph)) return -1;
    const long long Bytes = KDNBenchHeapBytes() - Before;
    for (ModelGraph& Graph : Held) Graph.TearDown();
    First.TearDown();
    return Bytes;
  });
  std::snprintf(Line, sizeof Line, "  an empty container: %.1f KB (goal: under 64 KB; %d held together)\n",
                Empty.iHeldBytes / 1024.0 / iContainers, iContainers);
  Text += Line;
  return Text;
}

// See KDNReadingBenchmarks.cpp: the heap keeps what it has, and is grown to
// what the largest graph needs before the timed runs, so that page faults
// do not depend on the order of the benchmarks.
void KeepAndGrowTheModelHeap() {
  ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
  ModelGraph Graph = BuildModelGraph(kModelStar, ModelDataOf(kModelSizes[2]));
  std::unique_ptr<PlainModelGraph> pGraph = BuildPlainModelGraph(kModelStar, ModelDataOf(kModelSizes[2]));
  Graph.TearDown();
}

bool SetUpModelBenchmarks(const char* iArgv0) {
  for (const char* pcName : {"KDN_DEBUG", "CATReffilesPath"}) unsetenv(pcName);
  for (long Size : kModelSizes) {
    if (!MakeModelData(Size)) {
      std::fprintf(stderr, "%s: the document of %ld objects cannot be made\n", iArgv0, Size);
      return false;
    }
  }
  // A first graph checks the set-up: built, looked up, torn down, every node
  // gone.
  const int iLiveBefore = CATGetLiveComponents();
  {
    ModelGraph Graph = BuildModelGraph(kModelTree, ModelDataOf(kModelSizes[0]));
    if (!Graph.bOk || Graph.pContainer->Size() != 2 * kModelSizes[0] + 1 ||
        !Graph.pContainer->NodeExists(ModelDataOf(kModelSizes[0]).ObjectKeys.back())) {
      std::fprintf(stderr, "%s: the node model cannot build a graph\n", iArgv0);
      Graph.TearDown();
      return false;
    }
    Graph.TearDown();
  }
  if (CATGetLiveComponents() != iLiveBefore) {
    std::fprintf(stderr, "%s: %d components outlive the teardown\n", iArgv0, CATGetLiveComponents() - iLiveBefore);
    return false;
  }
  // The PDM benchmarks, when the schema loads and a small graph answers.
  if (!InstallModelSchema()) {
    std::fprintf(stderr, "%s: the schema does not load; navigation, descriptions and writing are not measured\n",
                 iArgv0);
    return true;
  }
  const std::string Failure = CheckModelPdm();
  if (!Failure.empty())
    std::fprintf(stderr, "%s: %s fails on a small graph; navigation, descriptions and writing are not measured\n",
                 iArgv0, Failure.c_str());
  g_bModelPdm = Failure.empty();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!SetUpModelBenchmarks(argv[0])) return 1;
  RegisterModelBenchmarks();
  // KDN_BENCH_NO_MEMORY: timings only (for profiling).
  const std::string Memory = std::getenv("KDN_BENCH_NO_MEMORY") ? std::string() : MeasureModelMemories();
  KeepAndGrowTheModelHeap();
  KDNBenchTimesReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintModelRatios(Reporter);
  std::printf("%s", Memory.c_str());
  if (!g_ModelFolder.empty()) {
    std::error_code Ignored;
    std::filesystem::remove_all(g_ModelFolder, Ignored);
  }
  benchmark::Shutdown();
  return 0;
}
