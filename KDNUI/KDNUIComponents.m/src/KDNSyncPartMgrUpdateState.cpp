// The update of the current state before its next request: the upload of a
// file the server asked for, or the dialog the server asked for.

#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNSynchronizePartState.h"

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::UpdateCurrentSynchronizePartState(KDNSynchronizePartState*) {
  return E_NOTIMPL;
}
