// Update utilities: the multishape requests, among them the multishape
// information of a root part sent to the server.

#include "CATListValCATBaseUnknown_var.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIInfoNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUpdateUtil.h"

// Common way out for multishape requests. Action and content must not be empty, and the caller
// must provide a place for the answer. A request that succeeds but yields no document counts as
// failed, so after a good result callers may use the document without testing it again.
HRESULT KDNUpdateUtil::MultishapeServerRequest(const CATUnicodeString& usRequestAction,
                                               const CATUnicodeString& usRequestContent,
                                               CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                               unsigned char bSuppressMessages) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::MultishapeServerRequest");
  KDN_CHECK_ASSERT(usRequestAction.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(usRequestContent.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServicesOnComm);
  // Any nonzero flag is turned into TRUE before it is passed on, so a 2 arrives as TRUE and not as
  // 2.
  KDN_CHECK_HR(spICommunicationServicesOnComm->ProcessMultishape(
                   usRequestAction, usRequestContent, pspIDOMDocumentOnResponse, bSuppressMessages ? TRUE : FALSE),
               "spICommunicationServicesOnComm->ProcessMultishape");
  KDN_CHECK_VAR(*pspIDOMDocumentOnResponse);
  KDN_RETURN_OK;
}

// Builds the content from the XML of the root part followed by the information in an infoString
// element, sends it, and on request reads the answer back into the PDM graph. The root part is
// only read through its pointer; the caller's variable is not replaced by the node from the
// answer.
HRESULT KDNUpdateUtil::SetMultishapeInfoRequest(const KDNIInfoNode_var& spIInfoNodeWithMultishapeInfo,
                                                KDNMultishapeInfo MultishapeInfo,
                                                KDNIPdmObjNode_var* pspIPdmObjNodeOnRootPart,
                                                unsigned char bUpdatePdmGraph) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::SetMultishapeInfoRequest");
  KDN_CHECK_VAR(spIInfoNodeWithMultishapeInfo);
  KDN_CHECK_ASSERT(pspIPdmObjNodeOnRootPart != NULL);
  const KDNIPdmObjNode_var spIPdmObjNodeOnRootPart = *pspIPdmObjNodeOnRootPart;
  KDN_CHECK_VAR(spIPdmObjNodeOnRootPart);
  const CATUnicodeString usRootPart = KDNTraceUtil::GetNodeString(spIPdmObjNodeOnRootPart);

  CATUnicodeString usRequestContent;
  HRESULT hr = spIPdmObjNodeOnRootPart->ToXml(&usRequestContent, CATUnicodeString(), CATUnicodeString(), FALSE, TRUE,
                                              TRUE, NULL, NULL, FALSE);
  KDN_CHECK_HR(hr, "spIPdmObjNodeOnRootPart->ToXml");
  usRequestContent += "<infoString>";

  KDNIInfoNode_var spIInfoNodeToTransmit;
  // Adding a path means reading what the part holds, extending it and sending the whole again. The
  // other mode sends the given information as it is, without looking at what is stored.
  if (MultishapeInfo == KDN_MULTISHAPE_ADD_PATH) {
    KDNIInfoNode_var spIInfoNodeOnStored;
    hr = KDNInfoUtil::GetMultishapeInfoDataStructure(spIPdmObjNodeOnRootPart, &spIInfoNodeOnStored);
    // A plain failure says the part holds none; an error says what it holds
    // cannot be read, and sending the new path alone would replace it.
    if (FAILED(hr)) {
      // Only the presence of an error object matters, so it is released at once. A failure code
      // with no error object goes on as "holds none"; with one, the method returns before anything
      // is sent.
      CATError* pUnreadable = CATError::CATGetLastError(hr);
      if (pUnreadable) {
        pUnreadable->Release();
        KDN_CHECK_HR(hr, "KDNInfoUtil::GetMultishapeInfoDataStructure");
      }
    }
    if (FAILED(hr) || !spIInfoNodeOnStored) {
      KDNErrorUtil::ForgetError(hr);
      // Set to null again, so that whatever a failed read may have left behind is not taken as the
      // structure to extend.
      spIInfoNodeOnStored = NULL_var;
      KDN_TRACE("no multishape info for '", usRootPart, "'");
    } else {
      CATUnicodeString usStored;
      hr = spIInfoNodeOnStored->ToString(&usStored, 1, CATUnicodeString());
      KDN_CHECK_HR(hr, "spIInfoNodeOnStored->ToString");
      KDN_TRACE("found multishape info for '", usRootPart, "': '", usStored, "'");
    }
    spIInfoNodeToTransmit = spIInfoNodeOnStored;
    // The node goes in holding the stored structure, or null when there is none, and comes out as
    // the structure to send. The check after the branches catches a null result in both modes.
    hr = KDNInfoUtil::MultishapeAddPathToDataStructure(spIInfoNodeWithMultishapeInfo, &spIInfoNodeToTransmit);
    KDN_CHECK_HR(hr, "KDNInfoUtil::MultishapeAddPathToDataStructure");
  } else if (MultishapeInfo == KDN_MULTISHAPE_AS_GIVEN) {
    spIInfoNodeToTransmit = spIInfoNodeWithMultishapeInfo;
  } else {
    // An unknown mode fails here, before any request, so nothing changes on the server.
    KDN_TRACE("wrong 'MultishapeInfo' value:'", static_cast<int>(MultishapeInfo), "'");
    KDN_RETURN_FAIL;
  }
  KDN_CHECK_VAR(spIInfoNodeToTransmit);
  CATUnicodeString usInformation;
  hr = spIInfoNodeToTransmit->ToString(&usInformation, 1, CATUnicodeString());
  KDN_CHECK_HR(hr, "spIInfoNodeToTransmit->ToString");
  usRequestContent += usInformation;
  usRequestContent += "</infoString>";

  CATIDOMDocument_var spIDOMDocumentOnResponse;
  // Messages are not suppressed for this request.
  hr = MultishapeServerRequest("SetMultishapeInfo", usRequestContent, &spIDOMDocumentOnResponse, FALSE);
  KDN_CHECK_HR(hr, "KDNUpdateUtil::MultishapeServerRequest");
  // The answer is not evaluated in this case, but MultishapeServerRequest has already made sure
  // that there is one.
  if (!bUpdatePdmGraph) KDN_RETURN_OK;

  // The server has taken the information from here on; what follows only
  // reads its answer.
  CATListValCATBaseUnknown_var ReadObjectNodes;
  hr = KDNPdmGraphUtil::UpdatePdmGraph(spIDOMDocumentOnResponse, &ReadObjectNodes, NULL);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::UpdatePdmGraph");
  // The request named one part, so exactly one object is expected back. Lists count from 1, which
  // makes index 1 that object; with none or several the call fails before the access.
  KDN_CHECK_ASSERT(ReadObjectNodes.Size() == 1);
  const KDNIPdmObjNode_var spIPdmObjNodeOnResponse(ReadObjectNodes[1]);
  KDN_CHECK_VAR(spIPdmObjNodeOnResponse);
  CATBoolean bIsPartNode = FALSE, bCanHaveSubParts = FALSE;
  hr = KDNPdmGraphUtil::IsPartNode(spIPdmObjNodeOnResponse, &bIsPartNode, NULL, &bCanHaveSubParts);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsPartNode");
  KDN_CHECK_ASSERT(bIsPartNode);
  KDN_CHECK_ASSERT(bCanHaveSubParts);
  KDNIInfoNode_var spIInfoNodeOnResponse;
  // Missing information is an error here, unlike in the read before the request: the part has just
  // been given some, so the answer has to show it.
  hr = KDNInfoUtil::GetMultishapeInfoDataStructure(spIPdmObjNodeOnResponse, &spIInfoNodeOnResponse);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetMultishapeInfoDataStructure");
  KDN_CHECK_VAR(spIInfoNodeOnResponse);
  CATUnicodeString usResponseMultishapeInfo;
  hr = spIInfoNodeOnResponse->ToString(&usResponseMultishapeInfo, 1, CATUnicodeString());
  KDN_CHECK_HR(hr, "spIInfoNodeOnResponse->ToString");
  KDN_TRACE("usResponseMultishapeInfo:'", usResponseMultishapeInfo, "'");
  KDN_RETURN_OK;
}
