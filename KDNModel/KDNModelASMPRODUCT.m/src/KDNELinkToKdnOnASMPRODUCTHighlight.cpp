// The tree nodes of the open PDM windows that show a product (in its part
// structure or as its CATIA file) and their highlight.

#include "CATError.h"
#include "CATFrmWindow.h"
#include "CATListValKDNPartInstanceInfo.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNELinkToKdnOnASMPRODUCT.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNPartInstanceInfo.h"
#include "KDNPdmSessionUtil.h"
#include "KDNVisUtil.h"

namespace {

// Whether a failure came with an error object (a plain failure has none).
bool LinkHlHasError(HRESULT hr) {
  // Only the presence of the error object counts. It is released at once, and hr stays as it was,
  // so a caller can still pass it on or check it afterwards.
  CATError* pError = CATError::CATGetLastError(hr);
  if (!pError) return false;
  pError->Release();
  return true;
}

}  // namespace

// Works from the product up and back down: the path to the root gives the root part number, that
// number selects a PDM window and its root nodes, and the path is then followed below each root
// node. Nodes are appended without clearing the caller's list. Success does not promise a node,
// since the list stays empty when no root node leads to the product.
HRESULT KDNELinkToKdnOnASMPRODUCT::GetCorrespondingProdStrucRepNodes(CATListValCATBaseUnknown_var* pProdStrucRepNodes,
                                                                     CATFrmWindow** ppFrmWindow) {
  KDN_DEBUG_SCOPE("KDNELinkToKdnOnASMPRODUCT::GetCorrespondingProdStrucRepNodes");
  KDN_CHECK_ASSERT(pProdStrucRepNodes != NULL);
  KDNIPsnNode_var spIPsnNodeOnThis(GetImpl());
  KDN_CHECK_VAR(spIPsnNodeOnThis);
  CATListValKDNPartInstanceInfo PathToRoot;
  CATIProduct_var spIProductOnPdmPartMainNode;
  HRESULT hr = spIPsnNodeOnThis->GetPathToRootPartInstanceInfo(&PathToRoot, &spIProductOnPdmPartMainNode);
  // The code goes back unchanged, so the caller can still tell a plain failure from one with an
  // error object.
  if (FAILED(hr)) return hr;

  CATUnicodeString usRootPartNumber;
  // These lists count from 1, so entry 1 of a non-empty path supplies the root part number. An
  // empty path has no such entry; the part number then comes from the main-node product, which
  // must be set in that case.
  if (PathToRoot.Size() > 0) {
    PathToRoot[1].GetInstanceInfo(&usRootPartNumber, (CATUnicodeString*)NULL);
  } else {
    KDN_CHECK_VAR(spIProductOnPdmPartMainNode);
    usRootPartNumber = spIProductOnPdmPartMainNode->GetPartNumber();
  }

  CATFrmWindow* pFrmWindow = NULL;
  CATListValCATBaseUnknown_var RootRepNodes;
  const KDNRootRepNodeType PartRoot = KDN_ROOT_REP_NODE_TYPE_PDM_PART;
  hr = KDNVisUtil::GetKdnWindowForHighlight(PartRoot, usRootPartNumber, &pFrmWindow, &RootRepNodes);
  if (FAILED(hr) && !LinkHlHasError(hr)) {
    // No open PDM window shows the root part (it was closed, or never
    // opened): nothing to find, no fault.
    KDN_TRACE("no PDM window shows the root part '", usRootPartNumber, "'");
    KDN_RETURN_FAIL;
  }
  // A plain failure has already left above, so only a failure that carries an error object is
  // caught here.
  KDN_CHECK_HR(hr, "KDNVisUtil::GetKdnWindowForHighlight");
  for (int i = 1; i <= RootRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNodeOnRootNode(RootRepNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnRootNode);
    KDNIRepNode_var spIRepNodeOnTarget;
    // A root node that does not lead to the product is skipped and its failure forgotten, so the
    // remaining root nodes still get their turn.
    hr = GetTargetProdStrucRepNode(spIRepNodeOnRootNode, PathToRoot, &spIRepNodeOnTarget);
    if (SUCCEEDED(hr) && !!spIRepNodeOnTarget)
      pProdStrucRepNodes->Append(spIRepNodeOnTarget);
    else
      KDNErrorUtil::ForgetError(hr);
  }
  // The window is written only over a NULL pointer: a caller must initialise its variable, and a
  // window already held there is kept. It is reported even when the node list stayed empty.
  if (ppFrmWindow && *ppFrmWindow == NULL) *ppFrmWindow = pFrmWindow;
  KDN_RETURN_OK;
}

