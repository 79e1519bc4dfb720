// Data sources of the schema.

#include "KDNSchemaDataSource.h"

#include <new>

#include "CATListOfCATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNEnvVarUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaDataSourceValue.h"
#include "KDNSchemaElementUtil.h"
#include "KDNSchemaXmlUtil.h"

namespace {

const char* const kSingleValue = "SingleValue";
const char* const kPdmSessionAttrSingleValue = "PdmSessionAttrSingleValue";
const char* const kPdmSessionAttrValueList = "PdmSessionAttrValueList";

bool IsPdmSessionType(const CATUnicodeString& usType) {
  return usType == kPdmSessionAttrSingleValue || usType == kPdmSessionAttrValueList;
}

// A new value record carrying only its name.
KDNSchemaDataSourceValue* NewNamedValue(const CATUnicodeString& usName) {
  KDNSchemaDataSourceValue* pValue = new KDNSchemaDataSourceValue();
  pValue->SetName(usName);
  return pValue;
}

}  // namespace

// The pointer must start as NULL because InitFromElement calls Empty, which deletes it, before
// anything is assigned. The object owns its values in three places: the current list, the single
// value from the environment variable, and the retired list.
KDNSchemaDataSource::KDNSchemaDataSource() : m_pSingleValueFromEnvVar(NULL) {}

KDNSchemaDataSource::~KDNSchemaDataSource() {
  Empty();
  // Empty does not touch the retired values, so they survive a new InitFromElement and are freed
  // only here, together with the object.
  KDNSchemaElementUtil::DeleteAll(m_RetiredValues);
}

KDNSchemaElementBase* KDNSchemaDataSource::CreateObject() { return new (std::nothrow) KDNSchemaDataSource(); }

// Pointers handed out by GetValuePtr from the current list or the environment value are dangling
// after this call. EmptyValuesList is the gentler way to drop the list.
void KDNSchemaDataSource::FreeValues() {
  delete m_pSingleValueFromEnvVar;
  // Reset at once, since Empty can run again, at the latest in the destructor, and would otherwise
  // delete the same record twice.
  m_pSingleValueFromEnvVar = NULL;
  KDNSchemaElementUtil::DeleteAll(m_ListOfValues);
}

void KDNSchemaDataSource::Empty() {
  m_usName = "";
  m_usType = "";
  m_usAdditionalValues = "";
  m_usEnvVarForValue = "";
  FreeValues();
}

// For the two session types only the four attributes are read and the list stays empty, which is
// the signal for GetValuesCount and GetValuePtr to load it later. Other types take their values
// from the "value" children.
HRESULT KDNSchemaDataSource::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNSchemaDataSource::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  HRESULT hr = spIDOMElement->GetAttribute("name", m_usName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute name");
  hr = spIDOMElement->GetAttribute("type", m_usType);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute type");
  hr = spIDOMElement->GetAttribute("additionalValues", m_usAdditionalValues);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute additionalValues");
  hr = spIDOMElement->GetAttribute("envVar", m_usEnvVarForValue);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute envVar");

  // Values of the PDM session are read when they are first asked for.
  if (IsPdmSessionType(m_usType)) KDN_RETURN_OK;

  hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "value", &m_ListOfValues, NULL,
                                               &KDNSchemaDataSourceValue::CreateObject, 0);
  KDN_CHECK_HR(hr, "ParseRecurringElement value");

  if (m_usType == kSingleValue && !m_usEnvVarForValue.IsNull()) {
    CATUnicodeString usEnvValue;
    hr = KDNEnvVarUtil::GetOptionalEnvVarValue(m_usEnvVarForValue, &usEnvValue);
    // An unset, empty or unreadable variable leaves the pointer NULL, and GetValuePtr then falls
    // back to the values from the XML. If the XML holds "B" and the variable holds "A",
    // GetValuePtr hands out the record named "A".
    if (SUCCEEDED(hr) && !usEnvValue.IsNull()) {
      m_pSingleValueFromEnvVar = NewNamedValue(usEnvValue);
      KDN_TRACE_LINE("KDNSchemaDataSource::InitFromEnvVarOrPdmSessionAttr -> '", m_usName, "' value from env var:'",
                     usEnvValue, "'");
    }
  }
  KDN_RETURN_OK;
}

