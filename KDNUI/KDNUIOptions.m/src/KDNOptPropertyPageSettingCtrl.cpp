// The setting controller of the user options.

#include "KDNOptPropertyPageSettingCtrl.h"

#include "KDNEOptPropertyPageSettingAtt.h"
#include "KDNEOptSettingManagmentForPropertyPage.h"

#include <cstdio>
#include <new>
#include <string>

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATSettingInfo.h"
#include "CATSettingRepository.h"
#include "CATUnicodeString.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSessionDialog.h"
#include "KDNStringUtil.h"
#include "KDNSettingsUtil.h"

// The options interface has no registration of its own: only the adapter of
// the setting controller's extension answers its identifier.
const IID IID_KDNIOptPropertyPageSettingAtt = {
    0x6C8E3183, 0xA9DA, 0x44E3, {0xBB, 0xFD, 0xAC, 0x4E, 0xB9, 0xCA, 0xBC, 0xBA}};
CATImplementHandler(KDNIOptPropertyPageSettingAtt, CATBaseUnknown);

// The controller holds no option code of its own. The options and the commit and rollback handling
// are extensions on it, reached through QueryInterface.
CATImplementClass(KDNOptPropertyPageSettingCtrl, Implementation, CATBaseUnknown, CATNull);

// As a data extension it has one instance per controller, which is why it can keep the repository
// pointer as a member.
CATImplementClass(KDNEOptPropertyPageSettingAtt, DataExtension, CATBaseUnknown, KDNOptPropertyPageSettingCtrl);
CATImplementBOA(KDNIOptPropertyPageSettingAtt, KDNEOptPropertyPageSettingAtt);

CATImplementClass(KDNEOptSettingManagmentForPropertyPage, DataExtension, CATBaseUnknown, KDNOptPropertyPageSettingCtrl);
CATImplementBOA(CATIIniSettingManagment, KDNEOptSettingManagmentForPropertyPage);

