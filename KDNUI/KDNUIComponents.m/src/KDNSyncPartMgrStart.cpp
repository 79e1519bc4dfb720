// The start of a synchronisation run: the BOM node groups and states of the
// structure, their order, and the first group that needs a PDM update.

#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNSynchronizePartState.h"

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::StartProcessing() {
  m_bAllTransactionsSuccessful = TRUE;
  return S_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::InitProcessing(CATBoolean* pbContinueProcessing) {
  if (pbContinueProcessing) *pbContinueProcessing = FALSE;
  return S_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetCurrentWindowBomNodeGroupInfo() { return E_NOTIMPL; }

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::ReorderListsIfNecessary() { return E_NOTIMPL; }

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::Swap(int) { return E_NOTIMPL; }
