// The command base: construction, the run of a command in Activate, its end,
// and the session clean-up and header refresh the commands share.

#include "KDNCmd.h"

#include "CATCallbackManager.h"
#include "CATCommandHeader.h"
#include "CATDlgUtility.h"
#include "CATErrorMacros.h"
#include "CATFrmWindow.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "KDNCacheModeUtil.h"
#include "KDNCmdHdr.h"
#include "KDNCommandCompletedNotif.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNMemoryUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPartToolbarRefreshDeferral.h"
#include "KDNQueryDialog.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncToBom.h"
#include "KDNSystemUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"
#include "KDNXmlUtil.h"

// Sets up the command without a parent and tidies the interface before any work starts. The two
// clean-ups are optional and their failures are only traced, so the command is built even when old
// windows or messages could not be removed.
KDNCmd::KDNCmd(const CATUnicodeString& usCommandName, unsigned char bRemoveInvalidKdnWindows,
               unsigned char bEmptyInfoListDialog, unsigned char bCheckCachedAttributesAfterExecute,
               unsigned char bRunAsCommand)
    : CATCommand(nullptr, CATString(usCommandName.ConvertToChar())),
      m_bRunAsCommand(bRunAsCommand),
      m_bLogPdmUpdFileInfoInPerfLog(FALSE),
      m_bCheckCachedAttributesAfterExecute(bCheckCachedAttributesAfterExecute) {
  KDN_DEBUG_SCOPE("KDNCmd::KDNCmd");
  CATUnicodeString usValue;
  if (KDNSchemaUtil::SettingExists("LogPdmUpdFileInfoInPerfLog", &usValue, TRUE) && usValue == "true")
    m_bLogPdmUpdFileInfoInPerfLog = TRUE;
  m_CmdInfo.SetCmdPtr(this);
  KDNInfoUtil::LogCmdInfo("KDNCmd::KDNCmd", &m_CmdInfo);
  m_usCommandName = usCommandName;
  KDN_TRACE("'", m_usCommandName, "' bRemoveInvalidKdnWindows ", bRemoveInvalidKdnWindows, " bEmptyInfoListDialog ",
            bEmptyInfoListDialog, " bCheckCachedAttributesAfterExecute ", bCheckCachedAttributesAfterExecute,
            " bRunAsCommand ", bRunAsCommand);
  if (bRemoveInvalidKdnWindows)
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::RemoveInvalidKdnWindows(), "KDNUserInterfaceUtil::RemoveInvalidKdnWindows");
  if (bEmptyInfoListDialog && !KDNGlobVarsUtil::GetUseBatchMode() &&
      KDNGlobVarsUtil::GetEmptyInfoListDialogBeforeNewCommand())
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::EmptyInfoListDialog(), "KDNUserInterfaceUtil::EmptyInfoListDialog");
}

KDNCmd::~KDNCmd() {
  KDN_DEBUG_SCOPE("KDNCmd::~KDNCmd");
  KDNInfoUtil::LogCmdInfo("KDNCmd::~KDNCmd", &m_CmdInfo);
  KDN_TRACE("'", m_usCommandName, "'");
}

CATUnicodeString KDNCmd::GetResultString() { return m_usResultString; }

CATUnicodeString KDNCmd::GetResultMsgId() { return m_usResultMsgId; }

unsigned char KDNCmd::CheckCachedCatiaAttributes() { return TRUE; }

// Both callers throw on a failing result, which ends the command through HandleActivationError. A
// successful result would let the command run beside the request.
HRESULT KDNCmd::DealWithAsyncPdmRequestActivation() {
  KDN_DEBUG_SCOPE("KDNCmd::DealWithAsyncPdmRequestActivation");
  KDN_RETURN_ERROR(KDNMessageUtil::AsyncPdmRequestIsRunning(KDN_MESSAGE_TYPE_INFORMATION));
}

