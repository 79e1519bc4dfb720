// The select-nodes command: the select-nodes dialog for the tree of the
// picked node, its prefix filled with the picked node's part number.

#include "KDNSelectNodesCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"
#include "KDNSelectNodesDialog.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

// The header's argument is not read.
CATCommand* fctCreateKDNSelectNodesCmd(void*) {
  KDNSelectNodesCmd* pCmd = new (std::nothrow) KDNSelectNodesCmd();
  if (pCmd) pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNSelectNodesCmd);

KDNSelectNodesCmd::KDNSelectNodesCmd() : KDNCmd("KDNSelectNodesCmd", FALSE, TRUE, FALSE, TRUE) {}

KDNSelectNodesCmd::~KDNSelectNodesCmd() {}

HRESULT KDNSelectNodesCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNSelectNodesCmd::Execute");
  KDNIRepNode_var spIRepNodeOnSelectedNode;
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetSelectedRepNode(&spIRepNodeOnSelectedNode),
               "KDNUserInterfaceUtil::GetSelectedRepNode");
  KDN_CHECK_VAR(spIRepNodeOnSelectedNode);

  // The dialog works on the whole tree: below the picked node's root; the
  // prefix is the picked node's own part number.
  KDNIRepNode_var spIRepNodeOnRoot;
  CATUnicodeString usPrefix;
  HRESULT hr = spIRepNodeOnSelectedNode->GetRootParentObject(&spIRepNodeOnRoot, NULL, FALSE);
  if (FAILED(hr) || !spIRepNodeOnRoot) {
    CATError::CATCleanLastError();
    KDN_TRACE("KDNSelectNodesCmd::Execute -> spIRepNodeOnSelectedNode:'",
              KDNTraceUtil::GetNodeString(spIRepNodeOnSelectedNode), "' is a root node !");
    spIRepNodeOnRoot = spIRepNodeOnSelectedNode;
  } else {
    KDN_TRACE("KDNSelectNodesCmd::Execute -> spIRepNodeOnRoot:'", KDNTraceUtil::GetNodeString(spIRepNodeOnRoot), "'");
    KDNIPdmNode_var spIPdmNode;
    KDN_CHECK_HR(spIRepNodeOnSelectedNode->GetPdmNode(&spIPdmNode, FALSE, NULL), "spIRepNodeOnSelectedNode->GetPdmNode");
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, &usPrefix, FALSE, TRUE),
                 "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  }

  KDNSelectNodesDialog* pSelectNodesDialog = new (std::nothrow) KDNSelectNodesDialog();
  KDN_CHECK_ASSERT(pSelectNodesDialog != NULL);
  hr = pSelectNodesDialog->SetRootRepNode(spIRepNodeOnRoot);
  if (FAILED(hr)) {
    pSelectNodesDialog->RequestDelayedDestruction();
    KDN_CHECK_HR(hr, "pSelectNodesDialog->SetRootRepNode");
  }
  hr = pSelectNodesDialog->Build("SelectChildNodes");
  if (FAILED(hr)) {
    KDN_TRACE("KDNSelectNodesCmd::Execute -> pSelectNodesDialog->Build ! -> returning");
    pSelectNodesDialog->RequestDelayedDestruction();
    // The dialog has told what it lacked; the command ends as failed.
    return E_FAIL;
  }
  pSelectNodesDialog->SetVisibility(CATDlgShow);
  hr = pSelectNodesDialog->SetStringAttributeValue("KdnPartNumberPrefixForNodeSelection", usPrefix);
  if (FAILED(hr)) {
    CATError::CATCleanLastError();
    KDN_TRACE("KDNSelectNodesCmd::Execute -> the attribute '", "KdnPartNumberPrefixForNodeSelection",
              "' does not seem to exist");
  }
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