namespace {
// The process's controller: made at the first request, released at unload.
struct OptionsController {
  // This pointer stands for one reference owned by the process. Callers get references of their
  // own and release only those.
  KDNOptPropertyPageSettingCtrl* pController = nullptr;
  ~OptionsController() {
    if (pController) pController->Release();
  }
};
// The static inside the function is made at the first call, so its destructor, which gives back
// the process's reference, runs only if a controller was ever asked for or reset.
OptionsController& Controller() {
  static OptionsController s_Controller;
  return s_Controller;
}

// The options' repository is opened as the library is loaded, in the
// settings folder of the process's start, and kept for the process; what it
// could not read is told, and the administrator's locks checked, when the
// options are first used (no one can be told anything while the library
// loads).
[[maybe_unused]] CATSettingRepository* const s_pOptionsAtLoad = CATSettingRepository::GetRepository("KDNOptions", 0, 1, NULL);

// The type is part of the question: a key stored under another type can count as missing, and the
// getters then seed it again.
bool CtrlPresent(CATSettingRepository* pRepository, const char* pcKey, const char* pcType) {
  return pRepository && pRepository->IsPresent(pcKey, pcType) > 0;
}

// Without a repository, or when the information cannot be read, the key counts as not locked.
bool CtrlLocked(CATSettingRepository* pRepository, const char* pcKey) {
  CATSettingInfo Info;
  return pRepository && pRepository->GetInfo(pcKey, &Info, 0) == 0 && Info.IsLocked();
}

// Take a locked key without a value and preset 1: the read does not return 1, the key is not
// present but locked, so oValue becomes 1 with S_OK. A key that is present but unreadable fails,
// as does a missing key without a lock, and oValue is then left untouched.
HRESULT CtrlReadInt(CATSettingRepository* pRepository, const char* pcKey, int iPreset, int& oValue) {
  if (!pRepository) return E_FAIL;
  int iValue = iPreset;
  if (pRepository->ReadSetting(pcKey, &iValue) != 1) {
    // Locked by the administrator without a value: locked at the preset
    // (the seed no one can write).
    if (pRepository->IsPresent(pcKey) > 0 || !CtrlLocked(pRepository, pcKey)) return E_FAIL;
    // The preset is put back because the failed read was given the address of iValue.
    iValue = iPreset;
  }
  oValue = iValue;
  return S_OK;
}

// Reading and writing report success with 1, while GetInfo reports it with 0, so the comparisons
// in these helpers cannot be swapped.
HRESULT CtrlWriteInt(CATSettingRepository* pRepository, const char* pcKey, int iValue) {
  if (!pRepository) return E_FAIL;
  return pRepository->WriteSetting(pcKey, &iValue, 1, 0) == 1 ? S_OK : E_FAIL;
}

// The load modes, as the repository holds them: one key 1, the other three 0.
const KDNSessionDialog::LoadMode s_LoadModes[] = {KDNSessionDialog::BothLoadOptions, KDNSessionDialog::ActivateDeactivate,
                                                  KDNSessionDialog::HideShow, KDNSessionDialog::NoChangeLoad};

// Only the setter of the chosen mode is called, with TRUE. The other three are not told FALSE from
// here.
void SelectSessionLoadMode(KDNSessionDialog::LoadMode eMode) {
  switch (eMode) {
    case KDNSessionDialog::BothLoadOptions:
      KDNSessionDialog::SetBothLoadOptions(TRUE);
      break;
    case KDNSessionDialog::ActivateDeactivate:
      KDNSessionDialog::SetActivateDeactivate(TRUE);
      break;
    case KDNSessionDialog::HideShow:
      KDNSessionDialog::SetHideShow(TRUE);
      break;
    case KDNSessionDialog::NoChangeLoad:
      KDNSessionDialog::SetNoChangeLoad(TRUE);
      break;
  }
}

// Works in two passes, first checking the locks and then writing. With HideShow locked at 1 only
// HideShow can be chosen. With HideShow locked at 0 any mode but HideShow can.
HRESULT WriteLoadMode(CATSettingRepository* pRepository, KDNSessionDialog::LoadMode eMode) {
  // The four keys hold one mode. A key the administrator locked keeps its
  // value: a mode it contradicts is refused before anything is written.
  for (KDNSessionDialog::LoadMode e : s_LoadModes) {
    if (!CtrlLocked(pRepository, KDNSessionDialog::LoadModeKey(e))) continue;
    int iLocked = 0;
    // The result needs no test: iLocked stays 0 when the read fails, and a lock without a value
    // reads as 0, so such a key bars its own mode only.
    CtrlReadInt(pRepository, KDNSessionDialog::LoadModeKey(e), 0, iLocked);
    // A locked key must already hold what the new mode would write to it, 1 for the chosen mode
    // and 0 for the others.
    if ((iLocked == 1) != (e == eMode)) return E_FAIL;
  }
  for (KDNSessionDialog::LoadMode e : s_LoadModes)
    if (!CtrlLocked(pRepository, KDNSessionDialog::LoadModeKey(e)) &&
        FAILED(CtrlWriteInt(pRepository, KDNSessionDialog::LoadModeKey(e), e == eMode ? 1 : 0)))
      return E_FAIL;
  // The session is told after the last key is written, so a refused or failed write does not
  // change the mode it works with.
  SelectSessionLoadMode(eMode);
  return S_OK;
}

// The mode a seed writes: the one the keys there hold (a locked one first),
// as the session reads it, else the default.
KDNSessionDialog::LoadMode SeedLoadMode() { return KDNSessionDialog::StoredLoadMode(); }

// One missing key makes the whole set incomplete. The callers then write all four anew, since a
// single key filled in alone could leave two modes at 1 or none.
bool LoadModeComplete(CATSettingRepository* pRepository) {
  for (KDNSessionDialog::LoadMode e : s_LoadModes)
    if (!CtrlPresent(pRepository, KDNSessionDialog::LoadModeKey(e), "int")) return false;
  return true;
}

HRESULT GetLoadKey(CATSettingRepository* pRepository, KDNSessionDialog::LoadMode eMode, int& oValue) {
  if (!pRepository) return E_FAIL;
  // A missing key: the default mode, written whole.
  if (!LoadModeComplete(pRepository)) WriteLoadMode(pRepository, SeedLoadMode());
  // The result of the seeding is not looked at, because this read decides. If the seed was
  // refused, a locked key without a value still reads as 0, while a missing key without a lock
  // gives E_FAIL.
  return CtrlReadInt(pRepository, KDNSessionDialog::LoadModeKey(eMode), 0, oValue);
}

// With HideShow stored, setting NoChangeLoad to 1 writes NoChangeLoad 1 and the other three 0.
// Setting HideShow to 0 instead writes nothing and returns S_OK with HideShow still 1. A caller
// changes the mode by selecting the new one, and it does not matter whether the old one is
// deselected before or after. Any value other than 1 counts as deselecting.
HRESULT SetLoadKey(CATSettingRepository* pRepository, KDNSessionDialog::LoadMode eMode, int iValue) {
  if (!pRepository) return E_FAIL;
  if (iValue == 1) return WriteLoadMode(pRepository, eMode);
  // Deselecting a mode leaves the mode chosen; a mode not yet stored is the
  // default one.
  if (!LoadModeComplete(pRepository)) return WriteLoadMode(pRepository, SeedLoadMode());
  return S_OK;
}

// An int option: a missing key is written with its default first.
template <class Seed>
HRESULT GetIntOption(CATSettingRepository* pRepository, const char* pcKey, int iPreset, int& oValue, Seed&& iSeed) {
  // The seed is passed as a callable so that an option can run its own setter, which also informs
  // the session where there is something to inform. Its result is not tested, as the read that
  // follows decides. iPreset is not what gets written: it counts only for a locked key without a
  // value.
  if (!pRepository) return E_FAIL;
  if (!CtrlPresent(pRepository, pcKey, "int")) iSeed();
  return CtrlReadInt(pRepository, pcKey, iPreset, oValue);
}

// What the administrator says of the key.
HRESULT CtrlInfo(CATSettingRepository* pRepository, const char* pcKey, CATSettingInfo* oInfo) {
  // Unlike the getters, this writes nothing: a missing key is not seeded by asking about it.
  if (!pRepository || !oInfo) return E_FAIL;
  return pRepository->GetInfo(pcKey, oInfo, 0) == 0 ? S_OK : E_FAIL;
}

HRESULT GetFlagOption(CATSettingRepository* pRepository, const char* pcKey, unsigned char& obValue) {
  int iValue = 0;
  const HRESULT hr =
      GetIntOption(pRepository, pcKey, 0, iValue, [&] { CtrlWriteInt(pRepository, pcKey, 0); });
  // Only a stored 1 is TRUE, any other number reads as FALSE. On failure obValue is left as the
  // caller had it.
  if (SUCCEEDED(hr)) obValue = iValue == 1 ? TRUE : FALSE;
  return hr;
}

}  // namespace

