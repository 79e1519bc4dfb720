// The tree nodes that show a PDM node (its right nodes of the relation
// "PdmToRep"): finding, redrawing, preselecting and highlighting them; and the
// custom context actions of the node's class.

#include "CATFrmEditor.h"
#include "CATHSO.h"
#include "CATPSO.h"
#include "KDNDebugUtil.h"
#include "KDNENodeRelationsOnNode.h"
#include "KDNEPdmNodeOnPdmNode.h"
#include "KDNPdmNodeState.h"
#include "KDNErrorUtil.h"
#include "KDNINodeRelations.h"
#include "KDNIRepNode.h"
#include "KDNNodesToRetrieve.h"
#include "KDNSchemaNode.h"

namespace {

// The relation from a PDM node to the tree nodes showing it.
const char* const kRepNodesPdmToRep = "PdmToRep";

// Which list of a window's editor an operation empties.
enum RepNodesEditorList { RepNodesPreselection, RepNodesHighlight };

// Empties the preselection (or highlight) of the window of every tree node
// that has one, before any of them is added: the tree nodes then make the
// whole list of their windows. A list that is already empty is left alone.
HRESULT RepNodesEmptyWindowLists(const CATListValCATBaseUnknown_var& RepNodes, RepNodesEditorList iList) {
  // Tree nodes may share a window; the first one empties its list and the others find it empty. A
  // failure ends the loop, and the windows handled before it stay emptied.
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::RepNodesEmptyWindowLists");
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATBoolean bHasWindow = FALSE;
    HRESULT hr = spIRepNode->FrmWindowPtrExists(&bHasWindow);
    KDN_CHECK_HR(hr, "spIRepNode->FrmWindowPtrExists");
    // A tree node without a window has no list to empty. It must be skipped here because the
    // editor is required to exist below.
    if (!bHasWindow) continue;
    CATFrmEditor* pFrmEditor = NULL;
    hr = spIRepNode->GetFrmEditorPtr(&pFrmEditor);
    KDN_CHECK_HR(hr, "spIRepNode->GetFrmEditorPtr");
    KDN_CHECK_ASSERT(pFrmEditor != NULL);
    if (iList == RepNodesPreselection) {
      CATPSO* pPSO = pFrmEditor->GetPSO();
      KDN_CHECK_ASSERT(pPSO != NULL);
      if (pPSO->GetSize() > 0) pPSO->Empty();
    } else {
      CATHSO* pHSO = pFrmEditor->GetHSO();
      KDN_CHECK_ASSERT(pHSO != NULL);
      if (pHSO->GetSize() > 0) pHSO->Empty();
    }
  }
  KDN_RETURN_OK;
}

}  // namespace

