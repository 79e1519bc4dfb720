// Error documents of the SOAP client, SOAP faults, the session's time-out with
// its re-login, and the last step of every failed request.

#include "CATError.h"
#include "KDNComm.h"
#include "KDNCommSessionObject.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNMessage.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The information text of the session's time-out.
const char* const kFaultsSessionTimeout = "SESSION_TIMEOUT";

// The text of the element (decoded once by the parser).
HRESULT FaultsElementText(const CATIDOMElement_var& spIDOMElement, CATUnicodeString* pusText) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::ElementText");
  CATUnicodeString usText;
  HRESULT hr = KDNXmlUtil::GetCharData(spIDOMElement, &usText, 1);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetCharData");
  *pusText = usText;
  KDN_RETURN_OK;
}

// The one child of the tag below the element (a direct one, else the first
// deeper one); null for none, and for two direct ones.
CATIDOMElement_var FaultsChild(const CATIDOMElement_var& spIDOMElement, const char* pcTag) {
  CATIDOMElement_var spChild;
  const HRESULT hr = KDNXmlUtil::GetSingleChildElement(spIDOMElement, pcTag, &spChild, 1);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) ? spChild : CATIDOMElement_var();
}

}  // namespace

HRESULT KDNECommunicationServicesOnComm::GetExternalSoapClientErrorStrings(const CATIDOMDocument_var& spIDOMDocument,
                                                                           CATUnicodeString* pusExternalSoapClientError,
                                                                           CATUnicodeString* pusFaultCode,
                                                                           CATUnicodeString* pusFaultString,
                                                                           CATUnicodeString* pusFaultDetail,
                                                                           CATUnicodeString* pusServerResponseInfo) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::GetExternalSoapClientErrorStrings");
  KDN_CHECK_ASSERT(pusExternalSoapClientError != NULL);
  KDN_CHECK_ASSERT(pusFaultCode != NULL);
  KDN_CHECK_ASSERT(pusFaultString != NULL);
  KDN_CHECK_ASSERT(pusFaultDetail != NULL);
  KDN_CHECK_VAR(spIDOMDocument);

  // The root "error", or else the first "error" anywhere.
  CATIDOMElement_var spIDOMElementOnError;
  HRESULT hr = KDNXmlUtil::GetSingleChildElement(spIDOMDocument, "error", &spIDOMElementOnError, 1);
  if (FAILED(hr) || !spIDOMElementOnError) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_FAIL;
  }
  hr = FaultsElementText(spIDOMElementOnError, pusExternalSoapClientError);
  KDN_CHECK_HR(hr, "FaultsElementText");

  if (pusServerResponseInfo) {
    const CATIDOMElement_var spIDOMElementOnAnswer = FaultsChild(spIDOMElementOnError, "responseFromServer");
    if (!!spIDOMElementOnAnswer) {
      CATUnicodeString usAnswer;
      hr = FaultsElementText(spIDOMElementOnAnswer, &usAnswer);
      KDN_CHECK_HR(hr, "FaultsElementText");
      CATListValCATUnicodeString Pieces;
      hr = KDNStringUtil::ConvertStringToList(usAnswer, "=", &Pieces);
      KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
      if (Pieces.Size() == 2) *pusServerResponseInfo = usAnswer;
    }
  }

  const CATIDOMElement_var spIDOMElementOnFault = FaultsChild(spIDOMElementOnError, "soapFault");
  if (!spIDOMElementOnFault) KDN_RETURN_OK;
  const char* const Tags[3] = {"soapFaultCode", "soapFaultString", "soapFaultDetail"};
  CATUnicodeString* const Outputs[3] = {pusFaultCode, pusFaultString, pusFaultDetail};
  for (int i = 0; i < 3; i++) {
    const CATIDOMElement_var spIDOMElementOnField = FaultsChild(spIDOMElementOnFault, Tags[i]);
    if (!spIDOMElementOnField) continue;
    hr = FaultsElementText(spIDOMElementOnField, Outputs[i]);
    KDN_CHECK_HR(hr, "FaultsElementText");
  }
  KDN_RETURN_OK;
}

HRESULT KDNECommunicationServicesOnComm::LoginAfterSessionExpired() {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::LoginAfterSessionExpired");
  const HRESULT hr = Login();
  if (SUCCEEDED(hr)) return hr;
  // Without a session: the process is logged out.
  KDNGlobVarsUtil::SetSessionId(CATUnicodeString());
  KDNGlobVarsUtil::SetLoginOk(FALSE);
  KDN_TRACE("the re-login failed; logged out");
  CATError* pLoginError = CATError::CATGetLastError(hr);
  if (pLoginError) KDN_RETURN_ERROR(pLoginError);
  KDN_RETURN_ERROR(KDNMessageUtil::LoginFailedError(CATUnicodeString()));
}