KDNOptPropertyPageSettingCtrl::KDNOptPropertyPageSettingCtrl() {}
KDNOptPropertyPageSettingCtrl::~KDNOptPropertyPageSettingCtrl() {}

// The name must stay that of the repository the options extension writes to, else the commit in
// GetSettingController would not cover the values seeded just before it.
KDNEOptSettingManagmentForPropertyPage::KDNEOptSettingManagmentForPropertyPage()
    : CATEIniSettingManagment("KDNOptions") {}
KDNEOptSettingManagmentForPropertyPage::~KDNEOptSettingManagmentForPropertyPage() {}

// The repository is taken once, as the extension is made, and kept for its
// life; without one every option fails.
KDNEOptPropertyPageSettingAtt::KDNEOptPropertyPageSettingAtt()
    : m_pRepository(KDNSettingsUtil::GetOptionsRepository()) {}
// The pointer is dropped and not released, because the extension does not own the repository.
KDNEOptPropertyPageSettingAtt::~KDNEOptPropertyPageSettingAtt() { m_pRepository = nullptr; }

// ---- the switches handed to the session ----

HRESULT KDNEOptPropertyPageSettingAtt::GetUseTakeOverDialogSearchSettings(int& oValue) {
  // The default is seeded through the setter, so the session learns it along with the repository.
  // Reading a value that is already stored tells the session nothing.
  return GetIntOption(m_pRepository, "UseTakeOverDialogSearchSettings", 0, oValue, [this] { SetUseTakeOverDialogSearchSettings(0); });
}
HRESULT KDNEOptPropertyPageSettingAtt::SetUseTakeOverDialogSearchSettings(const int& iValue) {
  // Anything but 0 or 1 is refused before the write, so neither the repository nor the session
  // sees it.
  if (iValue != 0 && iValue != 1) return E_FAIL;
  // The write comes first: when it fails, for instance because the administrator locked the key,
  // the session keeps its old value.
  if (FAILED(CtrlWriteInt(m_pRepository, "UseTakeOverDialogSearchSettings", iValue))) return E_FAIL;
  KDNSessionDialog::SetTakeOverDialogSearchSettings(iValue);
  return S_OK;
}

