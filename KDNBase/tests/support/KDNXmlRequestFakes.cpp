// Fakes for the tests of the request writers.

#include "KDNXmlRequestFakes.h"

#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNStringUtil.h"

namespace {

// The typed attribute "KdnInfo" of the entries (escaped once in its XML).
std::string KDNXmlRequestFakeKdnInfoXml(const std::vector<std::pair<std::string, std::string>>& iEntries) {
  std::string xml = "<a name=\"KdnInfo\" type=\"GenericNameValueList\">";
  for (const auto& entry : iEntries) {
    xml += "<v name=\"" +
           KDNStringUtil::ConvertDisplayStringToXmlStringByVal(entry.first.c_str(), 0, 0).ConvertToStdString() + "\">" +
           KDNStringUtil::ConvertDisplayStringToXmlStringByVal(entry.second.c_str(), 0, 0).ConvertToStdString() +
           "</v>";
  }
  return xml + "</a>";
}

// The node's own element as the fakes write it.
void KDNXmlRequestFakeElement(const char* iTag, const CATUnicodeString& usKey, const CATUnicodeString& usStartTagText,
                              const CATUnicodeString& usInnerXml, CATUnicodeString* pusXml) {
  *pusXml += "<";
  *pusXml += iTag;
  if (usStartTagText.GetLengthInChar() > 0) {
    *pusXml += " ";
    *pusXml += usStartTagText;
  }
  *pusXml += " key=\"";
  *pusXml += usKey;
  *pusXml += "\">";
  *pusXml += usInnerXml;
  *pusXml += "</";
  *pusXml += iTag;
  *pusXml += ">";
}

KDNXmlRequestFakeServices* s_pKDNXmlRequestFakeServices = nullptr;

HRESULT KDNXmlRequestFakeProductProperties(const CATIProduct_var&, CATUnicodeString* pusNomenclature,
                                           CATUnicodeString* pusDefinition, CATUnicodeString* pusDescriptionRef,
                                           CATUnicodeString* pusRevision) {
  const KDNXmlRequestFakeServices* p = s_pKDNXmlRequestFakeServices;
  if (p->m_bNoProductProperties) return E_NOINTERFACE;
  if (p->m_Failures.Fails("GetProductProperties")) return E_FAIL;
  *pusNomenclature = p->m_usNomenclature;
  *pusDefinition = p->m_usDefinition;
  *pusDescriptionRef = p->m_usDescriptionRef;
  *pusRevision = p->m_usRevision;
  return S_OK;
}

HRESULT KDNXmlRequestFakeReferenceFileName(const CATIProduct_var&, CATUnicodeString* pusFileName) {
  const KDNXmlRequestFakeServices* p = s_pKDNXmlRequestFakeServices;
  return p->m_Failures.Answer("GetReferenceFileName", pusFileName, p->m_usReferenceFileName);
}

HRESULT KDNXmlRequestFakeUserDefinedProperties(const CATIProduct_var&, KDNChangedCatiaPropertiesInfo* pInfo) {
  const KDNXmlRequestFakeServices* p = s_pKDNXmlRequestFakeServices;
  if (p->m_Failures.Fails("GetAllUserDefinedProperties")) return E_FAIL;
  for (int i = 1; i <= p->m_UdpNames.Size(); i++)
    pInfo->AppendChangedCatiaProperty(p->m_UdpNames[i], p->m_UdpValues[i]);
  return S_OK;
}

HRESULT KDNXmlRequestFakeChildInstanceInfos(const CATUnicodeString&, CATListValCATUnicodeString* pInfos,
                                            unsigned char) {
  const KDNXmlRequestFakeServices* p = s_pKDNXmlRequestFakeServices;
  return p->m_Failures.Answer("GetChildInstanceInfosAtLoad", pInfos, p->m_ChildInstanceInfos);
}

HRESULT KDNXmlRequestFakeRelationForInstance(const CATUnicodeString& usInstanceInfo,
                                             KDNIPdmRelNode_var* pspIPdmRelNode) {
  for (const auto& entry : s_pKDNXmlRequestFakeServices->m_RelationsForInstances)
    if (entry.first == usInstanceInfo) {
      *pspIPdmRelNode = entry.second;
      return S_OK;
    }
  return E_FAIL;
}

HRESULT KDNXmlRequestFakeFileName(const KDNINodeAttributes_var&, CATUnicodeString* pusFileName) {
  const KDNXmlRequestFakeServices* p = s_pKDNXmlRequestFakeServices;
  return p->m_Failures.Answer("GetFileName", pusFileName, p->m_usFileName);
}

const KDNXmlUtil::RequestServices kKDNXmlRequestFakeServiceTable = {
    &KDNXmlRequestFakeProductProperties,     &KDNXmlRequestFakeReferenceFileName,
    &KDNXmlRequestFakeUserDefinedProperties, &KDNXmlRequestFakeChildInstanceInfos,
    &KDNXmlRequestFakeRelationForInstance,   &KDNXmlRequestFakeFileName};

}  // namespace

