// The checks of the structure before a synchronisation run, and the PDM
// actions the run needs.

#include "KDNDebugUtil.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSynchronizePartState.h"

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::CheckIfPsnStructureIsValidForSynchronize(
    CATBoolean* pbIsValidForSynchronize) {
  if (!pbIsValidForSynchronize) return E_FAIL;
  *pbIsValidForSynchronize = TRUE;
  return S_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::CheckForNecessaryPdmActions(
    CATBoolean bIncludeNonBomActions, CATBoolean* pbNeedsPdmUpdate, CATListValCATUnicodeString* pNecessaryPdmActions,
    CATBoolean bAddToInfoListDialog, const CATUnicodeString& usPartNumber) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::CheckForNecessaryPdmActions");
  KDN_CHECK_ASSERT(pbNeedsPdmUpdate != NULL);
  *pbNeedsPdmUpdate = FALSE;
  if (!m_bBomPsnNodeGroupInfoRetrieved)
    KDN_CHECK_HR(GetCurrentWindowBomNodeGroupInfo(), "GetCurrentWindowBomNodeGroupInfo");

  if (usPartNumber != "") {
    if (!pNecessaryPdmActions) KDN_RETURN_FAIL;
    for (int i = 1; i <= m_SynchronizePartStateList.Size(); i++) {
      KDNSynchronizePartState* pSynchronizePartState = m_SynchronizePartStateList[i];
      if (!pSynchronizePartState || pSynchronizePartState->GetPartNumber() != usPartNumber) continue;
      KDN_CHECK_HR(pSynchronizePartState->NeedsPdmUpdate(bIncludeNonBomActions, pbNeedsPdmUpdate,
                                                         pNecessaryPdmActions, NULL, FALSE),
                   "pSynchronizePartState->NeedsPdmUpdate");
      KDN_RETURN_OK;
    }
    KDN_TRACE("no state of part number '", usPartNumber, "'");
    KDN_RETURN_FAIL;
  }

  if (pNecessaryPdmActions) pNecessaryPdmActions->RemoveAll();
  for (int i = 1; i <= m_SynchronizePartStateList.Size(); i++) {
    KDNSynchronizePartState* pSynchronizePartState = m_SynchronizePartStateList[i];
    KDN_CHECK_ASSERT(pSynchronizePartState != NULL);
    unsigned char bNeedsPdmUpdate = FALSE;
    CATListValCATUnicodeString NecessaryPdmActions;
    KDN_CHECK_HR(pSynchronizePartState->NeedsPdmUpdate(bIncludeNonBomActions, &bNeedsPdmUpdate, &NecessaryPdmActions,
                                                       NULL, FALSE),
                 "pSynchronizePartState->NeedsPdmUpdate");
    if (pNecessaryPdmActions) pNecessaryPdmActions->Append(NecessaryPdmActions);
    if (!bNeedsPdmUpdate) continue;
    *pbNeedsPdmUpdate = TRUE;
    if (!bAddToInfoListDialog) continue;
    // The part and the actions it needs, as one information entry.
    CATUnicodeString usEntry = pSynchronizePartState->GetPartNumber();
    for (int j = 1; j <= NecessaryPdmActions.Size(); j++) {
      usEntry.Append(j == 1 ? ": " : ", ");
      usEntry.Append(NecessaryPdmActions[j]);
    }
    KDN_CHECK_HR(KDNGlobVarsUtil::AddInformationToInfoListDialog(usEntry),
                 "KDNGlobVarsUtil::AddInformationToInfoListDialog");
  }
  KDN_RETURN_OK;
}
