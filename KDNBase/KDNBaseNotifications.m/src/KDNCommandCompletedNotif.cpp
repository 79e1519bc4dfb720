#include "KDNCommandCompletedNotif.h"

#include "KDNNotifClassMacros.h"

KDNImplementNotificationClass(KDNCommandCompletedNotif, CATBaseUnknown);

KDNCommandCompletedNotif::KDNCommandCompletedNotif() : CATNotification(0) {}

KDNCommandCompletedNotif::~KDNCommandCompletedNotif() = default;

const char* KDNCommandCompletedNotif::GetNotificationName() { return "KDNCommandCompletedNotif::GetNotificationName"; }