// Looks up the nodes first, so a product that is not shown fails before any window is activated or
// any highlight changes.
HRESULT KDNELinkToKdnOnASMPRODUCT::HighlightProdStrucNode(CATBoolean bHighlightFlag, CATBoolean bActivateWindow,
                                                          CATFrmWindow** ppFrmWindowWhereHighlighted) {
  KDN_DEBUG_SCOPE("KDNELinkToKdnOnASMPRODUCT::HighlightProdStrucNode");
  CATListValCATBaseUnknown_var ProdStrucRepNodes;
  CATFrmWindow* pFrmWindowWhereHighlighted = NULL;
  HRESULT hr = GetCorrespondingProdStrucRepNodes(&ProdStrucRepNodes, &pFrmWindowWhereHighlighted);
  // A product that no open PDM window shows is the ordinary case once the
  // window was closed: a plain failure, which the callers report as "not
  // found", never an internal error.
  if (FAILED(hr) && !LinkHlHasError(hr)) KDN_RETURN_FAIL;
  KDN_CHECK_HR(hr, "GetCorrespondingProdStrucRepNodes");
  // The lookup also succeeds with an empty list, when a window shows the root part but no node for
  // this product. That becomes the same plain failure as a missing window.
  if (ProdStrucRepNodes.Size() == 0) {
    KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::HighlightProdStrucNode -> no PDM-window node shows the product");
    KDN_RETURN_FAIL;
  }
  if (bActivateWindow) {
    if (pFrmWindowWhereHighlighted) {
      hr = KDNDocUtil::SetCurrentFrmWindowPtr(pFrmWindowWhereHighlighted);
      KDN_CHECK_HR(hr, "KDNDocUtil::SetCurrentFrmWindowPtr");
    } else {
      KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::HighlightProdStrucNode -> pFrmWindowWhereHighlighted == NULL !");
    }
  }
  for (int i = 1; i <= ProdStrucRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNode(ProdStrucRepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATBoolean bIsRelation = FALSE;
    // The answer is handed to Highlight below, which is told for each node whether it stands for a
    // relation.
    hr = spIRepNode->RepresentsPdmRelNode(&bIsRelation, NULL);
    KDN_CHECK_HR(hr, "spIRepNode->RepresentsPdmRelNode");
    // Only the first node gets the caller's flag. With three nodes and TRUE the calls receive
    // TRUE, FALSE, FALSE, so emptying is requested once and not again between nodes of the same
    // product.
    const CATBoolean bEmptyHso = (i == 1) ? bHighlightFlag : FALSE;
    hr = spIRepNode->Highlight(bEmptyHso, bIsRelation);
    KDN_CHECK_HR(hr, "spIRepNode->Highlight");
    // Centring is a convenience: the node is already highlighted, so a failure is traced and
    // forgotten.
    hr = KDNVisUtil::CenterGraphOnHighlightedNode(pFrmWindowWhereHighlighted);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::HighlightProdStrucNode -> KDNVisUtil::CenterGraphOnHighlightedNode !");
    }
    // Set only once a node has been highlighted, and it replaces whatever the caller's pointer
    // held, unlike the lookup's own window output.
    if (ppFrmWindowWhereHighlighted) {
      *ppFrmWindowWhereHighlighted = pFrmWindowWhereHighlighted;
      if (*ppFrmWindowWhereHighlighted == NULL)
        KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::HighlightProdStrucNode -> *ppFrmWindowWhereHighlighted == NULL !");
    }
    // The container id and display string serve the trace alone, yet a failure to read them is
    // checked like any other.
    int iContainerId = 0;
    hr = spIRepNode->GetContainerId(&iContainerId);
    KDN_CHECK_HR(hr, "spIRepNode->GetContainerId");
    CATUnicodeString usDisplayString;
    hr = spIRepNode->GetDisplayString(&usDisplayString, FALSE);
    KDN_CHECK_HR(hr, "spIRepNode->GetDisplayString");
    KDN_TRACE("product structure node:[", usDisplayString, "]: rep node container id:[", iContainerId, "]");
  }
  KDN_RETURN_OK;
}

