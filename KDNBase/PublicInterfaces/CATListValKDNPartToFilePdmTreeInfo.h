#ifndef CATListValKDNPartToFilePdmTreeInfo_h
#define CATListValKDNPartToFilePdmTreeInfo_h
// Value list of part-to-file groups (CATListVal.h): each element is a copy of
// its own; Locate finds a group by its tree name.

#include "CATListVal.h"
#include "KDNPartToFilePdmTreeInfo.h"

class CATListValKDNPartToFilePdmTreeInfo : public CATListVal<KDNPartToFilePdmTreeInfo> {
 public:
  using CATListVal<KDNPartToFilePdmTreeInfo>::CATListVal;
  CATListValKDNPartToFilePdmTreeInfo() = default;
  // The second number is not used.
  CATListValKDNPartToFilePdmTreeInfo(int iInitialAlloc, int)
      : CATListVal<KDNPartToFilePdmTreeInfo>(iInitialAlloc) {}
  CATListValKDNPartToFilePdmTreeInfo(const CATListVal<KDNPartToFilePdmTreeInfo>& iOther)
      : CATListVal<KDNPartToFilePdmTreeInfo>(iOther) {}
};

#endif
