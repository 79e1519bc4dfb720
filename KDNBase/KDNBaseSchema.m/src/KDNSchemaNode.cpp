// What the PDM types of the schema share: identity, actions, forms, settings
// and description.

#include "KDNSchemaNode.h"

#include <new>

#include "KDNContextAction.h"
#include "KDNCustomContextAction.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaDescription.h"
#include "KDNSchemaElementUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaXmlUtil.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"
#include "KDNXmlUtil.h"

KDNSchemaNode::KDNSchemaNode()
    : m_SettingsHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 100), m_pDescription(NULL) {}

KDNSchemaNode::~KDNSchemaNode() {
  FreeBuiltObjects();
  KDNHashTableUtil::RemoveAll(&m_SettingsHt, 1);
}

KDNSchemaElementBase* KDNSchemaNode::CreateObject() { return new (std::nothrow) KDNSchemaNode(); }

void KDNSchemaNode::FreeBuiltObjects() {
  KDNSchemaElementUtil::DeleteAll(m_ContextActions);
  KDNSchemaElementUtil::DeleteAll(m_CustomContextActions);
  KDNSchemaElementUtil::DeleteAll(m_ListOfForms);
  delete m_pDescription;
  m_pDescription = NULL;
}

void KDNSchemaNode::Empty() {
  m_Actions.RemoveAll();
  FreeBuiltObjects();
  m_usName = "";
  m_usDisplayName = "";
  m_usIcon = "";
  m_usNXIcon = "";
  m_usPdmSettingFilter = "";
  m_usPdmSettingName = "";
  m_usPdmSettingValue = "";
  m_usTooltipAttribute = "";
}

HRESULT KDNSchemaNode::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNSchemaNode::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);

  // Identity and presentation.
  HRESULT hr = spIDOMElement->GetAttribute("name", m_usName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute name");
  if (m_usName == "") return KDNSchemaElementUtil::RequiredValueMissingReturn(spIDOMElement, "name");
  hr = spIDOMElement->GetAttribute("displayName", m_usDisplayName);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute displayName");
  if (m_usDisplayName == "") return KDNSchemaElementUtil::RequiredValueMissingReturn(spIDOMElement, "displayName");
  hr = spIDOMElement->GetAttribute("icon", m_usIcon);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute icon");
  if (m_usIcon == "") return KDNSchemaElementUtil::RequiredValueMissingReturn(spIDOMElement, "icon");
  if (FAILED(spIDOMElement->GetAttribute("nxIcon", m_usNXIcon))) m_usNXIcon = "";

  // The PDM setting filter: "name=value", exactly two pieces.
  if (SUCCEEDED(spIDOMElement->GetAttribute("pdmSettingFilter", m_usPdmSettingFilter)) &&
      !m_usPdmSettingFilter.IsNull()) {
    CATListValCATUnicodeString Pieces;
    if (SUCCEEDED(KDNStringUtil::ConvertStringToList(m_usPdmSettingFilter, "=", &Pieces)) && Pieces.Size() == 2) {
      m_usPdmSettingName = Pieces[1];
      m_usPdmSettingValue = Pieces[2];
    }
  }

  // Actions, context actions, forms, custom context actions.
  hr = KDNXmlUtil::GetRecurringChildElementAttrValues(spIDOMElement, "action", "name", &m_Actions);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetRecurringChildElementAttrValues action");
  hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "contextAction", &m_ContextActions, NULL,
                                               &KDNContextAction::CreateObject, 0);
  KDN_CHECK_HR(hr, "KDNSchemaXmlUtil::ParseRecurringElement contextAction");
  hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "form", &m_ListOfForms, NULL,
                                               &KDNSchemaForm::CreateObject, 0);
  KDN_CHECK_HR(hr, "KDNSchemaXmlUtil::ParseRecurringElement form");
  for (int i = 1; i <= m_ListOfForms.Size(); ++i)
    if (m_ListOfForms[i]) m_ListOfForms[i]->SetContext(m_usName);
  hr = KDNSchemaXmlUtil::ParseRecurringElement(spIDOMElement, "customContextAction", &m_CustomContextActions, NULL,
                                               &KDNCustomContextAction::CreateObject, 0);
  KDN_CHECK_HR(hr, "KDNSchemaXmlUtil::ParseRecurringElement customContextAction");

  // Settings: the two built-in keys, then the pairs of the one "settings".
  hr = KDNHtUtil::SetValue("DisallowChildNodeTypesForCreate", "", &m_SettingsHt, 1);
  KDN_CHECK_HR_TRACE(hr, "KDNHtUtil::SetValue");
  hr = KDNHtUtil::SetValue("TemplateFileNameDataSource", "", &m_SettingsHt, 1);
  KDN_CHECK_HR_TRACE(hr, "KDNHtUtil::SetValue");
  const CATListValCATUnicodeString AnyValue;
  hr = KDNXmlUtil::GetElementInformation(spIDOMElement, "settings", "setting", "name", AnyValue, "value", AnyValue,
                                         &m_SettingsHt);
  KDN_CHECK_HR_TRACE(hr, "KDNXmlUtil::GetElementInformation");
  if (KDNDebugUtil::IsTraceOn()) {
    KDN_TRACE_LINE("KDNSchemaNode::InitFromElement ('", m_usName, "') -> settings: ");
    KDNTraceUtil::PrintHashTable(m_SettingsHt, 1, 1, "", 0);
  }

  // Description and tooltip attribute.
  hr = KDNSchemaXmlUtil::ParseElement(spIDOMElement, "description", &m_pDescription,
                                      &KDNSchemaDescription::CreateObject);
  KDN_CHECK_HR(hr, "KDNSchemaXmlUtil::ParseElement description");
  hr = KDNXmlUtil::GetChildElementAttrValue(spIDOMElement, "tooltipAttribute", "name", &m_usTooltipAttribute, 0);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetChildElementAttrValue tooltipAttribute");
  KDN_RETURN_OK;
}

