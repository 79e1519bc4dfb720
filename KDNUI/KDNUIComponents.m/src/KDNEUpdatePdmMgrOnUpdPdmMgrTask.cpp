// The upload task: properties to PDM, the documents saved into the exchange folder, the upload.

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::PerformTask(CATIProgressTaskUI*, void*) { return E_NOTIMPL; }

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::SendUpdatesToPdm() { return E_NOTIMPL; }

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::SaveWritablePsnNodesInExMap(CATListValKDNPsnNodeForUpdate&) { return E_NOTIMPL; }

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::UpdatePdmProperties(CATFrmWindow*, CATIProgressTaskUI*) { return E_NOTIMPL; }
