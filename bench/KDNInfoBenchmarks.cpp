// Measurements of the PDM information readers (KDNInfoUtil) on real PDM
// relation nodes of the node model, and of the sorted list of the session's
// parts that the corresponding-part choices show (further below).
//
// Placements of a multi-quantity relation with 1,000, 3,000 and 10,000
// instances: the relation "R" carries, in its "KdnInfo" entries, the sixteen
// matrix element lists (one item per instance; instance i is moved by i, 2i,
// 3i), the instance names I<i>.1 and the matrix indices i. The cases, each
// starting a new user action (so that every run reads the entries again, as
// the first request of an action does):
//  - every instance's placement by name, one request per instance, in
//    instance order: what the load synchronisation and the change detection
//    ask (KDNInfoUtil::GetCatiaMatrixFromPdm, one instance);
//  - all placements of the relation in one request (the all-matrices form,
//    what the create-relation request writes).
// The baseline, measured in the same run on the same texts: the sixteen list
// texts split at "}{" and read with strtod into a std::vector of twelve
// doubles per instance, the names into a std::unordered_map to their
// position, then one lookup and one copy of twelve doubles per instance.
// After the runs the program prints every case's time against the baseline
// at the same size, and the growth between sizes (linear: 3 from 1,000 to
// 3,000, 3.3 from 3,000 to 10,000). Nothing here is a test: the figures are
// printed, never judged.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "CATBaseUnknown.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValKDNTrafoMatrix.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNStubPsnNode.h"
#include "KDNBenchSupport.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNStubNodeAttributes.h"
#include "KDNStubPdmNodes.h"
#include "KDNXmlUtil.h"

