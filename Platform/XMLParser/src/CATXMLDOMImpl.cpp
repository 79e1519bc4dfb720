// DOM components over libxml2 nodes (see CATXMLDOMImpl.h).

#include "CATXMLDOMImpl.h"

#include <libxml/dict.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "CATListValCATBaseUnknown_var.h"
#include "CATXMLCore.h"
#include "CATXMLDOMCounter.h"

CATImplementClass(CATXMLDOMNode, Implementation, CATBaseUnknown, CATNull);
CATImplementClass(CATXMLDOMElement, Implementation, CATXMLDOMNode, CATNull);
CATImplementClass(CATXMLDOMCharacterData, Implementation, CATXMLDOMNode, CATNull);
CATImplementClass(CATXMLDOMAttr, Implementation, CATXMLDOMNode, CATNull);
CATImplementClass(CATXMLDOMDocument, Implementation, CATXMLDOMNode, CATNull);
CATImplementClass(CATXMLDOMNodeList, Implementation, CATBaseUnknown, CATNull);

namespace {

// The test seam of CATXMLDOMCounter.h.
std::atomic<bool> g_domCounterOn{false};
std::atomic<unsigned long long> g_domCounterVisited{0};

inline void CountDomVisits(unsigned long long iCount) {
  if (g_domCounterOn.load(std::memory_order_relaxed)) g_domCounterVisited.fetch_add(iCount, std::memory_order_relaxed);
}
// The node a navigation call hands out, counted when there is one.
inline xmlNodePtr DomStep(xmlNodePtr iNode) {
  if (iNode) CountDomVisits(1);
  return iNode;
}

// The wrappers' rooms (see CATXMLDOMImpl.h).
namespace rooms {

// What lies in front of a wrapper or a document component: the document
// whose reference the wrapper holds (null for a document's component) and
// whether the room is one of the document's (else a block of the C library:
// a document's component, and every wrapper in builds with the address
// sanitizer, which must see each of them go).
struct RoomHeader {
  CATXMLDOMDocument* owner;
  bool inBlock;
};
constexpr size_t kRoomAlignment = 16;
constexpr size_t RoundUp(size_t iBytes) { return (iBytes + kRoomAlignment - 1) / kRoomAlignment * kRoomAlignment; }
constexpr size_t kHeaderBytes = RoundUp(sizeof(RoomHeader));
constexpr size_t kWrapperBytes = std::max({sizeof(CATXMLDOMNode), sizeof(CATXMLDOMElement),
                                           sizeof(CATXMLDOMCharacterData), sizeof(CATXMLDOMAttr)});
constexpr size_t kRoomBytes = kHeaderBytes + RoundUp(kWrapperBytes);
// A document's blocks double from the first size to the largest (a request's
// small answer takes one small block, a large one mostly large blocks).
constexpr size_t kFirstBlockRooms = 16;
constexpr size_t kLargestBlockRooms = 1024;

RoomHeader* HeaderOf(void* iObject) {
  return reinterpret_cast<RoomHeader*>(static_cast<char*>(iObject) - kHeaderBytes);
}
void* ObjectIn(void* iRoom, CATXMLDOMDocument* iOwner, bool bInBlock) {
  RoomHeader* pHeader = static_cast<RoomHeader*>(iRoom);
  pHeader->owner = iOwner;
  pHeader->inBlock = bInBlock;
  return static_cast<char*>(iRoom) + kHeaderBytes;
}
void* CLibraryRoom(size_t iSize) {
  void* pRoom = std::malloc(kHeaderBytes + iSize);
  if (!pRoom) throw std::bad_alloc();
  return pRoom;
}

}  // namespace rooms

const char* Str(const xmlChar* s) { return reinterpret_cast<const char*>(s); }
const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

CATUnicodeString FromXml(const xmlChar* s) { return s ? CATUnicodeString(Str(s)) : CATUnicodeString(); }

CATUnicodeString QualifiedName(const xmlNs* ns, const xmlChar* name) { return CATXMLCore::QualifiedName(ns, name); }

// The UTF-8 form of a name without touching the heap for short ASCII names
// (the usual case: names are looked up many times per response). A name
// holding U+0000 is no name: it becomes the empty text, which matches nothing.
std::string NameOf(const CATUnicodeString& iName) {
  const std::u16string& units = iName.GetUnits();
  for (char16_t c : units) {
    if (c == 0) return std::string();
    if (c >= 0x80) return iName.ConvertToStdString();
  }
  // ASCII throughout: narrowed in one go.
  std::string name(units.size(), '\0');
  for (size_t i = 0; i < units.size(); ++i) name[i] = static_cast<char>(units[i]);
  return name;
}

// A hash of a short text, word by word.
size_t HashOfBytes(std::string_view iBytes) {
  const char* p = iBytes.data();
  size_t n = iBytes.size();
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  for (; n >= 8; n -= 8, p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    h = (h ^ word) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  // The last bytes in pieces of four, two and one.
  std::uint64_t tail = 0;
  if (n >= 4) {
    std::uint32_t piece;
    std::memcpy(&piece, p, 4);
    tail = piece;
    p += 4;
    n -= 4;
  }
  if (n >= 2) {
    std::uint16_t piece;
    std::memcpy(&piece, p, 2);
    tail = (tail << 16) | piece;
    p += 2;
    n -= 2;
  }
  if (n) tail = (tail << 8) | static_cast<unsigned char>(*p);
  h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
  return static_cast<size_t>(h ^ (h >> 29));
}

bool QualifiedNameIs(const xmlNs* ns, const xmlChar* name, const char* q) {
  if (!name) return false;
  if (ns && ns->prefix) {
    size_t n = std::strlen(Str(ns->prefix));
    return std::strncmp(q, Str(ns->prefix), n) == 0 && q[n] == ':' && std::strcmp(q + n + 1, Str(name)) == 0;
  }
  return std::strcmp(q, Str(name)) == 0;
}

xmlAttrPtr FindAttribute(xmlNodePtr iElement, const char* q) {
  for (xmlAttrPtr a = iElement->properties; a; a = a->next)
    if (QualifiedNameIs(a->ns, a->name, q)) return a;
  return nullptr;
}

// Whether the ASCII units [iFrom, iTo) spell the UTF-8 text s exactly.
bool UnitsSpell(const char16_t* iFrom, const char16_t* iTo, const xmlChar* s) {
  for (; iFrom != iTo; ++iFrom, ++s)
    if (*s == 0 || static_cast<char16_t>(*s) != *iFrom) return false;
  return *s == 0;
}

// Whether the name is ASCII throughout and holds no U+0000: such a name is
// compared with the tree's names unit by unit, without its UTF-8 form.
bool IsPlainName(const std::u16string& iUnits) {
  for (char16_t c : iUnits)
    if (c == 0 || c >= 0x80) return false;
  return true;
}

bool QualifiedNameIsUnits(const xmlNs* ns, const xmlChar* name, const std::u16string& iUnits) {
  if (!name) return false;
  const char16_t* pFrom = iUnits.data();
  const char16_t* pEnd = pFrom + iUnits.size();
  if (ns && ns->prefix) {
    const char16_t* pColon = pFrom;
    for (const xmlChar* p = ns->prefix; *p; ++p, ++pColon)
      if (pColon == pEnd || static_cast<char16_t>(*p) != *pColon) return false;
    if (pColon == pEnd || *pColon != u':') return false;
    pFrom = pColon + 1;
  }
  return UnitsSpell(pFrom, pEnd, name);
}

// Whether iName may name a namespace declaration ("xmlns", "xmlns:p").
bool MaySpellDeclaration(const CATUnicodeString& iName) {
  const std::u16string& units = iName.GetUnits();
  return units.size() >= 5 && units.compare(0, 5, u"xmlns") == 0;
}

// The attribute named iName (its qualified name), if the element has one.
xmlAttrPtr FindAttribute(xmlNodePtr iElement, const CATUnicodeString& iName) {
  const std::u16string& units = iName.GetUnits();
  if (!IsPlainName(units)) return FindAttribute(iElement, NameOf(iName).c_str());
  for (xmlAttrPtr a = iElement->properties; a; a = a->next)
    if (QualifiedNameIsUnits(a->ns, a->name, units)) return a;
  return nullptr;
}

// A namespace declaration read as an attribute ("xmlns", "xmlns:p").
xmlNsPtr FindNamespaceDeclaration(xmlNodePtr iElement, const char* q) {
  const char* prefix = nullptr;
  if (std::strcmp(q, "xmlns") == 0)
    prefix = nullptr;
  else if (std::strncmp(q, "xmlns:", 6) == 0)
    prefix = q + 6;
  else
    return nullptr;
  for (xmlNsPtr ns = iElement->nsDef; ns; ns = ns->next) {
    if (!prefix && !ns->prefix) return ns;
    if (prefix && ns->prefix && std::strcmp(prefix, Str(ns->prefix)) == 0) return ns;
  }
  return nullptr;
}

CATUnicodeString AttributeValue(CATXMLDOMDocument* iDocument, xmlAttrPtr a) {
  xmlNodePtr c = a->children;
  if (!c) return CATUnicodeString();
  if (c->type == XML_TEXT_NODE && !c->next) return iDocument->TextOfValue(c->content);
  xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
  CATUnicodeString result = FromXml(value);
  xmlFree(value);
  return result;
}

// Replaces the value of an attribute by iValue, stored as given.
HRESULT StoreAttributeValue(xmlAttrPtr a, const CATUnicodeString& iValue) {
  if (!CATXMLCore::IsValidText(iValue)) return E_INVALIDARG;
  xmlNodePtr text = xmlNewDocText(a->doc, X(iValue.ConvertToChar()));
  if (!text) return E_OUTOFMEMORY;
  xmlNodePtr old = a->children;
  a->children = a->last = text;
  text->parent = reinterpret_cast<xmlNodePtr>(a);
  if (old) xmlFreeNodeList(old);
  return S_OK;
}

bool IsCharacterData(xmlElementType t) {
  return t == XML_TEXT_NODE || t == XML_CDATA_SECTION_NODE || t == XML_COMMENT_NODE;
}

bool CommentAllows(const std::string& iData) {
  return iData.find("--") == std::string::npos && (iData.empty() || iData.back() != '-');
}

HRESULT StoreCharacterData(xmlNodePtr n, const CATUnicodeString& iData) {
  if (!CATXMLCore::IsValidText(iData)) return E_INVALIDARG;
  const char* utf8 = iData.ConvertToChar();
  if (n->type == XML_COMMENT_NODE && !CommentAllows(utf8)) return E_INVALIDARG;
  if (n->type == XML_PI_NODE && std::strstr(utf8, "?>")) return E_INVALIDARG;
  xmlNodeSetContent(n, X(utf8));
  return S_OK;
}

// Node types as the DOM numbers them.
unsigned short DomType(xmlElementType t) {
  switch (t) {
    case XML_ELEMENT_NODE: return CATIDOMNode::ELEMENT_NODE;
    case XML_ATTRIBUTE_NODE: return CATIDOMNode::ATTRIBUTE_NODE;
    case XML_TEXT_NODE: return CATIDOMNode::TEXT_NODE;
    case XML_CDATA_SECTION_NODE: return CATIDOMNode::CDATA_SECTION_NODE;
    case XML_ENTITY_REF_NODE: return CATIDOMNode::ENTITY_REFERENCE_NODE;
    case XML_ENTITY_NODE:
    case XML_ENTITY_DECL: return CATIDOMNode::ENTITY_NODE;
    case XML_PI_NODE: return CATIDOMNode::PROCESSING_INSTRUCTION_NODE;
    case XML_COMMENT_NODE: return CATIDOMNode::COMMENT_NODE;
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE: return CATIDOMNode::DOCUMENT_NODE;
    case XML_DOCUMENT_TYPE_NODE:
    case XML_DTD_NODE: return CATIDOMNode::DOCUMENT_TYPE_NODE;
    case XML_DOCUMENT_FRAG_NODE: return CATIDOMNode::DOCUMENT_FRAGMENT_NODE;
    case XML_NOTATION_NODE: return CATIDOMNode::NOTATION_NODE;
    default: return 0;
  }
}

// Only elements and documents show children: the children libxml2 keeps under
// attributes and document types are not DOM children.
bool ShowsChildren(xmlNodePtr n) { return n->type == XML_ELEMENT_NODE || n->type == XML_DOCUMENT_NODE; }

bool IsDomInterface(const IID& iid) {
  return iid == IID_CATIDOMNode || iid == IID_CATIDOMElement || iid == IID_CATIDOMAttr ||
         iid == IID_CATIDOMCharacterData || iid == IID_CATIDOMText || iid == IID_CATIDOMCDATASection ||
         iid == IID_CATIDOMComment || iid == IID_CATIDOMDocument || iid == IID_CATIDOMNodeList ||
         iid == IID_CATIDOMNamedNodeMap;
}

// Puts the component of iNode (or null) into a handle of any DOM type.
template <class Handle>
void Put(Handle& oHandle, CATXMLDOMDocument* iDocument, xmlNodePtr iNode) {
  if (!iNode) {
    oHandle = nullptr;
    return;
  }
  CATXMLDOMNode* wrapper = iDocument->Wrap(iNode);
  oHandle = static_cast<CATBaseUnknown*>(wrapper);
  wrapper->Release();
}

void PutList(CATIDOMNodeList_var& oList, CATXMLDOMDocument* iDocument, std::vector<xmlNodePtr>&& iNodes) {
  CATXMLDOMNodeList* list = new CATXMLDOMNodeList(iDocument, std::move(iNodes), false);
  oList = static_cast<CATBaseUnknown*>(static_cast<CATIDOMNodeList*>(list));
  list->Release();
}

// Calls iElement(n) for every element below iFrom (not iFrom itself), in
// document order; counts every node passed.
template <class OnElement>
void WalkElements(xmlNodePtr iFrom, OnElement&& iElement) {
  xmlNodePtr n = iFrom->children;
  unsigned long long visited = 0;
  while (n) {
    ++visited;
    if (n->type == XML_ELEMENT_NODE) {
      // The walk is bound by memory latency on large documents: the next
      // sibling is fetched while the subtree is walked.
      if (n->next) __builtin_prefetch(n->next);
      iElement(n);
      if (n->children) {
        n = n->children;
        continue;
      }
    }
    while (n && !n->next) {
      n = n->parent;
      if (n == iFrom) n = nullptr;
    }
    if (n) n = n->next;
  }
  CountDomVisits(visited);
}

// Elements below iFrom (not iFrom itself) named q ("*": all), in document order.
std::vector<xmlNodePtr> ElementsByTagName(xmlNodePtr iFrom, const char* q) {
  std::vector<xmlNodePtr> found;
  const bool all = std::strcmp(q, "*") == 0;
  WalkElements(iFrom, [&](xmlNodePtr n) {
    if (all || QualifiedNameIs(n->ns, n->name, q)) found.push_back(n);
  });
  return found;
}

// Whether the element is its document's root element.
bool IsRootElement(xmlNodePtr iNode) {
  return iNode->parent && iNode->parent->type == XML_DOCUMENT_NODE &&
         iNode->parent == reinterpret_cast<xmlNodePtr>(iNode->doc);
}

// Whether iChild may be put under iParent (in place of iReplaced, if given).
HRESULT CheckInsertion(xmlNodePtr iParent, xmlNodePtr iChild, xmlNodePtr iReplaced) {
  if (!ShowsChildren(iParent)) return E_FAIL;
  switch (iChild->type) {
    case XML_ELEMENT_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: break;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
      if (iParent->type == XML_DOCUMENT_NODE) return E_FAIL;
      break;
    default: return E_FAIL;
  }
  for (xmlNodePtr p = iParent; p; p = p->parent)
    if (p == iChild) return E_FAIL;
  if (iParent->type == XML_DOCUMENT_NODE && iChild->type == XML_ELEMENT_NODE) {
    for (xmlNodePtr c = iParent->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE && c != iReplaced && c != iChild) return E_FAIL;
  }
  return S_OK;
}

void Link(xmlNodePtr iParent, xmlNodePtr iChild, xmlNodePtr iBefore) {
  iChild->parent = iParent;
  if (!iBefore) {
    iChild->prev = iParent->last;
    iChild->next = nullptr;
    if (iParent->last)
      iParent->last->next = iChild;
    else
      iParent->children = iChild;
    iParent->last = iChild;
  } else {
    iChild->next = iBefore;
    iChild->prev = iBefore->prev;
    if (iBefore->prev)
      iBefore->prev->next = iChild;
    else
      iParent->children = iChild;
    iBefore->prev = iChild;
  }
}

// Takes a node out of where it is (tree or detached subtree). References to
// namespace declarations of its former ancestors are moved onto the document,
// so that they stay valid whatever happens to those ancestors.
void TakeOut(CATXMLDOMDocument* iDocument, xmlNodePtr iNode) {
  if (iNode->parent)
    xmlDOMWrapRemoveNode(nullptr, iDocument->XmlDoc(), iNode, 0);
  else
    iDocument->ForgetDetached(iNode);
}

// After an insertion: namespace references that were moved onto the document
// are declared again where the node now is.
void Reconcile(CATXMLDOMDocument* iDocument, xmlNodePtr iNode) {
  if (iNode->type == XML_ELEMENT_NODE && iDocument->XmlDoc()->oldNs)
    xmlDOMWrapReconcileNamespaces(nullptr, iNode, 0);
}

void ClearPrivate(xmlNodePtr iRoot) {
  xmlNodePtr n = iRoot;
  while (n) {
    n->_private = nullptr;
    if (n->type == XML_ELEMENT_NODE) {
      for (xmlAttrPtr a = n->properties; a; a = a->next) a->_private = nullptr;
      if (n->children) {
        n = n->children;
        continue;
      }
    }
    while (n && n != iRoot && !n->next) n = n->parent;
    if (!n || n == iRoot) break;
    n = n->next;
  }
}

// A detached copy of iSource (a node of iSourceDocument) in iDocument's tree
// (see CloneNode).
HRESULT Copy(xmlNodePtr iSource, CATXMLDOMDocument* iSourceDocument, CATXMLDOMDocument* iDocument, CATBoolean iDeep,
             CATIDOMNode_var& oCopy) {
  int recursive = 1;
  switch (iSource->type) {
    case XML_ELEMENT_NODE: recursive = iDeep ? 1 : 2; break;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: break;
    default: return E_NOTIMPL;
  }
  // libxml2 may add to the source's tree while it copies (the declaration
  // of the xml prefix).
  iSourceDocument->Edited();
  xmlNodePtr copy = xmlDocCopyNode(iSource, iDocument->XmlDoc(), recursive);
  if (!copy) return E_OUTOFMEMORY;
  ClearPrivate(copy);
  iDocument->AddDetached(copy);
  Put(oCopy, iDocument, copy);
  return S_OK;
}

// The attribute of an element as GetAttribute reads it. The name is made
// into UTF-8 only when the element holds no attribute of that name (a
// namespace declaration may then answer).
void ReadAttribute(CATXMLDOMDocument* iDocument, xmlNodePtr iElement, const CATUnicodeString& iName,
                   CATUnicodeString& oValue) {
  if (xmlAttrPtr a = FindAttribute(iElement, iName))
    oValue = AttributeValue(iDocument, a);
  else if (xmlNsPtr ns = MaySpellDeclaration(iName) ? FindNamespaceDeclaration(iElement, NameOf(iName).c_str()) : nullptr)
    oValue = FromXml(ns->href);
  else
    oValue.Reset();
}

// Whether the element's attribute iName, as ReadAttribute reads it, is
// iValue. A value held as one text is compared in place while both are
// ASCII; anything else is compared as ReadAttribute reads it. iNameBytes:
// the UTF-8 form of a name that is not plain, else null (a plain name is
// compared unit by unit, as FindAttribute does).
bool AttributeIs(CATXMLDOMDocument* iDocument, xmlNodePtr iElement, const CATUnicodeString& iName,
                 const char* iNameBytes, const CATUnicodeString& iValue) {
  xmlAttrPtr a = nullptr;
  if (iNameBytes) {
    a = FindAttribute(iElement, iNameBytes);
  } else {
    const std::u16string& nameUnits = iName.GetUnits();
    for (a = iElement->properties; a; a = a->next)
      if (QualifiedNameIsUnits(a->ns, a->name, nameUnits)) break;
  }
  if (!a) {
    // No such attribute reads empty, unless a namespace declaration answers.
    if (!MaySpellDeclaration(iName)) return iValue.GetUnits().empty();
    CATUnicodeString value;
    ReadAttribute(iDocument, iElement, iName, value);
    return value == iValue;
  }
  const xmlNodePtr c = a->children;
  if (c && c->type == XML_TEXT_NODE && !c->next && c->content) {
    const std::u16string& units = iValue.GetUnits();
    const xmlChar* s = c->content;
    size_t i = 0;
    for (; i < units.size(); ++i, ++s) {
      if (*s == 0) return false;  // the value is shorter (it holds no U+0000)
      if (*s >= 0x80 || units[i] >= 0x80) break;
      if (static_cast<char16_t>(*s) != units[i]) return false;
    }
    if (i == units.size()) return *s == 0;
  }
  return AttributeValue(iDocument, a) == iValue;
}

// The first character data of a node as GetFirstCharacterData reads it,
// counting the children passed.
void ReadFirstCharacterData(xmlNodePtr iNode, CATUnicodeString& oData, CATBoolean& oFound) {
  oFound = FALSE;
  if (ShowsChildren(iNode)) {
    unsigned long long passed = 0;
    for (xmlNodePtr c = iNode->children; c; c = c->next) {
      ++passed;
      if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
        CountDomVisits(passed);
        oData = FromXml(c->content);
        oFound = TRUE;
        return;
      }
    }
    CountDomVisits(passed);
  }
  oData.Reset();
}

}  // namespace

