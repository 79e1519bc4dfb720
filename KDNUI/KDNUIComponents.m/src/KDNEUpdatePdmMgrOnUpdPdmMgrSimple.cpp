// The simple update: the nodes collected again, their data retrieved, the upload started.

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::DoSimpleUpdate(CATBoolean) { return E_NOTIMPL; }