// ---- values ----------------------------------------------------------------------------------------

void KDNXmlRequestFakeValues::SetString(const char* iName, const CATUnicodeString& usValue) {
  const int iPosition = m_StringNames.Locate(iName);
  if (iPosition > 0) {
    m_StringValues[iPosition] = usValue;
    return;
  }
  m_StringNames.Append(iName);
  m_StringValues.Append(usValue);
}

HRESULT KDNXmlRequestFakeValues::GetString(const CATUnicodeString& usName, CATUnicodeString* pusValue) const {
  const int iPosition = m_StringNames.Locate(usName);
  if (iPosition == 0 || !pusValue) return E_FAIL;
  *pusValue = m_StringValues[iPosition];
  return S_OK;
}

HRESULT KDNXmlRequestFakeValues::GetKdnInfo(const CATUnicodeString& usName, CATUnicodeString* pusValue,
                                            CATBoolean* pbExists, CATBoolean bAcceptEmpty) const {
  const int iPosition = m_KdnInfoNames.Locate(usName);
  if (pbExists) *pbExists = iPosition > 0;
  if (iPosition == 0) return E_FAIL;
  if (pusValue) *pusValue = m_KdnInfoValues[iPosition];
  return m_KdnInfoValues[iPosition].GetLengthInChar() > 0 || bAcceptEmpty ? S_OK : E_FAIL;
}

// ---- object node -----------------------------------------------------------------------------------

CATImplementClass(KDNXmlRequestFakeObjNode, Implementation, KDNDumpFakeObjNode, CATNull);

KDNXmlRequestFakeObjNode* KDNXmlRequestFakeObjNode::New(const char* iKey, const char* iClass) {
  KDNXmlRequestFakeObjNode* pNode = new KDNXmlRequestFakeObjNode();
  pNode->m_usKey = iKey;
  pNode->m_usClass = iClass;
  pNode->m_usDescription = iKey;
  pNode->m_Values.SetString("id", iKey);
  pNode->m_Values.SetString("itemtype", iClass);
  return pNode;
}

void KDNXmlRequestFakeObjNode::SetKdnInfo(const std::vector<std::pair<std::string, std::string>>& iEntries) {
  m_Attributes.AddNameValueList(KDNXmlRequestFakeKdnInfoXml(iEntries).c_str());
  m_Values.m_bHasKdnInfo = true;
  for (const auto& entry : iEntries) {
    m_Values.m_KdnInfoNames.Append(entry.first.c_str());
    m_Values.m_KdnInfoValues.Append(entry.second.c_str());
  }
}

HRESULT KDNXmlRequestFakeObjNode::GetClassName(CATUnicodeString* pusClassName) {
  return Answer("GetClassName", pusClassName, m_usClass);
}

