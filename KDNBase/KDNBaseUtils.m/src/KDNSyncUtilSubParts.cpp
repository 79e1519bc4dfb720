// The server's answer to a sub-part synchronisation: the reply goes into the
// session's PDM graph; in BOM part-structure or CAD-instance sessions each
// structure relation of the reply is linked to the child instance of the
// root it stands for, the instance renamed first where the server changed
// its name; links of vanished children are dropped and the PDM windows
// refreshed.
//
// The renames are planned before the first one is made: the children's names
// are read once into a table (by instance name and context-qualified name)
// that the plan updates on every rename, so that each relation finds its
// children by name instead of scanning them all. Whether a name is in use is
// asked of KDNPsnTreeUtil::InstanceNameInUse, its answer corrected by the
// renames planned so far. A name held by another child moves that child to a
// free temporary name ("<name>_RENAMED", with "_2", "_3", ... appended while
// that is in use as well). Made renames are undone when a later one fails.

#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "CATErrorMacros.h"
#include "CATIDOMDocument.h"
#include "CATIProduct.h"
#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNRepTreeRefreshDeferral.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNStringUtil.h"
#include "KDNSyncUtil.h"
#include "KDNTraceUtil.h"

namespace {

const char* const kSubPartsFn = "KDNSyncUtil::ProcessSynchronizeSubPartResponse";

// One structure relation of the reply with the names it carries.
struct SubPartRelation {
  KDNIPdmRelNode_var spIPdmRelNode;
  bool bIsPartToPart = false;
  bool bIsMultiQuantity = false;
  bool bHasNames = false;  // a structure relation with names to apply
  // Single quantity.
  CATUnicodeString usCurrentName, usOrigName;
  bool bOrigNameRead = false;
  // Multi-quantity: parallel lists.
  CATListValCATUnicodeString CurrentNames, OrigNames, MatrixIndices;
};

// One child of the root: its instance name, the path in front of it and
// whether the context-qualified name applies.
struct SubPartChild {
  CATIProduct_var spIProduct;
  CATUnicodeString usPrefix;  // the levels before the own name, ending with ":"
  CATUnicodeString usPath;    // usPrefix + own name
  CATUnicodeString usName;    // the instance name as read
  CATBoolean bComposed = FALSE;
  // A child the child matching leaves out (a node behaviour's own
  // product): it holds its name, but no relation stands for it.
  bool bMatchable = true;
};

// The children of the root with their names, looked up by name; renames
// keep the index current.
class SubPartNameTable {
 public:
  void Add(const SubPartChild& Child) {
    m_Children.push_back(Child);
    Index(static_cast<int>(m_Children.size()) - 1, true);
  }
  int Size() const { return static_cast<int>(m_Children.size()); }
  const SubPartChild& Child(int i) const { return m_Children[i]; }
  // Whether the child bears the name (its own, or its second when that
  // applies).
  bool Bears(int i, const CATUnicodeString& usName) const {
    const SubPartChild& C = m_Children[i];
    return C.usPath == usName || (C.bComposed && C.usName == usName);
  }
  // The first child (in list order) after iAfter that bears the name; -1
  // when none.
  int NextBearer(const CATUnicodeString& usName, int iAfter) const {
    const auto it = m_ByName.find(usName.GetUnits());
    if (it == m_ByName.end()) return -1;
    const auto pos = it->second.upper_bound(iAfter);
    return pos == it->second.end() ? -1 : *pos;
  }
  // The same among the children relations stand for.
  int NextMatchable(const CATUnicodeString& usName, int iAfter) const {
    int i = NextBearer(usName, iAfter);
    while (i >= 0 && !m_Children[i].bMatchable) i = NextBearer(usName, i);
    return i;
  }
  // The child that is that product; -1 when none.
  int IndexOf(const CATIProduct_var& spIProduct) const {
    for (int i = 0; i < Size(); i++)
      if (CATBaseUnknown_var::IsSameComponent(m_Children[i].spIProduct, spIProduct)) return i;
    return -1;
  }
  // Whether a child bearing the name is that product.
  bool Holds(const CATUnicodeString& usName, const CATIProduct_var& spIProduct) const {
    for (int i = NextBearer(usName, -1); i >= 0; i = NextBearer(usName, i))
      if (CATBaseUnknown_var::IsSameComponent(m_Children[i].spIProduct, spIProduct)) return true;
    return false;
  }
  // The names the child has after KDNPsnTreeUtil::SetInstanceName gave it
  // usNewName (the part after its last ":").
  void Rename(int i, const CATUnicodeString& usNewName) {
    Index(i, false);
    SubPartChild& C = m_Children[i];
    const CATUnicodeString usOwn = OwnPart(usNewName);
    C.usPath = C.usPrefix + usOwn;
    C.usName = C.bComposed ? usOwn : C.usPath;
    Index(i, true);
  }
  static CATUnicodeString OwnPart(const CATUnicodeString& usName) {
    const int iColon = usName.SearchSubString(":", 0, CATUnicodeString::CATSearchModeBackward);
    return iColon >= 0 ? usName.SubString(iColon + 1, usName.GetLengthInChar() - iColon - 1) : usName;
  }

