// The update-PDM command: creation by class name, the modal mode and CATIA's
// window, Execute with its session, request and window checks, the
// before-update program and the hand-over to the update run.

#include "KDNUpdatePdmCmd.h"

#include <new>
#include <string>
#include <vector>

#include "CATCommandCreation.h"
#include "CATDocument.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATFrmDesktop.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATFrmWindow.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNESynchronizePartManagerOnSyncPartMgr.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIAsyncPdmRequest.h"
#include "KDNIDrawing.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNInformation.h"
#include "KDNLoadProgramLine.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSystemUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Whether the setting exists and compares equal to "true" (any letter case).
bool UpdCmdSettingIsTrue(const char* pcSetting) {
  CATUnicodeString usValue;
  return KDNSchemaUtil::SettingExists(pcSetting, &usValue) && usValue.Compare("true") != 0;
}

bool UpdCmdHasCurrentWindow() {
  CATFrmWindow* pFrmWindow = nullptr;
  const HRESULT hr = KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow);
  KDNErrorUtil::ForgetError(hr);
  return SUCCEEDED(hr) && pFrmWindow;
}

// The current document's root product, or for a drawing the PDM file node of
// its CATIA file (null when it has none).
HRESULT UpdCmdCurrentDocument(CATIProduct_var* pspIProductOnRoot, KDNIPdmNode_var* pspIPdmNodeOnDrawing) {
  CATIEditor_var spIEditor;
  CATDocument* pDocument = nullptr;
  KDN_CHECK_HR(KDNDocUtil::GetCurrentDocumentInformation(pspIProductOnRoot, &spIEditor, nullptr, nullptr, &pDocument),
               "KDNDocUtil::GetCurrentDocumentInformation");
  const KDNIDrawing_var spIDrawing(pDocument);
  if (!!*pspIProductOnRoot || !spIDrawing) return S_OK;
  CATBoolean bExists = FALSE;
  KDN_CHECK_HR(spIDrawing->CatiaFilePdmNodeExists(KDNIPdmUpdCtx_var(), &bExists, pspIPdmNodeOnDrawing),
               "spIDrawing->CatiaFilePdmNodeExists");
  if (!bExists) *pspIPdmNodeOnDrawing = NULL_var;
  return S_OK;
}

}  // namespace

// A header's argument is its KDNUpdatePdmData record.
CATCommand* fctCreateKDNUpdatePdmCmd(void* pArgument) {
  return new (std::nothrow) KDNUpdatePdmCmd(pArgument, TRUE, TRUE, FALSE);
}
CATImplementCommandCreation(KDNUpdatePdmCmd);

KDNUpdatePdmCmd::KDNUpdatePdmCmd(void* pArgument, unsigned char bNewUpdateProcess, unsigned char bRunAsCommand,
                                 unsigned char bCalledByScript)
    : KDNCmd("KDNUpdatePdmCmd", FALSE, FALSE, FALSE, bRunAsCommand),
      m_bNewUpdateProcess(bNewUpdateProcess),
      m_bCalledByScript(bCalledByScript),
      m_hDeactivatedWindow(0),
      m_bModal(FALSE),
      m_bProcessCheck(FALSE) {
  KDN_DEBUG_SCOPE("KDNUpdatePdmCmd::KDNUpdatePdmCmd");
  if (m_bRunAsCommand) {
    CATUnicodeString usModal;
    const bool bNotModalBySetting =
        KDNSchemaUtil::SettingExists("UseModalUpdateCmd", &usModal) && usModal.Compare("false") != 0;
    m_bModal = bNewUpdateProcess && !bCalledByScript && !bNotModalBySetting ? TRUE : FALSE;
    // The window itself is disabled only when Execute runs: a command that
    // is refused before never leaves it disabled.
    RequestStatusChange(m_bModal ? CATCommandMsgRequestSharedMode : CATCommandMsgRequestExclusiveMode);
  }
  if (bNewUpdateProcess)
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::EmptyInfoListDialog(), "KDNUserInterfaceUtil::EmptyInfoListDialog");
  if (!pArgument) {
    KDN_TRACE("KDNUpdatePdmCmd::KDNUpdatePdmCmd -> pArgument == NULL !");
    return;
  }
  // A script's update runs at once, without the update-parameters dialog:
  // nobody would press its Update button, and the script learns the run's
  // outcome from the information list when Execute returns.
  const unsigned char bUseDialog = bCalledByScript ? FALSE : TRUE;
  const unsigned char bStartAtOnce = bCalledByScript ? TRUE : FALSE;
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::CreateUpdatePdmMgr(&m_spIUpdatePdmMgr, pArgument, CATIProduct_var(),
                                                              bUseDialog, bStartAtOnce, KDNIPdmUpdCtx_var(),
                                                              KDNIPdmUpdCtx_var()),
                     "KDNUserInterfaceUtil::CreateUpdatePdmMgr");
  if (!m_spIUpdatePdmMgr) {
    KDN_TRACE("m_spIUpdatePdmMgr == NULL_var: the update run could not be made");
    return;
  }
  m_spIUpdatePdmMgr->SetCalledByScript(bCalledByScript ? TRUE : FALSE);
}

