// Requests composed by request objects, and the one operation that uses them:
// the PDM structure for a structure document handed over from outside CATIA
// (the listener and the backbone receiver put it into the exchange folder).

#include <string>

#include "CATIDOMDocument.h"
#include "KDNComm.h"
#include "KDNCommGuard.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGetPdmStructureForToCatia.h"
#include "KDNMessageUtil.h"
#include "KDNStructureDocument.h"
#include "KDNXmlRequest.h"
#include "KDNXmlUtil.h"


// ---- KDNXmlRequest ----

KDNXmlRequest::KDNXmlRequest() {}

KDNXmlRequest::~KDNXmlRequest() {}

HRESULT KDNXmlRequest::CreateRequest(const CATUnicodeString& usName, const CATUnicodeString& usInformation,
                                     CATUnicodeString* pusRequest,
                                     const CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs) {
  KDN_DEBUG_SCOPE("KDNXmlRequest::CreateRequest");
  KDN_CHECK_ASSERT(usName != "");
  KDN_CHECK_ASSERT(pusRequest != NULL);
  m_usRequest = "";
  HRESULT hr = OpenRequest(usName, usInformation, pAdditionalRequestAttrs);
  KDN_CHECK_HR(hr, "OpenRequest");
  hr = AddToRequest();
  KDN_CHECK_HR(hr, "AddToRequest");
  hr = CloseRequest();
  KDN_CHECK_HR(hr, "CloseRequest");
  *pusRequest = m_usRequest;
  KDN_RETURN_OK;
}

HRESULT KDNXmlRequest::OpenRequest(const CATUnicodeString& usName, const CATUnicodeString& usInformation,
                                   const CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs) {
  KDN_DEBUG_SCOPE("KDNXmlRequest::OpenRequest");
  HRESULT hr = KDNXmlUtil::OpenXmlRequest(usName, &m_usRequest, usInformation, pAdditionalRequestAttrs);
  KDN_CHECK_HR(hr, "KDNXmlUtil::OpenXmlRequest");
  KDN_RETURN_OK;
}

HRESULT KDNXmlRequest::AddToRequest() {
  KDN_DEBUG_SCOPE("KDNXmlRequest::AddToRequest");
  KDN_RETURN_OK;
}

HRESULT KDNXmlRequest::CloseRequest() {
  KDN_DEBUG_SCOPE("KDNXmlRequest::CloseRequest");
  HRESULT hr = KDNXmlUtil::CloseXmlRequest(&m_usRequest);
  KDN_CHECK_HR(hr, "KDNXmlUtil::CloseXmlRequest");
  KDN_RETURN_OK;
}

// ---- KDNGetPdmStructureForToCatia ----

KDNGetPdmStructureForToCatia::KDNGetPdmStructureForToCatia() {}

KDNGetPdmStructureForToCatia::~KDNGetPdmStructureForToCatia() {}

HRESULT KDNGetPdmStructureForToCatia::SetNameOfFileInExMap(const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNGetPdmStructureForToCatia::SetNameOfFileInExMap");
  KDN_CHECK_ASSERT(usFileName != "");
  m_usFileName = usFileName;
  KDN_RETURN_OK;
}

HRESULT KDNGetPdmStructureForToCatia::AddToRequest() {
  KDN_DEBUG_SCOPE("KDNGetPdmStructureForToCatia::AddToRequest");
  KDN_CHECK_ASSERT(m_usFileName != "");
  // The name comes from outside CATIA: only a file of the exchange folder
  // itself is read, and its bytes as they stand.
  std::string Bytes;
  HRESULT hr = KDNFileUtil::ReadFromExMap(m_usFileName, &Bytes);
  KDN_CHECK_HR(hr, "KDNFileUtil::ReadFromExMap");
  CATUnicodeString usStructure;
  // The document goes into the request as it stands, so it must not be able
  // to end "pdmStructure" or the request and carry requests of its own; this
  // is where it is parsed, once.
  std::string Reason;
  if (!KDNStructureDocument::Check(Bytes, &usStructure, &Reason))
    KDN_RETURN_ERROR(KDNMessageUtil::StructureDocumentRefused(Reason.c_str()));
  m_usRequest += "<pdmStructure>";
  m_usRequest += usStructure;
  m_usRequest += "</pdmStructure>";
  KDN_RETURN_OK;
}

// ---- the operation ----

HRESULT KDNECommunicationServicesOnComm::GetPdmStructureForToCatia(
    const CATUnicodeString& usFileName, CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs,
    CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::GetPdmStructureForToCatia", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::GetPdmStructureForToCatia");
    KDNGetPdmStructureForToCatia Request;
    HRESULT hr = Request.SetNameOfFileInExMap(usFileName);
    KDN_CHECK_HR(hr, "Request.SetNameOfFileInExMap");
    CATUnicodeString usRequest;
    hr = Request.CreateRequest("GetPdmStructureForToCatia", usFileName, &usRequest, pAdditionalRequestAttrs);
    KDN_CHECK_HR(hr, "Request.CreateRequest");

    hr = StartSoapRequest("GetPdmStructureForToCatia", usRequest, FALSE, 1, CATListValCATUnicodeString());
    KDN_CHECK_HR_TRACE(hr, "StartSoapRequest");
    // The response reading reports a start that failed, and a missing
    // handle for the answer.
    hr = GetSoapResponse("GetPdmStructureForToCatia", pspIDOMDocumentOnResponse);
    KDN_CHECK_HR(hr, "GetSoapResponse");
    KDN_RETURN_OK;
  });
}
