// PDM relation types of the schema and the relationships of their
// directions.

#include "KDNSchemaRelation.h"

#include <new>

#include "KDNDebugUtil.h"
#include "KDNEnvVarUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaElementUtil.h"
#include "KDNSchemaRelationship.h"
#include "KDNSchemaUtil.h"
#include "KDNSchemaXmlUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

namespace {

// usText split at usSeparator into exactly two parts by the name-value split;
// a text that does not split so is a malformed condition, not an error.
bool SplitInTwo(const CATUnicodeString& usText, const char* usSeparator, CATUnicodeString* pusFirst,
                CATUnicodeString* pusSecond) {
  const HRESULT hr = KDNStringUtil::StringToNameValue(usText, pusFirst, pusSecond, usSeparator);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr);
}

}  // namespace

// ---- KDNSchemaRelationship ----

KDNSchemaRelationship::KDNSchemaRelationship() : m_bShowInContext(1) {}

KDNSchemaRelationship::~KDNSchemaRelationship() = default;

KDNSchemaElementBase* KDNSchemaRelationship::CreateObject() { return new (std::nothrow) KDNSchemaRelationship(); }

void KDNSchemaRelationship::Empty() {
  m_usName = "";
  m_usDisplayName = "";
  m_usMultipleExpand = "";
  m_usSetMultiExpandLevels = "";
  m_usShowNameInPdmTree = "";
  m_bShowInContext = 1;
}

HRESULT KDNSchemaRelationship::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNSchemaRelationship::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  CATUnicodeString usShowInContext;
  struct {
    const char* Name;
    CATUnicodeString* pMember;
  } const Attributes[] = {{"name", &m_usName},
                          {"displayName", &m_usDisplayName},
                          {"multipleExpand", &m_usMultipleExpand},
                          {"setMultiExpandLevels", &m_usSetMultiExpandLevels},
                          {"showNameInPdmTree", &m_usShowNameInPdmTree},
                          {"showInContext", &usShowInContext}};
  for (const auto& Attribute : Attributes) {
    HRESULT hr = spIDOMElement->GetAttribute(Attribute.Name, *Attribute.pMember);
    KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute");
  }
  if (KDNSchemaElementUtil::IsFalseInAnyCase(usShowInContext)) m_bShowInContext = 0;
  KDN_RETURN_OK;
}

unsigned char KDNSchemaRelationship::GetSetMultiExpandLevels() const {
  return KDNSchemaElementUtil::IsExactlyTrue(m_usSetMultiExpandLevels);
}

// ---- KDNSchemaRelation ----

KDNSchemaRelation::KDNSchemaRelation()
    : m_bSortAtExpand(1), m_pLeftToRightRelationship(NULL), m_pRightToLeftRelationship(NULL) {}

KDNSchemaRelation::~KDNSchemaRelation() { FreeRelationships(); }

KDNSchemaElementBase* KDNSchemaRelation::CreateObject() { return new (std::nothrow) KDNSchemaRelation(); }

void KDNSchemaRelation::FreeRelationships() {
  delete m_pLeftToRightRelationship;
  m_pLeftToRightRelationship = NULL;
  delete m_pRightToLeftRelationship;
  m_pRightToLeftRelationship = NULL;
}

void KDNSchemaRelation::Empty() {
  KDNSchemaNode::Empty();
  FreeRelationships();
  m_ListOfLeftObjectNames.RemoveAll();
  m_ListOfRightObjectNames.RemoveAll();
}

