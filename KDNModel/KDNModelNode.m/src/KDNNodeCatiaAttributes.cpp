// The process-wide CATIA attributes of the nodes, by node key.

#include "KDNNodeCatiaAttributes.h"

#include "KDNErrorUtil.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTableUtil.h"

namespace {

// Bucket count of one key's set.
const int kCatiaAttributesSetSize = 100;

// The sets by key; they go with the process.
struct KDNNodeCatiaAttributeSets {
  CATHashTabKDNHashTableNvSetValue Sets{KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare,
                                        KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_XLARGE)};
  ~KDNNodeCatiaAttributeSets() { KDNHashTableUtil::RemoveAll(&Sets, 1); }
};

CATHashTabKDNHashTableNvSetValue& CatiaAttributeSets() {
  static KDNNodeCatiaAttributeSets s_Sets;
  return s_Sets.Sets;
}

KDNHashTableNvSetValue* FindCatiaAttributeSet(const CATUnicodeString& usKey) {
  KDNHashTableValue* pValue = nullptr;
  HRESULT hr = KDNHashTableUtil::Find(usKey, &CatiaAttributeSets(), &pValue, 0);
  if (FAILED(hr) || !pValue) {
    KDNErrorUtil::ForgetError(hr);
    return nullptr;
  }
  return static_cast<KDNHashTableNvSetValue*>(pValue);
}

}  // namespace

HRESULT KDNNodeCatiaAttributes::GetCatiaAttributesNvSetPtr(const CATUnicodeString& usKey,
                                                           KDNHashTableNvSetValue** ppNvSet) {
  KDN_CHECK_ASSERT(ppNvSet != NULL);
  KDNHashTableNvSetValue* pSet = FindCatiaAttributeSet(usKey);
  if (!pSet) {
    pSet = new KDNHashTableNvSetValue(usKey, kCatiaAttributesSetSize);
    HRESULT hr = KDNHashTableUtil::Insert(pSet, &CatiaAttributeSets(), 0, 1);
    if (FAILED(hr)) {
      delete pSet;
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    }
  }
  *ppNvSet = pSet;
  return S_OK;
}

HRESULT KDNNodeCatiaAttributes::SetCatiaAttr(const CATUnicodeString& usKey, const CATUnicodeString& usName,
                                             const CATUnicodeString& usValue) {
  KDNHashTableNvSetValue* pSet = nullptr;
  HRESULT hr = GetCatiaAttributesNvSetPtr(usKey, &pSet);
  KDN_CHECK_HR(hr, "GetCatiaAttributesNvSetPtr");
  hr = pSet->SetValue(usName, usValue);
  KDN_CHECK_HR(hr, "pCatiaAttrsNvSet->SetValue");
  return S_OK;
}

HRESULT KDNNodeCatiaAttributes::GetCatiaAttr(const CATUnicodeString& usKey, const CATUnicodeString& usName,
                                             CATUnicodeString* pusValue) {
  KDN_CHECK_ASSERT(pusValue != NULL);
  KDNHashTableNvSetValue* pSet = FindCatiaAttributeSet(usKey);
  if (!pSet) return E_FAIL;
  CATUnicodeString usValue;
  HRESULT hr = pSet->GetValue(usName, &usValue);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return E_FAIL;
  }
  *pusValue = usValue;
  return S_OK;
}
