// The session event publisher.

#include "KDNEventPublisherObject.h"

#include "CATCallbackManager.h"
#include "CATCommandCreation.h"
#include "CATErrorMacros.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSessionStateNotif.h"

// Keeps one publisher object for the session and sends session-state events through its callback
// manager. The public methods each pick an event and hand it to Dispatch; those for login also set
// the global login flag first. Errors caught in Dispatch are shown there and not passed on, so a
// caller cannot tell whether the event went out.
CATImplementClass(KDNEventPublisherObject, Implementation, CATBaseUnknown, CATNull);

namespace {
KDNEventPublisherObject* s_pEventPublisherObject = nullptr;
}  // namespace

// Returns null until CreateEventPublisherObject has run; this accessor does not make the object
// itself.
KDNEventPublisherObject* GetEventPublisherObject() { return s_pEventPublisherObject; }

// Later calls return the object made by the first. The pointer comes without an added reference,
// so a caller that wants to keep it must call AddRef, as fctCreateKDNEventPublisherObject does.
KDNEventPublisherObject* KDNEventPublisherObject::CreateEventPublisherObject() {
  KDN_DEBUG_SCOPE("KDNEventPublisherObject::CreateEventPublisherObject");
  if (!s_pEventPublisherObject) s_pEventPublisherObject = new KDNEventPublisherObject();
  return s_pEventPublisherObject;
}

KDNEventPublisherObject::KDNEventPublisherObject() : CATCommand(nullptr, CATString()) {}

// Made by class name (the general add-in's first run, the host): the
// session's one publisher, with a reference for the caller, which keeps it.
CATCommand* fctCreateKDNEventPublisherObject(void*) {
  KDNEventPublisherObject* pPublisher = KDNEventPublisherObject::CreateEventPublisherObject();
  if (pPublisher) pPublisher->AddRef();
  return pPublisher;
}
CATImplementCommandCreation(KDNEventPublisherObject);

KDNEventPublisherObject::~KDNEventPublisherObject() {}

// iOperation only labels the trace, while iEvent is the name subscribers must have registered for.
// No notification object goes with the event.
void KDNEventPublisherObject::Dispatch(const char* iOperation, const char* iEvent) {
  CATTry {
    CATCallbackManager* pCBManager = ::GetDefaultCallbackManager(this);
    KDN_CHECK_ASSERT_THROW(pCBManager != NULL);
    KDN_TRACE_LINE(iOperation, " -> dispatching ", iEvent);
    pCBManager->DispatchCallbacks(iEvent, nullptr, this);
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    // The catching code owns the error and must release it, after the prompt has used it.
    if (pError) pError->Release();
  }
  CATEndTry;
}

void KDNEventPublisherObject::DispatchLoginOkCallback() {
  KDN_DEBUG_SCOPE("KDNEventPublisherObject::DispatchLoginOkCallback");
  // Set before the dispatch, so a subscriber that reads the flag while handling the event already
  // finds TRUE.
  KDNGlobVarsUtil::SetLoginOk(TRUE);
  // kdnDebugScope comes from the KDN_DEBUG_SCOPE line, which therefore cannot be dropped as mere
  // tracing.
  Dispatch(kdnDebugScope.GetContextCharPtr(), KDNSessionStateNotif::LoginOK());
}

void KDNEventPublisherObject::DispatchLoginFailedCallback() {
  KDN_DEBUG_SCOPE("KDNEventPublisherObject::DispatchLoginFailedCallback");
  KDNGlobVarsUtil::SetLoginOk(FALSE);
  Dispatch(kdnDebugScope.GetContextCharPtr(), KDNSessionStateNotif::LoginFailed());
}

// Leaves the same login flag as a failed login; only the event name tells subscribers which of the
// two happened.
void KDNEventPublisherObject::DispatchLoginExpiredCallback() {
  KDN_DEBUG_SCOPE("KDNEventPublisherObject::DispatchLoginExpiredCallback");
  KDNGlobVarsUtil::SetLoginOk(FALSE);
  Dispatch(kdnDebugScope.GetContextCharPtr(), KDNSessionStateNotif::LoginExpired());
}

// Changes no state and counts nothing: matching each begin with an end is up to the callers.
void KDNEventPublisherObject::DispatchAsyncPdmRequestBeginCallback() {
  KDN_DEBUG_SCOPE("KDNEventPublisherObject::DispatchAsyncPdmRequestBeginCallback");
  Dispatch(kdnDebugScope.GetContextCharPtr(), KDNSessionStateNotif::AsyncPdmRequestBegin());
}

void KDNEventPublisherObject::DispatchAsyncPdmRequestEndCallback() {
  KDN_DEBUG_SCOPE("KDNEventPublisherObject::DispatchAsyncPdmRequestEndCallback");
  Dispatch(kdnDebugScope.GetContextCharPtr(), KDNSessionStateNotif::AsyncPdmRequestEnd());
}

void KDNEventPublisherObject::DispatchAsyncPdmRequestOneSecondPassedCallback() {
  KDN_DEBUG_SCOPE("KDNEventPublisherObject::DispatchAsyncPdmRequestOneSecondPassedCallback");
  Dispatch(kdnDebugScope.GetContextCharPtr(), KDNSessionStateNotif::AsyncPdmRequestOneSecondPassed());
}

void KDNEventPublisherObject::DispatchScriptActionBeginCallback() {
  KDN_DEBUG_SCOPE("KDNEventPublisherObject::DispatchScriptActionBeginCallback");
  Dispatch(kdnDebugScope.GetContextCharPtr(), KDNSessionStateNotif::ScriptActionBegin());
}

void KDNEventPublisherObject::DispatchScriptActionEndCallback() {
  KDN_DEBUG_SCOPE("KDNEventPublisherObject::DispatchScriptActionEndCallback");
  Dispatch(kdnDebugScope.GetContextCharPtr(), KDNSessionStateNotif::ScriptActionEnd());
}
