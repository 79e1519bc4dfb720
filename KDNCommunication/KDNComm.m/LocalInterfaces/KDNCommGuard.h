#ifndef KDNCommGuard_h
#define KDNCommGuard_h
// Keeps exceptions inside the communication component: every operation of
// the interface runs its body through KDNCommGuarded, which turns a thrown
// error into the operation's failure carrying that error, and any other
// exception (an allocation that failed, ...) into the internal error
// "HResultFailedERR_1001" naming the operation and the exception.
//
//   HRESULT KDNECommunicationServicesOnComm::Query(...) {
//     return KDNCommGuarded("KDNECommunicationServicesOnComm::Query", [&]() -> HRESULT {
//       KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Query");
//       ...
//     });
//   }

#include <exception>
#include <string>

#include "CATError.h"
#include "CATErrorMacros.h"
#include "IUnknown.h"
#include "KDNErrorUtil.h"

// The failure for an exception other than a thrown error.
HRESULT KDNCommExceptionFailure(const char* pcOperation, const char* pcWhat);

template <class Body>
HRESULT KDNCommGuarded(const char* pcOperation, Body&& iBody) {
  try {
    return iBody();
  } catch (const CATError::ThrowSmartPtr& Caught) {
    CATError* pError = CATXHContextCxx::CatchBlockProlog(Caught);
    if (!pError) return KDNCommExceptionFailure(pcOperation, "an empty error");
    return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
  } catch (const std::exception& Caught) {
    return KDNCommExceptionFailure(pcOperation, Caught.what());
  } catch (...) {
    return KDNCommExceptionFailure(pcOperation, "an unknown exception");
  }
}

#endif
