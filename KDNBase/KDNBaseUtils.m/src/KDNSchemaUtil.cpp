// The stand-in record of the current schema, which tests install.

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
