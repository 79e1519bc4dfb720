// The user messages of the update process check.

#include <vector>

#include "CATMsgCatalog.h"
#include "CATUnicodeString.h"

// The message of iKey with its parameters; iDefault when the catalogue has
// no text for it.
CATUnicodeString KDNUpdCheckUserMessage(const char* iKey, const std::vector<CATUnicodeString>& iParams,
                                        const CATUnicodeString& iDefault) {
  return CATMsgCatalog::BuildMessage("KDNUserMessages", iKey, iParams.data(), static_cast<int>(iParams.size()),
                                     iDefault);
}
