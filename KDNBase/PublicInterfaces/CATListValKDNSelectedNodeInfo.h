#ifndef CATListValKDNSelectedNodeInfo_h
#define CATListValKDNSelectedNodeInfo_h
// Value list of selected-node records (CATListVal.h): each element is a copy
// of its own; Locate and RemoveValue compare records with operator==.

#include "CATListVal.h"
#include "KDNSelectedNodeInfo.h"

class CATListValKDNSelectedNodeInfo : public CATListVal<KDNSelectedNodeInfo> {
 public:
  using CATListVal<KDNSelectedNodeInfo>::CATListVal;
  CATListValKDNSelectedNodeInfo() = default;
  // The growth is not used.
  CATListValKDNSelectedNodeInfo(int iInitialAlloc, int)
      : CATListVal<KDNSelectedNodeInfo>(iInitialAlloc) {}
  CATListValKDNSelectedNodeInfo(const CATListVal<KDNSelectedNodeInfo>& iOther)
      : CATListVal<KDNSelectedNodeInfo>(iOther) {}
};

#endif
