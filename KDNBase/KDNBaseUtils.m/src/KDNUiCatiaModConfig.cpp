// The UI-modification configuration and the record of its contents.

#include "KDNUiCatiaModConfig.h"

#include <utility>

#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNEnvVarUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNUcmCfgInfo.h"
#include "KDNXmlUtil.h"

// ==== the record ==================================================================

KDNUcmCfgInfo::KDNUcmCfgInfo(const CATUnicodeString& usPathToConfigFile)
    : m_ConfigValueHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 100), m_bInitSuccess(FALSE) {
  KDN_DEBUG_SCOPE("KDNUcmCfgInfo::KDNUcmCfgInfo");
  KDN_CHECK_ASSERT_THROW(usPathToConfigFile != "");
  const HRESULT hr = Init(usPathToConfigFile);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNUcmCfgInfo::KDNUcmCfgInfo -> usPathToConfigFile:'", usPathToConfigFile,
                   "' -> not initialized successfully!");
  }
}

KDNUcmCfgInfo::KDNUcmCfgInfo(const KDNUcmCfgInfo& iOther) = default;

KDNUcmCfgInfo::KDNUcmCfgInfo(KDNUcmCfgInfo&& iOther) noexcept
    : m_usAttrVal1(std::move(iOther.m_usAttrVal1)),
      m_usAttrVal2(std::move(iOther.m_usAttrVal2)),
      m_ConfigValueHt(iOther.m_ConfigValueHt),
      m_bInitSuccess(iOther.m_bInitSuccess) {}

KDNUcmCfgInfo& KDNUcmCfgInfo::operator=(const KDNUcmCfgInfo& iOther) = default;

KDNUcmCfgInfo& KDNUcmCfgInfo::operator=(KDNUcmCfgInfo&& iOther) noexcept {
  if (this == &iOther) return *this;
  m_usAttrVal1 = std::move(iOther.m_usAttrVal1);
  m_usAttrVal2 = std::move(iOther.m_usAttrVal2);
  m_ConfigValueHt = iOther.m_ConfigValueHt;
  m_bInitSuccess = iOther.m_bInitSuccess;
  return *this;
}

// The table's own storage goes; its values stay, shared by the copies and the
// tables GetInfo filled.
KDNUcmCfgInfo::~KDNUcmCfgInfo() = default;

HRESULT KDNUcmCfgInfo::Init(const CATUnicodeString& usPathToConfigFile) {
  KDN_DEBUG_SCOPE("KDNUcmCfgInfo::Init");
  KDN_CHECK_ASSERT(usPathToConfigFile != "");
  KDN_TRACE_LINE("KDNUcmCfgInfo::Init -> usPathToConfigFile:'", usPathToConfigFile, "'");

  CATIDOMDocument_var spIDOMDocument;
  HRESULT hr = KDNXmlUtil::GetDomDocument(usPathToConfigFile, &spIDOMDocument);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetDomDocument");
  KDN_CHECK_VAR(spIDOMDocument);
  CATIDOMElement_var spIDOMElementOnRoot;
  hr = spIDOMDocument->GetDocumentElement(spIDOMElementOnRoot);
  KDN_CHECK_HR(hr, "spIDOMDocument->GetDocumentElement");
  KDN_CHECK_VAR(spIDOMElementOnRoot);

  CATUnicodeString usRootTagName;
  hr = spIDOMElementOnRoot->GetTagName(usRootTagName);
  KDN_CHECK_HR(hr, "spIDOMElementOnRoot->GetTagName");
  hr = spIDOMElementOnRoot->GetAttribute("rootAttr1", m_usAttrVal1);
  KDN_CHECK_HR(hr, "spIDOMElementOnRoot->GetAttribute");
  hr = spIDOMElementOnRoot->GetAttribute("rootAttr2", m_usAttrVal2);
  KDN_CHECK_HR(hr, "spIDOMElementOnRoot->GetAttribute");
  KDN_TRACE_LINE("KDNUcmCfgInfo::Init -> usRootTagName:'", usRootTagName, "', m_usAttrVal1:'", m_usAttrVal1,
                 "', m_usAttrVal2:'", m_usAttrVal2, "'");

  CATListValCATBaseUnknown_var SubElements;
  hr = KDNXmlUtil::GetElements(spIDOMElementOnRoot, "theSubTag", "", "", &SubElements);
  KDN_CHECK_HR(hr, "KDNXmlUtil::GetElements");
  for (int i = 1; i <= SubElements.Size(); i++) {
    CATIDOMElement_var spIDOMElementOnSubTag = SubElements[i];
    KDN_CHECK_VAR(spIDOMElementOnSubTag);
    CATUnicodeString usSubTagName, usName, usValue;
    hr = spIDOMElementOnSubTag->GetTagName(usSubTagName);
    KDN_CHECK_HR(hr, "spIDOMElementOnSubTag->GetTagName");
    hr = spIDOMElementOnSubTag->GetAttribute("subAttr1", usName);
    KDN_CHECK_HR(hr, "spIDOMElementOnSubTag->GetAttribute");
    hr = spIDOMElementOnSubTag->GetAttribute("subAttr2", usValue);
    KDN_CHECK_HR(hr, "spIDOMElementOnSubTag->GetAttribute");
    KDN_TRACE_LINE("KDNUcmCfgInfo::Init -> usSubTagName:'", usSubTagName, "', usName:'", usName, "', usValue:'",
                   usValue, "'");
    // Of several entries of one name the last wins; one without a name is
    // refused by the table and skipped.
    hr = KDNHtUtil::SetValue(usName, usValue, &m_ConfigValueHt, 1);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNUcmCfgInfo::Init -> entry ", i, " with the name '", usName, "' skipped");
    }
  }
  m_bInitSuccess = TRUE;
  KDN_RETURN_OK;
}

