// Attributes of schema forms.

#include "KDNSchemaFormAttr.h"

#include <new>

#include "CATErrorMacros.h"
#include "CATListPtrKDNSchemaDataSource.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNSchema.h"
#include "KDNSchemaDataSource.h"
#include "KDNSchemaElementUtil.h"
#include "KDNSchemaManager.h"
#include "KDNSchemaXmlUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The text read with "%i" (decimal, 0.. octal, 0x.. hexadecimal); false when
// it holds no number.
bool ToNumber(const CATUnicodeString& usText, int* pNumber) {
  int Number = 0;
  if (usText.ConvertToNum(&Number, "%i") != 1) return false;
  *pNumber = Number;
  return true;
}

}  // namespace

KDNSchemaFormAttr::KDNSchemaFormAttr()
    : m_bUpdateFormIfModified(0),
      m_pDefaultAttrValues(NULL),
      m_pDefaultKdnAttrValues(NULL),
      m_usAttrType(usSTRING),
      m_pStringAttr(NULL),
      m_pSimpleListAttr(NULL),
      m_pDataSource(NULL) {}

KDNSchemaFormAttr::~KDNSchemaFormAttr() { FreeDataSource(); }

KDNSchemaElementBase* KDNSchemaFormAttr::CreateObject() { return new (std::nothrow) KDNSchemaFormAttr(); }

void KDNSchemaFormAttr::FreeDataSource() {
  delete m_pDataSource;
  m_pDataSource = NULL;
}

void KDNSchemaFormAttr::Empty() {
  // The widget type, list-view relevance, display-only text, result column
  // width, server method and what the schema attribute read (but its
  // display name) stay until the next reading replaces them.
  m_usMode = "";
  m_usRequired = "";
  m_usVisibleLength = "";
  m_usAllowedLength = "";
  m_usDisplayName = "";
  m_usEntryAllowed = "";
  m_usDisplayNlsValue = "";
  m_usOwnKdnAttrInfo = "";
  m_usEmbeddedObjAttr = "";
  m_usEmbeddedAttribute = "";
  m_bUpdateFormIfModified = 0;
  m_pDefaultAttrValues = NULL;
  m_pDefaultKdnAttrValues = NULL;
  m_usAttrType = usSTRING;
  m_pStringAttr = NULL;
  m_pSimpleListAttr = NULL;
  FreeDataSource();
}

HRESULT KDNSchemaFormAttr::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNSchemaFormAttr::InitFromElement");
  Empty();
  HRESULT hr = KDNSchemaAttribute::InitFromElement(spIDOMElement);
  if (FAILED(hr)) return hr;

  struct {
    const char* Name;
    CATUnicodeString* pMember;
  } const Texts[] = {{"displayName", &m_usDisplayName},
                     {"widgetType", &m_usWidgetType},
                     {"mode", &m_usMode},
                     {"required", &m_usRequired},
                     {"visibleLength", &m_usVisibleLength},
                     {"allowedLength", &m_usAllowedLength},
                     {"embeddedObjAttr", &m_usEmbeddedObjAttr},
                     {"embeddedAttribute", &m_usEmbeddedAttribute},
                     {"listViewRelevant", &m_usListViewRelevant},
                     {"resultColumnWidth", &m_usResultColumnWidth},
                     {"serverMethod", &m_usServerMethod},
                     {"displayOnly", &m_usDisplayOnly},
                     {"entryAllowed", &m_usEntryAllowed},
                     {"displayNlsValue", &m_usDisplayNlsValue},
                     {"kdnAttrInfo", &m_usOwnKdnAttrInfo}};
  for (const auto& Text : Texts) {
    hr = spIDOMElement->GetAttribute(Text.Name, *Text.pMember);
    KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute");
  }
  CATUnicodeString usUpdateFormIfModified;
  if (SUCCEEDED(spIDOMElement->GetAttribute("updateFormIfModified", usUpdateFormIfModified)))
    m_bUpdateFormIfModified = KDNSchemaElementUtil::IsExactlyTrue(usUpdateFormIfModified);

  // At most one inline data source, given as one direct child "dataSource".
  CATListValCATBaseUnknown_var DirectDataSources;
  hr = KDNXmlUtil::GetElements(spIDOMElement, "dataSource", "", "", &DirectDataSources);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements dataSource");
  KDN_CHECK_ASSERT(DirectDataSources.Size() <= 1);
  if (DirectDataSources.Size() == 0) KDN_RETURN_OK;

  CATListPtrKDNSchemaDataSource DataSources;
  hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "dataSource", &DataSources, NULL,
                                               &KDNSchemaDataSource::CreateObject, 0);
  if (SUCCEEDED(hr) && DataSources.Size() == 1) {
    m_pDataSource = DataSources[1];
    KDN_RETURN_OK;
  }
  // Nothing built here is kept.
  KDNSchemaElementUtil::DeleteAll(DataSources);
  KDN_CHECK_HR(hr, "KDNSchemaXmlUtil::ParseRecurringElement dataSource");
  KDN_CHECK_ASSERT(DataSources.Size() == 1);
  KDN_RETURN_OK;
}

