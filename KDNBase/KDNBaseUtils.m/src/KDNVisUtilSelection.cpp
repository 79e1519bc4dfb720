// The current selection in the program's terms: handles of an interface,
// products, tree nodes of a PDM window and selected-node records.

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "CATCSO.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIPrtPart.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNSelectedNodeInfo.h"
#include "CATPathElement.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNTraceUtil.h"
#include "KDNVisUtil.h"

namespace {

// The CATIA part number by which two selected products are the same node:
// the product's own, else the one its link to the PDM window keeps (as the
// selected-node record compares them).
std::string VisSelectionPartNumberKey(const CATIProduct_var& spIProduct) {
  // The product's own part number wins; the link is asked only when that number is null. For
  // example, a product that itself answers P100 gets the key P100 even if its link holds another
  // number.
  CATUnicodeString usPartNumber = spIProduct->GetPartNumber();
  if (usPartNumber.IsNull()) {
    const KDNILinkToKdn_var spILinkToKdn(spIProduct);
    if (!!spILinkToKdn) {
      const HRESULT hr = spILinkToKdn->GetCatiaPartNumberForLink(&usPartNumber, 0, NULL);
      // A link that cannot give a number is not an error for the caller: the failure is dropped
      // and the key is built from whatever usPartNumber holds by then.
      KDNErrorUtil::ForgetError(hr);
    }
  }
  return usPartNumber.ConvertToStdString();
}

}  // namespace

// Walks the selection set of the current window's editor and keeps, for each path that holds the
// interface, one handle, in selection order. The output list is emptied first, and duplicates are
// not filtered here.
HRESULT KDNVisUtil::GetSelectedNodes(const GUID& InterfaceId, CATListValCATBaseUnknown_var* pSelectedNodes) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetSelectedNodes");
  KDN_CHECK_ASSERT(pSelectedNodes != NULL);
  pSelectedNodes->RemoveAll();
  CATFrmLayout* pCurrLayout = CATFrmLayout::GetCurrentLayout();
  KDN_CHECK_ASSERT(pCurrLayout != NULL);
  CATFrmWindow* pFrmWindow = pCurrLayout->GetCurrentWindow();
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  CATCSO* pCSO = pFrmEditor->GetCSO();
  // An editor without a selection set counts as an empty selection: the caller gets success and
  // the list emptied above. A missing layout, window or editor, in contrast, is caught by the
  // checks.
  if (pCSO == NULL) KDN_RETURN_OK;
  // NextElement advances a cursor kept inside the selection set, so it has to be rewound before
  // the walk; otherwise the loop would go on from wherever an earlier reader stopped.
  pCSO->InitElementList();
  const int CsoSize = pCSO->GetSize();
  int Count = 0;
  for (CATBaseUnknown* pElement = pCSO->NextElement(); pElement != NULL; pElement = pCSO->NextElement()) {
    Count++;
    const CATPathElement* pPathElement = dynamic_cast<const CATPathElement*>(pElement);
    // Count has already moved on, so the trace shows the position in the selection set, not in the
    // output list: if the second of three elements is no path, the traced lines read 1/3 and 3/3.
    if (pPathElement == NULL) continue;
    if (KDNDebugUtil::IsTraceOn()) {
      // An empty path names no node; it is passed over like any path that
      // holds nothing of the interface.
      CATBaseUnknown_var spNode;
      CATUnicodeString usName;
      HRESULT hrNode = GetNodeFromPathElement(*pPathElement, &spNode);
      if (SUCCEEDED(hrNode)) hrNode = KDNInfoUtil::GetComponentName(spNode, &usName);
      // The name serves the trace alone, so a failure to read it is forgotten and the element is
      // still handled below.
      KDNErrorUtil::ForgetError(hrNode);
      KDN_TRACE_LINE("KDNVisUtil::GetSelectedNodes -> (", Count, "/", CsoSize, "):'", usName, "'");
    }
    CATBaseUnknown* pFound = pPathElement->FindElement(InterfaceId);
    if (pFound == NULL) continue;
    // FindElement hands over a reference that this loop must give back. The handle takes its own
    // reference first and only then is the raw pointer released; in the reverse order the object
    // could be gone before the list holds it.
    pSelectedNodes->Append(CATBaseUnknown_var(pFound));
    pFound->Release();
  }
  KDN_RETURN_OK;
}

