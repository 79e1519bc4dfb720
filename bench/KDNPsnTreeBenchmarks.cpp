// Measurements of the product-tree services that grow with the structure:
//  - attach: AttachPsnNode of N new product components (1,000, 5,000 and
//    20,000) under one assembly, against the stand-in's own insertion of the
//    same components (CATIProduct::AddProduct);
//  - link repeat test: N references (5,000 and 20,000) kept in a table of
//    processed references (SetAdd, then CheckIfExistsInObjHashtable for
//    every one again), against the table's own inserts and look-ups;
//  - multi-quantity split: the changed instance properties of 1,000 and 5,000
//    instances that one PDM relation stands for, against reading the
//    instances' names;
//  - de-duplication of a selection: the selected-node records of 5,000 and
//    20,000 selected instances in a product window (ten instances of each
//    part number, so that nine selections in ten repeat one already held),
//    against reading the selected products alone.
// After the runs the program prints each case's time against its baseline at
// the same size and the growth between its two largest sizes (linear: the
// ratio of the sizes; goal: below 6 for a fourfold or fivefold size). Nothing
// here is a test: the figures are printed, never judged.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "CATApplicationFrame.h"
#include "CATCSO.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIDOMElement.h"
#include "CATIDocRoots.h"
#include "CATIEditor.h"
#include "CATIPrdProperties.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNChangedCatiaPropertiesInfo.h"
#include "CATListValKDNSelectedNodeInfo.h"
#include "CATPathElement.h"
#include "KDNBenchGraphSupport.h"
#include "KDNBenchSupport.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNVisUtil.h"
#include "KDNTestRootProduct.h"

