#ifndef KDNUpdateTableCleaner_h
#define KDNUpdateTableCleaner_h
// A hash table of one call of the update manager, emptied with its values
// however the call ends.

#include "KDNErrorUtil.h"
#include "KDNHashTableUtil.h"

template <class Table>
class KDNUpdateTableCleaner {
 public:
  explicit KDNUpdateTableCleaner(Table* pTable) : m_pTable(pTable) {}
  ~KDNUpdateTableCleaner() { KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(m_pTable, TRUE)); }
  KDNUpdateTableCleaner(const KDNUpdateTableCleaner&) = delete;
  KDNUpdateTableCleaner& operator=(const KDNUpdateTableCleaner&) = delete;

 private:
  Table* m_pTable;
};

#endif
