// The login sequence of the login dialog: the login request from the form's
// fields, the session login data, the session start on the server with its
// checks, the context product, the login events, and the invisible login.

#include "CATError.h"
#include "KDNCmd.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNEnvVarUtil.h"
#include "KDNErrorUtil.h"
#include "KDNEventPublisherObject.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNLoginDialog.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSelectContextProductDialog.h"
#include "KDNStringUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {
const char* const s_pcLoginEmptyPassword = "<empty string>";

// The user and password fields keep the names the request gives them once a
// login renamed them, so that a second OK still finds them.
bool IsLoginUserField(const KDNDialogElementContainer* pField) {
  return pField->GetName() == "KDNLoginUser" || pField->GetName() == "User";
}
bool IsLoginPasswordField(const KDNDialogElementContainer* pField) {
  return pField->GetName() == "KDNLoginPassword" || pField->GetName() == "Password";
}

// The start tag of an attribute element, its type given when not empty.
void LoginAttributeStart(CATUnicodeString& ioDocument, const CATUnicodeString& usName, const char* pcType) {
  ioDocument += "<a name=\"";
  ioDocument += usName;
  if (*pcType) {
    ioDocument += "\" type=\"";
    ioDocument += pcType;
  }
  ioDocument += "\">";
}

// A text of the request, escaped once: what the user typed into a list
// field is data, never markup of the request.
CATUnicodeString LoginXmlValue(const CATUnicodeString& usValue) {
  CATUnicodeString usEscaped = usValue;
  KDNStringUtil::ConvertDisplayStringToXmlString(&usEscaped, TRUE, FALSE);
  return usEscaped;
}

// A password goes to the server twice: inside the login request, which
// carries no control character, and as it is to the SOAP client. One that
// holds a control character would arrive in two different forms.
bool HoldsControlCharacter(const CATUnicodeString& usText) {
  for (const char16_t cUnit : usText.GetUnits())
    if (cUnit < 0x20 || (cUnit >= 0x7F && cUnit <= 0x9F)) return true;
  return false;
}

void ShowLoginInfoList() {
  if (FAILED(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty())) {
    KDN_TRACE_LINE("KDNLoginDialog -> the information list could not be shown");
    CATError::CATCleanLastError();
  }
}
}  // namespace

HRESULT KDNLoginDialog::CreateLoginAttributeStrings(const CATListPtrKDNDialogElementContainer& iFields,
                                                    CATUnicodeString* pusLoginAttributeXmlString) {
  KDN_DEBUG_SCOPE("KDNLoginDialog::CreateLoginAttributeStrings");
  KDN_CHECK_ASSERT(pusLoginAttributeXmlString);
  CATUnicodeString usCustomization;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetPdmCustomization(&usCustomization), "KDNGlobVarsUtil::GetPdmCustomization");
  CATUnicodeString usDocument = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<request customization=\"";
  usDocument += usCustomization;
  usDocument += "\">\n<function name=\"login\">\n";
  if (iFields.Size() > 0) {
    usDocument += "<o>";
    for (int i = 1; i <= iFields.Size(); i++) {
      const KDNDialogElementContainer* pDialogElement = iFields[i];
      KDN_CHECK_ASSERT(pDialogElement);
      if (pDialogElement->IsSingleValue()) {
        CATUnicodeString usValue = pDialogElement->GetValue();
        if (pDialogElement->GetName() == "Password")
          KDN_CHECK_HR(KDNDialogUtil::GetPwdStr(&usValue), "KDNDialogUtil::GetPwdStr");
        LoginAttributeStart(usDocument, pDialogElement->GetName(), "");
        usDocument += LoginXmlValue(usValue);
        usDocument += "</a>";
      } else if (pDialogElement->IsValueSet()) {
        LoginAttributeStart(usDocument, pDialogElement->GetName(), "GenericSimpleList");
        const CATListValCATUnicodeString& Values = pDialogElement->GetValueSet();
        for (int j = 1; j <= Values.Size(); j++) {
          usDocument += "<v>";
          usDocument += LoginXmlValue(Values[j]);
          usDocument += "</v>";
        }
        usDocument += "</a>";
      } else if (pDialogElement->IsNameValueList()) {
        LoginAttributeStart(usDocument, pDialogElement->GetName(), "GenericNameValueList");
        const CATListValCATUnicodeString& Names = pDialogElement->GetNameValueListNames();
        const CATListValCATUnicodeString& Values = pDialogElement->GetNameValueListValues();
        for (int j = 1; j <= Names.Size() && j <= Values.Size(); j++) {
          usDocument += "<v name=\"";
          usDocument += LoginXmlValue(Names[j]);
          usDocument += "\">";
          usDocument += LoginXmlValue(Values[j]);
          usDocument += "</v>";
        }
        usDocument += "</a>";
      }
    }
    usDocument += "</o>\n";
  }
  usDocument += "</function>\n</request>\n";
  pusLoginAttributeXmlString->Append(usDocument);
  KDN_RETURN_OK;
}