namespace {

// Times four product-tree services, each beside a baseline that does the bare work on the same
// kind of data. InstallTreeSession has to run first, as the cases work on the loaded schema and
// session. The attach pair builds a new assembly per iteration because the timed work fills it;
// the other cases build their data on first use and keep it by size in global maps, outside the
// timed loops. These maps, the load manager and the PDM node container are shared by the whole run
// and emptied by TearDownTreeBenchmarks. PrintTreeSummary then relies on the names and sizes
// listed in main agreeing with the registered ones.
std::string g_TreeFolder;
const long kAttachSizes[] = {1000, 5000, 20000};
const long kLinkSizes[] = {5000, 20000};
const long kMultiSizes[] = {1000, 5000};
const long kSelectionSizes[] = {5000, 20000};

CATIProduct_var TreeRootOf(CATDocument* pDocument) { return KDNTestRootProduct(pDocument); }

// A new, empty assembly.
CATIProduct_var NewAssembly(CATDocument** ppDocument) {
  CATDocument* pDocument = nullptr;
  // On failure *ppDocument stays as the caller set it. The callers start with null, which Drop
  // accepts.
  if (FAILED(CATDocumentServices::New("Product", pDocument)) || !pDocument) return CATIProduct_var();
  *ppDocument = pDocument;
  // The document is handed out before the root is looked up, so the caller can drop it even when
  // no root is found.
  CATIProduct_var spRoot = TreeRootOf(pDocument);
  if (!!spRoot) spRoot->SetPartNumber("ASM");
  return spRoot;
}

// Accepts null, so callers need not check whether the document was ever created. The outcome of
// the removal is not passed on.
void Drop(CATDocument* pDocument) {
  if (!pDocument) return;
  HRESULT hr = CATDocumentServices::Remove(*pDocument);
  KDNErrorUtil::ForgetError(hr);
}

// Distinct for each i, so N calls give N different components and not repeated instances of one.
std::string PartNumber(long i) { return "C-" + std::to_string(i); }

// The baseline of BM_Attach: same empty assembly, same part numbers, same number of calls.
// Creating and dropping the document are kept out of the time.
void BM_AddProduct(benchmark::State& State) {
  const long N = State.range(0);
  for (auto _ : State) {
    State.PauseTiming();
    CATDocument* pDocument = nullptr;
    CATIProduct_var spRoot = NewAssembly(&pDocument);
    KDNBenchSettleHeap();
    State.ResumeTiming();
    for (long i = 0; i < N; i++) benchmark::DoNotOptimize(spRoot->AddProduct(CATUnicodeString(PartNumber(i).c_str())));
    State.PauseTiming();
    // The handle points into the document, so it is let go before the document is removed.
    spRoot = NULL_var;
    Drop(pDocument);
    State.ResumeTiming();
  }
}

void BM_Attach(benchmark::State& State) {
  const long N = State.range(0);
  for (auto _ : State) {
    State.PauseTiming();
    CATDocument* pDocument = nullptr;
    CATIProduct_var spRoot = NewAssembly(&pDocument);
    KDNBenchSettleHeap();
    State.ResumeTiming();
    for (long i = 0; i < N; i++) {
      // AttachPsnNode gets the address of the parent handle. A fresh copy of the root per turn
      // keeps anything the call writes there from becoming the parent of the next component.
      CATIProduct_var spParent = spRoot, spChild;
      const HRESULT hr = KDNPsnTreeUtil::AttachPsnNode("CATProduct", PartNumber(i).c_str(), "", TRUE, &spParent,
                                                       &spChild, FALSE, "", nullptr);
      if (FAILED(hr)) State.SkipWithError("attach failed");
    }
    State.PauseTiming();
    spRoot = NULL_var;
    Drop(pDocument);
    // The load manager is global and outlives the dropped document. Clearing its tables lets the
    // next iteration start from the same state and not among entries of an assembly that is gone.
    g_KDNLoadManager.CleanAllHashtables();
    State.ResumeTiming();
  }
}

// N references, each a component of one document.
struct References {
  // Kept beside the handles so that the teardown can drop the document, after Refs has been
  // cleared.
  CATDocument* pDocument = nullptr;
  std::vector<CATIProduct_var> Refs;
};
std::map<long, References> g_References;

// Built on the first call for a size and then shared by BM_TableOnly and BM_LinkRepeat. The
// library may call a benchmark function several times while it looks for an iteration count, and
// the map saves rebuilding the assembly each time. The returned reference stays valid when another
// size is added, because std::map does not move its entries.
References& ReferencesOf(long N) {
  References& R = g_References[N];
  if (R.Refs.empty()) {
    CATIProduct_var spRoot = NewAssembly(&R.pDocument);
    for (long i = 0; i < N; i++) {
      CATIProduct_var spInstance = spRoot->AddProduct(CATUnicodeString(PartNumber(i).c_str()));
      R.Refs.push_back(spInstance->GetReferenceProduct());
    }
  }
  return R;
}

void BM_TableOnly(benchmark::State& State) {
  References& R = ReferencesOf(State.range(0));
  std::vector<CATUnicodeString> Keys;
  // The part numbers are read ahead of the loop, so the baseline holds the table's work alone.
  // BM_LinkRepeat hands over products and no keys, so getting from a product to its key is part of
  // that case's time.
  for (const CATIProduct_var& spRef : R.Refs) Keys.push_back(spRef->GetPartNumber());
  for (auto _ : State) {
    // Same hash, comparison and size as in BM_LinkRepeat; a change here has to be made there too,
    // or the ratio compares two different tables.
    CATHashTabKDNHashTableCatBaseUnknownValue Table(KDNHashTableCatBaseUnknownValue::Hash,
                                                    KDNHashTableCatBaseUnknownValue::Compare, 20000);
    for (size_t i = 0; i < Keys.size(); i++)
      KDNHashTableUtil::Insert(new KDNHashTableCatBaseUnknownValue(Keys[i], CATBaseUnknown_var(R.Refs[i])), &Table, TRUE,
                               FALSE);
    for (const CATUnicodeString& Key : Keys) {
      KDNHashTableValue* pFound = nullptr;
      benchmark::DoNotOptimize(KDNHashTableUtil::Find(Key, &Table, &pFound, FALSE));
    }
    State.PauseTiming();
    // Emptying the table is left out of the time in both cases, while constructing it is included
    // in both.
    KDNHashTableUtil::RemoveAll(&Table, TRUE);
    State.ResumeTiming();
  }
}

void BM_LinkRepeat(benchmark::State& State) {
  References& R = ReferencesOf(State.range(0));
  for (auto _ : State) {
    CATHashTabKDNHashTableCatBaseUnknownValue Table(KDNHashTableCatBaseUnknownValue::Hash,
                                                    KDNHashTableCatBaseUnknownValue::Compare, 20000);
    // The whole table is filled before the first test, so each test runs against N entries and has
    // to find its reference.
    for (const CATIProduct_var& spRef : R.Refs) KDNPsnTreeUtil::SetAdd(spRef, &Table);
    for (const CATIProduct_var& spRef : R.Refs) {
      // Set to FALSE before the call, so a call that leaves it untouched counts as not found.
      unsigned char bExists = FALSE;
      CATUnicodeString usPartNumber;
      KDNPsnTreeUtil::CheckIfExistsInObjHashtable(spRef, Table, &bExists, usPartNumber);
      if (!bExists) State.SkipWithError("a processed reference was not found");
    }
    State.PauseTiming();
    KDNHashTableUtil::RemoveAll(&Table, TRUE);
    State.ResumeTiming();
  }
}

// The value goes into the XML unescaped, so it must be free of markup characters, as "PART" and
// "ASM" with a number are. The attribute's name is asked from KDNPdmSessionUtil, so the text
// follows the name the session code uses.
std::string PartNumberInfo(const std::string& iPartNumber) {
  return "<a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"" +
         KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString() + "\">" + iPartNumber + "</v></a>";
}

// N instances of one part under ASM that one multi-quantity relation stands
// for, each with its own description.
std::map<long, CATIProduct_var> g_MultiRoots;
// The reason for the last failure in MultiAssembly. Both benchmarks that use it show this text
// when they get a null root.
std::string g_MultiError;

// Writes the part and the assembly to disk, opens the assembly, feeds a matching PDM response into
// the global node container, ties the instances to its one relation and finally changes one
// description. The root enters g_MultiRoots after the last step, so a failed build is not
// remembered and the next call tries again.
CATIProduct_var MultiAssembly(long N) {
  if (g_MultiRoots.count(N)) return g_MultiRoots[N];
  CATIProduct_var spRoot;
  const std::string Dir = g_TreeFolder + "/multi-" + std::to_string(N);
  std::filesystem::create_directories(Dir);
  std::ofstream(Dir + "/PART.CATPart", std::ios::binary) << "CATStandInDocument\t1\tCATPart\nproduct\t1\tPART\nend\n";
  std::string Names, Indices, Descriptions;
  {
    // The stream lives in a block of its own so that the file is flushed and closed before
    // CATDocumentServices::Open reads it.
    std::ofstream Asm(Dir + "/ASM.CATProduct", std::ios::binary);
    Asm << "CATStandInDocument\t1\tCATProduct\nproduct\t1\tASM" << N << "\n";
    for (long i = 1; i <= N; i++) {
      const std::string Name = "Part." + std::to_string(i);
      Asm << "instance\t1\t" << Name << "\tfile\tPART.CATPart\tdescription " << i << "\n";
      // The three lists run in parallel, one braced entry per instance in the same order: i = 2
      // adds "{Part.2}", "{2}" and "{description 2}". The descriptions equal those in the
      // document, so the two sides agree until one is changed below.
      Names += "{" + Name + "}";
      Indices += "{" + std::to_string(i) + "}";
      Descriptions += "{description " + std::to_string(i) + "}";
    }
    Asm << "end\n";
  }
  CATDocument* pDocument = nullptr;
  if (FAILED(CATDocumentServices::Open((Dir + "/ASM.CATProduct").c_str(), pDocument)) || !pDocument) {
    g_MultiError = "the assembly does not open";
    return CATIProduct_var();
  }
  spRoot = TreeRootOf(pDocument);
  // The size is part of the keys, for N = 1,000 "A-1000", "P-1000" and "R-1000", because both
  // sizes share one container and would otherwise overwrite each other's nodes.
  const std::string Key = "R-" + std::to_string(N);
  // Two objects and one relation from the assembly to the part. The relation carries the
  // descriptions, names and indices of all N instances, which is how one relation can stand for
  // them all. The list of names uses the single name's attribute with an "s" added.
  const std::string Xml =
      "<response><function><o><a name=\"id\">A-" + std::to_string(N) +
      "</a><a name=\"itemtype\">Assembly</a>" + PartNumberInfo("ASM" + std::to_string(N)) + "</o><o><a name=\"id\">P-" +
      std::to_string(N) + "</a><a name=\"itemtype\">Component</a>" + PartNumberInfo("PART") + "</o><r><a name=\"id\">" + Key +
      "</a><a name=\"reltype\">Part BOM</a><a name=\"itemtype\">Part BOM</a><a name=\"source_id\">A-" +
      std::to_string(N) + "</a><a name=\"related_id\">P-" + std::to_string(N) + "</a><a name=\"KdnInfo\" type=\"GenericNameValueList\"><v name=\"" +
      KDNPdmSessionUtil::GetInstDescrNamesKdnInfoAttr().ConvertToStdString() + "\">" + Descriptions +
      "</v><v name=\"" + KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr().ConvertToStdString() + "s\">" + Names +
      "</v><v name=\"" + KDNPdmSessionUtil::GetMatrixIndicesAttr().ConvertToStdString() + "\">" + Indices +
      "</v></a></r></function></response>";
  KDNIPdmNodeCont_var spCont;
  if (FAILED(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont)) || !spCont) {
    g_MultiError = "no PDM node container";
    return CATIProduct_var();
  }
  CATIDOMDocument_var spDoc = KDNBenchParse(Xml.c_str());
  if (FAILED(spCont->UpdatePdmGraph(KDNBenchRoot(spDoc), nullptr, nullptr, "function", FALSE, TRUE))) {
    g_MultiError = "the relation is not read";
    return CATIProduct_var();
  }
  KDNIPdmNode_var spRel;
  CATBoolean bFound = FALSE;
  // Success of the call does not say that the node exists, so bFound is tested as well.
  if (FAILED(spCont->GetPdmNodeByKey(Key.c_str(), &spRel, &bFound)) || !bFound) {
    g_MultiError = "the relation is not in the container";
    return CATIProduct_var();
  }
  const CATUnicodeString usParent = spRoot->GetPartNumber();
  // Every instance name is registered under the parent's part number with the same relation. This
  // is the link from an instance in the tree back to the PDM data it is compared with.
  for (long i = 1; i <= N; i++) {
    const std::string Name = "Part." + std::to_string(i);
    g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(spRel), usParent, Name.c_str(), Name.c_str());
  }
  // The check: one changed description is found and nothing else.
  CATListValCATBaseUnknown_var* pChildren = spRoot->GetChildren("CATIProduct");
  // The list counts from 1. The first child now has "changed" while the relation still holds
  // "description 1", so the comparison has exactly one difference to report, whatever N is.
  if (pChildren && pChildren->Size() > 0) CATIPrdProperties_var((*pChildren)[1])->SetDescriptionInst("changed");
  delete pChildren;
  g_MultiRoots[N] = spRoot;
  return spRoot;
}

