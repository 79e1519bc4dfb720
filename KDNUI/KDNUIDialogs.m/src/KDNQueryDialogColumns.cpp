// The list-view columns of the query dialog's result lists.

#include "KDNQueryDialogColumns.h"

#include "CATError.h"
#include "CATRscCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaFormElement.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionDialog.h"

CATUnicodeString KDNQueryDialogColumns::GetInstalledValue(const CATUnicodeString& usInstalledValueKey) {
  return CATRscCatalog::BuildResource("KDNQueryDialog", usInstalledValueKey);
}

CATUnicodeString KDNQueryDialogColumns::GetInstalledColumnWidth(const CATUnicodeString& usClassName,
                                                                const CATUnicodeString& usAttributeName) {
  CATUnicodeString usClassKey = usClassName;
  usClassKey.ReplaceAll("/", "_");
  return GetInstalledValue("QueryResultMultiList." + usClassKey + "." + usAttributeName);
}

void KDNQueryDialogColumns::GetListViewAttributes(const CATUnicodeString& usClassName,
                                                  CATListValCATUnicodeString* pNames,
                                                  CATListValCATUnicodeString* pDisplayNames) {
  KDN_DEBUG_SCOPE("KDNQueryDialogColumns::GetListViewAttributes");
  CATListValCATUnicodeString Names = KDNSessionDialog::GetCustomAttributes(usClassName);
  CATListValCATUnicodeString Displays = KDNSessionDialog::GetCustomAttributeDisplays(usClassName);
  // A stored list view whose two lists differ in length shows the columns
  // both name.
  while (Names.Size() > Displays.Size()) Names.RemovePosition(Names.Size());
  while (Displays.Size() > Names.Size()) Displays.RemovePosition(Displays.Size());
  if (pNames) *pNames = Names;
  if (pDisplayNames) *pDisplayNames = Displays;
}

void KDNQueryDialogColumns::GetDefaultListViewAttributes(const CATUnicodeString& usClassName,
                                                         CATListValCATUnicodeString* pNames,
                                                         CATListValCATUnicodeString* pDisplayNames) {
  KDN_DEBUG_SCOPE("KDNQueryDialogColumns::GetDefaultListViewAttributes");
  if (pNames) pNames->RemoveAll();
  if (pDisplayNames) pDisplayNames->RemoveAll();
  KDNSchemaObject* pSchemaObject = nullptr;
  KDNSchemaForm* pForm = nullptr;
  if (FAILED(KDNSchemaUtil::GetSchemaObjectPtr(usClassName, &pSchemaObject)) || !pSchemaObject ||
      FAILED(pSchemaObject->GetFormPtr("Query", &pForm)) || !pForm) {
    CATError::CATCleanLastError();
    KDN_TRACE("no query form for '", usClassName, "': no columns");
    return;
  }
  for (int i = 1; i <= pForm->GetFormElementCount(); ++i) {
    KDNSchemaFormElement* pElement = nullptr;
    KDNSchemaFormAttr* pFormAttr = nullptr;
    if (FAILED(pForm->GetFormElementPtr(i, &pElement)) || !pElement || !pElement->IsAttribute() ||
        FAILED(pElement->GetAttributeElement(&pFormAttr)) || !pFormAttr) {
      CATError::CATCleanLastError();
      continue;
    }
    if (pFormAttr->GetListViewRelevant() != "true" || pFormAttr->GetName() == "") continue;
    CATUnicodeString usDisplay;
    if (pFormAttr->GetDisplayName() != "")
      usDisplay = KDNSchemaUtil::GetCurrentSchemaNlsString(pFormAttr->GetDisplayName(), FALSE);
    if (usDisplay == "") usDisplay = pFormAttr->GetName();
    if (pNames) pNames->Append(pFormAttr->GetName());
    if (pDisplayNames) pDisplayNames->Append(usDisplay);
  }
}
