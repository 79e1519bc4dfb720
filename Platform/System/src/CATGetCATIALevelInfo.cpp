// The level of the running CATIA, as the stand-in installation has it.

#include "CATGetCATIALevelInfo.h"

namespace {

CATCATIALevelInfo InstalledLevel() {
  CATCATIALevelInfo Level;
  Level.Version = 5;
  Level.Release = 36;
  Level.ServicePack = 2;
  Level.HotFix = 0;
  Level.BuildDate = "2025-11-03";
  return Level;
}

struct LevelState {
  CATCATIALevelInfo Level = InstalledLevel();
  bool bFail = false;
};

LevelState& State() {
  static LevelState s_State;
  return s_State;
}

}  // namespace

HRESULT CATGetCATIALevelInfo(CATCATIALevelInfo* oLevel) {
  if (!oLevel || State().bFail) return E_FAIL;
  *oLevel = State().Level;
  return S_OK;
}

void CATSetCATIALevelInfoForTests(const CATCATIALevelInfo& iLevel, bool bFail) {
  State().Level = iLevel;
  State().bFail = bFail;
}

void CATResetCATIALevelInfoForTests() { State() = LevelState(); }