// The baseline of BM_MultiQuantity: it visits the same N instances but reads no more than their
// names.
void BM_InstanceNames(benchmark::State& State) {
  CATIProduct_var spRoot = MultiAssembly(State.range(0));
  if (!spRoot) {
    State.SkipWithError(g_MultiError.c_str());
    // A state skipped before its loop enters no iteration, so this loop ends at once.
    for (auto _ : State) {
    }
    return;
  }
  for (auto _ : State) {
    CATListValCATBaseUnknown_var* pChildren = spRoot->GetChildren("CATIProduct");
    for (int i = 1; pChildren && i <= pChildren->Size(); i++) {
      KDNIPsnNode_var spPsn((*pChildren)[i]);
      CATUnicodeString usName;
      if (!!spPsn) spPsn->GetInstanceName(&usName, nullptr, nullptr, nullptr);
      benchmark::DoNotOptimize(usName);
    }
    // GetChildren hands over a new list on each call, and the caller deletes it.
    delete pChildren;
  }
}

void BM_MultiQuantity(benchmark::State& State) {
  CATIProduct_var spRoot = MultiAssembly(State.range(0));
  if (!spRoot) {
    State.SkipWithError(g_MultiError.c_str());
    for (auto _ : State) {
    }
    return;
  }
  for (auto _ : State) {
    CATListValKDNChangedCatiaPropertiesInfo Records;
    const HRESULT hr = KDNPsnTreeUtil::GetChangedInstancePropertiesOfChildNodes(spRoot, &Records, TRUE, nullptr);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr)) State.SkipWithError("the comparison failed");
    // Checked in each iteration, so the time of a comparison that finds too much or too little is
    // not reported as a result.
    if (Records.Size() != 1) State.SkipWithError("not the one changed description");
  }
}

