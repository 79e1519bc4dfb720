// The options command.

#include "KDNOptionsCmd.h"

#include "CATCommandCreation.h"
#include "CATDlgUtility.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNOptionsDialog.h"

#include <new>

KDNOptionsCmd::KDNOptionsCmd() : KDNCmd("KDNOptionsCmd", FALSE, TRUE, FALSE, TRUE) {}

KDNOptionsCmd::~KDNOptionsCmd() {}

CATCommand* fctCreateKDNOptionsCmd(void*) {
  KDNOptionsCmd* pCmd = new (std::nothrow) KDNOptionsCmd();
  if (pCmd) pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNOptionsCmd);

HRESULT KDNOptionsCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNOptionsCmd::Execute");
  // Without a dialog there is nothing to show; the command ends all the same.
  KDNOptionsDialog* pOptionsDialog = new (std::nothrow) KDNOptionsDialog();
  if (pOptionsDialog) {
    pOptionsDialog->Build();
    pOptionsDialog->SetVisibility(CATDlgShow);
  }
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
