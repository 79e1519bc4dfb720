#include "KDNSessionStateNotif.h"

#include "KDNNotifClassMacros.h"

KDNImplementNotificationClass(KDNSessionStateNotif, CATBaseUnknown);

KDNSessionStateNotif::KDNSessionStateNotif() : CATNotification(0) {}

KDNSessionStateNotif::~KDNSessionStateNotif() = default;

const char* KDNSessionStateNotif::LoginOK() { return "KDNSessionStateNotif::LoginOK"; }

const char* KDNSessionStateNotif::LoginFailed() { return "KDNSessionStateNotif::LoginFailed"; }

const char* KDNSessionStateNotif::LoginExpired() { return "KDNSessionStateNotif::LoginExpired"; }

const char* KDNSessionStateNotif::AsyncPdmRequestBegin() { return "KDNSessionStateNotif::AsyncPdmRequestBegin"; }

const char* KDNSessionStateNotif::AsyncPdmRequestEnd() { return "KDNSessionStateNotif::AsyncPdmRequestEnd"; }

const char* KDNSessionStateNotif::AsyncPdmRequestOneSecondPassed() {
  return "KDNSessionStateNotif::AsyncPdmRequestOneSecondPassed";
}

const char* KDNSessionStateNotif::ScriptActionBegin() { return "KDNSessionStateNotif::ScriptActionBegin"; }

const char* KDNSessionStateNotif::ScriptActionEnd() { return "KDNSessionStateNotif::ScriptActionEnd"; }
