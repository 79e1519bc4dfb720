// The file road of the link from a tree node to the CATIA products (by the
// instance names of CATIA files), the CATIA window that shows the products,
// and their highlight.

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "KDNDebugUtil.h"
#include "KDNELinkToPsnOnRepNode.h"
#include "KDNErrorUtil.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNTraceUtil.h"
#include "KDNVisUtil.h"

// Supplies the file road to a node's products, the window that belongs to them, and their
// highlighting. CorrespondingPsnNodesExist calls FollowFileInstanceNames and GetProductWindow, and
// HighlightPsnNodes in turn builds on CorrespondingPsnNodesExist. The file road has two dependent
// steps: the first finds the root product, instance names and part numbers, and the second
// descends from that root with them. A failure of either step goes back unchanged, and the caller
// takes it to mean that there are no products.
HRESULT KDNELinkToPsnOnRepNode::FollowFileInstanceNames(CATIProduct_var* pspIProductOnDocRootProduct,
                                                        CATListValCATBaseUnknown_var* pCorrespondingPsnNodes) {
  KDN_DEBUG_SCOPE("KDNELinkToPsnOnRepNode::FollowFileInstanceNames");
  KDN_CHECK_ASSERT(pspIProductOnDocRootProduct != NULL);
  KDN_CHECK_ASSERT(pCorrespondingPsnNodes != NULL);
  KDNIRepNode_var spIRepNodeOnThis(GetImpl());
  KDN_CHECK_VAR(spIRepNodeOnThis);
  CATListValCATUnicodeString InstanceNames, PartNumbers;
  HRESULT hr = KDNVisUtil::GetPathToRootInstanceNames(spIRepNodeOnThis, &InstanceNames, &PartNumbers,
                                                      pspIProductOnDocRootProduct);
  if (FAILED(hr)) return hr;
  hr = KDNVisUtil::GetTargetChildFileNodes(*pspIProductOnDocRootProduct, InstanceNames, PartNumbers,
                                           InstanceNames.Size(), pCorrespondingPsnNodes);
  if (FAILED(hr)) return hr;
  KDN_RETURN_OK;
}

// Success does not mean that a window was found. A failed lookup is forgotten, and *ppFrmWindow is
// written only if there is a window, the first one if there are several. Callers must therefore
// set the pointer beforehand and test it afterwards.
HRESULT KDNELinkToPsnOnRepNode::GetProductWindow(const CATUnicodeString& usRootPartNumber, CATFrmWindow** ppFrmWindow) {
  KDN_DEBUG_SCOPE("KDNELinkToPsnOnRepNode::GetProductWindow");
  KDN_CHECK_ASSERT(ppFrmWindow != NULL);
  CATListPtrCATFrmWindow Windows;
  const HRESULT hr = KDNVisUtil::GetCorrespondingPsnWindows(usRootPartNumber, &Windows, "CATProduct");
  if (SUCCEEDED(hr) && Windows.Size() > 0) *ppFrmWindow = Windows[1];
  else KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}

HRESULT KDNELinkToPsnOnRepNode::HighlightPsnNodes(CATBoolean bEmptyHighlight, const CATBoolean& bActivateWindow,
                                                  CATFrmWindow** ppFrmWindowWhereHighlighted) {
  KDN_DEBUG_SCOPE("KDNELinkToPsnOnRepNode::HighlightPsnNodes");
  CATBoolean bExist = FALSE;
  CATListValCATBaseUnknown_var Products;
  // Must start as NULL, because CorrespondingPsnNodesExist looks for a window only then.
  CATFrmWindow* pFrmWindowWhereHighlighted = NULL;
  HRESULT hr = CorrespondingPsnNodesExist(&bExist, &Products, &pFrmWindowWhereHighlighted);
  KDN_CHECK_HR(hr, "CorrespondingPsnNodesExist");
  // Here the absence of products is a failure, although the call above reports it as success.
  KDN_CHECK_ASSERT(bExist);

  if (bActivateWindow) {
    if (pFrmWindowWhereHighlighted) {
      CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
      KDN_CHECK_ASSERT(pFrmLayout != NULL);
      // A window that cannot be made current does not keep the products from
      // being highlighted.
      CATTry {
        pFrmLayout->SetCurrentWindow(pFrmWindowWhereHighlighted);
      }
      CATCatch(CATError, pError) {
        KDN_TRACE_LINE("KDNELinkToPsnOnRepNode::HighlightPsnNodes -> ", pError->GetNLSMessage());
        pError->Release();
      }
      CATEndTry;
    } else {
      KDN_TRACE_LINE("KDNELinkToPsnOnRepNode::HighlightPsnNodes -> pFrmWindowWhereHighlighted == NULL !");
    }
  }
  for (int i = 1; i <= Products.Size(); i++) {
    const KDNIPsnNode_var spIPsnNode(Products[i]);
    KDN_CHECK_VAR(spIPsnNode);
    // Only the first call may empty the old highlight. With three products and bEmptyHighlight
    // set, the flags are TRUE, FALSE, FALSE, so the second and third are added to the first
    // instead of replacing it.
    const CATBoolean bEmptyHso = (i == 1 && bEmptyHighlight) ? TRUE : FALSE;
    hr = spIPsnNode->Highlight(bEmptyHso);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNELinkToPsnOnRepNode::HighlightPsnNodes -> could not highlight PSN node ",
                     KDNTraceUtil::GetNodeString(Products[i]));
    }
  }
  // Centering has to follow the loop, since it aims at what is highlighted by then. A failure is
  // only traced, because the highlight itself is already in place.
  hr = KDNVisUtil::CenterGraphOnHighlightedNode(pFrmWindowWhereHighlighted);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNELinkToPsnOnRepNode::HighlightPsnNodes -> KDNVisUtil::CenterGraphOnHighlightedNode !");
  }
  if (ppFrmWindowWhereHighlighted) {
    *ppFrmWindowWhereHighlighted = pFrmWindowWhereHighlighted;
    if (*ppFrmWindowWhereHighlighted == NULL)
      KDN_TRACE_LINE("KDNELinkToPsnOnRepNode::HighlightPsnNodes -> *ppFrmWindowWhereHighlighted == NULL !");
  }
  KDN_RETURN_OK;
}