// Gathers products in two passes: products found directly on the paths, then the products of
// selected parts. One path can answer both passes, so the same product may be listed twice;
// AppendSelectedProductRecords later reduces such entries by part number.
HRESULT KDNVisUtil::GetSelectedPsnNodes(CATListValCATBaseUnknown_var* pSelectedPsnNodes) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetSelectedPsnNodes");
  KDN_CHECK_ASSERT(pSelectedPsnNodes != NULL);
  pSelectedPsnNodes->RemoveAll();
  HRESULT hr = GetSelectedNodes(IID_CATIProduct, pSelectedPsnNodes);
  KDN_CHECK_HR(hr, "GetSelectedNodes");
  // A separate list is needed because GetSelectedNodes empties its output; reusing
  // pSelectedPsnNodes would lose the products of the first pass.
  CATListValCATBaseUnknown_var SelectedParts;
  hr = GetSelectedNodes(IID_CATIPrtPart, &SelectedParts);
  KDN_CHECK_HR(hr, "GetSelectedNodes");
  for (int i = 1; i <= SelectedParts.Size(); i++) {
    const CATIPrtPart_var spIPrtPartOnSelectedNode(SelectedParts[i]);
    KDN_CHECK_VAR(spIPrtPartOnSelectedNode);
    const CATIProduct_var spIProductOnCorrespondingPsnNode(spIPrtPartOnSelectedNode->GetProduct());
    KDN_CHECK_VAR(spIProductOnCorrespondingPsnNode);
    pSelectedPsnNodes->Append(spIProductOnCorrespondingPsnNode);
  }
  KDN_RETURN_OK;
}

// The two flags work independently: with both off the list is returned as read, with both on
// nothing remains in it. A node whose kind cannot be read ends the call with that error.
HRESULT KDNVisUtil::GetSelectedRepNodes(CATListValCATBaseUnknown_var* pSelectedRepNodes,
                                        const unsigned char& bRemoveRelationNodes,
                                        const unsigned char& bRemoveObjectNodes) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetSelectedRepNodes");
  KDN_CHECK_ASSERT(pSelectedRepNodes != NULL);
  HRESULT hr = GetSelectedNodes(IID_KDNIRepNode, pSelectedRepNodes);
  KDN_CHECK_HR(hr, "GetSelectedNodes");
  if (!bRemoveRelationNodes && !bRemoveObjectNodes) KDN_RETURN_OK;
  // From the last entry to the first, so that a removal keeps the positions
  // still to be visited.
  for (int i = pSelectedRepNodes->Size(); i >= 1; i--) {
    const KDNIRepNode_var spIRepNode((*pSelectedRepNodes)[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATBoolean bIsObjectNode = FALSE;
    hr = spIRepNode->RepresentsPdmObjNode(&bIsObjectNode);
    KDN_CHECK_HR(hr, "spIRepNode->RepresentsPdmObjNode");
    // There are only two kinds here: whatever does not represent an object node is treated as a
    // relation node and follows that flag.
    const unsigned char bRemove = bIsObjectNode ? bRemoveObjectNodes : bRemoveRelationNodes;
    if (!bRemove) continue;
    if (KDNDebugUtil::IsTraceOn()) {
      const CATUnicodeString usNode = KDNTraceUtil::GetNodeString(spIRepNode);
      KDN_TRACE_LINE(bIsObjectNode ? "KDNVisUtil::GetSelectedRepNodes -> Removing object node '"
                                   : "KDNVisUtil::GetSelectedRepNodes -> Removing relation node '",
                     usNode, "'");
    }
    // With four entries, removing position 3 moves the fourth to 3, which has already been
    // visited; the walk goes on at 2, which has not moved.
    pSelectedRepNodes->RemovePosition(i);
  }
  KDN_RETURN_OK;
}

// Linear search that stops at the first match and leaves the comparison to the records themselves.
// The answer is written only when the call succeeds, so read it after checking the result.
HRESULT KDNVisUtil::IsAlreadyInList(const CATListValKDNSelectedNodeInfo& SelectedNodes, const CATIProduct_var& spIProduct,
                                    unsigned char* pbIsAlreadyInList) {
  KDN_DEBUG_SCOPE("KDNVisUtil::IsAlreadyInList");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pbIsAlreadyInList != NULL);
  for (int i = 1; i <= SelectedNodes.Size(); i++) {
    unsigned char bSame = FALSE;
    const KDNSelectedNodeInfo& SelectedNodeInfo = SelectedNodes[i];
    const HRESULT hr = SelectedNodeInfo.HasSameCatiaPartNumber(spIProduct, &bSame);
    KDN_CHECK_HR(hr, "SelectedNodeInfo.HasSameCatiaPartNumber");
    if (bSame) {
      *pbIsAlreadyInList = TRUE;
      KDN_RETURN_OK;
    }
  }
  *pbIsAlreadyInList = FALSE;
  KDN_RETURN_OK;
}

