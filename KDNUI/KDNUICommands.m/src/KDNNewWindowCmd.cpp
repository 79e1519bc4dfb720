// The new-window command.

#include "KDNNewWindowCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"

KDNNewWindowCmd::KDNNewWindowCmd() : KDNCmd("KDNNewWindowCmd", FALSE, TRUE, FALSE, TRUE) {}

KDNNewWindowCmd::~KDNNewWindowCmd() {}

// The header gives no argument.
CATCommand* fctCreateKDNNewWindowCmd(void*) {
  KDNNewWindowCmd* pCmd = new (std::nothrow) KDNNewWindowCmd();
  if (pCmd) pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNNewWindowCmd);

HRESULT KDNNewWindowCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNNewWindowCmd::Execute");
  KDN_CHECK_HR(KDNDocUtil::CreateNewKdnDocument(nullptr, nullptr, nullptr), "KDNDocUtil::CreateNewKdnDocument");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
