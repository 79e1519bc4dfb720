#ifndef KDNHashTablePsnNodeForUpdateValue_h
#define KDNHashTablePsnNodeForUpdateValue_h
// Hash-table value holding its own copy of an update record.

#include "KDNHashTableValue.h"
#include "KDNPsnNodeForUpdate.h"

class KDNHashTablePsnNodeForUpdateValue : public KDNHashTableValue {
 public:
  static const char* const TypeName;  // "KDNHashTablePsnNodeForUpdateValue"

  KDNHashTablePsnNodeForUpdateValue(const CATUnicodeString& iKey, const KDNPsnNodeForUpdate& iNode);
  ~KDNHashTablePsnNodeForUpdateValue() override;

  // The stored copy, to read or change in place.
  KDNPsnNodeForUpdate& GetValue() { return m_Node; }
  const KDNPsnNodeForUpdate& GetValue() const { return m_Node; }

  // The record's detailed text. A null output fails with the assertion
  // "pusValue != NULL".
  HRESULT ValueToString(CATUnicodeString* pusValue) const override;

 private:
  KDNPsnNodeForUpdate m_Node;
};

KDN_HTAB_DECLARE(KDNHashTablePsnNodeForUpdateValue)

#endif