KDNUpdatePdmCmd::~KDNUpdatePdmCmd() {
  KDN_DEBUG_SCOPE("KDNUpdatePdmCmd::~KDNUpdatePdmCmd");
  ShowCursorWin32();
  m_spIUpdatePdmMgr = NULL_var;
}

HRESULT KDNUpdatePdmCmd::DealWithAsyncPdmRequestActivation() {
  KDN_DEBUG_SCOPE("KDNUpdatePdmCmd::DealWithAsyncPdmRequestActivation");
  KDN_RETURN_ERROR(KDNMessageUtil::UpdateStillRunningInformation());
}

void KDNUpdatePdmCmd::HideCursorWin32() {
  KDN_DEBUG_SCOPE("KDNUpdatePdmCmd::HideCursorWin32");
  if (m_hDeactivatedWindow != 0 || !UpdCmdSettingIsTrue("DeActivateWindowAtUpdate")) return;
  m_hDeactivatedWindow = CATFrmDesktop::GetActiveWindow();
  if (m_hDeactivatedWindow != 0) CATFrmDesktop::EnableWindow(m_hDeactivatedWindow, false);
}

void KDNUpdatePdmCmd::ShowCursorWin32() {
  if (m_hDeactivatedWindow == 0) return;
  CATFrmDesktop::EnableWindow(m_hDeactivatedWindow, true);
  m_hDeactivatedWindow = 0;
}

void KDNUpdatePdmCmd::EndCommand() {
  ShowCursorWin32();
  if (m_bRunAsCommand) RequestDelayedDestruction();
}

HRESULT KDNUpdatePdmCmd::MarkProcessCheck(const char* pcValue) {
  KDN_CHECK_VAR(m_spIUpdatePdmMgr);
  KDNIPdmUpdCtx_var spIPdmUpdCtxOnDestructingContext = m_spIUpdatePdmMgr->GetDestructingContext();
  KDN_CHECK_VAR(spIPdmUpdCtxOnDestructingContext);
  KDN_CHECK_HR(spIPdmUpdCtxOnDestructingContext->SetAttr("UpdatePdmCmd Execute", CATUnicodeString(pcValue)),
               "spIPdmUpdCtxOnDestructingContext->SetAttr");
  KDN_RETURN_OK;
}

