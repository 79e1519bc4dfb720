#ifndef KDNUserMessageFactory_h
#define KDNUserMessageFactory_h
// The making of the user messages of the catalogue "KDNUserMessages", shared
// by the factories of KDNMessageUtil.
//
// A factory never lets an error escape: whatever it raises while it converts
// its arguments or makes the message is caught, traced ("<factory> FAILED")
// and answered with null. The plain factories only need MakeMessage:
//
//   return MakeMessage<KDNWarning>("KDNMessageUtil::Foo", "KDNMessageUtil.Foo_1234", Parameters, 2);
//
// A factory that converts arguments, or a typed factory, runs its work in
// Guarded and finishes the message with SetParameters:
//
//   return Guarded("KDNMessageUtil::Bar", [&]() -> CATError* {
//     const CATUnicodeString usNumber = ...;          // may raise
//     return SetParameters(CreateErrorWithType("Bar_1235", iType), "pError != NULL", &usNumber, 1);
//   });

#include <new>
#include <type_traits>

#include "CATErrorMacros.h"
#include "CATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNErrorUtil.h"
#include "KDNInformation.h"
#include "KDNWarning.h"

namespace KDNUserMessageFactory {

// The catalogue of every user message.
inline const char* const UserMessagesCatalog = "KDNUserMessages";

// The condition raised when a message of class T could not be made.
template <class T>
constexpr const char* NullMessageCondition() {
  if constexpr (std::is_same_v<T, KDNInformation>)
    return "pInformation != NULL";
  else if constexpr (std::is_same_v<T, KDNWarning>)
    return "pWarning != NULL";
  else
    return "pError != NULL";
}

// Sets the iCount texts iParameters[0..iCount-1] (none for iCount 0) as the
// parameters of the new message pMessage and returns it. A null message
// raises "AssertionFailedERR_1003" for iNullCondition.
inline CATError* SetParameters(CATError* pMessage, const char* iNullCondition, const CATUnicodeString* iParameters,
                               int iCount) {
  if (pMessage == NULL) KDNErrorUtil::AssertionFailedThrow(iNullCondition, __FILE__, __LINE__);
  if (iCount > 0 && iParameters != NULL) pMessage->SetNLSParameters(iCount, iParameters);
  return pMessage;
}

// Runs iBuild, which returns the finished message or raises, so that nothing
// escapes: a raised error is released, "<iFactory> FAILED" is traced and null
// returned. iBuild must not hold a message of its own when it raises.
template <class Build>
CATError* Guarded(const char* iFactory, Build&& iBuild) {
  CATTry { return iBuild(); }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE(iFactory, " FAILED");
    if (pError) pError->Release();
  }
  CATEndTry;
  return NULL;
}

// The same for the factories that trace in the form of their scope: its
// context, ":", its line, " -> FAILED".
template <class Build>
CATError* GuardedInScope(const KDNDebugUtil& iScope, Build&& iBuild) {
  CATTry { return iBuild(); }
  CATCatch(CATError, pError) {
    KDN_TRACE_IN(iScope, "FAILED");
    if (pError) pError->Release();
  }
  CATEndTry;
  return NULL;
}

// A new message of class T keyed iKey with the iCount texts iParameters as its
// parameters; null when it could not be made ("<iFactory> FAILED" is traced
// then).
template <class T>
CATError* MakeMessage(const char* iFactory, const char* iKey, const CATUnicodeString* iParameters, int iCount) {
  return Guarded(iFactory, [&]() -> CATError* {
    return SetParameters(new (std::nothrow) T(iKey, UserMessagesCatalog), NullMessageCondition<T>(), iParameters,
                         iCount);
  });
}

}  // namespace KDNUserMessageFactory

#endif
