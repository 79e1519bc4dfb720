// The current schema: found through the schema manager on the first call that
// needs it and kept for the life of the process; and the named colours.

#include "CATErrorMacros.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaManager.h"
#include "KDNSchemaUtil.h"
#include "KDNSchemata.h"

KDNSchema* KDNSchemaUtil::s_pCurrentSchema = NULL;
unsigned char KDNSchemaUtil::s_bAttrMappingForReadOnlyNodesInitialized = 0;
unsigned char KDNSchemaUtil::s_bAttrMappingForReadOnlyNodes = 0;
CATUnicodeString KDNSchemaUtil::s_usSchemaReadErrorText;

namespace {

// The schemata for which s_usSchemaReadErrorText was kept.
const KDNSchemata* s_pSchemataOfReadError = NULL;

// The schemata of the global manager (reading the file when there are none
// yet); a thrown error is returned, with a new reference, in *ppError.
HRESULT GetSchemata(KDNSchemata** ppSchemata, CATError** ppError) {
  *ppSchemata = NULL;
  *ppError = NULL;
  CATTry {
    *ppSchemata = GlobalSchemaManager.GetSchemataPtr();
  }
  CATCatch(CATError, pError) {
    *ppError = pError;
  }
  CATEndTry;
  return *ppSchemata ? S_OK : E_FAIL;
}

}  // namespace

HRESULT KDNSchemaUtil::GetCurrentSchemaPtr(KDNSchema** ppSchema) {
  if (s_pCurrentSchema && ppSchema && !s_pSchemataOfReadError) {
    *ppSchema = s_pCurrentSchema;
    return S_OK;
  }
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetCurrentSchemaPtr");
  KDN_CHECK_ASSERT(ppSchema != NULL);

  KDNSchemata* pSchemata = NULL;
  CATError* pReadError = NULL;
  GetSchemata(&pSchemata, &pReadError);
  if (pReadError) {
    // Schemata kept without a schema will not be read again: their later
    // callers are told the same cause.
    if (GlobalSchemaManager.IsRead()) {
      s_usSchemaReadErrorText = pReadError->GetNLSMessage();
      s_pSchemataOfReadError = GlobalSchemaManager.GetSchemataPtr();
    }
    KDN_TRACE("reading the schema failed: ", pReadError->GetNLSMessage());
    KDN_RETURN_ERROR(pReadError);
  }
  KDN_CHECK_ASSERT(pSchemata != NULL);

  // A read that stopped after the schema had made itself current leaves the
  // part read where it is, but it serves no request: every caller is told
  // why, not only the first one.
  if (s_pSchemataOfReadError == pSchemata) {
    KDN_TRACE_LINE("KDNSchemaUtil::GetCurrentSchemaPtr -> the schema was read only in part");
    CATUnicodeString usCause = pSchemata->GetSchemaInitErrorString();
    if (usCause.GetLengthInChar() == 0) usCause = s_usSchemaReadErrorText;
    KDN_RETURN_ERROR(KDNMessageUtil::SchemaInitError(usCause));
  }

  HRESULT hr = pSchemata->GetSchemaPtr(&s_pCurrentSchema);
  KDN_CHECK_HR_TRACE(hr, "pSchemata->GetSchemaPtr");
  if (!s_pCurrentSchema) {
    KDN_TRACE_LINE("KDNSchemaUtil::GetCurrentSchemaPtr -> s_pCurrentSchema == NULL !");
    CATUnicodeString usCause = pSchemata->GetSchemaInitErrorString();
    if (usCause.GetLengthInChar() == 0 && s_pSchemataOfReadError == pSchemata) usCause = s_usSchemaReadErrorText;
    KDN_RETURN_ERROR(KDNMessageUtil::SchemaInitError(usCause));
  }
  *ppSchema = s_pCurrentSchema;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::SetSchemaPtr(KDNSchema* pSchema) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::SetSchemaPtr");
  KDNSchemata* pSchemata = NULL;
  CATError* pReadError = NULL;
  GetSchemata(&pSchemata, &pReadError);
  if (pReadError) {
    KDN_TRACE("no schemata: ", pReadError->GetNLSMessage());
    KDN_RETURN_ERROR(pReadError);
  }
  KDN_CHECK_ASSERT(pSchemata != NULL);
  HRESULT hr = pSchemata->SetSchemaPtr(pSchema);
  KDN_CHECK_HR(hr, "pSchemata->SetSchemaPtr");
  KDN_RETURN_OK;
}

namespace {
unsigned long s_ulForgottenSchemas = 0;
}  // namespace

unsigned long KDNSchemaUtil::GetForgottenSchemaCount() { return s_ulForgottenSchemas; }

void KDNSchemaUtil::ForgetCurrentSchema(const KDNSchema* pSchema) {
  if (pSchema) s_ulForgottenSchemas++;
  if (!pSchema || s_pCurrentSchema == pSchema) {
    s_pCurrentSchema = NULL;
    // What was worked out from the schema goes with it.
    s_bAttrMappingForReadOnlyNodesInitialized = 0;
    s_bAttrMappingForReadOnlyNodes = 0;
    ForgetPartClasses();
  }
  // The kept cause belonged to schemata that may be going; it is told only
  // for the schemata it came from. (No text is touched here: this runs also
  // when the library goes away, after the static texts.)
  s_pSchemataOfReadError = NULL;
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