HRESULT KDNUpdatePdmCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNUpdatePdmCmd::Execute");
  m_bProcessCheck = KDNSchemaUtil::PdmUpdateProcessCheckIsOn() ? TRUE : FALSE;
  if (m_bProcessCheck) KDN_CHECK_HR(MarkProcessCheck("start"), "MarkProcessCheck");

  const KDNIAsyncPdmRequest_var spIAsyncPdmRequest = KDNUserInterfaceUtil::GetAsyncPdmRequest("KDNUpdatePdmCmd::Execute");
  if (!!spIAsyncPdmRequest) {
    CATUnicodeString usAction;
    const HRESULT hrAction = spIAsyncPdmRequest->GetAction(&usAction);
    KDNErrorUtil::ForgetError(hrAction);
    if (!(m_bCalledByScript && SUCCEEDED(hrAction) && usAction == "UserScripAction")) {
      KDN_TRACE("an asynchronous request is running: update refused");
      KDN_RETURN_ERROR(KDNMessageUtil::UpdateStillRunningInformation());
    }
  }
  if (m_bNewUpdateProcess && KDNESynchronizePartManagerOnSyncPartMgr::IsAnyRunWaitingForUser()) {
    // A second update of the structure would send its parts while the
    // earlier one still has a transaction open at the server.
    KDN_TRACE("a part synchronisation waits for the user: update refused");
    KDN_RETURN_ERROR(new KDNInformation("KDNUpdatePdmCmd.SynchronizationWaitsForUser", "KDNUserMessages"));
  }

  if (m_bModal) HideCursorWin32();
  unsigned char bWaiting = FALSE;
  const HRESULT hr = RunChecksAndHandOver(&bWaiting);
  // Every end of the command enables the window again; only a command that
  // waits for its before-update program keeps it disabled until then.
  if (!bWaiting) ShowCursorWin32();
  return hr;
}

HRESULT KDNUpdatePdmCmd::RunChecksAndHandOver(unsigned char* pbWaiting) {
  KDN_DEBUG_SCOPE("KDNUpdatePdmCmd::RunChecksAndHandOver");
  unsigned char bContinue = TRUE;
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::CheckForKdnSessionContentFile("ContinueUpdateDeleteLocalSession", &bContinue),
                     "KDNUserInterfaceUtil::CheckForKdnSessionContentFile");
  if (!bContinue) {
    EndCommand();
    KDN_RETURN_OK;
  }
  unsigned char bGoOn = TRUE;
  KDN_CHECK_HR(CheckCurrentWindow(&bGoOn), "CheckCurrentWindow");
  if (!bGoOn) {
    EndCommand();
    KDN_RETURN_OK;
  }
  if (m_bRunAsCommand && !m_bCalledByScript && m_bNewUpdateProcess) {
    KDN_CHECK_HR(StartBeforeUpdateProgram(pbWaiting), "StartBeforeUpdateProgram");
    if (*pbWaiting) KDN_RETURN_OK;
  }
  const HRESULT hr = HandOver();
  EndCommand();
  KDN_CHECK_HR(hr, "m_spIUpdatePdmMgr->Execute");
  if (m_bProcessCheck) KDN_CHECK_HR(MarkProcessCheck("end"), "MarkProcessCheck");
  KDN_RETURN_OK;
}

HRESULT KDNUpdatePdmCmd::HandOver() {
  KDN_DEBUG_SCOPE("KDNUpdatePdmCmd::HandOver");
  if (!m_spIUpdatePdmMgr) {
    KDN_TRACE("m_spIUpdatePdmMgr == NULL_var");
    KDN_RETURN_OK;
  }
  // The window stays disabled while the run's Execute goes on (the modal
  // part of the update) and is enabled again when it returns.
  const HRESULT hr = m_spIUpdatePdmMgr->Execute();
  ShowCursorWin32();
  return hr;
}

