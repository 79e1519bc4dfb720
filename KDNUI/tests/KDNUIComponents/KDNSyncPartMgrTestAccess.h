/*
 * Hands out references to the manager's members, so a test can both read a value and plant one
 * before it calls the manager. Fixtures first turn their handle into the extension object with
 * From, then pass that object to the accessors. The getters copy nothing: what a test assigns is
 * what the manager works with next, and no check stands in between.
 */
#ifndef KDNSyncPartMgrTestAccess_h
#define KDNSyncPartMgrTestAccess_h
// Tests reach the members of the synchronise-part manager through it.

#include "KDNESynchronizePartManagerOnSyncPartMgr.h"

class KDNSyncPartMgrTestAccess {
 public:
  using Mgr = KDNESynchronizePartManagerOnSyncPartMgr;
  static CATListValKDNBomPsnNodeGroup& Groups(Mgr& m) { return m.m_BomPsnNodeGroups; }
  // Counts from 1, as the CATIA lists do: after a first state is appended, a fixture sets this to
  // Size(), which is 1, and States(m)[1] is that state. A test that moves it by hand also sets
  // StateIndex and CurrentState, since nothing here keeps the three in step.
  static int& GroupIndex(Mgr& m) { return m.m_CurrentBomPsnNodeGroupIndex; }
  static KDNSynchronizePartState*& CurrentState(Mgr& m) { return m.m_pCurrentSynchronizePartState; }
  static CATListPtrKDNSynchronizePartState& States(Mgr& m) { return m.m_SynchronizePartStateList; }
  static int& StateIndex(Mgr& m) { return m.m_CurrentSynchronizePartStateIndex; }
  static CATBoolean& InfoRetrieved(Mgr& m) { return m.m_bBomPsnNodeGroupInfoRetrieved; }
  static CATBoolean& AllSuccessful(Mgr& m) { return m.m_bAllTransactionsSuccessful; }
  static CATBoolean& CallUpdateAfter(Mgr& m) { return m.m_bCallUpdateCommandAfterProcessing; }
  static CATBoolean& RequestedFileUploaded(Mgr& m) { return m.m_bRequestedFileUploaded; }
  static CATBoolean& UserDialogOpened(Mgr& m) { return m.m_bUserDialogOpened; }
  static CATIProduct_var& Root(Mgr& m) { return m.m_spIProductOnRootNode; }
  static CATBoolean& PerformedSync(Mgr& m) { return m.m_bPerformedSynchronizeOperations; }
  static CATBoolean& BrokenLinks(Mgr& m) { return m.m_bBrokenLinksFound; }
  // The extension behind a manager handle (null when it is another kind).
  static Mgr* From(const KDNISynchronizePartManager_var& spManager) {
    // The cast takes no reference of its own, so the result is usable only while a handle still
    // holds the manager.
    return dynamic_cast<Mgr*>(static_cast<KDNISynchronizePartManager*>(spManager));
  }
  // ---- accessors added by the groups (each under its group's comment) ----
  // mgr47d: the transaction's passes and its roll-back data.
  static CATIProgressTaskUI*& ProgressTaskUI(Mgr& m) { return m.m_pIProgressTaskUI; }
  static int& WorkingFirstDelayMs(Mgr& m) { return m.m_iWorkingFirstDelayMs; }
  static int& WorkingMaxDelayMs(Mgr& m) { return m.m_iWorkingMaxDelayMs; }
  static int& MaxWorkingAnswers(Mgr& m) { return m.m_iMaxWorkingAnswers; }
  // A test can put its own function here, for example one that records the milliseconds, so that
  // passes answered "WORKING" cost no real time.
  static std::function<void(int)>& WaitMilliseconds(Mgr& m) { return m.m_WaitMilliseconds; }
  static KDNSynchronizePartState*& RollbackState(Mgr& m) { return m.m_pRollbackState; }
  static CATBoolean& FileDataBeforeRecorded(Mgr& m) { return m.m_bFileDataBeforeRecorded; }
  static CATUnicodeString& MainFileKeyBefore(Mgr& m) { return m.m_usMainFileKeyBefore; }
  static KDNIPdmNode_var& MainFileNodeBefore(Mgr& m) { return m.m_spMainFileNodeBefore; }
  static CATListValCATUnicodeString& AuxFileKeysBefore(Mgr& m) { return m.m_AuxFileKeysBefore; }
  static CATListValCATBaseUnknown_var& AuxFileNodesBefore(Mgr& m) { return m.m_AuxFileNodesBefore; }
  static CATListValCATUnicodeString& UploadedFileKeys(Mgr& m) { return m.m_UploadedFileKeys; }
  // mgr47b: the run's mark of waiting for the user.
  static void SetWaitingForUser(Mgr& m, bool bWaiting) { m.m_WaitingMark.Set(bWaiting); }
  static bool WaitingForUser(Mgr& m) { return m.m_WaitingMark.IsSet(); }
  static HRESULT SetBatchModeDialogAnswers(Mgr& m, KDNSynchronizePartState* pState) {
    return m.SetBatchModeDialogAnswers(pState);
  }
};

#endif