const CATUnicodeString& KDNSchemaFormAttr::GetDisplayName() const {
  if (!m_usDisplayName.IsNull()) return m_usDisplayName;
  if (m_pDefaultAttrValues) return m_pDefaultAttrValues->GetDisplayName();
  if (m_pDefaultKdnAttrValues) return m_pDefaultKdnAttrValues->GetDisplayName();
  return m_usDisplayName;
}

const CATUnicodeString& KDNSchemaFormAttr::GetDataSourceName() const {
  const CATUnicodeString& usOwn = KDNSchemaAttribute::GetDataSourceName();
  if (!usOwn.IsNull()) return usOwn;
  if (m_pDefaultAttrValues) return m_pDefaultAttrValues->GetDataSourceName();
  if (m_pDefaultKdnAttrValues) return m_pDefaultKdnAttrValues->GetDataSourceName();
  return usOwn;
}

CATUnicodeString KDNSchemaFormAttr::GetKdnAttrInfo() const {
  CATUnicodeString usKdnAttrInfo = m_usOwnKdnAttrInfo;
  if (usKdnAttrInfo.IsNull() && m_pDefaultAttrValues) {
    usKdnAttrInfo = m_pDefaultAttrValues->GetKdnAttrInfoString();
    if (usKdnAttrInfo.IsNull() && m_pDefaultKdnAttrValues)
      usKdnAttrInfo = m_pDefaultKdnAttrValues->GetKdnAttrInfoString();
  }
  return usKdnAttrInfo;
}

unsigned char KDNSchemaFormAttr::IsRequired() const { return KDNSchemaElementUtil::IsExactlyTrue(m_usRequired); }

unsigned char KDNSchemaFormAttr::IsDisplayOnly() const { return KDNSchemaElementUtil::IsExactlyTrue(m_usDisplayOnly); }

void KDNSchemaFormAttr::GetVisibleAndAllowedLength(int* pVisibleLength, int* pAllowedLength) const {
  KDN_DEBUG_SCOPE("KDNSchemaFormAttr::GetVisibleAndAllowedLength");
  // The schema manager's current schema; the error it throws when there is
  // none is traced here and goes no further.
  KDNSchema* pSchema = NULL;
  CATTry {
    pSchema = GlobalSchemaManager.GetCurrentSchemaPtr();
  }
  CATCatch(CATError, pError) {
    pSchema = NULL;
    KDN_TRACE("no current schema: ", pError ? pError->GetNLSMessage() : CATUnicodeString());
    if (pError) pError->Release();
  }
  CATEndTry;
  if (!pSchema) return;
  int SystemVisibleLength = 15, SystemAllowedLength = 15;
  if (!ToNumber(pSchema->GetSystemVisibleLength(), &SystemVisibleLength)) SystemVisibleLength = 15;
  if (!ToNumber(pSchema->GetSystemAllowedLength(), &SystemAllowedLength)) SystemAllowedLength = 15;

  int OwnVisibleLength = 0;
  if (!ToNumber(m_usVisibleLength, &OwnVisibleLength)) OwnVisibleLength = 0;
  const int VisibleLength = OwnVisibleLength == 0 ? SystemVisibleLength : OwnVisibleLength;
  if (pVisibleLength) *pVisibleLength = VisibleLength;

  int OwnAllowedLength = 0;
  int AllowedLength = SystemAllowedLength;
  if (!m_usAllowedLength.IsNull() && ToNumber(m_usAllowedLength, &OwnAllowedLength) && OwnAllowedLength != 0)
    AllowedLength = OwnAllowedLength;
  if (pAllowedLength) {
    *pAllowedLength = AllowedLength;
    if (AllowedLength == 0)
      *pAllowedLength = SystemAllowedLength > OwnVisibleLength ? SystemAllowedLength : OwnVisibleLength;
  }
}
