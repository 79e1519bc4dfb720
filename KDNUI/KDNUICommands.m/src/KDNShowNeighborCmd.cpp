// The show-neighbourhood command.

#include "KDNShowNeighborCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATDlgUtility.h"
#include "KDNCmdCreationArgs.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIRepNode.h"
#include "KDNQueryNeighborContextDialog.h"
#include "KDNUserInterfaceUtil.h"

KDNShowNeighborCmd::KDNShowNeighborCmd(const CATBaseUnknown_var& spRepNode)
    : KDNCmd("KDNShowNeighborCmd", FALSE, TRUE, FALSE, TRUE), m_spIRepNode(spRepNode) {
  KDN_DEBUG_SCOPE("KDNShowNeighborCmd::KDNShowNeighborCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNShowNeighborCmd::~KDNShowNeighborCmd() { m_spIRepNode = NULL_var; }

// A header gives no argument; the query dialog's record gives its node.
CATCommand* fctCreateKDNShowNeighborCmd(void* pArgument) {
  const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(pArgument);
  return new (std::nothrow) KDNShowNeighborCmd(pArgs ? pArgs->spRepNode : CATBaseUnknown_var());
}
CATImplementCommandCreation(KDNShowNeighborCmd);

HRESULT KDNShowNeighborCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNShowNeighborCmd::Execute");
  KDNIRepNode_var spIRepNode(m_spIRepNode);
  if (spIRepNode == NULL_var)
    KDN_CHECK_HR(KDNUserInterfaceUtil::GetSelectedRepNode(&spIRepNode), "KDNUserInterfaceUtil::GetSelectedRepNode");
  KDN_CHECK_VAR(spIRepNode);
  KDNQueryNeighborContextDialog* pDialog = new (std::nothrow)
      KDNQueryNeighborContextDialog(spIRepNode, "KDNQueryNeighborContextDialog", 0x8040201);
  KDN_CHECK_ASSERT(pDialog != NULL);
  // A failed build is shown by the dialog, which ends itself.
  if (SUCCEEDED(pDialog->Build())) pDialog->SetVisibility(CATDlgShow);
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
