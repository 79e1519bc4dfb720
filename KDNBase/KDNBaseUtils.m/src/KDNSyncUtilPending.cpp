// Steps of the tree synchronisation that are not built yet: each fails with
// "KDNMessageUtil.FunctionalityNotImplemented_1061" instead of doing nothing.

#include "KDNSyncUtil.h"

#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIInfoNode.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNMessageUtil.h"
#include "CATIDOMDocument.h"

namespace {

HRESULT SyncPendingStep(const char* iName) {
  KDN_TRACE_LINE("KDNSyncUtil::", iName, " -> not available yet");
  KDN_RETURN_ERROR(KDNMessageUtil::FunctionalityNotImplemented());
}

}  // namespace

// ==== the driver, the child matching and the linking ====

HRESULT KDNSyncUtil::SynchronizeTrees(KDNILoadCtx_var*, CATHashTabKDNHashTableStringValue*, CATHashTabKDNHashTableStringValue*, KDNIRepNode_var*, CATIProduct_var*, unsigned char*, unsigned char, unsigned char, unsigned char, const CATUnicodeString&, unsigned char, unsigned char, KDNContextProcess, const unsigned char&) {
  return SyncPendingStep("SynchronizeTrees");
}

HRESULT KDNSyncUtil::LinkKdnAndPsnNodes(KDNILoadCtx_var*, KDNIRepNode_var*, CATIProduct_var*, CATHashTabKDNHashTableStringValue*, CATHashTabKDNHashTableStringValue*, const unsigned char&, const unsigned char&, unsigned char) {
  return SyncPendingStep("LinkKdnAndPsnNodes");
}

HRESULT KDNSyncUtil::LinkCorrespondingProdStrucNodes(KDNILoadCtx_var*, CATHashTabKDNHashTableStringValue*, CATHashTabKDNHashTableStringValue*, const CATListValCATBaseUnknown_var&, const CATListValCATBaseUnknown_var&, unsigned char, const unsigned char&) {
  return SyncPendingStep("LinkCorrespondingProdStrucNodes");
}

// ==== end ====

// ==== part numbers, instance replacement, attaching documents, surplus nodes and new nodes ====

HRESULT KDNSyncUtil::ProcessSurplusProdStrucKdnNodes(KDNILoadCtx_var*, CATHashTabKDNHashTableStringValue*, CATHashTabKDNHashTableStringValue*, KDNIRepNode_var*, CATIProduct_var*, CATListValCATBaseUnknown_var*, unsigned char, unsigned char*, const unsigned char&, const CATUnicodeString&, unsigned char*, const unsigned char&, KDNContextProcess) {
  return SyncPendingStep("ProcessSurplusProdStrucKdnNodes");
}

HRESULT KDNSyncUtil::ProcessSurplusMainPsnNodes(KDNIRepNode_var*, CATIProduct_var*, CATListValCATBaseUnknown_var*) {
  return SyncPendingStep("ProcessSurplusMainPsnNodes");
}

HRESULT KDNSyncUtil::ProcessSurplusCatiaFileKdnNodes(KDNILoadCtx_var*, unsigned char, const CATUnicodeString&, KDNIRepNode_var*, CATIProduct_var*, CATListValCATBaseUnknown_var*) {
  return SyncPendingStep("ProcessSurplusCatiaFileKdnNodes");
}

HRESULT KDNSyncUtil::SynchronizeNewKdnNode(KDNILoadCtx_var*, CATHashTabKDNHashTableStringValue*, CATHashTabKDNHashTableStringValue*, KDNIRepNode_var*, CATIProduct_var*, unsigned char*, CATListValCATUnicodeString*, CATListValCATUnicodeString*, const unsigned char&, const CATUnicodeString&, const unsigned char&, KDNContextProcess, const CATListValCATBaseUnknown_var&, const CATListValCATUnicodeString&, const CATListValCATUnicodeString&, unsigned char*) {
  return SyncPendingStep("SynchronizeNewKdnNode");
}

// ==== end ====

// ==== broken links, load settings, reference properties and their check, read-only state, user-defined properties ====

CATHashTabKDNHashTableCatBaseUnknownValue* KDNSyncUtil::m_ProcessedRefProdsHt =
    new CATHashTabKDNHashTableCatBaseUnknownValue(KDNHashTableCatBaseUnknownValue::Hash,
                                                  KDNHashTableCatBaseUnknownValue::Compare,
                                                  KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));

HRESULT KDNSyncUtil::RefreshBrokenLink(CATIProduct_var*, unsigned char*) {
  return SyncPendingStep("RefreshBrokenLink");
}

HRESULT KDNSyncUtil::SetReferenceProperties(KDNIPdmNode_var, CATIProduct_var*) {
  return SyncPendingStep("SetReferenceProperties");
}

HRESULT KDNSyncUtil::SetCatiaNodeRefPropValue(const CATUnicodeString&, const CATUnicodeString&, CATIProduct_var*) {
  return SyncPendingStep("SetCatiaNodeRefPropValue");
}

HRESULT KDNSyncUtil::GetRefCatiaAttrInformation(CATListValCATUnicodeString*, CATListValCATUnicodeString*, CATListValCATUnicodeString*, CATListValCATBaseUnknown_var*, const unsigned char&) {
  return SyncPendingStep("GetRefCatiaAttrInformation");
}

HRESULT KDNSyncUtil::ResetRefCatiaAttrInformation() {
  return SyncPendingStep("ResetRefCatiaAttrInformation");
}

HRESULT KDNSyncUtil::CheckCatiaReferenceProperties(KDNIPdmNode_var, CATIProduct_var*) {
  return SyncPendingStep("CheckCatiaReferenceProperties");
}

HRESULT KDNSyncUtil::SetRefCatiaPropsFromPdm(const KDNIRepNode_var&, CATIProduct_var*, CATListValCATUnicodeString*, CATListValCATUnicodeString*, CATListValCATUnicodeString*, CATListValCATBaseUnknown_var*, const unsigned char&) {
  return SyncPendingStep("SetRefCatiaPropsFromPdm");
}

HRESULT KDNSyncUtil::SetPdmInformationToPsnFileNode(CATIProduct_var*) {
  return SyncPendingStep("SetPdmInformationToPsnFileNode");
}

HRESULT KDNSyncUtil::ResetProcessedRefProdsHashtable() {
  return SyncPendingStep("ResetProcessedRefProdsHashtable");
}

HRESULT KDNSyncUtil::SetReferenceProperty(KDNIPdmNode_var, const CATUnicodeString&, unsigned char, CATIProduct_var*, unsigned char*, unsigned char*) {
  return SyncPendingStep("SetReferenceProperty");
}

HRESULT KDNSyncUtil::GetCatiaNodeRefPropValue(const CATIProduct_var&, const CATUnicodeString&, CATUnicodeString*) {
  return SyncPendingStep("GetCatiaNodeRefPropValue");
}

HRESULT KDNSyncUtil::GetPdmReferenceObjectNode(const KDNIPdmNode_var&, KDNIPdmNode_var*) {
  return SyncPendingStep("GetPdmReferenceObjectNode");
}

// ==== end ====

// ==== instance properties, positions, auxiliary files and visibility ====

HRESULT KDNSyncUtil::SetVisibilityOfProcessedReferences(const KDNIRepNode_var&, CATIProduct_var&, unsigned char, unsigned char) {
  return SyncPendingStep("SetVisibilityOfProcessedReferences");
}

// ==== end ====

// ==== multishape information and the sub-part synchronisation response ====

// ==== end ====