// ---- actions ----

unsigned char KDNSchemaNode::IsAction(const CATUnicodeString& usActionName) const {
  return m_Actions.Locate(usActionName) > 0 ? 1 : 0;
}

CATListValCATUnicodeString KDNSchemaNode::GetContextActions() const {
  CATListValCATUnicodeString Names;
  for (int i = 1; i <= m_ContextActions.Size(); ++i)
    if (m_ContextActions[i]) Names.Append(m_ContextActions[i]->GetName());
  return Names;
}

HRESULT KDNSchemaNode::GetFullContextActions(CATListPtrKDNSchemaElementBase* pContextActions) const {
  KDN_DEBUG_SCOPE("KDNSchemaNode::GetFullContextActions");
  KDN_CHECK_ASSERT(pContextActions != NULL);
  pContextActions->RemoveAll();
  for (int i = 1; i <= m_ContextActions.Size(); ++i) pContextActions->Append(m_ContextActions[i]);
  KDN_RETURN_OK;
}

unsigned char KDNSchemaNode::IsContextAction(const CATUnicodeString& usActionName) const {
  for (int i = 1; i <= m_ContextActions.Size(); ++i)
    if (m_ContextActions[i] && m_ContextActions[i]->GetName() == usActionName) return 1;
  return 0;
}

unsigned char KDNSchemaNode::ShowContextAction(const CATUnicodeString& usActionName) const {
  return IsContextAction(usActionName);
}

CATUnicodeString KDNSchemaNode::ShowContextActionIn(const CATUnicodeString& usActionName,
                                                    unsigned char* pbDefaultAction) const {
  for (int i = 1; i <= m_ContextActions.Size(); ++i) {
    const KDNContextAction* pAction = m_ContextActions[i];
    if (!pAction || pAction->GetName() != usActionName) continue;
    if (pbDefaultAction) *pbDefaultAction = pAction->IsDefaultAction();
    return pAction->GetUsedIn();
  }
  return CATUnicodeString();
}

unsigned char KDNSchemaNode::RemoveContextActionFromCatiaWindow(const CATUnicodeString& usActionName) const {
  for (int i = 1; i <= m_ContextActions.Size(); ++i)
    if (m_ContextActions[i] && m_ContextActions[i]->GetName() == usActionName)
      return m_ContextActions[i]->RemoveFromCatiaWindow();
  return 0;
}

HRESULT KDNSchemaNode::GetCustomContextActionInfo(CATListValCATUnicodeString* pNames,
                                                  CATListValCATUnicodeString* pUsedIn,
                                                  CATListValCATUnicodeString* pConfirm,
                                                  CATListValCATUnicodeString* pMultiple,
                                                  CATListPtrKDNSchemaElementBase* pDialogs,
                                                  CATListValCATUnicodeString* pCmdHeaderIds) const {
  KDN_DEBUG_SCOPE("KDNSchemaNode::GetCustomContextActionInfo");
  KDN_CHECK_ASSERT(pNames != NULL);
  pNames->RemoveAll();
  if (pUsedIn) pUsedIn->RemoveAll();
  if (pConfirm) pConfirm->RemoveAll();
  if (pMultiple) pMultiple->RemoveAll();
  if (pDialogs) pDialogs->RemoveAll();
  if (pCmdHeaderIds) pCmdHeaderIds->RemoveAll();

  for (int i = 1; i <= m_CustomContextActions.Size(); ++i) {
    const KDNCustomContextAction* pAction = m_CustomContextActions[i];
    KDN_CHECK_ASSERT(pAction != NULL);
    const CATUnicodeString& usActionName = pAction->GetName();
    if (pNames->Locate(usActionName) > 0) {
      CATError* pError = KDNMessageUtil::CustomContextActionDefinedMoreThanOnceError(usActionName, m_usName);
      if (!pError) KDN_RETURN_FAIL;
      KDN_RETURN_ERROR(pError);
    }
    pNames->Append(usActionName);
    if (pUsedIn) pUsedIn->Append(pAction->GetUsedIn());
    if (pConfirm) pConfirm->Append(pAction->GetConfirm());
    if (pMultiple) pMultiple->Append(pAction->GetMultiple());
    if (pDialogs) {
      KDNSchemaForm* pDialog = NULL;
      if (!pAction->GetDialog().IsNull()) {
        HRESULT hr = GetFormPtr(pAction->GetDialog(), &pDialog);
        KDN_CHECK_HR(hr, "GetFormPtr");
      }
      pDialogs->Append(pDialog);
    }
    if (pCmdHeaderIds) pCmdHeaderIds->Append(m_usName + "_" + usActionName + "_CmdHdr");
  }
  if (pUsedIn) KDN_CHECK_ASSERT(pNames->Size() == pUsedIn->Size());
  if (pConfirm) KDN_CHECK_ASSERT(pNames->Size() == pConfirm->Size());
  if (pMultiple) KDN_CHECK_ASSERT(pNames->Size() == pMultiple->Size());
  if (pDialogs) KDN_CHECK_ASSERT(pNames->Size() == pDialogs->Size());
  if (pCmdHeaderIds) KDN_CHECK_ASSERT(pNames->Size() == pCmdHeaderIds->Size());
  KDN_RETURN_OK;
}

