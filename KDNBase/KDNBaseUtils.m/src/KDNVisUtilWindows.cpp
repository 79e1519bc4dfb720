// Window lists by document type, product windows of a part number, centring
// a navigation graph and redrawing product windows.

#include "CATCafCenterGraph.h"
#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmNavigGraphicWindow.h"
#include "CATFrmWindow.h"
#include "CATIDocId.h"
#include "CATIProduct.h"
#include "CATModify.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATIRedrawEvent.h"
#include "CATIModelEvents.h"
#include "CATString.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPsnNode.h"
#include "KDNVisUtil.h"

// Finds the application's windows by document type or part number, and centres or redraws what
// they show. GetCurrentWindowList is the base: the part number search and both multi-window
// refreshes start from its list and narrow or walk it. From a window the path runs through its
// editor or document to the root product, whose part number is compared or whose node is
// refreshed. Nothing is kept between calls, so each call reads the current layout again. Window
// lists are emptied first, count from 1 and hold plain pointers that are not released here.
HRESULT KDNVisUtil::GetCurrentWindowList(CATListPtrCATFrmWindow* pWindowList, const CATUnicodeString& usDocumentType) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetCurrentWindowList");
  KDN_CHECK_ASSERT(pWindowList != NULL);
  pWindowList->RemoveAll();
  CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
  if (pFrmLayout == NULL) {
    // No application frame (batch mode): there are no windows to list.
    KDN_TRACE("no window layout, no windows");
    KDN_RETURN_OK;
  }
  const CATListPtrCATFrmWindow Windows = pFrmLayout->GetWindowList();
  // An empty type means no filter, so windows without an editor or document are listed too.
  if (usDocumentType.GetLengthInChar() == 0) {
    for (int i = 1; i <= Windows.Size(); i++) pWindowList->Append(Windows[i]);
    KDN_RETURN_OK;
  }
  for (int i = 1; i <= Windows.Size(); i++) {
    CATFrmWindow* pFrmWindow = Windows[i];
    KDN_CHECK_ASSERT(pFrmWindow != NULL);
    CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
    CATDocument* pDocument = pFrmEditor ? pFrmEditor->GetDocument() : NULL;
    if (pDocument == NULL) continue;
    CATIDocId* pDocId = NULL;
    if (FAILED(pDocument->GetDocId(&pDocId)) || pDocId == NULL) continue;
    CATUnicodeString usType;
    const HRESULT hr = pDocId->GetType(usType);
    // usType is already filled, so the reference is given back before hr is tested and neither
    // outcome leaks it.
    pDocId->Release();
    if (SUCCEEDED(hr) && usType == usDocumentType) pWindowList->Append(pFrmWindow);
  }
  KDN_RETURN_OK;
}

// Narrows the typed list to windows whose root product has the part number; products deeper in the
// tree are not looked at. An empty usDocumentType searches windows of every type.
HRESULT KDNVisUtil::GetCorrespondingPsnWindows(const CATUnicodeString& usPartNumber,
                                               CATListPtrCATFrmWindow* pWindowList,
                                               const CATUnicodeString& usDocumentType) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetCorrespondingPsnWindows");
  KDN_CHECK_ASSERT(pWindowList != NULL);
  pWindowList->RemoveAll();
  CATListPtrCATFrmWindow Windows;
  KDN_CHECK_HR(GetCurrentWindowList(&Windows, usDocumentType), "GetCurrentWindowList");
  for (int i = 1; i <= Windows.Size(); i++) {
    CATFrmWindow* pFrmWindow = Windows[i];
    KDN_CHECK_ASSERT(pFrmWindow != NULL);
    CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
    KDN_CHECK_ASSERT(pFrmEditor != NULL);
    CATIProduct_var spIProductOnRoot;
    KDN_CHECK_HR(KDNDocUtil::GetRootProductFromEditor(pFrmEditor, &spIProductOnRoot),
                 "KDNDocUtil::GetRootProductFromEditor");
    if (!!spIProductOnRoot && spIProductOnRoot->GetPartNumber() == usPartNumber) pWindowList->Append(pFrmWindow);
  }
  KDN_RETURN_OK;
}

// Takes the window type from the product's own node, then the first listed window of that type
// whose root has the same part number. *ppFrmWindow is not written on failure, so the caller
// should set it beforehand.
HRESULT KDNVisUtil::GetFirstCorrespondingPsnWindowPtr(const CATIProduct_var& spIProduct, CATFrmWindow** ppFrmWindow) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetFirstCorrespondingPsnWindowPtr");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(ppFrmWindow != NULL);
  const KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATUnicodeString usPsnNodeType;
  KDN_CHECK_HR(spIPsnNode->GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL), "spIPsnNode->GetPsnNodeType");
  CATListPtrCATFrmWindow Windows;
  const HRESULT hr = GetCorrespondingPsnWindows(spIProduct->GetPartNumber(), &Windows, usPsnNodeType);
  // A failed search ends in the same plain failure as an empty list, so callers cannot tell the
  // two apart.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_FAIL;
  }
  if (Windows.Size() == 0) KDN_RETURN_FAIL;
  if (Windows[1] != NULL) *ppFrmWindow = Windows[1];
  KDN_RETURN_OK;
}

