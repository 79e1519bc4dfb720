// Typed access to the settings of the current schema.

#include "KDNSchemaUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

const KDNSchemaUtil::CurrentSchemaStandIn* KDNSchemaUtil::s_pCurrentSchema = NULL;

void KDNSchemaUtil::SetCurrentSchemaStandIn(const CurrentSchemaStandIn* pSchema) { s_pCurrentSchema = pSchema; }

HRESULT KDNSchemaUtil::GetCurrentSchema(const CurrentSchemaStandIn** ppSchema) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetCurrentSchemaPtr");
  KDN_CHECK_ASSERT(ppSchema != NULL);
  if (!s_pCurrentSchema) KDN_TRACE("s_pCurrentSchema == NULL !");
  KDN_CHECK_ASSERT(s_pCurrentSchema != NULL);
  *ppSchema = s_pCurrentSchema;
  KDN_RETURN_OK;
}

unsigned char KDNSchemaUtil::GetShowOptionInfo(const CATUnicodeString& usOptionName) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetShowOptionInfo");
  if (!s_pCurrentSchema) {
    KDN_TRACE("no current schema, showing option '", usOptionName, "'");
    return 1;
  }
  if (usOptionName.GetLengthInChar() == 0) return 1;
  for (const auto& usHidden : s_pCurrentSchema->HiddenOptions)
    if (usHidden == usOptionName) return 0;
  return 1;
}
