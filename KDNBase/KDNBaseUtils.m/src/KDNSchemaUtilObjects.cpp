// The object and relation definitions of the current schema: lookups by class
// name, by node and by document type, the definitions having an info or an
// action, applicable relations and the default file-to-file relation.
//
// Everything handed out is borrowed from the schema, which owns it.

#include "CATError.h"
#include "CATListPtrKDNSchemaObject.h"
#include "CATListPtrKDNSchemaRelation.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaAttribute.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaRelationship.h"
#include "KDNSchemaUtil.h"

namespace {

// Whether the relation lists usLeft among its left objects and usRight among
// its right objects.
bool RelationConnects(const KDNSchemaRelation& Relation, const CATUnicodeString& usLeft,
                      const CATUnicodeString& usRight) {
  bool bLeft = false;
  for (int i = 1; i <= Relation.GetLeftObjectNamesCount() && !bLeft; i++) {
    CATUnicodeString usName;
    if (SUCCEEDED(Relation.GetLeftObjectName(i, &usName)) && usName == usLeft) bLeft = true;
  }
  if (!bLeft) return false;
  for (int i = 1; i <= Relation.GetRightObjectNamesCount(); i++) {
    CATUnicodeString usName;
    if (SUCCEEDED(Relation.GetRightObjectName(i, &usName)) && usName == usRight) return true;
  }
  return false;
}

}  // namespace

// ---- single definitions ---------------------------------------------------------------------

