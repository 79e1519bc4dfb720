// The check that ends an update run.

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::DoPostUpdateCheck() { return E_NOTIMPL; }
