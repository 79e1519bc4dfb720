#include "KDNNotificationAny.h"

#include "KDNNotifClassMacros.h"

KDNImplementNotificationClass(KDNNotificationAny, CATBaseUnknown);

KDNNotificationAny::KDNNotificationAny() : CATNotification(0) {}

KDNNotificationAny::~KDNNotificationAny() = default;

const char* KDNNotificationAny::CtxMenuSelected() { return "KDNNotificationAny::CtxMenuSelected"; }