HRESULT KDNXmlRequestFakeObjNode::GetStringAttributeValue(const CATUnicodeString& usAttrName,
                                                          CATUnicodeString* pusValue, CATBoolean, CATBoolean) {
  if (Fails("GetStringAttributeValue")) return E_FAIL;
  return m_Values.GetString(usAttrName, pusValue);
}

HRESULT KDNXmlRequestFakeObjNode::AttributeIsDefined(const CATUnicodeString& usAttrName, CATBoolean* pbIsDefined) {
  if (!pbIsDefined) return E_FAIL;
  *pbIsDefined = m_Attributes.m_Names.Locate(usAttrName) > 0 || m_Values.m_StringNames.Locate(usAttrName) > 0;
  return S_OK;
}

HRESULT KDNXmlRequestFakeObjNode::GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue,
                                                 CATBoolean, CATBoolean* pbExists, CATBoolean bAcceptEmpty) {
  if (Fails("GetKdnInfoAttr")) return E_FAIL;
  return m_Values.GetKdnInfo(usEntryName, pusAttrValue, pbExists, bAcceptEmpty);
}

HRESULT KDNXmlRequestFakeObjNode::GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue,
                                                 CATBoolean, CATBoolean* pbExists) {
  if (Fails("GetKdnInfoAttr")) return E_FAIL;
  CATUnicodeString usValue;
  const HRESULT hr = m_Values.GetKdnInfo(usEntryName, &usValue, pbExists, TRUE);
  if (FAILED(hr)) return hr;
  if (pbAttrValue) *pbAttrValue = usValue == "true" || usValue == "TRUE" || usValue == "1";
  return S_OK;
}

HRESULT KDNXmlRequestFakeObjNode::ToXml(CATUnicodeString* pusPdmObjectXmlString, const CATUnicodeString& usInnerXml,
                                        const CATUnicodeString& usStartTagText, const CATBoolean& bWithRightRelations,
                                        const CATBoolean& bIdentifyingAttributesOnly, const CATBoolean& bWithNodeType,
                                        CATListValCATUnicodeString* pAdditionalAttrNames,
                                        KDNIPdmUpdCtx_var* pspIPdmUpdCtx, const CATBoolean& bWithStatusAttributes) {
  if (Fails("ToXml") || !pusPdmObjectXmlString) return E_FAIL;
  m_ToXml.Record(usInnerXml, usStartTagText, bWithRightRelations, bIdentifyingAttributesOnly, bWithNodeType);
  m_ToXml.bAttrNamesGiven = pAdditionalAttrNames != nullptr;
  m_ToXml.bUpdCtxGiven = pspIPdmUpdCtx != nullptr;
  m_ToXml.bLast = bWithStatusAttributes;
  m_bAdditionalNamesGiven = pAdditionalAttrNames != nullptr;
  if (pAdditionalAttrNames) m_AdditionalNames = *pAdditionalAttrNames;
  KDNXmlRequestFakeElement("o", m_usKey, usStartTagText, usInnerXml, pusPdmObjectXmlString);
  return S_OK;
}

// ---- relation node ---------------------------------------------------------------------------------

CATImplementClass(KDNXmlRequestFakeRelNode, Implementation, KDNDumpFakeRelNode, CATNull);

KDNXmlRequestFakeRelNode* KDNXmlRequestFakeRelNode::New(const char* iKey, const char* iClass, const char* iLeftKey,
                                                        const char* iRightKey) {
  KDNXmlRequestFakeRelNode* pNode = new KDNXmlRequestFakeRelNode();
  pNode->m_usKey = iKey;
  pNode->m_usClass = iClass;
  pNode->m_usDescription = iKey;
  pNode->m_usLeftObjKey = iLeftKey;
  pNode->m_usRightObjKey = iRightKey;
  pNode->m_Values.SetString("id", iKey);
  pNode->m_Values.SetString("reltype", iClass);
  pNode->m_usLeftClassAttrName = "source_type";
  pNode->m_usLeftRelshipAttrName = "source_id";
  return pNode;
}