namespace {

// ==== placements of multi-quantity relations ====

const long kPlacementSizes[3] = {1000, 3000, 10000};
const char* const kPlacementElements[16] = {"11", "12", "13", "14", "21", "22", "23", "24",
                                            "31", "32", "33", "34", "41", "42", "43", "44"};

struct PlacementData {
  CATIDOMDocument_var spDocument;  // keeps the relation's element alive
  KDNIPdmNode_var spRelation;
  std::vector<CATUnicodeString> Names;
  // The same texts for the baseline.
  std::vector<std::string> PlainLists;  // the sixteen element lists, in element order
  std::string PlainNames;
};

std::map<long, PlacementData> g_PlacementData;

// Element e of instance i (from 1): the identity orientation, translation
// i, 2i, 3i.
std::string PlacementText(int e, long i) {
  if (e >= 12 && e <= 14) return std::to_string((e - 11) * i);
  return (e == 0 || e == 5 || e == 10 || e == 15) ? "1" : "0";
}

std::string PlacementEntry(const std::string& iName, const std::string& iValue) {
  return "<v name=\"" + iName + "\">" + iValue + "</v>";
}

bool MakePlacementData(long iSize) {
  PlacementData& Data = g_PlacementData[iSize];
  std::string KdnInfo;
  const std::string Base = KDNPdmSessionUtil::GetCatiaMatrixAttr().ConvertToStdString();
  for (int e = 0; e < 16; e++) {
    std::string List;
    for (long i = 1; i <= iSize; i++) List += "{" + PlacementText(e, i) + "}";
    Data.PlainLists.push_back(List);
    KdnInfo += PlacementEntry(Base + kPlacementElements[e], List);
  }
  std::string Names, Indices;
  for (long i = 1; i <= iSize; i++) {
    const std::string Name = "I" + std::to_string(i) + ".1";
    Names += "{" + Name + "}";
    Indices += "{" + std::to_string(i) + "}";
    Data.Names.push_back(Name.c_str());
  }
  Data.PlainNames = Names;
  KdnInfo += PlacementEntry(KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr().ConvertToStdString(), Names);
  KdnInfo += PlacementEntry(KDNPdmSessionUtil::GetMatrixIndicesAttr().ConvertToStdString(), Indices);
  KdnInfo += PlacementEntry(KDNPdmSessionUtil::GetCatiaUnitKdnAttr().ConvertToStdString(), "1.0");
  CATUnicodeString usXml = ("<response><r><a name=\"id\">R</a><a name=\"reltype\">Part BOM</a>"
                            "<a name=\"KdnInfo\" type=\"GenericNameValueList\">" +
                            KdnInfo + "</a></r></response>")
                               .c_str();
  HRESULT hr = KDNXmlUtil::GetDomDocumentFromXmlString(&usXml, &Data.spDocument, 0);
  if (FAILED(hr) || !Data.spDocument) return false;
  CATIDOMElement_var spRoot;
  Data.spDocument->GetDocumentElement(spRoot);
  CATListValCATBaseUnknown_var Found;
  hr = KDNXmlUtil::GetElements(spRoot, "r", "", "", &Found);
  if (FAILED(hr) || Found.Size() != 1) return false;
  CATBaseUnknown* pNode = nullptr;
  hr = ::CATInstantiateComponent("KDNPdmRelNode", IID_CATBaseUnknown, reinterpret_cast<void**>(&pNode));
  if (FAILED(hr) || !pNode) return false;
  CATBaseUnknown_var spNode(pNode);
  pNode->Release();
  KDNINodeAttributes_var spINodeAttributes(spNode);
  if (!spINodeAttributes) return false;
  hr = spINodeAttributes->SetKey("R");
  if (SUCCEEDED(hr)) hr = spINodeAttributes->SetXmlElement(CATIDOMElement_var(Found[1]));
  if (FAILED(hr)) return false;
  Data.spRelation = spNode;
  return !!Data.spRelation;
}

// Every instance's placement by name; the sum of the translations, so that
// nothing is left out.
double ReadEveryPlacement(const PlacementData& Data) {
  double Sum = 0;
  for (const CATUnicodeString& usName : Data.Names) {
    double Matrix[12];
    int iIndex = 0;
    unsigned char bNeverSaved = 0;
    if (FAILED(KDNInfoUtil::GetCatiaMatrixFromPdm(Data.spRelation, usName, "", 0, Matrix, &iIndex, &bNeverSaved)))
      return -1;
    Sum += Matrix[9] + Matrix[10] + Matrix[11] + iIndex;
  }
  return Sum;
}

double ReadAllPlacements(const PlacementData& Data) {
  CATListValKDNTrafoMatrix Matrices;
  CATListValCATUnicodeString Names;
  unsigned char bIsMultiQuantity = 0;
  if (FAILED(KDNInfoUtil::GetCatiaMatrixFromPdm(Data.spRelation, &Matrices, &Names, &bIsMultiQuantity))) return -1;
  double Sum = 0;
  for (int i = 1; i <= Matrices.Size(); i++) {
    double Matrix[12];
    Matrices[i].GetCatiaMatrixValues(Matrix);
    Sum += Matrix[9] + Matrix[10] + Matrix[11];
  }
  return Sum + Names.Size();
}

std::vector<std::string> PlainSplit(const std::string& iList) {
  std::vector<std::string> Items;
  size_t Begin = 1;
  while (Begin < iList.size()) {
    size_t End = iList.find("}{", Begin);
    if (End == std::string::npos) End = iList.size() - 1;
    Items.push_back(iList.substr(Begin, End - Begin));
    Begin = End + 2;
  }
  return Items;
}

double PlainReadEveryPlacement(const PlacementData& Data, long iSize) {
  static const int kCoefficientElement[12] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14};
  std::vector<std::array<double, 12>> Matrices(static_cast<size_t>(iSize));
  for (int c = 0; c < 12; c++) {
    const std::vector<std::string> Items = PlainSplit(Data.PlainLists[kCoefficientElement[c]]);
    for (size_t i = 0; i < Items.size() && i < Matrices.size(); i++) Matrices[i][c] = std::strtod(Items[i].c_str(), nullptr);
  }
  std::unordered_map<std::string, size_t> Positions;
  const std::vector<std::string> Names = PlainSplit(Data.PlainNames);
  for (size_t i = 0; i < Names.size(); i++) Positions.emplace(Names[i], i);
  double Sum = 0;
  for (const std::string& Name : Names) {
    const std::array<double, 12> Matrix = Matrices[Positions.at(Name)];
    Sum += Matrix[9] + Matrix[10] + Matrix[11];
  }
  return Sum;
}

void BM_EveryPlacementByName(benchmark::State& state) {
  const PlacementData& Data = g_PlacementData.at(state.range(0));
  for (auto _ : state) {
    KDNGlobVarsUtil::IncActionIndex();
    benchmark::DoNotOptimize(ReadEveryPlacement(Data));
  }
}

void BM_AllPlacementsAtOnce(benchmark::State& state) {
  const PlacementData& Data = g_PlacementData.at(state.range(0));
  for (auto _ : state) {
    KDNGlobVarsUtil::IncActionIndex();
    benchmark::DoNotOptimize(ReadAllPlacements(Data));
  }
}

