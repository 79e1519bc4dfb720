#ifndef CATIDOMNode_h
#define CATIDOMNode_h
// A node of a DOM document (the W3C DOM Core node, as components).
//
// Every node of a document is one component: asking the same node twice, by
// any road (child list, parent, element search, attribute map), yields the same
// component, so handles on it compare equal. The component answers the
// interfaces of its kind: CATIDOMNode always; CATIDOMElement, CATIDOMAttr,
// CATIDOMDocument, CATIDOMCharacterData with CATIDOMText (text),
// CATIDOMCDATASection (CDATA section, also a text) or CATIDOMComment (comment).
//
// Lifetime. A node handle keeps its whole document alive: a node stays usable
// after every document handle has been released. A node removed from its
// parent (RemoveChild, ReplaceChild) stays usable, detached, while a handle on
// it or on one of its descendants exists, and can be inserted again; it is
// freed after the last such handle goes. Nodes created by the document
// (CreateElement, CreateTextNode, CloneNode, ImportNode) are detached until
// inserted.
//
// Results. Every operation returns S_OK on success. Asking for something that
// does not exist is a success with a null handle (no parent, no first child, no
// attribute map on a text); a null output handle is never a failure by itself.
// Failures: E_INVALIDARG for an argument the DOM rejects (a null or foreign
// node, a node of another document, a name that is not an XML name, a text
// holding characters XML cannot carry, a node that is not a child of this one),
// E_FAIL for an insertion the tree does not allow (a node below itself, a
// second document element, a child under a text), E_NOTIMPL for an operation
// this DOM does not offer (cloning a document or an attribute).
//
// Node lists and attribute maps are snapshots taken when they are asked for:
// they do not follow later changes of the tree.
//
// Names are compared exactly, letter case included, as qualified names written
// in the document ("prefix:local"); there is no namespace-aware look-up.

#include "CATBaseUnknown.h"
#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

class CATIDOMNode_var;
class CATIDOMNodeList_var;
class CATIDOMNamedNodeMap_var;
class CATIDOMDocument_var;

extern const IID IID_CATIDOMNode;

