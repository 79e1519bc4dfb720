#ifndef KDNUserMessageFactory_h
#define KDNUserMessageFactory_h
// The making of the user messages of the catalogue "KDNUserMessages", shared
// by the factories of KDNMessageUtil.

#include "CATErrorMacros.h"
#include "CATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

namespace KDNUserMessageFactory {

// A new message of class T keyed iKey with iCount (0 to 2) parameters; null
// when it could not be made ("<iFactory> FAILED" is traced then).
template <class T>
CATError* MakeMessage(const char* iFactory, const char* iKey, const CATUnicodeString* iParameters, int iCount) {
  T* pMessage = NULL;
  CATTry {
    pMessage = new T(iKey, "KDNUserMessages");
    KDN_CHECK_ASSERT_THROW(pMessage != NULL);
    if (iCount == 1) pMessage->SetNLSParameters(1, iParameters[0]);
    if (iCount == 2) pMessage->SetNLSParameters(2, iParameters[0], iParameters[1]);
  }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE(iFactory, " FAILED");
    if (pError) pError->Release();
    if (pMessage) pMessage->Release();
    return NULL;
  }
  CATEndTry;
  return pMessage;
}

}  // namespace KDNUserMessageFactory

#endif
