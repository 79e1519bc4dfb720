// The as-saved rule of the graph update, on when the PDM session's
// "ShowCadStrcExpResChildDocGenInfo" is "true": a relation that names the
// generation its child was saved with (KdnInfo "KdnAsSavedId") is linked to
// that generation ("AsSavedNodeGen") when it is in the graph, and the
// load registry learns which parents need synchronisation: none for the
// left objects of relations without the entry, "as saved to current" for
// the CATIA products among the left objects of relations with it.
//
// Nothing of the rule fails the update (failures are traced), and none of
// its changes can be undone, so it runs once the update has applied
// everything else.

#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNEPdmNodeContOnPdmNodeCont.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSyncReason.h"
#include "KDNTraceUtil.h"

namespace {

// Writes and forgets the error of a failure of the rule.
void AsSavedTraceFailure(HRESULT hr, const char* pFile, int iLine) {
  CATUnicodeString usMessage;
  if (CATError* pError = CATError::CATGetLastError(hr)) {
    usMessage = pError->GetNLSMessage();
    pError->Release();
  } else {
    CATError* pNew = KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "as-saved rule", pFile, iLine);
    if (pNew) {
      usMessage = pNew->GetNLSMessage();
      pNew->Release();
    }
  }
  KDNErrorUtil::ForgetError(hr);
  KDN_ERROR_TRACE_LINE(usMessage, " File:[", pFile, "], Line:[", iLine, "]");
}

}  // namespace

HRESULT KDNEPdmNodeContOnPdmNodeCont::CheckForAsSavedId(
    const KDNIPdmNodeCont_var& spIPdmNodeCont, KDNIPdmRelNode_var* pspIPdmRelNode,
    CATHashTabKDNHashTableCatBaseUnknownValue* pLeftObjOfRelWithAsSavedIdHt,
    CATHashTabKDNHashTableCatBaseUnknownValue* pLeftObjOfRelWithoutAsSavedIdHt) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::CheckForAsSavedId");
  KDN_CHECK_ASSERT(pspIPdmRelNode != NULL);
  KDN_CHECK_VAR(*pspIPdmRelNode);
  KDN_CHECK_ASSERT(pLeftObjOfRelWithAsSavedIdHt != NULL);
  KDN_CHECK_ASSERT(pLeftObjOfRelWithoutAsSavedIdHt != NULL);
  KDNIPdmRelNode_var spIPdmRelNode = *pspIPdmRelNode;
  KDN_CHECK_VAR(spIPdmRelNode);
  KDNIPdmNode_var spIPdmNodeOnRelation(spIPdmRelNode);
  KDN_CHECK_VAR(spIPdmNodeOnRelation);

  KDNIPdmObjNode_var spIPdmObjNodeOnLeft;
  HRESULT hr = spIPdmRelNode->GetLeftObject(&spIPdmObjNodeOnLeft);
  if (FAILED(hr)) {
    AsSavedTraceFailure(hr, __FILE__, __LINE__);
    KDN_RETURN_OK;
  }
  KDNIPdmNode_var spIPdmNodeOnLeft(spIPdmObjNodeOnLeft);
  if (!spIPdmNodeOnLeft) KDN_RETURN_OK;

  CATUnicodeString usAsSavedId;
  CATBoolean bExists = FALSE;
  hr = spIPdmNodeOnRelation->GetKdnInfoAttr("KdnAsSavedId", &usAsSavedId, FALSE, &bExists, FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    usAsSavedId = CATUnicodeString();
  }
  if (usAsSavedId.GetLengthInChar() == 0) {
    hr = KDNHtUtil::SetValue(spIPdmNodeOnLeft->GetPdmKey(), CATBaseUnknown_var(spIPdmNodeOnLeft),
                             pLeftObjOfRelWithoutAsSavedIdHt, 1);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
    KDN_RETURN_OK;
  }

  KDN_TRACE("relation '", spIPdmNodeOnRelation->GetPdmKey(), "': found 'KdnAsSavedId':", usAsSavedId);
  hr = KDNHtUtil::SetValue(spIPdmNodeOnLeft->GetPdmKey(), CATBaseUnknown_var(spIPdmNodeOnLeft),
                           pLeftObjOfRelWithAsSavedIdHt, 1);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  KDNIPdmNode_var spIPdmNodeOnAsSaved;
  CATBoolean bFound = FALSE;
  hr = !spIPdmNodeCont ? E_FAIL : spIPdmNodeCont->GetPdmNodeByKey(usAsSavedId, &spIPdmNodeOnAsSaved, &bFound);
  if (FAILED(hr) || !bFound || !spIPdmNodeOnAsSaved) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("could not retrieve AsSaved node:", usAsSavedId);
    KDN_RETURN_OK;
  }
  KDN_TRACE("retrieved AsSaved node:", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNodeOnAsSaved)));
  hr = spIPdmRelNode->SetRelatedNode("AsSavedNodeGen", spIPdmNodeOnAsSaved);
  if (FAILED(hr)) AsSavedTraceFailure(hr, __FILE__, __LINE__);
  KDN_RETURN_OK;
}