// ---- CATXMLDOMNode ----------------------------------------------------------

CATXMLDOMNode::CATXMLDOMNode(xmlNodePtr iNode, CATXMLDOMDocument* iOwner) : _node(iNode), _owner(iOwner) {
  _node->_private = this;
  if (_owner) _owner->AddRef();
}

CATXMLDOMNode::~CATXMLDOMNode() {
  if (!_owner) return;  // the document's own component: its destructor frees the tree
  // A node has one wrapper at a time (Wrap), so the node's pointer is ours:
  // cleared without reading it first (at a session's end the nodes are no
  // longer in the processor's caches, and a store does not wait for memory).
  _node->_private = nullptr;
  CATXMLDOMDocument* owner = _owner;
  _owner = nullptr;
  owner->WrapperGone(_node);
  // The reference on the document goes with the room (operator delete).
}

void* CATXMLDOMNode::operator new(std::size_t iSize) { return rooms::ObjectIn(rooms::CLibraryRoom(iSize), nullptr, false); }

void* CATXMLDOMNode::operator new(std::size_t iSize, CATXMLDOMDocument* iOwner) {
  if (CATXMLCore::kAddressSanitizer || iSize > rooms::kWrapperBytes)
    return rooms::ObjectIn(rooms::CLibraryRoom(iSize), iOwner, false);
  return rooms::ObjectIn(iOwner->TakeWrapperRoom(), iOwner, true);
}