// Without a container, all tree nodes are returned and the result is kept in the node's state.
// With a container, the links are read on each call and filtered, and the kept list is neither
// used nor changed. The caller's list is emptied first in both cases, so earlier entries are lost
// even if the call fails.
HRESULT KDNEPdmNodeOnPdmNode::GetRepNodes(CATListValCATBaseUnknown_var* pListOfRepNodes,
                                          const KDNIRepNodeCont_var& spIRepNodeCont) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::GetRepNodes");
  KDN_CHECK_ASSERT(pListOfRepNodes != NULL);
  pListOfRepNodes->RemoveAll();
  // The links read last stand while the node's right tree links are the
  // same.
  KDNPdmNodeState& s = State();
  if (!spIRepNodeCont && s.m_bRepNodesRead &&
      KDNENodeRelationsOnNode::TreeLinksUnchanged(GetImpl(), KDNENodeRelationsOnNode::RightSide, &s.m_RepNodesStamp)) {
    for (CATBaseUnknown* pRepNode : s.m_RepNodes) pListOfRepNodes->Append(pRepNode);
    KDN_RETURN_OK;
  }
  KDNINodeRelations_var spINodeRelationsOnThis(GetImpl());
  KDN_CHECK_VAR(spINodeRelationsOnThis);
  const KDNNodesToRetrieve MostRecent = MOST_RECENTLY_UPDATED_NODES;
  if (!spIRepNodeCont) {
    // The kept list is marked unread before the links are read, so that a failure on the way makes
    // the next call read them again.
    s.m_bRepNodesRead = false;
    const KDNENodeRelationsOnNode* pRelationsOnThis = KDNENodeRelationsOnNode::Of(GetImpl());
    KDN_CHECK_ASSERT(pRelationsOnThis != NULL);
    // The stamp is taken before the read. If the links changed during the read, the kept stamp
    // would be the older one and the next call would read again instead of trusting the list.
    const KDNTreeLinkStamp Stamp = pRelationsOnThis->StampTreeLinks(KDNENodeRelationsOnNode::RightSide);
    static const CATUnicodeString usPdmToRep(kRepNodesPdmToRep);
    HRESULT hr = spINodeRelationsOnThis->GetRightNodeList(usPdmToRep, pListOfRepNodes, MostRecent);
    KDN_CHECK_HR(hr, "spINodeRelationsOnThis->GetRightNodeList");
    s.m_RepNodes.clear();
    for (int i = 1; i <= pListOfRepNodes->Size(); i++)
      s.m_RepNodes.push_back(static_cast<CATBaseUnknown*>((*pListOfRepNodes)[i]));
    // Set only after the list is complete. The flag also tells a node that was read and has no
    // tree nodes from one that was not read yet; the list is empty for both.
    s.m_bRepNodesRead = true;
    s.m_RepNodesStamp = Stamp;
    KDN_RETURN_OK;
  }
  CATListValCATBaseUnknown_var RepNodes;
  HRESULT hr = spINodeRelationsOnThis->GetRightNodeList(kRepNodesPdmToRep, &RepNodes, MostRecent);
  KDN_CHECK_HR(hr, "spINodeRelationsOnThis->GetRightNodeList");
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    KDNIRepNodeCont_var spIRepNodeContOfRepNode;
    hr = spIRepNode->GetRepNodeContainer(&spIRepNodeContOfRepNode);
    KDN_CHECK_HR(hr, "spIRepNode->GetRepNodeContainer");
    // Keeps the order of the relation: of three tree nodes with the first and third in the asked
    // container, those two are returned in that order.
    if (spIRepNodeContOfRepNode == spIRepNodeCont) pListOfRepNodes->Append(RepNodes[i]);
  }
  KDN_RETURN_OK;
}

// The null container asks for the tree nodes of all windows. The first failing redraw ends the
// loop, and the tree nodes after it are not redrawn.
HRESULT KDNEPdmNodeOnPdmNode::RedrawRepNodes(const CATBoolean& bWithChildren) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::RedrawRepNodes");
  CATListValCATBaseUnknown_var RepNodes;
  HRESULT hr = GetRepNodes(&RepNodes, NULL_var);
  KDN_CHECK_HR(hr, "GetRepNodes");
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    hr = spIRepNode->Redraw(bWithChildren);
    KDN_CHECK_HR(hr, "spIRepNode->Redraw");
  }
  KDN_RETURN_OK;
}

// The tree nodes become the whole preselection (highlight) of their windows:
// every window's list is emptied first, then each tree node adds itself
// without emptying it again.
HRESULT KDNEPdmNodeOnPdmNode::PreselectRepNodes() {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::PreselectRepNodes");
  CATListValCATBaseUnknown_var RepNodes;
  HRESULT hr = GetRepNodes(&RepNodes, NULL_var);
  KDN_CHECK_HR(hr, "GetRepNodes");
  // Without tree nodes nothing is emptied, so the windows keep the preselection they had and the
  // call succeeds.
  if (RepNodes.Size() == 0) KDN_RETURN_OK;
  hr = RepNodesEmptyWindowLists(RepNodes, RepNodesPreselection);
  KDN_CHECK_HR(hr, "RepNodesEmptyWindowLists");
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    // FALSE keeps the list as it is. With two tree nodes in one window, emptying here would leave
    // only the second one preselected.
    hr = spIRepNode->Preselect(FALSE);
    KDN_CHECK_HR(hr, "spIRepNode->Preselect");
  }
  KDN_RETURN_OK;
}

