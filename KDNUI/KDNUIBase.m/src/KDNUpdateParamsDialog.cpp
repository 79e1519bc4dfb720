// The dialog of the parameters of an update.

#include "KDNUpdateParamsDialog.h"

#include "CATApplicationFrame.h"
#include "CATDlgCheckButton.h"
#include "CATDlgDocument.h"
#include "CATDlgPushButton.h"
#include "CATErrorMacros.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNSchemaUtil.h"
#include "KDNSimpleListAttr.h"
#include "KDNStringUtil.h"
#include "KDNUserInterfaceUtil.h"

CATImplementClass(KDNUpdateParamsDialog, Implementation, KDNDialog, CATNull);

KDNUpdateParamsDialog* KDNUpdateParamsDialog::s_pOpenDialog = nullptr;

namespace {

CATDialog* UpdParamsApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

// The nodes of the table appended to the list, in table order.
void UpdParamsAppendNodes(const CATHashTabKDNHashTablePsnNodeForUpdateValue* pNodesHt,
                          CATListValKDNPsnNodeForUpdate* pNodes) {
  if (!pNodesHt) return;
  int iPosition = 0;
  while (const KDNHashTablePsnNodeForUpdateValue* pValue = pNodesHt->Next(iPosition)) pNodes->Append(pValue->GetValue());
}

}  // namespace

KDNUpdateParamsDialog::KDNUpdateParamsDialog(const KDNIPdmUpdCtx_var& spIPdmUpdCtx)
    : KDNDialog(UpdParamsApplicationWindow(), "KDNUpdateParamsDialog", CATDlgWndBtnOKCancel, spIPdmUpdCtx) {
  // One update-parameters dialog at a time.
  if (s_pOpenDialog) s_pOpenDialog->RequestDelayedDestruction();
  s_pOpenDialog = this;
}

