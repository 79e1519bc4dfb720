// Sets and lists of PDM nodes: node sets keyed by PDM key, lists reduced to
// one node per key, the keys of a list, the first tree node of a node and
// the file objects already downloaded.

#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNInfoUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNPdmGraphUtil.h"

namespace {

// A node set that releases its entries when it goes out of scope.
class KDNNodeSetsScopedSet {
 public:
  explicit KDNNodeSetsScopedSet(int iBuckets)
      : m_Set(KDNHashTableValue::Hash, KDNHashTableValue::Compare, iBuckets) {}
  ~KDNNodeSetsScopedSet() { KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(&m_Set, 1)); }
  KDNNodeSetsScopedSet(const KDNNodeSetsScopedSet&) = delete;
  KDNNodeSetsScopedSet& operator=(const KDNNodeSetsScopedSet&) = delete;
  CATHashTabKDNHashTableCatBaseUnknownValue m_Set;
};

}  // namespace

HRESULT KDNPdmGraphUtil::CheckIfExistsInObjHashtable(const KDNIPdmNode_var& spIPdmNode,
                                                     const CATHashTabKDNHashTableCatBaseUnknownValue& PdmNodeHashtable,
                                                     CATBoolean* pbExists) {
  KDN_CHECK_ASSERT(pbExists != NULL);
  *pbExists = FALSE;
  KDN_CHECK_VAR(spIPdmNode);
  const CATUnicodeString& usPdmKey = spIPdmNode->GetPdmKey();
  KDN_CHECK_ASSERT(!usPdmKey.IsNull());
  KDNHashTableValue* pFound = nullptr;
  const HRESULT hr = KDNHashTableUtil::Find(usPdmKey, &PdmNodeHashtable, &pFound, 1);
  if (SUCCEEDED(hr) && pFound) *pbExists = TRUE;
  KDN_RETURN_OK;
}

HRESULT KDNPdmGraphUtil::SetAdd(const KDNIPdmNode_var& spIPdmNode,
                                CATHashTabKDNHashTableCatBaseUnknownValue* pPdmNodeHashtable,
                                CATBoolean* pbAlreadyInSet) {
  KDN_CHECK_ASSERT(pPdmNodeHashtable != NULL);
  CATBoolean bExists = FALSE;
  HRESULT hr = CheckIfExistsInObjHashtable(spIPdmNode, *pPdmNodeHashtable, &bExists);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::CheckIfExistsInObjHashtable");
  if (pbAlreadyInSet) *pbAlreadyInSet = bExists;
  if (bExists) KDN_RETURN_OK;
  KDNHashTableCatBaseUnknownValue* pEntry =
      new KDNHashTableCatBaseUnknownValue(spIPdmNode->GetPdmKey(), CATBaseUnknown_var(spIPdmNode));
  hr = KDNHashTableUtil::Insert(pEntry, pPdmNodeHashtable, 1, 0);
  if (FAILED(hr)) {
    // A refused entry stays with the caller.
    delete pEntry;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

HRESULT KDNPdmGraphUtil::FilterForUniquePdmNodes(const CATListValCATBaseUnknown_var& PdmNodes,
                                                 CATListValCATBaseUnknown_var* pUniquePdmNodes,
                                                 CATBoolean bKeepOrder) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::FilterForUniquePdmNodes");
  KDN_CHECK_ASSERT(pUniquePdmNodes != NULL);
  KDN_CHECK_ASSERT(pUniquePdmNodes != &PdmNodes);
  pUniquePdmNodes->RemoveAll();

  // One look-up and at most one insertion per node.
  KDNNodeSetsScopedSet Seen(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  for (int i = 1; i <= PdmNodes.Size(); i++) {
    const KDNIPdmNode_var spIPdmNode(PdmNodes[i]);
    KDN_CHECK_VAR(spIPdmNode);
    CATBoolean bAlreadyInSet = FALSE;
    const HRESULT hr = SetAdd(spIPdmNode, &Seen.m_Set, &bAlreadyInSet);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::SetAdd");
    if (bKeepOrder && !bAlreadyInSet) pUniquePdmNodes->Append(PdmNodes[i]);
  }
  if (!bKeepOrder) {
    int iPosition = 0;
    while (KDNHashTableCatBaseUnknownValue* pEntry = Seen.m_Set.Next(iPosition))
      pUniquePdmNodes->Append(pEntry->GetValue());
  }
  KDN_RETURN_OK;
}

HRESULT KDNPdmGraphUtil::GetKeyStrings(const CATListValCATBaseUnknown_var& PdmNodes,
                                       CATListValCATUnicodeString* pKeyStrings) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetKeyStrings");
  KDN_CHECK_ASSERT(pKeyStrings != NULL);
  pKeyStrings->RemoveAll();
  for (int i = 1; i <= PdmNodes.Size(); i++) {
    const KDNINodeAttributes_var spINodeAttributes(PdmNodes[i]);
    KDN_CHECK_VAR(spINodeAttributes);
    CATUnicodeString usKey;
    const HRESULT hr = spINodeAttributes->GetKey(&usKey);
    KDN_CHECK_HR(hr, "spINodeAttributes->GetKey");
    pKeyStrings->Append(usKey);
  }
  KDN_RETURN_OK;
}

HRESULT KDNPdmGraphUtil::GetFirstRepNode(const KDNIPdmNode_var& spIPdmNode, KDNIRepNode_var* pspIRepNode) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetFirstRepNode");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  KDN_CHECK_VAR(spIPdmNode);
  CATListValCATBaseUnknown_var RepNodes;
  const HRESULT hr = spIPdmNode->GetRepNodes(&RepNodes, KDNIRepNodeCont_var());
  KDN_CHECK_HR(hr, "spIPdmNode->GetRepNodes");
  if (RepNodes.Size() == 0) {
    KDN_TRACE("no tree node shows the node");
    KDN_RETURN_FAIL;
  }
  const KDNIRepNode_var spIRepNode(RepNodes[1]);
  KDN_CHECK_VAR(spIRepNode);
  *pspIRepNode = spIRepNode;
  KDN_RETURN_OK;
}

