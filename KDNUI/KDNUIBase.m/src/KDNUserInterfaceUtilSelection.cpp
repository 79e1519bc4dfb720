// The selected nodes of the current window as the commands and dialogs of the
// library ask for them: objects of an interface, the one selected object, and
// selected-node records by the kind of the current window.

#include <string>

#include "CATCSO.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "CATPathElement.h"
#include "CATListValKDNSelectedNodeInfo.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

namespace {

// The record of a product of a CATIA window with its corresponding PDM
// nodes (those not found stay null).
HRESULT SelectionProductRecord(const CATIProduct_var& spIProduct, KDNSelectedNodeInfo* pSelectedNodeInfo) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetSelectedNode");
  const KDNILinkToKdn_var spILinkToKdnOnPsnNode(spIProduct);
  // A product without the link interface is an error here, whereas CheckProductTakesInsert lets it
  // pass.
  KDN_CHECK_VAR(spILinkToKdnOnPsnNode);
  // Required by the call but not evaluated: the record is built from the handles alone, whether or
  // not PDM nodes were found.
  CATBoolean bExist = FALSE;
  KDNIPdmRelNode_var spIPdmRelNodeOnPartRel;
  KDNIPdmObjNode_var spIPdmObjNodeOnPartObj, spIPdmObjNodeOnFileObj;
  const HRESULT hr = spILinkToKdnOnPsnNode->CorrespondingPdmNodesExist(&bExist, &spIPdmRelNodeOnPartRel,
                                                                       &spIPdmObjNodeOnPartObj, &spIPdmObjNodeOnFileObj);
  KDN_CHECK_HR(hr, "spILinkToKdnOnPsnNode->CorrespondingPdmNodesExist");
  *pSelectedNodeInfo =
      KDNSelectedNodeInfo(spIProduct, spIPdmRelNodeOnPartRel, spIPdmObjNodeOnPartObj, spIPdmObjNodeOnFileObj);
  KDN_RETURN_OK;
}

}  // namespace

// Walks the selection set (CSO) of the current window's editor and gathers, for each selected
// path, the object on it that has the interface iIID. A missing layout, window or editor is an
// error; a missing or empty selection set is success with an empty list. The entries keep the
// order of the selection set.
HRESULT KDNUserInterfaceUtil::GetSelectedNodes(const IID& iIID, CATListValCATBaseUnknown_var* pSelectedNodes) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetSelectedNodes");
  KDN_CHECK_ASSERT(pSelectedNodes != NULL);
  pSelectedNodes->RemoveAll();
  CATFrmLayout* pCurrLayout = CATFrmLayout::GetCurrentLayout();
  KDN_CHECK_ASSERT(pCurrLayout != NULL);
  CATFrmWindow* pFrmWindow = pCurrLayout->GetCurrentWindow();
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  CATCSO* pCSO = pFrmEditor->GetCSO();
  if (pCSO == NULL) KDN_RETURN_OK;
  // The selection set keeps its own read position. It is set back here, because NextElement goes
  // on from wherever an earlier walk stopped.
  pCSO->InitElementList();
  const int iCsoSize = pCSO->GetSize();
  // Counts all elements, including those skipped below, so that the trace shows the position in
  // the selection: (3/5) is the third of five elements, even if the second was no path.
  int iCount = 0;
  for (CATBaseUnknown* pElement = pCSO->NextElement(); pElement != NULL; pElement = pCSO->NextElement()) {
    iCount++;
    const CATPathElement* pPathElement = dynamic_cast<const CATPathElement*>(pElement);
    if (pPathElement == NULL) continue;
    // A selected path that names no object ends the walk; what was gathered
    // stays in the list.
    CATBaseUnknown_var spNode;
    CATUnicodeString usName;
    HRESULT hr = KDNVisUtil::GetNodeFromPathElement(*pPathElement, &spNode);
    // The name is read only if the path gave a node; the one check below covers both calls.
    if (SUCCEEDED(hr)) hr = KDNInfoUtil::GetComponentName(spNode, &usName);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetComponentName");
    KDN_TRACE_LINE("KDNUserInterfaceUtil::GetSelectedNodes -> (", iCount, "/", iCsoSize, "):'", usName, "'");
    CATBaseUnknown* pFound = pPathElement->FindElement(iIID);
    // A path without an object of the wanted interface adds nothing, so the list can be shorter
    // than the selection.
    if (pFound == NULL) continue;
    pSelectedNodes->Append(CATBaseUnknown_var(pFound));
    // The list entry holds its own reference by now, so the one received from FindElement is given
    // back. Doing this before the append could destroy the object too early.
    pFound->Release();
  }
  KDN_RETURN_OK;
}