HRESULT KDNSchemaUtil::GetSchemaObjectPtr(const CATUnicodeString& usClassName, KDNSchemaObject** ppSchemaObject) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetSchemaObjectPtr");
  KDN_CHECK_ASSERT(ppSchemaObject != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  hr = pSchema->GetObjectPtr(usClassName, ppSchemaObject);
  KDN_CHECK_HR(hr, "pSchema->GetObjectPtr");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetSchemaObjectPtr(const KDNIPdmObjNode_var& spIPdmObjNode, KDNSchemaObject** ppSchemaObject) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetSchemaObjectPtr");
  KDN_CHECK_VAR(spIPdmObjNode);
  KDN_CHECK_ASSERT(ppSchemaObject != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  CATUnicodeString usClassName;
  hr = spIPdmObjNode->GetClassAttr(&usClassName, NULL);
  KDN_CHECK_HR(hr, "spIPdmObjNode->GetClassAttr");
  hr = pSchema->GetObjectPtr(usClassName, ppSchemaObject);
  KDN_CHECK_HR(hr, "pSchema->GetObjectPtr");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetObjectPtrByExtension(const CATUnicodeString& usCatiaDocType,
                                               KDNSchemaObject** ppSchemaObject) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetObjectPtrByExtension");
  KDN_CHECK_ASSERT(ppSchemaObject != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  hr = pSchema->GetObjectPtrByExtension(usCatiaDocType, ppSchemaObject);
  KDN_CHECK_HR(hr, "pSchema->GetObjectPtrByExtension");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetSchemaRelationPtr(const CATUnicodeString& usRelationClassName,
                                            KDNSchemaRelation** ppSchemaRelation, const CATUnicodeString& usInfo) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetSchemaRelationPtr");
  KDN_CHECK_ASSERT(ppSchemaRelation != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  hr = pSchema->GetRelationPtr(usRelationClassName, ppSchemaRelation, usInfo);
  KDN_CHECK_HR(hr, "pSchema->GetRelationPtr");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetSessionRelationPtr(const KDNPdmRelClass& PdmRelClass, KDNSchemaRelation** ppSchemaRelation,
                                             CATUnicodeString* pusRelationClassName) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetSessionRelationPtr");
  KDN_CHECK_ASSERT(ppSchemaRelation != NULL);
  CATUnicodeString usRelationClassName;
  HRESULT hr = KDNPdmSessionUtil::GetPdmRelationType(PdmRelClass, &usRelationClassName);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmRelationType");
  if (pusRelationClassName) *pusRelationClassName = usRelationClassName;
  KDNSchemaRelation* pSchemaRelation = NULL;
  hr = GetSchemaRelationPtr(usRelationClassName, &pSchemaRelation, CATUnicodeString());
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetSchemaRelationPtr");
  KDN_CHECK_ASSERT(pSchemaRelation != NULL);
  *ppSchemaRelation = pSchemaRelation;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetSchemaRelationPtr(const KDNIPdmRelNode_var& spIPdmRelNode,
                                            KDNSchemaRelation** ppSchemaRelation) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetSchemaRelationPtr");
  KDN_CHECK_VAR(spIPdmRelNode);
  KDN_CHECK_ASSERT(ppSchemaRelation != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  CATUnicodeString usRelationClassName;
  hr = spIPdmRelNode->GetRelationAttr(&usRelationClassName, NULL);
  KDN_CHECK_HR(hr, "spIPdmRelNode->GetRelationAttr");
  hr = pSchema->GetRelationPtr(usRelationClassName, ppSchemaRelation, CATUnicodeString());
  KDN_CHECK_HR(hr, "pSchema->GetRelationPtr");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::PdmClassIsDefined(CATUnicodeString usClassName, unsigned char* pbIsDefined,
                                         KDNSchemaNode** ppSchemaNode) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::PdmClassIsDefined");
  KDN_CHECK_ASSERT(pbIsDefined != NULL);
  *pbIsDefined = FALSE;
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");

  KDNSchemaNode* pSchemaNode = NULL;
  KDNSchemaObject* pSchemaObject = NULL;
  KDNSchemaRelation* pSchemaRelation = NULL;
  if (SUCCEEDED(pSchema->FindObjectPtr(usClassName, &pSchemaObject)) && pSchemaObject)
    pSchemaNode = pSchemaObject;
  else if (SUCCEEDED(pSchema->FindRelationPtr(usClassName, &pSchemaRelation, CATUnicodeString())) && pSchemaRelation)
    pSchemaNode = pSchemaRelation;
  if (pSchemaNode) *pbIsDefined = TRUE;
  if (ppSchemaNode) *ppSchemaNode = pSchemaNode;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetAttributePtr(const CATUnicodeString& usAttrName, KDNSchemaAttribute** ppSchemaAttribute,
                                       unsigned char bTrace) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetAttributePtr");
  KDN_CHECK_ASSERT(ppSchemaAttribute != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  hr = pSchema->GetAttributePtr(usAttrName, ppSchemaAttribute);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    if (bTrace) KDN_TRACE_LINE("KDNSchemaUtil::GetAttributePtr -> did not find attribute '", usAttrName, "'");
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

// ---- definitions having an info or an action -------------------------------------------------

HRESULT KDNSchemaUtil::GetSchemaRelationsHavingInfo(const CATUnicodeString& usInfo,
                                                    CATListPtrKDNSchemaRelation* pSchemaRelations) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetSchemaRelationsHavingInfo");
  KDN_CHECK_ASSERT(usInfo != "");
  KDN_CHECK_ASSERT(pSchemaRelations != NULL);
  pSchemaRelations->RemoveAll();
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  for (int i = 1; i <= pSchema->GetRelationCount(); i++) {
    KDNSchemaRelation* pSchemaRelation = NULL;
    hr = pSchema->GetRelationPtr(i, &pSchemaRelation);
    if (FAILED(hr) || !pSchemaRelation) {
      KDN_CHECK_HR_TRACE(hr, "pSchema->GetRelationPtr");
      continue;
    }
    if (pSchemaRelation->GetInfo() == usInfo) pSchemaRelations->Append(pSchemaRelation);
  }
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetSchemaObjectsHavingAction(const CATUnicodeString& usAction,
                                                    CATListPtrKDNSchemaObject* pSchemaObjects) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetSchemaObjectsHavingAction");
  KDN_CHECK_ASSERT(usAction != "");
  KDN_CHECK_ASSERT(pSchemaObjects != NULL);
  pSchemaObjects->RemoveAll();
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  for (int i = 1; i <= pSchema->GetObjectCount(); i++) {
    KDNSchemaObject* pSchemaObject = NULL;
    hr = pSchema->GetObjectPtr(i, &pSchemaObject);
    if (FAILED(hr) || !pSchemaObject) {
      KDN_CHECK_HR_TRACE(hr, "pSchema->GetObjectPtr");
      continue;
    }
    CATUnicodeString usSettingName;
    CATUnicodeString usSettingValue;
    hr = pSchemaObject->GetPdmSettingFilter(&usSettingName, &usSettingValue);
    KDN_CHECK_HR(hr, "pSchemaObject->GetPdmSettingFilter");
    if (usSettingName.GetLengthInChar() > 0) {
      // An attribute the server did not send leaves the type in the list.
      CATUnicodeString usSessionValue;
      const HRESULT hrSession = KDNPdmSessionUtil::GetPdmSessionStringAttribute(usSettingName, &usSessionValue, FALSE);
      const bool bSet = SUCCEEDED(hrSession);
      if (!bSet) KDNErrorUtil::ForgetError(hrSession);
      const bool bSkip = bSet && usSessionValue != usSettingValue;
      if (bSet)
        KDN_TRACE_LINE("KDNSchemaUtil::GetSchemaObjectsHavingAction -> type definition <", pSchemaObject->GetName(),
                       "> has PDM setting filter <", usSettingName, "> / <", usSettingValue, "> : ",
                       " attribute set in current session:<", usSessionValue, "> -> ",
                       bSkip ? "ignoring type." : "using type.");
      else
        KDN_TRACE_LINE("KDNSchemaUtil::GetSchemaObjectsHavingAction -> type definition <", pSchemaObject->GetName(),
                       "> has PDM setting filter <", usSettingName, "> / <", usSettingValue, "> : ",
                       "attribute not set in current session.");
      if (bSkip) continue;
    }
    if (pSchemaObject->IsAction(usAction)) pSchemaObjects->Append(pSchemaObject);
  }
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::SchemaObjectsHavingActionExist(const CATUnicodeString& usAction, unsigned char* pbExist) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::SchemaObjectsHavingActionExist");
  KDN_CHECK_ASSERT(pbExist != NULL);
  *pbExist = FALSE;
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  for (int i = 1; i <= pSchema->GetObjectCount(); i++) {
    KDNSchemaObject* pSchemaObject = NULL;
    hr = pSchema->GetObjectPtr(i, &pSchemaObject);
    if (FAILED(hr) || !pSchemaObject) {
      KDN_CHECK_HR_TRACE(hr, "pSchema->GetObjectPtr");
      continue;
    }
    if (pSchemaObject->IsAction(usAction)) {
      *pbExist = TRUE;
      break;
    }
  }
  KDN_RETURN_OK;
}

// ---- applicable relations ------------------------------------------------------------------

HRESULT KDNSchemaUtil::CheckRelationApplicability(const CATUnicodeString& usRelationClass,
                                                  const CATUnicodeString& usLeftObjectClass,
                                                  const CATUnicodeString& usRightObjectClass,
                                                  unsigned char* pbIsApplicable) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::CheckRelationApplicability");
  KDN_CHECK_ASSERT(usRelationClass != "");
  KDN_CHECK_ASSERT(usLeftObjectClass != "");
  KDN_CHECK_ASSERT(usRightObjectClass != "");
  KDN_CHECK_ASSERT(pbIsApplicable != NULL);
  *pbIsApplicable = FALSE;
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  KDNSchemaRelation* pSchemaRelation = NULL;
  hr = pSchema->GetRelationPtr(usRelationClass, &pSchemaRelation, CATUnicodeString());
  KDN_CHECK_HR(hr, "pSchema->GetRelationPtr");
  KDN_CHECK_ASSERT(pSchemaRelation != NULL);
  if (RelationConnects(*pSchemaRelation, usLeftObjectClass, usRightObjectClass)) *pbIsApplicable = TRUE;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetApplicableRelations(const CATUnicodeString& usLeftObjectClass,
                                              const CATUnicodeString& usRightObjectClass,
                                              CATListValCATUnicodeString* pRelationNames,
                                              CATListValCATUnicodeString* pRelationDisplayNames) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetApplicableRelations");
  KDN_CHECK_ASSERT(usLeftObjectClass != "");
  KDN_CHECK_ASSERT(usRightObjectClass != "");
  KDN_CHECK_ASSERT(pRelationNames != NULL);
  KDN_CHECK_ASSERT(pRelationDisplayNames != NULL);
  pRelationNames->RemoveAll();
  pRelationDisplayNames->RemoveAll();
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  for (int i = 1; i <= pSchema->GetRelationCount(); i++) {
    KDNSchemaRelation* pSchemaRelation = NULL;
    hr = pSchema->GetRelationPtr(i, &pSchemaRelation);
    if (FAILED(hr) || !pSchemaRelation) {
      KDN_CHECK_HR_TRACE(hr, "pSchema->GetRelationPtr");
      continue;
    }
    if (pSchemaRelation->GetCreateAllowed() != "true") continue;
    // The first definition of the class decides, also for the later ones.
    unsigned char bIsApplicable = FALSE;
    hr = CheckRelationApplicability(pSchemaRelation->GetName(), usLeftObjectClass, usRightObjectClass,
                                    &bIsApplicable);
    KDN_CHECK_HR(hr, "CheckRelationApplicability");
    if (!bIsApplicable) continue;
    pRelationNames->Append(pSchemaRelation->GetName());
    pRelationDisplayNames->Append(pSchemaRelation->GetDisplayName());
  }
  KDN_RETURN_OK;
}

// ---- the session's file-to-file relation --------------------------------------------------------

HRESULT KDNSchemaUtil::GetDefaultFileToFileSchemaRelationPtr(KDNSchemaRelation** ppSchemaRelation,
                                                             const unsigned char& bIgnoreBomMode) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetDefaultFileToFileSchemaRelationPtr");
  KDN_CHECK_ASSERT(ppSchemaRelation != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  CATUnicodeString usRelationClassName;
  hr = KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName(&usRelationClassName, bIgnoreBomMode);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName");
  hr = pSchema->GetRelationPtr(usRelationClassName, ppSchemaRelation, CATUnicodeString());
  KDN_CHECK_HR(hr, "pSchema->GetRelationPtr");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetDefaultFileToFileRelationInfo(CATUnicodeString* pusRelName,
                                                        CATUnicodeString* pusLeftToRightRelshipName,
                                                        CATUnicodeString* pusRelInfo) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetDefaultFileToFileRelationInfo");
  KDN_CHECK_ASSERT(pusRelName != NULL);
  KDN_CHECK_ASSERT(pusLeftToRightRelshipName != NULL);
  KDNSchemaRelation* pSchemaRelation = NULL;
  HRESULT hr = GetDefaultFileToFileSchemaRelationPtr(&pSchemaRelation, FALSE);
  KDN_CHECK_HR(hr, "GetDefaultFileToFileSchemaRelationPtr");
  KDN_CHECK_ASSERT(pSchemaRelation != NULL);
  KDNSchemaRelationship* pLeftToRightRelationship = pSchemaRelation->GetLeftToRightRelationshipPtr();
  KDN_CHECK_ASSERT(pLeftToRightRelationship != NULL);
  *pusRelName = pSchemaRelation->GetName();
  *pusLeftToRightRelshipName = pLeftToRightRelationship->GetName();
  if (pusRelInfo) *pusRelInfo = pSchemaRelation->GetInfo();
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::RelationsHavingSpecialExpandResolutionExist(unsigned char* pbExist) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::RelationsHavingSpecialExpandResolutionExist");
  KDN_CHECK_ASSERT(pbExist != NULL);
  *pbExist = FALSE;
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  CATListValCATUnicodeString* pExpandModes = NULL;
  hr = KDNPdmSessionUtil::GetPdmSessionListAttribute("SpecialDocStructRelExpandModes", &pExpandModes, TRUE);
  if (FAILED(hr)) {  // not sent by the server: no special expand modes
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  if (!pExpandModes) KDN_RETURN_OK;
  // A copy: the session's list is not walked while other calls run.
  const CATListValCATUnicodeString ExpandModes = *pExpandModes;
  for (int i = 1; i <= ExpandModes.Size(); i++) {
    const CATUnicodeString& usExpandMode = ExpandModes[i];
    if (usExpandMode.GetLengthInChar() == 0) continue;  // no info of any relation
    CATListPtrKDNSchemaRelation Relations;
    hr = GetSchemaRelationsHavingInfo(usExpandMode, &Relations);
    KDN_CHECK_HR(hr, "GetSchemaRelationsHavingInfo");
    if (Relations.Size() > 0) {
      *pbExist = TRUE;
      break;
    }
  }
  KDN_RETURN_OK;
}