HRESULT KDNSchemaRelation::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNSchemaRelation::InitFromElement");
  Empty();
  // Members that Empty keeps are read again below.
  m_bSortAtExpand = 1;
  m_usRefSortAttr = "";
  m_usInstSortAttr = "";
  HRESULT hr = KDNSchemaNode::InitFromElement(spIDOMElement);
  KDN_CHECK_HR(hr, "KDNSchemaNode::InitFromElement");

  hr = spIDOMElement->GetAttribute("createAllowed", m_usCreateAllowed);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute createAllowed");
  if (m_usCreateAllowed == "") return KDNSchemaElementUtil::RequiredValueMissingReturn(spIDOMElement, "createAllowed");
  hr = spIDOMElement->GetAttribute("expandAllowed", m_usExpandAllowed);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute expandAllowed");
  if (m_usExpandAllowed == "") return KDNSchemaElementUtil::RequiredValueMissingReturn(spIDOMElement, "expandAllowed");

  CATUnicodeString usSortAtExpand;
  hr = KDNXmlUtil::GetChildElementAttrValue(spIDOMElement, "sortAtExpand", "value", &usSortAtExpand, 0);
  if (SUCCEEDED(hr) && usSortAtExpand == "false") {
    m_bSortAtExpand = 0;
  } else {
    KDNErrorUtil::ForgetError(hr);
    // What these reads return plays no part: a missing name stays empty.
    if (FAILED(KDNXmlUtil::GetChildElementAttrValue(spIDOMElement, "sortAtExpand", "refSortAttr", &m_usRefSortAttr, 0)))
      m_usRefSortAttr = "";
    if (FAILED(
            KDNXmlUtil::GetChildElementAttrValue(spIDOMElement, "sortAtExpand", "instSortAttr", &m_usInstSortAttr, 0)))
      m_usInstSortAttr = "";
  }

  hr = spIDOMElement->GetAttribute("info", m_usRelationInfo);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute info");
  hr = spIDOMElement->GetAttribute("onlyIfDefined", m_usOnlyIfDefined);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute onlyIfDefined");
  if (!m_usOnlyIfDefined.IsNull()) KDN_TRACE("'", m_usName, "' -> m_usOnlyIfDefined:'", m_usOnlyIfDefined, "'");

  hr = KDNSchemaXmlUtil::ParseElement(spIDOMElement, "leftToRightRelationship", &m_pLeftToRightRelationship,
                                      &KDNSchemaRelationship::CreateObject);
  KDN_CHECK_HR(hr, "KDNSchemaXmlUtil::ParseElement leftToRightRelationship");
  hr = KDNSchemaXmlUtil::ParseElement(spIDOMElement, "rightToLeftRelationship", &m_pRightToLeftRelationship,
                                      &KDNSchemaRelationship::CreateObject);
  KDN_CHECK_HR(hr, "KDNSchemaXmlUtil::ParseElement rightToLeftRelationship");

  hr = KDNXmlUtil::GetRecurringChildElementAttrValues(spIDOMElement, "leftObject", "name", &m_ListOfLeftObjectNames);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetRecurringChildElementAttrValues leftObject");
  hr = KDNXmlUtil::GetRecurringChildElementAttrValues(spIDOMElement, "rightObject", "name", &m_ListOfRightObjectNames);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetRecurringChildElementAttrValues rightObject");
  KDN_RETURN_OK;
}

HRESULT KDNSchemaRelation::GetLeftObjectName(int Index, CATUnicodeString* pusObjectName) const {
  KDN_DEBUG_SCOPE("KDNSchemaRelation::GetLeftObjectName");
  KDN_CHECK_ASSERT((Index > 0) && (Index <= m_ListOfLeftObjectNames.Size()));
  KDN_CHECK_ASSERT(pusObjectName != NULL);
  *pusObjectName = m_ListOfLeftObjectNames[Index];
  KDN_RETURN_OK;
}

HRESULT KDNSchemaRelation::GetRightObjectName(int Index, CATUnicodeString* pusObjectName) const {
  KDN_DEBUG_SCOPE("KDNSchemaRelation::GetRightObjectName");
  KDN_CHECK_ASSERT((Index > 0) && (Index <= m_ListOfRightObjectNames.Size()));
  KDN_CHECK_ASSERT(pusObjectName != NULL);
  *pusObjectName = m_ListOfRightObjectNames[Index];
  KDN_RETURN_OK;
}

