#ifndef KDNSchemaElementBase_h
#define KDNSchemaElementBase_h
// The base of the schema's element classes: a name, an info text, and the
// element's reading from and writing to XML. The schema owns its elements;
// tables and lists elsewhere only point to them.

#include "CATIDOMElement.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATHashTabKDNHashTableStringValue;

class KDNSchemaElementBase {
 public:
  virtual ~KDNSchemaElementBase() = default;

  // Reads the element from its schema element (first calling Empty).
  virtual HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) = 0;
  // Back to the empty state.
  virtual void Empty() = 0;
  // The element's XML text. The base writes nothing and succeeds; element
  // classes with an XML form override it.
  virtual HRESULT ToXmlString(CATUnicodeString* pusXmlString) { return S_OK; }

  const CATUnicodeString& GetName() const { return m_usName; }
  const CATUnicodeString& GetInfoStr() const { return m_usInfo; }

  // The info text as a table: first "visible" and "title" are set to
  // "false"; a non-empty info text then replaces the whole table by its
  // pairs (entries separated by "|", name and value by "="). A malformed
  // entry is traced and ends the reading; the pairs before it stay and the
  // call succeeds. A null table fails ("pSchemaFormInfoHt != NULL").
  HRESULT GetInfoHt(CATHashTabKDNHashTableStringValue* pSchemaFormInfoHt) const;

  // The factory of the base: there is no object of the base alone.
  static KDNSchemaElementBase* CreateObject() { return nullptr; }

 protected:
  KDNSchemaElementBase() = default;
  KDNSchemaElementBase(const KDNSchemaElementBase&) = default;
  KDNSchemaElementBase& operator=(const KDNSchemaElementBase&) = default;

  CATUnicodeString m_usName;
  CATUnicodeString m_usInfo;
};

#endif
