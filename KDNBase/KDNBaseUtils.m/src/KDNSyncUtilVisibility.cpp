// The tree synchronisation: after a load, the products the PDM structure
// asks for are activated and shown, the CATIA children PDM does not know are
// deactivated and hidden, as the load-structure settings allow. The walk
// follows the matched pairs of the child matching, one product level per
// call.

#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIRepNode.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSyncUtil.h"
#include "KDNTraceUtil.h"

namespace {

// A flag change that failed: traced with the error's text, file and line,
// and taken.
void SyncTraceFlagFailure(HRESULT hr, const char* pcCall, const CATIProduct_var& spIProduct) {
  KDN_TRACE_LINE("KDNSyncUtil::SetVisibilityOfProcessedReferences -> ", pcCall, " FAILED for '",
                 KDNTraceUtil::GetNodeString(spIProduct), "'");
  KDN_CHECK_HR_TRACE(hr, pcCall);
}

void SyncSetFlags(const CATIProduct_var& spIProduct, unsigned char bOn, unsigned char bActivate,
                  unsigned char bShow) {
  CATIProduct_var spIProductToChange = spIProduct;
  if (bActivate) {
    const HRESULT hr = KDNPsnTreeUtil::SetActivateFlag(bOn, &spIProductToChange);
    if (FAILED(hr)) SyncTraceFlagFailure(hr, "KDNPsnTreeUtil::SetActivateFlag", spIProduct);
  }
  if (bShow) {
    const HRESULT hr = KDNPsnTreeUtil::SetShowFlag(bOn, &spIProductToChange);
    if (FAILED(hr)) SyncTraceFlagFailure(hr, "KDNPsnTreeUtil::SetShowFlag", spIProduct);
  }
}

}  // namespace

HRESULT KDNSyncUtil::SetVisibilityOfProcessedReferences(const KDNIRepNode_var& spIRepNode,
                                                        CATIProduct_var& spIProduct, unsigned char bActivate,
                                                        unsigned char bShow) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::SetVisibilityOfProcessedReferences");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_VAR(spIProduct);
  unsigned char bRepresentsCatiaFileNode = FALSE;
  KDN_CHECK_HR(KDNRepTreeUtil::RepresentsCatiaFileNode(spIRepNode, &bRepresentsCatiaFileNode),
               "KDNRepTreeUtil::RepresentsCatiaFileNode");
  CATListValCATBaseUnknown_var FittingKdnRelNodes, FittingPsnNodes, SurplusKdnRelNodes, SurplusPsnNodes;
  const unsigned char bBomMode = bRepresentsCatiaFileNode ? FALSE : TRUE;
  const unsigned char bAddTemporary = FALSE;
  KDN_CHECK_HR(CompareDirectProdStrucChildren(spIRepNode, spIProduct, &FittingKdnRelNodes, &FittingPsnNodes,
                                              &SurplusKdnRelNodes, &SurplusPsnNodes, bBomMode, bAddTemporary),
               "KDNSyncUtil::CompareDirectProdStrucChildren");

  // Matched children: on, and the same below them.
  for (int i = 1; i <= FittingKdnRelNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNodeOnRelation(FittingKdnRelNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnRelation);
    CATListValCATBaseUnknown_var DirectChildren;
    KDN_CHECK_HR(spIRepNodeOnRelation->GetDirectChildren(&DirectChildren, 0),
                 "spIRepNodeOnRelation->GetDirectChildren");
    KDN_CHECK_ASSERT(DirectChildren.Size() == 1);
    const KDNIRepNode_var spIRepNodeOnObject(DirectChildren[1]);
    KDN_CHECK_VAR(spIRepNodeOnObject);
    KDN_CHECK_ASSERT(i <= FittingPsnNodes.Size());
    CATIProduct_var spIProductOnChild(FittingPsnNodes[i]);
    KDN_CHECK_VAR(spIProductOnChild);
    SyncSetFlags(spIProductOnChild, TRUE, bActivate, bShow);
    // A failure deeper down does not stop the walk.
    const HRESULT hr = SetVisibilityOfProcessedReferences(spIRepNodeOnObject, spIProductOnChild, bActivate, bShow);
    if (FAILED(hr)) {
      KDN_TRACE_LINE("KDNSyncUtil::SetVisibilityOfProcessedReferences -> the walk below '",
                     KDNTraceUtil::GetNodeString(spIProductOnChild), "' FAILED, going on");
      KDNErrorUtil::ForgetError(hr);
    }
  }

  // CATIA children PDM does not know: off, not descended into.
  for (int i = 1; i <= SurplusPsnNodes.Size(); i++) {
    const CATIProduct_var spIProductOnSurplus(SurplusPsnNodes[i]);
    KDN_CHECK_VAR(spIProductOnSurplus);
    SyncSetFlags(spIProductOnSurplus, FALSE, bActivate, bShow);
  }
  KDN_RETURN_OK;
}
