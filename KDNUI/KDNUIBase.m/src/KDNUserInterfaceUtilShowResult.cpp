// Server results in PDM windows: a response read into the session's PDM
// graph and shown in the current PDM window or a new one, the refresh of all
// PDM windows or the current one, and the removal of PDM windows that lost
// their tree container.

#include "CATDlgUtility.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNNodeRelationInfo.h"
#include "KDNRepTreeUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The PDM window of the current window, null when the current window is
// none or no PDM window; the frame window in *ppFrmWindow.
KDNIKdnFrmWindow_var CurrentKdnWindow(CATFrmWindow** ppFrmWindow) {
  *ppFrmWindow = nullptr;
  const HRESULT hr = KDNDocUtil::GetCurrentFrmWindowPtr(ppFrmWindow);
  if (FAILED(hr) || !*ppFrmWindow) {
    KDNErrorUtil::ForgetError(hr);
    *ppFrmWindow = nullptr;
    return KDNIKdnFrmWindow_var();
  }
  return KDNIKdnFrmWindow_var(*ppFrmWindow);
}

// Reads the response into the session's PDM node container: the objects
// below its "function" element and its relations, the nodes read handed
// back in the two lists (emptied first).
HRESULT UpdateGlobalPdmGraph(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                             CATListValCATBaseUnknown_var* pReadObjectNodes,
                             CATListValCATBaseUnknown_var* pReadRelationNodes) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::UpdateKdnWindowContent");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  pReadObjectNodes->RemoveAll();
  pReadRelationNodes->RemoveAll();
  KDN_CHECK_HR(spIPdmNodeCont->UpdatePdmGraph(spIDOMDocumentOnResponse, pReadObjectNodes, pReadRelationNodes,
                                              "function", FALSE, TRUE),
               "spIPdmNodeCont->UpdatePdmGraph");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNUserInterfaceUtil::ShowResultInWindow(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                                 const bool& bUpdateRepTrees, const bool& bUpdateRootList,
                                                 const bool& bNewRootsFirst, const bool& bOpenNewWindow,
                                                 CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                                 CATListValCATBaseUnknown_var* pNewObjRepNodes,
                                                 KDNIKdnFrmWindow_var* pspIKdnFrmWindow) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::ShowResultInWindow");
  bool bOpenNew = bOpenNewWindow;
  CATFrmWindow* pFrmWindow = nullptr;
  KDNIKdnFrmWindow_var spIKdnFrmWindow;
  if (!bOpenNew && !CATFrmEditor::GetCurrentEditor()) {
    KDN_TRACE("no current editor");
    bOpenNew = true;
  }
  if (!bOpenNew) {
    spIKdnFrmWindow = CurrentKdnWindow(&pFrmWindow);
    if (pFrmWindow && pFrmWindow->GetVisibility() == CATDlgHide) {
      KDN_TRACE_LINE(
          "KDNUserInterfaceUtil::ShowResultInWindow -> Visibility == CATDlgHide -> setting visibility to CATDlgShow");
      pFrmWindow->SetVisibility(CATDlgShow);
    }
    if (!pFrmWindow) {
      KDN_TRACE("no current window");
      bOpenNew = true;
    } else if (!spIKdnFrmWindow) {
      KDN_TRACE("the current window is no PDM window");
      bOpenNew = true;
    }
  }
  if (!bOpenNew) {
    KDNIRepNodeCont_var spIRepNodeCont;
    const HRESULT hr = spIKdnFrmWindow->GetRepNodeContainer(&spIRepNodeCont);
    if (FAILED(hr) || !spIRepNodeCont) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("the current PDM window has no rep node container");
      bOpenNew = true;
    }
  }
  if (!bOpenNew) {
    // A minimised PDM window is neither restored nor used.
    bool bIsMinimized = false;
    KDN_CHECK_HR(WindowIsMinimized(pFrmWindow, &bIsMinimized), "WindowIsMinimized");
    if (bIsMinimized) {
      KDN_TRACE("the current PDM window is minimised");
      bOpenNew = true;
    }
  }
  if (bOpenNew) {
    KDN_CHECK_HR(OpenNewKdnWindow(spIDOMDocumentOnResponse, pNewRelRepNodes, pNewObjRepNodes, pspIKdnFrmWindow),
                 "OpenNewKdnWindow");
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR(UpdateKdnWindowContent(spIDOMDocumentOnResponse, &spIKdnFrmWindow, pNewRelRepNodes, pNewObjRepNodes,
                                      bUpdateRepTrees, bUpdateRootList, bNewRootsFirst),
               "UpdateKdnWindowContent");
  if (pspIKdnFrmWindow) {
    KDN_CHECK_VAR(spIKdnFrmWindow);
    *pspIKdnFrmWindow = spIKdnFrmWindow;
  }
  KDN_RETURN_OK;
}

