// Session information and configuration: the session node the server
// returns, the names of its databases, and a changed session configuration.

#include "CATIDOMCharacterData.h"
#include "CATIDOMElement.h"
#include "CATIProduct.h"
#include "KDNComm.h"
#include "KDNCommGuard.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNXmlUtil.h"

namespace {

// Makes a session node of the element as the session store will, without
// storing it: whatever would fail there fails here, while the session in use
// is still whole.
HRESULT SessionTryNode(const CATIDOMElement_var& spIDOMElement, int* piAttributeCount = NULL) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::TrySessionNode");
  KDN_CHECK_VAR(spIDOMElement);
  CATBaseUnknown* pBaseUnknown = NULL;
  HRESULT hr = ::CATInstantiateComponent("KDNNode", IID_CATBaseUnknown, (void**)&pBaseUnknown);
  KDN_CHECK_HR(hr, "CATInstantiateComponent");
  CATBaseUnknown_var spBaseUnknownOnNode(pBaseUnknown);
  if (pBaseUnknown) pBaseUnknown->Release();
  KDNINodeAttributes_var spINodeAttributes(spBaseUnknownOnNode);
  KDN_CHECK_VAR(spINodeAttributes);
  hr = spINodeAttributes->SetKey("KdnSessionInformation");
  KDN_CHECK_HR(hr, "spINodeAttributes->SetKey");
  hr = spINodeAttributes->SetXmlElement(spIDOMElement);
  KDN_CHECK_HR(hr, "spINodeAttributes->SetXmlElement");
  CATListValCATUnicodeString AttrNames, AttrValues;
  hr = spINodeAttributes->GetStringAttributeNames(&AttrNames);
  KDN_CHECK_HR(hr, "spINodeAttributes->GetStringAttributeNames");
  hr = spINodeAttributes->GetStringAttributeValues(&AttrValues);
  KDN_CHECK_HR(hr, "spINodeAttributes->GetStringAttributeValues");
  KDN_CHECK_ASSERT(AttrNames.Size() == AttrValues.Size());
  if (piAttributeCount) *piAttributeCount = AttrNames.Size();
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNECommunicationServicesOnComm::GetPdmSessionInformation() {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::GetPdmSessionInformation", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::GetPdmSessionInformation");
    // The template files the server is to know of, when it keeps them.
    KDNDialogObjContainer DialogObjContainer;
    HRESULT hr = KDNSchemaUtil::AddTemplateFileInformation(&DialogObjContainer);
    KDN_CHECK_HR_TRACE(hr, "KDNSchemaUtil::AddTemplateFileInformation");

    CATUnicodeString usRequest;
    hr = GetRequestXmlString("GetPdmSessionInformation", KDNINodeAttributes_var(), DialogObjContainer, &usRequest,
                             KDNINodeAttributes_var(), CATUnicodeString());
    KDN_CHECK_HR(hr, "GetRequestXmlString");
    hr = StartSoapRequest("GetPdmSessionInformation", usRequest, FALSE, 1, CATListValCATUnicodeString());
    KDN_CHECK_HR_TRACE(hr, "StartSoapRequest");

    CATIDOMDocument_var spIDOMDocumentOnResponse;
    hr = GetSoapResponse("GetPdmSessionInformation", &spIDOMDocumentOnResponse);
    KDN_CHECK_HR(hr, "GetSoapResponse");
    CATIDOMElement_var spIDOMElementOnSession;
    hr = KDNXmlUtil::GetSingleObjectXmlNode(spIDOMDocumentOnResponse, &spIDOMElementOnSession);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetSingleObjectXmlNode");
    hr = KDNPdmSessionUtil::SetPdmSessionInfoNode(spIDOMElementOnSession);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::SetPdmSessionInfoNode");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::GetDatabaseNames(CATListValCATUnicodeString* pDatabaseNames) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::GetDatabaseNames", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::GetDatabaseNames");
    KDN_CHECK_ASSERT(pDatabaseNames != NULL);

    CATUnicodeString usRequest;
    HRESULT hr = KDNXmlUtil::OpenXmlRequest("GetDatabaseFromServer", &usRequest, CATUnicodeString(), NULL);
    KDN_CHECK_HR(hr, "KDNXmlUtil::OpenXmlRequest");
    hr = KDNXmlUtil::CloseXmlRequest(&usRequest);
    KDN_CHECK_HR(hr, "KDNXmlUtil::CloseXmlRequest");
    hr = StartSoapRequest("GetDatabaseFromServer", usRequest, FALSE, 1, CATListValCATUnicodeString());
    KDN_CHECK_HR_TRACE(hr, "StartSoapRequest");

    CATIDOMDocument_var spIDOMDocumentOnResponse;
    hr = GetSoapResponse("GetDatabaseFromServer", &spIDOMDocumentOnResponse);
    KDN_CHECK_HR(hr, "GetSoapResponse");
    CATIDOMElement_var spIDOMElementOnRoot;
    hr = spIDOMDocumentOnResponse->GetDocumentElement(spIDOMElementOnRoot);
    KDN_CHECK_HR(hr, "spIDOMDocumentOnResponse->GetDocumentElement");
    KDN_CHECK_ASSERT(spIDOMElementOnRoot != NULL_var);

