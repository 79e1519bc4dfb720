// The PDM objects behind the document a window shows, and the PDM window in
// which to highlight a PDM part or a CATIA file.

#include <initializer_list>

#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATPathElement.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNRepTreeUtil.h"
#include "KDNVisUtil.h"

namespace {

// Whether the document type is one whose PDM objects can be looked up.
bool VisHighlightKnownType(const CATUnicodeString& usType) {
  return usType == "CATProduct" || usType == "CATPart" || usType == "CATDrawing";
}

// Whether the root rep node shows the PDM part or the CATIA file of that
// name (compared exactly); other kinds match nothing.
HRESULT VisHighlightRootMatches(const KDNIRepNode_var& spIRepNode, const KDNRootRepNodeType& RootRepNodeType,
                                const CATUnicodeString& usName, unsigned char* pbMatches) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetKdnWindowForHighlight");
  *pbMatches = FALSE;
  unsigned char bRepresents = FALSE;
  CATUnicodeString usNodeName;
  if (RootRepNodeType == KDN_ROOT_REP_NODE_TYPE_PDM_PART) {
    const HRESULT hr = KDNRepTreeUtil::RepresentsPdmPartNode(spIRepNode, &bRepresents, &usNodeName);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsPdmPartNode");
  } else if (RootRepNodeType == KDN_ROOT_REP_NODE_TYPE_CATIA_FILE) {
    const HRESULT hr = KDNRepTreeUtil::RepresentsCatiaFileNode(spIRepNode, &bRepresents, &usNodeName, NULL);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsCatiaFileNode");
  } else {
    KDN_RETURN_OK;
  }
  *pbMatches = (bRepresents && usNodeName == usName) ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// The root rep nodes of a PDM window, in container order.
HRESULT VisHighlightRootsOf(CATFrmWindow* pFrmWindow, CATListValCATBaseUnknown_var* pRootRepNodes) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetKdnWindowForHighlight");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  KDNIRepNodeCont_var spIRepNodeCont;
  HRESULT hr = KDNDocUtil::GetRepNodeContainer(pFrmWindow, &spIRepNodeCont);
  KDN_CHECK_HR(hr, "KDNDocUtil::GetRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  hr = spIRepNodeCont->GetRepRootNodes(pRootRepNodes, FALSE, FALSE);
  KDN_CHECK_HR(hr, "spIRepNodeCont->GetRepRootNodes");
  KDN_RETURN_OK;
}

// The roots of a PDM window that show the PDM part or the CATIA file of that
// name, looked for only in a window with a single root or, asked for several,
// in one with more: each is appended, and the window given back, as it is
// found.
HRESULT VisHighlightMatchingRoots(CATFrmWindow* pFrmWindow, bool bSeveralRoots,
                                  const KDNRootRepNodeType& RootRepNodeType, const CATUnicodeString& usName,
                                  CATFrmWindow** ppKdnFrmWindow, CATListValCATBaseUnknown_var* pMatchingRootRepNodes) {
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  CATListValCATBaseUnknown_var RootRepNodes;
  HRESULT hr = VisHighlightRootsOf(pFrmWindow, &RootRepNodes);
  if (FAILED(hr)) return hr;
  if (bSeveralRoots ? RootRepNodes.Size() < 2 : RootRepNodes.Size() != 1) KDN_RETURN_OK;
  for (int j = 1; j <= RootRepNodes.Size(); j++) {
    const KDNIRepNode_var spIRepNodeOnCurrentRootNode(RootRepNodes[j]);
    if (!spIRepNodeOnCurrentRootNode) {
      // The error names the root the way the window kind calls it.
      if (!bSeveralRoots) return KDNErrorUtil::NoInterfaceReturn("spIRepNodeOnSingleRootNode", __FILE__, __LINE__);
      KDN_CHECK_VAR(spIRepNodeOnCurrentRootNode);
    }
    unsigned char bMatches = FALSE;
    hr = VisHighlightRootMatches(spIRepNodeOnCurrentRootNode, RootRepNodeType, usName, &bMatches);
    if (FAILED(hr)) return hr;
    if (!bMatches) continue;
    *ppKdnFrmWindow = pFrmWindow;
    pMatchingRootRepNodes->Append(spIRepNodeOnCurrentRootNode);
  }
  KDN_RETURN_OK;
}

// The product's corresponding PDM nodes: success when they exist, a plain
// failure when not.
HRESULT VisHighlightProductNodes(const KDNILinkToKdn_var& spILinkToKdn, KDNIPdmObjNode_var* pspIPdmObjNodeOnPartObj,
                                 KDNIPdmObjNode_var* pspIPdmObjNodeOnFileObj) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetCorrespondingPdmNodes");
  CATBoolean bExist = FALSE;
  const HRESULT hr =
      spILinkToKdn->CorrespondingPdmNodesExist(&bExist, NULL, pspIPdmObjNodeOnPartObj, pspIPdmObjNodeOnFileObj);
  KDN_CHECK_HR(hr, "spILinkToKdnOnRootPsnNode->CorrespondingPdmNodesExist");
  if (!bExist) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNVisUtil::GetCorrespondingPdmNodes(CATFrmWindow* pFrmWindow, KDNIPdmObjNode_var* pspIPdmObjNodeOnPartObj,
                                             KDNIPdmObjNode_var* pspIPdmObjNodeOnFileObj,
                                             CATIProduct_var* pspIProductOnRoot,
                                             const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetCorrespondingPdmNodes");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  CATUnicodeString usFileName, usFileType;
  HRESULT hr = KDNFileUtil::GetRootDocFileName(pFrmWindow, &usFileName, &usFileType);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetRootDocFileName");
  if (!VisHighlightKnownType(usFileType)) KDN_RETURN_FAIL;

  if (usFileType == "CATDrawing") {
    // A drawing has no part here; its file object comes from the load
    // registry by name and class.
    if (pspIPdmObjNodeOnPartObj) *pspIPdmObjNodeOnPartObj = NULL_var;
    if (pspIPdmObjNodeOnFileObj == NULL) KDN_RETURN_FAIL;
    CATUnicodeString usPdmFileObjInfo;
    hr = KDNInfoUtil::GetPdmFileObjInfo(usFileName, &usPdmFileObjInfo);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetPdmFileObjInfo");
    KDNIPdmNode_var spIPdmNodeOnFile;
    hr = g_KDNLoadManager.GetPdmFileForPdmObjName(spIPdmUpdCtx, usPdmFileObjInfo, &spIPdmNodeOnFile, FALSE,
                                                   KDNSpecialLinkInfo(0));
    if (FAILED(hr) || !spIPdmNodeOnFile) {
      KDNErrorUtil::ForgetError(hr);
      *pspIPdmObjNodeOnFileObj = NULL_var;
      KDN_RETURN_FAIL;
    }
    *pspIPdmObjNodeOnFileObj = spIPdmNodeOnFile;
    KDN_CHECK_VAR(*pspIPdmObjNodeOnFileObj);
    KDN_RETURN_OK;
  }

  CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  CATIProduct_var spIProductOnRoot;
  hr = KDNDocUtil::GetRootProductFromEditor(pFrmEditor, &spIProductOnRoot);
  KDN_CHECK_HR(hr, "KDNDocUtil::GetRootProductFromEditor");
  if (pspIProductOnRoot) *pspIProductOnRoot = spIProductOnRoot;
  const KDNILinkToKdn_var spILinkToKdnOnRootPsnNode(spIProductOnRoot);
  KDN_CHECK_VAR(spILinkToKdnOnRootPsnNode);
  return VisHighlightProductNodes(spILinkToKdnOnRootPsnNode, pspIPdmObjNodeOnPartObj, pspIPdmObjNodeOnFileObj);
}

HRESULT KDNVisUtil::GetPdmNodesOnActiveNode(KDNIPdmObjNode_var* pspIPdmObjNodeOnPartObj,
                                            KDNIPdmObjNode_var* pspIPdmObjNodeOnFileObj,
                                            CATIProduct_var* pspIProductOnActive,
                                            const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetPdmNodesOnActiveNode");
  KDN_CHECK_ASSERT(pspIPdmObjNodeOnPartObj != NULL);
  KDN_CHECK_ASSERT(pspIPdmObjNodeOnFileObj != NULL);
  CATFrmWindow* pFrmWindow = NULL;
  HRESULT hr = KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow);
  KDN_CHECK_HR(hr, "GetCurrentFrmWindowPtr");
  CATUnicodeString usFileName, usFileType;
  hr = KDNFileUtil::GetRootDocFileName(pFrmWindow, &usFileName, &usFileType);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetRootDocFileName");
  if (!VisHighlightKnownType(usFileType)) KDN_RETURN_FAIL;

