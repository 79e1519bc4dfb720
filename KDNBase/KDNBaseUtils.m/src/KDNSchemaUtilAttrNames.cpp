// The attribute names of the current schema that identify objects and
// relations, and the relationship a schema relation defines for a direction.

#include "KDNSchemaUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaRelationship.h"

namespace {

// Copies the attribute name the schema record keeps into *pusAttrName (given
// by the caller); without a schema the failure of GetCurrentSchemaPtr is
// passed on and *pusAttrName keeps its value.
HRESULT CopyAttrName(CATUnicodeString& (KDNSchema::*pGetter)(), CATUnicodeString* pusAttrName) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::CopyAttrName");
  KDNSchema* pSchema = NULL;
  HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  *pusAttrName = (pSchema->*pGetter)();
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNSchemaUtil::GetKeyAttr(CATUnicodeString* pusKeyAttr) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetKeyAttr");
  KDN_CHECK_ASSERT(pusKeyAttr != NULL);
  return CopyAttrName(&KDNSchema::GetKeyAttr, pusKeyAttr);
}

HRESULT KDNSchemaUtil::GetClassAttr(CATUnicodeString* pusClassAttr) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetClassAttr");
  KDN_CHECK_ASSERT(pusClassAttr != NULL);
  return CopyAttrName(&KDNSchema::GetClassAttr, pusClassAttr);
}

HRESULT KDNSchemaUtil::GetRelationAttr(CATUnicodeString* pusRelationAttr) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetRelationAttr");
  KDN_CHECK_ASSERT(pusRelationAttr != NULL);
  return CopyAttrName(&KDNSchema::GetRelationAttr, pusRelationAttr);
}

HRESULT KDNSchemaUtil::GetRelationshipAttr(CATUnicodeString* pusRelationshipAttr) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetRelationshipAttr");
  KDN_CHECK_ASSERT(pusRelationshipAttr != NULL);
  return CopyAttrName(&KDNSchema::GetRelationshipAttr, pusRelationshipAttr);
}

HRESULT KDNSchemaUtil::GetLeftRelationshipAttr(CATUnicodeString* pusAttrName) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetLeftRelationshipAttr");
  KDN_CHECK_ASSERT(pusAttrName != NULL);
  return CopyAttrName(&KDNSchema::GetLeftRelationshipAttr, pusAttrName);
}

HRESULT KDNSchemaUtil::GetRightRelationshipAttr(CATUnicodeString* pusAttrName) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetRightRelationshipAttr");
  KDN_CHECK_ASSERT(pusAttrName != NULL);
  return CopyAttrName(&KDNSchema::GetRightRelationshipAttr, pusAttrName);
}

HRESULT KDNSchemaUtil::GetLeftRelationClassAttribute(CATUnicodeString* pusAttrName) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetLeftRelationClassAttribute");
  KDN_CHECK_ASSERT(pusAttrName != NULL);
  return CopyAttrName(&KDNSchema::GetLeftRelationClassAttribute, pusAttrName);
}

HRESULT KDNSchemaUtil::GetRightRelationClassAttribute(CATUnicodeString* pusAttrName) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetRightRelationClassAttribute");
  KDN_CHECK_ASSERT(pusAttrName != NULL);
  return CopyAttrName(&KDNSchema::GetRightRelationClassAttribute, pusAttrName);
}

HRESULT KDNSchemaUtil::GetExtendedRelationClassAttribute(CATUnicodeString* pusExtendedRelationClassAttribute) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetExtendedRelationClassAttribute");
  KDN_CHECK_ASSERT(pusExtendedRelationClassAttribute != NULL);
  return CopyAttrName(&KDNSchema::GetExtendedRelationClassAttribute, pusExtendedRelationClassAttribute);
}

HRESULT KDNSchemaUtil::GetStandardPartUserDefPropAttribute(CATUnicodeString* pusStandardPartUserDefPropAttribute) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetStandardPartUserDefPropAttribute");
  KDN_CHECK_ASSERT(pusStandardPartUserDefPropAttribute != NULL);
  return CopyAttrName(&KDNSchema::GetStandardPartUserDefPropAttribute, pusStandardPartUserDefPropAttribute);
}

HRESULT KDNSchemaUtil::GetRelationship(const CATUnicodeString& usRelationClass, const CATUnicodeString& usDirection,
                                       CATUnicodeString* pusRelationship) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetRelationship");
  KDN_CHECK_ASSERT(pusRelationship != NULL);

  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  // The first relation of that class, whatever its "info".
  KDNSchemaRelation* pSchemaRelation = NULL;
  hr = pSchema->GetRelationPtr(usRelationClass, &pSchemaRelation);
  KDN_CHECK_HR(hr, "pSchema->GetRelationPtr");
  KDN_CHECK_ASSERT(pSchemaRelation != NULL);
  KDNSchemaRelationship* pSchemaRelationship = usDirection == "LEFT_TO_RIGHT"
                                                   ? pSchemaRelation->GetLeftToRightRelationshipPtr()
                                                   : pSchemaRelation->GetRightToLeftRelationshipPtr();
  KDN_CHECK_ASSERT(pSchemaRelationship != NULL);
  const CATUnicodeString usRelationship = pSchemaRelationship->GetName();
  KDN_CHECK_ASSERT(usRelationship.GetLengthInChar() > 0);
  *pusRelationship = usRelationship;
  KDN_RETURN_OK;
}