HRESULT KDNEOptPropertyPageSettingAtt::GetUseShowRelations(int& oValue) {
  return GetIntOption(m_pRepository, "UseShowRelations", 0, oValue, [this] { SetUseShowRelations(0); });
}
HRESULT KDNEOptPropertyPageSettingAtt::SetUseShowRelations(const int& iValue) {
  if (iValue != 0 && iValue != 1) return E_FAIL;
  if (FAILED(CtrlWriteInt(m_pRepository, "UseShowRelations", iValue))) return E_FAIL;
  KDNSessionDialog::SetShowRelations(iValue);
  return S_OK;
}

HRESULT KDNEOptPropertyPageSettingAtt::GetUseNoChangeLoad(int& oValue) {
  // The four load mode options are views of one choice. Each getter may therefore write all four
  // keys when one is missing, and each setter may change the other three.
  return GetLoadKey(m_pRepository, KDNSessionDialog::NoChangeLoad, oValue);
}
HRESULT KDNEOptPropertyPageSettingAtt::SetUseNoChangeLoad(const int& iValue) {
  return SetLoadKey(m_pRepository, KDNSessionDialog::NoChangeLoad, iValue);
}
HRESULT KDNEOptPropertyPageSettingAtt::GetUseHideShow(int& oValue) {
  return GetLoadKey(m_pRepository, KDNSessionDialog::HideShow, oValue);
}
HRESULT KDNEOptPropertyPageSettingAtt::SetUseHideShow(const int& iValue) {
  return SetLoadKey(m_pRepository, KDNSessionDialog::HideShow, iValue);
}
HRESULT KDNEOptPropertyPageSettingAtt::GetUseActivateDeactivate(int& oValue) {
  return GetLoadKey(m_pRepository, KDNSessionDialog::ActivateDeactivate, oValue);
}
HRESULT KDNEOptPropertyPageSettingAtt::SetUseActivateDeactivate(const int& iValue) {
  return SetLoadKey(m_pRepository, KDNSessionDialog::ActivateDeactivate, iValue);
}
HRESULT KDNEOptPropertyPageSettingAtt::GetUseBothLoadOptions(int& oValue) {
  return GetLoadKey(m_pRepository, KDNSessionDialog::BothLoadOptions, oValue);
}
HRESULT KDNEOptPropertyPageSettingAtt::SetUseBothLoadOptions(const int& iValue) {
  return SetLoadKey(m_pRepository, KDNSessionDialog::BothLoadOptions, iValue);
}

HRESULT KDNEOptPropertyPageSettingAtt::GetReleasedCacheMode(int& oValue) {
  // Preset and seed are both 1, so a lock without a value and a missing key give the same result.
  return GetIntOption(m_pRepository, "ReleasedCacheMode", 1, oValue, [this] { SetReleasedCacheMode(1); });
}
HRESULT KDNEOptPropertyPageSettingAtt::SetReleasedCacheMode(const int& iValue) {
  // The number is stored as it comes, without a range check, and nothing is handed to the session.
  return CtrlWriteInt(m_pRepository, "ReleasedCacheMode", iValue);
}

