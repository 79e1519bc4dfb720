#ifndef CATIDOMElement_h
#define CATIDOMElement_h
// An element of a DOM document.
//
// Attribute values are read decoded ("&amp;" in the file reads as "&") and are
// stored as given: the writer escapes them once.

#include "CATIDOMNode.h"

#include <cstddef>

class CATIDOMAttr_var;
class CATListValCATBaseUnknown_var;

// What CATIDOMElement::ReadChildElementTexts hands over, child by child.
class CATIDOMChildElementTexts {
 public:
  // One child's attribute and its first character data, as the UTF-8 bytes
  // the tree holds (iText null when the child has no character data); a
  // failure returned ends the reading with that result.
  virtual HRESULT Take(const char* iAttr, size_t iAttrBytes, const char* iText, size_t iTextBytes) = 0;

 protected:
  ~CATIDOMChildElementTexts() = default;
};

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
  // Hands ioTexts, in document order, for each of the children that
  // GetChildElementsByTagName gives for iName, its attribute iAttrName as
  // GetAttribute reads it and its first character data as
  // GetFirstCharacterData reads it, in UTF-8, without a component or a text
  // for either (a list of entries read into a form of the reader's own).
  // Every child passed counts as in GetChildElementsByTagName followed by
  // GetFirstCharacterData on each child read.
  virtual HRESULT ReadChildElementTexts(const CATUnicodeString& iName, const CATUnicodeString& iAttrName,
                                        CATIDOMChildElementTexts& ioTexts) = 0;
};

CATDeclareHandler(CATIDOMElement, CATIDOMNode);

#endif
