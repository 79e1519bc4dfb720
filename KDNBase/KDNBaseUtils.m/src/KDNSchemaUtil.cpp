// Typed access to the settings of the current schema.

#include "KDNSchemaUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmTree.h"
#include "KDNSchema.h"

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

HRESULT KDNSchemaUtil::GetFilteredModelsForPartInfoForPartNode(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                                               KDNPdmTree** ppPdmTree) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetFilteredModelsForPartInfoForPartNode");
  KDN_CHECK_ASSERT(ppPdmTree != NULL);
  KDN_CHECK_ASSERT(*ppPdmTree == NULL);
  KDN_CHECK_VAR(spIPdmObjNodeOnPart);

  CATUnicodeString usPartClass;
  HRESULT hr = spIPdmObjNodeOnPart->GetClassAttr(&usPartClass, NULL);
  KDN_CHECK_HR(hr, "spIPdmObjNodeOnPart->GetClassAttr");

  const CurrentSchemaStandIn* pSchema = NULL;
  hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");

  const CATUnicodeString* pusTreeName = NULL;
  for (const auto& entry : pSchema->PartClassTrees)
    if (entry.usPartClass == usPartClass) {
      pusTreeName = &entry.usTreeName;
      break;
    }
  if (!pusTreeName) KDN_TRACE("no filtered-models tree for the class '", usPartClass, "'");
  KDN_CHECK_ASSERT(pusTreeName != NULL);

  KDNPdmTree* pPdmTree = NULL;
  hr = GetPdmTreePtr(*pusTreeName, &pPdmTree);
  KDN_CHECK_HR(hr, "GetPdmTreePtr");
  *ppPdmTree = pPdmTree;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetPdmTreePtr(const CATUnicodeString& usName, KDNPdmTree** ppPdmTree) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetPdmTreePtr");
  KDN_CHECK_ASSERT(ppPdmTree != NULL);
  KDN_CHECK_ASSERT(*ppPdmTree == NULL);

  if (!s_pCurrentSchema) {
    // No stand-in: the current schema of the schema file (also while it is
    // being read, for the tree references of its objects).
    KDNSchema* pKdnSchema = NULL;
    HRESULT hr = GetCurrentSchemaPtr(&pKdnSchema);
    KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
    KDNPdmTree* pPdmTree = NULL;
    hr = pKdnSchema->GetPdmTreePtr(usName, &pPdmTree);
    KDN_CHECK_HR(hr, "pSchema->GetPdmTreePtr");
    *ppPdmTree = pPdmTree;
    KDN_RETURN_OK;
  }

  const CurrentSchemaStandIn* pSchema = NULL;
  HRESULT hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");

  for (KDNPdmTree* pPdmTree : pSchema->PdmTrees)
    if (pPdmTree && pPdmTree->GetName() == usName) {
      *ppPdmTree = pPdmTree;
      KDN_RETURN_OK;
    }
  KDN_TRACE_LINE("KDNSchema::GetPdmTreePtr -> No PDM tree with name \"", usName, "\".");
  KDNPdmTree* pPdmTree = NULL;
  KDN_CHECK_ASSERT(pPdmTree != NULL);
  KDN_RETURN_FAIL;
}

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

HRESULT KDNSchemaUtil::GetSoapClientCallPath(CATUnicodeString* pusSoapClientCallPath) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetSoapClientCallPath");
  KDN_CHECK_ASSERT(pusSoapClientCallPath != NULL);
  const CurrentSchemaStandIn* pSchema = NULL;
  HRESULT hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  *pusSoapClientCallPath = pSchema->usSoapClientCallPath;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetExMapPath(CATUnicodeString* pusExMapPath, long long* pSizeThreshold) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetExMapPath");
  KDN_CHECK_ASSERT(pusExMapPath != NULL);
  const CurrentSchemaStandIn* pSchema = NULL;
  HRESULT hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  *pusExMapPath = pSchema->usExMapPath;
  if (pSizeThreshold) *pSizeThreshold = pSchema->ExMapSizeThreshold;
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
