// Measurements of the CAD-to-BOM mapping of one product with 5,000 and
// 50,000 BOM children, each matched by one CATIA child instance of its own
// file: the BOM children stored on the parent's record as the fetch stores
// them, every child found by the CAD key of its file and mapped
// (SetChildMapping), the record's state for the align dialog and the whole
// "syncToBomList" request of the tree (ToXml).
// Baseline, measured in the same run: a walk over the same children that
// computes each child's CAD key once and appends a text of the request's
// size per child. After the runs the program prints each time, the growth
// between the two sizes of both and the goal: the mapping's growth at most
// 1.5 times the baseline's. Nothing here is a test: the figures are printed,
// never judged.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "KDNBenchGraphSupport.h"
#include "KDNILinkToKdn.h"
#include "KDNINodeAttributes.h"
#include "KDNIPsnNode.h"
#include "KDNLinkedProductFake.h"
#include "KDNStubNodeAttributes.h"
#include "KDNStubPdmNodeCont.h"
#include "KDNStubPdmNodes.h"
#include "KDNStubPsnNode.h"
#include "KDNSyncToBom.h"
#include "PsnToBom.h"
#include "PsnToBomChild.h"

namespace {

// A CATIA file node or a part: a key (and for a file its recorded name).
class SyncBomBenchObj : public KDNStubPdmObjNode, public KDNStubNodeAttributes {
  CATDeclareClass;

 public:
  // A part sets only the key and leaves the file name empty; a file node sets both.
  CATUnicodeString m_usKey, m_usFileName;
  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  // Answers two names, "KdnHasFile" with "true" and the file name attribute with m_usFileName. For
  // another name the result depends on the caller: with pbExists it gets S_OK and FALSE, without
  // it E_FAIL, and *pusValue stays untouched in both cases.
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean) override {
    const bool bHasFile = usEntryName == "KdnHasFile";
    const bool bExists = bHasFile || usEntryName == KDNPdmSessionUtil::GetFileNameAttr();
    if (pbExists) *pbExists = bExists ? TRUE : FALSE;
    if (bExists && pusValue) *pusValue = bHasFile ? CATUnicodeString("true") : m_usFileName;
    return (bExists || pbExists) ? S_OK : E_FAIL;
  }
  using KDNStubPdmObjNode::GetKdnInfoAttr;
  using KDNStubPdmObjNode::GetStringAttributeValue;
  using KDNStubNodeAttributes::GetStringAttributeValue;
};
CATImplementClass(SyncBomBenchObj, Implementation, CATBaseUnknown, CATNull);
// The BOA lines tie each interface to the class, so that a handle built from the plain
// CATBaseUnknown pointer in SyncBomBenchHold finds its interface. Without the matching line that
// handle would be null.
CATImplementBOA(KDNIPdmObjNode, SyncBomBenchObj);
CATImplementBOA(KDNIPdmNode, SyncBomBenchObj);
CATImplementBOA(KDNINode, SyncBomBenchObj);
CATImplementBOA(KDNINodeAttributes, SyncBomBenchObj);

// A BOM relation of quantity 1.
class SyncBomBenchRel : public KDNStubPdmRelNode, public KDNStubNodeAttributes {
  CATDeclareClass;

 public:
  using KDNStubPdmRelNode::IsA;
  CATUnicodeString m_usKey, m_usLeftKey, m_usRightKey;
  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  // Both pointers must be non-null. The keys are plain text copies, so the relation holds no
  // reference to the part it names.
  HRESULT GetObjectKeys(CATUnicodeString* pusLeft, CATUnicodeString* pusRight, CATBoolean) override {
    *pusLeft = m_usLeftKey;
    *pusRight = m_usRightKey;
    return S_OK;
  }
  // The attribute name is not looked at: whichever attribute is asked for, the answer is "1", and
  // so is the quantity.
  HRESULT GetStringAttributeValue(const CATUnicodeString&, CATUnicodeString* pusValue, CATBoolean,
                                  CATBoolean) override {
    *pusValue = "1";
    return S_OK;
  }
  using KDNStubPdmRelNode::GetStringAttributeValue;
};
CATImplementClass(SyncBomBenchRel, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmRelNode, SyncBomBenchRel);
CATImplementBOA(KDNIPdmNode, SyncBomBenchRel);
CATImplementBOA(KDNINode, SyncBomBenchRel);
CATImplementBOA(KDNINodeAttributes, SyncBomBenchRel);

