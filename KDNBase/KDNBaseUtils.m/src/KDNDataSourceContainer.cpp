// The values of one dialog data source handed to a form field.

#include "KDNDataSourceContainer.h"

#include "KDNDebugUtil.h"
#include "KDNTraceUtil.h"

KDNDataSourceContainer::KDNDataSourceContainer()
    : CATBaseUnknown(),
      m_bIsSingleValue(FALSE),
      m_bIsValueSet(FALSE),
      m_bIsBooleanValueSet(FALSE),
      m_bIsNameValueSet(FALSE),
      m_bIsInvokeMethod(FALSE),
      m_bIsContextCopy(FALSE) {}

KDNDataSourceContainer::KDNDataSourceContainer(const KDNDataSourceContainer& iOther)
    : CATBaseUnknown(iOther),
      m_bIsSingleValue(FALSE),
      m_bIsValueSet(FALSE),
      m_bIsBooleanValueSet(FALSE),
      m_bIsNameValueSet(FALSE),
      m_bIsInvokeMethod(FALSE),
      m_bIsContextCopy(FALSE) {
  CopyValues(iOther);
}

KDNDataSourceContainer& KDNDataSourceContainer::operator=(const KDNDataSourceContainer& iOther) {
  if (this == &iOther) return *this;
  CATBaseUnknown::operator=(iOther);
  CopyValues(iOther);
  return *this;
}

KDNDataSourceContainer::~KDNDataSourceContainer() {
  m_bIsSingleValue = FALSE;
  m_bIsValueSet = FALSE;
  m_bIsBooleanValueSet = FALSE;
  m_bIsNameValueSet = FALSE;
  m_bIsInvokeMethod = FALSE;
  m_bIsContextCopy = FALSE;
  m_usSingleValue = "";
  m_usSingleValueDisplay = "";
  m_ValueSetNames.RemoveAll();
  m_ValueSetDisplayNames.RemoveAll();
  m_BooleanValues.RemoveAll();
  m_NameValueSetNames.RemoveAll();
  m_NameValueSetDisplayNames.RemoveAll();
  m_NameValueSetValues.RemoveAll();
  m_NameValueSetDisplayValues.RemoveAll();
}

void KDNDataSourceContainer::CopyValues(const KDNDataSourceContainer& iOther) {
  m_usSingleValue = iOther.m_usSingleValue;
  m_usSingleValueDisplay = iOther.m_usSingleValueDisplay;
  m_ValueSetNames = iOther.m_ValueSetNames;
  m_ValueSetDisplayNames = iOther.m_ValueSetDisplayNames;
  m_BooleanValues = iOther.m_BooleanValues;
  m_NameValueSetNames = iOther.m_NameValueSetNames;
  m_NameValueSetDisplayNames = iOther.m_NameValueSetDisplayNames;
  m_NameValueSetValues = iOther.m_NameValueSetValues;
  m_NameValueSetDisplayValues = iOther.m_NameValueSetDisplayValues;
  m_bIsSingleValue = iOther.m_bIsSingleValue;
  m_bIsValueSet = iOther.m_bIsValueSet;
  m_bIsBooleanValueSet = iOther.m_bIsBooleanValueSet;
  m_bIsNameValueSet = iOther.m_bIsNameValueSet;
  m_bIsInvokeMethod = iOther.m_bIsInvokeMethod;
  m_bIsContextCopy = iOther.m_bIsContextCopy;
}

void KDNDataSourceContainer::SetIsContextCopy(unsigned char bValue) {
  KDN_DEBUG_SCOPE("KDNDataSourceContainer::SetIsContextCopy");
  m_bIsContextCopy = bValue;
}

int KDNDataSourceContainer::GetNumberOfValues() {
  KDN_DEBUG_SCOPE("KDNDataSourceContainer::GetNumberOfValues");
  const CATListValCATUnicodeString* pList = NULL;
  if (m_bIsValueSet)
    pList = &m_ValueSetNames;
  else if (m_bIsBooleanValueSet)
    pList = &m_BooleanValues;
  else if (m_bIsNameValueSet)
    pList = &m_NameValueSetNames;
  if (!pList) return 1;
  const int Count = pList->Size();
  if (KDNDebugUtil::IsTraceOn()) {
    KDN_TRACE(Count, " value(s):");
    KDNTraceUtil::PrintStringList(*pList);
  }
  return Count;
}
