// The short lists of the current schema (toolbar icons to remove, 3D
// representation types, query dialog actions, the child types of the
// interactive synchronisation to the BOM), the two texts of that
// synchronisation and the maximum length of description attributes.
//
// Each copies what the schema reader kept into the caller's output: a list
// replaces the whole content of the caller's list. Without a schema the
// failure of GetCurrentSchemaPtr is passed on and the output is untouched.

#include "KDNSchemaUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchema.h"

namespace {

// *pOutput = what the getter of the current schema gives.
template <typename Output, typename Getter>
HRESULT CopyFromSchema(Getter pGetter, Output* pOutput) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::CopyFromSchema");
  KDNSchema* pSchema = NULL;
  HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  *pOutput = (pSchema->*pGetter)();
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNSchemaUtil::GetSyncToBomType(CATUnicodeString* pusSyncToBomType) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetSyncToBomType");
  KDN_CHECK_ASSERT(pusSyncToBomType != NULL);
  return CopyFromSchema(&KDNSchema::GetSyncToBomType, pusSyncToBomType);
}

HRESULT KDNSchemaUtil::GetSyncToBomTypeAttributeName(CATUnicodeString* pusSyncToBomTypeAttributeName) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetSyncToBomTypeAttributeName");
  KDN_CHECK_ASSERT(pusSyncToBomTypeAttributeName != NULL);
  return CopyFromSchema(&KDNSchema::GetSyncToBomTypeAttributeName, pusSyncToBomTypeAttributeName);
}

HRESULT KDNSchemaUtil::GetSyncToBomChildrenTypes(CATListValCATUnicodeString* pSyncToBomChildrenTypes) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetSyncToBomChildrenTypes");
  KDN_CHECK_ASSERT(pSyncToBomChildrenTypes != NULL);
  return CopyFromSchema(&KDNSchema::GetSyncToBomChildrenTypes, pSyncToBomChildrenTypes);
}

HRESULT KDNSchemaUtil::GetToolbarIconsToRemove(CATListValCATUnicodeString* pToolbarIconsToRemove) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetToolbarIconsToRemove");
  KDN_CHECK_ASSERT(pToolbarIconsToRemove != NULL);
  return CopyFromSchema(&KDNSchema::GetToolbarIconsToRemove, pToolbarIconsToRemove);
}

HRESULT KDNSchemaUtil::GetFilter3dRepTypes(CATListValCATUnicodeString* pFilter3dRepTypes) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetFilter3dRepTypes");
  KDN_CHECK_ASSERT(pFilter3dRepTypes != NULL);
  return CopyFromSchema(&KDNSchema::GetFilter3dRepTypes, pFilter3dRepTypes);
}

HRESULT KDNSchemaUtil::GetQueryDialogActionsToAdd(CATListValCATUnicodeString* pQueryDialogActionsToAdd) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetQueryDialogActionsToAdd");
  KDN_CHECK_ASSERT(pQueryDialogActionsToAdd != NULL);
  return CopyFromSchema(&KDNSchema::GetQueryDialogActionsToAdd, pQueryDialogActionsToAdd);
}

HRESULT KDNSchemaUtil::MaxDescAttrLength(int* pMaxDescAttrLength) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::MaxDescAttrLength");
  KDN_CHECK_ASSERT(pMaxDescAttrLength != NULL);
  return CopyFromSchema(&KDNSchema::GetMaxDescAttrLength, pMaxDescAttrLength);
}