void CATXMLDOMNode::operator delete(void* iObject, std::size_t) {
  if (!iObject) return;
  rooms::RoomHeader* pHeader = rooms::HeaderOf(iObject);
  CATXMLDOMDocument* pOwner = pHeader->owner;
  if (pHeader->inBlock)
    pOwner->GiveBackWrapperRoom(pHeader);
  else
    std::free(pHeader);
  // Last: this may end the document, and its blocks with it.
  if (pOwner) pOwner->Release();
}

void CATXMLDOMNode::operator delete(void* iObject, CATXMLDOMDocument*) {
  // A constructor that failed: it took no reference.
  rooms::RoomHeader* pHeader = rooms::HeaderOf(iObject);
  if (pHeader->inBlock)
    pHeader->owner->GiveBackWrapperRoom(pHeader);
  else
    std::free(pHeader);
}

CATXMLDOMDocument* CATXMLDOMNode::Document() {
  return _owner ? _owner : static_cast<CATXMLDOMDocument*>(this);
}

CATXMLDOMNode* CATXMLDOMNode::From(CATIDOMNode* iNode) {
  if (!iNode) return nullptr;
  // The wrappers this file makes are told by their exact type and reached
  // from the whole object, without the search a cross cast through the
  // interfaces' virtual bases takes; any other kind is cast.
  const std::type_info& type = typeid(*iNode);
  void* whole = dynamic_cast<void*>(iNode);
  if (type == typeid(CATXMLDOMElement)) return static_cast<CATXMLDOMElement*>(whole);
  if (type == typeid(CATXMLDOMCharacterData)) return static_cast<CATXMLDOMCharacterData*>(whole);
  if (type == typeid(CATXMLDOMNode)) return static_cast<CATXMLDOMNode*>(whole);
  if (type == typeid(CATXMLDOMAttr)) return static_cast<CATXMLDOMAttr*>(whole);
  if (type == typeid(CATXMLDOMDocument)) return static_cast<CATXMLDOMDocument*>(whole);
  return dynamic_cast<CATXMLDOMNode*>(iNode);
}

