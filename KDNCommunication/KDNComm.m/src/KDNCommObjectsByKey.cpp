// PDM objects by key: the objects of one class the server finds for a list
// of keys, read into the session's PDM graph, and the keys it found nothing
// for.

#include "CATIDOMElement.h"
#include "KDNComm.h"
#include "KDNCommGuard.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNMessageUtil.h"
#include "KDNStringUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The entries joined with "|". The separator has no escape: an entry that
// holds it would reach the server as two entries, so it is refused.
HRESULT ObjectsByKeyJoined(const CATListValCATUnicodeString& Entries, CATUnicodeString* pusJoined) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::ObjectsByKeyJoined");
  for (int i = 1; i <= Entries.Size(); i++)
    if (Entries[i].SearchSubString("|") >= 0)
      KDN_RETURN_ERROR(KDNMessageUtil::ValueContainsSeparatorError(Entries[i], "|"));
  HRESULT hr = KDNStringUtil::ConvertListToString(Entries, "|", pusJoined);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertListToString");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNECommunicationServicesOnComm::GetPdmObjects(const CATUnicodeString& usClass,
                                                       const CATListValCATUnicodeString& PdmKeys,
                                                       const CATListValCATUnicodeString& AttributesToRetrieve,
                                                       CATListValCATBaseUnknown_var* pPdmObjects,
                                                       CATListValCATUnicodeString* pKeysWithoutPdmObjs,
                                                       CATBoolean bReplace) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::GetPdmObjects", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::GetPdmObjects");
    KDN_CHECK_ASSERT(usClass != "");
    KDN_CHECK_ASSERT(PdmKeys.Size() > 0);
    KDN_CHECK_ASSERT(pPdmObjects != NULL);
    KDN_CHECK_ASSERT(pKeysWithoutPdmObjs != NULL);
    pPdmObjects->RemoveAll();
    pKeysWithoutPdmObjs->RemoveAll();

    CATUnicodeString usRequest;
    HRESULT hr = KDNXmlUtil::OpenXmlRequest("getPdmObjects", &usRequest, CATUnicodeString(), NULL);
    KDN_CHECK_HR(hr, "KDNXmlUtil::OpenXmlRequest");
    usRequest += "<o>";
    CATUnicodeString usKeys, usAttributeNames;
    hr = ObjectsByKeyJoined(PdmKeys, &usKeys);
    KDN_CHECK_HR(hr, "ObjectsByKeyJoined PdmKeys");
    hr = ObjectsByKeyJoined(AttributesToRetrieve, &usAttributeNames);
    KDN_CHECK_HR(hr, "ObjectsByKeyJoined AttributesToRetrieve");
    hr = KDNXmlUtil::AddCatiaPropertyAttrToXml("Class", usClass, &usRequest);
    KDN_CHECK_HR(hr, "KDNXmlUtil::AddCatiaPropertyAttrToXml Class");
    hr = KDNXmlUtil::AddCatiaPropertyAttrToXml("PdmKeys", usKeys, &usRequest);
    KDN_CHECK_HR(hr, "KDNXmlUtil::AddCatiaPropertyAttrToXml PdmKeys");
    hr = KDNXmlUtil::AddCatiaPropertyAttrToXml("AttributesToRetrieve", usAttributeNames, &usRequest);
    KDN_CHECK_HR(hr, "KDNXmlUtil::AddCatiaPropertyAttrToXml AttributesToRetrieve");
    usRequest += "</o>";
    hr = KDNXmlUtil::CloseXmlRequest(&usRequest);
    KDN_CHECK_HR(hr, "KDNXmlUtil::CloseXmlRequest");

    hr = StartSoapRequest("getPdmObjects", usRequest, FALSE, 1, CATListValCATUnicodeString());
    KDN_CHECK_HR_TRACE(hr, "StartSoapRequest");
    CATIDOMDocument_var spIDOMDocumentOnResponse;
    hr = GetSoapResponse("getPdmObjects", &spIDOMDocumentOnResponse);
    KDN_CHECK_HR(hr, "GetSoapResponse");
    KDN_CHECK_VAR(spIDOMDocumentOnResponse);
    CATIDOMElement_var spIDOMElementOnRoot;
    hr = spIDOMDocumentOnResponse->GetDocumentElement(spIDOMElementOnRoot);
    KDN_CHECK_HR(hr, "spIDOMDocumentOnResponse->GetDocumentElement");
    KDN_CHECK_VAR(spIDOMElementOnRoot);

    // The keys the server found nothing for; an answer without them (or with
    // more than one such list) names none.
    CATUnicodeString usKeysNotFound;
    hr = KDNXmlUtil::GetElementCharData(spIDOMElementOnRoot, "objectsNotFound", &usKeysNotFound);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNXmlUtil::GetElementCharData objectsNotFound");
      usKeysNotFound = "";
    }
    if (usKeysNotFound != "") {
      hr = KDNStringUtil::ConvertStringToList(usKeysNotFound, "|", pKeysWithoutPdmObjs);
      KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
    }

    KDNIPdmNodeCont_var spIPdmNodeCont;
    hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
    KDN_CHECK_VAR(spIPdmNodeCont);
    hr = spIPdmNodeCont->UpdatePdmGraph(spIDOMDocumentOnResponse, pPdmObjects, NULL, "function", FALSE, bReplace);
    KDN_CHECK_HR(hr, "spIPdmNodeCont->UpdatePdmGraph");
    KDN_RETURN_OK;
  });
}
