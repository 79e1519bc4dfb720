// Typed access to the schema: the current schema of the schema file, which the
// schema reader makes current while it reads, and the named colours.

#include "CATErrorMacros.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaManager.h"
#include "KDNSchemaUtil.h"
#include "KDNSchemata.h"

KDNSchema* KDNSchemaUtil::s_pCurrentKdnSchema = NULL;

namespace {

// The schemata of the global manager (reading the file when there are none
// yet); a thrown error is returned.
HRESULT GetSchemata(KDNSchemata** ppSchemata) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetSchemata");
  *ppSchemata = NULL;
  CATTry {
    *ppSchemata = GlobalSchemaManager.GetSchemataPtr();
  }
  CATCatch(CATError, pError) {
    KDN_RETURN_ERROR(pError);
  }
  CATEndTry;
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNSchemaUtil::GetCurrentSchemaPtr(KDNSchema** ppSchema) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetCurrentSchemaPtr");
  KDN_CHECK_ASSERT(ppSchema != NULL);
  if (s_pCurrentKdnSchema) {
    *ppSchema = s_pCurrentKdnSchema;
    KDN_RETURN_OK;
  }
  KDNSchemata* pSchemata = NULL;
  HRESULT hr = GetSchemata(&pSchemata);
  if (FAILED(hr)) return hr;
  KDN_CHECK_ASSERT(pSchemata != NULL);

  hr = pSchemata->GetSchemaPtr(&s_pCurrentKdnSchema);
  KDN_CHECK_HR_TRACE(hr, "pSchemata->GetSchemaPtr");
  if (!s_pCurrentKdnSchema) {
    KDN_TRACE_LINE("KDNSchemaUtil::GetCurrentSchemaPtr -> s_pStandInSchema == NULL !");
    KDN_RETURN_ERROR(KDNMessageUtil::SchemaInitError(pSchemata->GetSchemaInitErrorString()));
  }
  *ppSchema = s_pCurrentKdnSchema;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::SetSchemaPtr(KDNSchema* pSchema) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::SetSchemaPtr");
  KDNSchemata* pSchemata = NULL;
  HRESULT hr = GetSchemata(&pSchemata);
  if (FAILED(hr)) {
    CATError* pError = CATError::CATGetLastError(hr);
    if (pError) pError->Release();
    pSchemata = NULL;
  }
  KDN_CHECK_ASSERT(pSchemata != NULL);
  hr = pSchemata->SetSchemaPtr(pSchema);
  KDN_CHECK_HR(hr, "pSchemata->SetSchemaPtr");
  KDN_RETURN_OK;
}

void KDNSchemaUtil::ForgetCurrentSchema(const KDNSchema* pSchema) {
  if (!pSchema || s_pCurrentKdnSchema == pSchema) s_pCurrentKdnSchema = NULL;
  // Only when the schemata exist: forgetting never starts a read.
  if (pSchema && GlobalSchemaManager.IsRead()) GlobalSchemaManager.GetSchemataPtr()->ForgetSchema(pSchema);
}

HRESULT KDNSchemaUtil::StringToColor(const CATUnicodeString& usColor, unsigned int* pColor) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::StringToColor");
  KDN_CHECK_ASSERT(usColor != "");
  KDN_CHECK_ASSERT(pColor != NULL);
  static const struct {
    const char* pcName;
    unsigned int Index;
  } Colors[] = {{"truecolor", 255},    {"background", 254}, {"foreground", 253},   {"lowlight", 252},
                {"highlight", 251},    {"prehighlight", 250}, {"black", 249},      {"white", 248},
                {"red", 247},          {"green", 246},      {"blue", 245},         {"yellow", 244},
                {"magenta", 243},      {"cyan", 242},       {"handlecolor", 241},  {"updateneeded", 240},
                {"edgehighlight", 239}};
  for (const auto& Color : Colors)
    if (usColor == Color.pcName) {
      *pColor = Color.Index;
      KDN_RETURN_OK;
    }
  KDN_TRACE_LINE("KDNSchemaUtil::StringToColor -> ", "color string '", usColor, "' is not supported");
  KDN_RETURN_ERROR(KDNMessageUtil::ColorStringNotSupportedError(usColor));
}