HRESULT KDNECommunicationServicesOnComm::HandleSoapError(const CATUnicodeString& usAction,
                                                         const CATUnicodeString& usFaultCode,
                                                         const CATUnicodeString& usFaultString,
                                                         const CATUnicodeString& usFaultDetail) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::HandleSoapError");
  const bool bLogin = usAction == "Login";

  // An expired session. A login is never answered by another login: a
  // time-out of the login itself (the re-login's included) is its failure, so
  // a re-login happens at most once per request.
  if (usFaultString == kFaultsSessionTimeout && !bLogin) {
    // The session object first: without it the time-out is not handled.
    KDNIGlobal_var spIGlobal;
    HRESULT hr = KDNCommGetSessionObject(&spIGlobal);
    KDN_CHECK_HR(hr, "KDNCommGetSessionObject");
    if (KDNSchemaUtil::AutoLoginOnSessionExpired()) {
      KDN_TRACE("session expired, logging in again");
      // The request reports why the re-login failed.
      hr = LoginAfterSessionExpired();
      if (FAILED(hr)) return hr;
    } else {
      if (!!spIGlobal) {
        hr = spIGlobal->SetLoginExpired();
        KDN_CHECK_HR(hr, "spIGlobal->SetLoginExpired");
      } else {
        // Batch mode: nobody to ask whether to log in again; the run's
        // error list tells that the session expired.
        CATError* pExpired = KDNMessageUtil::TimeoutInformation();
        KDN_CHECK_ASSERT(pExpired != NULL);
        const CATUnicodeString usExpired = pExpired->GetNLSMessage();
        pExpired->Release();
        hr = KDNGlobVarsUtil::AddErrorToInfoListDialog(usExpired);
        KDN_CHECK_HR(hr, "KDNGlobVarsUtil::AddErrorToInfoListDialog");
      }
    }
    CATError* pTimeout = KDNMessageUtil::TimeoutInformation();
    KDN_CHECK_ASSERT(pTimeout != NULL);
    KDN_RETURN_ERROR(pTimeout);
  }

  const CATUnicodeString usKey = bLogin ? CATUnicodeString("KDNMessageUtil.LoginFailed_1052") : CATUnicodeString();
  CATError* pXmlResponseError =
      KDNMessageUtil::XmlResponseError(usFaultCode, usFaultString, usFaultDetail, bLogin ? 1 : 0, usKey);
  KDN_CHECK_ASSERT(pXmlResponseError != NULL);
  KDN_RETURN_ERROR(pXmlResponseError);
}

HRESULT KDNECommunicationServicesOnComm::ProcessSoapError(HRESULT hrFailed, CATBaseUnknown_var* pspIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::ProcessSoapError");
  CATError* pError = CATError::CATGetLastError(hrFailed);
  if (!pError) KDN_RETURN_FAIL;

  // The time-out goes back untouched: the callers recognise it.
  if (KDNErrorUtil::IsSessionTimeout(pError)) KDN_RETURN_ERROR(pError);

  const CATUnicodeString usMessage = pError->GetNLSMessage();
  if (usMessage.GetLengthInChar() > 0) {
    bool bList = true;
    if (pspIPdmUpdCtx && !!*pspIPdmUpdCtx) {
      KDNIPdmUpdCtx_var spIPdmUpdCtx(*pspIPdmUpdCtx);
      if (!spIPdmUpdCtx) {
        pError->Release();
        KDN_CHECK_VAR(spIPdmUpdCtx);
      }
      // One failure of the server-side check of an update is recorded in the
      // update context instead of being shown.
      CATUnicodeString usCheckPostProcUpdate;
      HRESULT hr = spIPdmUpdCtx->GetUpdInfoAttr("CheckPostProcUpdate", &usCheckPostProcUpdate);
      KDNErrorUtil::ForgetError(hr);
      if (SUCCEEDED(hr) && usCheckPostProcUpdate == "true") {
        bList = false;
        hr = spIPdmUpdCtx->SetUpdInfoAttr("CheckPostProcUpdate", "-");
        KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->SetUpdInfoAttr");
        hr = spIPdmUpdCtx->SetUpdInfoAttr("CheckPostProcUpdateSucceeded", "false");
        KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->SetUpdInfoAttr");
        hr = spIPdmUpdCtx->SetUpdInfoAttr("CheckPostProcUpdateMessage", usMessage);
        KDN_CHECK_HR_TRACE(hr, "spIPdmUpdCtx->SetUpdInfoAttr");
      }
    }
    if (bList && pError != m_pLastListedError) {
      if (m_pLastListedError) m_pLastListedError->Release();
      pError->AddRef();
      m_pLastListedError = pError;
      pError->AddRef();
      const HRESULT hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, 0);
      KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    }
  }
  KDN_RETURN_ERROR(pError);
}
