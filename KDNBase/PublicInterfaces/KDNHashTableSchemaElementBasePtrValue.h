#ifndef KDNHashTableSchemaElementBasePtrValue_h
#define KDNHashTableSchemaElementBasePtrValue_h
// Hash-table value pointing to a schema element, which belongs to the schema:
// the value never destroys it.

#include "KDNHashTableValue.h"

class KDNSchemaElementBase;

class KDNHashTableSchemaElementBasePtrValue : public KDNHashTableValue {
 public:
  static const char* const TypeName;  // "KDNHashTableSchemaElementBasePtrValue"

  explicit KDNHashTableSchemaElementBasePtrValue(const CATUnicodeString& iKey);
  KDNHashTableSchemaElementBasePtrValue(const CATUnicodeString& iKey, KDNSchemaElementBase* iElement);
  ~KDNHashTableSchemaElementBasePtrValue() override;

  KDNSchemaElementBase* GetValue() const { return m_pElement; }
  void SetValue(KDNSchemaElementBase* iElement) { m_pElement = iElement; }

 private:
  KDNSchemaElementBase* m_pElement;
};

KDN_HTAB_DECLARE(KDNHashTableSchemaElementBasePtrValue)

#endif
