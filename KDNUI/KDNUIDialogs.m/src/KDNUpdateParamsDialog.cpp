// The dialog of the parameters of an update: construction, the one current
// dialog, destruction and the small operations; the command that takes the
// selector's place when the dialog closes.

#include "KDNUpdateParamsDialog.h"

#include "KDNAlignCadAndBomDialog.h"

#include "CATApplicationFrame.h"
#include "CATCommandCreation.h"
#include "CATCSO.h"
#include "CATDlgDocument.h"
#include "CATDlgPushButton.h"
#include "CATErrorMacros.h"
#include "CATMsgCatalog.h"
#include "KDNContextUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNDummy2Cmd.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"

CATImplementClass(KDNUpdateParamsDialog, Implementation, CATDlgDialog, CATNull);

KDNDummy2Cmd::KDNDummy2Cmd() : CATCommand(nullptr, "") {}

KDNDummy2Cmd::~KDNDummy2Cmd() { m_Objects.RemoveAll(); }

CATStatusChangeRC KDNDummy2Cmd::Activate(CATCommand*, CATNotification*) {
  RequestDelayedDestruction();
  return CATStatusChangeRCCompleted;
}

CATCommand* fctCreateKDNDummy2Cmd(void*) {
  KDNDummy2Cmd* pCommand = new KDNDummy2Cmd();
  pCommand->RequestStatusChange(CATCommandMsgRequestSharedMode);
  return pCommand;
}
CATImplementCommandCreation(KDNDummy2Cmd);

KDNUpdateParamsDialog* KDNUpdateParamsDialog::s_pUpdateParamsDialog = nullptr;

namespace {

CATDialog* UpdParamsApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

// The text of a user message with one parameter; empty when the catalogue
// has none under the key.
CATUnicodeString UpdParamsUserMessage(const CATUnicodeString& usActionMessageKey,
                                      const CATUnicodeString& usParameter) {
  return CATMsgCatalog::BuildMessage("KDNUserMessages", usActionMessageKey, &usParameter, 1, "");
}

// The window style of the dialog.
const CATDlgStyle kUpdParamsDialogStyle = 0x4201ULL;

}  // namespace

KDNUpdateParamsDialog::KDNUpdateParamsDialog(const KDNIPdmUpdCtx_var& spIPdmUpdCtx)
    : KDNDialog(UpdParamsApplicationWindow(), "KDNUpdateParamsDialog", kUpdParamsDialogStyle, spIPdmUpdCtx),
      m_iRunNumber(++NewestNumber()) {
  // One update-parameters dialog at a time.
  if (s_pUpdateParamsDialog) s_pUpdateParamsDialog->RequestDelayedDestruction();
  s_pUpdateParamsDialog = this;
}

KDNUpdateParamsDialog::KDNUpdateParamsDialog(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : KDNDialog(iParent, iName, iStyle, KDNIPdmUpdCtx_var()), m_iRunNumber(++NewestNumber()) {
  s_pUpdateParamsDialog = this;
}

KDNUpdateParamsDialog::~KDNUpdateParamsDialog() {
  KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::RemoveUpdateParameter("ReconnectForDialog"),
                     "KDNGlobVarsUtil::RemoveUpdateParameter");
  KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::RemoveUpdateParameter("Reconnected"), "KDNGlobVarsUtil::RemoveUpdateParameter");
  CATError::CATCleanLastError();
  // Also when a newer dialog is current: the lookup then finds it by name.
  s_pUpdateParamsDialog = nullptr;
  if (m_pKDNAlignCadAndBomDialog) m_pKDNAlignCadAndBomDialog->ForgetUpdateParamsDialog();
  m_pKDNAlignCadAndBomDialog = nullptr;
  // The job list's nodes handed to the update context hold the context: they
  // go with the dialog, unless the asynchronous file-data answer still has to
  // check them in (the request then lets go of them when it ends).
  KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  const bool bCheckInPending = !!spIPdmUpdCtx && spIPdmUpdCtx->IsMultiJobCheckInEnabled() &&
                               !!KDNUserInterfaceUtil::GetAsyncPdmRequest("KDNUpdateParamsDialog::~KDNUpdateParamsDialog");
  if (!!spIPdmUpdCtx && m_NodesInJobMultiList.Size() > 0 && !bCheckInPending)
    KDN_CHECK_HR_TRACE(spIPdmUpdCtx->SetNodesInUpdateParamsMultiJobListForCheckIn(CATListValKDNPsnNodeForUpdate()),
                       "spIPdmUpdCtx->SetNodesInUpdateParamsMultiJobListForCheckIn");
  m_spIUpdatePdmMgr = NULL_var;
  CATUnicodeString usRemoveSelection;
  if (KDNSchemaUtil::SettingExists("RemovePsnSelectionAfterUpdate", &usRemoveSelection) &&
      usRemoveSelection == "true") {
    CATCSO* pCSO = nullptr;
    // Emptied quietly: the dialog is going, nothing listens for its run.
    const HRESULT hrCSO = KDNDocUtil::GetCurrentCSO(&pCSO);
    KDN_CHECK_HR_TRACE(hrCSO, "KDNDocUtil::GetCurrentCSO");
    if (SUCCEEDED(hrCSO) && pCSO) pCSO->Empty(0);
    CATError::CATCleanLastError();
  }
  KDNContextUtil::LogElapsedTimeSinceCreation(GetPdmUpdateContextIntf(), "KDNUpdateParamsDialog");
}