// Demands exactly one object of the interface. With none or several the output is set to null; if
// the query itself fails, the output is not touched.
HRESULT KDNUserInterfaceUtil::GetSelectedNode(const IID& iIID, CATBaseUnknown_var* pBaseUnknownOnSelectedNode) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetSelectedNode");
  KDN_CHECK_ASSERT(pBaseUnknownOnSelectedNode != NULL);
  CATListValCATBaseUnknown_var SelectedNodes;
  const HRESULT hr = GetSelectedNodes(iIID, &SelectedNodes);
  KDN_CHECK_HR(hr, "GetSelectedNodes");
  *pBaseUnknownOnSelectedNode = NULL_var;
  if (SelectedNodes.Size() == 0) {
    KDN_TRACE("nothing selected");
    // An empty selection fails with a trace but without a message of its own, unlike the multiple
    // selection below, which returns one for the user.
    KDN_RETURN_FAIL;
  }
  if (SelectedNodes.Size() > 1) KDN_RETURN_ERROR(KDNMessageUtil::NoMultiSelectInformation());
  *pBaseUnknownOnSelectedNode = SelectedNodes[1];
  KDN_RETURN_OK;
}

// IID_CATBaseUnknown puts no demand on the type of the object, so paths are not left out here for
// being the wrong kind of object.
HRESULT KDNUserInterfaceUtil::GetAllSelectedNodes(CATListValCATBaseUnknown_var* pAllSelectedNodes) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetAllSelectedNodes");
  KDN_CHECK_ASSERT(pAllSelectedNodes != NULL);
  const HRESULT hr = GetSelectedNodes(IID_CATBaseUnknown, pAllSelectedNodes);
  KDN_CHECK_HR(hr, "GetSelectedNodes");
  KDN_RETURN_OK;
}