// Same search by PDM node, which also reports where the match is. Positions count from 1, so 0
// means not found; if the second record matches, the index is 2. If a comparison fails, the index
// stays 0 and the flag is not written.
HRESULT KDNVisUtil::IsAlreadyInList(const CATListValKDNSelectedNodeInfo& SelectedNodes, const KDNIRepNode_var& spIRepNode,
                                    unsigned char* pbIsAlreadyInList, int* pListIndex) {
  KDN_DEBUG_SCOPE("KDNVisUtil::IsAlreadyInList");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pbIsAlreadyInList != NULL);
  KDN_CHECK_ASSERT(pListIndex != NULL);
  *pListIndex = 0;
  for (int i = 1; i <= SelectedNodes.Size(); i++) {
    unsigned char bSame = FALSE;
    const HRESULT hr = SelectedNodes[i].HasSamePdmNode(spIRepNode, &bSame);
    KDN_CHECK_HR(hr, "SelectedNodes[i].HasSamePdmNode");
    if (bSame) {
      *pbIsAlreadyInList = TRUE;
      *pListIndex = i;
      KDN_RETURN_OK;
    }
  }
  *pbIsAlreadyInList = FALSE;
  KDN_RETURN_OK;
}

// Tries four sources in a fixed order and stops at the first that applies: part window, drawing
// window, selected products, selected tree nodes. bObjectNodesOnly matters only for tree nodes,
// and spIPdmUpdCtx only for a drawing window.
HRESULT KDNVisUtil::GetSelectedNodes(CATListValKDNSelectedNodeInfo* pSelectedNodeInfoList,
                                     const unsigned char& bObjectNodesOnly, const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetSelectedNodes");
  KDN_CHECK_ASSERT(pSelectedNodeInfoList != NULL);
  pSelectedNodeInfoList->RemoveAll();
  CATFrmWindow* pFrmWindow = NULL;
  HRESULT hr = KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow);
  // The error is dropped because the pointer check that follows decides whether there is a window
  // to work on.
  KDNErrorUtil::ForgetError(hr);
  KDN_CHECK_ASSERT(pFrmWindow != NULL);

  // A part window: the part document's root product, whatever is selected.
  unsigned char bIsPartWindow = FALSE;
  hr = KDNInfoUtil::IsCatPartWindow(pFrmWindow, &bIsPartWindow);
  KDN_CHECK_HR(hr, "KDNInfoUtil::IsCatPartWindow");
  if (bIsPartWindow) {
    CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
    KDN_CHECK_ASSERT(pFrmEditor != NULL);
    CATIProduct_var spIProductOnRoot;
    hr = KDNDocUtil::GetRootProductFromEditor(pFrmEditor, &spIProductOnRoot);
    // A part window whose root product cannot be had gives an empty list and success, not an
    // error.
    if (FAILED(hr) || !spIProductOnRoot) {
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_OK;
    }
    const KDNILinkToKdn_var spILinkToKdnOnPsnNode(spIProductOnRoot);
    KDN_CHECK_VAR(spILinkToKdnOnPsnNode);
    CATBoolean bExist = FALSE;
    KDNIPdmRelNode_var spIPdmRelNodeOnPartRel;
    KDNIPdmObjNode_var spIPdmObjNodeOnPartObj, spIPdmObjNodeOnFileObj;
    hr = spILinkToKdnOnPsnNode->CorrespondingPdmNodesExist(&bExist, &spIPdmRelNodeOnPartRel, &spIPdmObjNodeOnPartObj,
                                                           &spIPdmObjNodeOnFileObj);
    KDN_CHECK_HR(hr, "spILinkToKdnOnPsnNode->CorrespondingPdmNodesExist");
    // The record is appended whatever bExist says, so a part without PDM nodes still yields one,
    // carrying the handles as the link left them.
    pSelectedNodeInfoList->Append(KDNSelectedNodeInfo(spIProductOnRoot, spIPdmRelNodeOnPartRel,
                                                      spIPdmObjNodeOnPartObj, spIPdmObjNodeOnFileObj));
    KDN_RETURN_OK;
  }

  // A drawing window: the drawing's PDM file object, whatever is selected.
  unsigned char bIsDrawingWindow = FALSE;
  hr = KDNInfoUtil::IsCatDrwWindow(pFrmWindow, &bIsDrawingWindow);
  KDN_CHECK_HR(hr, "KDNInfoUtil::IsCatDrawingWindow");
  if (bIsDrawingWindow) {
    KDNIPdmObjNode_var spIPdmObjNodeOnFileObj;
    hr = GetCorrespondingPdmNodes(pFrmWindow, NULL, &spIPdmObjNodeOnFileObj, NULL, spIPdmUpdCtx);
    KDN_CHECK_HR(hr, "GetCorrespondingPdmNodes");
    const KDNIPdmNode_var spIPdmNodeOnDrawingFileObj(spIPdmObjNodeOnFileObj);
    // Stops with an error when no file object came back, so that no record with four null handles
    // gets into the list.
    KDN_CHECK_VAR(spIPdmNodeOnDrawingFileObj);
    // Only the file object is set; code that reads this record must expect a null product,
    // relation node and part object.
    pSelectedNodeInfoList->Append(
        KDNSelectedNodeInfo(CATIProduct_var(), KDNIPdmRelNode_var(), KDNIPdmObjNode_var(), spIPdmObjNodeOnFileObj));
    KDN_RETURN_OK;
  }

  CATListValCATBaseUnknown_var SelectedPsnNodes;
  hr = GetSelectedPsnNodes(&SelectedPsnNodes);
  KDN_CHECK_HR(hr, "GetSelectedPsnNodes");
  // Products take precedence: as soon as one is selected, tree nodes are not looked at.
  if (SelectedPsnNodes.Size() > 0) {
    hr = AppendSelectedProductRecords(SelectedPsnNodes, pSelectedNodeInfoList);
    KDN_CHECK_HR(hr, "KDNVisUtil::AppendSelectedProductRecords");
    KDN_RETURN_OK;
  }

  CATListValCATBaseUnknown_var SelectedRepNodes;
  // Nothing is filtered at this point; relation nodes are left out later, by bObjectNodesOnly,
  // while the records are built.
  hr = GetSelectedRepNodes(&SelectedRepNodes, FALSE, FALSE);
  KDN_CHECK_HR(hr, "GetSelectedRepNodes");
  // A tree node whose PDM node is gone (removed from the session while the
  // window still shows it) makes no record: the read fails with that error,
  // which is returned to the command, never thrown past it.
  hr = AppendSelectedTreeNodeRecords(SelectedRepNodes, bObjectNodesOnly, TRUE, pSelectedNodeInfoList);
  // Records appended before the failing node stay in the list, so on an error its content is only
  // partial.
  KDN_CHECK_HR(hr, "KDNVisUtil::AppendSelectedTreeNodeRecords");
  KDN_RETURN_OK;
}