HRESULT KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(KDNUpdateParamsDialog** ppUpdateParamsDialog) {
  KDN_CHECK_ASSERT(ppUpdateParamsDialog != NULL);
  CATApplicationFrame* pApplicationFrame = CATApplicationFrame::GetFrame();
  KDN_CHECK_ASSERT(pApplicationFrame != NULL);
  CATDialog* pDlgWindowOnApplDoc = pApplicationFrame->GetApplicationDocument();
  KDN_CHECK_ASSERT(pDlgWindowOnApplDoc != NULL);
  // The open dialog is a window of the application: the one registered, or,
  // when none is, the first of that name.
  const int iChildCount = pDlgWindowOnApplDoc->GetChildCount();
  for (int i = 1; i <= iChildCount; i++) {
    CATDialog* pChild = pDlgWindowOnApplDoc->GetChildFromChildNumber(i);
    if (!pChild || pChild->GetName() != "KDNUpdateParamsDialog") continue;
    if (s_pUpdateParamsDialog && pChild != s_pUpdateParamsDialog) continue;
    KDNUpdateParamsDialog* pUpdateParamsDialog = dynamic_cast<KDNUpdateParamsDialog*>(pChild);
    if (!pUpdateParamsDialog) continue;
    *ppUpdateParamsDialog = pUpdateParamsDialog;
    return S_OK;
  }
  // No dialog open: the caller's pointer stays as it was, no error is set.
  return E_FAIL;
}

void KDNUpdateParamsDialog::UnregisterDialogPointer() {
  // The align dialog opened for this run no longer shows this one.
  if (m_pKDNAlignCadAndBomDialog) m_pKDNAlignCadAndBomDialog->ForgetUpdateParamsDialog();
  m_pKDNAlignCadAndBomDialog = nullptr;
}

CATString KDNUpdateParamsDialog::GetResourceFilename(int iLevel) const {
  return iLevel <= 0 ? CATString("KDNUpdateParamsDialog") : KDNDialog::GetResourceFilename(iLevel - 1);
}

void KDNUpdateParamsDialog::DisableUpdateButton() {
  if (m_pUpdatePushButton) m_pUpdatePushButton->SetSensitivity(CATDlgDisable);
}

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

HRESULT KDNUpdateParamsDialog::BuildDisplayMessageForAction(CATUnicodeString* pusDisplayMessage,
                                                            const CATUnicodeString& usCurrentAction) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::BuildDisplayMessageForAction");
  KDN_CHECK_ASSERT(pusDisplayMessage != NULL);
  KDN_CHECK_ASSERT(usCurrentAction != "");
  CATUnicodeString usInternalAction, usParameter;
  KDN_CHECK_HR(DivideInternalActionString(usCurrentAction, &usInternalAction, &usParameter),
               "DivideInternalActionString");
  // One value in parentheses is shown quoted; two joined by a slash as one
  // parenthesised pair of quoted values.
  std::string sParameter(usParameter.ConvertToChar());
  for (char& c : sParameter)
    if (c == '(' || c == ')') c = '"';
  const size_t iJoint = sParameter.find("\"/\"");
  if (iJoint != std::string::npos) sParameter = "(" + sParameter + ")";
  const CATUnicodeString usShownParameter(sParameter.c_str());
  *pusDisplayMessage = UpdParamsUserMessage("KDNMessageUtil." + usInternalAction, usShownParameter);
  KDN_RETURN_OK;
}
