#ifndef KDNAttrsDialogValues_h
#define KDNAttrsDialogValues_h
// The value containers of a form's fields as the attribute dialogs hand
// them on (the caller's, freed with DeleteFormValues or KDNFormValues), and
// the display of an error caught in a dialog callback.

#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "IUnknown.h"

void DeleteFormValues(CATListPtrKDNAttributeValuesContainer& AttrValues);

class CATError;
// Shows an error caught in a dialog callback (null: one that is no CATIA
// error), releases it and clears the last error.
void PromptCaughtDialogError(CATError* pError);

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