HRESULT KDNUpdatePdmCmd::CheckCurrentWindow(unsigned char* pbGoOn) {
  KDN_DEBUG_SCOPE("KDNUpdatePdmCmd::CheckCurrentWindow");
  *pbGoOn = TRUE;
  CATFrmWindow* pFrmWindow = nullptr;
  HRESULT hr = KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || !pFrmWindow) {
    KDN_TRACE("no current window: no file or window checks");
    KDN_RETURN_OK;
  }
  hr = CheckForRepeatedlyOccurringFilenames();
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    *pbGoOn = FALSE;
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR_TRACE(CheckRefreshBeforeUpdate(), "CheckRefreshBeforeUpdate");

  unsigned char bProductWindow = FALSE;
  hr = KDNInfoUtil::IsCatProductWindow(pFrmWindow, &bProductWindow);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::IsCatProductWindow");
    bProductWindow = FALSE;
  }
  if (bProductWindow) {
    CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
    KDN_CHECK_ASSERT(pFrmEditor != NULL);
    KDN_CHECK_HR(KDNDocUtil::GetRootProductFromEditor(pFrmEditor, &m_spIProductOnRoot),
                 "KDNDocUtil::GetRootProductFromEditor");
    KDN_CHECK_HR(KDNPsnTreeUtil::InvalidateCacheInformation(&m_spIProductOnRoot, TRUE, CATUnicodeString()),
                 "KDNPsnTreeUtil::InvalidateCacheInformation");
  } else {
    unsigned char bDrawingWindow = FALSE;
    hr = KDNInfoUtil::IsCatDrwWindow(pFrmWindow, &bDrawingWindow);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && bDrawingWindow && UpdCmdSettingIsTrue("AskUpdateReadonlyDrawing")) {
      CATIProduct_var spIProductOnRoot;
      KDNIPdmNode_var spIPdmNodeOnDrawing;
      KDN_CHECK_HR(UpdCmdCurrentDocument(&spIProductOnRoot, &spIPdmNodeOnDrawing), "UpdCmdCurrentDocument");
      if (!!spIPdmNodeOnDrawing) {
        unsigned char bEditAllowed = TRUE;
        KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsEditAllowed(spIPdmNodeOnDrawing, &bEditAllowed, TRUE),
                     "KDNInfoUtil::PdmObjectIsEditAllowed");
        KDNPromptResult Answer = KDN_PROMPT_RESULT_NONE;
        if (!bEditAllowed) {
          CATError* pQuestion = KDNMessageUtil::DrawingCannotBeSaved(spIPdmNodeOnDrawing);
          Answer = KDNPromptUtil::PromptKdnMessage(pQuestion, KDN_PROMPT_STYLE_QUESTION_YES_NO, CATUnicodeString());
          if (pQuestion) pQuestion->Release();
        }
        if (Answer == KDN_PROMPT_RESULT_NO) {
          KDN_TRACE("the user does not update the drawing that may not be edited");
          *pbGoOn = FALSE;
          KDN_RETURN_OK;
        }
      }
    }
  }

  if (!KDNPdmSessionUtil::UseMultishape()) KDN_RETURN_OK;
  unsigned char bPartWindow = FALSE;
  KDN_CHECK_HR(KDNInfoUtil::IsCatPartWindow(pFrmWindow, &bPartWindow), "KDNInfoUtil::IsCatPartWindow");
  if (!bPartWindow || !pFrmWindow->GetEditor()) KDN_RETURN_OK;
  CATIProduct_var spIProductOnPart;
  KDN_CHECK_HR(KDNDocUtil::GetRootProductFromEditor(pFrmWindow->GetEditor(), &spIProductOnPart),
               "KDNDocUtil::GetRootProductFromEditor");
  if (!spIProductOnPart) KDN_RETURN_OK;
  KDNIPsnNode_var spIPsnNode(spIProductOnPart);
  KDN_CHECK_VAR(spIPsnNode);
  if (!spIPsnNode->IsMultishapeNode(CATUnicodeString())) KDN_RETURN_OK;
  CATError* pMessage = KDNMessageUtil::FileCannotBeUpdated(KDN_MESSAGE_TYPE_INFORMATION);
  if (KDNUserInterfaceUtil::GetScriptIsRunning()) {
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pMessage, TRUE),
                       "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  } else {
    KDNCmd::PromptCaughtError(pMessage, __FILE__, __LINE__);
    if (pMessage) pMessage->Release();
  }
  *pbGoOn = FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNUpdatePdmCmd::StartBeforeUpdateProgram(unsigned char* pbStarted) {
  KDN_DEBUG_SCOPE("KDNUpdatePdmCmd::StartBeforeUpdateProgram");
  *pbStarted = FALSE;
  const CATUnicodeString usBeforeUpdate = kdn_load_program::Line("OnBeforeUpdateCB");
  if (usBeforeUpdate.GetLengthInChar() == 0) KDN_RETURN_OK;
  // Each value reaches the program as one argument of its own.
  std::vector<std::string> Arguments = {"-r", "OnBeforeUpdateCB"};
  kdn_load_program::AppendCurrentDocument(&Arguments);

  KDNIPdmNode_var spIPdmNodeOnDocument;
  if (!!m_spIProductOnRoot) {
    HRESULT hr = GetCorrespondingPdmNode(m_spIProductOnRoot, &spIPdmNodeOnDocument);
    KDNErrorUtil::ForgetError(hr);
    KDNILinkToKdn_var spILinkToKdn(m_spIProductOnRoot);
    KDN_CHECK_VAR(spILinkToKdn);
    CATBoolean bExists = FALSE;
    KDN_CHECK_HR(spILinkToKdn->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnDocument, FALSE),
                 "spILinkToKdn->CatiaFilePdmNodeExists");
  } else if (UpdCmdHasCurrentWindow()) {
    // Without a window there is no document to name.
    CATIProduct_var spIProductOnRoot;
    KDN_CHECK_HR(UpdCmdCurrentDocument(&spIProductOnRoot, &spIPdmNodeOnDocument), "UpdCmdCurrentDocument");
    if (!!spIProductOnRoot) {
      const HRESULT hr = GetCorrespondingPdmNode(spIProductOnRoot, &spIPdmNodeOnDocument);
      KDNErrorUtil::ForgetError(hr);
    }
  }
  if (!!spIPdmNodeOnDocument)
    Arguments.insert(Arguments.end(), {"-id", spIPdmNodeOnDocument->GetPdmKey().ConvertToStdString()});
  const CATUnicodeString usLine = kdn_load_program::LineWith(usBeforeUpdate, Arguments);
  KDN_TRACE("OnBeforeUpdateCB: ", usLine);
  KDN_CHECK_HR(KDNSystemUtil::SystemCallAsync(
                   usLine, this, static_cast<KDNSystemUtil::Continuation>(&KDNUpdatePdmCmd::ContinueExecute)),
               "KDNSystemUtil::SystemCallAsync");
  *pbStarted = TRUE;
  KDN_RETURN_OK;
}

