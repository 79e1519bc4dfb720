// The upload's results and what follows them: file data, check-in, post-processing.

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"

#include "KDNCftResultMessage.h"

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::ProcessPerformTaskResult(CATUnicodeString, CATListValKDNCftResultMessage,
                                                              CATIProgressTaskUI*) {
  return E_NOTIMPL;
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::ProcessUploadResult(const CATListValKDNCftResultMessage&,
                                                         CATHashTabKDNHashTablePsnNodeForUpdateValue*,
                                                         CATListValCATBaseUnknown_var*, CATListValCATUnicodeString*,
                                                         CATListValCATUnicodeString*) {
  return E_NOTIMPL;
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::ResetPostProcUpdateInformation() { return E_NOTIMPL; }

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::UpdateMultishapeInfoIfNecessary() { return E_NOTIMPL; }
