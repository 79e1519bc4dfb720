// The new-window command.

#include "KDNNewWindowCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"

KDNNewWindowCmd::KDNNewWindowCmd() : KDNCmd("KDNNewWindowCmd", FALSE, TRUE, FALSE, TRUE) {
  // Exclusive mode makes this the active command of CATIA, so a command that was running gives way
  // to it.
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNNewWindowCmd::~KDNNewWindowCmd() {}

// The header gives no argument.
CATCommand* fctCreateKDNNewWindowCmd(void*) {
  return new (std::nothrow) KDNNewWindowCmd();
}
CATImplementCommandCreation(KDNNewWindowCmd);

HRESULT KDNNewWindowCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNNewWindowCmd::Execute");
  KDN_CHECK_HR(KDNDocUtil::CreateNewKdnDocument(nullptr, nullptr, nullptr), "KDNDocUtil::CreateNewKdnDocument");
  // The command runs once: it asks for its own end as soon as the document exists. The destruction
  // is delayed, so the object stays valid until this method has returned.
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
