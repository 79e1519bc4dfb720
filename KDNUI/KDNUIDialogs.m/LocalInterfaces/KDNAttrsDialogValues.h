#ifndef KDNAttrsDialogValues_h
#define KDNAttrsDialogValues_h
// The attribute names and value containers of a form as the attribute
// dialogs hand them on: every widget read back into its field first; per
// single-value (boolean when its data source is a boolean value set),
// value-set or name-value field, in form order, its name and a new value
// container with its embedded attribute. Display-only fields are left out.
// The containers are the caller's (DeleteFormValues).

#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "IUnknown.h"

class KDNFormAttrListCont;

HRESULT CollectFormValues(KDNFormAttrListCont* pFormAttrListCont, CATListValCATUnicodeString* pAttrNames,
                          CATListPtrKDNAttributeValuesContainer* pAttrValues);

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
