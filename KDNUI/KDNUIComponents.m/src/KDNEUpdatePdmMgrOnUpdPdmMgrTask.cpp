// The upload task: properties to PDM, the documents saved into the exchange folder, the upload.
//
// One attempt of an upload always works on the writable nodes as they are
// now: the sorted list is rebuilt from the writable table and every node is
// saved again, so that a retry never sends the files of an earlier attempt.

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIProgressTaskUI.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNChangedCatiaPropertiesInfo.h"
#include "KDNCftResultMessage.h"
#include "CATMsgCatalog.h"
#include "CATTaskController.h"
#include "KDNArchiveUtil.h"
#include "KDNCatiaAPI.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"
#include "KDNErrorUtil.h"
#include "KDNRetrievedCatiaInfo.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableEmptier.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNIAsyncPdmRequest.h"
#include "KDNICommunicationServices.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSyncToBomUpdateStep.h"
#include "KDNPromptUtil.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNPsnNodeForUpdateInfo.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUpdateUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "SettingDefs.h"

namespace {

const char* const kUpdTaskCatalog = "KDNUpdatePdmMgr";

// Shows step iStep of the progress window (interactive mode only).
void UpdTaskShowStep(CATIProgressTaskUI* pIProgressTaskUI, const char* pcKey, int iStep) {
  // PerformTask passes NULL in batch mode, which makes each step display a no-op there.
  if (pIProgressTaskUI == NULL) return;
  pIProgressTaskUI->SetComment(CATMsgCatalog::BuildMessage(kUpdTaskCatalog, pcKey, nullptr, 0, ""));
  pIProgressTaskUI->SetProgress(iStep);
}

// Whether the user pressed the progress window's cancel: a set flag or a
// query that did not answer counts as pressed.
bool UpdTaskCancelPressed(CATIProgressTaskUI* pIProgressTaskUI) {
  if (pIProgressTaskUI == NULL) return false;
  CATBoolean bInterrupted = FALSE;
  // Only S_OK together with an unset flag gives false. The callers in UpdatePdmProperties merely
  // trace the answer and do not stop on it.
  return pIProgressTaskUI->IsInterrupted(&bInterrupted) != S_OK || bInterrupted;
}

// Restores the process-wide write-standard-properties flag on every exit.
class UpdTaskStdPropsFlag {
 public:
  // Stores the value to restore and nothing more; the caller reads the old value and sets the new
  // one before it creates the guard.
  explicit UpdTaskStdPropsFlag(CATBoolean bPrevious) : m_bPrevious(bPrevious) {}
  ~UpdTaskStdPropsFlag() {
    KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::UpdatePdmProperties");
    // A destructor has no result to return, so a failed restore can only be traced.
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::SetWritePsnNodeStdProps(m_bPrevious),
                       "KDNGlobVarsUtil::SetWritePsnNodeStdProps");
  }
  // A copy would restore the flag a second time, possibly after someone else has set it, so
  // copying is ruled out.
  UpdTaskStdPropsFlag(const UpdTaskStdPropsFlag&) = delete;
  UpdTaskStdPropsFlag& operator=(const UpdTaskStdPropsFlag&) = delete;

 private:
  CATBoolean m_bPrevious;
};

// The changed CATIA properties of the writable nodes go to PDM before the
// upload: the file-data update "UpdateBeforeFileUpload" of the whole table,
// synchronous, without manager handle.
HRESULT UpdTaskSendChangedProperties(CATHashTabKDNHashTablePsnNodeForUpdateValue& WritablePsnNodes) {
  // Sends the table in one call rather than node by node. The caller stops looking at the first
  // changed node, so it cannot say which others have changed.
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::UpdatePdmProperties");
  KDN_TRACE("CATIA properties have changed, calling UpdatePdmFileData");
  KDN_CHECK_HR(KDNUpdateUtil::UpdatePdmFileData(WritablePsnNodes, CATUnicodeString(), "UpdateBeforeFileUpload", NULL,
                                                FALSE, KDNIUpdatePdmMgr_var(), NULL, NULL, NULL),
               "KDNUpdateUtil::UpdatePdmFileData");
  KDN_RETURN_OK;
}

}  // namespace

