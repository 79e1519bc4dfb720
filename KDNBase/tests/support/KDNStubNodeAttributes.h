#ifndef KDNStubNodeAttributes_h
#define KDNStubNodeAttributes_h
// KDNINodeAttributes with every method answering E_NOTIMPL (the key hash is
// 0): the base of the test fakes, which override what their tests use. It is
// no late type of its own: each fake declares and registers itself.

#include "CATIDOMElement.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "KDNINodeAttributes.h"

class KDNStubNodeAttributes : public KDNINodeAttributes {
 public:
  const unsigned int* GetKeyHashCodePtr() override { return &m_StubKeyHash; }
  HRESULT SetXmlElement(const CATBaseUnknown_var& spXmlElement) override {
  const CATIDOMElement_var spIDOMElement(spXmlElement); return E_NOTIMPL; }
  HRESULT SetKey(const CATUnicodeString& usKey) override { return E_NOTIMPL; }
  HRESULT GetKey(CATUnicodeString* pusKey) override { return E_NOTIMPL; }
  HRESULT GetXmlElement(CATBaseUnknown_var* pspXmlElement) override { return E_NOTIMPL; }
  HRESULT SetAttributeAsXmlNode(const CATIDOMElement_var& spIDOMElementOnAttr) override { return E_NOTIMPL; }
  HRESULT GetAllAttributeNames(CATListValCATUnicodeString* pNames) override { return E_NOTIMPL; }
  HRESULT AttributeIsDefined(const CATUnicodeString& usAttrName, CATBoolean* pbIsDefined) override { return E_NOTIMPL; }
  HRESULT GetAttributePtr(const CATUnicodeString& usAttrName, KDNNodeAttr** ppNodeAttr) override { return E_NOTIMPL; }
  HRESULT GetAttributeDataType(const CATUnicodeString& usAttrName, CATUnicodeString* pusDataType) override { return E_NOTIMPL; }
  HRESULT GetAttributeHashTablePtr(CATHashTabKDNHashTableNodeAttributePtrValue** ppAttrsHt) override { return E_NOTIMPL; }
  HRESULT GetStringAttributeNames(CATListValCATUnicodeString* pNames) override { return E_NOTIMPL; }
  HRESULT SetStringAttributeValue(const CATUnicodeString& usAttrName, const CATUnicodeString& usValue) override { return E_NOTIMPL; }
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue, CATBoolean bFirstListValue, CATBoolean bDisplayValue) override { return E_NOTIMPL; }
  HRESULT GetStringAttributeValues(CATListValCATUnicodeString* pValues) override { return E_NOTIMPL; }
  HRESULT GetStringAttributePtr(const CATUnicodeString& usAttrName, KDNStringAttr** ppStringAttr) override { return E_NOTIMPL; }
  HRESULT GetStringAttributes(CATListPtrKDNStringAttr* pStringAttrs) override { return E_NOTIMPL; }
  HRESULT GetSimpleListAttributeNames(CATListValCATUnicodeString* pNames) override { return E_NOTIMPL; }
  HRESULT GetSimpleListAttributePtr(const CATUnicodeString& usAttrName, KDNSimpleListAttr** ppSimpleListAttr) override { return E_NOTIMPL; }
  HRESULT GetSimpleListAttributes(CATListPtrKDNSimpleListAttr* pSimpleListAttrs) override { return E_NOTIMPL; }
  HRESULT GetNameValueListAttributeNames(CATListValCATUnicodeString* pNames) override { return E_NOTIMPL; }
  HRESULT GetNameValueListAttributePtr(const CATUnicodeString& usAttrName, KDNNameValueListAttr** ppNameValueListAttr) override { return E_NOTIMPL; }
  HRESULT GetNameValueListAttributes(CATListPtrKDNNameValueListAttr* pNameValueListAttrs) override { return E_NOTIMPL; }
  HRESULT GetTableAttributeNames(CATListValCATUnicodeString* pNames) override { return E_NOTIMPL; }
  HRESULT GetTableAttributePtr(const CATUnicodeString& usAttrName, KDNTableAttr** ppTableAttr) override { return E_NOTIMPL; }
  HRESULT GetTableAttributes(CATListPtrKDNTableAttr* pTableAttrs) override { return E_NOTIMPL; }
  HRESULT GetObjectAttributeNames(CATListValCATUnicodeString* pNames) override { return E_NOTIMPL; }
  HRESULT GetObjectAttributePtr(const CATUnicodeString& usAttrName, KDNObjectAttr** ppObjectAttr) override { return E_NOTIMPL; }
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
  HRESULT RemoveAttribute(const CATUnicodeString& usAttrName) override { return E_NOTIMPL; }

 private:
  unsigned int m_StubKeyHash = 0;
};

#endif
