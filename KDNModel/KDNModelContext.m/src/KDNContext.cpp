// The late type "KDNContext" and its factory.

#include "KDNContext.h"

#include <new>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"

// Implements the KDNContext class and the code extension that creates it for CATICreateInstance.
// Constructing a context also clears the script info attributes in the global state, so it affects
// more than the new object.
CATImplementClass(KDNContext, Implementation, CATBaseUnknown, CATNull);
CATImplementClass(KDNECreateInstanceOnContext, CodeExtension, CATBaseUnknown, KDNContext);
CATImplementBOA(CATICreateInstance, KDNECreateInstanceOnContext);

KDNContext::KDNContext() {
  KDN_DEBUG_SCOPE("KDNContext::KDNContext");
  KDN_TRACE("constructor -> clearing global context info attributes:");
  // A constructor has no result to return, so a failed clearing is traced and the object is still
  // built.
  const HRESULT hr = KDNGlobVarsUtil::ClearScriptInfoAttrs();
  KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::ClearScriptInfoAttrs");
}

KDNContext::~KDNContext() { KDN_TRACE_LINE("KDNContext::~KDNContext -> destructor"); }

KDNECreateInstanceOnContext::KDNECreateInstanceOnContext() {}

KDNECreateInstanceOnContext::~KDNECreateInstanceOnContext() {}

// The output is written only on success, as a CATBaseUnknown pointer.
HRESULT KDNECreateInstanceOnContext::CreateInstance(void** oppv) {
  if (!oppv) return E_POINTER;
  KDNContext* pContext = new (std::nothrow) KDNContext();
  if (!pContext) return E_OUTOFMEMORY;
  *oppv = static_cast<CATBaseUnknown*>(pContext);
  return S_OK;
}
