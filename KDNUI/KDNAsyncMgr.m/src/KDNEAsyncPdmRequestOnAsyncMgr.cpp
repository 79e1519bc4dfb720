// The asynchronous request of a KDNAsyncMgr: its life, its polls and its end.

#include "KDNEAsyncPdmRequestOnAsyncMgr.h"

#include <sys/stat.h>

#include "CATApplication.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "KDNAsyncMgrPollCmd.h"
#include "CATListValKDNPsnNodeForUpdate.h"
#include "KDNAsyncUpdateSteps.h"
#include "KDNCmd.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNEventPublisherObject.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIUpdatePdmMgr.h"
#include "KDNMessageUtil.h"
#include "KDNPdmMessage.h"
#include "KDNSchemaUtil.h"
#include "KDNSystemUtil.h"
#include "KDNUserInterfaceUtil.h"

// Drives one asynchronous PDM request or external program call, using a marker file as the sign
// that the answer is still awaited. InitAsyncCall prepares the marker and registers a time-out;
// Poll then looks at the marker and registers the next time-out while it has to go on waiting. A
// vanished marker leads to ProcessPdmResponse, while a time limit, a cancellation or a program
// that ended without an answer leads to EndRequest, which undoes the request's outside traces. A
// processed answer may start a further step on the same object. The start time and the seconds
// counter are static and so shared by all request objects.
CATImplementClass(KDNEAsyncPdmRequestOnAsyncMgr, DataExtension, CATBaseUnknown, KDNAsyncMgr);
CATImplementBOA(KDNIAsyncPdmRequest, KDNEAsyncPdmRequestOnAsyncMgr);

// One fixed name serves every request object, so a start removes and rewrites the marker that
// another request would be waiting on; one request at a time can be awaited.
const CATUnicodeString KDNEAsyncPdmRequestOnAsyncMgr::s_usAsyncPdmRequestRunningFile("AsyncPdmRequestRunning");
const char* const KDNEAsyncPdmRequestOnAsyncMgr::ResponseFileName = "KdnCustomClientResponse.txt";
// Taken from the application's clock at each InitAsyncCall. A follow-up step sets it again, so the
// time limit applies to each step and not to the whole chain.
long long KDNEAsyncPdmRequestOnAsyncMgr::s_TimeAtStart = 0;
int KDNEAsyncPdmRequestOnAsyncMgr::s_iLastSecondsPassed = 0;

KDNEAsyncPdmRequestOnAsyncMgr::KDNEAsyncPdmRequestOnAsyncMgr() {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::KDNEAsyncPdmRequestOnAsyncMgr");
  // Without communication services only an external program can be started;
  // every PDM request refuses to start then.
  const HRESULT hr = KDNCommUtil::GetCommComponent(&m_spICommunicationServices);
  if (FAILED(hr)) {
    KDN_TRACE("no communication services: no PDM request can be started");
    KDNErrorUtil::ForgetError(hr);
  }
}

KDNEAsyncPdmRequestOnAsyncMgr::~KDNEAsyncPdmRequestOnAsyncMgr() {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::~KDNEAsyncPdmRequestOnAsyncMgr");
  KDN_TRACE("action '", m_usAction, "', destructing context ",
            !!m_spIPdmUpdCtxOnDestructingContext ? m_spIPdmUpdCtxOnDestructingContext->ToString() : "NULL_var");
  // Comes first because the command holds a plain pointer to this object; a time-out or program
  // end delivered later must find a null owner.
  if (m_pPollCmd) m_pPollCmd->Detach();
  m_pPollCmd = nullptr;
  // A request dropped before its upload was answered gives the files back.
  RestoreUploadFileModes();
  // Has to run while the context is still held; once the handle is cleared below, its messages
  // could no longer be collected.
  PerformDestructorChecks();
  m_spICommunicationServices = NULL_var;
  m_spIUpdatePdmMgr = NULL_var;
  m_spIPdmUpdCtxOnDestructingContext = NULL_var;
  if (KDNSchemaUtil::AsyncPdmRequest("")) {
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::DeleteAsyncPdmRequestDialog(), "KDNGlobVarsUtil::DeleteAsyncPdmRequestDialog");
    m_lstUploadFiles.RemoveAll();
  }
  if (m_pExternalClientExeError) m_pExternalClientExeError->Release();
  m_pExternalClientExeError = nullptr;
}

