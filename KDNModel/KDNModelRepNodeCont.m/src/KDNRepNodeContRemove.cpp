// Removal of tree nodes from the container: a whole subtree, one node, every
// tree (Clear) and the end of the container's working life (Cleanup). The
// PDM nodes shown stay in the session's PDM graph; only their links to the
// removed tree nodes go.

#include <utility>
#include <vector>

#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNERepNodeContOnRepNodeCont.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToPsn.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"
#include "KDNMessageUtil.h"
#include "KDNNodesToRetrieve.h"
#include "KDNTraceUtil.h"

namespace {

const char* const kRepNodeContRemoveRepToRep = "RepToRep";

// The children of a tree node as linked ("RepToRep" right nodes), read
// without any repair of the tree.
HRESULT RepNodeContLinkedChildren(const KDNIRepNode_var& spIRepNode, CATListValCATBaseUnknown_var* pChildren) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::RepNodeContLinkedChildren");
  KDNINodeRelations_var spINodeRelationsOnRepNode(spIRepNode);
  KDN_CHECK_VAR(spINodeRelationsOnRepNode);
  const KDNNodesToRetrieve AllNodes = ALL_NODES;
  HRESULT hr = spINodeRelationsOnRepNode->GetRightNodeList(kRepNodeContRemoveRepToRep, pChildren, AllNodes);
  KDN_CHECK_HR(hr, "spINodeRelationsOnRepNode->GetRightNodeList");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNERepNodeContOnRepNodeCont::RecursiveRemoveRepTree(KDNIRepNode_var* pspIRepNode, const CATBoolean& bReport,
                                                             const CATBoolean& bUpdateParent) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::RecursiveRemoveRepTree");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  KDN_CHECK_ASSERT(NULL_var != *pspIRepNode);
  const KDNIRepNode_var spIRepNodeOnTop = *pspIRepNode;

