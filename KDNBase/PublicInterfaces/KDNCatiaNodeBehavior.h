#ifndef KDNCatiaNodeBehavior_h
#define KDNCatiaNodeBehavior_h
// One node behaviour (element "catiaNodeBehavior"): the CATIA node type
// (required), an optional part-number prefix and the behaviour (required;
// "IgnoreNode" and "SkipNode" mean something to the product tree).

#include "CATIDOMElement.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNCatiaNodeBehavior : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNCatiaNodeBehavior();
  ~KDNCatiaNodeBehavior() override;

  // After Empty: "catiaNodeType" (not empty), "partNumberPrefix" (when
  // present), "behavior" (not empty).
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  void Empty() override;

  const CATUnicodeString& GetCatiaNodeType() const { return m_usCatiaNodeType; }
  const CATUnicodeString& GetPartNumberPrefix() const { return m_usPartNumberPrefix; }
  const CATUnicodeString& GetBehavior() const { return m_usBehavior; }

  // "catia node type:[T], part number prefix:[P], behavior:[B]".
  HRESULT ToString(CATUnicodeString* pusCatiaNodeBehavior) const;

 private:
  CATUnicodeString m_usCatiaNodeType;
  CATUnicodeString m_usPartNumberPrefix;
  CATUnicodeString m_usBehavior;
};

#endif
