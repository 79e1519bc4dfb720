// The PDM trees of the current schema: their number, a tree by name or by
// position, the filtered-models tree of a part node and the CATIA document
// types of the main and auxiliary files that tree gives for the part's class.
// The trees stay the schema's; callers never free them.

#include "KDNSchemaUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPdmTree.h"
#include "KDNSchema.h"
#include "KDNSchemaObject.h"

HRESULT KDNSchemaUtil::GetPdmTreeCount(int* pCount) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetPdmTreeCount");
  KDN_CHECK_ASSERT(pCount != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  *pCount = pSchema->GetPdmTreeCount();
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetPdmTreePtr(const CATUnicodeString& usName, KDNPdmTree** ppPdmTree) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetPdmTreePtr");
  KDN_CHECK_ASSERT(ppPdmTree != NULL);
  KDN_CHECK_ASSERT(*ppPdmTree == NULL);


  // The current schema of the schema file (also while it is being read, for
  // the tree references of its objects).
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  KDNPdmTree* pPdmTree = NULL;
  hr = pSchema->GetPdmTreePtr(usName, &pPdmTree);
  KDN_CHECK_HR(hr, "pSchema->GetPdmTreePtr");
  KDN_CHECK_ASSERT(pPdmTree != NULL);
  *ppPdmTree = pPdmTree;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetPdmTreePtr(int Position, KDNPdmTree** ppPdmTree) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetPdmTreePtr");
  KDN_CHECK_ASSERT(ppPdmTree != NULL);
  KDN_CHECK_ASSERT(*ppPdmTree == NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  // Checked here as well: a position outside 1..count is never a lookup.
  KDN_CHECK_ASSERT((Position >= 1) && (Position <= pSchema->GetPdmTreeCount()));
  KDNPdmTree* pPdmTree = NULL;
  hr = pSchema->GetPdmTreePtr(Position, &pPdmTree);
  KDN_CHECK_HR(hr, "pSchema->GetPdmTreePtr");
  KDN_CHECK_ASSERT(pPdmTree != NULL);
  *ppPdmTree = pPdmTree;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetFilteredModelsForPartInfoForPartNode(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                                               KDNPdmTree** ppPdmTree) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetFilteredModelsForPartInfoForPartNode");
  KDN_CHECK_ASSERT(ppPdmTree != NULL);
  KDN_CHECK_ASSERT(*ppPdmTree == NULL);


  // Only part nodes have filtered models (a null node is none).
  CATBoolean bIsPartNode = FALSE;
  HRESULT hr = KDNPdmGraphUtil::IsPartNode(spIPdmObjNodeOnPart, &bIsPartNode);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsPartNode");
  KDN_CHECK_ASSERT(bIsPartNode);

  KDNSchemaObject* pSchemaObject = NULL;
  hr = spIPdmObjNodeOnPart->GetSchemaObjectPtr(&pSchemaObject);
  KDN_CHECK_HR(hr, "spIPdmObjNodeOnPart->GetSchemaObjectPtr");
  KDN_CHECK_ASSERT(pSchemaObject != NULL);

  KDNPdmTree* pPdmTree = NULL;
  hr = pSchemaObject->GetFilteredModelsForPartPdmTreePtr(&pPdmTree, spIPdmObjNodeOnPart);
  KDN_CHECK_HR(hr, "pSchemaObject->GetFilteredModelsForPartPdmTreePtr");
  KDN_CHECK_ASSERT(pPdmTree != NULL);
  *ppPdmTree = pPdmTree;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetFilteredModelsForPartClassInfo(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                                         CATUnicodeString* pusMainFileCatiaFileClass,
                                                         CATListValCATUnicodeString* pAuxFileCatiaFileClasses) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetFilteredModelsForPartClassInfo");
  KDN_CHECK_VAR(spIPdmObjNodeOnPart);
  KDN_CHECK_ASSERT(pusMainFileCatiaFileClass != NULL);
  if (pAuxFileCatiaFileClasses) pAuxFileCatiaFileClasses->RemoveAll();

  KDNPdmTree* pPdmTree = NULL;
  HRESULT hr = GetFilteredModelsForPartInfoForPartNode(spIPdmObjNodeOnPart, &pPdmTree);
  KDN_CHECK_HR(hr, "GetFilteredModelsForPartInfoForPartNode");

  CATUnicodeString usPartClass;
  hr = spIPdmObjNodeOnPart->GetClassAttr(&usPartClass, NULL);
  KDN_CHECK_HR(hr, "spIPdmObjNodeOnPart->GetClassAttr");

  CATUnicodeString usMainFileClass;
  hr = pPdmTree->GetMainCatiaFileClassForPartClass(usPartClass, &usMainFileClass);
  KDN_CHECK_HR(hr, "pPdmTree->GetMainCatiaFileClassForPartClass");
  // The output holds what the conversion gave: empty when the class fits no
  // CATIA file type.
  CATUnicodeString usCatiaDocType;
  hr = KDNPdmSessionUtil::CatDocTypePdmToCat(usMainFileClass, &usCatiaDocType);
  *pusMainFileCatiaFileClass = usCatiaDocType;
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::CatDocTypePdmToCat");

  if (!pAuxFileCatiaFileClasses) KDN_RETURN_OK;
  CATListValCATUnicodeString AuxFileClasses;
  hr = pPdmTree->GetAuxCatiaFileClassesForPartClass(usPartClass, &AuxFileClasses);
  KDN_CHECK_HR(hr, "pPdmTree->GetAuxCatiaFileClassesForPartClass");
  for (int i = 1; i <= AuxFileClasses.Size(); i++) {
    usCatiaDocType = "";
    hr = KDNPdmSessionUtil::CatDocTypePdmToCat(AuxFileClasses[i], &usCatiaDocType);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::CatDocTypePdmToCat");
    pAuxFileCatiaFileClasses->Append(usCatiaDocType);
  }
  KDN_RETURN_OK;
}