void BM_PlainPlacements(benchmark::State& state) {
  const PlacementData& Data = g_PlacementData.at(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(PlainReadEveryPlacement(Data, state.range(0)));
}

struct PlacementEntryRow {
  const char* Name;
  const char* Title;
  void (*Function)(benchmark::State&);
};
const PlacementEntryRow kPlacementRows[] = {
    {"BM_PlainPlacements", "baseline (plain containers)", &BM_PlainPlacements},
    {"BM_EveryPlacementByName", "every instance by name", &BM_EveryPlacementByName},
    {"BM_AllPlacementsAtOnce", "all at once", &BM_AllPlacementsAtOnce},
};

void RegisterPlacementBenchmarks() {
  for (const PlacementEntryRow& Row : kPlacementRows) {
    benchmark::internal::Benchmark* pBenchmark = benchmark::RegisterBenchmark(Row.Name, Row.Function);
    for (long Size : kPlacementSizes) pBenchmark->Arg(Size);
    pBenchmark->Unit(benchmark::kMillisecond);
  }
}

// Every case once at every size, checked against the values the relation
// was made with.
std::string CheckPlacements() {
  for (long Size : kPlacementSizes) {
    const PlacementData& Data = g_PlacementData.at(Size);
    const std::string At = " at " + std::to_string(Size);
    // Sum over i of 6i + i (the translation and the index).
    const double Expected = 7.0 * Size * (Size + 1) / 2;
    KDNGlobVarsUtil::IncActionIndex();
    if (ReadEveryPlacement(Data) != Expected) return "every instance by name" + At;
    if (ReadEveryPlacement(Data) != Expected) return "every instance by name, again" + At;
    KDNGlobVarsUtil::IncActionIndex();
    if (ReadAllPlacements(Data) != 6.0 * Size * (Size + 1) / 2 + Size) return "all at once" + At;
    if (PlainReadEveryPlacement(Data, Size) != 6.0 * Size * (Size + 1) / 2) return "the baseline" + At;
  }
  return "";
}

// Every case's time against the baseline (the first row) at each size, then
// the growth between sizes with the times in milliseconds (iDigits after the
// point).
void PrintRatiosAndGrowth(const KDNBenchTimesReporter& iReporter, const char* pcHeading,
                          const PlacementEntryRow* pRows, int iRowCount, const long (&Sizes)[3], int iTitleWidth,
                          int iDigits) {
  std::printf("%s", pcHeading);
  std::printf("%-*s", iTitleWidth, "");
  for (long Size : Sizes) std::printf(" %10ld", Size);
  std::printf("\n");
  for (int r = 1; r < iRowCount; r++) {
    std::printf("%-*s", iTitleWidth, pRows[r].Title);
    for (long Size : Sizes) {
      const std::string Suffix = "/" + std::to_string(Size);
      const double Time = iReporter.Time(std::string(pRows[r].Name) + Suffix);
      const double Base = iReporter.Time(std::string(pRows[0].Name) + Suffix);
      if (Time > 0 && Base > 0)
        std::printf(" %10.1f", Time / Base);
      else
        std::printf(" %10s", "-");
    }
    std::printf("\n");
  }
  std::printf("\ngrowth between sizes (linear: %.1f, then %.1f)\n", static_cast<double>(Sizes[1]) / Sizes[0],
              static_cast<double>(Sizes[2]) / Sizes[1]);
  std::printf("%-*s %10s %10s %12s %12s %12s\n", iTitleWidth, "", "1k->3k", "3k->10k", "1000, ms", "3000, ms",
              "10000, ms");
  for (int r = 0; r < iRowCount; r++) {
    double Times[3];
    for (int i = 0; i < 3; i++) Times[i] = iReporter.Time(std::string(pRows[r].Name) + "/" + std::to_string(Sizes[i]));
    std::printf("%-*s", iTitleWidth, pRows[r].Title);
    if (Times[0] > 0 && Times[1] > 0 && Times[2] > 0)
      std::printf(" %10.2f %10.2f %12.*f %12.*f %12.*f\n", Times[1] / Times[0], Times[2] / Times[1], iDigits, Times[0],
                  iDigits, Times[1], iDigits, Times[2]);
    else
      std::printf(" %10s\n", "-");
  }
}

void PrintPlacementSummary(const KDNBenchTimesReporter& iReporter) {
  PrintRatiosAndGrowth(iReporter,
                       "\nplacements / baseline, same run (baseline: the list texts split and read with strtod into "
                       "plain\nvectors, the names into an unordered_map; one lookup and copy per instance)\n",
                       kPlacementRows, static_cast<int>(std::size(kPlacementRows)), kPlacementSizes, 30, 2);
}

bool SetUpPlacementBenchmarks(const char* iArgv0) {
  for (long Size : kPlacementSizes) {
    if (!MakePlacementData(Size)) {
      std::fprintf(stderr, "%s: the relation of %ld instances cannot be made\n", iArgv0, Size);
      return false;
    }
  }
  const std::string Failure = CheckPlacements();
  CATError::CATCleanLastError();
  if (!Failure.empty()) {
    std::fprintf(stderr, "%s: %s fails\n", iArgv0, Failure.c_str());
    return false;
  }
  return true;
}

// ==== sorting the session's parts ====
//
// The parts of a session of 1,000, 3,000 and 10,000 parts, listed by
// KDNDocUtil::GetLoadedPartsInSession: one CATProduct document whose root
// product stands for part 0 and has the other parts as BOM reference
// children. Part i has the key "P-<i>" and the description "Part <d>" with
// d = 7919 i mod N/4 (an order far from sorted, four parts of each
// description, so that stability matters). The cases: the list in the
// registry's order, and the list sorted by description (stable). The
// baseline, measured in the same run: std::stable_sort of a copy of the same
// descriptions (std::string, each with its position). After the runs the
// program prints every case's time against the baseline at the same size,
// and the growth between sizes (linear: 3, then 3.3; n log n a little more).

const long kPartSizes[3] = {1000, 3000, 10000};

}  // namespace

