// Typed access to the settings of the current schema.

#include "KDNSchemaUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

const KDNSchemaUtil::CurrentSchemaStandIn* KDNSchemaUtil::s_pStandInSchema = NULL;

void KDNSchemaUtil::SetCurrentSchemaStandIn(const CurrentSchemaStandIn* pSchema) { s_pStandInSchema = pSchema; }

HRESULT KDNSchemaUtil::GetCurrentSchema(const CurrentSchemaStandIn** ppSchema) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetCurrentSchemaPtr");
  KDN_CHECK_ASSERT(ppSchema != NULL);
  if (!s_pStandInSchema) KDN_TRACE("s_pStandInSchema == NULL !");
  KDN_CHECK_ASSERT(s_pStandInSchema != NULL);
  *ppSchema = s_pStandInSchema;
  KDN_RETURN_OK;
}

unsigned char KDNSchemaUtil::GetShowOptionInfo(const CATUnicodeString& usOptionName) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetShowOptionInfo");
  if (!s_pStandInSchema) {
    KDN_TRACE("no current schema, showing option '", usOptionName, "'");
    return 1;
  }
  if (usOptionName.GetLengthInChar() == 0) return 1;
  for (const auto& usHidden : s_pStandInSchema->HiddenOptions)
    if (usHidden == usOptionName) return 0;
  return 1;
}
