// The session command.

#include "KDNSessionCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATDlgUtility.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSessionDialog.h"

KDNSessionCmd::KDNSessionCmd() : KDNCmd("KDNSessionCmd", FALSE, TRUE, FALSE, TRUE) {}

KDNSessionCmd::~KDNSessionCmd() {}

CATCommand* fctCreateKDNSessionCmd(void*) {
  KDNSessionCmd* pCmd = new (std::nothrow) KDNSessionCmd();
  if (pCmd) pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNSessionCmd);

HRESULT KDNSessionCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNSessionCmd::Execute");
  KDNSessionDialog* pSessionDialog = new (std::nothrow) KDNSessionDialog();
  KDN_CHECK_ASSERT(pSessionDialog != NULL);
  // Opened from the menu: nothing but its own Close keeps the edits.
  pSessionDialog->SetStoreListViewsAtClose(true);
  // A build that failed has been shown, and the dialog is ending.
  const HRESULT hr = pSessionDialog->Build();
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  if (!pSessionDialog->IsBeingDestroyed()) pSessionDialog->SetVisibility(CATDlgShow);
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
