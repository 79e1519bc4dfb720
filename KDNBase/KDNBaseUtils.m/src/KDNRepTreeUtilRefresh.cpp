// Refreshing PDM windows and rep trees after an action changed PDM data: the
// navigation box's roots, the display of every shown rep node and the title,
// the tree updates after PDM nodes were read (also after an expand), and the
// move of a rep node from one PDM node to another.

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "CATFrmNavigGraphicWindow.h"
#include "CATFrmWindow.h"
#include "CATIGraphNode.h"
#include "CATINavigElement.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATNavigBox.h"
#include "CATNavigController.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNNodeRelationInfo.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"

namespace {

// Puts new child rep nodes at the end again when the after-expand refresh
// ends, whichever way it ends.
class RepTreeRefreshPlaceAtEnd {
 public:
  // Changes nothing yet. The methods create the guard first and switch the place afterwards, so
  // the reset also runs when the switch itself fails.
  RepTreeRefreshPlaceAtEnd() = default;
  // Writes the fixed value 1, not the value found before. Two guards inside each other would
  // therefore not work: the end of the inner one would already end the setting of the outer one. A
  // destructor has no result to return, so a failure is forgotten.
  ~RepTreeRefreshPlaceAtEnd() {
    HRESULT hr = KDNGlobVarsUtil::SetAddNewNodeRelationsAt(static_cast<KDNPlaceToAdd>(1));
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  }
  // A copy would reset the place when the copy ends, possibly in the middle of the refresh.
  RepTreeRefreshPlaceAtEnd(const RepTreeRefreshPlaceAtEnd&) = delete;
  RepTreeRefreshPlaceAtEnd& operator=(const RepTreeRefreshPlaceAtEnd&) = delete;
};

// The container's increment of the action index switched off for one tree
// update and put back as it was when the update ends, whichever way it ends:
// later single-tree updates of the container advance the index again.
class RepTreeRefreshNoIncrement {
 public:
  // The container must not be null, since it is used at once; RepTreeRefreshOneNode checks it
  // beforehand. SetActionIndexIncrement returns the former setting, so one call both switches the
  // increment off and gives the value to put back.
  explicit RepTreeRefreshNoIncrement(const KDNIRepNodeCont_var& spIRepNodeCont)
      : m_spIRepNodeCont(spIRepNodeCont), m_bWas(spIRepNodeCont->SetActionIndexIncrement(FALSE)) {}
  // Puts back the remembered value and not simply TRUE: an increment that was already off stays
  // off.
  ~RepTreeRefreshNoIncrement() { m_spIRepNodeCont->SetActionIndexIncrement(m_bWas); }
  RepTreeRefreshNoIncrement(const RepTreeRefreshNoIncrement&) = delete;
  RepTreeRefreshNoIncrement& operator=(const RepTreeRefreshNoIncrement&) = delete;