HRESULT CATXMLDOMNode::QueryInterface(const IID& iid, void** oppv) {
  if (!oppv) return E_POINTER;
  if (void* p = CastTo(iid)) {
    AddRef();
    *oppv = p;
    return S_OK;
  }
  if (IsDomInterface(iid)) {
    *oppv = nullptr;
    return E_NOINTERFACE;
  }
  return CATBaseUnknown::QueryInterface(iid, oppv);
}

void* CATXMLDOMNode::CastTo(const IID& iid) {
  return iid == IID_CATIDOMNode ? static_cast<CATIDOMNode*>(this) : nullptr;
}

HRESULT CATXMLDOMNode::GetNodeName(CATUnicodeString& oName) {
  switch (_node->type) {
    case XML_ELEMENT_NODE: oName = Document()->NameOfNode(_node->ns, _node->name); break;
    case XML_ATTRIBUTE_NODE:
      oName = Document()->NameOfNode(reinterpret_cast<xmlAttrPtr>(_node)->ns, _node->name);
      break;
    case XML_TEXT_NODE: oName = "#text"; break;
    case XML_CDATA_SECTION_NODE: oName = "#cdata-section"; break;
    case XML_COMMENT_NODE: oName = "#comment"; break;
    case XML_DOCUMENT_NODE: oName = "#document"; break;
    default: oName = FromXml(_node->name); break;
  }
  return S_OK;
}

HRESULT CATXMLDOMNode::GetNodeValue(CATUnicodeString& oValue) {
  if (IsCharacterData(_node->type) || _node->type == XML_PI_NODE)
    oValue = FromXml(_node->content);
  else if (_node->type == XML_ATTRIBUTE_NODE)
    oValue = AttributeValue(Document(), reinterpret_cast<xmlAttrPtr>(_node));
  else
    oValue.Reset();
  return S_OK;
}

HRESULT CATXMLDOMNode::SetNodeValue(const CATUnicodeString& iValue) {
  if (IsCharacterData(_node->type) || _node->type == XML_PI_NODE || _node->type == XML_ATTRIBUTE_NODE)
    Document()->Edited();
  if (IsCharacterData(_node->type) || _node->type == XML_PI_NODE) return StoreCharacterData(_node, iValue);
  if (_node->type == XML_ATTRIBUTE_NODE) return StoreAttributeValue(reinterpret_cast<xmlAttrPtr>(_node), iValue);
  return S_OK;
}

HRESULT CATXMLDOMNode::GetNodeType(unsigned short& oType) {
  oType = DomType(_node->type);
  return S_OK;
}

HRESULT CATXMLDOMNode::GetParentNode(CATIDOMNode_var& oParent) {
  Put(oParent, Document(), DomStep(_node->type == XML_ATTRIBUTE_NODE ? nullptr : _node->parent));
  return S_OK;
}

HRESULT CATXMLDOMNode::GetChildNodes(CATIDOMNodeList_var& oChildren) {
  std::vector<xmlNodePtr> nodes;
  if (ShowsChildren(_node)) {
    size_t count = 0;
    for (xmlNodePtr c = _node->children; c; c = c->next) ++count;
    nodes.reserve(count);
    for (xmlNodePtr c = _node->children; c; c = c->next) nodes.push_back(c);
  }
  CountDomVisits(nodes.size());
  PutList(oChildren, Document(), std::move(nodes));
  return S_OK;
}

HRESULT CATXMLDOMNode::GetFirstChild(CATIDOMNode_var& oChild) {
  Put(oChild, Document(), DomStep(ShowsChildren(_node) ? _node->children : nullptr));
  return S_OK;
}

HRESULT CATXMLDOMNode::GetLastChild(CATIDOMNode_var& oChild) {
  Put(oChild, Document(), DomStep(ShowsChildren(_node) ? _node->last : nullptr));
  return S_OK;
}

HRESULT CATXMLDOMNode::GetPreviousSibling(CATIDOMNode_var& oSibling) {
  Put(oSibling, Document(), DomStep(_node->type == XML_ATTRIBUTE_NODE ? nullptr : _node->prev));
  return S_OK;
}

HRESULT CATXMLDOMNode::GetNextSibling(CATIDOMNode_var& oSibling) {
  Put(oSibling, Document(), DomStep(_node->type == XML_ATTRIBUTE_NODE ? nullptr : _node->next));
  return S_OK;
}

HRESULT CATXMLDOMNode::HasChildNodes(CATBoolean& oHasChildNodes) {
  oHasChildNodes = ShowsChildren(_node) && _node->children ? TRUE : FALSE;
  return S_OK;
}

HRESULT CATXMLDOMNode::GetFirstCharacterData(CATUnicodeString& oData, CATBoolean& oFound) {
  ReadFirstCharacterData(_node, oData, oFound);
  return S_OK;
}

HRESULT CATXMLDOMNode::GetAttributes(CATIDOMNamedNodeMap_var& oAttributes) {
  if (_node->type != XML_ELEMENT_NODE) {
    oAttributes = nullptr;
    return S_OK;
  }
  std::vector<xmlNodePtr> nodes;
  for (xmlAttrPtr a = _node->properties; a; a = a->next) nodes.push_back(reinterpret_cast<xmlNodePtr>(a));
  CATXMLDOMNodeList* map = new CATXMLDOMNodeList(Document(), std::move(nodes), true);
  oAttributes = static_cast<CATBaseUnknown*>(static_cast<CATIDOMNamedNodeMap*>(map));
  map->Release();
  return S_OK;
}

HRESULT CATXMLDOMNode::HasAttributes(CATBoolean& oHasAttributes) {
  oHasAttributes = _node->type == XML_ELEMENT_NODE && _node->properties ? TRUE : FALSE;
  return S_OK;
}

HRESULT CATXMLDOMNode::GetOwnerDocument(CATIDOMDocument_var& oDocument) {
  if (!_owner)
    oDocument = nullptr;
  else
    oDocument = static_cast<CATBaseUnknown*>(static_cast<CATIDOMDocument*>(_owner));
  return S_OK;
}

HRESULT CATXMLDOMNode::InsertBefore(const CATIDOMNode_var& iNewChild, const CATIDOMNode_var& iRefChild,
                                    CATIDOMNode_var& oInserted) {
  CATXMLDOMDocument* doc = Document();
  CATXMLDOMNode* child = From(iNewChild);
  if (!child || child->Document() != doc) return E_INVALIDARG;
  xmlNodePtr before = nullptr;
  if (CATIDOMNode* ref = iRefChild) {
    CATXMLDOMNode* refNode = From(ref);
    if (!refNode || refNode->Document() != doc || refNode->_node->type == XML_ATTRIBUTE_NODE ||
        refNode->_node->parent != _node)
      return E_INVALIDARG;
    before = refNode->_node;
  }
  xmlNodePtr n = child->_node;
  if (n != before) {
    HRESULT hr = CheckInsertion(_node, n, nullptr);
    if (FAILED(hr)) return hr;
    doc->TreeChanged();
    TakeOut(doc, n);
    Link(_node, n, before);
    Reconcile(doc, n);
  }
  oInserted = iNewChild;
  return S_OK;
}

HRESULT CATXMLDOMNode::AppendChild(const CATIDOMNode_var& iNewChild, CATIDOMNode_var& oAppended) {
  return InsertBefore(iNewChild, CATIDOMNode_var(), oAppended);
}

