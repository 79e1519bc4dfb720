#ifndef KDNESynchronizePartManagerOnSyncPartMgr_h
#define KDNESynchronizePartManagerOnSyncPartMgr_h
// One run of part synchronisation: the data extension of the late type
// KDNSyncPartMgr, implementing KDNISynchronizePartManager and
// CATIProgressTask.
//
// The run: StartProcessing builds the BOM node groups of the structure and
// one synchronise-part state per group, orders them and moves to the first
// group that needs a PDM update; ContinueProcessing schedules the progress
// task, which walks the groups; for each group WorkOnCurrentTransaction
// writes the request, sends it, applies the reply and, when the server asks
// for the user, opens the dialog and ends the task; the dialog's answer
// resumes the run through ContinueProcessing. When a dialog interrupted the
// run, its last group starts the update command again (CallUpdate), which
// takes the manager over and uploads.
//
// The manager owns the states of m_SynchronizePartStateList; the groups are
// values. Both lists have equal size after every retrieval; positions count
// from 1. Main thread only. The operations of each source file are grouped
// below under the file's name.

#include <functional>
#include <set>
#include <unordered_map>

#include "CATIProduct.h"
#include "CATIProgressTask.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNSynchronizePartState.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNBomPsnNodeGroup.h"
#include "CATString.h"
#include "CATUnicodeString.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNISynchronizePartManager.h"
#include "KDNTransactionStatus.h"

class CATHashTabKDNHashTableNvSetValue;
class CATHashTabKDNHashTableStringValue;
class CATIProgressTaskUI;
class KDNCatiaNodeForSync;
class KDNSynchronizePartState;
class KDNSyncToPdmAttrsDialog;
struct KDNSyncPartMgrDialogInfo;

class KDNESynchronizePartManagerOnSyncPartMgr : public KDNISynchronizePartManager, public CATIProgressTask {
  CATDeclareClass;

 public:
  KDNESynchronizePartManagerOnSyncPartMgr();
  ~KDNESynchronizePartManagerOnSyncPartMgr() override;
  KDNESynchronizePartManagerOnSyncPartMgr(const KDNESynchronizePartManagerOnSyncPartMgr&) = delete;
  KDNESynchronizePartManagerOnSyncPartMgr& operator=(const KDNESynchronizePartManagerOnSyncPartMgr&) = delete;

  // ---- component, members, small operations (source KDNSyncPartMgr.cpp) ----
  HRESULT Init(const CATIProduct_var& spIProductOnRoot, unsigned char bProcessChildNodes,
               const CATBoolean& bCreatePartAtUpdate) override;
  void SetContext(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, CATBoolean bCheck) override;
  KDNIPdmUpdCtx_var GetContext() override;
  void SetDestructingContext(const KDNIPdmUpdCtx_var& spIPdmUpdCtxOnDestructingContext) override;
  KDNIPdmUpdCtx_var GetDestructingContext() override;
  HRESULT SetContextInformation(CATBoolean bDuplicateStructureContext) override;
  HRESULT GetContextInformation(CATBoolean* pbDuplicateStructureContext) override;
  HRESULT SetCreateInContext(const CATIProduct_var& spIProductOnContext) override;
  HRESULT GetCreateInContext(CATIProduct_var* pspIProductOnContext) override;
  CATBoolean GetProcessChildNodes() override;
  HRESULT GetCatalogName(CATString* pCatalogName) override;
  HRESULT GetIcon(CATString* pIconName) override;
  HRESULT GetProcessingResult(CATBoolean* pbAllTransactionsSuccessful) override;
  HRESULT BomRelevantSyncActionsNeeded(CATBoolean* bNeeded,
                                       CATListValCATUnicodeString* pPartsNeedingBomRelevantSyncActions,
                                       CATBoolean* pSyncSubPartActionsNeeded) override;
  HRESULT GetPsnRootNode(CATIProduct_var* pspIProductOnRootNode) override;
  int GetBomPsnNodeGroupCount() override;
  int GetCurrentBomPsnNodeGroupIndex() override;
  HRESULT SetCreatePartAtUpdate(const CATBoolean& bCreatePartAtUpdate) override;
  CATBoolean GetCreatePartAtUpdate() override;
  CATBoolean PerformedSynchronizeOperations() override;
  void SetUnlockAfterUpdate(const CATBoolean& bUnlockAfterUpdate) override;
  CATBoolean GetUnlockAfterUpdate() override;
  CATBoolean BrokenLinksFound() override;
  HRESULT ResetSyncReasonsOnAllPsnNodes() override;
  // Has each group and its state write itself to the trace; changes nothing.
  HRESULT PrintSyncObjectLists();

