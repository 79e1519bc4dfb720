#ifndef KDNErrorUtil_h
#define KDNErrorUtil_h
// The internal-error convention: the checks every function makes on the results
// of its calls, on the handles it obtains and on its own assumptions.
//
// Results. Every operation returns an HRESULT through the platform's error
// return (CATError::GetReturn): success; a plain failure without an error
// object (used where a function ends early for a reason it has traced
// itself); or an error return that files an error object under the failure
// code, where the caller finds it again with CATError::CATGetLastError.
// Callers test for failure, not for a particular code.
//
// Internal errors are CATInternalError objects of the catalogue
// "KDNDebugErrors", each with three parameters: the text (the call as written
// without its arguments, the handle's variable name or the condition as
// written), the source line in decimal and the source file path:
//   "HResultFailedERR_1001"    a called operation failed and set no error
//   "NoInterfaceERR_1002"      a handle was null
//   "AssertionFailedERR_1003"  a condition did not hold
//
// The checks, one macro per check and form:
//
//   return form (in functions returning an HRESULT):
//     KDN_CHECK_HR(hr, "KDNDocUtil::GetLoadedPartsInSession");
//     KDN_CHECK_VAR(spIRepNodeOnLeftObject);
//     KDN_CHECK_ASSERT(pusRelationClassName != NULL);
//   throw form (functions returning a value or an object, code inside CATTry):
//     KDN_CHECK_HR_THROW(hr, "spIGlobal->GetCreateRelationDialogPtr");
//     KDN_CHECK_VAR_THROW(spINode);
//     KDN_CHECK_ASSERT_THROW(pError != NULL);
//   trace-only form (the failure is noted and the work goes on):
//     KDN_CHECK_HR_TRACE(hr, "KDNStringUtil::ConvertListToString");
//     KDN_CHECK_VAR_TRACE(spINode);
//     KDN_CHECK_ASSERT_TRACE(iIndex > 0);
//
// Each does nothing while the result succeeds, the handle is not null or the
// condition holds. On failure:
// - HRESULT check: the error the callee filed under the failed code is handed
//   on unchanged; only when it filed none is "HResultFailedERR_1001" made. The
//   return form writes through the error gate (KDNDebugUtil.h) the line
//     <call> : HRESULT FAILED -> ERROR ( <file> : line <line> )
//   and returns the error. The throw form writes the same line unless the error
//   is a KDNInformation or a KDNWarning, then throws it. The trace-only form
//   writes the error's catalogue message, followed for an error of the callee
//   by " File:[<file>], Line:[<line>]", and carries on.
// - null-handle check: "NoInterfaceERR_1002" and the line
//     <name> == NULL_var -> ERROR ( <file> : line <line> )
// - assertion check: "AssertionFailedERR_1003" and the line
//     <condition> : assertion FAILED -> ERROR ( <file> : line <line> )
//   The return and throw forms write the line and return or throw the new
//   error; the trace-only forms write the new error's catalogue message.
//
// Returning:
//   KDN_RETURN_OK;                 success (S_OK)
//   KDN_RETURN_FAIL;               plain failure, no error object (E_FAIL)
//   KDN_RETURN_ERROR(pError);      error return; takes over the reference
//
// The source file is __FILE__ as the build gives it and the line is the line
// of the check.

#include "CATError.h"

class KDNErrorUtil {
 public:
  // Drops the error a failed call left as the last error, for failures that
  // are answers ("not found"); nothing for a success.
  static void ForgetError(HRESULT iHR);

  // Whether the error is an internal error (numbers 1001, 1002, 1003 and
  // 1005 of the debug catalogue). A user message of the same number, such
  // as the expired session's "Timeout_1005", is none: it is always shown.
  static bool IsInternalError(const CATError* pError);
  // The text a user reads of the error: its catalogue message; for an
  // internal error of the debug catalogue a plain sentence of its kind,
  // without the call, the handle or the condition, the source file and the
  // line (those are for the trace, which has the whole message).
  static CATUnicodeString UserText(const CATError* pError);

  // Whether the error is the server's answer that the PDM session has
  // expired: a KDNMessage with the information text "SESSION_TIMEOUT".
  static bool IsSessionTimeout(const CATError* pError);

  // Catalogue and keys of the internal errors.
  static const char* const DebugErrorsCatalog;     // "KDNDebugErrors"
  static const char* const HResultFailedKey;       // "HResultFailedERR_1001"
  static const char* const NoInterfaceKey;         // "NoInterfaceERR_1002"
  static const char* const AssertionFailedKey;     // "AssertionFailedERR_1003"

