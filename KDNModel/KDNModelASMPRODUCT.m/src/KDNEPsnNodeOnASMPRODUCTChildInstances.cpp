// Child-instance change detection of the product node data: the info strings
// of a product's current child instances ("parent part number/instance path"),
// the snapshot of them kept in the load registry, the comparison of the two
// (additional, missing and moved child instances), the surplus instances, the
// original instance name and the child-position index XML.
//
// What the comparison reports becomes PDM relations to create (additional)
// and to remove (missing) in the next part synchronisation or update. A read
// whose failure would make it report something that did not happen (a child
// that cannot be read, an archive-root question that fails, a saved list that
// cannot be read, an ignore flag that cannot be read) therefore fails the
// comparison for the product instead of being passed over; reads whose
// fallback reports nothing (a part number or a relation that cannot be had)
// stay tolerated. The snapshot fails for the same reads, so that no product
// keeps a partial snapshot that would later make its children "additional".

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNEPsnNodeOnASMPRODUCT.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"


namespace {

// Whether the set (a string table whose keys count) holds the string.
bool KDNChgSetHas(const CATHashTabKDNHashTableStringValue& iSet, const CATUnicodeString& usKey) {
  KDNHashTableValue* pFound = nullptr;
  const bool bFound = SUCCEEDED(KDNHashTableUtil::Find(usKey, &iSet, &pFound, 0)) && pFound;
  CATError::CATCleanLastError();
  return bFound;
}

// Adds the string to the set (key and value alike); an existing key stays.
HRESULT KDNChgSetAdd(CATHashTabKDNHashTableStringValue& ioSet, const CATUnicodeString& usKey) {
  if (KDNChgSetHas(ioSet, usKey)) return S_OK;
  KDNHashTableStringValue* pValue = new KDNHashTableStringValue(usKey, usKey);
  const HRESULT hr = KDNHashTableUtil::Insert(pValue, &ioSet, 1, 0);
  if (FAILED(hr)) delete pValue;
  return hr;
}

// Empties a call-local table, deleting its values; a failure is only traced.
void KDNChgEmpty(CATHashTabKDNHashTableValue& ioTable) {
  KDN_CHECK_HR_TRACE(KDNHashTableUtil::RemoveAll(&ioTable, 1), "KDNHashTableUtil::RemoveAll");
}

// A call-local string set with the given number of buckets, emptied (values
// deleted) when the call ends.
class KDNChgStringSet {
 public:
  explicit KDNChgStringSet(int iBuckets)
      : m_Table(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, iBuckets) {}
  ~KDNChgStringSet() { KDNChgEmpty(m_Table); }
  KDNChgStringSet(const KDNChgStringSet&) = delete;
  KDNChgStringSet& operator=(const KDNChgStringSet&) = delete;
  CATHashTabKDNHashTableStringValue m_Table;
};

// A call-local table of objects by string, emptied (values deleted) when the
// call ends.
class KDNChgObjectTable {
 public:
  explicit KDNChgObjectTable(int iBuckets)
      : m_Table(KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare, iBuckets) {}
  ~KDNChgObjectTable() { KDNChgEmpty(m_Table); }
  KDNChgObjectTable(const KDNChgObjectTable&) = delete;
  KDNChgObjectTable& operator=(const KDNChgObjectTable&) = delete;
  CATHashTabKDNHashTableCatBaseUnknownValue m_Table;
};

}  // namespace

// ---- info strings of the current child instances -------------------------------------------------

