// CATIA data retrieved for one product of an update.

#include "KDNRetrievedCatiaInfo.h"

#include <cstdio>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNTraceUtil.h"

KDNRetrievedCatiaInfo::KDNRetrievedCatiaInfo() : m_pDocPtrInSession(nullptr), m_bChangedCatiaPropertiesFlag(0) {}

KDNRetrievedCatiaInfo::KDNRetrievedCatiaInfo(const KDNRetrievedCatiaInfo& iOther) = default;

KDNRetrievedCatiaInfo& KDNRetrievedCatiaInfo::operator=(const KDNRetrievedCatiaInfo& iOther) = default;

KDNRetrievedCatiaInfo::~KDNRetrievedCatiaInfo()
{
  m_spIProductOnPsnNode = NULL_var;
  m_spIPdmNodeOnCatiaFile = NULL_var;
}

HRESULT KDNRetrievedCatiaInfo::Print() const
{
  KDN_DEBUG_SCOPE("KDNRetrievedCatiaInfo::Print");
  if (!KDNDebugUtil::IsTraceOn()) KDN_RETURN_OK;
  KDN_TRACE("'", m_usDocumentKey, "' / '", KDNTraceUtil::GetNodeString(m_spIProductOnPsnNode), "'");
  char acPointer[32];
  std::snprintf(acPointer, sizeof(acPointer), "%p", static_cast<const void*>(m_pDocPtrInSession));
  KDN_TRACE("m_pDocPtrInSession:'", acPointer, "'");
  KDN_TRACE("Catia link info: '", m_RelationsToCreate.ToString(), "'");
  for (int i = 1; i <= m_ChangedCatiaProperties.Size(); i++) m_ChangedCatiaProperties[i].Print();
  KDN_TRACE("Trafo matrix info: ", m_TrafoChildren.Size(), "/", m_Trafos.Size(), "/",
            m_PartToPartRelInstanceInfos.Size(), "/", m_PropertySetStrings.Size());
  KDN_RETURN_OK;
}

int KDNRetrievedCatiaInfo::operator==(const KDNRetrievedCatiaInfo& iOther) const
{
  return m_usDocumentKey == iOther.m_usDocumentKey ? 1 : 0;
}

int KDNRetrievedCatiaInfo::operator!=(const KDNRetrievedCatiaInfo& iOther) const { return *this == iOther ? 0 : 1; }
