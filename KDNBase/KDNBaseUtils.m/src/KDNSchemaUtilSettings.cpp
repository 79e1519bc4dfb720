// The named settings of the current schema: the groups "settings",
// "options", "messages" and "methods" of the schema element, and the
// settings whose text holds a list or a table.

#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNMessageUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The separators of the table forms of a setting.
const char* const kEntrySeparator = ";";
const char* const kKeySeparator = ":";
const char* const kPairSeparator = ",";
const char* const kNameValueSeparator = "=";
// Separates the entries of a plain list setting, as in "a|b|c"; the table forms do not use it.
const char* const kListSeparator = "|";

// The text split at the literal separator, empty pieces kept.
HRESULT SplitText(const CATUnicodeString& usText, const char* pcSeparator, CATListValCATUnicodeString* pPieces) {
  return KDNStringUtil::ConvertStringToList(usText, pcSeparator, pPieces);
}

// The setting's text into the table (emptied first) by the string
// conversions: "name1:value1;name2:value2", or
// "key1:name1=value1,name2=value2;key2:name3=value3". Names and keys must not
// be empty; what was converted before a faulty entry stays in the table.
HRESULT ConvertSettingToHt(const CATUnicodeString& usText, CATHashTabKDNHashTableStringValue* pHt) {
  return KDNStringUtil::ConvertStringToHt(usText, kEntrySeparator, kKeySeparator, pHt, 1);
}

// The type of the table selects the conversion, and with it the text format. That is what lets
// ReadTableSetting serve both forms with a single body.
HRESULT ConvertSettingToHt(const CATUnicodeString& usText, CATHashTabKDNHashTableNvSetValue* pHt) {
  return KDNStringUtil::ConvertStringToHt(usText, kEntrySeparator, kKeySeparator, kPairSeparator,
                                          kNameValueSeparator, pHt, 1);
}

// Overloaded by table type for the same reason, as the two print functions take different
// arguments.
void TraceTable(const CATHashTabKDNHashTableStringValue& Ht) { KDNTraceUtil::PrintHashTable(Ht, 0, 1, "", 0); }
void TraceTable(const CATHashTabKDNHashTableNvSetValue& Ht) { KDNTraceUtil::PrintHashTable(Ht, ""); }

// Both table forms: the setting's text, when there is one, converted into
// the caller's table.
template <class Table>
HRESULT ReadTableSetting(const CATUnicodeString& usSettingName, unsigned char* pbSettingExists,
                         Table* pSettingValueHt) {
  // There are three outcomes. A missing setting gives S_OK, flag 0 and an untouched table; a
  // readable one gives S_OK, flag 1 and the converted entries; a malformed one gives an error with
  // flag 1. The flag is set before the conversion, so a caller can tell a bad setting from an
  // absent one.
  KDN_DEBUG_SCOPE("KDNSchemaUtil::TryGetHtValueSetting");
  KDN_CHECK_ASSERT(usSettingName != "");
  KDN_CHECK_ASSERT(pbSettingExists != NULL);
  KDN_CHECK_ASSERT(pSettingValueHt != NULL);

  *pbSettingExists = 0;
  CATUnicodeString usSettingValue;
  // A setting that is present with an empty text is treated as absent, so the conversion always
  // has some text to work on.
  if (!KDNSchemaUtil::SettingExists(usSettingName, &usSettingValue, 1) || usSettingValue.GetLengthInChar() == 0) {
    KDN_TRACE("setting '", usSettingName, "' does not exist");
    KDN_RETURN_OK;
  }
  *pbSettingExists = 1;
  HRESULT hr = ConvertSettingToHt(usSettingValue, pSettingValueHt);
  if (FAILED(hr)) {
    // The conversion's own error is dropped, because the error returned below names the setting
    // and its text instead.
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNSchemaUtil::TryGetHtValueSetting -> setting '", usSettingName, "' has the invalid value '",
                   usSettingValue, "' !");
    KDN_RETURN_ERROR(KDNMessageUtil::InvalidSettingValue(usSettingName, usSettingValue, KDN_MESSAGE_TYPE_ERROR));
  }
  // Checked once here so that the table is not walked when tracing is off.
  if (KDNDebugUtil::IsTraceOn()) {
    KDN_TRACE("setting '", usSettingName, "':");
    TraceTable(*pSettingValueHt);
  }
  KDN_RETURN_OK;
}

// The current schema, or null (its failure traced and dropped).
KDNSchema* CurrentSchemaOrNull(const char* pcFor, const CATUnicodeString& usName) {
  // A failed lookup must not leave its error behind, since callers carry on with a default. With
  // tracing on, the error is fetched for its message and then released; with tracing off,
  // ForgetError drops it. Success with a null schema also gives NULL, without fetching an error.
  KDNSchema* pSchema = NULL;
  HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  if (SUCCEEDED(hr) && pSchema) return pSchema;
  if (KDNDebugUtil::IsTraceOn()) {
    CATError* pError = FAILED(hr) ? CATError::CATGetLastError(hr) : NULL;
    KDNDebugUtil::WriteLine("KDNSchemaUtil::", pcFor, " -> no current schema for '", usName, "'",
                            pError ? CATUnicodeString(": ") + pError->GetNLSMessage() : CATUnicodeString());
    if (pError) pError->Release();
  } else {
    KDNErrorUtil::ForgetError(hr);
  }
  return NULL;
}

}  // namespace

