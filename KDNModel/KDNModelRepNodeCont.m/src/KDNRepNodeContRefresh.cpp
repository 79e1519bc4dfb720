// What ties the container's trees to the window that shows them: the
// window refresh (the tree utilities' own), the decision whether a new tree
// node calls for one, and whether the roots the window shows can stand for
// the container's roots.

#include <memory>

#include "CATFrmNavigGraphicWindow.h"
#include "CATNavigBox.h"
#include "KDNDebugUtil.h"
#include "KDNERepNodeContOnRepNodeCont.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNNodeRelationInfo.h"
#include "KDNRepTreeUtil.h"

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
  hr = KDNRepTreeUtil::UpdateKdnWindow(pFrmNavigGraphicWindow, bRecreateRootNodes ? TRUE : FALSE,
                                       bReorderRoots ? TRUE : FALSE);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::UpdateKdnWindow");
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
  if (RelationRepeatsParents(RelationToLeft, NodeRelationInfo)) *pbWindowNeedsUpdate = TRUE;
  KDN_RETURN_OK;
}

bool KDNERepNodeContOnRepNodeCont::RelationRepeatsParents(const KDNNodeRelationInfo& ParentRelationToLeft,
                                                          const KDNNodeRelationInfo& NodeRelationInfo) {
  return ParentRelationToLeft.GetRelationName() == NodeRelationInfo.GetRelationName() &&
         ParentRelationToLeft.GetRelationDirection() == NodeRelationInfo.GetRelationDirection();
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
