// The CATIA environment of the current schema, which the PDM session reads.

#include "KDNSchemaUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchema.h"

// Hands out the current schema's CATIA environment definitions; the output is set to NULL before
// the schema is asked, and a schema that reports success without giving definitions fails in the
// same way as one that reports an error.
HRESULT KDNSchemaUtil::GetCatiaEnvironmentDefinitions(KDNCatiaEnvironmentDefinitions** ppDefinitions) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetCatiaEnvironmentDefinitions");
  KDN_CHECK_ASSERT(ppDefinitions != NULL);
  *ppDefinitions = NULL;
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  KDNCatiaEnvironmentDefinitions* pDefinitions = NULL;
  if (FAILED(pSchema->GetCatiaEnvironmentDefinitions(&pDefinitions)) || !pDefinitions) {
    KDN_TRACE("the schema has no CATIA environment");
    KDN_RETURN_FAIL;
  }
  *ppDefinitions = pDefinitions;
  KDN_RETURN_OK;
}