 private:
  void Index(int i, bool bAdd) {
    const SubPartChild& C = m_Children[i];
    Key(C.usPath, i, bAdd);
    if (C.bComposed) Key(C.usName, i, bAdd);
  }
  void Key(const CATUnicodeString& usName, int i, bool bAdd) {
    if (bAdd) {
      m_ByName[usName.GetUnits()].insert(i);
      return;
    }
    const auto it = m_ByName.find(usName.GetUnits());
    if (it == m_ByName.end()) return;
    it->second.erase(i);
    if (it->second.empty()) m_ByName.erase(it);
  }
  std::vector<SubPartChild> m_Children;
  std::map<std::u16string, std::set<int>> m_ByName;
};

// What the reply asks for, in the order it is to be done.
struct SubPartPlan {
  struct Rename {
    int iChild;
    CATUnicodeString usOldName, usNewName;
  };
  struct Link {
    KDNIPdmRelNode_var spIPdmRelNode;
    int iChild;
  };
  struct OrigName {
    KDNIPdmNode_var spIPdmNode;
    CATUnicodeString usNewName;
  };
  std::vector<Rename> Renames;
  std::vector<Link> Links;
  std::vector<OrigName> OrigNames;
};

// The name a user reads for an object a relation joins: its CATIA part
// number, else its PDM key.
CATUnicodeString SubPartObjectName(const KDNIPdmObjNode_var& spIPdmObjNode) {
  const KDNIPdmNode_var spIPdmNode(spIPdmObjNode);
  if (!spIPdmNode) return CATUnicodeString();
  CATUnicodeString usName;
  const HRESULT hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usName, FALSE, FALSE);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) && usName.GetLengthInChar() > 0 ? usName : spIPdmNode->GetPdmKey();
}

// The number of entries of the relation's list entry ("{a}{b}"; none when it
// is missing or empty).
int SubPartListEntries(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usEntry) {
  CATUnicodeString usValue;
  HRESULT hr = spIPdmNode->GetKdnInfoAttr(usEntry, &usValue, FALSE, NULL, TRUE);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || usValue.Strip(CATUnicodeString::CATStripModeBoth, CATUnicodeChar(' ')).GetLengthInChar() == 0)
    return 0;
  CATListValCATUnicodeString Entries;
  hr = KDNStringUtil::ConvertKdnInfoListAttrString(usValue, &Entries);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) ? Entries.Size() : 0;
}

}  // namespace

