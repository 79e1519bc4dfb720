// The CATIA files a synchronised part consists of.

#include "KDNRefCatiaFileNodeForSync.h"

KDNRefCatiaFileNodeForSync::KDNRefCatiaFileNodeForSync(const KDNIPdmUpdCtx_var& spIPdmUpdCtx)
    : m_FilePdmNodeForSync("filePdmObj"), m_DesignTableMgrForSync(spIPdmUpdCtx), m_spIPdmUpdCtx(spIPdmUpdCtx) {}

KDNRefCatiaFileNodeForSync::~KDNRefCatiaFileNodeForSync() = default;

HRESULT KDNRefCatiaFileNodeForSync::Build(const CATIProduct_var&, const KDNPdmNodeForSync&) { return E_NOTIMPL; }

HRESULT KDNRefCatiaFileNodeForSync::GetPdmNode(KDNIPdmNode_var*) const { return E_NOTIMPL; }

HRESULT KDNRefCatiaFileNodeForSync::RenameDesignTablesFromPdm(const CATIProduct_var&) { return E_NOTIMPL; }

int KDNRefCatiaFileNodeForSync::operator==(const KDNRefCatiaFileNodeForSync&) const { return 0; }

int KDNRefCatiaFileNodeForSync::operator!=(const KDNRefCatiaFileNodeForSync& Other) const {
  return !(*this == Other);
}
