// Pre-processing and multishape requests: an XML fragment the caller wrote,
// sent inside a request of its own.

#include "KDNComm.h"
#include "KDNCommGuard.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The whole request of a function: the envelope with the information text,
// the caller's fragment as it is (the caller wrote it as XML), the end tags.
HRESULT PreprocessingRequest(const CATUnicodeString& usFunctionName, const CATUnicodeString& usInformation,
                             const CATUnicodeString& usFragment, CATUnicodeString* pusRequest) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::PreprocessingRequest");
  HRESULT hr = KDNXmlUtil::OpenXmlRequest(usFunctionName, pusRequest, usInformation, NULL);
  KDN_CHECK_HR(hr, "KDNXmlUtil::OpenXmlRequest");
  *pusRequest += usFragment;
  hr = KDNXmlUtil::CloseXmlRequest(pusRequest);
  KDN_CHECK_HR(hr, "KDNXmlUtil::CloseXmlRequest");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNECommunicationServicesOnComm::PreProcessCadStructure(CATUnicodeString usStructureXml,
                                                                CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::PreProcessCadStructure", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::PreProcessCadStructure");
    // A reply nobody can take is not asked for.
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    CATUnicodeString usRequest;
    HRESULT hr = PreprocessingRequest("PreProcessCadStructure", CATUnicodeString(), usStructureXml, &usRequest);
    KDN_CHECK_HR(hr, "PreprocessingRequest");
    hr = SendBuiltRequestAndRead("PreProcessCadStructure", usRequest, pspIDOMDocumentOnResponse, NULL, FALSE, NULL,
                                 NULL);
    KDN_CHECK_HR(hr, "SendBuiltRequestAndRead");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::ProcessMultishape(const CATUnicodeString& usRequestAction,
                                                           const CATUnicodeString& usRequestContent,
                                                           CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                           CATBoolean bSuppressMessages) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::ProcessMultishape", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::ProcessMultishape");
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    // The multishape action ("SetMultishapeInfo", "GetNewPartNumbers", ...)
    // travels as the information text.
    CATUnicodeString usRequest;
    HRESULT hr = PreprocessingRequest("ProcessMultishape", usRequestAction, usRequestContent, &usRequest);
    KDN_CHECK_HR(hr, "PreprocessingRequest");
    hr = SendBuiltRequestAndRead("ProcessMultishape", usRequest, pspIDOMDocumentOnResponse, NULL, bSuppressMessages,
                                 NULL, NULL);
    KDN_CHECK_HR(hr, "SendBuiltRequestAndRead");
    KDN_RETURN_OK;
  });
}
