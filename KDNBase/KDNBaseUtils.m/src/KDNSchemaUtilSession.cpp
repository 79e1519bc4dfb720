// Typed access to the schema settings that the PDM session reads: named
// settings, the data model, the password encoding, the template files and the
// CATIA environment.

#include "KDNSchemaUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmSessionUtil.h"

unsigned char KDNSchemaUtil::SettingExists(const CATUnicodeString& usSettingName, CATUnicodeString* pusValue,
                                           unsigned char bTraceMissing) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::SettingExists");
  if (!s_pStandInSchema) return 0;
  for (const auto& setting : s_pStandInSchema->Settings)
    if (setting.usName == usSettingName) {
      if (pusValue) *pusValue = setting.usValue;
      return 1;
    }
  if (bTraceMissing) KDN_TRACE("setting '", usSettingName, "' not found");
  return 0;
}

HRESULT KDNSchemaUtil::GetUseBomPartStructure(CATUnicodeString* pusUseBomPartStructure) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetUseBomPartStructure");
  KDN_CHECK_ASSERT(pusUseBomPartStructure != NULL);
  const CurrentSchemaStandIn* pSchema = NULL;
  HRESULT hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  *pusUseBomPartStructure = pSchema->usUseBomPartStructure;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetCatiaEnvironmentStandIn(const CurrentSchemaStandIn** ppSchema) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetCatiaEnvironmentStandIn");
  KDN_CHECK_ASSERT(ppSchema != NULL);
  const CurrentSchemaStandIn* pSchema = NULL;
  HRESULT hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  if (!pSchema->bHasCatiaEnvironment) KDN_RETURN_FAIL;
  *ppSchema = pSchema;
  KDN_RETURN_OK;
}
