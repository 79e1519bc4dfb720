// The base of the attribute dialogs: the CATIA targets of their values.

#include "KDNAttrsBaseDialog.h"

#include "KDNDebugUtil.h"
#include "KDNModifDlgAttrValInfo.h"
#include "KDNSchemaElementBase.h"

CATImplementClass(KDNAttrsBaseDialog, Implementation, KDNDialog, CATNull);

KDNAttrsBaseDialog::KDNAttrsBaseDialog(CATDialog* iParent, const CATString& iDialogName, CATDlgStyle iStyle,
                                       KDNIPdmUpdCtx_var spIPdmUpdCtx)
    : KDNDialog(iParent, iDialogName, iStyle, spIPdmUpdCtx) {}

// The field records and the server's forms go with the members, before the
// dialog base removes the callbacks: no callback runs in between.
KDNAttrsBaseDialog::~KDNAttrsBaseDialog() {
  m_spDialogDrwEditor = NULL_var;
  m_spDialogProduct = NULL_var;
}

CATString KDNAttrsBaseDialog::GetResourceFilename(int iLevel) const {
  return iLevel == 0 ? CATString("KDNAttrsBaseDialog") : CATDlgDialog::GetResourceFilename(iLevel - 1);
}
