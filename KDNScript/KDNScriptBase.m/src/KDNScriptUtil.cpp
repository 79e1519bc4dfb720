// The script library's own services.

#include "KDNScriptUtil.h"

#include "CATError.h"
#include "CATErrorMacros.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

HRESULT KDNScriptUtil::DoSomething(const CATUnicodeString& usText) {
  KDN_DEBUG_SCOPE("KDNScriptUtil::DoSomething");
  KDN_RETURN_OK;
}

CATBSTR KDNScriptUtil::ToBSTR(const CATUnicodeString& usText) {
  CATBSTR bstr = nullptr;
  if (FAILED(CATConvertToBSTR(usText, &bstr))) return nullptr;
  return bstr;
}

HRESULT KDNScriptUtil::Boundary(const char* iOperation, const std::function<HRESULT()>& Body,
                                bool bPlainFailureStays) {
  HRESULT hr = E_FAIL;
  CATError* pRaised = nullptr;
  CATTry { hr = Body(); }
  CATCatch(CATError, pError) {
    // The error is handed to the macro as the result of the call.
    pRaised = pError;
  }
  CATCatchOthers {
    pRaised = KDNErrorUtil::NewInternalError(KDNErrorUtil::AssertionFailedKey, iOperation, __FILE__, __LINE__);
  }
  CATEndTry;
  if (pRaised) return CATError::GetReturn(2, pRaised, nullptr, __FILE__, __LINE__);
  if (SUCCEEDED(hr)) return hr;
  CATError* pLast = CATError::CATGetLastError(hr);
  if (pLast) return CATError::GetReturn(2, pLast, nullptr, __FILE__, __LINE__);
  if (bPlainFailureStays) return hr;
  return KDNErrorUtil::HResultFailedReturn(hr, iOperation, __FILE__, __LINE__);
}
