// The asynchronous query a script starts: "command KDNHostAsyncQueryCmd
// [1]" asks the PDM server, without waiting, for the objects of every class
// (with the argument 1: for their count), as the query dialog's
// asynchronous query does, through the session's asynchronous request
// manager (the late type "KDNAsyncMgr" of the user-interface library).
//
// The command plays the caller's part that the host cannot reach through a
// library it links: it makes the manager by name with the action "Query",
// registers it as the session's running request and publishes
// AsyncPdmRequestBegin on the session event publisher, as the manager
// factory does; once the request runs it opens the request window
// (KDNGlobVarsUtil::CreateAsyncPdmRequestDialog), whose Cancel cancels the
// request. The request's end closes the window when the schema switches
// asynchronous requests on; otherwise the window stays until it is closed. The manager then polls, publishes the one-second events,
// processes the answer (the query dialog shows it) and ends the request
// with AsyncPdmRequestEnd; a request that cannot start, whose program ends
// without an answer or is killed, that is cancelled or outlasts
// KDN_SYSTEMCALL_TIMEOUT ends with its message.
//
// The query does not ask the schema whether asynchronous requests are
// switched on: the schema never enables them for "Query". While a request
// is registered the command starts nothing.

#include "KDNHostAsync.h"

#include "CATCallbackManager.h"
#include "CATCommand.h"
#include "CATCommandCreation.h"
#include "CATError.h"
#include "CATMetaClass.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNEventPublisherObject.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIAsyncPdmRequest.h"
#include "KDNSessionStateNotif.h"

namespace {

// Publishes the event on the session event publisher (none: nothing).
void PublishSessionEvent(const char* iEvent) {
  CATCommand* pPublisher = GetEventPublisherObject();
  if (!pPublisher) return;
  if (CATCallbackManager* pManager = ::GetDefaultCallbackManager(pPublisher))
    pManager->DispatchCallbacks(iEvent, nullptr, pPublisher);
}

class KDNHostAsyncQueryCmd : public CATCommand {
 public:
  explicit KDNHostAsyncQueryCmd(bool bCount) : CATCommand(nullptr, "KDNHostAsyncQueryCmd"), m_bCount(bCount) {
    RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  }

  CATStatusChangeRC Activate(CATCommand*, CATNotification*) override {
    KDN_DEBUG_SCOPE("KDNHostAsyncQueryCmd::Activate");
    Start();
    RequestDelayedDestruction();
    return CATStatusChangeRCCompleted;
  }
  CATStatusChangeRC Cancel(CATCommand*, CATNotification*) override {
    RequestDelayedDestruction();
    return CATStatusChangeRCCompleted;
  }

 private:
  void Start() {
    if (KDNGlobVarsUtil::AsyncPdmRequestIsRunning("KDNHostAsyncQueryCmd", TRUE)) {
      KDN_TRACE_LINE("KDNHostAsyncQueryCmd -> a request is registered: no query is started");
      return;
    }
    CATBaseUnknown* pComponent = nullptr;
    if (FAILED(::CATInstantiateComponent("KDNAsyncMgr", IID_CATBaseUnknown, reinterpret_cast<void**>(&pComponent))) ||
        !pComponent) {
      CATError::CATCleanLastError();
      KDN_TRACE_LINE("KDNHostAsyncQueryCmd -> no asynchronous request manager can be made");
      return;
    }
    KDNIAsyncPdmRequest_var spRequest(pComponent);
    pComponent->Release();
    if (!spRequest) return;
    spRequest->SetAction("Query");
    spRequest->CheckForSchemaSetting(FALSE);
    CATUnicodeString usOldState, usNewState;
    KDNGlobVarsUtil::SetAsyncPdmRequest(spRequest, "KDNHostAsyncQueryCmd", &usOldState, &usNewState);
    if (usOldState != usNewState) PublishSessionEvent(KDNSessionStateNotif::AsyncPdmRequestBegin());
    KDNDialogObjContainer Query;
    Query.SetClass("*");
    // A start that fails has ended the request with its message.
    const HRESULT hr = spRequest->QueryAsync(Query, m_bCount ? TRUE : FALSE, CATUnicodeString());
    if (FAILED(hr)) CATError::CATCleanLastError();
    // The request runs: its window, as the query dialog opens it.
    if (SUCCEEDED(hr) && KDNGlobVarsUtil::AsyncPdmRequestIsRunning("KDNHostAsyncQueryCmd", FALSE) &&
        FAILED(KDNGlobVarsUtil::CreateAsyncPdmRequestDialog())) {
      CATError::CATCleanLastError();
      KDN_TRACE_LINE("KDNHostAsyncQueryCmd -> the request window cannot be made");
    }
  }

  bool m_bCount;
};

CATCommand* fctCreateKDNHostAsyncQueryCmd(void* iArgument) {
  return new KDNHostAsyncQueryCmd(iArgument && *static_cast<int*>(iArgument) == 1);
}

}  // namespace

void KDNHostRegisterAsyncCommands() {
  CATRegisterCommandCreation("KDNHostAsyncQueryCmd", &fctCreateKDNHostAsyncQueryCmd);
}