void KDNSyncUtil::ReportUnreadableSubPartRelation(const KDNIPdmRelNode_var& spIPdmRelNode,
                                                  unsigned char bMultiQuantity) {
  const KDNIPdmNode_var spIPdmNode(spIPdmRelNode);
  if (!spIPdmNode) return;
  KDNIPdmObjNode_var spIPdmObjNodeOnLeft, spIPdmObjNodeOnRight;
  HRESULT hr = spIPdmRelNode->GetLeftObject(&spIPdmObjNodeOnLeft);
  KDNErrorUtil::ForgetError(hr);
  hr = spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnRight);
  KDNErrorUtil::ForgetError(hr);
  const CATUnicodeString usRelation = spIPdmNode->GetPdmKey();
  const CATUnicodeString usLeft = SubPartObjectName(spIPdmObjNodeOnLeft);
  const CATUnicodeString usRight = SubPartObjectName(spIPdmObjNodeOnRight);
  CATError* pMessage = nullptr;
  if (bMultiQuantity) {
    const CATUnicodeString usNamesEntry = KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr();
    const CATUnicodeString usIndicesEntry = KDNPdmSessionUtil::GetMatrixIndicesAttr();
    pMessage = KDNMessageUtil::MultiQuantityRelationUnreadable(
        usRelation, usLeft, usRight, SubPartListEntries(spIPdmNode, usNamesEntry), usNamesEntry,
        SubPartListEntries(spIPdmNode, usIndicesEntry), usIndicesEntry);
  } else {
    const CATUnicodeString usEntry = KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr();
    CATUnicodeString usValue;
    hr = spIPdmNode->GetKdnInfoAttr(usEntry, &usValue, FALSE, NULL, TRUE);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr)) return;
    pMessage = KDNMessageUtil::RelationInstanceNameMissing(usRelation, usLeft, usRight, usEntry);
  }
  hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(pMessage, TRUE);
  KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  KDNErrorUtil::ForgetError(hr);
}

namespace {

// Reads the relation's kind and names; skips what is no structure relation.
HRESULT SubPartReadRelation(const CATBaseUnknown_var& spEntry, unsigned char bUseBom, unsigned char bUseCadInstance,
                            SubPartRelation* pRelation) {
  KDN_DEBUG_SCOPE(kSubPartsFn);
  pRelation->spIPdmRelNode = spEntry;
  if (!pRelation->spIPdmRelNode) KDN_RETURN_OK;
  const KDNIPdmRelNode_var& spIPdmRelNode = pRelation->spIPdmRelNode;

  CATBoolean bIsCadStructure = FALSE, bIsPartToPart = FALSE;
  HRESULT hr = KDNPdmGraphUtil::IsCadStructureRelationNode(spIPdmRelNode, &bIsCadStructure, TRUE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    bIsCadStructure = FALSE;
  }
  hr = KDNPdmGraphUtil::IsPartToPartRelationNode(spIPdmRelNode, &bIsPartToPart);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    bIsPartToPart = FALSE;
  }
  pRelation->bIsPartToPart = bIsPartToPart != FALSE;
  const bool bIsStructure = (bIsCadStructure && (bUseCadInstance || bUseBom)) || (bIsPartToPart && bUseBom);
  if (!bIsStructure) KDN_RETURN_OK;

