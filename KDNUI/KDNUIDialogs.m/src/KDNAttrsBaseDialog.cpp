// The base of the attribute dialogs: the CATIA targets of their values.

#include "KDNAttrsBaseDialog.h"

#include "KDNDebugUtil.h"
#include "KDNModifDlgAttrValInfo.h"
#include "KDNSchemaElementBase.h"

CATImplementClass(KDNAttrsBaseDialog, Implementation, KDNDialog, CATNull);

KDNAttrsBaseDialog::KDNAttrsBaseDialog(CATDialog* iParent, const CATString& iDialogName, CATDlgStyle iStyle,
                                       KDNIPdmUpdCtx_var spIPdmUpdCtx)
    : KDNDialog(iParent, iDialogName, iStyle, spIPdmUpdCtx) {}

// The callbacks go first, so that the field records they carry outlive
// them; then the two targets.
KDNAttrsBaseDialog::~KDNAttrsBaseDialog() {
  RemoveRecordedCallbacks();
  m_spDialogDrwEditor = NULL_var;
  m_spDialogProduct = NULL_var;
}

CATString KDNAttrsBaseDialog::GetResourceFilename(int iLevel) const {
  return iLevel == 0 ? CATString("KDNAttrsBaseDialog") : CATDlgDialog::GetResourceFilename(iLevel - 1);
}