HRESULT KDNLoginDialog::CollectLoginAttributes(CATListPtrKDNDialogElementContainer* oAttributes,
                                               CATUnicodeString* pusUser, CATUnicodeString* pusPassword,
                                               CATUnicodeString* pusDatabase,
                                               KDNDialogElementContainer** ppAutonameField, unsigned char bInvisible,
                                               const CATUnicodeString& usGivenUser,
                                               const CATUnicodeString& usGivenPassword,
                                               const CATUnicodeString& usGivenDatabase,
                                               const CATUnicodeString& usGivenAutoname) {
  KDN_DEBUG_SCOPE("KDNLoginDialog::CollectLoginAttributes");
  for (int i = 1; i <= m_FormFields.Size(); i++) {
    KDNDialogElementContainer* pField = m_FormFields[i];
    KDN_CHECK_ASSERT(pField != NULL);
    if (pField->IsSingleValue() && IsLoginUserField(pField)) {
      if (bInvisible) KDN_CHECK_HR(pField->SetValue(usGivenUser, FALSE, FALSE), "SetValue");
      *pusUser = pField->GetValue();
      pField->SetName("User");
      oAttributes->Append(pField);
    } else if (pField->IsSingleValue() && IsLoginPasswordField(pField)) {
      // The invisible login hands its password to the buffer only: neither
      // the field nor its editor ever holds it.
      KDN_CHECK_HR(KDNDialogUtil::GetPwdStr(pusPassword, bInvisible ? &usGivenPassword : NULL),
                   "KDNDialogUtil::GetPwdStr");
      if (HoldsControlCharacter(*pusPassword)) {
        pusPassword->Reset();
        KDN_RETURN_ERROR(KDNMessageUtil::PasswordControlCharacter());
      }
      if (pusPassword->GetLengthInChar() == 0) *pusPassword = s_pcLoginEmptyPassword;
      pField->SetName("Password");
      oAttributes->Append(pField);
    } else if (pField->IsSingleValue()) {
      if (bInvisible && pField->GetName() == "kdnAutonameRule" && usGivenAutoname.GetLengthInChar() > 0)
        KDN_CHECK_HR(pField->SetValue(usGivenAutoname, FALSE, FALSE), "SetValue");
      if (bInvisible && pField->GetName() == "LoginDatabase" && usGivenDatabase.GetLengthInChar() > 0)
        KDN_CHECK_HR(pField->SetValue(usGivenDatabase, FALSE, FALSE), "SetValue");
      if (pField->GetName() == "kdnAutonameRule" && pField->GetValue().GetLengthInChar() > 0)
        *ppAutonameField = pField;
      if (pField->GetName() == "LoginDatabase" && pField->GetValue().GetLengthInChar() > 0)
        *pusDatabase = pField->GetValue();
      oAttributes->Append(pField);
    } else if (pField->IsValueSet()) {
      if (bInvisible || pField->GetValueSet().Size() > 0) oAttributes->Append(pField);
    } else if (pField->IsNameValueList()) {
      const int iNames = pField->GetNameValueListNames().Size();
      if (iNames == pField->GetNameValueListValues().Size() && (bInvisible || iNames > 0)) oAttributes->Append(pField);
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoginDialog::LoginFromFields(unsigned char* pbServerReached) {
  return LoginFromFields(pbServerReached, FALSE, "", "", "");
}

HRESULT KDNLoginDialog::LoginFromFields(unsigned char* pbServerReached, unsigned char bInvisible,
                                        const CATUnicodeString& usGivenUser, const CATUnicodeString& usGivenPassword,
                                        const CATUnicodeString& usGivenDatabase) {
  KDN_DEBUG_SCOPE("KDNLoginDialog::LoginFromFields");
  *pbServerReached = FALSE;
  CATListPtrKDNDialogElementContainer Attributes;
  CATUnicodeString usUser, usPassword, usDatabase;
  KDNDialogElementContainer* pAutonameField = nullptr;
  KDN_CHECK_HR(CollectLoginAttributes(&Attributes, &usUser, &usPassword, &usDatabase, &pAutonameField, bInvisible,
                                      usGivenUser, usGivenPassword, usGivenDatabase, ""),
               "CollectLoginAttributes");
  CATUnicodeString usPdmSystem;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetPdmSystem(&usPdmSystem), "KDNGlobVarsUtil::GetPdmSystem");
  CATUnicodeString usLoginAttributeXmlString;
  KDN_CHECK_HR(CreateLoginAttributeStrings(Attributes, &usLoginAttributeXmlString), "CreateLoginAttributeStrings");
  KDN_CHECK_ASSERT(usLoginAttributeXmlString != "");
  KDN_CHECK_HR(KDNPdmSessionUtil::SetSessionLoginInformation(usUser, usPassword, usLoginAttributeXmlString,
                                                             usPdmSystem, usDatabase),
               "KDNPdmSessionUtil::SetSessionLoginInformation");

  *pbServerReached = TRUE;
  HRESULT hr = SendLoginToPdm();
  // The autoname rule belongs to the session: it is stored before anybody
  // hears of the login, and a refused rule ends the session like a failed
  // check.
  if (SUCCEEDED(hr) && pAutonameField) {
    hr = KDNPdmSessionUtil::SetAutonameRule(pAutonameField->GetValue());
    if (FAILED(hr)) {
      CATError* pError = CATError::CATGetLastError(hr);
      EndServerSession();
      if (pError) hr = CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
    }
  }
  KDNEventPublisherObject* pEventPublisherObject = GetEventPublisherObject();
  if (FAILED(hr)) {
    CATError* pError = CATError::CATGetLastError(hr);
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
    CATError::CATCleanLastError();
    // The flag is the process's, also without a publisher.
    KDNGlobVarsUtil::SetLoginOk(FALSE);
    if (pEventPublisherObject) pEventPublisherObject->DispatchLoginFailedCallback();
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    return hr;
  }
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  if (pEventPublisherObject) pEventPublisherObject->DispatchLoginOkCallback();
  KDN_RETURN_OK;
}

void KDNLoginDialog::EndServerSession() {
  KDN_DEBUG_SCOPE("KDNLoginDialog::EndServerSession");
  KDNICommunicationServices_var spComm;
  if (SUCCEEDED(KDNCommUtil::GetCommComponent(&spComm)) && !!spComm && FAILED(spComm->Logout(0, nullptr)))
    KDN_TRACE_LINE("KDNLoginDialog::EndServerSession -> the logout of the refused session failed");
  CATError::CATCleanLastError();
  KDNGlobVarsUtil::SetSessionId("");
}

HRESULT KDNLoginDialog::SendLoginToPdm() {
  KDN_DEBUG_SCOPE("KDNLoginDialog::SendLoginToPdm");
  KDNICommunicationServices_var spComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spComm), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_ASSERT(!!spComm);
  // A context product belongs to the login that chose it: a new login
  // carries none until this one has its own.
  KDNGlobVarsUtil::SetContextProduct("", "");
  HRESULT hr = spComm->Login();
  {
    // The information list is shown without losing the login's failure.
    CATError* pLoginError = FAILED(hr) ? CATError::CATGetLastError(hr) : nullptr;
    ShowLoginInfoList();
    if (pLoginError) hr = CATError::GetReturn(2, pLoginError, nullptr, __FILE__, __LINE__);
  }
  if (FAILED(hr)) return hr;

  // The server has opened the session: whatever fails from here ends it
  // there again before the failure is told.
  hr = spComm->GetPdmSessionInformation();
  CATUnicodeString usServerVersion, usClientVersion;
  if (SUCCEEDED(hr)) hr = KDNPdmSessionUtil::GetServerVersionMatch(&usServerVersion, &usClientVersion);
  if (SUCCEEDED(hr)) hr = KDNPdmSessionUtil::CheckServerDatamodelMatch();
  // In batch mode nobody could choose: no context product.
  if (SUCCEEDED(hr) && !KDNGlobVarsUtil::GetUseBatchMode() &&
      KDNPdmSessionUtil::ContextProductMethod().GetLengthInChar() > 0)
    hr = SetContextProduct();
  if (FAILED(hr)) {
    CATError* pError = CATError::CATGetLastError(hr);
    EndServerSession();
    return pError ? CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__) : hr;
  }
  ShowLoginInfoList();
  KDN_RETURN_OK;
}

