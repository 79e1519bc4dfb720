// The progress task of a synchronisation run: the walk over the groups, and
// the new start of the update command once a dialog interrupted the run.
//
// Every failure of the task's steps takes the one catch path, which shows or
// discards the collected messages and uploads what was finished when a dialog
// had interrupted the run. A task that a dialog resumed (the update command
// that started the run has ended) shows its messages at every end, since
// nobody else will.

#include <new>

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIProgressTask.h"
#include "CATIProgressTaskUI.h"
#include "CATMsgCatalog.h"
#include "CATTaskController.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHtUtil.h"
#include "KDNIGlobal.h"
#include "KDNIPsnNode.h"
#include "KDNInfoListDialog.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPdmUpdateType.h"
#include "KDNPartToolbarRefreshDeferral.h"
#include "KDNRepTreeRefreshDeferral.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNSynchronizePartState.h"
#include "KDNUpdatePdmCmd.h"
#include "KDNUpdatePdmData.h"
#include "KDNUserInterfaceUtil.h"
#include "SettingDefs.h"

namespace {

const char* const kSyncTaskCatalog = "KDNUpdatePdmCmd";

CATUnicodeString SyncTaskSynchronizingText() {
  return CATMsgCatalog::BuildMessage(kSyncTaskCatalog, "Synchronizing", nullptr, 0, "") + " ...";
}

// Whether the schema setting exists with exactly that value.
bool SyncTaskSettingIs(const CATUnicodeString& usSettingName, const char* pcValue) {
  CATUnicodeString usValue;
  return KDNSchemaUtil::SettingExists(usSettingName, &usValue) && usValue == pcValue;
}

// The dialog answer the batch table holds for a node with identifying value
// usValue and CATIA-file class usClass: every value escaped once (the
// request carries the answer as it is).
CATUnicodeString SyncTaskBatchDialogXml(const CATUnicodeString& usClass, const CATUnicodeString& usValue,
                                        const CATListValCATUnicodeString& Names,
                                        const CATListValCATUnicodeString& Values) {
  CATUnicodeString usXml = "<d class=\"";
  usXml += KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usClass, TRUE, FALSE);
  usXml += "\"> <a name=\"item_number\">";
  usXml += KDNStringUtil::ConvertDisplayStringToXmlStringByVal(usValue, TRUE, FALSE);
  usXml += "</a>";
  for (int i = 1; i <= Names.Size(); i++) {
    usXml += "<a name=\"";
    usXml += KDNStringUtil::ConvertDisplayStringToXmlStringByVal(Names[i], TRUE, FALSE);
    usXml += "\">";
    if (i <= Values.Size()) usXml += KDNStringUtil::ConvertDisplayStringToXmlStringByVal(Values[i], TRUE, FALSE);
    usXml += "</a>";
  }
  usXml += "</d>";
  return usXml;
}

}  // namespace

int KDNESynchronizePartManagerOnSyncPartMgr::s_iRunsWaitingForUser = 0;

void KDNESynchronizePartManagerOnSyncPartMgr::WaitingMark::Set(bool bWaiting) {
  if (bWaiting == m_bWaiting) return;
  m_bWaiting = bWaiting;
  s_iRunsWaitingForUser += bWaiting ? 1 : -1;
}

CATBoolean KDNESynchronizePartManagerOnSyncPartMgr::IsAnyRunWaitingForUser() {
  return s_iRunsWaitingForUser > 0 ? TRUE : FALSE;
}

int KDNESynchronizePartManagerOnSyncPartMgr::s_iTransactionsInProgress = 0;