// One object answers as product, as link and as structure node, so a CATIProduct handle from the
// window can be turned into the other two interfaces without a lookup.
class SyncBomBenchProduct : public KDNLinkedProductFake, public KDNStubPsnNode {
  CATDeclareClass;

 public:
  // The returned handle keeps the object alive; *pp is a borrowed pointer for filling the fake and
  // is valid only while some handle exists. "Part7" gets the instance name "Part7.1".
  static CATIProduct_var Make(const std::string& iName, const KDNIPdmNode_var& spFile, SyncBomBenchProduct** pp) {
    SyncBomBenchProduct* p = new SyncBomBenchProduct();
    p->m_spFile = spFile;
    p->m_usInstanceName = (iName + ".1").c_str();
    *pp = p;
    return KDNLinkedProductFake::Hold(p, iName.c_str(), iName.c_str());
  }
  KDNIPdmNode_var m_spFile;
  CATUnicodeString m_usInstanceName;
  CATListValCATBaseUnknown_var m_Children;
  // Hands out the file node given to Make, one per product, which is what keeps the CAD keys of
  // the children distinct.
  HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspNode, CATBoolean) override {
    *pbExists = TRUE;
    *pspNode = m_spFile;
    return S_OK;
  }
  // Reports success with "none exist" and leaves the three node handles as the caller passed them,
  // so the part keys have to come from the AddPsnToBom calls in MapWindow.
  HRESULT CorrespondingPdmNodesExist(CATBoolean* pbExist, KDNIPdmRelNode_var*, KDNIPdmObjNode_var*,
                                     KDNIPdmObjNode_var*) override {
    *pbExist = FALSE;
    return S_OK;
  }
  CATBoolean IsComponentActivated() override { return TRUE; }
  HRESULT GetInstanceName(CATUnicodeString*, CATUnicodeString* pusName, CATBoolean*, CATIProduct_var*) override {
    *pusName = m_usInstanceName;
    return S_OK;
  }
  // The filter arguments are ignored. The whole list is assigned on each call, so one call costs
  // time in proportion to the number of children.
  HRESULT GetAllChildren(CATListValCATBaseUnknown_var* pAll, const CATBoolean&, const CATBoolean&, const KDNBomType&,
                         const CATBoolean&, const CATBoolean&, const CATBoolean&) override {
    *pAll = m_Children;
    return S_OK;
  }
};
CATImplementClass(SyncBomBenchProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, SyncBomBenchProduct);
CATImplementBOA(KDNILinkToKdn, SyncBomBenchProduct);
CATImplementBOA(KDNIPsnNode, SyncBomBenchProduct);

// The session's container: it knows no node (no "CAD" element is written).
class SyncBomBenchCont : public KDNStubPdmNodeCont {
  CATDeclareClass;

 public:
  HRESULT GetPdmNodeByKey(const CATUnicodeString&, KDNIPdmNode_var* pspNode, CATBoolean* pbFound) override {
    // Not finding a node is no error here: the result is S_OK, the flag FALSE and the handle
    // reset.
    if (pbFound) *pbFound = FALSE;
    *pspNode = NULL_var;
    return S_OK;
  }
};
CATImplementClass(SyncBomBenchCont, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmNodeCont, SyncBomBenchCont);

// Takes over the reference that new created: the handle adds its own first, then Release drops the
// creation reference and the handle is the sole owner. In the reverse order the object would be
// destroyed before the handle could take it. The raw pointer stays usable while a handle lives.
template <class Handle, class Fake>
Handle SyncBomBenchHold(Fake* p) {
  Handle sp(static_cast<CATBaseUnknown*>(p));
  p->Release();
  return sp;
}

// One window: the parent with its part's BOM children and the children.
struct Window {
  CATIProduct_var Root;
  // Borrowed from Root, never released on its own.
  SyncBomBenchProduct* pRoot = nullptr;
  // Children, Parts and Relations run in parallel: index i of each belongs to the same BOM child,
  // and MapWindow relies on this.
  std::vector<CATIProduct_var> Children;
  std::vector<KDNIPdmObjNode_var> Parts;
  std::vector<KDNIPdmRelNode_var> Relations;
};

