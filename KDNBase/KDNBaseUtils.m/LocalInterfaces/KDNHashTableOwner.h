#ifndef KDNHashTableOwner_h
#define KDNHashTableOwner_h
// Empties a call-local hash table, deleting its values, when the call ends
// on whatever path: KDNHashTableOwner Owner(&Table);

#include "KDNHashTableUtil.h"
#include "KDNHashTableValue.h"

class KDNHashTableOwner {
 public:
  explicit KDNHashTableOwner(CATHashTabKDNHashTableValue* pHt) : m_pHt(pHt) {}
  ~KDNHashTableOwner() { (void)KDNHashTableUtil::RemoveAll(m_pHt, TRUE); }
  KDNHashTableOwner(const KDNHashTableOwner&) = delete;
  KDNHashTableOwner& operator=(const KDNHashTableOwner&) = delete;

 private:
  CATHashTabKDNHashTableValue* m_pHt;
};

#endif
