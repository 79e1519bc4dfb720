#ifndef CATXMLDOMImpl_h
#define CATXMLDOMImpl_h
// The DOM components over a libxml2 tree.
//
// One wrapper component per libxml2 node, created on first demand and found
// again through the node's _private pointer while it lives, so that a node
// asked twice is the same component. A wrapper holds a reference on its
// document's component; the document component owns the libxml2 tree and frees
// it when the last reference goes, which can only happen after every wrapper,
// node list and attribute map of the document is gone.
//
// The wrappers of a document live in blocks the document keeps: a wrapper
// that goes gives its room back to the document (its last act is to release
// the document), and the blocks go with the document. A session ends with
// thousands of wrappers going at once, and each one given back to the C
// library cost more than the rest of its end. The document's own component
// is the C library's.
//
// Detached nodes (created and not yet inserted, removed, removed attributes)
// are subtrees without a parent that the document keeps in a set. One is freed
// as soon as no wrapper lives on any node of it and no node list or attribute
// map of the document exists (those hold plain node pointers); the rest are
// freed with the document.

#include <libxml/tree.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CATIDOMAttr.h"
#include "CATIDOMCDATASection.h"
#include "CATIDOMComment.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIDOMNamedNodeMap.h"
#include "CATIDOMNodeList.h"
#include "CATMetaClass.h"

class CATXMLDOMDocument;

class CATXMLDOMNode : public virtual CATIDOMNode {
  CATDeclareClass;

 public:
  // iOwner: the document of the node; null for the document's own component.
  // A node's wrapper is made by its document's Wrap only, in the document's
  // room (new (document) ...), which takes the reference on the document that
  // the wrapper's end gives back.
  CATXMLDOMNode(xmlNodePtr iNode, CATXMLDOMDocument* iOwner);
  ~CATXMLDOMNode() override;
  CATXMLDOMNode(const CATXMLDOMNode&) = delete;
  CATXMLDOMNode& operator=(const CATXMLDOMNode&) = delete;

  // Answers the DOM interfaces of the node's kind without a registry look-up.
  HRESULT QueryInterface(const IID& iid, void** oppv) override;

  HRESULT GetNodeName(CATUnicodeString& oName) override;
  HRESULT GetNodeValue(CATUnicodeString& oValue) override;
  HRESULT SetNodeValue(const CATUnicodeString& iValue) override;
  HRESULT GetNodeType(unsigned short& oType) override;
  HRESULT GetParentNode(CATIDOMNode_var& oParent) override;
  HRESULT GetChildNodes(CATIDOMNodeList_var& oChildren) override;
  HRESULT GetFirstChild(CATIDOMNode_var& oChild) override;
  HRESULT GetLastChild(CATIDOMNode_var& oChild) override;
  HRESULT GetPreviousSibling(CATIDOMNode_var& oSibling) override;
  HRESULT GetNextSibling(CATIDOMNode_var& oSibling) override;
  HRESULT HasChildNodes(CATBoolean& oHasChildNodes) override;
  HRESULT GetFirstCharacterData(CATUnicodeString& oData, CATBoolean& oFound) override;
  HRESULT GetAttributes(CATIDOMNamedNodeMap_var& oAttributes) override;
  HRESULT HasAttributes(CATBoolean& oHasAttributes) override;
  HRESULT GetOwnerDocument(CATIDOMDocument_var& oDocument) override;
  HRESULT InsertBefore(const CATIDOMNode_var& iNewChild, const CATIDOMNode_var& iRefChild,
                       CATIDOMNode_var& oInserted) override;
  HRESULT ReplaceChild(const CATIDOMNode_var& iNewChild, const CATIDOMNode_var& iOldChild,
                       CATIDOMNode_var& oReplaced) override;
  HRESULT RemoveChild(const CATIDOMNode_var& iOldChild, CATIDOMNode_var& oRemoved) override;
  HRESULT AppendChild(const CATIDOMNode_var& iNewChild, CATIDOMNode_var& oAppended) override;
  HRESULT CloneNode(CATBoolean iDeep, CATIDOMNode_var& oClone) override;
  using CATIDOMNode::AppendChild;
  using CATIDOMNode::InsertBefore;
  using CATIDOMNode::RemoveChild;
  using CATIDOMNode::ReplaceChild;

