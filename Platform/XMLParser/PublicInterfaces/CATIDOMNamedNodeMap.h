#ifndef CATIDOMNamedNodeMap_h
#define CATIDOMNamedNodeMap_h
// The attributes of an element, in document order.
//
// Like CATIDOMNodeList, a snapshot taken when the map was asked for. Indexes
// run from 0. Namespace declarations ("xmlns", "xmlns:p") are not listed.

#include "CATIDOMNode.h"

extern const IID IID_CATIDOMNamedNodeMap;

class CATIDOMNamedNodeMap : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT GetLength(unsigned int& oLength) = 0;
  // The attribute at iIndex; E_INVALIDARG (and a null handle) past the end.
  virtual HRESULT Item(unsigned int iIndex, CATIDOMNode_var& oNode) = 0;
  // The attribute of that qualified name; a null handle when there is none.
  virtual HRESULT GetNamedItem(const CATUnicodeString& iName, CATIDOMNode_var& oNode) = 0;
};

CATDeclareHandler(CATIDOMNamedNodeMap, CATBaseUnknown);

#endif
