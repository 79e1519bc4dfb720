// One step of a path from a product instance to the root.

#include "KDNPartInstanceInfo.h"

KDNPartInstanceInfo::KDNPartInstanceInfo() : m_bNonBom(0) {}

KDNPartInstanceInfo::KDNPartInstanceInfo(const KDNPartInstanceInfo& iOther) = default;

KDNPartInstanceInfo& KDNPartInstanceInfo::operator=(const KDNPartInstanceInfo& iOther) = default;

KDNPartInstanceInfo::~KDNPartInstanceInfo() = default;

void KDNPartInstanceInfo::SetInstanceInfo(const CATUnicodeString& usPartNumber, const CATUnicodeString& usInstanceName,
                                          const unsigned char& bNonBom)
{
  m_usPartNumber = usPartNumber;
  m_usInstanceName = usInstanceName;
  m_bNonBom = bNonBom;
}

void KDNPartInstanceInfo::SetInstanceInfo(const CATUnicodeString& usPartNumber,
                                          const CATListValCATUnicodeString& InstanceNames)
{
  m_usPartNumber = usPartNumber;
  m_InstanceNames = InstanceNames;
}

void KDNPartInstanceInfo::GetInstanceInfo(CATUnicodeString* pusPartNumber, CATUnicodeString* pusInstanceName,
                                          unsigned char* pbNonBom) const
{
  if (pusPartNumber) *pusPartNumber = m_usPartNumber;
  if (pusInstanceName) *pusInstanceName = m_usInstanceName;
  if (pbNonBom) *pbNonBom = m_bNonBom;
}

void KDNPartInstanceInfo::GetInstanceInfo(CATUnicodeString* pusPartNumber,
                                          CATListValCATUnicodeString* pInstanceNames) const
{
  if (pusPartNumber) *pusPartNumber = m_usPartNumber;
  if (pInstanceNames) *pInstanceNames = m_InstanceNames;
}

int KDNPartInstanceInfo::operator==(const KDNPartInstanceInfo& iOther) const
{
  return m_usPartNumber == iOther.m_usPartNumber && m_usInstanceName == iOther.m_usInstanceName ? 1 : 0;
}

int KDNPartInstanceInfo::operator!=(const KDNPartInstanceInfo& iOther) const { return *this == iOther ? 0 : 1; }
