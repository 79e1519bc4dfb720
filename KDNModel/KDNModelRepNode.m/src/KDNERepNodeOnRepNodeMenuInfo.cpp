// Reading a tree node's context-menu tables: the query dialog's entries with
// their availability from the PDM node's permissions, and the four key sets
// from which the menu of a multiple selection is restricted.

#include "CATCmdAccess.h"
#include "CATErrorMacros.h"
#include "KDNDebugUtil.h"
#include "KDNERepNodeOnRepNode.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNInfoUtil.h"

namespace {

// The menu of the node built as InitContextMenuInfo builds it; a failure
// thrown while it is built comes back as the failure of the call, with its
// error, and no chain is handed out.
HRESULT RepNodeInitMenuCaught(KDNERepNodeOnRepNode *pRepNode,
                              CATCmdAccess **ppMenuChain) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::RepNodeInitMenuCaught");
  HRESULT hr = E_FAIL;
  CATTry { hr = pRepNode->InitContextMenuInfo(ppMenuChain, NULL, NULL); }
  CATCatch(CATError, pError) {
    if (ppMenuChain)
      *ppMenuChain = NULL;
    if (pError)
      KDN_RETURN_ERROR(pError);
    KDN_RETURN_FAIL;
  }
  CATEndTry;
  return hr;
}

} // namespace

