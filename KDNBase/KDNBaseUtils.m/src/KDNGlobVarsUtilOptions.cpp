// Process-wide state: the user options of the settings repository
// "KDNOptions", the read-once switches and the visibility of the load options.

#include "CATSettingRepository.h"
#include "KDNDebugUtil.h"
#include "KDNEnvVarUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobVarsUtilState.h"
#include "KDNSchemaUtil.h"
#include "KDNSettingsUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The repository, asked for on every read (null when there is none).
CATSettingRepository* OptionsRepository() { return KDNSettingsUtil::GetOptionsRepository(); }

// A boolean option read once: the repository's int (non-zero is TRUE), or the
// default when the repository, the key or its value is missing.
CATBoolean ReadCachedOption(const char* iKey, CATBoolean iDefault, CATBoolean& ioValue, CATBoolean& ioInitialized) {
  // Once the flag is set the repository is not asked again. The value returned may then also come
  // from a setter, since the setters write to the same member.
  if (ioInitialized) return ioValue;
  CATBoolean bValue = iDefault;
  CATSettingRepository* pRepository = OptionsRepository();
  int iValue = 0;
  // The tests run in this order because each needs the one before it; if one fails, bValue keeps
  // the default. A stored 5 gives TRUE and a stored 0 gives FALSE, even where the default is TRUE.
  if (pRepository && pRepository->IsPresent(iKey, "int") > 0 && pRepository->ReadSetting(iKey, &iValue) == 1)
    bValue = iValue != 0 ? TRUE : FALSE;
  ioValue = bValue;
  // Set also when the default was taken, so a key that is added to the repository later goes
  // unnoticed for as long as this state lives.
  ioInitialized = TRUE;
  return bValue;
}

// An option read on every call: TRUE only for the int 1; a missing key is
// FALSE; no repository or an unreadable value is E_FAIL (output untouched).
HRESULT ReadUncachedOption(const char* iKey, int* oValue, CATBoolean* obPresent) {
  CATSettingRepository* pRepository = OptionsRepository();
  if (!pRepository) return E_FAIL;
  *obPresent = pRepository->IsPresent(iKey, "int") > 0 ? TRUE : FALSE;
  // A missing key is a success that leaves *oValue alone; the caller decides what it stands for.
  // The plain getters below take it as FALSE, GetDuplicateStructure takes it as 1.
  if (!*obPresent) return S_OK;
  // Read into a local first, so *oValue keeps the caller's value when the reading fails.
  int iValue = 1;
  if (pRepository->ReadSetting(iKey, &iValue) != 1) return E_FAIL;
  *oValue = iValue;
  return S_OK;
}

}  // namespace

// ---- options read once ----