HRESULT KDNEPsnNodeOnASMPRODUCT::GetCurrentDirectChildInstanceInfoStrings(
    CATBoolean bBom, CATListValCATUnicodeString* pDirectChildInstanceInfoStrings,
    CATListValCATBaseUnknown_var* pDirectInstanceChildNodes, CATListValCATBaseUnknown_var* pDirectReferenceChildNodes,
    KDNContextProcess iContextProcess) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetCurrentDirectChildInstanceInfoStrings");
  KDN_CHECK_ASSERT(pDirectChildInstanceInfoStrings != NULL);
  pDirectChildInstanceInfoStrings->RemoveAll();
  if (pDirectInstanceChildNodes) pDirectInstanceChildNodes->RemoveAll();
  if (pDirectReferenceChildNodes) pDirectReferenceChildNodes->RemoveAll();

  // The children of a structure-archive root are never compared. A product
  // whose archive-root question fails is no root: its children are not
  // known, so its strings cannot be given (the walk below would answer "no
  // children", and every saved child would be taken as deleted).
  CATBoolean bIsRvqArchiveRoot = FALSE;
  KDN_CHECK_HR(IsRvqArchiveRoot(&bIsRvqArchiveRoot, NULL), "IsRvqArchiveRoot");

  const KDNBomType WantedBomType = bBom ? KDN_BOM_TYPE_BOM : KDN_BOM_TYPE_NONBOM;
  CATListValCATBaseUnknown_var DirectChildNodes;
  KDN_CHECK_HR(GetDirectChildren(&DirectChildNodes, TRUE, TRUE, WantedBomType, FALSE, FALSE, TRUE, iContextProcess),
               "GetDirectChildren");

  for (int i = 1; i <= DirectChildNodes.Size(); i++) {
    CATIProduct_var spIProductOnChildNode(DirectChildNodes[i]);
    KDN_CHECK_VAR(spIProductOnChildNode);
    CATUnicodeString usParentPartNumber, usInstancePath, usInstanceName;
    unsigned char bIsEmbeddedInstance = 0;
    HRESULT hr = KDNPsnTreeUtil::GetInstanceAttributes(spIProductOnChildNode, &usParentPartNumber, &usInstancePath,
                                                       &usInstanceName, &bIsEmbeddedInstance);
    if (FAILED(hr)) {
      // A child that cannot be read is neither present nor gone: the
      // product's strings cannot be given.
      CATError* pError = CATError::CATGetLastError(hr);
      KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetCurrentDirectChildInstanceInfoStrings -> ",
                     "could not process child node ", i, ":");
      KDN_TRACE_LINE(pError ? pError->GetNLSMessage() : CATUnicodeString("(no error)"));
      if (pError) KDN_RETURN_ERROR(pError);
      KDN_CHECK_HR(hr, "KDNPsnTreeUtil::GetInstanceAttributes");
    }
    CATUnicodeString usInstanceInfo = usParentPartNumber + "/" + usInstancePath;
    if (bIsEmbeddedInstance) {
      // A structure saved with plain instance names still matches them.
      KDNIPdmRelNode_var spIPdmRelNode;
      hr = g_KDNLoadManager.GetPdmRelationForInstance(usInstanceInfo, &spIPdmRelNode);
      KDNErrorUtil::ForgetError(hr);
      if (!spIPdmRelNode) {
        const CATUnicodeString usLegacyInstanceInfo = usParentPartNumber + "/" + usInstanceName;
        hr = g_KDNLoadManager.GetPdmRelationForInstance(usLegacyInstanceInfo, &spIPdmRelNode);
        KDNErrorUtil::ForgetError(hr);
        if (!!spIPdmRelNode) usInstanceInfo = usLegacyInstanceInfo;
      }
    }
    // The saved snapshot joins the strings with "|": a string holding it
    // would be read back as two children. The user is told which instance
    // it is; nothing of this product is compared or saved.
    if (usInstanceInfo.SearchSubString("|") >= 0) {
      KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetCurrentDirectChildInstanceInfoStrings -> '", usInstanceInfo,
                     "' holds the list separator '|'");
      KDN_RETURN_ERROR(KDNMessageUtil::ValueContainsSeparatorError(usInstanceInfo, "|"));
    }
    pDirectChildInstanceInfoStrings->Append(usInstanceInfo);
    if (pDirectInstanceChildNodes) pDirectInstanceChildNodes->Append(DirectChildNodes[i]);
  }
  if (pDirectInstanceChildNodes)
    KDN_CHECK_ASSERT(pDirectInstanceChildNodes->Size() == pDirectChildInstanceInfoStrings->Size());

  if (pDirectReferenceChildNodes)
    KDN_CHECK_HR(GetDirectReferenceChildNodes(pDirectReferenceChildNodes, WantedBomType, NULL, TRUE, iContextProcess,
                                              FALSE),
                 "GetDirectReferenceChildNodes");
  KDN_RETURN_OK;
}

// ---- comparison with the saved strings ---------------------------------------------------------

