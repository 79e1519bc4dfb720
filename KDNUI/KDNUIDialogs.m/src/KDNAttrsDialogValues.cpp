// The values of a form for the attribute dialogs.

#include "KDNAttrsDialogValues.h"

#include "KDNAttributeValuesContainer.h"
#include "KDNCmd.h"

// The list holds plain pointers and does not delete them itself; emptying it afterwards leaves no
// dangling entries.
void DeleteFormValues(CATListPtrKDNAttributeValuesContainer& AttrValues) {
  for (int i = 1; i <= AttrValues.Size(); ++i) delete AttrValues[i];
  AttrValues.RemoveAll();
}

// Takes over the caller's reference, which must not be used afterwards; null is accepted.
void PromptCaughtDialogError(CATError* pError, const char* iFile, int iLine) {
  KDNCmd::PromptCaughtError(pError, iFile, iLine);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
}