// Runs one upload attempt from start to end: changed properties, the sorted list, the save, the
// design tables, the upload lists, the checkpoint, then UploadFiles. The order matters, because
// the lists describe the files that the save has put into the exchange folder. SendUpdatesToPdm
// starts it, directly in batch mode and through the task controller otherwise.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void*) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::PerformTask");
  // The run asks for the same file objects many times per product.
  const KDNLoadManager::LookUpRun KeepLookUps;
  const CATBoolean bBatch = KDNGlobVarsUtil::GetUseBatchMode();
  // Changed only by the catch blocks; a normal run to the end returns this S_OK.
  HRESULT hrTask = S_OK;
  // Errors thrown by the steps below are caught here and become E_FAIL, so they do not travel on
  // into the task controller or the batch caller.
  CATTry {
    // The window and its file type (interactive mode only).
    CATFrmWindow* pCurrentWindow = NULL;
    CATUnicodeString usFileType;
    if (!bBatch) {
      // Interactive mode needs both the progress window and a current document window. In batch
      // mode the window stays NULL and the file type empty, and the later steps have to cope with
      // that.
      KDN_CHECK_ASSERT(pIProgressTaskUI != NULL);
      KDN_CHECK_HR(KDNDocUtil::GetCurrentFrmWindowPtr(&pCurrentWindow), "KDNDocUtil::GetCurrentFrmWindowPtr");
      // The type decides whether UpdatePdmProperties is called at all: windows of type usCATALOG
      // and usCATPROCESS skip that step.
      KDN_CHECK_HR(KDNFileUtil::GetFileType(pCurrentWindow, &usFileType), "KDNFileUtil::GetFileType");
    }
    CATIProgressTaskUI* pShownUI = bBatch ? NULL : pIProgressTaskUI;

    // Changed properties to PDM.
    if (usFileType != usCATALOG && usFileType != usCATPROCESS)
      KDN_CHECK_HR(UpdatePdmProperties(pCurrentWindow, pIProgressTaskUI), "UpdatePdmProperties");

    // The sorted list, rebuilt for this attempt, and the save.
    if (pShownUI) pShownUI->SetRange(1, 6);
    UpdTaskShowStep(pShownUI, "ProgressTaskUI.SavingFiles", 1);
    KDN_CHECK_HR(KDNPsnNodeForUpdateInfo::GetSortedList(m_WritablePsnNodesForUpdate, &m_SortedWritablePsnNodesForUpdate),
                 "KDNPsnNodeForUpdateInfo::GetSortedList");
    if (m_SortedWritablePsnNodesForUpdate.Size() == 0) KDN_TRACE("no writable nodes to save");
    for (int i = 1; i <= m_SortedWritablePsnNodesForUpdate.Size(); i++)
      m_SortedWritablePsnNodesForUpdate[i].SetIsSavedInExMap(FALSE);
    m_SavedExMapFilePaths.clear();
    m_UploadedFileNodeKeys.clear();
    KDN_CHECK_HR(SaveWritablePsnNodesInExMap(&m_SortedWritablePsnNodesForUpdate), "SaveWritablePsnNodesInExMap");

    // The dirty design tables of the writable and the read-only nodes.
    CATListValCATUnicodeString DirtyDesignTableFileNames, DirtyDesignTablePdmObjNames;
    KDN_CHECK_HR(GetDesignTableInfoFromPsnNodes(m_WritablePsnNodesForUpdate, &DirtyDesignTableFileNames,
                                                &DirtyDesignTablePdmObjNames),
                 "GetDesignTableInfoFromPsnNodes");
    KDN_CHECK_HR(GetDesignTableInfoFromPsnNodes(m_ReadOnlyPsnNodesForUpdate, &DirtyDesignTableFileNames,
                                                &DirtyDesignTablePdmObjNames),
                 "GetDesignTableInfoFromPsnNodes");
    KDN_CHECK_ASSERT(DirtyDesignTableFileNames.Size() == DirtyDesignTablePdmObjNames.Size());

    // The upload lists: design tables first, then the product nodes.
    UpdTaskShowStep(pShownUI, "ProgressTaskUI.GettingFileData", 2);
    CATListValCATUnicodeString UploadLists[8];
    CATListValCATUnicodeString& PdmKeyList = UploadLists[0];
    CATListValCATUnicodeString& FileInfoList = UploadLists[1];
    CATListValCATUnicodeString& ExMapFilePathList = UploadLists[2];
    CATListValCATUnicodeString& CreateNewVersionList = UploadLists[3];
    CATListValCATUnicodeString& NewVersionList = UploadLists[4];
    CATListValCATUnicodeString& ItemPropertyList = UploadLists[5];
    CATListValCATUnicodeString& CatiaPartNumberList = UploadLists[6];
    CATListValCATUnicodeString& ParametersForCreateMultishapeList = UploadLists[7];
    KDN_CHECK_HR(ProcessDesignTablesForUpdate(&PdmKeyList, &FileInfoList, &ExMapFilePathList, &CreateNewVersionList,
                                              &NewVersionList, &ItemPropertyList, &CatiaPartNumberList,
                                              DirtyDesignTableFileNames, DirtyDesignTablePdmObjNames,
                                              &ParametersForCreateMultishapeList),
                 "ProcessDesignTablesForUpdate");
    KDN_TRACE("after the design tables: ", PdmKeyList.Size(), " entries");
    KDN_CHECK_HR(ProcessPsnNodesForUpdate(&PdmKeyList, &FileInfoList, &ExMapFilePathList, &CreateNewVersionList,
                                          &NewVersionList, &ItemPropertyList, &CatiaPartNumberList,
                                          &ParametersForCreateMultishapeList),
                 "ProcessPsnNodesForUpdate");
    KDN_TRACE("after the product nodes: ", PdmKeyList.Size(), " entries");
    KDN_CHECK_ASSERT(PdmKeyList.Size() == FileInfoList.Size());
    KDN_CHECK_ASSERT(FileInfoList.Size() == ExMapFilePathList.Size());
    KDN_CHECK_ASSERT(ExMapFilePathList.Size() == CreateNewVersionList.Size());
    KDN_CHECK_ASSERT(CreateNewVersionList.Size() == NewVersionList.Size());
    KDN_CHECK_ASSERT(NewVersionList.Size() == ItemPropertyList.Size());
    KDN_CHECK_ASSERT(ItemPropertyList.Size() == CatiaPartNumberList.Size());
    KDN_CHECK_ASSERT(ItemPropertyList.Size() == ParametersForCreateMultishapeList.Size());

    // Documents with dirty design tables saved again (they now point to
    // the design tables' copies in the exchange folder).
    unsigned char bUseDesignTables = FALSE;
    KDN_CHECK_HR(KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables),
                 "KDNPdmSessionUtil::GetDesignTableInformation");
    if (bUseDesignTables) {
      // CATIA lists count from 1, so the index runs from 1 up to and including Size(); three nodes
      // are visited as 1, 2 and 3.
      for (int i = 1; i <= m_SortedWritablePsnNodesForUpdate.Size(); i++) {
        const KDNPsnNodeForUpdate& Node = m_SortedWritablePsnNodesForUpdate[i];
        CATListValCATUnicodeString DesignTableFileNames;
        KDN_CHECK_HR(Node.GetDesignTableInformation(NULL, NULL, &DesignTableFileNames, NULL),
                     "PsnNodeForUpdate.GetDesignTableInformation");
        // Without design tables no link in the document has moved, and the file from the first
        // save is kept as it is.
        if (DesignTableFileNames.Size() == 0) continue;
        // The document as the session holds it at the path its save gave it.
        CATUnicodeString usDocumentFilePath;
        KDN_CHECK_HR(Node.GetDocumentFileInformation(&usDocumentFilePath, NULL),
                     "PsnNodeForUpdate.GetDocumentFileInformation");
        CATDocument* pDocument = NULL;
        const HRESULT hrInSession = CATDocumentServices::GetDocumentInSession(usDocumentFilePath, pDocument);
        // A document that is not in the session is an accepted case, so its error is dropped
        // before the loop goes on.
        KDNErrorUtil::ForgetError(hrInSession);
        if (FAILED(hrInSession) || pDocument == NULL) {
          KDN_TRACE("document of node ", i, " is not in the session, not saved again");
          continue;
        }
        // The document was already saved once in this run, so it is marked as modified again
        // before the second save.
        KDNDocUtil::SetDirty(TRUE, pDocument);
        KDN_CHECK_HR(KDNDocUtil::SaveCatDocInExMap(pDocument), "KDNDocUtil::SaveCatDocInExMap");
      }
    }

    // The checks after the local save: a check the site activates at
    // this checkpoint stops the upload when it fails.
    KDN_CHECK_ASSERT_THROW(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM) > 0);
    KDN_CHECK_HR(PerformChecksAtCheckpoint(SettingDefs::AfterLocalSave), "PerformChecksAtCheckpoint");

    // Nothing to upload: the post-processing method alone.
    if (PdmKeyList.Size() == 0) {
      // Stays FALSE when there is no update context, in which case the attribute counts as absent
      // and the post-processing below is skipped.
      CATBoolean bFound = FALSE;
      const CATUnicodeString usPostProcUpdateNeeded =
          !!m_spIPdmUpdCtx ? m_spIPdmUpdCtx->GetAttrVal("PostProcUpdateNeeded", &bFound) : CATUnicodeString();
      // The window is NULL in batch mode, so this post-processing without an upload happens only
      // interactively.
      if (pCurrentWindow != NULL && bFound && usPostProcUpdateNeeded.Compare("true") != 0) {
        const CATUnicodeString usMethod = KDNPdmSessionUtil::PostProcUpdateMethod();
        const bool bInDuplicateProcess = !!m_spIPdmUpdCtx && m_spIPdmUpdCtx->IsInDuplicateProcess();
        // A method must be configured, and it is called from here only if post-processing is
        // synchronous or the run is inside the duplicate process. With an asynchronous
        // "PostProcUpdate" outside a duplicate process, nothing is called.
        if (usMethod.GetLengthInChar() > 0 &&
            (!KDNSchemaUtil::AsyncPdmRequest("PostProcUpdate") || bInDuplicateProcess)) {
          CATFrmEditor* pFrmEditor = pCurrentWindow->GetEditor();
          KDN_CHECK_ASSERT(pFrmEditor != NULL);
          CATIProduct_var spIProductOnRoot;
          HRESULT hr = KDNDocUtil::GetRootProductFromEditor(pFrmEditor, &spIProductOnRoot);
          KDNErrorUtil::ForgetError(hr);
          if (SUCCEEDED(hr) && !!spIProductOnRoot) {
            // This overwrites the member for the rest of the object's life, not just for the call
            // below. DoSimpleUpdate reads the same member to choose the synchronize update type,
            // so a later run on this object sees the value set here.
            m_spIProductOnUpdateRoot = spIProductOnRoot;
            hr = CallPostProcUpdateCustomMethod(usMethod, FALSE);
            // A failing post-processing method is shown to the user but does not fail the task.
            if (FAILED(hr)) {
              KDN_TRACE("CallPostProcUpdateCustomMethod failed");
              KDN_CHECK_HR_TRACE(KDNPromptUtil::PromptKdnMessage(CATError::CATGetLastError(hr)),
                                 "KDNPromptUtil::PromptKdnMessage");
            }
          }
        }
      }
      // An empty upload is a success. UploadFiles is not reached, and neither is the sync to BOM
      // that follows a synchronous upload.
      KDN_RETURN_OK;
    }

    // The upload.
    UpdTaskShowStep(pShownUI, "ProgressTaskUI.UploadingFiles", 3);
    KDN_CHECK_HR(UploadFiles(pIProgressTaskUI, UploadLists), "UploadFiles");
  }
  CATCatch(CATError, pError) {
    KDN_TRACE("line ", __LINE__, " -> '", pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
    // Released only after its message has been traced, since the pointer must not be used
    // afterwards.
    if (pError) pError->Release();
    CATError::CATCleanLastError();
    hrTask = E_FAIL;
  }
  // Catches what is not a CATError; there is no message to trace, but the task fails in the same
  // way.
  CATCatchOthers {
    KDN_TRACE("line ", __LINE__, " -> 'unknown error'");
    CATError::CATCleanLastError();
    hrTask = E_FAIL;
  }
  CATEndTry;
  return hrTask;
}

