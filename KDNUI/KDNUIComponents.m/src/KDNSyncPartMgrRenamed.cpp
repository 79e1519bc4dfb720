// The records of renamed instances that the server's post-processing method
// reads after the update.

#include "KDNESynchronizePartManagerOnSyncPartMgr.h"

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::CollectRenamedInstanceInformation(
    const KDNIPsnNode_var&, const KDNIPsnNode_var&, CATListValCATBaseUnknown_var*, const CATUnicodeString&,
    const CATUnicodeString&, const CATUnicodeString&, const CATUnicodeString&) {
  return E_NOTIMPL;
}
