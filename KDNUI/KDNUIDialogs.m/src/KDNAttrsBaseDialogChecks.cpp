// The part-number check and the form context of the attribute dialogs.

#include "KDNAttrsBaseDialog.h"

#include "KDNAttributeValuesContainer.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"

// Checks a part number for invalid characters before it is used, and works out the context and
// fields of a form. The check finds the part number by position in parallel lists of names and
// values, and sets its result to FALSE only after the user has been prompted. GetContext reduces
// the form's context to "Part" or "File", the text that the fill methods compare with the third
// piece of a mapping. The two methods share no state.
HRESULT KDNAttrsBaseDialog::CheckForValidPartNumber(const CATListValCATUnicodeString& AttrNames,
                                                    const CATListPtrKDNAttributeValuesContainer& AttrValues,
                                                    unsigned char* pbIsPartNumberValid, int iStartPosition) {
  KDN_DEBUG_SCOPE("KDNAttrsBaseDialog::CheckForValidPartNumber");
  KDN_CHECK_ASSERT(pbIsPartNumberValid != NULL);
  *pbIsPartNumberValid = TRUE;
  CATUnicodeString usPartNumberAttr;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmSessionStringAttrValue(PDMSESSION_STRINGATTR_PARTNUMBER, &usPartNumberAttr,
                                                               FALSE),
               "KDNPdmSessionUtil::GetPdmSessionStringAttrValue");
  // The lists count from 1, so a start of 0 or less is raised to 1. Only the first hit from there
  // is examined; a later duplicate needs another call with a higher start.
  const int iPosition = AttrNames.Locate(usPartNumberAttr, iStartPosition < 1 ? 1 : iStartPosition);
  // An absent part number, or a name without a value at its position, leaves the result TRUE.
  if (iPosition <= 0 || iPosition > AttrValues.Size()) KDN_RETURN_OK;
  const KDNAttributeValuesContainer* pAttributeValue = AttrValues[iPosition];
  KDN_CHECK_ASSERT(pAttributeValue != NULL);
  CATUnicodeString usPartNumber;
  KDN_CHECK_HR(pAttributeValue->GetAttributeValue(&usPartNumber), "GetAttributeValue");
  CATBoolean bInvalid = FALSE;
  const HRESULT hrCheck = KDNStringUtil::CheckForInvalidCharacters(usPartNumber, &bInvalid);
  // If the characters cannot be examined, the failure is traced and cleared, and the number still
  // counts as valid.
  if (FAILED(hrCheck)) {
    KDN_CHECK_HR_TRACE(hrCheck, "KDNStringUtil::CheckForInvalidCharacters");
    KDNErrorUtil::ForgetError(hrCheck);
    KDN_RETURN_OK;
  }
  if (!bInvalid) KDN_RETURN_OK;
  CATError* pMessage = KDNMessageUtil::PartNumberNotSupported(usPartNumber);
  const HRESULT hrPrompt = KDNPromptUtil::PromptKdnMessage(pMessage);
  // The message is released before the prompt's result is checked, because a failed check leaves
  // the method and would skip the release.
  if (pMessage) pMessage->Release();
  KDN_CHECK_HR(hrPrompt, "KDNPromptUtil::PromptKdnMessage");
  *pbIsPartNumberValid = FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNAttrsBaseDialog::GetContext(CATUnicodeString* pusContext, KDNFormAttrListCont* pFormAttrListCont,
                                       CATListPtrKDNDialogElementContainer* pListOfDialogElements) {
  KDN_DEBUG_SCOPE("KDNAttrsBaseDialog::GetContext");
  KDN_CHECK_ASSERT(pusContext != NULL);
  KDN_CHECK_ASSERT(pFormAttrListCont != NULL);
  KDN_CHECK_ASSERT(pListOfDialogElements != NULL);
  // A failure to list the fields is cleared here; the fill methods test the size of the list
  // instead.
  KDNErrorUtil::ForgetError(pFormAttrListCont->GetListOfDialogElements(pListOfDialogElements));
  KDNSchemaForm* pSchemaForm = nullptr;
  KDN_CHECK_HR(pFormAttrListCont->GetSchemaFormPtr(&pSchemaForm), "pFormAttrListCont->GetSchemaFormPtr");
  KDN_CHECK_ASSERT(pSchemaForm != NULL);
  unsigned char bIsPartType = FALSE;
  const HRESULT hr = KDNSchemaUtil::IsPartType(pSchemaForm->GetContext(), &bIsPartType);
  // A type that cannot be determined is treated as not being a part, so the context becomes
  // "File".
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNSchemaUtil::IsPartType");
    KDNErrorUtil::ForgetError(hr);
    bIsPartType = FALSE;
  }
  *pusContext = bIsPartType ? "Part" : "File";
  KDN_RETURN_OK;
}
