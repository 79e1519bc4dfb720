// The register command: it only ends.

#include "KDNRegisterCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

// The header's argument is not read.
CATCommand* fctCreateKDNRegisterCmd(void*) {
  KDNRegisterCmd* pCmd = new (std::nothrow) KDNRegisterCmd();
  if (pCmd) pCmd->RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  return pCmd;
}
CATImplementCommandCreation(KDNRegisterCmd);

KDNRegisterCmd::KDNRegisterCmd() : KDNCmd("KDNRegisterCmd", FALSE, TRUE, FALSE, TRUE) {}

KDNRegisterCmd::~KDNRegisterCmd() {}

HRESULT KDNRegisterCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNRegisterCmd::Execute");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
