// Login and logout: the session of the PDM server opened with the login data
// the login dialog stored, and closed again.

#include "CATError.h"
#include "CATIDOMElement.h"
#include "CATIDOMNodeList.h"
#include "KDNComm.h"
#include "KDNCommGuard.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNStringUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The debug copy of the login data.
const char* const kLoginDebugCopyName = "KDNLoginRequest.xml";
// The start of the password's attribute element in the login data.
const char* const kLoginPasswordStart = "<a name=\"Password\">";

// Every character of usText from iFrom on, up to iTo (excluded), as "*".
void LoginMaskRange(CATUnicodeString& usText, int iFrom, int iTo) {
  CATUnicodeString usStars;
  for (int i = iFrom; i < iTo; i++) usStars += "*";
  usText.ReplaceSubString(iFrom, iTo - iFrom, usStars);
}

// Every occurrence of usSecret in usText as as many "*".
void LoginMaskEvery(CATUnicodeString& usText, const CATUnicodeString& usSecret) {
  const int iLength = usSecret.GetLengthInChar();
  if (iLength == 0) return;
  for (int iAt = usText.SearchSubString(usSecret, 0); iAt >= 0; iAt = usText.SearchSubString(usSecret, iAt + iLength))
    LoginMaskRange(usText, iAt, iAt + iLength);
}

// The login data with the password masked: the value of the first
// '<a name="Password">' element (up to its "</a>", or to the end) and,
// wherever else it stands, the password itself, plainly or escaped, each
// character as "*".
CATUnicodeString LoginMaskedData(const CATUnicodeString& usLoginAttributeXml, const CATUnicodeString& usPassword) {
  CATUnicodeString usMasked = usLoginAttributeXml;
  const int iStart = usMasked.SearchSubString(kLoginPasswordStart, 0);
  if (iStart >= 0) {
    const int iValue = iStart + CATUnicodeString(kLoginPasswordStart).GetLengthInChar();
    int iEnd = usMasked.SearchSubString("</a>", iValue);
    if (iEnd < 0) iEnd = usMasked.GetLengthInChar();
    LoginMaskRange(usMasked, iValue, iEnd);
  }
  LoginMaskEvery(usMasked, usPassword);
  LoginMaskEvery(usMasked, KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usPassword, 0, 1));
  return usMasked;
}

// The elements of the tag anywhere in the document.
HRESULT LoginElementsByTag(const CATIDOMDocument_var& spIDOMDocument, const char* pcTag,
                           CATIDOMNodeList_var* pspIDOMNodeList, unsigned int* piCount) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::ElementsByTag");
  HRESULT hr = spIDOMDocument->GetElementsByTagName(pcTag, *pspIDOMNodeList);
  KDN_CHECK_HR(hr, "spIDOMDocument->GetElementsByTagName");
  KDN_CHECK_VAR(*pspIDOMNodeList);
  hr = (*pspIDOMNodeList)->GetLength(*piCount);
  KDN_CHECK_HR(hr, "spIDOMNodeList->GetLength");
  KDN_RETURN_OK;
}

