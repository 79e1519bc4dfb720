/*
 * Lets tests set up, run and inspect single steps of an update without running the whole of it. Of
 * turns the handle into the run object, which the other functions take as a bare pointer and
 * dereference unchecked, so a test makes sure it is not null first. Some functions return
 * references into the run, others return copies or plain bools, and a few forward to its member
 * functions and pass back their HRESULT.
 */
#ifndef KDNUpdateRunTestAccess_h
#define KDNUpdateRunTestAccess_h
// The update run's own state, open to the tests of its steps (one definition
// per test program: include this header, do not define the class again).

#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"
#include "../../KDNUIComponents.m/LocalInterfaces/KDNUpdateRunNameTables.h"
#include "KDNIUpdatePdmMgr.h"

class KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess {
 public:
  // The run behind the handle; null for a handle on anything else.
  static KDNEUpdatePdmMgrOnUpdPdmMgr* Of(const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr) {
    // The pointer is borrowed from the handle and takes no reference, so the run must be held
    // elsewhere while it is used.
    return dynamic_cast<KDNEUpdatePdmMgrOnUpdPdmMgr*>(static_cast<KDNIUpdatePdmMgr*>(spIUpdatePdmMgr));
  }

  static KDNPdmUpdateType UpdateType(KDNEUpdatePdmMgrOnUpdPdmMgr* p) { return p->m_PdmUpdateType; }
  static CATListValKDNPsnNodeForUpdate& SortedWritable(KDNEUpdatePdmMgrOnUpdPdmMgr* p) {
    return p->m_SortedWritablePsnNodesForUpdate;
  }
  static void SetUpdateType(KDNEUpdatePdmMgrOnUpdPdmMgr* p, KDNPdmUpdateType Type) { p->m_PdmUpdateType = Type; }
  static bool UploadStarted(KDNEUpdatePdmMgrOnUpdPdmMgr* p) { return p->m_bUploadStarted != 0; }
  static bool CreatePartAtUpdate(KDNEUpdatePdmMgrOnUpdPdmMgr* p) { return p->m_bCreatePartAtUpdate != 0; }
  static bool PostUpdateCheckDone(KDNEUpdatePdmMgrOnUpdPdmMgr* p) { return p->m_bPostUpdateCheckDone != 0; }
  static bool KeepHighlight(KDNEUpdatePdmMgrOnUpdPdmMgr* p) { return p->m_bKeepHighlightAfterUpdate != 0; }
  static void SetKeepHighlight(KDNEUpdatePdmMgrOnUpdPdmMgr* p, bool b) { p->m_bKeepHighlightAfterUpdate = b; }
  static void SetPostUpdateCheckDone(KDNEUpdatePdmMgrOnUpdPdmMgr* p, bool b) { p->m_bPostUpdateCheckDone = b; }
  static void SetAsyncUpload(KDNEUpdatePdmMgrOnUpdPdmMgr* p, bool b) { p->m_bAsyncPdmRequestUpload = b; }
  static bool StartImmediately(KDNEUpdatePdmMgrOnUpdPdmMgr* p) { return p->m_bStartUpdateImmediately != 0; }
  static bool UseDialog(KDNEUpdatePdmMgrOnUpdPdmMgr* p) { return p->m_bUseUpdateParamsDialog != 0; }
  // Reads false after a Collect that failed or was cancelled.
  static bool CollectionKept(KDNEUpdatePdmMgrOnUpdPdmMgr* p) { return p->m_bCollectionKept; }
  // The collection of Execute and its keeping, without the update after it.
  static HRESULT Collect(KDNEUpdatePdmMgrOnUpdPdmMgr* p) {
    // The name tables live only for this call; nothing of them is left to the test afterwards.
    KDNUpdateRunNameTables Names;
    CATBoolean bCancel = FALSE, bCheckedOut = FALSE;
    // Cleared before collecting, so that a result kept by an earlier call cannot pass for this
    // one's.
    p->m_bCollectionKept = false;
    const HRESULT hr = p->CollectAndPrepareNodes(&Names, &bCancel, &bCheckedOut);
    // Cleared a second time, so the flag is false after a failure or a cancel whatever the
    // collection did to it on its way.
    if (FAILED(hr) || bCancel) p->m_bCollectionKept = false;
    if (SUCCEEDED(hr) && !bCancel) p->KeepCollection(bCheckedOut);
    // A cancel does not show in this value: with S_OK and bCancel TRUE, KeepCollection is skipped
    // and S_OK is still returned. A test tells the two apart through CollectionKept.
    return hr;
  }
  static CATHashTabKDNHashTablePsnNodeForUpdateValue& Writable(KDNEUpdatePdmMgrOnUpdPdmMgr* p) {
    return p->m_WritablePsnNodesForUpdate;
  }
  static CATListValCATUnicodeString& UpdatedFileNames(KDNEUpdatePdmMgrOnUpdPdmMgr* p) { return p->m_UpdatedFileNames; }
  // Refers to the same list as SortedWritable, so a change made through one is seen through the
  // other.
  static CATListValKDNPsnNodeForUpdate& Sorted(KDNEUpdatePdmMgrOnUpdPdmMgr* p) {
    return p->m_SortedWritablePsnNodesForUpdate;
  }
  // Returns a handle by value, so assigning to the result leaves the run as it is; SetSyncMgr
  // replaces the manager.
  static KDNISynchronizePartManager_var SyncMgr(KDNEUpdatePdmMgrOnUpdPdmMgr* p) { return p->m_spISynchronizePartManager; }
  static KDNIPdmUpdCtx_var Context(KDNEUpdatePdmMgrOnUpdPdmMgr* p) { return p->m_spIPdmUpdCtx; }
  static void SetContext(KDNEUpdatePdmMgrOnUpdPdmMgr* p, const KDNIPdmUpdCtx_var& sp) { p->m_spIPdmUpdCtx = sp; }
  static void SetSyncMgr(KDNEUpdatePdmMgrOnUpdPdmMgr* p, const KDNISynchronizePartManager_var& sp) {
    p->m_spISynchronizePartManager = sp;
  }
  static void SetProductToCreate(KDNEUpdatePdmMgrOnUpdPdmMgr* p, const CATIProduct_var& sp) {
    p->m_spIProductOnSingleProductToCreate = sp;
  }
  static bool OnlyReadOnlyDesignTables(KDNEUpdatePdmMgrOnUpdPdmMgr* p) {
    return p->m_bOnlyReadOnlyDesignTablesModified != 0;
  }
  static void SetOnlyReadOnlyDesignTables(KDNEUpdatePdmMgrOnUpdPdmMgr* p, bool b) {
    p->m_bOnlyReadOnlyDesignTablesModified = b ? TRUE : FALSE;
  }
  static HRESULT PostUpdateCheckIfRunEnded(KDNEUpdatePdmMgrOnUpdPdmMgr* p) { return p->PostUpdateCheckIfRunEnded(); }
  static HRESULT PerformPostUpdateActions(KDNEUpdatePdmMgrOnUpdPdmMgr* p) { return p->PerformPostUpdateActions(); }
  // The PDM objects the run's upload saved.
  static void SetUpdatedObjects(KDNEUpdatePdmMgrOnUpdPdmMgr* p, const CATListValCATBaseUnknown_var& Objects) {
    // Replaces the whole list and appends nothing, so a second call drops the objects of the
    // first.
    p->m_UpdatedPdmObjNodes = Objects;
  }
  static HRESULT Restrict(KDNEUpdatePdmMgrOnUpdPdmMgr* p, CATHashTabKDNHashTableStringValue* pNames) {
    return p->RestrictToNewOrChangedFiles(pNames);
  }
};

#endif