HRESULT KDNUserInterfaceUtil::OpenNewKdnWindow(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                               CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                               CATListValCATBaseUnknown_var* pNewObjRepNodes,
                                               KDNIKdnFrmWindow_var* pspIKdnFrmWindow) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::OpenNewKdnWindow");
  KDNIKdnFrmWindow_var spIKdnFrmWindow;
  KDN_CHECK_HR(KDNDocUtil::CreateNewKdnDocument(&spIKdnFrmWindow, nullptr, nullptr),
               "KDNDocUtil::CreateNewKdnDocument");
  KDN_CHECK_HR(UpdateKdnWindowContent(spIDOMDocumentOnResponse, &spIKdnFrmWindow, pNewRelRepNodes, pNewObjRepNodes,
                                      true, true, false),
               "UpdateKdnWindowContent");
  if (pspIKdnFrmWindow) *pspIKdnFrmWindow = spIKdnFrmWindow;
  KDN_RETURN_OK;
}

HRESULT KDNUserInterfaceUtil::UpdateKdnWindowContent(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                                     KDNIKdnFrmWindow_var* pspIKdnFrmWindow,
                                                     CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                                     CATListValCATBaseUnknown_var* pNewObjRepNodes,
                                                     const bool& bUpdateRepTrees, const bool& bUpdateRootList,
                                                     const bool& bNewRootsFirst) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::UpdateKdnWindowContent");
  KDN_CHECK_ASSERT(pspIKdnFrmWindow != NULL);
  // The graph first, then the tree nodes already showing its nodes, then the
  // trees.
  CATListValCATBaseUnknown_var ReadObjectNodes, ReadRelationNodes;
  KDN_CHECK_HR(UpdateGlobalPdmGraph(spIDOMDocumentOnResponse, &ReadObjectNodes, &ReadRelationNodes),
               "UpdateGlobalPdmGraph");
  const CATBoolean bWithChildren = FALSE;
  for (const CATListValCATBaseUnknown_var* pNodes : {&ReadObjectNodes, &ReadRelationNodes}) {
    for (int i = 1; i <= pNodes->Size(); i++) {
      const KDNIPdmNode_var spIPdmNode((*pNodes)[i]);
      KDN_CHECK_VAR(spIPdmNode);
      KDN_CHECK_HR(spIPdmNode->RedrawRepNodes(bWithChildren), "spIPdmNode->RedrawRepNodes");
    }
  }
  if (!bUpdateRepTrees) KDN_RETURN_OK;
  KDN_CHECK_VAR(*pspIKdnFrmWindow);
  KDNIRepNodeCont_var spIRepNodeCont;
  KDN_CHECK_HR((*pspIKdnFrmWindow)->GetRepNodeContainer(&spIRepNodeCont), "spIKdnFrmWindow->GetRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  const CATBoolean bRecreateRoots = bUpdateRootList ? TRUE : FALSE, bReorderRoots = bNewRootsFirst ? TRUE : FALSE;
  const CATListValKDNNodeRelationInfo NoRelationInfos;
  KDN_CHECK_HR(spIRepNodeCont->UpdateAllRepTrees(bRecreateRoots, bReorderRoots, &NoRelationInfos, pNewRelRepNodes,
                                                 pNewObjRepNodes, TRUE),
               "spIRepNodeCont->UpdateAllRepTrees");
  KDN_RETURN_OK;
}

