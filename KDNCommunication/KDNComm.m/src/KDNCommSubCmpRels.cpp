// The update of a PDM object's sub-component relations: the server does the
// work in its function "updateSubCmpRels"; the request carries the object and
// an information text, and the server's answer goes back to the caller.

#include "KDNComm.h"
#include "KDNCommGuard.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

HRESULT KDNECommunicationServicesOnComm::UpdateSubCmpRels(const CATBaseUnknown_var& spPdmNode,
                                                          CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                          const CATUnicodeString& usFirstText,
                                                          const CATUnicodeString& usSecondText) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::UpdateSubCmpRels", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::UpdateSubCmpRels");
    const CATBaseUnknown_var& spIPdmNode = spPdmNode;
    KDN_CHECK_VAR(spIPdmNode);
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    KDN_TRACE(KDNTraceUtil::GetNodeString(spIPdmNode));

    CATUnicodeString usInformation = usFirstText;
    if (usSecondText.GetLengthInChar() > 0) {
      usInformation += "|";
      usInformation += usSecondText;
    }
    CATUnicodeString usRequest;
    HRESULT hr = KDNXmlUtil::OpenXmlRequest("updateSubCmpRels", &usRequest, usInformation, NULL);
    KDN_CHECK_HR(hr, "KDNXmlUtil::OpenXmlRequest");
    const KDNIPdmObjNode_var spIPdmObjNode = spIPdmNode;
    KDN_CHECK_VAR(spIPdmObjNode);
    CATUnicodeString usObjectXml;
    hr = spIPdmObjNode->ToXml(&usObjectXml, CATUnicodeString(), CATUnicodeString(), TRUE, TRUE, TRUE, NULL, NULL,
                              FALSE);
    KDN_CHECK_HR(hr, "spIPdmObjNode->ToXml");
    usRequest += usObjectXml;
    hr = KDNXmlUtil::CloseXmlRequest(&usRequest);
    KDN_CHECK_HR(hr, "KDNXmlUtil::CloseXmlRequest");

    // A failed start is only traced: the response decides (a program that
    // did not run to its end left none to read, and its reason comes back).
    hr = StartSoapRequest("UpdateSubCmpRels", usRequest, FALSE, 1, CATListValCATUnicodeString());
    KDN_CHECK_HR_TRACE(hr, "StartSoapRequest");
    hr = GetSoapResponse("UpdateSubCmpRels", pspIDOMDocumentOnResponse, NULL, FALSE, FALSE, NULL, NULL, FALSE);
    KDN_CHECK_HR(hr, "GetSoapResponse");
    KDN_RETURN_OK;
  });
}