Window MakeWindow(long iSize) {
  Window W;
  SyncBomBenchObj* pRootFile = new SyncBomBenchObj();
  pRootFile->m_usKey = "A";
  pRootFile->m_usFileName = "Assy.CATProduct";
  W.Root = SyncBomBenchProduct::Make("Assy", SyncBomBenchHold<KDNIPdmNode_var>(pRootFile), &W.pRoot);
  // For i = 7 this makes the product "Part7" with file key "F7" and file name "Part7.CATPart", the
  // part "P7" and the relation "R7" from "PA" to "P7".
  for (long i = 0; i < iSize; i++) {
    const std::string N = std::to_string(i);
    SyncBomBenchObj* pFile = new SyncBomBenchObj();
    pFile->m_usKey = ("F" + N).c_str();
    pFile->m_usFileName = ("Part" + N + ".CATPart").c_str();
    SyncBomBenchProduct* pChild = nullptr;
    W.Children.push_back(SyncBomBenchProduct::Make("Part" + N, SyncBomBenchHold<KDNIPdmNode_var>(pFile), &pChild));
    W.pRoot->m_Children.Append(CATBaseUnknown_var(W.Children.back()));
    SyncBomBenchObj* pPart = new SyncBomBenchObj();
    pPart->m_usKey = ("P" + N).c_str();
    W.Parts.push_back(SyncBomBenchHold<KDNIPdmObjNode_var>(pPart));
    SyncBomBenchRel* pRel = new SyncBomBenchRel();
    pRel->m_usKey = ("R" + N).c_str();
    // Must stay the same text as the key MapWindow gives the root's record, as the relations name
    // their parent by it.
    pRel->m_usLeftKey = "PA";
    // Reading pPart after the hold is fine because W.Parts now owns the object.
    pRel->m_usRightKey = pPart->m_usKey;
    W.Relations.push_back(SyncBomBenchHold<KDNIPdmRelNode_var>(pRel));
  }
  return W;
}

// The steady clock never jumps when the system time is set, so a difference cannot turn negative
// and be taken for the -1 of a failure.
double Seconds(std::chrono::steady_clock::time_point iStart) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - iStart).count();
}

// The mapping of the window; the request's length into *pLength. -1 when a
// step fails.
double MapWindow(const Window& W, size_t* pLength, int* pState) {
  // The records live in a global, so what an earlier round left, even one that failed halfway, is
  // removed first, before the clock starts.
  g_KDNSyncToBom.Clear();
  const auto Start = std::chrono::steady_clock::now();
  CATListValCATUnicodeString RootKeys;
  RootKeys.Append("PA");
  PsnToBom* pRootRecord = nullptr;
  if (FAILED(g_KDNSyncToBom.AddPsnToBom(W.Root, RootKeys, 1, &pRootRecord))) return -1;
  for (size_t i = 0; i < W.Children.size(); i++) {
    CATListValCATUnicodeString Keys;
    Keys.Append(W.Parts[i]->GetPdmKey());
    // The record is not wanted here; the mapping loop below looks it up again by product, and that
    // lookup is part of the measured work.
    if (FAILED(g_KDNSyncToBom.AddPsnToBom(W.Children[i], Keys, 1, nullptr))) return -1;
  }
  // The BOM children have to be on the root's record before SetChildMapping can match one of them.
  for (size_t i = 0; i < W.Parts.size(); i++) pRootRecord->AddPartBomChildNode(W.Parts[i], W.Relations[i]);
  pRootRecord->SetBomPartExpanded(1);
  // One lookup and one mapping per child. If either walked all children, ten times the children
  // would take about a hundred times as long instead of ten, which is what the growth figure would
  // show.
  for (const CATIProduct_var& spChild : W.Children) {
    PsnToBom* pChildRecord = nullptr;
    if (FAILED(g_KDNSyncToBom.GetPsnToBom(spChild, &pChildRecord, nullptr))) return -1;
    if (FAILED(pRootRecord->SetChildMapping(spChild, pChildRecord->GetCadPdmKey(), pChildRecord))) return -1;
  }
  *pState = pRootRecord->GetMappingState();
  g_KDNSyncToBom.SetMappingRoot(W.Root);
  CATUnicodeString usXml;
  if (FAILED(g_KDNSyncToBom.ToXml(W.Root, &usXml))) return -1;
  // Taken before the text is converted for its length and before the records are cleared, so
  // neither counts as mapping time.
  const double dSeconds = Seconds(Start);
  *pLength = usXml.ConvertToStdString().size();
  g_KDNSyncToBom.Clear();
  return dSeconds;
}