HRESULT KDNUserInterfaceUtil::ShowRegisterResultInWindow(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                                         CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                                         CATListValCATBaseUnknown_var* pNewObjRepNodes) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::ShowRegisterResultInWindow");
  KDN_CHECK_ASSERT(pNewRelRepNodes != NULL);
  KDN_CHECK_ASSERT(pNewObjRepNodes != NULL);
  CATFrmWindow* pFrmWindow = nullptr;
  KDN_CHECK_HR(KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow), "KDNDocUtil::GetCurrentFrmWindowPtr");
  const KDNIKdnFrmWindow_var spIKdnFrmWindowOnCurrent(pFrmWindow);
  KDN_CHECK_ASSERT(spIKdnFrmWindowOnCurrent != NULL_var);

  KDNIKdnFrmWindow_var spIKdnFrmWindow;
  KDN_CHECK_HR(KDNDocUtil::CreateNewKdnDocument(&spIKdnFrmWindow, nullptr, nullptr),
               "KDNDocUtil::CreateNewKdnDocument");
  KDN_CHECK_VAR(spIKdnFrmWindow);
  CATListValCATBaseUnknown_var ReadObjectNodes, ReadRelationNodes;
  KDN_CHECK_HR(UpdateGlobalPdmGraph(spIDOMDocumentOnResponse, &ReadObjectNodes, &ReadRelationNodes),
               "UpdateGlobalPdmGraph");
  KDN_CHECK_ASSERT(ReadObjectNodes.Size() > 0);

  CATListValKDNNodeRelationInfo RelationInfos;
  for (int i = 1; i <= ReadRelationNodes.Size(); i++) {
    const KDNIPdmRelNode_var spIPdmRelNode(ReadRelationNodes[i]);
    KDN_CHECK_VAR(spIPdmRelNode);
    CATUnicodeString usRelationAttrValue;
    KDN_CHECK_HR(spIPdmRelNode->GetRelationAttr(&usRelationAttrValue, nullptr), "spIPdmRelNode->GetRelationAttr");
    RelationInfos.Append(KDNNodeRelationInfo(usRelationAttrValue, usLEFT_TO_RIGHT));
  }

  KDNIRepNodeCont_var spIRepNodeCont;
  KDN_CHECK_HR(spIKdnFrmWindow->GetRepNodeContainer(&spIRepNodeCont), "spIKdnFrmWindow->GetRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  CATListValCATBaseUnknown_var RootRepNodes;
  KDN_CHECK_HR(spIRepNodeCont->GetRepRootNodes(&RootRepNodes, FALSE, FALSE), "spIRepNodeCont->GetRepRootNodes");
  KDN_CHECK_HR(spIRepNodeCont->UpdateAllRepTrees(TRUE, TRUE, &RelationInfos, pNewRelRepNodes, pNewObjRepNodes, TRUE),
               "spIRepNodeCont->UpdateAllRepTrees");
  for (int i = 1; i <= RootRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNodeOnRoot(RootRepNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnRoot);
    KDN_CHECK_HR(KDNRepTreeUtil::CopyRepTreeInformationToAppropriateNodes(spIRepNodeOnRoot, pNewObjRepNodes),
                 "KDNRepTreeUtil::CopyRepTreeInformationToAppropriateNodes");
  }
  KDN_RETURN_OK;
}

HRESULT KDNUserInterfaceUtil::ShowRegisterResultInWindow(const CATUnicodeString& usResponseFileName,
                                                         CATListValCATBaseUnknown_var* pNewRelRepNodes,
                                                         CATListValCATBaseUnknown_var* pNewObjRepNodes) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::ShowRegisterResultInWindow");
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  KDN_CHECK_HR(KDNXmlUtil::GetDocumentInExchangeMap(usResponseFileName, &spIDOMDocumentOnResponse),
               "KDNXmlUtil::GetDocumentInExchangeMap");
  KDN_CHECK_HR(ShowRegisterResultInWindow(spIDOMDocumentOnResponse, pNewRelRepNodes, pNewObjRepNodes),
               "ShowRegisterResultInWindow");
  KDN_RETURN_OK;
}

