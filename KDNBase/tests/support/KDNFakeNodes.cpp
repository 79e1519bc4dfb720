// Fake node components for the tests.

#include "KDNFakeNodes.h"

#include "KDNTestSupport.h"

// Three reference-counted node components answer from public fields that the factories fill and a
// test may change afterwards. Each Make creates a node, sets its fields and passes it to Hold, so
// the returned handle keeps it alive. The part node extends the object node and takes over its
// interface bindings, so it registers the class alone. Failure switches are read on every call, so
// flipping one changes the next answer.
CATImplementClass(KDNFakePdmObjNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmObjNode, KDNFakePdmObjNode);
CATImplementBOA(KDNIPdmNode, KDNFakePdmObjNode);
CATImplementBOA(KDNINode, KDNFakePdmObjNode);
CATImplementBOA(KDNINodeAttributes, KDNFakePdmObjNode);

KDNIPdmObjNode_var KDNFakePdmObjNode::Make(const char* iDescription, const char* iKey, bool iDescriptionFails) {
  KDNFakePdmObjNode* pNode = new KDNFakePdmObjNode();
  pNode->m_usDescription = iDescription;
  pNode->m_usKey = iKey;
  pNode->m_bDescriptionFails = iDescriptionFails;
  return kdn_test::Hold<KDNIPdmObjNode_var>(pNode);
}

HRESULT KDNFakePdmObjNode::GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) {
  return m_bDescriptionFails ? E_FAIL : kdn_test::Answer(pusNodeDescriptionString, m_usDescription);
}

HRESULT KDNFakePdmObjNode::GetKey(CATUnicodeString* pusKey) { return kdn_test::Answer(pusKey, m_usKey); }

CATImplementClass(KDNFakePartNode, Implementation, KDNFakePdmObjNode, CATNull);

// The pointer given through ppNode carries no reference of its own, so it is valid only while some
// handle holds the node. The inherited description and key stay empty here.
KDNIPdmObjNode_var KDNFakePartNode::Make(const char* iClass, const char* iPartType, KDNFakePartNode** ppNode) {
  KDNFakePartNode* pNode = new KDNFakePartNode();
  pNode->m_usClass = iClass;
  pNode->m_bHasPartType = iPartType != nullptr;
  if (iPartType) pNode->m_usPartType = iPartType;
  if (ppNode) *ppNode = pNode;
  return kdn_test::Hold<KDNIPdmObjNode_var>(pNode);
}

HRESULT KDNFakePartNode::GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString*) {
  return kdn_test::Answer(pusAttrValue, m_usClass);
}

// Both outputs are optional and are written before the result is chosen. For a part made with a
// null iPartType, "KdnPartType" gives false, an empty value and m_hrMissingEntry; any other entry
// name gives the same even when a part type is set.
HRESULT KDNFakePartNode::GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                                        CATBoolean* pbExists, CATBoolean) {
  const bool bExists = m_bHasPartType && usEntryName == "KdnPartType";
  if (pbExists) *pbExists = bExists;
  if (pusAttrValue) *pusAttrValue = bExists ? m_usPartType : CATUnicodeString();
  return bExists ? S_OK : m_hrMissingEntry;
}

HRESULT KDNFakePartNode::GetSchemaObjectPtr(KDNSchemaObject** ppSchemaObject) {
  // The flag decides, not the pointer: while it is set, even a null m_pSchemaObject goes through
  // Answer.
  return m_bAnswersSchemaObject ? kdn_test::Answer(ppSchemaObject, m_pSchemaObject) : E_NOTIMPL;
}

CATImplementClass(KDNFakeRepNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIRepNode, KDNFakeRepNode);
CATImplementBOA(KDNINode, KDNFakeRepNode);

KDNIRepNode_var KDNFakeRepNode::Make(const char* iPdmKey, bool iFailKey) {
  KDNFakeRepNode* pNode = new KDNFakeRepNode();
  pNode->m_usPdmKey = iPdmKey;
  pNode->m_bFailKey = iFailKey;
  return kdn_test::Hold<KDNIRepNode_var>(pNode);
}

HRESULT KDNFakeRepNode::GetPdmNodeKey(CATUnicodeString* pusKey, CATBoolean bUseRepNodeKey) {
  return m_bFailKey ? E_FAIL : kdn_test::Answer(pusKey, m_usPdmKey);
}
