// "dump session NAME ...": settings of the PDM session as the server gave
// them.

#include <ostream>

#include "CATUnicodeString.h"
#include "KDNHostDumps.h"
#include "KDNHostScript.h"
#include "KDNPdmSessionUtil.h"

// Looks up each requested name in the PDM session and writes one line for it, in the order given.
// A name the session lacks shows as (none), and the outcome still succeeds.
KDNHostOutcome KDNHostSessionSettingsDump(const std::vector<std::string>& iNames, std::ostream& out) {
  size_t iShown = 0;
  for (const std::string& Name : iNames) {
    CATUnicodeString usValue;
    if (!KDNPdmSessionUtil::PdmSessionStringAttrExists(Name.c_str(), &usValue)) {
      out << "  " << Name << " (none)\n";
      continue;
    }
    out << "  " << Name << " = " << KDNHostScript::Quote(usValue.ConvertToStdString()) << "\n";
    iShown++;
  }
  // Two names with one found give "1 of 2 session settings set": the plural follows the names
  // asked for.
  return KDNHostOutcome{true, std::to_string(iShown) + " of " + std::to_string(iNames.size()) +
                                  (iNames.size() == 1 ? " session setting" : " session settings") + " set"};
}