  unsigned char bIsMultiQuantity = FALSE;
  KDN_CHECK_HR(KDNInfoUtil::IsMultiQuantityRelation(spIPdmRelNode, &bIsMultiQuantity, NULL, NULL, NULL, NULL),
               "KDNInfoUtil::IsMultiQuantityRelation");
  pRelation->bIsMultiQuantity = bIsMultiQuantity != FALSE;
  const KDNIPdmNode_var spIPdmNode(spIPdmRelNode);
  KDN_CHECK_VAR(spIPdmNode);
  if (!bIsMultiQuantity) {
    hr = KDNInfoUtil::GetCatiaInstanceNameFromPdm(spIPdmNode, &pRelation->usCurrentName, TRUE,
                                                  KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr());
    if (FAILED(hr)) KDNSyncUtil::ReportUnreadableSubPartRelation(spIPdmRelNode, FALSE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaInstanceNameFromPdm");
    KDN_CHECK_HR(KDNInfoUtil::GetOrigCatiaInstanceNameFromPdm(spIPdmNode, &pRelation->usOrigName),
                 "KDNInfoUtil::GetOrigCatiaInstanceNameFromPdm");
    pRelation->bOrigNameRead = true;
    pRelation->bHasNames = pRelation->usCurrentName.GetLengthInChar() > 0;
  } else {
    hr = KDNInfoUtil::GetCatiaInstanceNameListFromPdm(spIPdmNode, &pRelation->CurrentNames);
    if (FAILED(hr)) KDNSyncUtil::ReportUnreadableSubPartRelation(spIPdmRelNode, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaInstanceNameListFromPdm");
    KDN_CHECK_HR(KDNInfoUtil::GetOrigCatiaInstanceNameListFromPdm(spIPdmNode, &pRelation->OrigNames),
                 "KDNInfoUtil::GetOrigCatiaInstanceNameListFromPdm");
    KDN_CHECK_HR(KDNInfoUtil::GetMatrixIndexListFromPdm(spIPdmNode, &pRelation->MatrixIndices),
                 "KDNInfoUtil::GetMatrixIndexListFromPdm");
    pRelation->bHasNames = pRelation->CurrentNames.Size() > 0;
  }
  if (!pRelation->bHasNames)
    KDN_TRACE_LINE(kSubPartsFn, " -> no instance name on '", KDNTraceUtil::GetNodeString(spIPdmRelNode),
                   "', skipped");
  KDN_RETURN_OK;
}

// One child with its names (read as the root sees it).
HRESULT SubPartReadChild(const CATIProduct_var& spIProductOnRoot, const CATBaseUnknown_var& spChild,
                         SubPartChild* pChild, bool* pbHasData) {
  KDN_DEBUG_SCOPE(kSubPartsFn);
  const CATIProduct_var spIProductOnChild(spChild);
  KDN_CHECK_VAR(spIProductOnChild);
  const KDNIPsnNode_var spIPsnNodeOnChild(spChild);
  *pbHasData = !!spIPsnNodeOnChild;
  if (!spIPsnNodeOnChild) KDN_RETURN_OK;
  pChild->spIProduct = spIProductOnChild;
  CATIProduct_var spIProductOnContext = spIProductOnRoot;
  // A failed read leaves the names it got; the child is compared with them.
  const HRESULT hr =
      spIPsnNodeOnChild->GetInstanceName(&pChild->usPath, &pChild->usName, &pChild->bComposed, &spIProductOnContext);
  KDNErrorUtil::ForgetError(hr);
  const int iColon = pChild->usPath.SearchSubString(":", 0, CATUnicodeString::CATSearchModeBackward);
  if (iColon >= 0) pChild->usPrefix = pChild->usPath.SubString(0, iColon + 1);
  KDN_RETURN_OK;
}

// The root's direct children (as the child matching lists them) with their
// names, read once; then the products of node behaviours among the root's
// own children, which hold names the renames must not take.
HRESULT SubPartReadChildren(const CATIProduct_var& spIProductOnRoot, SubPartNameTable* pTable) {
  KDN_DEBUG_SCOPE(kSubPartsFn);
  const KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRoot);
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  CATListValCATBaseUnknown_var Children, OwnChildren;
  KDN_CHECK_HR(spIPsnNodeOnRoot->GetDirectChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                                   KDN_CONTEXT_PROCESS_DEFAULT),
               "spIPsnNodeOnRoot->GetDirectChildren");
  for (int i = 1; i <= Children.Size(); i++) {
    SubPartChild Child;
    bool bHasData = false;
    KDN_CHECK_HR(SubPartReadChild(spIProductOnRoot, Children[i], &Child, &bHasData), "SubPartReadChild");
    if (bHasData) pTable->Add(Child);
  }
  KDN_CHECK_HR(spIPsnNodeOnRoot->GetDirectChildren(&OwnChildren, FALSE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                                   KDN_CONTEXT_PROCESS_DEFAULT),
               "spIPsnNodeOnRoot->GetDirectChildren");
  for (int i = 1; i <= OwnChildren.Size(); i++) {
    SubPartChild Child;
    bool bHasData = false;
    KDN_CHECK_HR(SubPartReadChild(spIProductOnRoot, OwnChildren[i], &Child, &bHasData), "SubPartReadChild");
    if (!bHasData || pTable->Holds(Child.usPath, Child.spIProduct)) continue;
    Child.bMatchable = false;
    pTable->Add(Child);
  }
  KDN_RETURN_OK;
}

class SubPartPlanner {
 public:
  SubPartPlanner(const CATIProduct_var& spIProductOnRoot, std::vector<SubPartRelation>& Relations,
                 SubPartNameTable& Table, SubPartPlan& Plan)
      : m_spIProductOnRoot(spIProductOnRoot), m_Relations(Relations), m_Table(Table), m_Plan(Plan) {}

