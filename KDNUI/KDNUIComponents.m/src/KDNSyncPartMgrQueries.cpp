// The manager's queries on the current transaction, for the dialogs that
// the transaction opens and for the run itself.

#include "CATIEditor.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNSynchronizePartState.h"

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::SetDialogFromUserAttributes(const CATListValCATUnicodeString&,
                                                                             const CATListValCATUnicodeString&) {
  return E_NOTIMPL;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::CancelCurrentTransaction() { return E_NOTIMPL; }

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::IsWaitingForUser(CATBoolean* pbWaitingForUser) {
  if (!pbWaitingForUser) return E_FAIL;
  *pbWaitingForUser = FALSE;
  return S_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetCurrentSynchronizePartStatePtr(KDNSynchronizePartState**,
                                                                                   CATBoolean,
                                                                                   const CATUnicodeString&) {
  return E_NOTIMPL;
}

CATBoolean KDNESynchronizePartManagerOnSyncPartMgr::CurrentSynchronizePartStateUsesBomPartStructure() {
  return FALSE;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetDrawingDocument(CATIEditor_var*) { return E_NOTIMPL; }

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetCurrentCatiaNodeForSyncPtrs(KDNMainPsnNodeForSync**,
                                                                                CATListPtrKDNCatiaNodeForSync**,
                                                                                CATListPtrKDNCatiaNodeForSync**,
                                                                                CATListPtrKDNCatiaNodeForSync**,
                                                                                CATListPtrKDNCatiaNodeForSync**,
                                                                                CATBoolean) {
  return E_NOTIMPL;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo(KDNCatiaNodeForSync**,
                                                                                                CATBoolean,
                                                                                                CATBoolean) {
  return E_NOTIMPL;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist(
    CATBoolean*, CATListPtrKDNCatiaNodeForSync*, CATBoolean, CATBoolean) {
  return E_NOTIMPL;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetCurrentCatiaNodeForSyncPtrsWithoutDialogInfo(
    KDNCatiaNodeForSync**, CATListPtrKDNCatiaNodeForSync*, CATListPtrKDNCatiaNodeForSync*,
    CATListPtrKDNCatiaNodeForSync*, CATListPtrKDNCatiaNodeForSync*) {
  return E_NOTIMPL;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::ShowCreateDialogAgain() { return E_NOTIMPL; }