void KDNEAsyncPdmRequestOnAsyncMgr::PerformDestructorChecks() {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::PerformDestructorChecks");
  if (!m_spIPdmUpdCtxOnDestructingContext) return;
  // Called from the destructor, so a CATError must be dealt with here: an exception leaving a
  // destructor would end the process.
  CATTry {
    CATListValKDNPdmMessage Messages;
    KDN_CHECK_HR_THROW(m_spIPdmUpdCtxOnDestructingContext->PerformDestructorChecks(
                           "KDNEAsyncPdmRequestOnAsyncMgr::~KDNEAsyncPdmRequestOnAsyncMgr", TRUE, &Messages),
                       "m_spIPdmUpdCtxOnDestructingContext->PerformDestructorChecks");
    if (Messages.Size() > 0) {
      KDNAsyncUpdateSteps& Steps = KDNAsyncUpdateSteps::Get();
      // The messages go to the dialog when one is open and to the information list otherwise, not
      // to both.
      if (!Steps.UpdateParamsDialogIsOpen()) {
        KDN_CHECK_HR_THROW(KDNGlobVarsUtil::AddMessagesToInfoListDialog(Messages),
                           "KDNGlobVarsUtil::AddMessagesToInfoListDialog");
      } else {
        bool bHasWarnings = false, bHasErrors = false;
        KDN_CHECK_HR_THROW(Steps.AddMessagesToUpdateParamsDialog(&Messages, &bHasWarnings, &bHasErrors),
                           "KDNUpdateParamsDialog::AddMessages");
        // Errors outrank warnings: errors and warnings together give 3, warnings alone 2, neither
        // 1.
        Steps.SetUpdateParamsDialogResult(bHasErrors ? 3 : bHasWarnings ? 2 : 1, true, true);
        // Notes on the context that its messages stand in the dialog; the attribute is not set
        // when they went to the information list.
        KDN_CHECK_HR_THROW(m_spIPdmUpdCtxOnDestructingContext->SetAttr("UpdatePdmMgr Execute WrittenToDlg",
                                                                        CATUnicodeString("true")),
                           "m_spIPdmUpdCtxOnDestructingContext->SetAttr");
      }
    }
  }
  CATCatch(CATError, pError) {
    KDN_TRACE("the checks of the destructing context failed: ", pError ? pError->GetNLSMessage() : "");
    if (pError) pError->Release();
  }
  CATEndTry;
}

