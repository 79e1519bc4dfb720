// The late type "KDNSyncPartMgr": the part synchronisation that precedes the
// upload of an update. This one synchronises nothing: every structure is
// valid for it, it never waits for the user, sends no request and reports
// every transaction successful, so the update goes on to its upload. It
// keeps what it is given (root product, contexts and flags) for the run
// that asks.

#include <new>

#include "CATICreateInstance.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNISynchronizePartManager.h"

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

class KDNESynchronizePartManagerOnSyncPartMgr : public KDNISynchronizePartManager {
  CATDeclareClass;

 public:
  HRESULT Init(const CATIProduct_var& spIProductOnRoot, unsigned char, const CATBoolean& bCreatePartAtUpdate) override {
    m_spIProductOnRoot = spIProductOnRoot;
    m_bCreatePartAtUpdate = bCreatePartAtUpdate;
    return S_OK;
  }
  HRESULT SetContext(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, CATBoolean) override {
    m_spIPdmUpdCtx = spIPdmUpdCtx;
    return S_OK;
  }
  KDNIPdmUpdCtx_var GetContext() override { return m_spIPdmUpdCtx; }
  HRESULT SetDestructingContext(const KDNIPdmUpdCtx_var& spIPdmUpdCtxOnDestructingContext) override {
    m_spIPdmUpdCtxOnDestructingContext = spIPdmUpdCtxOnDestructingContext;
    return S_OK;
  }
  KDNIPdmUpdCtx_var GetDestructingContext() override { return m_spIPdmUpdCtxOnDestructingContext; }
  HRESULT SetContextInformation(CATBoolean bDuplicateStructureContext) override {
    m_bDuplicateStructureContext = bDuplicateStructureContext;
    return S_OK;
  }
  HRESULT GetContextInformation(CATBoolean* pbDuplicateStructureContext) override {
    if (!pbDuplicateStructureContext) return E_FAIL;
    *pbDuplicateStructureContext = m_bDuplicateStructureContext;
    return S_OK;
  }
  HRESULT CheckIfPsnStructureIsValidForSynchronize(CATBoolean* pbIsValid) override {
    if (!pbIsValid) return E_FAIL;
    *pbIsValid = TRUE;
    return S_OK;
  }
  HRESULT InitProcessing(CATBoolean) override { return S_OK; }
  HRESULT StartProcessing() override { return S_OK; }
  HRESULT ContinueProcessing(CATBoolean) override { return S_OK; }
  HRESULT IsWaitingForUser(CATBoolean* pbIsWaiting) override {
    if (!pbIsWaiting) return E_FAIL;
    *pbIsWaiting = FALSE;
    return S_OK;
  }
  HRESULT GetProcessingResult(CATBoolean* pbAllTransactionsSuccessful) override {
    if (!pbAllTransactionsSuccessful) return E_FAIL;
    *pbAllTransactionsSuccessful = TRUE;
    return S_OK;
  }
  HRESULT GetPsnRootNode(CATIProduct_var* pspIProductOnRoot) override {
    if (!pspIProductOnRoot) return E_FAIL;
    *pspIProductOnRoot = m_spIProductOnRoot;
    return S_OK;
  }
  CATBoolean GetProcessLinkedFiles() override { return TRUE; }
  HRESULT SetCreatePartAtUpdate(const CATBoolean& bCreatePartAtUpdate) override {
    m_bCreatePartAtUpdate = bCreatePartAtUpdate;
    return S_OK;
  }
  CATBoolean GetCreatePartAtUpdate() override { return m_bCreatePartAtUpdate; }
  HRESULT SetUnlockAfterUpdate(const CATBoolean& bUnlockAfterUpdate) override {
    m_bUnlockAfterUpdate = bUnlockAfterUpdate;
    return S_OK;
  }
  CATBoolean GetUnlockAfterUpdate() override { return m_bUnlockAfterUpdate; }
  CATBoolean PerformedSynchronizeOperations() override { return FALSE; }

 private:
  CATIProduct_var m_spIProductOnRoot;
  KDNIPdmUpdCtx_var m_spIPdmUpdCtx;
  KDNIPdmUpdCtx_var m_spIPdmUpdCtxOnDestructingContext;
  CATBoolean m_bCreatePartAtUpdate = FALSE;
  CATBoolean m_bDuplicateStructureContext = FALSE;
  CATBoolean m_bUnlockAfterUpdate = FALSE;
};

}  // namespace

CATImplementClass(KDNSyncPartMgr, Implementation, CATBaseUnknown, CATNull);
CATImplementClass(KDNECreateInstanceOnSyncPartMgr, CodeExtension, CATBaseUnknown, KDNSyncPartMgr);
CATImplementBOA(CATICreateInstance, KDNECreateInstanceOnSyncPartMgr);
CATImplementClass(KDNESynchronizePartManagerOnSyncPartMgr, DataExtension, CATBaseUnknown, KDNSyncPartMgr);
CATImplementBOA(KDNISynchronizePartManager, KDNESynchronizePartManagerOnSyncPartMgr);