HRESULT CATXMLDOMNode::ReplaceChild(const CATIDOMNode_var& iNewChild, const CATIDOMNode_var& iOldChild,
                                    CATIDOMNode_var& oReplaced) {
  CATXMLDOMDocument* doc = Document();
  CATXMLDOMNode* child = From(iNewChild);
  CATXMLDOMNode* old = From(iOldChild);
  if (!child || !old || child->Document() != doc || old->Document() != doc) return E_INVALIDARG;
  xmlNodePtr o = old->_node;
  if (o->type == XML_ATTRIBUTE_NODE || o->parent != _node) return E_INVALIDARG;
  xmlNodePtr n = child->_node;
  if (n != o) {
    if (o->type == XML_DTD_NODE) return E_NOTIMPL;
    HRESULT hr = CheckInsertion(_node, n, o);
    if (FAILED(hr)) return hr;
    doc->TreeChanged();
    TakeOut(doc, n);
    Link(_node, n, o);
    xmlDOMWrapRemoveNode(nullptr, doc->XmlDoc(), o, 0);
    doc->AddDetached(o);
    Reconcile(doc, n);
  }
  oReplaced = iOldChild;
  return S_OK;
}

HRESULT CATXMLDOMNode::RemoveChild(const CATIDOMNode_var& iOldChild, CATIDOMNode_var& oRemoved) {
  CATXMLDOMDocument* doc = Document();
  CATXMLDOMNode* old = From(iOldChild);
  if (!old || old->Document() != doc) return E_INVALIDARG;
  xmlNodePtr o = old->_node;
  if (o->type == XML_ATTRIBUTE_NODE || o->parent != _node) return E_INVALIDARG;
  if (o->type == XML_DTD_NODE) return E_NOTIMPL;
  // Taken out, the subtree brings no block into the tree, unless libxml2
  // has to declare a namespace it uses on the document.
  doc->TreeChanged(false);
  xmlDocPtr x = doc->XmlDoc();
  const xmlNs* lastNs = x->oldNs;
  while (lastNs && lastNs->next) lastNs = lastNs->next;
  xmlDOMWrapRemoveNode(nullptr, x, o, 0);
  const xmlNs* lastNsNow = x->oldNs;
  while (lastNsNow && lastNsNow->next) lastNsNow = lastNsNow->next;
  if (lastNsNow != lastNs) doc->Edited();
  doc->AddDetached(o);
  doc->NoteTakenOut(o);
  oRemoved = iOldChild;
  return S_OK;
}

HRESULT CATXMLDOMNode::CloneNode(CATBoolean iDeep, CATIDOMNode_var& oClone) {
  return Copy(_node, Document(), Document(), iDeep, oClone);
}

// ---- CATXMLDOMElement -------------------------------------------------------

CATXMLDOMElement::CATXMLDOMElement(xmlNodePtr iNode, CATXMLDOMDocument* iOwner) : CATXMLDOMNode(iNode, iOwner) {}
CATXMLDOMElement::~CATXMLDOMElement() = default;

void* CATXMLDOMElement::CastTo(const IID& iid) {
  if (iid == IID_CATIDOMElement) return static_cast<CATIDOMElement*>(this);
  return CATXMLDOMNode::CastTo(iid);
}

HRESULT CATXMLDOMElement::GetTagName(CATUnicodeString& oTagName) {
  oTagName = Document()->NameOfNode(_node->ns, _node->name);
  return S_OK;
}

HRESULT CATXMLDOMElement::GetAttribute(const CATUnicodeString& iName, CATUnicodeString& oValue) {
  ReadAttribute(Document(), _node, iName, oValue);
  return S_OK;
}

HRESULT CATXMLDOMElement::SetAttribute(const CATUnicodeString& iName, const CATUnicodeString& iValue) {
  const std::string name = NameOf(iName);
  const char* q = name.c_str();
  if (!CATXMLCore::IsValidName(name) || !CATXMLCore::IsValidText(iValue)) return E_INVALIDARG;
  Document()->Edited();
  if (xmlAttrPtr a = FindAttribute(_node, q)) return StoreAttributeValue(a, iValue);
  // xmlSetProp stores the value as given (no entity parsing).
  return xmlSetProp(_node, X(q), X(iValue.ConvertToChar())) ? S_OK : E_OUTOFMEMORY;
}

HRESULT CATXMLDOMElement::RemoveAttribute(const CATUnicodeString& iName) {
  xmlAttrPtr a = FindAttribute(_node, NameOf(iName).c_str());
  if (!a) return S_OK;
  CATXMLDOMDocument* doc = Document();
  doc->Edited();
  xmlNodePtr n = reinterpret_cast<xmlNodePtr>(a);
  xmlDOMWrapRemoveNode(nullptr, doc->XmlDoc(), n, 0);
  doc->AddDetached(n);
  doc->WrapperGone(n);  // freed at once unless a handle or snapshot still sees it
  return S_OK;
}

HRESULT CATXMLDOMElement::HasAttribute(const CATUnicodeString& iName, CATBoolean& oHasAttribute) {
  const std::string name = NameOf(iName);
  const char* q = name.c_str();
  oHasAttribute = FindAttribute(_node, q) || FindNamespaceDeclaration(_node, q) ? TRUE : FALSE;
  return S_OK;
}

HRESULT CATXMLDOMElement::GetAttributeNode(const CATUnicodeString& iName, CATIDOMAttr_var& oAttribute) {
  Put(oAttribute, Document(), reinterpret_cast<xmlNodePtr>(FindAttribute(_node, NameOf(iName).c_str())));
  return S_OK;
}

HRESULT CATXMLDOMElement::GetElementsByTagName(const CATUnicodeString& iName, CATIDOMNodeList_var& oList) {
  const std::string name = NameOf(iName);
  CATXMLDOMDocument* doc = Document();
  // Below the root element lies every element of the document but the root.
  if (IsRootElement(_node)) {
    PutList(oList, doc, doc->ElementsOfTree(name.c_str(), _node));
    return S_OK;
  }
  PutList(oList, doc, ElementsByTagName(_node, name.c_str()));
  return S_OK;
}

HRESULT CATXMLDOMElement::GetChildElementsByTagName(const CATUnicodeString& iName, CATIDOMNodeList_var& oList) {
  CATXMLDOMDocument* doc = Document();
  const std::u16string& units = iName.GetUnits();
  // A plain name is compared with the tree's names unit by unit; any other
  // one with the decoded tag name.
  const bool plain = IsPlainName(units);
  std::vector<xmlNodePtr> nodes;
  size_t passed = 0;
  for (xmlNodePtr c = _node->children; c; c = c->next) {
    ++passed;
    if (c->type != XML_ELEMENT_NODE) continue;
    if (!(plain ? QualifiedNameIsUnits(c->ns, c->name, units) : doc->NameOfNode(c->ns, c->name) == iName)) continue;
    // Room for the entries an element mostly has, made once rather than grown.
    if (nodes.empty()) nodes.reserve(16);
    nodes.push_back(c);
  }
  CountDomVisits(passed);
  PutList(oList, doc, std::move(nodes));
  return S_OK;
}

HRESULT CATXMLDOMElement::AppendChildElementsByAttribute(const CATUnicodeString& iName,
                                                         const CATUnicodeString& iAttrName,
                                                         const CATUnicodeString& iAttrValue,
                                                         CATListValCATBaseUnknown_var& ioElements) {
  CATXMLDOMDocument* doc = Document();
  const std::u16string& units = iName.GetUnits();
  const bool plain = IsPlainName(units);
  const std::string attrBytes = IsPlainName(iAttrName.GetUnits()) ? std::string() : NameOf(iAttrName);
  const char* pAttrBytes = attrBytes.empty() ? nullptr : attrBytes.c_str();
  size_t passed = 0;
  for (xmlNodePtr c = _node->children; c; c = c->next) {
    ++passed;
    if (c->type != XML_ELEMENT_NODE) continue;
    if (!(plain ? QualifiedNameIsUnits(c->ns, c->name, units) : doc->NameOfNode(c->ns, c->name) == iName)) continue;
    if (!AttributeIs(doc, c, iAttrName, pAttrBytes, iAttrValue)) continue;
    CATXMLDOMNode* wrapper = doc->Wrap(c);
    ioElements.Append(CATBaseUnknown_var(static_cast<CATBaseUnknown*>(wrapper)));
    wrapper->Release();
  }
  CountDomVisits(passed);
  return S_OK;
}

