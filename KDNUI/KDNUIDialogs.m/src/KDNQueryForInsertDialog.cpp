// The query dialog of the insert and replace commands.

#include "KDNQueryForInsertDialog.h"

#include "KDNDebugUtil.h"

CATImplementClass(KDNQueryForInsertDialog, Implementation, KDNQueryDialog, CATNull);

KDNQueryForInsertDialog::KDNQueryForInsertDialog(const CATString& iName, CATDlgStyle iStyle)
    : KDNQueryDialog(iName, iStyle) {
  m_bIsGlobalQueryDialog = false;
}

KDNQueryForInsertDialog::~KDNQueryForInsertDialog() = default;

CATString KDNQueryForInsertDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNQueryForInsertDialog";
  if (iLevel == 1) return "KDNQueryDialog";
  if (iLevel == 2) return "KDNDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 3);
}

void KDNQueryForInsertDialog::Cancel(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNQueryForInsertDialog::Cancel");
  KDN_CHECK_HR_TRACE(CloseQueryDialog(), "CloseQueryDialog");
}