// Fails for a window that is not a navigation graph window with a box. Once centring has been
// asked for the answer is success, since the result of CenterGraph is dropped.
HRESULT KDNVisUtil::CenterGraphOnHighlightedNode(CATFrmWindow* pFrmWindow) {
  KDN_DEBUG_SCOPE("KDNVisUtil::CenterGraphOnHighlightedNode");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  if (pFrmWindow->IsAKindOf("CATFrmNavigGraphicWindow") != 1) KDN_RETURN_FAIL;
  CATFrmNavigGraphicWindow* pNavigWindow = dynamic_cast<CATFrmNavigGraphicWindow*>(pFrmWindow);
  if (pNavigWindow == NULL || pNavigWindow->GetNavigBox() == NULL) KDN_RETURN_FAIL;
  CATCafCenterGraph CenterGraph;
  (void)CenterGraph.CenterGraph(CATString("OnHSO"), pNavigWindow->GetNavigBox());
  KDN_RETURN_OK;
}

HRESULT KDNVisUtil::RefreshAllCatProductWindows() {
  KDN_DEBUG_SCOPE("KDNVisUtil::RefreshAllCatProductWindows");
  CATListPtrCATFrmWindow Windows;
  KDN_CHECK_HR(GetCurrentWindowList(&Windows, "CATProduct"), "KDNVisUtil::GetCurrentWindowList");
  for (int i = 1; i <= Windows.Size(); i++) KDN_CHECK_HR_TRACE(RefreshCatProductWindow(Windows[i]), "RefreshCatProductWindow");
  KDN_RETURN_OK;
}

// Goes from window to document to root product to its node and refreshes that node. A missing
// document or root is traced and ends in failure.
HRESULT KDNVisUtil::RefreshCatProductWindow(CATFrmWindow* pFrmWindow) {
  KDN_DEBUG_SCOPE("KDNVisUtil::RefreshCatProductWindow");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  CATDocument* pDocument = NULL;
  HRESULT hr = KDNDocUtil::GetDocumentPtrFromWindow(pFrmWindow, &pDocument);
  if (FAILED(hr) || pDocument == NULL) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNVisUtil::RefreshCatProductWindow -> KDNDocUtil::GetDocumentPtrFromWindow !");
    KDN_RETURN_FAIL;
  }
  CATIProduct_var spIProductOnRoot;
  hr = KDNDocUtil::GetDocumentRootProduct(*pDocument, &spIProductOnRoot);
  if (FAILED(hr) || !spIProductOnRoot) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNVisUtil::RefreshCatProductWindow -> KDNDocUtil::GetDocumentRootProduct !");
    KDN_RETURN_FAIL;
  }
  const KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRoot);
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  KDN_CHECK_HR_TRACE(spIPsnNodeOnRoot->Refresh(TRUE), "spIPsnNodeOnRoot->Refresh");
  KDN_RETURN_OK;
}

// Redraws the products with the context's part number in the CATProduct windows. Unlike in
// RefreshCatProductWindow, a missing document or root is no failure: the window is passed over and
// the later ones still get their turn.
HRESULT KDNVisUtil::RefreshWindowsShowingPartNumber(const CATIProduct_var& spIProductOnContext) {
  KDN_DEBUG_SCOPE("KDNVisUtil::RefreshWindowsShowingPartNumber");
  KDN_CHECK_VAR(spIProductOnContext);
  CATListPtrCATFrmWindow Windows;
  KDN_CHECK_HR(GetCurrentWindowList(&Windows, "CATProduct"), "KDNVisUtil::GetCurrentWindowList");
  const CATUnicodeString usContextPartNumber = spIProductOnContext->GetPartNumber();
  for (int IdxWin = 1; IdxWin <= Windows.Size(); IdxWin++) {
    CATDocument* pDocument = NULL;
    HRESULT hr = KDNDocUtil::GetDocumentPtrFromWindow(Windows[IdxWin], &pDocument);
    if (FAILED(hr) || !pDocument) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    CATIProduct_var spIProductOnRoot;
    hr = KDNDocUtil::GetDocumentRootProduct(*pDocument, &spIProductOnRoot);
    if (FAILED(hr) || !spIProductOnRoot) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    // The returned list belongs to the caller, so it is copied and then deleted. After a null list
    // Products holds just the root added below.
    CATListValCATBaseUnknown_var* pAllProducts = spIProductOnRoot->GetAllChildren("CATIProduct");
    CATListValCATBaseUnknown_var Products;
    if (pAllProducts) {
      Products = *pAllProducts;
      delete pAllProducts;
    }
    // The root is added so that a window opened on the part itself matches too.
    Products.Append(CATBaseUnknown_var(spIProductOnRoot));
    // One notification of the root for all its matching products.
    unsigned char bRootNotified = FALSE;
    for (int IdxPrd = 1; IdxPrd <= Products.Size(); IdxPrd++) {
      const CATIProduct_var spIProduct(Products[IdxPrd]);
      // Compare gives 2 for equal strings, not 0 as strcmp does.
      if (!spIProduct || spIProduct->GetPartNumber().Compare(usContextPartNumber) != 2) continue;
      // A root with three matching products gets one Dispatch but up to three Redraw calls.
      if (!bRootNotified) {
        const CATIModelEvents_var spIModelEvents(spIProductOnRoot);
        if (!!spIModelEvents) {
          CATModify Notification(spIProductOnRoot.operator->(), IID_CATBaseUnknown, 1);
          spIModelEvents->Dispatch(Notification);
        }
        // Set even when the root has no CATIModelEvents, so the interface is asked for once per
        // window.
        bRootNotified = TRUE;
      }
      const CATIRedrawEvent_var spIRedrawEvent(spIProduct);
      if (!!spIRedrawEvent) spIRedrawEvent->Redraw();
    }
  }
  KDN_RETURN_OK;
}
