// Display texts of the current schema, from its own message catalogue.

#include "CATError.h"
#include "CATMsgCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchemaUtil.h"

CATUnicodeString KDNSchemaUtil::GetCurrentSchemaNlsString(const CATUnicodeString& usKey,
                                                          const unsigned char& bKeyAsFallback) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetCurrentSchemaNlsString");
  if (usKey.GetLengthInChar() == 0) {
    KDN_TRACE("empty key");
    return CATUnicodeString();
  }
  CATUnicodeString usCatalogName;
  HRESULT hr = GetCurrentSchemaCatalogName(&usCatalogName);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no schema catalogue for the key '", usKey, "'");
    return CATUnicodeString();
  }
  CATUnicodeString usText = CATMsgCatalog::BuildMessage(usCatalogName, usKey, NULL, 0, CATUnicodeString());
  if (usText.GetLengthInChar() > 0) return usText;
  KDN_TRACE("no text for the key '", usKey, "' in the catalogue '", usCatalogName, "'");
  return bKeyAsFallback ? usKey : CATUnicodeString();
}
