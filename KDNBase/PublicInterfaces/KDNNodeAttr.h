#ifndef KDNNodeAttr_h
#define KDNNodeAttr_h
// Typed view on one attribute element "a" of a PDM node's XML.
//
// An attribute object holds a counted reference to its DOM element and reads
// every value from it and writes every change into it: the node's XML stays the
// only store. Copies view the same element. Destroying an attribute leaves the
// element in place.
//
// Kinds (KDNNodeAttrType), each a class of its own: KDNStringAttr,
// KDNSimpleListAttr, KDNNameValueListAttr, KDNTableAttr, KDNObjectAttr. The
// subclass constructor binds the attribute: it reads the element's "name" and
// sets the kind; when that fails the attribute stays invalid (kind 0) and every
// checked operation fails with the assertion error "m_bIsValid".
//
// Values. The DOM hands out text decoded once and escapes once when it writes,
// so every kind stores the value it is given as it is and reads it back as it
// was stored: a value set and read back through the same kind comes back
// unchanged, "&amp;" and "<" included. The list kinds drop control characters
// (line feeds and tabs too) from values and entry names before storing them.
//
// Results follow the internal-error convention (KDNErrorUtil.h).

#include "CATIDOMElement.h"
#include "CATListPtr.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

enum KDNNodeAttrType : int {
  KDN_NODE_ATTR_TYPE_UNDEFINED = 0,
  KDN_NODE_ATTR_TYPE_STRING = 1,
  KDN_NODE_ATTR_TYPE_SIMPLE_LIST = 2,
  KDN_NODE_ATTR_TYPE_NAME_VALUE_LIST = 3,
  KDN_NODE_ATTR_TYPE_TABLE = 4,
  KDN_NODE_ATTR_TYPE_OBJECT = 5
};

// How ToString joins list values; any other value acts as the default.
enum KDNToString : int {
  KDN_TO_STRING_DEFAULT = 0,       // one blank between values
  KDN_TO_STRING_NO_SEPARATOR = 1   // values joined as they are
};

class KDNNodeAttr {
 public:
  // Keeps a reference to the element; not valid, no name, kind 0.
  explicit KDNNodeAttr(const CATIDOMElement_var* pspIDOMElement);
  KDNNodeAttr(const KDNNodeAttr& iOther);
  KDNNodeAttr& operator=(const KDNNodeAttr& iOther);
  virtual ~KDNNodeAttr();

  // The value as one text; the base gives the empty text.
  virtual CATUnicodeString ToString(KDNToString iMode = KDN_TO_STRING_DEFAULT) const;
  virtual KDNNodeAttrType GetType() const;

  unsigned char IsValid() const { return m_bIsValid; }
  HRESULT GetName(CATUnicodeString* pusName) const;
  // The name itself (the empty text while the attribute is not valid).
  const CATUnicodeString& Name() const { return m_usName; }
  // The name's hash (the typed hash tables' key hash), computed once.
  const unsigned int& GetHashKey() const;
  // The viewed element itself (another reference, not a copy).
  HRESULT GetXmlElement(CATIDOMElement_var* pspIDOMElement) const;
  // The element and its subtree as XML text, with the declaration line
  // "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" in front when asked.
  HRESULT WriteXmlToString(CATUnicodeString* pusXmlString, unsigned char bWithDeclaration) const;

  // The viewed element, without a new reference (null when there is none).
  const CATIDOMElement* ViewedElement() const { return m_spIDOMElement; }

  // Two valid attributes of the same name are equal, whatever their kinds and
  // values; an invalid attribute equals none.
  int operator==(const KDNNodeAttr& iOther) const;
  int operator!=(const KDNNodeAttr& iOther) const;

  // Told of the element an attribute is about to write into, before every
  // change it makes there (one hook for the process; null: none). The PDM
  // node container uses it to take what it keeps of an element as the
  // server sent it before the client's first change.
  using BeforeWriteHook = void (*)(const CATIDOMElement_var& spIDOMElement);
  static void SetBeforeWriteHook(BeforeWriteHook pHook);
  // Calls the hook (when set) for a change the caller makes into the element
  // itself.
  static void NoteBeforeWriteInto(const CATIDOMElement_var& spIDOMElement);

 protected:
  // Reads the element's "name"; on success marks the attribute valid with the
  // given kind.
  void Bind(KDNNodeAttrType iType);
  // Calls the hook (when set) with the viewed element.
  void NoteBeforeWrite() const;
  static BeforeWriteHook s_pBeforeWriteHook;

  CATIDOMElement_var m_spIDOMElement;
  unsigned char m_bIsValid;
  CATUnicodeString m_usName;
  mutable unsigned char m_bHashKeyIsSet;
  mutable unsigned int m_uiHashKey;
  KDNNodeAttrType m_Type;
};

class CATListPtrKDNNodeAttr : public CATListPtr<KDNNodeAttr> {
 public:
  using CATRawColl<KDNNodeAttr*>::CATRawColl;
};

#endif
