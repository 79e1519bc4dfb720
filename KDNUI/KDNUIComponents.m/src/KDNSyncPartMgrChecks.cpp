// The checks of the structure before a synchronisation run, and the PDM
// actions the run needs.

#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNSynchronizePartState.h"

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::CheckIfPsnStructureIsValidForSynchronize(
    CATBoolean* pbIsValidForSynchronize) {
  if (!pbIsValidForSynchronize) return E_FAIL;
  *pbIsValidForSynchronize = TRUE;
  return S_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::CheckForNecessaryPdmActions(CATBoolean, CATBoolean* pbNeedsPdmUpdate,
                                                                             CATListValCATUnicodeString*, CATBoolean,
                                                                             const CATUnicodeString&) {
  if (!pbNeedsPdmUpdate) return E_FAIL;
  *pbNeedsPdmUpdate = FALSE;
  return S_OK;
}
