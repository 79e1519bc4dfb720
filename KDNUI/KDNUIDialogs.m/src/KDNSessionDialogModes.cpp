// The load-option modes of the user options: read once from the settings
// repository "KDNOptions" after the first login, answered to queries, set by
// the options' setting controller and handed on to the process state.

#include "CATSettingInfo.h"
#include "CATSettingRepository.h"
#include "CATUnicodeString.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSessionDialog.h"
#include "KDNStringUtil.h"
#include "KDNSettingsUtil.h"

// The modes, FALSE (0.0) and unread when the library is loaded.
CATBoolean KDNSessionDialog::s_bActivateDeactivateMode = FALSE;
CATBoolean KDNSessionDialog::s_bActivateDeactivateModeInitialized = FALSE;
CATBoolean KDNSessionDialog::s_bHideShowMode = FALSE;
CATBoolean KDNSessionDialog::s_bHideShowModeInitialized = FALSE;
CATBoolean KDNSessionDialog::s_bBothLoadOptionsMode = FALSE;
CATBoolean KDNSessionDialog::s_bBothLoadOptionsModeInitialized = FALSE;
CATBoolean KDNSessionDialog::s_bNoChangeLoadMode = FALSE;
CATBoolean KDNSessionDialog::s_bNoChangeLoadModeInitialized = FALSE;
CATBoolean KDNSessionDialog::s_bShowCATDrawingsMode = FALSE;
CATBoolean KDNSessionDialog::s_bShowCATDrawingsModeInitialized = FALSE;
CATBoolean KDNSessionDialog::s_bShowLoadWithDrawingMode = FALSE;
CATBoolean KDNSessionDialog::s_bShowLoadWithDrawingModeInitialized = FALSE;
CATBoolean KDNSessionDialog::s_bShowLoadWithLinkMode = FALSE;
CATBoolean KDNSessionDialog::s_bShowLoadWithLinkModeInitialized = FALSE;
CATBoolean KDNSessionDialog::s_bShowRelationsMode = FALSE;
CATBoolean KDNSessionDialog::s_bShowRelationsModeInitialized = FALSE;
CATBoolean KDNSessionDialog::s_bTakeOverDialogSearchSettingsMode = FALSE;
CATBoolean KDNSessionDialog::s_bTakeOverDialogSearchSettingsModeInitialized = FALSE;
double KDNSessionDialog::s_dDmuClearanceMode = 0.0;
CATBoolean KDNSessionDialog::s_bDmuClearanceModeInitialized = FALSE;

namespace {

CATSettingRepository* ModeRepository() { return KDNSettingsUtil::GetOptionsRepository(); }

// Whether the mode is to be read now: not yet read and logged in. Without
// the repository the mode cannot be read at all.
HRESULT ModeToBeRead(CATBoolean bInitialized, bool* pbRead) {
  *pbRead = false;
  if (bInitialized || !KDNGlobVarsUtil::GetLoginOk()) return S_OK;
  if (!ModeRepository()) return KDNErrorUtil::AssertionFailedReturn("s_pSettingRep != NULL", __FILE__, __LINE__);
  *pbRead = true;
  return S_OK;
}

// The stored int of the key, when it is present and read.
bool ReadModeInt(const char* pcKey, int* piValue) {
  CATSettingRepository* pRepository = ModeRepository();
  int iValue = 0;
  if (!pRepository || pRepository->IsPresent(pcKey, "int") <= 0 || pRepository->ReadSetting(pcKey, &iValue) != 1)
    return false;
  *piValue = iValue;
  return true;
}

// A failed initialiser: its error (or an internal one naming the call)
// raised and shown with the standard report of a caught error.
void ReportFailedMode(HRESULT hr, const char* pcCall) {
  CATTry { KDN_CHECK_HR_THROW(hr, pcCall); }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
    CATError::CATCleanLastError();
  }
  CATEndTry;
}

// A switch's initialiser: 0 or 1 as stored, the default otherwise.
HRESULT InitSwitch(const char* pcKey, CATBoolean bDefault, CATBoolean& bInitialized, void (*pStore)(CATBoolean)) {
  bool bRead = false;
  const HRESULT hr = ModeToBeRead(bInitialized, &bRead);
  if (FAILED(hr) || !bRead) return hr;
  int iValue = 0;
  const CATBoolean bValue =
      ReadModeInt(pcKey, &iValue) && (iValue == 0 || iValue == 1) ? static_cast<CATBoolean>(iValue) : bDefault;
  pStore(bValue);
  bInitialized = TRUE;
  return S_OK;
}

// A query: the initialiser first, its failure reported; the value whatever
// happened.
CATBoolean QueryMode(HRESULT (*pInit)(), const char* pcCall, const CATBoolean& bValue) {
  const HRESULT hr = pInit();
  if (FAILED(hr)) ReportFailedMode(hr, pcCall);
  return bValue;
}