// Expects an array of eight parallel lists in the order PerformTask declares them: the same
// position in each list describes the same file. Only the pointer is checked here, so the caller
// has to supply all eight with equal sizes. The upload is either handed to an asynchronous request
// or carried out here with its results processed at once.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::UploadFiles(CATIProgressTaskUI* pIProgressTaskUI,
                                                 const CATListValCATUnicodeString* pLists) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::PerformTask");
  KDN_CHECK_ASSERT(pLists != NULL);
  KDNICommunicationServices_var spICommunicationServices;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServices), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);
  // The setting is only the starting point: a duplicate process or an active script API forces the
  // synchronous way. With the setting on and a script running, for example, the member ends up
  // FALSE.
  m_bAsyncPdmRequestUpload = KDNSchemaUtil::AsyncPdmRequest("upload") ? TRUE : FALSE;
  if (!!m_spIPdmUpdCtx && m_spIPdmUpdCtx->IsInDuplicateProcess())
    m_bAsyncPdmRequestUpload = FALSE;
  else if (KDNGlobVarsUtil::GetScriptApiIsActive())
    m_bAsyncPdmRequestUpload = FALSE;

  if (m_bAsyncPdmRequestUpload) {
    // The request calls the result processing when the transfer has ended;
    // what depends on the upload (file data, post-processing, sync to BOM)
    // follows from there, never from here.
    KDNIAsyncPdmRequest_var spIAsyncPdmRequest;
    KDN_CHECK_HR(KDNUserInterfaceUtil::CreateAsyncMgr("upload", m_spIPdmUpdCtxOnDestructingContext,
                                                      &spIAsyncPdmRequest),
                 "KDNUserInterfaceUtil::CreateAsyncMgr");
    KDN_CHECK_VAR(spIAsyncPdmRequest);
    // The request receives this object through its manager interface, which is how it can call
    // back when the transfer is over.
    const KDNIUpdatePdmMgr_var spIUpdatePdmMgrOnThis(static_cast<KDNIUpdatePdmMgr*>(this));
    KDN_CHECK_VAR(spIUpdatePdmMgrOnThis);
    KDN_CHECK_HR(spIAsyncPdmRequest->UploadWithClientFileTransceiverAsync(spIUpdatePdmMgrOnThis, pLists[0], pLists[1],
                                                                          pLists[2], pLists[3], pLists[4], pLists[5],
                                                                          pLists[6], pLists[7]),
                 "spIAsyncPdmRequest->UploadWithClientFileTransceiverAsync");
    // Success here means that the request was handed over, not that any file has arrived.
    KDN_RETURN_OK;
  }

  // The process check records every file's result: it needs its context
  // before anything is uploaded.
  const bool bProcessCheck = KDNSchemaUtil::PdmUpdateProcessCheckIsOn();
  if (bProcessCheck) KDN_CHECK_VAR(m_spIPdmUpdCtxOnDestructingContext);
  CATUnicodeString usFilesToDeleteOnServer;
  CATListValKDNCftResultMessage ResultMessages;
  // The result is kept instead of being checked at once, because the messages of a partly refused
  // upload still have to be recorded and processed.
  const HRESULT hrUpload = spICommunicationServices->UploadWithClientFileTransceiver(
      pLists[0], pLists[1], pLists[2], pLists[3], pLists[4], pLists[5], pLists[6], pLists[7], &usFilesToDeleteOnServer,
      &ResultMessages);
  // The process check records the result of every file the program named,
  // also of a refused one.
  if (bProcessCheck)
    for (int i = 1; i <= ResultMessages.Size(); i++) {
      const HRESULT hrRecord = m_spIPdmUpdCtxOnDestructingContext->AddFileUploadResult(
          ResultMessages[i].GetFileObjectKey(), ResultMessages[i].GetFileName(), ResultMessages[i].GetResult(),
          ResultMessages[i].GetMessage());
      // After a failed upload, a recording error is traced and forgotten so that it does not take
      // the place of the upload's own error. After a successful upload, a recording error is a
      // failure in its own right.
      if (FAILED(hrUpload)) KDN_CHECK_HR_TRACE_FORGET(hrRecord, "m_spIPdmUpdCtxOnDestructingContext->AddFileUploadResult");
      else KDN_CHECK_HR(hrRecord, "m_spIPdmUpdCtxOnDestructingContext->AddFileUploadResult");
    }
  // Refused files fail the upload; the files that went up still get their
  // results (and their file data), then the upload's failure ends the run.
  if (FAILED(hrUpload) && !KDNCftAnyResultOk(ResultMessages))
    KDN_CHECK_HR(hrUpload, "spICommunicationServices->UploadWithClientFileTransceiver");
  // Fetched before the results are processed, because that step may set or clear the last error.
  // With three files of which one is refused, the upload counts as failed, the two good results
  // are still processed, and this error is then returned.
  CATError* pUploadError = FAILED(hrUpload) ? CATError::CATGetLastError(hrUpload) : NULL;
  const HRESULT hrResults = ProcessPerformTaskResult(usFilesToDeleteOnServer, ResultMessages, pIProgressTaskUI);
  if (pUploadError) {
    // Only traced, since the caller is to see the upload's failure and not one that followed from
    // it.
    KDN_CHECK_HR_TRACE(hrResults, "ProcessPerformTaskResult");
    KDN_RETURN_ERROR(pUploadError);
  }
  // Reached with a failed upload only when no error object was available; the bare result code
  // then ends the run.
  if (FAILED(hrUpload)) KDN_CHECK_HR(hrUpload, "spICommunicationServices->UploadWithClientFileTransceiver");
  KDN_CHECK_HR(hrResults, "ProcessPerformTaskResult");
  // Comes last, so it runs only when the upload and the processing of its results have both
  // succeeded.
  KDN_CHECK_HR(SendSyncToBomAfterUpload(), "SendSyncToBomAfterUpload");
  KDN_RETURN_OK;
}

HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::SendSyncToBomAfterUpload() {
  return KDNSyncToBomUpdateStep::SendAfterUpload();
}

// Looks for the open document in two ways: through the node's reference product and its part
// number, then by the document path among the documents in the session. NULL means that neither
// found it. SaveWritablePsnNodesInExMap accepts that and merely records no new path for the node.
CATDocument* KDNEUpdatePdmMgrOnUpdPdmMgr::GetDocumentToSave(const KDNPsnNodeForUpdate& PsnNodeForUpdate) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::GetDocumentToSave");
  CATDocument* pDocument = NULL;
  CATIProduct_var spIProductOnReference;
  HRESULT hr = PsnNodeForUpdate.GetReferenceNode(&spIProductOnReference);
  // A node may have no reference product, so a failure here only leads to the lookup by path and
  // its error is dropped.
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && !!spIProductOnReference) {
    hr = KDNDocUtil::RvqGetDocForProduct(spIProductOnReference, spIProductOnReference->GetPartNumber(), &pDocument);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && pDocument) return pDocument;
  }
  CATUnicodeString usDocumentFilePath;
  KDNErrorUtil::ForgetError(PsnNodeForUpdate.GetDocumentFileInformation(&usDocumentFilePath, NULL));
  if (usDocumentFilePath.GetLengthInChar() == 0) return NULL;
  // The first lookup may have written to the pointer and still failed, so the second one starts
  // from NULL.
  pDocument = NULL;
  hr = CATDocumentServices::GetDocumentInSession(usDocumentFilePath, pDocument);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) ? pDocument : NULL;
}

