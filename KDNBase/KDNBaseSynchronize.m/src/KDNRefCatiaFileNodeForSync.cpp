// The CATIA files a synchronised part consists of.

#include "KDNRefCatiaFileNodeForSync.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

// The tag "filePdmObj" is also the element name that UpdateFromXml looks for, so the two must
// change together. The design table manager is given the same update context as this record.
KDNRefCatiaFileNodeForSync::KDNRefCatiaFileNodeForSync(const KDNIPdmUpdCtx_var& spIPdmUpdCtx)
    : m_FilePdmNodeForSync("filePdmObj"), m_DesignTableMgrForSync(spIPdmUpdCtx), m_spIPdmUpdCtx(spIPdmUpdCtx) {}

KDNRefCatiaFileNodeForSync::~KDNRefCatiaFileNodeForSync() = default;

HRESULT KDNRefCatiaFileNodeForSync::Build(const CATIProduct_var& spIProduct,
                                          const KDNPdmNodeForSync& FilePdmNodeForSync) {
  KDN_DEBUG_SCOPE("KDNRefCatiaFileNodeForSync::Build");
  KDN_CHECK_VAR(spIProduct);
  // Product and file record are stored before the design tables are built, so a failure there
  // leaves both set.
  m_spIProduct = spIProduct;
  KDN_CHECK_VAR(m_spIProduct);
  // The assignment keeps this record's own tag.
  m_FilePdmNodeForSync = FilePdmNodeForSync;
  KDN_CHECK_HR(m_DesignTableMgrForSync.BuildFromPsnNode(m_spIProduct), "m_DesignTableMgrForSync.BuildFromPsnNode");
  KDN_RETURN_OK;
}

HRESULT KDNRefCatiaFileNodeForSync::GetPdmNode(KDNIPdmNode_var* pspIPdmNode) const {
  KDN_DEBUG_SCOPE("KDNRefCatiaFileNodeForSync::GetPdmNode");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  KDN_CHECK_HR(m_FilePdmNodeForSync.GetPdmNode(pspIPdmNode), "m_FilePdmNodeForSync.GetPdmNode");
  KDN_RETURN_OK;
}

// Refers to the member itself, so the reference must not outlive this record.
const KDNPdmNodeForSync& KDNRefCatiaFileNodeForSync::GetFilePdmNodeForSync() const { return m_FilePdmNodeForSync; }

CATIProduct_var KDNRefCatiaFileNodeForSync::GetProduct() const { return m_spIProduct; }

// Works on the product passed in, not on m_spIProduct, which is null for a record that Build has
// not filled.
HRESULT KDNRefCatiaFileNodeForSync::RenameDesignTablesFromPdm(const CATIProduct_var& spIProduct) {
  KDN_DEBUG_SCOPE("KDNRefCatiaFileNodeForSync::RenameDesignTablesFromPdm");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_HR(m_DesignTableMgrForSync.RenameDesignTablesFromPdm(spIProduct),
               "m_DesignTableMgrForSync.RenameDesignTablesFromPdm");
  KDN_RETURN_OK;
}

int KDNRefCatiaFileNodeForSync::operator==(const KDNRefCatiaFileNodeForSync& OtherObj) const {
  // Records without PDM node equal nothing.
  if (!m_FilePdmNodeForSync.PdmNodeExists()) return 0;
  if (!OtherObj.m_FilePdmNodeForSync.PdmNodeExists()) return 0;
  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR_TRACE_FORGET(m_FilePdmNodeForSync.GetPdmNode(&spIPdmNode), "m_FilePdmNodeForSync.GetPdmNode");
  KDNIPdmNode_var spIOtherPdmNode;
  KDN_CHECK_HR_TRACE_FORGET(OtherObj.m_FilePdmNodeForSync.GetPdmNode(&spIOtherPdmNode),
                            "OtherObj.m_FilePdmNodeForSync.GetPdmNode");
  // A failed GetPdmNode above is only traced, so both handles are tested before they are compared.
  // A record without PDM node is therefore not even equal to itself, and operator!= gives 1 for
  // it.
  return !!spIPdmNode && !!spIOtherPdmNode && spIPdmNode == spIOtherPdmNode ? 1 : 0;
}

int KDNRefCatiaFileNodeForSync::operator!=(const KDNRefCatiaFileNodeForSync& Other) const {
  return !(*this == Other);
}