// Clears the caller's list first, unlike the part-structure lookup. File nodes are normally
// reached through the part-structure nodes; root nodes of a file window are the fallback.
HRESULT KDNELinkToKdnOnASMPRODUCT::GetCorrespondingCatiaFileRepNodes(CATListValCATBaseUnknown_var* pCatiaFileRepNodes) {
  KDN_DEBUG_SCOPE("KDNELinkToKdnOnASMPRODUCT::GetCorrespondingCatiaFileRepNodes");
  KDN_CHECK_ASSERT(pCatiaFileRepNodes != NULL);
  pCatiaFileRepNodes->RemoveAll();
  KDNIPsnNode_var spIPsnNodeOnThis(GetImpl());
  KDN_CHECK_VAR(spIPsnNodeOnThis);
  CATUnicodeString usNodeType, usFileName;
  HRESULT hr = spIPsnNodeOnThis->GetPsnNodeType(&usNodeType, &usFileName, NULL, NULL);
  KDN_CHECK_HR(hr, "spIPsnNodeOnThis->GetPsnNodeType");
  // A broken link or a product without a file name has no file node to look for: success with an
  // empty list.
  if (usNodeType == usBROKENLINK || usFileName == "") KDN_RETURN_OK;

  CATListValCATBaseUnknown_var ProdStrucRepNodes;
  hr = GetCorrespondingProdStrucRepNodes(&ProdStrucRepNodes, NULL);
  if (FAILED(hr)) {
    // No part-structure node shows the product: a PDM window whose root is
    // the file itself.
    KDNErrorUtil::ForgetError(hr);
    CATFrmWindow* pFrmWindow = NULL;
    CATListValCATBaseUnknown_var RootRepNodes;
    const KDNRootRepNodeType FileRoot = KDN_ROOT_REP_NODE_TYPE_CATIA_FILE;
    // The search key is now the file name instead of a part number. The window found stays local,
    // as this method has no output for it.
    hr = KDNVisUtil::GetKdnWindowForHighlight(FileRoot, usFileName, &pFrmWindow, &RootRepNodes);
    KDN_CHECK_HR(hr, "KDNVisUtil::GetKdnWindowForHighlight");
    for (int i = 1; i <= RootRepNodes.Size(); i++) {
      const KDNIRepNode_var spIRepNodeOnCurrentRootNode(RootRepNodes[i]);
      KDN_CHECK_VAR(spIRepNodeOnCurrentRootNode);
      pCatiaFileRepNodes->Append(spIRepNodeOnCurrentRootNode);
    }
    KDN_RETURN_OK;
  }
  // The fallback above runs only on a failed lookup. A lookup that succeeded without nodes skips
  // this loop and returns an empty list.
  for (int i = 1; i <= ProdStrucRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNodeOnProdStrucNode(ProdStrucRepNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnProdStrucNode);
    CATListValCATBaseUnknown_var FileRepNodes;
    // Each part-structure node gets its own fresh list, narrowed by the product's file name,
    // before it is added to the result.
    hr = GetRelatedCatiaFileNodes(spIRepNodeOnProdStrucNode, usFileName, &FileRepNodes);
    KDN_CHECK_HR(hr, "GetRelatedCatiaFileNodes");
    pCatiaFileRepNodes->Append(FileRepNodes);
  }
  KDN_RETURN_OK;
}

