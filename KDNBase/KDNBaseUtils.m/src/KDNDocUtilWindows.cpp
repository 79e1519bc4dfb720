// The CATIA document services: the windows of the current layout and the
// current window.

#include "CATCSO.h"
#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIDocId.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNTraceUtil.h"

// Moves between CATIA windows, their editors, documents and root products. One direction starts at
// the current window of the current layout and goes through its editor to the document or product.
// The other starts at a document or product, searches the layout's window list for the first
// window showing that document and can make it current. Nothing is remembered between calls, so
// each answer reflects the layout at the time of the call. On failure, most of these methods
// return a failing HRESULT, while IsCadPartOrProductWindow answers with a plain 0.
HRESULT KDNDocUtil::GetCurrentFrmWindowPtr(CATFrmWindow** ppFrmWindow) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetCurrentFrmWindowPtr");
  KDN_CHECK_ASSERT(ppFrmWindow != NULL);
  CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
  KDN_CHECK_ASSERT(pFrmLayout != NULL);
  *ppFrmWindow = pFrmLayout->GetCurrentWindow();
  // A layout without a current window is a failure, and the caller's pointer has already been set
  // to NULL by then. Code after a successful call may use the window without testing it.
  if (*ppFrmWindow == NULL) {
    KDN_TRACE_LINE("KDNDocUtil::GetCurrentFrmWindowPtr -> (*ppFrmWindow) == NULL !");
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::SetCurrentFrmWindowPtr(CATFrmWindow* pFrmWindow) {
  KDN_DEBUG_SCOPE("KDNDocUtil::SetCurrentFrmWindowPtr");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
  KDN_CHECK_ASSERT(pFrmLayout != NULL);
  pFrmLayout->SetCurrentWindow(pFrmWindow);
  KDN_RETURN_OK;
}

// Follows window, editor and CSO; a gap at any of these steps is an error, so success guarantees a
// usable pointer.
HRESULT KDNDocUtil::GetCurrentCSO(CATCSO** ppCSO) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetCurrentCSO");
  KDN_CHECK_ASSERT(ppCSO != NULL);
  CATFrmWindow* pFrmWindow = NULL;
  const HRESULT hr = GetCurrentFrmWindowPtr(&pFrmWindow);
  KDN_CHECK_HR(hr, "GetCurrentFrmWindowPtr");
  CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  *ppCSO = pFrmEditor->GetCSO();
  KDN_CHECK_ASSERT(*ppCSO != NULL);
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::GetCurrentlyActiveDocumentPtr(CATDocument** ppDocument) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetCurrentlyActiveDocumentPtr");
  KDN_CHECK_ASSERT(ppDocument != NULL);
  CATFrmWindow* pFrmWindow = NULL;
  HRESULT hr = GetCurrentFrmWindowPtr(&pFrmWindow);
  KDN_CHECK_HR(hr, "GetCurrentFrmWindowPtr");
  hr = GetDocumentPtrFromWindow(pFrmWindow, ppDocument);
  KDN_CHECK_HR(hr, "GetDocumentPtrFromWindow");
  KDN_RETURN_OK;
}