HRESULT KDNUcmCfgInfo::GetInfo(CATUnicodeString* pusAttrVal1, CATUnicodeString* pusAttrVal2,
                               CATHashTabKDNHashTableStringValue* pConfigValueHt) {
  KDN_DEBUG_SCOPE("KDNUcmCfgInfo::GetInfo");
  KDN_CHECK_ASSERT(pusAttrVal1 != NULL);
  KDN_CHECK_ASSERT(pusAttrVal2 != NULL);
  KDN_CHECK_ASSERT(pConfigValueHt != NULL);
  KDN_CHECK_ASSERT(m_bInitSuccess);
  *pusAttrVal1 = m_usAttrVal1;
  *pusAttrVal2 = m_usAttrVal2;
  *pConfigValueHt = m_ConfigValueHt;
  KDN_RETURN_OK;
}

// ==== the process-wide record ======================================================

KDNUcmCfgInfo* KDNUiCatiaModConfig::m_pUcmCfgInfoObj = NULL;

HRESULT KDNUiCatiaModConfig::GetCfgInfoPtr(KDNUcmCfgInfo** ppUcmCfgInfoObj) {
  KDN_DEBUG_SCOPE("KDNUiCatiaModConfig::GetCfgInfoPtr");
  KDN_CHECK_ASSERT(ppUcmCfgInfoObj != NULL);
  KDN_CHECK_ASSERT(*ppUcmCfgInfoObj == NULL);
  if (m_pUcmCfgInfoObj) {
    *ppUcmCfgInfoObj = m_pUcmCfgInfoObj;
    KDN_RETURN_OK;
  }
  KDN_TRACE_LINE("KDNUiCatiaModConfig::GetCfgInfoPtr -> creating the object");
  CATUnicodeString usPathToConfigFile;
  HRESULT hr = KDNEnvVarUtil::GetEnvVarValue("KDN_CATIA_MOD_CONFIG", &usPathToConfigFile);
  KDN_CHECK_HR(hr, "KDNEnvVarUtil::GetEnvVarValue");
  KDN_CHECK_ASSERT(usPathToConfigFile != "");
  KDN_TRACE_LINE("KDNUiCatiaModConfig::GetCfgInfoPtr -> usPathToConfigFile:'", usPathToConfigFile, "'");
  m_pUcmCfgInfoObj = new KDNUcmCfgInfo(usPathToConfigFile);
  *ppUcmCfgInfoObj = m_pUcmCfgInfoObj;
  KDN_RETURN_OK;
}

void KDNUiCatiaModConfig::ResetForTests() {
  // The values no record frees go with the record of the process.
  if (m_pUcmCfgInfoObj) KDNHashTableUtil::RemoveAll(&m_pUcmCfgInfoObj->m_ConfigValueHt, 1);
  delete m_pUcmCfgInfoObj;
  m_pUcmCfgInfoObj = NULL;
}
