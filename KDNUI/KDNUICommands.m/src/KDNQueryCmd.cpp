// The query command.

#include "KDNQueryCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATDlgUtility.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNQueryDialog.h"
#include "KDNUserInterfaceUtil.h"

// Shows the query dialog and ends at once; the dialog comes from the user interface helper and
// outlives the command, so nothing here deletes it.
KDNQueryCmd::KDNQueryCmd() : KDNCmd("KDNQueryCmd", FALSE, TRUE, FALSE, TRUE) {}

KDNQueryCmd::~KDNQueryCmd() {}

// The header gives no argument.
CATCommand* fctCreateKDNQueryCmd(void*) {
  KDNQueryCmd* pCmd = new (std::nothrow) KDNQueryCmd();
  if (pCmd) pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNQueryCmd);

HRESULT KDNQueryCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNQueryCmd::Execute");
  KDNQueryDialog* pQueryDialog = nullptr;
  // A failure or a null dialog stops the command before the pointer is used.
  KDN_CHECK_HR(KDNUserInterfaceUtil::GetQueryDialogPtr(&pQueryDialog, TRUE), "KDNUserInterfaceUtil::GetQueryDialogPtr");
  KDN_CHECK_ASSERT(pQueryDialog != NULL);
  pQueryDialog->SetVisibility(CATDlgShow);
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
