// Access to the communication component, created once by its late type, and
// the queries for PDM objects by key values.

#include "KDNCommUtil.h"

#include <memory>

#include "CATIDOMDocument.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "CATMetaClass.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNStringUtil.h"

KDNICommunicationServices* KDNCommUtil::s_pICommunicationServicesOnComm = NULL;

HRESULT KDNCommUtil::GetCommComponent(KDNICommunicationServices_var* pspICommunicationServicesOnComm) {
  KDN_DEBUG_SCOPE("KDNCommUtil::GetCommComponent");
  KDN_CHECK_ASSERT(pspICommunicationServicesOnComm != NULL);
  if (s_pICommunicationServicesOnComm == NULL) {
    CATBaseUnknown* pBaseUnknownOnComm = NULL;
    HRESULT hr = ::CATInstantiateComponent("KDNComm", IID_CATBaseUnknown, (void**)&pBaseUnknownOnComm);
    KDN_CHECK_HR(hr, "::CATInstantiateComponent");
    // The cast of the new object; without one the handle stays null.
    KDNICommunicationServices* pICommunicationServicesOnComm = NULL;
    if (pBaseUnknownOnComm) {
      hr = pBaseUnknownOnComm->QueryInterface(IID_KDNICommunicationServices, (void**)&pICommunicationServicesOnComm);
      KDNErrorUtil::ForgetError(hr);
      // The interface's reference keeps the component alive.
      pBaseUnknownOnComm->Release();
      if (FAILED(hr)) pICommunicationServicesOnComm = NULL;
    }
    s_pICommunicationServicesOnComm = pICommunicationServicesOnComm;
    KDN_CHECK_VAR(s_pICommunicationServicesOnComm);
  }
  *pspICommunicationServicesOnComm = s_pICommunicationServicesOnComm;
  KDN_CHECK_VAR(*pspICommunicationServicesOnComm);
  KDN_RETURN_OK;
}

void KDNCommUtil::ReleaseCommComponent() {
  KDN_DEBUG_SCOPE("KDNCommUtil::ReleaseCommComponent");
  KDNICommunicationServices* pICommunicationServicesOnComm = s_pICommunicationServicesOnComm;
  s_pICommunicationServicesOnComm = NULL;
  if (pICommunicationServicesOnComm) pICommunicationServicesOnComm->Release();
}

HRESULT KDNCommUtil::GetPdmObjects(const CATUnicodeString& usClass, const CATListValCATUnicodeString& PdmKeys,
                                   const CATListValCATUnicodeString& AttributesToRetrieve,
                                   CATListValCATBaseUnknown_var* pPdmObjects,
                                   CATListValCATUnicodeString* pKeysWithoutPdmObjs, unsigned char bUpdate) {
  KDN_DEBUG_SCOPE("KDNCommUtil::GetPdmObjects");
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  HRESULT hr = GetCommComponent(&spICommunicationServicesOnComm);
  KDN_CHECK_HR(hr, "GetCommComponent");
  hr = spICommunicationServicesOnComm->GetPdmObjects(usClass, PdmKeys, AttributesToRetrieve, pPdmObjects,
                                                     pKeysWithoutPdmObjs, bUpdate ? TRUE : FALSE);
  KDN_CHECK_HR(hr, "spICommunicationServicesOnComm->GetPdmObjects");
  KDN_RETURN_OK;
}