// Runs PerformTask of this same object through its progress task interface and returns the outcome
// to DoSimpleUpdate.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::SendUpdatesToPdm() {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::SendUpdatesToPdm");
  CATIProgressTask* piTask = NULL;
  if (FAILED(QueryInterface(IID_CATIProgressTask, reinterpret_cast<void**>(&piTask))) || piTask == NULL) {
    KDN_TRACE("no progress task, nothing run");
    KDN_RETURN_OK;
  }
  // From here on the upload may have reached the server: no fallback upload.
  m_bUploadStarted = TRUE;
  HRESULT hr = S_OK;
  // Batch mode calls the task directly and without a progress window, which is why PerformTask and
  // its helpers have to accept NULL there.
  if (KDNGlobVarsUtil::GetUseBatchMode())
    hr = piTask->PerformTask(NULL, NULL);
  else
    hr = CATTaskController::Schedule(piTask, TRUE, NULL, TRUE, FALSE, 0.0, 0);
  // Gives back the reference taken by QueryInterface, after the run and before the result is
  // examined, so that both outcomes release it.
  piTask->Release();
  if (SUCCEEDED(hr)) KDN_RETURN_OK;
  KDN_TRACE("KDNEUpdatePdmMgrOnUpdPdmMgr::SendUpdatesToPdm -> Task.Schedule !");
  CATError* pError = CATError::CATGetLastError(hr);
  // Without an error object there is nothing to trace, and the failure is reported as plain
  // E_FAIL.
  if (pError == NULL) return E_FAIL;
  KDN_TRACE("KDNEUpdatePdmMgrOnUpdPdmMgr::SendUpdatesToPdm -> Task.Schedule ! -> [", pError->GetNLSMessage(), "]");
  pError->Release();
  return hr;
}