// Returns true only in pass 1, when the property dialog has been given this command to run later;
// the caller must then not execute it itself. Pass 2 comes after the work and returns false
// throughout, as there is nothing left to hold back.
bool KDNCmd::CheckCachedAttributes(int iPass) {
  KDN_DEBUG_SCOPE("KDNCmd::CheckCachedAttributes");
  const bool bTrace = m_bLogPdmUpdFileInfoInPerfLog ? KDNDebugUtil::IsErrorTraceOn() : KDNDebugUtil::IsTraceOn();
  // A load or update-PDM process skips the check before the work only; pass 2 still compares the
  // attributes while such a process runs.
  if (iPass == 1 && (KDNGlobVarsUtil::IsInPdmUpdateProcess() || KDNGlobVarsUtil::IsInLoadProcess())) {
    if (bTrace)
      KDNDebugUtil::WriteLine("KDNCmd::Activate -> in ", KDNGlobVarsUtil::IsInPdmUpdateProcess() ? "PDM update" : "load",
                              " process, ", "not checking PSN tree CATIA attributes");
    return false;
  }
  if (bTrace) KDNDebugUtil::WriteLine("KDNCmd::Activate -> checking PSN tree CATIA attributes");
  CATListValCATUnicodeString RefCatiaAttrNames;
  CATListValCATUnicodeString CurrentValues;
  CATListValCATUnicodeString PdmValues;
  CATListValCATBaseUnknown_var PsnNodes;
  const HRESULT hr =
      KDNCacheModeUtil::CheckPsnTreeCatiaAttributes(&RefCatiaAttrNames, &CurrentValues, &PdmValues, &PsnNodes);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, iPass == 1 ? "CheckPsnTreeCatiaAttributes failed"
                                      : "KDNCmd::Activate -> CheckPsnTreeCatiaAttributes failed (2)");
    return false;
  }
  if (RefCatiaAttrNames.Size() == 0 || !KDNGlobVarsUtil::CheckVisuNodeCatPropValsAtKdnActions()) return false;
  KDN_TRACE("checking CATIA attributes: ", RefCatiaAttrNames.Size(), " differing reference attributes");
  // CATIA lists count from 1, and the three text lists are read with one index: entry i holds an
  // attribute's name, its current value and its PDM value.
  for (int i = 1; i <= RefCatiaAttrNames.Size(); ++i)
    KDN_TRACE("RefCatiaAttrPsnNodes ", RefCatiaAttrNames[i], " '", CurrentValues[i], "' PDM '", PdmValues[i], "'");
  // Before the work the user chooses first, and the dialog runs this
  // command afterwards; after it the dialog only offers the choice.
  KDNCacheModeUtil::ShowPropertyDialog(RefCatiaAttrNames, CurrentValues, PdmValues, PsnNodes,
                                       iPass == 1 ? this : nullptr);
  return iPass == 1;
}

// Clean-up, request test, attribute check and execution follow in this order. An error thrown by
// one of them ends in HandleActivationError, and CATIA gets the completed code either way, so the
// return value does not tell how the work went.
CATStatusChangeRC KDNCmd::Activate(CATCommand*, CATNotification*) {
  KDN_DEBUG_SCOPE("KDNCmd::Activate");
  KDNInfoUtil::LogCmdInfo("KDNCmd::Activate start", &m_CmdInfo);
  // A command that goes on through its dialogs ends later: no closing line.
  bool bCompleted = true;
  CATTry {
    if (KDNGlobVarsUtil::GetLoginOk()) CleanSessionIfNeeded();

    // Before any check that could open a dialog of its own: a command that
    // may not run beside the request stops here.
    if (KDNUserInterfaceUtil::AsyncPdmRequestIsRunning("KDNCmd::Activate", FALSE))
      KDN_CHECK_HR_THROW(DealWithAsyncPdmRequestActivation(), "DealWithAsyncPdmRequestActivation");

    if (CheckCachedCatiaAttributes() && CheckCachedAttributes(1)) {
      KDN_TRACE("waiting for the cache-mode property dialog");
    } else {
      bCompleted = RunExecute();
    }
  }
  CATCatch(CATError, pError) { HandleActivationError(pError); }
  CATEndTry;
  if (bCompleted) KDNInfoUtil::LogCmdInfo("KDNCmd::Activate end", &m_CmdInfo);
  return CATStatusChangeRCCompleted;
}

