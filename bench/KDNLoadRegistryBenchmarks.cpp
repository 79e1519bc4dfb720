// Measurements of the load registry (g_KDNLoadManager) at structures of
// 10,000 and 50,000 instances. The structure: N/4 part numbers PN-<u> (one
// the root "PN-0"), each with a part key K-<u> and a CATIA file key F-<u>;
// instance i places part 1 + i mod (N/4 - 1) under one of N/32 assemblies
// with its own relation R-<i> and instance name I<i>.1. Linking it is what a
// load of the root does per instance: the part's two part links
// (part number and PDM object name), its three file links (part number,
// object name, file name) and the instance's relation by strings
// (AddStructurePdmRelation), all while the root's part number is being
// loaded, so every key is also recorded for the root. Parts come again
// (about four instances each): their links are set again, as a load does.
// The cases:
//  - linking the structure into an empty registry;
//  - root clean-up: RemoveLinksForRootPartNumber of the loaded root (every
//    recorded file key is looked up in the node container and its document
//    in the session; the document of the assembly PN-1 is open, so its
//    file's links and the relations below PN-1 are spared);
//  - supersede of 1,000 items (ReplacePdmItem: 400 part keys, 200 file keys,
//    400 relation keys, spread over the structure) in the linked registry:
//    the same work at both sizes, so its growth shows what the size of the
//    registry costs each item (flat: 1);
//  - save (WriteToXml) of the linked registry, and its restore (LoadFromXml
//    of the parsed element into an empty registry; parsing untimed).
// The baselines, measured in the same run on the same keys: the same
// key -> value writes into plain std::unordered_map<std::string, std::string>
// tables (operator[] assignment, one map per link table; for the supersede
// the writes that re-point the 1,000 items' CATIA-side keys in maps holding
// the structure). After the runs the program prints every case's time
// against its baseline at the same size, and the growth t(50,000) /
// t(10,000) of every case (linear: 5; goal: below 6). KDN_BENCH_REG_SIZES=
// "small,large" runs other sizes (e.g. "4000,8000" under callgrind). Nothing
// here is a test: the figures are printed, never judged.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
#include "CATMetaClass.h"
#include "CATSessionServices.h"
#include "CATUnicodeString.h"
#include "KDNBenchGraphSupport.h"
#include "KDNBenchSupport.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNStubNodeAttributes.h"
#include "KDNStubPdmNodeCont.h"
#include "KDNStubPdmNodes.h"
#include "KDNXmlUtil.h"

// The registry's part and file links are set through its own link update
// (the load's registering operations need a PDM schema and session).
class KDNLoadManagerTestAccess {
 public:
  enum { PartNumberToPart = 0, PdmObjNameToPart = 1, PartNumberToFile = 2, FileNameToFile = 3, PdmObjNameToFile = 4 };
  static HRESULT Link(int iKind, const CATUnicodeString& usCatiaKey, const CATUnicodeString& usPdmKey) {
    return g_KDNLoadManager.UpdateLink(iKind, usCatiaKey, usPdmKey, "", LINK_INFO_DEFAULT);
  }
};
using LRA = KDNLoadManagerTestAccess;

// A PDM object node: its key, and the KdnInfo entries of a CATIA file node
// (file name and part number).
class RegBenchObjNode : public KDNStubPdmObjNode, public KDNStubNodeAttributes {
  CATDeclareClass;

 public:
  CATUnicodeString m_usKey, m_usFileName, m_usPartNumber;
  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  HRESULT GetKey(CATUnicodeString* pusKey) override {
    *pusKey = m_usKey;
    return S_OK;
  }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean) override {
    // Whether the entry exists is asked for only by some callers (null otherwise).
    bool bExists = false;
    if (!m_usFileName.IsNull() && usEntryName == KDNPdmSessionUtil::GetFileNameAttr()) {
      bExists = true;
      *pusAttrValue = m_usFileName;
    } else if (!m_usPartNumber.IsNull() && usEntryName == KDNPdmSessionUtil::GetCatiaPartNumberAttr()) {
      bExists = true;
      *pusAttrValue = m_usPartNumber;
    }
    if (pbExists) *pbExists = bExists ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT GetClassName(CATUnicodeString* pusClassName) override {
    *pusClassName = "Item";
    return S_OK;
  }
  using KDNStubNodeAttributes::GetStringAttributeValue;
  using KDNStubPdmObjNode::GetKdnInfoAttr;
  using KDNStubPdmObjNode::GetStringAttributeValue;
};
CATImplementClass(RegBenchObjNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmObjNode, RegBenchObjNode);
CATImplementBOA(KDNIPdmNode, RegBenchObjNode);
CATImplementBOA(KDNINode, RegBenchObjNode);
CATImplementBOA(KDNINodeAttributes, RegBenchObjNode);

