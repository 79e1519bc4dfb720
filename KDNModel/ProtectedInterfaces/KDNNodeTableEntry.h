#ifndef KDNNodeTableEntry_h
#define KDNNodeTableEntry_h
// An entry of a node container's table (a node under its key): from the
// nodes' pool, filed and removed with the node itself (a table of thousands
// of nodes emptied at the logout gives its entries back with the nodes'
// other pieces). Deleted through the table's value type as any entry.

#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNNodePool.h"

class KDNNodeTableEntry : public KDNHashTableCatBaseUnknownValue {
  KDN_NODE_POOL_OPERATORS

 public:
  KDNNodeTableEntry(const CATUnicodeString& iKey, const CATBaseUnknown_var& iValue)
      : KDNHashTableCatBaseUnknownValue(iKey, iValue) {}
  ~KDNNodeTableEntry() override = default;
};

#endif