// Not a plain getter: the first call for a session type may query the PDM session and fill the
// list. A session list with no entries leaves the size at 0, so the next call queries again.
int KDNSchemaDataSource::GetValuesCount() {
  KDN_DEBUG_SCOPE("KDNSchemaDataSource::GetValuesCount");
  if (m_ListOfValues.Size() > 0) return m_ListOfValues.Size();
  if (IsPdmSessionType(m_usType)) {
    HRESULT hr = InitFromPdmSessionAttribute();
    if (FAILED(hr)) {
      // The error is fetched only for its message and released here; the caller sees a count of 0
      // and cannot tell a failure from an empty list.
      CATError* pError = CATError::CATGetLastError(hr);
      KDN_TRACE_LINE("Error: KDNSchemaDataSource::GetValuesCount -> InitFromPdmSessionAttribute !<",
                     pError ? pError->GetNLSMessage() : CATUnicodeString(), ">");
      if (pError) pError->Release();
      return 0;
    }
  }
  return m_ListOfValues.Size();
}

// The returned record stays owned by this object. Index is 1-based and, like the count, may
// trigger the loading of session values.
HRESULT KDNSchemaDataSource::GetValuePtr(int Index, KDNSchemaDataSourceValue** ppValue) {
  KDN_DEBUG_SCOPE("KDNSchemaDataSource::GetValuePtr");
  KDN_CHECK_ASSERT(ppValue != NULL);
  *ppValue = NULL;
  if (m_usType == kSingleValue) {
    KDN_TRACE_LINE("KDNSchemaDataSource::GetValuePtr -> 'SingleValue' -> Index:", Index, " env var:'",
                   m_usEnvVarForValue, "' value from env var:", m_pSingleValueFromEnvVar ? "set" : "not set");
    // The environment value wins over the list and is returned before Index is looked at, so every
    // index gives the same record.
    if (m_pSingleValueFromEnvVar) {
      *ppValue = m_pSingleValueFromEnvVar;
      KDN_RETURN_OK;
    }
  }
  // Types other than the two session types also get here when their list is empty;
  // InitFromPdmSessionAttribute rejects them, which turns the request into a failure.
  if (m_ListOfValues.Size() == 0) {
    HRESULT hr = InitFromPdmSessionAttribute();
    if (FAILED(hr)) {
      KDN_TRACE_LINE("KDNSchemaDataSource::GetValuePtr -> InitFromPdmSessionAttribute !");
      KDN_RETURN_FAIL;
    }
  }
  // The range is tested after the loading because the size is not known before. If the session
  // delivers three values, Index 3 passes on the very first call, while 0 and 4 do not.
  KDN_CHECK_ASSERT(Index > 0);
  KDN_CHECK_ASSERT(Index <= m_ListOfValues.Size());
  *ppValue = m_ListOfValues[Index];
  KDN_CHECK_ASSERT(*ppValue != NULL);
  KDN_RETURN_OK;
}

// For a session type the emptied list makes the next GetValuesCount or GetValuePtr read the
// session afresh.
HRESULT KDNSchemaDataSource::EmptyValuesList() {
  KDN_DEBUG_SCOPE("KDNSchemaDataSource::EmptyValuesList");
  // Dropped, not freed: a dialog may still hold a value handed out before.
  m_RetiredValues.Append(m_ListOfValues);
  // Must follow the Append, which keeps the pointers reachable for the destructor; the other way
  // round the records would be lost.
  m_ListOfValues.RemoveAll();
  KDN_RETURN_OK;
}

// Appends without clearing, so it may only be called while the list is empty; both callers test
// this first. A second call on a filled list would double the values.
HRESULT KDNSchemaDataSource::InitFromPdmSessionAttribute() {
  KDN_DEBUG_SCOPE("KDNSchemaDataSource::InitFromPdmSessionAttribute");
  if (m_usType == kPdmSessionAttrSingleValue) {
    CATUnicodeString usValue;
    HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute(m_usName, &usValue, 1);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
    // One record is added even when the session attribute is an empty text, so the count becomes 1
    // and the session is not asked again.
    m_ListOfValues.Append(NewNamedValue(usValue));
    KDN_TRACE_LINE("KDNSchemaDataSource::InitFromPdmSessionAttribute -> '", m_usName, "' value:'", usValue, "'");
    KDN_RETURN_OK;
  }
  if (m_usType == kPdmSessionAttrValueList) {
    CATListValCATUnicodeString* pValues = NULL;
    HRESULT hr = KDNPdmSessionUtil::GetPdmSessionListAttribute(m_usName, &pValues, 1);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionListAttribute");
    KDN_CHECK_ASSERT(pValues != NULL);
    for (int i = 1; i <= pValues->Size(); ++i) {
      m_ListOfValues.Append(NewNamedValue((*pValues)[i]));
      KDN_TRACE_LINE("KDNSchemaDataSource::InitFromPdmSessionAttribute -> '", m_usName, "' i:'", i, "', value:'",
                     (*pValues)[i], "'");
    }
    KDN_RETURN_OK;
  }
  KDN_TRACE_LINE("KDNSchemaDataSource::InitFromPdmSessionAttribute -> '", m_usName, "': invalid m_usType:'", m_usType,
                 "' !");
  KDN_RETURN_FAIL;
}
