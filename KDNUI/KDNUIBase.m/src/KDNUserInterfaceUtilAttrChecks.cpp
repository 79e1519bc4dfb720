// The check of a form's values before they are sent to the server: allowed
// lengths, and characters that a file name may not hold.

#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNMessageUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaAttribute.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Shows the message at once (the information list when no box may be shown).
void AttrChecksShow(CATError* pMessage) {
  if (!pMessage) return;
  const HRESULT hr = KDNPromptUtil::PromptKdnMessage(pMessage);
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  pMessage->Release();
}

}  // namespace

HRESULT KDNUserInterfaceUtil::CheckAttributeValues(KDNFormAttrListCont* pFormAttrListCont,
                                                   unsigned char* pbValuesValid) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::CheckAttributeValues");
  KDN_CHECK_ASSERT(pFormAttrListCont);
  KDN_CHECK_ASSERT(pbValuesValid);
  *pbValuesValid = TRUE;
  KDNSchema* pSchema = nullptr;
  const HRESULT hrSchema = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  if (FAILED(hrSchema)) return hrSchema;
  KDN_CHECK_ASSERT(pSchema != NULL);
  CATListPtrKDNDialogElementContainer Fields;
  KDN_CHECK_HR(pFormAttrListCont->GetListOfDialogElements(&Fields), "pFormAttrListCont->GetListOfDialogElements");
  for (int i = 1; i <= Fields.Size(); ++i) {
    const KDNDialogElementContainer* pDialogElement = Fields[i];
    KDN_CHECK_ASSERT(pDialogElement);
    if (!pDialogElement->IsSingleValue()) continue;
    const CATUnicodeString& usValue = pDialogElement->GetValue();
    const int iAllowedLength = pDialogElement->GetAllowedLength();
    const int iLength = usValue.GetLengthInChar();
    if (!pDialogElement->GetDisplayOnly() && iAllowedLength > 0 && iLength > iAllowedLength) {
      KDN_TRACE("KDNUserInterfaceUtil::CheckAttributeValues -> ValueStringLength (", iLength, ") > AllowedLength (",
                iAllowedLength, ") !");
      AttrChecksShow(KDNMessageUtil::AttributeValueTooLong(pDialogElement->GetDisplayName(),
                                                           pDialogElement->TraceableValue(usValue), iAllowedLength));
      *pbValuesValid = FALSE;
      return S_OK;
    }
    KDNSchemaAttribute* pSchemaAttribute = nullptr;
    const HRESULT hrAttribute = pSchema->GetAttributePtr(pDialogElement->GetName(), &pSchemaAttribute);
    if (FAILED(hrAttribute) || !pSchemaAttribute) {
      // A form field whose attribute the schema does not define: the
      // schema lacks it, and the user is told which one.
      KDN_CHECK_HR_TRACE(hrAttribute, "pSchemata->GetAttributePtr");
      KDNErrorUtil::ForgetError(hrAttribute);
      KDN_RETURN_ERROR(KDNMessageUtil::XmlElementMissingError(pDialogElement->GetName()));
    }
    if (!pSchemaAttribute->GetIsFileName()) continue;
    CATBoolean bContainsInvalidCharacters = FALSE;
    const HRESULT hrCheck = KDNStringUtil::CheckForInvalidCharacters(usValue, &bContainsInvalidCharacters);
    if (FAILED(hrCheck)) {
      KDN_TRACE("the characters of '", pDialogElement->GetName(), "' could not be checked");
      KDNErrorUtil::ForgetError(hrCheck);
      continue;
    }
    if (bContainsInvalidCharacters) {
      AttrChecksShow(KDNMessageUtil::AttributeContainsInvalidCharactersWarning(
          pDialogElement->GetDisplayName(), pDialogElement->TraceableValue(usValue)));
      *pbValuesValid = FALSE;
      return S_OK;
    }
  }
  return S_OK;
}
