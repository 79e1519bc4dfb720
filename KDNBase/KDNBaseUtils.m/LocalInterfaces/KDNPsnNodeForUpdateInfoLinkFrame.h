#ifndef KDNPsnNodeForUpdateInfoLinkFrame_h
#define KDNPsnNodeForUpdateInfoLinkFrame_h
// One document of the update collection's walk over linked documents: its
// links and the next one to look at.

#include "CATListOfCATUnicodeString.h"

class KDNPsnNodeForUpdateInfoLinkFrame {
 public:
  CATListValCATUnicodeString Types;
  CATListValCATUnicodeString Paths;
  int iNext = 1;
};

#endif
