// Named CATIA properties of a product.

#include "KDNCatiaProperties.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmSessionUtil.h"

int KDNCatiaProperties::Find(const CATUnicodeString& usName) const
{
  return m_CatiaPropertiesNames.Locate(usName, 1);
}

HRESULT KDNCatiaProperties::AppendCatiaProperty(CATUnicodeString usName, CATUnicodeString usValue)
{
  KDN_DEBUG_SCOPE("KDNCatiaProperties::AppendCatiaProperty");
  m_CatiaPropertiesNames.Append(usName);
  m_CatiaPropertiesValues.Append(usValue);
  KDN_RETURN_OK;
}

HRESULT KDNCatiaProperties::GetCatiaInstanceNames(CATUnicodeString* pCatiaInstanceNames) const
{
  KDN_DEBUG_SCOPE("KDNCatiaProperties::GetCatiaInstanceNames");
  KDN_CHECK_ASSERT(pCatiaInstanceNames != NULL);
  const int iPosition = Find(KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr());
  if (iPosition > 0 && iPosition <= m_CatiaPropertiesValues.Size())
    *pCatiaInstanceNames = m_CatiaPropertiesValues[iPosition];
  KDN_RETURN_OK;
}

HRESULT KDNCatiaProperties::GetCatiaMatrixIndices(CATUnicodeString* pCatiaMatrixIndices) const
{
  KDN_DEBUG_SCOPE("KDNCatiaProperties::GetCatiaMatrixIndices");
  KDN_CHECK_ASSERT(pCatiaMatrixIndices != NULL);
  const int iPosition = Find(KDNPdmSessionUtil::GetMatrixIndicesAttr());
  if (iPosition > 0 && iPosition <= m_CatiaPropertiesValues.Size())
    *pCatiaMatrixIndices = m_CatiaPropertiesValues[iPosition];
  KDN_RETURN_OK;
}

HRESULT KDNCatiaProperties::SetCatiaInstanceNames(CATUnicodeString usCatiaInstanceNames)
{
  KDN_DEBUG_SCOPE("KDNCatiaProperties::SetCatiaInstanceNames");
  KDN_CHECK_ASSERT(usCatiaInstanceNames != NULL);
  const int iPosition = Find(KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr());
  if (iPosition > 0 && iPosition <= m_CatiaPropertiesValues.Size())
    m_CatiaPropertiesValues[iPosition] = usCatiaInstanceNames;
  KDN_RETURN_OK;
}

HRESULT KDNCatiaProperties::SetCatiaMatrixIndices(CATUnicodeString usCatiaMatrixIndices)
{
  KDN_DEBUG_SCOPE("KDNCatiaProperties::SetCatiaMatrixIndices");
  KDN_CHECK_ASSERT(usCatiaMatrixIndices != NULL);
  const int iPosition = Find(KDNPdmSessionUtil::GetMatrixIndicesAttr());
  if (iPosition > 0 && iPosition <= m_CatiaPropertiesValues.Size())
    m_CatiaPropertiesValues[iPosition] = usCatiaMatrixIndices;
  KDN_RETURN_OK;
}

HRESULT KDNCatiaProperties::GetCatiaPropertiesNamesList(CATListValCATUnicodeString* pCatiaPropertiesNames) const
{
  KDN_DEBUG_SCOPE("KDNCatiaProperties::GetCatiaPropertiesNamesList");
  KDN_CHECK_ASSERT(pCatiaPropertiesNames != NULL);
  pCatiaPropertiesNames->RemoveAll();
  pCatiaPropertiesNames->Append(m_CatiaPropertiesNames);
  KDN_RETURN_OK;
}

HRESULT KDNCatiaProperties::GetCatiaPropertiesValuesList(CATListValCATUnicodeString* pCatiaPropertiesValues) const
{
  KDN_DEBUG_SCOPE("KDNCatiaProperties::GetCatiaPropertiesValuesList");
  KDN_CHECK_ASSERT(pCatiaPropertiesValues != NULL);
  pCatiaPropertiesValues->RemoveAll();
  pCatiaPropertiesValues->Append(m_CatiaPropertiesValues);
  KDN_RETURN_OK;
}

int KDNCatiaProperties::operator==(const KDNCatiaProperties& iOther) const
{
  return m_CatiaPropertiesNames == iOther.m_CatiaPropertiesNames &&
                 m_CatiaPropertiesValues == iOther.m_CatiaPropertiesValues
             ? 1
             : 0;
}

int KDNCatiaProperties::operator!=(const KDNCatiaProperties& iOther) const
{
  return *this == iOther ? 0 : 1;
}
