// The values of a form for the attribute dialogs.

#include "KDNAttrsDialogValues.h"

#include "CATListPtrKDNDialogElementContainer.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNCmd.h"
#include "KDNDataSourceContainer.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"

HRESULT CollectFormValues(KDNFormAttrListCont* pFormAttrListCont, CATListValCATUnicodeString* pAttrNames,
                          CATListPtrKDNAttributeValuesContainer* pAttrValues) {
  KDN_DEBUG_SCOPE("CollectFormValues");
  KDN_CHECK_ASSERT(pFormAttrListCont != NULL);
  KDN_CHECK_ASSERT(pAttrNames != NULL);
  KDN_CHECK_ASSERT(pAttrValues != NULL);
  CATListPtrKDNDialogElementContainer Fields;
  KDN_CHECK_HR(pFormAttrListCont->GetAllDialogAttributes(&Fields, nullptr, nullptr, FALSE),
               "pFormAttrListCont->GetAllDialogAttributes");
  for (int i = 1; i <= Fields.Size(); ++i) {
    const KDNDialogElementContainer* pField = Fields[i];
    KDN_CHECK_ASSERT(pField != NULL);
    KDNAttributeValuesContainer* pContainer = new KDNAttributeValuesContainer();
    HRESULT hr = S_OK;
    if (pField->IsSingleValue()) {
      const KDNDataSourceContainer* pDataSource = pField->GetDataSourceContainer();
      pContainer->SetIsSingleAttributeValue(TRUE, pDataSource && pDataSource->IsBooleanValueSet() ? TRUE : FALSE);
      hr = pContainer->SetAttributeValue(pField->GetValue());
    } else if (pField->IsValueSet()) {
      pContainer->SetIsAttributeValueSet(TRUE);
      hr = pContainer->SetAttributeValueSet(pField->GetValueSet());
    } else if (pField->IsNameValueList()) {
      pContainer->SetIsAttributeNameValueSet(TRUE);
      hr = pContainer->SetAttributeNameSet(pField->GetNameValueListNames());
      if (SUCCEEDED(hr)) hr = pContainer->SetAttributeValueSet(pField->GetNameValueListValues());
    } else {
      delete pContainer;
      continue;
    }
    if (SUCCEEDED(hr) && (pField->GetEmbeddedObjAttr() != "" || pField->GetEmbeddedAttribute() != ""))
      hr = pContainer->SetEmbeddedInformation(pField->GetEmbeddedObjAttr(), pField->GetEmbeddedAttribute());
    pAttrNames->Append(pField->GetName());
    pAttrValues->Append(pContainer);
    KDN_CHECK_HR(hr, "pContainer->SetAttributeValue");
  }
  KDN_RETURN_OK;
}

void DeleteFormValues(CATListPtrKDNAttributeValuesContainer& AttrValues) {
  for (int i = 1; i <= AttrValues.Size(); ++i) delete AttrValues[i];
  AttrValues.RemoveAll();
}

void PromptCaughtDialogError(CATError* pError) {
  KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
}