 private:
  // A handle of its own, so the container still exists when the destructor calls it.
  KDNIRepNodeCont_var m_spIRepNodeCont;
  CATBoolean m_bWas;
};

// The containers touched by a multi-node update, each once, in first-seen
// order: their windows are refreshed once at the end.
struct RepTreeRefreshContainers {
  // The handles keep the containers alive, so an address noted in Seen cannot be taken over by
  // another container while this object exists.
  std::vector<KDNIRepNodeCont_var> Conts;
  std::unordered_set<const void*> Seen;
  // A null container is ignored. The second part of the insert result is true only for an address
  // not seen before, so the containers A, B, A leave A and B in Conts, in that order.
  void Add(const KDNIRepNodeCont_var& spCont) {
    const void* pId = static_cast<const void*>(static_cast<KDNIRepNodeCont*>(spCont));
    if (pId && Seen.insert(pId).second) Conts.push_back(spCont);
  }
};

// The tree update of one rep node after its look-up; the window refresh is the
// caller's choice.
HRESULT RepTreeRefreshOneNode(KDNIRepNode_var* pspIRepNode, const CATListValKDNNodeRelationInfo& RelationInfos,
                              unsigned char bTreeFlag, CATListValCATBaseUnknown_var* pNewRelRepNodes,
                              CATListValCATBaseUnknown_var* pNewObjRepNodes, unsigned char bListExistingChildren,
                              unsigned char bSuppressIncrement, unsigned char bRefreshWindow,
                              KDNIRepNodeCont_var* pspIRepNodeCont) {
  // Shared by UpdateKdnNode and UpdateKdnNodes, and traced under the name of the first in both
  // cases. It updates the tree through the container of the rep node, then has the PDM node
  // redraw. pspIRepNode must point to a handle that is set, which both callers check.
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::UpdateKdnNode");
  KDNIRepNodeCont_var spIRepNodeCont;
  // The container is asked of each rep node, so a list with nodes of several windows reaches the
  // right container for each of them.
  HRESULT hr = (*pspIRepNode)->GetRepNodeContainer(&spIRepNodeCont);
  KDN_CHECK_HR(hr, "(*pspIRepNode)->GetRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  {
    // The optional lets the guard exist only on request and still live to the end of this block.
    // The increment is thus back to its former setting before the result is checked and before the
    // redraw below.
    std::optional<RepTreeRefreshNoIncrement> NoIncrement;
    if (bSuppressIncrement) NoIncrement.emplace(spIRepNodeCont);
    hr = spIRepNodeCont->UpdateRepTree(*pspIRepNode, &RelationInfos, bTreeFlag, pNewRelRepNodes, pNewObjRepNodes,
                                       TRUE, bRefreshWindow ? TRUE : FALSE, bListExistingChildren, 0, NULL);
  }
  KDN_CHECK_HR(hr, "spIRepNodeCont->UpdateRepTree");
  KDNIPdmNode_var spIPdmNode;
  hr = (*pspIRepNode)->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "(*pspIRepNode)->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNode);
  // The redraw is asked of the PDM node, the side that holds the "PdmToRep" relations, and not of
  // the one rep node just updated.
  hr = spIPdmNode->RedrawRepNodes(TRUE);
  KDN_CHECK_HR(hr, "spIPdmNode->RedrawRepNodes");
  // Set on success only. After a failure the caller's handle is still as it was, so UpdateKdnNodes
  // does not note a container for a failed node.
  if (pspIRepNodeCont) *pspIRepNodeCont = spIRepNodeCont;
  KDN_RETURN_OK;
}

}  // namespace

// The roots come first because the second step reads them from the navigation box: in the other
// order, roots added now would miss this refresh. bAffectedRootNodesFirst has an effect only when
// bUpdateRootNodeList is set.
HRESULT KDNRepTreeUtil::UpdateKdnWindow(CATFrmWindow* pFrmWindow, const unsigned char& bUpdateRootNodeList,
                                        const unsigned char& bAffectedRootNodesFirst) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::UpdateKdnWindow");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  // The static_cast below checks nothing at run time, so the kind of the window has to be settled
  // here.
  KDN_CHECK_ASSERT(pFrmWindow->IsAKindOf("CATFrmNavigGraphicWindow") == 1);
  CATFrmNavigGraphicWindow* pFrmNavigGraphicWindow = static_cast<CATFrmNavigGraphicWindow*>(pFrmWindow);
  HRESULT hr = S_OK;
  if (bUpdateRootNodeList) {
    hr = UpdateRepRootNodeListInKdnWindow(pFrmNavigGraphicWindow, bAffectedRootNodesFirst);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::UpdateRepRootNodeListInKdnWindow");
  }
  hr = UpdateExistingRepNodesInKdnWindow(pFrmNavigGraphicWindow);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::UpdateExistingRepNodesInKdnWindow");
  // The title is set through an interface of the window. A window without it gives a null handle,
  // and the method ends here with roots and nodes already refreshed.
  KDNIKdnFrmWindow_var spIKdnFrmWindow(static_cast<CATBaseUnknown*>(pFrmWindow));
  KDN_CHECK_VAR(spIKdnFrmWindow);
  hr = UpdateKdnWindowTitle(spIKdnFrmWindow);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::UpdateKdnWindowTitle");
  KDN_RETURN_OK;
}

