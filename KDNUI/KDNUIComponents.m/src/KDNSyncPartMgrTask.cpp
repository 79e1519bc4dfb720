// The progress task of a synchronisation run: the walk over the groups, and
// the new start of the update command once a dialog interrupted the run.

#include "CATIProgressTaskUI.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNSynchronizePartState.h"

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::ContinueProcessing(CATBoolean) { return S_OK; }

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::PerformTask(CATIProgressTaskUI*, void*) { return E_NOTIMPL; }

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::ProcessSynchronizePartStateList(int*, CATListValKDNBomPsnNodeGroup*,
                                                                                 CATIProgressTaskUI*, CATBoolean*) {
  return E_NOTIMPL;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::CallUpdate() { return E_NOTIMPL; }
