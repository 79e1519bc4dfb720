// The load-option modes of the user options: read once from the settings
// repository "KDNOptions" after the first login, answered to queries, set by
// the options' setting controller and handed on to the process state.

#include "CATSettingInfo.h"
#include "CATSettingRepository.h"
#include "CATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSessionDialog.h"
#include "KDNStringUtil.h"
#include "KDNSettingsUtil.h"

namespace {

struct Switch {
  const char* pcKey;
  unsigned char bDefault;
  HRESULT (*pSetProcessState)(const CATBoolean&);
  unsigned char bValue;
  bool bInitialized;
};

struct ModeState {
  KDNSessionDialog::LoadMode eLoadMode = KDNSessionDialog::BothLoadOptions;
  bool bLoadModeInitialized = false;
  Switch ShowCATDrawings{"UseShowCATDrawings", TRUE, &KDNGlobVarsUtil::SetShowCATDrawings, TRUE, false};
  Switch ShowLoadWithDrawing{"UseShowLoadWithDrawing", TRUE, &KDNGlobVarsUtil::SetShowLoadWithDrawing, TRUE, false};
  Switch ShowLoadWithLink{"UseShowLoadWithLink", TRUE, &KDNGlobVarsUtil::SetShowLoadWithLinks, TRUE, false};
  Switch ShowRelations{"UseShowRelations", FALSE, &KDNGlobVarsUtil::SetShowRelations, FALSE, false};
  Switch TakeOver{"UseTakeOverDialogSearchSettings", FALSE, &KDNGlobVarsUtil::SetTakeOverDialogSearchSettings, FALSE,
                  false};
  double dDmuClearance = 0.0;
  bool bDmuClearanceInitialized = false;
};
ModeState& Modes() {
  static ModeState s_State;
  return s_State;
}

CATSettingRepository* ModeRepository() { return KDNSettingsUtil::GetOptionsRepository(); }

// The stored int of the key, when it is present and read.
bool ReadModeInt(const char* pcKey, int* piValue) {
  CATSettingRepository* pRepository = ModeRepository();
  int iValue = 0;
  if (!pRepository || pRepository->IsPresent(pcKey, "int") <= 0 || pRepository->ReadSetting(pcKey, &iValue) != 1)
    return false;
  *piValue = iValue;
  return true;
}

// The mode and the three process flags that follow from it.
void StoreLoadMode(KDNSessionDialog::LoadMode eMode) {
  Modes().eLoadMode = eMode;
  KDNGlobVarsUtil::SetBothActivDeactivHideShowEnabled(eMode == KDNSessionDialog::BothLoadOptions ? TRUE : FALSE);
  KDNGlobVarsUtil::SetActivateDeactivateEnabled(eMode == KDNSessionDialog::ActivateDeactivate ? TRUE : FALSE);
  KDNGlobVarsUtil::SetHideShowEnabled(eMode == KDNSessionDialog::HideShow ? TRUE : FALSE);
}

void InitLoadMode() {
  ModeState& State = Modes();
  if (State.bLoadModeInitialized || !KDNGlobVarsUtil::GetLoginOk()) return;
  State.bLoadModeInitialized = true;
  StoreLoadMode(KDNSessionDialog::StoredLoadMode());
}

void StoreSwitch(Switch& s, unsigned char bOn) {
  s.bValue = bOn ? TRUE : FALSE;
  s.pSetProcessState(s.bValue);
}

void InitSwitch(Switch& s) {
  if (s.bInitialized || !KDNGlobVarsUtil::GetLoginOk()) return;
  int iValue = 0;
  const unsigned char bValue = ReadModeInt(s.pcKey, &iValue) && (iValue == 0 || iValue == 1)
                                   ? static_cast<unsigned char>(iValue)
                                   : s.bDefault;
  s.bInitialized = true;
  StoreSwitch(s, bValue);
}

unsigned char QuerySwitch(Switch& s) {
  InitSwitch(s);
  return s.bValue;
}

void SetSwitch(Switch& s, unsigned char bOn) {
  if (bOn) InitSwitch(s);
  StoreSwitch(s, bOn);
}

void InitDmuClearance() {
  ModeState& State = Modes();
  if (State.bDmuClearanceInitialized || !KDNGlobVarsUtil::GetLoginOk()) return;
  double dValue = 0.0;
  CATSettingRepository* pRepository = ModeRepository();
  CATUnicodeString usValue;
  if (pRepository && pRepository->IsPresent("DmuClearance", "CATUnicodeString") > 0 &&
      pRepository->ReadSetting("DmuClearance", usValue) == 1 && KDNStringUtil::ReadFiniteNumber(usValue, &dValue) != 1)
    dValue = 0.0;
  State.bDmuClearanceInitialized = true;
  State.dDmuClearance = dValue;
  KDNGlobVarsUtil::SetDmuClearance(dValue);
}

unsigned char QueryLoadMode(KDNSessionDialog::LoadMode eMode) {
  InitLoadMode();
  return Modes().eLoadMode == eMode ? TRUE : FALSE;
}

// Selecting a mode makes it the mode; deselecting one changes nothing.
void SetLoadMode(KDNSessionDialog::LoadMode eMode, unsigned char bOn) {
  if (!bOn) return;
  InitLoadMode();
  StoreLoadMode(eMode);
}

}  // namespace

