// The CATIA environment and the node behaviours of the schema.

#include "KDNCatiaEnvironmentDefinitions.h"

#include <new>

#include "KDNCatiaEnvironment.h"
#include "KDNCatiaNodeBehavior.h"
#include "KDNCatiaNodeBehaviorDefinitions.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchemaElementUtil.h"
#include "KDNSchemaXmlUtil.h"

// ---- KDNCatiaEnvironment ----

KDNCatiaEnvironment::KDNCatiaEnvironment() : m_bContainsDefaultValue(0) {}

KDNCatiaEnvironment::~KDNCatiaEnvironment() { Empty(); }

KDNSchemaElementBase* KDNCatiaEnvironment::CreateObject() { return new (std::nothrow) KDNCatiaEnvironment(); }

void KDNCatiaEnvironment::Empty() {
  m_usCatiaEnvName = "";
  m_usPdmAttrName = "";
  m_usNlsDisplayName = "";
  m_usDefaultValue = "";
  m_bContainsDefaultValue = 0;
}

HRESULT KDNCatiaEnvironment::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNCatiaEnvironment::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  HRESULT hr = spIDOMElement->GetAttribute("env", m_usCatiaEnvName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute env");
  if (m_usCatiaEnvName == "") return KDNSchemaElementUtil::RequiredValueMissingReturn(spIDOMElement, "env");
  hr = spIDOMElement->GetAttribute("pdm", m_usPdmAttrName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute pdm");
  hr = spIDOMElement->GetAttribute("displayName", m_usNlsDisplayName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute displayName");
  hr = spIDOMElement->GetAttribute("defaultValue", m_usDefaultValue);
  if (SUCCEEDED(hr) && !m_usDefaultValue.IsNull()) {
    m_bContainsDefaultValue = 1;
  } else {
    if (FAILED(hr)) m_usDefaultValue = "";
    KDN_TRACE_LINE("KDNCatiaEnvironment::InitFromElement -> 'defaultValue' not set");
  }
  KDN_RETURN_OK;
}

HRESULT KDNCatiaEnvironment::ToString(CATUnicodeString* pusCatiaEnvironment) const {
  KDN_DEBUG_SCOPE("KDNCatiaEnvironment::ToString");
  KDN_CHECK_ASSERT(pusCatiaEnvironment != NULL);
  *pusCatiaEnvironment = CATUnicodeString("CATIA environment name:[") + m_usCatiaEnvName + "], PDM attribute name:[" +
                         m_usPdmAttrName + "], PDM display name: [" + m_usNlsDisplayName + "]Default value: [" +
                         m_usDefaultValue + "]";
  KDN_RETURN_OK;
}

// ---- KDNCatiaEnvironmentDefinitions ----

KDNCatiaEnvironmentDefinitions::KDNCatiaEnvironmentDefinitions() : m_bLoadOthersReadOnly(0) {}

KDNCatiaEnvironmentDefinitions::~KDNCatiaEnvironmentDefinitions() { Empty(); }

KDNSchemaElementBase* KDNCatiaEnvironmentDefinitions::CreateObject() {
  return new (std::nothrow) KDNCatiaEnvironmentDefinitions();
}

void KDNCatiaEnvironmentDefinitions::Empty() { KDNSchemaElementUtil::DeleteAll(m_ListOfCatiaEnvironments); }

HRESULT KDNCatiaEnvironmentDefinitions::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNCatiaEnvironmentDefinitions::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  CATUnicodeString usFlag;
  HRESULT hr = spIDOMElement->GetAttribute("loadOthersReadOnly", usFlag);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute loadOthersReadOnly");
  // "true" sets the flag; any other text leaves it as it is.
  if (KDNSchemaElementUtil::IsTrueInAnyCase(usFlag)) m_bLoadOthersReadOnly = 1;
  hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "envAttribute", &m_ListOfCatiaEnvironments, NULL,
                                               &KDNCatiaEnvironment::CreateObject, 0);
  KDN_CHECK_HR(hr, "KDNSchemaXmlUtil::ParseRecurringElement envAttribute");
  KDN_RETURN_OK;
}

