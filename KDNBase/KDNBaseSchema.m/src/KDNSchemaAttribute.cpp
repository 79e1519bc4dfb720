// Attribute definitions of the schema.

#include "KDNSchemaAttribute.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchemaElementUtil.h"

KDNSchemaAttribute::KDNSchemaAttribute() : m_bIsFileName(0), m_bIsPartNumber(0), m_bAutoName(0), m_bIsDerived(0) {}

KDNSchemaAttribute::~KDNSchemaAttribute() = default;

KDNSchemaElementBase* KDNSchemaAttribute::CreateObject() { return new KDNSchemaAttribute(); }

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
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  struct {
    const char* Name;
    CATUnicodeString* pMember;
  } const Texts[] = {{"name", &m_usName},
                     {"displayName", &m_usDisplayName},
                     {"dataSource", &m_usDataSource},
                     {"kdnDataSource", &m_usKdnDataSource},
                     {"kdnAttrInfo", &m_usKdnAttrInfo}};
  for (const auto& Text : Texts) {
    HRESULT hr = spIDOMElement->GetAttribute(Text.Name, *Text.pMember);
    KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute");
  }
  struct {
    const char* Name;
    unsigned char* pFlag;
  } const Flags[] = {{"isFileName", &m_bIsFileName},
                     {"isPartNumber", &m_bIsPartNumber},
                     {"autoName", &m_bAutoName},
                     {"isDerived", &m_bIsDerived}};
  for (const auto& Flag : Flags) {
    CATUnicodeString usText;
    HRESULT hr = spIDOMElement->GetAttribute(Flag.Name, usText);
    KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute");
    *Flag.pFlag = KDNSchemaElementUtil::IsTrueInAnyCase(usText);
  }
  KDN_RETURN_OK;
}

const CATUnicodeString& KDNSchemaAttribute::GetDataSourceName() const {
  return m_usDataSource.IsNull() ? m_usKdnDataSource : m_usDataSource;
}
