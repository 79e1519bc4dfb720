// Factories of the user messages of the settings files: a file that could
// not be read whole, an administrator's option that cannot be taken, a CATIA
// setting that is missing, options that could not be saved.

#include "KDNMessageUtil.h"

#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNMessageParameterTexts.h"
#include "KDNWarning.h"

using KDNMessageParameterTexts::PlainMessage;

// A nonzero bAdministrators selects AdminSettingsFileNotRead_1682, zero selects
// SettingsFileNotRead_1681. Both texts receive the same two parameters, the file first and the
// reason second, so a change of that order affects both catalogue entries.
CATError* KDNMessageUtil::SettingsFileNotReadWarning(const CATUnicodeString& usFile, const CATUnicodeString& usWhy,
                                                     unsigned char bAdministrators) {
  const char* const Factory = "KDNMessageUtil::SettingsFileNotReadWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory,
                                  bAdministrators ? "KDNMessageUtil.AdminSettingsFileNotRead_1682"
                                                  : "KDNMessageUtil.SettingsFileNotRead_1681",
                                  {usFile, usWhy});
}

// All three arguments have the same type, so the compiler cannot notice two of them being swapped.
// The order in the braces, option, file, reason, decides which position of the text each one
// fills.
CATError* KDNMessageUtil::AdminOptionRefusedWarning(const CATUnicodeString& usOption, const CATUnicodeString& usFile,
                                                    const CATUnicodeString& usWhy) {
  const char* const Factory = "KDNMessageUtil::AdminOptionRefusedWarning";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNWarning>(Factory, "KDNMessageUtil.AdminOptionRefused_1683", {usOption, usFile, usWhy});
}

// The third parameter names what fails without the setting, so the caller supplies it. The message
// is made as a KDNError, whereas the two factories above make a KDNWarning.
CATError* KDNMessageUtil::CatiaSettingMissingError(const CATUnicodeString& usSetting, const CATUnicodeString& usFile,
                                                   const CATUnicodeString& usWhatFails) {
  const char* const Factory = "KDNMessageUtil::CatiaSettingMissingError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.CatiaSettingMissing_1684", {usSetting, usFile, usWhatFails});
}

// Also a KDNError; the file comes before the reason, as in SettingsFileNotReadWarning.
CATError* KDNMessageUtil::SettingsNotSavedError(const CATUnicodeString& usFile, const CATUnicodeString& usWhy) {
  const char* const Factory = "KDNMessageUtil::SettingsNotSavedError";
  KDN_DEBUG_SCOPE(Factory);
  return PlainMessage<KDNError>(Factory, "KDNMessageUtil.SettingsNotSaved_1685", {usFile, usWhy});
}