HRESULT KDNRepTreeUtil::UpdateKdnWindowTitle(KDNIKdnFrmWindow_var& spIKdnFrmWindow) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::UpdateKdnWindowTitle");
  KDN_CHECK_VAR(spIKdnFrmWindow);
  HRESULT hr = spIKdnFrmWindow->UpdateWindowTitle();
  KDN_CHECK_HR(hr, "spIKdnFrmWindow->UpdateWindowTitle");
  KDN_RETURN_OK;
}

// Brings the roots of the navigation box in line with those of the container. CompareRepRootNodes
// sorts them into roots found in both, roots only the container has and roots only the box has.
// The flag then decides between changing just the differences and filling the box anew in a chosen
// order.
HRESULT KDNRepTreeUtil::UpdateRepRootNodeListInKdnWindow(CATFrmNavigGraphicWindow* pFrmNavigGraphicWindow,
                                                         const unsigned char& bAffectedRootNodesFirst) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::UpdateRepRootNodeListInKdnWindow");
  KDN_CHECK_ASSERT(pFrmNavigGraphicWindow != NULL);
  KDNIRepNodeCont_var spIRepNodeCont;
  HRESULT hr = KDNDocUtil::GetRepNodeContainer(pFrmNavigGraphicWindow, &spIRepNodeCont);
  KDN_CHECK_HR(hr, "KDNDocUtil::GetRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  CATListValCATBaseUnknown_var ContRoots;
  hr = spIRepNodeCont->GetRepRootNodes(&ContRoots, FALSE, TRUE);
  KDN_CHECK_HR(hr, "spIRepNodeCont->GetRepRootNodes");
  CATNavigBox* pNavigBox = pFrmNavigGraphicWindow->GetNavigBox();
  KDN_CHECK_ASSERT(pNavigBox != NULL);

  CATListValCATBaseUnknown_var FittingRoots, NewRoots, GoneRoots;
  // The list returned by GetAllRoots belongs to the caller, so the unique_ptr deletes it on every
  // way out.
  std::unique_ptr<CATListValCATBaseUnknown_var> pBoxRoots(pNavigBox->GetAllRoots());
  if (pBoxRoots) {
    hr = CompareRepRootNodes(ContRoots, *pBoxRoots, &FittingRoots, &NewRoots, &GoneRoots);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::CompareRepRootNodes");
  } else {
    // Without a list from the box every root of the container counts as new, and the fitting and
    // gone lists stay empty.
    NewRoots = ContRoots;
  }
  pBoxRoots.reset();

  if (!bAffectedRootNodesFirst) {
    // Roots found in both are not touched and keep their place. Example: a box with A and B and a
    // container with B and C lose A and gain C, while B stays as it is.
    for (int i = 1; i <= GoneRoots.Size(); i++) pNavigBox->RemoveRoot(GoneRoots[i]);
    for (int i = 1; i <= NewRoots.Size(); i++) pNavigBox->AddRoot(NewRoots[i]);
    KDN_RETURN_OK;
  }
  // The order is settled before the box is touched, so that a failed
  // question leaves the box as it was.
  CATListValCATBaseUnknown_var AffectedRoots, OtherRoots;
  // Only roots already in the box are asked. New roots go to the front without a question, and
  // gone roots need none because they are not added again.
  for (int i = 1; i <= FittingRoots.Size(); i++) {
    KDNIRepNode_var spIRepNode(FittingRoots[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATBoolean bIsAffected = FALSE;
    hr = spIRepNode->PdmNodeIsIsAffectedByCurrentAction(&bIsAffected);
    KDN_CHECK_HR(hr, "spIRepNode->PdmNodeIsIsAffectedByCurrentAction");
    (bIsAffected ? AffectedRoots : OtherRoots).Append(FittingRoots[i]);
  }
  // The box is filled in the order new, affected, others. Example: the box shows A, B, C, the
  // container has A, B, D, and the action affected B. The result is D, B, A; C disappears because
  // nothing adds it back.
  pNavigBox->RemoveAllRoots();
  for (int i = 1; i <= NewRoots.Size(); i++) pNavigBox->AddRoot(NewRoots[i]);
  for (int i = 1; i <= AffectedRoots.Size(); i++) pNavigBox->AddRoot(AffectedRoots[i]);
  for (int i = 1; i <= OtherRoots.Size(); i++) pNavigBox->AddRoot(OtherRoots[i]);
  KDN_RETURN_OK;
}

// First collects the roots of the box and everything GetAllChildren reports below them, then hands
// the whole list to UpdateRepNodes. Roots that are not in the box yet are not reached, which is
// why UpdateKdnWindow settles the roots beforehand.
HRESULT KDNRepTreeUtil::UpdateExistingRepNodesInKdnWindow(CATFrmNavigGraphicWindow* pFrmNavigGraphicWindow) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::UpdateExistingRepNodesInKdnWindow");
  KDN_CHECK_ASSERT(pFrmNavigGraphicWindow != NULL);
  CATNavigBox* pNavigBox = pFrmNavigGraphicWindow->GetNavigBox();
  KDN_CHECK_ASSERT(pNavigBox != NULL);
  std::unique_ptr<CATListValCATBaseUnknown_var> pBoxRoots(pNavigBox->GetAllRoots());
  // A box that returns no list shows nothing to refresh, and this counts as success.
  if (!pBoxRoots) KDN_RETURN_OK;
  CATListValCATBaseUnknown_var ShownRepNodes;
  // All roots are put in before any child, so they are refreshed first.
  for (int i = 1; i <= pBoxRoots->Size(); i++) ShownRepNodes.Append((*pBoxRoots)[i]);
  for (int i = 1; i <= pBoxRoots->Size(); i++) {
    KDNIRepNode_var spIRepNode((*pBoxRoots)[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATListValCATBaseUnknown_var Below;
    HRESULT hr = spIRepNode->GetAllChildren(&Below, FALSE);
    KDN_CHECK_HR(hr, "spIRepNode->GetAllChildren");
    for (int j = 1; j <= Below.Size(); j++) ShownRepNodes.Append(Below[j]);
  }
  pBoxRoots.reset();
  HRESULT hr = UpdateRepNodes(ShownRepNodes);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::UpdateRepNodes");
  KDN_RETURN_OK;
}

HRESULT KDNRepTreeUtil::UpdateRepNodes(const CATListValCATBaseUnknown_var& RepNodes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::UpdateRepNodes");
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    // A rep node that lost its window (an orphan) is left out; the others
    // of the window are still refreshed.
    CATBoolean bHasWindow = FALSE;
    // Asked before the refresh because UpdateRepNode fails for a node without a window. Without
    // this question a single orphan would end the loop and leave the nodes after it with their old
    // display. A question that fails is treated like the answer "no window".
    HRESULT hr = spIRepNode->FrmWindowPtrExists(&bHasWindow);
    if (FAILED(hr) || !bHasWindow) {
      if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("a shown rep node has no window; it is not refreshed");
      continue;
    }
    hr = UpdateRepNode(spIRepNode);
    // A node that has a window but cannot be refreshed does end the loop; the nodes after it are
    // not reached.
    if (FAILED(hr)) return hr;
  }
  KDN_RETURN_OK;
}

// Goes from the rep node to its window, from there to the navigation box and its controller, and
// asks the controller for the graph elements associated with the node. A node without a window is
// a failure here, while a node without elements is a success.
HRESULT KDNRepTreeUtil::UpdateRepNode(const KDNIRepNode_var& spIRepNode) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::UpdateRepNode");
  KDN_CHECK_VAR(spIRepNode);
  CATFrmWindow* pFrmWindow = NULL;
  HRESULT hr = spIRepNode->GetFrmWindowPtr(&pFrmWindow);
  if (FAILED(hr) || pFrmWindow == NULL) {
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    // A failed question and a null window give the caller the same general failure; the original
    // error is forgotten before.
    KDN_RETURN_FAIL;
  }
  KDN_CHECK_ASSERT(pFrmWindow->IsAKindOf("CATFrmNavigGraphicWindow") == 1);
  CATNavigBox* pNavigBox = static_cast<CATFrmNavigGraphicWindow*>(pFrmWindow)->GetNavigBox();
  KDN_CHECK_ASSERT(pNavigBox != NULL);
  CATNavigController* pNavigController = pNavigBox->GetController();
  KDN_CHECK_ASSERT(pNavigController != NULL);
  // Every graph element that shows the rep node is brought up to date: the
  // first one refreshes itself, the others get the flagged refresh.
  std::unique_ptr<CATListValCATBaseUnknown_var> pElements(
      pNavigController->GetAssociatedElements(static_cast<CATBaseUnknown*>(spIRepNode)));
  // No list means that no graph element shows the node, so there is nothing to refresh.
  if (!pElements) KDN_RETURN_OK;
  for (int i = 1; i <= pElements->Size(); i++) {
    CATIGraphNode_var spIGraphNode((*pElements)[i]);
    KDN_CHECK_VAR(spIGraphNode);
    CATINavigElement_var spINavigElement(spIGraphNode);
    KDN_CHECK_VAR(spINavigElement);
    // With three elements, the first gets Update and the second and third get ProcessUpdate(0).
    if (i == 1)
      spINavigElement->Update();
    else
      spINavigElement->ProcessUpdate(0);
  }
  KDN_RETURN_OK;
}

// Sets the current action index on the PDM nodes that were read, then updates the tree below one
// rep node. The index comes first, so the PDM nodes already carry it while the tree is updated.
HRESULT KDNRepTreeUtil::UpdateKdnNode(CATListValCATBaseUnknown_var& PdmObjNodes,
                                      CATListValCATBaseUnknown_var& PdmRelNodes, KDNIRepNode_var* pspIRepNode,
                                      const CATListValKDNNodeRelationInfo& RelationInfos, unsigned char bTreeFlag,
                                      CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                      CATListValCATBaseUnknown_var* pNewObjRepNodes,
                                      unsigned char bListExistingChildren, unsigned char bSkipWindowUpdate) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::UpdateKdnNode");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  HRESULT hr = KDNPdmGraphUtil::SetCurrentActionIndex(&PdmObjNodes);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::SetCurrentActionIndex");
  hr = KDNPdmGraphUtil::SetCurrentActionIndex(&PdmRelNodes);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::SetCurrentActionIndex");
  // An empty handle is allowed: the PDM nodes have their action index by now, and there is no tree
  // to update.
  if (!(*pspIRepNode)) KDN_RETURN_OK;
  // bSkipWindowUpdate sets two arguments in opposite ways. TRUE switches the index increment off
  // and leaves the window alone; FALSE leaves the increment setting as it is and refreshes the
  // window.
  hr = RepTreeRefreshOneNode(pspIRepNode, RelationInfos, bTreeFlag, pNewRelRepNodes, pNewObjRepNodes,
                             bListExistingChildren, bSkipWindowUpdate, bSkipWindowUpdate ? FALSE : TRUE, NULL);
  if (FAILED(hr)) return hr;
  KDN_RETURN_OK;
}

