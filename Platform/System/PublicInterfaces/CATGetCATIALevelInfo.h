#ifndef CATGetCATIALevelInfo_h
#define CATGetCATIALevelInfo_h
// The level of the running CATIA: version, release, service pack, hot fix and
// the build date of the installation.
//
// This stand-in answers one fixed level, V5 release 36 service pack 2 without
// hot fix, built "2025-11-03"; a test can make the call fail (E_FAIL, the
// record left as it was) or answer another level.

#include "CATUnicodeString.h"
#include "IUnknown.h"

struct CATCATIALevelInfo {
  int Version = 0;
  int Release = 0;
  int ServicePack = 0;
  int HotFix = 0;
  CATUnicodeString BuildDate;
};

HRESULT CATGetCATIALevelInfo(CATCATIALevelInfo* oLevel);

// Tests only: the level the call answers, or a failing call; reset gives the
// fixed level back.
void CATSetCATIALevelInfoForTests(const CATCATIALevelInfo& iLevel, bool bFail);
void CATResetCATIALevelInfoForTests();

#endif
