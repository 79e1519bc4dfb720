// The late type "KDNSyncPartMgr", its factory and the members and small
// operations of its data extension: one run of the part synchronisation that
// precedes the upload of an update.

#include <new>

#include "CATICreateInstance.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNSynchronizePartState.h"

namespace {

class KDNSyncPartMgr : public CATBaseUnknown {
  CATDeclareClass;
};

class KDNECreateInstanceOnSyncPartMgr : public CATICreateInstance {
  CATDeclareClass;

 public:
  HRESULT CreateInstance(void** oppv) override {
    KDNSyncPartMgr* pSyncPartMgr = new (std::nothrow) KDNSyncPartMgr();
    if (!pSyncPartMgr) return E_OUTOFMEMORY;
    *oppv = static_cast<CATBaseUnknown*>(pSyncPartMgr);
    return S_OK;
  }
};

}  // namespace

CATImplementClass(KDNSyncPartMgr, Implementation, CATBaseUnknown, CATNull);
CATImplementClass(KDNECreateInstanceOnSyncPartMgr, CodeExtension, CATBaseUnknown, KDNSyncPartMgr);
CATImplementBOA(CATICreateInstance, KDNECreateInstanceOnSyncPartMgr);
CATImplementClass(KDNESynchronizePartManagerOnSyncPartMgr, DataExtension, CATBaseUnknown, KDNSyncPartMgr);
CATImplementBOA(KDNISynchronizePartManager, KDNESynchronizePartManagerOnSyncPartMgr);
CATImplementBOA(CATIProgressTask, KDNESynchronizePartManagerOnSyncPartMgr);

KDNESynchronizePartManagerOnSyncPartMgr::KDNESynchronizePartManagerOnSyncPartMgr() = default;

KDNESynchronizePartManagerOnSyncPartMgr::~KDNESynchronizePartManagerOnSyncPartMgr() {
  for (int i = 1; i <= m_SynchronizePartStateList.Size(); i++) delete m_SynchronizePartStateList[i];
  m_SynchronizePartStateList.RemoveAll();
  m_pCurrentSynchronizePartState = nullptr;
  m_spIPdmUpdCtxOnDestructingContext = NULL_var;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::Init(const CATIProduct_var& spIProductOnRoot, unsigned char,
                                                      const CATBoolean& bCreatePartAtUpdate) {
  m_spIProductOnRootNode = spIProductOnRoot;
  m_bCreatePartAtUpdate = bCreatePartAtUpdate;
  return S_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::SetContext(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, CATBoolean) {
  m_spIPdmUpdCtx = spIPdmUpdCtx;
  return S_OK;
}

KDNIPdmUpdCtx_var KDNESynchronizePartManagerOnSyncPartMgr::GetContext() { return m_spIPdmUpdCtx; }

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::SetDestructingContext(
    const KDNIPdmUpdCtx_var& spIPdmUpdCtxOnDestructingContext) {
  m_spIPdmUpdCtxOnDestructingContext = spIPdmUpdCtxOnDestructingContext;
  return S_OK;
}

KDNIPdmUpdCtx_var KDNESynchronizePartManagerOnSyncPartMgr::GetDestructingContext() {
  return m_spIPdmUpdCtxOnDestructingContext;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::SetContextInformation(CATBoolean bDuplicateStructureContext) {
  m_bDuplicateStructureContext = bDuplicateStructureContext;
  return S_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetContextInformation(CATBoolean* pbDuplicateStructureContext) {
  if (!pbDuplicateStructureContext) return E_FAIL;
  *pbDuplicateStructureContext = m_bDuplicateStructureContext;
  return S_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::SetCreateInContext(const CATIProduct_var& spIProductOnContext) {
  m_spIProductOnCreateInContext = spIProductOnContext;
  return S_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetCreateInContext(CATIProduct_var* pspIProductOnContext) {
  if (!pspIProductOnContext) return E_FAIL;
  *pspIProductOnContext = m_spIProductOnCreateInContext;
  return S_OK;
}

CATBoolean KDNESynchronizePartManagerOnSyncPartMgr::GetProcessChildNodes() { return m_bProcessChildNodes; }

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetCatalogName(CATString* pCatalogName) {
  if (!pCatalogName) return E_FAIL;
  *pCatalogName = "KDNUpdatePdmCmdHdr";
  return S_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetIcon(CATString* pIconName) {
  if (!pIconName) return E_FAIL;
  *pIconName = "KDN_Tlb_Update";
  return S_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetProcessingResult(CATBoolean* pbAllTransactionsSuccessful) {
  if (!pbAllTransactionsSuccessful) return E_FAIL;
  *pbAllTransactionsSuccessful = m_bAllTransactionsSuccessful;
  return S_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::BomRelevantSyncActionsNeeded(CATBoolean*,
                                                                              CATListValCATUnicodeString*,
                                                                              CATBoolean*) {
  return S_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetPsnRootNode(CATIProduct_var* pspIProductOnRootNode) {
  if (!pspIProductOnRootNode) return E_FAIL;
  if (!m_spIProductOnRootNode) return E_FAIL;
  *pspIProductOnRootNode = m_spIProductOnRootNode;
  return S_OK;
}

int KDNESynchronizePartManagerOnSyncPartMgr::GetBomPsnNodeGroupCount() { return m_BomPsnNodeGroups.Size(); }

int KDNESynchronizePartManagerOnSyncPartMgr::GetCurrentBomPsnNodeGroupIndex() { return m_CurrentBomPsnNodeGroupIndex; }

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::SetCreatePartAtUpdate(const CATBoolean& bCreatePartAtUpdate) {
  m_bCreatePartAtUpdate = bCreatePartAtUpdate;
  return S_OK;
}

CATBoolean KDNESynchronizePartManagerOnSyncPartMgr::GetCreatePartAtUpdate() { return m_bCreatePartAtUpdate; }

CATBoolean KDNESynchronizePartManagerOnSyncPartMgr::PerformedSynchronizeOperations() {
  return m_bPerformedSynchronizeOperations;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::SetUnlockAfterUpdate(const CATBoolean& bUnlockAfterUpdate) {
  m_bUnlockAfterUpdate = bUnlockAfterUpdate;
  return S_OK;
}

CATBoolean KDNESynchronizePartManagerOnSyncPartMgr::GetUnlockAfterUpdate() { return m_bUnlockAfterUpdate; }

CATBoolean KDNESynchronizePartManagerOnSyncPartMgr::BrokenLinksFound() { return m_bBrokenLinksFound; }

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::ResetSyncReasonsOnAllPsnNodes() { return S_OK; }

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::PrintSyncObjectLists() { return S_OK; }
