// The PDM records of the synchronisation nodes.

#include "KDNPdmNodeForSync.h"

KDNPdmNodeForSync::KDNPdmNodeForSync(const CATUnicodeString& usXmlTag)
    : m_usXmlTag(usXmlTag), m_PdmStatus(KDN_PDM_STATUS_INVALID) {}

KDNPdmNodeForSync::KDNPdmNodeForSync(const KDNPdmNodeForSync& Other) = default;

KDNPdmNodeForSync::~KDNPdmNodeForSync() = default;

KDNPdmNodeForSync& KDNPdmNodeForSync::operator=(const KDNPdmNodeForSync& Other) {
  if (this == &Other) return *this;
  m_PdmStatus = Other.m_PdmStatus;
  m_usPdmClassName = Other.m_usPdmClassName;
  m_usPdmInfo = Other.m_usPdmInfo;
  m_spIPdmNode = Other.m_spIPdmNode;
  return *this;
}

int KDNPdmNodeForSync::operator==(const KDNPdmNodeForSync&) const { return 0; }

int KDNPdmNodeForSync::operator!=(const KDNPdmNodeForSync& Other) const { return !(*this == Other); }

HRESULT KDNPdmNodeForSync::SetStatus(const KDNPdmStatus&, const CATUnicodeString&, const CATUnicodeString&,
                                     const KDNIPdmNode_var&) {
  return E_NOTIMPL;
}

HRESULT KDNPdmNodeForSync::SetToExistingPdmNode(const KDNIPdmNode_var&) { return E_NOTIMPL; }

KDNPdmStatus KDNPdmNodeForSync::GetPdmStatus() const { return m_PdmStatus; }

CATUnicodeString KDNPdmNodeForSync::GetPdmClassString() const { return m_usPdmClassName; }

CATUnicodeString KDNPdmNodeForSync::GetPdmInfoString() const { return m_usPdmInfo; }

CATBoolean KDNPdmNodeForSync::PdmNodeExists() const { return !!m_spIPdmNode ? TRUE : FALSE; }

HRESULT KDNPdmNodeForSync::GetPdmNode(KDNIPdmNode_var*) const { return E_NOTIMPL; }

HRESULT KDNPdmNodeForSync::GetPdmNodeKey(CATUnicodeString*) const { return E_NOTIMPL; }

CATUnicodeString KDNPdmNodeForSync::GetPdmNodeDescriptionString() const { return CATUnicodeString(); }

CATUnicodeString KDNPdmNodeForSync::GetPdmStatusString() const { return CATUnicodeString(); }

CATBoolean KDNPdmNodeForSync::CreateNewVersionNeeded() const { return FALSE; }

HRESULT KDNPdmNodeForSync::PdmNodeKeyIsInList(const KDNIPdmNode_var&, const CATListValCATUnicodeString&,
                                              CATBoolean*) const {
  return E_NOTIMPL;
}

HRESULT KDNPdmNodeForSync::ProcessPdmStatusInfo() { return E_NOTIMPL; }
