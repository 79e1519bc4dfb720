// The update with part synchronisation, and the fall back to the simple update.

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::DoUpdate() { return E_NOTIMPL; }
