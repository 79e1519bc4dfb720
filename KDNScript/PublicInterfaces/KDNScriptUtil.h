#ifndef KDNScriptUtil_h
#define KDNScriptUtil_h
// Services of the script library's own code: the conversions and the
// boundary every automation operation passes through.

#include <functional>

#include "CATAutomationTypes.h"
#include "CATUnicodeString.h"

class KDNScriptUtil {
 public:
  // Opens a trace scope and succeeds.
  static HRESULT DoSomething(const CATUnicodeString& usText);

  // An automation string from a text (the caller frees it).
  static CATBSTR ToBSTR(const CATUnicodeString& usText);
  // -1 for true, 0 for false.
  static CAT_VARIANT_BOOL ToVariantBool(bool bValue) { return bValue ? -1 : 0; }

  // Runs the operation's body at the automation boundary: an error raised in
  // it is caught and returned as the operation's failure; a failure without
  // an error object becomes "HResultFailedERR_1001" naming the operation,
  // unless bPlainFailureStays (a plain E_FAIL the operation means to return).
  // Nothing thrown ever leaves an automation operation.
  static HRESULT Boundary(const char* iOperation, const std::function<HRESULT()>& Body,
                          bool bPlainFailureStays = false);
};

#endif