  // The steps of relation r, as if the renames before it had been made.
  HRESULT PlanRelation(size_t r) {
    KDN_DEBUG_SCOPE(kSubPartsFn);
    SubPartRelation& R = m_Relations[r];
    int iChild = -1;
    int k = 0;
    while ((iChild = NextMatch(R, iChild, &k)) >= 0) {
      if (!R.bIsMultiQuantity) {
        if (R.usOrigName == R.usCurrentName) {
          AddLink(R, iChild);
          continue;
        }
        KDN_CHECK_HR(MoveTo(r, R, iChild, R.usCurrentName, NULL), "RenameInstance");
        continue;
      }
      KDN_CHECK_ASSERT(k <= R.CurrentNames.Size());
      CATUnicodeString usWanted = R.CurrentNames[k];
      if (usWanted.GetLengthInChar() == 0) {
        KDN_CHECK_ASSERT(k <= R.MatrixIndices.Size());
        usWanted = CATUnicodeString("#") + R.MatrixIndices[k];
      }
      if (m_Table.Bears(iChild, usWanted)) {
        AddLink(R, iChild);
        continue;
      }
      KDN_CHECK_HR(MoveTo(r, R, iChild, usWanted, &R.OrigNames), "RenameInstance");
    }
    KDN_RETURN_OK;
  }

 private:
  // The next child after iAfter that bears R's original name (or one of its
  // original names: the first in list order, its position in *pk).
  int NextMatch(const SubPartRelation& R, int iAfter, int* pk) const {
    if (!R.bIsMultiQuantity) return m_Table.NextMatchable(R.usOrigName, iAfter);
    int iBest = -1;
    for (int k = 1; k <= R.OrigNames.Size(); k++) {
      const int i = m_Table.NextMatchable(R.OrigNames[k], iAfter);
      if (i >= 0 && (iBest < 0 || i < iBest)) iBest = i;
    }
    if (iBest < 0) return -1;
    for (int k = 1; k <= R.OrigNames.Size(); k++) {
      if (m_Table.Bears(iBest, R.OrigNames[k])) {
        *pk = k;
        break;
      }
    }
    return iBest;
  }

  void AddLink(const SubPartRelation& R, int iChild) { m_Plan.Links.push_back({R.spIPdmRelNode, iChild}); }

  void AddRename(int iChild, const CATUnicodeString& usNewName) {
    m_Plan.Renames.push_back({iChild, m_Table.Child(iChild).usName, usNewName});
    m_Table.Rename(iChild, usNewName);
    m_Renamed.insert(iChild);
  }

  // The child other than iExcept that bears the name once the renames
  // planned so far are made (-1 when none): the one InstanceNameInUse finds
  // among the root's children now, unless the plan has renamed it, else one
  // the plan has given the name.
  HRESULT HolderOf(const CATUnicodeString& usName, int iExcept, int* piHolder) {
    KDN_DEBUG_SCOPE(kSubPartsFn);
    *piHolder = -1;
    unsigned char bInUse = FALSE;
    CATIProduct_var spIProductOnHolder;
    KDN_CHECK_HR(KDNPsnTreeUtil::InstanceNameInUse(m_spIProductOnRoot, usName, &bInUse, &spIProductOnHolder, TRUE,
                                                   TRUE),
                 "KDNPsnTreeUtil::InstanceNameInUse");
    if (bInUse && !!spIProductOnHolder) {
      int iHolder = m_Table.IndexOf(spIProductOnHolder);
      if (iHolder < 0) {
        // A child no relation stands for: it keeps its name unless moved.
        SubPartChild Holder;
        bool bHasData = false;
        KDN_CHECK_HR(SubPartReadChild(m_spIProductOnRoot, spIProductOnHolder, &Holder, &bHasData), "SubPartReadChild");
        if (!bHasData) {
          Holder.spIProduct = spIProductOnHolder;
          Holder.usPath = Holder.usName = usName;
        }
        Holder.bMatchable = false;
        m_Table.Add(Holder);
        iHolder = m_Table.Size() - 1;
      }
      if (iHolder != iExcept && !m_Renamed.count(iHolder)) {
        *piHolder = iHolder;
        KDN_RETURN_OK;
      }
    }
    for (int i = m_Table.NextBearer(usName, -1); i >= 0; i = m_Table.NextBearer(usName, i)) {
      if (i == iExcept || !m_Renamed.count(i)) continue;
      *piHolder = i;
      break;
    }
    KDN_RETURN_OK;
  }

