// Query: searching or counting the PDM objects of one class, synchronously or
// asynchronously. Both are sent and read under the action "Query".

#include "CATError.h"
#include "KDNComm.h"
#include "KDNCommGuard.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNXmlUtil.h"

HRESULT KDNECommunicationServicesOnComm::QueryInternal(const KDNDialogObjContainer& QueryObjectContainer,
                                                       const CATUnicodeString& usAdditionalInformation,
                                                       CATBoolean bCount, CATBoolean bAsync) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::QueryInternal");
  // "Count" makes the request function "count"; the transport and the
  // response are those of "Query" all the same.
  CATUnicodeString usRequest;
  HRESULT hr = GetRequestXmlString(bCount ? "Count" : "Query", KDNINodeAttributes_var(), QueryObjectContainer,
                                   &usRequest, KDNINodeAttributes_var(), usAdditionalInformation);
  if (FAILED(hr)) {
    // Nothing is sent: reading the response of "Query" answers this failure,
    // never a file an earlier run left.
    ForgetFailedStart();
    KeepFailedStart("Query", CATError::CATGetLastError(hr));
    KDN_CHECK_HR(hr, "GetRequestXmlString");
  }
  hr = StartSoapRequest("Query", usRequest, bAsync, 1, CATListValCATUnicodeString());
  KDN_CHECK_HR(hr, "StartSoapRequest");
  KDN_RETURN_OK;
}

HRESULT KDNECommunicationServicesOnComm::Query(const KDNDialogObjContainer& QueryObjectContainer,
                                               CATIDOMDocument_var* pspIDOMDocumentOnResponse, CATBoolean bCount,
                                               const CATUnicodeString& usAdditionalInformation) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::Query", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Query");
    // The response decides, as for every synchronous request: after a
    // request that could not be built or a program that left no response
    // the read answers that failure.
    HRESULT hr = QueryInternal(QueryObjectContainer, usAdditionalInformation, bCount, FALSE);
    KDN_CHECK_HR_TRACE_FORGET(hr, "QueryInternal");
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