  // ---- current-transaction queries (source KDNSyncPartMgrQueries.cpp) ----
  HRESULT SetDialogFromUserAttributes(const CATListValCATUnicodeString& AttrNames,
                                      const CATListValCATUnicodeString& AttrValues) override;
  HRESULT CancelCurrentTransaction() override;
  HRESULT IsWaitingForUser(CATBoolean* pbWaitingForUser) override;
  HRESULT GetCurrentSynchronizePartStatePtr(KDNSynchronizePartState** ppCurrentSynchronizePartState,
                                            CATBoolean bReport, const CATUnicodeString& usCaller) override;
  CATBoolean CurrentSynchronizePartStateUsesBomPartStructure() override;
  HRESULT GetDrawingDocument(CATIEditor_var* pspIEditorOnDrawing) override;
  HRESULT GetCurrentCatiaNodeForSyncPtrs(KDNMainPsnNodeForSync** ppMainPsnNodeForSync,
                                         CATListPtrKDNCatiaNodeForSync** ppAuxPsnNodesForSync,
                                         CATListPtrKDNCatiaNodeForSync** ppAuxDrwNodesForSync,
                                         CATListPtrKDNCatiaNodeForSync** ppAuxCatalogNodesForSync,
                                         CATListPtrKDNCatiaNodeForSync** ppAuxCATProcessNodesForSync,
                                         CATBoolean bReport) override;
  HRESULT GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo(KDNCatiaNodeForSync** ppCatiaNodeForSync,
                                                         CATBoolean bIgnoreCATProducts,
                                                         CATBoolean bKeepStandardParts) override;
  HRESULT CurrentCatiaNodeForSyncPtrsWithoutDialogInfoExist(CATBoolean* pbExist,
                                                            CATListPtrKDNCatiaNodeForSync* pCatiaNodesForSync,
                                                            CATBoolean bIgnoreCATProducts,
                                                            CATBoolean bKeepStandardParts) override;
  HRESULT GetCurrentCatiaNodeForSyncPtrsWithoutDialogInfo(KDNCatiaNodeForSync** ppMainPsnNodeForSync,
                                                          CATListPtrKDNCatiaNodeForSync* pAuxPsnNodesForSync,
                                                          CATListPtrKDNCatiaNodeForSync* pAuxDrwNodesForSync,
                                                          CATListPtrKDNCatiaNodeForSync* pAuxCatalogNodesForSync,
                                                          CATListPtrKDNCatiaNodeForSync* pAuxCATProcessNodesForSync) override;
  HRESULT ShowCreateDialogAgain() override;

  // ---- start of processing, order of the groups (source KDNSyncPartMgrStart.cpp) ----
  HRESULT StartProcessing() override;
  HRESULT InitProcessing(CATBoolean* pbContinueProcessing) override;
  // Fills m_BomPsnNodeGroups and m_SynchronizePartStateList from the root
  // product (or the current window).
  HRESULT GetCurrentWindowBomNodeGroupInfo();
  // Exchanges neighbouring entries of equal part number.
  HRESULT ReorderListsIfNecessary();
  // Exchanges the entries at iIndex - 1 and iIndex in both lists.
  HRESULT Swap(int iIndex);
  // Appends the groups and states of a product linked to the window's
  // document (a drawing's 3D documents, the 2D CATProduct); a grouping whose
  // lists disagree in size adds nothing. With bResultChecked a failed
  // grouping fails and adds nothing; without it (the 2D CATProduct) its
  // failure is only traced and what it gathered is added all the same.
  HRESULT AppendProductGroups(const CATIProduct_var& spIProduct,
                              CATHashTabKDNHashTableStringValue* pLinkedFilesPartNumbers,
                              CATBoolean bResultChecked = TRUE);

  // ---- the states by part number (source KDNSyncPartMgrChecks.cpp) ----
  // The first state of the list with that (non-empty) part number, or null.
  KDNSynchronizePartState* FirstStateOfPartNumber(const CATUnicodeString& usPartNumber);
  // The state at the current position and whether it needs a PDM update.
  HRESULT CurrentGroupNeedsPdmUpdate(KDNSynchronizePartState** ppCurrentSynchronizePartState,
                                     unsigned char* pbNeedsPdmUpdate);

