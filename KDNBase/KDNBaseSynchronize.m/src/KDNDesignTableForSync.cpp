// The design tables of a referenced CATIA file: their records, their lists
// and their renaming after the names PDM gave them.

#include "KDNDesignTableInfoForSync.h"
#include "KDNDesignTableMgrForSync.h"

KDNDesignTableInfoForSync::KDNDesignTableInfoForSync()
    : m_DesTabPdmObjForSync("designTablePdmObj"), m_DesTabPdmRelForSync("designTablePdmRel") {}

KDNDesignTableInfoForSync::~KDNDesignTableInfoForSync() = default;

HRESULT KDNDesignTableInfoForSync::Build(const KDNDesignTable&, const KDNIPdmNode_var&) { return E_NOTIMPL; }

HRESULT KDNDesignTableInfoForSync::GetPdmNode(KDNIPdmNode_var*) const { return E_NOTIMPL; }

int KDNDesignTableInfoForSync::operator==(const KDNDesignTableInfoForSync&) const { return 0; }

int KDNDesignTableInfoForSync::operator!=(const KDNDesignTableInfoForSync& Other) const { return !(*this == Other); }

KDNDesignTableMgrForSync::KDNDesignTableMgrForSync(const KDNIPdmUpdCtx_var& spIPdmUpdCtx)
    : m_spIPdmUpdCtx(spIPdmUpdCtx) {}

KDNDesignTableMgrForSync::~KDNDesignTableMgrForSync() = default;

HRESULT KDNDesignTableMgrForSync::BuildFromPsnNode(const CATIProduct_var&) { return E_NOTIMPL; }

HRESULT KDNDesignTableMgrForSync::RenameDesignTablesFromPdm(const CATIProduct_var&) { return E_NOTIMPL; }
