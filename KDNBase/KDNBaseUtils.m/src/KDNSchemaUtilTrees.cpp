// The PDM trees of the current schema: by name, and the filtered-models tree
// of a part node.

#include "KDNSchemaUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmTree.h"
#include "KDNSchema.h"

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

  if (!s_pStandInSchema) {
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
