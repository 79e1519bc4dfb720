#ifndef CATListValKDNLinkDocInfo_h
#define CATListValKDNLinkDocInfo_h
// Value list of linked-document records (CATListVal.h): each element is a
// copy of its own; Locate, RemoveValue, RemoveDuplicates and list equality
// compare records with KDNLinkDocInfo::operator==. Appending a list to itself
// doubles it once.
//
// The destructor and the assignment delete the records from the last
// position down to the first; the assignment then appends copies of the
// other list's records in order. Equality is the value list's own: lists of
// other sizes differ, else the records are compared position by position.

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

 private:
  // Deletes the records from the last position down to the first.
  void DeleteFromLast();
};

#endif
