#ifndef CATListValKDNLinkDocInfo_h
#define CATListValKDNLinkDocInfo_h
// Value list of linked-document records (CATListVal.h): each element is a
// copy of its own; Locate, RemoveValue, RemoveDuplicates and list equality
// compare records with KDNLinkDocInfo::operator==. Appending a list to itself
// doubles it once.
//
// The list's own members work as the platform's value lists of a named
// record do: the destructor and the assignment delete the records from the
// last position down to the first, the assignment then appends copies of the
// other list's records in order; a list is equal to itself, lists of other
// sizes differ, else the records are compared position by position.

#include "CATListVal.h"
#include "KDNLinkDocInfo.h"

class CATListValKDNLinkDocInfo : public CATListVal<KDNLinkDocInfo> {
 public:
  using CATListVal<KDNLinkDocInfo>::CATListVal;
  CATListValKDNLinkDocInfo() = default;
  CATListValKDNLinkDocInfo(const CATListVal<KDNLinkDocInfo>& iOther) : CATListVal<KDNLinkDocInfo>(iOther) {}
  CATListValKDNLinkDocInfo(const CATListValKDNLinkDocInfo& iOther) : CATListVal<KDNLinkDocInfo>(iOther) {}
  ~CATListValKDNLinkDocInfo();
  CATListValKDNLinkDocInfo& operator=(const CATListValKDNLinkDocInfo& iOther);
  int operator==(const CATListValKDNLinkDocInfo& iOther) const;
  int operator!=(const CATListValKDNLinkDocInfo& iOther) const;

 private:
  // Deletes the records from the last position down to the first.
  void DeleteFromLast();
};

#endif