  // ---- checks before synchronisation (source KDNSyncPartMgrChecks.cpp) ----
  HRESULT CheckIfPsnStructureIsValidForSynchronize(CATBoolean* pbIsValidForSynchronize) override;
  HRESULT CheckForNecessaryPdmActions(CATBoolean bIncludeNonBomActions, CATBoolean* pbNeedsPdmUpdate,
                                      CATListValCATUnicodeString* pNecessaryPdmActions,
                                      CATBoolean bAddToInfoListDialog, const CATUnicodeString& usPartNumber) override;

  // ---- renamed-instance information (source KDNSyncPartMgrRenamed.cpp) ----
  // Appends the renamed instance's record for the server's post-processing
  // method and, where it was renamed, the node to pRenamedAuxInstances.
  HRESULT CollectRenamedInstanceInformation(const KDNIPsnNode_var& spIPsnNodeOnMainPsnNode,
                                            const KDNIPsnNode_var& spIPsnNodeOnInstance,
                                            CATListValCATBaseUnknown_var* pRenamedAuxInstances,
                                            const CATUnicodeString& usLeft, const CATUnicodeString& usRight,
                                            const CATUnicodeString& usClass1, const CATUnicodeString& usClass2);
  // Appends the records collected since the last call to the context's
  // "PostProcUpdateRenamedInstances" (one write per walk instead of one copy
  // of the growing text per record); nothing collected: nothing written.
  HRESULT WriteRenamedInstanceInformation();