// Only the product pointer is required, the other outputs may be NULL. For drawings, catalogs and
// processes the product is not touched, so the caller must pass it in empty to notice that there
// is none.
HRESULT KDNDocUtil::GetCurrentDocumentInformation(CATIProduct_var* pspIProductOnRootNode,
                                                  CATIEditor_var* pspIEditorOnDocument, unsigned char* pbIsCatalog,
                                                  unsigned char* pbIsProcess, CATDocument** ppDocument) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetCurrentDocumentInformation");
  KDN_CHECK_ASSERT(pspIProductOnRootNode != NULL);
  // The optional outputs are reset before the first step that can fail, so an early return leaves
  // no old values in them.
  if (pbIsCatalog) *pbIsCatalog = 0;
  if (pbIsProcess) *pbIsProcess = 0;
  if (ppDocument) *ppDocument = NULL;

  CATFrmWindow* pFrmWindow = NULL;
  HRESULT hr = GetCurrentFrmWindowPtr(&pFrmWindow);
  KDN_CHECK_HR(hr, "GetCurrentFrmWindowPtr");
  CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  CATDocument* pDocument = pFrmEditor->GetDocument();
  KDN_CHECK_ASSERT(pDocument != NULL);
  // Handed out before the document type is known, so the caller has the document even if a later
  // step fails.
  if (ppDocument) *ppDocument = pDocument;

  CATUnicodeString usComponentName;
  hr = KDNInfoUtil::GetComponentName(pDocument, &usComponentName);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetComponentName");
  // These three types have to be sorted out before the last branch, which treats a missing root
  // product as an error.
  if (usComponentName == "CATDrawing") {
    // Nothing more to read.
  } else if (usComponentName == "catalog") {
    if (pbIsCatalog) *pbIsCatalog = 1;
  } else if (usComponentName == "CATProcess") {
    if (pbIsProcess) *pbIsProcess = 1;
  } else {
    hr = GetRootProductFromEditor(pFrmEditor, pspIProductOnRootNode);
    if (FAILED(hr)) {
      // The error of the look-up is replaced by the one that ActivateCatiaNodeInformation
      // supplies.
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_ERROR(KDNMessageUtil::ActivateCatiaNodeInformation());
    }
  }
  // The editor interface is asked for only on request, and a document that doesn't offer it then
  // makes the call fail.
  if (pspIEditorOnDocument) {
    *pspIEditorOnDocument = CATIEditor_var(pDocument);
    KDN_CHECK_VAR(*pspIEditorOnDocument);
  }
  KDN_RETURN_OK;
}

// Compares document pointers, so the very same loaded document is needed, not one of the same
// name. If several windows show it, the first in list order is taken. Without a match the call
// fails and the output is left as it was.
HRESULT KDNDocUtil::GetFirstWindowPtrOfEditor(const CATDocument* pDocument, CATFrmWindow** ppFrmWindow) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetFirstWindowPtrOfEditor");
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_CHECK_ASSERT(ppFrmWindow != NULL);
  CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
  KDN_CHECK_ASSERT(pFrmLayout != NULL);
  const CATListPtrCATFrmWindow Windows = pFrmLayout->GetWindowList(NULL, NULL);
  for (int i = 1; i <= Windows.Size(); i++) {
    CATFrmWindow* pFrmWindow = Windows[i];
    // Entries without a window or an editor can't show the document and are passed over, not
    // reported.
    if (!pFrmWindow) continue;
    CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
    if (!pFrmEditor) continue;
    if (pFrmEditor->GetDocument() == pDocument) {
      *ppFrmWindow = pFrmWindow;
      KDN_RETURN_OK;
    }
  }
  KDN_RETURN_FAIL;
}

// Searches by the editor's document and not by the editor, so the window found may belong to
// another editor on the same document.
HRESULT KDNDocUtil::GetFirstWindowPtrOfEditor(CATFrmEditor* pFrmEditor, CATFrmWindow** ppFrmWindow) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetFirstWindowPtrOfEditor");
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  KDN_CHECK_ASSERT(ppFrmWindow != NULL);
  const CATDocument* pDocument = pFrmEditor->GetDocument();
  if (pDocument == NULL) KDN_RETURN_FAIL;
  const HRESULT hr = GetFirstWindowPtrOfEditor(pDocument, ppFrmWindow);
  if (FAILED(hr)) return hr;
  KDN_RETURN_OK;
}

// The product is first resolved to its document by part number; the document's windows are then
// searched.
HRESULT KDNDocUtil::GetFirstWindowPtr(const CATIProduct_var& spIProduct, CATFrmWindow** ppFrmWindow) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetFirstWindowPtr");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(ppFrmWindow != NULL);
  CATDocument* pDocument = NULL;
  HRESULT hr = RvqGetDocForProduct(spIProduct, spIProduct->GetPartNumber(), &pDocument);
  KDN_CHECK_HR(hr, "RvqGetDocForProduct");
  hr = GetFirstWindowPtrOfEditor(static_cast<const CATDocument*>(pDocument), ppFrmWindow);
  if (FAILED(hr)) return hr;
  KDN_RETURN_OK;
}

