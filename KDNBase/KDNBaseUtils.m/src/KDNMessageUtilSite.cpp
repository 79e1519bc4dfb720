// Factories of the user messages about what a site does not configure: a
// session setting a command needs and a form of the schema.

#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNMessageUtil.h"
#include "KDNUserMessageFactory.h"

using KDNUserMessageFactory::MakeMessage;

CATError* KDNMessageUtil::SessionSettingMissing(const CATUnicodeString& usSettingName) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::SessionSettingMissing");
  return MakeMessage<KDNError>("KDNMessageUtil::SessionSettingMissing", "KDNMessageUtil.SessionSettingMissing_1630",
                               &usSettingName, 1);
}

CATError* KDNMessageUtil::SchemaFormMissing(const CATUnicodeString& usClassName, const CATUnicodeString& usFormName) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::SchemaFormMissing");
  const CATUnicodeString Parameters[2] = {usClassName, usFormName};
  return MakeMessage<KDNError>("KDNMessageUtil::SchemaFormMissing", "KDNMessageUtil.SchemaFormMissing_1631", Parameters,
                               2);
}