    // The server must say that it answered: the root's own "status", else the
    // first one deeper down.
    CATIDOMElement_var spIDOMElementOnStatus;
    hr = KDNXmlUtil::GetSingleChildElement(spIDOMElementOnRoot, "status", &spIDOMElementOnStatus, 1);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetSingleChildElement");
    KDN_CHECK_VAR(spIDOMElementOnStatus);
    CATUnicodeString usSuccessvalue;
    hr = spIDOMElementOnStatus->GetAttribute("success", usSuccessvalue);
    KDN_CHECK_HR(hr, "spIDOMElementOnStatus->GetAttribute");
    // "true" in any letter case.
    KDN_CHECK_ASSERT(usSuccessvalue.Compare("true") > 0);

    CATListValCATBaseUnknown_var DatabaseElements;
    hr = KDNXmlUtil::GetElements(spIDOMElementOnRoot, "database", CATUnicodeString(), CATUnicodeString(),
                                 &DatabaseElements);
    KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
    for (int i = 1; i <= DatabaseElements.Size(); i++) {
      CATIDOMElement_var spIDOMElementOnDatabase(DatabaseElements[i]);
      KDN_CHECK_VAR(spIDOMElementOnDatabase);
      CATIDOMCharacterData_var spIDOMCharacterData;
      hr = KDNXmlUtil::GetCharacterChildNode(spIDOMElementOnDatabase, &spIDOMCharacterData);
      KDNErrorUtil::ForgetError(hr);
      if (FAILED(hr)) spIDOMCharacterData = NULL_var;
      KDN_CHECK_VAR(spIDOMCharacterData);
      CATUnicodeString usDatabase;
      hr = spIDOMCharacterData->GetData(usDatabase);
      KDN_CHECK_HR(hr, "spIDOMCharacterData->GetData");
      pDatabaseNames->Append(usDatabase);
    }
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::SetPdmSessionConfig(const KDNDialogObjContainer& SessionConfig,
                                                             CATIDOMDocument_var* pspIDOMDocumentOnResponse) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::SetPdmSessionConfig", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::SetPdmSessionConfig");
    KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);

    CATUnicodeString usRequest;
    HRESULT hr = KDNXmlUtil::CreateRequestXml("setKdnSessionConfig", KDNINodeAttributes_var(), SessionConfig,
                                              &usRequest, CATIProduct_var(), CATUnicodeString(),
                                              KDNINodeAttributes_var(), CATUnicodeString(), NULL);
    KDN_CHECK_HR(hr, "KDNXmlUtil::CreateRequestXml");
    hr = StartSoapRequest("SetPdmSessionConfig", usRequest, FALSE, 1, CATListValCATUnicodeString());
    KDN_CHECK_HR_TRACE(hr, "StartSoapRequest");

    hr = GetSoapResponse("SetPdmSessionConfig", pspIDOMDocumentOnResponse);
    KDN_CHECK_HR(hr, "GetSoapResponse");
    // Only a configuration the server took ("OK") replaces the session, and
    // only with the complete session it answers: a refusal or an empty
    // session leaves every session attribute as it was.
    CATUnicodeString usReturn;
    hr = KDNXmlUtil::GetPdmResponseReturnString(*pspIDOMDocumentOnResponse, &usReturn);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNXmlUtil::GetPdmResponseReturnString");
      KDNErrorUtil::ForgetError(hr);
    }
    if (usReturn != "OK") {
      KDN_TRACE_LINE("KDNECommunicationServicesOnComm::SetPdmSessionConfig -> ",
                     "PDM session configuration NOT set successfully !");
      KDN_RETURN_ERROR(KDNMessageUtil::SessionConfigurationRefused(usReturn != "" ? usReturn : "no answer"));
    }
    CATIDOMElement_var spIDOMElementOnSession;
    hr = KDNXmlUtil::GetSingleObjectXmlNode(*pspIDOMDocumentOnResponse, &spIDOMElementOnSession);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNXmlUtil::GetSingleObjectXmlNode");
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_ERROR(KDNMessageUtil::SessionConfigurationRefused("OK without the session"));
    }

    // The new session node is made before the old one goes: a configuration
    // the session cannot take leaves the session as it was.
    int iAttributeCount = 0;
    hr = SessionTryNode(spIDOMElementOnSession, &iAttributeCount);
    KDN_CHECK_HR(hr, "SessionTryNode");
    if (iAttributeCount == 0) KDN_RETURN_ERROR(KDNMessageUtil::SessionConfigurationRefused("OK with an empty session"));
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    hr = KDNPdmSessionUtil::SetPdmSessionInfoNode(spIDOMElementOnSession);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::SetPdmSessionInfoNode");
    KDN_TRACE_LINE("KDNECommunicationServicesOnComm::SetPdmSessionConfig -> ",
                   "PDM session configuration set successfully");
    KDN_RETURN_OK;
  });
}