  xmlNodePtr XmlNode() const { return _node; }
  // The document component (this one for a document).
  CATXMLDOMDocument* Document();

  // Our wrapper behind a handle; null for a null handle or a foreign object.
  static CATXMLDOMNode* From(CATIDOMNode* iNode);

  // The document's own component (from the C library), and a wrapper in the
  // room of its document; a wrapper's room goes back to its document, which
  // is then released.
  static void* operator new(std::size_t iSize);
  static void* operator new(std::size_t iSize, CATXMLDOMDocument* iOwner);
  static void operator delete(void* iObject, std::size_t iSize);
  static void operator delete(void* iObject, CATXMLDOMDocument* iOwner);

 protected:
  // The interface pointer for iid when this node answers it, else null.
  virtual void* CastTo(const IID& iid);

  xmlNodePtr _node;
  CATXMLDOMDocument* _owner;  // one reference; null for the document itself
};

class CATXMLDOMElement : public CATXMLDOMNode, public virtual CATIDOMElement {
  CATDeclareClass;

 public:
  CATXMLDOMElement(xmlNodePtr iNode, CATXMLDOMDocument* iOwner);
  ~CATXMLDOMElement() override;

  HRESULT GetTagName(CATUnicodeString& oTagName) override;
  HRESULT GetAttribute(const CATUnicodeString& iName, CATUnicodeString& oValue) override;
  HRESULT SetAttribute(const CATUnicodeString& iName, const CATUnicodeString& iValue) override;
  HRESULT RemoveAttribute(const CATUnicodeString& iName) override;
  HRESULT HasAttribute(const CATUnicodeString& iName, CATBoolean& oHasAttribute) override;
  HRESULT GetAttributeNode(const CATUnicodeString& iName, CATIDOMAttr_var& oAttribute) override;
  HRESULT GetElementsByTagName(const CATUnicodeString& iName, CATIDOMNodeList_var& oList) override;
  HRESULT GetChildElementsByTagName(const CATUnicodeString& iName, CATIDOMNodeList_var& oList) override;
  HRESULT AppendChildElementsByAttribute(const CATUnicodeString& iName, const CATUnicodeString& iAttrName,
                                         const CATUnicodeString& iAttrValue,
                                         CATListValCATBaseUnknown_var& ioElements) override;
  HRESULT ReadChildElementTexts(const CATUnicodeString& iName, const CATUnicodeString& iAttrName,
                                CATIDOMChildElementTexts& ioTexts) override;

 protected:
  void* CastTo(const IID& iid) override;
};

// Texts, CDATA sections and comments.
class CATXMLDOMCharacterData : public CATXMLDOMNode,
                               public virtual CATIDOMCDATASection,
                               public virtual CATIDOMComment {
  CATDeclareClass;

 public:
  CATXMLDOMCharacterData(xmlNodePtr iNode, CATXMLDOMDocument* iOwner);
  ~CATXMLDOMCharacterData() override;

  HRESULT SetNodeValue(const CATUnicodeString& iValue) override;
  HRESULT GetData(CATUnicodeString& oData) override;
  HRESULT SetData(const CATUnicodeString& iData) override;
  HRESULT GetLength(unsigned int& oLength) override;
  HRESULT AppendData(const CATUnicodeString& iData) override;

 protected:
  void* CastTo(const IID& iid) override;

 private:
  // Replaces the data, forgetting the room kept by AppendData.
  HRESULT Replace(const CATUnicodeString& iData);

  // Room kept at the end of the node's data by AppendData. Only this wrapper
  // changes the data of its node, and every replacement clears these, so
  // they describe the data exactly while _buffer is set (a new block at the
  // same address as a freed one is never taken for it).
  xmlChar* _buffer = nullptr;
  size_t _used = 0;
  size_t _capacity = 0;
};

class CATXMLDOMAttr : public CATXMLDOMNode, public virtual CATIDOMAttr {
  CATDeclareClass;

