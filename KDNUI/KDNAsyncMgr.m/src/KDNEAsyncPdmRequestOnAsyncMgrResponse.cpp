// The processing of an asynchronous request's answer, once its program has
// removed the marker: one branch per action, and the chain of an
// asynchronous update (upload -> file-data update -> check-in ->
// post-processing method) on the same request.

#include "KDNEAsyncPdmRequestOnAsyncMgr.h"

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIDOMDocument.h"
#include "KDNAsyncUpdateSteps.h"
#include "KDNCftResultMessage.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNIPdmNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnNodeForUpdate.h"
#include "CATListValKDNPsnNodeForUpdate.h"
#include "KDNQueryDialog.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToBomUpdateStep.h"
#include "KDNHashTableStringValue.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Turns the answer of a finished request into its effects on the session, then either ends the
// request or leaves it waiting for the step just started. ProcessPdmResponse picks a branch by the
// action text and is the one place where thrown errors are caught. A thrown CATError is reported
// through the information list here, while a returned failure travels back to Poll, which prompts
// it. The counter m_iStarts, raised by InitAsyncCall, is what tells a continuing request from one
// that is done.
const char* const kCallerName = "KDNEAsyncPdmRequestOnAsyncMgr::ProcessPdmResponse";

// Shows the information list; its failure is traced.
void ShowInfoList() {
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                     "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
}

}  // namespace

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::ProcessPdmResponse() {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::ProcessPdmResponse");
  // The branches can take the request out of the session and so drop its last other handle;
  // members are still used afterwards.
  KDNIAsyncPdmRequest_var spKeepAlive(this);
  KDN_TRACE("action '", m_usAction, "', destructing context ",
            !!m_spIPdmUpdCtxOnDestructingContext ? m_spIPdmUpdCtxOnDestructingContext->ToString() : "NULL_var");
  // An external program does not depend on a PDM login, so its answer is processed even when the
  // session has been cleared.
  const bool bPdmRequest = m_usAction != "CallExternalClientExe";
  // A session cleared (logged out) while the request ran has nothing to
  // apply the answer to.
  if (bPdmRequest && !KDNGlobVarsUtil::GetLoginOk()) {
    KDN_TRACE("the session was cleared: the answer of '", m_usAction, "' is not applied");
    EndProcessedRequest("session cleared");
    return S_OK;
  }
  // If the count is 1 here and the branch starts the file-data step, it becomes 2 and the request
  // lives on; if it is still 1 afterwards, the request ends.
  const int iStartsBefore = m_iStarts;
  HRESULT hr = S_OK;
  CATTry {
    if (m_bCheckForSchemaSetting && !KDNSchemaUtil::AsyncPdmRequest(m_usAction))
      KDNErrorUtil::AssertionFailedThrow("KDNSchemaUtil::AsyncPdmRequest(m_usAction)", __FILE__, __LINE__);
    KDN_CHECK_VAR_THROW(m_spICommunicationServices);
    if (m_usAction == "Query")
      hr = ProcessQueryResponse();
    else if (m_usAction == "upload")
      hr = ProcessUploadResponse();
    else if (m_usAction == "UpdatePdmFileData")
      hr = ProcessUpdatePdmFileDataResponse();
    else if (m_usAction == "CheckIn")
      hr = ProcessCheckInResponse();
    else if (m_usAction == "PostProcUpdate")
      hr = ProcessPostProcUpdateResponse();
    else if (m_usAction == "CallExternalClientExe")
      hr = ProcessExternalClientExeResponse();
    else
      KDN_TRACE("the action '", m_usAction, "' is not valid");
  }
  CATCatch(CATError, pError) {
    KDN_TRACE("caught: ", pError ? pError->GetNLSMessage() : "");
    KDNAsyncUpdateSteps& Steps = KDNAsyncUpdateSteps::Get();
    if (Steps.UpdateParamsDialogIsOpen()) {
      KDN_CHECK_HR_TRACE(Steps.UpdateUpdateParamsDialog(nullptr, nullptr, nullptr, false, true),
                         "KDNUpdateParamsDialog::UpdateDialog");
      Steps.SetUpdateParamsDialogResult(3, false, false);
      Steps.ShowUpdateParamsDialog();
    }
    // The error reaches the user through the information list.
    if (pError) {
      // One reference goes with the call into the information list; the other is kept for the
      // Release at the end of this handler.
      pError->AddRef();
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, FALSE),
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    }
    ShowInfoList();
    EndProcessedRequest("KDNEAsyncPdmRequestOnAsyncMgr::ProcessPdmResponse (caught exception)");
    if (pError) pError->Release();
    // Success is returned because the error has been reported already; a failure code would make
    // Poll prompt for it a second time.
    return S_OK;
  }
  CATEndTry;
  // Returned failures are not shown here: the request ends silently and the code goes to Poll,
  // which looks up the error and prompts it.
  if (FAILED(hr)) {
    EndProcessedRequest(kCallerName);
    return hr;
  }
  // A logout during the processing cleared the session: nothing goes on.
  if (bPdmRequest && !KDNGlobVarsUtil::GetLoginOk()) {
    KDN_TRACE("the session was cleared while the answer was processed: the request ends");
    EndProcessedRequest("session cleared");
    return S_OK;
  }
  // A request kept for a further step that none started ends here.
  if (m_iStarts == iStartsBefore) EndProcessedRequest(kCallerName);
  // With a further step started, nothing has been ended: the next vanished marker brings control
  // back to this method with the new action.
  return S_OK;
}