// Fills one record according to the kind of the current window. Success does not prove that the
// record was written: a part window without root product and an active node that cannot be read
// both return success and leave it as it was. The caller therefore has to pass a record whose
// initial state it can recognise.
HRESULT KDNUserInterfaceUtil::GetSelectedNode(KDNSelectedNodeInfo* pSelectedNodeInfo, unsigned char bUseActiveNode,
                                              const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetSelectedNode");
  KDN_CHECK_ASSERT(pSelectedNodeInfo != NULL);
  CATFrmWindow* pFrmWindow = NULL;
  HRESULT hr = KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow);
  // The error is dropped because the null test on the next line decides; this relies on the
  // pointer having been set to NULL before the call.
  KDNErrorUtil::ForgetError(hr);
  KDN_CHECK_ASSERT(pFrmWindow != NULL);

  unsigned char bIsCatPartWindow = FALSE, bIsCatDrawingWindow = FALSE, bIsCatProductWindow = FALSE,
                bIsKdnWindow = FALSE;
  hr = KDNInfoUtil::IsCatPartWindow(pFrmWindow, &bIsCatPartWindow);
  KDN_CHECK_HR(hr, "KDNInfoUtil::IsCatPartWindow");
  hr = KDNInfoUtil::IsCatDrwWindow(pFrmWindow, &bIsCatDrawingWindow);
  KDN_CHECK_HR(hr, "KDNInfoUtil::IsCatDrwWindow");
  hr = KDNInfoUtil::IsCatProductWindow(pFrmWindow, &bIsCatProductWindow);
  KDN_CHECK_HR(hr, "KDNInfoUtil::IsCatProductWindow");
  hr = KDNInfoUtil::IsKdnWindow(pFrmWindow, &bIsKdnWindow);
  KDN_CHECK_HR(hr, "KDNInfoUtil::IsKdnWindow");
  // A window of none of the four kinds stops here. The code behind the part, product and drawing
  // branches relies on this and treats the window as a KDN window without asking again.
  KDN_CHECK_ASSERT((bIsCatPartWindow) || (bIsCatDrawingWindow) || (bIsCatProductWindow) || (bIsKdnWindow));

  if (bIsCatPartWindow || bIsCatProductWindow) {
    CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
    KDN_CHECK_ASSERT(pFrmEditor != NULL);
    CATIProduct_var spIProduct;
    // Tested before bUseActiveNode, which therefore has no effect in a part window: its root
    // product is taken in either case.
    if (bIsCatPartWindow) {
      hr = KDNDocUtil::GetRootProductFromEditor(pFrmEditor, &spIProduct);
      if (FAILED(hr) || !spIProduct) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE("the part window has no root product");
        KDN_RETURN_OK;
      }
    } else if (bUseActiveNode) {
      // These two only receive what the call returns. The record looks up the PDM nodes itself
      // from the product, so that all three ways to a product end in the same kind of record.
      KDNIPdmObjNode_var spIPdmObjNodeOnPartObj, spIPdmObjNodeOnFileObj;
      hr = KDNVisUtil::GetPdmNodesOnActiveNode(&spIPdmObjNodeOnPartObj, &spIPdmObjNodeOnFileObj, &spIProduct,
                                               KDNIPdmUpdCtx_var());
      if (FAILED(hr) || !spIProduct) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE("the active node cannot be read");
        KDN_RETURN_OK;
      }
    } else {
      // Fails with none and with several products selected, and both lead to the root product: one
      // selected product is taken itself, while zero or two give the root. The error is forgotten
      // so that the message about multiple selection does not outlive the fallback.
      hr = GetSelectedPsnNode(&spIProduct);
      KDNErrorUtil::ForgetError(hr);
      if (FAILED(hr)) spIProduct = NULL_var;
      if (!spIProduct) {
        KDN_TRACE("not one product selected: the root product");
        hr = KDNDocUtil::GetRootProductFromEditor(pFrmEditor, &spIProduct);
        // The root product is the last resort here, so its absence is an error, unlike in the part
        // window above.
        KDN_CHECK_HR(hr, "KDNDocUtil::GetRootProductFromEditor");
        KDN_CHECK_VAR(spIProduct);
      }
    }
    hr = SelectionProductRecord(spIProduct, pSelectedNodeInfo);
    KDN_CHECK_HR(hr, "SelectionProductRecord");
    KDN_RETURN_OK;
  }

  if (bIsCatDrawingWindow) {
    KDNIPdmObjNode_var spIPdmObjNodeOnFileObj;
    // The only use of the caller's update context in this method; the active node is read with an
    // empty one.
    hr = GetCorrespondingPdmNodes(spIPdmUpdCtx, pFrmWindow, NULL, &spIPdmObjNodeOnFileObj);
    // A drawing without PDM object is accepted here: the record is written with all handles null.
    // The list form of GetSelectedNodes treats the same case as an error.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("GetSelectedNode -> no corresponding CATDrawing PDM object.");
      // Makes sure that nothing a failed call may already have stored gets into the record.
      spIPdmObjNodeOnFileObj = NULL_var;
    }
    *pSelectedNodeInfo =
        KDNSelectedNodeInfo(CATIProduct_var(), KDNIPdmRelNode_var(), KDNIPdmObjNode_var(), spIPdmObjNodeOnFileObj);
    KDN_RETURN_OK;
  }

  KDNIRepNode_var spIRepNode;
  // There is no fallback in a KDN window: none or several tree nodes selected is the error of this
  // call.
  hr = GetSelectedRepNode(&spIRepNode);
  KDN_CHECK_HR(hr, "GetSelectedRepNode");
  KDN_CHECK_VAR(spIRepNode);
  // The record of a tree node needs its PDM node; asked here, so that a tree
  // node without one is this call's error rather than the record's throw.
  KDNIPdmNode_var spIPdmNode;
  hr = spIRepNode->GetPdmNode(&spIPdmNode, FALSE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNode);
  *pSelectedNodeInfo = KDNSelectedNodeInfo(spIRepNode);
  KDN_RETURN_OK;
}

