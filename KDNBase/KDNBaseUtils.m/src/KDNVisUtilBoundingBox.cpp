// The bounding box of the model shown in a window, measured on its
// visualisation.

#include "KDNVisUtil.h"

#include "CATBaseUnknown.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIModelEvents.h"
#include "CATIProduct.h"
#include "CATIRedrawEvent.h"
#include "CATMathBox.h"
#include "CATModify.h"
#include "CATPathElement.h"
#include "CATViewer.h"
#include "CATViewpoint.h"
#include "CATVisManager.h"
#include "KDNBoundingBox.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNTraceUtil.h"

HRESULT KDNVisUtil::GetModelBoundingBox(const CATIProduct_var& spIProduct, const CATFrmWindow* pFrmWindow,
                                        const CATFrmEditor* pFrmEditor, CATMathBox* pBoundingBox) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetModelBoundingBox");
  KDN_CHECK_ASSERT(pBoundingBox != NULL);
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  CATViewer* pViewer = pFrmWindow->GetViewer();
  KDN_CHECK_ASSERT(NULL != pViewer);
  CATViewpoint* pViewpoint = pViewer->GetMain3DViewpoint();
  KDN_CHECK_ASSERT(NULL != pViewpoint);
  CATFrmEditor* pEditor = const_cast<CATFrmEditor*>(pFrmEditor);
  CATDocument* pDoc = pEditor->GetDocument();
  KDN_CHECK_ASSERT(NULL != pDoc);
  CATFrmWindow* pWindow = const_cast<CATFrmWindow*>(pFrmWindow);

  unsigned char bIsCatProductWindow = FALSE;
  HRESULT hr = KDNInfoUtil::IsCatProductWindow(pWindow, &bIsCatProductWindow);
  KDN_CHECK_HR(hr, "KDNInfoUtil::bIsCatProductWindow");
  CATRep* pRep = NULL;
  if (bIsCatProductWindow) {
    const KDNIPsnNode_var spIPsnNode(spIProduct);
    KDN_CHECK_VAR(spIPsnNode);
    CATIProduct_var spIProductOnFather;
    hr = spIPsnNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
    if (FAILED(hr) || !spIProductOnFather) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNVisUtil::GetModelBoundingBox -> spIPsnNode->GetFatherProduct ('",
                     KDNTraceUtil::GetNodeString(spIProduct), "') !");
      KDN_RETURN_FAIL;
    }
    // The path is built in the editor of the window that shows the product:
    // another editor shows another document, whose paths lead nowhere here.
    CATPathElement* pFatherPath = NULL;
    hr = KDNVisUtil::GetPathElementPtrFromNode(spIProductOnFather, pEditor, &pFatherPath);
    KDN_CHECK_HR(hr, "KDNVisUtil::GetPathElementPtrFromNode");
    KDN_CHECK_ASSERT(pFatherPath != NULL);
    CATPathElement Path;
    for (int i = 0; i < pFatherPath->GetSize(); ++i) Path.AddChildElement((*pFatherPath)[i]);
    pFatherPath->Release();
    Path.AddChildElement(spIProduct);

    CATVisManager* pVisManager = CATVisManager::GetVisManager();
    KDN_CHECK_ASSERT(pVisManager != NULL);
    // A representation path that stops above the product does not show the
    // product: it counts as no path, so that the product is rebuilt once.
    CATRepPath RepPath;
    const auto Generate = [&]() {
      RepPath.Clear();
      (void)pVisManager->GenerateRepPathFromPathElement(Path, pViewpoint, RepPath, 0, 1, 0);
      if (RepPath.Size() != Path.GetSize()) RepPath.Clear();
    };
    Generate();
    if (RepPath.Size() == 0) {
      KDN_TRACE_LINE("KDNVisUtil::GetModelBoundingBox -> GenerateRepPathFromPathElement failed");
      const CATIModelEvents_var spIModelEvents(spIProduct);
      if (!!spIModelEvents) {
        CATModify Notification(spIProduct, CATBaseUnknown::ClassId(), 1);
        spIModelEvents->Dispatch(Notification);
      }
      const CATIRedrawEvent_var spIRedrawEvent(spIProduct);
      if (!!spIRedrawEvent) spIRedrawEvent->Redraw();
      KDN_TRACE_LINE("KDNVisUtil::GetModelBoundingBox -> Retrying GenerateRepPathFromPathElement");
      Generate();
      if (RepPath.Size() == 0) {
        KDN_TRACE_LINE("KDNVisUtil::GetModelBoundingBox -> Final GenerateRepPathFromPathElement failed");
        KDN_RETURN_FAIL;
      }
    }
    pRep = RepPath[RepPath.Size() - 1];
    KDN_CHECK_ASSERT(pRep != NULL);
  } else {
    unsigned char bIsCatPartWindow = FALSE;
    hr = KDNInfoUtil::IsCatPartWindow(pWindow, &bIsCatPartWindow);
    KDN_CHECK_HR(hr, "KDNInfoUtil::IsCatPartWindow");
    if (!bIsCatPartWindow) {
      KDN_TRACE_LINE("KDNVisUtil::GetModelBoundingBox -> Error - CATPart at root expected!");
      KDN_RETURN_FAIL;
    }
  }

  KDNBoundingBox BoundingBox(pViewer->GetSupport());
  BoundingBox.GetBoundingBox(pRep, pViewpoint, pBoundingBox);
  if (pBoundingBox->IsEmpty()) {
    // Nothing was drawn: no box is invented.
    KDN_TRACE_LINE("KDNVisUtil::GetModelBoundingBox -> nothing drawn, no bounding box");
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}