// The text selects the branch in ProcessPdmResponse, so it must be set before the answer is
// processed and be spelled as compared there, for example "upload" but "Query". An unknown text is
// merely traced and the request ends.
HRESULT KDNEAsyncPdmRequestOnAsyncMgr::SetAction(const CATUnicodeString& usAction) {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::SetAction");
  KDN_TRACE("'", m_usAction, "' -> '", usAction, "'");
  m_usAction = usAction;
  return S_OK;
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::GetAction(CATUnicodeString* pusAction) {
  KDN_CHECK_ASSERT(pusAction != NULL);
  *pusAction = m_usAction;
  return S_OK;
}

// While this is on, InitAsyncCall writes the marker only if the schema admits asynchronous
// requests, and ProcessPdmResponse throws if the schema does not admit the current action.
CATBoolean KDNEAsyncPdmRequestOnAsyncMgr::CheckForSchemaSetting() { return m_bCheckForSchemaSetting; }

void KDNEAsyncPdmRequestOnAsyncMgr::CheckForSchemaSetting(CATBoolean bCheckForSchemaSetting) {
  KDN_TRACE_LINE("KDNEAsyncPdmRequestOnAsyncMgr::CheckForSchemaSetting ", m_bCheckForSchemaSetting ? 1 : 0, " -> ",
                 bCheckForSchemaSetting ? 1 : 0);
  m_bCheckForSchemaSetting = bCheckForSchemaSetting;
}

// Holding the context here keeps it alive until the request is destroyed or another context is
// set; the destructor then runs its checks.
void KDNEAsyncPdmRequestOnAsyncMgr::SetDestructingContext(KDNIPdmUpdCtx_var spIPdmUpdCtx) {
  KDN_TRACE_LINE("KDNEAsyncPdmRequestOnAsyncMgr::SetDestructingContext ",
                 !!spIPdmUpdCtx ? spIPdmUpdCtx->ToString() : "NULL_var");
  m_spIPdmUpdCtxOnDestructingContext = spIPdmUpdCtx;
}

KDNIPdmUpdCtx_var KDNEAsyncPdmRequestOnAsyncMgr::GetDestructingContext() { return m_spIPdmUpdCtxOnDestructingContext; }

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::InitAsyncCall() {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::InitAsyncCall");
  // Removes a marker left by an earlier start. If none is written below, the first poll finds no
  // marker and goes straight to processing the answer.
  KDN_CHECK_HR(KDNFileUtil::DeleteFileInExmap(s_usAsyncPdmRequestRunningFile), "KDNFileUtil::DeleteFileInExmap");
  const bool bWriteMarker = !m_bCheckForSchemaSetting || KDNSchemaUtil::AsyncPdmRequest("");
  if (bWriteMarker)
    KDN_CHECK_HR(KDNFileUtil::WriteToExMap("-", s_usAsyncPdmRequestRunningFile, FALSE), "KDNFileUtil::WriteToExMap");
  CATApplication* pMainApplication = CATApplication::MainApplication();
  if (!pMainApplication) {
    KDN_TRACE("no main application: the request cannot be polled");
    return KDNErrorUtil::AssertionFailedReturn("pMainApplication != NULL", __FILE__, __LINE__);
  }
  // A follow-up step arrives here with the previous step's command still in place. Detaching it
  // keeps a single chain of polls per request; otherwise an old time-out could poll as well.
  if (m_pPollCmd) m_pPollCmd->Detach();
  m_pPollCmd = new KDNAsyncMgrPollCmd(this);
  s_TimeAtStart = pMainApplication->NowMilliseconds();
  // ProcessPdmResponse and ProcessUploadResponse compare this count before and after their work to
  // learn whether another step was started.
  m_iStarts++;
  pMainApplication->AddTimeOut(PollMilliseconds, m_pPollCmd, nullptr, &KDNEAsyncPdmRequestOnAsyncMgr::TimeCallbackFunction);
  return S_OK;
}

// Success becomes S_OK and leaves the request alone. On failure the request is ended first, and
// the original failure code is returned rather than a result of the clean-up.
HRESULT KDNEAsyncPdmRequestOnAsyncMgr::EndIfNotStarted(HRESULT hrStart) {
  if (SUCCEEDED(hrStart)) return S_OK;
  KDN_TRACE_LINE("KDNEAsyncPdmRequestOnAsyncMgr -> the request '", m_usAction, "' could not be started: it ends");
  // The error stays filed under the failure for the caller.
  EndRequest(CATError::CATGetLastError(hrStart));
  return hrStart;
}

void KDNEAsyncPdmRequestOnAsyncMgr::TimeCallbackFunction(CATCommand* pClient, int, void*) {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::TimeCallbackFunction");
  // The time-out carries the command instead of the request, so a detached command is recognised
  // by its null owner and the call stops below without touching a request.
  const KDNAsyncMgrPollCmd* pPollCmd = dynamic_cast<KDNAsyncMgrPollCmd*>(pClient);
  KDNEAsyncPdmRequestOnAsyncMgr* pRequest = pPollCmd ? pPollCmd->GetOwner() : nullptr;
  {
    // Held for the poll; let go before the information list is shown.
    const KDNIAsyncPdmRequest_var spIAsyncPdmRequest(pRequest);
    if (!spIAsyncPdmRequest) {
      KDN_TRACE("the client of the time-out is no asynchronous request: no poll");
      return;
    }
    pRequest->Poll();
  }
  // Releasing the handle above may destroy the request, whose destructor can still add messages to
  // the information list. Shown at this point the list includes them, and pRequest must not be
  // used any more.
  ShowInfoListIfUpdateProcessCheck();
}

void KDNEAsyncPdmRequestOnAsyncMgr::Poll() {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::Poll");
  // The caller holds this request for the poll (TimeCallbackFunction).
  // The seconds are those the user waited, also where the loop was kept
  // busy between two polls.
  CATApplication* pMainApplication = CATApplication::MainApplication();
  // Whole seconds, rounded down: a start at 10000 ms and a poll at 12999 ms give 2999 / 1000 = 2.
  // Without an application the last value is reused, so no second is reported.
  const long long iSeconds =
      pMainApplication ? (pMainApplication->NowMilliseconds() - s_TimeAtStart) / 1000 : s_iLastSecondsPassed;
  // Subscribers are told once per observed change, not once per second: if the loop was busy from
  // second 2 to second 5, they get one callback.
  if (iSeconds != s_iLastSecondsPassed) {
    s_iLastSecondsPassed = static_cast<int>(iSeconds);
    if (KDNEventPublisherObject* pPublisher = GetEventPublisherObject())
      pPublisher->DispatchAsyncPdmRequestOneSecondPassedCallback();
    if (!m_pPollCmd) return;  // ended by a subscriber
  }
  unsigned char bMarkerExists = FALSE;
  const HRESULT hr = KDNFileUtil::FileExistsInExMap(s_usAsyncPdmRequestRunningFile, &bMarkerExists);
  if (FAILED(hr)) {
    KDN_TRACE("the marker cannot be looked at: the request ends");
    EndRequest(CATError::CATGetLastError(hr));
    return;
  }
  // Tested before the time limit, so an answer found at the first poll after the limit is still
  // processed. With a limit of 60, a marker gone at second 61 counts as answered.
  if (!bMarkerExists) {
    KDN_TRACE("the marker is gone: processing the answer of '", m_usAction, "'");
    const HRESULT hrProcess = ProcessPdmResponse();
    // ProcessPdmResponse has already ended the request without a message when it returns a
    // failure; this second call brings the error to the user.
    if (FAILED(hrProcess)) EndRequest(CATError::CATGetLastError(hrProcess));
    return;
  }
  const int iLimitSeconds = KDNSystemUtil::TimeOutSeconds();
  if (iSeconds >= iLimitSeconds) {
    KDN_TRACE("no answer within ", iLimitSeconds, " s: the request ends");
    EndRequest(KDNMessageUtil::AsyncRequestTimedOutError(m_usAction, iLimitSeconds));
    return;
  }
  if (!pMainApplication) {
    KDN_TRACE("no main application: the request ends");
    EndRequest(CATError::CATGetLastError(
        KDNErrorUtil::AssertionFailedReturn("pMainApplication != NULL", __FILE__, __LINE__)));
    return;
  }
  // Reached only when the request has to go on waiting, as each ending above returns first. The
  // time-out fires once, so leaving this out would stop the polling.
  pMainApplication->AddTimeOut(PollMilliseconds, m_pPollCmd, nullptr, &KDNEAsyncPdmRequestOnAsyncMgr::TimeCallbackFunction);
}

void KDNEAsyncPdmRequestOnAsyncMgr::ShowInfoListIfUpdateProcessCheck() {
  if (!PdmUpdateProcessCheck()) return;
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                     "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
}

bool KDNEAsyncPdmRequestOnAsyncMgr::PdmUpdateProcessCheck() {
  return KDNSchemaUtil::PdmUpdateProcessCheckIsOn(TRUE);
}

// The marker decides, not the exit code: a program that removed it and returned 1 has answered,
// one that left it and returned 0 has not.
void KDNEAsyncPdmRequestOnAsyncMgr::ProgramEnded(unsigned long iExitCode) {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::ProgramEnded");
  unsigned char bMarkerExists = FALSE;
  const HRESULT hr = KDNFileUtil::FileExistsInExMap(s_usAsyncPdmRequestRunningFile, &bMarkerExists);
  // A failed look at the marker is treated like a marker still present, so the request ends
  // instead of waiting for an answer that may not come.
  KDNErrorUtil::ForgetError(hr);
  // With the marker gone the next poll processes the answer.
  if (SUCCEEDED(hr) && !bMarkerExists) return;
  KDN_TRACE("the program ended with ", iExitCode, " and left its marker: the request ends");
  // EndRequest takes the request out of the session, which may drop the last other handle; this
  // one keeps the object valid until the method returns.
  KDNIAsyncPdmRequest_var spKeepAlive(this);
  EndRequest(KDNMessageUtil::AsyncRequestWithoutAnswerError(m_usAction, iExitCode));
}

// Takes over the caller's reference to pMessage and releases it at the end; null ends the request
// silently. It may run twice for one request, so each step tolerates having been done before.
void KDNEAsyncPdmRequestOnAsyncMgr::EndRequest(CATError* pMessage) {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::EndRequest");
  if (m_pPollCmd) m_pPollCmd->Detach();
  m_pPollCmd = nullptr;
  // A failure is traced and not returned, so the remaining clean-up still takes place.
  KDN_CHECK_HR_TRACE(KDNFileUtil::DeleteFileInExmap(s_usAsyncPdmRequestRunningFile), "KDNFileUtil::DeleteFileInExmap");
  // An upload whose answer did not come gives the files back.
  RestoreUploadFileModes();
  // The first error that ends an unfinished call is kept, with a reference of its own, for
  // ExternalClientExeCallIsFinished. A message arriving after the call has finished is shown but
  // not kept.
  if (!m_bExternalClientExeCallIsFinished && pMessage && !m_pExternalClientExeError) {
    pMessage->AddRef();
    m_pExternalClientExeError = pMessage;
  }
  // Set after the test above, which depends on the flag's old value.
  m_bExternalClientExeCallIsFinished = TRUE;
  ForgetNodesForCheckIn();
  // Unregisters this request and no other: if a different one has been registered in the meantime,
  // it stays.
  if (KDNUserInterfaceUtil::GetAsyncPdmRequest("") == static_cast<KDNIAsyncPdmRequest*>(this))
    KDNUserInterfaceUtil::SetAsyncPdmRequest(NULL_var, "KDNEAsyncPdmRequestOnAsyncMgr::EndRequest");
  if (pMessage) {
    // Shown after the state is final, so code that runs during the prompt finds the request
    // finished and unregistered.
    KDNCmd::PromptCaughtError(pMessage, __FILE__, __LINE__);
    pMessage->Release();
  }
}

void KDNEAsyncPdmRequestOnAsyncMgr::ForgetNodesForCheckIn() {
  // The job-list nodes kept in the update context for the check-in hold the
  // context: once no answer of this request can check them in, they go.
  if (!m_spIUpdatePdmMgr) return;
  KDNIPdmUpdCtx_var spIPdmUpdCtx = m_spIUpdatePdmMgr->GetContext();
  if (!spIPdmUpdCtx) return;
  KDN_CHECK_HR_TRACE(spIPdmUpdCtx->SetNodesInUpdateParamsMultiJobListForCheckIn(CATListValKDNPsnNodeForUpdate()),
                     "spIPdmUpdCtx->SetNodesInUpdateParamsMultiJobListForCheckIn");
}

void KDNEAsyncPdmRequestOnAsyncMgr::EndProcessedRequest(const char* pcCallerName) {
  KDN_TRACE_LINE("KDNEAsyncPdmRequestOnAsyncMgr -> the request '", m_usAction, "' ends (", pcCallerName, ")");
  EndRequest(nullptr);
}

// While the program runs, this returns S_OK with a false flag and leaves the response text
// untouched. Once it has finished, the flag is true and either the text or the stored error is
// handed out.
HRESULT KDNEAsyncPdmRequestOnAsyncMgr::ExternalClientExeCallIsFinished(CATBoolean* pbIsFinished,
                                                                       CATUnicodeString* pusResponseFromClient) {
  KDN_CHECK_ASSERT(pbIsFinished != NULL);
  KDN_CHECK_ASSERT(pusResponseFromClient != NULL);
  *pbIsFinished = m_bExternalClientExeCallIsFinished;
  if (!m_bExternalClientExeCallIsFinished) return S_OK;
  // Finished without its answer: no empty text passes for one.
  if (m_pExternalClientExeError) {
    // The caller receives a reference of its own and the member keeps one, so asking again returns
    // the same error.
    m_pExternalClientExeError->AddRef();
    KDN_RETURN_ERROR(m_pExternalClientExeError);
  }
  *pusResponseFromClient = m_usExternalClientExeCallResponse;
  return S_OK;
}

HRESULT KDNEAsyncPdmRequestOnAsyncMgr::CancelPdmRequest() {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::CancelPdmRequest");
  KDNIAsyncPdmRequest_var spKeepAlive(this);
  m_usExternalClientExeCallResponse = "";
  // For a call still unfinished, EndRequest also stores this message, so a later
  // ExternalClientExeCallIsFinished reports the cancellation instead of an empty answer.
  EndRequest(KDNMessageUtil::AsyncRequestCancelledMessage(m_usAction));
  return S_OK;
}

void KDNEAsyncPdmRequestOnAsyncMgr::MakeUploadFilesReadOnly(const CATListValCATUnicodeString& Files) {
  KDN_DEBUG_SCOPE("KDNEAsyncPdmRequestOnAsyncMgr::MakeUploadFilesReadOnly");
  for (int i = 1; i <= Files.Size(); i++) {
    unsigned char bIsReadOnly = FALSE;
    const HRESULT hr = KDNFileUtil::IsReadOnlyFile(Files[i], &bIsReadOnly);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::IsReadOnlyFile");
      // If the state cannot be found out, the file counts as writable and is still tried.
      bIsReadOnly = FALSE;
    }
    // Files already read-only are left out of the record, so RestoreUploadFileModes will not make
    // them writable.
    if (bIsReadOnly) continue;
    const std::string Path = Files[i].ConvertToStdString();
    struct stat Status;
    if (::stat(Path.c_str(), &Status) != 0) {
      KDN_TRACE("'", Files[i], "' cannot be made read-only: it cannot be read");
      continue;
    }
    // For mode 0664 the write bits are 0220, and masking with 07555 leaves 0444; the special
    // permission bits are retained.
    const unsigned int iWriteBits = Status.st_mode & 0222;
    const bool bDone = iWriteBits == 0 || ::chmod(Path.c_str(), Status.st_mode & 07555) == 0;
    KDN_TRACE("'", Files[i], "' made read-only: ", bDone ? "done" : "failed");
    // Recorded only if bits were really removed, so restoring gives back exactly what was taken.
    if (bDone && iWriteBits != 0) m_UploadFileModes.push_back(UploadFileMode{Path, iWriteBits});
  }
}

// Reads the mode afresh and adds the recorded bits, keeping other permission changes made
// meanwhile: 0444 with 0220 becomes 0664 again.
void KDNEAsyncPdmRequestOnAsyncMgr::RestoreUploadFileModes() {
  for (const UploadFileMode& File : m_UploadFileModes) {
    struct stat Status;
    const bool bDone =
        ::stat(File.path.c_str(), &Status) == 0 && ::chmod(File.path.c_str(), (Status.st_mode & 07777) | File.writeBits) == 0;
    KDN_TRACE_LINE("KDNEAsyncPdmRequestOnAsyncMgr -> write access given back to '", File.path.c_str(), "': ",
                   bDone ? "done" : "failed");
  }
  // Emptied even if a file could not be changed, so each file gets one attempt and a repeated call
  // does nothing.
  m_UploadFileModes.clear();
}