HRESULT KDNCatiaEnvironmentDefinitions::GetCatiaEnvironmentPtr(int Index,
                                                               KDNCatiaEnvironment** ppCatiaEnvironment) const {
  KDN_DEBUG_SCOPE("KDNCatiaEnvironmentDefinitions::GetCatiaEnvironmentPtr");
  KDN_CHECK_ASSERT(ppCatiaEnvironment != NULL);
  *ppCatiaEnvironment = NULL;
  KDN_CHECK_ASSERT((Index > 0) && (Index <= m_ListOfCatiaEnvironments.Size()));
  *ppCatiaEnvironment = m_ListOfCatiaEnvironments[Index];
  KDN_CHECK_ASSERT(*ppCatiaEnvironment != NULL);
  KDN_RETURN_OK;
}

HRESULT KDNCatiaEnvironmentDefinitions::ToString(CATUnicodeString* pusCatiaEnvironments) const {
  KDN_DEBUG_SCOPE("KDNCatiaEnvironmentDefinitions::ToString");
  KDN_CHECK_ASSERT(pusCatiaEnvironments != NULL);
  *pusCatiaEnvironments = "\nCATIA environment definitions:\n";
  for (int i = 1; i <= GetCatiaEnvironmentCount(); ++i) {
    KDNCatiaEnvironment* pCatiaEnvironment = NULL;
    HRESULT hr = GetCatiaEnvironmentPtr(i, &pCatiaEnvironment);
    KDN_CHECK_HR(hr, "GetCatiaEnvironmentPtr");
    CATUnicodeString usEntry;
    hr = pCatiaEnvironment->ToString(&usEntry);
    KDN_CHECK_HR(hr, "pCatiaEnvironment->ToString");
    *pusCatiaEnvironments += usEntry + "\n";
  }
  *pusCatiaEnvironments += "\n";
  KDN_RETURN_OK;
}

// ---- KDNCatiaNodeBehavior ----

KDNCatiaNodeBehavior::KDNCatiaNodeBehavior() = default;

KDNCatiaNodeBehavior::~KDNCatiaNodeBehavior() { Empty(); }

KDNSchemaElementBase* KDNCatiaNodeBehavior::CreateObject() { return new (std::nothrow) KDNCatiaNodeBehavior(); }

void KDNCatiaNodeBehavior::Empty() {
  m_usCatiaNodeType = "";
  m_usPartNumberPrefix = "";
  m_usBehavior = "";
}

HRESULT KDNCatiaNodeBehavior::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNCatiaNodeBehavior::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  HRESULT hr = spIDOMElement->GetAttribute("catiaNodeType", m_usCatiaNodeType);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute catiaNodeType");
  if (m_usCatiaNodeType == "") return KDNSchemaElementUtil::RequiredValueMissingReturn(spIDOMElement, "catiaNodeType");
  CATBoolean bHasPrefix = 0;
  hr = spIDOMElement->HasAttribute("partNumberPrefix", bHasPrefix);
  KDN_CHECK_HR(hr, "spIDOMElement->HasAttribute partNumberPrefix");
  if (bHasPrefix) {
    hr = spIDOMElement->GetAttribute("partNumberPrefix", m_usPartNumberPrefix);
    KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute partNumberPrefix");
  }
  hr = spIDOMElement->GetAttribute("behavior", m_usBehavior);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute behavior");
  if (m_usBehavior == "") return KDNSchemaElementUtil::RequiredValueMissingReturn(spIDOMElement, "behavior");
  KDN_RETURN_OK;
}

HRESULT KDNCatiaNodeBehavior::ToString(CATUnicodeString* pusCatiaNodeBehavior) const {
  KDN_DEBUG_SCOPE("KDNCatiaNodeBehavior::ToString");
  KDN_CHECK_ASSERT(pusCatiaNodeBehavior != NULL);
  *pusCatiaNodeBehavior = CATUnicodeString("catia node type:[") + m_usCatiaNodeType + "], part number prefix:[" +
                          m_usPartNumberPrefix + "], behavior:[" + m_usBehavior + "]";
  KDN_RETURN_OK;
}

// ---- KDNCatiaNodeBehaviorDefinitions ----