 public:
  CATXMLDOMAttr(xmlNodePtr iNode, CATXMLDOMDocument* iOwner);
  ~CATXMLDOMAttr() override;

  HRESULT GetName(CATUnicodeString& oName) override;
  HRESULT GetValue(CATUnicodeString& oValue) override;
  HRESULT SetValue(const CATUnicodeString& iValue) override;
  HRESULT GetOwnerElement(CATIDOMElement_var& oElement) override;

 protected:
  void* CastTo(const IID& iid) override;
};

class CATXMLDOMDocument : public CATXMLDOMNode, public virtual CATIDOMDocument {
  CATDeclareClass;

 public:
  // Takes over iDoc.
  explicit CATXMLDOMDocument(xmlDocPtr iDoc);
  ~CATXMLDOMDocument() override;

  HRESULT GetDocumentElement(CATIDOMElement_var& oElement) override;
  HRESULT CreateElement(const CATUnicodeString& iTagName, CATIDOMElement_var& oElement) override;
  HRESULT CreateTextNode(const CATUnicodeString& iData, CATIDOMText_var& oText) override;
  HRESULT GetElementsByTagName(const CATUnicodeString& iName, CATIDOMNodeList_var& oList) override;
  HRESULT ImportNode(const CATIDOMNode_var& iNode, CATBoolean iDeep, CATIDOMNode_var& oImported) override;

  xmlDocPtr XmlDoc() const { return reinterpret_cast<xmlDocPtr>(_node); }

  // The wrapper of a node of this document, found or made, with one new
  // reference for the caller.
  CATXMLDOMNode* Wrap(xmlNodePtr iNode);

  // The room of one wrapper and its return (see CATXMLDOMNode's operator
  // new).
  void* TakeWrapperRoom();
  void GiveBackWrapperRoom(void* iRoom);

  // Detached subtrees.
  void AddDetached(xmlNodePtr iRoot) { _detached.insert(iRoot); }
  bool IsDetachedRoot(xmlNodePtr iNode) const { return _detached.count(iNode) != 0; }
  void ForgetDetached(xmlNodePtr iRoot) {
    _detached.erase(iRoot);
    _deferred.erase(iRoot);
    _takenOut.erase(iRoot);
  }
  // A detached root just taken out of the tree as it was read: its blocks
  // are the tree's own.
  void NoteTakenOut(xmlNodePtr iRoot) {
    if (_asParsed) _takenOut.insert(iRoot);
  }
  // Called by a wrapper that goes away (its node's _private already cleared).
  void WrapperGone(xmlNodePtr iNode);
  // Node lists and attribute maps of this document.
  void SnapshotMade() { ++_snapshots; }
  void SnapshotGone();

  // The elements of the tree named iName ("*": all) in document order,
  // without iRoot when it is given (the root element: its search is that of
  // the whole tree but itself). A response is searched for several names
  // over its whole depth, so the tree's elements are indexed by name: the
  // first search of a tree as it was read walks it once and makes the index,
  // and every later search is answered from the index until the tree
  // changes; after a change the first search walks and the second makes the
  // index again.
  std::vector<xmlNodePtr> ElementsOfTree(const char* iName, xmlNodePtr iRoot);
  // Called before a node is put into or taken out of a tree of this
  // document: the index is dropped. iBlocksMayCome: the change may bring
  // blocks into the tree (a node put in), which is then Edited.
  void TreeChanged(bool iBlocksMayCome = true);
  // Called before libxml2 adds a block to the tree or takes one from it
  // (values, nodes put in; a copy taken from it): the tree is then freed
  // block by block (CATXMLCore::FreeDocument). A subtree merely taken out
  // of the tree takes no block from it: its blocks stay where they are.
  void Edited() { _asParsed = false; }

