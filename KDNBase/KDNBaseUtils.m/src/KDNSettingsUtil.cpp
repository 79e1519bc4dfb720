// The settings repositories as the connector uses them: damaged files told
// once, the administrator's options checked, saving with a word when it
// fails, CATIA's own settings read with a word when they are missing.

#include "KDNSettingsUtil.h"

#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "CATError.h"
#include "CATSettingInfo.h"
#include "CATSettingRepository.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPromptUtil.h"
#include "KDNStringUtil.h"

namespace {

// Hands out settings repositories and turns what goes wrong with them into prompts for the user.
// GetRepository tells unreadable files, and GetOptionsRepository goes on to test the
// administrator's locked options against a rule table and refuses those that fail. Two static sets
// of repository addresses limit both checks to one run per repository. Warnings and save errors
// pass through this function, which takes over the message: it prompts, releases it and clears the
// last error. ReadCatiaSetting differs in handing its missing-setting message back as an error
// instead of prompting.
void Tell(CATError* pMessage) {
  if (!pMessage) return;
  KDN_CHECK_HR_TRACE(KDNPromptUtil::PromptKdnMessage(pMessage), "KDNPromptUtil::PromptKdnMessage");
  pMessage->Release();
  CATError::CATCleanLastError();
}

// The repositories whose files were told (or found sound), and those whose
// options were checked; repositories live until the process ends.
std::set<const CATSettingRepository*>& Told() {
  // A local static is built at the first call, so no other static's start-up order matters. The
  // address can serve as identity only because a repository is never destroyed and its address
  // never reused.
  static std::set<const CATSettingRepository*> s_Told;
  return s_Told;
}
std::set<const CATSettingRepository*>& OptionsChecked() {
  static std::set<const CATSettingRepository*> s_Checked;
  return s_Checked;
}

void TellReadProblems(CATSettingRepository& Repository) {
  // The repository is entered before the first prompt, so a call that comes back here for it while
  // a prompt is open returns at once.
  if (!Told().insert(&Repository).second) return;
  const int iCount = Repository.GetReadProblemCount();
  for (int i = 0; i < iCount; i++) {
    CATUnicodeString usFile, usWhy;
    CATBoolean bAdmin = FALSE;
    // A problem whose details cannot be fetched is passed over; the remaining ones are still told.
    if (Repository.GetReadProblem(i, usFile, usWhy, bAdmin) != 0) continue;
    KDN_TRACE_LINE("KDNSettingsUtil -> \"", usFile, "\" not read whole: ", usWhy);
    Tell(KDNMessageUtil::SettingsFileNotReadWarning(usFile, usWhy, bAdmin ? TRUE : FALSE));
  }
}

// The options and the values the connector takes.
enum class OptionKind { Flag, Range, Clearance };
// Both limits are inclusive and count for Flag and Range only. A Clearance is a text that must
// hold a finite number of 0 or more, so its limits are not looked at.
struct OptionRule {
  const char* pcKey;
  OptionKind Kind;
  int iMin, iMax;
};
// Flag and Range share the same limit test and differ only in the wording of the refusal. With
// ReleasedCacheMode locked at 5 the user reads "5 is not one of the values 1 to 4".
const OptionRule s_OptionRules[] = {
    {"UseTakeOverDialogSearchSettings", OptionKind::Flag, 0, 1},
    {"UseShowRelations", OptionKind::Flag, 0, 1},
    {"UseNoChangeLoad", OptionKind::Flag, 0, 1},
    {"UseHideShow", OptionKind::Flag, 0, 1},
    {"UseActivateDeactivate", OptionKind::Flag, 0, 1},
    {"UseBothLoadOptions", OptionKind::Flag, 0, 1},
    {"ReleasedCacheMode", OptionKind::Range, 1, 4},
    {"UseShowCATDrawings", OptionKind::Flag, 0, 1},
    {"UseShowLoadWithLink", OptionKind::Flag, 0, 1},
    {"UseShowLoadWithDrawing", OptionKind::Flag, 0, 1},
    // Any whole number: nothing but the page reads it.
    {"UsePbListViewCust", OptionKind::Range, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
    {"DmuClearance", OptionKind::Clearance, 0, 0},
    {"DuplicateStructure", OptionKind::Range, 1, 3},
    {"CopyPosition", OptionKind::Flag, 0, 1},
    {"LoadWithLinksCurrent", OptionKind::Flag, 0, 1},
    {"LoadWithLinksRecurse", OptionKind::Flag, 0, 1},
    {"OpenLinkedDocuments", OptionKind::Flag, 0, 1},
    {"CATProcessOpenLinkedDocuments", OptionKind::Flag, 0, 1},
};
// Each of these keys also has a Flag rule above, which tests its value alone. The number of keys
// is repeated in CheckLockedOptions, where all four being locked is a case of its own.
const char* const s_LoadModeKeys[4] = {"UseBothLoadOptions", "UseActivateDeactivate", "UseHideShow",
                                       "UseNoChangeLoad"};

// When the repository has no information on the key, the answer is false and *pbHasValue stays as
// it was, so callers set it to false beforehand.
bool IsLocked(const CATSettingRepository& Repository, const char* pcKey, bool* pbHasValue) {
  CATSettingInfo Info;
  if (Repository.GetInfo(pcKey, &Info) != 0) return false;
  *pbHasValue = Info.HasAdminValue() != FALSE;
  return Info.IsLocked() != FALSE;
}

// Why the locked value of the option cannot be taken; empty when it can.
std::string WhyNotTaken(const CATSettingRepository& Repository, const OptionRule& Rule, bool bHasValue) {
  if (!bHasValue) return "it is locked without a value";
  const bool bText = Rule.Kind == OptionKind::Clearance;
  // The presence is asked for one particular type, so a value stored under another type ends in
  // the "not given as" answer.
  const int iCount = Repository.IsPresent(Rule.pcKey, bText ? "CATUnicodeString" : "int");
  if (iCount <= 0)
    return bText ? "it is not given as a text (type CATUnicodeString) holding a number"
                 : "it is not given as a whole number (type int)";
  if (iCount > 1) return "it gives " + std::to_string(iCount) + " values instead of one";
  if (bText) {
    CATUnicodeString usValue;
    double dValue = 0.0;
    if (Repository.ReadSetting(Rule.pcKey, usValue) != 1) return "its value cannot be read";
    const std::string Text = usValue.ConvertToStdString();
    // The tests run from form to size: "abc" is refused as no number, "-0.5" as negative, and "0"
    // passes.
    if (KDNStringUtil::ReadFiniteNumber(usValue, &dValue) != 1) return "\"" + Text + "\" is no number";
    if (dValue < 0.0) return "\"" + Text + "\" is negative, and a clearance is 0 or more";
    return std::string();
  }
  int iValue = 0;
  if (Repository.ReadSetting(Rule.pcKey, &iValue) != 1) return "its value cannot be read";
  if (iValue >= Rule.iMin && iValue <= Rule.iMax) return std::string();
  if (Rule.Kind == OptionKind::Flag) return std::to_string(iValue) + " is neither 0 (off) nor 1 (on)";
  return std::to_string(iValue) + " is not one of the values " + std::to_string(Rule.iMin) + " to " +
         std::to_string(Rule.iMax);
}

// The reason is a sentence fragment that goes both to the trace and into the user's warning. One
// call means one prompt.
void Refuse(CATSettingRepository& Repository, const char* pcKey, const std::string& Why,
            const CATUnicodeString& usAdminFile) {
  KDN_TRACE_LINE("KDNSettingsUtil -> the administrator's \"", pcKey, "\" refused: ", Why.c_str());
  Repository.RefuseAdminSetting(pcKey);
  Tell(KDNMessageUtil::AdminOptionRefusedWarning(pcKey, usAdminFile, CATUnicodeString(Why.c_str())));
}

// The administrator's file, as the read problems or the environment name it.
CATUnicodeString AdminFileOf(const CATSettingRepository& Repository) {
  // The path is only composed for the warning text, not opened here. With CATReferenceSettingPath
  // set to "/adm", a repository named KDNOptions gives "/adm/KDNOptions.settings".
  CATUnicodeString usFolder;
  const char* pcFolder = std::getenv("CATReferenceSettingPath");
  if (pcFolder && *pcFolder) usFolder = pcFolder;
  return usFolder + "/" + Repository.GetName() + ".settings";
}

// Works in two passes: first each locked option by itself, then the four load mode keys together,
// since values that are valid singly can still contradict each other. Options that are not locked
// are left alone in both.
void CheckLockedOptions(CATSettingRepository& Repository) {
  if (!OptionsChecked().insert(&Repository).second) return;
  const CATUnicodeString usAdminFile = AdminFileOf(Repository);
  for (const OptionRule& Rule : s_OptionRules) {
    bool bHasValue = false;
    if (!IsLocked(Repository, Rule.pcKey, &bHasValue)) continue;
    const std::string Why = WhyNotTaken(Repository, Rule, bHasValue);
    if (!Why.empty()) Refuse(Repository, Rule.pcKey, Why, usAdminFile);
  }
  // The load mode is one choice among four keys: the locks must leave one.
  std::vector<const char*> Locked, LockedOn;
  for (const char* pcKey : s_LoadModeKeys) {
    bool bHasValue = false;
    if (!IsLocked(Repository, pcKey, &bHasValue)) continue;
    Locked.push_back(pcKey);
    int iValue = 0;
    // Only a lock that reads as exactly 1 counts as on; one that cannot be read still counts as
    // locked.
    if (Repository.ReadSetting(pcKey, &iValue) == 1 && iValue == 1) LockedOn.push_back(pcKey);
  }
  std::string Why;
  // UseHideShow and UseNoChangeLoad both locked at 1 are refused. One locked on and three locked
  // off pass, and so do three locked off with the fourth free, because the user can still choose
  // that one.
  if (LockedOn.size() > 1) {
    std::string Names;
    for (const char* pcKey : LockedOn) Names += std::string(Names.empty() ? "" : ", ") + pcKey;
    Why = "more than one load mode is locked on (" + Names + "), and loading follows one load mode";
  } else if (Locked.size() == 4 && LockedOn.empty()) {
    Why = "every load mode is locked off, and loading follows one load mode";
  }
  // The conflict lies in the combination, so every locked load mode key is refused, those locked
  // off included, each with the same reason.
  if (!Why.empty())
    for (const char* pcKey : Locked) Refuse(Repository, pcKey, Why, usAdminFile);
}

}  // namespace

// May return NULL, which callers have to test. Later calls for the same repository skip the
// telling and just return it.
CATSettingRepository* KDNSettingsUtil::GetRepository(const char* pcName) {
  CATSettingRepository* pRepository = CATSettingRepository::GetRepository(pcName, 0, 1, NULL);
  if (pRepository) TellReadProblems(*pRepository);
  return pRepository;
}

// Going through GetRepository first means that damaged files are told before any option is
// refused.
CATSettingRepository* KDNSettingsUtil::GetOptionsRepository() {
  CATSettingRepository* pRepository = GetRepository("KDNOptions");
  if (pRepository) CheckLockedOptions(*pRepository);
  return pRepository;
}

// For rules that the table cannot express. It is not tied to the once-only sets, so each call
// prompts again.
void KDNSettingsUtil::RefuseAdminOption(CATSettingRepository& Repository, const char* pcKey,
                                        const CATUnicodeString& usWhy) {
  Refuse(Repository, pcKey, usWhy.ConvertToStdString(), AdminFileOf(Repository));
}

// A NULL repository counts as a failed save. By the time E_FAIL is returned the user has already
// been told.
HRESULT KDNSettingsUtil::SaveRepository(CATSettingRepository* pRepository) {
  KDN_DEBUG_SCOPE("KDNSettingsUtil::SaveRepository");
  if (pRepository && SUCCEEDED(pRepository->SaveRepository())) return S_OK;
  TellNotSaved(pRepository);
  return E_FAIL;
}

// Accepts NULL, which stands for no settings folder being known; the file name is then empty and
// the reason is a fixed text instead of the repository's own save error.
void KDNSettingsUtil::TellNotSaved(CATSettingRepository* pRepository) {
  KDN_DEBUG_SCOPE("KDNSettingsUtil::TellNotSaved");
  const CATUnicodeString usFile = pRepository ? CATUnicodeString(pRepository->GetFilePath()) : CATUnicodeString("");
  const CATUnicodeString usWhy =
      pRepository ? pRepository->GetSaveError()
                  : CATUnicodeString("no settings folder is known (CATUserSettingPath is not set, nor HOME)");
  KDN_TRACE_LINE("KDNSettingsUtil::SaveRepository -> not saved in \"", usFile, "\": ", usWhy);
  Tell(KDNMessageUtil::SettingsNotSavedError(usFile, usWhy));
}

// *ppRepository is set even when the setting is missing, and may be NULL then. *piValue is written
// only on success, so a caller's preset value survives a failure.
HRESULT KDNSettingsUtil::ReadCatiaSetting(const char* pcRepository, const char* pcName,
                                          const CATUnicodeString& usWhatFails, CATSettingRepository** ppRepository,
                                          int* piValue) {
  KDN_DEBUG_SCOPE("KDNSettingsUtil::ReadCatiaSetting");
  KDN_CHECK_ASSERT(ppRepository != NULL && piValue != NULL);
  *ppRepository = GetRepository(pcRepository);
  int iValue = 0;
  // The value goes through a local variable and is accepted only if the key is present as an int
  // and exactly one value was read.
  if (*ppRepository && (*ppRepository)->IsPresent(pcName, "int") > 0 &&
      (*ppRepository)->ReadSetting(pcName, &iValue, 1, 0) == 1) {
    *piValue = iValue;
    KDN_RETURN_OK;
  }
  // Without a repository there is no path to show, so the bare file name made from pcRepository
  // stands in for it.
  const CATUnicodeString usFile = *ppRepository ? CATUnicodeString((*ppRepository)->GetFilePath())
                                                : CATUnicodeString(pcRepository) + ".settings";
  KDN_TRACE_LINE("KDNSettingsUtil::ReadCatiaSetting -> \"", pcName, "\" missing in \"", usFile, "\"");
  KDN_RETURN_ERROR(KDNMessageUtil::CatiaSettingMissingError(pcName, usFile, usWhatFails));
}
