// Visual feedback on a tree node: redraw requests to the navigator, and the
// highlighted and preselected sets of the editor of the node's window. A node
// without a window is left alone; none of these change the tree.

#include "CATFrmEditor.h"
#include "CATHSO.h"
#include "CATIRedrawEvent.h"
#include "CATPSO.h"
#include "CATPathElement.h"
#include "KDNDebugUtil.h"
#include "KDNERepNodeOnRepNode.h"
#include "KDNErrorUtil.h"
#include "KDNVisUtil.h"

namespace {

// Adds the node's path in the editor to one of its sets; the set keeps its
// own reference on the path.
template <class Set>
HRESULT RepNodeAddToSet(const KDNIRepNode_var& spIRepNode, CATFrmEditor* pFrmEditor, Set* pSet,
                        CATBoolean bEmptyFirst) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::RepNodeAddToSet");
  CATPathElement* pPathElement = NULL;
  HRESULT hr = KDNVisUtil::GetPathElementPtrFromNode(spIRepNode, pFrmEditor, &pPathElement);
  KDN_CHECK_HR(hr, "KDNVisUtil::GetPathElementPtrFromNode");
  KDN_CHECK_ASSERT(pPathElement != NULL);
  if (!pSet) {
    pPathElement->Release();
    KDN_CHECK_ASSERT(pSet != NULL);
  }
  if (bEmptyFirst) pSet->Empty();
  pSet->AddElement(pPathElement);
  pPathElement->Release();
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNERepNodeOnRepNode::Redraw(const CATBoolean& bWithDescendants) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::Redraw");
  CATIRedrawEvent_var spIRedrawEventOnThis(GetImpl());
  KDN_CHECK_VAR(spIRedrawEventOnThis);
  spIRedrawEventOnThis->Redraw();
  if (!bWithDescendants) KDN_RETURN_OK;

  // Every node below, in the order GetAllChildren lists them, redraws
  // itself alone; the first that cannot ends the redraw.
  CATListValCATBaseUnknown_var Descendants;
  HRESULT hr = GetAllChildren(&Descendants, FALSE);
  KDN_CHECK_HR(hr, "GetAllChildren");
  for (int i = 1; i <= Descendants.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnDescendant(Descendants[i]);
    KDN_CHECK_VAR(spIRepNodeOnDescendant);
    hr = spIRepNodeOnDescendant->Redraw(FALSE);
    KDN_CHECK_HR(hr, "spIRepNodeOnDescendant->Redraw");
  }
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::EmptyPSO() {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::EmptyPSO");
  if (!m_pFrmWindow) KDN_RETURN_OK;
  CATFrmEditor* pFrmEditor = NULL;
  HRESULT hr = GetFrmEditorPtr(&pFrmEditor);
  KDN_CHECK_HR(hr, "GetFrmEditorPtr");
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  CATPSO* pPSO = pFrmEditor->GetPSO();
  KDN_CHECK_ASSERT(pPSO != NULL);
  pPSO->Empty();
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::Preselect(const CATBoolean& bEmptyPso) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::Preselect");
  HRESULT hr = S_OK;
  if (bEmptyPso) {
    hr = EmptyPSO();
    KDN_CHECK_HR(hr, "EmptyPSO");
  }
  if (!m_pFrmWindow) KDN_RETURN_OK;
  CATFrmEditor* pFrmEditor = NULL;
  hr = GetFrmEditorPtr(&pFrmEditor);
  KDN_CHECK_HR(hr, "GetFrmEditorPtr");
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  KDNIRepNode_var spIRepNodeOnThis(GetImpl());
  KDN_CHECK_VAR(spIRepNodeOnThis);
  hr = RepNodeAddToSet(spIRepNodeOnThis, pFrmEditor, pFrmEditor->GetPSO(), FALSE);
  KDN_CHECK_HR(hr, "RepNodeAddToSet");
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::Highlight(const CATBoolean& bEmptyHso, const CATBoolean& bObjectOfRelation) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::Highlight");
  // Highlighting always clears the preselection of the window first.
  HRESULT hr = EmptyPSO();
  KDN_CHECK_HR(hr, "EmptyPSO");

  KDNIRepNode_var spIRepNodeToHighlight;
  CATBoolean bIsRelation = FALSE;
  if (bObjectOfRelation) {
    hr = RepresentsPdmRelNode(&bIsRelation, NULL);
    KDN_CHECK_HR(hr, "RepresentsPdmRelNode");
  }
  if (bIsRelation) {
    // The object at the relation's other end, read without changing the tree.
    CATListValCATBaseUnknown_var Children;
    hr = GetDirectChildren(&Children, FALSE);
    KDN_CHECK_HR(hr, "GetDirectChildren");
    KDN_CHECK_ASSERT(Children.Size() == 1);
    spIRepNodeToHighlight = Children[1];
    KDN_CHECK_VAR(spIRepNodeToHighlight);
  } else {
    spIRepNodeToHighlight = GetImpl();
    KDN_CHECK_VAR(spIRepNodeToHighlight);
  }

  // A node that cannot be highlighted is no error of this operation.
  hr = Highlight(&spIRepNodeToHighlight, bEmptyHso);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "Highlight");
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::Highlight(KDNIRepNode_var* pspIRepNode, const CATBoolean& bEmptyHso) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::Highlight");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  KDN_CHECK_VAR(*pspIRepNode);
  CATFrmEditor* pFrmEditor = NULL;
  HRESULT hr = (*pspIRepNode)->GetFrmEditorPtr(&pFrmEditor);
  if (FAILED(hr) || pFrmEditor == NULL) {
    // No window, or a window without editor: nothing to highlight in.
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  hr = RepNodeAddToSet(*pspIRepNode, pFrmEditor, pFrmEditor->GetHSO(), bEmptyHso);
  KDN_CHECK_HR(hr, "RepNodeAddToSet");
  KDN_RETURN_OK;
}