// A structure relation with both ends.
class RegBenchRelNode : public KDNStubPdmRelNode, public KDNStubNodeAttributes {
  CATDeclareClass;

 public:
  using KDNStubPdmRelNode::IsA;
  CATUnicodeString m_usKey;
  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  HRESULT GetKey(CATUnicodeString* pusKey) override {
    *pusKey = m_usKey;
    return S_OK;
  }
  HRESULT GetLeftObject(KDNIPdmObjNode_var*) override { return S_OK; }
  HRESULT GetRightObject(KDNIPdmObjNode_var*) override { return S_OK; }
  using KDNStubNodeAttributes::GetStringAttributeValue;
  using KDNStubPdmRelNode::GetStringAttributeValue;
};
CATImplementClass(RegBenchRelNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmRelNode, RegBenchRelNode);
CATImplementBOA(KDNIPdmNode, RegBenchRelNode);
CATImplementBOA(KDNINode, RegBenchRelNode);
CATImplementBOA(KDNINodeAttributes, RegBenchRelNode);

// The session's node container (made by name for a process in batch mode,
// as this one runs): the CATIA file nodes by key.
std::unordered_map<std::string, KDNIPdmNode_var> g_RegNodes;
class RegBenchNodeCont : public KDNStubPdmNodeCont {
  CATDeclareClass;

 public:
  HRESULT GetPdmNodeByKey(const CATUnicodeString& usKey, KDNIPdmNode_var* pspIPdmNode, CATBoolean* pbNodeFound) override {
    auto it = g_RegNodes.find(usKey.ConvertToStdString());
    *pbNodeFound = it != g_RegNodes.end();
    *pspIPdmNode = *pbNodeFound ? it->second : KDNIPdmNode_var();
    return S_OK;
  }
};
CATImplementClass(RegBenchNodeCont, Implementation, CATBaseUnknown, KDNPdmNodeCont);
CATImplementBOA(KDNIPdmNodeCont, RegBenchNodeCont);

