// The copy-attributes command.

#include "KDNCopyAttributesCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATListValKDNSelectedNodeInfo.h"
#include "KDNCmdCreationArgs.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNMessageUtil.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNVisUtil.h"

// A header gives no argument of its own; the query dialog hands its
// creation record with the result's tree node.
CATCommand* fctCreateKDNCopyAttributesCmd(void* pArgument) {
  // Without a creation record the command gets an empty node handle, which Execute reads as the
  // order to use the selection.
  const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(pArgument);
  return new (std::nothrow) KDNCopyAttributesCmd(pArgs ? KDNIRepNode_var(pArgs->spRepNode) : KDNIRepNode_var());
}
CATImplementCommandCreation(KDNCopyAttributesCmd);

KDNCopyAttributesCmd::KDNCopyAttributesCmd(const KDNIRepNode_var& spIRepNodeOnGivenNode)
    : KDNCmd("KDNCopyAttributesCmd", FALSE, TRUE, FALSE, TRUE), m_spIRepNodeOnGivenNode(spIRepNodeOnGivenNode) {
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNCopyAttributesCmd::~KDNCopyAttributesCmd() { m_spIRepNodeOnGivenNode = NULL_var; }

// Both paths of Execute end here. What is stored is the PDM node as the source, not a list of
// attribute values.
HRESULT KDNCopyAttributesCmd::CopyAttributes(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNCopyAttributesCmd::CopyAttributes");
  KDN_CHECK_HR(KDNGlobVarsUtil::SetClipboardPdmNode(spIPdmNode), "KDNGlobVarsUtil::SetClipboardPdmNode");
  KDN_RETURN_OK;
}

// A node given at creation takes precedence and the selection is then not looked at. Otherwise
// exactly one selected node is needed, and its PDM node comes from a KDN window or, failing that,
// from a CATIA window.
HRESULT KDNCopyAttributesCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNCopyAttributesCmd::Execute");
  if (!!m_spIRepNodeOnGivenNode) {
    KDNIPdmNode_var spIPdmNode;
    KDN_CHECK_HR(m_spIRepNodeOnGivenNode->GetPdmNode(&spIPdmNode, TRUE, nullptr), "GetPdmNode");
    // The result is kept so that the command asks for its destruction whether or not the copy
    // worked, and the caller still gets the failure.
    const HRESULT hr = CopyAttributes(spIPdmNode);
    RequestDelayedDestruction();
    return hr;
  }
  CATListValKDNSelectedNodeInfo SelectedNodes;
  KDN_CHECK_HR(KDNVisUtil::GetSelectedNodes(&SelectedNodes, FALSE, KDNIPdmUpdCtx_var()),
               "KDNVisUtil::GetSelectedNodes");
  if (SelectedNodes.Size() != 1) {
    KDN_TRACE("KDNCopyAttributesCmd::Execute -> No multiselect allowed!");
    // The user learns why nothing was copied, whether none or several
    // nodes are selected.
    CATError* pMessage = KDNMessageUtil::NoMultiSelectInformation();
    PromptCaughtError(pMessage, __FILE__, __LINE__);
    if (pMessage) pMessage->Release();
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  // The size check above makes index 1, the first of a CATIA list, valid here.
  const KDNSelectedNodeInfo& Selected = SelectedNodes[1];
  KDNIPdmNode_var spIPdmNodeOnSource;
  unsigned char bInKdnWindow = FALSE;
  KDN_CHECK_HR(Selected.WasSelectedInKdnWindow(&bInKdnWindow, &spIPdmNodeOnSource, nullptr),
               "WasSelectedInKdnWindow");
  // For a selection in a KDN window the call above has already delivered the source node, so this
  // step is skipped.
  if (!bInKdnWindow) {
    unsigned char bInCatiaWindow = FALSE;
    KDNIPdmObjNode_var spIPdmObjNodeOnFile;
    KDN_CHECK_HR(Selected.WasSelectedInCatiaWindow(&bInCatiaWindow, nullptr, nullptr, nullptr, &spIPdmObjNodeOnFile),
                 "WasSelectedInCatiaWindow");
    // The attributes are those of the product's CATIA document.
    spIPdmNodeOnSource = spIPdmObjNodeOnFile;
    // The assignment changes the interface type and leaves the handle empty if there was no file
    // node, so it is checked before use.
    KDN_CHECK_VAR(spIPdmNodeOnSource);
  }
  const HRESULT hr = CopyAttributes(spIPdmNodeOnSource);
  RequestDelayedDestruction();
  return hr;
}
