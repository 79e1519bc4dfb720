// The schemata: the object read from the schema file's root element.

#include "KDNSchemata.h"

#include <new>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaUtil.h"
#include "KDNSchemaXmlUtil.h"
#include "KDNXmlUtil.h"

namespace {

const char* const kMoreThanOneSchema = "More than one element of this type found";

}  // namespace

KDNSchemata::KDNSchemata()
    : m_pSchema(nullptr), m_pSchemaInitError(nullptr), m_pOwnedSchema(nullptr), m_iSchemaElementCount(0) {}

KDNSchemaElementBase* KDNSchemata::CreateObject() { return new (std::nothrow) KDNSchemata(); }

KDNSchemata::~KDNSchemata() {
  FreeOwnedSchema();
  m_pSchema = nullptr;
  KeepInitError(S_OK);
}

void KDNSchemata::KeepInitError(HRESULT hr) {
  if (m_pSchemaInitError) m_pSchemaInitError->Release();
  m_pSchemaInitError = FAILED(hr) ? CATError::CATGetLastError(hr) : nullptr;
  // The text a user reads of it: an internal error without its source file
  // and line.
  m_usSchemaInitErrorString = m_pSchemaInitError ? KDNErrorUtil::UserText(m_pSchemaInitError) : CATUnicodeString();
}

CATError* KDNSchemata::GetSchemaInitError() const {
  if (m_pSchemaInitError) m_pSchemaInitError->AddRef();
  return m_pSchemaInitError;
}

void KDNSchemata::Empty() { m_pSchema = nullptr; }

void KDNSchemata::FreeOwnedSchema() {
  if (!m_pOwnedSchema) return;
  // Nobody may keep the schema as current once it is gone.
  KDNSchemaUtil::ForgetCurrentSchema(m_pOwnedSchema);
  if (m_pSchema == m_pOwnedSchema) m_pSchema = nullptr;
  delete m_pOwnedSchema;
  m_pOwnedSchema = nullptr;
}

HRESULT KDNSchemata::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNSchemata::InitFromElement");
  Empty();
  FreeOwnedSchema();
  KeepInitError(S_OK);
  m_iSchemaElementCount = 0;

  CATListValCATBaseUnknown_var Elements;
  HRESULT hr = KDNSchemaXmlUtil::FindElements(spIDOMElement, "KDNSchema", 0, &Elements);
  if (FAILED(hr)) {
    KDN_TRACE_LINE("KDNSchemata::InitFromElement -> KDNSchemaXmlUtil::ParseRecurringElement failed.");
    KeepInitError(hr);
    KDN_TRACE_LINE("KDNSchemata::InitFromElement -> '", m_usSchemaInitErrorString, "' !");
    KDN_RETURN_OK;
  }
  m_iSchemaElementCount = Elements.Size();

  if (m_iSchemaElementCount != 1) {
    // No schema, or several: none is built. With several, the schema
    // settings access would keep the first while the schemata hold another.
    KDN_TRACE_LINE("KDNSchemata::InitFromElement -> KDNSchemaXmlUtil::ParseRecurringElement failed.");
    if (m_iSchemaElementCount > 1) {
      KDNXmlUtil::OutputParsingError(spIDOMElement, kMoreThanOneSchema);
      m_usSchemaInitErrorString = kMoreThanOneSchema;
      m_usSchemaInitErrorString.Append(" (KDNSchema)");
      KDN_TRACE_LINE("KDNSchemata::InitFromElement -> '", m_usSchemaInitErrorString, "' !");
    }
    KDN_RETURN_OK;
  }

  CATIDOMElement_var spIDOMSchemaElement(Elements[1]);
  KDNSchema* pSchema = static_cast<KDNSchema*>(KDNSchema::CreateObject());
  if (!pSchema || !spIDOMSchemaElement) {
    delete pSchema;
    KDN_TRACE_LINE("KDNSchemata::InitFromElement -> KDNSchemaXmlUtil::ParseRecurringElement failed.");
    KDN_RETURN_OK;
  }
  // Owned from the start: the schema makes itself current while it reads.
  m_pOwnedSchema = pSchema;
  hr = pSchema->InitFromElement(spIDOMSchemaElement);
  if (FAILED(hr)) {
    KDN_TRACE_LINE("KDNSchemata::InitFromElement -> KDNSchemaXmlUtil::ParseRecurringElement failed.");
    KeepInitError(hr);
    KDN_TRACE_LINE("KDNSchemata::InitFromElement -> '", m_usSchemaInitErrorString, "' !");
    // A schema that never became current can go; a current one stays, as
    // far as it was read, for as long as the schemata live.
    if (m_pSchema != pSchema) FreeOwnedSchema();
    KDN_RETURN_OK;
  }
  m_pSchema = pSchema;
  KDN_RETURN_OK;
}

HRESULT KDNSchemata::GetSchemaPtr(KDNSchema** ppSchema) {
  KDN_DEBUG_SCOPE("KDNSchemata::GetSchemaPtr");
  KDN_CHECK_ASSERT(ppSchema != NULL);
  *ppSchema = NULL;
  KDN_CHECK_ASSERT(m_pSchema != NULL);
  *ppSchema = m_pSchema;
  KDN_RETURN_OK;
}

HRESULT KDNSchemata::SetSchemaPtr(KDNSchema* pSchema) {
  KDN_DEBUG_SCOPE("KDNSchemata::SetSchemaPtr");
  m_pSchema = pSchema;
  KDN_CHECK_ASSERT(NULL != m_pSchema);
  KDN_RETURN_OK;
}

HRESULT KDNSchemata::GetVisibleAndAllowedLengthForSystem(const CATUnicodeString& usSystem,
                                                         const CATUnicodeString& usCustomization,
                                                         CATUnicodeString* oVisibleLength,
                                                         CATUnicodeString* oAllowedLength) {
  KDN_DEBUG_SCOPE("KDNSchemata::GetVisibleAndAllowedLengthForSystem");
  KDN_CHECK_ASSERT(oVisibleLength != NULL);
  KDN_CHECK_ASSERT(oAllowedLength != NULL);
  KDNSchema* pSchema = NULL;
  HRESULT hr = GetSchemaPtr(&pSchema);
  KDN_CHECK_HR(hr, "GetSchemaPtr");
  *oVisibleLength = pSchema->GetSystemVisibleLength();
  *oAllowedLength = pSchema->GetSystemAllowedLength();
  KDN_RETURN_OK;
}
