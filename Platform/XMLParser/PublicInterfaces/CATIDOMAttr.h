#ifndef CATIDOMAttr_h
#define CATIDOMAttr_h
// An attribute of an element.
//
// An attribute node has no parent and no children (W3C DOM); its element is
// GetOwnerElement. Its value is read decoded and stored as given.

#include "CATIDOMNode.h"

class CATIDOMElement_var;

extern const IID IID_CATIDOMAttr;

class CATIDOMAttr : public virtual CATIDOMNode {
  CATDeclareInterface;

 public:
  // The qualified name as written.
  virtual HRESULT GetName(CATUnicodeString& oName) = 0;
  virtual HRESULT GetValue(CATUnicodeString& oValue) = 0;
  // E_INVALIDARG for a value holding characters XML cannot carry.
  virtual HRESULT SetValue(const CATUnicodeString& iValue) = 0;
  // The element carrying the attribute; null once it was removed.
  virtual HRESULT GetOwnerElement(CATIDOMElement_var& oElement) = 0;
};

CATDeclareHandler(CATIDOMAttr, CATIDOMNode);

#endif
