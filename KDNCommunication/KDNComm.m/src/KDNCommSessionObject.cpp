// The session object, or none in batch mode (see KDNCommSessionObject.h).

#include "KDNCommSessionObject.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"

HRESULT KDNCommGetSessionObject(KDNIGlobal_var* pspIGlobal) {
  KDN_DEBUG_SCOPE("KDNCommGetSessionObject");
  KDN_CHECK_ASSERT(pspIGlobal != NULL);
  *pspIGlobal = NULL_var;
  if (KDNGlobVarsUtil::GetUseBatchMode()) {
    KDN_TRACE("batch mode: no session object");
    KDN_RETURN_OK;
  }
  KDNIGlobal_var spIGlobal;
  const HRESULT hr = KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalInterface");
  KDN_CHECK_VAR(spIGlobal);
  *pspIGlobal = spIGlobal;
  KDN_RETURN_OK;
}
