#ifndef KDNElementNodeFakes_h
#define KDNElementNodeFakes_h
// Object and relation nodes that read their attributes straight from their
// response elements (key "id", class "itemtype", any other attribute by the
// name of its "a" element), for programs that read responses into nodes
// without the node model. Each program registers its own late types:
//   class MyObjNode : public KDNElementObjNode { CATDeclareClass; };
//   CATImplementClass(MyObjNode, Implementation, CATBaseUnknown, KDNPdmObjNode);
// A relation node's class adds "using KDNStubPdmRelNode::IsA;" beside
// CATDeclareClass (whose IsA() hides the relation-class IsA).

#include "CATIDOMElement.h"
#include "CATIDOMNode.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNStubNodeAttributes.h"
#include "KDNStubPdmNodes.h"
#include "KDNXmlUtil.h"

// The text of the first direct child "a" of the element named usName; the
// error of a failed look-up is dropped.
inline bool KDNReadElementAttribute(const CATIDOMElement_var& spElement, const CATUnicodeString& usName,
                                    CATUnicodeString* pusValue) {
  if (!spElement || !pusValue) return false;
  CATListValCATBaseUnknown_var Attributes;
  HRESULT hr = KDNXmlUtil::GetElements(spElement, "a", "name", usName, &Attributes);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || Attributes.Size() == 0) return false;
  hr = KDNXmlUtil::GetCharData(CATIDOMNode_var(Attributes[1]), pusValue, 1);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr);
}

template <class StubBase>
class KDNElementNodeOf : public StubBase, public KDNStubNodeAttributes {
 public:
  CATIDOMElement_var m_spElement;
  CATUnicodeString m_usKey;

  HRESULT SetXmlElement(const CATBaseUnknown_var& spXmlElement) override {
  const CATIDOMElement_var spIDOMElement(spXmlElement);
    m_spElement = spIDOMElement;
    return S_OK;
  }
  HRESULT SetPdmKey() override { return KDNReadElementAttribute(m_spElement, "id", &m_usKey) ? S_OK : E_FAIL; }
  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue) override {
    return KDNReadElementAttribute(m_spElement, usAttrName, pusValue) ? S_OK : E_FAIL;
  }
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue,
                                  CATBoolean bFirstListValue, CATBoolean bDisplayValue) override {
    return KDNReadElementAttribute(m_spElement, usAttrName, pusValue) ? S_OK : E_FAIL;
  }
  HRESULT SetPdmNodeContainer(const KDNIPdmNodeCont_var& spIPdmNodeCont) override { return S_OK; }
  HRESULT SetSchemaNodePtr(KDNSchemaNode* pSchemaNode) override { return S_OK; }
};

class KDNElementObjNode : public KDNElementNodeOf<KDNStubPdmObjNode> {
 public:
  HRESULT GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override {
    return KDNReadElementAttribute(m_spElement, "itemtype", pusAttrValue) ? S_OK : E_FAIL;
  }
  HRESULT SetSchemaObjectPtr(KDNSchemaObject* pSchemaObject) override { return S_OK; }
};

class KDNElementRelNode : public KDNElementNodeOf<KDNStubPdmRelNode> {
 public:
  using KDNStubPdmRelNode::IsA;
  KDNIPdmObjNode_var m_spLeft;
  KDNIPdmObjNode_var m_spRight;
  HRESULT SetLeftObject(const CATBaseUnknown_var& spLeftObject) override {
    m_spLeft = spLeftObject;
    return S_OK;
  }
  HRESULT SetRightObject(const CATBaseUnknown_var& spRightObject) override {
    m_spRight = spRightObject;
    return S_OK;
  }
  HRESULT SetSchemaRelationPtr(KDNSchemaRelation* pSchemaRelation) override { return S_OK; }
};

#endif
