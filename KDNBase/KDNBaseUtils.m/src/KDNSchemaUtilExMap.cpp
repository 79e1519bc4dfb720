// The exchange folder and the external client programs.

#include "KDNSchemaUtil.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

HRESULT KDNSchemaUtil::GetSoapClientCallPath(CATUnicodeString* pusSoapClientCallPath) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetSoapClientCallPath");
  KDN_CHECK_ASSERT(pusSoapClientCallPath != NULL);
  const CurrentSchemaStandIn* pSchema = NULL;
  HRESULT hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  *pusSoapClientCallPath = pSchema->usSoapClientCallPath;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetExMapPath(CATUnicodeString* pusExMapPath, long long* pSizeThreshold) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetExMapPath");
  KDN_CHECK_ASSERT(pusExMapPath != NULL);
  const CurrentSchemaStandIn* pSchema = NULL;
  HRESULT hr = GetCurrentSchema(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  *pusExMapPath = pSchema->usExMapPath;
  if (pSizeThreshold) *pSizeThreshold = pSchema->ExMapSizeThreshold;
  KDN_RETURN_OK;
}