// A document that is loaded but has no window makes this fail, and the current window then stays
// as it is.
HRESULT KDNDocUtil::SetAsCurrentWindow(CATDocument* pDocument) {
  KDN_DEBUG_SCOPE("KDNDocUtil::SetAsCurrentWindow");
  KDN_CHECK_ASSERT(pDocument != NULL);
  CATFrmWindow* pFrmWindow = NULL;
  HRESULT hr = GetFirstWindowPtrOfEditor(static_cast<const CATDocument*>(pDocument), &pFrmWindow);
  if (FAILED(hr)) return hr;
  hr = SetCurrentFrmWindowPtr(pFrmWindow);
  KDN_CHECK_HR(hr, "SetCurrentFrmWindowPtr");
  KDN_TRACE_LINE("KDNDocUtil::SetAsCurrentWindow -> changed to window of '", pDocument->DisplayName(), "'");
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::SetAsCurrentWindow(const CATIProduct_var& spIProduct) {
  KDN_DEBUG_SCOPE("KDNDocUtil::SetAsCurrentWindow");
  KDN_CHECK_VAR(spIProduct);
  const CATUnicodeString usPartNumber = spIProduct->GetPartNumber();
  // The part number is the key for finding the document, so an empty one ends the call before the
  // look-up.
  if (usPartNumber.GetLengthInChar() == 0) {
    KDN_TRACE_LINE("KDNDocUtil::SetAsCurrentWindow -> part number empty for '",
                   KDNTraceUtil::GetNodeString(spIProduct, 0, 0, 0, 0), "'");
    KDN_RETURN_FAIL;
  }
  CATDocument* pDocument = NULL;
  HRESULT hr = RvqGetDocForProduct(spIProduct, usPartNumber, &pDocument);
  KDN_CHECK_HR(hr, "RvqGetDocForProduct");
  hr = SetAsCurrentWindow(pDocument);
  if (FAILED(hr)) return hr;
  KDN_RETURN_OK;
}

// Each missing link on the way from window to document means "no", so any window pointer including
// NULL may be passed. The product is optional and is written only when the answer is 1.
unsigned char KDNDocUtil::IsCadPartOrProductWindow(CATFrmWindow* pFrmWindow, CATIProduct_var* pspIProductOnRoot) {
  KDN_DEBUG_SCOPE("KDNDocUtil::IsCadPartOrProductWindow");
  if (pFrmWindow == NULL) {
    KDN_TRACE("pFrmWindow == NULL !");
    return 0;
  }
  CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
  if (pFrmEditor == NULL) {
    KDN_TRACE("pFrmEditor == NULL !");
    return 0;
  }
  CATDocument* pDocument = pFrmEditor->GetDocument();
  if (pDocument == NULL) return 0;
  CATIDocId* pDocId = NULL;
  HRESULT hr = pDocument->GetDocId(&pDocId);
  if (FAILED(hr) || pDocId == NULL) {
    KDNErrorUtil::ForgetError(hr);
    return 0;
  }
  CATUnicodeString usType;
  hr = pDocId->GetType(usType);
  // Released before the result of GetType is looked at, so that both ways out give the reference
  // back.
  pDocId->Release();
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return 0;
  }
  // The type must match exactly; a "CATDrawing" leaves here, before a root product is asked for.
  if (usType != "CATProduct" && usType != "CATPart") return 0;
  CATIProduct_var spIProductOnRoot;
  hr = GetDocumentRootProduct(*pDocument, &spIProductOnRoot);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("KDNDocUtil::GetDocumentRootProduct !");
    return 0;
  }
  if (pspIProductOnRoot) *pspIProductOnRoot = spIProductOnRoot;
  return 1;
}

// Gives the name the document is stored under, the kind of name DocumentNeedsToBeSavedInPdm
// expects.
HRESULT KDNDocUtil::GetWindowDocStorageName(CATFrmWindow* pFrmWindow, CATUnicodeString* pusDocStorageName) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetWindowDocStorageName");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  KDN_CHECK_ASSERT(pusDocStorageName != NULL);
  CATDocument* pDocument = NULL;
  const HRESULT hr = GetDocumentPtrFromWindow(pFrmWindow, &pDocument);
  KDN_CHECK_HR(hr, "GetDocumentPtrFromWindow");
  *pusDocStorageName = pDocument->StorageName();
  KDN_RETURN_OK;
}
