#ifndef KDNSchemaAttributeRep_h
#define KDNSchemaAttributeRep_h
// One entry of a node type's description (element "descAttribute"): the
// attribute whose value is shown ("/" marks a line break), optionally taken
// from an embedded object, or from the node's program-information entries.

#include "CATIDOMElement.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNSchemaAttributeRep : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNSchemaAttributeRep();
  ~KDNSchemaAttributeRep() override;

  // After Empty, reads "name" (required, not empty), "kdnInfoAttribute"
  // (exactly "true" sets the flag), "embeddedObjAttr" and "embeddedAttribute".
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  void Empty() override;

  const CATUnicodeString& GetEmbeddedObjAttr() const { return m_usEmbeddedObjAttr; }
  const CATUnicodeString& GetEmbeddedAttr() const { return m_usEmbeddedAttribute; }
  unsigned char IsKdnInfoAttribute() const { return m_bKdnInfoAttribute; }

 private:
  CATUnicodeString m_usEmbeddedObjAttr;
  CATUnicodeString m_usEmbeddedAttribute;
  unsigned char m_bKdnInfoAttribute;
};

#endif