// Carries out the work that Activate held back for the property dialog. It repeats the request
// test but neither the session clean-up nor the first attribute check, which could open the dialog
// again.
void KDNCmd::ExecuteDeferred() {
  KDN_DEBUG_SCOPE("KDNCmd::ExecuteDeferred");
  // Destruction is delayed, so the object can still be called after Cancel or Desactivate has
  // ended it; its work must not start then.
  if (IsDestructionRequested()) {
    KDN_TRACE("('", m_usCommandName, "') has ended meanwhile: not executed");
    return;
  }
  CATTry {
    // A request may have started while the user was choosing.
    if (KDNUserInterfaceUtil::AsyncPdmRequestIsRunning("KDNCmd::ExecuteDeferred", FALSE))
      KDN_CHECK_HR_THROW(DealWithAsyncPdmRequestActivation(), "DealWithAsyncPdmRequestActivation");
    RunExecute();
  }
  CATCatch(CATError, pError) { HandleActivationError(pError); }
  CATEndTry;
}

// Runs Execute and then the closing steps: information list, completion notification, optional
// second attribute check. It must be called inside a CATTry, as failures of Execute and of the
// notification are thrown. Returns false for a command that is still going on.
bool KDNCmd::RunExecute() {
  KDN_DEBUG_SCOPE("KDNCmd::RunExecute");
  const HRESULT hr = Execute();
  KDN_CHECK_HR_THROW(hr, "Execute");
  // 1 is S_FALSE, a success code, so it passes the check above and is singled out here. None of
  // the closing steps runs: listeners are not told of a completion that has not happened yet.
  if (hr == 1) {
    KDN_TRACE("return incomplete command");
    return false;
  }
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                     "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  KDN_CHECK_HR_THROW(DispatchCmdCompleteNotification(), "DispatchCmdCompleteNotification");
  if (m_bCheckCachedAttributesAfterExecute) {
    KDN_TRACE("m_bCheckCachedAttributesAfterExecute == TRUE");
    CheckCachedAttributes(2);
  }
  return true;
}

// Common end of both catch blocks. The error's kind only selects the number written to the trace,
// 1 for the three KDN message classes and 2 for the rest, a null error included; the handling is
// the same.
void KDNCmd::HandleActivationError(CATError* pError) {
  const bool bProgramMessage = pError && (pError->IsAKindOf("KDNError") || pError->IsAKindOf("KDNWarning") ||
                                          pError->IsAKindOf("KDNInformation"));
  HandleCaughtError(pError, bProgramMessage ? 1 : 2);
  // Gives up the reference that came with the caught error, after its last use in
  // HandleCaughtError.
  if (pError) pError->Release();
}

// Reports the error and then ends the command. With an empty information list the error gets its
// own prompt; otherwise it joins the messages in the list, so the user does not face two dialogs.
void KDNCmd::HandleCaughtError(CATError* pError, int iCatchBlock) {
  KDN_DEBUG_SCOPE("KDNCmd::HandleCaughtError");
  // Starts as TRUE so that the error is still prompted if the list call fails without setting it.
  unsigned char bInfoListWasEmpty = TRUE;
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(&bInfoListWasEmpty),
                     "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  if (bInfoListWasEmpty) {
    PromptCaughtError(pError, __FILE__, __LINE__);
  } else {
    KDN_TRACE("info list dialog not empty, not showing additional dialog prompt for error:",
              pError ? pError->GetNLSMessage() : CATUnicodeString());
    // Internal errors are not put in the list and show up just in the trace line above. Other
    // errors are added after the list was already shown, hence the second show call below.
    if (pError && !KDNErrorUtil::IsInternalError(pError)) {
      // The information list takes over a reference of its own.
      pError->AddRef();
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE),
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                         "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
    }
  }
  KDN_TRACE("('", m_usCommandName, "', ", m_bRunAsCommand, ") -> before RequestDelayedDestruction (in catch block ",
            iCatchBlock, ")");
  RequestDelayedDestruction();
  KDN_TRACE("('", m_usCommandName, "') -> after RequestDelayedDestruction");
}

CATStatusChangeRC KDNCmd::Desactivate(CATCommand*, CATNotification*) {
  KDN_DEBUG_SCOPE("KDNCmd::Desactivate");
  EndOnStatusChange(kdnDebugScope.GetContextCharPtr());
  return CATStatusChangeRCCompleted;
}

CATStatusChangeRC KDNCmd::Cancel(CATCommand*, CATNotification*) {
  KDN_DEBUG_SCOPE("KDNCmd::Cancel");
  EndOnStatusChange(kdnDebugScope.GetContextCharPtr());
  return CATStatusChangeRCCompleted;
}

