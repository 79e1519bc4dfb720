// Display texts of the current schema.

#include "CATError.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaUtil.h"

CATUnicodeString KDNSchemaUtil::GetCurrentSchemaNlsString(const CATUnicodeString& usKey,
                                                          const unsigned char& bKeyAsFallback) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetCurrentSchemaNlsString");
  if (usKey.IsNull()) return CATUnicodeString();
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  if (FAILED(hr) || !pSchema) {
    if (FAILED(hr)) {
      CATError* pError = CATError::CATGetLastError(hr);
      if (pError) pError->Release();
    }
    KDN_TRACE("no current schema for the key '", usKey, "'");
    return CATUnicodeString();
  }
  const CATUnicodeString& usCatalog = pSchema->GetSchemaNlsCatalogName();
  if (!CATMsgCatalog::HasMessage(usCatalog, usKey)) return bKeyAsFallback ? usKey : CATUnicodeString();
  return CATMsgCatalog::BuildMessage(usCatalog, usKey);
}
