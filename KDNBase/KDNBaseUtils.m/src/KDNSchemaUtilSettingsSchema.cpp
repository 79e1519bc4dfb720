// The attributes of the schema element and the switches of the current
// schema whose reading is more than a member read.

#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaUtil.h"

namespace {

// The actions whose server request may run asynchronously (the empty name
// stands for a request without an action).
const char* const kAsyncActions[] = {"", "UpdatePdmFileData", "upload", "PostProcUpdate", "CheckIn"};

// The current schema, or null (its failure traced and dropped).
KDNSchema* CurrentSchemaOrNull(const char* pcFor) {
  // Gives callers one null test in place of error handling. An error object is fetched only for a
  // failed result; a call that succeeds with a null schema is traced without a message.
  KDNSchema* pSchema = NULL;
  HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  if (SUCCEEDED(hr) && pSchema) return pSchema;
  CATError* pError = FAILED(hr) ? CATError::CATGetLastError(hr) : NULL;
  KDN_TRACE_LINE("KDNSchemaUtil::", pcFor, " -> GetCurrentSchemaPtr failed",
                 pError ? CATUnicodeString(": ") + pError->GetNLSMessage() : CATUnicodeString());
  // Released only after the trace line, which still reads the message from it.
  if (pError) pError->Release();
  return NULL;
}

}  // namespace

// Two conditions must both hold: the schema switches asynchronous requests on, and the action is
// in the table above. With the switch on, "CheckIn" gives 1 and "CheckOut" gives 0; with it off,
// or without a schema, each action gives 0.
unsigned char KDNSchemaUtil::AsyncPdmRequest(const CATUnicodeString& usActionName) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::AsyncPdmRequest");
  unsigned char bAsync = 0;
  KDNSchema* pSchema = CurrentSchemaOrNull("AsyncPdmRequest");
  if (pSchema && pSchema->AsyncPdmRequest())
    for (const char* pcAction : kAsyncActions)
      if (usActionName == pcAction) {
        bAsync = 1;
        break;
      }
  KDN_TRACE("action '", usActionName, "' -> ", bAsync ? "TRUE" : "FALSE");
  return bAsync;
}

// Reads the setting once and then answers from the static. The first answer is the one kept, and
// that includes the 0 for a setting that was not found.
unsigned char KDNSchemaUtil::AttributeMappingForReadOnlyNodes() {
  // Placed before the debug scope, so repeated calls cost only a flag test.
  if (s_bAttrMappingForReadOnlyNodesInitialized) return s_bAttrMappingForReadOnlyNodes;
  KDN_DEBUG_SCOPE("KDNSchemaUtil::AttributeMappingForReadOnlyNodes");
  CATUnicodeString usValue;
  s_bAttrMappingForReadOnlyNodes = SettingExists("AttributeMappingForReadOnlyNodes", &usValue, 1) && usValue == "true";
  s_bAttrMappingForReadOnlyNodesInitialized = 1;
  return s_bAttrMappingForReadOnlyNodes;
}

// The schema holds this switch as text. Only exactly "true" gives 1; any other text, like a
// missing schema, gives 0.
unsigned char KDNSchemaUtil::SetReadOnlyFlagIsSet() {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::SetReadOnlyFlagIsSet");
  KDNSchema* pSchema = CurrentSchemaOrNull("SetReadOnlyFlagIsSet");
  if (!pSchema) return 0;
  return pSchema->SetReadOnlyFlagIsSet() == "true";
}

// The output is written only once the schema is at hand, so on failure the caller's string is
// unchanged. The getters below that return an HRESULT work the same way.
HRESULT KDNSchemaUtil::GetCurrentSchemaCatalogName(CATUnicodeString* pusCatalogName) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetCurrentSchemaCatalogName");
  KDN_CHECK_ASSERT(pusCatalogName != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  *pusCatalogName = pSchema->GetSchemaNlsCatalogName();
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetSystem(CATUnicodeString* pusSystem) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetSystem");
  KDN_CHECK_ASSERT(pusSystem != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  *pusSystem = pSchema->GetSystem();
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetCustomization(CATUnicodeString* pusCustomization) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetCustomization");
  KDN_CHECK_ASSERT(pusCustomization != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  *pusCustomization = pSchema->GetCustomization();
  KDN_RETURN_OK;
}

// Passes the schema's text on as it is, without turning it into a flag as SetReadOnlyFlagIsSet
// does; reading its meaning is left to the caller.
HRESULT KDNSchemaUtil::GetUseBomPartStructure(CATUnicodeString* pusUseBomPartStructure) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetUseBomPartStructure");
  KDN_CHECK_ASSERT(pusUseBomPartStructure != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  *pusUseBomPartStructure = pSchema->GetUseBomPartStructure();
  KDN_RETURN_OK;
}

HRESULT KDNSchemaUtil::GetSystemDisplayName(CATUnicodeString* pusSystemDisplayName) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetSystemDisplayName");
  KDN_CHECK_ASSERT(pusSystemDisplayName != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  *pusSystemDisplayName = pSchema->GetSystemDisplayName();
  KDN_RETURN_OK;
}

// Both pointers and the schema are checked before either output is written, so a failed check
// leaves both strings as they were. The lengths are handed over as text, and a caller that needs
// numbers must convert them.
HRESULT KDNSchemaUtil::GetSystemVisibleAndAllowedLength(CATUnicodeString* pusVisibleLength,
                                                        CATUnicodeString* pusAllowedLength) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetSystemVisibleAndAllowedLength");
  KDN_CHECK_ASSERT(pusVisibleLength != NULL);
  KDN_CHECK_ASSERT(pusAllowedLength != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  *pusVisibleLength = pSchema->GetSystemVisibleLength();
  *pusAllowedLength = pSchema->GetSystemAllowedLength();
  KDN_RETURN_OK;
}

// Has no HRESULT to report a failure with: a missing schema is traced and gives an empty string,
// which the caller has to be ready for.
CATUnicodeString KDNSchemaUtil::GetDynDlgServerMethod() {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetDynDlgServerMethod");
  KDNSchema* pSchema = CurrentSchemaOrNull("GetDynDlgServerMethod");
  if (!pSchema) return CATUnicodeString();
  return pSchema->GetDynDlgServerMethod();
}
