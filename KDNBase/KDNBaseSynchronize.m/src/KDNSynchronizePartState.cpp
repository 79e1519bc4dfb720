// The synchronisation state of a part: its fields, its transaction status
// and the accessors of its nodes.

#include "KDNSynchronizePartState.h"

#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

KDNSynchronizePartState::KDNSynchronizePartState(KDNIPdmUpdCtx_var spIPdmUpdCtx, unsigned char bUseBomPartStructure)
    : m_MainPsnNodeForSync(spIPdmUpdCtx, bUseBomPartStructure),
      m_bDialogToUser(FALSE),
      m_TransactionStatus(KDN_TRANSACTION_STATUS_INVALID),
      m_bUseBomPartStructure(bUseBomPartStructure),
      m_spIPdmUpdCtx(spIPdmUpdCtx),
      m_bDuplicateStructureContext(FALSE),
      m_bTransactionFinalized(FALSE) {}

KDNSynchronizePartState::~KDNSynchronizePartState() {
  DeleteCatiaNodes(m_AuxPsnNodesForSync);
  DeleteCatiaNodes(m_AuxDrwNodesForSync);
  DeleteCatiaNodes(m_AuxCatalogNodesForSync);
  DeleteCatiaNodes(m_AuxCATProcessNodesForSync);
}

void KDNSynchronizePartState::DeleteCatiaNodes(CATListPtrKDNCatiaNodeForSync& CatiaNodesForSync) {
  for (int i = 1; i <= CatiaNodesForSync.Size(); i++) delete CatiaNodesForSync[i];
  CatiaNodesForSync.RemoveAll();
}

int KDNSynchronizePartState::operator==(const KDNSynchronizePartState&) const { return 0; }

int KDNSynchronizePartState::operator!=(const KDNSynchronizePartState& Other) const { return !(*this == Other); }

CATUnicodeString KDNSynchronizePartState::GetPartNumber() const { return m_usPartNumber; }

HRESULT KDNSynchronizePartState::SetPartNumber(CATUnicodeString) { return E_NOTIMPL; }

HRESULT KDNSynchronizePartState::SetContextInformation(unsigned char bDuplicateStructureContext) {
  m_bDuplicateStructureContext = bDuplicateStructureContext;
  KDN_RETURN_OK;
}

HRESULT KDNSynchronizePartState::SetCreateInContext(const CATIProduct_var&) { return E_NOTIMPL; }

HRESULT KDNSynchronizePartState::GetTransactionStatus(KDNTransactionStatus*, CATUnicodeString*) const {
  return E_NOTIMPL;
}

void KDNSynchronizePartState::SetTransactionStatus(const KDNTransactionStatus&) {}

unsigned char KDNSynchronizePartState::IsInitialized() const { return FALSE; }

HRESULT KDNSynchronizePartState::CancelTransaction() { return E_NOTIMPL; }

HRESULT KDNSynchronizePartState::GetMainPsnNodeForSyncPtr(KDNMainPsnNodeForSync**) { return E_NOTIMPL; }

HRESULT KDNSynchronizePartState::GetAuxPsnNodesForSyncPtrs(CATListPtrKDNCatiaNodeForSync**) { return E_NOTIMPL; }

HRESULT KDNSynchronizePartState::GetAuxDrwNodesForSyncPtrs(CATListPtrKDNCatiaNodeForSync**) { return E_NOTIMPL; }

HRESULT KDNSynchronizePartState::GetAuxCatalogNodesForSyncPtrs(CATListPtrKDNCatiaNodeForSync**) {
  return E_NOTIMPL;
}

HRESULT KDNSynchronizePartState::GetAuxCATProcessNodesForSyncPtrs(CATListPtrKDNCatiaNodeForSync**) {
  return E_NOTIMPL;
}

HRESULT KDNSynchronizePartState::GetMessagesFromPdm(CATListValKDNPdmMessage*) const { return E_NOTIMPL; }

HRESULT KDNSynchronizePartState::GetPsnCatiaNodesForSyncPtrs(CATListPtrKDNCatiaNodeForSync*) { return E_NOTIMPL; }

HRESULT KDNSynchronizePartState::AppendNonPsnCatiaNodesForSyncPtrsToList(CATListPtrKDNCatiaNodeForSync*) {
  return E_NOTIMPL;
}

HRESULT KDNSynchronizePartState::GetAllCatiaNodesForSyncPtrs(CATListPtrKDNCatiaNodeForSync*) { return E_NOTIMPL; }

HRESULT KDNSynchronizePartState::GetCatiaNodeForSyncPtr(const CATUnicodeString&, KDNCatiaNodeForSync**) {
  return E_NOTIMPL;
}