void KDNXmlRequestFakeRelNode::SetKdnInfo(const std::vector<std::pair<std::string, std::string>>& iEntries) {
  m_Attributes.AddNameValueList(KDNXmlRequestFakeKdnInfoXml(iEntries).c_str());
  m_Values.m_bHasKdnInfo = true;
  for (const auto& entry : iEntries) {
    m_Values.m_KdnInfoNames.Append(entry.first.c_str());
    m_Values.m_KdnInfoValues.Append(entry.second.c_str());
  }
}

HRESULT KDNXmlRequestFakeRelNode::GetClassName(CATUnicodeString* pusClassName) {
  return Answer("GetClassName", pusClassName, m_usClass);
}

HRESULT KDNXmlRequestFakeRelNode::GetStringAttributeValue(const CATUnicodeString& usAttrName,
                                                          CATUnicodeString* pusValue, CATBoolean, CATBoolean) {
  if (Fails("GetStringAttributeValue")) return E_FAIL;
  return m_Values.GetString(usAttrName, pusValue);
}

HRESULT KDNXmlRequestFakeRelNode::AttributeIsDefined(const CATUnicodeString& usAttrName, CATBoolean* pbIsDefined) {
  if (!pbIsDefined) return E_FAIL;
  *pbIsDefined = m_Attributes.m_Names.Locate(usAttrName) > 0 || m_Values.m_StringNames.Locate(usAttrName) > 0;
  return S_OK;
}

HRESULT KDNXmlRequestFakeRelNode::GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue,
                                                 CATBoolean, CATBoolean* pbExists, CATBoolean bAcceptEmpty) {
  if (Fails("GetKdnInfoAttr")) return E_FAIL;
  return m_Values.GetKdnInfo(usEntryName, pusAttrValue, pbExists, bAcceptEmpty);
}

HRESULT KDNXmlRequestFakeRelNode::GetObjectKeys(CATUnicodeString* pusLeftObjKey, CATUnicodeString* pusRightObjKey,
                                                CATBoolean) {
  if (Fails("GetObjectKeys") || !pusLeftObjKey || !pusRightObjKey) return E_FAIL;
  *pusLeftObjKey = m_usLeftObjKey;
  *pusRightObjKey = m_usRightObjKey;
  return S_OK;
}

HRESULT KDNXmlRequestFakeRelNode::GetLeftRelationClassAttr(CATUnicodeString* pusAttrValue,
                                                           CATUnicodeString* pusAttrName) {
  if (Fails("GetLeftRelationClassAttr") || !pusAttrValue) return E_FAIL;
  *pusAttrValue = m_usLeftClassValue;
  if (pusAttrName) *pusAttrName = m_usLeftClassAttrName;
  return S_OK;
}

HRESULT KDNXmlRequestFakeRelNode::GetLeftRelationshipAttr(CATUnicodeString* pusAttrValue,
                                                          CATUnicodeString* pusAttrName) {
  if (Fails("GetLeftRelationshipAttr") || !pusAttrValue) return E_FAIL;
  *pusAttrValue = m_usLeftRelshipValue;
  if (pusAttrName) *pusAttrName = m_usLeftRelshipAttrName;
  return S_OK;
}

HRESULT KDNXmlRequestFakeRelNode::ToXml(CATUnicodeString* pusPdmRelationXmlString, const CATUnicodeString& usInnerXml,
                                        const CATUnicodeString& usStartTagText, const CATBoolean& bWithLeftObject,
                                        const CATBoolean& bIdentifyingAttributesOnly, const CATBoolean& bWithNodeType) {
  if (Fails("ToXml") || !pusPdmRelationXmlString) return E_FAIL;
  m_ToXml.Record(usInnerXml, usStartTagText, bWithLeftObject, bIdentifyingAttributesOnly, bWithNodeType);
  KDNXmlRequestFakeElement("r", m_usKey, usStartTagText, usInnerXml, pusPdmRelationXmlString);
  return S_OK;
}