HRESULT KDNERepNodeOnRepNode::GetContextMenuInfo(
    CATListValKDNContextMenuInfo *pContextMenuInfoList,
    KDNContextMenuInfo *pContextSubMenuInfo,
    CATListValKDNContextMenuInfo *pExpandSubMenuInfoList,
    CATListValCATBaseUnknown_var *iSelectedRepNodes) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetContextMenuInfo");
  HRESULT hr = S_OK;
  if (!m_bContextMenuInfoInitialized) {
    hr = RepNodeInitMenuCaught(this, NULL);
    if (FAILED(hr))
      return hr;
    m_bContextMenuInfoInitialized = TRUE;
  }

  // A tree node without its PDM node, or a selected object that is no tree
  // node, is an internal error thrown to the menu's caller.
  KDNIPdmNode_var spIPdmNode;
  hr = GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR_THROW(hr, "GetPdmNode");
  KDN_CHECK_VAR_THROW(spIPdmNode);

  // Check-out, check-in and promote: granted when any selected node grants
  // them, or, without a selection, when the node itself does.
  unsigned char bCheckOutAllowed = FALSE, bCheckInAllowed = FALSE;
  CATBoolean bPromoteAllowed = FALSE;
  CATListValCATBaseUnknown_var OwnNode;
  const CATListValCATBaseUnknown_var *pPermissionNodes = &OwnNode;
  if (iSelectedRepNodes && iSelectedRepNodes->Size() > 0)
    pPermissionNodes = iSelectedRepNodes;
  for (int i = 1;
       i <= (pPermissionNodes == &OwnNode ? 1 : pPermissionNodes->Size());
       i++) {
    if (bCheckOutAllowed && bCheckInAllowed && bPromoteAllowed)
      break;
    KDNIPdmNode_var spIPdmNodeOnSelected = spIPdmNode;
    if (pPermissionNodes != &OwnNode) {
      KDNIRepNode_var spIRepNodeOnSelected((*pPermissionNodes)[i]);
      KDN_CHECK_VAR_THROW(spIRepNodeOnSelected);
      hr = spIRepNodeOnSelected->GetPdmNode(&spIPdmNodeOnSelected, TRUE, NULL);
      KDN_CHECK_HR_THROW(hr, "spIRepNodeOnSelected->GetPdmNode");
      KDN_CHECK_VAR_THROW(spIPdmNodeOnSelected);
    }
    if (!bCheckOutAllowed) {
      hr = KDNInfoUtil::PdmObjectIsCheckOutAllowed(spIPdmNodeOnSelected,
                                                   &bCheckOutAllowed, NULL);
      KDN_CHECK_HR(hr, "KDNInfoUtil::PdmObjectIsCheckOutAllowed");
    }
    if (!bCheckInAllowed) {
      hr = KDNInfoUtil::PdmObjectIsCheckInAllowed(spIPdmNodeOnSelected,
                                                  &bCheckInAllowed);
      KDN_CHECK_HR(hr, "KDNInfoUtil::PdmObjectIsCheckInAllowed");
    }
    if (!bPromoteAllowed) {
      hr = spIPdmNodeOnSelected->GetKdnInfoAttr("KdnIsPromoteAllowed",
                                                &bPromoteAllowed, FALSE, NULL);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE("KdnIsPromoteAllowed cannot be read -> not allowed");
        bPromoteAllowed = FALSE;
      }
    }
  }

  // Edit and revise: always the node itself.
  unsigned char bEditAllowed = FALSE;
  hr = KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNode, &bEditAllowed, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::PdmObjectIsEditAllowed");
  CATBoolean bReviseAllowed = FALSE;
  hr = spIPdmNode->GetKdnInfoAttr("KdnIsReviseAllowed", &bReviseAllowed, FALSE,
                                  NULL);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("KdnIsReviseAllowed cannot be read -> not allowed");
    bReviseAllowed = FALSE;
  }

  for (int i = 1; i <= m_ContextMenuInfoList.Size(); i++) {
    KDNContextMenuInfo &Entry = m_ContextMenuInfoList[i];
    if (Entry.InternalName == "CheckOut")
      Entry.VisibilityState = bCheckOutAllowed ? TRUE : FALSE;
    else if (Entry.InternalName == "CheckIn")
      Entry.VisibilityState = bCheckInAllowed ? TRUE : FALSE;
    else if (Entry.InternalName == "UpdateItem")
      Entry.VisibilityState = bEditAllowed ? TRUE : FALSE;
    else if (Entry.InternalName == "Promote")
      Entry.VisibilityState = bPromoteAllowed ? TRUE : FALSE;
    else if (Entry.InternalName == "Revise")
      Entry.VisibilityState = bReviseAllowed ? TRUE : FALSE;
  }

  if (pContextMenuInfoList) {
    pContextMenuInfoList->RemoveAll();
    pContextMenuInfoList->Append(m_ContextMenuInfoList);
  }
  if (pContextSubMenuInfo)
    *pContextSubMenuInfo = m_ContextSubMenuInfo;
  if (pExpandSubMenuInfoList) {
    pExpandSubMenuInfoList->RemoveAll();
    pExpandSubMenuInfoList->Append(m_ExpandSubMenuInfoList);
  }
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::GetContextMenuInfoSetHtPtrs(
    CATHashTabKDNHashTableStringValue **ppPdmWndCtxMenuInfoSetHt,
    CATHashTabKDNHashTableStringValue **ppPdmWndCtxSubMenuInfoSetHt,
    CATHashTabKDNHashTableStringValue **ppQueryDlgCtxMenuInfoSetHt,
    CATHashTabKDNHashTableStringValue **ppQueryDlgCtxSubMenuInfoSetHt) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetContextMenuInfoSetHtPtrs");
  // A node whose menu was never built builds it now, as its PDM window would
  // show it; the chain is not needed. A failure leaves the sets as they are.
  const CATBoolean bAnyOut =
      ppPdmWndCtxMenuInfoSetHt || ppPdmWndCtxSubMenuInfoSetHt ||
      ppQueryDlgCtxMenuInfoSetHt || ppQueryDlgCtxSubMenuInfoSetHt;
  if (bAnyOut && !m_bContextMenuSetsBuilt) {
    CATCmdAccess *pMenuChain = NULL;
    const HRESULT hr = RepNodeInitMenuCaught(this, &pMenuChain);
    if (pMenuChain)
      pMenuChain->Release();
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE(
          "the context menu cannot be built -> its sets stay as they are");
    }
  }
  if (ppPdmWndCtxMenuInfoSetHt)
    *ppPdmWndCtxMenuInfoSetHt = &m_PdmWndCtxMenuInfoSetHt;
  if (ppPdmWndCtxSubMenuInfoSetHt)
    *ppPdmWndCtxSubMenuInfoSetHt = &m_PdmWndCtxSubMenuInfoSetHt;
  if (ppQueryDlgCtxMenuInfoSetHt)
    *ppQueryDlgCtxMenuInfoSetHt = &m_QueryDlgCtxMenuInfoSetHt;
  if (ppQueryDlgCtxSubMenuInfoSetHt)
    *ppQueryDlgCtxSubMenuInfoSetHt = &m_QueryDlgCtxSubMenuInfoSetHt;
  return S_OK;
}
