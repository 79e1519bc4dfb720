// The login dialog: its form from the schema, the query-form check, OK and
// Cancel, and its end.

#include "KDNLoginDialog.h"

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgEditor.h"
#include "CATDlgFrame.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNEventPublisherObject.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoginCmd.h"
#include "KDNLogoutCmd.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaFormAttr.h"
#include "KDNSchemaFormElement.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"

CATImplementClass(KDNLoginDialog, Implementation, KDNDialog, CATNull);

namespace {
const CATDlgStyle s_LoginDialogStyle = 0x2040201;

CATDialog* LoginApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

// Shows the failure behind hr by the common error display and forgets it.
void PresentLoginFailure(HRESULT hr, const char* pcFile, int iLine) {
  CATError* pError = CATError::CATGetLastError(hr);
  KDNCmd::PromptCaughtError(pError, pcFile, iLine);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
}
}  // namespace

KDNLoginDialog::KDNLoginDialog()
    : KDNDialog(LoginApplicationWindow(), "KDNLoginDialog", s_LoginDialogStyle, KDNIPdmUpdCtx_var()) {}

KDNLoginDialog::KDNLoginDialog(int) : KDNDialog(nullptr, "KDNLoginDialog", 0, KDNIPdmUpdCtx_var()) {}

KDNLoginDialog::~KDNLoginDialog() {
  KDNLogoutCmd::LoginDialogEnded(this);
  // A dialog ended by the session's clean-up rather than by its own buttons
  // still takes the typed password with it, and a hidden confirmation still
  // waiting for its time must not reach it.
  KDNDialogUtil::ClearPwdStr();
  CATApplication* pApplication = CATApplication::MainApplication();
  if (pApplication) pApplication->RemoveTimeOut(this, nullptr, &KDNLoginCmd::ContinueLogin);
  m_pFormFrame = nullptr;
  for (int i = 1; i <= m_FormFields.Size(); i++)
    if (m_FormFields[i]) m_FormFields[i]->Release();
  m_FormFields.RemoveAll();
}

CATString KDNLoginDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNLoginDialog";
  if (iLevel == 1) return "KDNDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

void KDNLoginDialog::UnregisterDialogPointer() { ForgetPassword(); }

void KDNLoginDialog::Build() {
  KDN_DEBUG_SCOPE("KDNLoginDialog::Build");
  const HRESULT hr = BuildForm();
  if (SUCCEEDED(hr) && !IsBeingDestroyed()) return;
  if (FAILED(hr)) PresentLoginFailure(hr, __FILE__, __LINE__);
  ForgetPassword();
  RequestDelayedDestruction();
}

HRESULT KDNLoginDialog::BuildForm() {
  KDN_DEBUG_SCOPE("KDNLoginDialog::BuildForm");
  m_pFormFrame = new CATDlgFrame(this, "", 0xc0001);
  m_pFormFrame->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);

  KDNSchemaForm* pLoginForm = nullptr;
  KDN_CHECK_HR(KDNSchemaUtil::GetLoginFormPtr(&pLoginForm), "KDNSchemaUtil::GetLoginFormPtr");
  KDN_CHECK_ASSERT(pLoginForm != NULL);
  int iRow = 0;
  KDN_CHECK_HR(BuildUserInformationFromSchema(pLoginForm, &iRow), "BuildUserInformationFromSchema");
  KDN_CHECK_HR(CheckQueryFormSchemaAttr(), "CheckQueryFormSchemaAttr");

  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaOKNotification(),
                                         static_cast<CATCommandMethod>(&KDNLoginDialog::DiaOKNotif), nullptr));
  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaCANCELNotification(),
                                         static_cast<CATCommandMethod>(&KDNLoginDialog::DiaCANCELNotif), nullptr));
  AddCallbackId(AddAnalyseNotificationCB(this, GetWindCloseNotification(),
                                         static_cast<CATCommandMethod>(&KDNLoginDialog::DiaCANCELNotif), nullptr));
  // Return logs in.
  SetDefaultButton(CATDlgWndOK);
  KDN_RETURN_OK;
}

