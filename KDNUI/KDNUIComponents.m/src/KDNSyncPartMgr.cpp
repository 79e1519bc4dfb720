// The late type "KDNSyncPartMgr", its factory and the members and small
// operations of its data extension: one run of the part synchronisation that
// precedes the upload of an update.

#include <new>

#include "CATICreateInstance.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "KDNBomPsnNodeGroup.h"
#include "KDNContextUtil.h"
#include "KDNDebugUtil.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSynchronizePartState.h"

namespace {

class KDNSyncPartMgr : public CATBaseUnknown {
  CATDeclareClass;

 public:
  KDNSyncPartMgr() {
    KDN_DEBUG_SCOPE("KDNSyncPartMgr::KDNSyncPartMgr");
    KDN_TRACE("begin of the update process");
  }
  // A relate-to-part its update run shared with it ends with it.
  ~KDNSyncPartMgr() override {
    KDN_DEBUG_SCOPE("KDNSyncPartMgr::~KDNSyncPartMgr");
    KDN_TRACE("end of the update process");
    KDNGlobVarsUtil::EndRelateToPartOfUpdate(static_cast<const CATBaseUnknown*>(this));
  }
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

// The destructing context goes first, so that it can end while the update
// context still lives; the other members then go in reverse declaration
// order (the state list's entries were deleted already).
KDNESynchronizePartManagerOnSyncPartMgr::~KDNESynchronizePartManagerOnSyncPartMgr() {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::~KDNESynchronizePartManagerOnSyncPartMgr");
  for (int i = 1; i <= m_SynchronizePartStateList.Size(); i++) {
    delete m_SynchronizePartStateList[i];
    m_SynchronizePartStateList[i] = nullptr;
  }
  m_pCurrentSynchronizePartState = nullptr;
  m_spIPdmUpdCtxOnDestructingContext = NULL_var;
  KDNContextUtil::LogElapsedTimeSinceCreation(m_spIPdmUpdCtx, "KDNESynchronizePartManagerOnSyncPartMgr");
  m_spIProductOnCreateInContext = NULL_var;
  m_spIProductOnRootNode = NULL_var;
  m_SynchronizePartStateList.RemoveAll();
  m_spIPdmUpdCtx = NULL_var;
  m_BomPsnNodeGroups.RemoveAll();
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::Init(const CATIProduct_var& spIProductOnRoot, unsigned char,
                                                      const CATBoolean& bCreatePartAtUpdate) {
  m_spIProductOnRootNode = spIProductOnRoot;
  m_bCreatePartAtUpdate = bCreatePartAtUpdate;
  return S_OK;
}

void KDNESynchronizePartManagerOnSyncPartMgr::SetContext(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, CATBoolean bCheck) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::SetContext");
  KDN_TRACE("context ", !!spIPdmUpdCtx ? "set" : "null", ", check flag ", static_cast<int>(bCheck));
  m_spIPdmUpdCtx = spIPdmUpdCtx;
}

KDNIPdmUpdCtx_var KDNESynchronizePartManagerOnSyncPartMgr::GetContext() { return m_spIPdmUpdCtx; }

void KDNESynchronizePartManagerOnSyncPartMgr::SetDestructingContext(
    const KDNIPdmUpdCtx_var& spIPdmUpdCtxOnDestructingContext) {
  m_spIPdmUpdCtxOnDestructingContext = spIPdmUpdCtxOnDestructingContext;
}

KDNIPdmUpdCtx_var KDNESynchronizePartManagerOnSyncPartMgr::GetDestructingContext() {
  return m_spIPdmUpdCtxOnDestructingContext;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::SetContextInformation(CATBoolean bDuplicateStructureContext) {
  m_bDuplicateStructureContext = bDuplicateStructureContext;
  return S_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetContextInformation(CATBoolean* pbDuplicateStructureContext) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::GetContextInformation");
  KDN_CHECK_ASSERT(pbDuplicateStructureContext != NULL);
  *pbDuplicateStructureContext = m_bDuplicateStructureContext;
  return S_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::SetCreateInContext(const CATIProduct_var& spIProductOnContext) {
  m_spIProductOnCreateInContext = spIProductOnContext;
  return S_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetCreateInContext(CATIProduct_var* pspIProductOnContext) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::GetCreateInContext");
  KDN_CHECK_ASSERT(pspIProductOnContext != NULL);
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
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::GetProcessingResult");
  KDN_CHECK_ASSERT(pbAllTransactionsSuccessful != NULL);
  *pbAllTransactionsSuccessful = m_bAllTransactionsSuccessful;
  return S_OK;
}

// Writes nothing: the outputs keep what the caller put in them.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::BomRelevantSyncActionsNeeded(
    CATBoolean* bNeeded, CATListValCATUnicodeString* pPartsNeedingBomRelevantSyncActions,
    CATBoolean* pSyncSubPartActionsNeeded) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::BomRelevantSyncActionsNeeded");
  KDN_CHECK_ASSERT(bNeeded != NULL);
  KDN_CHECK_ASSERT(pPartsNeedingBomRelevantSyncActions != NULL);
  KDN_CHECK_ASSERT(pSyncSubPartActionsNeeded != NULL);
  KDN_RETURN_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::GetPsnRootNode(CATIProduct_var* pspIProductOnRootNode) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::GetPsnRootNode");
  KDN_CHECK_ASSERT(pspIProductOnRootNode != NULL);
  // No root product known: a plain failure, the output untouched.
  if (!m_spIProductOnRootNode) KDN_RETURN_FAIL;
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

void KDNESynchronizePartManagerOnSyncPartMgr::SetUnlockAfterUpdate(const CATBoolean& bUnlockAfterUpdate) {
  m_bUnlockAfterUpdate = bUnlockAfterUpdate;
}

CATBoolean KDNESynchronizePartManagerOnSyncPartMgr::GetUnlockAfterUpdate() { return m_bUnlockAfterUpdate; }

CATBoolean KDNESynchronizePartManagerOnSyncPartMgr::BrokenLinksFound() { return m_bBrokenLinksFound; }

// Never fails: a state that cannot reset its nodes is traced and skipped.
HRESULT KDNESynchronizePartManagerOnSyncPartMgr::ResetSyncReasonsOnAllPsnNodes() {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::ResetSyncReasonsOnAllPsnNodes");
  for (int i = 1; i <= m_SynchronizePartStateList.Size(); i++) {
    KDNSynchronizePartState* pSynchronizePartState = m_SynchronizePartStateList[i];
    if (!pSynchronizePartState) {
      KDN_TRACE("no state at position ", i);
      continue;
    }
    const HRESULT hr = pSynchronizePartState->ResetSyncReasonsOnAllPsnNodes(FALSE);
    KDN_CHECK_HR_TRACE(hr, "pSynchronizePartState->ResetSyncReasonsOnAllPsnNodes");
  }
  KDN_RETURN_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::PrintSyncObjectLists() {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::PrintSyncObjectLists");
  const int iSize = m_BomPsnNodeGroups.Size();
  if (iSize != m_SynchronizePartStateList.Size()) {
    KDN_TRACE("lists of different sizes: ", iSize, " groups, ", m_SynchronizePartStateList.Size(), " states");
    KDN_RETURN_OK;
  }
  for (int i = 1; i <= iSize; i++) {
    KDNSynchronizePartState* pSynchronizePartState = m_SynchronizePartStateList[i];
    KDN_CHECK_ASSERT(pSynchronizePartState != NULL);
    KDN_TRACE("---- group ", i, " of ", iSize, " ----");
    HRESULT hr = m_BomPsnNodeGroups[i].Print(TRUE);
    KDN_CHECK_HR_TRACE(hr, "KDNBomPsnNodeGroup::Print");
    hr = pSynchronizePartState->Print(TRUE);
    KDN_CHECK_HR_TRACE(hr, "pSynchronizePartState->Print");
  }
  KDN_RETURN_OK;
}
