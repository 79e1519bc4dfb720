// Whether a group is left out of the run: the user may not edit its part or
// its file.

#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNSynchronizePartState.h"

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::CheckSkipProcessingSynchronizePartState(KDNSynchronizePartState*,
                                                                                         CATBoolean*) {
  return E_NOTIMPL;
}