void KDNUpdatePdmCmd::ContinueExecute(const unsigned long& iExitCode) {
  KDN_DEBUG_SCOPE("KDNUpdatePdmCmd::ContinueExecute");
  KDN_TRACE("exit code of OnBeforeUpdateCB: ", static_cast<int>(iExitCode));
  if (iExitCode != 0) {
    CATError* pMessage = KDNMessageUtil::ActionCannotBePerformed(static_cast<int>(iExitCode), KDN_MESSAGE_TYPE_ERROR);
    KDNCmd::PromptCaughtError(pMessage, __FILE__, __LINE__);
    if (pMessage) pMessage->Release();
    ShowCursorWin32();
    RequestDelayedDestruction();
    return;
  }
  CATTry {
    const HRESULT hr = HandOver();
    if (FAILED(hr)) {
      KDN_TRACE("m_spIUpdatePdmMgr->Execute() FAILED");
      CATError* pError = CATError::CATGetLastError(hr);
      if (!pError)
        pError = KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "m_spIUpdatePdmMgr->Execute",
                                                __FILE__, __LINE__);
      CATThrow(pError);
    }
  }
  CATCatch(CATError, pError) {
    unsigned char bInfoListWasEmpty = TRUE;
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(&bInfoListWasEmpty),
                       "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
    if (bInfoListWasEmpty) {
      KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    } else {
      if (!KDNErrorUtil::IsInternalError(pError)) {
        // The information list takes over a reference of its own.
        pError->AddRef();
        KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE),
                           "KDNGlobVarsUtil::AddMessageToInfoListDialog");
        KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                           "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
      }
      KDN_TRACE("KDNUpdatePdmCmd::ContinueExecute -> info list dialog not empty, not showing additional dialog "
                "prompt for error:",
                pError->GetNLSMessage());
    }
    pError->Release();
  }
  CATEndTry;
  EndCommand();
}
