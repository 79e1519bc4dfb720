#ifndef CATListValKDNNodeRelationList_h
#define CATListValKDNNodeRelationList_h
// Value list of KDNNodeRelationList elements: an ordered, 1-based list owning a copy of
// each element (CATListVal.h); Locate, RemoveValue and the list comparison
// use the element's equality.

#include "CATListVal.h"
#include "KDNNodeRelationList.h"

class CATListValKDNNodeRelationList : public CATListVal<KDNNodeRelationList> {
 public:
  using CATListVal<KDNNodeRelationList>::CATListVal;
  CATListValKDNNodeRelationList() = default;
  // Room for iInitialAlloc elements; the second size is accepted and ignored.
  CATListValKDNNodeRelationList(int iInitialAlloc, int iIgnored) : CATListVal<KDNNodeRelationList>(iInitialAlloc) {}
};

#endif