  // The qualified name of an element or attribute of this document. The
  // names of the document's dictionary are decoded once: their text is
  // shared by every string given out for them.
  CATUnicodeString NameOfNode(const xmlNs* iNs, const xmlChar* iName);
  // The text of an attribute's value (its UTF-8 bytes as the tree holds
  // them). The values of a document are mostly a few names given again and
  // again (of entries, of attributes, of types): a short one is decoded once
  // per document, and its text is shared by every string given out for the
  // same bytes.
  CATUnicodeString TextOfValue(const xmlChar* iValue);

 protected:
  void* CastTo(const IID& iid) override;

 private:
  void FreeIfUnused(xmlNodePtr iRoot);
  void BuildIndex();
  std::vector<xmlNodePtr> IndexedElements(const char* iName, xmlNodePtr iRoot) const;

  std::unordered_set<xmlNodePtr> _detached;
  // Subtrees taken out of the tree as it was read that nobody can reach any
  // more, left in the tree's pages: given back with them when the tree goes
  // whole, freed block by block before the tree otherwise. Freed one by one
  // earlier, their blocks would give no memory back (the pages are kept for
  // the tree until it goes).
  std::vector<xmlNodePtr> _abandoned;
  // The detached roots taken out of the tree as it was read (NoteTakenOut);
  // nodes made beside the tree are the C library's and never abandoned.
  std::unordered_set<xmlNodePtr> _takenOut;
  // The detached roots whose freeing waits for the last snapshot to go (the
  // others are freed when their last wrapper goes).
  std::unordered_set<xmlNodePtr> _deferred;
  // The wrappers' blocks, the rooms given back, and the rest of the newest
  // block.
  std::vector<void*> _wrapperBlocks;
  void* _freeRooms = nullptr;
  char* _blockNext = nullptr;
  char* _blockEnd = nullptr;
  int _snapshots = 0;
  bool _indexed = false;
  bool _asParsed = true;              // no block added to or taken from the tree
  bool _changed = false;              // since the document was read or made
  bool _searchedSinceChange = false;  // the tree, once since the last change
  std::unordered_map<std::string, std::vector<xmlNodePtr>> _byName;
  std::vector<xmlNodePtr> _allElements;
  // Names without a prefix that the document's dictionary holds (a name of
  // the dictionary stays where it is, and holds its text, while the
  // document lives), by their place.
  std::unordered_map<const xmlChar*, CATUnicodeString> _names;
  // The short values decoded so far (TextOfValue), found by their bytes
  // through a table of slots (a power of two, at least twice as many as
  // values; a slot holds the value's index + 1, 0 when empty); a document of
  // many different values keeps the first ones only.
  static constexpr size_t kMostSharedValueBytes = 64;
  static constexpr size_t kMostSharedValues = 4096;
  struct SharedValue {
    std::string bytes;
    size_t hash;
    CATUnicodeString text;
  };
  std::vector<SharedValue> _values;
  std::vector<unsigned int> _valueSlots;
};

// A snapshot of nodes (children, elements by tag, attributes).
class CATXMLDOMNodeList : public virtual CATIDOMNodeList, public virtual CATIDOMNamedNodeMap {
  CATDeclareClass;

 public:
  CATXMLDOMNodeList(CATXMLDOMDocument* iDocument, std::vector<xmlNodePtr>&& iNodes, bool iAttributes);
  ~CATXMLDOMNodeList() override;
  CATXMLDOMNodeList(const CATXMLDOMNodeList&) = delete;
  CATXMLDOMNodeList& operator=(const CATXMLDOMNodeList&) = delete;

  HRESULT QueryInterface(const IID& iid, void** oppv) override;

  HRESULT GetLength(unsigned int& oLength) override;
  HRESULT Item(unsigned int iIndex, CATIDOMNode_var& oNode) override;
  HRESULT GetNamedItem(const CATUnicodeString& iName, CATIDOMNode_var& oNode) override;
  HRESULT GetItemAttribute(unsigned int iIndex, const CATUnicodeString& iName, CATUnicodeString& oValue) override;
  HRESULT GetItemFirstCharacterData(unsigned int iIndex, CATUnicodeString& oData, CATBoolean& oFound) override;

 private:
  CATXMLDOMDocument* _document;  // one reference
  std::vector<xmlNodePtr> _nodes;
  bool _attributes;
};

#endif
