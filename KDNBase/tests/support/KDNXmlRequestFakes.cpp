// Fakes for the tests of the request writers.

#include "KDNXmlRequestFakes.h"

#include <cstdlib>
#include <filesystem>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDocRoots.h"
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
CATImplementBOA(CATIPrdProperties, KDNXmlRequestFakeProduct);

KDNXmlRequestFakeProduct* KDNXmlRequestFakeProduct::New(const char* iPartNumber) {
  KDNXmlRequestFakeProduct* pProduct = new KDNXmlRequestFakeProduct();
  pProduct->StandOnSavedReference(iPartNumber);
  return pProduct;
}

void KDNXmlRequestFakeProduct::StandOnSavedReference(const char* iPartNumber) {
  m_usPartNumber = iPartNumber;
  m_usCatiaPartNumber = iPartNumber;
  m_bIsReference = false;
  const char* pcTmp = std::getenv("TMPDIR");
  std::string Template = std::string(pcTmp && *pcTmp ? pcTmp : "/tmp") + "/kdn-xmlreq-XXXXXX";
  if (::mkdtemp(Template.data())) m_Folder = Template;
  CATDocument* pDocument = nullptr;
  if (FAILED(CATDocumentServices::New("Part", pDocument)) || !pDocument) return;
  m_pReferenceDocument = pDocument;
  const CATIDocRoots_var spRoots(pDocument);
  CATListValCATBaseUnknown_var* pRoots = !!spRoots ? spRoots->GiveDocRoots() : nullptr;
  if (pRoots && pRoots->Size() >= 1) m_spReference = CATIProduct_var((*pRoots)[1]);
  delete pRoots;
  if (!!m_spReference) m_spReference->SetPartNumber(iPartNumber);
  const std::string Path = m_Folder + "/" + iPartNumber + ".CATPart";
  if (!m_Folder.empty()) CATDocumentServices::SaveAs(*pDocument, Path.c_str());
}

KDNXmlRequestFakeProduct::~KDNXmlRequestFakeProduct() {
  m_spReference = NULL_var;
  if (m_pReferenceDocument) CATDocumentServices::Remove(*m_pReferenceDocument);
  std::error_code Ignored;
  if (!m_Folder.empty()) std::filesystem::remove_all(m_Folder, Ignored);
}

CATIPrdProperties_var KDNXmlRequestFakeProduct::ReferenceProperties() const {
  return CATIPrdProperties_var(m_spReference);
}

HRESULT KDNXmlRequestFakeProduct::Read(HRESULT (CATIPrdProperties::*Getter)(CATUnicodeString&),
                                       CATUnicodeString& oValue) {
  if (Fails("GetProductProperties")) return E_FAIL;
  const CATIPrdProperties_var spReference = ReferenceProperties();
  if (!spReference) return E_FAIL;
  CATIPrdProperties* pReference = spReference.operator->();
  return (pReference->*Getter)(oValue);
}

HRESULT KDNXmlRequestFakeProduct::GetNomenclature(CATUnicodeString& oValue) {
  return Read(&CATIPrdProperties::GetNomenclature, oValue);
}
HRESULT KDNXmlRequestFakeProduct::GetRevision(CATUnicodeString& oValue) {
  return Read(&CATIPrdProperties::GetRevision, oValue);
}
HRESULT KDNXmlRequestFakeProduct::GetDefinition(CATUnicodeString& oValue) {
  return Read(&CATIPrdProperties::GetDefinition, oValue);
}
HRESULT KDNXmlRequestFakeProduct::GetDescriptionRef(CATUnicodeString& oValue) {
  return Read(&CATIPrdProperties::GetDescriptionRef, oValue);
}
HRESULT KDNXmlRequestFakeProduct::GetSource(CATUnicodeString& oValue) {
  return Read(&CATIPrdProperties::GetSource, oValue);
}
HRESULT KDNXmlRequestFakeProduct::GetDescriptionInst(CATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNXmlRequestFakeProduct::SetNomenclature(const CATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNXmlRequestFakeProduct::SetRevision(const CATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNXmlRequestFakeProduct::SetDefinition(const CATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNXmlRequestFakeProduct::SetDescriptionRef(const CATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNXmlRequestFakeProduct::SetSource(const CATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNXmlRequestFakeProduct::SetDescriptionInst(const CATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNXmlRequestFakeProduct::GetUserProperty(const CATUnicodeString&, CATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNXmlRequestFakeProduct::SetUserProperty(const CATUnicodeString&, const CATUnicodeString&) {
  return E_NOTIMPL;
}
HRESULT KDNXmlRequestFakeProduct::RemoveUserProperty(const CATUnicodeString&) { return E_NOTIMPL; }
HRESULT KDNXmlRequestFakeProduct::ListUserProperties(CATListValCATUnicodeString&, CATListValCATUnicodeString&) {
  return E_NOTIMPL;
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