// N selected instances in the window of one assembly: N/10 references with
// ten instances each, selected one after the other in turn, so that every
// reference's first instance comes first and the rest repeat part numbers.
struct Selection {
  // pWindow also tells whether the selection is usable: it stays null, or is set back to null,
  // when a step fails. pDocument is kept even then, so that the teardown can drop it. lDistinct is
  // the number of records expected after de-duplication.
  CATDocument* pDocument = nullptr;
  CATFrmWindow* pWindow = nullptr;
  long lDistinct = 0;
};
std::map<long, Selection> g_Selections;
std::string g_SelectionError;

// Returns null when the selection cannot be built, with the reason in g_SelectionError. The map
// entry is made before the work starts, so a failure is remembered: a second call finds the entry
// without a window and returns null without building again.
Selection* SelectionOf(long N) {
  const auto Found = g_Selections.find(N);
  if (Found != g_Selections.end()) return Found->second.pWindow ? &Found->second : nullptr;
  // The selection lives in a window: the frame exists from here on.
  CATApplicationFrame::CreateFrame();
  Selection& S = g_Selections[N];
  const CATIProduct_var spRoot = NewAssembly(&S.pDocument);
  const CATIEditor_var spEditor(S.pDocument);
  CATFrmEditor* pEditor = !!spEditor ? spEditor->GetEditor() : nullptr;
  if (!spRoot || !pEditor) {
    g_SelectionError = "the assembly has no editor";
    return nullptr;
  }
  CATFrmWindow* pWindow = pEditor->CreateDefaultWindow();
  CATCSO* pCSO = pEditor->GetCSO();
  if (!pWindow || !pCSO) {
    g_SelectionError = "the assembly has no window or selection";
    return nullptr;
  }
  // 5,000 instances give 500 part numbers. N must be at least 10, as lDistinct is the divisor of
  // the remainder below.
  S.lDistinct = N / 10;
  std::vector<CATIProduct_var> Refs;
  for (long i = 0; i < N; i++) {
    CATIProduct_var spInstance;
    // With N = 5,000, turns 0 to 499 add the new parts "S-0" to "S-499" and store their references
    // in the same order. Turn 500 then reuses Refs[0], turn 999 Refs[499] and turn 1,000 Refs[0]
    // again. The index fits because a failed insertion leaves the function and cannot make a gap
    // in Refs.
    if (i < S.lDistinct) {
      spInstance = spRoot->AddProduct(CATUnicodeString(("S-" + std::to_string(i)).c_str()));
      if (!!spInstance) Refs.push_back(spInstance->GetReferenceProduct());
    } else {
      spInstance = spRoot->AddProduct(Refs[i % S.lDistinct]);
    }
    if (!spInstance) {
      g_SelectionError = "an instance is not added";
      return nullptr;
    }
    // The path runs from the root to the instance, so the selection holds this one occurrence,
    // although ten instances share a reference. After the path is added, Release gives up this
    // function's own hold on it.
    CATPathElement* pPath = new CATPathElement();
    pPath->AddChildElement(spRoot.operator->());
    pPath->AddChildElement(spInstance.operator->());
    pCSO->AddElement(pPath);
    pPath->Release();
  }
  // GetSelectedNodes is given no window or document, so the window has to be the current one
  // before the check below.
  S.pWindow = pWindow;
  // The check: one record per part number.
  CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pWindow);
  CATListValKDNSelectedNodeInfo Records;
  const HRESULT hr = KDNVisUtil::GetSelectedNodes(&Records, FALSE, KDNIPdmUpdCtx_var());
  KDNErrorUtil::ForgetError(hr);
  // Fails on too many records, where repeats were kept, as well as on too few, where different
  // parts were merged.
  if (FAILED(hr) || Records.Size() != S.lDistinct) {
    g_SelectionError = "the selection does not give one record per part number";
    S.pWindow = nullptr;
    return nullptr;
  }
  return &S;
}