KDNUpdateParamsDialog::KDNUpdateParamsDialog(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
    : KDNDialog(iParent, iName, iStyle, KDNIPdmUpdCtx_var()) {
  s_pOpenDialog = this;
}

KDNUpdateParamsDialog::~KDNUpdateParamsDialog() {
  if (s_pOpenDialog == this) s_pOpenDialog = nullptr;
  m_spIUpdatePdmMgr = NULL_var;
}

HRESULT KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(KDNUpdateParamsDialog** ppDialog) {
  if (!ppDialog) return E_FAIL;
  *ppDialog = s_pOpenDialog;
  return S_OK;
}

HRESULT KDNUpdateParamsDialog::Build(const CATUnicodeString& usTitle, const CATUnicodeString& usAutonameText,
                                     const CATUnicodeString& usConfirmText,
                                     const CATListPtrKDNSimpleListAttr& WorkspaceInfo,
                                     const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::Build");
  KDN_CHECK_VAR(spIUpdatePdmMgr);
  m_spIUpdatePdmMgr = spIUpdatePdmMgr;
  SetTitle(usTitle);
  m_usAutonameText = usAutonameText;
  m_usConfirmText = usConfirmText;
  KDN_TRACE("workspace information: ", WorkspaceInfo.Size());

  if (!m_pVersioningButton) {
    m_pVersioningButton = new CATDlgCheckButton(this, "Versioning");
    m_pCreatePartsButton = new CATDlgCheckButton(this, "CreateParts");
    m_pUpdateButton = new CATDlgPushButton(this, "UpdateButton");
    m_pUpdateButton->SetTitle("Update");
    for (CATDlgCheckButton* pButton : {m_pVersioningButton, m_pCreatePartsButton})
      AddCallbackId(AddAnalyseNotificationCB(pButton, pButton->GetChkBModifyNotification(),
                                             (CATCommandMethod)&KDNUpdateParamsDialog::CheckButtonModified, nullptr));
  }
  const CATBoolean bVersioning = KDNSchemaUtil::CreateNewVersionAtUpdate() ? TRUE : FALSE;
  m_pVersioningButton->SetState(bVersioning ? CATDlgCheck : CATDlgUncheck, 0);
  KDN_CHECK_HR(m_spIUpdatePdmMgr->CreateNewVersionAtUpdate(bVersioning), "m_spIUpdatePdmMgr->CreateNewVersionAtUpdate");
  KDN_CHECK_HR(KDNGlobVarsUtil::SetUpdateParameter("Versioning", bVersioning ? "true" : "false", "KDNUpdateParamsDialog"),
               "KDNGlobVarsUtil::SetUpdateParameter");

  m_JobNodes.RemoveAll();
  UpdParamsAppendNodes(m_spIUpdatePdmMgr->GetWriteablePsnNodesForUpdatePtr(), &m_JobNodes);
  UpdParamsAppendNodes(m_spIUpdatePdmMgr->GetNewPsnNodesForUpdatePtr(), &m_JobNodes);
  WriteOutputText();

  CATBoolean bHasWarnings = FALSE, bHasErrors = FALSE;
  ScanMessages(&bHasWarnings, &bHasErrors);
  const bool bShow =
      !m_bShowOnlyIfNeeded || ((bHasWarnings || bHasErrors) && !KDNUserInterfaceUtil::GetScriptIsRunning());
  KDN_TRACE("show only if needed: ", m_bShowOnlyIfNeeded ? "TRUE" : "FALSE", ", shown: ", bShow ? "TRUE" : "FALSE");
  SetVisibility(bShow ? CATDlgShow : CATDlgHide);
  return S_OK;
}

HRESULT KDNUpdateParamsDialog::AddMessages(const CATListValKDNPdmMessage& Messages, CATBoolean* pbHasWarnings,
                                           CATBoolean* pbHasErrors) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::AddMessages");
  for (int i = 1; i <= Messages.Size(); i++) {
    KDNPdmMessageType Type = KDN_PDM_MESSAGE_TYPE_INVALID;
    CATUnicodeString usText;
    KDN_CHECK_HR(Messages[i].GetMessageW(&usText, &Type), "PdmMessage.GetMessage");
    if (pbHasWarnings && Type == KDN_PDM_MESSAGE_TYPE_WARNING) *pbHasWarnings = TRUE;
    if (pbHasErrors && Type == KDN_PDM_MESSAGE_TYPE_ERROR) *pbHasErrors = TRUE;
    m_PdmMessages.Append(Messages[i]);
  }
  WriteOutputText();
  return S_OK;
}

HRESULT KDNUpdateParamsDialog::UpdateDialog(CATBoolean* pbHasWarnings, CATBoolean* pbHasErrors,
                                            CATBoolean* pbHasFileUploadErrors, unsigned char bEmptyPdmMessages,
                                            unsigned char bUpdateOutput) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::UpdateDialog");
  KDN_TRACE("update output ", bUpdateOutput);
  if (bEmptyPdmMessages) m_PdmMessages.RemoveAll();
  if (bUpdateOutput) WriteOutputText();
  CATBoolean bHasWarnings = FALSE, bHasErrors = FALSE;
  ScanMessages(&bHasWarnings, &bHasErrors);
  SetResultIcon(bHasErrors ? RESULT_ERROR : bHasWarnings ? RESULT_WARNING : RESULT_SUCCESS, FALSE, FALSE);
  if (bHasErrors && m_pUpdateButton) {
    CATUnicodeString usDisableRetry;
    const bool bRetryDisabled = KDNSchemaUtil::SettingExists("DisableFileUploadRetry", &usDisableRetry) &&
                                usDisableRetry.Compare("true") != 0;
    if (!bRetryDisabled) m_pUpdateButton->SetTitle("Retry");
  }
  if (pbHasWarnings) *pbHasWarnings = bHasWarnings;
  if (pbHasErrors) *pbHasErrors = bHasErrors;
  if (pbHasFileUploadErrors) *pbHasFileUploadErrors = FALSE;
  return S_OK;
}

