// The fakes of the message-factory tests.

#include "KDNMsgaTestSupport.h"

#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"

CATImplementClass(KDNMsgaFakePdmObjNode, Implementation, KDNDumpFakeObjNode, CATNull);

KDNIPdmObjNode_var KDNMsgaFakePdmObjNode::Make(const char* iDescription, const char* iVersion,
                                               KDNMsgaFakePdmObjNode** ppNode) {
  KDNMsgaFakePdmObjNode* pNode = KDNDumpNewNode<KDNMsgaFakePdmObjNode>(iDescription, iDescription, "Part", ppNode);
  pNode->m_bHasVersion = iVersion != nullptr;
  if (iVersion) pNode->m_usVersion = iVersion;
  return Hold<KDNIPdmObjNode_var>(pNode);
}

HRESULT KDNMsgaFakePdmObjNode::GetDescriptionString(CATUnicodeString* pusDescriptionString, CATBoolean bMultiLine) {
  if (Fails("GetDescriptionString") || !pusDescriptionString || bMultiLine) return E_FAIL;
  *pusDescriptionString = m_usDescription;
  return S_OK;
}

HRESULT KDNMsgaFakePdmObjNode::GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue,
                                              CATBoolean bPrintError, CATBoolean* pbExists, CATBoolean bAcceptEmpty) {
  m_InfoReads.push_back(KDNMsgaText(usEntryName) + "/" + std::to_string(bPrintError ? 1 : 0));
  if (Fails("GetKdnInfoAttr") || !pusAttrValue || usEntryName != "KdnVersion" || !m_bHasVersion) return E_FAIL;
  if (m_usVersion == "" && !bAcceptEmpty) return E_FAIL;
  *pusAttrValue = m_usVersion;
  if (pbExists) *pbExists = TRUE;
  return S_OK;
}

CATImplementClass(KDNMsgaFakeProduct, Implementation, KDNDumpFakeProduct, CATNull);

CATIProduct_var KDNMsgaFakeProduct::Make(const char* iPartNumber, const char* iInstanceName,
                                         bool iInstanceNameFails) {
  KDNMsgaFakeProduct* pProduct = new KDNMsgaFakeProduct();
  pProduct->m_usPartNumber = iPartNumber;
  pProduct->m_usInstanceName = iInstanceName;
  pProduct->m_bIsReference = true;
  if (iInstanceNameFails) pProduct->m_Fail.insert("GetInstanceName");
  return Hold<CATIProduct_var>(static_cast<CATIProduct*>(pProduct));
}

HRESULT KDNMsgaFakeProduct::GetInstanceName(CATUnicodeString* pusPathToPhysicalProduct,
                                            CATUnicodeString* pusInstanceName, CATBoolean* pbIsEmbeddedInstance,
                                            CATIProduct_var* pspIProductOnFather) {
  // The instance name (required) and, when asked, the plain name: the same here.
  if (pusInstanceName && !Fails("GetInstanceName")) *pusInstanceName = m_usInstanceName;
  return Answer("GetInstanceName", pusPathToPhysicalProduct, m_usInstanceName);
}

CATImplementClass(KDNMsgaFakeGlobal, Implementation, KDNGVFakeGlobal, CATNull);

HRESULT KDNMsgaFakeGlobal::AddMessagesFromPdmToInfoListDialog(const CATIDOMDocument_var& spIDOMDocument,
                                                              CATBoolean bAdmitDuplicates,
                                                              CATBoolean bSkipInformation) {
  if (Fails("AddMessagesFromPdmToInfoListDialog") || !spIDOMDocument) return E_FAIL;
  CATIDOMElement_var spRoot;
  CATUnicodeString usTag;
  if (SUCCEEDED(spIDOMDocument->GetDocumentElement(spRoot)) && !!spRoot) spRoot->GetTagName(usTag);
  m_ResponseCalls.push_back(std::to_string(bAdmitDuplicates ? 1 : 0) + std::to_string(bSkipInformation ? 1 : 0) + ":" +
                            KDNMsgaText(usTag));
  return S_OK;
}

HRESULT KDNMsgaFakeGlobal::AddSoapResponseErrorInfo(const CATUnicodeString& usText) {
  if (Fails("AddSoapResponseErrorInfo")) return E_FAIL;
  m_SoapErrors.push_back(KDNMsgaText(usText));
  return S_OK;
}
