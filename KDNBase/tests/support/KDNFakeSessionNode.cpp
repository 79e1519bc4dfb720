// The fake "KDNNode" of the session tests.

#include "KDNFakeSessionNode.h"

#include <gtest/gtest.h>

#include "CATIDOMNode.h"
#include "CATIDOMNodeList.h"
#include "KDNObjectAttr.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNSimpleListAttr.h"
#include "KDNStringAttr.h"

// Binding a node to an XML element turns its direct "a" children into string, simple-list and
// object attributes, which the getters then serve. SetXmlElement must therefore succeed before the
// getters have anything to give, and each new binding replaces the attributes of the previous one.
// The node owns its list and object attributes and deletes them on rebinding and destruction. A
// static count follows construction and destruction, and a helper stores a session built from test
// XML.
CATImplementClass(KDNFakeSessionNode, Implementation, CATBaseUnknown, KDNNode);
CATImplementBOA(KDNINodeAttributes, KDNFakeSessionNode);

int KDNFakeSessionNode::s_iLiveNodes = 0;
bool KDNFakeSessionNode::s_bFailSetXmlElement = false;

KDNFakeSessionNode::KDNFakeSessionNode() { s_iLiveNodes++; }

KDNFakeSessionNode::~KDNFakeSessionNode() {
  Clear();
  s_iLiveNodes--;
}

// The key is not touched, so a key set before binding survives it.
void KDNFakeSessionNode::Clear() {
  for (KDNSimpleListAttr* pAttr : m_SimpleLists) delete pAttr;
  for (KDNObjectAttr* pAttr : m_Objects) delete pAttr;
  m_SimpleLists.clear();
  m_Objects.clear();
  m_StringNames.RemoveAll();
  m_StringValues.RemoveAll();
}

HRESULT KDNFakeSessionNode::SetKey(const CATUnicodeString& usKey) {
  m_usKey = usKey;
  return S_OK;
}

HRESULT KDNFakeSessionNode::GetKey(CATUnicodeString* pusKey) {
  if (!pusKey) return E_INVALIDARG;
  *pusKey = m_usKey;
  return S_OK;
}

HRESULT KDNFakeSessionNode::SetXmlElement(const CATBaseUnknown_var& spXmlElement) {
  const CATIDOMElement_var spIDOMElement(spXmlElement);
  // This check comes before Clear, so a null element or the failure switch leaves the earlier
  // attributes in place. The failures further down come after it and leave the node empty or
  // partly filled.
  if (s_bFailSetXmlElement || !spIDOMElement) return E_FAIL;
  Clear();
  CATIDOMNodeList_var spChildren;
  if (FAILED(spIDOMElement->GetChildNodes(spChildren)) || !spChildren) return E_FAIL;
  unsigned int iLength = 0;
  spChildren->GetLength(iLength);
  for (unsigned int i = 0; i < iLength; i++) {
    CATIDOMNode_var spNode;
    spChildren->Item(i, spNode);
    CATIDOMElement_var spElement(spNode);
    // Children that are not elements, such as the white space between tags, give a null handle
    // here.
    if (!spElement) continue;
    CATUnicodeString usTag, usName, usType;
    spElement->GetTagName(usTag);
    if (usTag != "a") continue;
    spElement->GetAttribute("name", usName);
    spElement->GetAttribute("type", usType);
    if (usType == "GenericSimpleList") {
      m_SimpleLists.push_back(new KDNSimpleListAttr(&spElement));
    } else if (usType == "GenericObject") {
      // The attribute binds the embedded object node to the "o" child itself.
      CATIDOMNodeList_var spObjects;
      CATIDOMNode_var spObjectNode;
      if (FAILED(spElement->GetElementsByTagName("o", spObjects)) || !spObjects) return E_FAIL;
      // The search covers all descendants in document order, so item 0 is the first "o" below this
      // attribute.
      spObjects->Item(0, spObjectNode);
      CATIDOMElement_var spObjectElement(spObjectNode);
      KDNFakeSessionNode* pObject = new KDNFakeSessionNode;
      CATBaseUnknown_var spObject(static_cast<KDNINodeAttributes*>(pObject));
      // The new node starts with one reference and the handle adds its own. Releasing the first
      // leaves the handle as the holder while the attribute is built.
      pObject->Release();
      m_Objects.push_back(new KDNObjectAttr(&spObjectElement, &spObject));
    } else if (m_StringNames.Locate(usName) == 0) {
      KDNStringAttr StringAttr(&spElement);
      CATUnicodeString usValue;
      StringAttr.GetValue(&usValue);
      m_StringNames.Append(usName);
      m_StringValues.Append(usValue);
    }
  }
  return S_OK;
}

HRESULT KDNFakeSessionNode::GetStringAttributeNames(CATListValCATUnicodeString* pNames) {
  if (!pNames) return E_INVALIDARG;
  *pNames = m_StringNames;
  return S_OK;
}

HRESULT KDNFakeSessionNode::GetStringAttributeValues(CATListValCATUnicodeString* pValues) {
  if (!pValues) return E_INVALIDARG;
  *pValues = m_StringValues;
  return S_OK;
}

HRESULT KDNFakeSessionNode::GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue,
                                                    CATBoolean, CATBoolean) {
  if (!pusValue) return E_INVALIDARG;
  const int iPosition = m_StringNames.Locate(usAttrName);
  if (iPosition == 0) return E_FAIL;
  *pusValue = m_StringValues[iPosition];
  return S_OK;
}

// The pointer stays owned by this node and dangles once the node is bound again or destroyed. Of
// two object attributes with equal names, the first is given.
HRESULT KDNFakeSessionNode::GetObjectAttributePtr(const CATUnicodeString& usAttrName, KDNObjectAttr** ppObjectAttr) {
  if (!ppObjectAttr) return E_INVALIDARG;
  for (KDNObjectAttr* pAttr : m_Objects) {
    CATUnicodeString usName;
    pAttr->GetName(&usName);
    if (usName == usAttrName) {
      *ppObjectAttr = pAttr;
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT KDNFakeSessionNode::GetSimpleListAttributes(CATListPtrKDNSimpleListAttr* pSimpleListAttrs) {
  if (!pSimpleListAttrs) return E_INVALIDARG;
  // Pointers are added to whatever the caller's list already holds, whereas the string getters
  // overwrite theirs. The node still owns them.
  for (KDNSimpleListAttr* pAttr : m_SimpleLists) pSimpleListAttrs->Append(pAttr);
  return S_OK;
}

HRESULT KDNStoreSession(const KDNSessionAttrs& iAttrs, const std::string& iExtraXml) {
  CATIDOMElement_var spElement = KDNSessionParseElement(KDNSessionElementXml(iAttrs, iExtraXml));
  // A failed expectation marks the test as failed but does not stop here, so the session call
  // below still runs and its result is returned.
  EXPECT_TRUE(!!spElement);
  return KDNPdmSessionUtil::SetPdmSessionInfoNode(spElement);
}