HRESULT KDNEPsnNodeOnASMPRODUCT::CheckCurrentChildInstanceInfoLists(CATListValCATUnicodeString* pAdditionalPsnNodes,
                                                                     CATListValCATUnicodeString* pMissingPsnNodes,
                                                                     CATBoolean bBom,
                                                                     CATListValCATBaseUnknown_var* pTrafoChangedPsnNodes) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::CheckCurrentChildInstanceInfoLists");
  KDN_CHECK_ASSERT(pAdditionalPsnNodes != NULL);
  KDN_CHECK_ASSERT(pMissingPsnNodes != NULL);
  pAdditionalPsnNodes->RemoveAll();
  pMissingPsnNodes->RemoveAll();

  CATUnicodeString usPsnNodeType;
  KDN_CHECK_HR(GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL), "GetPsnNodeType");
  if (usPsnNodeType != usCATPRODUCT) KDN_RETURN_OK;

  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  const CATUnicodeString usPartNumber = spIProductOnThis->GetPartNumber();
  if (usPartNumber.IsNull()) KDN_RETURN_OK;

  // A saved list that cannot be read would make every current child
  // "additional" (its relation created again); a part number without saved
  // infos gives an empty list and is no failure.
  CATListValCATUnicodeString SavedChildInstanceInfoStrings;
  KDN_CHECK_HR(g_KDNLoadManager.GetChildInstanceInfosAtLoad(usPartNumber, &SavedChildInstanceInfoStrings, bBom, NULL),
               "g_KDNLoadManager.GetChildInstanceInfosAtLoad");

  CATListValCATUnicodeString CurrentChildInstanceInfoStrings;
  CATListValCATBaseUnknown_var CurrentDirectChildNodes;
  KDN_CHECK_HR(GetCurrentDirectChildInstanceInfoStrings(bBom, &CurrentChildInstanceInfoStrings,
                                                        &CurrentDirectChildNodes, NULL, KDN_CONTEXT_PROCESS_DEFAULT),
               "GetCurrentDirectChildInstanceInfoStrings");

  // BOM children inside a non-BOM structure take part behind the non-BOM ones.
  if (!bBom && KDNPdmSessionUtil::UseBomPartStructure() && KDNPdmSessionUtil::AllowBomInNonBomStructure()) {
    CATListValCATUnicodeString SavedBomStrings, CurrentBomStrings;
    CATListValCATBaseUnknown_var CurrentBomChildNodes;
    KDN_CHECK_HR(g_KDNLoadManager.GetChildInstanceInfosAtLoad(usPartNumber, &SavedBomStrings, TRUE, NULL),
                 "g_KDNLoadManager.GetChildInstanceInfosAtLoad");
    KDN_CHECK_HR(GetCurrentDirectChildInstanceInfoStrings(TRUE, &CurrentBomStrings, &CurrentBomChildNodes, NULL,
                                                          KDN_CONTEXT_PROCESS_DEFAULT),
                 "GetCurrentDirectChildInstanceInfoStrings");
    if (SavedBomStrings.Size() > 0 || (CurrentBomStrings.Size() > 0 && CurrentBomChildNodes.Size() > 0)) {
      SavedChildInstanceInfoStrings.Append(SavedBomStrings);
      CurrentChildInstanceInfoStrings.Append(CurrentBomStrings);
      CurrentDirectChildNodes.Append(CurrentBomChildNodes);
    }
  }

  KDN_CHECK_HR(CompareChildInstanceInfoStrings(CurrentChildInstanceInfoStrings, CurrentDirectChildNodes,
                                               SavedChildInstanceInfoStrings, pAdditionalPsnNodes, pMissingPsnNodes,
                                               pTrafoChangedPsnNodes),
               "CompareChildInstanceInfoStrings");
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::CompareChildInstanceInfoStrings(
    const CATListValCATUnicodeString& CurrentChildInstanceInfoStrings,
    const CATListValCATBaseUnknown_var& CurrentDirectChildNodes,
    const CATListValCATUnicodeString& SavedChildInstanceInfoStrings, CATListValCATUnicodeString* pAdditionalPsnNodes,
    CATListValCATUnicodeString* pMissingPsnNodes, CATListValCATBaseUnknown_var* pTrafoChangedPsnNodes) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::CompareChildInstanceInfoStrings");
  KDN_CHECK_ASSERT(pAdditionalPsnNodes != NULL);
  KDN_CHECK_ASSERT(pMissingPsnNodes != NULL);
  pAdditionalPsnNodes->RemoveAll();
  pMissingPsnNodes->RemoveAll();
  KDN_CHECK_ASSERT(CurrentChildInstanceInfoStrings.Size() == CurrentDirectChildNodes.Size());

  // The call-local tables: each current string with its child (of several
  // children with one string the last stays), and the saved, additional and
  // missing strings as sets.
  KDNChgObjectTable Children(1000);
  for (int i = 1; i <= CurrentChildInstanceInfoStrings.Size(); i++) {
    KDNHashTableCatBaseUnknownValue* pValue =
        new KDNHashTableCatBaseUnknownValue(CurrentChildInstanceInfoStrings[i], CurrentDirectChildNodes[i]);
    const HRESULT hr = KDNHashTableUtil::Insert(pValue, &Children.m_Table, 1, 0);
    if (FAILED(hr)) delete pValue;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDNChgStringSet Saved(1000), Additional(1000), Missing(1000);
  for (int i = 1; i <= SavedChildInstanceInfoStrings.Size(); i++)
    KDN_CHECK_HR(KDNChgSetAdd(Saved.m_Table, SavedChildInstanceInfoStrings[i]), "KDNHashTableUtil::Insert");

  const unsigned char bUseMultishape = KDNPdmSessionUtil::UseMultishape();
  // A new instance of a multishape node is reported to the user; the lists
  // stay as they are.
  auto MultishapeCheck = [&](const CATBaseUnknown_var& spChild) -> HRESULT {
    KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::CompareChildInstanceInfoStrings");
    if (!bUseMultishape) KDN_RETURN_OK;
    KDNIPsnNode_var spIPsnNodeOnCurrentChildNode(spChild);
    KDN_CHECK_VAR(spIPsnNodeOnCurrentChildNode);
    if (!spIPsnNodeOnCurrentChildNode->IsMultishapeNode(CATUnicodeString())) KDN_RETURN_OK;
    KDN_CHECK_HR(KDNGlobVarsUtil::AddMessageToInfoListDialog(
                     KDNMessageUtil::NewInstanceOfMultishapeNotSupported(CATIProduct_var(spChild)), TRUE),
                 "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    KDN_RETURN_OK;
  };

  // First pass: the current children.
  for (int i = 1; i <= CurrentChildInstanceInfoStrings.Size(); i++) {
    const CATUnicodeString& usInfo = CurrentChildInstanceInfoStrings[i];
    const CATBaseUnknown_var& spChild = CurrentDirectChildNodes[i];
    if (!KDNChgSetHas(Saved.m_Table, usInfo)) {
      if (KDNChgSetHas(Additional.m_Table, usInfo)) continue;
      KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::CompareChildInstanceInfoStrings -> ", "additional: '", usInfo, "'");
      KDN_CHECK_HR(KDNChgSetAdd(Additional.m_Table, usInfo), "KDNHashTableUtil::Insert");
      pAdditionalPsnNodes->Append(usInfo);
      KDN_CHECK_HR(MultishapeCheck(spChild), "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      continue;
    }

    KDNILinkToKdn_var spILinkToKdnOnCurrentChildNode(spChild);
    KDN_CHECK_VAR(spILinkToKdnOnCurrentChildNode);
    CATIProduct_var spIProductOnCurrentChildNode(spChild);
    KDN_CHECK_VAR(spIProductOnCurrentChildNode);

    // An ignore flag that cannot be read would send the child as changed.
    unsigned char bIgnoreAtUpdate = 0;
    KDN_CHECK_HR(g_KDNLoadManager.GetIgnoreAtUpdateInst(spIProductOnCurrentChildNode, &bIgnoreAtUpdate),
                 "g_KDNLoadManager.GetIgnoreAtUpdateInst");
    if (bIgnoreAtUpdate) {
      KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::CompareChildInstanceInfoStrings -> Ignoring child node ",
                     KDNTraceUtil::GetNodeString(spIProductOnCurrentChildNode));
      continue;
    }

    CATBoolean bExist = FALSE;
    KDNIPdmRelNode_var spIPdmRelNode;
    KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
    KDN_CHECK_HR(spILinkToKdnOnCurrentChildNode->CorrespondingPdmNodesExist(&bExist, &spIPdmRelNode,
                                                                             &spIPdmObjNodeOnPart, &spIPdmObjNodeOnFile),
                 "spILinkToKdnOnCurrentChildNode->CorrespondingPdmNodesExist");
    KDN_TRACE("spIProductOnCurrentChildNode:[", KDNTraceUtil::GetNodeString(spIProductOnCurrentChildNode),
              "], spIPdmObjNodeOnFile:[", KDNTraceUtil::GetNodeString(spIPdmObjNodeOnFile),
              "], CurrentChildInstanceInfoStrings[i]:'", usInfo, "'");

    if (!spIPdmObjNodeOnPart || !spIPdmRelNode) {
      if (!spIPdmObjNodeOnPart)
        KDN_TRACE("Instance name found, but no PDM object node -> ",
                  "probably different part number -> adding to both additional and missing nodes");
      pAdditionalPsnNodes->Append(usInfo);
      pMissingPsnNodes->Append(usInfo);
      KDN_CHECK_HR(MultishapeCheck(spChild), "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      continue;
    }

    unsigned char bInstanceNameDefined = 0;
    KDN_CHECK_HR(KDNInfoUtil::CatiaInstanceNameFromPdmIsDefined(KDNIPdmNode_var(spIPdmRelNode), &bInstanceNameDefined),
                 "KDNInfoUtil::CatiaInstanceNameFromPdmIsDefined");
    if (!bInstanceNameDefined) {
      pAdditionalPsnNodes->Append(usInfo);
      KDN_CHECK_HR(MultishapeCheck(spChild), "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      continue;
    }

    // The instance now points to another part when the part numbers of its
    // part object and of the relation's target differ. A number that cannot
    // be read reports nothing.
    KDNIPdmObjNode_var spIPdmObjNodeOnTarget;
    HRESULT hr = spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnTarget);
    if (FAILED(hr) || !spIPdmObjNodeOnTarget) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    CATUnicodeString usPartPartNumber, usTargetPartNumber;
    hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(KDNIPdmNode_var(spIPdmObjNodeOnPart), &usPartPartNumber, 0, 0);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(KDNIPdmNode_var(spIPdmObjNodeOnTarget), &usTargetPartNumber, 0, 0);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    if (usPartPartNumber != usTargetPartNumber) {
      pAdditionalPsnNodes->Append(usInfo);
      KDN_CHECK_HR(MultishapeCheck(spChild), "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    }
  }

  // Second pass: the saved strings.
  for (int i = 1; i <= SavedChildInstanceInfoStrings.Size(); i++) {
    const CATUnicodeString& usInfo = SavedChildInstanceInfoStrings[i];
    KDNHashTableValue* pFound = nullptr;
    const HRESULT hrFind = KDNHashTableUtil::Find(usInfo, &Children.m_Table, &pFound, 0);
    KDNErrorUtil::ForgetError(hrFind);
    if (SUCCEEDED(hrFind) && pFound) {
      const CATBaseUnknown_var spChild = static_cast<KDNHashTableCatBaseUnknownValue*>(pFound)->GetValue();
      if (pTrafoChangedPsnNodes && !!spChild) {
        CATIProduct_var spIProductOnChild(spChild);
        unsigned char bHasChanged = 0;
        const HRESULT hr = KDNPsnTreeUtil::TrafoMatrixHasChanged(spIProductOnChild, &bHasChanged);
        // A position that cannot be compared is not reported as moved (no
        // position is sent for it).
        if (FAILED(hr)) KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::TrafoMatrixHasChanged");
        else if (bHasChanged) pTrafoChangedPsnNodes->Append(spIProductOnChild);
      }
      continue;
    }
    if (KDNChgSetHas(Missing.m_Table, usInfo)) continue;
    KDNIPdmRelNode_var spIPdmRelNode;
    HRESULT hr = g_KDNLoadManager.GetPdmRelationForInstance(usInfo, &spIPdmRelNode);
    if (FAILED(hr) || !spIPdmRelNode) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::CompareChildInstanceInfoStrings -> <", usInfo,
                     "> does not have a PDM node, not adding it to pMissingPsnNodes.");
      continue;
    }
    if (bUseMultishape) {
      CATBoolean bAdditionalInstanceExists = FALSE;
      KDN_CHECK_HR(CheckForExistingPsnMultishapeInstance(usInfo, &bAdditionalInstanceExists),
                   "CheckForExistingPsnMultishapeInstance");
    }
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::CompareChildInstanceInfoStrings -> ", "missing: '", usInfo, "'");
    KDN_CHECK_HR(KDNChgSetAdd(Missing.m_Table, usInfo), "KDNHashTableUtil::Insert");
    pMissingPsnNodes->Append(usInfo);
  }
  KDN_RETURN_OK;
}

// ---- the snapshot --------------------------------------------------------------------------------

namespace {

// How many snapshots of parents are walking their children at the moment.
// A child's failure in the non-BOM part of its snapshot is raised, so that
// the parent that walks it passes it over and goes on with the next child;
// the call a command makes itself returns that failure instead.
int s_iSnapshotDescentDepth = 0;

struct KDNSnapshotDescent {
  KDNSnapshotDescent() { s_iSnapshotDescentDepth++; }
  ~KDNSnapshotDescent() { s_iSnapshotDescentDepth--; }
  KDNSnapshotDescent(const KDNSnapshotDescent&) = delete;
  KDNSnapshotDescent& operator=(const KDNSnapshotDescent&) = delete;
};

}  // namespace

#define KDN_SNAPSHOT_CHECK_HR(hr, call)                                                  \
  do {                                                                                   \
    const HRESULT kdnSnapshotHR = (hr);                                                  \
    if (FAILED(kdnSnapshotHR)) {                                                         \
      if (s_iSnapshotDescentDepth > 0)                                                   \
        KDNErrorUtil::HResultFailedThrow(kdnSnapshotHR, call, __FILE__, __LINE__);       \
      return KDNErrorUtil::HResultFailedReturn(kdnSnapshotHR, call, __FILE__, __LINE__); \
    }                                                                                    \
  } while (0)

#define KDN_SNAPSHOT_CHECK_VAR(handle)                                                               \
  do {                                                                                               \
    if (!(handle)) {                                                                                 \
      if (s_iSnapshotDescentDepth > 0) KDNErrorUtil::NoInterfaceThrow(#handle, __FILE__, __LINE__); \
      return KDNErrorUtil::NoInterfaceReturn(#handle, __FILE__, __LINE__);                          \
    }                                                                                                \
  } while (0)

HRESULT KDNEPsnNodeOnASMPRODUCT::SaveCurrentChildInstanceInfoStrings(CATBoolean bBom, CATBoolean bRecursive,
                                                                     CATBoolean bWithNonBomSnapshots,
                                                                     KDNContextProcess iContextProcess,
                                                                     KDNILoadCtx_var* pspILoadCtx) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SaveCurrentChildInstanceInfoStrings");
  CATUnicodeString usPsnNodeType;
  KDN_CHECK_HR(GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL), "GetPsnNodeType");
  if (usPsnNodeType != usCATPRODUCT) KDN_RETURN_OK;

  CATListValCATUnicodeString InstanceInfos;
  CATListValCATBaseUnknown_var DirectChildNodes;
  KDN_CHECK_HR(GetCurrentDirectChildInstanceInfoStrings(bBom, &InstanceInfos, &DirectChildNodes, NULL, iContextProcess),
               "GetCurrentDirectChildInstanceInfoStrings");
  if (!bBom && KDNPdmSessionUtil::AllowBomInNonBomStructure()) {
    CATListValCATUnicodeString BomInstanceInfos;
    CATListValCATBaseUnknown_var BomChildNodes;
    KDN_CHECK_HR(GetCurrentDirectChildInstanceInfoStrings(TRUE, &BomInstanceInfos, &BomChildNodes, NULL,
                                                          iContextProcess),
                 "GetCurrentDirectChildInstanceInfoStrings");
    InstanceInfos.Append(BomInstanceInfos);
    DirectChildNodes.Append(BomChildNodes);
  }

  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  const CATUnicodeString usPartNumber = spIProductOnThis->GetPartNumber();
  if (usPartNumber.IsNull()) KDN_RETURN_OK;

  KDN_TRACE("'", usPartNumber, "', bBom:'", static_cast<int>(bBom), "', bRecursive:'", static_cast<int>(bRecursive),
            "', bWithNonBomSnapshots:'", static_cast<int>(bWithNonBomSnapshots), "' child instances:");
  if (KDNDebugUtil::IsTraceOn()) KDNTraceUtil::PrintStringList(InstanceInfos);

  // One snapshot per reference and kind for the current load: the registry
  // keeps the marks in its per-load set.
  unsigned char bProcessed = 0;
  KDN_CHECK_HR(g_KDNLoadManager.ChildInstanceNamesAreProcessed(usPartNumber, &bProcessed, bBom),
               "g_KDNLoadManager.ChildInstanceNamesAreProcessed");
  if (!bProcessed) {
    CATListValCATUnicodeString SnapshotInfos(InstanceInfos);
    if (KDNPdmSessionUtil::UseCadIsMaster()) {
      for (int i = SnapshotInfos.Size(); i >= 1; i--) {
        KDNIPdmRelNode_var spIPdmRelNode;
        const HRESULT hr = g_KDNLoadManager.GetPdmRelationForInstance(SnapshotInfos[i], &spIPdmRelNode);
        KDNErrorUtil::ForgetError(hr);
        if (FAILED(hr) || !spIPdmRelNode) SnapshotInfos.RemovePosition(i);
      }
      if (pspILoadCtx && !!*pspILoadCtx) {
        CATListValCATUnicodeString AdditionalKnownInstances;
        const HRESULT hr = (*pspILoadCtx)->GetAdditionalKnownInstances(usPartNumber, &AdditionalKnownInstances);
        if (FAILED(hr)) {
          KDN_CHECK_HR_TRACE(hr, "(*pspILoadCtx)->GetAdditionalKnownInstances");
          AdditionalKnownInstances.RemoveAll();
        }
        KDNChgStringSet Present(100);
        for (int i = 1; i <= SnapshotInfos.Size(); i++)
          KDN_CHECK_HR(KDNChgSetAdd(Present.m_Table, SnapshotInfos[i]), "KDNHashTableUtil::Insert");
        int iAppended = 0;
        for (int i = 1; i <= AdditionalKnownInstances.Size(); i++) {
          const CATUnicodeString usInfo = usPartNumber + "/" + AdditionalKnownInstances[i];
          if (KDNChgSetHas(Present.m_Table, usInfo)) continue;
          KDN_CHECK_HR(KDNChgSetAdd(Present.m_Table, usInfo), "KDNHashTableUtil::Insert");
          SnapshotInfos.Append(usInfo);
          iAppended++;
        }
        if (iAppended > 0) {
          CATDocument* pReferenceDocument = NULL;
          KDN_CHECK_HR(GetReferenceDocumentPtr(&pReferenceDocument, FALSE), "GetReferenceDocumentPtr");
          KDNDocUtil::SetDirty(1, pReferenceDocument);
        }
      }
    }
    KDN_CHECK_HR(g_KDNLoadManager.SetChildInstanceInfosAtLoad(usPartNumber, SnapshotInfos, bBom),
                 "g_KDNLoadManager.SetChildInstanceInfosAtLoad");
  }

  // The non-BOM snapshots of this product and of the non-BOM references below.
  // A reference whose BOM kind cannot be told is passed over; any other
  // failure here is raised while a parent walks this product (see above).
  if (bBom && bWithNonBomSnapshots && KDNPdmSessionUtil::UseNonBom3DCadDocs()) {
    KDNIPsnNode_var spIPsnNodeOnThis(this);
    KDN_SNAPSHOT_CHECK_VAR(spIPsnNodeOnThis);
    KDN_SNAPSHOT_CHECK_HR(
        spIPsnNodeOnThis->SaveCurrentChildInstanceInfoStrings(FALSE, FALSE, FALSE, iContextProcess, NULL),
        "spIPsnNodeOnThis->SaveCurrentChildInstanceInfoStrings");
    CATListValCATBaseUnknown_var NonBomReferences;
    KDN_SNAPSHOT_CHECK_HR(spIPsnNodeOnThis->GetAllReferenceChildNodes(&NonBomReferences, KDN_BOM_TYPE_NONBOM, NULL,
                                                                       iContextProcess, FALSE),
                          "GetAllReferenceChildNodes");
    KDN_TRACE("non-BOM reference products below: ", NonBomReferences.Size());
    for (int i = 1; i <= NonBomReferences.Size(); i++) {
      KDNIPsnNode_var spIPsnNodeOnReference(NonBomReferences[i]);
      KDN_SNAPSHOT_CHECK_VAR(spIPsnNodeOnReference);
      KDNBomType BomType = KDN_BOM_TYPE_INVALID;
      HRESULT hr = spIPsnNodeOnReference->GetPdmBomInfo(&BomType, TRUE, KDN_CONTEXT_PROCESS_DEFAULT);
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "spIPsnNodeOnReference->GetPdmBomInfo");
        continue;
      }
      if (BomType != KDN_BOM_TYPE_NONBOM) continue;
      CATUnicodeString usReferenceType;
      KDN_SNAPSHOT_CHECK_HR(spIPsnNodeOnReference->GetPsnNodeType(&usReferenceType, NULL, NULL, NULL),
                            "spIPsnNodeOnReference->GetPsnNodeType");
      if (usReferenceType != usCATPRODUCT) continue;
      KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::SaveCurrentChildInstanceInfoStrings -> ",
                     "calling 'SaveCurrentChildInstanceInfoStrings' (non-BOM) on '",
                     KDNTraceUtil::GetNodeString(NonBomReferences[i]), "'");
      KDN_SNAPSHOT_CHECK_HR(spIPsnNodeOnReference->SaveCurrentChildInstanceInfoStrings(
                                FALSE, FALSE, FALSE, KDN_CONTEXT_PROCESS_DEFAULT, NULL),
                            "spIPsnNodeOnReference->SaveCurrentChildInstanceInfoStrings");
    }
  }

  if (!bRecursive) KDN_RETURN_OK;
  // A child whose snapshot fails by an error raised while it is processed is
  // skipped so that its siblings still get theirs; the call then fails with
  // that child's error, so that the caller knows that a snapshot is missing.
  CATError* pFirstCaughtError = NULL;
  for (int i = 1; i <= DirectChildNodes.Size(); i++) {
    KDNIPsnNode_var spIPsnNodeOnChild(DirectChildNodes[i]);
    if (!spIPsnNodeOnChild) {
      if (pFirstCaughtError) pFirstCaughtError->Release();
      KDN_CHECK_VAR(spIPsnNodeOnChild);
    }
    HRESULT hr = S_OK;
    CATTry {
      const KDNSnapshotDescent Descent;
      KDNBomType BomType = KDN_BOM_TYPE_INVALID;
      const HRESULT hrBom = spIPsnNodeOnChild->GetPdmBomInfo(&BomType, TRUE, iContextProcess);
      KDNErrorUtil::ForgetError(hrBom);
      if (BomType == KDN_BOM_TYPE_BOM)
        hr = spIPsnNodeOnChild->SaveCurrentChildInstanceInfoStrings(TRUE, bRecursive, bWithNonBomSnapshots,
                                                                    iContextProcess, NULL);
      else
        hr = spIPsnNodeOnChild->SaveCurrentChildInstanceInfoStrings(bBom, bRecursive, bWithNonBomSnapshots,
                                                                    KDN_CONTEXT_PROCESS_DEFAULT, pspILoadCtx);
    }
    CATCatch(CATError, pError) {
      KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::SaveCurrentChildInstanceInfoStrings -> could not process child node ",
                     i, ":", pError->GetNLSMessage());
      if (pFirstCaughtError) pError->Release();
      else pFirstCaughtError = pError;
    }
    CATEndTry;
    if (FAILED(hr)) {
      if (pFirstCaughtError) pFirstCaughtError->Release();
      KDN_CHECK_HR(hr, "spIPsnNodeOnChild->SaveCurrentChildInstanceInfoStrings");
    }
  }
  if (pFirstCaughtError) KDN_RETURN_ERROR(pFirstCaughtError);
  KDN_RETURN_OK;
}