// ---- product ---------------------------------------------------------------------------------------

CATImplementClass(KDNXmlRequestFakeProduct, Implementation, KDNDumpFakeProduct, CATNull);

KDNXmlRequestFakeProduct* KDNXmlRequestFakeProduct::New(const char* iPartNumber) {
  KDNXmlRequestFakeProduct* pProduct = new KDNXmlRequestFakeProduct();
  pProduct->m_usPartNumber = iPartNumber;
  pProduct->m_usCatiaPartNumber = iPartNumber;
  pProduct->m_bIsReference = false;
  return pProduct;
}

HRESULT KDNXmlRequestFakeProduct::DocumentIsDirty(CATBoolean* pbIsDirty) {
  return Answer("DocumentIsDirty", pbIsDirty, m_bDirty);
}

HRESULT KDNXmlRequestFakeProduct::GetCatiaPartNumber(CATUnicodeString* pusPartNumber, CATBoolean) {
  return Answer("GetCatiaPartNumber", pusPartNumber, m_usCatiaPartNumber);
}

HRESULT KDNXmlRequestFakeProduct::GetOriginatedFrom(CATUnicodeString* pusOriginatedFromCad,
                                                    CATUnicodeString* pusOriginatedFromPart,
                                                    CATBoolean* pbOriginatedFromDupStructure) {
  if (Fails("GetOriginatedFrom") || !pusOriginatedFromCad || !pusOriginatedFromPart) return E_FAIL;
  *pusOriginatedFromCad = m_usOriginatedFromCad;
  *pusOriginatedFromPart = m_usOriginatedFromPart;
  if (pbOriginatedFromDupStructure) *pbOriginatedFromDupStructure = FALSE;
  return S_OK;
}

HRESULT KDNXmlRequestFakeProduct::GetPsnNodeType(CATUnicodeString* pusPsnNodeType, CATUnicodeString* pusFileName,
                                                 CATUnicodeString* pusComponentName, CATUnicodeString* pusSpecType) {
  if (Fails("GetPsnNodeType") || !pusPsnNodeType) return E_FAIL;
  *pusPsnNodeType = m_usPsnNodeType;
  if (pusFileName) *pusFileName = "";
  if (pusComponentName) *pusComponentName = m_usComponentName;
  if (pusSpecType) *pusSpecType = m_usSpecType;
  return S_OK;
}

HRESULT KDNXmlRequestFakeProduct::GetPdmNodeType(CATUnicodeString* pusPdmNodeType, CATUnicodeString*,
                                                 CATBoolean* pbIsCatiaFileType, CATUnicodeString*, CATBoolean,
                                                 KDNContextProcess) {
  if (Fails("GetPdmNodeType") || !pusPdmNodeType || !pbIsCatiaFileType) return E_FAIL;
  *pusPdmNodeType = m_bIsNonBomNode ? "NonBom" : "Bom";
  *pbIsCatiaFileType = m_bIsNonBomNode;
  return S_OK;
}

// ---- services --------------------------------------------------------------------------------------

KDNXmlRequestFakeServices::KDNXmlRequestFakeServices() {
  s_pKDNXmlRequestFakeServices = this;
  KDNXmlUtil::SetRequestServices(&kKDNXmlRequestFakeServiceTable);
}

KDNXmlRequestFakeServices::~KDNXmlRequestFakeServices() {
  KDNXmlUtil::SetRequestServices(nullptr);
  s_pKDNXmlRequestFakeServices = nullptr;
}

KDNXmlRequestFakeServices* KDNXmlRequestFakeServices::Current() { return s_pKDNXmlRequestFakeServices; }
