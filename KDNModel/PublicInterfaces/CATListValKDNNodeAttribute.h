#ifndef CATListValKDNNodeAttribute_h
#define CATListValKDNNodeAttribute_h
// Value list of KDNNodeAttribute elements: an ordered, 1-based list owning a copy of
// each element (CATListVal.h); Locate, RemoveValue and the list comparison
// use the element's equality.

#include "CATListVal.h"
#include "KDNNodeAttribute.h"

class CATListValKDNNodeAttribute : public CATListVal<KDNNodeAttribute> {
 public:
  using CATListVal<KDNNodeAttribute>::CATListVal;
  CATListValKDNNodeAttribute() = default;
  // Room for iInitialAlloc elements; the second size is accepted and ignored.
  CATListValKDNNodeAttribute(int iInitialAlloc, int iIgnored) : CATListVal<KDNNodeAttribute>(iInitialAlloc) {}
};

#endif