CATBoolean KDNESynchronizePartManagerOnSyncPartMgr::IsAnyTransactionInProgress() {
  return s_iTransactionsInProgress > 0 ? TRUE : FALSE;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::ContinueProcessing(CATBoolean bCallerHandlesError) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::ContinueProcessing");
  // The run goes on: it waits for nobody until a task ends at a dialog again.
  m_WaitingMark.Set(false);
  // Nothing from the current position on (no groups, or the walk has passed
  // the last one): no task. One would fail for want of a current state, and
  // the update that asked, a retry after a failed upload for one, would
  // report the failure and upload nothing.
  if (m_CurrentBomPsnNodeGroupIndex > m_BomPsnNodeGroups.Size()) {
    KDN_TRACE("no group left to synchronise: no task");
    KDN_RETURN_OK;
  }
  CATIProgressTask* piTask = NULL;
  if (FAILED(QueryInterface(IID_CATIProgressTask, reinterpret_cast<void**>(&piTask))) || piTask == NULL) {
    CATError::CATCleanLastError();
    KDN_TRACE("no progress task, nothing run");
    KDN_RETURN_OK;
  }
  HRESULT hr = S_OK;
  if (KDNGlobVarsUtil::GetUseBatchMode()) {
    hr = piTask->PerformTask(NULL, NULL);
  } else {
    unsigned char* pUserData = nullptr;
    if (bCallerHandlesError) {
      pUserData = new (std::nothrow) unsigned char(1);
    }
    hr = CATTaskController::Schedule(piTask, TRUE, pUserData, TRUE, FALSE, 0.0, 0);
    delete pUserData;
  }
  piTask->Release();
  KDN_CHECK_HR(hr, "Task.Schedule");
  KDN_RETURN_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void* pUserData) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::PerformTask");
  const CATBoolean bBatch = KDNGlobVarsUtil::GetUseBatchMode();
  if (!bBatch) KDN_CHECK_ASSERT(pIProgressTaskUI != NULL);
  const bool bCallerHandlesError = pUserData != nullptr && *static_cast<const unsigned char*>(pUserData) == 1;
  // A dialog opened earlier in the run: the update command that started it
  // has ended, and this task was resumed by the dialog.
  const bool bResumedTask = m_bCallUpdateCommandAfterProcessing ? true : false;

  // The transaction asks the progress window for an interruption between
  // its passes, for the time of this task.
  struct TaskWindow {
    CATIProgressTaskUI*& m_pIProgressTaskUI;
    TaskWindow(CATIProgressTaskUI*& pMember, CATIProgressTaskUI* pIProgressTaskUI) : m_pIProgressTaskUI(pMember) {
      m_pIProgressTaskUI = pIProgressTaskUI;
    }
    ~TaskWindow() { m_pIProgressTaskUI = nullptr; }
    TaskWindow(const TaskWindow&) = delete;
    TaskWindow& operator=(const TaskWindow&) = delete;
  } Window(m_pIProgressTaskUI, bBatch ? NULL : pIProgressTaskUI);

  HRESULT hr = S_OK;
  CATTry { hr = RunTaskSteps(bBatch ? NULL : pIProgressTaskUI, bResumedTask); }
  CATCatch(CATError, pError) { hr = CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__); }
  CATEndTry;
  if (SUCCEEDED(hr)) return hr;

  // The catch path: the failure is the task's result. Its error is kept aside
  // while the messages are shown and the update is called, which may forget
  // every filed error, and filed again for the caller.
  KDN_TRACE("the task failed, catch path");
  CATError* pTaskError = CATError::CATGetLastError(hr);
  // Records a walk that was thrown out of collected still reach the context.
  const HRESULT hrRenamed = WriteRenamedInstanceInformation();
  KDN_CHECK_HR_TRACE(hrRenamed, "WriteRenamedInstanceInformation");
  KDNErrorUtil::ForgetError(hrRenamed);
  if (bCallerHandlesError) {
    // The caller handles the failure: the messages of this attempt go.
    KDNIGlobal_var spIGlobal;
    const HRESULT hrGlobal = KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal);
    KDNErrorUtil::ForgetError(hrGlobal);
    if (SUCCEEDED(hrGlobal) && !!spIGlobal) {
      KDNInfoListDialog* pInfoListDialog = nullptr;
      const HRESULT hrList = spIGlobal->GetInfoListDialogPtr(&pInfoListDialog, TRUE);
      KDN_CHECK_HR_TRACE(hrList, "spIGlobal->GetInfoListDialogPtr");
      KDNErrorUtil::ForgetError(hrList);
      if (SUCCEEDED(hrList) && pInfoListDialog) pInfoListDialog->Empty();
    }
  } else {
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::UpdateAndShowPdmMessages(true),
                       "KDNUserInterfaceUtil::UpdateAndShowPdmMessages");
  }
  if (m_bCallUpdateCommandAfterProcessing && !bCallerHandlesError) {
    // The files of the groups finished so far are uploaded.
    m_bCallUpdateCommandAfterProcessing = FALSE;
    KDN_CHECK_HR_TRACE(CallUpdate(), "CallUpdate");
  }
  if (!KDNPdmSessionUtil::ShowCreateDialogsDuringUpdate())
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::UpdateAndShowPdmMessages(true),
                       "KDNUserInterfaceUtil::UpdateAndShowPdmMessages");
  if (pTaskError) return CATError::GetReturn(2, pTaskError, nullptr, __FILE__, __LINE__);
  return hr;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::RunTaskSteps(CATIProgressTaskUI* pIProgressTaskUI, bool bResumedTask) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::PerformTask");
  CATUnicodeString usCreatePartsInfo = m_bCreatePartAtUpdate ? "true" : "false";

  KDNSynchronizePartState* pCurrentSynchronizePartState = nullptr;
  KDN_CHECK_HR(GetCurrentSynchronizePartStatePtr(&pCurrentSynchronizePartState, TRUE,
                                                 "KDNESynchronizePartManagerOnSyncPartMgr::PerformTask"),
               "GetCurrentSynchronizePartStatePtr");
  KDN_CHECK_ASSERT(pCurrentSynchronizePartState != NULL);

  CATUnicodeString usCatiaPartNumberToCheck;
  if (!!m_spIPdmUpdCtx) {
    CATUnicodeString usValue;
    if (m_spIPdmUpdCtx->ServerSoapExcInfoAttrExists("CadPartNumber", &usValue)) usCatiaPartNumberToCheck = usValue;
  }
  CATBoolean bTwoDialogsAreSet = FALSE;
  const HRESULT hrDialogs =
      pCurrentSynchronizePartState->DialogInformationIsSet(usCatiaPartNumberToCheck, NULL, &bTwoDialogsAreSet);
  if (FAILED(hrDialogs)) {
    KDN_CHECK_HR_TRACE(hrDialogs, "pCurrentSynchronizePartState->DialogInformationIsSet");
    CATError::CATCleanLastError();
    bTwoDialogsAreSet = FALSE;
  }
  if (!!m_spIProductOnCreateInContext)
    KDNErrorUtil::ForgetError(pCurrentSynchronizePartState->SetCreateInContext(m_spIProductOnCreateInContext));
  if (bTwoDialogsAreSet && usCreatePartsInfo != "true") usCreatePartsInfo = "true";
  KDN_CHECK_HR(KDNGlobVarsUtil::SetUpdateParameter("CreateParts", usCreatePartsInfo,
                                                   "KDNESynchronizePartManagerOnSyncPartMgr::PerformTask"),
               "KDNGlobVarsUtil::SetUpdateParameter");

  if (pIProgressTaskUI) {
    pIProgressTaskUI->SetRange(1, m_BomPsnNodeGroups.Size());
    pIProgressTaskUI->SetComment(SyncTaskSynchronizingText());
  }

  CATBoolean bInterruptProcessing = FALSE;
  // The PDM windows are refreshed once for the whole walk, on every way out
  // of it, before the messages, the update command or an opened dialog
  // show them.
  // So are the part toolbar's command headers, which nothing in the walk
  // changes: the dialog's refresh after every group only records it.
  KDNPartToolbarRefreshDeferral WalkToolbar;
  KDNRepTreeRefreshDeferral WalkRefresh;
  const HRESULT hrWalk = ProcessSynchronizePartStateList(&m_CurrentBomPsnNodeGroupIndex, &m_BomPsnNodeGroups,
                                                         pIProgressTaskUI, &bInterruptProcessing);
  // The walk's error is held aside while the windows are refreshed.
  CATError* pWalkError = FAILED(hrWalk) ? CATError::CATGetLastError(hrWalk) : nullptr;
  const HRESULT hrRefresh = WalkRefresh.Finish();
  // The toolbar's refresh is traced only, as the dialog's own is.
  const HRESULT hrToolbar = WalkToolbar.Finish();
  KDN_CHECK_HR_TRACE(hrToolbar, "KDNPartToolbarRefreshDeferral::Finish");
  KDNErrorUtil::ForgetError(hrToolbar);
  if (FAILED(hrWalk)) {
    KDN_CHECK_HR_TRACE(hrRefresh, "KDNRepTreeRefreshDeferral::Finish");
    KDNErrorUtil::ForgetError(hrRefresh);
    if (pWalkError) {
      const HRESULT hrRefiled = CATError::GetReturn(2, pWalkError, nullptr, __FILE__, __LINE__);
      (void)hrRefiled;
    }
  }
  // What the walk collected for the post-processing is written also when it
  // failed: those transactions reached the server.
  const HRESULT hrRenamed = WriteRenamedInstanceInformation();
  if (FAILED(hrWalk)) {
    KDN_CHECK_HR_TRACE(hrRenamed, "WriteRenamedInstanceInformation");
    KDNErrorUtil::ForgetError(hrRenamed);
    KDN_CHECK_HR(hrWalk, "ProcessSynchronizePartStateList");
  }
  KDN_CHECK_HR(hrRenamed, "WriteRenamedInstanceInformation");
  KDN_CHECK_HR(hrRefresh, "KDNRepTreeRefreshDeferral::Finish");

  CATBoolean bUploadNewFilesAfterCancelSync = TRUE;
  if (SyncTaskSettingIs("UploadNewFilesAfterCancelSync", "false")) bUploadNewFilesAfterCancelSync = FALSE;

  // The state where the walk stopped; past the last group every group was
  // finished.
  KDNTransactionStatus TransactionStatus = KDN_TRANSACTION_STATUS_SUCCEEDED;
  if (m_CurrentBomPsnNodeGroupIndex <= m_BomPsnNodeGroups.Size()) {
    KDNSynchronizePartState* pStoppedSynchronizePartState = nullptr;
    KDN_CHECK_HR(GetCurrentSynchronizePartStatePtr(&pStoppedSynchronizePartState, TRUE,
                                                   "KDNESynchronizePartManagerOnSyncPartMgr::PerformTask"),
                 "GetCurrentSynchronizePartStatePtr");
    KDN_CHECK_ASSERT(pStoppedSynchronizePartState != NULL);
    CATUnicodeString usTransactionStatus;
    KDN_CHECK_HR(pStoppedSynchronizePartState->GetTransactionStatus(&TransactionStatus, &usTransactionStatus),
                 "pStoppedSynchronizePartState->GetTransactionStatus");
    KDN_TRACE("the walk stopped at group ", m_CurrentBomPsnNodeGroupIndex, " with status ", usTransactionStatus);
  }
  const bool bCancelled = TransactionStatus == KDN_TRANSACTION_STATUS_CANCELLED_BY_USER;

  if (bInterruptProcessing && !(m_bCallUpdateCommandAfterProcessing && bUploadNewFilesAfterCancelSync && bCancelled)) {
    if (TransactionStatus == KDN_TRANSACTION_STATUS_WAITING_FOR_USER) m_WaitingMark.Set(true);
    if (bResumedTask) ShowMessagesAtTaskEnd();
    KDN_RETURN_OK;
  }

  if ((m_bAllTransactionsSuccessful && m_bCallUpdateCommandAfterProcessing) ||
      (bCancelled && bUploadNewFilesAfterCancelSync)) {
    m_bCallUpdateCommandAfterProcessing = FALSE;
    if (KDNSchemaUtil::PdmUpdateProcessCheckIsOn()) {
      KDN_CHECK_VAR(m_spIPdmUpdCtxOnDestructingContext);
      KDN_CHECK_HR(m_spIPdmUpdCtxOnDestructingContext->SetAttr("SynchronizeFinished", CATUnicodeString("true")),
                   "m_spIPdmUpdCtxOnDestructingContext->SetAttr");
    }
    KDN_CHECK_HR(CallUpdate(), "CallUpdate");
  }
  ShowMessagesAtTaskEnd();
  KDN_RETURN_OK;
}

