// The part classes of the current schema.

#include "KDNSchemaUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

HRESULT KDNSchemaUtil::GetPartClassNames(CATListValCATUnicodeString* pAllNames,
                                         CATListValCATUnicodeString* pNamesWithSubParts,
                                         CATListValCATUnicodeString* pNamesWithoutSubParts)
{
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetPartClassNames");
  if (pAllNames) pAllNames->RemoveAll();
  if (pNamesWithSubParts) pNamesWithSubParts->RemoveAll();
  if (pNamesWithoutSubParts) pNamesWithoutSubParts->RemoveAll();
  const CurrentSchemaStandIn* pSchema = NULL;
  HRESULT hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  for (const CurrentSchemaStandIn::PartClass& PartClass : pSchema->PartClasses) {
    if (pAllNames) pAllNames->Append(PartClass.usName);
    if (pNamesWithSubParts && PartClass.usCanHaveSubParts == "true") pNamesWithSubParts->Append(PartClass.usName);
    if (pNamesWithoutSubParts && PartClass.usCanHaveSubParts == "false")
      pNamesWithoutSubParts->Append(PartClass.usName);
  }
  KDN_RETURN_OK;
}