  // ---- the progress task (source KDNSyncPartMgrTask.cpp) ----
  HRESULT ContinueProcessing(CATBoolean bCallerHandlesError) override;
  HRESULT PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void* pUserData) override;
  // The walk over the groups from *pCurrentPsnNodeGroupIndex on;
  // *pbInterruptProcessing tells whether it stopped before the end.
  HRESULT ProcessSynchronizePartStateList(int* pCurrentPsnNodeGroupIndex, CATListValKDNBomPsnNodeGroup* pPsnNodeGroups,
                                          CATIProgressTaskUI* pIProgressTaskUI, CATBoolean* pbInterruptProcessing);
  // Starts the update-PDM command again, handing this manager over.
  HRESULT CallUpdate();
  // Whether a run of this process waits for the user's answer in a dialog:
  // its last task ended with the current group waiting for the user, and
  // nothing resumed it since. A new update is refused meanwhile.
  static CATBoolean IsAnyRunWaitingForUser();
  // Whether a manager of this process is working on a transaction now (its
  // requests, the reply and what the reply asks for).
  static CATBoolean IsAnyTransactionInProgress();

  // ---- skipping a state (source KDNSyncPartMgrSkip.cpp) ----
  HRESULT CheckSkipProcessingSynchronizePartState(KDNSynchronizePartState* pSynchronizePartState,
                                                  CATBoolean* pbSkipProcessing);

  // ---- duplicate-structure results, requested upload (source KDNSyncPartMgrResults.cpp) ----
  HRESULT ProcessSyncResultObjectNodes(const CATListValCATBaseUnknown_var& ResultObjectNodes,
                                       KDNSynchronizePartState* pCurrentSynchronizePartState);
  HRESULT UploadFile(const CATUnicodeString& usPsnNodePartNumber, KDNSynchronizePartState* pCurrentSynchronizePartState,
                     const CATListValCATUnicodeString& AttrNames, const CATListValCATUnicodeString& AttrValues);

  // ---- updating the current state, its dialog (sources KDNSyncPartMgrUpdateState.cpp,
  //      KDNSyncPartMgrDialogAttrs.cpp, KDNSyncPartMgrDialogDefs.cpp, KDNSyncPartMgrOpenDialog.cpp) ----
  // Uploads the file the server asked for, or opens the dialog the server
  // asked for (the state then waits for the user).
  HRESULT UpdateCurrentSynchronizePartState(KDNSynchronizePartState* pCurrentSynchronizePartState);
  // The CATIA node's attributes for the dialogs and their server method, and
  // the node, classes and pending case they are taken from.
  HRESULT SetDialogAttributesOfCatiaNode(KDNSynchronizePartState* pCurrentSynchronizePartState,
                                         const CATUnicodeString& usClassNeedingCreateDialog,
                                         KDNSyncPartMgrDialogInfo* pDialogInfo);
  // Whether a register dialog is pending for an auxiliary CATIA file of the
  // part (no dialog text, CAD structure, the part's own file in PDM or its
  // dialog answered).
  HRESULT IsAuxDialogPending(KDNMainPsnNodeForSync* pMainPsnNodeForSync,
                             const CATUnicodeString& usClassNeedingCreateDialog, bool* pbPending);
  // The forms and values of the dialog: the schema's or the server's.
  HRESULT GetSyncDialogDefinitions(KDNSyncPartMgrDialogInfo* pDialogInfo);
  // Chooses, builds, fills and shows the dialog; the state then waits for
  // the user. No dialog shown is a failure of the transaction.
  HRESULT OpenSyncDialog(KDNSynchronizePartState* pCurrentSynchronizePartState,
                         const CATUnicodeString& usClassNeedingCreateDialog, KDNSyncPartMgrDialogInfo* pDialogInfo);
  // The dialog that stands for the node after its build: a part queried at
  // the build fills it (which may give another dialog), and a dialog that
  // replaced it at its build takes its place.
  static HRESULT TakeDialogOfBuild(KDNSyncToPdmAttrsDialog** ppDialog,
                                   KDNSyncToPdmAttrsDialog* pNewDialogCreatedAtBuild,
                                   const KDNIPdmNode_var& spIPdmNodeOnPartForNewDialog);

  // ---- work on the current transaction (source KDNSyncPartMgrTransaction.cpp) ----
  // The passes of one part's transaction with the server.
  HRESULT WorkOnCurrentTransaction(KDNSynchronizePartState* pCurrentSynchronizePartState);

  // ---- immediate upload and roll-back (source KDNSyncPartMgrRollback.cpp) ----
  // The last step of a pass outside BOM mode with "RollbackCadOnError": new or
  // changed files uploaded at once, the transaction's objects rolled back
  // when that upload fails.
  HRESULT UploadFilesAndRollbackOnError(KDNSynchronizePartState* pCurrentSynchronizePartState);

 private:
  // ---- the progress task (source KDNSyncPartMgrTask.cpp) ----
  // PerformTask's guarded steps; a failure takes the catch path.
  HRESULT RunTaskSteps(CATIProgressTaskUI* pIProgressTaskUI, bool bResumedTask);
  // One group of the walk that no earlier task finished: skip decision,
  // need test, batch answers and the transaction.
  HRESULT ProcessCurrentGroup(KDNSynchronizePartState* pCurrentSynchronizePartState,
                              KDNTransactionStatus* pTransactionStatusAfterProcessing);
  HRESULT SetBatchModeDialogAnswers(KDNSynchronizePartState* pCurrentSynchronizePartState);
  static void SetBatchModeDialogAnswer(const CATHashTabKDNHashTableNvSetValue& BatchModeHT,
                                       KDNCatiaNodeForSync* pCatiaNodeForSync,
                                       const CATUnicodeString& usIdentifyingValue);
  // The collected messages are shown unless the server's create dialogs
  // show them during the update.
  void ShowMessagesAtTaskEnd();
  // Counts this run among the runs waiting for the user while it is set;
  // its end takes the run out.
  class WaitingMark {
   public:
    WaitingMark() = default;
    WaitingMark(const WaitingMark&) = delete;
    WaitingMark& operator=(const WaitingMark&) = delete;
    ~WaitingMark() { Set(false); }
    void Set(bool bWaiting);
    bool IsSet() const { return m_bWaiting; }

   private:
    bool m_bWaiting = false;
  };
  static int s_iRunsWaitingForUser;
  static int s_iTransactionsInProgress;

  // ---- the transaction's own members and steps (sources KDNSyncPartMgrTransaction.cpp,
  //      KDNSyncPartMgrRollback.cpp) ----
  // The progress window of the running task (null in batch mode and between
  // tasks): the walk sets it for the time of a task, so that a transaction
  // the server keeps answering "WORKING" can be interrupted between passes.
  CATIProgressTaskUI* m_pIProgressTaskUI = nullptr;
  // A plain "WORKING" answer (nothing to upload, no dialog) is asked again
  // after a wait that starts at m_iWorkingFirstDelayMs and doubles up to
  // m_iWorkingMaxDelayMs; after m_iMaxWorkingAnswers "WORKING" answers in one
  // call the transaction is given up. The progress window is asked before
  // every request that follows a "WORKING" answer and during the waits.
  int m_iWorkingFirstDelayMs = 1000;
  int m_iWorkingMaxDelayMs = 30000;
  int m_iMaxWorkingAnswers = 40;
  // Waits that many milliseconds (empty: the thread sleeps).
  std::function<void(int)> m_WaitMilliseconds;
  // The CATIA file records of the transaction's main and auxiliary nodes as
  // they were before its first request (roll-back sessions only), and the
  // keys of the files uploaded in the transaction; kept over the passes and
  // the dialogs of one transaction of m_pRollbackState.
  KDNSynchronizePartState* m_pRollbackState = nullptr;
  CATBoolean m_bFileDataBeforeRecorded = FALSE;
  CATUnicodeString m_usMainFileKeyBefore;
  KDNIPdmNode_var m_spMainFileNodeBefore;
  CATListValCATUnicodeString m_AuxFileKeysBefore;
  CATListValCATBaseUnknown_var m_AuxFileNodesBefore;
  CATListValCATUnicodeString m_UploadedFileKeys;

  void ForgetTransactionFileData();
  // With a post-processing method or roll-back, before a request: the
  // renamed auxiliary instances, and (first request of a roll-back
  // transaction) the file data before it.
  HRESULT CollectFileDataBeforeRequest(KDNSynchronizePartState* pCurrentSynchronizePartState,
                                       KDNMainPsnNodeForSync* pMainPsnNodeForSync,
                                       const KDNIPsnNode_var& spIPsnNodeOnMainPsnNode, CATBoolean bRollback);
  // The data of the PDM update process check and the non-BOM children after
  // a reply; returned failures, the others raised.
  HRESULT ExportAfterReply(KDNMainPsnNodeForSync* pMainPsnNodeForSync);
  // The model of the group's main node recorded after the synchronisation
  // for the PDM update process check (the schema's "PdmUpdateProcessCheck");
  // after a reply also the part's current non-BOM children, in the order
  // of the check's steps.
  HRESULT RecordModelAfterPdmSync(KDNMainPsnNodeForSync* pMainPsnNodeForSync, CATBoolean bSetNonBomChildren = FALSE);
  // The same for a group that needs no PDM update, passed over without a
  // request; a failure is only traced.
  void RecordGroupWithoutPdmUpdate(KDNSynchronizePartState* pSynchronizePartState);
  // Waits before the next request of a transaction answered "WORKING";
  // *pbInterrupted: the user interrupted the task meanwhile.
  void WaitBeforeNextPass(int iDelayMs, CATBoolean* pbInterrupted);
  // Whether the user interrupted the running task (never in batch mode).
  CATBoolean TaskIsInterrupted();

 private:
  // Tests reach the members through it.
  friend class KDNSyncPartMgrTestAccess;

  CATListValKDNBomPsnNodeGroup m_BomPsnNodeGroups;
  int m_CurrentBomPsnNodeGroupIndex = 1;
  KDNIPdmUpdCtx_var m_spIPdmUpdCtx;
  KDNIPdmUpdCtx_var m_spIPdmUpdCtxOnDestructingContext;
  KDNSynchronizePartState* m_pCurrentSynchronizePartState = nullptr;
  CATListPtrKDNSynchronizePartState m_SynchronizePartStateList;
  int m_CurrentSynchronizePartStateIndex = 0;
  // Counts the changes of the state list this manager makes (a retrieval,
  // appended groups, an exchange of two entries).
  unsigned long m_ulStateListChanges = 0;
  // The position of the first state of each part number, made when a state
  // is first looked for by part number and made again once the list or the
  // part number of any state changed (the list's size, m_ulStateListChanges
  // and KDNSynchronizePartState::PartNumberChangeCount differ from those it
  // was made at).
  struct FirstStates {
    bool bMade = false;
    int iListSize = 0;
    unsigned long ulListChanges = 0;
    unsigned long ulPartNumberChanges = 0;
    std::unordered_map<CATUnicodeString, int> Positions;
  } m_FirstStates;
  CATBoolean m_bBomPsnNodeGroupInfoRetrieved = FALSE;
  CATBoolean m_bAllTransactionsSuccessful = FALSE;
  CATBoolean m_bCallUpdateCommandAfterProcessing = FALSE;
  CATBoolean m_bRequestedFileUploaded = TRUE;
  CATBoolean m_bUserDialogOpened = FALSE;
  CATIProduct_var m_spIProductOnRootNode;
  CATBoolean m_bProcessChildNodes = TRUE;
  CATBoolean m_bCreatePartAtUpdate = FALSE;
  CATBoolean m_bPerformedSynchronizeOperations = FALSE;
  CATBoolean m_bDuplicateStructureContext = FALSE;
  CATIProduct_var m_spIProductOnCreateInContext;
  CATBoolean m_bUnlockAfterUpdate = FALSE;
  CATBoolean m_bBrokenLinksFound = FALSE;

  // ---- members of the renamed instances and the progress task ----
  // The renamed-instance records not yet written to the update context.
  CATUnicodeString m_usPendingRenamedInstances;
  WaitingMark m_WaitingMark;
};

#endif