// Saves the nodes in list order and marks those that succeeded. A node that cannot be saved does
// not fail the method: if it has a PDM file object it is taken out of the writable table, and the
// loop goes on. The process check is stricter, as a failure there ends the method.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::SaveWritablePsnNodesInExMap(
    CATListValKDNPsnNodeForUpdate* pSortedWritablePsnNodesForUpdate) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::SaveWritablePsnNodesInExMap");
  KDN_CHECK_ASSERT(pSortedWritablePsnNodesForUpdate != NULL);
  CATListValKDNPsnNodeForUpdate& SortedWritablePsnNodesForUpdate = *pSortedWritablePsnNodesForUpdate;
  // Twice the number of nodes keeps the table sparsely filled: 12 nodes give a size of 24. An
  // empty list would give 0, so 10 is used instead.
  int iTableSize = 2 * SortedWritablePsnNodesForUpdate.Size();
  if (iTableSize == 0) {
    KDN_TRACE("HashTableSize == 0 -> setting to 10");
    iTableSize = 10;
  }
  CATHashTabKDNHashTableStringValue FilesToBeRenamedHt(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                                                       iTableSize);
  // Declared after the table and therefore destroyed before it, so the table still exists when the
  // cleaner does its work.
  const KDNHashTableEmptier FilesToBeRenamedCleaner(FilesToBeRenamedHt);
  KDNCatiaAPI CatiaAPI;
  // A failure is not fatal. If the table stays empty, the check for references to renamed files is
  // skipped for every node below.
  HRESULT hr = KDNUpdateUtil::GetFilesToBeRenamed(&SortedWritablePsnNodesForUpdate, &FilesToBeRenamedHt);
  KDN_CHECK_HR_TRACE(hr, "KDNUpdateUtil::GetFilesToBeRenamed");
  KDNErrorUtil::ForgetError(hr);
  const int iFilesToBeRenamed = FilesToBeRenamedHt.Size();

  // Filled during the loop and handled after it, so the links are cleaned up only when the save of
  // every node has been attempted.
  CATListValKDNPsnNodeForUpdate NodesToCleanupLinks;
  for (int i = 1; i <= SortedWritablePsnNodesForUpdate.Size(); i++) {
    // A reference, so that the saved mark set below lands in the caller's list.
    KDNPsnNodeForUpdate& Node = SortedWritablePsnNodesForUpdate[i];
    KDN_TRACE("node ", i, " of ", SortedWritablePsnNodesForUpdate.Size(), ": ", Node.ToString(TRUE));
    CATUnicodeString usDocumentFilePath, usDocumentFileName;
    KDN_CHECK_HR_TRACE(Node.GetDocumentFileInformation(&usDocumentFilePath, &usDocumentFileName),
                       "PsnNodeForUpdate.GetDocumentFileInformation");
    // PerformTask clears the marks of the whole list before it calls this method, so a retry does
    // not skip nodes on account of an earlier attempt.
    if (Node.IsSavedInExMap()) {
      KDN_TRACE("node ", i, " ('", usDocumentFilePath, "') is already saved, continuing");
      continue;
    }
    KDN_TRACE("saving node index ", Node.GetIndex(), " ('", usDocumentFilePath, "')");
    // Fetched before the save because the lookup may go by the node's current path, and the save
    // can give the document another one.
    CATDocument* pDocument = GetDocumentToSave(Node);
    hr = KDNUpdateUtil::SaveFileInExMap(Node);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("node ", i, " (", Node.ToString(TRUE), ") could not be saved.");
      // A node with a CATIA-file PDM object leaves the writable table, under
      // the key the table holds it by (its document's file name), so that
      // nothing stale is uploaded.
      KDNIPdmNode_var spIPdmNodeOnFile;
      hr = Node.GetCorrespondingCatiaFilePdmNode(&spIPdmNodeOnFile);
      KDN_CHECK_HR_TRACE(hr, "PsnNodeForUpdate.GetCorrespondingCatiaFilePdmNode");
      KDNErrorUtil::ForgetError(hr);
      // A node without a PDM file object stays in the writable table even though its save failed.
      const bool bHasPdmFile = SUCCEEDED(hr) && !!spIPdmNodeOnFile;
      // The file name is tried first because the table is keyed by it; the full path is only a
      // second try. Once the file name has led to a removal, the path is passed over.
      const CATUnicodeString Keys[2] = {usDocumentFileName, usDocumentFilePath};
      bool bRemoved = false;
      for (const CATUnicodeString& usKey : Keys) {
        if (!bHasPdmFile) break;
        KDNHashTableValue* pFound = NULL;
        // Looked up first, so that a key missing from the table is an ordinary miss and not a
        // failed removal.
        if (bRemoved || usKey.GetLengthInChar() == 0 ||
            FAILED(KDNHashTableUtil::Find(usKey, &m_WritablePsnNodesForUpdate, &pFound, FALSE)) || !pFound) {
          CATError::CATCleanLastError();
          continue;
        }
        KDN_TRACE("found hash table entry for key '", usKey, "'");
        KDN_CHECK_HR_TRACE(KDNHashTableUtil::Remove(usKey, &m_WritablePsnNodesForUpdate, TRUE),
                           "KDNHashTableUtil::Remove");
        bRemoved = true;
      }
      if (bHasPdmFile && !bRemoved) KDN_TRACE("did not find hash table entry for key '", usDocumentFileName, "'");
    } else {
      KDN_TRACE("saved node ", i, " ('", usDocumentFilePath, "')");
      Node.SetIsSavedInExMap(TRUE);
      // Maps the path the node had before the save to the path the document has after it.
      // usDocumentFilePath was read before the save, while StorageName is asked only now. If the
      // document was not found there is no entry.
      if (pDocument) m_SavedExMapFilePaths[usDocumentFilePath.ConvertToStdString()] =
          pDocument->StorageName().ConvertToStdString();
    }
    // The process check takes the node's data whatever came of its save,
    // under the same reading of the setting as the rest of the run, which
    // compares the data taken here.
    if (KDNSchemaUtil::PdmUpdateProcessCheckIsOn()) {
      // The check has nowhere to store its data without this context, so a missing one stops the
      // save here.
      KDN_CHECK_VAR(m_spIPdmUpdCtxOnDestructingContext);
      KDN_CHECK_ASSERT_THROW(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM) > 0);
      CATHashTabKDNHashTableStringValue NodeInfo(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                                                 KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
      // Each node gets its own table and cleaner, so the data of one node is gone before the next
      // is exported.
      const KDNHashTableEmptier NodeInfoCleaner(NodeInfo);
      KDN_CHECK_HR(Node.ExportDataForPdmUpdateProcessCheck(&NodeInfo),
                   "PsnNodeForUpdate.ExportDataForPdmUpdateProcessCheck");
      KDN_CHECK_HR(m_spIPdmUpdCtxOnDestructingContext->AddNodeInfoAfterLocalSave(NodeInfo),
                   "m_spIPdmUpdCtxOnDestructingContext->AddNodeInfoAfterLocalSave");
    }
    // With nothing to rename no node can refer to a renamed file, so the query per node is saved.
    if (iFilesToBeRenamed > 0) {
      unsigned char bHasExternalToBeRenamed = FALSE;
      hr = KDNUpdateUtil::HasExternalReferencesToBeRenamed(Node, FilesToBeRenamedHt, CatiaAPI,
                                                           &bHasExternalToBeRenamed);
      KDN_CHECK_HR_TRACE(hr, "KDNUpdateUtil::HasExternalReferencesToBeRenamed");
      // The flag was preset to FALSE, so a query that fails without setting it leaves the node out
      // of the link cleanup.
      KDNErrorUtil::ForgetError(hr);
      if (bHasExternalToBeRenamed) NodesToCleanupLinks.Append(Node);
    }
  }
  hr = KDNUpdateUtil::SaveFilesToCleanupLinks(NodesToCleanupLinks);
  // A failed cleanup of links is traced but does not stop the upload.
  KDN_CHECK_HR_TRACE(hr, "KDNUpdateUtil::SaveFilesToCleanupLinks");
  KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}