// A public setter: selecting initialises first (a failure is reported and
// changes nothing); deselecting stores FALSE unread.
void SetMode(CATBoolean bOn, HRESULT (*pInit)(), const char* pcCall, void (*pStore)(CATBoolean)) {
  if (bOn) {
    const HRESULT hr = pInit();
    if (FAILED(hr)) {
      ReportFailedMode(hr, pcCall);
      return;
    }
    pStore(TRUE);
    return;
  }
  pStore(FALSE);
}

}  // namespace

namespace KDNSessionDialogModes {
void Reset() {
  KDNSessionDialog::s_bActivateDeactivateMode = KDNSessionDialog::s_bActivateDeactivateModeInitialized = FALSE;
  KDNSessionDialog::s_bHideShowMode = KDNSessionDialog::s_bHideShowModeInitialized = FALSE;
  KDNSessionDialog::s_bBothLoadOptionsMode = KDNSessionDialog::s_bBothLoadOptionsModeInitialized = FALSE;
  KDNSessionDialog::s_bNoChangeLoadMode = KDNSessionDialog::s_bNoChangeLoadModeInitialized = FALSE;
  KDNSessionDialog::s_bShowCATDrawingsMode = KDNSessionDialog::s_bShowCATDrawingsModeInitialized = FALSE;
  KDNSessionDialog::s_bShowLoadWithDrawingMode = KDNSessionDialog::s_bShowLoadWithDrawingModeInitialized = FALSE;
  KDNSessionDialog::s_bShowLoadWithLinkMode = KDNSessionDialog::s_bShowLoadWithLinkModeInitialized = FALSE;
  KDNSessionDialog::s_bShowRelationsMode = KDNSessionDialog::s_bShowRelationsModeInitialized = FALSE;
  KDNSessionDialog::s_bTakeOverDialogSearchSettingsMode =
      KDNSessionDialog::s_bTakeOverDialogSearchSettingsModeInitialized = FALSE;
  KDNSessionDialog::s_dDmuClearanceMode = 0.0;
  KDNSessionDialog::s_bDmuClearanceModeInitialized = FALSE;
}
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

// ---- the load mode: one value, the four keys read together ----

namespace {
// Selects the one load mode; the three process flags follow from it.
void StoreLoadMode(KDNSessionDialog::LoadMode eMode) {
  KDNSessionDialog::s_bBothLoadOptionsMode = eMode == KDNSessionDialog::BothLoadOptions ? TRUE : FALSE;
  KDNSessionDialog::s_bActivateDeactivateMode = eMode == KDNSessionDialog::ActivateDeactivate ? TRUE : FALSE;
  KDNSessionDialog::s_bHideShowMode = eMode == KDNSessionDialog::HideShow ? TRUE : FALSE;
  KDNSessionDialog::s_bNoChangeLoadMode = eMode == KDNSessionDialog::NoChangeLoad ? TRUE : FALSE;
  KDNGlobVarsUtil::SetBothActivDeactivHideShowEnabled(KDNSessionDialog::s_bBothLoadOptionsMode);
  KDNGlobVarsUtil::SetActivateDeactivateEnabled(KDNSessionDialog::s_bActivateDeactivateMode);
  KDNGlobVarsUtil::SetHideShowEnabled(KDNSessionDialog::s_bHideShowMode);
}

HRESULT InitLoadMode(CATBoolean bInitialized) {
  bool bRead = false;
  const HRESULT hr = ModeToBeRead(bInitialized, &bRead);
  if (FAILED(hr) || !bRead) return hr;
  StoreLoadMode(KDNSessionDialog::StoredLoadMode());
  KDNSessionDialog::s_bBothLoadOptionsModeInitialized = TRUE;
  KDNSessionDialog::s_bActivateDeactivateModeInitialized = TRUE;
  KDNSessionDialog::s_bHideShowModeInitialized = TRUE;
  KDNSessionDialog::s_bNoChangeLoadModeInitialized = TRUE;
  return S_OK;
}
}  // namespace

HRESULT KDNSessionDialog::InitActivateDeactivateMode() { return InitLoadMode(s_bActivateDeactivateModeInitialized); }
HRESULT KDNSessionDialog::InitHideShowMode() { return InitLoadMode(s_bHideShowModeInitialized); }
HRESULT KDNSessionDialog::InitBothLoadOptionsMode() { return InitLoadMode(s_bBothLoadOptionsModeInitialized); }
HRESULT KDNSessionDialog::InitNoChangeLoadMode() { return InitLoadMode(s_bNoChangeLoadModeInitialized); }

void KDNSessionDialog::SetActivateDeactivateMode(CATBoolean bOn) {
  if (bOn) StoreLoadMode(ActivateDeactivate);
}
void KDNSessionDialog::SetHideShowMode(CATBoolean bOn) {
  if (bOn) StoreLoadMode(HideShow);
}
void KDNSessionDialog::SetBothLoadOptionsMode(CATBoolean bOn) {
  if (bOn) StoreLoadMode(BothLoadOptions);
}
void KDNSessionDialog::SetNoChangeLoadMode(CATBoolean bOn) {
  if (bOn) StoreLoadMode(NoChangeLoad);
}

// ---- the switches ----

HRESULT KDNSessionDialog::InitShowCATDrawingsMode() {
  return InitSwitch("UseShowCATDrawings", TRUE, s_bShowCATDrawingsModeInitialized, &SetShowCATDrawingsMode);
}
HRESULT KDNSessionDialog::InitShowLoadWithDrawingMode() {
  return InitSwitch("UseShowLoadWithDrawing", TRUE, s_bShowLoadWithDrawingModeInitialized,
                    &SetShowLoadWithDrawingMode);
}
HRESULT KDNSessionDialog::InitShowLoadWithLinkMode() {
  return InitSwitch("UseShowLoadWithLink", TRUE, s_bShowLoadWithLinkModeInitialized, &SetShowLoadWithLinkMode);
}
HRESULT KDNSessionDialog::InitShowRelationsMode() {
  return InitSwitch("UseShowRelations", FALSE, s_bShowRelationsModeInitialized, &SetShowRelationsMode);
}
HRESULT KDNSessionDialog::InitTakeOverDialogSearchSettingsMode() {
  return InitSwitch("UseTakeOverDialogSearchSettings", FALSE, s_bTakeOverDialogSearchSettingsModeInitialized,
                    &SetTakeOverDialogSearchSettingsMode);
}

void KDNSessionDialog::SetShowCATDrawingsMode(CATBoolean bOn) {
  s_bShowCATDrawingsMode = bOn;
  KDNGlobVarsUtil::SetShowCATDrawings(bOn);
}
void KDNSessionDialog::SetShowLoadWithDrawingMode(CATBoolean bOn) {
  s_bShowLoadWithDrawingMode = bOn;
  KDNGlobVarsUtil::SetShowLoadWithDrawing(bOn);
}
void KDNSessionDialog::SetShowLoadWithLinkMode(CATBoolean bOn) {
  s_bShowLoadWithLinkMode = bOn;
  KDNGlobVarsUtil::SetShowLoadWithLinks(bOn);
}
void KDNSessionDialog::SetShowRelationsMode(CATBoolean bOn) {
  s_bShowRelationsMode = bOn;
  KDNGlobVarsUtil::SetShowRelations(bOn);
}
void KDNSessionDialog::SetTakeOverDialogSearchSettingsMode(CATBoolean bOn) {
  s_bTakeOverDialogSearchSettingsMode = bOn;
  KDNGlobVarsUtil::SetTakeOverDialogSearchSettings(bOn);
}

// ---- the queries and the public setters ----

unsigned char KDNSessionDialog::IsActivateDeactivateSelected() {
  return QueryMode(&InitActivateDeactivateMode, "KDNSessionDialog->InitActivateDeactivateMode",
                   s_bActivateDeactivateMode);
}
unsigned char KDNSessionDialog::IsHideShowSelected() {
  return QueryMode(&InitHideShowMode, "KDNSessionDialog->InitHideShowMode", s_bHideShowMode);
}
unsigned char KDNSessionDialog::IsBothLoadOptionsSelected() {
  return QueryMode(&InitBothLoadOptionsMode, "KDNSessionDialog->InitBothLoadOptionsMode", s_bBothLoadOptionsMode);
}
unsigned char KDNSessionDialog::IsNoChangeLoadSelected() {
  return QueryMode(&InitNoChangeLoadMode, "KDNSessionDialog->InitNoChangeLoadMode", s_bNoChangeLoadMode);
}
unsigned char KDNSessionDialog::IsShowCATDrawingsSelected() {
  return QueryMode(&InitShowCATDrawingsMode, "KDNSessionDialog->InitShowCATDrawingsMode", s_bShowCATDrawingsMode);
}
unsigned char KDNSessionDialog::IsShowLoadWithDrawingSelected() {
  return QueryMode(&InitShowLoadWithDrawingMode, "KDNSessionDialog->InitShowLoadWithDrawingMode",
                   s_bShowLoadWithDrawingMode);
}
unsigned char KDNSessionDialog::IsShowLoadWithLinkSelected() {
  return QueryMode(&InitShowLoadWithLinkMode, "KDNSessionDialog->InitShowLoadWithLinkMode", s_bShowLoadWithLinkMode);
}
unsigned char KDNSessionDialog::IsShowRelationsSelected() {
  return QueryMode(&InitShowRelationsMode, "KDNSessionDialog->InitShowRelationsMode", s_bShowRelationsMode);
}
unsigned char KDNSessionDialog::IsTakeOverDialogSearchSettingsSelected() {
  return QueryMode(&InitTakeOverDialogSearchSettingsMode, "KDNSessionDialog->InitTakeOverDialogSearchSettingsMode",
                   s_bTakeOverDialogSearchSettingsMode);
}

void KDNSessionDialog::SetActivateDeactivate(unsigned char bOn) {
  SetMode(bOn, &InitActivateDeactivateMode, "KDNSessionDialog->InitActivateDeactivateMode",
          &SetActivateDeactivateMode);
}
void KDNSessionDialog::SetHideShow(unsigned char bOn) {
  SetMode(bOn, &InitHideShowMode, "KDNSessionDialog->InitHideShowMode", &SetHideShowMode);
}
void KDNSessionDialog::SetBothLoadOptions(unsigned char bOn) {
  SetMode(bOn, &InitBothLoadOptionsMode, "KDNSessionDialog->InitBothLoadOptionsMode", &SetBothLoadOptionsMode);
}
void KDNSessionDialog::SetNoChangeLoad(unsigned char bOn) {
  SetMode(bOn, &InitNoChangeLoadMode, "KDNSessionDialog->InitNoChangeLoadMode", &SetNoChangeLoadMode);
}
void KDNSessionDialog::SetShowCATDrawings(unsigned char bOn) {
  SetMode(bOn, &InitShowCATDrawingsMode, "KDNSessionDialog->InitShowCATDrawingsMode", &SetShowCATDrawingsMode);
}
void KDNSessionDialog::SetShowLoadWithDrawing(unsigned char bOn) {
  SetMode(bOn, &InitShowLoadWithDrawingMode, "KDNSessionDialog->InitShowLoadWithDrawingMode",
          &SetShowLoadWithDrawingMode);
}
void KDNSessionDialog::SetShowLoadWithLink(unsigned char bOn) {
  SetMode(bOn, &InitShowLoadWithLinkMode, "KDNSessionDialog->InitShowLoadWithLinkMode", &SetShowLoadWithLinkMode);
}
// The two int setters select with 1 only.
void KDNSessionDialog::SetShowRelations(int iOn) {
  SetMode(iOn == 1 ? TRUE : FALSE, &InitShowRelationsMode, "KDNSessionDialog->InitShowRelationsMode",
          &SetShowRelationsMode);
}
void KDNSessionDialog::SetTakeOverDialogSearchSettings(int iOn) {
  SetMode(iOn == 1 ? TRUE : FALSE, &InitTakeOverDialogSearchSettingsMode,
          "KDNSessionDialog->InitTakeOverDialogSearchSettingsMode", &SetTakeOverDialogSearchSettingsMode);
}

// ---- the DMU clearance ----

HRESULT KDNSessionDialog::InitDmuClearance() {
  bool bRead = false;
  const HRESULT hr = ModeToBeRead(s_bDmuClearanceModeInitialized, &bRead);
  if (FAILED(hr) || !bRead) return hr;
  // The number in the "C" form whatever the locale; a text that is no
  // number gives 0.0, a negative one is taken as it is.
  double dValue = 0.0;
  CATSettingRepository* pRepository = ModeRepository();
  CATUnicodeString usValue;
  if (pRepository->IsPresent("DmuClearance", "CATUnicodeString") > 0 &&
      pRepository->ReadSetting("DmuClearance", usValue) == 1 && KDNStringUtil::ReadFiniteNumber(usValue, &dValue) != 1)
    dValue = 0.0;
  SetDmuClearanceMode(dValue);
  s_bDmuClearanceModeInitialized = TRUE;
  return S_OK;
}

void KDNSessionDialog::SetDmuClearanceMode(double dClearance) {
  s_dDmuClearanceMode = dClearance;
  KDNGlobVarsUtil::SetDmuClearance(dClearance);
}

double KDNSessionDialog::GetDmuClearance() {
  const HRESULT hr = InitDmuClearance();
  if (FAILED(hr)) ReportFailedMode(hr, "KDNSessionDialog->GetDmuClearance");
  return s_dDmuClearanceMode;
}

// A clearance that is no positive number (0.0, negative, not a number)
// stores 0.0 unread.
void KDNSessionDialog::SetDmuClearance(double dClearance) {
  if (dClearance > 0.0) {
    const HRESULT hr = InitDmuClearance();
    if (FAILED(hr)) {
      ReportFailedMode(hr, "KDNSessionDialog->SetDmuClearance");
      return;
    }
    SetDmuClearanceMode(dClearance);
    return;
  }
  SetDmuClearanceMode(0.0);
}
