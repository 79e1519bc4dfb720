// The result objects of a duplicate-structure run, and the upload of a file
// the server asked for.

#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNSynchronizePartState.h"

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::ProcessSyncResultObjectNodes(const CATListValCATBaseUnknown_var&,
                                                                              KDNSynchronizePartState*) {
  return E_NOTIMPL;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::UploadFile(const CATUnicodeString&, KDNSynchronizePartState*,
                                                            const CATListValCATUnicodeString&,
                                                            const CATListValCATUnicodeString&) {
  return E_NOTIMPL;
}
