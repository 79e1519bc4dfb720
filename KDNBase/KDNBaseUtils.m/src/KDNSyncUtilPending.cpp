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

HRESULT KDNSyncUtil::CompareDirectProdStrucChildren(const KDNIRepNode_var&, const CATIProduct_var&, CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var*, const unsigned char&, const unsigned char&) {
  return SyncPendingStep("CompareDirectProdStrucChildren");
}

HRESULT KDNSyncUtil::FindFittingKdnNode(const CATIProduct_var&, const CATHashTabKDNHashTableCatBaseUnknownValue&, KDNIRepNode_var*) {
  return SyncPendingStep("FindFittingKdnNode");
}

HRESULT KDNSyncUtil::GetDirectChildrenAndInstanceNames(const CATIProduct_var&, CATListValCATBaseUnknown_var*, CATListValCATUnicodeString*, CATListValCATUnicodeString*) {
  return SyncPendingStep("GetDirectChildrenAndInstanceNames");
}

// ==== end ====

// ==== part numbers, instance replacement, attaching documents, surplus nodes and new nodes ====

HRESULT KDNSyncUtil::CheckPsnNodePartNumber(KDNIRepNode_var, CATIProduct_var*, unsigned char) {
  return SyncPendingStep("CheckPsnNodePartNumber");
}

HRESULT KDNSyncUtil::CheckParentPartNumber(const CATIProduct_var&, const KDNIRepNode_var&) {
  return SyncPendingStep("CheckParentPartNumber");
}

HRESULT KDNSyncUtil::ReplaceInstance(KDNIRepNode_var, CATIProduct_var*, CATUnicodeString*, unsigned char*, const CATUnicodeString*) {
  return SyncPendingStep("ReplaceInstance");
}

HRESULT KDNSyncUtil::AttachNewV5Node(const CATUnicodeString&, const CATUnicodeString&, const CATUnicodeString&, unsigned char&, CATIProduct_var*, CATIProduct_var*) {
  return SyncPendingStep("AttachNewV5Node");
}

HRESULT KDNSyncUtil::AttachV5Node(const CATUnicodeString&, const CATUnicodeString&, const CATUnicodeString&, unsigned char&, CATIProduct_var*, CATIProduct_var*, CATIProduct_var*) {
  return SyncPendingStep("AttachV5Node");
}

HRESULT KDNSyncUtil::AttachV5Node(const KDNIRepNode_var&, unsigned char&, const CATUnicodeString&, CATIProduct_var*, CATIProduct_var*, CATIProduct_var*, const CATUnicodeString&) {
  return SyncPendingStep("AttachV5Node");
}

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

// ==== end ====

// ==== instance properties, positions, auxiliary files and visibility ====

HRESULT KDNSyncUtil::SetInstCatiaPropsFromPdm(const KDNIRepNode_var&, CATIProduct_var*) {
  return SyncPendingStep("SetInstCatiaPropsFromPdm");
}

HRESULT KDNSyncUtil::SetInstanceProperties(KDNIPdmNode_var, CATIProduct_var*) {
  return SyncPendingStep("SetInstanceProperties");
}

HRESULT KDNSyncUtil::SetProductInstanceDescription(KDNIPdmNode_var, CATIProduct_var*, unsigned char*) {
  return SyncPendingStep("SetProductInstanceDescription");
}

HRESULT KDNSyncUtil::SetTransformationMatrix(KDNIPdmNode_var, CATIProduct_var*, const CATUnicodeString&) {
  return SyncPendingStep("SetTransformationMatrix");
}

HRESULT KDNSyncUtil::GetPartKdnNode(const KDNIRepNode_var&, KDNIRepNode_var*) {
  return SyncPendingStep("GetPartKdnNode");
}

HRESULT KDNSyncUtil::MarkAuxiliaryNodes(const KDNIRepNode_var&, const CATIProduct_var&) {
  return SyncPendingStep("MarkAuxiliaryNodes");
}

HRESULT KDNSyncUtil::SetVisibilityOfProcessedReferences(const KDNIRepNode_var&, CATIProduct_var&, unsigned char, unsigned char) {
  return SyncPendingStep("SetVisibilityOfProcessedReferences");
}

// ==== end ====

// ==== multishape information and the sub-part synchronisation response ====

HRESULT KDNSyncUtil::SetMultishapeInfo(const KDNIRepNode_var&, CATIProduct_var*) {
  return SyncPendingStep("SetMultishapeInfo");
}

HRESULT KDNSyncUtil::SetMultishapeInfoToPsnTree(const KDNIPsnNode_var&, const KDNIPdmObjNode_var&, const KDNIPdmObjNode_var&, const KDNIInfoNode_var&, const CATHashTabKDNHashTableStringValue&, KDNIPsnNode_var*) {
  return SyncPendingStep("SetMultishapeInfoToPsnTree");
}

HRESULT KDNSyncUtil::UpdateMultishapeInfoFromPsnTree(const KDNIPsnNode_var&, KDNIInfoNode_var*, const CATUnicodeString&) {
  return SyncPendingStep("UpdateMultishapeInfoFromPsnTree");
}

HRESULT KDNSyncUtil::ProcessSynchronizeSubPartResponse(const CATIProduct_var&, const CATIDOMDocument_var&, CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var*) {
  return SyncPendingStep("ProcessSynchronizeSubPartResponse");
}

HRESULT KDNSyncUtil::SetMultishapeInfoToPsnNode(const KDNIPsnNode_var&, const KDNIPdmObjNode_var&, const KDNIPdmObjNode_var&, const KDNIInfoNode_var&, const CATHashTabKDNHashTableStringValue&, KDNIPsnNode_var*) {
  return SyncPendingStep("SetMultishapeInfoToPsnNode");
}

HRESULT KDNSyncUtil::InfoNodeAttrToMultishapeAttr(const CATUnicodeString&, const KDNIInfoNode_var&, KDNIPsnNode_var*) {
  return SyncPendingStep("InfoNodeAttrToMultishapeAttr");
}

HRESULT KDNSyncUtil::GetInfoNodeForPsnInstance(const KDNIPsnNode_var&, const KDNIInfoNode_var&, KDNIInfoNode_var*) {
  return SyncPendingStep("GetInfoNodeForPsnInstance");
}

HRESULT KDNSyncUtil::PrintMultishapeInstanceInfo(const CATListValCATBaseUnknown_var&, const KDNIInfoNode_var&) {
  return SyncPendingStep("PrintMultishapeInstanceInfo");
}

// ==== end ====