// Failures are thrown, so they end in the information list. The dialog is updated only after the
// whole answer has been read.
HRESULT KDNEAsyncPdmRequestOnAsyncMgr::ProcessQueryResponse() {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::ProcessQueryResponse");
  CATIDOMDocument_var spResponse;
  KDN_CHECK_HR_THROW(m_spICommunicationServices->GetSoapResponseAfterAsyncCall("Query", &spResponse),
                     "m_spICommunicationServices->GetSoapResponseAfterAsyncCall");
  ShowInfoList();
  KDNQueryDialog* pQueryDialog = nullptr;
  KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::GetQueryDialogPtr(&pQueryDialog, TRUE),
                     "KDNUserInterfaceUtil::GetQueryDialogPtr");
  KDN_CHECK_ASSERT_THROW(pQueryDialog != NULL);
  KDN_CHECK_HR_THROW(pQueryDialog->UpdateWithQueryResponse(spResponse, m_bQueryCountOnly),
                     "pQueryDialog->UpdateWithQueryResponse");
  EndProcessedRequest(kCallerName);
  return S_OK;
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::ProcessUploadResponse() {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::ProcessUploadResponse");
  CATUnicodeString usUploadResult;
  CATListValKDNCftResultMessage ResultMessages;
  // Kept instead of being checked at once, because a failed upload may still contain files that
  // were accepted and whose results must be processed.
  const HRESULT hrUpload = m_spICommunicationServices->GetUploadResult(&usUploadResult, &ResultMessages, 0);
  // Refused files fail the upload; the files that went up still get their
  // results, then the upload's failure ends the request.
  if (FAILED(hrUpload) && !KDNCftAnyResultOk(ResultMessages))
    KDN_CHECK_HR_THROW(hrUpload, "m_spICommunicationServices->GetUploadResult");
  // Owned from here on: each path below has to release the error, throw it or pass it to the
  // information list, and do so once.
  CATError* pUploadError = FAILED(hrUpload) ? CATError::CATGetLastError(hrUpload) : NULL;
  if (PdmUpdateProcessCheck()) {
    // The check that follows leaves the method when there is no context, so the error is released
    // beforehand.
    if (!m_spIPdmUpdCtxOnDestructingContext && pUploadError) {
      pUploadError->Release();
      pUploadError = NULL;
    }
    KDN_CHECK_VAR(m_spIPdmUpdCtxOnDestructingContext);
    for (int i = 1; i <= ResultMessages.Size(); i++) {
      const KDNCftResultMessage& Message = ResultMessages[i];
      // Traced rather than returned, so one result that cannot be recorded does not hold back
      // those of the other files.
      KDN_CHECK_HR_TRACE(m_spIPdmUpdCtxOnDestructingContext->AddFileUploadResult(
                             Message.GetFileObjectKey(), Message.GetFileName(), Message.GetResult(), Message.GetMessage()),
                         "m_spIPdmUpdCtxOnDestructingContext->AddFileUploadResult");
    }
  }
  // Without an update manager the refused upload is the more useful message, so it is thrown
  // before the check on the manager can fail.
  if (!m_spIUpdatePdmMgr && pUploadError) CATError::Throw(pUploadError, __FILE__, __LINE__);
  KDN_CHECK_VAR_THROW(m_spIUpdatePdmMgr);
  // Taken again here to see whether processing the results starts the file-data step. With some
  // files refused, a count going from 1 to 2 lets the request continue; an unchanged count throws
  // the refusal.
  const int iStartsBefore = m_iStarts;
  const HRESULT hrResults = m_spIUpdatePdmMgr->ProcessPerformTaskResult(usUploadResult, ResultMessages, NULL);
  if (pUploadError) {
    // With files refused, a failure here is merely traced, since the refusal itself is what gets
    // reported.
    KDN_CHECK_HR_TRACE(hrResults, "m_spIUpdatePdmMgr->ProcessPerformTaskResult");
    // The file data of the files that went up are under way: the request
    // goes on with them, the refusal stays in the information list.
    if (m_iStarts == iStartsBefore) CATError::Throw(pUploadError, __FILE__, __LINE__);
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pUploadError, TRUE),
                       "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    return S_OK;
  }
  // Reached with a failed upload only if no error object was found for it above; the failure code
  // is then thrown on its own.
  KDN_CHECK_HR_THROW(hrUpload, "m_spICommunicationServices->GetUploadResult");
  KDN_CHECK_HR_THROW(hrResults, "m_spIUpdatePdmMgr->ProcessPerformTaskResult");
  // The files went up: they stay read-only.
  m_UploadFileModes.clear();
  // Nothing follows (the file data went synchronously): the chain ends here.
  if (m_iStarts == iStartsBefore)
    KDN_CHECK_HR_THROW(KDNSyncToBomUpdateStep::SendAfterUpload(), "KDNSyncToBomUpdateStep::SendAfterUpload");
  return S_OK;
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::ProcessUpdatePdmFileDataResponse() {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::ProcessUpdatePdmFileDataResponse");
  CATIDOMDocument_var spResponse;
  KDN_CHECK_HR_THROW(m_spICommunicationServices->GetSoapResponseAfterAsyncCall("UpdatePdmFileData", &spResponse),
                     "m_spICommunicationServices->GetSoapResponseAfterAsyncCall");
  ShowInfoList();
  KDNAsyncUpdateSteps& Steps = KDNAsyncUpdateSteps::Get();
  CATListValCATBaseUnknown_var UpdatedNodes;
  KDN_CHECK_HR_THROW(Steps.UpdatePdmFileDataPostUpd(spResponse, "Async", &UpdatedNodes, m_bUpdateCatiaFileAttrs,
                                                    m_bAddUpdatedNodeInfo, b_UpdatePdmFileData_UpdatePdmGraph),
                     "KDNUpdateUtil::UpdatePdmFileDataPostUpd");
  if (PdmUpdateProcessCheck()) {
    KDN_CHECK_VAR(m_spIPdmUpdCtxOnDestructingContext);
    for (int i = 1; i <= UpdatedNodes.Size(); i++) {
      KDNIPdmNode_var spIPdmNode(UpdatedNodes[i]);
      KDN_CHECK_VAR(spIPdmNode);
      const int iSize = KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM);
      KDN_CHECK_ASSERT_THROW(iSize > 0);
      CATHashTabKDNHashTableStringValue NodeData(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                 iSize);
      const char* pcStep = "KDNPdmGraphUtil::ExportDataForPdmUpdateProcessCheck";
      HRESULT hr = KDNPdmGraphUtil::ExportDataForPdmUpdateProcessCheck(spIPdmNode, &NodeData);
      if (SUCCEEDED(hr)) {
        pcStep = "m_spIPdmUpdCtxOnDestructingContext->AddNodeInfoAfterPdmUpdate";
        hr = m_spIPdmUpdCtxOnDestructingContext->AddNodeInfoAfterPdmUpdate(NodeData);
      }
      // The entries are removed before the result is checked, because the check leaves the method
      // on failure and would skip the removal. pcStep remembers which of the two calls failed.
      KDNHashTableUtil::RemoveAll(&NodeData, 1);
      KDN_CHECK_HR(hr, pcStep);
    }
  }
  KDN_CHECK_VAR_THROW(m_spIUpdatePdmMgr);
  KDN_CHECK_HR_THROW(m_spIUpdatePdmMgr->DoPostUpdateCheck(), "m_spIUpdatePdmMgr->DoPostUpdateCheck");
  RefreshUpdateParamsDialog(true);
  KDNIPdmUpdCtx_var spIPdmUpdCtx = m_spIUpdatePdmMgr->GetContext();
  KDN_CHECK_VAR(spIPdmUpdCtx);
  CATListValKDNPsnNodeForUpdate NodesForCheckIn;
  KDN_CHECK_HR(spIPdmUpdCtx->GetNodesInUpdateParamsMultiJobListForCheckIn(&NodesForCheckIn),
               "spIPdmUpdCtx->GetNodesInUpdateParamsMultiJobListForCheckIn");
  CATListValCATBaseUnknown_var Candidates;
  for (int i = 1; i <= NodesForCheckIn.Size(); i++) {
    KDNIPdmNode_var spIPdmNode;
    CATBoolean bNoEditAllowed = FALSE;
    // A node whose file node cannot be found, or which may not be edited, is left out of the
    // check-in without stopping the update. Its error is forgotten so that it does not turn up
    // later as the cause of something else.
    const HRESULT hr = NodesForCheckIn[i].GetCorrespondingCatiaFilePdmNode(&spIPdmNode, &bNoEditAllowed);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && !!spIPdmNode && !bNoEditAllowed) Candidates.Append(CATBaseUnknown_var(spIPdmNode));
  }
  // All three conditions are needed. If five nodes are listed but none may be edited, Candidates
  // is empty and the update goes straight to FinishUpdate.
  if (spIPdmUpdCtx->IsMultiJobCheckInEnabled() && m_spIUpdatePdmMgr->GetUnlockAfterUpdate() && Candidates.Size() > 0) {
    KDN_TRACE(Candidates.Size(), " nodes are checked in");
    // FinishUpdate is not called on this path: when the check-in runs as a further step of this
    // request, ProcessCheckInResponse calls it once the answer is there.
    KDN_CHECK_HR(Steps.ExecuteCheckIn(Candidates), "KDNCheckInCmd::Execute");
    return S_OK;
  }
  return FinishUpdate();
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::ProcessCheckInResponse() {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::ProcessCheckInResponse");
  CATIDOMDocument_var spResponse;
  KDN_CHECK_HR(m_spICommunicationServices->GetSoapResponseAfterAsyncCall("CheckIn", &spResponse),
               "m_spICommunicationServices->GetSoapResponseAfterAsyncCall");
  ShowInfoList();
  CATListValCATBaseUnknown_var UpdatedNodes;
  // Called on the class and not through Get, so an installed replacement object does not take part
  // in this step.
  KDN_CHECK_HR(KDNAsyncUpdateSteps::ReadAnswerIntoPdmGraph(spResponse, &UpdatedNodes),
               "KDNAsyncUpdateSteps::ReadAnswerIntoPdmGraph");
  // Works on the nodes the answer named, which is why the answer has to be read into the graph
  // first.
  KDN_CHECK_HR(KDNAsyncUpdateSteps::Get().RefreshReadOnlyFlag(UpdatedNodes), "KDNCheckInCmd::RefreshReadOnlyFlag");
  // No check-in is left to wait for, so a dialog without anything to report is closed now.
  RefreshUpdateParamsDialog(false);
  return FinishUpdate();
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::ProcessPostProcUpdateResponse() {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::ProcessPostProcUpdateResponse");
  CATIDOMDocument_var spResponse;
  // The answer is fetched under "getMethodResult", not under the action's name. Only success or
  // failure counts; the document's content is not evaluated.
  const HRESULT hrRead = m_spICommunicationServices->GetSoapResponseAfterAsyncCall("getMethodResult", &spResponse);
  // The method's failure is no success of the update: the user reads it.
  if (FAILED(hrRead)) {
    CATError* pError = CATError::CATGetLastError(hrRead);
    if (pError) {
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, FALSE),
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    } else {
      KDN_CHECK_HR_TRACE(hrRead, "m_spICommunicationServices->GetSoapResponseAfterAsyncCall");
    }
  }
  // Runs after a failed method too: the files and their data were dealt with in earlier steps, so
  // the clean-up and the after-update callback still follow.
  ShowInfoList();
  KDN_CHECK_VAR_THROW(m_spIUpdatePdmMgr);
  KDN_CHECK_HR_TRACE(m_spIUpdatePdmMgr->ResetPostProcUpdateInformation(),
                     "m_spIUpdatePdmMgr->ResetPostProcUpdateInformation");
  // Ended before the callback below, so the callback runs with this request no longer registered
  // in the session.
  EndProcessedRequest(kCallerName);
  KDN_CHECK_HR(KDNUserInterfaceUtil::CallOnAfterUpdateCBIfNecessary(),
               "KDNUserInterfaceUtil::CallOnAfterUpdateCBIfNecessary");
  return S_OK;
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::ProcessExternalClientExeResponse() {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::ProcessExternalClientExeResponse");
  const HRESULT hrRead = KDNFileUtil::ReadFromExMap(ResponseFileName, &m_usExternalClientExeCallResponse);
  if (FAILED(hrRead)) {
    KDN_TRACE("the answer of the program cannot be read");
    // The caller learns why there is no answer.
    if (m_pExternalClientExeError) m_pExternalClientExeError->Release();
    m_pExternalClientExeError = CATError::CATGetLastError(hrRead);
    // Guarantees an error object even if none was filed for the failed read; with a null member,
    // ExternalClientExeCallIsFinished would return S_OK and an empty text.
    if (!m_pExternalClientExeError) m_pExternalClientExeError = CATError::CATGetLastError(
        KDNErrorUtil::AssertionFailedReturn("ReadFromExMap(KdnCustomClientResponse.txt)", __FILE__, __LINE__));
  }
  // Removed after reading so that a later call cannot take this text for its own answer; a failure
  // to remove it does not spoil the answer already read.
  KDN_CHECK_HR_TRACE(KDNFileUtil::DeleteFileInExmapIfDebugIsOff(ResponseFileName),
                     "KDNFileUtil::DeleteFileInExmapIfDebugIsOff");
  m_bExternalClientExeCallIsFinished = TRUE;
  // The caller keeps its handle for ExternalClientExeCallIsFinished; the
  // session can go on.
  EndProcessedRequest(kCallerName);
  // An unreadable answer also returns S_OK: its error waits in the member for the caller, and Poll
  // does not prompt it.
  return S_OK;
}

void KDNEAsyncPdmRequestOnAsyncMgr::RefreshUpdateParamsDialog(bool bKeepForCheckIn) {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::RefreshUpdateParamsDialog");
  KDNAsyncUpdateSteps& Steps = KDNAsyncUpdateSteps::Get();
  if (!Steps.UpdateParamsDialogIsOpen()) return;
  // Starts as true because the dialog leaves the value alone when it has no update run; in doubt
  // the dialog is then shown and not closed.
  bool bHasWarning = false, bHasError = false, bSyncPerformed = true;
  KDN_CHECK_HR_TRACE(Steps.UpdateUpdateParamsDialog(&bHasWarning, &bHasError, &bSyncPerformed, false, true),
                     "KDNUpdateParamsDialog::UpdateDialog");
  // One true flag is enough to show the dialog: with no warning and no error but a performed
  // synchronisation it appears. With all three false it is closed or left for the check-in.
  if (bHasWarning || bHasError || bSyncPerformed) {
    Steps.ShowUpdateParamsDialog();
    return;
  }
  // The dialog stays open unshown only if the caller expects a check-in and the update manager is
  // set to unlock afterwards. ProcessCheckInResponse passes false, so the dialog does not outlast
  // that step.
  if (!bKeepForCheckIn || !m_spIUpdatePdmMgr || !m_spIUpdatePdmMgr->GetUnlockAfterUpdate())
    Steps.EndUpdateParamsDialog();
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::FinishUpdate() {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::FinishUpdate");
  // The files and their data are on the server now: the mapping goes after
  // them, as after a synchronous upload.
  KDN_CHECK_HR_THROW(KDNSyncToBomUpdateStep::SendAfterUpload(), "KDNSyncToBomUpdateStep::SendAfterUpload");
  // Decides the end of the chain: an empty name ends the request here, otherwise one more step is
  // started and ProcessPostProcUpdateResponse ends it.
  const CATUnicodeString usMethod = KDNPdmSessionUtil::PostProcUpdateMethod();
  if (usMethod == "") {
    EndProcessedRequest(kCallerName);
    KDN_CHECK_HR(KDNUserInterfaceUtil::CallOnAfterUpdateCBIfNecessary(),
                 "KDNUserInterfaceUtil::CallOnAfterUpdateCBIfNecessary");
    return S_OK;
  }
  // Set before the method is started, so that the answer is led to the post-processing branch and
  // not back to the one that has just run.
  KDN_CHECK_HR(SetAction("PostProcUpdate"), "SetAction");
  // A method that did not start has ended the request with its error.
  KDN_CHECK_HR_TRACE(CallPostProcUpdateCustomMethod(usMethod), "CallPostProcUpdateCustomMethod");
  // A failed start has been reported by then, so it is only traced; returning it would make Poll
  // prompt the same error again.
  return S_OK;
}