  // A name no child bears: "<name>_RENAMED", then "<name>_RENAMED_2", ...
  HRESULT FreeTemporaryName(const CATUnicodeString& usWantedName, CATUnicodeString* pusName) {
    KDN_DEBUG_SCOPE(kSubPartsFn);
    const CATUnicodeString usBase = SubPartNameTable::OwnPart(usWantedName) + "_RENAMED";
    *pusName = usBase;
    for (int n = 2;; n++) {
      int iHolder = -1;
      KDN_CHECK_HR(HolderOf(*pusName, -1, &iHolder), "HolderOf");
      if (iHolder < 0) break;
      CATUnicodeString usCounter;
      usCounter.BuildFromNum(n);
      *pusName = usBase + "_" + usCounter;
    }
    KDN_RETURN_OK;
  }

  // Gives child iChild the wanted name; a child that bears it goes to a free
  // temporary name first (linked with R, as the server's answer for it may
  // come later). pOrigNames: the multi-quantity relation's local original
  // names, where the temporary name replaces the wanted one.
  HRESULT MoveTo(size_t r, SubPartRelation& R, int iChild, const CATUnicodeString& usWanted,
                 CATListValCATUnicodeString* pOrigNames) {
    KDN_DEBUG_SCOPE(kSubPartsFn);
    KDN_CHECK_ASSERT(SubPartNameTable::OwnPart(usWanted).GetLengthInChar() > 0);
    for (;;) {
      int iHolder = -1;
      KDN_CHECK_HR(HolderOf(usWanted, iChild, &iHolder), "HolderOf");
      if (iHolder < 0) break;
      CATUnicodeString usTemporary;
      KDN_CHECK_HR(FreeTemporaryName(usWanted, &usTemporary), "FreeTemporaryName");
      KDN_TRACE_LINE(kSubPartsFn, " -> '", usWanted, "' is in use: '", m_Table.Child(iHolder).usName, "' -> '",
                     usTemporary, "'");
      AddRename(iHolder, usTemporary);
      AddLink(R, iHolder);
      if (pOrigNames) {
        const int iPos = pOrigNames->Locate(usWanted);
        if (iPos > 0) (*pOrigNames)[iPos] = usTemporary;
      } else {
        KDN_CHECK_HR(HandOverOrigName(r, usWanted, usTemporary), "HandOverOrigName");
      }
    }
    AddRename(iChild, usWanted);
    AddLink(R, iChild);
    KDN_RETURN_OK;
  }

  // The first structure relation after r whose original name is the name
  // taken away now finds that child under its temporary name. (Looking only
  // at part-to-part relations would leave a swap of two names in a
  // CAD-instance session half done: the second relation would find the child
  // just renamed and rename it back.)
  HRESULT HandOverOrigName(size_t r, const CATUnicodeString& usWanted, const CATUnicodeString& usTemporary) {
    KDN_DEBUG_SCOPE(kSubPartsFn);
    for (size_t s = r + 1; s < m_Relations.size(); s++) {
      SubPartRelation& S = m_Relations[s];
      if (!S.spIPdmRelNode || (!S.bIsPartToPart && !S.bHasNames)) continue;
      if (S.bIsMultiQuantity) {
        const int iPos = S.OrigNames.Locate(usWanted);
        if (iPos <= 0) continue;
        KDN_TRACE_LINE(kSubPartsFn, " -> Correct relation found to be renamed.");
        S.OrigNames[iPos] = usTemporary;
        break;
      }
      if (!S.bOrigNameRead) {
        const KDNIPdmNode_var spIPdmNode(S.spIPdmRelNode);
        KDN_CHECK_VAR(spIPdmNode);
        KDN_CHECK_HR(KDNInfoUtil::GetOrigCatiaInstanceNameFromPdm(spIPdmNode, &S.usOrigName),
                     "KDNInfoUtil::GetOrigCatiaInstanceNameFromPdm");
        S.bOrigNameRead = true;
      }
      if (S.usOrigName != usWanted) continue;
      KDN_TRACE_LINE(kSubPartsFn, " -> Correct relation found to be renamed.");
      m_Plan.OrigNames.push_back({KDNIPdmNode_var(S.spIPdmRelNode), usTemporary});
      S.usOrigName = usTemporary;
      break;
    }
    KDN_RETURN_OK;
  }

