// The set-PDM-type dialog: one radio button per offered type, OK sets the
// checked one on the product.

#include "KDNSetPdmTypeDialog.h"

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgFrame.h"
#include "CATDlgRadioButton.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATMsgCatalog.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNMessageUtil.h"
#include "KDNUserInterfaceUtil.h"

CATImplementClass(KDNSetPdmTypeDialog, Implementation, KDNDialog, CATNull);

namespace {

const CATDlgStyle s_SetPdmTypeDialogStyle = 0x2000201;

CATDialog* SetPdmTypeApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

CATUnicodeString SetPdmTypeText(const char* pcKey) {
  return CATMsgCatalog::BuildMessage("KDNSetPdmTypeDialog", pcKey, nullptr, 0, "");
}

}  // namespace

KDNSetPdmTypeDialog::KDNSetPdmTypeDialog(const CATRawCollPV& Choices, const CATBaseUnknown_var& spProduct)
    : KDNDialog(SetPdmTypeApplicationWindow(), "KDNSetPdmTypeDialog", s_SetPdmTypeDialogStyle, KDNIPdmUpdCtx_var()),
      m_spIPsnNode(spProduct) {
  SetTitle(SetPdmTypeText("Title"));
  for (int i = 1; i <= Choices.Size(); i++) {
    const KDNPdmNodeTypeChoice* pChoice = static_cast<const KDNPdmNodeTypeChoice*>(Choices[i]);
    if (!pChoice) continue;
    m_Rows.Append(new KDNPdmNodeTypeChoice(*pChoice));
  }
}

KDNSetPdmTypeDialog::~KDNSetPdmTypeDialog() {
  for (int i = 1; i <= m_Rows.Size(); i++) delete Row(i);
  m_Rows.RemoveAll();
  m_pFrame = nullptr;
  m_spIPsnNode = NULL_var;
}

KDNPdmNodeTypeChoice* KDNSetPdmTypeDialog::Row(int iRow) const {
  return static_cast<KDNPdmNodeTypeChoice*>(m_Rows[iRow]);
}

CATString KDNSetPdmTypeDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNSetPdmTypeDialog";
  if (iLevel == 1) return "KDNDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

void KDNSetPdmTypeDialog::Build() {
  KDN_DEBUG_SCOPE("KDNSetPdmTypeDialog::Build");
  // A failure, or an error raised while building, is told and ends the
  // dialog.
  CATTry {
    const HRESULT hr = BuildWidgets();
    if (SUCCEEDED(hr)) {
      SetDefaultButton(0x400);
      SetVisibility(CATDlgShow);
      return;
    }
    CATError* pError = CATError::CATGetLastError(hr);
    CATError::CATCleanLastError();
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    pError->Release();
    CATError::CATCleanLastError();
  }
  CATEndTry;
  RequestDelayedDestruction();
}

HRESULT KDNSetPdmTypeDialog::BuildWidgets() {
  KDN_DEBUG_SCOPE("KDNSetPdmTypeDialog::BuildWidgets");
  const CATUnicodeString usHelp = SetPdmTypeText("Help"), usLongHelp = SetPdmTypeText("LongHelp"),
                         usShortHelp = SetPdmTypeText("ShortHelp");
  m_pFrame = new CATDlgFrame(this, "", 0xc0001);
  KDN_CHECK_ASSERT(m_pFrame != NULL);
  m_pFrame->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
  for (int i = 1; i <= m_Rows.Size(); i++) {
    KDNPdmNodeTypeChoice* pRow = Row(i);
    CATDlgRadioButton* pButton = new CATDlgRadioButton(m_pFrame, pRow->usInternalClassName.ConvertToChar(), 0);
    KDN_CHECK_ASSERT(pButton != NULL);
    pRow->pRadioButton = pButton;
    pButton->SetState(pRow->bSelected ? CATDlgCheck : CATDlgUncheck, 0);
    pButton->SetHelp(usHelp);
    pButton->SetLongHelp(usLongHelp);
    pButton->SetShortHelp(usShortHelp);
    pButton->SetGridConstraints(i - 1, 0, 1, 1, CATGRID_4SIDES);
  }
  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaOKNotification(),
                                         static_cast<CATCommandMethod>(&KDNSetPdmTypeDialog::DiaOKNotif), nullptr));
  for (CATNotification* pNotification :
       {GetDiaCANCELNotification(), GetDiaCLOSENotification(), GetWindCloseNotification()})
    AddCallbackId(AddAnalyseNotificationCB(
        this, pNotification, static_cast<CATCommandMethod>(&KDNSetPdmTypeDialog::DiaCancelNotif), nullptr));
  KDN_RETURN_OK;
}

void KDNSetPdmTypeDialog::DiaOKNotif(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNSetPdmTypeDialog::DiaOKNotif");
  if (IsBeingDestroyed()) return;
  // A type set for a product whose document was closed would stay in the
  // load registry for whatever document next carries its part number.
  const HRESULT hrOpen = KDNUserInterfaceUtil::CheckProductInOpenDocument(m_spIPsnNode);
  if (FAILED(hrOpen)) {
    KDN_TRACE("the product's document is no longer in the session: no type set");
    CATError* pClosed = CATError::CATGetLastError(hrOpen);
    CATError::CATCleanLastError();
    KDNCmd::PromptCaughtError(pClosed, __FILE__, __LINE__);
    if (pClosed) pClosed->Release();
    SetVisibility(CATDlgHide);
    RequestDelayedDestruction();
    return;
  }
  for (int i = 1; i <= m_Rows.Size(); i++) {
    const KDNPdmNodeTypeChoice* pRow = Row(i);
    if (!pRow->pRadioButton || pRow->pRadioButton->GetState() != CATDlgCheck || !m_spIPsnNode) continue;
    // The product node refuses a type that does not fit its place: the
    // user is told why, and the dialog stays for another choice or Cancel.
    const HRESULT hr = m_spIPsnNode->SetPdmNodeType(pRow->usInternalClassName, CATUnicodeString());
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "m_spIPsnNode->SetPdmNodeType");
      CATError* pError = CATError::CATGetLastError(hr);
      CATError::CATCleanLastError();
      KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
      if (pError) pError->Release();
      return;
    }
  }
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}

void KDNSetPdmTypeDialog::DiaCancelNotif(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNSetPdmTypeDialog::DiaCancelNotif");
  if (IsBeingDestroyed()) return;
  SetVisibility(CATDlgHide);
  RequestDelayedDestruction();
}