// Key serves both as the method suffix and, through #Key, as the name in the repository, so
// renaming a method here would abandon the values users have stored. The setter takes a flag and
// stores 1 for any nonzero value, while the getter returns the stored int.
#define KDN_SHOW_OPTION(Key, SessionSetter)                                                       \
  HRESULT KDNEOptPropertyPageSettingAtt::Get##Key(int& oValue) {                         \
    return GetIntOption(m_pRepository, #Key, 0, oValue, [this] { Set##Key(TRUE); });                             \
  }                                                                                               \
  HRESULT KDNEOptPropertyPageSettingAtt::Set##Key(const unsigned char& ibValue) {        \
    if (FAILED(CtrlWriteInt(m_pRepository, #Key, ibValue ? 1 : 0))) return E_FAIL;                                  \
    KDNSessionDialog::SessionSetter(ibValue ? TRUE : FALSE);                                      \
    return S_OK;                                                                                  \
  }
KDN_SHOW_OPTION(UseShowCATDrawings, SetShowCATDrawings)
KDN_SHOW_OPTION(UseShowLoadWithLink, SetShowLoadWithLink)
KDN_SHOW_OPTION(UseShowLoadWithDrawing, SetShowLoadWithDrawing)
#undef KDN_SHOW_OPTION

HRESULT KDNEOptPropertyPageSettingAtt::GetUsePbListViewCust(int& oValue) {
  // A missing key is written as 1, so the option starts switched on.
  return GetIntOption(m_pRepository, "UsePbListViewCust", 0, oValue, [this] { SetUsePbListViewCust(1); });
}
HRESULT KDNEOptPropertyPageSettingAtt::SetUsePbListViewCust(const int& iValue) {
  return CtrlWriteInt(m_pRepository, "UsePbListViewCust", iValue);
}

HRESULT KDNEOptPropertyPageSettingAtt::GetDmuClearance(double& oValue) {
  // Zeroed first, so the caller has 0.0 after a failure too. The int getters leave their output
  // untouched in that case.
  oValue = 0.0;
  CATSettingRepository* pRepository = m_pRepository;
  if (!pRepository) return E_FAIL;
  // The clearance is stored as text and asked for under that type. A key that is not present as a
  // string is written anew with 0.
  if (pRepository->IsPresent("DmuClearance", "CATUnicodeString") <= 0) SetDmuClearance(0.0);
  CATUnicodeString usValue;
  // A failed read is accepted only for a locked key without a value, and then 0.0 stands as the
  // result.
  if (pRepository->ReadSetting("DmuClearance", usValue) != 1)
    return pRepository->IsPresent("DmuClearance") <= 0 && CtrlLocked(m_pRepository, "DmuClearance") ? S_OK : E_FAIL;
  double dValue = 0.0;
  // Text that is not a finite number does not fail the getter: oValue stays 0.0 and S_OK is
  // returned.
  if (KDNStringUtil::ReadFiniteNumber(usValue, &dValue) == 1) oValue = dValue;
  return S_OK;
}
HRESULT KDNEOptPropertyPageSettingAtt::SetDmuClearance(const double& iValue) {
  CATSettingRepository* pRepository = m_pRepository;
  if (!pRepository) return E_FAIL;
  char acText[64];
  // With %g the text carries six significant digits, so 0.1234567 is stored as 0.123457 and
  // 1234567 as 1.23457e+06. Where the locale prints 0,5 the loop below makes it 0.5.
  std::snprintf(acText, sizeof(acText), "%g", iValue);
  // The number in the "C" form, whatever the user's locale.
  for (char* p = acText; *p; ++p)
    if (*p == ',') *p = '.';
  if (pRepository->WriteSetting("DmuClearance", CATUnicodeString(acText), 0) != 1) return E_FAIL;
  // Reached only after the text was stored, so a failed write leaves the session's clearance
  // alone.
  KDNSessionDialog::SetDmuClearance(iValue);
  return S_OK;
}

HRESULT KDNEOptPropertyPageSettingAtt::GetDuplicateStructure(unsigned char& obNoDrawings,
                                                                      unsigned char& obDrawingsInSession,
                                                                      unsigned char& obRelatedDrawings) {
  int iValue = 1;
  const HRESULT hr = GetIntOption(m_pRepository, "DuplicateStructure", 0, iValue, [this] { CtrlWriteInt(m_pRepository, "DuplicateStructure", 1); });
  if (FAILED(hr)) return hr;
  // One number is unfolded into three flags, of which exactly one is TRUE: 2 gives the drawings in
  // session, 3 the related drawings, and any other number, 1 included, no drawings. On failure the
  // function has returned before this and none of the three is set.
  obDrawingsInSession = iValue == 2 ? TRUE : FALSE;
  obRelatedDrawings = iValue == 3 ? TRUE : FALSE;
  obNoDrawings = !obDrawingsInSession && !obRelatedDrawings ? TRUE : FALSE;
  return S_OK;
}
HRESULT KDNEOptPropertyPageSettingAtt::SetDuplicateStructure(const unsigned char&,
                                                                      const unsigned char& ibDrawingsInSession,
                                                                      const unsigned char& ibRelatedDrawings) {
  // The first flag is unnamed because it is not consulted: no drawings is what remains when the
  // other two are FALSE. If both of those are set, the drawings in session win and 2 is stored.
  return CtrlWriteInt(m_pRepository, "DuplicateStructure", ibDrawingsInSession ? 2 : ibRelatedDrawings ? 3 : 1);
}

// These flags live in the repository alone, with no setter of the session called, so a reader has
// to ask for them here. As above, the method suffix is also the stored key.
#define KDN_FLAG_OPTION(Key)                                                                  \
  HRESULT KDNEOptPropertyPageSettingAtt::Get##Key(unsigned char& obValue) {          \
    return GetFlagOption(m_pRepository, #Key, obValue);                                                      \
  }                                                                                           \
  HRESULT KDNEOptPropertyPageSettingAtt::Set##Key(const unsigned char& ibValue) {    \
    return CtrlWriteInt(m_pRepository, #Key, ibValue ? 1 : 0);                                                   \
  }
KDN_FLAG_OPTION(CopyPosition)
KDN_FLAG_OPTION(LoadWithLinksCurrent)
KDN_FLAG_OPTION(LoadWithLinksRecurse)
KDN_FLAG_OPTION(OpenLinkedDocuments)
KDN_FLAG_OPTION(CATProcessOpenLinkedDocuments)
#undef KDN_FLAG_OPTION

// ---- what the administrator says of each key ----

#define KDN_OPTION_INFO(Key)                                                                  \
  HRESULT KDNEOptPropertyPageSettingAtt::GetInfo##Key(CATSettingInfo* oInfo) {       \
    return CtrlInfo(m_pRepository, #Key, oInfo);                                                             \
  }
KDN_OPTION_INFO(UseTakeOverDialogSearchSettings)
KDN_OPTION_INFO(UseShowRelations)
KDN_OPTION_INFO(UseNoChangeLoad)
KDN_OPTION_INFO(UseHideShow)
KDN_OPTION_INFO(UseActivateDeactivate)
KDN_OPTION_INFO(UseBothLoadOptions)
KDN_OPTION_INFO(ReleasedCacheMode)
KDN_OPTION_INFO(UseShowCATDrawings)
KDN_OPTION_INFO(UseShowLoadWithLink)
KDN_OPTION_INFO(UseShowLoadWithDrawing)
KDN_OPTION_INFO(UsePbListViewCust)
KDN_OPTION_INFO(DmuClearance)
KDN_OPTION_INFO(DuplicateStructure)
#undef KDN_OPTION_INFO

// The link and position flags: a missing key is written false first.
#define KDN_FLAG_OPTION_INFO(Key)                                                             \
  HRESULT KDNEOptPropertyPageSettingAtt::GetInfo##Key(CATSettingInfo* oInfo) {       \
    if (!m_pRepository) return E_FAIL;                                                     \
    if (!CtrlPresent(m_pRepository, #Key, "int")) Set##Key(FALSE);                                           \
    return CtrlInfo(m_pRepository, #Key, oInfo);                                                             \
  }
KDN_FLAG_OPTION_INFO(CopyPosition)
KDN_FLAG_OPTION_INFO(LoadWithLinksCurrent)
KDN_FLAG_OPTION_INFO(LoadWithLinksRecurse)
KDN_FLAG_OPTION_INFO(OpenLinkedDocuments)
KDN_FLAG_OPTION_INFO(CATProcessOpenLinkedDocuments)
#undef KDN_FLAG_OPTION_INFO

HRESULT KDNEOptPropertyPageSettingAtt::Initialize() {
  KDN_DEBUG_SCOPE("KDNEOptPropertyPageSettingAtt::Initialize");
  // The values read below are thrown away. What counts is the side effect of the getters, which
  // write each missing option with its default, so the variables can be reused from call to call.
  int iValue = 0;
  double dValue = 0.0;
  unsigned char b1 = 0, b2 = 0, b3 = 0;
  // In this order; the first that fails ends it, named in the error.
  const auto Run = [&](const char* pcName, HRESULT hr) {
    // The getter has already run when this is entered, as it is evaluated as an argument. It is
    // the SUCCEEDED test before each call that keeps later getters from running after a failure.
    if (FAILED(hr)) return KDNErrorUtil::HResultFailedReturn(hr, pcName, __FILE__, __LINE__);
    return hr;
  };
  HRESULT hr = S_OK;
  CATTry {
    if (SUCCEEDED(hr)) hr = Run("GetUseTakeOverDialogSearchSettings", GetUseTakeOverDialogSearchSettings(iValue));
    if (SUCCEEDED(hr)) hr = Run("GetUseShowRelations", GetUseShowRelations(iValue));
    if (SUCCEEDED(hr)) hr = Run("GetUseNoChangeLoad", GetUseNoChangeLoad(iValue));
    if (SUCCEEDED(hr)) hr = Run("GetUseHideShow", GetUseHideShow(iValue));
    if (SUCCEEDED(hr)) hr = Run("GetUseActivateDeactivate", GetUseActivateDeactivate(iValue));
    if (SUCCEEDED(hr)) hr = Run("GetUseBothLoadOptions", GetUseBothLoadOptions(iValue));
    if (SUCCEEDED(hr)) hr = Run("GetReleasedCacheMode", GetReleasedCacheMode(iValue));
    if (SUCCEEDED(hr)) hr = Run("GetUseShowCATDrawings", GetUseShowCATDrawings(iValue));
    if (SUCCEEDED(hr)) hr = Run("GetUseShowLoadWithLink", GetUseShowLoadWithLink(iValue));
    if (SUCCEEDED(hr)) hr = Run("GetUseShowLoadWithDrawing", GetUseShowLoadWithDrawing(iValue));
    if (SUCCEEDED(hr)) hr = Run("GetUsePbListViewCust", GetUsePbListViewCust(iValue));
    if (SUCCEEDED(hr)) hr = Run("GetDmuClearance", GetDmuClearance(dValue));
    if (SUCCEEDED(hr)) hr = Run("GetDuplicateStructure", GetDuplicateStructure(b1, b2, b3));
    if (SUCCEEDED(hr)) hr = Run("GetCopyPosition", GetCopyPosition(b1));
    if (SUCCEEDED(hr)) hr = Run("GetLoadWithLinksCurrent", GetLoadWithLinksCurrent(b1));
    if (SUCCEEDED(hr)) hr = Run("GetLoadWithLinksRecurse", GetLoadWithLinksRecurse(b1));
    if (SUCCEEDED(hr)) hr = Run("GetOpenLinkedDocuments", GetOpenLinkedDocuments(b1));
  }
  // Nothing thrown by a getter leaves Initialize: it is shown, released and turned into a failure
  // code.
  CATCatch(CATError, pError) {
    // An error thrown on the way is shown as any caught one.
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
    CATError::CATCleanLastError();
    // hr may still hold the success of an earlier getter. Without this, GetSettingController would
    // keep a controller whose options were only partly filled.
    hr = E_FAIL;
  }
  CATEndTry;
  return hr;
}

// Gives up the process's reference only, so a caller that still holds the controller can go on
// using it. The next request builds a new controller and runs Initialize again.
void KDNResetOptPropertyPageSettingCtrl() {
  OptionsController& Owner = Controller();
  if (Owner.pController) Owner.pController->Release();
  // The pointer has to be cleared, or the static's destructor would release the same reference a
  // second time.
  Owner.pController = nullptr;
}

// Makes the controller at the first successful request and returns the same one afterwards. The
// output is null on every failure past the null test, and on success the caller must release what
// it got.
HRESULT KDNOptPropertyPageSettingCtrl::GetSettingController(KDNOptPropertyPageSettingCtrl** oppCtrl) {
  KDN_DEBUG_SCOPE("KDNOptPropertyPageSettingCtrl::GetSettingController");
  if (!oppCtrl) return E_FAIL;
  *oppCtrl = nullptr;
  OptionsController& Owner = Controller();
  if (Owner.pController) {
    // The caller's own reference. Its release leaves the process's reference in place, so the
    // controller stays.
    Owner.pController->AddRef();
    *oppCtrl = Owner.pController;
    return S_OK;
  }
  KDNOptPropertyPageSettingCtrl* pController = new (std::nothrow) KDNOptPropertyPageSettingCtrl();
  if (!pController) return E_OUTOFMEMORY;
  KDNIOptPropertyPageSettingAtt* pAtt = nullptr;
  CATIIniSettingManagment* pManagement = nullptr;
  // Every option gets its value; then that is the point a Cancel comes back
  // to.
  HRESULT hr = pController->QueryInterface(IID_KDNIOptPropertyPageSettingAtt, reinterpret_cast<void**>(&pAtt));
  // Initialize runs before the controller is stored in Owner, so no other request can be given one
  // whose options are not filled yet.
  if (SUCCEEDED(hr) && pAtt) hr = pAtt->Initialize();
  if (SUCCEEDED(hr) && pAtt)
    hr = pController->QueryInterface(IID_CATIIniSettingManagment, reinterpret_cast<void**>(&pManagement));
  if (SUCCEEDED(hr) && pAtt && pManagement) {
    // The commit has to follow Initialize, so that the defaults just seeded belong to the state a
    // rollback restores.
    pManagement->Commit();
    // Both interface pointers were needed only for the set-up and are given back here.
    pManagement->Release();
    pAtt->Release();
    // One reference stays with the process, one goes to the caller.
    Owner.pController = pController;
    // The object starts with one reference, which Owner takes over. This adds the second, so the
    // count is 2 until the caller releases.
    pController->AddRef();
    *oppCtrl = pController;
    return hr;
  }
  // Nothing is kept: the next request starts again.
  if (pManagement) pManagement->Release();
  // Either interface may be null here, depending on which step failed. The controller itself comes
  // last, and with its only remaining reference gone it is destroyed. Options seeded before the
  // failure are not taken back, so the next attempt finds them present.
  if (pAtt) pAtt->Release();
  pController->Release();
  return hr;
}

// Gives callers an interface of the controller by its identifier, without their having to know the
// class. The output is nulled first and the failing step is named in the error.
HRESULT GetKDNOptPropertyPageSettingCtrl(const IID& iIID, void** oppInterface) {
  KDN_DEBUG_SCOPE("GetKDNOptPropertyPageSettingCtrl");
  if (!oppInterface) return E_FAIL;
  *oppInterface = nullptr;
  KDNOptPropertyPageSettingCtrl* pCtrl = nullptr;
  const HRESULT hr = KDNOptPropertyPageSettingCtrl::GetSettingController(&pCtrl);
  if (FAILED(hr))
    return KDNErrorUtil::HResultFailedReturn(hr, "KDNOptPropertyPageSettingCtrl::GetSettingController", __FILE__,
                                             __LINE__);
  KDN_CHECK_ASSERT(pCtrl != NULL);
  // The interface returned carries its own reference, which the caller must release.
  const HRESULT hrQuery = pCtrl->QueryInterface(iIID, oppInterface);
  // The reference taken from GetSettingController is given back before the result is tested, so
  // both outcomes release it. The process's own reference keeps the controller alive.
  pCtrl->Release();
  if (FAILED(hrQuery)) return KDNErrorUtil::HResultFailedReturn(hrQuery, "pCtrl->QueryInterface", __FILE__, __LINE__);
  return hrQuery;
}