  CATIProduct_var m_spIProductOnRoot;
  std::vector<SubPartRelation>& m_Relations;
  SubPartNameTable& m_Table;
  SubPartPlan& m_Plan;
  std::set<int> m_Renamed;  // the children the plan renames
};

// One rename; a thrown failure is returned.
HRESULT SubPartSetName(const CATUnicodeString& usName, CATIProduct_var spIProduct) {
  HRESULT hr = S_OK;
  CATTry { hr = KDNPsnTreeUtil::SetInstanceName(usName, &spIProduct); }
  CATCatch(CATError, pError) { hr = CATError::GetReturn(2, pError); }
  CATEndTry;
  return hr;
}

// Makes the renames in order; when one fails, those made are undone (last
// first) and the failure is returned.
HRESULT SubPartRename(const SubPartNameTable& Table, const SubPartPlan& Plan) {
  KDN_DEBUG_SCOPE(kSubPartsFn);
  for (size_t i = 0; i < Plan.Renames.size(); i++) {
    const SubPartPlan::Rename& Step = Plan.Renames[i];
    const HRESULT hr = SubPartSetName(Step.usNewName, Table.Child(Step.iChild).spIProduct);
    if (SUCCEEDED(hr)) continue;
    KDN_TRACE_LINE(kSubPartsFn, " -> renaming '", Step.usOldName, "' to '", Step.usNewName,
                   "' failed, undoing the renames made");
    for (size_t j = i; j-- > 0;) {
      const SubPartPlan::Rename& Done = Plan.Renames[j];
      const HRESULT hrUndo = SubPartSetName(Done.usOldName, Table.Child(Done.iChild).spIProduct);
      if (FAILED(hrUndo)) KDN_CHECK_HR_TRACE(hrUndo, "KDNPsnTreeUtil::SetInstanceName");
    }
    return KDNErrorUtil::HResultFailedReturn(hr, "KDNPsnTreeUtil::SetInstanceName", __FILE__, __LINE__);
  }
  KDN_RETURN_OK;
}

// The links of vanished children of a non-BOM root go. The comparison also
// reports a child that is still there but whose relation no longer fits it
// (its part number changed, its part is not in PDM) as missing, and then as
// additional too: that child has not vanished, and it keeps the link to its
// relation, which the next update names to replace it. Only a relation the
// PDM graph loses takes such a link with it.
HRESULT SubPartRemoveVanishedLinks(const CATIProduct_var& spIProductOnRoot) {
  KDN_DEBUG_SCOPE(kSubPartsFn);
  if (!KDNPdmSessionUtil::UseCadInstance() || KDNPdmSessionUtil::UseSeparateRelationsForInstances("")) KDN_RETURN_OK;
  const KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRoot);
  if (!spIPsnNodeOnRoot) KDN_RETURN_OK;
  KDNBomType BomType = KDN_BOM_TYPE_BOM;
  KDN_CHECK_HR(spIPsnNodeOnRoot->GetPdmBomInfo(&BomType, TRUE, KDN_CONTEXT_PROCESS_DEFAULT),
               "spIPsnNodeOnRoot->GetPdmBomInfo");
  if (BomType != KDN_BOM_TYPE_NONBOM) KDN_RETURN_OK;
  CATListValCATUnicodeString Additional, Missing;
  KDN_CHECK_HR(spIPsnNodeOnRoot->CheckCurrentChildInstanceInfoLists(&Additional, &Missing, FALSE, NULL),
               "spIPsnNodeOnRoot->CheckCurrentChildInstanceInfoLists");
  std::unordered_set<CATUnicodeString> Present;
  for (int i = 1; i <= Additional.Size(); i++) Present.insert(Additional[i]);
  for (int i = 1; i <= Missing.Size(); i++) {
    if (Present.count(Missing[i])) {
      KDN_TRACE_LINE(kSubPartsFn, " -> child instance '", Missing[i], "' is still there, its link stays");
      continue;
    }
    KDN_TRACE_LINE(kSubPartsFn, " -> child instance '", Missing[i], "' is gone, removing its link");
    KDN_CHECK_HR(g_KDNLoadManager.RemoveInstanceInfoToRelLink(Missing[i], FALSE),
                 "g_KDNLoadManager.RemoveInstanceInfoToRelLink");
  }
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNSyncUtil::ProcessSynchronizeSubPartResponse(const CATIProduct_var& spIProductOnRoot,
                                                       const CATIDOMDocument_var& spIDOMDocument,
                                                       CATListValCATBaseUnknown_var* pPdmObjNodes,
                                                       CATListValCATBaseUnknown_var* pPdmRelNodes) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::ProcessSynchronizeSubPartResponse");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);

  CATListValCATBaseUnknown_var ObjNodes, RelNodes;
  KDN_CHECK_HR(spIPdmNodeCont->UpdatePdmGraph(spIDOMDocument, &ObjNodes, &RelNodes, "function", FALSE, TRUE),
               "spIPdmNodeCont->UpdatePdmGraph");
  if (pPdmObjNodes) pPdmObjNodes->Append(ObjNodes);
  if (pPdmRelNodes) pPdmRelNodes->Append(RelNodes);
  KDN_CHECK_HR(ApplySynchronizeSubPartRelations(spIProductOnRoot, RelNodes),
               "KDNSyncUtil::ApplySynchronizeSubPartRelations");
  KDN_RETURN_OK;
}