HRESULT KDNRepTreeUtil::UpdateKdnNodes(CATListValCATBaseUnknown_var& PdmObjNodes,
                                       CATListValCATBaseUnknown_var& PdmRelNodes,
                                       CATListValCATBaseUnknown_var& RepNodes,
                                       const CATListValKDNNodeRelationInfo& RelationInfos, unsigned char bTreeFlag,
                                       CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                       CATListValCATBaseUnknown_var* pNewObjRepNodes,
                                       unsigned char bListExistingChildren) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::UpdateKdnNodes");
  // Done once for the whole list and ahead of the loop, so all rep nodes are updated under the
  // same action index.
  HRESULT hr = KDNPdmGraphUtil::SetCurrentActionIndex(&PdmObjNodes);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::SetCurrentActionIndex");
  hr = KDNPdmGraphUtil::SetCurrentActionIndex(&PdmRelNodes);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::SetCurrentActionIndex");
  if (RepNodes.Size() == 0) KDN_RETURN_OK;
  // Each tree is updated without a window refresh; every window involved is
  // refreshed once afterwards, so the cost follows the change, not the
  // number of rep nodes times the size of the window.
  RepTreeRefreshContainers Touched;
  // Kept apart from hr, because the window loop below writes hr and would otherwise hide the
  // failure of a tree update.
  HRESULT hrUpdate = S_OK;
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    // Empty entries are passed over and do not count as a failure.
    if (!spIRepNode) continue;
    KDNIRepNodeCont_var spIRepNodeCont;
    // TRUE and FALSE stand for no index increment and no window refresh: a list of many rep nodes
    // does not advance the index once per node.
    hrUpdate = RepTreeRefreshOneNode(&spIRepNode, RelationInfos, bTreeFlag, pNewRelRepNodes, pNewObjRepNodes,
                                     bListExistingChildren, TRUE, FALSE, &spIRepNodeCont);
    // Leaves the loop but not the method: trees updated before the failure have changed, and their
    // windows still need the refresh below.
    if (FAILED(hrUpdate)) break;
    Touched.Add(spIRepNodeCont);
  }
  for (const KDNIRepNodeCont_var& spIRepNodeCont : Touched.Conts) {
    // Example: five rep nodes in two containers mean five tree updates but only two window
    // refreshes.
    hr = spIRepNodeCont->UpdateKdnWindow(FALSE, FALSE);
    // After a failed tree update a failed window is only traced, so the caller gets the first
    // error and the other windows still have their turn. If all trees went well, a failed window
    // ends the method.
    if (FAILED(hrUpdate)) {
      KDN_CHECK_HR_TRACE(hr, "spIRepNodeCont->UpdateKdnWindow");
      continue;
    }
    KDN_CHECK_HR(hr, "spIRepNodeCont->UpdateKdnWindow");
  }
  if (FAILED(hrUpdate)) return hrUpdate;
  KDN_RETURN_OK;
}

