#ifndef KDNENodeAttributesOnNode_h
#define KDNENodeAttributesOnNode_h
// Data extension of the late type "KDNNode" implementing KDNINodeAttributes:
// the node's key, the typed attributes read from its XML element, its CATIA
// and control attributes, and its XML string form.
//
// The XML element is the store of the values: the attribute objects view the
// element's "a" children and read and write them there, and the table is the
// typed index over them. Attribute objects belong to m_AllAttrs, in the order
// of their elements, and live in the node's room m_AttrRoom (made and ended
// together: see KDNNodeAttrRoom.h); names, kinds and the lists of one kind are read off that
// list, so that a node keeps one small list per element and nothing beside it
// (a session holds thousands of nodes, built at every expand and torn down at
// logout). Names are unique; an attribute is found by name in m_AllAttrs (its
// name's hash first), whatever list the caller asks for. The name table
// m_AttrsHt is made only when a caller asks for it and kept up to date from
// then on.
//
// Texts handed to and read from the DOM are plain values: the DOM escapes once
// when it writes and decodes once when it parses, so nothing here converts a
// value a second time. Only text written into XML by hand (the information
// entries of the start tag) is escaped, once.
//
// CATIA attributes are kept per node key outside the node (they outlive it);
// control attributes live in the node only and are never written to XML.

#include "CATIDOMElement.h"
#include "CATListOfCATUnicodeString.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNHashTableNodeAttributePtrValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNINodeAttributes.h"
#include "KDNNameValueListAttr.h"
#include "KDNNodeAttrRoom.h"
#include "KDNObjectAttr.h"
#include "KDNSimpleListAttr.h"
#include "KDNStringAttr.h"
#include "KDNTableAttr.h"
#include "KDNNodePool.h"

#include <vector>

class KDNIPdmNode_var;

class KDNENodeAttributesOnNode : public KDNINodeAttributes {
  CATDeclareClass;
  KDN_NODE_POOL_OPERATORS

 public:
  KDNENodeAttributesOnNode();
  ~KDNENodeAttributesOnNode() override;

  // ---- key ----
  const unsigned int* GetKeyHashCodePtr() override;
  HRESULT SetKey(const CATUnicodeString& usKey) override;
  HRESULT GetKey(CATUnicodeString* pusKey) override;

  // ---- element and XML (KDNENodeAttributesOnNodeXml.cpp) ----
  // Attaches the element and rebuilds the table from its "a" children; a
  // child that cannot be read is traced and skipped. A null element is an
  // assertion error and changes nothing.
  HRESULT SetXmlElement(const CATBaseUnknown_var& spXmlElement) override;
  HRESULT GetXmlElement(CATBaseUnknown_var* pspXmlElement) override;
  HRESULT SetAttributeAsXmlNode(const CATIDOMElement_var& spIDOMElementOnAttr) override;
  HRESULT SetStringAttributeValue(const CATUnicodeString& usAttrName, const CATUnicodeString& usValue) override;
  HRESULT AddStringAttributeValue(const CATUnicodeString& usAttrName, const CATUnicodeString& usValue) override;
  HRESULT ToXmlString(const CATListValCATUnicodeString& AttrNames, CATUnicodeString* pusXmlString,
                      const CATUnicodeString& usInnerXml, const CATUnicodeString& usStartTagText,
                      const CATUnicodeString& usMainXmlTag) override;
  HRESULT ToXmlString(CATUnicodeString* pusXmlString, const CATUnicodeString& usInnerXml,
                      const CATUnicodeString& usStartTagText, const CATUnicodeString& usMainXmlTag) override;

  // ---- the table ----
  HRESULT GetAllAttributeNames(CATListValCATUnicodeString* pNames) override;
  HRESULT AttributeIsDefined(const CATUnicodeString& usAttrName, CATBoolean* pbIsDefined) override;
  HRESULT GetAttributePtr(const CATUnicodeString& usAttrName, KDNNodeAttr** ppNodeAttr) override;
  HRESULT GetAttributeDataType(const CATUnicodeString& usAttrName, CATUnicodeString* pusDataType) override;
  HRESULT GetAttributeHashTablePtr(CATHashTabKDNHashTableNodeAttributePtrValue** ppAttrsHt) override;

