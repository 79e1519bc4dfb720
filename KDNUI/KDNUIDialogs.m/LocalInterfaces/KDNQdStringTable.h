#ifndef KDNQdStringTable_h
#define KDNQdStringTable_h
// A string hash table of the query dialog's operations whose entries go with
// it, on every way out.

#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"

class KDNQdStringTable {
 public:
  explicit KDNQdStringTable(int iSize)
      : m_Ht(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, iSize) {}
  ~KDNQdStringTable() { KDNHashTableUtil::RemoveAll(&m_Ht, TRUE); }
  KDNQdStringTable(const KDNQdStringTable&) = delete;
  KDNQdStringTable& operator=(const KDNQdStringTable&) = delete;
  CATHashTabKDNHashTableStringValue& Ht() { return m_Ht; }

 private:
  CATHashTabKDNHashTableStringValue m_Ht;
};

#endif
