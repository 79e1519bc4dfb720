// Values of the schema's data sources.

#include "KDNSchemaDataSourceValue.h"

#include <new>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchemaUtil.h"

// Holds the texts of one data source value and turns them into the name and value pairs a caller
// works with. InitFromElement stores the XML attributes as they are, display texts included, which
// are keys at that point. GetNamesAndValues looks the keys up on each call and stores nothing, so
// its results follow the schema that is current at that moment.
KDNSchemaDataSourceValue::KDNSchemaDataSourceValue() = default;

KDNSchemaDataSourceValue::~KDNSchemaDataSourceValue() = default;

KDNSchemaElementBase* KDNSchemaDataSourceValue::CreateObject() { return new (std::nothrow) KDNSchemaDataSourceValue(); }

void KDNSchemaDataSourceValue::Empty() {
  m_usName = "";
  m_usDisplayName = "";
  m_usValue = "";
  m_usDisplayValue = "";
  m_usBooleanValue = "";
  m_usPdmInfo = "";
  m_usInternalValue = "";
}

HRESULT KDNSchemaDataSourceValue::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNSchemaDataSourceValue::InitFromElement");
  Empty();
  // Empty leaves the two action texts alone, so they are cleared here; otherwise a failed read
  // could leave those of an earlier element.
  m_usAction = "";
  m_usActionData = "";
  KDN_CHECK_VAR(spIDOMElement);
  struct {
    const char* Name;
    CATUnicodeString* pMember;
  } const Attributes[] = {{"name", &m_usName},
                          {"displayName", &m_usDisplayName},
                          {"value", &m_usValue},
                          {"displayValue", &m_usDisplayValue},
                          {"booleanValue", &m_usBooleanValue},
                          {"pdmInfo", &m_usPdmInfo},
                          {"internalValue", &m_usInternalValue},
                          {"actionFromServer", &m_usAction},
                          {"actionDataFromServer", &m_usActionData}};
  for (const auto& Attribute : Attributes) {
    HRESULT hr = spIDOMElement->GetAttribute(Attribute.Name, *Attribute.pMember);
    KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute");
  }
  KDN_RETURN_OK;
}

// With name "A" and a display key that resolves to "Red", the names are "A" and "Red"; if the key
// is unknown, both are "A". With an empty name and the same resolvable key, both are "Red".
HRESULT KDNSchemaDataSourceValue::GetNamesAndValues(CATUnicodeString* pName, CATUnicodeString* pDisplayName,
                                                    CATUnicodeString* pValue, CATUnicodeString* pDisplayValue) const {
  KDN_DEBUG_SCOPE("KDNSchemaDataSourceValue::GetNamesAndValues");
  // A key the catalogue does not hold gives the empty text.
  CATUnicodeString usDisplayName = m_usName;
  if (!m_usDisplayName.IsNull()) {
    CATUnicodeString usText = KDNSchemaUtil::GetCurrentSchemaNlsString(m_usDisplayName, 0);
    if (!usText.IsNull()) usDisplayName = usText;
  }
  CATUnicodeString usName = m_usName;
  // The name taken over here is the looked-up text, not the key, so it can differ from one
  // catalogue to another.
  if (usName.IsNull() && !usDisplayName.IsNull()) usName = usDisplayName;

  // The values follow the same fallbacks but never borrow from the names. A record that has only
  // the name "A", as made for session values, gives "A" for both names and two empty values.
  CATUnicodeString usDisplayValue = m_usValue;
  if (!m_usDisplayValue.IsNull()) {
    CATUnicodeString usText = KDNSchemaUtil::GetCurrentSchemaNlsString(m_usDisplayValue, 0);
    if (!usText.IsNull()) usDisplayValue = usText;
  }
  CATUnicodeString usValue = m_usValue;
  if (usValue.IsNull() && !usDisplayValue.IsNull()) usValue = usDisplayValue;

  // Each output is optional; a caller passes null for what it does not need.
  if (pName) *pName = usName;
  if (pDisplayName) *pDisplayName = usDisplayName;
  if (pValue) *pValue = usValue;
  if (pDisplayValue) *pDisplayValue = usDisplayValue;
  KDN_RETURN_OK;
}
