#ifndef CATListValKDNNodeAttributeList_h
#define CATListValKDNNodeAttributeList_h
// Value list of KDNNodeAttributeList elements: an ordered, 1-based list owning a copy of
// each element (CATListVal.h); Locate, RemoveValue and the list comparison
// use the element's equality.

#include "CATListVal.h"
#include "KDNNodeAttributeList.h"

class CATListValKDNNodeAttributeList : public CATListVal<KDNNodeAttributeList> {
 public:
  using CATListVal<KDNNodeAttributeList>::CATListVal;
  CATListValKDNNodeAttributeList() = default;
  // Room for iInitialAlloc elements; the second size is accepted and ignored.
  CATListValKDNNodeAttributeList(int iInitialAlloc, int iIgnored) : CATListVal<KDNNodeAttributeList>(iInitialAlloc) {}
};

#endif
