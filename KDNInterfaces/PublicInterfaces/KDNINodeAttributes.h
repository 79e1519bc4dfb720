#ifndef KDNINodeAttributes_h
#define KDNINodeAttributes_h
// The key of a node, its XML element and the typed attributes read from it
// (string, simple-list, name-value-list, table and object attributes, owned by the
// node), the CATIA and control attributes kept beside them, and the node's XML
// string form. Implemented on the late type KDNNode.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"
#include "CATListOfCATUnicodeString.h"

class CATHashTabKDNHashTableNodeAttributePtrValue;
class CATIDOMElement_var;
class CATListPtrKDNNameValueListAttr;
class CATListPtrKDNObjectAttr;
class CATListPtrKDNSimpleListAttr;
class CATListPtrKDNStringAttr;
class CATListPtrKDNTableAttr;
class KDNNameValueListAttr;
class KDNNodeAttr;
class KDNObjectAttr;
class KDNSimpleListAttr;
class KDNStringAttr;
class KDNTableAttr;

extern ExportedByKDNInterfaces const IID IID_KDNINodeAttributes;

class ExportedByKDNInterfaces KDNINodeAttributes : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The hash code of the node key; SetKey computes it again.
  virtual const unsigned int* GetKeyHashCodePtr() = 0;
  virtual HRESULT SetKey(const CATUnicodeString& usKey) = 0;
  virtual HRESULT GetKey(CATUnicodeString* pusKey) = 0;
  virtual HRESULT SetXmlElement(const CATBaseUnknown_var& spXmlElement) = 0;
  virtual HRESULT GetXmlElement(CATBaseUnknown_var* pspXmlElement) = 0;
  virtual HRESULT SetAttributeAsXmlNode(const CATIDOMElement_var& spIDOMElementOnAttr) = 0;
  virtual HRESULT GetAllAttributeNames(CATListValCATUnicodeString* pNames) = 0;
  virtual HRESULT AttributeIsDefined(const CATUnicodeString& usAttrName,
                                     CATBoolean* pbIsDefined) = 0;
  virtual HRESULT GetAttributePtr(const CATUnicodeString& usAttrName, KDNNodeAttr** ppNodeAttr) = 0;
  virtual HRESULT GetAttributeDataType(const CATUnicodeString& usAttrName,
                                       CATUnicodeString* pusDataType) = 0;
  virtual HRESULT GetAttributeHashTablePtr(
      CATHashTabKDNHashTableNodeAttributePtrValue** ppAttrsHt) = 0;
  virtual HRESULT GetStringAttributeNames(CATListValCATUnicodeString* pNames) = 0;
  virtual HRESULT SetStringAttributeValue(const CATUnicodeString& usAttrName,
                                          const CATUnicodeString& usValue) = 0;
  virtual HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName,
                                          CATUnicodeString* pusValue, CATBoolean bFirstListValue,
                                          CATBoolean bDisplayValue) = 0;
  virtual HRESULT GetStringAttributeValues(CATListValCATUnicodeString* pValues) = 0;
  virtual HRESULT GetStringAttributePtr(const CATUnicodeString& usAttrName,
                                        KDNStringAttr** ppStringAttr) = 0;
  virtual HRESULT GetStringAttributes(CATListPtrKDNStringAttr* pStringAttrs) = 0;
  virtual HRESULT GetSimpleListAttributeNames(CATListValCATUnicodeString* pNames) = 0;
  virtual HRESULT GetSimpleListAttributePtr(const CATUnicodeString& usAttrName,
                                            KDNSimpleListAttr** ppSimpleListAttr) = 0;
  virtual HRESULT GetSimpleListAttributes(CATListPtrKDNSimpleListAttr* pSimpleListAttrs) = 0;
  virtual HRESULT GetNameValueListAttributeNames(CATListValCATUnicodeString* pNames) = 0;
  virtual HRESULT GetNameValueListAttributePtr(const CATUnicodeString& usAttrName,
                                               KDNNameValueListAttr** ppNameValueListAttr) = 0;
  virtual HRESULT GetNameValueListAttributes(
      CATListPtrKDNNameValueListAttr* pNameValueListAttrs) = 0;
  virtual HRESULT GetTableAttributeNames(CATListValCATUnicodeString* pNames) = 0;
  virtual HRESULT GetTableAttributePtr(const CATUnicodeString& usAttrName,
                                       KDNTableAttr** ppTableAttr) = 0;
  virtual HRESULT GetTableAttributes(CATListPtrKDNTableAttr* pTableAttrs) = 0;
  virtual HRESULT GetObjectAttributeNames(CATListValCATUnicodeString* pNames) = 0;
  virtual HRESULT GetObjectAttributePtr(const CATUnicodeString& usAttrName,
                                        KDNObjectAttr** ppObjectAttr) = 0;
  virtual HRESULT GetObjectAttributes(CATListPtrKDNObjectAttr* pObjectAttrs) = 0;
  virtual HRESULT AddStringAttributeValue(const CATUnicodeString& usAttrName,
                                          const CATUnicodeString& usValue) = 0;
  virtual HRESULT ToXmlString(const CATListValCATUnicodeString& AttrNames,
                              CATUnicodeString* pusXmlString, const CATUnicodeString& usInnerXml,
                              const CATUnicodeString& usStartTagText,
                              const CATUnicodeString& usMainXmlTag) = 0;
  virtual HRESULT ToXmlString(CATUnicodeString* pusXmlString, const CATUnicodeString& usInnerXml,
                              const CATUnicodeString& usStartTagText,
                              const CATUnicodeString& usMainXmlTag) = 0;
  virtual HRESULT SetCatiaAttribute(const CATUnicodeString& usName,
                                    const CATUnicodeString& usValue) = 0;
  virtual HRESULT GetCatiaAttribute(const CATUnicodeString& usName, CATUnicodeString* pusValue) = 0;
  virtual HRESULT SetCatiaAttributes(const CATListValCATUnicodeString& Names,
                                     const CATListValCATUnicodeString& Values) = 0;
  virtual HRESULT GetCatiaAttributes(CATListValCATUnicodeString* pNames,
                                     CATListValCATUnicodeString* pValues) = 0;
  virtual HRESULT PrintCatiaAttributes() = 0;
  virtual HRESULT SetControlAttribute(const CATUnicodeString& usCtrlAttrName,
                                      const CATUnicodeString& usValue) = 0;
  virtual HRESULT GetControlAttribute(const CATUnicodeString& usCtrlAttrName,
                                      CATUnicodeString* pusCtrlAttrValue) = 0;
  // Takes the attribute of that name, of any kind, out of the node and its
  // element; a node without it is left as it is (success).
  virtual HRESULT RemoveAttribute(const CATUnicodeString& usAttrName) = 0;
};

CATDeclareHandler(KDNINodeAttributes, CATBaseUnknown);

#endif
