// Process-wide state: the script information attributes and the update
// parameters, two name-to-text tables.

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobVarsUtilState.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNTraceUtil.h"

// ---- script information attributes ----

HRESULT KDNGlobVarsUtil::SetScriptInfoAttr(const CATUnicodeString& usName, const CATUnicodeString& usValue) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetScriptInfoAttr");
  // An empty name is refused before the table is touched.
  KDN_CHECK_ASSERT(!usName.IsNull());
  unsigned char bKeyExisted = 0;
  CATUnicodeString usOldValue;
  // bKeyExisted and usOldValue are asked for only to let the trace show what was replaced; they do
  // not affect the result.
  HRESULT hr = KDNHtUtil::SetValue(usName, usValue, &KDNGlobVars().s_ScriptInfoStringHt, 1, &bKeyExisted,
                                   &usOldValue);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  if (bKeyExisted)
    KDN_TRACE("'", usName, "' -> '", usValue, "', previous value '", usOldValue, "'");
  else
    KDN_TRACE("'", usName, "' -> '", usValue, "'");
  KDN_RETURN_OK;
}

// A name that is not set is no failure: the caller gets success and an empty text, and cannot tell
// this from an attribute set to an empty text. GetUpdateParameter fails in that case instead.
HRESULT KDNGlobVarsUtil::GetScriptInfoAttr(const CATUnicodeString& usName, CATUnicodeString* pusValue) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetScriptInfoAttr");
  KDN_CHECK_ASSERT(!usName.IsNull());
  KDN_CHECK_ASSERT(pusValue != NULL);
  CATUnicodeString usValue;
  if (SUCCEEDED(KDNHtUtil::GetValue(KDNGlobVars().s_ScriptInfoStringHt, usName, &usValue))) {
    *pusValue = usValue;
    KDN_TRACE("'", usName, "' -> '", usValue, "'");
  } else {
    *pusValue = "";
    KDN_TRACE("name '", usName, "' is not set !");
  }
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetScriptInfoAttrsString(CATUnicodeString* pusScriptInfoAttrs) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetScriptInfoAttrsString");
  // The output is written only at the very end, so a failure on the way leaves the caller's text
  // unchanged.
  KDN_CHECK_ASSERT(pusScriptInfoAttrs != NULL);
  // "name=value" pairs joined by "|" in the table's order. A name with "="
  // or "|", or a value with "|" (the lists an update leaves, joined by "|"),
  // cannot be told apart in the text and would come back split wrongly: that
  // entry is left out, the others go. The carried entries are gathered, in
  // the table's order, into a table of the same size and rendered as one text.
  CATHashTabKDNHashTableStringValue CarriedHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                              1000);
  HRESULT hr = S_OK;
  // Names the step that last set hr, so that the single check after the clean-up reports the right
  // call.
  const char* pcCall = "KDNHtUtil::SetValue";
  // The cursor of the walk: Next moves it on and returns null at the end, so it starts at 0 and
  // must not be changed inside the loop.
  int iPosition = 0;
  while (const KDNHashTableStringValue* pValue = KDNGlobVars().s_ScriptInfoStringHt.Next(iPosition)) {
    const CATUnicodeString& usName = pValue->GetKey();
    const CATUnicodeString& usValue = pValue->GetValue();
    // A match at position 0 counts too, hence >= 0. With A = "1", B = "x|y" and C = "3", only A
    // and C are carried. A value may hold "=": "a" with "b=c" becomes "a=b=c", which still splits
    // correctly at the first "=".
    if (usName.SearchSubString("=") >= 0 || usName.SearchSubString("|") >= 0 || usValue.SearchSubString("|") >= 0) {
      KDN_TRACE("'", usName, "' left out: '=' or '|' in its name or '|' in its value");
      continue;
    }
    hr = KDNHtUtil::SetValue(usName, usValue, &CarriedHt, 1);
    // Leaves the loop and not the method, so that the clean-up below still runs.
    if (FAILED(hr)) break;
  }
  CATUnicodeString usText;
  if (SUCCEEDED(hr)) {
    pcCall = "KDNHtUtil::HtToString";
    hr = KDNHtUtil::HtToString(CarriedHt, &usText);
  }
  // Must come before the check, which can leave the method. Its own result is ignored, so hr still
  // tells how the gathering and rendering went.
  KDNHashTableUtil::RemoveAll(&CarriedHt, 1);
  KDN_CHECK_HR(hr, pcCall);
  *pusScriptInfoAttrs = usText;
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::ClearScriptInfoAttrs() {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::ClearScriptInfoAttrs");
  // A reference to the table in the state, so the removal below empties that table and not a copy.
  CATHashTabKDNHashTableStringValue& Ht = KDNGlobVars().s_ScriptInfoStringHt;
  KDN_TRACE("cleaning hashtable with content");
  // Printed before the removal, since the contents are gone afterwards.
  KDNTraceUtil::PrintHashTable(Ht, 1, 1, "", 0);
  HRESULT hr = KDNHashTableUtil::RemoveAll(&Ht, 1);
  // A failed removal is only traced; the caller still gets success.
  KDN_CHECK_HR_TRACE(hr, "KDNHashTableUtil::RemoveAll");
  KDN_RETURN_OK;
}