void KDNEPdmNodeContOnPdmNodeCont::ApplyAsSavedRule(const CATListValCATBaseUnknown_var& RelationNodes) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeContOnPdmNodeCont::UpdateNodeRelations");
  if (!KDNPdmSessionUtil::ShowCadStrcExpResChildDocGenInfo()) return;
  KDNIPdmNodeCont_var spIPdmNodeContOnGlobal;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeContOnGlobal);
  if (FAILED(hr)) {
    AsSavedTraceFailure(hr, __FILE__, __LINE__);
    return;
  }
  const int iSize = KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM);
  CATHashTabKDNHashTableCatBaseUnknownValue WithAsSavedIdHt(KDNHashTableCatBaseUnknownValue::Hash,
                                                            KDNHashTableCatBaseUnknownValue::Compare, iSize);
  CATHashTabKDNHashTableCatBaseUnknownValue WithoutAsSavedIdHt(KDNHashTableCatBaseUnknownValue::Hash,
                                                               KDNHashTableCatBaseUnknownValue::Compare, iSize);
  // The relations the update connected, last first; a relation that the
  // response's deletions took out of the graph is passed over.
  for (int i = RelationNodes.Size(); i >= 1; i--) {
    KDNIPdmRelNode_var spIPdmRelNode(RelationNodes[i]);
    if (!spIPdmRelNode || !NodeIsRegistered(RelationNodes[i])) continue;
    hr = CheckForAsSavedId(spIPdmNodeContOnGlobal, &spIPdmRelNode, &WithAsSavedIdHt, &WithoutAsSavedIdHt);
    if (FAILED(hr)) AsSavedTraceFailure(hr, __FILE__, __LINE__);
  }
  // Reasons: cleared for the left objects of relations without an as-saved
  // generation, then set for the products among those of relations with one.
  int iPosition = 0;
  while (KDNHashTableCatBaseUnknownValue* pValue = WithoutAsSavedIdHt.Next(iPosition)) {
    KDNIPdmObjNode_var spIPdmObjNode(pValue->GetValue());
    if (!spIPdmObjNode) continue;
    hr = g_KDNLoadManager.SetSyncIsNecessary(spIPdmObjNode, KDN_SYNC_REASON_SYNC_NOT_NECESSARY);
    if (FAILED(hr)) AsSavedTraceFailure(hr, __FILE__, __LINE__);
  }
  iPosition = 0;
  while (KDNHashTableCatBaseUnknownValue* pValue = WithAsSavedIdHt.Next(iPosition)) {
    KDNIPdmObjNode_var spIPdmObjNode(pValue->GetValue());
    if (!spIPdmObjNode) continue;
    CATBoolean bIsCatProduct = FALSE;
    hr = KDNPdmGraphUtil::IsCatProductNode(spIPdmObjNode, &bIsCatProduct);
    if (FAILED(hr)) {
      AsSavedTraceFailure(hr, __FILE__, __LINE__);
      continue;
    }
    if (!bIsCatProduct) continue;
    hr = g_KDNLoadManager.SetSyncIsNecessary(spIPdmObjNode, KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT);
    if (FAILED(hr)) AsSavedTraceFailure(hr, __FILE__, __LINE__);
  }
  KDN_CHECK_HR_TRACE(KDNHashTableUtil::RemoveAll(&WithAsSavedIdHt, 1), "KDNHashTableUtil::RemoveAll");
  KDN_CHECK_HR_TRACE(KDNHashTableUtil::RemoveAll(&WithoutAsSavedIdHt, 1), "KDNHashTableUtil::RemoveAll");
}
