#ifndef CATIDOMNodeList_h
#define CATIDOMNodeList_h
// An ordered list of nodes (child nodes, elements found by tag name).
//
// The list is a snapshot of the nodes at the time it was made; later tree
// changes do not alter it. It keeps its document alive, and a node it holds
// stays readable even after being removed from the tree. Indexes run from 0.

#include "CATIDOMNode.h"

extern const IID IID_CATIDOMNodeList;

class CATIDOMNodeList : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT GetLength(unsigned int& oLength) = 0;
  // The node at iIndex; E_INVALIDARG (and a null handle) past the end.
  virtual HRESULT Item(unsigned int iIndex, CATIDOMNode_var& oNode) = 0;
  // What the node at iIndex answers, read without a component for it (a
  // list of entries is read many times per document): the attribute of an
  // element as CATIDOMElement::GetAttribute gives it, and the first character
  // data as CATIDOMNode::GetFirstCharacterData gives it (and counts it).
  // E_INVALIDARG past the end; GetItemAttribute answers E_NOINTERFACE for a
  // node that is no element. The output is empty on a failure.
  virtual HRESULT GetItemAttribute(unsigned int iIndex, const CATUnicodeString& iName, CATUnicodeString& oValue) = 0;
  virtual HRESULT GetItemFirstCharacterData(unsigned int iIndex, CATUnicodeString& oData, CATBoolean& oFound) = 0;
};

CATDeclareHandler(CATIDOMNodeList, CATBaseUnknown);

#endif