HRESULT KDNSyncUtil::ApplySynchronizeSubPartRelations(const CATIProduct_var& spIProductOnRoot,
                                                      const CATListValCATBaseUnknown_var& RelNodes) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::ApplySynchronizeSubPartRelations");
  const unsigned char bUseBom = KDNPdmSessionUtil::UseBomPartStructure();
  const unsigned char bUseCadInstance = KDNPdmSessionUtil::UseCadInstance();
  if (!bUseBom && !bUseCadInstance) {
    KDN_TRACE_LINE(kSubPartsFn, " -> neither BOM part structure nor CAD instances, returning");
    KDN_RETURN_OK;
  }

  std::vector<SubPartRelation> Relations(static_cast<size_t>(RelNodes.Size()));
  bool bAnyNames = false;
  for (int r = 1; r <= RelNodes.Size(); r++) {
    KDN_CHECK_HR(SubPartReadRelation(RelNodes[r], bUseBom, bUseCadInstance, &Relations[r - 1]),
                 "SubPartReadRelation");
    bAnyNames = bAnyNames || Relations[r - 1].bHasNames;
  }

  SubPartNameTable Table;
  SubPartPlan Plan;
  if (bAnyNames) {
    KDN_CHECK_HR(SubPartReadChildren(spIProductOnRoot, &Table), "SubPartReadChildren");
    SubPartPlanner Planner(spIProductOnRoot, Relations, Table, Plan);
    for (size_t r = 0; r < Relations.size(); r++) {
      if (!Relations[r].bHasNames) continue;
      KDN_CHECK_HR(Planner.PlanRelation(r), "PlanRelation");
    }
  }

  KDN_CHECK_HR(SubPartRename(Table, Plan), "SubPartRename");
  for (size_t i = 0; i < Plan.OrigNames.size(); i++) {
    KDNIPdmNode_var spIPdmNode = Plan.OrigNames[i].spIPdmNode;
    KDN_CHECK_HR(KDNInfoUtil::SetOrigCatiaInstanceNameFromPdm(spIPdmNode, Plan.OrigNames[i].usNewName),
                 "KDNInfoUtil::SetOrigCatiaInstanceNameFromPdm");
  }
  for (size_t i = 0; i < Plan.Links.size(); i++) {
    KDN_CHECK_HR(g_KDNLoadManager.AddStructurePdmRelation(Plan.Links[i].spIPdmRelNode,
                                                          Table.Child(Plan.Links[i].iChild).spIProduct),
                 "g_KDNLoadManager.AddStructurePdmRelation");
  }

  KDN_CHECK_HR(SubPartRemoveVanishedLinks(spIProductOnRoot), "SubPartRemoveVanishedLinks");
  // Inside the synchronise-part walk the windows are refreshed once, when
  // the walk ends.
  KDN_CHECK_HR(KDNRepTreeRefreshDeferral::RefreshOrDefer(), "KDNRepTreeRefreshDeferral::RefreshOrDefer");
  KDN_RETURN_OK;
}