// Works in two passes over the writable table. The first looks for any change and ends at the
// first one found; without a change nothing is sent or written. Otherwise the whole table goes to
// PDM, and the second pass writes what PDM then holds back into the product references.
HRESULT KDNEUpdatePdmMgrOnUpdPdmMgr::UpdatePdmProperties(CATFrmWindow* pCurrentWindow,
                                                         CATIProgressTaskUI* pIProgressTaskUI) {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::UpdatePdmProperties");
  const CATBoolean bBatch = KDNGlobVarsUtil::GetUseBatchMode();
  // The editor is only required to exist. Batch mode has no window and passes NULL, so the check
  // does not apply there.
  if (!bBatch) {
    CATFrmEditor* pFrmEditor = pCurrentWindow ? pCurrentWindow->GetEditor() : NULL;
    KDN_CHECK_ASSERT(pFrmEditor != NULL);
  }
  if (m_WritablePsnNodesForUpdate.Size() == 0) KDN_RETURN_OK;
  // NULL in batch mode, which makes UpdTaskCancelPressed answer false throughout.
  CATIProgressTaskUI* pCancelUI = bBatch ? NULL : pIProgressTaskUI;

  // Whether anything changed: the first changed node ends the walk.
  bool bChanged = false;
  int iPosition = 0;
  while (!bChanged) {
    const KDNHashTablePsnNodeForUpdateValue* pValue = m_WritablePsnNodesForUpdate.Next(iPosition);
    if (pValue == NULL) break;
    const KDNPsnNodeForUpdate& Node = pValue->GetValue();
    CATIProduct_var spIProduct;
    HRESULT hr = Node.GetPsnNode(&spIProduct);
    KDNErrorUtil::ForgetError(hr);
    // A node without a product can still be a drawing. It is then judged by its PDM file object,
    // and whatever turns out not to be a drawing counts as unchanged.
    if (FAILED(hr) || !spIProduct) {
      unsigned char bExist = FALSE;
      KDNIPdmObjNode_var spIPdmObjNodeOnFile;
      KDN_CHECK_HR(Node.PdmNodesForDrawingExist(&bExist, NULL, &spIPdmObjNodeOnFile),
                   "PsnNodeForUpdate.PdmNodesForDrawingExist");
      if (!bExist || !spIPdmObjNodeOnFile) continue;
      CATUnicodeString usClass;
      KDN_CHECK_HR(spIPdmObjNodeOnFile->GetClassAttr(&usClass, NULL), "spIPdmObjNodeOnFile->GetClassAttr");
      unsigned char bIsDrawing = FALSE;
      KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATDRAWING, usClass, &bIsDrawing),
                   "KDNPdmSessionUtil::IsCatiaFileClass");
      if (!bIsDrawing) continue;
      KDNChangedCatiaPropertiesInfo DrawingProperties;
      hr = KDNPdmGraphUtil::CheckCatDrawingProperties(spIPdmObjNodeOnFile, &DrawingProperties);
      KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::CheckCatDrawingProperties");
      KDNErrorUtil::ForgetError(hr);
      // A check that failed counts as no change, so one unreadable drawing does not force the
      // property update.
      if (SUCCEEDED(hr) && DrawingProperties.ChangedPropertiesExist()) {
        KDN_TRACE("changed drawing properties exist");
        bChanged = true;
      }
      continue;
    }
    const KDNIPsnNode_var spIPsnNode(spIProduct);
    KDN_CHECK_VAR(spIPsnNode);
    // A multishape node collects nothing: it counts as unchanged.
    if (spIPsnNode->IsMultishapeNode(CATUnicodeString())) {
      KDN_TRACE("not checking CATIA properties for multishape node '", Node.ToString(FALSE), "'");
    } else {
      CATListValKDNChangedCatiaPropertiesInfo ChangedProperties;
      unsigned char bPdmToCadPropertyChanged = FALSE;
      KDN_CHECK_HR(KDNPsnTreeUtil::CollectChangedCatiaProperties(spIProduct, TRUE, &ChangedProperties,
                                                                 &bPdmToCadPropertyChanged,
                                                                 KDNPdmSessionUtil::ResetCadPartNumberIfChanged(),
                                                                 FALSE, NULL),
                   "KDNPsnTreeUtil::CollectChangedCatiaProperties");
      // Either direction is enough: properties changed in CATIA, or a PDM property that has to be
      // brought into the CAD document.
      if (ChangedProperties.Size() > 0 || bPdmToCadPropertyChanged) {
        bChanged = true;
        // Goes back to the loop condition, which now ends the walk; the cancel query is not made
        // for this node.
        continue;
      }
    }
    if (UpdTaskCancelPressed(pCancelUI))
      KDN_TRACE("KDNEUpdatePdmMgrOnUpdPdmMgr::UpdatePdmProperties -> user has pressed 'Cancel', ",
                "but continuing the update in order to not create inconsistent data");
  }
  // Leaves before the process-wide flag is touched and before any product reference is written.
  if (!bChanged) KDN_RETURN_OK;

  KDN_CHECK_HR(UpdTaskSendChangedProperties(m_WritablePsnNodesForUpdate), "KDNUpdateUtil::UpdatePdmFileData");

  // What PDM now holds goes back into the product references.
  CATBoolean bWriteStdProps = FALSE;
  // The old value has to be read before TRUE is set, as it could not be recovered afterwards.
  KDN_CHECK_HR(KDNGlobVarsUtil::GetWritePsnNodeStdProps(&bWriteStdProps), "KDNGlobVarsUtil::GetWritePsnNodeStdProps");
  KDN_CHECK_HR(KDNGlobVarsUtil::SetWritePsnNodeStdProps(TRUE), "KDNGlobVarsUtil::SetWritePsnNodeStdProps");
  // From here on each return, including one from a failed check in the loop, puts the old value
  // back.
  const UpdTaskStdPropsFlag RestoreFlag(bWriteStdProps);
  const unsigned char bUseBomPartStructure = KDNPdmSessionUtil::UseBomPartStructure();
  // The first pass stopped at the changed node and left the position there. Starting again from 0
  // makes this pass reach the nodes before it as well.
  iPosition = 0;
  int iCount = 0;
  while (const KDNHashTablePsnNodeForUpdateValue* pValue = m_WritablePsnNodesForUpdate.Next(iPosition)) {
    const KDNPsnNodeForUpdate& Node = pValue->GetValue();
    // Counts every visited node, also those skipped below, and serves only the trace.
    iCount++;
    CATUnicodeString usDocumentFilePath;
    KDN_CHECK_HR(Node.GetDocumentFileInformation(&usDocumentFilePath, NULL),
                 "PsnNodeForUpdate.GetDocumentFileInformation");
    KDN_TRACE("CurrentPsnNodeForUpdate:", Node.ToString(FALSE), " / '", usDocumentFilePath, "'");
    CATIProduct_var spIProduct;
    HRESULT hr = Node.GetPsnNode(&spIProduct);
    KDNErrorUtil::ForgetError(hr);
    // Without a product there is nothing to write the properties into, so drawings found by the
    // first pass are skipped here.
    if (FAILED(hr) || !spIProduct) {
      KDN_TRACE("not a PSN node, continuing");
      continue;
    }
    const KDNILinkToKdn_var spILinkToKdn(spIProduct);
    KDN_CHECK_VAR(spILinkToKdn);
    CATBoolean bExists = FALSE;
    KDNIPdmObjNode_var spIPdmObjNodeOnCorrespondingPdmObj;
    // Chooses the PDM object the properties are read from: the CATIA file node normally, or the
    // corresponding PDM object when the BOM part structure is in use.
    if (!bUseBomPartStructure) {
      KDNIPdmNode_var spIPdmNodeOnFile;
      KDN_CHECK_HR(spILinkToKdn->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnFile, FALSE),
                   "spILinkToKdn->CatiaFilePdmNodeExists");
      spIPdmObjNodeOnCorrespondingPdmObj = spIPdmNodeOnFile;
      KDN_CHECK_VAR(spIPdmObjNodeOnCorrespondingPdmObj);
    } else {
      KDN_CHECK_HR(spILinkToKdn->CorrespondingPdmNodesExist(&bExists, NULL, &spIPdmObjNodeOnCorrespondingPdmObj, NULL),
                   "spILinkToKdn->CorrespondingPdmNodesExist");
    }
    // Both are required, the positive answer and the object itself; otherwise the product keeps
    // its properties and the walk goes on.
    if (bExists && !!spIPdmObjNodeOnCorrespondingPdmObj) {
      KDN_TRACE("updating attributes (", iCount, ") '", KDNTraceUtil::GetNodeString(spIProduct), "' from '",
                KDNTraceUtil::GetNodeString(spIPdmObjNodeOnCorrespondingPdmObj), "'");
      // Relies on the flag set before the loop, which is still TRUE at this point.
      KDN_CHECK_HR(KDNSyncUtil::SetReferenceProperties(KDNIPdmNode_var(spIPdmObjNodeOnCorrespondingPdmObj), &spIProduct),
                   "KDNSyncUtil::SetReferenceProperties");
    }
    // PDM already has the new properties by now, so stopping halfway would leave some products
    // updated and others not.
    if (UpdTaskCancelPressed(pCancelUI))
      KDN_TRACE("user has pressed 'Cancel', but continuing the ",
                "update in order to not create inconsistent data");
  }
  KDN_RETURN_OK;
}
