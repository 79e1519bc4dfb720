// Part numbers and nomenclature: the server proposes a part number (or a
// nomenclature) for a product of the CATIA structure, seeing the product, its
// parent and the parent's other children.

#include "CATIProduct.h"
#include "KDNComm.h"
#include "KDNCommGuard.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNStringUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The CATIA properties block of the product, appended to *pusText.
HRESULT PartnumberAppendProperties(const KDNIPsnNode_var& spIPsnNode, CATUnicodeString* pusText) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::PartnumberAppendProperties");
  const CATIProduct_var spIProduct(spIPsnNode);
  KDN_CHECK_VAR(spIProduct);
  // Read into a text of its own: a block that could not be read whole is
  // not sent in part.
  CATUnicodeString usProperties;
  HRESULT hr = KDNXmlUtil::CatiaPropertiesToXml(spIProduct, &usProperties, CATUnicodeString());
  KDN_CHECK_HR(hr, "KDNXmlUtil::CatiaPropertiesToXml");
  *pusText += usProperties;
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNECommunicationServicesOnComm::AppendPsnNodeForPartnumber(const KDNIPsnNode_var& spIPsnNode,
                                                                    CATUnicodeString* pusRequest) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::AppendPsnNodeForPartnumber");
  KDN_CHECK_VAR(spIPsnNode);
  KDN_CHECK_ASSERT(pusRequest != NULL);

  CATUnicodeString usObject("<o>");
  HRESULT hr = PartnumberAppendProperties(spIPsnNode, &usObject);
  KDN_CHECK_HR(hr, "PartnumberAppendProperties");

  // A product whose PDM node type cannot be had goes with an empty class:
  // the server decides what to propose for it.
  CATUnicodeString usPdmNodeType;
  hr = spIPsnNode->GetPdmNodeType(&usPdmNodeType, NULL, NULL, NULL, TRUE, static_cast<KDNContextProcess>(0));
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spIPsnNode->GetPdmNodeType");
    usPdmNodeType = "";
  }
  usObject += "<a name = \"Class\" >";
  usObject += KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usPdmNodeType, 1, 0);
  usObject += "</a></o>";
  *pusRequest += usObject;
  KDN_RETURN_OK;
}

HRESULT KDNECommunicationServicesOnComm::AppendLinkedPsnNodeForPartnumber(const KDNIPsnNode_var& spIPsnNode,
                                                                          CATUnicodeString* pusRequest) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::AppendLinkedPsnNodeForPartnumber");
  KDN_CHECK_VAR(spIPsnNode);
  KDN_CHECK_ASSERT(pusRequest != NULL);
  const KDNILinkToKdn_var spILinkToKdn(spIPsnNode);
  if (!spILinkToKdn) return AppendPsnNodeForPartnumber(spIPsnNode, pusRequest);

  CATBoolean bExist = FALSE;
  KDNIPdmObjNode_var spIPdmObjNodeOnPart, spIPdmObjNodeOnFile;
  HRESULT hr = spILinkToKdn->CorrespondingPdmNodesExist(&bExist, NULL, &spIPdmObjNodeOnPart, &spIPdmObjNodeOnFile);
  KDN_CHECK_HR(hr, "spILinkToKdn->CorrespondingPdmNodesExist");
  const KDNIPdmObjNode_var spIPdmObjNode = !!spIPdmObjNodeOnPart ? spIPdmObjNodeOnPart : spIPdmObjNodeOnFile;
  if (!bExist || !spIPdmObjNode) return AppendPsnNodeForPartnumber(spIPsnNode, pusRequest);

  CATUnicodeString usProperties;
  hr = PartnumberAppendProperties(spIPsnNode, &usProperties);
  KDN_CHECK_HR(hr, "PartnumberAppendProperties");
  // The object writes into a text of its own: an element it could not write
  // whole is not sent in part.
  CATUnicodeString usObject;
  hr = spIPdmObjNode->ToXml(&usObject, usProperties, CATUnicodeString(), FALSE, FALSE, TRUE, NULL, NULL, FALSE);
  KDN_CHECK_HR(hr, "spIPdmObjNode->ToXml");
  *pusRequest += usObject;
  KDN_RETURN_OK;
}

HRESULT KDNECommunicationServicesOnComm::FetchPartnumberFromServer(const KDNIPsnNode_var& spPsnNodeOnSelection,
                                                                   CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                                   const KDNIPsnNode_var& spPsnNodeOnParent,
                                                                   const CATListValCATBaseUnknown_var& Siblings,
                                                                   const CATBoolean& bNomenclature) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::FetchPartnumberFromServer", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::FetchPartnumberFromServer");
    KDN_CHECK_VAR(spPsnNodeOnSelection);
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
    const CATUnicodeString usFunction = bNomenclature ? "fetchNomenclature" : "fetchPartnumber";
    const CATUnicodeString usAction = bNomenclature ? "FetchNomenclature" : "FetchPartnumber";

    CATUnicodeString usRequest;
    HRESULT hr = KDNXmlUtil::OpenXmlRequest(usFunction, &usRequest, CATUnicodeString(), NULL);
    KDN_CHECK_HR(hr, "KDNXmlUtil::OpenXmlRequest");
    hr = AppendPsnNodeForPartnumber(spPsnNodeOnSelection, &usRequest);
    KDN_CHECK_HR(hr, "AppendPsnNodeForPartnumber");

    // The parent is the context the server numbers the product in, as far
    // as it knows its PDM nodes; a root product has none.
    usRequest += "<context>";
    if (!!KDNILinkToKdn_var(spPsnNodeOnParent)) {
      hr = AppendLinkedPsnNodeForPartnumber(spPsnNodeOnParent, &usRequest);
      KDN_CHECK_HR(hr, "AppendLinkedPsnNodeForPartnumber");
    }
    usRequest += "</context><siblings>";
    for (int i = 1; i <= Siblings.Size(); i++) {
      const KDNIPsnNode_var spPsnNodeOnSibling(Siblings[i]);
      KDN_CHECK_VAR(spPsnNodeOnSibling);
      hr = AppendLinkedPsnNodeForPartnumber(spPsnNodeOnSibling, &usRequest);
      KDN_CHECK_HR(hr, "AppendLinkedPsnNodeForPartnumber");
    }
    usRequest += "</siblings>";
    hr = KDNXmlUtil::CloseXmlRequest(&usRequest);
    KDN_CHECK_HR(hr, "KDNXmlUtil::CloseXmlRequest");

    hr = StartSoapRequest(usAction, usRequest, FALSE, 1, CATListValCATUnicodeString());
    KDN_CHECK_HR_TRACE(hr, "StartSoapRequest");
    hr = GetSoapResponse(usAction, pspIDOMDocumentOnResponse);
    KDN_CHECK_HR(hr, "GetSoapResponse");
    KDN_RETURN_OK;
  });
}