void KDNESynchronizePartManagerOnSyncPartMgr::ShowMessagesAtTaskEnd() {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::ShowMessagesAtTaskEnd");
  if (KDNPdmSessionUtil::ShowCreateDialogsDuringUpdate()) return;
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::UpdateAndShowPdmMessages(true),
                     "KDNUserInterfaceUtil::UpdateAndShowPdmMessages");
  CATError::CATCleanLastError();
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::ProcessSynchronizePartStateList(
    int* pCurrentPsnNodeGroupIndex, CATListValKDNBomPsnNodeGroup* pPsnNodeGroups, CATIProgressTaskUI* pIProgressTaskUI,
    CATBoolean* pbInterruptProcessing) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::ProcessSynchronizePartStateList");
  const CATBoolean bBatch = KDNGlobVarsUtil::GetUseBatchMode();
  KDN_CHECK_ASSERT(pCurrentPsnNodeGroupIndex != NULL);
  KDN_CHECK_ASSERT(pPsnNodeGroups != NULL);
  if (!bBatch) KDN_CHECK_ASSERT(pIProgressTaskUI != NULL);
  KDN_CHECK_ASSERT(pbInterruptProcessing != NULL);
  *pbInterruptProcessing = FALSE;
  int& iIndex = *pCurrentPsnNodeGroupIndex;
  const int iSize = pPsnNodeGroups->Size();
  if (iIndex > iSize) KDN_RETURN_OK;
  CATIProgressTaskUI* pShownUI = bBatch ? NULL : pIProgressTaskUI;

  while (iIndex <= iSize) {
    KDNSynchronizePartState* pCurrentSynchronizePartState = nullptr;
    KDN_CHECK_HR(GetCurrentSynchronizePartStatePtr(&pCurrentSynchronizePartState, TRUE, CATUnicodeString()),
                 "GetCurrentSynchronizePartStatePtr");
    KDN_CHECK_ASSERT(pCurrentSynchronizePartState != NULL);
    KDN_CHECK_ASSERT(pCurrentSynchronizePartState->IsInitialized());
    if (pShownUI) {
      pShownUI->SetComment(SyncTaskSynchronizingText() + " \"" + pCurrentSynchronizePartState->GetPartNumber() +
                           "\" ...");
      pShownUI->SetProgress(iIndex);
    }
    KDNTransactionStatus TransactionStatusBeforeProcessing = KDN_TRANSACTION_STATUS_INVALID;
    KDN_CHECK_HR(pCurrentSynchronizePartState->GetTransactionStatus(&TransactionStatusBeforeProcessing),
                 "pCurrentSynchronizePartState->GetTransactionStatus");
    KDN_CHECK_VAR(m_spIPdmUpdCtx);
    KDN_CHECK_HR_TRACE(m_spIPdmUpdCtx->SetUpdInfoAttr("CheckPostProcUpdateSucceeded", "-"),
                       "m_spIPdmUpdCtx->SetUpdInfoAttr");

    KDNTransactionStatus TransactionStatusAfterProcessing = KDN_TRANSACTION_STATUS_INVALID;
    if (TransactionStatusBeforeProcessing == KDN_TRANSACTION_STATUS_SUCCEEDED) {
      KDN_TRACE("group ", iIndex, " was finished by an earlier task");
      TransactionStatusAfterProcessing = KDN_TRANSACTION_STATUS_SUCCEEDED;
    } else {
      KDN_CHECK_HR(ProcessCurrentGroup(pCurrentSynchronizePartState, &TransactionStatusAfterProcessing),
                   "ProcessCurrentGroup");
      switch (TransactionStatusAfterProcessing) {
        case KDN_TRANSACTION_STATUS_SUCCEEDED:
          break;
        case KDN_TRANSACTION_STATUS_WAITING_FOR_USER:
          *pbInterruptProcessing = TRUE;
          KDN_RETURN_OK;
        case KDN_TRANSACTION_STATUS_CANCELLED_BY_USER:
          KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddWarningToInfoListDialog("Action Cancelled"),
                             "KDNGlobVarsUtil::AddWarningToInfoListDialog");
          KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::UpdateAndShowPdmMessages(true),
                             "KDNUserInterfaceUtil::UpdateAndShowPdmMessages");
          CATError::CATCleanLastError();
          *pbInterruptProcessing = TRUE;
          KDN_RETURN_OK;
        case KDN_TRANSACTION_STATUS_CHECK_FAILED:
          *pbInterruptProcessing = TRUE;
          KDN_RETURN_OK;
        default:
          KDN_RETURN_ERROR(KDNMessageUtil::UpdatePdmCouldNotBeCompletedError());
      }
    }

    // Advance past the groups that need no PDM update.
    bool bAllGroupsProcessed = false;
    for (;;) {
      iIndex++;
      if (iIndex > iSize) {
        bAllGroupsProcessed = true;
        break;
      }
      KDNSynchronizePartState* pNextSynchronizePartState = nullptr;
      unsigned char bNeedsPdmUpdate = FALSE;
      KDN_CHECK_HR(CurrentGroupNeedsPdmUpdate(&pNextSynchronizePartState, &bNeedsPdmUpdate),
                   "CurrentGroupNeedsPdmUpdate");
      if (bNeedsPdmUpdate) break;
      KDN_TRACE("group ", iIndex, " needs no PDM update");
      RecordGroupWithoutPdmUpdate(pNextSynchronizePartState);
    }
    if (bAllGroupsProcessed) m_bAllTransactionsSuccessful = TRUE;

    if (!bBatch) {
      CATBoolean bInterrupted = FALSE;
      if (pIProgressTaskUI->IsInterrupted(&bInterrupted) != S_OK || bInterrupted) {
        KDN_TRACE("the user interrupted the synchronisation");
        KDN_RETURN_ERROR(KDNMessageUtil::SynchronizedStructureCancelledInformation());
      }
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::ProcessCurrentGroup(
    KDNSynchronizePartState* pCurrentSynchronizePartState, KDNTransactionStatus* pTransactionStatusAfterProcessing) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::ProcessSynchronizePartStateList");
  KDN_CHECK_ASSERT(pCurrentSynchronizePartState != NULL);
  KDN_CHECK_ASSERT(pTransactionStatusAfterProcessing != NULL);

  // Skip decision: only without a drawing document.
  CATBoolean bSkipProcessing = FALSE;
  CATIEditor_var spIEditorOnDrawing;
  const HRESULT hrDrawing = GetDrawingDocument(&spIEditorOnDrawing);
  KDNErrorUtil::ForgetError(hrDrawing);
  if (FAILED(hrDrawing) || !spIEditorOnDrawing) {
    KDN_CHECK_HR(CheckSkipProcessingSynchronizePartState(pCurrentSynchronizePartState, &bSkipProcessing),
                 "CheckSkipProcessingSynchronizePartState");
    if (bSkipProcessing) {
      KDNMainPsnNodeForSync* pMainPsnNodeForSync = nullptr;
      const HRESULT hrMain = pCurrentSynchronizePartState->GetMainPsnNodeForSyncPtr(&pMainPsnNodeForSync);
      KDNErrorUtil::ForgetError(hrMain);
      if (SUCCEEDED(hrMain) && pMainPsnNodeForSync) {
        KDNIPsnNode_var spIPsnNodeOnMain(pMainPsnNodeForSync->GetPsnNode());
        if (!!spIPsnNodeOnMain)
          KDN_CHECK_HR_TRACE(spIPsnNodeOnMain->SetSkippedAtUpdate(TRUE), "spIPsnNodeOnMain->SetSkippedAtUpdate");
      }
    }
  }

  // A failed need test fails the group: a part whose need is unknown is
  // neither sent nor reported as done.
  unsigned char bNeedsPdmUpdate = FALSE, bCreatePdmObjectNeeded = FALSE;
  CATListValCATUnicodeString NecessaryPdmActions;
  KDN_CHECK_HR(pCurrentSynchronizePartState->NeedsPdmUpdate(TRUE, &bNeedsPdmUpdate, &NecessaryPdmActions,
                                                            &bCreatePdmObjectNeeded, TRUE),
               "pCurrentSynchronizePartState->NeedsPdmUpdate");
  if (!bNeedsPdmUpdate && !bCreatePdmObjectNeeded) {
    bSkipProcessing = TRUE;
    RecordGroupWithoutPdmUpdate(pCurrentSynchronizePartState);
  }

  if (bSkipProcessing) {
    KDN_TRACE("group ", m_CurrentBomPsnNodeGroupIndex, " is skipped");
    pCurrentSynchronizePartState->SetTransactionStatus(KDN_TRANSACTION_STATUS_SUCCEEDED);
    *pTransactionStatusAfterProcessing = KDN_TRANSACTION_STATUS_SUCCEEDED;
    KDN_RETURN_OK;
  }

  if (KDNGlobVarsUtil::GetUseBatchMode() && KDNGlobVarsUtil::GetBatchModeHTForSync())
    KDN_CHECK_HR(SetBatchModeDialogAnswers(pCurrentSynchronizePartState), "SetBatchModeDialogAnswers");

  const HRESULT hrWork = WorkOnCurrentTransaction(pCurrentSynchronizePartState);
  if (FAILED(hrWork)) {
    if (m_bUserDialogOpened) {
      // The transaction's messages are shown here; the error is marked as
      // one whose messages the user has seen.
      CATError* pError = CATError::CATGetLastError(hrWork);
      KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::UpdateAndShowPdmMessages(true),
                         "KDNUserInterfaceUtil::UpdateAndShowPdmMessages");
      if (!pError)
        pError = KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "WorkOnCurrentTransaction", __FILE__,
                                                __LINE__);
      pError->SetReturnCode(static_cast<HRESULT>(0xE0000001));
      KDN_RETURN_ERROR(pError);
    }
    KDNErrorUtil::ForgetError(hrWork);
    KDN_RETURN_ERROR(KDNMessageUtil::UpdatePdmCouldNotBeCompletedError());
  }
  KDN_CHECK_HR(pCurrentSynchronizePartState->GetTransactionStatus(pTransactionStatusAfterProcessing),
               "pCurrentSynchronizePartState->GetTransactionStatus");
  KDN_CHECK_HR(KDNUserInterfaceUtil::UpdateAndShowPdmMessages(KDNPdmSessionUtil::ShowCreateDialogsDuringUpdate() != 0),
               "KDNUserInterfaceUtil::UpdateAndShowPdmMessages");
  KDN_RETURN_OK;
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::SetBatchModeDialogAnswers(
    KDNSynchronizePartState* pCurrentSynchronizePartState) {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::ProcessSynchronizePartStateList");
  const CATHashTabKDNHashTableNvSetValue* pBatchModeHT = KDNGlobVarsUtil::GetBatchModeHTForSync();
  if (!pBatchModeHT) KDN_RETURN_OK;

  KDNCatiaNodeForSync* pFirstCatiaNodeForSync = nullptr;
  const HRESULT hrFirst = GetCurrentCatiaNodeForSyncPtrWithoutDialogInfo(&pFirstCatiaNodeForSync, FALSE, FALSE);
  KDNErrorUtil::ForgetError(hrFirst);
  if (SUCCEEDED(hrFirst) && pFirstCatiaNodeForSync) {
    CATUnicodeString usValue;
    KDNErrorUtil::ForgetError(pFirstCatiaNodeForSync->GetIdentifyingCatiaAttributeValue(&usValue));
    SetBatchModeDialogAnswer(*pBatchModeHT, pFirstCatiaNodeForSync, usValue);
  }

  CATListPtrKDNCatiaNodeForSync* pAuxPsnNodesForSync = nullptr;
  KDN_CHECK_HR(pCurrentSynchronizePartState->GetAuxPsnNodesForSyncPtrs(&pAuxPsnNodesForSync),
               "pCurrentSynchronizePartState->GetAuxPsnNodesForSyncPtrs");
  KDN_CHECK_ASSERT(pAuxPsnNodesForSync != NULL);
  for (int i = 1; i <= pAuxPsnNodesForSync->Size(); i++) {
    KDNCatiaNodeForSync* pAuxPsnNodeForSync = (*pAuxPsnNodesForSync)[i];
    KDN_CHECK_ASSERT(pAuxPsnNodeForSync != NULL);
    CATUnicodeString usValue;
    KDN_CHECK_HR(pAuxPsnNodeForSync->GetIdentifyingCatiaAttributeValue(&usValue),
                 "pAuxPsnNodeForSync->GetIdentifyingCatiaAttributeValue");
    SetBatchModeDialogAnswer(*pBatchModeHT, pAuxPsnNodeForSync, usValue);
  }
  KDN_RETURN_OK;
}

