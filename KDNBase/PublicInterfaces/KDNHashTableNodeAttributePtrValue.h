#ifndef KDNHashTableNodeAttributePtrValue_h
#define KDNHashTableNodeAttributePtrValue_h
// Hash-table value pointing to a node attribute; it destroys the attribute
// when it was given ownership of it.

#include "KDNHashTableValue.h"

class KDNNodeAttr;

class KDNHashTableNodeAttributePtrValue : public KDNHashTableValue {
 public:
  static const char* const TypeName;  // "KDNHashTableNodeAttributePtrValue"

  // iOwner set: the value destroys the attribute when it is destroyed.
  KDNHashTableNodeAttributePtrValue(const CATUnicodeString& iKey, KDNNodeAttr* iNodeAttr, unsigned char iOwner);
  ~KDNHashTableNodeAttributePtrValue() override;

  const KDNNodeAttr* GetPtr() const { return m_pNodeAttr; }

 private:
  KDNHashTableNodeAttributePtrValue(const KDNHashTableNodeAttributePtrValue&) = delete;
  KDNHashTableNodeAttributePtrValue& operator=(const KDNHashTableNodeAttributePtrValue&) = delete;

  KDNNodeAttr* m_pNodeAttr;
  unsigned char m_bOwner;
};

KDN_HTAB_DECLARE(KDNHashTableNodeAttributePtrValue)

#endif