// The element at the index of the list.
HRESULT LoginElementAt(const CATIDOMNodeList_var& spIDOMNodeList, unsigned int iIndex,
                       CATIDOMElement_var* pspIDOMElement) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::ElementAt");
  CATIDOMNode_var spIDOMNode;
  HRESULT hr = spIDOMNodeList->Item(iIndex, spIDOMNode);
  KDN_CHECK_HR(hr, "spIDOMNodeList->Item");
  *pspIDOMElement = spIDOMNode;
  KDN_CHECK_VAR(*pspIDOMElement);
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNECommunicationServicesOnComm::Login() {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Login");
  // A failure of the debug state, the login data, the debug copy or the
  // response (and anything thrown on the way) leaves no login data behind.
  // The error stays the current one, whatever the clean-up meets.
  const auto FailAndForgetLogin = [&](HRESULT hrFailed) -> HRESULT {
    CATError* pError = CATError::CATGetLastError(hrFailed);
    if (pError)
      KDN_TRACE_LINE("KDNECommunicationServicesOnComm::Login -> caught error:'", pError->GetNLSMessage(), "' !");
    const HRESULT hr = KDNPdmSessionUtil::ClearSessionLoginInformation();
    KDN_CHECK_HR_TRACE(hr, "KDNPdmSessionUtil::ClearSessionLoginInformation");
    if (pError) return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
    return hrFailed;
  };

  const auto LoginSteps = [&]() -> HRESULT {
    // A login opens a new session: the earlier one's id is gone whatever the
    // reply, so that a refused or failed login leaves none to be sent with
    // later requests (nor with the login request itself).
    HRESULT hr = KDNGlobVarsUtil::SetSessionId(CATUnicodeString());
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::SetSessionId");

    // The debug state of every later request, read anew at each login.
    CATBoolean bDebugStatus = FALSE;
    int iTraceLevel = 0;
    hr = KDNGlobVarsUtil::GetDebugFlagStatus(&bDebugStatus, &iTraceLevel);
    if (FAILED(hr))
      return FailAndForgetLogin(
          KDNErrorUtil::HResultFailedReturn(hr, "KDNGlobVarsUtil::GetDebugFlagStatus", __FILE__, __LINE__));
    m_bDebugStatus = (bDebugStatus && iTraceLevel != 2) ? TRUE : FALSE;
    m_DebugTraceLevel = iTraceLevel;

    if (m_bDebugStatus) {
      CATUnicodeString usPassword, usLoginAttributeXml;
      hr = KDNPdmSessionUtil::GetSessionLoginInformation(NULL, &usPassword, &usLoginAttributeXml, NULL, NULL, 0, NULL);
      if (FAILED(hr))
        return FailAndForgetLogin(
            KDNErrorUtil::HResultFailedReturn(hr, "KDNPdmSessionUtil::GetSessionLoginInformation", __FILE__, __LINE__));
      const CATUnicodeString usMasked = LoginMaskedData(usLoginAttributeXml, usPassword);
      usPassword = CATUnicodeString();
      usLoginAttributeXml = CATUnicodeString();
      hr = KDNFileUtil::WriteToExMap(usMasked, kLoginDebugCopyName, 1);
      if (FAILED(hr))
        return FailAndForgetLogin(
            KDNErrorUtil::HResultFailedReturn(hr, "KDNFileUtil::WriteToExMap", __FILE__, __LINE__));
    }

    // The request carries nothing but its function: the login data travel
    // on the SOAP client's command line.
    CATUnicodeString usRequest;
    hr = KDNXmlUtil::OpenXmlRequest("login", &usRequest, CATUnicodeString(), NULL);
    KDN_CHECK_HR(hr, "KDNXmlUtil::OpenXmlRequest");
    hr = KDNXmlUtil::CloseXmlRequest(&usRequest);
    KDN_CHECK_HR(hr, "KDNXmlUtil::CloseXmlRequest");

    hr = StartSoapRequest("Login", usRequest, FALSE, 1, CATListValCATUnicodeString());
    KDN_CHECK_HR_TRACE(hr, "StartSoapRequest");

    // The server's messages reach the information list on the way.
    CATIDOMDocument_var spIDOMDocumentOnResponse;
    hr = GetSoapResponse("Login", &spIDOMDocumentOnResponse);
    if (FAILED(hr)) return FailAndForgetLogin(hr);

    // Exactly one status.
    CATIDOMNodeList_var spIDOMNodeList;
    unsigned int SizeOfXmlNodeList = 0;
    hr = LoginElementsByTag(spIDOMDocumentOnResponse, "status", &spIDOMNodeList, &SizeOfXmlNodeList);
    KDN_CHECK_HR(hr, "LoginElementsByTag");
    KDN_CHECK_ASSERT(SizeOfXmlNodeList == 1);
    CATIDOMElement_var spIDOMElementOnStatus;
    hr = LoginElementAt(spIDOMNodeList, 0, &spIDOMElementOnStatus);
    KDN_CHECK_HR(hr, "LoginElementAt");
    CATUnicodeString usResult;
    hr = spIDOMElementOnStatus->GetAttribute("success", usResult);
    KDN_CHECK_HR(hr, "spIDOMElementOnStatus->GetAttribute");
    // Refused: the server's own explanation is in the information list.
    if (usResult == "false") KDN_RETURN_ERROR(KDNMessageUtil::LoginFailedError(CATUnicodeString()));
    KDN_CHECK_ASSERT(usResult == "true");

    // Accepted: the session the server names, when it names exactly one.
    CATIDOMNodeList_var spIDOMSessionIdList;
    unsigned int SizeOfSessionIdList = 0;
    hr = LoginElementsByTag(spIDOMDocumentOnResponse, "sessionId", &spIDOMSessionIdList, &SizeOfSessionIdList);
    KDN_CHECK_HR(hr, "LoginElementsByTag");
    if (SizeOfSessionIdList == 1) {
      CATIDOMElement_var spIDOMElementOnSessionId;
      hr = LoginElementAt(spIDOMSessionIdList, 0, &spIDOMElementOnSessionId);
      KDN_CHECK_HR(hr, "LoginElementAt");
      CATUnicodeString usSessionId;
      hr = KDNXmlUtil::GetCharData(spIDOMElementOnSessionId, &usSessionId, 1);
      KDN_CHECK_HR(hr, "KDNXmlUtil::GetCharData");
      if (usSessionId.GetLengthInChar() > 0) {
        hr = KDNGlobVarsUtil::SetSessionId(usSessionId);
        KDN_CHECK_HR(hr, "KDNGlobVarsUtil::SetSessionId");
      }
    }
    KDN_RETURN_OK;
  };

  bool bThrown = false;
  const HRESULT hrLogin = KDNCommGuarded("KDNECommunicationServicesOnComm::Login", [&]() -> HRESULT {
    bThrown = true;
    const HRESULT hr = LoginSteps();
    bThrown = false;
    return hr;
  });
  // Something thrown on the way: the same clean-up.
  if (bThrown) return FailAndForgetLogin(hrLogin);
  return hrLogin;
}

HRESULT KDNECommunicationServicesOnComm::Logout(CATBoolean bFlag, const CATUnicodeString* pusExchangeFolder) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::Logout", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Logout");
    CATUnicodeString usSessionId;
    HRESULT hr = KDNGlobVarsUtil::GetSessionId(&usSessionId);
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetSessionId");

    // No envelope: the function and the session it ends.
    CATUnicodeString usRequest = "<request><function name=\"logout\"";
    if (usSessionId.GetLengthInChar() > 0) {
      usRequest += " sessionId=\"";
      usRequest += KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usSessionId, 1, 0);
      usRequest += "\"";
    }
    usRequest += "></function></request>";

    // The same request whether CATIA closes or not (bFlag).
    hr = StartSoapRequest("Logout", usRequest, FALSE, 1, CATListValCATUnicodeString(), pusExchangeFolder);
    KDN_CHECK_HR_TRACE(hr, "StartSoapRequest");
    KDN_RETURN_OK;
  });
}