void KDNESynchronizePartManagerOnSyncPartMgr::SetBatchModeDialogAnswer(
    const CATHashTabKDNHashTableNvSetValue& BatchModeHT, KDNCatiaNodeForSync* pCatiaNodeForSync,
    const CATUnicodeString& usIdentifyingValue) {
  if (!pCatiaNodeForSync) return;
  const KDNHashTableNvSetValue* pEntry = KDNHtUtil::GetValue(BatchModeHT, usIdentifyingValue);
  CATError::CATCleanLastError();
  if (!pEntry) return;
  CATListValCATUnicodeString Names, Values;
  if (FAILED(pEntry->GetNvSet(&Names, &Values)) || Names.Size() == 0) {
    CATError::CATCleanLastError();
    return;
  }
  CATUnicodeString usClass;
  KDNErrorUtil::ForgetError(pCatiaNodeForSync->GetCatiaFilePdmClassName(&usClass));
  pCatiaNodeForSync->SetDialogXmlString(SyncTaskBatchDialogXml(usClass, usIdentifyingValue, Names, Values));
}

HRESULT KDNESynchronizePartManagerOnSyncPartMgr::CallUpdate() {
  KDN_DEBUG_SCOPE("KDNESynchronizePartManagerOnSyncPartMgr::CallUpdate");
  KDNISynchronizePartManager_var spISynchronizePartManagerOnThis(static_cast<KDNISynchronizePartManager*>(this));
  KDN_CHECK_VAR(spISynchronizePartManagerOnThis);
  // The command's update run takes the manager out of the record when it is
  // made; the record is needed for the construction only.
  KDNUpdatePdmData UpdatePdmData(KDN_PDM_UPDATE_TYPE_AFTER_SYNCHRONIZE, spISynchronizePartManagerOnThis);
  // Made as a command, it has asked for its activation; once activated it
  // runs and ends itself on every way out. Its end is not asked for here:
  // an activation that waits for the user's answer in the cache-mode
  // property dialog would find the command ended meanwhile, and the files
  // of the synchronised parts would never be uploaded.
  KDNUpdatePdmCmd* pUpdatePdmCmd = new (std::nothrow) KDNUpdatePdmCmd(&UpdatePdmData, FALSE, TRUE, FALSE);
  KDN_CHECK_ASSERT(pUpdatePdmCmd != NULL);
  KDN_RETURN_OK;
}