// Makes the selection of N current; false (the run skipped) when it cannot be
// built.
bool UseSelection(benchmark::State& State, Selection** ppSelection) {
  *ppSelection = SelectionOf(State.range(0));
  // The windows of both sizes exist side by side once they are built. Without this switch a
  // benchmark could read the other size's selection.
  if (*ppSelection) {
    CATFrmLayout::GetCurrentLayout()->SetCurrentWindow((*ppSelection)->pWindow);
    return true;
  }
  State.SkipWithError(g_SelectionError.c_str());
  for (auto _ : State) {
  }
  return false;
}

// Reads the selection without merging repeats, so it expects all N products, 5,000 where
// BM_SelectionDedup expects 500 records.
void BM_SelectedProducts(benchmark::State& State) {
  Selection* pSelection = nullptr;
  if (!UseSelection(State, &pSelection)) return;
  for (auto _ : State) {
    CATListValCATBaseUnknown_var Products;
    const HRESULT hr = KDNVisUtil::GetSelectedPsnNodes(&Products);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || Products.Size() != State.range(0)) State.SkipWithError("the selection is not read");
  }
}

// Uses the same call as the check in SelectionOf, on the same window, so a selection accepted
// there must give lDistinct records here again.
void BM_SelectionDedup(benchmark::State& State) {
  Selection* pSelection = nullptr;
  if (!UseSelection(State, &pSelection)) return;
  for (auto _ : State) {
    CATListValKDNSelectedNodeInfo Records;
    const HRESULT hr = KDNVisUtil::GetSelectedNodes(&Records, FALSE, KDNIPdmUpdCtx_var());
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || Records.Size() != pSelection->lDistinct) State.SkipWithError("not one record per part number");
  }
}