namespace KDNSessionDialogModes {
void Reset() { Modes() = ModeState(); }
}  // namespace KDNSessionDialogModes

KDNSessionDialog::LoadMode KDNSessionDialog::DefaultLoadMode() {
  if (KDNGlobVarsUtil::GetBothActivDeactivHideShowRBVisible()) return BothLoadOptions;
  if (KDNGlobVarsUtil::GetActivateDeactivateRBVisible()) return ActivateDeactivate;
  if (KDNGlobVarsUtil::GetHideShowRBVisible()) return HideShow;
  if (KDNGlobVarsUtil::GetNonActivDeactivHideShowRBVisible()) return NoChangeLoad;
  return BothLoadOptions;
}

KDNSessionDialog::LoadMode KDNSessionDialog::StoredLoadMode() {
  // One the administrator locks on comes before the user's own, as the
  // options page shows it.
  CATSettingRepository* pRepository = ModeRepository();
  for (int iPass = 0; iPass < 2; iPass++)
    for (LoadMode e : {BothLoadOptions, ActivateDeactivate, HideShow, NoChangeLoad}) {
      const char* pcKey = LoadModeKey(e);
      CATSettingInfo Info;
      if (iPass == 0 && (!pRepository || pRepository->GetInfo(pcKey, &Info) != 0 || !Info.IsLocked())) continue;
      int iValue = 0;
      if (ReadModeInt(pcKey, &iValue) && iValue == 1) return e;
    }
  return DefaultLoadMode();
}

const char* KDNSessionDialog::LoadModeKey(LoadMode eMode) {
  switch (eMode) {
    case BothLoadOptions:
      return "UseBothLoadOptions";
    case ActivateDeactivate:
      return "UseActivateDeactivate";
    case HideShow:
      return "UseHideShow";
    case NoChangeLoad:
      return "UseNoChangeLoad";
  }
  return "";
}

unsigned char KDNSessionDialog::IsActivateDeactivateSelected() { return QueryLoadMode(ActivateDeactivate); }
unsigned char KDNSessionDialog::IsHideShowSelected() { return QueryLoadMode(HideShow); }
unsigned char KDNSessionDialog::IsBothLoadOptionsSelected() { return QueryLoadMode(BothLoadOptions); }
unsigned char KDNSessionDialog::IsNoChangeLoadSelected() { return QueryLoadMode(NoChangeLoad); }
unsigned char KDNSessionDialog::IsShowCATDrawingsSelected() { return QuerySwitch(Modes().ShowCATDrawings); }
unsigned char KDNSessionDialog::IsShowLoadWithDrawingSelected() { return QuerySwitch(Modes().ShowLoadWithDrawing); }
unsigned char KDNSessionDialog::IsShowLoadWithLinkSelected() { return QuerySwitch(Modes().ShowLoadWithLink); }
unsigned char KDNSessionDialog::IsShowRelationsSelected() { return QuerySwitch(Modes().ShowRelations); }
unsigned char KDNSessionDialog::IsTakeOverDialogSearchSettingsSelected() { return QuerySwitch(Modes().TakeOver); }

double KDNSessionDialog::GetDmuClearance() {
  InitDmuClearance();
  return Modes().dDmuClearance;
}

void KDNSessionDialog::SetActivateDeactivate(unsigned char bOn) { SetLoadMode(ActivateDeactivate, bOn); }
void KDNSessionDialog::SetHideShow(unsigned char bOn) { SetLoadMode(HideShow, bOn); }
void KDNSessionDialog::SetBothLoadOptions(unsigned char bOn) { SetLoadMode(BothLoadOptions, bOn); }
void KDNSessionDialog::SetNoChangeLoad(unsigned char bOn) { SetLoadMode(NoChangeLoad, bOn); }
void KDNSessionDialog::SetShowCATDrawings(unsigned char bOn) { SetSwitch(Modes().ShowCATDrawings, bOn); }
void KDNSessionDialog::SetShowLoadWithDrawing(unsigned char bOn) { SetSwitch(Modes().ShowLoadWithDrawing, bOn); }
void KDNSessionDialog::SetShowLoadWithLink(unsigned char bOn) { SetSwitch(Modes().ShowLoadWithLink, bOn); }
void KDNSessionDialog::SetShowRelations(int iOn) { SetSwitch(Modes().ShowRelations, iOn == 1 ? TRUE : FALSE); }
void KDNSessionDialog::SetTakeOverDialogSearchSettings(int iOn) {
  SetSwitch(Modes().TakeOver, iOn == 1 ? TRUE : FALSE);
}

void KDNSessionDialog::SetDmuClearance(double dClearance) {
  if (dClearance > 0.0) {
    InitDmuClearance();
  } else {
    dClearance = 0.0;
  }
  Modes().dDmuClearance = dClearance;
  KDNGlobVarsUtil::SetDmuClearance(dClearance);
}
