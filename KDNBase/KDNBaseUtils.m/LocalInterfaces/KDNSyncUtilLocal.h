#ifndef KDNSyncUtilLocal_h
#define KDNSyncUtilLocal_h
// Helpers shared by the sources of the tree synchronisation: the message of
// a failed result for trace lines, the identity of a component for sets of
// nodes, and the scopes that restore the synchronisation context and the
// write switch on every exit, returned or thrown.

#include "CATBaseUnknown.h"
#include "CATError.h"
#include "CATUnicodeString.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"

namespace KDNSyncUtilLocal {

// The catalogue message of the error filed under iHR ("" for a plain
// failure). The error stays filed.
inline CATUnicodeString ErrorMessage(HRESULT iHR) {
  CATError* pError = CATError::CATGetLastError(iHR);
  if (!pError) return CATUnicodeString();
  const CATUnicodeString usMessage = pError->GetNLSMessage();
  pError->Release();
  return usMessage;
}

// The principal object of the component the handle reaches (null for a null
// handle): two handles of one node give the same key.
inline const CATBaseUnknown* ComponentKey(const CATBaseUnknown_var& spNode) {
  return !spNode ? nullptr : spNode->GetImpl();
}

}  // namespace KDNSyncUtilLocal

// Pushes a synchronisation context for the lifetime of the scope and pops it
// on every exit; Result() is the push's result (nothing is popped when it
// failed):
//   KDNSyncContextScope Scope(usNEW_KDN_NODE);
//   KDN_CHECK_HR(Scope.Result(), "KDNGlobVarsUtil::PushSynchronizeContext");
class KDNSyncContextScope {
 public:
  explicit KDNSyncContextScope(const CATUnicodeString& usContext)
      : m_hr(KDNGlobVarsUtil::PushSynchronizeContext(usContext)) {}
  ~KDNSyncContextScope() {
    if (FAILED(m_hr)) return;
    CATUnicodeString usPopped;
    KDNErrorUtil::ForgetError(KDNGlobVarsUtil::PopSynchronizeContext(&usPopped));
  }
  HRESULT Result() const { return m_hr; }
  KDNSyncContextScope(const KDNSyncContextScope&) = delete;
  KDNSyncContextScope& operator=(const KDNSyncContextScope&) = delete;

 private:
  HRESULT m_hr;
};

// Sets the switch that lets product-node standard properties be written and
// puts back the value it had on every exit.
class KDNWritePsnNodeStdPropsScope {
 public:
  explicit KDNWritePsnNodeStdPropsScope(CATBoolean bWrite) {
    m_hr = KDNGlobVarsUtil::GetWritePsnNodeStdProps(&m_bOld);
    if (SUCCEEDED(m_hr)) m_hr = KDNGlobVarsUtil::SetWritePsnNodeStdProps(bWrite);
  }
  ~KDNWritePsnNodeStdPropsScope() {
    if (SUCCEEDED(m_hr)) KDNErrorUtil::ForgetError(KDNGlobVarsUtil::SetWritePsnNodeStdProps(m_bOld));
  }
  HRESULT Result() const { return m_hr; }
  KDNWritePsnNodeStdPropsScope(const KDNWritePsnNodeStdPropsScope&) = delete;
  KDNWritePsnNodeStdPropsScope& operator=(const KDNWritePsnNodeStdPropsScope&) = delete;

 private:
  HRESULT m_hr = S_OK;
  CATBoolean m_bOld = FALSE;
};

#endif
