// The login dialog of the hidden login.

#include "KDNLoginDialog.h"

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATError.h"
#include "KDNCmd.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNEventPublisherObject.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNLogoutCmd.h"
#include "KDNPdmSessionUtil.h"

KDNLoginDialog* KDNLoginDialog::Create() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  CATDlgDocument* pAppDoc = pFrame ? pFrame->GetApplicationDocument() : nullptr;
  if (!pAppDoc) return nullptr;
  return new KDNLoginDialog(pAppDoc);
}

KDNLoginDialog::KDNLoginDialog(CATDialog* iParent) : CATDlgDialog(iParent, "KDNLoginDialog") {}

KDNLoginDialog::~KDNLoginDialog() {}

HRESULT KDNLoginDialog::Build() {
  KDN_DEBUG_SCOPE("KDNLoginDialog::Build");
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), static_cast<CATCommandMethod>(&KDNLoginDialog::DiaOKNotif), nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), static_cast<CATCommandMethod>(&KDNLoginDialog::DiaCANCELNotif),
                           nullptr);
  KDN_RETURN_OK;
}

HRESULT KDNLoginDialog::SendLogin() {
  KDN_DEBUG_SCOPE("KDNLoginDialog::SendLogin");
  unsigned char bLoginDataSet = 0;
  KDNPdmSessionUtil::GetSessionLoginInformation(nullptr, nullptr, nullptr, nullptr, nullptr, 1, &bLoginDataSet);
  KDN_CHECK_ASSERT(bLoginDataSet);
  KDNICommunicationServices_var spComm;
  HRESULT hr = KDNCommUtil::GetCommComponent(&spComm);
  if (SUCCEEDED(hr)) hr = spComm->Login();
  if (SUCCEEDED(hr)) hr = spComm->GetPdmSessionInformation();
  CATUnicodeString usServerVersion, usClientVersion;
  if (SUCCEEDED(hr)) hr = KDNPdmSessionUtil::GetServerVersionMatch(&usServerVersion, &usClientVersion);
  if (SUCCEEDED(hr)) hr = KDNPdmSessionUtil::CheckServerDatamodelMatch();
  return hr;
}

void KDNLoginDialog::DiaOKNotif(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNLoginDialog::DiaOKNotif");
  const HRESULT hr = SendLogin();
  KDNEventPublisherObject* pEventPublisherObject = GetEventPublisherObject();
  if (SUCCEEDED(hr)) {
    // The flag is the process's, also without a publisher.
    KDNGlobVarsUtil::SetLoginOk(TRUE);
    if (pEventPublisherObject) pEventPublisherObject->DispatchLoginOkCallback();
    RequestDelayedDestruction();
    return;
  }
  CATError* pError = CATError::CATGetLastError(hr);
  KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
  KDNPdmSessionUtil::ClearSessionLoginInformation();
  KDNGlobVarsUtil::SetLoginOk(FALSE);
  if (pEventPublisherObject) pEventPublisherObject->DispatchLoginFailedCallback();
}

void KDNLoginDialog::DiaCANCELNotif(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNLoginDialog::DiaCANCELNotif");
  KDNLogoutCmd::DeleteSessionData();
  RequestDelayedDestruction();
}