// ---- update parameters ----

HRESULT KDNGlobVarsUtil::SetUpdateParameter(const CATUnicodeString& usName, const CATUnicodeString& usValue,
                                            const CATUnicodeString& usDebugContext) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetUpdateParameter");
  KDN_CHECK_ASSERT(!usName.IsNull());
  KDN_TRACE_LINE("KDNGlobVarsUtil::SetUpdateParameter -> '", usName, "' / '", usValue, "' (debug context:'",
                 usDebugContext, "'");
  KDNHashTableStringValue* pValue = new KDNHashTableStringValue(usName, usValue);
  // On success the table keeps the new entry, so it is deleted here only when the insertion fails.
  HRESULT hr = KDNHashTableUtil::Insert(pValue, &KDNGlobVars().s_UpdateParameterStringHashTable, 1, 0);
  if (FAILED(hr)) {
    // A refused value stays with the caller.
    delete pValue;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::GetUpdateParameter(const CATUnicodeString& usName, CATUnicodeString* pusValue,
                                            const CATBoolean& bTrace) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetUpdateParameter");
  KDN_CHECK_ASSERT(!usName.IsNull());
  KDN_CHECK_ASSERT(pusValue != NULL);
  // Will point to the entry held by the table, so it is only read here and not deleted.
  KDNHashTableValue* pValue = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usName, &KDNGlobVars().s_UpdateParameterStringHashTable, &pValue, 0)) ||
      !pValue) {
    *pusValue = "";
    // bTrace governs only this line about a missing name; a value that is found is traced
    // regardless.
    if (bTrace) KDN_TRACE_LINE("KDNGlobVarsUtil::GetUpdateParameter -> usAttrName [", usName, "] is not set !");
    KDN_RETURN_FAIL;
  }
  KDN_CHECK_HR(pValue->ValueToString(pusValue), "pValue->ValueToString");
  KDN_TRACE_LINE("KDNGlobVarsUtil::GetUpdateParameter -> '", usName, "' / '", *pusValue, "'");
  KDN_RETURN_OK;
}

HRESULT KDNGlobVarsUtil::RemoveUpdateParameter(const CATUnicodeString& usName) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::RemoveUpdateParameter");
  KDN_CHECK_ASSERT(!usName.IsNull());
  KDN_TRACE_LINE("KDNGlobVarsUtil::RemoveUpdateParameter -> '", usName, "'");
  // A failure reaches the caller, unlike in ClearScriptInfoAttrs, which only traces it.
  KDN_CHECK_HR(KDNHashTableUtil::Remove(usName, &KDNGlobVars().s_UpdateParameterStringHashTable, 1, 1),
               "KDNHashTableUtil::Remove");
  KDN_RETURN_OK;
}

// Tells a parameter that is missing from one set to an empty text, without the failure that
// GetUpdateParameter reports. An empty name simply gives FALSE and is not treated as a broken
// precondition.
CATBoolean KDNGlobVarsUtil::UpdateParameterIsSet(const CATUnicodeString& usName) {
  if (usName.IsNull()) return FALSE;
  KDNHashTableValue* pValue = nullptr;
  return SUCCEEDED(KDNHashTableUtil::Find(usName, &KDNGlobVars().s_UpdateParameterStringHashTable, &pValue, 0)) &&
                 pValue
             ? TRUE
             : FALSE;
}