HRESULT KDNPdmGraphUtil::FilterForDownloadedAttribute(CATListValCATBaseUnknown_var* pListOfPdmNodesToBeFiltered) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::FilterForDownloadedAttribute");
  KDN_CHECK_ASSERT(pListOfPdmNodesToBeFiltered != NULL);
  CATListValCATBaseUnknown_var& Nodes = *pListOfPdmNodesToBeFiltered;
  const int iSize = Nodes.Size();

  // Judged from the last position to the first; the list is rebuilt once at
  // the end, so the cost stays linear. After a failure at position f the
  // positions behind f are filtered and f and those before it stay.
  std::vector<char> Keep(static_cast<size_t>(iSize) + 1, 1);
  int iFailedAt = 0;
  HRESULT hrFailure = S_OK;
  for (int i = iSize; i >= 1; i--) {
    const KDNIPdmNode_var spIPdmNode(Nodes[i]);
    if (!spIPdmNode) {
      iFailedAt = i;
      hrFailure = KDNErrorUtil::NoInterfaceReturn("spIPdmNode", __FILE__, __LINE__);
      break;
    }
    CATBoolean bDownloaded = FALSE;
    const HRESULT hr = KDNInfoUtil::GetDownloadedAttribute(KDNIPdmObjNode_var(Nodes[i]), &bDownloaded);
    if (FAILED(hr)) {
      iFailedAt = i;
      hrFailure = KDNErrorUtil::HResultFailedReturn(hr, "KDNInfoUtil::GetDownloadedAttribute", __FILE__, __LINE__);
      break;
    }
    Keep[static_cast<size_t>(i)] = bDownloaded ? 1 : 0;
  }
  CATListValCATBaseUnknown_var Kept(iSize);
  for (int i = 1; i <= iSize; i++)
    if (i <= iFailedAt || Keep[static_cast<size_t>(i)]) Kept.Append(Nodes[i]);
  if (Kept.Size() != iSize) Nodes = Kept;
  if (FAILED(hrFailure)) return hrFailure;
  KDN_RETURN_OK;
}
