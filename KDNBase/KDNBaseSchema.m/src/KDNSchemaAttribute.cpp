// Attribute definitions of the schema.

#include "KDNSchemaAttribute.h"

#include <new>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchemaElementUtil.h"

// Reads one attribute definition from an XML element into text fields and flags, and picks which
// of two data source names applies. InitFromElement resets the object first, then copies the texts
// and after them the flags, each group driven by a local table of XML names and target members.
// GetDataSourceName makes its choice from the stored texts on each call, so nothing derived has to
// be kept in step.
KDNSchemaAttribute::KDNSchemaAttribute() : m_bIsFileName(0), m_bIsPartNumber(0), m_bAutoName(0), m_bIsDerived(0) {}

KDNSchemaAttribute::~KDNSchemaAttribute() = default;

// The nothrow form yields a null pointer when memory runs out, so whoever calls this has to test
// the result.
KDNSchemaElementBase* KDNSchemaAttribute::CreateObject() { return new (std::nothrow) KDNSchemaAttribute(); }

void KDNSchemaAttribute::Empty() {
  m_usName = "";
  m_usDisplayName = "";
  m_usDataSource = "";
  m_usKdnDataSource = "";
  m_usKdnAttrInfo = "";
  m_bIsFileName = 0;
  m_bIsPartNumber = 0;
  m_bAutoName = 0;
  m_bIsDerived = 0;
}

HRESULT KDNSchemaAttribute::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNSchemaAttribute::InitFromElement");
  // Resetting before the element is checked means that a null element leaves an empty object, not
  // the values of an earlier read.
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  // A failed read names the attribute it was reading.
  struct {
    const char* Name;
    CATUnicodeString* pMember;
    const char* Call;
  } const Texts[] = {{"name", &m_usName, "spIDOMElement->GetAttribute name"},
                     {"displayName", &m_usDisplayName, "spIDOMElement->GetAttribute displayName"},
                     {"dataSource", &m_usDataSource, "spIDOMElement->GetAttribute dataSource"},
                     {"kdnDataSource", &m_usKdnDataSource, "spIDOMElement->GetAttribute kdnDataSource"},
                     {"kdnAttrInfo", &m_usKdnAttrInfo, "spIDOMElement->GetAttribute kdnAttrInfo"}};
  for (const auto& Text : Texts) {
    HRESULT hr = spIDOMElement->GetAttribute(Text.Name, *Text.pMember);
    KDN_CHECK_HR(hr, Text.Call);
  }
  struct {
    const char* Name;
    unsigned char* pFlag;
    const char* Call;
  } const Flags[] = {{"isFileName", &m_bIsFileName, "spIDOMElement->GetAttribute isFileName"},
                     {"isPartNumber", &m_bIsPartNumber, "spIDOMElement->GetAttribute isPartNumber"},
                     {"autoName", &m_bAutoName, "spIDOMElement->GetAttribute autoName"},
                     {"isDerived", &m_bIsDerived, "spIDOMElement->GetAttribute isDerived"}};
  for (const auto& Flag : Flags) {
    // Declared inside the loop so that no flag can see the text of the one before it.
    CATUnicodeString usText;
    HRESULT hr = spIDOMElement->GetAttribute(Flag.Name, usText);
    KDN_CHECK_HR(hr, Flag.Call);
    *Flag.pFlag = KDNSchemaElementUtil::IsTrueInAnyCase(usText);
  }
  KDN_RETURN_OK;
}

// The result refers to a member, so it changes with the next Empty or InitFromElement. With "A" in
// m_usDataSource and "B" in m_usKdnDataSource it gives "A"; with the first empty it gives "B";
// with both empty, the empty text.
const CATUnicodeString& KDNSchemaAttribute::GetDataSourceName() const {
  return m_usDataSource.IsNull() ? m_usKdnDataSource : m_usDataSource;
}
