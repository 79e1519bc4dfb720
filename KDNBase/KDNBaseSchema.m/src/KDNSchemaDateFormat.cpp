// Date formats of the schema.

#include "KDNSchemaDateFormat.h"

#include <new>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchemaDateValue.h"
#include "KDNSchemaElementUtil.h"
#include "KDNSchemaXmlUtil.h"

// ---- KDNSchemaDateValue ----

KDNSchemaDateValue::KDNSchemaDateValue() = default;

KDNSchemaDateValue::~KDNSchemaDateValue() = default;

KDNSchemaElementBase* KDNSchemaDateValue::CreateObject() { return new (std::nothrow) KDNSchemaDateValue(); }

void KDNSchemaDateValue::Empty() {
  m_usName = "";
  m_usLength = "";
}

// The length is kept as text and not checked to be a number, so whoever uses it has to convert and
// validate it.
HRESULT KDNSchemaDateValue::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNSchemaDateValue::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  HRESULT hr = spIDOMElement->GetAttribute("name", m_usName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute name");
  hr = spIDOMElement->GetAttribute("length", m_usLength);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute length");
  KDN_RETURN_OK;
}

// ---- KDNSchemaDateFormat ----

KDNSchemaDateFormat::KDNSchemaDateFormat() = default;

// The list holds raw pointers that belong to the format, so they have to be freed explicitly.
KDNSchemaDateFormat::~KDNSchemaDateFormat() { Empty(); }

KDNSchemaElementBase* KDNSchemaDateFormat::CreateObject() { return new (std::nothrow) KDNSchemaDateFormat(); }

void KDNSchemaDateFormat::Empty() {
  m_usName = "";
  m_usSeparator = "";
  // The date values die with the format's content, so a pointer obtained from GetValuePtr must not
  // be kept across Empty or a new InitFromElement.
  KDNSchemaElementUtil::DeleteAll(m_ListOfValues);
}

HRESULT KDNSchemaDateFormat::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNSchemaDateFormat::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  HRESULT hr = spIDOMElement->GetAttribute("name", m_usName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute name");
  hr = spIDOMElement->GetAttribute("separator", m_usSeparator);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute separator");
  // CreateObject is passed as the factory, which decides the type of the list's entries;
  // GetValuePtr relies on them being KDNSchemaDateValue objects.
  hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "dateValue", &m_ListOfValues, NULL,
                                               &KDNSchemaDateValue::CreateObject, 0);
  KDN_CHECK_HR(hr, "KDNSchemaXmlUtil::ParseRecurringElement dateValue");
  KDN_RETURN_OK;
}

// Index counts from 1: with three date values, 1 to 3 are valid, and 0 and 4 are refused with the
// output already set to NULL. The value remains the property of the format, although the method is
// const and the pointer is not.
HRESULT KDNSchemaDateFormat::GetValuePtr(int Index, KDNSchemaDateValue** ppValue) const {
  KDN_DEBUG_SCOPE("KDNSchemaDateFormat::GetValuePtr");
  KDN_CHECK_ASSERT(ppValue != NULL);
  *ppValue = NULL;
  KDN_CHECK_ASSERT((Index > 0) && (Index <= m_ListOfValues.Size()));
  *ppValue = m_ListOfValues[Index];
  KDN_CHECK_ASSERT(*ppValue != NULL);
  KDN_RETURN_OK;
}
