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
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNSyncUtil.h"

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

// Reports a link of a product with a tree node that failed (the error
// filed under iHR), as a warning in the information list; the linking's
// callers report each failed link once.
HRESULT ReportFailedLink(const CATIProduct_var& spIProduct, const KDNIRepNode_var& spIRepNode, HRESULT iHR);

}  // namespace KDNSyncUtilLocal

// One call of the driver: its arguments, and what it works out for its node.
struct KDNSyncUtil::TreesCall {
  KDNILoadCtx_var* pspILoadCtx = nullptr;
  CATHashTabKDNHashTableStringValue* pBomHt = nullptr;
  CATHashTabKDNHashTableStringValue* pNonBomHt = nullptr;
  CATIProduct_var* pspIProduct = nullptr;
  unsigned char* pbResetBrokenLinksCalled = nullptr;
  unsigned char bLinkThisNode = FALSE;
  unsigned char bAddChildren = FALSE;
  unsigned char bAddTemporary = FALSE;
  const CATUnicodeString* pusTempNamePrefix = nullptr;
  unsigned char bBomMode = FALSE;
  unsigned char bOnlyProcessDirectChildInstanceInformation = FALSE;
  KDNContextProcess eContextProcess = KDN_CONTEXT_PROCESS_DEFAULT;
  unsigned char bRefAlreadyProcessed = FALSE;
  // Worked out for the node.
  KDNIRepNode_var spIRepNode;  // the working rep node (the object's after a relation)
  unsigned char bIsCatiaFileNode = FALSE;
  unsigned char bUseBomStructure = FALSE;
  KDNIPsnNode_var spIPsnNode;  // the product's data, kept when the product is replaced
  CATUnicodeString usPsnNodeType;
};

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

// Forgets the fathers' documents whose broken links a load has refreshed
// already (KDNSyncUtil::RefreshBrokenLink); emptied with the processed
// references, that is whenever a load starts and at logout.
void KDNSyncForgetRefreshedDocuments();

#endif
