#ifndef KDNEventPublisherObject_h
#define KDNEventPublisherObject_h
// The session event publisher: the one object of the process on which the
// session's state changes are published as named events (the names of
// KDNSessionStateNotif), dispatched synchronously to the callbacks set on it.
// The command headers subscribe to all eight.
//
// The three login dispatches set or clear the process-wide login flag
// (KDNGlobVarsUtil::SetLoginOk) before they dispatch, also when the dispatch
// then fails, so every subscriber sees the new state. An error thrown while
// dispatching (one escaping a subscriber among them) is caught by the
// dispatch and shown by the caught-error prompt (KDNCmd::PromptCaughtError);
// the caller learns nothing of it.
//
// The general workbench add-in makes the publisher on its first run
// (CreateEventPublisherObject) before it declares its command headers; it is
// never released. Everybody else reaches it through GetEventPublisherObject,
// which is null until then, and publishes only when it is there.

#include "CATCommand.h"

class KDNEventPublisherObject : public CATCommand {
  CATDeclareClass;

 public:
  KDNEventPublisherObject();
  ~KDNEventPublisherObject() override;

  void DispatchLoginOkCallback();
  void DispatchLoginFailedCallback();
  void DispatchLoginExpiredCallback();
  void DispatchAsyncPdmRequestBeginCallback();
  void DispatchAsyncPdmRequestEndCallback();
  void DispatchAsyncPdmRequestOneSecondPassedCallback();
  void DispatchScriptActionBeginCallback();
  void DispatchScriptActionEndCallback();

  // Makes the session's publisher on the first call and keeps it for the
  // process; later calls hand out the same one.
  static KDNEventPublisherObject* CreateEventPublisherObject();

 private:
  // Dispatches the event through this publisher's callback manager,
  // catching and prompting what is thrown.
  void Dispatch(const char* iOperation, const char* iEvent);
};

// The session's publisher; null while it has not been made.
KDNEventPublisherObject* GetEventPublisherObject();

#endif
