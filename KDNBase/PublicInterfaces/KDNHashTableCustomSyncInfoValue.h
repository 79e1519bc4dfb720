#ifndef KDNHashTableCustomSyncInfoValue_h
#define KDNHashTableCustomSyncInfoValue_h
// Hash-table value holding its own copy of custom synchronisation data.

#include "KDNCustomSyncInfo.h"
#include "KDNHashTableValue.h"

class KDNHashTableCustomSyncInfoValue : public KDNHashTableValue {
 public:
  static const char* const TypeName;  // "KDNHashTableCustomSyncInfoValue"

  KDNHashTableCustomSyncInfoValue(const CATUnicodeString& iKey, const KDNCustomSyncInfo& iInfo);
  ~KDNHashTableCustomSyncInfoValue() override;

  // The stored copy, to read or change in place.
  KDNCustomSyncInfo& GetValue() { return m_Info; }
  const KDNCustomSyncInfo& GetValue() const { return m_Info; }

 private:
  KDNCustomSyncInfo m_Info;
};

KDN_HTAB_DECLARE(KDNHashTableCustomSyncInfoValue)

#endif