// Marks the children of every relation involved, updates the tree, then cleans up the children.
// The marks have to be set before UpdateKdnNode and the clean-up has to follow it. The handle
// behind pspIRepNode must be set, because it is used directly here, although UpdateKdnNode would
// accept an empty one.
HRESULT KDNRepTreeUtil::UpdateKdnNodeAfterExpand(CATListValCATBaseUnknown_var& PdmObjNodes,
                                                 CATListValCATBaseUnknown_var& PdmRelNodes,
                                                 const CATUnicodeString& usRelationName,
                                                 const CATUnicodeString& usDirection, KDNIRepNode_var* pspIRepNode,
                                                 unsigned char bTreeFlag,
                                                 CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                                 CATListValCATBaseUnknown_var* pNewObjRepNodes,
                                                 unsigned char bListExistingChildren,
                                                 unsigned char bSkipWindowUpdate) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::UpdateKdnNodeAfterExpand");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  const KDNRepChildren eOwnNodeOnly = KDN_REP_CHILDREN_NONE;
  // KDN_REP_CHILDREN_NONE limits the action index to the expanded node's own PDM node.
  HRESULT hr = SetCurrentActionIndexToPdmNode(pspIRepNode, eOwnNodeOnly);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::SetCurrentActionIndexToPdmNode");
  const KDNNodeRelationInfo ExpandedRelation(usRelationName, usDirection);
  CATListValKDNNodeRelationInfo RelationInfos;
  RelationInfos.Append(ExpandedRelation);

  CATUnicodeString usDefaultStructureRelation;
  hr = KDNPdmSessionUtil::GetDefaultStructureRelationClassName(&usDefaultStructureRelation);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDefaultStructureRelationClassName");
  // Expanding the default structure from left to right can bring further relations along. Example:
  // with design tables in use and link information shown, RelationInfos holds three relations; for
  // another relation or the opposite direction it holds just the expanded one.
  if (usRelationName == usDefaultStructureRelation && usDirection == usLEFT_TO_RIGHT) {
    unsigned char bUseDesignTables = FALSE;
    CATUnicodeString usDesignTableRelation;
    hr = KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables, &usDesignTableRelation);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDesignTableInformation");
    if (bUseDesignTables) {
      KDN_TRACE_LINE("KDNRepTreeUtil::UpdateKdnNodeAfterExpand -> adding <", usDesignTableRelation, "> / <",
                "LEFT_TO_RIGHT", ">");
      const KDNNodeRelationInfo DesignTableRelation(usDesignTableRelation, usLEFT_TO_RIGHT);
      RelationInfos.Append(DesignTableRelation);
      // An added relation is treated like the expanded one: its children are marked before the
      // update as well, so each relation in RelationInfos has gone through the marking.
      hr = (*pspIRepNode)->MarkChildrenForRemoval(DesignTableRelation, TRUE);
      KDN_CHECK_HR(hr, "(*pspIRepNode)->MarkChildrenForRemoval");
    }
    // Independent of the design tables: either relation can be added without the other.
    if (KDNSchemaUtil::ShowOutOfDateLinkInfo()) {
      CATUnicodeString usModelLinkRelation;
      hr = KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_MODEL_LINK, &usModelLinkRelation);
      KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmRelationType");
      KDN_TRACE_LINE("KDNRepTreeUtil::UpdateKdnNodeAfterExpand -> adding <", usModelLinkRelation, "> / <",
                "LEFT_TO_RIGHT", ">");
      const KDNNodeRelationInfo ModelLinkRelation(usModelLinkRelation, usLEFT_TO_RIGHT);
      RelationInfos.Append(ModelLinkRelation);
      hr = (*pspIRepNode)->MarkChildrenForRemoval(ModelLinkRelation, TRUE);
      KDN_CHECK_HR(hr, "(*pspIRepNode)->MarkChildrenForRemoval");
    }
  }

  // Created right before the place is switched to 0, so each return from here on, early or not,
  // sets it to 1 again.
  RepTreeRefreshPlaceAtEnd PlaceAtEnd;
  hr = KDNGlobVarsUtil::SetAddNewNodeRelationsAt(static_cast<KDNPlaceToAdd>(0));
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::SetAddNewNodeRelationsAt");
  hr = (*pspIRepNode)->MarkChildrenForRemoval(ExpandedRelation, TRUE);
  KDN_CHECK_HR(hr, "(*pspIRepNode)->MarkChildrenForRemoval");
  hr = UpdateKdnNode(PdmObjNodes, PdmRelNodes, pspIRepNode, RelationInfos, bTreeFlag, pNewRelRepNodes,
                     pNewObjRepNodes, bListExistingChildren, bSkipWindowUpdate);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::UpdateKdnNode");
  hr = (*pspIRepNode)->CleanUpChildren(TRUE);
  KDN_CHECK_HR(hr, "(*pspIRepNode)->CleanUpChildren");
  KDN_RETURN_OK;
}