  // A new internal error (one reference) with its three parameters.
  static CATError* NewInternalError(const char* iKey, const char* iText, const char* iFile, int iLine);

  // The failure outcomes of the checks; the macros call them.
  static HRESULT HResultFailedReturn(HRESULT iHR, const char* iCall, const char* iFile, int iLine);
  [[noreturn]] static void HResultFailedThrow(HRESULT iHR, const char* iCall, const char* iFile, int iLine);
  static void HResultFailedTrace(HRESULT iHR, const char* iCall, const char* iFile, int iLine);

  static HRESULT NoInterfaceReturn(const char* iName, const char* iFile, int iLine);
  [[noreturn]] static void NoInterfaceThrow(const char* iName, const char* iFile, int iLine);
  static void NoInterfaceTrace(const char* iName, const char* iFile, int iLine);

  static HRESULT AssertionFailedReturn(const char* iCondition, const char* iFile, int iLine);
  [[noreturn]] static void AssertionFailedThrow(const char* iCondition, const char* iFile, int iLine);
  static void AssertionFailedTrace(const char* iCondition, const char* iFile, int iLine);
};

#define KDN_CHECK_HR(hr, call)                                                              \
  do {                                                                                      \
    const HRESULT kdnCheckedHR = (hr);                                                      \
    if (FAILED(kdnCheckedHR)) return KDNErrorUtil::HResultFailedReturn(kdnCheckedHR, call, __FILE__, __LINE__); \
  } while (0)

#define KDN_CHECK_HR_THROW(hr, call)                                                        \
  do {                                                                                      \
    const HRESULT kdnCheckedHR = (hr);                                                      \
    if (FAILED(kdnCheckedHR)) KDNErrorUtil::HResultFailedThrow(kdnCheckedHR, call, __FILE__, __LINE__); \
  } while (0)

#define KDN_CHECK_HR_TRACE(hr, call)                                                        \
  do {                                                                                      \
    const HRESULT kdnCheckedHR = (hr);                                                      \
    if (FAILED(kdnCheckedHR)) KDNErrorUtil::HResultFailedTrace(kdnCheckedHR, call, __FILE__, __LINE__); \
  } while (0)

// A failure that only goes to the trace (with the caller's file and line)
// and is then forgotten: the operation goes on.
#define KDN_CHECK_HR_TRACE_FORGET(hr, call)                                    \
  do {                                                                         \
    const HRESULT kdnTracedHR = (hr);                                          \
    if (FAILED(kdnTracedHR)) {                                                 \
      KDNErrorUtil::HResultFailedTrace(kdnTracedHR, call, __FILE__, __LINE__); \
      KDNErrorUtil::ForgetError(kdnTracedHR);                                  \
    }                                                                          \
  } while (0)

#define KDN_CHECK_VAR(handle)                                                      \
  do {                                                                             \
    if (!(handle)) return KDNErrorUtil::NoInterfaceReturn(#handle, __FILE__, __LINE__); \
  } while (0)

#define KDN_CHECK_VAR_THROW(handle)                                        \
  do {                                                                     \
    if (!(handle)) KDNErrorUtil::NoInterfaceThrow(#handle, __FILE__, __LINE__); \
  } while (0)

#define KDN_CHECK_VAR_TRACE(handle)                                        \
  do {                                                                     \
    if (!(handle)) KDNErrorUtil::NoInterfaceTrace(#handle, __FILE__, __LINE__); \
  } while (0)

#define KDN_CHECK_ASSERT(condition)                                                          \
  do {                                                                                       \
    if (!(condition)) return KDNErrorUtil::AssertionFailedReturn(#condition, __FILE__, __LINE__); \
  } while (0)

#define KDN_CHECK_ASSERT_THROW(condition)                                            \
  do {                                                                               \
    if (!(condition)) KDNErrorUtil::AssertionFailedThrow(#condition, __FILE__, __LINE__); \
  } while (0)

#define KDN_CHECK_ASSERT_TRACE(condition)                                            \
  do {                                                                               \
    if (!(condition)) KDNErrorUtil::AssertionFailedTrace(#condition, __FILE__, __LINE__); \
  } while (0)

// (What CATError::GetReturn answers for kinds 1 and 0 without an error.)
#define KDN_RETURN_OK return S_OK
#define KDN_RETURN_FAIL return E_FAIL
#define KDN_RETURN_ERROR(error) return CATError::GetReturn(2, (error), nullptr, __FILE__, __LINE__)

#endif