#undef KDN_SNAPSHOT_CHECK_HR
#undef KDN_SNAPSHOT_CHECK_VAR

HRESULT KDNEPsnNodeOnASMPRODUCT::SubNodesHaveCorrespondingPdmNodes(CATBoolean* pbHavePdmNodes) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::SubNodesHaveCorrespondingPdmNodes");
  KDN_CHECK_ASSERT(pbHavePdmNodes != NULL);
  *pbHavePdmNodes = FALSE;
  CATListValCATBaseUnknown_var AllChildNodes;
  KDN_CHECK_HR(GetAllChildren(&AllChildNodes, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, FALSE), "GetAllChildren");
  for (int i = 1; i <= AllChildNodes.Size(); i++) {
    KDNILinkToKdn_var spILinkToKdnOnChild(AllChildNodes[i]);
    KDN_CHECK_VAR(spILinkToKdnOnChild);
    CATBoolean bExist = FALSE;
    KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
    KDN_CHECK_HR(spILinkToKdnOnChild->CorrespondingPdmNodesExist(&bExist, NULL, &spIPdmObjNodeOnPart,
                                                                  &spIPdmObjNodeOnFile),
                 "spILinkToKdnOnChild->CorrespondingPdmNodesExist");
    if (bExist) {
      *pbHavePdmNodes = TRUE;
      KDN_RETURN_OK;
    }
  }
  KDN_RETURN_OK;
}

