// The host's dump of the user options: the settings repository "KDNOptions"
// as the session holds it in memory.

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "CATSettingRepository.h"
#include "CATUnicodeString.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHostDumps.h"
#include "KDNHostSession.h"
#include "KDNSettingsUtil.h"

namespace {

// The options of the repository, in the order the options page reads them.
const char* const s_HostOptionIntKeys[] = {
    "UseTakeOverDialogSearchSettings", "UseShowRelations", "UseNoChangeLoad", "UseHideShow",
    "UseActivateDeactivate", "UseBothLoadOptions", "ReleasedCacheMode", "UseShowCATDrawings",
    "UseShowLoadWithLink", "UseShowLoadWithDrawing", "UsePbListViewCust", "DuplicateStructure",
    "CopyPosition", "LoadWithLinksCurrent", "LoadWithLinksRecurse", "OpenLinkedDocuments",
    "CATProcessOpenLinkedDocuments"};

}  // namespace

// Lists the options from the in-memory repository, then the load mode as KDNGlobVarsUtil reports
// it, and last looks on disk for the settings file. Only a missing repository makes the outcome a
// failure; an option that is absent or cannot be read is listed as not set.
KDNHostOutcome KDNHostDumpSettings(std::ostream& out) {
  CATSettingRepository* pRepository = KDNSettingsUtil::GetOptionsRepository();
  if (!pRepository) return KDNHostOutcome{false, "the settings repository KDNOptions is not available"};
  size_t iSet = 0;
  for (const char* pcKey : s_HostOptionIntKeys) {
    int iValue = 0;
    // The option must be present as an int and also read with result 1, so a stored 0 is listed as
    // "= 0" and counted, while an absent one is not.
    if (pRepository->IsPresent(pcKey, "int") > 0 && pRepository->ReadSetting(pcKey, &iValue) == 1) {
      out << "  " << pcKey << " = " << iValue << "\n";
      iSet++;
    } else {
      out << "  " << pcKey << ": not set\n";
    }
  }
  CATUnicodeString usText;
  if (pRepository->IsPresent("DmuClearance", "CATUnicodeString") > 0 &&
      pRepository->ReadSetting("DmuClearance", usText) == 1) {
    out << "  DmuClearance = \"" << usText.ConvertToStdString() << "\"\n";
    iSet++;
  } else {
    out << "  DmuClearance: not set\n";
  }
  CATUnicodeString usCustomization;
  // A failed lookup is treated like an empty customization, so it doesn't end the dump.
  if (FAILED(KDNGlobVarsUtil::GetPdmCustomization(&usCustomization))) usCustomization = "";
  const std::string Customization = usCustomization.ConvertToStdString();
  // The customization's name is itself the repository key of its list views, so the empty name is
  // handled before any lookup.
  if (Customization.empty()) {
    out << "  list views: no PDM customization\n";
  } else if (pRepository->IsPresent(Customization.c_str(), "CATUnicodeString") > 0 &&
             pRepository->ReadSetting(Customization.c_str(), usText) == 1) {
    out << "  list views of \"" << Customization << "\" = " << usText.ConvertToStdString() << "\n";
    iSet++;
  } else {
    out << "  list views of \"" << Customization << "\": not set\n";
  }
  // What the next load reads of the load mode.
  CATBoolean bBoth = FALSE, bActivate = FALSE, bHide = FALSE;
  // The calls stop at the first failure, and the line is written only when all three values were
  // read. These values don't count towards the options set.
  const bool bRead = SUCCEEDED(KDNGlobVarsUtil::GetBothActivDeactivHideShowEnabled(&bBoth)) &&
                     SUCCEEDED(KDNGlobVarsUtil::GetActivateDeactivateEnabled(&bActivate)) &&
                     SUCCEEDED(KDNGlobVarsUtil::GetHideShowEnabled(&bHide));
  if (bRead)
    out << "  loads: both load options " << (bBoth ? "on" : "off") << ", activate/deactivate "
        << (bActivate ? "on" : "off") << ", hide/show " << (bHide ? "on" : "off") << "\n";
  const char* pcFolder = std::getenv("CATUserSettingPath");
  // A std::string must not be built from a null pointer, hence the fallback to "" when the
  // variable is unset.
  const std::string File = std::string(pcFolder ? pcFolder : "") + "/KDNOptions.settings";
  std::error_code Error;
  // Testing pcFolder first keeps the bare "/KDNOptions.settings" from being looked up. With the
  // error code passed, a missing path gives false instead of an exception.
  const bool bOnDisk = pcFolder && std::filesystem::is_regular_file(File, Error);
  return KDNHostOutcome{true, std::to_string(iSet) + (iSet == 1 ? " option" : " options") +
                                  " set in KDNOptions" + (bOnDisk ? ", saved in " + File : ", not saved")};
}