HRESULT CATXMLDOMElement::ReadChildElementTexts(const CATUnicodeString& iName, const CATUnicodeString& iAttrName,
                                                CATIDOMChildElementTexts& ioTexts) {
  CATXMLDOMDocument* doc = Document();
  const std::u16string& units = iName.GetUnits();
  const bool plain = IsPlainName(units);
  const std::u16string& attrUnits = iAttrName.GetUnits();
  // The attribute found as FindAttribute finds it, a declaration read as
  // ReadAttribute reads one.
  const bool plainAttr = IsPlainName(attrUnits);
  const std::string attrBytes = plainAttr ? std::string() : NameOf(iAttrName);
  const std::string declaration = MaySpellDeclaration(iAttrName) ? NameOf(iAttrName) : std::string();
  unsigned long long passed = 0;
  HRESULT hr = S_OK;
  for (xmlNodePtr c = _node->children; c && SUCCEEDED(hr); c = c->next) {
    ++passed;
    if (c->type != XML_ELEMENT_NODE) continue;
    if (!(plain ? QualifiedNameIsUnits(c->ns, c->name, units) : doc->NameOfNode(c->ns, c->name) == iName)) continue;
    xmlAttrPtr a = nullptr;
    if (plainAttr) {
      for (a = c->properties; a; a = a->next)
        if (QualifiedNameIsUnits(a->ns, a->name, attrUnits)) break;
    } else {
      a = FindAttribute(c, attrBytes.c_str());
    }
    const xmlChar* attr = nullptr;
    xmlChar* composed = nullptr;
    if (a) {
      const xmlNodePtr value = a->children;
      if (value && value->type == XML_TEXT_NODE && !value->next)
        attr = value->content;
      else if (value)
        attr = composed = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
    } else if (!declaration.empty()) {
      if (xmlNsPtr ns = FindNamespaceDeclaration(c, declaration.c_str())) attr = ns->href;
    }
    // The first character data, as ReadFirstCharacterData reads it.
    const xmlChar* text = nullptr;
    bool found = false;
    for (xmlNodePtr t = c->children; t; t = t->next) {
      ++passed;
      if (t->type == XML_TEXT_NODE || t->type == XML_CDATA_SECTION_NODE) {
        text = t->content;
        found = true;
        break;
      }
    }
    const char* attrText = attr ? Str(attr) : "";
    const char* dataText = found ? (text ? Str(text) : "") : nullptr;
    hr = ioTexts.Take(attrText, std::strlen(attrText), dataText, dataText ? std::strlen(dataText) : 0);
    if (composed) xmlFree(composed);
  }
  CountDomVisits(passed);
  return hr;
}

// ---- CATXMLDOMCharacterData -------------------------------------------------

CATXMLDOMCharacterData::CATXMLDOMCharacterData(xmlNodePtr iNode, CATXMLDOMDocument* iOwner)
    : CATXMLDOMNode(iNode, iOwner) {}
CATXMLDOMCharacterData::~CATXMLDOMCharacterData() = default;

void* CATXMLDOMCharacterData::CastTo(const IID& iid) {
  if (iid == IID_CATIDOMCharacterData) return static_cast<CATIDOMCharacterData*>(this);
  switch (_node->type) {
    case XML_CDATA_SECTION_NODE:
      if (iid == IID_CATIDOMCDATASection) return static_cast<CATIDOMCDATASection*>(this);
      [[fallthrough]];
    case XML_TEXT_NODE:
      if (iid == IID_CATIDOMText) return static_cast<CATIDOMText*>(this);
      break;
    case XML_COMMENT_NODE:
      if (iid == IID_CATIDOMComment) return static_cast<CATIDOMComment*>(this);
      break;
    default: break;
  }
  return CATXMLDOMNode::CastTo(iid);
}

HRESULT CATXMLDOMCharacterData::GetData(CATUnicodeString& oData) {
  oData = FromXml(_node->content);
  return S_OK;
}

HRESULT CATXMLDOMCharacterData::SetData(const CATUnicodeString& iData) { return Replace(iData); }

HRESULT CATXMLDOMCharacterData::SetNodeValue(const CATUnicodeString& iValue) { return Replace(iValue); }

HRESULT CATXMLDOMCharacterData::Replace(const CATUnicodeString& iData) {
  Document()->Edited();
  HRESULT hr = StoreCharacterData(_node, iData);
  // Cleared whatever the outcome: a refused text leaves the data as it was,
  // and AppendData then measures it again.
  _buffer = nullptr;
  _used = _capacity = 0;
  return hr;
}

HRESULT CATXMLDOMCharacterData::GetLength(unsigned int& oLength) {
  unsigned int units = 0;
  if (const xmlChar* p = _node->content)
    for (; *p; ++p) {
      if ((*p & 0xC0) != 0x80) ++units;  // one unit per character...
      if (*p >= 0xF0) ++units;           // ...two outside the Basic Multilingual Plane
    }
  oLength = units;
  return S_OK;
}

HRESULT CATXMLDOMCharacterData::AppendData(const CATUnicodeString& iData) {
  if (!CATXMLCore::IsValidText(iData)) return E_INVALIDARG;
  const char* utf8 = iData.ConvertToChar();
  const size_t added = std::strlen(utf8);
  if (added == 0) return S_OK;
  Document()->Edited();
  xmlChar* content = _node->content;
  const bool known = _buffer && content == _buffer;
  const size_t used = known ? _used : content ? std::strlen(Str(content)) : 0;
  if (_node->type == XML_COMMENT_NODE) {
    // No "--" anywhere and no "-" at the end, across the join too.
    bool joinsDashes = used > 0 && content[used - 1] == '-' && utf8[0] == '-';
    if (joinsDashes || !CommentAllows(utf8)) return E_INVALIDARG;
  }
  if (known && used + added + 1 <= _capacity) {
    std::memcpy(content + used, utf8, added + 1);
    _used = used + added;
    return S_OK;
  }
  // Grow geometrically, so that repeated appends cost in proportion to what
  // is appended.
  size_t capacity = 2 * (used + added + 1);
  if (capacity < 64) capacity = 64;
  xmlChar* buffer = static_cast<xmlChar*>(xmlMalloc(capacity));
  if (!buffer) return E_OUTOFMEMORY;
  if (used) std::memcpy(buffer, content, used);
  std::memcpy(buffer + used, utf8, added + 1);
  xmlDictPtr dict = _node->doc ? _node->doc->dict : nullptr;
  const bool inNode = content == reinterpret_cast<xmlChar*>(&_node->properties);
  if (content && !inNode && !(dict && xmlDictOwns(dict, content))) xmlFree(content);
  if (inNode) {
    // A short text kept inside the node: those fields are free again.
    _node->properties = nullptr;
    _node->nsDef = nullptr;
  }
  _node->content = buffer;
  _buffer = buffer;
  _used = used + added;
  _capacity = capacity;
  return S_OK;
}

// ---- CATXMLDOMAttr ----------------------------------------------------------

CATXMLDOMAttr::CATXMLDOMAttr(xmlNodePtr iNode, CATXMLDOMDocument* iOwner) : CATXMLDOMNode(iNode, iOwner) {}
CATXMLDOMAttr::~CATXMLDOMAttr() = default;

void* CATXMLDOMAttr::CastTo(const IID& iid) {
  if (iid == IID_CATIDOMAttr) return static_cast<CATIDOMAttr*>(this);
  return CATXMLDOMNode::CastTo(iid);
}

HRESULT CATXMLDOMAttr::GetName(CATUnicodeString& oName) {
  oName = QualifiedName(reinterpret_cast<xmlAttrPtr>(_node)->ns, _node->name);
  return S_OK;
}

HRESULT CATXMLDOMAttr::GetValue(CATUnicodeString& oValue) {
  oValue = AttributeValue(Document(), reinterpret_cast<xmlAttrPtr>(_node));
  return S_OK;
}

HRESULT CATXMLDOMAttr::SetValue(const CATUnicodeString& iValue) {
  Document()->Edited();
  return StoreAttributeValue(reinterpret_cast<xmlAttrPtr>(_node), iValue);
}

