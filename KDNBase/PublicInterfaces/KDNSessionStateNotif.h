#ifndef KDNSessionStateNotif_h
#define KDNSessionStateNotif_h
// Names of the session events, dispatched without data on the callback
// manager of the session event publisher; command headers subscribe to them
// to follow the session state. No object of the class is made.

#include "CATNotification.h"

class KDNSessionStateNotif : public CATNotification {
  CATDeclareClass;

 public:
  KDNSessionStateNotif();
  ~KDNSessionStateNotif() override;

  // The login to the PDM server succeeded.
  static const char* LoginOK();
  // A login failed.
  static const char* LoginFailed();
  // The PDM session expired.
  static const char* LoginExpired();
  // An asynchronous PDM request started.
  static const char* AsyncPdmRequestBegin();
  // The asynchronous PDM request ended.
  static const char* AsyncPdmRequestEnd();
  // One more second passed while the asynchronous request runs.
  static const char* AsyncPdmRequestOneSecondPassed();
  // An action of the automation interface started.
  static const char* ScriptActionBegin();
  // The action of the automation interface ended.
  static const char* ScriptActionEnd();
};

#endif
