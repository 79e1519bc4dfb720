// The managers made by late-type name, and the registration of the session's
// running asynchronous request.

#include "CATMetaClass.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNEventPublisherObject.h"
#include "KDNGlobVarsUtil.h"
#include "KDNUserInterfaceUtil.h"

HRESULT KDNUserInterfaceUtil::CreateAsyncMgr(const CATUnicodeString& usAction, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                             KDNIAsyncPdmRequest_var* pspIAsyncPdmRequest) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::CreateAsyncMgr");
  KDN_CHECK_ASSERT(pspIAsyncPdmRequest != NULL);
  KDN_TRACE("action '", usAction, "', context ", !!spIPdmUpdCtx ? "set" : "NULL_var");
  // One request at a time: a second one would take the first one's place and
  // leave it running unregistered.
  KDN_CHECK_ASSERT(!AsyncPdmRequestIsRunning("KDNUserInterfaceUtil::CreateAsyncMgr", TRUE));
  CATBaseUnknown* pComponent = nullptr;
  KDN_CHECK_HR(::CATInstantiateComponent("KDNAsyncMgr", IID_CATBaseUnknown, reinterpret_cast<void**>(&pComponent)),
               "::CATInstantiateComponent");
  KDNIAsyncPdmRequest_var spIAsyncPdmRequest(pComponent);
  pComponent->Release();
  KDN_CHECK_VAR(spIAsyncPdmRequest);
  KDN_CHECK_HR(spIAsyncPdmRequest->SetAction(usAction), "spIAsyncPdmRequest->SetAction");
  spIAsyncPdmRequest->SetDestructingContext(spIPdmUpdCtx);
  SetAsyncPdmRequest(spIAsyncPdmRequest, "KDNUserInterfaceUtil::CreateAsyncMgr");
  *pspIAsyncPdmRequest = spIAsyncPdmRequest;
  return S_OK;
}

void KDNUserInterfaceUtil::SetAsyncPdmRequest(const KDNIAsyncPdmRequest_var& spIAsyncPdmRequest,
                                              const CATUnicodeString& usCallerName) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::SetAsyncPdmRequest");
  CATUnicodeString usOldState, usNewState;
  KDNGlobVarsUtil::SetAsyncPdmRequest(spIAsyncPdmRequest, usCallerName, &usOldState, &usNewState);
  if (usOldState == usNewState) return;
  KDNEventPublisherObject* pPublisher = GetEventPublisherObject();
  if (!pPublisher) return;
  if (!!spIAsyncPdmRequest)
    pPublisher->DispatchAsyncPdmRequestBeginCallback();
  else
    pPublisher->DispatchAsyncPdmRequestEndCallback();
}
