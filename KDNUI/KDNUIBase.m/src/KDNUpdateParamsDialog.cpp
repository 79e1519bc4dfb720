// The dialog of the parameters of an update: construction, the one current
// dialog, destruction and the small operations.

#include "KDNUpdateParamsDialog.h"

#include "CATApplicationFrame.h"
#include "CATCSO.h"
#include "CATDlgDocument.h"
#include "CATDlgPushButton.h"
#include "CATErrorMacros.h"
#include "KDNContextUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSchemaUtil.h"

CATImplementClass(KDNUpdateParamsDialog, Implementation, KDNDialog, CATNull);

// The current dialog, or null. Both constructors set it and the destructor clears it; it holds no
// reference.
KDNUpdateParamsDialog* KDNUpdateParamsDialog::s_pUpdateParamsDialog = nullptr;

namespace {

// Null without an application frame; the dialog is then constructed without a parent.
CATDialog* UpdParamsApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

// The window style of the dialog.
const CATDlgStyle kUpdParamsDialogStyle = 0x4201ULL;

}  // namespace

KDNUpdateParamsDialog::KDNUpdateParamsDialog(const KDNIPdmUpdCtx_var& spIPdmUpdCtx)
    : KDNDialog(UpdParamsApplicationWindow(), "KDNUpdateParamsDialog", kUpdParamsDialogStyle, spIPdmUpdCtx) {
  // One update-parameters dialog at a time.
  if (s_pUpdateParamsDialog) s_pUpdateParamsDialog->RequestDelayedDestruction();
  // Replaced at once, while the earlier dialog goes later. Its destructor then finds another
  // dialog registered here and leaves the pointer alone.
  s_pUpdateParamsDialog = this;
}

// Gives KDNDialog an empty update context, so what needs the context has to test for it first.
KDNUpdateParamsDialog::KDNUpdateParamsDialog(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : KDNDialog(iParent, iName, iStyle, KDNIPdmUpdCtx_var()) {
  s_pUpdateParamsDialog = this;
}

KDNUpdateParamsDialog::~KDNUpdateParamsDialog() {
  // RunUpdate sets this parameter for the life of the dialog; left behind, it would still be there
  // for the next one.
  KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::RemoveUpdateParameter("ReconnectForDialog"),
                     "KDNGlobVarsUtil::RemoveUpdateParameter");
  KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::RemoveUpdateParameter("Reconnected"), "KDNGlobVarsUtil::RemoveUpdateParameter");
  CATError::CATCleanLastError();
  // If dialog B has replaced dialog A, the late end of A must not wipe out the registration of B.
  if (s_pUpdateParamsDialog == this) s_pUpdateParamsDialog = nullptr;
  // The job list's nodes handed to the update context hold the context: they
  // go with the dialog.
  KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  // The nodes hold the context and the context holds the nodes. Handing over an empty list breaks
  // this circle; otherwise neither count would reach zero.
  if (!!spIPdmUpdCtx && m_NodesInJobMultiList.Size() > 0)
    KDN_CHECK_HR_TRACE(spIPdmUpdCtx->SetNodesInUpdateParamsMultiJobListForCheckIn(CATListValKDNPsnNodeForUpdate()),
                       "spIPdmUpdCtx->SetNodesInUpdateParamsMultiJobListForCheckIn");
  m_spIUpdatePdmMgr = NULL_var;
  CATUnicodeString usRemoveSelection;
  // The selection is emptied only if the setting exists and reads exactly "true".
  if (KDNSchemaUtil::SettingExists("RemovePsnSelectionAfterUpdate", &usRemoveSelection) &&
      usRemoveSelection == "true") {
    CATCSO* pCSO = nullptr;
    if (SUCCEEDED(KDNDocUtil::GetCurrentCSO(&pCSO)) && pCSO)
      pCSO->Empty();
    else
      KDN_TRACE_LINE("KDNDocUtil::GetCurrentCSO failed");
    CATError::CATCleanLastError();
  }
  KDNContextUtil::LogElapsedTimeSinceCreation(GetPdmUpdateContextIntf(), "KDNUpdateParamsDialog");
}

HRESULT KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(KDNUpdateParamsDialog** ppDialog) {
  // A missing dialog is no failure: the result is S_OK with a null pointer, so callers test both.
  if (!ppDialog) return E_FAIL;
  *ppDialog = s_pUpdateParamsDialog;
  return S_OK;
}

// Forgets the pointer and destroys nothing.
void KDNUpdateParamsDialog::UnregisterDialogPointer() { m_pKDNAlignCadAndBomDialog = nullptr; }

CATString KDNUpdateParamsDialog::GetResourceFilename(int iLevel) const {
  // Level 0 is this class, and higher levels go to the base with one less: level 1 here is level 0
  // of KDNDialog.
  return iLevel <= 0 ? CATString("KDNUpdateParamsDialog") : KDNDialog::GetResourceFilename(iLevel - 1);
}

void KDNUpdateParamsDialog::DisableUpdateButton() {
  if (m_pUpdatePushButton) m_pUpdatePushButton->SetSensitivity(CATDlgDisable);
}

// Splits at the first blank, and either output may be null. "Open A B" has 8 characters and its
// blank at 4: the action is "Open", and the rest starts at 5 with 8 - 4 - 1 = 3 characters, "A B".
HRESULT KDNUpdateParamsDialog::DivideInternalActionString(const CATUnicodeString& usAction,
                                                          CATUnicodeString* pusInternalAction,
                                                          CATUnicodeString* pusAdditionalInfo) {
  KDN_CHECK_ASSERT(usAction != "");
  // An action without a blank is the action alone.
  const int iBlank = usAction.SearchSubString(" ");
  if (pusInternalAction) *pusInternalAction = iBlank < 0 ? usAction : usAction.SubString(0, iBlank);
  if (pusAdditionalInfo) {
    const int iLength = usAction.GetLengthInChar();
    *pusAdditionalInfo = iBlank < 0 ? CATUnicodeString() : usAction.SubString(iBlank + 1, iLength - iBlank - 1);
  }
  return S_OK;
}
