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
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"

namespace {

// The source the update parameters are set under.
const char* const kReconnectSource = "KDNUpdateParamsDialog::ListColumnActivated";
// What the login data keep for an empty password.
const char* const kEmptyPassword = "<empty string>";

void ExternalApiWipe(CATUnicodeString& ioText) {
  const int iLength = ioText.GetLengthInChar();
  if (iLength > 0) ioText.ReplaceSubString(0, iLength, CATUnicodeString(CATUnicodeChar('*'), (size_t)iLength));
  ioText.Reset();
}

// One field of the login-request document, its value escaped once.
CATUnicodeString ExternalApiLoginField(const char* pcName, const CATUnicodeString& usValue) {
  return CATUnicodeString("<a name=\"") + pcName + "\">" +
         KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usValue, 1, 0) + "</a>";
}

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

  HRESULT hr = StoreLoginData(usUser, usPassword, usDatabase, usAutonameRule);
  KDN_CHECK_HR(hr, "KDNExternalApi::StoreLoginData");

  const CATUnicodeString usReconnect = bReconnect ? "true" : "false";
  hr = KDNGlobVarsUtil::SetUpdateParameter("Reconnect", usReconnect, kReconnectSource);
  KDN_CHECK_HR_THROW(hr, "KDNGlobVarsUtil::SetUpdateParameter");
  hr = KDNGlobVarsUtil::SetUpdateParameter("ReconnectForDialog", usReconnect, kReconnectSource);
  KDN_CHECK_HR_THROW(hr, "KDNGlobVarsUtil::SetUpdateParameter");

  KDNGlobVarsUtil::SetLoginOk(TRUE);
  KDN_RETURN_OK;
}

// The fields the login form sends: the user, the password, the database
// and, when given, the autoname rule, in this order. The password goes into
// the document as given (an empty one empty); the login data keep
// "<empty string>" for an empty one. A failure leaves no login data behind.
HRESULT KDNExternalApi::StoreLoginData(const CATUnicodeString& usUser, const CATUnicodeString& usPassword,
                                       const CATUnicodeString& usDatabase, const CATUnicodeString& usAutonameRule) {
  KDN_DEBUG_SCOPE("KDNExternalApi::StoreLoginData");
  CATUnicodeString usEncryption;
  HRESULT hr = KDNSchemaUtil::GetPasswordEncryption(&usEncryption);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetPasswordEncryption");
  // The password as typed, or none at all: the digest form belongs to the
  // login form.
  KDN_CHECK_ASSERT(usEncryption == "" || usEncryption == "none" || usEncryption == "WinAuth");

  CATUnicodeString usCustomization, usPdmSystem;
  hr = KDNGlobVarsUtil::GetPdmCustomization(&usCustomization);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetPdmCustomization");
  hr = KDNGlobVarsUtil::GetPdmSystem(&usPdmSystem);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetPdmSystem");

  CATUnicodeString usDocument = CATUnicodeString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request customization=\"") +
                                KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usCustomization, 1, 0) +
                                "\">\n<function name=\"login\">\n<o>" + ExternalApiLoginField("User", usUser) +
                                ExternalApiLoginField("Password", usPassword) +
                                ExternalApiLoginField("LoginDatabase", usDatabase);
  if (usAutonameRule.GetLengthInChar() > 0) usDocument += ExternalApiLoginField("kdnAutonameRule", usAutonameRule);
  usDocument += "</o>\n</function>\n</request>\n";

  CATUnicodeString usKeptPassword = usPassword.GetLengthInChar() > 0 ? usPassword : CATUnicodeString(kEmptyPassword);
  hr = KDNPdmSessionUtil::SetSessionLoginInformation(usUser, usKeptPassword, usDocument, usPdmSystem, usDatabase);
  ExternalApiWipe(usKeptPassword);
  ExternalApiWipe(usDocument);
  if (SUCCEEDED(hr) && usAutonameRule.GetLengthInChar() > 0) hr = KDNPdmSessionUtil::SetAutonameRule(usAutonameRule);
  if (FAILED(hr)) KDNPdmSessionUtil::ClearSessionLoginInformation();
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::SetSessionLoginInformation");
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
