// Schema settings read by the value records: relation ends and part classes.

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchemaUtil.h"

namespace {

// The stand-in field a relation-end getter reads.
HRESULT GetRelationEndAttr(CATUnicodeString KDNSchemaUtil::CurrentSchemaStandIn::*pField,
                           const KDNSchemaUtil::CurrentSchemaStandIn* pSchema, CATUnicodeString* pusAttrName)
{
  *pusAttrName = pSchema->*pField;
  // The pointer to member picks the field, so the four getters below share one body and differ
  // only in the field they pass. Both pointers are used unchecked here; the getters check them
  // first.
  return S_OK;
}

}  // namespace

// When the schema cannot be fetched, *pusAttrName keeps its former value; the same holds for the
// three getters that follow.
HRESULT KDNSchemaUtil::GetLeftRelationClassAttribute(CATUnicodeString* pusAttrName)
{
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetLeftRelationClassAttribute");
  KDN_CHECK_ASSERT(pusAttrName != NULL);
  const CurrentSchemaStandIn* pSchema = NULL;
  HRESULT hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  return GetRelationEndAttr(&CurrentSchemaStandIn::usLeftRelationClassAttribute, pSchema, pusAttrName);
}

// Reads a field separate from the relation class attribute above, so the two names may differ.
HRESULT KDNSchemaUtil::GetLeftRelationshipAttr(CATUnicodeString* pusAttrName)
{
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetLeftRelationshipAttr");
  KDN_CHECK_ASSERT(pusAttrName != NULL);
  const CurrentSchemaStandIn* pSchema = NULL;
  HRESULT hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  return GetRelationEndAttr(&CurrentSchemaStandIn::usLeftRelationshipAttribute, pSchema, pusAttrName);
}

HRESULT KDNSchemaUtil::GetRightRelationClassAttribute(CATUnicodeString* pusAttrName)
{
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetRightRelationClassAttribute");
  KDN_CHECK_ASSERT(pusAttrName != NULL);
  const CurrentSchemaStandIn* pSchema = NULL;
  HRESULT hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  return GetRelationEndAttr(&CurrentSchemaStandIn::usRightRelationClassAttribute, pSchema, pusAttrName);
}

// Counterpart of GetLeftRelationshipAttr for the other end, again with a field of its own.
HRESULT KDNSchemaUtil::GetRightRelationshipAttr(CATUnicodeString* pusAttrName)
{
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetRightRelationshipAttr");
  KDN_CHECK_ASSERT(pusAttrName != NULL);
  const CurrentSchemaStandIn* pSchema = NULL;
  HRESULT hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  return GetRelationEndAttr(&CurrentSchemaStandIn::usRightRelationshipAttribute, pSchema, pusAttrName);
}

// The form without action filter, base class and duplicate check: names come in the order of
// PartClasses, and one listed twice is returned twice.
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
    // The flag is text and is compared as such. A class with "true" goes here, one with "false"
    // into the next list, and one with any other text appears in pAllNames alone.
    if (pNamesWithSubParts && PartClass.usCanHaveSubParts == "true") pNamesWithSubParts->Append(PartClass.usName);
    if (pNamesWithoutSubParts && PartClass.usCanHaveSubParts == "false")
      pNamesWithoutSubParts->Append(PartClass.usName);
  }
  KDN_RETURN_OK;
}
