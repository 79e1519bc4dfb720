// Process-wide state: the running asynchronous PDM request and the session's
// PDM node container.

#include "CATApplicationFrame.h"
#include "CATMetaClass.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobVarsUtilState.h"

namespace {

const char* StateText(const KDNIAsyncPdmRequest_var& iRequest) { return !!iRequest ? "SET" : "NOT_SET"; }

}  // namespace

// ---- request state ----

KDNIAsyncPdmRequest_var KDNGlobVarsUtil::GetAsyncPdmRequest(const CATUnicodeString& usContext) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetAsyncPdmRequest");
  const KDNIAsyncPdmRequest_var& spIAsyncPdmRequest = KDNGlobVars().s_spIAsyncPdmRequest;
  if (!usContext.IsNull()) KDN_TRACE("'", StateText(spIAsyncPdmRequest), "' (", usContext, ")");
  return spIAsyncPdmRequest;
}

CATBoolean KDNGlobVarsUtil::AsyncPdmRequestIsRunning(const CATUnicodeString& usContext, const CATBoolean& bTrace) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::AsyncPdmRequestIsRunning");
  KDNIAsyncPdmRequest_var spIAsyncPdmRequest = GetAsyncPdmRequest(bTrace ? usContext : CATUnicodeString());
  return !!spIAsyncPdmRequest ? TRUE : FALSE;
}

void KDNGlobVarsUtil::SetAsyncPdmRequest(const KDNIAsyncPdmRequest_var& spIAsyncPdmRequest,
                                         const CATUnicodeString& usContext, CATUnicodeString* pusOldState,
                                         CATUnicodeString* pusNewState) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetAsyncPdmRequest");
  KDNIAsyncPdmRequest_var& spIRegistered = KDNGlobVars().s_spIAsyncPdmRequest;
  const char* pOldState = StateText(spIRegistered);
  const char* pNewState = StateText(spIAsyncPdmRequest);
  KDN_TRACE("'", pOldState, "' -> '", pNewState, "' (", usContext, ")");
  spIRegistered = spIAsyncPdmRequest;
  if (pusOldState) *pusOldState = pOldState;
  if (pusNewState) *pusNewState = pNewState;
}

HRESULT KDNGlobVarsUtil::CreateAsyncPdmRequestDialog() {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::CreateAsyncPdmRequestDialog");
  KDNIGlobal_var spIGlobal;
  KDN_CHECK_HR(GetGlobalInterface(&spIGlobal), "GetGlobalInterface");
  KDN_CHECK_HR(spIGlobal->CreateAsyncPdmRequestDialog(), "spIGlobal->CreateAsyncPdmRequestDialog");
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::DeleteAsyncPdmRequestDialog() {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::DeleteAsyncPdmRequestDialog");
  KDNIGlobal_var spIGlobal;
  KDN_CHECK_HR(GetGlobalInterface(&spIGlobal), "GetGlobalInterface");
  KDN_CHECK_HR(spIGlobal->DeleteAsyncPdmRequestDialog(), "spIGlobal->DeleteAsyncPdmRequestDialog");
  KDN_RETURN_OK;
}

// ---- the session's PDM node container ----

HRESULT KDNGlobVarsUtil::GetGlobalPdmNodeContainer(KDNIPdmNodeCont_var* pspIPdmNodeCont) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_ASSERT(pspIPdmNodeCont != NULL);
  KDNGlobVarsState& state = KDNGlobVars();

  // A process without the session object (batch mode, or no application
  // frame at all) keeps a container of its own, made on first use. Batch
  // mode switched on inside a session with its application frame (a program
  // handing over its login data) keeps the session's container: the PDM
  // graph the session loaded stays the one its products are linked to.
  const bool bOwnContainer =
      !CATApplicationFrame::GetFrame() && (state.s_bUseBatchMode || !state.spFrameStandIn);
  if (!bOwnContainer) {
    KDNIGlobal_var spIGlobal;
    KDN_CHECK_HR(GetGlobalInterface(&spIGlobal), "GetGlobalInterface");
    KDNIPdmNodeCont_var spIPdmNodeCont;
    KDN_CHECK_HR(spIGlobal->GetGlobalPdmNodeContainer(&spIPdmNodeCont), "spIGlobal->GetGlobalPdmNodeContainer");
    KDN_CHECK_VAR(spIPdmNodeCont);
    *pspIPdmNodeCont = spIPdmNodeCont;
    KDN_RETURN_OK;
  }

  if (!state.s_spIPdmNodeContForBatch) {
    // The component first, then its container interface; the reference of
    // the creation goes either way. Without the interface the handle stays
    // null, and the next call tries again.
    CATBaseUnknown* pBaseUnknownOnPdmNodeCont = nullptr;
    HRESULT hr = ::CATInstantiateComponent("KDNPdmNodeCont", IID_CATBaseUnknown,
                                           reinterpret_cast<void**>(&pBaseUnknownOnPdmNodeCont));
    KDN_CHECK_HR(hr, "::CATInstantiateComponent");
    KDN_CHECK_ASSERT(pBaseUnknownOnPdmNodeCont != NULL);
    KDNIPdmNodeCont_var spIPdmNodeCont(pBaseUnknownOnPdmNodeCont);
    pBaseUnknownOnPdmNodeCont->Release();
    KDN_CHECK_VAR(spIPdmNodeCont);
    state.s_spIPdmNodeContForBatch = spIPdmNodeCont;
  }
  *pspIPdmNodeCont = state.s_spIPdmNodeContForBatch;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::RefreshPdmNode(KDNIPdmNode_var* pspIPdmNode) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::RefreshPdmNode");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(GetGlobalPdmNodeContainer(&spIPdmNodeCont), "GetGlobalPdmNodeContainer");
  KDN_CHECK_HR(spIPdmNodeCont->RefreshPdmNode(pspIPdmNode), "spIPdmNodeCont->RefreshPdmNode");
  KDN_RETURN_OK;
}