// A PDM part node: its key and its description.
class InfoBenchPartNode : public KDNStubPdmObjNode, public KDNStubNodeAttributes {
  CATDeclareClass;

 public:
  CATUnicodeString m_usKey;
  CATUnicodeString m_usDescription;
  HRESULT GetKey(CATUnicodeString* pusKey) override {
    *pusKey = m_usKey;
    return S_OK;
  }
  HRESULT GetDescriptionString(CATUnicodeString* pusDescriptionString, CATBoolean) override {
    *pusDescriptionString = m_usDescription;
    return S_OK;
  }
  using KDNStubPdmObjNode::GetStringAttributeValue;
  using KDNStubNodeAttributes::GetStringAttributeValue;
};
CATImplementClass(InfoBenchPartNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmObjNode, InfoBenchPartNode);
CATImplementBOA(KDNIPdmNode, InfoBenchPartNode);
CATImplementBOA(KDNINode, InfoBenchPartNode);
CATImplementBOA(KDNINodeAttributes, InfoBenchPartNode);

// A product linked to its PDM part (the other link questions unanswered).
class InfoBenchLinkedProduct : public KDNILinkToKdn {
 public:
  KDNIPdmObjNode_var m_spPart;
  HRESULT ProdStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                 KDNIPdmObjNode_var* pspIPdmObjNodeOnPart) override {
    *pbExists = !!m_spPart ? TRUE : FALSE;
    if (pspIPdmNode) *pspIPdmNode = m_spPart;
    if (pspIPdmObjNodeOnPart) *pspIPdmObjNodeOnPart = m_spPart;
    return S_OK;
  }
  HRESULT HighlightProdStrucNode(CATBoolean, CATBoolean, CATFrmWindow**) override { return E_NOTIMPL; }
  HRESULT CatiaFilePdmNodeExists(CATBoolean*, KDNIPdmNode_var*, CATBoolean) override { return E_NOTIMPL; }
  HRESULT HighlightCatiaFileNode(CATBoolean, CATBoolean, CATFrmWindow**) override { return E_NOTIMPL; }
  HRESULT FileStrucPdmNodeExists(CATBoolean*, KDNIPdmNode_var*, CATBoolean*) override { return E_NOTIMPL; }
  HRESULT CorrespondingPdmNodesExist(CATBoolean*, KDNIPdmRelNode_var*, KDNIPdmObjNode_var*,
                                     KDNIPdmObjNode_var*) override {
    return E_NOTIMPL;
  }
  HRESULT SetCatiaPartNumberForLink(const CATUnicodeString&) override { return E_NOTIMPL; }
  HRESULT GetCatiaPartNumberForLink(CATUnicodeString*, CATBoolean, CATBoolean*) override { return E_NOTIMPL; }
};