HRESULT KDNUserInterfaceUtil::UpdateAllKdnWindows(const bool& bUpdateRootList, const bool& bNewRootsFirst,
                                                  CATUnicodeString usResponseFileName) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::UpdateAllKdnWindows");
  CATListPtrCATFrmWindow KdnWindows;
  KDN_CHECK_HR(KDNVisUtil::GetCurrentWindowList(&KdnWindows, "KDNDoc"), "KDNVisUtil::GetCurrentWindowList");
  const CATBoolean bRecreateRoots = bUpdateRootList ? TRUE : FALSE, bReorderRoots = bNewRootsFirst ? TRUE : FALSE;
  for (int i = 1; i <= KdnWindows.Size(); i++) {
    CATFrmWindow* pFrmWindow = KdnWindows[i];
    KDN_CHECK_ASSERT(pFrmWindow != NULL);
    const KDNIKdnFrmWindow_var spIKdnFrmWindow(pFrmWindow);
    KDN_CHECK_VAR(spIKdnFrmWindow);
    const HRESULT hr = spIKdnFrmWindow->Update(bRecreateRoots, bReorderRoots, usResponseFileName);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "spIKdnFrmWindow->Update");
      KDN_TRACE_LINE("KDNUserInterfaceUtil::UpdateAllKdnWindows -> spIKdnFrmWindow->Update !");
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNUserInterfaceUtil::UpdateCurrentKdnWindow(const bool& bUpdateRootList, const bool& bNewRootsFirst,
                                                     CATUnicodeString usResponseFileName) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::UpdateCurrentKdnWindow");
  CATFrmWindow* pFrmWindow = nullptr;
  KDN_CHECK_HR(KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow), "KDNDocUtil::GetCurrentFrmWindowPtr");
  const KDNIKdnFrmWindow_var spIKdnFrmWindow(pFrmWindow);
  if (!spIKdnFrmWindow) KDN_RETURN_OK;
  const CATBoolean bRecreateRoots = bUpdateRootList ? TRUE : FALSE, bReorderRoots = bNewRootsFirst ? TRUE : FALSE;
  KDN_CHECK_HR_TRACE(spIKdnFrmWindow->Update(bRecreateRoots, bReorderRoots, usResponseFileName),
                     "spIKdnFrmWindow->Update");
  KDN_RETURN_OK;
}

HRESULT KDNUserInterfaceUtil::RemoveInvalidKdnWindows() {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::RemoveInvalidKdnWindows");
  CATListPtrCATFrmWindow KdnWindows;
  KDN_CHECK_HR(KDNVisUtil::GetCurrentWindowList(&KdnWindows, "KDNDoc"), "KDNVisUtil::GetCurrentWindowList");
  for (int i = 1; i <= KdnWindows.Size(); i++) {
    CATFrmWindow* pFrmWindow = KdnWindows[i];
    KDN_CHECK_ASSERT(pFrmWindow != NULL);
    KDNIRepNodeCont_var spIRepNodeCont;
    const HRESULT hr = KDNDocUtil::GetRepNodeContainer(pFrmWindow, &spIRepNodeCont);
    if (SUCCEEDED(hr) && !!spIRepNodeCont) continue;
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE(
        "KDNUserInterfaceUtil::RemoveInvalidKdnWindows -> rep node container could not be retrieved -> deleting "
        "window");
    pFrmWindow->DeleteWindow();
  }
  KDN_RETURN_OK;
}

HRESULT KDNUserInterfaceUtil::WindowIsMinimized(CATFrmWindow* pFrmWindow, bool* pbIsMinimized) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::WindowIsMinimized");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  KDN_CHECK_ASSERT(pbIsMinimized != NULL);
  const CATDlgRectDimensions Rect = pFrmWindow->GetRectDimensions();
  *pbIsMinimized = Rect.width <= 0 && Rect.height <= 0;
  KDN_RETURN_OK;
}