// ---- surplus instances -------------------------------------------------------------------------

HRESULT KDNEPsnNodeOnASMPRODUCT::AddLoadedSurplusInstanceName(const CATUnicodeString& usSurplusInstanceName) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::AddLoadedSurplusInstanceName");
  KDN_CHECK_ASSERT(usSurplusInstanceName.GetLengthInChar());
  KDN_CHECK_HR(KDNChgSetAdd(m_LoadedSurplusInstanceNamesHt, usSurplusInstanceName), "KDNHashTableUtil::Insert");
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetLoadedSurplusInstanceNames(CATListValCATUnicodeString* pSurplusInstanceNames) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetLoadedSurplusInstanceNames");
  KDN_CHECK_ASSERT(pSurplusInstanceNames != NULL);
  int iPosition = 0;
  while (KDNHashTableStringValue* pValue = m_LoadedSurplusInstanceNamesHt.Next(iPosition))
    pSurplusInstanceNames->Append(pValue->GetKey());
  KDN_RETURN_OK;
}

HRESULT KDNEPsnNodeOnASMPRODUCT::GetNamesOfDeletedSurplusInstances(
    CATListValCATUnicodeString* pNamesOfDeletedSurplusInstances) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetNamesOfDeletedSurplusInstances");
  KDN_CHECK_ASSERT(pNamesOfDeletedSurplusInstances != NULL);
  CATListValCATUnicodeString SurplusInstanceNames;
  KDN_CHECK_HR(GetLoadedSurplusInstanceNames(&SurplusInstanceNames), "GetLoadedSurplusInstanceNames");
  if (SurplusInstanceNames.Size() == 0) KDN_RETURN_OK;

  CATListValCATBaseUnknown_var DirectChildNodes;
  KDN_CHECK_HR(GetDirectChildren(&DirectChildNodes, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                 KDN_CONTEXT_PROCESS_DEFAULT),
               "GetDirectChildren");
  KDNChgStringSet Current(10);
  for (int i = 1; i <= DirectChildNodes.Size(); i++) {
    KDNIPsnNode_var spIPsnNodeOnChild(DirectChildNodes[i]);
    if (!spIPsnNodeOnChild) continue;
    CATUnicodeString usInstancePath;
    const HRESULT hr = spIPsnNodeOnChild->GetInstanceName(&usInstancePath, NULL, NULL, NULL);
    KDNErrorUtil::ForgetError(hr);
    if (usInstancePath.IsNull()) continue;
    KDN_CHECK_HR(KDNChgSetAdd(Current.m_Table, usInstancePath), "KDNHashTableUtil::Insert");
  }
  for (int i = 1; i <= SurplusInstanceNames.Size(); i++)
    if (!KDNChgSetHas(Current.m_Table, SurplusInstanceNames[i]))
      pNamesOfDeletedSurplusInstances->Append(SurplusInstanceNames[i]);
  KDN_RETURN_OK;
}

