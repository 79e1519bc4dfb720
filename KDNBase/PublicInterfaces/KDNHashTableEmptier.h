#ifndef KDNHashTableEmptier_h
#define KDNHashTableEmptier_h
// Empties a hash table of any kind, deleting its values, when the scope that
// holds the emptier ends: a table a function fills for its own use gives its
// values back on every way out. A failure of the emptying is forgotten.

#include "KDNErrorUtil.h"
#include "KDNHashTableUtil.h"

class KDNHashTableEmptier {
 public:
  explicit KDNHashTableEmptier(CATHashTabKDNHashTableValue& ioTable) : m_Table(ioTable) {}
  ~KDNHashTableEmptier() { KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(&m_Table, TRUE)); }
  KDNHashTableEmptier(const KDNHashTableEmptier&) = delete;
  KDNHashTableEmptier& operator=(const KDNHashTableEmptier&) = delete;

 private:
  CATHashTabKDNHashTableValue& m_Table;
};

#endif
