// The managers made by late-type name, and the registration of the session's
// running asynchronous request.

#include "CATMetaClass.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNEventPublisherObject.h"
#include "KDNContextUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNUpdatePdmData.h"
#include "KDNUserInterfaceUtil.h"
#include "SettingDefs.h"

// Each of the three Create methods instantiates a component by its late-type name, takes the
// wanted interface from it, configures it and writes the caller's handle only as its last step, so
// a call that fails leaves that handle as it was. CreateAsyncMgr also registers its request
// through SetAsyncPdmRequest, which stores it in KDNGlobVarsUtil and tells the event publisher
// when a request begins or ends. CreateUpdatePdmMgr can draw its contexts from a synchronise-part
// manager carried in the update data, and makes new ones where they are needed.
HRESULT KDNUserInterfaceUtil::CreateAsyncMgr(const CATUnicodeString& usAction, const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                             KDNIAsyncPdmRequest_var* pspIAsyncPdmRequest) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::CreateAsyncMgr");
  KDN_CHECK_ASSERT(pspIAsyncPdmRequest != NULL);
  // The context may be null: it is then traced as NULL_var and passed on to SetDestructingContext
  // as it is. The copy serves the trace alone.
  KDNIPdmUpdCtx_var spIPdmUpdCtxTraced(spIPdmUpdCtx);
  KDN_TRACE("action '", usAction, "', context ",
            !!spIPdmUpdCtxTraced ? spIPdmUpdCtxTraced->ToString() : CATUnicodeString("NULL_var"));
  // One request at a time: a second one would take the first one's place and
  // leave it running unregistered.
  KDN_CHECK_ASSERT(!AsyncPdmRequestIsRunning("KDNUserInterfaceUtil::CreateAsyncMgr", TRUE));
  CATBaseUnknown* pComponent = nullptr;
  KDN_CHECK_HR(::CATInstantiateComponent("KDNAsyncMgr", IID_CATBaseUnknown, reinterpret_cast<void**>(&pComponent)),
               "::CATInstantiateComponent");
  KDNIAsyncPdmRequest_var spIAsyncPdmRequest(pComponent);
  // The instantiation hands over one reference and the handle has taken its own, so this gives the
  // first one back; without it the component would never be destroyed. From here on only the
  // handle keeps the component alive.
  pComponent->Release();
  KDN_CHECK_VAR(spIAsyncPdmRequest);
  // The action is set before the registration: when this fails, nothing has been registered and no
  // begin callback has gone out.
  KDN_CHECK_HR(spIAsyncPdmRequest->SetAction(usAction), "spIAsyncPdmRequest->SetAction");
  spIAsyncPdmRequest->SetDestructingContext(spIPdmUpdCtx);
  SetAsyncPdmRequest(spIAsyncPdmRequest, "KDNUserInterfaceUtil::CreateAsyncMgr");
  *pspIAsyncPdmRequest = spIAsyncPdmRequest;
  return S_OK;
}

// The old and the new state reported by KDNGlobVarsUtil decide what the listeners hear. NOT_SET to
// SET is a begin and SET to NOT_SET is an end; a change from SET to SET, one request put in place
// of another, dispatches nothing.
void KDNUserInterfaceUtil::SetAsyncPdmRequest(const KDNIAsyncPdmRequest_var& spIAsyncPdmRequest,
                                              const CATUnicodeString& usCallerName) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::SetAsyncPdmRequest");
  KDNEventPublisherObject* pPublisher = GetEventPublisherObject();
  KDN_TRACE("publisher ", pPublisher ? "set" : "NULL");
  CATUnicodeString usOldState, usNewState;
  // The state changes before a callback goes out, so a listener that asks for the running request
  // finds the new state.
  KDNGlobVarsUtil::SetAsyncPdmRequest(spIAsyncPdmRequest, usCallerName, &usOldState, &usNewState);
  if (usOldState == "NOT_SET" && usNewState == "SET") {
    KDN_TRACE_LINE("Beginning asynchronous PDM request (", usCallerName, ")");
    if (pPublisher) pPublisher->DispatchAsyncPdmRequestBeginCallback();
  } else if (usOldState == "SET" && usNewState == "NOT_SET") {
    KDN_TRACE_LINE("Ending asynchronous PDM request (", usCallerName, ")");
    if (pPublisher) pPublisher->DispatchAsyncPdmRequestEndCallback();
  }
}

