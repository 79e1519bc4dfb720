// The tree nodes that show a PDM node (its right nodes of the relation
// "PdmToRep"): finding, redrawing, preselecting and highlighting them; and the
// custom context actions of the node's class.

#include <unordered_set>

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

// Whether the tree node is the first met of its window (that window's editor
// is then noted in *pEmptiedEditors); a tree node without a window never is.
HRESULT RepNodesIsFirstOfWindow(const KDNIRepNode_var& spIRepNode,
                                std::unordered_set<const CATFrmEditor*>* pEmptiedEditors, CATBoolean* pbFirst) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::RepNodesIsFirstOfWindow");
  *pbFirst = FALSE;
  CATBoolean bHasWindow = FALSE;
  HRESULT hr = spIRepNode->FrmWindowPtrExists(&bHasWindow);
  KDN_CHECK_HR(hr, "spIRepNode->FrmWindowPtrExists");
  if (!bHasWindow) KDN_RETURN_OK;
  CATFrmEditor* pFrmEditor = NULL;
  hr = spIRepNode->GetFrmEditorPtr(&pFrmEditor);
  KDN_CHECK_HR(hr, "spIRepNode->GetFrmEditorPtr");
  *pbFirst = pEmptiedEditors->insert(pFrmEditor).second ? TRUE : FALSE;
  KDN_RETURN_OK;
}

}  // namespace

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
    s.m_bRepNodesRead = false;
    const KDNENodeRelationsOnNode* pRelationsOnThis = KDNENodeRelationsOnNode::Of(GetImpl());
    KDN_CHECK_ASSERT(pRelationsOnThis != NULL);
    const KDNTreeLinkStamp Stamp = pRelationsOnThis->StampTreeLinks(KDNENodeRelationsOnNode::RightSide);
    static const CATUnicodeString usPdmToRep(kRepNodesPdmToRep);
    HRESULT hr = spINodeRelationsOnThis->GetRightNodeList(usPdmToRep, pListOfRepNodes, MostRecent);
    KDN_CHECK_HR(hr, "spINodeRelationsOnThis->GetRightNodeList");
    s.m_RepNodes.clear();
    for (int i = 1; i <= pListOfRepNodes->Size(); i++)
      s.m_RepNodes.push_back(static_cast<CATBaseUnknown*>((*pListOfRepNodes)[i]));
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
    if (spIRepNodeContOfRepNode == spIRepNodeCont) pListOfRepNodes->Append(RepNodes[i]);
  }
  KDN_RETURN_OK;
}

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
// the first tree node of each window empties that window's list as it adds
// itself, the others add themselves. Tree nodes without a window only add
// themselves.
HRESULT KDNEPdmNodeOnPdmNode::PreselectRepNodes() {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::PreselectRepNodes");
  CATListValCATBaseUnknown_var RepNodes;
  HRESULT hr = GetRepNodes(&RepNodes, NULL_var);
  KDN_CHECK_HR(hr, "GetRepNodes");
  std::unordered_set<const CATFrmEditor*> EmptiedEditors;
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATBoolean bEmptyPso = FALSE;
    hr = RepNodesIsFirstOfWindow(spIRepNode, &EmptiedEditors, &bEmptyPso);
    KDN_CHECK_HR(hr, "RepNodesIsFirstOfWindow");
    hr = spIRepNode->Preselect(bEmptyPso);
    KDN_CHECK_HR(hr, "spIRepNode->Preselect");
  }
  KDN_RETURN_OK;
}

HRESULT KDNEPdmNodeOnPdmNode::HighlightRepNodes(const CATBoolean& bEmptyHso, const CATBoolean& bObjectOfRelation) {
  KDN_DEBUG_SCOPE("KDNEPdmNodeOnPdmNode::HighlightRepNodes");
  CATListValCATBaseUnknown_var RepNodes;
  HRESULT hr = GetRepNodes(&RepNodes, NULL_var);
  KDN_CHECK_HR(hr, "GetRepNodes");
  std::unordered_set<const CATFrmEditor*> EmptiedEditors;
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATBoolean bEmptyThisHso = FALSE;
    if (bEmptyHso) {
      hr = RepNodesIsFirstOfWindow(spIRepNode, &EmptiedEditors, &bEmptyThisHso);
      KDN_CHECK_HR(hr, "RepNodesIsFirstOfWindow");
    }
    hr = spIRepNode->Highlight(bEmptyThisHso, bObjectOfRelation);
    KDN_CHECK_HR(hr, "spIRepNode->Highlight");
  }
  KDN_RETURN_OK;
}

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
  if (FoundIndex == 0) KDN_RETURN_OK;
  *pbSupportsAction = TRUE;
  if (pbConfirm) {
    KDN_CHECK_ASSERT(ConfirmValues.Size() >= FoundIndex);
    *pbConfirm = ConfirmValues[FoundIndex] == "false" ? FALSE : TRUE;
  }
  if (pbMultiple) {
    KDN_CHECK_ASSERT(MultipleValues.Size() >= FoundIndex);
    *pbMultiple = MultipleValues[FoundIndex] == "true" ? TRUE : FALSE;
  }
  KDN_RETURN_OK;
}