// Takes the same steps as UpdateKdnNodeAfterExpand for a list of rep nodes, with one relation list
// for all of them that holds the expanded relation alone. The window refresh is left to
// UpdateKdnNodes, which does it once for each container.
HRESULT KDNRepTreeUtil::UpdateKdnNodesAfterExpand(CATListValCATBaseUnknown_var& PdmObjNodes,
                                                  CATListValCATBaseUnknown_var& PdmRelNodes,
                                                  const CATUnicodeString& usRelationName,
                                                  const CATUnicodeString& usDirection,
                                                  CATListValCATBaseUnknown_var& RepNodes, unsigned char bTreeFlag,
                                                  CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                                  CATListValCATBaseUnknown_var* pNewObjRepNodes,
                                                  unsigned char bListExistingChildren) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::UpdateKdnNodesAfterExpand");
  const KDNNodeRelationInfo ExpandedRelation(usRelationName, usDirection);
  CATListValKDNNodeRelationInfo RelationInfos;
  RelationInfos.Append(ExpandedRelation);
  RepTreeRefreshPlaceAtEnd PlaceAtEnd;
  HRESULT hr = KDNGlobVarsUtil::SetAddNewNodeRelationsAt(static_cast<KDNPlaceToAdd>(0));
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::SetAddNewNodeRelationsAt");
  // Marking has a loop of its own because UpdateKdnNodes takes the whole list in one call: all
  // nodes must be marked before it starts.
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spRepNode(RepNodes[i]);
    if (!spRepNode) continue;
    hr = spRepNode->MarkChildrenForRemoval(ExpandedRelation, TRUE);
    KDN_CHECK_HR(hr, "spRepNode->MarkChildrenForRemoval");
  }
  hr = UpdateKdnNodes(PdmObjNodes, PdmRelNodes, RepNodes, RelationInfos, bTreeFlag, pNewRelRepNodes, pNewObjRepNodes,
                      bListExistingChildren);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::UpdateKdnNodes");
  // Reached only after the update succeeded. It skips the same empty entries as the marking loop,
  // so exactly the marked nodes are cleaned up.
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spRepNode(RepNodes[i]);
    if (!spRepNode) continue;
    hr = spRepNode->CleanUpChildren(TRUE);
    KDN_CHECK_HR(hr, "spRepNode->CleanUpChildren");
  }
  KDN_RETURN_OK;
}