// Prepares the folder, the environment, the schema and the session, in this order. The classes and
// the "Part BOM" relation declared here are the types that the response in MultiAssembly uses, so
// they have to be changed together.
bool InstallTreeSession() {
  g_TreeFolder = KDNBenchTempRoot() + "/kdn-psntree-bench-" + std::to_string(::getpid());
  std::error_code Error;
  std::filesystem::create_directories(g_TreeFolder + "/xmap", Error);
  const std::string Schema = g_TreeFolder + "/KDNSchema.xml";
  // The unnamed stream is destroyed at the end of this statement, which closes the file before
  // KDNBenchLoadSchema reads it.
  std::ofstream(Schema) << KDNBenchSchemaText(
      g_TreeFolder + "/xmap", "<sessionSettings></sessionSettings>",
      "<partClasses baseClassName=\"Part\">"
      "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
      "<partClassName name=\"Component\" canHaveSubParts=\"false\"/></partClasses>"
      "<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_A\"/>"
      "<object name=\"Component\" displayName=\"Component\" icon=\"I_C\"/>"
      "<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_B\" createAllowed=\"true\" "
      "expandAllowed=\"true\"/>");
  // The last argument replaces a value inherited from the calling shell.
  setenv("KDN_BENCH_SOAP_CLIENT", (g_TreeFolder + "/KdnSoapClient").c_str(), 1);
  setenv("KDN_BENCH_FILE_CLIENT", (g_TreeFolder + "/KdnFileClient").c_str(), 1);
  KDNGlobVarsUtil::SetUseBatchMode();
  if (!KDNBenchLoadSchema(Schema)) return false;
  CATIDOMDocument_var spSession =
      KDNBenchParse("<o type=\"KdnSessionInformation\"><a name=\"UseBomPartStructure\">false</a>"
                    "<a name=\"CatiaFileType\">CAD</a><a name=\"CATProductType\">CAD Assembly</a>"
                    "<a name=\"CATPartType\">CAD Part</a><a name=\"CATDrawingType\">CAD Drawing</a></o>");
  HRESULT hr = KDNPdmSessionUtil::SetPdmSessionInfoNode(KDNBenchRoot(spSession));
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr);
}

// Also called after a failed installation, when the maps are still empty. Handles are released
// before the documents they point into: the multi-quantity roots go first, and Refs is cleared
// ahead of its document. The selections' documents are dropped before the frame is deleted.
void TearDownTreeBenchmarks() {
  g_MultiRoots.clear();
  for (auto& Entry : g_Selections) Drop(Entry.second.pDocument);
  g_Selections.clear();
  CATApplicationFrame::DeleteFrame();
  for (auto& Entry : g_References) {
    Entry.second.Refs.clear();
    Drop(Entry.second.pDocument);
  }
  g_References.clear();
  KDNIPdmNodeCont_var spCont;
  if (SUCCEEDED(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spCont)) && !!spCont) spCont->Cleanup();
  g_KDNLoadManager.CleanAllHashtables();
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  std::error_code Error;
  // The name is empty until InstallTreeSession has set it; then there is nothing to delete.
  if (!g_TreeFolder.empty()) std::filesystem::remove_all(g_TreeFolder, Error);
}

// Name and Baseline must equal the registered names, since times are looked up as name, slash and
// size, for example "Tree/Attach/5000". Sizes must be ascending with at least two entries, because
// the growth is taken from the last two.
struct TreeCase {
  const char *Title, *Name, *Baseline;
  std::vector<long> Sizes;
};

