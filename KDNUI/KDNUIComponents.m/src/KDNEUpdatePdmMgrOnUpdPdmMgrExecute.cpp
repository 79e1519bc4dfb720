// The update run up to the update-parameters dialog: collection, checks and
// the start of the update.

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::Execute() { return E_NOTIMPL; }
