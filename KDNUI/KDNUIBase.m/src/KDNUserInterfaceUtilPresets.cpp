// A preset value written into one field of a form by the field's name.

#include "CATListPtrKDNDialogElementContainer.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNUserInterfaceUtil.h"

HRESULT KDNUserInterfaceUtil::SetAttributeValue(const CATUnicodeString& usAttrName, const CATUnicodeString& usValue,
                                                KDNFormAttrListCont* pFormAttrListCont) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::SetAttributeValue");
  KDN_CHECK_ASSERT(pFormAttrListCont != NULL);
  CATListPtrKDNDialogElementContainer DialogElements;
  KDN_CHECK_HR(pFormAttrListCont->GetListOfDialogElements(&DialogElements), "pFormAttrListCont->GetListOfDialogElements");
  for (int i = 1; i <= DialogElements.Size(); i++) {
    KDNDialogElementContainer* pDialogElement = DialogElements[i];
    KDN_CHECK_ASSERT(pDialogElement != NULL);
    if (pDialogElement->GetName() != usAttrName) continue;
    if (!pDialogElement->IsSingleValue()) {
      KDN_TRACE("attribute '", usAttrName, "' is not a single value, only simple string values are supported !");
      KDN_RETURN_FAIL;
    }
    // The previous value becomes the new value too: a preset is no change.
    const HRESULT hr = pDialogElement->SetValue(usValue, TRUE, FALSE);
    KDN_CHECK_HR_TRACE(hr, "pDialogElement->SetValue");
    KDN_RETURN_OK;
  }
  KDN_TRACE("did not find attribute with name '", usAttrName, "'");
  KDN_RETURN_FAIL;
}