HRESULT KDNLoginDialog::SetContextProduct() {
  KDN_DEBUG_SCOPE("KDNLoginDialog::SetContextProduct");
  CATUnicodeString usId, usName;
  KDNEnvVarUtil::GetOptionalEnvVarValue("KDN_CONTEXT_PRODUCT_ID", &usId);
  CATError::CATCleanLastError();
  if (usId.GetLengthInChar() > 0) {
    KDNEnvVarUtil::GetOptionalEnvVarValue("KDN_CONTEXT_PRODUCT", &usName);
    CATError::CATCleanLastError();
    if (usName.GetLengthInChar() == 0) usName = usId;
    KDNGlobVarsUtil::SetContextProduct(usName, usId);
    KDN_RETURN_OK;
  }
  CATListValCATUnicodeString ContextProducts, ContextProductIds;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetContextProducts(&ContextProducts, &ContextProductIds),
               "KDNPdmSessionUtil::GetContextProducts");
  KDN_CHECK_ASSERT(ContextProducts.Size() != 0 && ContextProducts.Size() == ContextProductIds.Size());
  if (ContextProducts.Size() == 1) {
    KDNGlobVarsUtil::SetContextProduct(ContextProducts[1], ContextProductIds[1]);
    KDN_RETURN_OK;
  }
  // Several: the user chooses in a dialog of its own, which sets the
  // context product (or undoes the login) when it ends; the login is done.
  KDNSelectContextProductDialog* pSelectContextProductDlg = new KDNSelectContextProductDialog();
  KDN_CHECK_ASSERT(pSelectContextProductDlg != NULL);
  pSelectContextProductDlg->Build(ContextProducts, ContextProductIds);
  KDN_RETURN_OK;
}