// Links the rep node to the new PDM node first and takes it off the old one afterwards, so that it
// has a PDM node at every moment. If linking fails, the old relation is still in place.
HRESULT KDNRepTreeUtil::ReplacePdmNodeOfRepNode(const KDNIRepNode_var& spIRepNode, KDNIPdmNode_var& spIOldPdmNode,
                                                KDNIPdmNode_var& spINewPdmNode) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::ReplacePdmNodeOfRepNode");
  KDN_CHECK_VAR(spIRepNode);
  // Checked before anything is changed: a new PDM node that is null or has no relations interface
  // ends the method with the rep node still on its old PDM node.
  KDNINodeRelations_var spINodeRelationsOnNewPdmNode(spINewPdmNode);
  KDN_CHECK_VAR(spINodeRelationsOnNewPdmNode);
  // The same PDM node twice: removing it from the "old" one would cut the
  // rep node off its PDM node.
  HRESULT hr = S_OK;
  if (!!spIOldPdmNode) {
    // The nodes are compared by key and not by handle, so two handles whose keys are equal count
    // as the same node and nothing is moved.
    CATBoolean bSameKey = FALSE;
    hr = KDNPdmGraphUtil::KeysAreEqual(spIOldPdmNode, spINewPdmNode, &bSameKey);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::KeysAreEqual");
    if (bSameKey) KDN_RETURN_OK;
  }
  // The rep node may already hang below the new PDM node. The question keeps it from being added a
  // second time; the removal from the old node follows in either case.
  CATBoolean bExists = FALSE;
  hr = spINodeRelationsOnNewPdmNode->RightNodeExists("PdmToRep", spIRepNode, &bExists);
  KDN_CHECK_HR(hr, "spINodeRelationsOnNewPdmNode->RightNodeExists");
  if (!bExists) {
    // The value 1 is the same place that RepTreeRefreshPlaceAtEnd sets: the rep node goes behind
    // those the new PDM node already has.
    hr = spINodeRelationsOnNewPdmNode->AddRightNode("PdmToRep", spIRepNode, static_cast<KDNPlaceToAdd>(1), TRUE);
    KDN_CHECK_HR(hr, "spINodeRelationsOnNewPdmNode->AddRightNode");
  }
  KDNINodeRelations_var spINodeRelationsOnOldPdmNode(spIOldPdmNode);
  KDN_CHECK_VAR(spINodeRelationsOnOldPdmNode);
  hr = spINodeRelationsOnOldPdmNode->RemoveRightNode("PdmToRep", spIRepNode);
  KDN_CHECK_HR(hr, "spINodeRelationsOnOldPdmNode->RemoveRightNode");
  KDN_RETURN_OK;
}
