// Changed CATIA properties of one product-structure node.

#include "KDNChangedCatiaPropertiesInfo.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNTraceUtil.h"

KDNChangedCatiaPropertiesInfo::KDNChangedCatiaPropertiesInfo() = default;

KDNChangedCatiaPropertiesInfo::KDNChangedCatiaPropertiesInfo(const KDNChangedCatiaPropertiesInfo& iOther) = default;

KDNChangedCatiaPropertiesInfo& KDNChangedCatiaPropertiesInfo::operator=(
    const KDNChangedCatiaPropertiesInfo& iOther) = default;

KDNChangedCatiaPropertiesInfo::~KDNChangedCatiaPropertiesInfo() = default;

void KDNChangedCatiaPropertiesInfo::SetPdmProdStrucNode(const KDNIPdmNode_var& spIPdmNode)
{
  m_spIPdmNodeOnProdStruc = spIPdmNode;
}

HRESULT KDNChangedCatiaPropertiesInfo::GetPdmProdStrucNode(KDNIPdmNode_var* pspIPdmNode) const
{
  KDN_DEBUG_SCOPE("KDNChangedCatiaPropertiesInfo::GetPdmProdStrucNode");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  *pspIPdmNode = m_spIPdmNodeOnProdStruc;
  KDN_RETURN_OK;
}

void KDNChangedCatiaPropertiesInfo::AppendChangedCatiaProperty(const CATUnicodeString& usName,
                                                               const CATUnicodeString& usValue)
{
  m_Names.Append(usName);
  m_Values.Append(usValue);
}

HRESULT KDNChangedCatiaPropertiesInfo::GetChangedCatiaProperties(CATListValCATUnicodeString* pNames,
                                                                 CATListValCATUnicodeString* pValues) const
{
  KDN_DEBUG_SCOPE("KDNChangedCatiaPropertiesInfo::GetChangedCatiaProperties");
  KDN_CHECK_ASSERT(pNames != NULL);
  KDN_CHECK_ASSERT(pValues != NULL);
  *pNames = m_Names;
  *pValues = m_Values;
  KDN_RETURN_OK;
}

unsigned char KDNChangedCatiaPropertiesInfo::ChangedPropertiesExist() const { return m_Names.Size() > 0 ? 1 : 0; }

void KDNChangedCatiaPropertiesInfo::Print() const
{
  KDN_DEBUG_SCOPE("KDNChangedCatiaPropertiesInfo::Print");
  if (!KDNDebugUtil::IsTraceOn()) return;
  KDNDebugUtil::WriteLine("KDNChangedCatiaPropertiesInfo -> node:'", KDNTraceUtil::GetNodeString(m_spIPdmNodeOnProdStruc),
                          "', ", m_Names.Size(), " changed propert(ies)");
  for (int i = 1; i <= m_Names.Size() && i <= m_Values.Size(); i++)
    KDNDebugUtil::WriteLine("  '", m_Names[i], "' = '", m_Values[i], "'");
}