// A BOM reference child of the root.
class InfoBenchChildProduct : public InfoBenchLinkedProduct {
  CATDeclareClass;
};
CATImplementClass(InfoBenchChildProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNILinkToKdn, InfoBenchChildProduct);

// The root product of the session's document, with its reference children.
class InfoBenchRootProduct : public CATIProduct, public KDNStubPsnNode, public InfoBenchLinkedProduct {
  CATDeclareClass;

 public:
  CATListValCATBaseUnknown_var m_Children;
  CATUnicodeString GetPartNumber() const override { return "P-0"; }
  HRESULT GetPrdInstanceName(CATUnicodeString& oInstanceName) const override {
    oInstanceName = "P-0";
    return S_OK;
  }
  HRESULT IsReference() const override { return S_OK; }
  CATIProduct_var GetReferenceProduct() override { return CATIProduct_var(static_cast<CATIProduct*>(this)); }
  HRESULT GetShapeRep(CATILinkableObject_var&, const CATUnicodeString&, CATPrdRepType, CATBoolean,
                      CATBoolean) override {
    return E_NOTIMPL;
  }
  HRESULT GetAllReferenceChildNodes(CATListValCATBaseUnknown_var* pAllReferenceChildNodes, const KDNBomType&,
                                    CATListValCATUnicodeString*, KDNContextProcess, CATBoolean) override {
    pAllReferenceChildNodes->Append(m_Children);
    return S_OK;
  }
};
CATImplementClass(InfoBenchRootProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, InfoBenchRootProduct);
CATImplementBOA(KDNIPsnNode, InfoBenchRootProduct);
CATImplementBOA(KDNILinkToKdn, InfoBenchRootProduct);