HRESULT KDNLoginDialog::SetLoginData(const CATUnicodeString& usUser, const CATUnicodeString& usPassword,
                                     const CATUnicodeString& usDatabase, const CATUnicodeString& usAutonameRule) {
  KDN_DEBUG_SCOPE("KDNLoginDialog::SetLoginData");
  CATListPtrKDNDialogElementContainer Attributes;
  CATUnicodeString usKeptUser, usKeptPassword, usKeptDatabase;
  KDNDialogElementContainer* pAutonameField = nullptr;
  HRESULT hr = CollectLoginAttributes(&Attributes, &usKeptUser, &usKeptPassword, &usKeptDatabase, &pAutonameField,
                                      TRUE, usUser, usPassword, usDatabase, usAutonameRule);
  CATUnicodeString usPdmSystem, usLoginAttributeXmlString;
  if (SUCCEEDED(hr)) hr = KDNGlobVarsUtil::GetPdmSystem(&usPdmSystem);
  if (SUCCEEDED(hr)) hr = CreateLoginAttributeStrings(Attributes, &usLoginAttributeXmlString);
  if (SUCCEEDED(hr) && usLoginAttributeXmlString == "")
    hr = KDNErrorUtil::AssertionFailedReturn("usLoginAttributeXmlString != \"\"", __FILE__, __LINE__);
  if (SUCCEEDED(hr))
    hr = KDNPdmSessionUtil::SetSessionLoginInformation(usKeptUser, usKeptPassword, usLoginAttributeXmlString,
                                                       usPdmSystem, usKeptDatabase);
  // The session start's failure is the caller's answer: nothing is logged in.
  if (SUCCEEDED(hr)) hr = SendLoginToPdm();
  if (SUCCEEDED(hr) && usAutonameRule.GetLengthInChar() > 0) {
    hr = KDNPdmSessionUtil::SetAutonameRule(usAutonameRule);
    if (FAILED(hr)) {
      CATError* pError = CATError::CATGetLastError(hr);
      EndServerSession();
      if (pError) hr = CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
    }
  }
  ForgetPassword();
  return hr;
}
