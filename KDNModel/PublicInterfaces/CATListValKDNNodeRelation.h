#ifndef CATListValKDNNodeRelation_h
#define CATListValKDNNodeRelation_h
// Value list of KDNNodeRelation elements: an ordered, 1-based list owning a copy of
// each element (CATListVal.h); Locate, RemoveValue and the list comparison
// use the element's equality.

#include "CATListVal.h"
#include "KDNNodeRelation.h"

class CATListValKDNNodeRelation : public CATListVal<KDNNodeRelation> {
 public:
  using CATListVal<KDNNodeRelation>::CATListVal;
  CATListValKDNNodeRelation() = default;
  // Room for iInitialAlloc elements; the second size is accepted and ignored.
  CATListValKDNNodeRelation(int iInitialAlloc, int iIgnored) : CATListVal<KDNNodeRelation>(iInitialAlloc) {}
};

#endif