namespace {

struct PartsData {
  CATBaseUnknown_var spRoot;  // the root product of this size
  std::vector<std::pair<std::string, int>> Plain;  // the descriptions with their positions
};

std::map<long, PartsData> g_PartsData;
CATDocument* g_pPartsDocument = nullptr;
long g_PartsInSession = -1;

bool MakePartsData(long iSize) {
  PartsData& Data = g_PartsData[iSize];
  InfoBenchRootProduct* pRoot = new InfoBenchRootProduct();
  Data.spRoot = static_cast<CATIProduct*>(pRoot);
  pRoot->Release();
  for (long i = 0; i < iSize; i++) {
    const std::string Description = "Part " + std::to_string((7919 * i) % (iSize / 4));
    InfoBenchPartNode* pPart = new InfoBenchPartNode();
    pPart->m_usKey = ("P-" + std::to_string(i)).c_str();
    pPart->m_usDescription = Description.c_str();
    const KDNIPdmObjNode_var spPart(static_cast<KDNIPdmObjNode*>(pPart));
    pPart->Release();
    if (!spPart) return false;
    Data.Plain.emplace_back(Description, static_cast<int>(i));
    if (i == 0) {
      pRoot->m_spPart = spPart;
      continue;
    }
    InfoBenchChildProduct* pChild = new InfoBenchChildProduct();
    pChild->m_spPart = spPart;
    pRoot->m_Children.Append(CATBaseUnknown_var(static_cast<KDNILinkToKdn*>(pChild)));
    pChild->Release();
  }
  return true;
}

// The session's document shows the parts of this size.
bool ShowParts(long iSize) {
  if (g_PartsInSession == iSize) return true;
  if (!g_pPartsDocument && (FAILED(CATDocumentServices::New("Product", g_pPartsDocument)) || !g_pPartsDocument))
    return false;
  g_pPartsDocument->RemoveAllRoots();
  g_pPartsDocument->AddRoot(g_PartsData.at(iSize).spRoot);
  g_PartsInSession = iSize;
  return true;
}

// The positions of the listed parts (from their keys "P-<i>"); empty on a
// failure.
std::vector<int> ListParts(unsigned char bSortByDescription) {
  CATListValCATBaseUnknown_var Parts;
  std::vector<int> Positions;
  if (FAILED(KDNDocUtil::GetLoadedPartsInSession(&Parts, bSortByDescription))) return Positions;
  for (int i = 1; i <= Parts.Size(); i++) {
    KDNINodeAttributes_var spINodeAttributes(Parts[i]);
    CATUnicodeString usKey;
    if (!spINodeAttributes || FAILED(spINodeAttributes->GetKey(&usKey))) return {};
    Positions.push_back(std::atoi(usKey.ConvertToStdString().c_str() + 2));
  }
  return Positions;
}

std::vector<int> PlainSortParts(const PartsData& Data) {
  std::vector<std::pair<std::string, int>> Sorted = Data.Plain;
  std::stable_sort(Sorted.begin(), Sorted.end(), [](const auto& iA, const auto& iB) { return iA.first < iB.first; });
  std::vector<int> Positions;
  Positions.reserve(Sorted.size());
  for (const auto& Entry : Sorted) Positions.push_back(Entry.second);
  return Positions;
}

void BM_PartsUnsorted(benchmark::State& state) {
  if (!ShowParts(state.range(0))) {
    state.SkipWithError("the session's document cannot be made");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(ListParts(FALSE));
}

void BM_PartsSortedByDescription(benchmark::State& state) {
  if (!ShowParts(state.range(0))) {
    state.SkipWithError("the session's document cannot be made");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(ListParts(TRUE));
}

void BM_PlainStableSort(benchmark::State& state) {
  const PartsData& Data = g_PartsData.at(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(PlainSortParts(Data));
}

const PlacementEntryRow kPartsRows[] = {
    {"BM_PlainStableSort", "baseline (std::stable_sort)", &BM_PlainStableSort},
    {"BM_PartsUnsorted", "listed, unsorted", &BM_PartsUnsorted},
    {"BM_PartsSortedByDescription", "listed, sorted by description", &BM_PartsSortedByDescription},
};

void RegisterPartsBenchmarks() {
  for (const PlacementEntryRow& Row : kPartsRows) {
    benchmark::internal::Benchmark* pBenchmark = benchmark::RegisterBenchmark(Row.Name, Row.Function);
    for (long Size : kPartSizes) pBenchmark->Arg(Size);
    pBenchmark->Unit(benchmark::kMillisecond);
  }
}

// Every case once at every size: all parts, in the registry's order and in
// the baseline's order.
std::string CheckParts() {
  for (long Size : kPartSizes) {
    const std::string At = " at " + std::to_string(Size);
    if (!ShowParts(Size)) return "the session's document" + At;
    std::vector<int> InOrder(static_cast<size_t>(Size));
    for (long i = 0; i < Size; i++) InOrder[static_cast<size_t>(i)] = static_cast<int>(i);
    if (ListParts(FALSE) != InOrder) return "the unsorted list" + At;
    const std::vector<int> Expected = PlainSortParts(g_PartsData.at(Size));
    if (Expected == InOrder) return "the baseline (nothing to sort)" + At;
    if (ListParts(TRUE) != Expected) return "the sorted list" + At;
  }
  return "";
}

void PrintPartsSummary(const KDNBenchTimesReporter& iReporter) {
  PrintRatiosAndGrowth(iReporter,
                       "\nsession parts / baseline, same run (baseline: std::stable_sort of a copy of the same\n"
                       "descriptions as std::string with their positions)\n",
                       kPartsRows, static_cast<int>(std::size(kPartsRows)), kPartSizes, 32, 3);
}

bool SetUpPartsBenchmarks(const char* iArgv0) {
  for (long Size : kPartSizes) {
    if (!MakePartsData(Size)) {
      std::fprintf(stderr, "%s: the %ld parts cannot be made\n", iArgv0, Size);
      return false;
    }
  }
  const std::string Failure = CheckParts();
  CATError::CATCleanLastError();
  if (!Failure.empty()) {
    std::fprintf(stderr, "%s: %s fails\n", iArgv0, Failure.c_str());
    return false;
  }
  return true;
}

void TearDownPartsBenchmarks() {
  if (g_pPartsDocument) g_pPartsDocument->RemoveAllRoots();
  g_PartsData.clear();
}

// ==== (next group of benchmarks goes here: its data, cases, check and
// summary, registered and printed from main below) ====

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const char* pcName : {"KDN_DEBUG", "KDN_SCHEMA_FILE"}) unsetenv(pcName);
  if (!SetUpPlacementBenchmarks(argv[0])) return 1;
  if (!SetUpPartsBenchmarks(argv[0])) return 1;
  RegisterPlacementBenchmarks();
  RegisterPartsBenchmarks();
  KDNBenchKeepTheHeap();
  KDNBenchTimesReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintPlacementSummary(Reporter);
  PrintPartsSummary(Reporter);
  g_PlacementData.clear();
  TearDownPartsBenchmarks();
  benchmark::Shutdown();
  return 0;
}