// The baseline: each child's CAD key once and a text of the request's size.
double Baseline(const Window& W, size_t* pLength) {
  const auto Start = std::chrono::steady_clock::now();
  CATUnicodeString usXml;
  for (const CATIProduct_var& spChild : W.Children) {
    // Computed afresh for each child, with nothing kept between rounds, so all rounds do the same
    // work.
    const CATUnicodeString usKey = PsnToBomChild::ComputeCadPdmKey(spChild);
    // Only the key and the part number vary; the rest is fixed text, so the length grows almost in
    // step with the number of children.
    usXml += "<BomChild CAD = \"";
    usXml += usKey;
    usXml += "\" Part = \"P\" PartBOM = \"R\" ><fileName>";
    usXml += spChild->GetPartNumber();
    usXml += ".CATPart</fileName><instanceNames>x.1</instanceNames><activated>true</activated>"
             "<catiaQuantity>1</catiaQuantity><ignore>0</ignore><addPartBom>0</addPartBom>"
             "<updateQuantity>0</updateQuantity><createPartCad>0</createPartCad><pdmStrucRel></pdmStrucRel>"
             "<updatePartBomAttributes></updatePartBomAttributes></BomChild>";
    usXml += "<psnToBom CAD = \"F\" Part = \"P\"  handleChildMapping = \"true\"><PartNumber>x</PartNumber>"
             "<mappedBomChildren></mappedBomChildren><updateMappedBomChildren></updateMappedBomChildren>"
             "<unmappedBomChildren></unmappedBomChildren><bomInstancesToRemove></bomInstancesToRemove>"
             "<bomInstancesToIgnore></bomInstancesToIgnore><updatePartAttributes></updatePartAttributes></psnToBom>";
  }
  const double dSeconds = Seconds(Start);
  *pLength = usXml.ConvertToStdString().size();
  return dSeconds;
}

}  // namespace

int main() {
  SyncBomBenchCont* pCont = new SyncBomBenchCont();
  KDNBenchGraphGlobal* pGlobal = new KDNBenchGraphGlobal();
  // The container has to be in place before the global object is installed and the first window is
  // mapped.
  pGlobal->m_spPdmNodeCont = SyncBomBenchHold<KDNIPdmNodeCont_var>(pCont);
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pGlobal);
  pGlobal->Release();
  CATIDOMDocument_var spSession = KDNBenchParse(
      "<o type=\"KdnSessionInformation\"><a name=\"BomQuantityAttr\">Quantity</a>"
      "<a name=\"CatiaFileType\">CAD</a></o>");
  HRESULT hr = KDNPdmSessionUtil::SetPdmSessionInfoNode(KDNBenchRoot(spSession));
  KDNErrorUtil::ForgetError(hr);

  const long kSizes[] = {5000, 50000};
  double dMapping[2], dBaseline[2];
  for (int s = 0; s < 2; s++) {
    // Built once per size and outside the measured time; the three rounds share it, and it is
    // freed before the next size is built.
    const Window W = MakeWindow(kSizes[s]);
    std::vector<double> Maps, Bases;
    size_t MapLength = 0, BaseLength = 0;
    int iState = -1;
    // Mapping and baseline take turns, so a slow spell of the machine tends to touch both and not
    // just one.
    for (int r = 0; r < 3; r++) {
      Maps.push_back(MapWindow(W, &MapLength, &iState));
      Bases.push_back(Baseline(W, &BaseLength));
    }
    // Times are never negative, so a single -1 among the three rounds becomes the minimum and ends
    // the program with 1.
    if (*std::min_element(Maps.begin(), Maps.end()) < 0) {
      std::printf("mapping of %ld BOM children: failed\n", kSizes[s]);
      return 1;
    }
    // The fastest round is the one least disturbed by other load.
    dMapping[s] = *std::min_element(Maps.begin(), Maps.end());
    dBaseline[s] = *std::min_element(Bases.begin(), Bases.end());
    std::printf("%6ld BOM children: mapping %8.3f s (state %d, request %zu bytes), baseline %8.3f s (%zu bytes)\n",
                kSizes[s], dMapping[s], iState, MapLength, dBaseline[s], BaseLength);
  }
  // With times of 0.2 s and 2.4 s the mapping grows 12x; if the baseline grows 10x, the printed
  // ratio is 1.20 and within the goal. Dividing the two growths cancels the machine's speed.
  const double dMapGrowth = dMapping[1] / dMapping[0];
  const double dBaseGrowth = dBaseline[1] / dBaseline[0];
  std::printf("growth 50,000/5,000: mapping %.2fx, baseline %.2fx, ratio %.2f (goal: at most 1.5)\n", dMapGrowth,
              dBaseGrowth, dMapGrowth / dBaseGrowth);
  g_KDNSyncToBom.Clear();
  return 0;
}
