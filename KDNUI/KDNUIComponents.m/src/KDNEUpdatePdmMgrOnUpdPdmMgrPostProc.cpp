// The server's post-processing method of an update.

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::CallPostProcUpdateCustomMethod(const CATUnicodeString&, CATBoolean) {
  return E_NOTIMPL;
}