// Shared by Desactivate and Cancel: losing the focus ends the command just as cancelling does, so
// it is not kept for a later activation.
void KDNCmd::EndOnStatusChange(const char* iCaller) {
  KDN_TRACE_LINE(iCaller, " ('", m_usCommandName, "', ", m_bRunAsCommand, ") -> before RequestDelayedDestruction");
  RequestDelayedDestruction();
  KDN_TRACE_LINE(iCaller, " ('", m_usCommandName, "') -> after RequestDelayedDestruction");
}

// Logs and then forwards to CATCommand, which deletes the object later rather than during the
// call. Callers rely on that when they still trace m_usCommandName after it returns.
void KDNCmd::RequestDelayedDestruction() {
  KDN_DEBUG_SCOPE("KDNCmd::RequestDelayedDestruction");
  KDN_TRACE("('", m_usCommandName, "', ", m_bRunAsCommand, ") -> before CATCommand::RequestDelayedDestruction");
  KDNInfoUtil::LogCmdInfo("KDNCmd::RequestDelayedDestruction: before calling CATCommand::RequestDelayedDestruction",
                          &m_CmdInfo);
  CATCommand::RequestDelayedDestruction();
  KDN_TRACE("after calling CATCommand::RequestDelayedDestruction");
}

// Empties the session data once nothing on screen uses it: no window, no expand dialog and no
// visible query dialog. If the windows or the dialog cannot be asked for, the data is kept. Errors
// are forgotten here, so they do not reach the command that is about to run.
void KDNCmd::CleanSessionIfNeeded() {
  KDN_DEBUG_SCOPE("KDNCmd::CleanSessionIfNeeded");
  // A running request, load or update-PDM run still needs the session's
  // data to apply its answer to.
  if (KDNUserInterfaceUtil::AsyncPdmRequestIsRunning("KDNCmd::CleanSessionIfNeeded", FALSE) ||
      KDNGlobVarsUtil::IsInLoadProcess() || KDNGlobVarsUtil::IsInPdmUpdateProcess()) {
    KDN_TRACE("request or process running: the session is kept");
    return;
  }
  CATListPtrCATFrmWindow Windows;
  HRESULT hr = KDNVisUtil::GetCurrentWindowList(&Windows, "");
  if (FAILED(hr) || Windows.Size() > 0) {
    KDNErrorUtil::ForgetError(hr);
    return;
  }
  KDNQueryDialog* pQueryDialog = nullptr;
  hr = KDNUserInterfaceUtil::GetQueryDialogPtr(&pQueryDialog, FALSE);
  if (FAILED(hr) || KDNUserInterfaceUtil::GetQueryExpandDialogCount() != 0) {
    KDNErrorUtil::ForgetError(hr);
    return;
  }
  if (pQueryDialog) {
    // A query dialog on screen keeps the session. A hidden one loses its results before the node
    // container is emptied, and is deleted altogether if they cannot be cleared.
    if (pQueryDialog->GetVisibility() != CATDlgHide) return;
    hr = pQueryDialog->ClearAllResults();
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDNUserInterfaceUtil::DeleteQueryDialog();
    }
  }
  KDN_TRACE("cleaning the session");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  if (SUCCEEDED(hr) && !!spIPdmNodeCont) hr = spIPdmNodeCont->Cleanup();
  KDNErrorUtil::ForgetError(hr);
  KDNErrorUtil::ForgetError(g_KDNLoadManager.CleanAllHashtables());
  KDNErrorUtil::ForgetError(g_KDNSyncToBom.Clear());
  // The closed structures' nodes and links are gone: CATIA runs on without
  // their memory, as after a logout.
  KDNMemoryUtil::GiveBackFreedMemory();
}

HRESULT KDNCmd::DispatchCmdCompleteNotification() {
  KDN_DEBUG_SCOPE("KDNCmd::DispatchCmdCompleteNotification");
  CATCallbackManager* pCBManager = ::GetDefaultCallbackManager(this);
  KDN_CHECK_ASSERT(pCBManager != NULL);
  pCBManager->DispatchCallbacks(KDNCommandCompletedNotif::GetNotificationName(), nullptr, this);
  return S_OK;
}

