// The main node of a synchronised part: its four builders, its records and
// the comparison of its child structure with the one recorded at load.

#include "KDNMainPsnNodeForSync.h"

#include "KDNIPsnNode.h"

KDNMainPsnNodeForSync::KDNMainPsnNodeForSync(KDNIPdmUpdCtx_var spIPdmUpdCtx, unsigned char bUseBomPartStructure)
    : KDNCatiaNodeForSync("partPdmNodeForSync", "filePdmNodeForSync", spIPdmUpdCtx, bUseBomPartStructure),
      m_hrConstruction(S_OK) {}

KDNMainPsnNodeForSync::~KDNMainPsnNodeForSync() = default;

HRESULT KDNMainPsnNodeForSync::GetConstructionResult() const { return m_hrConstruction; }

HRESULT KDNMainPsnNodeForSync::BuildFromMainPsnNode(const CATIProduct_var&, const CATListValCATUnicodeString&) {
  return E_NOTIMPL;
}

HRESULT KDNMainPsnNodeForSync::BuildFromCatDrwNode(const CATIEditor_var&) { return E_NOTIMPL; }

HRESULT KDNMainPsnNodeForSync::BuildFromCatalogNode(const CATIEditor_var&) { return E_NOTIMPL; }

HRESULT KDNMainPsnNodeForSync::BuildFromCATProcessNode(const CATIEditor_var&) { return E_NOTIMPL; }

HRESULT KDNMainPsnNodeForSync::GetPdmNodesForSync(KDNPdmNodeForSync** ppPartPdmNodeForSync,
                                                  KDNPdmNodeForSync** ppFilePdmNodeForSync) {
  if (ppPartPdmNodeForSync) *ppPartPdmNodeForSync = &m_PartPdmNodeForSync;
  if (ppFilePdmNodeForSync) *ppFilePdmNodeForSync = &m_FilePdmNodeForSync;
  return S_OK;
}

HRESULT KDNMainPsnNodeForSync::CheckForChildStructureChanges(const KDNIPsnNode_var&, const unsigned char&,
                                                             unsigned char*, CATListValCATUnicodeString*) const {
  return E_NOTIMPL;
}
