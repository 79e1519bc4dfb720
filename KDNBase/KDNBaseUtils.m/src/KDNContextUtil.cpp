// Creation of operation contexts by late-type name.

#include "KDNContextUtil.h"

#include "CATMetaClass.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

int KDNContextUtil::m_Index = 0;

namespace {

// TRUE when the schema asks for the context traces also in profiler runs
// ("true" in any letter case).
CATBoolean ContextUtilLogInPerfLog() {
  CATUnicodeString usValue;
  return (KDNSchemaUtil::SettingExists("LogPdmUpdFileInfoInPerfLog", &usValue, 1) && usValue.Compare("true") > 0)
             ? TRUE
             : FALSE;
}

// The trace gate of the creation lines: the normal one, or with the
// performance-log flag that of the performance log (tracing at any level,
// or the profiler).
bool ContextUtilTraceOn(CATBoolean bLogInPerfLog) {
  if (bLogInPerfLog) return KDNDebugUtil::GetDebugStatus() || KDNDebugUtil::GetDebugTraceLevel() == -1;
  return KDNDebugUtil::IsTraceOn() != 0;
}

// A new "KDNContext" component into *pspHandle (queried for the handle's
// interface); the instantiation's own reference is released.
template <class Handle>
HRESULT ContextUtilInstantiate(Handle* pspHandle) {
  CATBaseUnknown* pBaseUnknownOnContext = NULL;
  const HRESULT hr = ::CATInstantiateComponent("KDNContext", IID_CATBaseUnknown, (void**)&pBaseUnknownOnContext);
  if (FAILED(hr)) return hr;
  *pspHandle = pBaseUnknownOnContext;
  if (pBaseUnknownOnContext) pBaseUnknownOnContext->Release();
  return S_OK;
}

}  // namespace

HRESULT KDNContextUtil::CreateContext(const CATUnicodeString& usInfo, KDNILoadCtx_var* pspILoadCtx) {
  KDN_DEBUG_SCOPE("KDNContextUtil::CreateContext");
  KDN_CHECK_ASSERT(pspILoadCtx != NULL);
  KDN_CHECK_ASSERT(*pspILoadCtx == NULL_var);
  HRESULT hr = ContextUtilInstantiate(pspILoadCtx);
  KDN_CHECK_HR(hr, "::CATInstantiateComponent");
  KDN_CHECK_VAR(*pspILoadCtx);
  ++m_Index;
  // The information text only names the context in traces: a failure to
  // set it does not hinder the action.
  hr = (*pspILoadCtx)->SetInfo(usInfo, m_Index);
  KDNErrorUtil::ForgetError(hr);
  const CATBoolean bLogInPerfLog = ContextUtilLogInPerfLog();
  if (ContextUtilTraceOn(bLogInPerfLog))
    KDNDebugUtil::WriteLine(kdnDebugScope.GetContextCharPtr(), ":", kdnDebugScope.GetLineNumber(), " -> info:'", usInfo,
                            "', index:", m_Index);
  KDNGlobVarsUtil::SetIsInLoadProcess(TRUE, bLogInPerfLog);
  KDN_RETURN_OK;
}

HRESULT KDNContextUtil::CreateContext(const CATUnicodeString& usInfo, KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
                                      CATBoolean bDestructorCheck) {
  KDN_DEBUG_SCOPE("KDNContextUtil::CreateContext");
  KDN_CHECK_ASSERT(pspIPdmUpdCtx != NULL);
  KDN_CHECK_ASSERT(*pspIPdmUpdCtx == NULL_var);
  HRESULT hr = ContextUtilInstantiate(pspIPdmUpdCtx);
  KDN_CHECK_HR(hr, "::CATInstantiateComponent");
  KDN_CHECK_VAR(*pspIPdmUpdCtx);
  ++m_Index;
  // The information text only names the context in traces: a failure to
  // set it does not hinder the action.
  hr = (*pspIPdmUpdCtx)->SetInfo(usInfo, m_Index);
  KDNErrorUtil::ForgetError(hr);
  if (bDestructorCheck) (*pspIPdmUpdCtx)->SetDestructorCheckActivation(TRUE);
  const CATBoolean bLogInPerfLog = ContextUtilLogInPerfLog();
  if (ContextUtilTraceOn(bLogInPerfLog))
    KDNDebugUtil::WriteLine(kdnDebugScope.GetContextCharPtr(), ":", kdnDebugScope.GetLineNumber(), " -> info:'", usInfo,
                            "', index:", m_Index, ", destructor check:", KDNTraceUtil::GetBooleanString(bDestructorCheck));
  KDNGlobVarsUtil::BeginPdmUpdateProcess(bLogInPerfLog);
  KDN_RETURN_OK;
}

void KDNContextUtil::LogElapsedTimeSinceCreation(const KDNILoadCtx_var& spILoadCtx,
                                                 const CATUnicodeString& usContextInfo) {
  KDN_DEBUG_SCOPE("KDNContextUtil::LogElapsedTimeSinceCreation");
  if (spILoadCtx != NULL_var)
    spILoadCtx->LogElapsedTimeSinceCreation(usContextInfo);
  else
    KDN_TRACE("usContextInfo:'", usContextInfo, "' -> spILoadCtx == NULL_var");
}

void KDNContextUtil::LogElapsedTimeSinceCreation(const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                                 const CATUnicodeString& usContextInfo) {
  KDN_DEBUG_SCOPE("KDNContextUtil::LogElapsedTimeSinceCreation");
  if (spIPdmUpdCtx != NULL_var)
    spIPdmUpdCtx->LogElapsedTimeSinceCreation(usContextInfo);
  else
    KDN_TRACE("usContextInfo:'", usContextInfo, "' -> spIPdmUpdCtx == NULL_var");
}
