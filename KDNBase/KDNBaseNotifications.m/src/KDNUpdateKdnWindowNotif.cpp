#include "KDNUpdateKdnWindowNotif.h"

#include "KDNDebugUtil.h"
#include "KDNNotifClassMacros.h"

KDNImplementNotificationClass(KDNUpdateKdnWindowNotif, CATBaseUnknown);

KDNUpdateKdnWindowNotif::KDNUpdateKdnWindowNotif() : CATNotification(0), m_bRecreateRootNodes(0) {
  KDN_DEBUG_SCOPE("KDNUpdateKdnWindowNotif::KDNUpdateKdnWindowNotif");
}

KDNUpdateKdnWindowNotif::~KDNUpdateKdnWindowNotif() {
  KDN_DEBUG_SCOPE("KDNUpdateKdnWindowNotif::~KDNUpdateKdnWindowNotif");
}

void KDNUpdateKdnWindowNotif::SetRecreateRootNodes(unsigned char iRecreateRootNodes) {
  m_bRecreateRootNodes = iRecreateRootNodes;
}

unsigned char KDNUpdateKdnWindowNotif::RecreateRootNodes() { return m_bRecreateRootNodes; }

const char* KDNUpdateKdnWindowNotif::GetNotificationName() {
  KDN_DEBUG_SCOPE("KDNUpdateKdnWindowNotif::GetNotificationName");
  return "KDNUpdateKdnWindowNotif";
}
