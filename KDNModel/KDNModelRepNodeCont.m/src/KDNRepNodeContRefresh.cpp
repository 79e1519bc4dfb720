// What ties the container's trees to the window that shows them: the
// window refresh, the decision whether a new tree node calls for one, and
// whether the roots the window shows can stand for the container's roots.

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "CATFrmNavigGraphicWindow.h"
#include "CATIRedrawEvent.h"
#include "CATNavigBox.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNDebugUtil.h"
#include "KDNERepNodeContOnRepNodeCont.h"
#include "KDNErrorUtil.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNNodeRelationInfo.h"
#include "KDNNodesToRetrieve.h"

namespace {

// The identity of a shown object for comparing root lists.
const void* RepNodeContIdentity(const CATBaseUnknown_var& spNode) {
  KDNIRepNode_var spIRepNode(spNode);
  if (!!spIRepNode) return static_cast<const void*>(static_cast<KDNIRepNode*>(spIRepNode));
  return static_cast<const void*>(static_cast<CATBaseUnknown*>(spNode));
}

// Redraws every shown tree node: the roots and all nodes below them, with a
// stack of its own rather than one call per level.
void RepNodeContRedrawShownNodes(const CATListValCATBaseUnknown_var& Roots) {
  std::vector<CATBaseUnknown_var> Stack;
  for (int i = Roots.Size(); i >= 1; i--) Stack.push_back(Roots[i]);
  while (!Stack.empty()) {
    CATBaseUnknown_var spNode = Stack.back();
    Stack.pop_back();
    CATIRedrawEvent_var spIRedrawEvent(spNode);
    if (!!spIRedrawEvent) spIRedrawEvent->Redraw();
    KDNINodeRelations_var spINodeRelations(spNode);
    if (!spINodeRelations) continue;
    CATListValCATBaseUnknown_var Children;
    const KDNNodesToRetrieve AllNodes = ALL_NODES;
    HRESULT hr = spINodeRelations->GetRightNodeList("RepToRep", &Children, AllNodes);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "spINodeRelations->GetRightNodeList");
      continue;
    }
    for (int i = Children.Size(); i >= 1; i--) Stack.push_back(Children[i]);
  }
}