namespace {

// KDN_BENCH_REG_SIZES="small,large" measures other sizes (for profiling).
long kRegSizes[] = {10000, 50000};
const int kRegSuperseded = 1000;
const char* const kRegRoot = "PN-0";

// One link write: the table (the five link kinds; 5: instance info to
// relation), the CATIA-side key and the PDM key.
struct RegLink {
  int iTable;
  std::string CatiaKey, PdmKey;
};

// One superseded item: its key, the new key, whether it is a relation, and
// the CATIA-side keys pointing to it (table, key).
struct RegItem {
  std::string OldKey, NewKey;
  bool bRelation;
  std::vector<std::pair<int, std::string>> CatiaKeys;
};

struct RegStructure {
  long N = 0;
  // Per instance, the part and file links of its part, then the instance.
  std::vector<RegLink> Links;
  // The same as CATIA strings, converted once (untimed).
  std::vector<CATUnicodeString> usCatiaKeys, usPdmKeys, usParents, usNames;
  std::vector<KDNIPdmRelNode_var> Relations;  // per instance
  std::vector<RegItem> Items;
  std::vector<KDNIPdmNode_var> NewNodes;  // per item
  std::string Saved;                      // the saved element of the linked structure
};
std::map<long, RegStructure> g_RegStructures;

// The folder of the document open in the session (a CATPart saved there).
std::string g_RegOpenFolder;

long RegParts(long N) { return N / 4; }
long RegAssemblies(long N) { return N / 32; }
std::string RegPN(long u) { return "PN-" + std::to_string(u); }

KDNIPdmNode_var RegObjNode(const std::string& iKey, const std::string& iFileName, const std::string& iPartNumber) {
  RegBenchObjNode* pNode = new RegBenchObjNode();
  pNode->m_usKey = iKey.c_str();
  pNode->m_usFileName = iFileName.c_str();
  pNode->m_usPartNumber = iPartNumber.c_str();
  KDNIPdmNode_var spNode(static_cast<KDNIPdmObjNode*>(pNode));
  pNode->Release();
  return spNode;
}

KDNIPdmNode_var RegRelNode(const std::string& iKey) {
  RegBenchRelNode* pNode = new RegBenchRelNode();
  pNode->m_usKey = iKey.c_str();
  KDNIPdmNode_var spNode(static_cast<KDNIPdmRelNode*>(pNode));
  pNode->Release();
  return spNode;
}

void BuildStructure(long N, RegStructure& S) {
  S.N = N;
  const long U = RegParts(N), A = RegAssemblies(N);
  for (long i = 0; i < N; i++) {
    const long u = 1 + i % (U - 1);
    const std::string PN = RegPN(u), Part = "K-" + std::to_string(u), File = "F-" + std::to_string(u);
    S.Links.push_back({LRA::PartNumberToPart, PN, Part});
    S.Links.push_back({LRA::PdmObjNameToPart, PN + "/CAD Part", Part});
    S.Links.push_back({LRA::PartNumberToFile, PN, File});
    S.Links.push_back({LRA::PdmObjNameToFile, PN + "/CAD Part", File});
    S.Links.push_back({LRA::FileNameToFile, PN + ".CATPart", File});
    // The parent: the root for the first assemblies' instances, else one of
    // the assemblies PN-1..PN-A.
    const std::string Parent = i < A ? kRegRoot : RegPN(1 + i % A);
    const std::string Name = "I" + std::to_string(i) + ".1";
    S.Links.push_back({5, Parent + "/" + Name, "R-" + std::to_string(i)});
    S.usParents.push_back(Parent.c_str());
    S.usNames.push_back(Name.c_str());
    S.Relations.push_back(KDNIPdmRelNode_var(RegRelNode("R-" + std::to_string(i))));
  }
  for (const RegLink& L : S.Links) {
    S.usCatiaKeys.push_back(L.CatiaKey.c_str());
    S.usPdmKeys.push_back(L.PdmKey.c_str());
  }
  // 400 part keys, 200 file keys and 400 relation keys, spread evenly (the
  // part PN-1, whose document is open, and the root left out).
  const int iParts = 2 * kRegSuperseded / 5, iFiles = kRegSuperseded / 5, iRelations = 2 * kRegSuperseded / 5;
  for (int k = 0; k < kRegSuperseded; k++) {
    RegItem Item;
    if (k < iParts + iFiles) {
      const bool bPart = k < iParts;
      const int j = bPart ? k : k - iParts;
      const long u = 2 + j * (U - 3) / (bPart ? iParts : iFiles);
      const std::string PN = RegPN(u);
      Item.OldKey = (bPart ? "K-" : "F-") + std::to_string(u);
      Item.bRelation = false;
      if (bPart)
        Item.CatiaKeys = {{LRA::PartNumberToPart, PN}, {LRA::PdmObjNameToPart, PN + "/CAD Part"}};
      else
        Item.CatiaKeys = {{LRA::PartNumberToFile, PN},
                          {LRA::PdmObjNameToFile, PN + "/CAD Part"},
                          {LRA::FileNameToFile, PN + ".CATPart"}};
    } else {
      const long i = (k - iParts - iFiles) * (N - 1) / iRelations;
      Item.OldKey = "R-" + std::to_string(i);
      Item.bRelation = true;
      Item.CatiaKeys = {{5, S.Links[static_cast<size_t>(6 * i + 5)].CatiaKey}};
    }
    Item.NewKey = Item.OldKey + "-NEW";
    S.NewNodes.push_back(Item.bRelation ? RegRelNode(Item.NewKey) : RegObjNode(Item.NewKey, "", ""));
    S.Items.push_back(Item);
  }
}

// ---- the registry ----

void RegClean() { g_KDNLoadManager.CleanAllHashtables(); }

// Links the structure into the registry as the load of the root does.
bool RegLinkStructure(const RegStructure& S) {
  KDNGlobVarsUtil::SetPartNumberBeingLoaded(kRegRoot);
  bool bOk = true;
  for (long i = 0; i < S.N && bOk; i++) {
    const size_t b = static_cast<size_t>(6 * i);
    for (size_t k = b; k < b + 5 && bOk; k++)
      bOk = LRA::Link(S.Links[k].iTable, S.usCatiaKeys[k], S.usPdmKeys[k]) == S_OK;
    const size_t at = static_cast<size_t>(i);
    bOk = bOk && g_KDNLoadManager.AddStructurePdmRelation(S.Relations[at], S.usParents[at], S.usNames[at],
                                                          S.usNames[at]) == S_OK;
  }
  KDNGlobVarsUtil::SetPartNumberBeingLoaded("");
  return bOk;
}

bool RegSupersede(const RegStructure& S) {
  for (size_t k = 0; k < S.Items.size(); k++) {
    HRESULT hr = g_KDNLoadManager.ReplacePdmItem(S.NewNodes[k], S.Items[k].OldKey.c_str(), CATIProduct_var());
    if (hr != S_OK) return false;
  }
  CATError::CATCleanLastError();
  return true;
}

std::string RegSave() {
  CATUnicodeString usXml;
  if (g_KDNLoadManager.WriteToXml(&usXml) != S_OK) return "";
  return usXml.ConvertToStdString();
}

CATIDOMElement_var RegParse(const std::string& iText) {
  CATUnicodeString usText = iText.c_str();
  CATIDOMDocument_var spDocument;
  HRESULT hr = KDNXmlUtil::GetDomDocumentFromXmlString(&usText, &spDocument, 0);
  KDNErrorUtil::ForgetError(hr);
  CATIDOMElement_var spRoot;
  if (SUCCEEDED(hr) && !!spDocument) spDocument->GetDocumentElement(spRoot);
  return spRoot;
}

// The registry's links and relations, counted through a save (for checks).
size_t RegCount(const std::string& iSaved, const char* iWhat) {
  size_t n = 0;
  for (size_t at = iSaved.find(iWhat); at != std::string::npos; at = iSaved.find(iWhat, at + 1)) n++;
  return n;
}

// The C library defers work on freed memory: a large block asked for and
// given back in the untimed part settles it (see KDNModelBenchmarks.cpp).
void SettleRegHeap() {
  void* pBlock = std::malloc(256 * 1024);
  benchmark::DoNotOptimize(pBlock);
  std::free(pBlock);
}

// ---- the baseline: plain maps ----

typedef std::unordered_map<std::string, std::string> RegMap;

void MapLink(const RegStructure& S, RegMap* Maps) {
  for (const RegLink& L : S.Links) Maps[L.iTable][L.CatiaKey] = L.PdmKey;
}

// ---- timed benchmarks ----

void BM_BaseLink(benchmark::State& state) {
  const RegStructure& S = g_RegStructures[state.range(0)];
  for (auto _ : state) {
    RegMap* pMaps = new RegMap[6];
    MapLink(S, pMaps);
    state.PauseTiming();
    delete[] pMaps;
    SettleRegHeap();
    state.ResumeTiming();
  }
}

void BM_BaseSupersede(benchmark::State& state) {
  const RegStructure& S = g_RegStructures[state.range(0)];
  for (auto _ : state) {
    state.PauseTiming();
    RegMap* pMaps = new RegMap[6];
    MapLink(S, pMaps);
    SettleRegHeap();
    state.ResumeTiming();
    for (const RegItem& Item : S.Items)
      for (const auto& Key : Item.CatiaKeys) pMaps[Key.first][Key.second] = Item.NewKey;
    state.PauseTiming();
    delete[] pMaps;
    state.ResumeTiming();
  }
}

void BM_Link(benchmark::State& state) {
  const RegStructure& S = g_RegStructures[state.range(0)];
  for (auto _ : state) {
    state.PauseTiming();
    RegClean();
    SettleRegHeap();
    state.ResumeTiming();
    if (!RegLinkStructure(S)) {
      state.SkipWithError("linking failed");
      break;
    }
  }
  RegClean();
}

void BM_RootCleanUp(benchmark::State& state) {
  const RegStructure& S = g_RegStructures[state.range(0)];
  for (auto _ : state) {
    state.PauseTiming();
    RegClean();
    const bool bReady = RegLinkStructure(S);
    SettleRegHeap();
    state.ResumeTiming();
    if (!bReady || g_KDNLoadManager.RemoveLinksForRootPartNumber(kRegRoot) != S_OK) {
      state.SkipWithError("the root clean-up failed");
      break;
    }
  }
  RegClean();
}

void BM_Supersede(benchmark::State& state) {
  const RegStructure& S = g_RegStructures[state.range(0)];
  for (auto _ : state) {
    state.PauseTiming();
    RegClean();
    const bool bReady = RegLinkStructure(S);
    SettleRegHeap();
    state.ResumeTiming();
    if (!bReady || !RegSupersede(S)) {
      state.SkipWithError("the supersede failed");
      break;
    }
  }
  RegClean();
}

void BM_Save(benchmark::State& state) {
  const RegStructure& S = g_RegStructures[state.range(0)];
  RegClean();
  if (!RegLinkStructure(S)) {
    state.SkipWithError("linking failed");
    return;
  }
  for (auto _ : state) {
    CATUnicodeString usXml;
    if (g_KDNLoadManager.WriteToXml(&usXml) != S_OK) {
      state.SkipWithError("the save failed");
      break;
    }
    benchmark::DoNotOptimize(usXml.GetLengthInChar());
  }
  RegClean();
}

void BM_Restore(benchmark::State& state) {
  const RegStructure& S = g_RegStructures[state.range(0)];
  RegClean();
  for (auto _ : state) {
    state.PauseTiming();
    RegClean();
    CATIDOMElement_var spHt = RegParse(S.Saved);
    SettleRegHeap();
    state.ResumeTiming();
    if (!spHt || g_KDNLoadManager.LoadFromXml(spHt) != S_OK) {
      state.SkipWithError("the restore failed");
      break;
    }
    state.PauseTiming();
    spHt = NULL_var;
    state.ResumeTiming();
  }
  RegClean();
}

// ---- the summary ----

struct RegEntry {
  std::string Title, Name, Baseline;
};
const RegEntry kRegEntries[] = {
    {"plain maps: link writes", "BaseLink", ""},
    {"plain maps: supersede writes", "BaseSupersede", ""},
    {"linking the structure", "Link", "BaseLink"},
    {"root clean-up", "RootCleanUp", "BaseLink"},
    {"supersede of 1,000 items", "Supersede", "BaseSupersede"},
    {"save (WriteToXml)", "Save", "BaseLink"},
    {"restore (LoadFromXml)", "Restore", "BaseLink"},
};

void RegisterRegBenchmarks() {
  void (*const Functions[])(benchmark::State&) = {&BM_BaseLink, &BM_BaseSupersede, &BM_Link, &BM_RootCleanUp,
                                                  &BM_Supersede, &BM_Save, &BM_Restore};
  for (size_t k = 0; k < sizeof Functions / sizeof Functions[0]; k++) {
    benchmark::internal::Benchmark* pBenchmark = benchmark::RegisterBenchmark(kRegEntries[k].Name.c_str(), Functions[k]);
    for (long Size : kRegSizes) pBenchmark->Arg(Size);
    pBenchmark->Unit(benchmark::kMillisecond);
  }
}

void PrintRegSummary(const KDNBenchTimesReporter& iReporter) {
  std::printf(
      "\nregistry / baseline, same run (baseline: the same key -> value writes into plain\n"
      "std::unordered_map<std::string, std::string> tables, one per link table: 6 writes per instance for\n"
      "linking, clean-up, save and restore; for the supersede the writes re-pointing the 1,000 items'\n"
      "CATIA-side keys in maps holding the structure)\n");
  const std::string Small = std::to_string(kRegSizes[0]), Large = std::to_string(kRegSizes[1]);
  std::printf("%-30s %10s %10s\n", "", Small.c_str(), Large.c_str());
  for (const RegEntry& Entry : kRegEntries) {
    if (Entry.Baseline.empty()) continue;
    std::printf("%-30s", Entry.Title.c_str());
    for (long Size : kRegSizes) {
      const std::string Suffix = "/" + std::to_string(Size);
      const double Time = iReporter.Time(Entry.Name + Suffix), Base = iReporter.Time(Entry.Baseline + Suffix);
      if (Time > 0 && Base > 0)
        std::printf(" %10.1f", Time / Base);
      else
        std::printf(" %10s", "-");
    }
    std::printf("\n");
  }
  std::printf("\ngrowth t(%s) / t(%s) (linear: %.0f; the supersede does the same work at both sizes: 1; goal at "
              "10000 and 50000: below 6)\n",
              Large.c_str(), Small.c_str(), static_cast<double>(kRegSizes[1]) / kRegSizes[0]);
  std::printf("%-30s %10s %12s %12s\n", "", "growth", (Small + ", ms").c_str(), (Large + ", ms").c_str());
  for (const RegEntry& Entry : kRegEntries) {
    const double TLarge = iReporter.Time(Entry.Name + "/" + Large), TSmall = iReporter.Time(Entry.Name + "/" + Small);
    std::printf("%-30s", Entry.Title.c_str());
    if (TLarge > 0 && TSmall > 0)
      std::printf(" %10.2f %12.2f %12.2f%s\n", TLarge / TSmall, TSmall, TLarge,
                  TLarge / TSmall >= 6 ? "  <-- above 6" : "");
    else
      std::printf(" %10s\n", "-");
  }
}

// ---- set-up ----

// False, with the reason on the error output, when the session cannot be set up.
bool InstallRegSession(const char* iArgv0) {
  const auto Fails = [iArgv0](const std::string& iWhat) {
    std::fprintf(stderr, "%s: %s\n", iArgv0, iWhat.c_str());
    return false;
  };
  for (const char* pcName : {"KDN_DEBUG", "KDN_SCHEMA_FILE"}) unsetenv(pcName);
  KDNGlobVarsUtil::SetUseBatchMode();
  // The file nodes of the largest structure serve both sizes; the document
  // of the assembly PN-1 is open.
  const long U = RegParts(kRegSizes[1]);
  for (long u = 0; u < U; u++) {
    const std::string Key = "F-" + std::to_string(u);
    g_RegNodes[Key] = RegObjNode(Key, RegPN(u) + ".CATPart", RegPN(u));
  }
  char acFolder[] = "/tmp/kdn-bench-reg-XXXXXX";
  if (!::mkdtemp(acFolder)) return Fails(std::string("no temporary folder can be made under /tmp"));
  g_RegOpenFolder = acFolder;
  // A schema: the clean-up asks the session's documents for their names.
  std::filesystem::create_directories(g_RegOpenFolder + "/xmap");
  const std::string Schema = g_RegOpenFolder + "/KDNSchema.xml";
  std::ofstream(Schema) << KDNBenchSchemaText(g_RegOpenFolder + "/xmap", "<sessionSettings></sessionSettings>", "");
  // The programs are never started: the registry sends nothing.
  setenv("KDN_BENCH_SOAP_CLIENT", (g_RegOpenFolder + "/KdnSoapClient").c_str(), 1);
  setenv("KDN_BENCH_FILE_CLIENT", (g_RegOpenFolder + "/KdnFileClient").c_str(), 1);
  if (!KDNBenchLoadSchema(Schema)) return Fails("the schema " + Schema + " does not load");
  CATDocument* pDocument = nullptr;
  if (FAILED(CATDocumentServices::New("Part", pDocument)) || !pDocument) return Fails("no part document can be made");
  const std::string Path = g_RegOpenFolder + "/" + RegPN(1) + ".CATPart";
  if (FAILED(CATDocumentServices::SaveAs(*pDocument, Path.c_str()))) return Fails("the part cannot be saved as " + Path);
  return true;
}

// Every operation once at each size, checked: the set-up works and the
// results are what the timed runs take them to be.
std::string CheckReg() {
  for (long Size : kRegSizes) {
    RegStructure& S = g_RegStructures[Size];
    const std::string At = " at " + std::to_string(Size);
    RegClean();
    if (!RegLinkStructure(S)) return "linking" + At;
    S.Saved = RegSave();
    const size_t Links = RegCount(S.Saved, "<htStrAttr ");
    // 5 links per part (all parts but the root are used), one per instance,
    // the temporary-product table empty.
    const size_t Expected = static_cast<size_t>(5 * (RegParts(Size) - 1) + Size);
    if (Links != Expected)
      return "the saved links" + At + " (" + std::to_string(Links) + ", not " + std::to_string(Expected) + ")";
    CATIDOMElement_var spHt = RegParse(S.Saved);
    RegClean();
    if (!spHt || g_KDNLoadManager.LoadFromXml(spHt) != S_OK) return "restore" + At;
    if (RegSave() != S.Saved) return "save after restore" + At;
    if (!RegSupersede(S)) return "supersede" + At;
    std::string Superseded = RegSave();
    // The links only: the root's record keeps the keys it recorded.
    Superseded = Superseded.substr(0, Superseded.find("<PersRefAttrNvSet>"));
    for (const RegItem& Item : S.Items)
      if (Superseded.find("\"" + Item.OldKey + "\"") != std::string::npos ||
          Superseded.find("\"" + Item.NewKey + "\"") == std::string::npos)
        return "supersede of " + Item.OldKey + At;
    RegClean();
    if (!RegLinkStructure(S)) return "linking again" + At;
    if (g_KDNLoadManager.RemoveLinksForRootPartNumber(kRegRoot) != S_OK) return "root clean-up" + At;
    // Left: the three links of the open file F-1 and the relations below its
    // part number (the part key K-1 has no node in the container: not spared).
    const std::string Left = RegSave();
    size_t Below = 0;
    for (long i = 0; i < Size; i++)
      if (S.usParents[static_cast<size_t>(i)] == RegPN(1).c_str()) Below++;
    if (RegCount(Left, "<htStrAttr ") != 3 + Below)
      return "root clean-up" + At + " left " + std::to_string(RegCount(Left, "<htStrAttr ")) + " links, not " +
             std::to_string(3 + Below);
    RegClean();
  }
  CATError::CATCleanLastError();
  return "";
}

bool SetUpRegBenchmarks(const char* iArgv0) {
  if (const char* pcSizes = std::getenv("KDN_BENCH_REG_SIZES")) {
    char* pcEnd = nullptr;
    const long Small = std::strtol(pcSizes, &pcEnd, 10);
    const long Large = *pcEnd == ',' ? std::strtol(pcEnd + 1, nullptr, 10) : 0;
    if (Small < 4000 || Large < Small) {
      std::fprintf(stderr, "%s: KDN_BENCH_REG_SIZES wants \"small,large\" from 4000 on\n", iArgv0);
      return false;
    }
    kRegSizes[0] = Small;
    kRegSizes[1] = Large;
  }
  if (!InstallRegSession(iArgv0)) return false;
  for (long Size : kRegSizes) BuildStructure(Size, g_RegStructures[Size]);
  const std::string Failure = CheckReg();
  if (!Failure.empty()) {
    std::fprintf(stderr, "%s: %s fails\n", iArgv0, Failure.c_str());
    return false;
  }
  return true;
}

void TearDownRegBenchmarks() {
  RegClean();
  g_RegStructures.clear();
  ::Delete_Session("bench");
  g_RegNodes.clear();
  if (!g_RegOpenFolder.empty()) {
    std::error_code Ignored;
    std::filesystem::remove_all(g_RegOpenFolder, Ignored);
    g_RegOpenFolder.clear();
  }
  KDNGlobVarsUtil::UnSetUseBatchMode();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!SetUpRegBenchmarks(argv[0])) {
    TearDownRegBenchmarks();
    return 1;
  }
  RegisterRegBenchmarks();
  // The heap keeps what it has (see KDNReadingBenchmarks.cpp).
  ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
  KDNBenchTimesReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintRegSummary(Reporter);
  TearDownRegBenchmarks();
  benchmark::Shutdown();
  return 0;
}