// Builds the list of records for the current window: one for a part or drawing window, otherwise
// any number, including none, with duplicates merged. The list is cleared first, so earlier
// records do not survive. bObjectNodesOnly acts only on tree nodes, and spIPdmUpdCtx is used only
// for a drawing. Unlike the single form, no window kind is refused; the products and tree nodes
// are simply asked for.
HRESULT KDNUserInterfaceUtil::GetSelectedNodes(const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                               CATListValKDNSelectedNodeInfo* pSelectedNodeInfoList,
                                               const unsigned char& bObjectNodesOnly) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetSelectedNodes");
  KDN_CHECK_ASSERT(pSelectedNodeInfoList != NULL);
  pSelectedNodeInfoList->RemoveAll();
  CATFrmWindow* pFrmWindow = NULL;
  HRESULT hr = KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow);
  KDNErrorUtil::ForgetError(hr);
  KDN_CHECK_ASSERT(pFrmWindow != NULL);

  // A part window: the part document's root product, whatever is selected.
  unsigned char bIsCatPartWindow = FALSE;
  hr = KDNInfoUtil::IsCatPartWindow(pFrmWindow, &bIsCatPartWindow);
  KDN_CHECK_HR(hr, "KDNInfoUtil::IsCatPartWindow");
  if (bIsCatPartWindow) {
    CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
    KDN_CHECK_ASSERT(pFrmEditor != NULL);
    CATIProduct_var spIProduct;
    hr = KDNDocUtil::GetRootProductFromEditor(pFrmEditor, &spIProduct);
    // Nothing has been appended yet, so the caller gets success with an empty list.
    if (FAILED(hr) || !spIProduct) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("the part window has no root product");
      KDN_RETURN_OK;
    }
    KDNSelectedNodeInfo SelectedNodeInfo;
    hr = SelectionProductRecord(spIProduct, &SelectedNodeInfo);
    KDN_CHECK_HR(hr, "SelectionProductRecord");
    pSelectedNodeInfoList->Append(SelectedNodeInfo);
    KDN_RETURN_OK;
  }

  // A drawing window: the drawing's PDM file object, which must exist.
  unsigned char bIsCatDrawingWindow = FALSE;
  hr = KDNInfoUtil::IsCatDrwWindow(pFrmWindow, &bIsCatDrawingWindow);
  KDN_CHECK_HR(hr, "KDNInfoUtil::IsCatDrwWindow");
  if (bIsCatDrawingWindow) {
    KDNIPdmObjNode_var spIPdmObjNodeOnFileObj;
    hr = GetCorrespondingPdmNodes(spIPdmUpdCtx, pFrmWindow, NULL, &spIPdmObjNodeOnFileObj);
    KDN_CHECK_HR(hr, "GetCorrespondingPdmNodes");
    // The conversion serves as the test: a null file object, or one that is no PDM node, ends the
    // call before a record is made. The record itself takes the object handle.
    const KDNIPdmNode_var spIPdmNodeOnDrawingFileObj(spIPdmObjNodeOnFileObj);
    KDN_CHECK_VAR(spIPdmNodeOnDrawingFileObj);
    pSelectedNodeInfoList->Append(
        KDNSelectedNodeInfo(CATIProduct_var(), KDNIPdmRelNode_var(), KDNIPdmObjNode_var(), spIPdmObjNodeOnFileObj));
    KDN_RETURN_OK;
  }

  // Any other window: the selected products, one record per CATIA part
  // number, the first selected instance kept.
  CATListValCATBaseUnknown_var SelectedPsnNodes;
  hr = GetSelectedPsnNodes(&SelectedPsnNodes);
  KDN_CHECK_HR(hr, "GetSelectedPsnNodes");
  // Products take precedence: as soon as one is found, the call returns from this block and
  // selected tree nodes are not looked at.
  if (SelectedPsnNodes.Size() > 0) {
    for (int i = 1; i <= SelectedPsnNodes.Size(); i++) {
      const CATIProduct_var spIProduct(SelectedPsnNodes[i]);
      KDN_CHECK_VAR(spIProduct);
      bool bIsAlreadyInList = false;
      // Asked before the record is built, so a repeat costs no PDM lookup. With P.1, P.2 and Q.1
      // selected, P.1 makes a record, P.2 is skipped for its part number, and Q.1 makes the second
      // record.
      hr = IsAlreadyInList(*pSelectedNodeInfoList, spIProduct, &bIsAlreadyInList);
      KDN_CHECK_HR(hr, "IsAlreadyInList");
      if (bIsAlreadyInList) continue;
      KDNSelectedNodeInfo SelectedNodeInfo;
      hr = SelectionProductRecord(spIProduct, &SelectedNodeInfo);
      KDN_CHECK_HR(hr, "SelectionProductRecord");
      pSelectedNodeInfoList->Append(SelectedNodeInfo);
    }
    KDN_RETURN_OK;
  }

  // No product: the selected tree nodes, one record per PDM node holding
  // every tree node of it in selection order.
  CATListValCATBaseUnknown_var SelectedRepNodes;
  // The list is fetched unfiltered, and bObjectNodesOnly is applied in the loop. That happens
  // before the PDM node is asked for, so a tree node that is left out cannot fail the call for
  // lacking one.
  hr = GetSelectedRepNodes(&SelectedRepNodes, false);
  KDN_CHECK_HR(hr, "GetSelectedRepNodes");
  for (int i = 1; i <= SelectedRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNode(SelectedRepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    if (bObjectNodesOnly) {
      CATBoolean bIsObjectNode = FALSE;
      hr = spIRepNode->RepresentsPdmObjNode(&bIsObjectNode);
      KDN_CHECK_HR(hr, "spIRepNode->RepresentsPdmObjNode");
      if (!bIsObjectNode) continue;
    }
    // A tree node without PDM node makes no record: this call's error, not
    // a throw of the record.
    KDNIPdmNode_var spIPdmNode;
    hr = spIRepNode->GetPdmNode(&spIPdmNode, FALSE, NULL);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
    KDN_CHECK_VAR(spIPdmNode);
    bool bIsAlreadyInList = false;
    int iPosition = 0;
    hr = IsAlreadyInList(*pSelectedNodeInfoList, spIRepNode, &bIsAlreadyInList, &iPosition);
    KDN_CHECK_HR(hr, "IsAlreadyInList");
    if (bIsAlreadyInList) {
      // Changes the record inside the list, at the position counted from 1 that the search
      // returned. With tree nodes a, b and c, where a and c show the same PDM node, a makes record
      // 1, b makes record 2, and c is found at position 1 and added there, which leaves two
      // records.
      hr = (*pSelectedNodeInfoList)[iPosition].AddRepNode(spIRepNode);
      KDN_CHECK_HR(hr, "KDNSelectedNodeInfo::AddRepNode");
      continue;
    }
    pSelectedNodeInfoList->Append(KDNSelectedNodeInfo(spIRepNode));
  }
  KDN_RETURN_OK;
}
