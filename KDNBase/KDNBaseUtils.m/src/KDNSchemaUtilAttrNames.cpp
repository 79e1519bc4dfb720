// The attribute names of the current schema that identify objects and
// relations.

#include "KDNSchemaUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

namespace {


// The stand-in field a relation-end getter reads.
HRESULT GetRelationEndAttr(CATUnicodeString KDNSchemaUtil::CurrentSchemaStandIn::*pField,
                           const KDNSchemaUtil::CurrentSchemaStandIn* pSchema, CATUnicodeString* pusAttrName)
{
  *pusAttrName = pSchema->*pField;
  return S_OK;
}

}  // namespace

HRESULT KDNSchemaUtil::GetKeyAttr(CATUnicodeString* pusKeyAttr) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetKeyAttr");
  KDN_CHECK_ASSERT(pusKeyAttr != NULL);
  const CurrentSchemaStandIn* pSchema = NULL;
  HRESULT hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  *pusKeyAttr = pSchema->usKeyAttr;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetClassAttr(CATUnicodeString* pusClassAttr) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetClassAttr");
  KDN_CHECK_ASSERT(pusClassAttr != NULL);
  const CurrentSchemaStandIn* pSchema = NULL;
  HRESULT hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  *pusClassAttr = pSchema->usClassAttr;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetRelationship(const CATUnicodeString& usRelationClass, const CATUnicodeString& usDirection,
                                       CATUnicodeString* pusRelationship) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetRelationship");
  KDN_CHECK_ASSERT(pusRelationship != NULL);
  const CurrentSchemaStandIn* pSchema = NULL;
  HRESULT hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");

  const CurrentSchemaStandIn::Relation* pSchemaRelation = NULL;
  for (const auto& relation : pSchema->Relations)
    if (relation.usName == usRelationClass) {
      pSchemaRelation = &relation;
      break;
    }
  if (!pSchemaRelation) KDN_TRACE("no relation '", usRelationClass, "' in the schema");
  KDN_CHECK_ASSERT(pSchemaRelation != NULL);

  const CATUnicodeString& usRelationship = usDirection == "LEFT_TO_RIGHT"
                                               ? pSchemaRelation->usLeftToRightRelationship
                                               : pSchemaRelation->usRightToLeftRelationship;
  KDN_CHECK_ASSERT(usRelationship.GetLengthInChar() > 0);
  *pusRelationship = usRelationship;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetLeftRelationClassAttribute(CATUnicodeString* pusAttrName)
{
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetLeftRelationClassAttribute");
  KDN_CHECK_ASSERT(pusAttrName != NULL);
  const CurrentSchemaStandIn* pSchema = NULL;
  HRESULT hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  return GetRelationEndAttr(&CurrentSchemaStandIn::usLeftRelationClassAttribute, pSchema, pusAttrName);
}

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

HRESULT KDNSchemaUtil::GetRightRelationshipAttr(CATUnicodeString* pusAttrName)
{
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetRightRelationshipAttr");
  KDN_CHECK_ASSERT(pusAttrName != NULL);
  const CurrentSchemaStandIn* pSchema = NULL;
  HRESULT hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  return GetRelationEndAttr(&CurrentSchemaStandIn::usRightRelationshipAttribute, pSchema, pusAttrName);
}
