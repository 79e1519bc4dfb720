#ifndef CATListValKDNDesignTable_h
#define CATListValKDNDesignTable_h
// Value list of design tables (copies owned by the list). Searches use the
// design table's equality, so an empty object is never found; two lists are
// equal when they are the same list, or have the same size and equal design
// tables position by position.

#include "CATListVal.h"
#include "KDNDesignTable.h"

class CATListValKDNDesignTable : public CATListVal<KDNDesignTable> {
 public:
  using CATListVal<KDNDesignTable>::CATListVal;
  CATListValKDNDesignTable() = default;
  CATListValKDNDesignTable(const CATListVal<KDNDesignTable>& Other) : CATListVal<KDNDesignTable>(Other) {}
  int operator==(const CATListValKDNDesignTable& Other) const {
    return this == &Other ? 1 : CATListVal<KDNDesignTable>::operator==(Other);
  }
  int operator!=(const CATListValKDNDesignTable& Other) const { return !(*this == Other); }
};

#endif
