#ifndef CATIDOMDocument_h
#define CATIDOMDocument_h
// A DOM document: the root of the tree and the factory of its nodes.
//
// The document owns its tree. It lives while a handle on it, on one of its
// nodes, or on a node list or attribute map taken from it exists.
// AppendChild on the document sets its document element (only one element
// child is allowed; comments and processing instructions may surround it).

#include "CATIDOMNode.h"

class CATIDOMElement_var;
class CATIDOMText_var;

extern const IID IID_CATIDOMDocument;

class CATIDOMDocument : public virtual CATIDOMNode {
  CATDeclareInterface;

 public:
  // The root element; a null handle for a document without one.
  virtual HRESULT GetDocumentElement(CATIDOMElement_var& oElement) = 0;
  // A new detached element. E_INVALIDARG for a name that is not an XML name.
  virtual HRESULT CreateElement(const CATUnicodeString& iTagName, CATIDOMElement_var& oElement) = 0;
  // A new detached text. E_INVALIDARG for characters XML cannot carry.
  virtual HRESULT CreateTextNode(const CATUnicodeString& iData, CATIDOMText_var& oText) = 0;
  // Every element of the document with that tag name, the root included, in
  // document order; "*" matches every tag.
  virtual HRESULT GetElementsByTagName(const CATUnicodeString& iName, CATIDOMNodeList_var& oList) = 0;
  // A detached copy, belonging to this document, of a node of any document
  // (as CloneNode).
  virtual HRESULT ImportNode(const CATIDOMNode_var& iNode, CATBoolean iDeep, CATIDOMNode_var& oImported) = 0;
};

CATDeclareHandler(CATIDOMDocument, CATIDOMNode);

#endif