// Adds to the list without emptying it. The index starts empty on each call, so duplicates are
// recognised only among the products passed in, not against records already present.
HRESULT KDNVisUtil::AppendSelectedProductRecords(const CATListValCATBaseUnknown_var& SelectedPsnNodes,
                                                 CATListValKDNSelectedNodeInfo* pSelectedNodeInfoList) {
  KDN_DEBUG_SCOPE("KDNVisUtil::AppendSelectedProductRecords");
  KDN_CHECK_ASSERT(pSelectedNodeInfoList != NULL);
  // One record per CATIA part number, the first selected one kept; the part
  // numbers already held are indexed so that the walk stays linear.
  std::unordered_set<std::string> PartNumbersHeld;
  for (int i = 1; i <= SelectedPsnNodes.Size(); i++) {
    const KDNILinkToKdn_var spILinkToKdnOnPsnNode(SelectedPsnNodes[i]);
    KDN_CHECK_VAR(spILinkToKdnOnPsnNode);
    CATBoolean bExist = FALSE;
    KDNIPdmRelNode_var spIPdmRelNodeOnPartRel;
    KDNIPdmObjNode_var spIPdmObjNodeOnPartObj, spIPdmObjNodeOnFileObj;
    HRESULT hr = spILinkToKdnOnPsnNode->CorrespondingPdmNodesExist(&bExist, &spIPdmRelNodeOnPartRel,
                                                                   &spIPdmObjNodeOnPartObj, &spIPdmObjNodeOnFileObj);
    KDN_CHECK_HR(hr, "spILinkToKdnOnPsnNode->CorrespondingPdmNodesExist");
    const CATIProduct_var spIProduct(SelectedPsnNodes[i]);
    KDN_CHECK_VAR(spIProduct);
    // The insert tests and registers the number in one step; its second value is false when the
    // key was already there. Selecting A, B, A gives records for A and B, and the third entry is
    // skipped.
    if (!PartNumbersHeld.insert(VisSelectionPartNumberKey(spIProduct)).second) continue;
    pSelectedNodeInfoList->Append(
        KDNSelectedNodeInfo(spIProduct, spIPdmRelNodeOnPartRel, spIPdmObjNodeOnPartObj, spIPdmObjNodeOnFileObj));
  }
  KDN_RETURN_OK;
}

