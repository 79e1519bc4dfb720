// Versions, revisions and promotion: a new version of each object, the
// promotion or the revision of the objects, and the removal of the newest
// file of a business object. The server decides what each does; the callers
// apply the response.

#include "KDNComm.h"
#include "KDNCommGuard.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNXmlUtil.h"

// Sends a list of PDM objects to the server as one SOAP request and hands back the parsed response
// document. The four public operations differ only in the function name, the action name and
// whether an empty list is refused; SendPdmObjectList does the shared work. It checks the
// arguments, opens the request text, appends the XML of the objects, closes the text, starts the
// request and then reads the response. A failing step ends the operation with its error, so
// nothing is sent unless the whole request could be built.
HRESULT KDNECommunicationServicesOnComm::SendPdmObjectList(const char* pcFunction, const char* pcAction,
                                                           const CATListValCATBaseUnknown_var& PdmObjNodes,
                                                           CATBoolean bRefuseEmptyList,
                                                           CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::SendPdmObjectList");
  KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
  // Counts list entries before the loop filters them, so a list holding only entries of other
  // kinds passes here and goes out without objects.
  if (bRefuseEmptyList) KDN_CHECK_ASSERT(PdmObjNodes.Size() > 0);

  CATUnicodeString usRequest;
  HRESULT hr = KDNXmlUtil::OpenXmlRequest(pcFunction, &usRequest, CATUnicodeString());
  KDN_CHECK_HR(hr, "KDNXmlUtil::OpenXmlRequest");
  // CATIA lists count from 1, so the last valid index is Size() itself.
  for (int i = 1; i <= PdmObjNodes.Size(); i++) {
    const KDNIPdmObjNode_var spIPdmObjNode(PdmObjNodes[i]);
    // Entries without the KDNIPdmObjNode interface are passed over without an error: two objects
    // and one other entry give a request with two objects.
    if (!spIPdmObjNode) continue;
    // Each object into a text of its own: a writer that fails half-way
    // leaves nothing in the request.
    CATUnicodeString usObjectXml;
    hr =
        spIPdmObjNode->ToXml(&usObjectXml, CATUnicodeString(), CATUnicodeString(), TRUE, TRUE, TRUE, NULL, NULL, FALSE);
    KDN_CHECK_HR(hr, "spIPdmObjNode->ToXml");
    usRequest += usObjectXml;
  }
  hr = KDNXmlUtil::CloseXmlRequest(&usRequest);
  KDN_CHECK_HR(hr, "KDNXmlUtil::CloseXmlRequest");

  hr = StartSoapRequest(pcAction, usRequest, FALSE, 1, CATListValCATUnicodeString());
  KDN_CHECK_HR_TRACE(hr, "StartSoapRequest");
  // The response is found by its action, so this must be the same pcAction the request was started
  // with; "Promote", for instance, is read from KDNPromoteResponse.xml.
  hr = GetSoapResponse(pcAction, pspIDOMDocumentOnResponse);
  KDN_CHECK_HR(hr, "GetSoapResponse");
  KDN_RETURN_OK;
}

HRESULT KDNECommunicationServicesOnComm::CreateNewVersion(const CATListValCATBaseUnknown_var& PdmNodes,
                                                          CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::CreateNewVersion", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::CreateNewVersion");
    // The first name goes into the request XML as the function, the second names the SOAP action;
    // they differ in the case of the first letter.
    const HRESULT hr =
        SendPdmObjectList("createNewVersion", "CreateNewVersion", PdmNodes, TRUE, pspIDOMDocumentOnResponse);
    KDN_CHECK_HR(hr, "SendPdmObjectList");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::Promote(const CATListValCATBaseUnknown_var& PdmNodes,
                                                 CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::Promote", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Promote");
    const HRESULT hr = SendPdmObjectList("promote", "Promote", PdmNodes, TRUE, pspIDOMDocumentOnResponse);
    KDN_CHECK_HR(hr, "SendPdmObjectList");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::Revise(const CATListValCATBaseUnknown_var& PdmNodes,
                                                CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::Revise", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::Revise");
    const HRESULT hr = SendPdmObjectList("revise", "Revise", PdmNodes, TRUE, pspIDOMDocumentOnResponse);
    KDN_CHECK_HR(hr, "SendPdmObjectList");
    KDN_RETURN_OK;
  });
}

// Both names sent are shortened forms of the method name, so a search for the full name does not
// find them in requests or response files.
HRESULT KDNECommunicationServicesOnComm::DeleteNewestFileOfBusinessObject(
    const CATListValCATBaseUnknown_var& PdmNodes, CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::DeleteNewestFileOfBusinessObject", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE(
        "KDNECommunicationServicesOnComm::"
        "DeleteNewestFileOfBusinessObject");
    // An empty list is sent: the server answers for it.
    const HRESULT hr =
        SendPdmObjectList("delNewestFileOfBusObj", "DelNewestFileOfBusObj", PdmNodes, FALSE, pspIDOMDocumentOnResponse);
    KDN_CHECK_HR(hr, "SendPdmObjectList");
    KDN_RETURN_OK;
  });
}
