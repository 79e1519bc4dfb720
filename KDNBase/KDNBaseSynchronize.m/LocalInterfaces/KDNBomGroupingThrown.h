#ifndef KDNBomGroupingThrown_h
#define KDNBomGroupingThrown_h
// The result of a CATIA error thrown inside the grouping (a constructor that
// checks its arguments throws): the thrown error handed on as the result.

#include "CATError.h"
#include "KDNErrorUtil.h"

inline HRESULT KDNBomGroupingResultOfThrown(const CATError::ThrowSmartPtr& Thrown, const char* iFile, int iLine) {
  CATError* pError = Thrown.Get();
  if (pError == NULL) return KDNErrorUtil::HResultFailedReturn(E_FAIL, "KDNBomPsnNodeGroup", iFile, iLine);
  pError->AddRef();
  return CATError::GetReturn(2, pError, nullptr, iFile, iLine);
}

#endif
