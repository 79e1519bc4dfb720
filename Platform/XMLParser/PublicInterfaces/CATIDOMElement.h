#ifndef CATIDOMElement_h
#define CATIDOMElement_h
// An element of a DOM document.
//
// Attribute values are read decoded ("&amp;" in the file reads as "&") and are
// stored as given: the writer escapes them once.

#include "CATIDOMNode.h"

class CATIDOMAttr_var;
class CATListValCATBaseUnknown_var;

extern const IID IID_CATIDOMElement;

class CATIDOMElement : public virtual CATIDOMNode {
  CATDeclareInterface;

 public:
  // The qualified name as written ("prefix:local" or "local").
  virtual HRESULT GetTagName(CATUnicodeString& oTagName) = 0;
  // The value of the attribute; the empty text when the element does not
  // carry it (HasAttribute tells the two apart).
  virtual HRESULT GetAttribute(const CATUnicodeString& iName, CATUnicodeString& oValue) = 0;
  // Adds the attribute or replaces its value. E_INVALIDARG for a name that is
  // not an XML name or a value holding characters XML cannot carry.
  virtual HRESULT SetAttribute(const CATUnicodeString& iName, const CATUnicodeString& iValue) = 0;
  // Removes the attribute; nothing happens when the element does not carry it.
  virtual HRESULT RemoveAttribute(const CATUnicodeString& iName) = 0;
  virtual HRESULT HasAttribute(const CATUnicodeString& iName, CATBoolean& oHasAttribute) = 0;
  // The attribute node; a null handle when the element does not carry it.
  virtual HRESULT GetAttributeNode(const CATUnicodeString& iName, CATIDOMAttr_var& oAttribute) = 0;
  // Every element below this one (not this one) with that tag name, at any
  // depth, in document order; "*" matches every tag.
  virtual HRESULT GetElementsByTagName(const CATUnicodeString& iName, CATIDOMNodeList_var& oList) = 0;
  // The direct children that are elements with that tag name (the qualified
  // name as GetTagName gives it, compared exactly), in document order: a
  // snapshot as GetChildNodes makes, holding the matching children only. The
  // names are compared in place, without a component or a text per child;
  // every child passed counts as in GetChildNodes.
  virtual HRESULT GetChildElementsByTagName(const CATUnicodeString& iName, CATIDOMNodeList_var& oList) = 0;
  // Appends to ioElements, in document order, those of the children that
  // GetChildElementsByTagName gives for iName whose attribute iAttrName, as
  // GetAttribute reads it, is iAttrValue (an element without the attribute
  // reads the empty text). The values are compared in place: only a child
  // that matches gets a component. Every child passed counts as in
  // GetChildNodes.
  virtual HRESULT AppendChildElementsByAttribute(const CATUnicodeString& iName, const CATUnicodeString& iAttrName,
                                                 const CATUnicodeString& iAttrValue,
                                                 CATListValCATBaseUnknown_var& ioElements) = 0;
};

CATDeclareHandler(CATIDOMElement, CATIDOMNode);

#endif