// With bEmptyHso the tree nodes replace the highlight of their windows; without it they are added
// to what is highlighted already. bObjectOfRelation is handed on to each tree node unchanged.
HRESULT KDNEPdmNodeOnPdmNode::HighlightRepNodes(const CATBoolean& bEmptyHso, const CATBoolean& bObjectOfRelation) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::HighlightRepNodes");
  CATListValCATBaseUnknown_var RepNodes;
  HRESULT hr = GetRepNodes(&RepNodes, NULL_var);
  KDN_CHECK_HR(hr, "GetRepNodes");
  if (RepNodes.Size() == 0) KDN_RETURN_OK;
  if (bEmptyHso) {
    hr = RepNodesEmptyWindowLists(RepNodes, RepNodesHighlight);
    KDN_CHECK_HR(hr, "RepNodesEmptyWindowLists");
  }
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    // FALSE is passed even when bEmptyHso is set, because the lists were emptied before the loop.
    // Emptying again would drop the tree nodes highlighted just before.
    hr = spIRepNode->Highlight(FALSE, bObjectOfRelation);
    KDN_CHECK_HR(hr, "spIRepNode->Highlight");
  }
  KDN_RETURN_OK;
}

// Looks the action up by name in the lists of the node's schema class, where one index stands for
// the same action in every list. pbConfirm and pbMultiple may be null, and both are left untouched
// when the action is not supported. A node without a schema node fails here, whereas
// GetDescriptionString falls back to other texts.
HRESULT KDNEPdmNodeOnPdmNode::SupportsCustomContextAction(const CATUnicodeString& usActionName,
                                                          CATBoolean* pbSupportsAction, CATBoolean* pbConfirm,
                                                          CATBoolean* pbMultiple) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::SupportsCustomContextAction");
  KDN_CHECK_ASSERT(usActionName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pbSupportsAction != NULL);
  *pbSupportsAction = FALSE;
  KDNSchemaNode* pSchemaNode = NULL;
  HRESULT hr = GetSchemaNodePtr(&pSchemaNode);
  KDN_CHECK_HR(hr, "GetSchemaNodePtr");
  KDN_CHECK_ASSERT(pSchemaNode != NULL);
  CATListValCATUnicodeString Names, ConfirmValues, MultipleValues;
  hr = pSchemaNode->GetCustomContextActionInfo(&Names, NULL, &ConfirmValues, &MultipleValues, NULL, NULL);
  KDN_CHECK_HR(hr, "pSchemaNode->GetCustomContextActionInfo");
  const int FoundIndex = Names.Locate(usActionName);
  // Locate counts from 1 and gives 0 for an unknown name. That is an ordinary answer: the call
  // succeeds with FALSE.
  if (FoundIndex == 0) KDN_RETURN_OK;
  *pbSupportsAction = TRUE;
  // Confirmation is the default: only the exact value "false" turns it off, so an empty value
  // still asks.
  if (pbConfirm) {
    KDN_CHECK_ASSERT(ConfirmValues.Size() >= FoundIndex);
    *pbConfirm = ConfirmValues[FoundIndex] == "false" ? FALSE : TRUE;
  }
  // Here the default is the other way round: only the exact value "true" allows several nodes, and
  // an empty value does not.
  if (pbMultiple) {
    KDN_CHECK_ASSERT(MultipleValues.Size() >= FoundIndex);
    *pbMultiple = MultipleValues[FoundIndex] == "true" ? TRUE : FALSE;
  }
  KDN_RETURN_OK;
}
