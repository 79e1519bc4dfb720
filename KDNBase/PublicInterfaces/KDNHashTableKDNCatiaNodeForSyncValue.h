#ifndef KDNHashTableKDNCatiaNodeForSyncValue_h
#define KDNHashTableKDNCatiaNodeForSyncValue_h
// Hash-table value referring to a synchronisation node, which it does not own.

#include "KDNHashTableValue.h"

class KDNCatiaNodeForSync;

class KDNHashTableKDNCatiaNodeForSyncValue : public KDNHashTableValue {
 public:
  static const char* const TypeName;  // "KDNHashTableKDNCatiaNodeForSyncValue"

  KDNHashTableKDNCatiaNodeForSyncValue(const CATUnicodeString& iKey, KDNCatiaNodeForSync& iNode);
  ~KDNHashTableKDNCatiaNodeForSyncValue() override;

  KDNCatiaNodeForSync& GetValue() const { return *m_pNode; }

 private:
  KDNCatiaNodeForSync* m_pNode;
};

KDN_HTAB_DECLARE(KDNHashTableKDNCatiaNodeForSyncValue)

#endif
