// Query: searching or counting the PDM objects of one class, synchronously or
// asynchronously. Both are sent and read under the action "Query".

#include "KDNComm.h"
#include "KDNCommGuard.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNXmlUtil.h"

HRESULT KDNECommunicationServicesOnComm::QueryInternal(const KDNDialogObjContainer& QueryObjectContainer,
                                                       const CATUnicodeString& usAdditionalInformation,
                                                       CATBoolean bCount, CATBoolean bAsync, CATBoolean* pbHandedOver) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::QueryInternal");
  if (pbHandedOver) *pbHandedOver = FALSE;
  // "Count" makes the request function "count"; the transport and the
  // response are those of "Query" all the same.
  CATUnicodeString usRequest;
  HRESULT hr = GetRequestXmlString(bCount ? "Count" : "Query", KDNINodeAttributes_var(), QueryObjectContainer,
                                   &usRequest, KDNINodeAttributes_var(), usAdditionalInformation);
  KDN_CHECK_HR(hr, "GetRequestXmlString");
  if (pbHandedOver) *pbHandedOver = TRUE;
  hr = StartSoapRequest("Query", usRequest, bAsync, 1, CATListValCATUnicodeString());
  KDN_CHECK_HR(hr, "StartSoapRequest");
  KDN_RETURN_OK;
}

HRESULT KDNECommunicationServicesOnComm::Query(const KDNDialogObjContainer& QueryObjectContainer,
                                               CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATBoolean bCount,
                                               const CATUnicodeString& usAdditionalInformation) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::Query", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Query");
    // A program that ran is answered by its response, whatever its exit
    // code; a request that was never sent has no response to read.
    CATBoolean bHandedOver = FALSE;
    HRESULT hr = QueryInternal(QueryObjectContainer, usAdditionalInformation, bCount, FALSE, &bHandedOver);
    if (!bHandedOver) KDN_CHECK_HR(hr, "QueryInternal");
    KDN_CHECK_HR_TRACE(hr, "QueryInternal");
    hr = GetSoapResponse("Query", pspIDOMDocumentOnResponse);
    KDN_CHECK_HR(hr, "GetSoapResponse");
    // The objects of an answer to another request are no query's result: a
    // number looked up would be reported free, or taken, on their word.
    hr = KDNXmlUtil::CheckResponseFunction(*pspIDOMDocumentOnResponse, "query");
    if (FAILED(hr)) {
      *pspIDOMDocumentOnResponse = NULL_var;
      return hr;
    }
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::QueryAsync(const KDNDialogObjContainer& QueryObjectContainer,
                                                    CATBoolean bCount,
                                                    const CATUnicodeString& usAdditionalInformation) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::QueryAsync", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::QueryAsync");
    HRESULT hr = QueryInternal(QueryObjectContainer, usAdditionalInformation, bCount, TRUE);
    KDN_CHECK_HR(hr, "QueryInternal");
    KDN_RETURN_OK;
  });
}
