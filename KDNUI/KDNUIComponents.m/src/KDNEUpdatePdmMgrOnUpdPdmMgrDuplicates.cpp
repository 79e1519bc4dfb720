// The post-update actions of duplicated structures.

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::PerformPostUpdateActions() { return E_NOTIMPL; }
