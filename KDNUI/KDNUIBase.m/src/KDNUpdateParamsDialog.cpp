// The dialog of the parameters of an update.

#include "KDNUpdateParamsDialog.h"

#include "KDNDebugUtil.h"

CATImplementClass(KDNUpdateParamsDialog, Implementation, CATDlgDialog, CATNull);

KDNUpdateParamsDialog* KDNUpdateParamsDialog::s_pOpenDialog = nullptr;

KDNUpdateParamsDialog::KDNUpdateParamsDialog(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : CATDlgDialog(iParent, iName, iStyle) {
  s_pOpenDialog = this;
}

KDNUpdateParamsDialog::~KDNUpdateParamsDialog() {
  if (s_pOpenDialog == this) s_pOpenDialog = nullptr;
}

HRESULT KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(KDNUpdateParamsDialog** ppDialog) {
  if (!ppDialog) return E_FAIL;
  *ppDialog = s_pOpenDialog;
  return S_OK;
}

HRESULT KDNUpdateParamsDialog::UpdateDialog(const CATUnicodeString*, const CATUnicodeString*, const CATUnicodeString*,
                                            unsigned char, unsigned char bUpdateOutput) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::UpdateDialog");
  KDN_TRACE("update output ", bUpdateOutput);
  return S_OK;
}
