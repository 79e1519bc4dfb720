#ifndef KDNAttrsDialogValues_h
#define KDNAttrsDialogValues_h
// The value containers of a form's fields as the attribute dialogs hand
// them on (the caller's, freed with DeleteFormValues or KDNFormValues), and
// the display of an error caught in a dialog callback.

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "IUnknown.h"

void DeleteFormValues(CATListPtrKDNAttributeValuesContainer& AttrValues);

class CATError;
// Shows an error caught in a dialog callback (null: one that is no CATIA
// error), releases it and clears the last error. The trace names the site
// that caught it: the caller's file and line unless given.
void PromptCaughtDialogError(CATError* pError, const char* iFile = __builtin_FILE(), int iLine = __builtin_LINE());

// Runs the work of a dialog callback: an error it raises becomes its result,
// and a failed result is shown as a caught error of the caller's site. The
// result.
template <class Work>
HRESULT RunShowingFailure(Work&& iWork, const char* iFile = __builtin_FILE(), int iLine = __builtin_LINE()) {
  HRESULT hr = E_FAIL;
  CATTry { hr = iWork(); }
  CATCatch(CATError, pError) { hr = CATError::GetReturn(2, pError, nullptr, iFile, iLine); }
  CATEndTry;
  if (FAILED(hr)) PromptCaughtDialogError(CATError::CATGetLastError(hr), iFile, iLine);
  return hr;
}

// The lists of one collection, freed with it.
struct KDNFormValues {
  CATListValCATUnicodeString Names;
  CATListPtrKDNAttributeValuesContainer Values;
  KDNFormValues() = default;
  KDNFormValues(const KDNFormValues&) = delete;
  KDNFormValues& operator=(const KDNFormValues&) = delete;
  ~KDNFormValues() { DeleteFormValues(Values); }
};

#endif
