// Outside BOM mode, with "RollbackCadOnError": the new and changed files of a
// transaction uploaded at once, and the transaction undone when that fails.

#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNSynchronizePartState.h"

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::UploadFilesAndRollbackOnError(KDNSynchronizePartState*) {
  return E_NOTIMPL;
}