HRESULT KDNUpdateParamsDialog::GetNodesInJobMultiList(CATListValKDNPsnNodeForUpdate* pNodes) const {
  KDN_CHECK_ASSERT(pNodes != NULL);
  *pNodes = m_JobNodes;
  return S_OK;
}

void KDNUpdateParamsDialog::DisableUpdateButton() {
  if (m_pUpdateButton) m_pUpdateButton->SetSensitivity(CATDlgDisable);
}

void KDNUpdateParamsDialog::SetResultIcon(int iResultState, CATBoolean bForceSetResult,
                                          CATBoolean bSetFromDestructingContext) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::SetResultIcon");
  if (!bForceSetResult && iResultState < m_iResultState) return;
  m_iResultState = iResultState;
  m_bResultSetFromDestructingContext = bSetFromDestructingContext;
  static const char* const kIcons[] = {"", "I_KdnResultSuccess", "I_KdnResultWarning", "I_KdnResultError"};
  m_usResultIconName = iResultState >= RESULT_NOT_SET && iResultState <= RESULT_ERROR ? kIcons[iResultState] : "";
  KDN_TRACE("result state ", iResultState);
}

void KDNUpdateParamsDialog::CheckButtonModified(CATCommand* pCheckButton, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::CheckButtonModified");
  KDN_CHECK_VAR_THROW(m_spIUpdatePdmMgr);
  if (pCheckButton && pCheckButton == m_pVersioningButton) {
    const CATBoolean bVersioning = m_pVersioningButton->GetState() == CATDlgCheck ? TRUE : FALSE;
    KDN_CHECK_HR_THROW(m_spIUpdatePdmMgr->CreateNewVersionAtUpdate(bVersioning),
                       "m_spIUpdatePdmMgr->CreateNewVersionAtUpdate");
    KDN_CHECK_HR_THROW(KDNGlobVarsUtil::SetUpdateParameter("Versioning", bVersioning ? "true" : "false", "KDNUpdateParamsDialog"),
                       "KDNGlobVarsUtil::SetUpdateParameter");
  } else if (pCheckButton && pCheckButton == m_pCreatePartsButton) {
    KDN_CHECK_HR_THROW(m_spIUpdatePdmMgr->CreatePartAtUpdate(m_pCreatePartsButton->GetState() == CATDlgCheck),
                       "m_spIUpdatePdmMgr->CreatePartAtUpdate");
  }
}

void KDNUpdateParamsDialog::ScanMessages(CATBoolean* pbHasWarnings, CATBoolean* pbHasErrors) const {
  for (int i = 1; i <= m_PdmMessages.Size(); i++) {
    KDNPdmMessageType Type = KDN_PDM_MESSAGE_TYPE_INVALID;
    CATUnicodeString usText;
    if (FAILED(m_PdmMessages[i].GetMessageW(&usText, &Type))) continue;
    if (Type == KDN_PDM_MESSAGE_TYPE_WARNING) *pbHasWarnings = TRUE;
    if (Type == KDN_PDM_MESSAGE_TYPE_ERROR) *pbHasErrors = TRUE;
  }
}

void KDNUpdateParamsDialog::WriteOutputText() {
  CATUnicodeString usText;
  for (int i = 1; i <= m_PdmMessages.Size(); i++) {
    KDNPdmMessageType Type = KDN_PDM_MESSAGE_TYPE_INVALID;
    CATUnicodeString usLine;
    if (FAILED(m_PdmMessages[i].GetMessageW(&usLine, &Type))) continue;
    KDN_CHECK_HR_TRACE(KDNStringUtil::ConvertXmlStringToDisplayString(&usLine),
                       "KDNStringUtil::ConvertXmlStringToDisplayString");
    if (usText.GetLengthInChar() > 0) usText += "\n";
    usText += usLine;
  }
  m_usOutputText = usText;
}