// The window refresh: brings the navigation box's roots in line with the
// container's roots (keeping the places of the others, or reordering them:
// new roots first, then those whose PDM node the current action touched,
// then the rest), redraws every shown node and updates the title.
HRESULT RepNodeContRefreshWindow(CATFrmNavigGraphicWindow* pWindow, const KDNIRepNodeCont_var& spIRepNodeCont,
                                 const CATBoolean& bRecreateRootNodes, const CATBoolean& bReorderRoots) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::RefreshWindow");
  KDN_CHECK_ASSERT(pWindow != NULL);
  CATNavigBox* pBox = pWindow->GetNavigBox();
  KDN_CHECK_ASSERT(pBox != NULL);
  if (bRecreateRootNodes) {
    CATListValCATBaseUnknown_var ContRoots;
    HRESULT hr = spIRepNodeCont->GetRepRootNodes(&ContRoots, FALSE, TRUE);
    KDN_CHECK_HR(hr, "spIRepNodeCont->GetRepRootNodes");
    std::unique_ptr<CATListValCATBaseUnknown_var> pBoxRoots(pBox->GetAllRoots());
    std::unordered_set<const void*> InCont, InBox;
    for (int i = 1; i <= ContRoots.Size(); i++) InCont.insert(RepNodeContIdentity(ContRoots[i]));
    for (int i = 1; i <= pBoxRoots->Size(); i++) InBox.insert(RepNodeContIdentity((*pBoxRoots)[i]));
    if (!bReorderRoots) {
      for (int i = 1; i <= pBoxRoots->Size(); i++)
        if (!InCont.count(RepNodeContIdentity((*pBoxRoots)[i]))) pBox->RemoveRoot((*pBoxRoots)[i]);
      for (int i = 1; i <= ContRoots.Size(); i++)
        if (!InBox.count(RepNodeContIdentity(ContRoots[i]))) pBox->AddRoot(ContRoots[i]);
    } else {
      CATListValCATBaseUnknown_var OnlyInCont, FittingCurrent, FittingOther;
      for (int i = 1; i <= ContRoots.Size(); i++) {
        if (!InBox.count(RepNodeContIdentity(ContRoots[i]))) OnlyInCont.Append(ContRoots[i]);
      }
      for (int i = 1; i <= pBoxRoots->Size(); i++) {
        if (!InCont.count(RepNodeContIdentity((*pBoxRoots)[i]))) continue;
        KDNIRepNode_var spIRepNode((*pBoxRoots)[i]);
        CATBoolean bIsAffected = FALSE;
        if (!!spIRepNode) {
          hr = spIRepNode->PdmNodeIsIsAffectedByCurrentAction(&bIsAffected);
          KDN_CHECK_HR(hr, "spIRepNode->PdmNodeIsIsAffectedByCurrentAction");
        }
        (bIsAffected ? FittingCurrent : FittingOther).Append((*pBoxRoots)[i]);
      }
      pBox->RemoveAllRoots();
      for (int i = 1; i <= OnlyInCont.Size(); i++) pBox->AddRoot(OnlyInCont[i]);
      for (int i = 1; i <= FittingCurrent.Size(); i++) pBox->AddRoot(FittingCurrent[i]);
      for (int i = 1; i <= FittingOther.Size(); i++) pBox->AddRoot(FittingOther[i]);
    }
  }
  std::unique_ptr<CATListValCATBaseUnknown_var> pShown(pBox->GetAllRoots());
  RepNodeContRedrawShownNodes(*pShown);
  KDNIKdnFrmWindow_var spIKdnFrmWindow(static_cast<CATBaseUnknown*>(pWindow));
  if (!!spIKdnFrmWindow) {
    HRESULT hr = spIKdnFrmWindow->UpdateWindowTitle();
    KDN_CHECK_HR(hr, "spIKdnFrmWindow->UpdateWindowTitle");
  }
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNERepNodeContOnRepNodeCont::UpdateKdnWindow(const CATBoolean& bRecreateRootNodes,
                                                      const CATBoolean& bReorderRoots) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::UpdateKdnWindow");
  CATBoolean bFrmWindowPtrIsSet = FALSE;
  HRESULT hr = KdnFrmWindowPtrIsSet(&bFrmWindowPtrIsSet);
  KDN_CHECK_HR(hr, "KdnFrmWindowPtrIsSet");
  if (!bFrmWindowPtrIsSet) KDN_RETURN_OK;
  CATFrmNavigGraphicWindow* pFrmNavigGraphicWindow = NULL;
  hr = GetKdnFrmWindowPtr(&pFrmNavigGraphicWindow);
  KDN_CHECK_HR(hr, "GetKdnFrmWindowPtr");
  KDNIRepNodeCont_var spIRepNodeContOnThis(static_cast<KDNIRepNodeCont*>(this));
  hr = RepNodeContRefreshWindow(pFrmNavigGraphicWindow, spIRepNodeContOnThis, bRecreateRootNodes, bReorderRoots);
  KDN_CHECK_HR(hr, "RefreshWindow");
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::WindowNeedsToBeUpdated(const KDNIRepNode_var& spIRepNodeOnLeft,
                                                             const KDNIRepNode_var& spIRepNodeOnNew,
                                                             const KDNNodeRelationInfo& NodeRelationInfo,
                                                             CATBoolean* pbWindowNeedsUpdate) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::WindowNeedsToBeUpdated");
  KDN_CHECK_ASSERT(pbWindowNeedsUpdate != NULL);
  KDN_CHECK_VAR(spIRepNodeOnLeft);
  KDN_CHECK_VAR(spIRepNodeOnNew);
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNodeOnNew->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnNew->GetPdmNode");
  KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
  if (!spIPdmRelNode) KDN_RETURN_OK;
  KDNNodeRelationInfo RelationToLeft;
  hr = spIRepNodeOnLeft->GetPdmRelationToLeftNode(&RelationToLeft);
  KDN_CHECK_HR(hr, "spIRepNodeOnLeft->GetPdmRelationToLeftNode");
  if (RelationToLeft.GetRelationName() == NodeRelationInfo.GetRelationName() &&
      RelationToLeft.GetRelationDirection() == NodeRelationInfo.GetRelationDirection())
    *pbWindowNeedsUpdate = TRUE;
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::KdnWindowContainsValidNodes(CATFrmNavigGraphicWindow* pFrmNavigGraphicWindow,
                                                                  CATBoolean* pbContainsValidNodes) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::KdnWindowContainsValidNodes");
  KDN_CHECK_ASSERT(pbContainsValidNodes != NULL);
  *pbContainsValidNodes = FALSE;
  if (!pFrmNavigGraphicWindow) KDN_RETURN_OK;
  CATNavigBox* pBox = pFrmNavigGraphicWindow->GetNavigBox();
  if (!pBox) KDN_RETURN_OK;
  std::unique_ptr<CATListValCATBaseUnknown_var> pRoots(pBox->GetAllRoots());
  if (!pRoots || pRoots->Size() == 0) KDN_RETURN_OK;
  if (pRoots->Size() == 1) {
    KDNIRepNode_var spIRepNode((*pRoots)[1]);
    if (!spIRepNode) KDN_RETURN_OK;
    CATBoolean bIsDefault = FALSE;
    HRESULT hr = spIRepNode->IsRepDefaultNode(&bIsDefault);
    KDN_CHECK_HR(hr, "spIRepNode->IsRepDefaultNode");
    if (bIsDefault) KDN_RETURN_OK;
  }
  for (int i = 1; i <= pRoots->Size(); i++) {
    KDNIRepNode_var spIRepNode((*pRoots)[i]);
    if (!spIRepNode) KDN_RETURN_OK;
    KDNIPdmNode_var spIPdmNode;
    HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, FALSE, NULL);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_OK;
    }
  }
  *pbContainsValidNodes = TRUE;
  KDN_RETURN_OK;
}