// Makes one record per PDM node; further tree nodes of the same PDM node are attached to that
// record. bFailWithoutPdmNode chooses between ending with an error and skipping when a tree node
// has no PDM node.
HRESULT KDNVisUtil::AppendSelectedTreeNodeRecords(const CATListValCATBaseUnknown_var& SelectedRepNodes,
                                                  const unsigned char& bObjectNodesOnly,
                                                  const unsigned char& bFailWithoutPdmNode,
                                                  CATListValKDNSelectedNodeInfo* pSelectedNodeInfoList) {
  KDN_DEBUG_SCOPE("KDNVisUtil::AppendSelectedTreeNodeRecords");
  KDN_CHECK_ASSERT(pSelectedNodeInfoList != NULL);
  // The record of each PDM node (by component), so that the walk stays linear.
  std::unordered_map<const CATBaseUnknown*, int> RecordOfPdmNode;
  for (int i = 1; i <= SelectedRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNode(SelectedRepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    HRESULT hr = S_OK;
    // This filter comes before the PDM node is read, so a relation node that is to be left out
    // cannot make the call fail for lack of one.
    if (bObjectNodesOnly) {
      CATBoolean bIsObjectNode = FALSE;
      hr = spIRepNode->RepresentsPdmObjNode(&bIsObjectNode);
      KDN_CHECK_HR(hr, "spIRepNode->RepresentsPdmObjNode");
      if (!bIsObjectNode) continue;
    }
    KDNIPdmNode_var spIPdmNode;
    hr = spIRepNode->GetPdmNode(&spIPdmNode, FALSE, NULL);
    if (bFailWithoutPdmNode) {
      KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
      KDN_CHECK_VAR(spIPdmNode);
    } else if (FAILED(hr) || !spIPdmNode) {
      // Reached both for a failed read and for a successful one that returned a null handle.
      KDNErrorUtil::ForgetError(hr);
      if (KDNDebugUtil::IsTraceOn()) {
        const CATUnicodeString usNode = KDNTraceUtil::GetNodeString(spIRepNode);
        KDN_TRACE_LINE("KDNVisUtil::GetSelectedNodes -> skipping tree node without PDM node '", usNode, "'");
      }
      continue;
    }
    // The implementation pointer identifies the component whichever interface handle led to it. It
    // serves purely as a lookup key and holds no reference.
    const CATBaseUnknown* pPdmComponent = spIPdmNode->GetImpl();
    const auto Found = RecordOfPdmNode.find(pPdmComponent);
    // If tree nodes T1 and T2 share a PDM node and the list was empty, T1 creates record 1 and T2
    // is added to record 1, so the list keeps one entry.
    if (Found != RecordOfPdmNode.end()) {
      (void)(*pSelectedNodeInfoList)[Found->second].AddRepNode(spIRepNode);
      continue;
    }
    pSelectedNodeInfoList->Append(KDNSelectedNodeInfo(spIRepNode));
    // Size is read after the append, when it equals the position of the new record. This also
    // holds for a list that was not empty: with two earlier entries the first new record is stored
    // as 3.
    RecordOfPdmNode.emplace(pPdmComponent, pSelectedNodeInfoList->Size());
  }
  KDN_RETURN_OK;
}