// ---- original instance name --------------------------------------------------------------------

HRESULT KDNEPsnNodeOnASMPRODUCT::GetOriginalInstanceName(CATUnicodeString* pusOriginalInstanceName) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetOriginalInstanceName");
  KDN_CHECK_ASSERT(pusOriginalInstanceName);
  CATIProduct_var spIProductOnThis(this);
  KDN_CHECK_VAR(spIProductOnThis);
  const bool bIsInstance = spIProductOnThis->IsReference() != S_OK;
  KDN_CHECK_ASSERT(bIsInstance);
  *pusOriginalInstanceName = m_usOriginalInstanceName;
  KDN_RETURN_OK;
}

// ---- child-position index XML ------------------------------------------------------------------

HRESULT KDNEPsnNodeOnASMPRODUCT::GetChildPositionIndexInfoXml(CATUnicodeString* pusChildPosIndexInfoXml,
                                                              CATBoolean bTraceResult) {
  KDN_DEBUG_SCOPE("KDNEPsnNodeOnASMPRODUCT::GetChildPositionIndexInfoXml");
  KDN_CHECK_ASSERT(pusChildPosIndexInfoXml != NULL);
  *pusChildPosIndexInfoXml = "";
  if (KDNPdmSessionUtil::GetPositionIndexAttr().IsNull()) KDN_RETURN_OK;
  CATUnicodeString usTag;
  if (!KDNPdmSessionUtil::PdmSessionStringAttrExists("ChildPosIndexInfoXmlTag", &usTag)) KDN_RETURN_OK;

  CATUnicodeString usXml = "<" + usTag + ">";
  CATListValCATBaseUnknown_var DirectReferenceChildNodes;
  KDN_CHECK_HR(GetDirectReferenceChildNodes(&DirectReferenceChildNodes, KDN_BOM_TYPE_ALL, NULL, TRUE,
                                            KDN_CONTEXT_PROCESS_DEFAULT, FALSE),
               "GetDirectReferenceChildNodes");
  CATListValCATUnicodeString Entries;
  for (int i = 1; i <= DirectReferenceChildNodes.Size(); i++) {
    KDNILinkToKdn_var spILinkToKdnOnCurrentRefChild(DirectReferenceChildNodes[i]);
    KDN_CHECK_VAR(spILinkToKdnOnCurrentRefChild);
    CATBoolean bExist = FALSE;
    KDNIPdmRelNode_var spIPdmRelNodeOnStructRel;
    KDN_CHECK_HR(spILinkToKdnOnCurrentRefChild->CorrespondingPdmNodesExist(&bExist, &spIPdmRelNodeOnStructRel, NULL,
                                                                            NULL),
                 "spILinkToKdnOnCurrentRefChild->CorrespondingPdmNodesExist");
    KDN_TRACE("DirectReferenceChildNodes[", i, "]:'", KDNTraceUtil::GetNodeString(DirectReferenceChildNodes[i]),
              "' -> ", bExist ? "TRUE" : "FALSE", " '", KDNTraceUtil::GetNodeString(spIPdmRelNodeOnStructRel), "'");
    if (!spIPdmRelNodeOnStructRel) continue;
    KDNIPdmNode_var spIPdmNodeOnStructRel(spIPdmRelNodeOnStructRel);
    if (KDNDebugUtil::IsTraceOn()) KDNTraceUtil::PrintPdmNodeInfo(spIPdmNodeOnStructRel, "spIPdmRelNodeOnStructRel");
    CATUnicodeString usClassName;
    KDN_CHECK_HR(spIPdmRelNodeOnStructRel->GetClassName(&usClassName), "spIPdmRelNodeOnStructRel->GetClassName");
    CATUnicodeString usRelPdmKey = spIPdmRelNodeOnStructRel->GetPdmKey();
    if (KDNPdmSessionUtil::UseSeparateRelationsForInstances(CATUnicodeString()))
      KDN_CHECK_HR(KDNInfoUtil::GetKdnRelationKey(spIPdmNodeOnStructRel, &usRelPdmKey), "KDNInfoUtil::GetKdnRelationKey");
    KDN_CHECK_ASSERT(usRelPdmKey != "");
    // Class names and keys come from the server: escaped once, as element text.
    Entries.Append(KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usClassName, 0, 0) + "|" +
                   KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usRelPdmKey, 0, 0));
  }
  CATUnicodeString usEntries;
  KDN_CHECK_HR(KDNStringUtil::ConvertListToString(Entries, "||", &usEntries), "KDNStringUtil::ConvertListToString");
  usXml += usEntries + "</" + usTag + ">";

  if (bTraceResult) {
    CATIProduct_var spProductOnThis(this);
    KDN_CHECK_VAR(spProductOnThis);
    KDN_TRACE_LINE("KDNEPsnNodeOnASMPRODUCT::GetChildPositionIndexInfoXml -> '",
                   KDNTraceUtil::GetNodeString(spProductOnThis), "' -> '", usXml, "'");
  }
  *pusChildPosIndexInfoXml = usXml;
  KDN_RETURN_OK;
}