// Unlike CreateUpdatePdmMgr, this makes no context when one is null: both handles reach the
// manager just as the caller passed them.
HRESULT KDNUserInterfaceUtil::CreateSynchronizePartManager(KDNIPdmUpdCtx_var spIPdmUpdCtx,
                                                           KDNIPdmUpdCtx_var spIPdmUpdCtxOnDestructingContext,
                                                           KDNISynchronizePartManager_var* pspISynchronizePartManager,
                                                           const CATIProduct_var& spIProductOnRoot,
                                                           unsigned char bUnused, unsigned char bCreatePartAtUpdate,
                                                           unsigned char bDuplicateStructureContext) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::CreateSynchronizePartManager");
  KDN_CHECK_ASSERT(pspISynchronizePartManager != NULL);
  CATBaseUnknown* pComponent = nullptr;
  KDN_CHECK_HR(::CATInstantiateComponent("KDNSyncPartMgr", IID_CATBaseUnknown, reinterpret_cast<void**>(&pComponent)),
               "::CATInstantiateComponent");
  KDNISynchronizePartManager_var spISynchronizePartManager(pComponent);
  pComponent->Release();
  KDN_CHECK_VAR(spISynchronizePartManager);
  // The flag is reduced to plain TRUE or FALSE, so a value of 2 becomes TRUE. bUnused, in spite of
  // its name, is handed to Init, and unreduced.
  const CATBoolean bCreatePart = bCreatePartAtUpdate ? TRUE : FALSE;
  KDN_CHECK_HR(spISynchronizePartManager->Init(spIProductOnRoot, bUnused, bCreatePart),
               "spISynchronizePartManager->Init");
  spISynchronizePartManager->SetContext(spIPdmUpdCtx, TRUE);
  spISynchronizePartManager->SetDestructingContext(spIPdmUpdCtxOnDestructingContext);
  KDN_CHECK_HR(spISynchronizePartManager->SetContextInformation(bDuplicateStructureContext ? TRUE : FALSE),
               "spISynchronizePartManager->SetContextInformation");
  *pspISynchronizePartManager = spISynchronizePartManager;
  return S_OK;
}

// The context handles are passed by value: one that is found or made here goes to Init but does
// not come back to the caller.
HRESULT KDNUserInterfaceUtil::CreateUpdatePdmMgr(KDNIUpdatePdmMgr_var* pspIUpdatePdmMgr, void* pUpdatePdmData,
                                                 const CATIProduct_var& spIProductOnRoot,
                                                 unsigned char bUseUpdateParamsDialog,
                                                 unsigned char bStartUpdateImmediately, KDNIPdmUpdCtx_var spIPdmUpdCtx,
                                                 KDNIPdmUpdCtx_var spIPdmUpdCtxOnDestructingContext) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::CreateUpdatePdmMgr");
  KDN_CHECK_ASSERT(pspIUpdatePdmMgr != NULL);
  CATBaseUnknown* pComponent = nullptr;
  KDN_CHECK_HR(::CATInstantiateComponent("KDNUpdPdmMgr", IID_CATBaseUnknown, reinterpret_cast<void**>(&pComponent)),
               "::CATInstantiateComponent");
  KDNIUpdatePdmMgr_var spIUpdatePdmMgr(pComponent);
  pComponent->Release();
  KDN_CHECK_VAR(spIUpdatePdmMgr);
  // The cast checks nothing, so the pointer must be null or point to a KDNUpdatePdmData. With null
  // no context is borrowed, and Init receives the null.
  KDNUpdatePdmData* pData = static_cast<KDNUpdatePdmData*>(pUpdatePdmData);
  if (pData && !!pData->m_spISynchronizePartManager) {
    if (!spIPdmUpdCtx) {
      spIPdmUpdCtx = pData->m_spISynchronizePartManager->GetContext();
      KDN_TRACE("update context taken from the synchronise-part manager of KDNUpdatePdmData");
    }
    // The two contexts are filled independently. If the caller passes only an update context, that
    // one stays and just the destructing context is taken from the manager.
    if (!spIPdmUpdCtxOnDestructingContext) {
      spIPdmUpdCtxOnDestructingContext = pData->m_spISynchronizePartManager->GetDestructingContext();
      KDN_TRACE("destructing context taken from the synchronise-part manager of KDNUpdatePdmData");
    }
  }
  // This is also reached when the manager had no context to give, so Init is not called without an
  // update context.
  if (!spIPdmUpdCtx)
    KDN_CHECK_HR(KDNContextUtil::CreateContext("KDNUserInterfaceUtil::CreateUpdatePdmMgr", &spIPdmUpdCtx, FALSE),
                 "KDNContextUtil::CreateContext");
  // The setting is read as the run reads it ("True" counts as "true"): a run
  // whose check is on needs its destructing context, or it cannot start.
  if (!spIPdmUpdCtxOnDestructingContext && KDNSchemaUtil::PdmUpdateProcessCheckIsOn())
    KDN_CHECK_HR(KDNContextUtil::CreateContext("KDNUserInterfaceUtil::CreateUpdatePdmMgr-Destructing",
                                               &spIPdmUpdCtxOnDestructingContext, TRUE),
                 "KDNContextUtil::CreateContext");
  // The destructing context can still be null here, namely when none was passed or borrowed and
  // the process check is off.
  KDN_CHECK_HR(spIUpdatePdmMgr->Init(pData, spIPdmUpdCtx, spIPdmUpdCtxOnDestructingContext, spIProductOnRoot,
                                     bUseUpdateParamsDialog ? TRUE : FALSE, bStartUpdateImmediately ? TRUE : FALSE),
               "spIUpdatePdmMgr->Init");
  *pspIUpdatePdmMgr = spIUpdatePdmMgr;
  return S_OK;
}