HRESULT CATXMLDOMAttr::GetOwnerElement(CATIDOMElement_var& oElement) {
  Put(oElement, Document(), _node->parent);
  return S_OK;
}

// ---- CATXMLDOMDocument ------------------------------------------------------

CATXMLDOMDocument::CATXMLDOMDocument(xmlDocPtr iDoc)
    : CATXMLDOMNode(reinterpret_cast<xmlNodePtr>(iDoc), nullptr) {}

CATXMLDOMDocument::~CATXMLDOMDocument() {
  // Detached nodes use the document's dictionary: free them first.
  for (xmlNodePtr root : _detached) {
    if (root->type == XML_ATTRIBUTE_NODE)
      xmlFreeProp(reinterpret_cast<xmlAttrPtr>(root));
    else
      xmlFreeNode(root);
  }
  _detached.clear();
  xmlDocPtr doc = XmlDoc();
  // Subtrees left in the pages go with them; otherwise they are freed as
  // the tree is.
  if (!CATXMLCore::FreesWhole(doc, _asParsed))
    for (xmlNodePtr root : _abandoned) xmlFreeNode(root);
  _abandoned.clear();
  _takenOut.clear();
  doc->_private = nullptr;
  CATXMLCore::FreeDocument(doc, _asParsed);
  // Every wrapper is gone (each held a reference on this document).
  for (void* pBlock : _wrapperBlocks) std::free(pBlock);
}

void* CATXMLDOMDocument::TakeWrapperRoom() {
  if (void* pRoom = _freeRooms) {
    _freeRooms = *static_cast<void**>(pRoom);
    return pRoom;
  }
  if (_blockNext == _blockEnd) {
    const size_t Rooms = _wrapperBlocks.size() < 7 ? rooms::kFirstBlockRooms << _wrapperBlocks.size() : rooms::kLargestBlockRooms;
    _wrapperBlocks.reserve(_wrapperBlocks.size() + 1);
    char* pBlock = static_cast<char*>(std::malloc(Rooms * rooms::kRoomBytes));
    if (!pBlock) throw std::bad_alloc();
    _wrapperBlocks.push_back(pBlock);
    _blockNext = pBlock;
    _blockEnd = pBlock + Rooms * rooms::kRoomBytes;
  }
  void* pRoom = _blockNext;
  _blockNext += rooms::kRoomBytes;
  return pRoom;
}

void CATXMLDOMDocument::GiveBackWrapperRoom(void* iRoom) {
  *static_cast<void**>(iRoom) = _freeRooms;
  _freeRooms = iRoom;
}

void* CATXMLDOMDocument::CastTo(const IID& iid) {
  if (iid == IID_CATIDOMDocument) return static_cast<CATIDOMDocument*>(this);
  return CATXMLDOMNode::CastTo(iid);
}

CATXMLDOMNode* CATXMLDOMDocument::Wrap(xmlNodePtr iNode) {
  if (iNode->_private) {
    CATXMLDOMNode* existing = static_cast<CATXMLDOMNode*>(iNode->_private);
    existing->AddRef();
    return existing;
  }
  switch (iNode->type) {
    case XML_ELEMENT_NODE: return new (this) CATXMLDOMElement(iNode, this);
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE: return new (this) CATXMLDOMCharacterData(iNode, this);
    case XML_ATTRIBUTE_NODE: return new (this) CATXMLDOMAttr(iNode, this);
    default: return new (this) CATXMLDOMNode(iNode, this);
  }
}

CATUnicodeString CATXMLDOMDocument::NameOfNode(const xmlNs* iNs, const xmlChar* iName) {
  if (!iName || (iNs && iNs->prefix)) return QualifiedName(iNs, iName);
  auto found = _names.find(iName);
  if (found != _names.end()) return found->second;
  CATUnicodeString name = QualifiedName(iNs, iName);
  xmlDictPtr dict = XmlDoc()->dict;
  if (dict && xmlDictOwns(dict, iName) == 1) _names.emplace(iName, name);
  return name;
}

CATUnicodeString CATXMLDOMDocument::TextOfValue(const xmlChar* iValue) {
  if (!iValue || !*iValue) return CATUnicodeString();
  const std::string_view bytes(Str(iValue));
  if (bytes.size() > kMostSharedValueBytes) return CATUnicodeString(bytes.data(), bytes.size());
  const size_t hash = HashOfBytes(bytes);
  const size_t mask = _valueSlots.size() - 1;
  size_t slot = hash & mask;
  if (!_valueSlots.empty()) {
    for (; _valueSlots[slot] != 0; slot = (slot + 1) & mask) {
      const SharedValue& known = _values[_valueSlots[slot] - 1];
      if (known.hash == hash && known.bytes == bytes) return known.text;
    }
  }
  CATUnicodeString text(bytes.data(), bytes.size());
  if (_values.size() >= kMostSharedValues) return text;
  _values.push_back(SharedValue{std::string(bytes), hash, text});
  if (2 * _values.size() > _valueSlots.size()) {
    // Grown: every value finds its slot again.
    std::vector<unsigned int>(_valueSlots.empty() ? 64 : 2 * _valueSlots.size(), 0).swap(_valueSlots);
    const size_t grownMask = _valueSlots.size() - 1;
    for (size_t i = 0; i < _values.size(); ++i) {
      size_t place = _values[i].hash & grownMask;
      while (_valueSlots[place] != 0) place = (place + 1) & grownMask;
      _valueSlots[place] = static_cast<unsigned int>(i + 1);
    }
  } else {
    _valueSlots[slot] = static_cast<unsigned int>(_values.size());
  }
  return text;
}

void CATXMLDOMDocument::WrapperGone(xmlNodePtr iNode) {
  if (_detached.empty()) return;
  xmlNodePtr top = iNode;
  while (top->parent) top = top->parent;
  if (top != _node && _detached.count(top)) FreeIfUnused(top);
}

void CATXMLDOMDocument::SnapshotGone() {
  if (--_snapshots > 0 || _deferred.empty()) return;
  // Only the roots a snapshot kept from being freed are looked at again: a
  // root a wrapper keeps is looked at when that wrapper goes.
  std::vector<xmlNodePtr> roots(_deferred.begin(), _deferred.end());
  _deferred.clear();
  for (xmlNodePtr root : roots)
    if (_detached.count(root)) FreeIfUnused(root);
}

void CATXMLDOMDocument::FreeIfUnused(xmlNodePtr iRoot) {
  if (_snapshots > 0) {
    _deferred.insert(iRoot);
    return;
  }
  // Any wrapper on a node of the subtree (attributes included) keeps it.
  xmlNodePtr n = iRoot;
  while (n) {
    if (n->_private) return;
    if (n->type == XML_ELEMENT_NODE) {
      for (xmlAttrPtr a = n->properties; a; a = a->next)
        if (a->_private) return;
      if (n->children) {
        n = n->children;
        continue;
      }
    }
    while (n && n != iRoot && !n->next) n = n->parent;
    if (!n || n == iRoot) break;
    n = n->next;
  }
  _detached.erase(iRoot);
  _deferred.erase(iRoot);
  // Taken out of the tree as it was read: its blocks go with the pages.
  const bool takenOut = _takenOut.erase(iRoot) > 0;
  if (takenOut && CATXMLCore::FreesWhole(XmlDoc(), _asParsed)) {
    _abandoned.push_back(iRoot);
    return;
  }
  if (iRoot->type == XML_ATTRIBUTE_NODE)
    xmlFreeProp(reinterpret_cast<xmlAttrPtr>(iRoot));
  else
    xmlFreeNode(iRoot);
}

HRESULT CATXMLDOMDocument::GetDocumentElement(CATIDOMElement_var& oElement) {
  Put(oElement, this, xmlDocGetRootElement(XmlDoc()));
  return S_OK;
}

HRESULT CATXMLDOMDocument::CreateElement(const CATUnicodeString& iTagName, CATIDOMElement_var& oElement) {
  const std::string name = NameOf(iTagName);
  if (!CATXMLCore::IsValidName(name)) return E_INVALIDARG;
  xmlNodePtr n = xmlNewDocNode(XmlDoc(), nullptr, X(name.c_str()), nullptr);
  if (!n) return E_OUTOFMEMORY;
  AddDetached(n);
  Put(oElement, this, n);
  return S_OK;
}