HRESULT KDNCommUtil::GetPdmObjects(const CATUnicodeString& usClass, const CATListValCATUnicodeString& PdmKeys,
                                   const CATListValCATUnicodeString& AttributesToRetrieve,
                                   CATHashTabKDNHashTableCatBaseUnknownValue* pFoundPdmObjsHt,
                                   CATListValCATUnicodeString* pKeysWithoutPdmObjs, unsigned char bUpdate) {
  KDN_DEBUG_SCOPE("KDNCommUtil::GetPdmObjects");
  KDN_CHECK_ASSERT(pFoundPdmObjsHt != NULL);
  HRESULT hr = KDNHashTableUtil::RemoveAll(pFoundPdmObjsHt, 1);
  KDN_CHECK_HR_TRACE(hr, "KDNHashTableUtil::RemoveAll");
  KDNErrorUtil::ForgetError(hr);

  CATListValCATBaseUnknown_var PdmObjects;
  hr = GetPdmObjects(usClass, PdmKeys, AttributesToRetrieve, &PdmObjects, pKeysWithoutPdmObjs, bUpdate);
  KDN_CHECK_HR(hr, "GetPdmObjects");
  for (int i = 1; i <= PdmObjects.Size(); i++) {
    KDNIPdmNode_var spIPdmNode = PdmObjects[i];
    KDN_CHECK_VAR(spIPdmNode);
    KDNHashTableCatBaseUnknownValue* pValue =
        new KDNHashTableCatBaseUnknownValue(spIPdmNode->GetPdmKey(), PdmObjects[i]);
    hr = KDNHashTableUtil::Insert(pValue, pFoundPdmObjsHt, 1, 0);
    if (FAILED(hr)) delete pValue;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

HRESULT KDNCommUtil::QueryForPdmObjects(const CATUnicodeString& usClass, const CATListValCATUnicodeString& KeyValueList,
                                        CATListValCATBaseUnknown_var* pPdmObjects,
                                        CATListValCATBaseUnknown_var* pRepNodes,
                                        const CATUnicodeString& usKeyAttrName) {
  KDN_DEBUG_SCOPE("KDNCommUtil::QueryForPdmObjects");
  KDN_CHECK_ASSERT(usClass != "");
  KDN_CHECK_ASSERT(KeyValueList.Size() > 0);
  KDN_CHECK_ASSERT(usKeyAttrName != "");
  if (pPdmObjects) pPdmObjects->RemoveAll();
  if (pRepNodes) pRepNodes->RemoveAll();

  // The values travel as one text joined with ",", which has no escape.
  for (int i = 1; i <= KeyValueList.Size(); i++) {
    if (KeyValueList[i].SearchSubString(",") >= 0) {
      KDN_TRACE("value refused for the query of '", usClass, "' by '", usKeyAttrName, "': '", KeyValueList[i], "'");
      KDN_RETURN_ERROR(KDNMessageUtil::ValueContainsSeparatorError(KeyValueList[i], ","));
    }
  }

  CATListValCATUnicodeString AttributeNames;
  AttributeNames.Append(usKeyAttrName);
  std::unique_ptr<KDNAttributeValuesContainer> pAttributeValuesContainer(new KDNAttributeValuesContainer());
  KDN_CHECK_ASSERT(pAttributeValuesContainer != NULL);
  CATUnicodeString usJoinedValues;
  HRESULT hr = KDNStringUtil::ConvertListToString(KeyValueList, ",", &usJoinedValues);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertListToString");
  pAttributeValuesContainer->SetIsSingleAttributeValue(TRUE, FALSE);
  hr = pAttributeValuesContainer->SetAttributeValue(usJoinedValues);
  KDN_CHECK_HR(hr, "pAttributeValuesContainer->SetAttributeValue");
  // The pointer list and the payload refer to the record; it is this
  // function's own and goes when the query ends.
  CATListPtrKDNAttributeValuesContainer AttributeValues;
  AttributeValues.Append(pAttributeValuesContainer.get());
  KDNDialogObjContainer DialogObjectContainer;
  hr = DialogObjectContainer.SetAttributeNamesList(AttributeNames);
  KDN_CHECK_HR(hr, "DialogObjectContainer.SetAttributeNamesList");
  hr = DialogObjectContainer.SetAttributeValuesList(AttributeValues);
  KDN_CHECK_HR(hr, "DialogObjectContainer.SetAttributeValuesList");
  hr = DialogObjectContainer.SetClass(usClass);
  KDN_CHECK_HR(hr, "DialogObjectContainer.SetClass");

  KDNICommunicationServices_var spICommunicationServicesOnComm;
  hr = GetCommComponent(&spICommunicationServicesOnComm);
  KDN_CHECK_HR(hr, "GetCommComponent");
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  hr = spICommunicationServicesOnComm->Query(DialogObjectContainer, &spIDOMDocumentOnResponse, 0, "");
  // Query refuses an answer to another request: what it hands on is the
  // query's answer.
  KDN_CHECK_HR(hr, "spICommunicationServicesOnComm->Query");

  KDNIPdmNodeCont_var spIPdmNodeCont;
  hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  if (pPdmObjects) {
    hr = spIPdmNodeCont->UpdatePdmGraph(spIDOMDocumentOnResponse, pPdmObjects, NULL, "function", 0, 1);
    KDN_CHECK_HR(hr, "spIPdmNodeCont->UpdatePdmGraph");
  }
  if (pRepNodes) {
    hr = KDNRepTreeUtil::GetResultRepNodes(spIDOMDocumentOnResponse, pRepNodes, 0);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::GetResultRepNodes");
  }
  KDN_RETURN_OK;
}

HRESULT KDNCommUtil::QueryForFilePdmObjects(const CATListValCATUnicodeString& KeyValueList,
                                            CATListValCATBaseUnknown_var* pFileRepNodes,
                                            const CATUnicodeString& usKeyAttrName) {
  KDN_DEBUG_SCOPE("KDNCommUtil::QueryForFilePdmObjects");
  KDN_CHECK_ASSERT(pFileRepNodes != NULL);
  pFileRepNodes->RemoveAll();
  if (KeyValueList.Size() == 0) KDN_RETURN_OK;

  CATUnicodeString usClass;
  HRESULT hr = KDNPdmSessionUtil::GetCatiaFileBaseClass(&usClass);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetCatiaFileBaseClass");
  CATUnicodeString usKeyAttrToSearchFor = usKeyAttrName;
  const bool bFromSession = usKeyAttrName == "";
  if (bFromSession) {
    hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute(KDNPdmSessionUtil::GetCadFilePartNumberAttr(),
                                                         &usKeyAttrToSearchFor, 1);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  }
  KDN_TRACE_LINE("KDNCommUtil::QueryForFilePdmObjects -> ", "usKeyAttrToSearchFor:'", usKeyAttrToSearchFor,
                 bFromSession ? "' (from 'CatiaCadFilePartNumberAttr')" : "' (passed as 'usKeyAttrName')");
  hr = QueryForPdmObjects(usClass, KeyValueList, NULL, pFileRepNodes, usKeyAttrToSearchFor);
  KDN_CHECK_HR(hr, "QueryForPdmObjects");
  KDN_RETURN_OK;
}

HRESULT KDNCommUtil::QueryForPartPdmObjects(const CATListValCATUnicodeString& KeyValueList,
                                            CATListValCATBaseUnknown_var* pPdmNodes,
                                            const CATUnicodeString& usKeyAttrName) {
  KDN_DEBUG_SCOPE("KDNCommUtil::QueryForPartPdmObjects");
  KDN_CHECK_ASSERT(pPdmNodes != NULL);
  pPdmNodes->RemoveAll();
  if (KeyValueList.Size() == 0) KDN_RETURN_OK;

  CATUnicodeString usClass;
  HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttrValue(PDMSESSION_STRINGATTR_PDMPARTCLASS, &usClass, 1);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttrValue");
  hr = QueryForPdmObjects(usClass, KeyValueList, pPdmNodes, NULL, usKeyAttrName);
  KDN_CHECK_HR(hr, "QueryForPdmObjects");
  KDN_RETURN_OK;
}