KDNCatiaNodeBehaviorDefinitions::KDNCatiaNodeBehaviorDefinitions()
    : m_bIgnoreLeafComponents(0), m_bAllowDeactivatedNodes(0) {}

KDNCatiaNodeBehaviorDefinitions::~KDNCatiaNodeBehaviorDefinitions() { Empty(); }

KDNSchemaElementBase* KDNCatiaNodeBehaviorDefinitions::CreateObject() {
  return new (std::nothrow) KDNCatiaNodeBehaviorDefinitions();
}

void KDNCatiaNodeBehaviorDefinitions::Empty() { KDNSchemaElementUtil::DeleteAll(m_ListOfCatiaNodeBehaviors); }

HRESULT KDNCatiaNodeBehaviorDefinitions::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNCatiaNodeBehaviorDefinitions::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  HRESULT hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "catiaNodeBehavior", &m_ListOfCatiaNodeBehaviors,
                                                       NULL, &KDNCatiaNodeBehavior::CreateObject, 0);
  KDN_CHECK_HR(hr, "KDNSchemaXmlUtil::ParseRecurringElement catiaNodeBehavior");
  CATBoolean bHasAttribute = 0;
  hr = spIDOMElement->HasAttribute("ignoreLeafComponents", bHasAttribute);
  KDN_CHECK_HR(hr, "spIDOMElement->HasAttribute ignoreLeafComponents");
  CATUnicodeString usFlag;
  if (bHasAttribute) {
    hr = spIDOMElement->GetAttribute("ignoreLeafComponents", usFlag);
    KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute ignoreLeafComponents");
    if (KDNSchemaElementUtil::IsTrueInAnyCase(usFlag)) m_bIgnoreLeafComponents = 1;
  }
  hr = spIDOMElement->GetAttribute("allowDeactivatedNodes", usFlag);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute allowDeactivatedNodes");
  if (KDNSchemaElementUtil::IsTrueInAnyCase(usFlag)) m_bAllowDeactivatedNodes = 1;
  KDN_RETURN_OK;
}

HRESULT KDNCatiaNodeBehaviorDefinitions::GetCatiaNodeBehaviorPtr(int Index,
                                                                 KDNCatiaNodeBehavior** ppCatiaNodeBehavior) const {
  KDN_DEBUG_SCOPE("KDNCatiaNodeBehaviorDefinitions::GetCatiaNodeBehaviorPtr");
  KDN_CHECK_ASSERT(ppCatiaNodeBehavior != NULL);
  *ppCatiaNodeBehavior = NULL;
  KDN_CHECK_ASSERT((Index > 0) && (Index <= m_ListOfCatiaNodeBehaviors.Size()));
  *ppCatiaNodeBehavior = m_ListOfCatiaNodeBehaviors[Index];
  KDN_CHECK_ASSERT(*ppCatiaNodeBehavior != NULL);
  KDN_RETURN_OK;
}

HRESULT KDNCatiaNodeBehaviorDefinitions::ToString(CATUnicodeString* pusCatiaNodeBehaviorDefinitions) const {
  KDN_DEBUG_SCOPE("KDNCatiaNodeBehaviorDefinitions::ToString");
  KDN_CHECK_ASSERT(pusCatiaNodeBehaviorDefinitions != NULL);
  *pusCatiaNodeBehaviorDefinitions = "\nCATIA node behavior definitions:\n";
  for (int i = 1; i <= GetCatiaNodeBehaviorCount(); ++i) {
    KDNCatiaNodeBehavior* pCatiaNodeBehavior = NULL;
    HRESULT hr = GetCatiaNodeBehaviorPtr(i, &pCatiaNodeBehavior);
    KDN_CHECK_HR(hr, "GetCatiaNodeBehaviorPtr");
    CATUnicodeString usEntry;
    hr = pCatiaNodeBehavior->ToString(&usEntry);
    KDN_CHECK_HR(hr, "pCatiaNodeBehavior->ToString");
    *pusCatiaNodeBehaviorDefinitions += usEntry + "\n";
  }
  *pusCatiaNodeBehaviorDefinitions += "\n";
  KDN_RETURN_OK;
}