// The session's part-structure setting decides how the file nodes are found; both ways fill the
// same list for the highlight loop. Success does not mean that something was highlighted, because
// an empty list also ends in success.
HRESULT KDNELinkToKdnOnASMPRODUCT::HighlightCatiaFileNode(CATBoolean bHighlightFlag, CATBoolean bActivateWindow,
                                                          CATFrmWindow** ppFrmWindowWhereHighlighted) {
  KDN_DEBUG_SCOPE("KDNELinkToKdnOnASMPRODUCT::HighlightCatiaFileNode");
  CATListValCATBaseUnknown_var CatiaFileRepNodes;
  HRESULT hr = S_OK;
  if (KDNPdmSessionUtil::UseBomPartStructure()) {
    hr = GetCorrespondingCatiaFileRepNodes(&CatiaFileRepNodes);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::HighlightCatiaFileNode -> ",
                     "GetCorrespondingCatiaFileRepNodes not successful -> returning !");
      KDN_RETURN_FAIL;
    }
  } else {
    CATIProduct_var spIProductOnThis(GetImpl());
    KDN_CHECK_VAR(spIProductOnThis);
    CATListValCATUnicodeString InstanceNames, PartNumbers;
    KDNIRepNode_var spIRepNodeOnRootNode;
    hr = KDNVisUtil::GetPathToRootInstanceNames(spIProductOnThis, &InstanceNames, &PartNumbers, &spIRepNodeOnRootNode);
    // A product without a path to a root node counts as nothing to highlight and returns success,
    // whereas a failed lookup in the branch above returns a failure.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_OK;
    }
    // Passing the full number of instance names makes the search use the whole path, starting from
    // the root node just found.
    hr = KDNVisUtil::GetTargetChildFileNodes(spIRepNodeOnRootNode, InstanceNames, PartNumbers, InstanceNames.Size(),
                                             &CatiaFileRepNodes);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_OK;
    }
    if (ppFrmWindowWhereHighlighted) {
      // All these file nodes were searched below one root node, so the first is enough to ask for
      // the window.
      if (CatiaFileRepNodes.Size() > 0) {
        const KDNIRepNode_var spIRepNode(CatiaFileRepNodes[1]);
        KDN_CHECK_VAR(spIRepNode);
        hr = spIRepNode->GetFrmWindowPtr(ppFrmWindowWhereHighlighted);
        if (FAILED(hr)) {
          KDNErrorUtil::ForgetError(hr);
          KDN_RETURN_OK;
        }
      }
      // Without a file node the pointer is read as the caller passed it in, so it must be
      // initialised before the call.
      if (bActivateWindow && *ppFrmWindowWhereHighlighted != NULL) {
        KDN_CHECK_HR(KDNDocUtil::SetCurrentFrmWindowPtr(*ppFrmWindowWhereHighlighted),
                     "KDNDocUtil::SetCurrentFrmWindowPtr");
      }
    }
  }
  for (int i = 1; i <= CatiaFileRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNodeOnCatiaFileNode(CatiaFileRepNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnCatiaFileNode);
    // As for part-structure nodes, only the first call carries the caller's flag. The relation
    // argument is a fixed TRUE here instead of being asked from the node.
    const CATBoolean bEmptyHso = (i == 1) ? bHighlightFlag : FALSE;
    hr = spIRepNodeOnCatiaFileNode->Highlight(bEmptyHso, TRUE);
    KDN_CHECK_HR(hr, "spIRepNodeOnCatiaFileNode->Highlight");
    int iContainerId = 0;
    hr = spIRepNodeOnCatiaFileNode->GetContainerId(&iContainerId);
    KDN_CHECK_HR(hr, "spIRepNodeOnCatiaFileNode->GetContainerId");
    CATUnicodeString usDisplayString;
    hr = spIRepNodeOnCatiaFileNode->GetDisplayString(&usDisplayString, FALSE);
    KDN_CHECK_HR(hr, "spIRepNodeOnCatiaFileNode->GetDisplayString");
    KDN_TRACE("CATIA file node:[", usDisplayString, "]: rep node container id:[", iContainerId, "]");
    if (ppFrmWindowWhereHighlighted) {
      hr = KDNVisUtil::CenterGraphOnHighlightedNode(*ppFrmWindowWhereHighlighted);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE_LINE("KDNELinkToKdnOnASMPRODUCT::HighlightCatiaFileNode -> KDNVisUtil::CenterGraphOnHighlightedNode !");
      }
    }
  }
  KDN_RETURN_OK;
}