// Returns 0 both when there is no current schema and when the schema does not find the name, so a
// caller cannot tell the two apart. An empty text that the schema does find still counts as
// existing.
unsigned char KDNSchemaUtil::SettingExists(const CATUnicodeString& usSettingName, CATUnicodeString* pusSettingValue,
                                           const unsigned char& bTraceMissingSetting) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::SettingExists");
  KDNSchema* pSchema = CurrentSchemaOrNull("SettingExists", usSettingName);
  if (!pSchema) return 0;
  // Read into a local first, so the caller's string keeps its value when the setting is not found.
  CATUnicodeString usSettingValue;
  if (FAILED(pSchema->FindSettingValue(usSettingName, &usSettingValue, bTraceMissingSetting))) return 0;
  if (pusSettingValue) *pusSettingValue = usSettingValue;
  return 1;
}

bool KDNSchemaUtil::PdmUpdateProcessCheckIsOn(const unsigned char& bTraceMissingSetting) {
  CATUnicodeString usValue;
  return SettingExists("PdmUpdateProcessCheck", &usValue, bTraceMissingSetting) && usValue.Compare("true") != 0;
}

// The list form: a setting "a|b" gives the entries a and b. It returns 1 only when at least one
// entry came out. The list is not touched when the setting is missing, so the return value has to
// be checked before the list is used.
unsigned char KDNSchemaUtil::SettingExists(const CATUnicodeString& usSettingName,
                                           CATListValCATUnicodeString* pusSettingValues,
                                           const unsigned char& bTraceMissingSetting) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::SettingExists");
  if (!pusSettingValues) {
    KDN_TRACE("no list given for the setting '", usSettingName, "'");
    return 0;
  }
  CATUnicodeString usSettingValue;
  if (!SettingExists(usSettingName, &usSettingValue, bTraceMissingSetting)) return 0;
  HRESULT hr = SplitText(usSettingValue, kListSeparator, pusSettingValues);
  if (FAILED(hr) || pusSettingValues->Size() == 0) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("setting '", usSettingName, "' gives no list: '", usSettingValue, "'");
    return 0;
  }
  return 1;
}

// For two-level settings such as "key1:a=1,b=2;key2:c=3", where each key leads to a set of name
// and value pairs.
HRESULT KDNSchemaUtil::TryGetHtValueSetting(const CATUnicodeString& usSettingName, unsigned char* pbSettingExists,
                                            CATHashTabKDNHashTableNvSetValue* pSettingValueHt) {
  return ReadTableSetting(usSettingName, pbSettingExists, pSettingValueHt);
}

// For flat settings such as "a:1;b:2", with one text for each name.
HRESULT KDNSchemaUtil::TryGetHtValueSetting(const CATUnicodeString& usSettingName, unsigned char* pbSettingExists,
                                            CATHashTabKDNHashTableStringValue* pSettingValueHt) {
  return ReadTableSetting(usSettingName, pbSettingExists, pSettingValueHt);
}

HRESULT KDNSchemaUtil::GetMessageType(const CATUnicodeString& usMsgName, CATUnicodeString* pusMsgType) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetMessageType");
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetCurrentSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetCurrentSchemaPtr");
  hr = pSchema->GetMessageType(usMsgName, pusMsgType);
  if (FAILED(hr)) {
    // A message the schema does not list fails without an error: the caller
    // keeps its type.
    CATError* pError = CATError::CATGetLastError(hr);
    if (!pError) KDN_RETURN_OK;
    // The error was fetched only to learn whether there is one. hr still holds the failure, so the
    // check below returns it to the caller.
    pError->Release();
  }
  KDN_CHECK_HR(hr, "pSchema->GetMessageType");
  KDN_RETURN_OK;
}

// Without a current schema the answer is to execute normally, so a method is not held back by a
// schema that could not be loaded.
KDNMethodAction KDNSchemaUtil::GetActionForMethod(const CATUnicodeString& usMethodName) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetActionForMethod");
  KDNSchema* pSchema = CurrentSchemaOrNull("GetActionForMethod", usMethodName);
  if (!pSchema) return KDN_METHOD_ACTION_EXECUTE_NORMALLY;
  return pSchema->GetActionForMethod(usMethodName);
}

// Goes through GetActionForMethod, so a missing schema means no additional logs.
unsigned char KDNSchemaUtil::AdditionalLogsForMethod(const CATUnicodeString& usMethodName) {
  return GetActionForMethod(usMethodName) == KDN_METHOD_ACTION_ADDITIONAL_LOGS;
}

// Unlike SettingExists, the answer without a schema is 1.
unsigned char KDNSchemaUtil::GetShowOptionInfo(const CATUnicodeString& usOptionName) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetShowOptionInfo");
  KDNSchema* pSchema = CurrentSchemaOrNull("GetShowOptionInfo", usOptionName);
  if (!pSchema) return 1;
  return pSchema->GetShowOptionInfo(usOptionName);
}