HRESULT KDNLoginDialog::BuildUserInformationFromSchema(const KDNSchemaForm* pLoginForm, int* piRow) {
  KDN_DEBUG_SCOPE("KDNLoginDialog::BuildUserInformationFromSchema");
  KDN_CHECK_ASSERT(pLoginForm != NULL);
  KDN_CHECK_ASSERT(piRow != NULL);
  // A user kept from an earlier login (an expired session) asks for the
  // re-login form; the Windows user of a "WinAuth" schema is no kept user.
  unsigned char bUserKept = FALSE;
  KDNPdmSessionUtil::GetSessionLoginInformation(nullptr, nullptr, nullptr, nullptr, nullptr, FALSE, &bUserKept);
  CATError::CATCleanLastError();
  const bool bRelogin = bUserKept != 0;
  for (int i = 1; i <= pLoginForm->GetFormElementCount(); i++) {
    KDNSchemaFormElement* pLoginFormElement = nullptr;
    KDN_CHECK_HR(pLoginForm->GetFormElementPtr(i, &pLoginFormElement), "KDNSchemaForm::GetFormElementPtr");
    KDN_CHECK_ASSERT(pLoginFormElement != NULL);
    if (bRelogin) {
      KDN_CHECK_HR(KDNDialogUtil::BuildDialogElementForRelogin(pLoginFormElement, m_pFormFrame, piRow, &m_FormFields),
                   "KDNDialogUtil::BuildDialogElementForRelogin");
    } else {
      KDN_CHECK_HR(KDNDialogUtil::BuildDialogElement(pLoginFormElement, pLoginForm, m_pFormFrame, piRow, &m_FormFields,
                                                     CATBaseUnknown_var(), FALSE, nullptr, FALSE, KDNIInfoNode_var(),
                                                     KDNIPdmUpdCtx_var(), FALSE),
                   "KDNDialogUtil::BuildDialogElement");
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoginDialog::CheckQueryFormSchemaAttr() {
  KDN_DEBUG_SCOPE("KDNLoginDialog::CheckQueryFormSchemaAttr");
  KDNSchema* pSchema = nullptr;
  KDN_CHECK_HR(KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema), "KDNSchemaUtil::GetCurrentSchemaPtr");
  KDN_CHECK_ASSERT(pSchema != NULL);
  for (int i = 1; i <= pSchema->GetObjectCount(); i++) {
    KDNSchemaObject* pObject = nullptr;
    KDN_CHECK_HR(pSchema->GetObjectPtr(i, &pObject), "KDNSchema::GetObjectPtr");
    KDN_CHECK_ASSERT(pObject != NULL);
    if (!pObject->IsAction("Query")) continue;
    const CATUnicodeString usDefaultSortAttr = pObject->GetDefaultSortAttribute();
    // A site schema whose query class lacks its form "Query" (or a request
    // still running) is refused with the message the form look-up files.
    KDNSchemaForm* pSchemaForm = nullptr;
    const HRESULT hrForm = pObject->GetFormPtr("Query", &pSchemaForm);
    if (FAILED(hrForm)) {
      RequestDelayedDestruction();
      return hrForm;
    }
    KDN_CHECK_ASSERT(pSchemaForm != NULL);
    // Every attribute of the form is checked, also after the sort attribute.
    bool bFound = false;
    for (int j = 1; j <= pSchemaForm->GetFormElementCount(); j++) {
      KDNSchemaFormElement* pElement = nullptr;
      KDN_CHECK_HR(pSchemaForm->GetFormElementPtr(j, &pElement), "KDNSchemaForm::GetFormElementPtr");
      if (!pElement || !pElement->IsAttribute()) continue;
      KDNSchemaFormAttr* pFormAttr = nullptr;
      pElement->GetAttributeElement(&pFormAttr);
      KDN_CHECK_ASSERT(pFormAttr);
      const CATUnicodeString usAttributeName = pFormAttr->GetName();
      KDN_CHECK_ASSERT(usAttributeName != "");
      if (usAttributeName == usDefaultSortAttr) bFound = true;
    }
    if (usDefaultSortAttr.GetLengthInChar() > 0 && !bFound) {
      RequestDelayedDestruction();
      CATError* pError = KDNMessageUtil::DefaultSortAttrWarning(usDefaultSortAttr, pObject->GetName());
      KDN_CHECK_ASSERT(pError != NULL);
      KDN_RETURN_ERROR(pError);
    }
  }
  KDN_RETURN_OK;
}

void KDNLoginDialog::DiaOKNotif(CATCommand*, CATNotification* iNotification, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNLoginDialog::DiaOKNotif");
  if (IsBeingDestroyed()) return;
  SetOKSensitivity(CATDlgDisable);
  SetCANCELSensitivity(CATDlgDisable);
  unsigned char bRequiredAttrsFilled = TRUE;
  CATUnicodeString usFirstUnfilled;
  HRESULT hr = S_OK;
  unsigned char bServerReached = FALSE;
  CATTry {
    hr = KDNDialogUtil::UpdateValuesFromWidgets(&m_FormFields, &bRequiredAttrsFilled, &usFirstUnfilled, FALSE);
    if (SUCCEEDED(hr) && !bRequiredAttrsFilled) {
      SetOKSensitivity(CATDlgEnable);
      SetCANCELSensitivity(CATDlgEnable);
      KDNDialogUtil::PromptRequiredAttributeNotSet(usFirstUnfilled);
      return;
    }
    if (SUCCEEDED(hr)) hr = LoginFromFields(&bServerReached);
  }
  CATCatch(CATError, pError) {
    // A failure raised rather than returned: the dialog stays with its
    // values.
    SetOKSensitivity(CATDlgEnable);
    SetCANCELSensitivity(CATDlgEnable);
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
    CATError::CATCleanLastError();
    return;
  }
  CATEndTry;
  if (FAILED(hr) && !bServerReached) {
    // Nothing was sent: the dialog stays with its values.
    SetOKSensitivity(CATDlgEnable);
    SetCANCELSensitivity(CATDlgEnable);
    PresentLoginFailure(hr, __FILE__, __LINE__);
    return;
  }
  EndLogin(iNotification);
}

void KDNLoginDialog::ConfirmHiddenLogin() {
  KDN_DEBUG_SCOPE("KDNLoginDialog::ConfirmHiddenLogin");
  if (IsBeingDestroyed()) return;
  unsigned char bLoginDataSet = FALSE;
  CATUnicodeString usUser, usPassword, usDatabase;
  KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, &usPassword, nullptr, nullptr, &usDatabase, 0,
                                                &bLoginDataSet);
  // Nobody can correct the values of a hidden dialog: a login that could not
  // be sent ends as a failed login, and the dialog ends in any case.
  bool bSent = true;
  if (!bLoginDataSet) {
    DiaOKNotif(nullptr, nullptr, nullptr);
    if (IsBeingDestroyed()) return;
    bSent = false;
  } else {
    unsigned char bServerReached = FALSE;
    const HRESULT hr = LoginFromFields(&bServerReached, TRUE, usUser, usPassword, usDatabase);
    if (FAILED(hr) && !bServerReached) {
      PresentLoginFailure(hr, __FILE__, __LINE__);
      bSent = false;
    }
  }
  usPassword.Reset();
  if (!bSent) {
    KDNGlobVarsUtil::SetLoginOk(FALSE);
    if (KDNEventPublisherObject* pEventPublisherObject = GetEventPublisherObject())
      pEventPublisherObject->DispatchLoginFailedCallback();
  }
  EndLogin(nullptr);
}

void KDNLoginDialog::DiaCANCELNotif(CATCommand*, CATNotification* iNotification, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNLoginDialog::DiaCANCELNotif");
  KDNLogoutCmd::DeleteSessionData();
  ForgetPassword();
  RequestDelayedDestruction();
  if (iNotification) SendNotification(GetFather(), iNotification);
}

void KDNLoginDialog::EndLogin(CATNotification* iNotification) {
  ForgetPassword();
  RequestDelayedDestruction();
  if (iNotification) SendNotification(GetFather(), iNotification);
}

void KDNLoginDialog::ForgetPassword() {
  KDNDialogUtil::ClearPwdStr();
  for (int i = 1; i <= m_FormFields.Size(); i++) {
    KDNDialogElementContainer* pField = m_FormFields[i];
    if (!pField || !pField->IsPasswordField()) continue;
    if (CATDlgEditor* pEditor = dynamic_cast<CATDlgEditor*>(pField->GetDialogElement()))
      KDNUserInterfaceUtil::SetDlgEditorText("", pEditor, 0);
    pField->SetValue("", FALSE, FALSE);
  }
}
