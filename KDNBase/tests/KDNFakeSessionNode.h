#ifndef KDNFakeSessionNode_h
#define KDNFakeSessionNode_h
// A fake of the node model's late type "KDNNode" for the session tests: it
// reads the "a" children of the element it is bound to as the node model
// does for the session node: plain "a" elements are string attributes (the
// first of two equal names wins), type "GenericSimpleList" a simple-list
// attribute, type "GenericObject" an object attribute whose object is another
// such node bound to the child element "o". Registers the late type "KDNNode":
// no other test may register it.

#include <vector>

#include "CATIDOMElement.h"
#include "CATListOfCATUnicodeString.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNINodeAttributes.h"

class KDNFakeSessionNode : public KDNINodeAttributes {
  CATDeclareClass;

 public:
  KDNFakeSessionNode();
  ~KDNFakeSessionNode() override;

  // Nodes alive now (the session node and the nodes of its object attributes).
  static int s_iLiveNodes;
  // While set, SetXmlElement fails (E_FAIL, no error object).
  static bool s_bFailSetXmlElement;

  const unsigned int& GetKeyHash() override { return m_KeyHash; }
  HRESULT SetKey(const CATUnicodeString& usKey) override;
  HRESULT GetKey(CATUnicodeString* pusKey) override;
  HRESULT SetXmlElement(const CATIDOMElement_var& spIDOMElement) override;
  HRESULT GetStringAttributeNames(CATListValCATUnicodeString* pNames) override;
  HRESULT GetStringAttributeValues(CATListValCATUnicodeString* pValues) override;
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue,
                                  CATBoolean bFirstListValue, CATBoolean bDisplayValue) override;
  HRESULT GetObjectAttributePtr(const CATUnicodeString& usAttrName, KDNObjectAttr** ppObjectAttr) override;
  HRESULT GetSimpleListAttributes(CATListPtrKDNSimpleListAttr* pSimpleListAttrs) override;

  // ---- not used by the tests ----
  HRESULT GetXmlElement(CATIDOMElement_var* pspIDOMElement) override { return E_NOTIMPL; }
  HRESULT SetAttributeAsXmlNode(const CATIDOMElement_var& spIDOMElementOnAttr) override { return E_NOTIMPL; }
  HRESULT GetAllAttributeNames(CATListValCATUnicodeString* pNames) override { return E_NOTIMPL; }
  HRESULT AttributeIsDefined(const CATUnicodeString& usAttrName, CATBoolean* pbIsDefined) override { return E_NOTIMPL; }
  HRESULT GetAttributePtr(const CATUnicodeString& usAttrName, KDNNodeAttr** ppNodeAttr) override { return E_NOTIMPL; }
  HRESULT GetAttributeDataType(const CATUnicodeString& usAttrName, CATUnicodeString* pusDataType) override { return E_NOTIMPL; }
  HRESULT GetAttributeHashTablePtr( CATHashTabKDNHashTableNodeAttributePtrValue** ppAttrsHt) override { return E_NOTIMPL; }
  HRESULT SetStringAttributeValue(const CATUnicodeString& usAttrName, const CATUnicodeString& usValue) override { return E_NOTIMPL; }
  HRESULT GetStringAttributePtr(const CATUnicodeString& usAttrName, KDNStringAttr** ppStringAttr) override { return E_NOTIMPL; }
  HRESULT GetStringAttributes(CATListPtrKDNStringAttr* pStringAttrs) override { return E_NOTIMPL; }
  HRESULT GetSimpleListAttributeNames(CATListValCATUnicodeString* pNames) override { return E_NOTIMPL; }
  HRESULT GetSimpleListAttributePtr(const CATUnicodeString& usAttrName, KDNSimpleListAttr** ppSimpleListAttr) override { return E_NOTIMPL; }
  HRESULT GetNameValueListAttributeNames(CATListValCATUnicodeString* pNames) override { return E_NOTIMPL; }
  HRESULT GetNameValueListAttributePtr(const CATUnicodeString& usAttrName, KDNNameValueListAttr** ppNameValueListAttr) override { return E_NOTIMPL; }
  HRESULT GetNameValueListAttributes( CATListPtrKDNNameValueListAttr* pNameValueListAttrs) override { return E_NOTIMPL; }
  HRESULT GetTableAttributeNames(CATListValCATUnicodeString* pNames) override { return E_NOTIMPL; }
  HRESULT GetTableAttributePtr(const CATUnicodeString& usAttrName, KDNTableAttr** ppTableAttr) override { return E_NOTIMPL; }
  HRESULT GetTableAttributes(CATListPtrKDNTableAttr* pTableAttrs) override { return E_NOTIMPL; }
  HRESULT GetObjectAttributeNames(CATListValCATUnicodeString* pNames) override { return E_NOTIMPL; }
  HRESULT GetObjectAttributes(CATListPtrKDNObjectAttr* pObjectAttrs) override { return E_NOTIMPL; }
  HRESULT AddStringAttributeValue(const CATUnicodeString& usAttrName, const CATUnicodeString& usValue) override { return E_NOTIMPL; }
  HRESULT ToXmlString(const CATListValCATUnicodeString& AttrNames, CATUnicodeString* pusXmlString, const CATUnicodeString& usInnerXml, const CATUnicodeString& usStartTagText, const CATUnicodeString& usMainXmlTag) override { return E_NOTIMPL; }
  HRESULT ToXmlString(CATUnicodeString* pusXmlString, const CATUnicodeString& usInnerXml, const CATUnicodeString& usStartTagText, const CATUnicodeString& usMainXmlTag) override { return E_NOTIMPL; }
  HRESULT SetCatiaAttribute(const CATUnicodeString& usName, const CATUnicodeString& usValue) override { return E_NOTIMPL; }
  HRESULT GetCatiaAttribute(const CATUnicodeString& usName, CATUnicodeString* pusValue) override { return E_NOTIMPL; }
  HRESULT SetCatiaAttributes(const CATListValCATUnicodeString& Names, const CATListValCATUnicodeString& Values) override { return E_NOTIMPL; }
  HRESULT GetCatiaAttributes(CATListValCATUnicodeString* pNames, CATListValCATUnicodeString* pValues) override { return E_NOTIMPL; }
  HRESULT PrintCatiaAttributes() override { return E_NOTIMPL; }
  HRESULT SetControlAttribute(const CATUnicodeString& usCtrlAttrName, const CATUnicodeString& usValue) override { return E_NOTIMPL; }
  HRESULT GetControlAttribute(const CATUnicodeString& usCtrlAttrName, CATUnicodeString* pusCtrlAttrValue) override { return E_NOTIMPL; }

 private:
  void Clear();
  unsigned int m_KeyHash = 0;
  CATUnicodeString m_usKey;
  CATListValCATUnicodeString m_StringNames;
  CATListValCATUnicodeString m_StringValues;
  std::vector<KDNSimpleListAttr*> m_SimpleLists;
  std::vector<KDNObjectAttr*> m_Objects;
};

#endif