HRESULT KDNSchemaRelation::GetOnlyIfDefinedValues(KDNSetting* pSetting, CATUnicodeString* pusSettingName,
                                                  CATUnicodeString* pusSettingValue) const {
  KDN_DEBUG_SCOPE("KDNSchemaRelation::GetOnlyIfDefinedValues");
  KDN_CHECK_ASSERT(pSetting != NULL);
  KDN_CHECK_ASSERT(pusSettingName != NULL);
  KDN_CHECK_ASSERT(pusSettingValue != NULL);
  *pSetting = KDNSettingNone;
  *pusSettingName = "";
  *pusSettingValue = "";
  if (m_usOnlyIfDefined.IsNull()) KDN_RETURN_OK;

  CATUnicodeString usPrefix, usRest, usName, usValue;
  if (!SplitInTwo(m_usOnlyIfDefined, ":", &usPrefix, &usRest)) {
    KDN_TRACE("m_usOnlyIfDefined:'", m_usOnlyIfDefined, "' is not valid (1).");
    KDN_RETURN_FAIL;
  }
  KDNSetting Setting = KDNSettingNone;
  if (usPrefix == "client-envvar")
    Setting = KDNSettingClientEnvVar;
  else if (usPrefix == "client-setting")
    Setting = KDNSettingClientSetting;
  else if (usPrefix == "server-setting")
    Setting = KDNSettingServerSetting;
  else {
    KDN_TRACE("m_usOnlyIfDefined:'", m_usOnlyIfDefined, "' is not valid (2).");
    KDN_RETURN_FAIL;
  }
  if (!SplitInTwo(usRest, "=", &usName, &usValue)) {
    KDN_TRACE("m_usOnlyIfDefined:'", m_usOnlyIfDefined, "' is not valid (3).");
    KDN_RETURN_FAIL;
  }
  KDN_TRACE(":'", m_usOnlyIfDefined, "' -> '", usPrefix, "' / '", usName, "' / '", usValue, "'");
  *pSetting = Setting;
  *pusSettingName = usName;
  *pusSettingValue = usValue;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaRelation::CheckDefinition(unsigned char* pbIsDefined, unsigned char* pbDefinitionIsTrue) const {
  KDN_DEBUG_SCOPE("KDNSchemaRelation::CheckDefinition");
  KDN_CHECK_ASSERT(pbIsDefined != NULL);
  KDN_CHECK_ASSERT(pbDefinitionIsTrue != NULL);
  *pbIsDefined = 0;
  *pbDefinitionIsTrue = 0;

  KDNSetting Setting = KDNSettingNone;
  CATUnicodeString usName, usExpected;
  HRESULT hr = GetOnlyIfDefinedValues(&Setting, &usName, &usExpected);
  if (FAILED(hr) || Setting == KDNSettingNone) KDN_RETURN_OK;

  CATUnicodeString usActual;
  unsigned char bFound = 0;
  const char* Kind = "";
  if (Setting == KDNSettingClientEnvVar) {
    Kind = "client environment variable '";
    hr = KDNEnvVarUtil::GetEnvVarValue(usName, &usActual);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      usActual = "";
    } else {
      bFound = 1;
    }
  } else if (Setting == KDNSettingClientSetting) {
    Kind = "client setting '";
    bFound = KDNSchemaUtil::SettingExists(usName, &usActual, 1);
  } else {
    Kind = "server setting '";
    bFound = KDNPdmSessionUtil::PdmSessionStringAttrExists(usName, &usActual);
  }
  if (bFound) KDN_TRACE(Kind, usName, "' exists");

  *pbIsDefined = usActual.IsNull() ? 0 : 1;
  *pbDefinitionIsTrue = usActual == usExpected ? 1 : 0;
  KDN_TRACE("'", static_cast<int>(Setting), "' / '", usName, "' / '", usExpected, "' -> actual value:'", usActual,
            "' -> is defined:", KDNTraceUtil::GetBooleanString(*pbIsDefined),
            ", definition is true:", KDNTraceUtil::GetBooleanString(*pbDefinitionIsTrue));
  KDN_RETURN_OK;
}

HRESULT KDNSchemaRelation::GetSetCfgInfoOnRelsInfo(CATListValCATUnicodeString* pNames,
                                                   CATListValCATUnicodeString* pCmdHeaderIds) const {
  KDN_DEBUG_SCOPE("KDNSchemaRelation::GetSetCfgInfoOnRelsInfo");
  KDN_CHECK_ASSERT(pNames != NULL);
  pNames->RemoveAll();
  if (pCmdHeaderIds) pCmdHeaderIds->RemoveAll();
  // An action the session does not name ("---") is none the user can pick:
  // neither a header nor a menu entry is made for it.
  const CATUnicodeString Actions[4] = {KDNPdmSessionUtil::SetConfigAtInstanceRelationAction(),
                                       KDNPdmSessionUtil::SetConfigAtReferenceRelationAction(),
                                       KDNPdmSessionUtil::RemoveConfigAtInstanceRelationAction(),
                                       KDNPdmSessionUtil::RemoveConfigAtReferenceRelationAction()};
  for (const CATUnicodeString& usAction : Actions)
    if (usAction != "---") pNames->Append(usAction);
  if (pCmdHeaderIds) {
    for (int i = 1; i <= pNames->Size(); ++i) pCmdHeaderIds->Append((*pNames)[i] + "_CmdHdr");
    KDN_CHECK_ASSERT(pNames->Size() == pCmdHeaderIds->Size());
  }
  KDN_RETURN_OK;
}