  KDNIRepNode_var spIRepNodeOnParent;
  if (bUpdateParent) {
    HRESULT hr = spIRepNodeOnTop->GetParent(&spIRepNodeOnParent);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      spIRepNodeOnParent = NULL_var;
      KDN_TRACE_LINE("KDNERepNodeContOnRepNodeCont::RecursiveRemoveRepTree -> Rep node '",
                     KDNTraceUtil::GetNodeString(spIRepNodeOnTop), "' has no parent node.");
    }
  }

  // Children before their parent, depth first, first child first, with a
  // stack of its own instead of one call per level. A node is taken off the
  // stack once its children are gone.
  struct Pending {
    KDNIRepNode_var spIRepNode;
    CATListValCATBaseUnknown_var Children;
    int iNext;
  };
  std::vector<Pending> Stack;
  Stack.push_back(Pending{spIRepNodeOnTop, CATListValCATBaseUnknown_var(), 1});
  HRESULT hr = RepNodeContLinkedChildren(spIRepNodeOnTop, &Stack.back().Children);
  KDN_CHECK_HR(hr, "RepNodeContLinkedChildren");
  while (!Stack.empty()) {
    Pending& Top = Stack.back();
    if (Top.iNext <= Top.Children.Size()) {
      KDNIRepNode_var spIRepNodeOnRightNode(Top.Children[Top.iNext++]);
      KDN_CHECK_VAR(spIRepNodeOnRightNode);
      CATListValCATBaseUnknown_var Children;
      hr = RepNodeContLinkedChildren(spIRepNodeOnRightNode, &Children);
      KDN_CHECK_HR(hr, "RepNodeContLinkedChildren");
      Stack.push_back(Pending{spIRepNodeOnRightNode, std::move(Children), 1});
      continue;
    }
    KDNIRepNode_var spIRepNodeToRemove = Top.spIRepNode;
    Stack.pop_back();
    if (Stack.empty() && !!spIRepNodeOnParent) {
      // The parent is told before the node goes; its redraw shows the change.
      hr = spIRepNodeOnParent->UseCachedDataAtUpdate(0);
      KDN_CHECK_HR_TRACE(hr, "spIRepNodeOnParent->UseCachedDataAtUpdate");
      hr = spIRepNodeOnParent->Redraw(FALSE);
      KDN_CHECK_HR_TRACE(hr, "spIRepNodeOnParent->Redraw");
    }
    // A node whose PDM node is gone is removed as well: left in the table it
    // would stay a root without PDM node for the life of the container.
    hr = RemoveRepNodeFromContainer(&spIRepNodeToRemove, bReport);
    KDN_CHECK_HR(hr, "RemoveRepNodeFromContainer");
  }
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::RemoveRepNodeFromContainer(KDNIRepNode_var* pspIRepNode,
                                                                 const CATBoolean& bReport) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::RemoveRepNodeFromContainer");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  KDN_CHECK_VAR(*pspIRepNode);
  const KDNIRepNode_var spIRepNode = *pspIRepNode;

  CATBoolean bWithReport = FALSE;
  if (bReport) {
    KDNIRepNodeCont_var spIRepNodeCont;
    HRESULT hr = spIRepNode->GetRepNodeContainer(&spIRepNodeCont);
    CATBoolean bWindowIsSet = FALSE;
    if (SUCCEEDED(hr)) hr = spIRepNodeCont->KdnFrmWindowPtrIsSet(&bWindowIsSet);
    KDNErrorUtil::ForgetError(hr);
    bWithReport = SUCCEEDED(hr) && bWindowIsSet ? TRUE : FALSE;
  }
  CATBoolean bIsDefaultNode = FALSE;
  HRESULT hr = spIRepNode->IsRepDefaultNode(&bIsDefaultNode);
  KDN_CHECK_HR(hr, "spIRepNode->IsRepDefaultNode");

  if (bWithReport && !bIsDefaultNode) {
    KDNILinkToPsn_var spILinkToPsnOnRepNode(spIRepNode);
    KDN_CHECK_VAR(spILinkToPsnOnRepNode);
    CATBoolean bExist = FALSE;
    CATListValCATBaseUnknown_var Products;
    hr = spILinkToPsnOnRepNode->CorrespondingPsnNodesExist(&bExist, &Products, NULL);
    KDN_CHECK_HR(hr, "spILinkToPsnOnRepNode->CorrespondingPsnNodesExist");
    if (bExist && Products.Size() > 0) {
      CATUnicodeString usContext;
      hr = KDNGlobVarsUtil::GetSynchronizeContext(&usContext);
      KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetSynchronizeContext");
      for (int i = 1; i <= Products.Size(); i++) {
        CATIProduct_var spIProductOnCorrespondingPsnNode(Products[i]);
        KDN_CHECK_VAR(spIProductOnCorrespondingPsnNode);
        if (usContext == usLOAD_STRUCTURE || usContext == "none") continue;
        hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(
            KDNMessageUtil::RepNodeDeleted(KDNTraceUtil::GetNodeString(spIRepNode),
                                           KDNTraceUtil::GetNodeString(Products[i])),
            TRUE);
        if (FAILED(hr)) {
          KDNErrorUtil::ForgetError(hr);
          KDN_TRACE_LINE("KDNERepNodeContOnRepNodeCont::RemoveRepNodeFromContainer -> ",
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog !");
        }
      }
    }
  }

  CATBaseUnknown_var spNode(spIRepNode);
  hr = KDNNodeContainer::RemoveNodeFromContainer(&spNode, NULL);
  KDN_CHECK_HR(hr, "RemoveNodeFromContainer");
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::Clear(const CATBoolean& bRebuild) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::Clear");
  // Every tree goes, also the roots the window does not show yet: the
  // registry, not the window, gives them.
  CATListValCATBaseUnknown_var Roots;
  HRESULT hr = GetRepRootNodes(&Roots, FALSE, TRUE);
  KDN_CHECK_HR(hr, "GetRepRootNodes");
  for (int i = 1; i <= Roots.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnRoot(Roots[i]);
    KDN_CHECK_VAR(spIRepNodeOnRoot);
    hr = RecursiveRemoveRepTree(&spIRepNodeOnRoot, FALSE, FALSE);
    KDN_CHECK_HR(hr, "RecursiveRemoveRepTree");
  }
  if (bRebuild) {
    hr = UpdateAllRepTrees(TRUE, FALSE, NULL, NULL, NULL, TRUE);
    KDN_CHECK_HR(hr, "UpdateAllRepTrees");
  }
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::Cleanup() {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::Cleanup");
  HRESULT hr = Clear(FALSE);
  KDN_CHECK_HR(hr, "Clear");
  hr = RemoveLinkToGlobalPdmNodeContainer();
  KDN_CHECK_HR(hr, "RemoveLinkToGlobalPdmNodeContainer");
  if (m_pKdnFrmNavigGraphicWindow) {
    hr = SetKdnFrmWindowPtrToNull();
    KDN_CHECK_HR(hr, "SetKdnFrmWindowPtrToNull");
  }
  KDN_RETURN_OK;
}