#define KDN_CACHED_OPTION(Getter, Setter, Key, Default, Member, SetterFixesValue)         \
  HRESULT KDNGlobVarsUtil::Getter(CATBoolean* pbValue) {                                  \
    KDN_DEBUG_SCOPE("KDNGlobVarsUtil::" #Getter);                                         \
    KDN_CHECK_ASSERT(pbValue != NULL);                                                    \
    KDNGlobVarsState& state = KDNGlobVars();                                              \
    *pbValue = ReadCachedOption(Key, Default, state.Member, state.Member##Initialized);   \
    KDN_TRACE(KDNTraceUtil::GetBooleanString(*pbValue));                                  \
    KDN_RETURN_OK;                                                                        \
  }                                                                                       \
  HRESULT KDNGlobVarsUtil::Setter(const CATBoolean& bValue) {                             \
    KDN_DEBUG_SCOPE("KDNGlobVarsUtil::" #Setter);                                         \
    KDNGlobVarsState& state = KDNGlobVars();                                              \
    state.Member = bValue;                                                                \
    if (SetterFixesValue) state.Member##Initialized = TRUE;                               \
    KDN_RETURN_OK;                                                                        \
  }

// The last argument decides whether a set before the first get counts. With true, the setter marks
// the option as initialised and its value stays. With false, the first get still reads the
// repository or takes the default: after setting FALSE here with no key stored, that get returns
// TRUE, while a set after it stays. The setters change only the process state and do not write to
// the repository.
KDN_CACHED_OPTION(GetActivateDeactivateEnabled, SetActivateDeactivateEnabled, "UseActivateDeactivate", TRUE,
                  s_bActivateDeactivate, false)
KDN_CACHED_OPTION(GetHideShowEnabled, SetHideShowEnabled, "UseHideShow", FALSE, s_bHideShow, false)
// Both load options are the default load mode, as the options' load-option
// modes have it.
KDN_CACHED_OPTION(GetBothActivDeactivHideShowEnabled, SetBothActivDeactivHideShowEnabled, "UseBothLoadOptions",
                  TRUE, s_bBothActivDeactivHideShow, false)
KDN_CACHED_OPTION(GetShowCATDrawings, SetShowCATDrawings, "UseShowCATDrawings", TRUE, s_bShowCATDrawings, true)
KDN_CACHED_OPTION(GetShowLoadWithDrawing, SetShowLoadWithDrawing, "UseShowLoadWithDrawing", TRUE,
                  s_bShowLoadWithDrawing, true)
// The key is singular.
KDN_CACHED_OPTION(GetShowLoadWithLinks, SetShowLoadWithLinks, "UseShowLoadWithLink", TRUE, s_bShowLoadWithLinks,
                  true)
KDN_CACHED_OPTION(GetShowRelations, SetShowRelations, "UseShowRelations", FALSE, s_bShowRelations, true)
KDN_CACHED_OPTION(GetTakeOverDialogSearchSettings, SetTakeOverDialogSearchSettings,
                  "UseTakeOverDialogSearchSettings", FALSE, s_bTakeOverDialogSearchSettings, true)

#undef KDN_CACHED_OPTION

HRESULT KDNGlobVarsUtil::GetDmuClearance(double* pdDmuClearance) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetDmuClearance");
  KDN_CHECK_ASSERT(pdDmuClearance != NULL);
  KDNGlobVarsState& state = KDNGlobVars();
  // Only the first call reads the repository; later calls return the member, whether it came from
  // the key, from the setter or from the state at load.
  if (!state.s_bDmuClearanceInitialized) {
    CATSettingRepository* pRepository = OptionsRepository();
    CATUnicodeString usValue;
    // The clearance is stored as text, so the key is looked up with the string type and the number
    // is parsed from it afterwards.
    if (pRepository && pRepository->IsPresent("DmuClearance", "CATUnicodeString") > 0 &&
        pRepository->ReadSetting("DmuClearance", usValue) == 1) {
      // Parsed into a local, so a text that cannot be read as a number does not disturb the
      // member.
      double dValue = 0.0;
      // Read in the "C" locale ("0.25" whatever the user's locale); a text
      // that is no number keeps the value at load.
      if (KDNStringUtil::ReadFiniteNumber(usValue, &dValue) == 1) state.s_dDmuClearance = dValue;
    }
    // Initialised also when the key is missing.
    state.s_bDmuClearanceInitialized = TRUE;
  }
  *pdDmuClearance = state.s_dDmuClearance;
  KDN_TRACE(*pdDmuClearance);
  KDN_RETURN_OK;
}

// Does not mark the clearance as initialised. Before the first get, a readable stored number
// replaces the value set here; with no such number the value set here stays, whereas the boolean
// options read in that case fall back to their default.
HRESULT KDNGlobVarsUtil::SetDmuClearance(const double& dDmuClearance) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetDmuClearance");
  KDNGlobVars().s_dDmuClearance = dDmuClearance;
  KDN_RETURN_OK;
}

// ---- options read on every call ----

#define KDN_UNCACHED_OPTION(Getter, Key)                        \
  HRESULT KDNGlobVarsUtil::Getter(CATBoolean* pbValue) {        \
    KDN_DEBUG_SCOPE("KDNGlobVarsUtil::" #Getter);               \
    KDN_CHECK_ASSERT(pbValue != NULL);                          \
    int iValue = 0;                                             \
    CATBoolean bPresent = FALSE;                                \
    if (FAILED(ReadUncachedOption(Key, &iValue, &bPresent))) {  \
      KDN_TRACE("cannot read '", Key, "'");                     \
      KDN_RETURN_FAIL;                                          \
    }                                                           \
    *pbValue = bPresent && iValue == 1 ? TRUE : FALSE;          \
    KDN_RETURN_OK;                                              \
  }

// These getters ask the repository each time, so a changed setting shows at the next call. Only 1
// means TRUE: a stored 2 gives FALSE here, while the options read once take any non-zero value as
// TRUE. When the reading fails, *pbValue is not written.
KDN_UNCACHED_OPTION(GetCATProcessOpenLinkedDocuments, "CATProcessOpenLinkedDocuments")
KDN_UNCACHED_OPTION(GetCopyPosition, "CopyPosition")
KDN_UNCACHED_OPTION(GetLoadWithLinksCurrent, "LoadWithLinksCurrent")
KDN_UNCACHED_OPTION(GetLoadWithLinksRecurse, "LoadWithLinksRecurse")
KDN_UNCACHED_OPTION(GetOpenLinkedDocuments, "OpenLinkedDocuments")

#undef KDN_UNCACHED_OPTION

HRESULT KDNGlobVarsUtil::GetDuplicateStructure(CATBoolean* pbNoDrawings, CATBoolean* pbDrawingsInSession,
                                               CATBoolean* pbRelatedDrawings) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetDuplicateStructure");
  KDN_CHECK_ASSERT(pbNoDrawings != NULL);
  KDN_CHECK_ASSERT(pbDrawingsInSession != NULL);
  KDN_CHECK_ASSERT(pbRelatedDrawings != NULL);
  // One stored int carries three choices that exclude each other; it is spread over the three
  // outputs below.
  int iValue = 0;
  CATBoolean bPresent = FALSE;
  // Leaves before an output is written, so the caller's three values are unchanged on failure.
  if (FAILED(ReadUncachedOption("DuplicateStructure", &iValue, &bPresent))) KDN_RETURN_FAIL;
  // A missing key counts as 1, which selects no drawings. A stored 2 selects the drawings in
  // session and 3 the related drawings; any other number, such as 7, falls back to no drawings.
  // Exactly one output is therefore TRUE.
  if (!bPresent) iValue = 1;
  *pbDrawingsInSession = iValue == 2 ? TRUE : FALSE;
  *pbRelatedDrawings = iValue == 3 ? TRUE : FALSE;
  *pbNoDrawings = !*pbDrawingsInSession && !*pbRelatedDrawings ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// ---- read-once switches ----

CATBoolean KDNGlobVarsUtil::CheckVisuNodeCatPropValsAtKdnActions() {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::CheckVisuNodeCatPropValsAtKdnActions");
  KDNGlobVarsState& state = KDNGlobVars();
  // Decided at the first call and then kept, also when the setting does not exist, which gives
  // FALSE.
  if (!state.s_bCheckCatiaAttributesInitialized) {
    CATUnicodeString usValue;
    state.s_bCheckCatiaAttributes =
        KDNSchemaUtil::SettingExists("CheckVisuNodeCatPropValsAtKdnActions", &usValue, FALSE) &&
                usValue.Compare("true") != 0
            ? TRUE
            : FALSE;
    state.s_bCheckCatiaAttributesInitialized = TRUE;
  }
  KDN_TRACE(KDNTraceUtil::GetBooleanString(state.s_bCheckCatiaAttributes));
  return state.s_bCheckCatiaAttributes;
}

HRESULT KDNGlobVarsUtil::GetConfigurableCatiaNodeBehaviorState(CATBoolean* pbConfigurableCatiaNodeBehaviorIsOn) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetConfigurableCatiaNodeBehaviorState");
  KDN_CHECK_ASSERT(pbConfigurableCatiaNodeBehaviorIsOn != NULL);
  KDNGlobVarsState& state = KDNGlobVars();
  // The moment of the first call matters: a schema that becomes current after it is not looked at.
  if (!state.s_bConfigurableCatiaNodeBehaviorIsOnInitialized) {
    // On when the current schema holds CATIA node behaviour definitions; no
    // schema, or one without them, leaves it off for the process.
    KDNCatiaNodeBehaviorDefinitions* pDefinitions = NULL;
    const HRESULT hr = KDNSchemaUtil::GetCatiaNodeBehaviorDefinitionsPtr(&pDefinitions);
    // A failed lookup is an ordinary answer here, namely off, so its error is dropped and not
    // passed on to the caller.
    KDNErrorUtil::ForgetError(hr);
    // A success that delivers no definitions also counts as off, hence the test of the pointer
    // next to the one of hr.
    state.s_bConfigurableCatiaNodeBehaviorIsOn = SUCCEEDED(hr) && pDefinitions ? TRUE : FALSE;
    state.s_bConfigurableCatiaNodeBehaviorIsOnInitialized = TRUE;
  }
  *pbConfigurableCatiaNodeBehaviorIsOn = state.s_bConfigurableCatiaNodeBehaviorIsOn;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetUsePX1(CATBoolean* pbUsePX1) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetUsePX1");
  KDN_CHECK_ASSERT(pbUsePX1 != NULL);
  KDNGlobVarsState& state = KDNGlobVars();
  // The environment is read at the first call only; changing the variable later has no effect
  // while the state lives.
  if (!state.s_bUsePX1Initialized) {
    CATUnicodeString usValue;
    // The result is not looked at, because the variable is optional: unless it supplies the
    // expected text, the switch is off.
    KDNEnvVarUtil::GetOptionalEnvVarValue("KDN_USE_PX1", &usValue);
    // Makes the comparison independent of case: "on" and "On" switch it on as "ON" does, while "1"
    // or "TRUE" leave it off.
    usValue.ToUpper();
    state.s_bUsePX1 = usValue == "ON" ? TRUE : FALSE;
    state.s_bUsePX1Initialized = TRUE;
  }
  *pbUsePX1 = state.s_bUsePX1;
  KDN_RETURN_OK;
}

// ---- visibility of the load options ----

CATBoolean KDNGlobVarsUtil::GetActivateDeactivateRBVisible() { return KDNGlobVars().s_bActivateDeactivateRBVisible; }

// The visibility flags start as TRUE and live only in the process state; they are neither read
// from nor written to the repository. Hiding a load option does not change the value of the option
// itself.
void KDNGlobVarsUtil::SetActivateDeactivateRBVisible(const CATBoolean& bVisible) {
  KDNGlobVars().s_bActivateDeactivateRBVisible = bVisible;
}

CATBoolean KDNGlobVarsUtil::GetBothActivDeactivHideShowRBVisible() {
  return KDNGlobVars().s_bBothActivDeactivHideShowRBVisible;
}

// The four flags are independent: setting one leaves the other three as they are.
void KDNGlobVarsUtil::SetBothActivDeactivHideShowRBVisible(const CATBoolean& bVisible) {
  KDNGlobVars().s_bBothActivDeactivHideShowRBVisible = bVisible;
}

CATBoolean KDNGlobVarsUtil::GetHideShowRBVisible() { return KDNGlobVars().s_bHideShowRBVisible; }

void KDNGlobVarsUtil::SetHideShowRBVisible(const CATBoolean& bVisible) {
  KDNGlobVars().s_bHideShowRBVisible = bVisible;
}

// Unlike the other three visibility flags, this one has no option read from the repository beside
// it.
CATBoolean KDNGlobVarsUtil::GetNonActivDeactivHideShowRBVisible() {
  return KDNGlobVars().s_bNonActivDeactivHideShowRBVisible;
}

void KDNGlobVarsUtil::SetNonActivDeactivHideShowRBVisible(const CATBoolean& bVisible) {
  KDNGlobVars().s_bNonActivDeactivHideShowRBVisible = bVisible;
}
