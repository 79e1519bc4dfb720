// Fake node components for the tests.

#include "KDNFakeNodes.h"

CATImplementClass(KDNFakePdmObjNode, Implementation, CATBaseUnknown, CATNull);
// The class derives from these interfaces itself, so BOA lets a handle reach the object directly,
// without a separate TIE object. An interface among the bases needs its own line here before a
// query can find it.
CATImplementBOA(KDNIPdmObjNode, KDNFakePdmObjNode);
CATImplementBOA(KDNIPdmNode, KDNFakePdmObjNode);
CATImplementBOA(KDNINode, KDNFakePdmObjNode);
CATImplementBOA(KDNINodeAttributes, KDNFakePdmObjNode);

KDNIPdmObjNode_var KDNFakePdmObjNode::Make(const char* iDescription, const char* iKey, bool iDescriptionFails) {
  KDNFakePdmObjNode* pNode = new KDNFakePdmObjNode();
  pNode->m_usDescription = iDescription;
  pNode->m_usKey = iKey;
  pNode->m_bDescriptionFails = iDescriptionFails;
  KDNIPdmObjNode_var spNode(static_cast<KDNIPdmObjNode*>(pNode));
  // The handle added a reference to the one from new; dropping the latter takes the count from 2
  // to 1, so the node dies with its last handle.
  pNode->Release();
  return spNode;
}

HRESULT KDNFakePdmObjNode::GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) {
  if (m_bDescriptionFails || !pusNodeDescriptionString) return E_FAIL;
  *pusNodeDescriptionString = m_usDescription;
  return S_OK;
}

// Ignores m_bDescriptionFails: after Make("d", "k1", true) the description fails while the key
// still reads "k1".
HRESULT KDNFakePdmObjNode::GetKey(CATUnicodeString* pusKey) {
  if (!pusKey) return E_FAIL;
  *pusKey = m_usKey;
  return S_OK;
}

CATImplementClass(KDNFakeRepNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIRepNode, KDNFakeRepNode);
CATImplementBOA(KDNINode, KDNFakeRepNode);

KDNIRepNode_var KDNFakeRepNode::Make(const char* iPdmKey, bool iFailKey) {
  KDNFakeRepNode* pNode = new KDNFakeRepNode();
  pNode->m_usPdmKey = iPdmKey;
  pNode->m_bFailKey = iFailKey;
  KDNIRepNode_var spNode(static_cast<KDNIRepNode*>(pNode));
  pNode->Release();
  return spNode;
}

// bUseRepNodeKey has no effect: TRUE and FALSE both give m_usPdmKey.
HRESULT KDNFakeRepNode::GetPdmNodeKey(CATUnicodeString* pusKey, CATBoolean bUseRepNodeKey) {
  if (m_bFailKey || !pusKey) return E_FAIL;
  *pusKey = m_usPdmKey;
  return S_OK;
}
