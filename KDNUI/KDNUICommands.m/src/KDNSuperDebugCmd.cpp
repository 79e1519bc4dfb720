// The trace switch.

#include "KDNSuperDebugCmd.h"

#include <cstdint>
#include <new>

#include "CATCommandCreation.h"
#include "KDNDebugUtil.h"

// The argument is the number itself, not a pointer to one.
CATCommand* fctCreateKDNSuperDebugCmd(void* pArgument) {
  return new (std::nothrow) KDNSuperDebugCmd(reinterpret_cast<intptr_t>(pArgument) == 1);
}
CATImplementCommandCreation(KDNSuperDebugCmd);

KDNSuperDebugCmd::KDNSuperDebugCmd(bool bSwitchOn) : CATCommand(nullptr, "KDNSuperDebugCmd"), m_bSwitchOn(bSwitchOn) {
  RequestStatusChange(CATCommandMsgRequestSharedMode);
}

KDNSuperDebugCmd::~KDNSuperDebugCmd() = default;

CATStatusChangeRC KDNSuperDebugCmd::Activate(CATCommand*, CATNotification*) {
  KDNDebugUtil::SetSuperDebugMode("", m_bSwitchOn ? 1 : 0);
  RequestDelayedDestruction();
  return CATStatusChangeRCCompleted;
}

CATStatusChangeRC KDNSuperDebugCmd::Desactivate(CATCommand*, CATNotification*) { return CATStatusChangeRCCompleted; }

CATStatusChangeRC KDNSuperDebugCmd::Cancel(CATCommand*, CATNotification*) {
  RequestDelayedDestruction();
  return CATStatusChangeRCCompleted;
}
