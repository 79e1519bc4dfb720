// Factories of the user messages about a session configuration the PDM
// server did not take (the session stays as it was) and about a new part
// number given twice in one duplication.

#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNInformation.h"
#include "KDNMessageParameterTexts.h"
#include "KDNMessageUtil.h"
#include "KDNUserMessageFactory.h"

CATError* KDNMessageUtil::SessionConfigurationRefused(const CATUnicodeString& usServerAnswer) {
  const char* const Factory = "KDNMessageUtil::SessionConfigurationRefused";
  KDN_DEBUG_SCOPE(Factory);
  return KDNUserMessageFactory::Guarded(Factory, [&]() -> CATError* {
    return KDNMessageParameterTexts::NewMessage<KDNError>("KDNMessageUtil.SessionConfigurationRefused_1611",
                                                          {usServerAnswer});
  });
}

CATError* KDNMessageUtil::PartNumberGivenTwiceInDuplication(const CATUnicodeString& usPartNumber) {
  const char* const Factory = "KDNMessageUtil::PartNumberGivenTwiceInDuplication";
  KDN_DEBUG_SCOPE(Factory);
  return KDNUserMessageFactory::Guarded(Factory, [&]() -> CATError* {
    return KDNMessageParameterTexts::NewMessage<KDNInformation>("KDNMessageUtil.PartNumberGivenTwiceInDuplication_1612",
                                                                {usPartNumber});
  });
}