class CATIDOMNode : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // Node types (GetNodeType).
  enum {
    ELEMENT_NODE = 1,
    ATTRIBUTE_NODE = 2,
    TEXT_NODE = 3,
    CDATA_SECTION_NODE = 4,
    ENTITY_REFERENCE_NODE = 5,
    ENTITY_NODE = 6,
    PROCESSING_INSTRUCTION_NODE = 7,
    COMMENT_NODE = 8,
    DOCUMENT_NODE = 9,
    DOCUMENT_TYPE_NODE = 10,
    DOCUMENT_FRAGMENT_NODE = 11,
    NOTATION_NODE = 12
  };

  // Tag name of an element, name of an attribute, target of a processing
  // instruction, "#text", "#cdata-section", "#comment", "#document".
  virtual HRESULT GetNodeName(CATUnicodeString& oName) = 0;
  // Data of a text, CDATA section or comment, value of an attribute, data of a
  // processing instruction; the empty text for the other kinds.
  virtual HRESULT GetNodeValue(CATUnicodeString& oValue) = 0;
  // Sets what GetNodeValue reads; no effect on elements and documents.
  virtual HRESULT SetNodeValue(const CATUnicodeString& iValue) = 0;
  virtual HRESULT GetNodeType(unsigned short& oType) = 0;

  // The parent (the document for the document element); null for a document,
  // an attribute and a detached node.
  virtual HRESULT GetParentNode(CATIDOMNode_var& oParent) = 0;
  // The direct children of every kind, in document order (whitespace text
  // included). Attributes and document types have none.
  virtual HRESULT GetChildNodes(CATIDOMNodeList_var& oChildren) = 0;
  virtual HRESULT GetFirstChild(CATIDOMNode_var& oChild) = 0;
  virtual HRESULT GetLastChild(CATIDOMNode_var& oChild) = 0;
  virtual HRESULT GetPreviousSibling(CATIDOMNode_var& oSibling) = 0;
  virtual HRESULT GetNextSibling(CATIDOMNode_var& oSibling) = 0;
  virtual HRESULT HasChildNodes(CATBoolean& oHasChildNodes) = 0;
  // The data of the first child that is a text or a CDATA section, as that
  // child's GetNodeValue gives it, read without a component for the child
  // (texts are read many times per document); oFound tells whether there is
  // such a child (oData is empty when there is none). The children passed
  // count as GetFirstChild and GetNextSibling steps would.
  virtual HRESULT GetFirstCharacterData(CATUnicodeString& oData, CATBoolean& oFound) = 0;
  // The attributes of an element, in document order; null for other kinds.
  virtual HRESULT GetAttributes(CATIDOMNamedNodeMap_var& oAttributes) = 0;
  virtual HRESULT HasAttributes(CATBoolean& oHasAttributes) = 0;
  // The document of the node; null for a document itself.
  virtual HRESULT GetOwnerDocument(CATIDOMDocument_var& oDocument) = 0;

  // Tree changes. The new child must belong to the same document (see
  // CATIDOMDocument::ImportNode); a child that is already in the tree is moved.
  // Adjacent texts are never merged.
  //
  // Inserts iNewChild before iRefChild (a child of this node), at the end when
  // iRefChild is null; oInserted is iNewChild.
  virtual HRESULT InsertBefore(const CATIDOMNode_var& iNewChild, const CATIDOMNode_var& iRefChild,
                               CATIDOMNode_var& oInserted) = 0;
  // Puts iNewChild where the child iOldChild is and detaches iOldChild;
  // oReplaced is iOldChild.
  virtual HRESULT ReplaceChild(const CATIDOMNode_var& iNewChild, const CATIDOMNode_var& iOldChild,
                               CATIDOMNode_var& oReplaced) = 0;
  // Detaches the child iOldChild; oRemoved is iOldChild.
  virtual HRESULT RemoveChild(const CATIDOMNode_var& iOldChild, CATIDOMNode_var& oRemoved) = 0;
  // Adds iNewChild after the last child; oAppended is iNewChild.
  virtual HRESULT AppendChild(const CATIDOMNode_var& iNewChild, CATIDOMNode_var& oAppended) = 0;

  // A detached copy in the same document: an element with its attributes
  // (and, when iDeep is set, its whole subtree), or a text, CDATA section,
  // comment or processing instruction.
  virtual HRESULT CloneNode(CATBoolean iDeep, CATIDOMNode_var& oClone) = 0;

  // The same operations for callers that do not need the node handed back.
  HRESULT InsertBefore(const CATIDOMNode_var& iNewChild, const CATIDOMNode_var& iRefChild);
  HRESULT ReplaceChild(const CATIDOMNode_var& iNewChild, const CATIDOMNode_var& iOldChild);
  HRESULT RemoveChild(const CATIDOMNode_var& iOldChild);
  HRESULT AppendChild(const CATIDOMNode_var& iNewChild);
};

CATDeclareHandler(CATIDOMNode, CATBaseUnknown);

inline HRESULT CATIDOMNode::InsertBefore(const CATIDOMNode_var& iNewChild, const CATIDOMNode_var& iRefChild) {
  CATIDOMNode_var inserted;
  return InsertBefore(iNewChild, iRefChild, inserted);
}
inline HRESULT CATIDOMNode::ReplaceChild(const CATIDOMNode_var& iNewChild, const CATIDOMNode_var& iOldChild) {
  CATIDOMNode_var replaced;
  return ReplaceChild(iNewChild, iOldChild, replaced);
}
inline HRESULT CATIDOMNode::RemoveChild(const CATIDOMNode_var& iOldChild) {
  CATIDOMNode_var removed;
  return RemoveChild(iOldChild, removed);
}
inline HRESULT CATIDOMNode::AppendChild(const CATIDOMNode_var& iNewChild) {
  CATIDOMNode_var appended;
  return AppendChild(iNewChild, appended);
}

#endif