  HRESULT GetStringAttributeNames(CATListValCATUnicodeString* pNames) override;
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue,
                                  CATBoolean bFirstListValue, CATBoolean bDisplayValue) override;
  HRESULT GetStringAttributeValues(CATListValCATUnicodeString* pValues) override;
  HRESULT GetStringAttributePtr(const CATUnicodeString& usAttrName, KDNStringAttr** ppStringAttr) override;
  HRESULT GetStringAttributes(CATListPtrKDNStringAttr* pStringAttrs) override;
  HRESULT GetSimpleListAttributeNames(CATListValCATUnicodeString* pNames) override;
  HRESULT GetSimpleListAttributePtr(const CATUnicodeString& usAttrName, KDNSimpleListAttr** ppSimpleListAttr) override;
  HRESULT GetSimpleListAttributes(CATListPtrKDNSimpleListAttr* pSimpleListAttrs) override;
  HRESULT GetNameValueListAttributeNames(CATListValCATUnicodeString* pNames) override;
  HRESULT GetNameValueListAttributePtr(const CATUnicodeString& usAttrName,
                                       KDNNameValueListAttr** ppNameValueListAttr) override;
  HRESULT GetNameValueListAttributes(CATListPtrKDNNameValueListAttr* pNameValueListAttrs) override;
  HRESULT GetTableAttributeNames(CATListValCATUnicodeString* pNames) override;
  HRESULT GetTableAttributePtr(const CATUnicodeString& usAttrName, KDNTableAttr** ppTableAttr) override;
  HRESULT GetTableAttributes(CATListPtrKDNTableAttr* pTableAttrs) override;
  HRESULT GetObjectAttributeNames(CATListValCATUnicodeString* pNames) override;
  HRESULT GetObjectAttributePtr(const CATUnicodeString& usAttrName, KDNObjectAttr** ppObjectAttr) override;
  HRESULT GetObjectAttributes(CATListPtrKDNObjectAttr* pObjectAttrs) override;

  // ---- CATIA and control attributes (KDNENodeAttributesOnNodeCatia.cpp) ----
  HRESULT SetCatiaAttribute(const CATUnicodeString& usName, const CATUnicodeString& usValue) override;
  HRESULT GetCatiaAttribute(const CATUnicodeString& usName, CATUnicodeString* pusValue) override;
  HRESULT SetCatiaAttributes(const CATListValCATUnicodeString& Names,
                             const CATListValCATUnicodeString& Values) override;
  HRESULT GetCatiaAttributes(CATListValCATUnicodeString* pNames, CATListValCATUnicodeString* pValues) override;
  HRESULT PrintCatiaAttributes() override;
  HRESULT SetControlAttribute(const CATUnicodeString& usCtrlAttrName, const CATUnicodeString& usValue) override;
  HRESULT GetControlAttribute(const CATUnicodeString& usCtrlAttrName, CATUnicodeString* pusCtrlAttrValue) override;
  HRESULT RemoveAttribute(const CATUnicodeString& usAttrName) override;

 private:
  KDNENodeAttributesOnNode(const KDNENodeAttributesOnNode&) = delete;
  KDNENodeAttributesOnNode& operator=(const KDNENodeAttributesOnNode&) = delete;

  // Empties the lists and ends the attribute objects and their room; the
  // name table is emptied first, so that it never points at an ended
  // attribute.
  void CleanUpLists();
  // One attribute element of the node's element read into its attribute
  // object (SetXmlElement); fails as SetAttributeAsXmlNode does.
  HRESULT ReadAttributeElement(const CATIDOMElement_var& spIDOMElement);
  // The attribute of that name (still owned), or null.
  KDNNodeAttr* FindAttribute(const CATUnicodeString& usAttrName) const;
  // The same for a name whose hash (as KDNNodeAttr::GetHashKey) is known.
  KDNNodeAttr* FindAttribute(const CATUnicodeString& usAttrName, unsigned int uiHash) const;
  // The attribute of that name and kind into *ppAttr (which must be empty),
  // or the not-defined error naming the node by the text pNodeText gives
  // (asked for only then).
  template <class Attr>
  HRESULT FindTypedAttribute(const CATUnicodeString& usAttrName, KDNNodeAttrType Type,
                             HRESULT (KDNENodeAttributesOnNode::*pNodeText)(CATUnicodeString*), Attr** ppAttr);
  // Texts naming this node in the not-defined error.
  HRESULT GetNodeDescriptionText(CATUnicodeString* pusText);
  HRESULT GetPdmClassText(CATUnicodeString* pusText);
  // Appends a new attribute object (valid, made in m_AttrRoom) to the table;
  // its data type is the type name of its kind. It is ended on a failure.
  HRESULT RegisterAttribute(KDNNodeAttr* pNewAttr, const char* pcGetNameCall);
  // Files the attribute in the name table (when it is kept).
  HRESULT InsertIntoNameTable(KDNNodeAttr* pAttr);
  // The attributes of one kind, in order.
  template <class Attr, class List>
  void AttributesOfType(KDNNodeAttrType Type, List* pAttrs) const;
  // The object node of a "GenericObject" attribute element, its element and
  // the attribute object.
  HRESULT RegisterObjectAttribute(const CATIDOMElement_var& spIDOMElement, const CATUnicodeString& usAttributeName);
  // The display text of a data-source value of the attribute, when the schema
  // asks for display texts; the value stays as it is otherwise.
  void ConvertToDisplayValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue);

  // XML writing.
  HRESULT AddAttributesToXmlString(const CATListValCATUnicodeString& AttrNames, CATUnicodeString* pusXmlString,
                                   const CATUnicodeString& usInnerXml, const CATUnicodeString& usStartTagText,
                                   const CATUnicodeString& usMainXmlTag);
  HRESULT AddXmlStartTag(const CATUnicodeString& usMainXmlTag, const CATUnicodeString& usStartTagText,
                         CATUnicodeString* pusXmlString);
  HRESULT AddKdnNodeAttribute(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usKdnAttrName,
                              CATUnicodeString* pusXmlString);
  HRESULT AddAttributesToXmlStringBase(const CATListValCATUnicodeString& AttrNames, CATUnicodeString* pusXmlString);
  static void AppendToXmlString(const CATUnicodeString& usText, CATUnicodeString* pusXmlString);

  unsigned int m_KeyHash;
  CATUnicodeString m_Key;
  KDNNodeAttrRoom m_AttrRoom;
  // The attribute objects in order; the list's storage comes from the nodes'
  // pool, with the node.
  std::vector<KDNNodeAttr*, KDNNodePool::Allocator<KDNNodeAttr*>> m_AllAttrs;
  CATHashTabKDNHashTableNodeAttributePtrValue m_AttrsHt;
  bool m_bAttrsHtIsKept;
  CATIDOMElement_var m_spXmlElement;
  CATHashTabKDNHashTableStringValue m_ControlAttrsHt;
};

#endif
