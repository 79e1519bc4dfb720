// The functions for programs that drive CATIA without a user.

#include "KDNExternalApi.h"

#include "CATError.h"
#include "CATICatalogDescription.h"
#include "KDNCatalogUtil.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNLoginDialog.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"

namespace {

// The source the update parameters are set under.
const char* const kReconnectSource = "KDNUpdateParamsDialog::ListColumnActivated";

}  // namespace

unsigned char KDNExternalApi::s_bBatchModeSetByLoginData = FALSE;

HRESULT KDNExternalApi::SetWorkingDirectory(const CATUnicodeString& usExchangeFolderPath) {
  KDN_DEBUG_SCOPE("KDNExternalApi::SetWorkingDirectory");
  HRESULT hr = KDNSchemaUtil::SetExMapPath(usExchangeFolderPath);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::SetExMapPath");
  KDN_RETURN_OK;
}

HRESULT KDNExternalApi::SetDebug(unsigned char bDebug) {
  KDN_DEBUG_SCOPE("KDNExternalApi::SetDebug");
  HRESULT hr = KDNGlobVarsUtil::SetDebugFlagStatus(bDebug ? TRUE : FALSE, 0);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::SetDebugFlagStatus");
  KDN_RETURN_OK;
}

HRESULT KDNExternalApi::SetLoginData(const CATUnicodeString& usUser, const CATUnicodeString& usPassword,
                                     const CATUnicodeString& usDatabase, const CATUnicodeString& usAutonameRule,
                                     const unsigned char& bReconnect) {
  KDN_DEBUG_SCOPE("KDNExternalApi::SetLoginData");
  if (!KDNGlobVarsUtil::GetUseBatchMode()) {
    KDNGlobVarsUtil::SetUseBatchMode();
    s_bBatchModeSetByLoginData = TRUE;
  }

  // The site's login form, never shown: its fields take the given values,
  // and it writes the login request, keeps the login data and starts the
  // session on the server, as a login through the dialog does; it forgets
  // the password when it is done. A dialog whose build failed has told why
  // (in batch mode into the collected messages) and logs nobody in. The
  // dialog is released on every road, and a login that did not succeed
  // leaves no login data behind.
  KDNLoginDialog* pLoginDialog = new KDNLoginDialog(1);
  pLoginDialog->Build();
  HRESULT hr = S_OK;
  if (pLoginDialog->IsBeingDestroyed())
    hr = KDNErrorUtil::AssertionFailedReturn("!pLoginDialog->IsBeingDestroyed()", __FILE__, __LINE__);
  else
    hr = pLoginDialog->SetLoginData(usUser, usPassword, usDatabase, usAutonameRule);
  pLoginDialog->Release();
  pLoginDialog = nullptr;
  if (FAILED(hr)) {
    CATError* pError = CATError::CATGetLastError(hr);
    // Without login data nobody stays logged in, also where a login came
    // before this one.
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    KDNGlobVarsUtil::SetLoginOk(FALSE);
    if (pError) hr = CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
  }
  KDN_CHECK_HR(hr, "KDNLoginDialog::SetLoginData");

  const CATUnicodeString usReconnect = bReconnect ? "true" : "false";
  hr = KDNGlobVarsUtil::SetUpdateParameter("Reconnect", usReconnect, kReconnectSource);
  KDN_CHECK_HR_THROW(hr, "KDNGlobVarsUtil::SetUpdateParameter");
  hr = KDNGlobVarsUtil::SetUpdateParameter("ReconnectForDialog", usReconnect, kReconnectSource);
  KDN_CHECK_HR_THROW(hr, "KDNGlobVarsUtil::SetUpdateParameter");

  KDNGlobVarsUtil::SetLoginOk(TRUE);
  KDN_RETURN_OK;
}

HRESULT KDNExternalApi::UpdateCatalogFilenames(CATDocument* pCatalogDocument,
                                               CATListValCATUnicodeString* pUnhandeledDescriptions,
                                               CATListValCATUnicodeString* pMessages) {
  KDN_DEBUG_SCOPE("KDNExternalApi::UpdateCatalogFilenames");
  KDN_CHECK_ASSERT(pCatalogDocument != NULL);
  KDN_CHECK_ASSERT(pUnhandeledDescriptions != NULL);
  KDN_CHECK_ASSERT(pMessages != NULL);

  CATListValCATICatalogDescription_var Descriptions;
  HRESULT hr = KDNCatalogUtil::GetDescriptionsFromCatalogDocument(pCatalogDocument, &Descriptions);
  KDN_CHECK_HR(hr, "KDNCatalogUtil::GetDescriptionsFromCatalogDocument");
  hr = KDNCatalogUtil::UpdateReferencedFilenamesInCatalog(Descriptions, pUnhandeledDescriptions);
  KDN_CHECK_HR(hr, "KDNCatalogUtil::UpdateReferencedFilenamesInCatalog");

  HRESULT hrResult = S_OK;
  hr = TakeBatchModeMessages(pMessages, &hrResult);
  KDN_CHECK_HR(hr, "KDNExternalApi::TakeBatchModeMessages");
  return hrResult;
}

HRESULT KDNExternalApi::Logout() {
  KDN_DEBUG_SCOPE("KDNExternalApi::Logout");
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  const HRESULT hrComm = KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm);
  if (SUCCEEDED(hrComm)) {
    const HRESULT hr = spICommunicationServicesOnComm->Logout(FALSE, nullptr);
    if (FAILED(hr)) {
      CATError* pError = CATError::CATGetLastError(hr);
      KDN_TRACE_LINE("KDNExternalApi::Logout -> spICommunicationServicesOnComm->Logout !",
                     "-> error NLS message:[", pError ? pError->GetNLSMessage() : CATUnicodeString(), "]");
      if (pError) pError->Release();
      CATError::CATCleanLastError();
    }
  }

  // The ended session is forgotten, also when the request could not be sent:
  // a later request neither carries its id nor logs in again with its
  // password. The windows stay.
  KDNGlobVarsUtil::SetSessionId(CATUnicodeString());
  KDNPdmSessionUtil::ClearSessionLoginInformation();
  KDNGlobVarsUtil::SetLoginOk(FALSE);
  if (s_bBatchModeSetByLoginData) {
    KDNGlobVarsUtil::UnSetUseBatchMode();
    s_bBatchModeSetByLoginData = FALSE;
  }
  KDN_CHECK_HR(hrComm, "KDNCommUtil::GetCommComponent");
  KDN_RETURN_OK;
}

HRESULT KDNExternalApi::TakeBatchModeMessages(CATListValCATUnicodeString* pMessages, HRESULT* phrResult) {
  KDN_DEBUG_SCOPE("KDNExternalApi::TakeBatchModeMessages");
  CATListValCATUnicodeString Errors, Warnings, Informations;
  HRESULT hr = KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Informations);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetBatchModeMessages");
  pMessages->Append(Errors);
  pMessages->Append(Warnings);
  pMessages->Append(Informations);
  *phrResult = Errors.Size() > 0 ? E_FAIL : Warnings.Size() > 0 ? S_FALSE : S_OK;
  KDN_RETURN_OK;
}
