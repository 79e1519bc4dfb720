// One part's synchronisation transaction with the server: the passes of
// request and reply until the server is done or asks for the user.

#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNSynchronizePartState.h"

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::WorkOnCurrentTransaction(KDNSynchronizePartState*) {
  return E_NOTIMPL;
}