// Reads the text of resultSuccess from the document's root element. A failed lookup and an empty
// text give the same E_FAIL, so on S_OK *pusResult is not empty. The lookup error is forgotten
// first, leaving the caller to decide what the absence means.
HRESULT KDNCmd::GetResultSuccessString(const CATIDOMDocument_var& spIDOMDocument, CATUnicodeString* pusResult) {
  KDN_DEBUG_SCOPE("KDNCmd::GetResultSuccessString");
  KDN_CHECK_VAR(spIDOMDocument);
  KDN_CHECK_ASSERT(pusResult != NULL);
  CATIDOMElement_var spIDOMElement;
  KDN_CHECK_HR(spIDOMDocument->GetDocumentElement(spIDOMElement), "CATIDOMDocument::GetDocumentElement");
  const HRESULT hr = KDNXmlUtil::GetElementCharData(spIDOMElement, "resultSuccess", pusResult);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("KDNXmlUtil::GetElementCharData !");
    return E_FAIL;
  }
  if (*pusResult == "") {
    KDN_TRACE("empty resultSuccess");
    return E_FAIL;
  }
  return S_OK;
}

HRESULT KDNCmd::RefreshCommandHeader(const CATUnicodeString& usHeaderName) {
  KDN_DEBUG_SCOPE("KDNCmd::RefreshCommandHeader");
  KDN_CHECK_ASSERT(usHeaderName != "");
  CATCommandHeader* pCmdHdr = nullptr;
  KDN_CHECK_HR(::CATAfrGetCommandHeader(CATString(usHeaderName.ConvertToChar()), pCmdHdr), "::CATAfrGetCommandHeader");
  KDN_CHECK_ASSERT(pCmdHdr != NULL);
  KDNCmdHdr* pKdnCmdHdr = dynamic_cast<KDNCmdHdr*>(pCmdHdr);
  if (pKdnCmdHdr) pKdnCmdHdr->UpdateAvailability();
  return S_OK;
}

// Makes the listed toolbar headers work out their availability again. Batch mode returns before a
// window is asked for, which matters because a missing window further down counts as an error.
HRESULT KDNCmd::UpdateCatPartToolbar() {
  KDN_DEBUG_SCOPE("KDNCmd::UpdateCatPartToolbar");
  if (KDNGlobVarsUtil::GetUseBatchMode()) return S_OK;
  // A run holding a deferral scope has the headers refreshed once, when it ends.
  if (KDNPartToolbarRefreshDeferral::DeferRefresh()) return S_OK;
  CATFrmWindow* pFrmWindow = nullptr;
  KDN_CHECK_HR(KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow), "KDNDocUtil::GetCurrentFrmWindowPtr");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  CATUnicodeString usFileType;
  KDN_CHECK_HR(KDNFileUtil::GetFileType(pFrmWindow, &usFileType), "KDNFileUtil::GetFileType");
  if (usFileType != "CATPart" && usFileType != "CATProduct" && usFileType != "CATDrawing") return S_OK;
  const bool bClaim = KDNSystemUtil::UseClaimUnclaim() ? true : false;
  // The first four names depend on the mode: with claiming in use the list starts with
  // KDNModWksUnclaimCmdHdr, otherwise with KDNModWksCheckInCmdHdr. The last five are the same in
  // both.
  const char* const Headers[] = {bClaim ? "KDNModWksUnclaimCmdHdr" : "KDNModWksCheckInCmdHdr",
                                 bClaim ? "KDNModWksClaimCmdHdr" : "KDNModWksCheckOutCmdHdr",
                                 bClaim ? "KDNGenWksUnclaimCmdHdr" : "KDNGenWksCheckInCmdHdr",
                                 bClaim ? "KDNGenWksClaimCmdHdr" : "KDNGenWksCheckOutCmdHdr",
                                 "KDNModWksDuplicateCmdHdr",
                                 "KDNModWksDuplicateDeleteCmdHdr",
                                 "KDNModWksDuplicateSupersedeCmdHdr",
                                 "KDNModWksOpenInArasCmdHdr",
                                 "KDNModWksSetPdmTypeCmdHdr"};
  // A header that cannot be refreshed is traced and the loop goes on, so one missing header does
  // not leave the others outdated.
  for (const char* pHeader : Headers) KDN_CHECK_HR_TRACE(RefreshCommandHeader(pHeader), "KDNCmd::RefreshCommandHeader");
  return S_OK;
}
