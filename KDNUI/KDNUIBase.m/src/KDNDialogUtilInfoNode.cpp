// A whole form's values kept in an information node and put back: the
// synchronisation dialogs keep what was entered for one file and show it
// again when that file comes back.

#include "CATListPtrKDNAttributeValuesContainer.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNDebugUtil.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The form's fields as read from their widgets; the value containers made
// on the way are not needed here.
HRESULT InfoNodeFormFields(KDNFormAttrListCont* pFormAttrListCont, CATListPtrKDNDialogElementContainer* pFields) {
  CATListValCATUnicodeString Names;
  CATListPtrKDNAttributeValuesContainer Values;
  const HRESULT hr =
      KDNUserInterfaceUtil::GetAllDialogContainerAttributes(pFormAttrListCont, &Names, &Values, NULL, pFields, NULL, TRUE);
  for (int i = 1; i <= Values.Size(); ++i) delete Values[i];
  return hr;
}

}  // namespace

HRESULT KDNDialogUtil::AttrValsDlgToInfoNode(KDNFormAttrListCont* pFormAttrListCont, KDNIInfoNode_var* pspIInfoNode) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::AttrValsDlgToInfoNode");
  KDN_CHECK_ASSERT(pFormAttrListCont != NULL);
  KDN_CHECK_ASSERT(pspIInfoNode != NULL);
  CATListPtrKDNDialogElementContainer Fields;
  KDN_CHECK_HR(InfoNodeFormFields(pFormAttrListCont, &Fields), "KDNUserInterfaceUtil::GetAllDialogContainerAttributes");
  KDN_CHECK_HR(KDNUserInterfaceUtil::CopyDialogAttributesToInfoNode(Fields, pspIInfoNode),
               "KDNUserInterfaceUtil::CopyDialogAttributesToInfoNode");
  return S_OK;
}

HRESULT KDNDialogUtil::AttrValsInfoNodeToDlg(const KDNIInfoNode_var& spIInfoNode,
                                             KDNFormAttrListCont* pFormAttrListCont) {
  KDN_DEBUG_SCOPE("KDNDialogUtil::AttrValsInfoNodeToDlg");
  KDN_CHECK_VAR(spIInfoNode);
  KDN_CHECK_ASSERT(pFormAttrListCont != NULL);
  CATListPtrKDNDialogElementContainer Fields;
  KDN_CHECK_HR(InfoNodeFormFields(pFormAttrListCont, &Fields), "KDNUserInterfaceUtil::GetAllDialogContainerAttributes");
  KDN_CHECK_HR(KDNUserInterfaceUtil::CopyInfoNodeAttibutesToDialog(spIInfoNode, &Fields),
               "KDNUserInterfaceUtil::CopyInfoNodeAttibutesToDialog");
  return S_OK;
}