// ---- forms ----

HRESULT KDNSchemaNode::CheckNoAsyncRequest(const char* iContext) const {
  KDN_DEBUG_SCOPE("KDNSchemaNode::CheckNoAsyncRequest");
  if (!KDNGlobVarsUtil::AsyncPdmRequestIsRunning(iContext, 0)) KDN_RETURN_OK;
  KDN_TRACE_LINE(iContext, " -> (", m_usName, "): AsyncPdmRequestIsRunning !");
  CATError* pMessage = KDNMessageUtil::AsyncPdmRequestIsRunning(KDN_MESSAGE_TYPE_INFORMATION);
  if (!pMessage) KDN_RETURN_FAIL;
  KDN_RETURN_ERROR(pMessage);
}

HRESULT KDNSchemaNode::GetFormPtr(const CATUnicodeString& usFormName, KDNSchemaForm** ppForm) const {
  KDN_DEBUG_SCOPE("KDNSchemaNode::GetFormPtr");
  KDN_CHECK_ASSERT(ppForm != NULL);
  HRESULT hr = CheckNoAsyncRequest("KDNSchemaNode::GetFormPtr");
  if (FAILED(hr)) return hr;
  *ppForm = NULL;
  for (int i = 1; i <= m_ListOfForms.Size(); ++i) {
    if (m_ListOfForms[i] && m_ListOfForms[i]->GetName() == usFormName) {
      *ppForm = m_ListOfForms[i];
      KDN_RETURN_OK;
    }
  }
  KDN_TRACE_LINE("KDNSchemaNode::GetFormPtr -> (", m_usName, "): no form with name \"", usFormName, "\".");
  // The site's schema lacks the form: a message naming the class and the form.
  CATError* pError = KDNMessageUtil::SchemaFormMissing(m_usName, usFormName);
  if (!pError) KDN_RETURN_FAIL;
  KDN_RETURN_ERROR(pError);
}

HRESULT KDNSchemaNode::GetFormPtr(int Index, KDNSchemaForm** ppForm) const {
  KDN_DEBUG_SCOPE("KDNSchemaNode::GetFormPtr");
  KDN_CHECK_ASSERT(ppForm != NULL);
  HRESULT hr = CheckNoAsyncRequest("KDNSchemaNode::GetFormPtr");
  if (FAILED(hr)) return hr;
  *ppForm = NULL;
  KDN_CHECK_ASSERT((Index > 0) && (Index <= m_ListOfForms.Size()));
  *ppForm = m_ListOfForms[Index];
  KDN_CHECK_ASSERT(*ppForm != NULL);
  KDN_RETURN_OK;
}

// ---- settings and filter ----

HRESULT KDNSchemaNode::GetSettingValue(const CATUnicodeString& usSettingName, CATUnicodeString* pusSettingValue,
                                       const unsigned char& bTrace) const {
  KDN_DEBUG_SCOPE("KDNSchemaNode::GetSettingValue");
  KDN_CHECK_ASSERT(usSettingName != "");
  KDN_CHECK_ASSERT(pusSettingValue != NULL);
  CATUnicodeString usValue;
  HRESULT hr = KDNHtUtil::GetValue(m_SettingsHt, usSettingName, &usValue, bTrace);
  if (FAILED(hr)) KDN_RETURN_FAIL;
  *pusSettingValue = usValue;
  KDN_RETURN_OK;
}

HRESULT KDNSchemaNode::GetPdmSettingFilter(CATUnicodeString* pusPdmSettingName,
                                           CATUnicodeString* pusPdmSettingValue) const {
  KDN_DEBUG_SCOPE("KDNSchemaNode::GetPdmSettingFilter");
  KDN_CHECK_ASSERT(pusPdmSettingName != NULL);
  KDN_CHECK_ASSERT(pusPdmSettingValue != NULL);
  *pusPdmSettingName = m_usPdmSettingName;
  *pusPdmSettingValue = m_usPdmSettingValue;
  KDN_RETURN_OK;
}