void PrintTreeSummary(const KDNBenchTimesReporter& iReporter, const std::vector<TreeCase>& iCases) {
  std::printf("\ncase / baseline (same run), and growth between the two largest sizes\n");
  for (const TreeCase& Case : iCases) {
    std::printf("%-34s", Case.Title);
    double Last = -1, BeforeLast = -1;
    for (long Size : Case.Sizes) {
      const double T = iReporter.Time(std::string(Case.Name) + "/" + std::to_string(Size)),
                   B = iReporter.Time(std::string(Case.Baseline) + "/" + std::to_string(Size));
      if (T > 0 && B > 0)
        std::printf("  %6ld: %7.2f (%9.3f ms)", Size, T / B, T);
      else
        std::printf("  %6ld: %7s", Size, "-");
      // After the loop Last holds the time of the largest size and BeforeLast that of the one
      // before; for the attach case these are 20,000 and 5,000.
      BeforeLast = Last;
      Last = T;
    }
    const long Small = Case.Sizes[Case.Sizes.size() - 2], Large = Case.Sizes.back();
    const double BSmall = iReporter.Time(std::string(Case.Baseline) + "/" + std::to_string(Small)),
                 BLarge = iReporter.Time(std::string(Case.Baseline) + "/" + std::to_string(Large));
    // Both times must be above zero, or the line ends without a growth figure. Times of 40 ms and
    // 200 ms give 5.00 and no mark, while 240 ms gives 6.00 and is marked, as the limit itself
    // counts. A baseline growth of -1.00 means that its smaller size has no time.
    if (Last > 0 && BeforeLast > 0)
      std::printf("   growth %ld->%ld: %.2f (sizes x%.0f; baseline %.2f)%s\n", Small, Large, Last / BeforeLast,
                  double(Large) / double(Small), BSmall > 0 ? BLarge / BSmall : -1.0,
                  Last / BeforeLast >= 6 ? "  <-- above 6" : "");
    else
      std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!InstallTreeSession()) {
    std::fprintf(stderr, "%s: the schema does not load\n", argv[0]);
    TearDownTreeBenchmarks();
    return 1;
  }
  // The sizes repeat the arrays used for registration below; a size changed in one place has to be
  // changed in the other, or the summary asks for a run that does not exist.
  const std::vector<TreeCase> Cases = {
      {"attach", "Tree/Attach", "Tree/AddProduct", {1000, 5000, 20000}},
      {"link repeat test", "Tree/LinkRepeat", "Tree/TableOnly", {5000, 20000}},
      {"multi-quantity instances", "Tree/MultiQuantity", "Tree/InstanceNames", {1000, 5000}},
      {"selection de-duplication", "Tree/SelectionDedup", "Tree/SelectedProducts", {5000, 20000}},
  };
  // Baseline and case are registered in pairs per size, so the two times of a ratio are taken
  // close together in the run.
  for (long Size : kAttachSizes) {
    benchmark::RegisterBenchmark("Tree/AddProduct", &BM_AddProduct)->Arg(Size)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Tree/Attach", &BM_Attach)->Arg(Size)->Unit(benchmark::kMillisecond);
  }
  for (long Size : kLinkSizes) {
    benchmark::RegisterBenchmark("Tree/TableOnly", &BM_TableOnly)->Arg(Size)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Tree/LinkRepeat", &BM_LinkRepeat)->Arg(Size)->Unit(benchmark::kMillisecond);
  }
  for (long Size : kMultiSizes) {
    benchmark::RegisterBenchmark("Tree/InstanceNames", &BM_InstanceNames)->Arg(Size)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Tree/MultiQuantity", &BM_MultiQuantity)->Arg(Size)->Unit(benchmark::kMillisecond);
  }
  for (long Size : kSelectionSizes) {
    benchmark::RegisterBenchmark("Tree/SelectedProducts", &BM_SelectedProducts)->Arg(Size)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Tree/SelectionDedup", &BM_SelectionDedup)->Arg(Size)->Unit(benchmark::kMillisecond);
  }
  KDNBenchKeepTheHeap();
  KDNBenchTimesReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  PrintTreeSummary(Reporter, Cases);
  // Comes after the last run because the cached assemblies and selections serve all benchmarks up
  // to that point.
  TearDownTreeBenchmarks();
  benchmark::Shutdown();
  return 0;
}