  if (usFileType != "CATProduct") {
    hr = GetCorrespondingPdmNodes(pFrmWindow, pspIPdmObjNodeOnPartObj, pspIPdmObjNodeOnFileObj, pspIProductOnActive,
                                  spIPdmUpdCtx);
    // Here a document without PDM objects is an error, not an answer.
    KDN_CHECK_HR(hr, "GetCorrespondingPdmNodes");
    KDN_RETURN_OK;
  }

  CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  const CATPathElement UIActivePath(pFrmEditor->GetUIActiveObject());
  CATBaseUnknown* piProduct = UIActivePath.FindElement(IID_CATIProduct);
  KDN_CHECK_ASSERT(piProduct);
  const CATIProduct_var spIProductOnActive(piProduct);
  piProduct->Release();
  if (pspIProductOnActive) *pspIProductOnActive = spIProductOnActive;
  const KDNILinkToKdn_var spILinkToKdnOnActivePsnNode(spIProductOnActive);
  KDN_CHECK_VAR(spILinkToKdnOnActivePsnNode);
  return VisHighlightProductNodes(spILinkToKdnOnActivePsnNode, pspIPdmObjNodeOnPartObj, pspIPdmObjNodeOnFileObj);
}

HRESULT KDNVisUtil::GetKdnWindowForHighlight(const KDNRootRepNodeType& RootRepNodeType, const CATUnicodeString& usName,
                                             CATFrmWindow** ppKdnFrmWindow,
                                             CATListValCATBaseUnknown_var* pRootRepNodesToCheck) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetKdnWindowForHighlight");
  KDN_CHECK_ASSERT(ppKdnFrmWindow != NULL);
  KDN_CHECK_ASSERT(pRootRepNodesToCheck != NULL);
  pRootRepNodesToCheck->RemoveAll();
  *ppKdnFrmWindow = NULL;
  CATListPtrCATFrmWindow KdnWindows;
  HRESULT hr = GetCurrentWindowList(&KdnWindows, "KDNDoc");
  KDN_CHECK_HR(hr, "GetCurrentWindowList");

  // First the windows with a single root: the first match in layout order.
  // Then the first window with several roots that match, with all of them.
  for (const bool bSeveralRoots : {false, true}) {
    for (int i = 1; i <= KdnWindows.Size(); i++) {
      hr = VisHighlightMatchingRoots(KdnWindows[i], bSeveralRoots, RootRepNodeType, usName, ppKdnFrmWindow,
                                     pRootRepNodesToCheck);
      if (FAILED(hr)) return hr;
      if (pRootRepNodesToCheck->Size() > 0) KDN_RETURN_OK;
    }
  }
  KDN_RETURN_FAIL;
}

HRESULT KDNVisUtil::GetKdnWindowsForHighlight(const KDNRootRepNodeType& RootRepNodeType, const CATUnicodeString& usName,
                                              CATListPtrCATFrmWindow* pWindowList) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetKdnWindowsForHighlight");
  KDN_CHECK_ASSERT(pWindowList != NULL);
  pWindowList->RemoveAll();
  CATListPtrCATFrmWindow KdnWindows;
  HRESULT hr = GetCurrentWindowList(&KdnWindows, "KDNDoc");
  KDN_CHECK_HR(hr, "GetCurrentWindowList");
  for (int i = 1; i <= KdnWindows.Size(); i++) {
    CATFrmWindow* pMatchingWindow = NULL;
    CATListValCATBaseUnknown_var MatchingRootRepNodes;
    hr = VisHighlightMatchingRoots(KdnWindows[i], false, RootRepNodeType, usName, &pMatchingWindow,
                                   &MatchingRootRepNodes);
    if (FAILED(hr)) return hr;
    if (pMatchingWindow != NULL) pWindowList->Append(pMatchingWindow);
  }
  KDN_RETURN_OK;
}