HRESULT CATXMLDOMDocument::CreateTextNode(const CATUnicodeString& iData, CATIDOMText_var& oText) {
  if (!CATXMLCore::IsValidText(iData)) return E_INVALIDARG;
  xmlNodePtr n = xmlNewDocText(XmlDoc(), X(iData.ConvertToChar()));
  if (!n) return E_OUTOFMEMORY;
  AddDetached(n);
  Put(oText, this, n);
  return S_OK;
}

HRESULT CATXMLDOMDocument::GetElementsByTagName(const CATUnicodeString& iName, CATIDOMNodeList_var& oList) {
  PutList(oList, this, ElementsOfTree(NameOf(iName).c_str(), nullptr));
  return S_OK;
}

std::vector<xmlNodePtr> CATXMLDOMDocument::ElementsOfTree(const char* iName, xmlNodePtr iRoot) {
  if (!_indexed) {
    // A tree that has changed is walked at its first search after the
    // change, so that a tree searched between changes costs no more than
    // the walks; it is indexed at its second.
    if (_changed && !_searchedSinceChange) {
      _searchedSinceChange = true;
      return ElementsByTagName(iRoot ? iRoot : _node, iName);
    }
    // The walk that makes the index is what is counted.
    BuildIndex();
    return IndexedElements(iName, iRoot);
  }
  std::vector<xmlNodePtr> found = IndexedElements(iName, iRoot);
  CountDomVisits(found.size());
  return found;
}

std::vector<xmlNodePtr> CATXMLDOMDocument::IndexedElements(const char* iName, xmlNodePtr iRoot) const {
  const std::vector<xmlNodePtr>* pList = &_allElements;
  if (std::strcmp(iName, "*") != 0) {
    auto found = _byName.find(iName);
    if (found == _byName.end()) return std::vector<xmlNodePtr>();
    pList = &found->second;
  }
  // The root element comes first in document order.
  const size_t skip = iRoot && !pList->empty() && pList->front() == iRoot ? 1 : 0;
  return std::vector<xmlNodePtr>(pList->begin() + static_cast<std::ptrdiff_t>(skip), pList->end());
}

void CATXMLDOMDocument::BuildIndex() {
  _byName.clear();
  _allElements.clear();
  // Names come from the document's dictionary, so one name is mostly one
  // pointer: the list of an element is found by its name and prefix
  // pointers, and the qualified name is made once per spelling.
  using Spellings = std::vector<std::pair<const xmlChar*, std::vector<xmlNodePtr>*>>;
  std::unordered_map<const xmlChar*, Spellings> byPointer;
  const xmlChar* lastName = nullptr;
  const xmlChar* lastPrefix = nullptr;
  std::vector<xmlNodePtr>* lastList = nullptr;
  WalkElements(_node, [&](xmlNodePtr n) {
    _allElements.push_back(n);
    const xmlChar* prefix = n->ns ? n->ns->prefix : nullptr;
    if (!lastList || lastName != n->name || lastPrefix != prefix) {
      Spellings& spellings = byPointer[n->name];
      lastList = nullptr;
      for (const auto& known : spellings)
        if (known.first == prefix) lastList = known.second;
      if (!lastList) {
        // Lists of the name table keep their place when the table grows.
        lastList = &_byName[QualifiedName(n->ns, n->name).ConvertToStdString()];
        spellings.emplace_back(prefix, lastList);
      }
      lastName = n->name;
      lastPrefix = prefix;
    }
    lastList->push_back(n);
  });
  _indexed = true;
}

void CATXMLDOMDocument::TreeChanged(bool iBlocksMayCome) {
  if (iBlocksMayCome) Edited();
  _changed = true;
  _searchedSinceChange = false;
  if (!_indexed) return;
  _indexed = false;
  std::unordered_map<std::string, std::vector<xmlNodePtr>>().swap(_byName);
  std::vector<xmlNodePtr>().swap(_allElements);
}

HRESULT CATXMLDOMDocument::ImportNode(const CATIDOMNode_var& iNode, CATBoolean iDeep, CATIDOMNode_var& oImported) {
  CATXMLDOMNode* source = From(iNode);
  if (!source) return E_INVALIDARG;
  return Copy(source->XmlNode(), source->Document(), this, iDeep, oImported);
}

// ---- CATXMLDOMNodeList ------------------------------------------------------

CATXMLDOMNodeList::CATXMLDOMNodeList(CATXMLDOMDocument* iDocument, std::vector<xmlNodePtr>&& iNodes,
                                     bool iAttributes)
    : _document(iDocument), _nodes(std::move(iNodes)), _attributes(iAttributes) {
  _document->AddRef();
  _document->SnapshotMade();
}

CATXMLDOMNodeList::~CATXMLDOMNodeList() {
  // Our storage goes before the document may free its tree: freeing a large
  // block right after the many small ones of a tree is costly for the
  // allocator.
  std::vector<xmlNodePtr>().swap(_nodes);
  _document->SnapshotGone();
  _document->Release();
}

HRESULT CATXMLDOMNodeList::QueryInterface(const IID& iid, void** oppv) {
  if (!oppv) return E_POINTER;
  void* p = nullptr;
  if (iid == IID_CATIDOMNodeList && !_attributes) p = static_cast<CATIDOMNodeList*>(this);
  if (iid == IID_CATIDOMNamedNodeMap && _attributes) p = static_cast<CATIDOMNamedNodeMap*>(this);
  if (p) {
    AddRef();
    *oppv = p;
    return S_OK;
  }
  if (IsDomInterface(iid)) {
    *oppv = nullptr;
    return E_NOINTERFACE;
  }
  return CATBaseUnknown::QueryInterface(iid, oppv);
}

HRESULT CATXMLDOMNodeList::GetLength(unsigned int& oLength) {
  oLength = static_cast<unsigned int>(_nodes.size());
  return S_OK;
}

HRESULT CATXMLDOMNodeList::Item(unsigned int iIndex, CATIDOMNode_var& oNode) {
  if (iIndex >= _nodes.size()) {
    oNode = nullptr;
    return E_INVALIDARG;
  }
  Put(oNode, _document, _nodes[iIndex]);
  return S_OK;
}

HRESULT CATXMLDOMNodeList::GetNamedItem(const CATUnicodeString& iName, CATIDOMNode_var& oNode) {
  const std::string name = NameOf(iName);
  const char* q = name.c_str();
  for (xmlNodePtr n : _nodes) {
    const xmlNs* ns = n->type == XML_ATTRIBUTE_NODE ? reinterpret_cast<xmlAttrPtr>(n)->ns : n->ns;
    if (QualifiedNameIs(ns, n->name, q)) {
      Put(oNode, _document, n);
      return S_OK;
    }
  }
  oNode = nullptr;
  return S_OK;
}

HRESULT CATXMLDOMNodeList::GetItemAttribute(unsigned int iIndex, const CATUnicodeString& iName,
                                            CATUnicodeString& oValue) {
  if (iIndex >= _nodes.size()) {
    oValue.Reset();
    return E_INVALIDARG;
  }
  xmlNodePtr n = _nodes[iIndex];
  if (n->type != XML_ELEMENT_NODE) {
    oValue.Reset();
    return E_NOINTERFACE;
  }
  ReadAttribute(_document, n, iName, oValue);
  return S_OK;
}

HRESULT CATXMLDOMNodeList::GetItemFirstCharacterData(unsigned int iIndex, CATUnicodeString& oData,
                                                     CATBoolean& oFound) {
  if (iIndex >= _nodes.size()) {
    oData.Reset();
    oFound = FALSE;
    return E_INVALIDARG;
  }
  ReadFirstCharacterData(_nodes[iIndex], oData, oFound);
  return S_OK;
}

// ---- CATXMLDOMCounter -------------------------------------------------------

bool CATXMLDOMCounter::SetCounting(bool iOn) { return g_domCounterOn.exchange(iOn); }
void CATXMLDOMCounter::Reset() { g_domCounterVisited.store(0); }
unsigned long long CATXMLDOMCounter::NodesVisited() { return g_domCounterVisited.load(); }
