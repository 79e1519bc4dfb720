// The dialog of the parameters of an update: the options, the Update and
// Close buttons, the output and the result.

#include "KDNUpdateParamsDialog.h"

#include <iterator>

#include "CATDlgCheckButton.h"
#include "CATDlgEditor.h"
#include "CATDlgLabel.h"
#include "CATDlgPushButton.h"
#include "CATDocumentServices.h"
#include "CATApplication.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATMsgCatalog.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNDummy2Cmd.h"
#include "KDNCatalogUtil.h"
#include "KDNFileUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNIPsnNode.h"
#include "KDNISynchronizePartManager.h"
#include "KDNInfoListDialog.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNSynchronizePartState.h"
#include "KDNUserInterfaceUtil.h"

namespace {

bool UpdParamsIsChecked(const CATDlgCheckButton* pButton) { return pButton && pButton->GetState() == CATDlgCheck; }

const char* UpdParamsTrueFalse(bool b) { return b ? "true" : "false"; }

// The session's information list held back from showing itself or let show
// itself again. A run makes the list when the session has none yet, so that
// what the run reports is gathered there for this dialog's output.
void UpdParamsHoldInfoList(bool bHold, bool bCreate = false) {
  KDN_DEBUG_SCOPE("::UpdParamsHoldInfoList");
  KDNIGlobal_var spIGlobal;
  KDNInfoListDialog* pInfoListDialog = nullptr;
  if (SUCCEEDED(KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal)) && !!spIGlobal)
    (void)spIGlobal->GetInfoListDialogPtr(&pInfoListDialog, bCreate ? TRUE : FALSE);
  else
    KDN_TRACE("Cannot get spIGlobal");
  CATError::CATCleanLastError();
  if (!pInfoListDialog) return;
  if (bHold)
    pInfoListDialog->DisableShowDialog();
  else
    pInfoListDialog->EnableShowDialog();
}

}  // namespace

CATDlgCheckButton* KDNUpdateParamsDialog::OptionButton(const CATUnicodeString& usOptionName) const {
  if (usOptionName == "Versioning") return m_pVersioningCheckButton;
  if (usOptionName == "MoveRelsToCurrent") return m_pMoveRelsToCurrentCheckButton;
  if (usOptionName == "ReconnectAtUpdate") return m_pReconnectAtUpdateCheckButton;
  if (usOptionName == "UnlockAfterUpdate") return m_pUnlockAfterUpdateCheckButton;
  if (usOptionName == "CreateParts") return m_pCreatePartsCheckButton;
  return nullptr;
}

HRESULT KDNUpdateParamsDialog::UpdateCheckButtonTitle(const CATUnicodeString& usOptionName,
                                                      CATDlgCheckButton* pDlgCheckButton) {
  KDN_CHECK_ASSERT(pDlgCheckButton != NULL);
  const bool bChecked = UpdParamsIsChecked(pDlgCheckButton);
  const char* pcTitleKey = "KDNUI.KDNUpdateParamsDialog.No";
  if (bChecked) pcTitleKey = "KDNUI.KDNUpdateParamsDialog.Yes";
  CATUnicodeString usTitle = CATMsgCatalog::BuildMessage("KDNUI", pcTitleKey, nullptr, 0, "");
  if (usOptionName == "Versioning" || usOptionName == "MoveRelsToCurrent") {
    if (!GetPdmUpdateContextIntf()) return KDNErrorUtil::NoInterfaceReturn("m_spIPdmUpdCtx", __FILE__, __LINE__);
    KDN_CHECK_HR_TRACE(GetPdmUpdateContextIntf()->SetUpdInfoAttr(usOptionName, UpdParamsTrueFalse(bChecked)),
                       "GetPdmUpdateContextIntf()->SetUpdInfoAttr");
    if (usOptionName == "Versioning" && !bChecked) {
      CATBoolean bFound = FALSE;
      if (GetPdmUpdateContextIntf()->GetUpdInfoAttrVal("OnlyMultishapeNodesModified", &bFound) == "true") usTitle += " (special)";
    }
    CATError::CATCleanLastError();
  }
  pDlgCheckButton->SetTitle(usTitle);
  return S_OK;
}

HRESULT KDNUpdateParamsDialog::CheckMoveRelsToCurrent(unsigned char* pbMoveRelsToCurrentAtUpdate) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::CheckMoveRelsToCurrent");
  KDN_CHECK_ASSERT(pbMoveRelsToCurrentAtUpdate != NULL);
  // The pending PDM actions of the run: every action but moving a relation
  // to the current version changes the structure. The update of a custom
  // item's information is no action on the structure either.
  KDNISynchronizePartManager_var spISynchronizePartManager;
  if (!!m_spIUpdatePdmMgr && SUCCEEDED(m_spIUpdatePdmMgr->GetSynchronizePartManagerPtr(&spISynchronizePartManager)) &&
      !!spISynchronizePartManager) {
    CATBoolean bNeedsPdmUpdate = FALSE;
    CATListValCATUnicodeString Actions;
    const HRESULT hr = spISynchronizePartManager->CheckForNecessaryPdmActions(TRUE, &bNeedsPdmUpdate, &Actions, FALSE, "");
    KDN_CHECK_HR_TRACE(hr, "spISynchronizePartManager->CheckForNecessaryPdmActions");
    if (SUCCEEDED(hr) && bNeedsPdmUpdate) {
      for (int i = 1; i <= Actions.Size(); i++) {
        CATUnicodeString usAction;
        KDN_CHECK_HR(DivideInternalActionString(Actions[i], &usAction, nullptr), "DivideInternalActionString");
        if (usAction == "UpdateRelToCurrent" || usAction == "PdmUpdBecauseCustomItemInfoMethodIsSet") continue;
        KDN_TRACE("structure change: '", Actions[i], "'");
        m_bStructureChanged = TRUE;
      }
    }
  }
  CATError::CATCleanLastError();
  if (!!GetPdmUpdateContextIntf()) {
    CATBoolean bFound = FALSE;
    const CATUnicodeString usValue = GetPdmUpdateContextIntf()->GetUpdInfoAttrVal("MoveRelsToCurrent", &bFound);
    if (usValue == "true") *pbMoveRelsToCurrentAtUpdate = TRUE;
    if (usValue == "false") *pbMoveRelsToCurrentAtUpdate = FALSE;
    CATError::CATCleanLastError();
  }
  if (m_bStructureChanged && !*pbMoveRelsToCurrentAtUpdate) {
    *pbMoveRelsToCurrentAtUpdate = TRUE;
    if (!!GetPdmUpdateContextIntf())
      KDN_CHECK_HR_TRACE(GetPdmUpdateContextIntf()->SetUpdInfoAttr("MoveRelsToCurrent", "true"), "GetPdmUpdateContextIntf()->SetUpdInfoAttr");
    (void)KDNPromptUtil::PromptMessage("StructureChangesUpdateRelsToCurrent", KDN_PROMPT_STYLE_INFORMATION, "", "", "");
  }
  return S_OK;
}

void KDNUpdateParamsDialog::CheckButtonModified(CATCommand* pCmd, CATNotification* pNotif,
                                                CATCommandClientData iData) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::CheckButtonModified");
  CATTry {
    KDN_CHECK_ASSERT_THROW(pCmd != NULL && pNotif != NULL && iData != NULL);
    const CATUnicodeString usOption = *static_cast<const CATUnicodeString*>(iData);
    KDN_CHECK_ASSERT_THROW(usOption == "Versioning" || usOption == "MoveRelsToCurrent" || usOption == "CreateParts" ||
                           usOption == "ReconnectAtUpdate" || usOption == "UnlockAfterUpdate" || usOption == "Custom");
    // A server-defined check button: only its title follows its state (by
    // the option "Custom", whatever the server named the button).
    CATDlgCheckButton* pCheckButton =
        usOption == "Custom" ? dynamic_cast<CATDlgCheckButton*>(pCmd) : OptionButton(usOption);
    KDN_CHECK_ASSERT_THROW(pCheckButton != NULL);
    bool bChecked = UpdParamsIsChecked(pCheckButton);
    if (usOption == "MoveRelsToCurrent" && !bChecked && m_bStructureChanged) {
      // After a structure change the relations must move to the current
      // versions.
      pCheckButton->SetState(CATDlgCheck, 0);
      bChecked = true;
      (void)KDNPromptUtil::PromptMessage("StructureChangesUpdateRelsToCurrent", KDN_PROMPT_STYLE_INFORMATION, "", "", "");
    }
    KDN_CHECK_HR_THROW(UpdateCheckButtonTitle(usOption, pCheckButton), "UpdateCheckButtonTitle");
    KDN_CHECK_VAR_THROW(m_spIUpdatePdmMgr);
    const CATBoolean b = bChecked ? TRUE : FALSE;
    if (usOption == "Versioning") {
      KDN_CHECK_HR_THROW(m_spIUpdatePdmMgr->CreateNewVersionAtUpdate(b), "m_spIUpdatePdmMgr->CreateNewVersionAtUpdate");
      KDN_CHECK_HR_THROW(KDNGlobVarsUtil::SetUpdateParameter("Versioning", UpdParamsTrueFalse(bChecked),
                                                             "KDNUpdateParamsDialog"),
                         "KDNGlobVarsUtil::SetUpdateParameter");
      KDN_CHECK_HR_THROW(m_spIUpdatePdmMgr->ReInitializeSynchronizePartManager(),
                         "m_spIUpdatePdmMgr->ReInitializeSynchronizePartManager");
    } else if (usOption == "CreateParts") {
      KDN_CHECK_HR_THROW(m_spIUpdatePdmMgr->CreatePartAtUpdate(b), "m_spIUpdatePdmMgr->CreatePartAtUpdate");
    } else if (usOption == "ReconnectAtUpdate") {
      KDN_CHECK_HR_THROW(m_spIUpdatePdmMgr->ReconnectAtUpdate(b), "m_spIUpdatePdmMgr->ReconnectAtUpdate");
    } else if (usOption == "UnlockAfterUpdate") {
      KDN_CHECK_HR_THROW(m_spIUpdatePdmMgr->UnlockAfterUpdate(b), "m_spIUpdatePdmMgr->UnlockAfterUpdate");
    }
  }
  CATCatch(CATError, pError) { KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__); }
  CATEndTry;
}

void KDNUpdateParamsDialog::Cancel(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::Cancel");
  CATTry {
    if (KDNSchemaUtil::PdmUpdateProcessCheckIsOn()) {
      KDN_CHECK_VAR_THROW(m_spIUpdatePdmMgr);
      KDNIPdmUpdCtx_var spIPdmUpdCtxOnDestructingContext = m_spIUpdatePdmMgr->GetDestructingContext();
      KDN_CHECK_VAR_THROW(spIPdmUpdCtxOnDestructingContext);
      CATUnicodeString usWritten;
      (void)spIPdmUpdCtxOnDestructingContext->GetAttr("UpdatePdmMgr Execute WrittenToDlg", &usWritten);
      KDN_TRACE("'UpdatePdmMgr Execute WrittenToDlg':'", usWritten, "'");
      KDN_CHECK_HR_THROW(spIPdmUpdCtxOnDestructingContext->SetAttr("UpdateParamsDialog Cancel", "called"),
                         "spIPdmUpdCtxOnDestructingContext->SetAttr");
    }
  }
  CATCatch(CATError, pError) { KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__); }
  CATEndTry;
  CATError::CATCleanLastError();

  MarkFailedUploadsModified();

  // The part being synchronised forgets why (a duplicate's status too).
  if (!!m_spIUpdatePdmMgr) {
    KDNISynchronizePartManager_var spISynchronizePartManager;
    HRESULT hr = m_spIUpdatePdmMgr->GetSynchronizePartManagerPtr(&spISynchronizePartManager);
    KDN_CHECK_HR_TRACE(hr, "m_spIUpdatePdmMgr->GetSynchronizePartManagerPtr");
    KDNSynchronizePartState* pSynchronizePartState = nullptr;
    if (SUCCEEDED(hr) && !!spISynchronizePartManager) {
      hr = spISynchronizePartManager->GetCurrentSynchronizePartStatePtr(&pSynchronizePartState, FALSE,
                                                                        "KDNUpdateParamsDialog::Cancel");
      KDN_CHECK_HR_TRACE(hr, "spISynchronizePartManager->GetCurrentSynchronizePartStatePtr");
    }
    if (SUCCEEDED(hr) && pSynchronizePartState)
      KDN_CHECK_HR_TRACE(pSynchronizePartState->ResetSyncReasonsOnAllPsnNodes(FALSE),
                         "pSynchronizePartState->ResetSyncReasonsOnAllPsnNodes");
    CATError::CATCleanLastError();
  }

  (void)fctCreateKDNDummy2Cmd(nullptr);
  CATTry { RequestDelayedDestruction(); }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    RequestDelayedDestruction();
  }
  CATEndTry;
}

void KDNUpdateParamsDialog::MarkFailedUploadsModified() {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::MarkFailedUploadsModified");
  for (int i = 1; i <= m_FilesUploadFailed.Size(); i++) {
    CATDocument* pDocument = nullptr;
    if (SUCCEEDED(CATDocumentServices::GetDocumentInSession(m_FilesUploadFailed[i], pDocument)) && pDocument)
      KDNDocUtil::SetDirty(TRUE, pDocument);
  }
  CATError::CATCleanLastError();
}

void KDNUpdateParamsDialog::OkPressed(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::OkPressed");
  // A dialog whose build was refused or failed never starts an update.
  if (m_BuildOutcome != BUILD_READY) {
    KDN_TRACE("build outcome ", static_cast<int>(m_BuildOutcome), ": no update");
    DisableUpdateButton();
    return;
  }
  // A retry answers the failures of the last run: what the information list
  // holds of that run must not make the retry a failure too.
  if (m_bRetryUpdate) {
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::EmptyInfoListDialog(), "KDNUserInterfaceUtil::EmptyInfoListDialog");
    // What the retry's run meets in the emptied list is new, also a message
    // that reads as one of the last run's.
    m_InfoListLinesWritten.clear();
    // The files the last run could not upload are what the retry sends: the
    // run collects modified documents.
    MarkFailedUploadsModified();
  }
  m_MostSevereResultState = RESULT_NOT_SET;
  m_bOutputHasWarnings = FALSE;
  m_bOutputHasErrors = FALSE;
  m_FilesUploadFailed.RemoveAll();
  // A run starts: its results are new to the user.
  m_iRunNumber = ++NewestNumber();
  // The controls as they were: a run that ends before the update gives them
  // back, so that the user can change the options and press Update again.
  // While the run lasts they are greyed out.
  CATDlgCheckButton* const Controls[] = {m_pVersioningCheckButton, m_pMoveRelsToCurrentCheckButton,
                                         m_pCreatePartsCheckButton, m_pReconnectAtUpdateCheckButton,
                                         m_pUnlockAfterUpdateCheckButton};
  CATULong SensitivityBefore[std::size(Controls)] = {};
  for (size_t i = 0; i < std::size(Controls); i++) {
    if (!Controls[i]) continue;
    SensitivityBefore[i] = Controls[i]->GetSensitivity();
    Controls[i]->SetSensitivity(CATDlgDisable);
  }

  // The information list does not show itself while the run is under way:
  // what the run reports goes into this dialog's output.
  UpdParamsHoldInfoList(true, true);
  RefreshCatalogDescriptions();

  bool bRunEnded = false, bMainPartDone = false;
  CATTry {
    bRunEnded = RunUpdate();
    bMainPartDone = bRunEnded;
  }
  CATCatch(CATError, pError) {
    KDN_TRACE("caught exception:", pError ? pError->GetNLSMessage() : CATUnicodeString());
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    bRunEnded = true;
  }
  CATEndTry;
  CATError::CATCleanLastError();
  if (bRunEnded) {
    EndRun(bMainPartDone);
  } else if (!IsBeingDestroyed()) {
    for (size_t i = 0; i < std::size(Controls); i++)
      if (Controls[i]) Controls[i]->SetSensitivity(SensitivityBefore[i]);
    if (m_pUpdatePushButton) m_pUpdatePushButton->SetSensitivity(CATDlgEnable);
  }
  // The list may have been made or replaced during the run: the one the
  // session holds now shows itself again.
  UpdParamsHoldInfoList(false);
}

void KDNUpdateParamsDialog::EndRun(bool bMainPartDone) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::EndRun");
  // The check that ends the run: now for a run that ended here; an
  // asynchronous upload and a synchronisation that waits for the user run
  // it at their own end.
  if (!m_spIUpdatePdmMgr) {
    KDN_TRACE("m_spIUpdatePdmMgr is NULL, ", "no post update check and dialog update !");
    return;
  }
  bool bRunGoesOn = m_spIUpdatePdmMgr->AsyncPdmRequestUpload() != 0;
  KDNISynchronizePartManager_var spISynchronizePartManager;
  if (!bRunGoesOn && SUCCEEDED(m_spIUpdatePdmMgr->GetSynchronizePartManagerPtr(&spISynchronizePartManager)) &&
      !!spISynchronizePartManager) {
    CATBoolean bWaiting = FALSE;
    bRunGoesOn = SUCCEEDED(spISynchronizePartManager->IsWaitingForUser(&bWaiting)) && bWaiting;
  }
  CATError::CATCleanLastError();
  if (!bRunGoesOn) {
    // A list the run made meanwhile is held back too: its messages come
    // into this dialog's output with the refresh below.
    UpdParamsHoldInfoList(true);
    KDN_TRACE("calling m_spIUpdatePdmMgr->DoPostUpdateCheck");
    KDN_CHECK_HR_TRACE(m_spIUpdatePdmMgr->DoPostUpdateCheck(), "m_spIUpdatePdmMgr->DoPostUpdateCheck");
    CATError::CATCleanLastError();
  }
  // With the process check the final checks of a run whose main part ran to
  // its end decide its result; otherwise (also after an error the run met)
  // the output and the result are brought up to date.
  if (!bMainPartDone || !RunProcessCheck()) {
    KDN_CHECK_HR_TRACE(UpdateDialog(nullptr, nullptr, nullptr, TRUE, TRUE), "UpdateDialog");
    CATError::CATCleanLastError();
  }
  ScheduleAutomaticRetry();
}

bool KDNUpdateParamsDialog::RunProcessCheck() {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::RunProcessCheck");
  if (!KDNSchemaUtil::PdmUpdateProcessCheckIsOn()) {
    CATError::CATCleanLastError();
    return false;
  }
  bool bDone = false;
  CATTry {
    KDNIPdmUpdCtx_var spIPdmUpdCtxOnDestructingContext = m_spIUpdatePdmMgr->GetDestructingContext();
    KDN_CHECK_VAR_THROW(spIPdmUpdCtxOnDestructingContext);
    // Only a run that reached the simple update has records to check; any
    // other is refreshed as without the check.
    CATUnicodeString usSimpleUpdate;
    if (SUCCEEDED(spIPdmUpdCtxOnDestructingContext->GetAttr("UpdatePdmMgr DoSimpleUpdate", &usSimpleUpdate))) {
      bDone = true;
      const CATBoolean bIncludeAsync = KDNSchemaUtil::AsyncPdmRequest("") ? FALSE : TRUE;
      CATListValKDNPdmMessage Problems;
      KDN_CHECK_HR_TRACE(spIPdmUpdCtxOnDestructingContext->PerformDestructorChecks("KDNUpdateParamsDialog::OkPressed",
                                                                                   bIncludeAsync, &Problems),
                         "spIPdmUpdCtxOnDestructingContext->PerformDestructorChecks");
      CATError::CATCleanLastError();
      CATBoolean bCheckWarnings = FALSE, bCheckErrors = FALSE;
      if (Problems.Size() > 0) {
        KDN_CHECK_HR_THROW(AddMessages(Problems, &bCheckWarnings, &bCheckErrors), "AddMessages");
        KDN_CHECK_HR_TRACE(spIPdmUpdCtxOnDestructingContext->SetAttr("UpdatePdmMgr Execute WrittenToDlg", "true"),
                           "spIPdmUpdCtxOnDestructingContext->SetAttr");
      }
      CATBoolean bWarnings = FALSE, bErrors = FALSE;
      KDN_CHECK_HR_TRACE(UpdateDialog(&bWarnings, &bErrors, nullptr, TRUE, TRUE), "UpdateDialog");
      CATError::CATCleanLastError();
      SetResultIcon(bCheckErrors || bErrors       ? RESULT_ERROR
                    : bCheckWarnings || bWarnings ? RESULT_WARNING
                                                  : RESULT_SUCCESS,
                    TRUE, TRUE);
    }
  }
  CATCatch(CATError, pError) {
    KDN_TRACE("caught exception:", pError ? pError->GetNLSMessage() : CATUnicodeString());
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
  }
  CATEndTry;
  CATError::CATCleanLastError();
  return bDone;
}

void KDNUpdateParamsDialog::ScheduleAutomaticRetry() {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::ScheduleAutomaticRetry");
  if (!m_bRetryUpdate || !m_pUpdatePushButton) return;
  int iMaxAutoRetries = 0;
  unsigned int uiWaitMilliSeconds = 0;
  KDN_CHECK_HR_TRACE(KDNSchemaUtil::GetRetryUpdateValues(&iMaxAutoRetries, &uiWaitMilliSeconds),
                     "KDNSchemaUtil::GetRetryUpdateValues");
  CATError::CATCleanLastError();
  // The automatic retries count over the dialog's whole life; once they are
  // used up the user retries with the button. A count beyond the maximum
  // would keep a refused upload going without end: it is the maximum.
  if (iMaxAutoRetries > kMaxAutomaticRetries) {
    KDN_TRACE("maxAutoRetries ", iMaxAutoRetries, " is more than ", kMaxAutomaticRetries, ": ",
              kMaxAutomaticRetries, " automatic retries at most");
    iMaxAutoRetries = kMaxAutomaticRetries;
  }
  if (m_RetryUpdateCount >= iMaxAutoRetries) return;
  m_RetryUpdateCount++;
  DisableUpdateButton();
  // The retry presses Update from the event loop once the wait is over: the
  // session stays responsive meanwhile, and closing the dialog drops it. A
  // wait of 0 still gives the server and the session a moment.
  const int iWait = uiWaitMilliSeconds > static_cast<unsigned int>(kMaxRetryWaitMilliSeconds)
                        ? kMaxRetryWaitMilliSeconds
                    : uiWaitMilliSeconds < static_cast<unsigned int>(kMinRetryWaitMilliSeconds)
                        ? kMinRetryWaitMilliSeconds
                        : static_cast<int>(uiWaitMilliSeconds);
  KDN_TRACE("automatic retry ", m_RetryUpdateCount, " of ", iMaxAutoRetries, " in ", iWait, " ms");
  CATApplication::MainApplication()->AddTimeOut(iWait, this, nullptr, &KDNUpdateParamsDialog::PressUpdateForRetry);
}

void KDNUpdateParamsDialog::PressUpdateForRetry(CATCommand* pClient, int, void*) {
  KDNUpdateParamsDialog* pDialog = dynamic_cast<KDNUpdateParamsDialog*>(pClient);
  if (!pDialog || pDialog->IsBeingDestroyed() || !pDialog->m_pUpdatePushButton) return;
  // As the user's press: the button's notification to its father, on to
  // this dialog's callback.
  CATDlgPushButton* pButton = pDialog->m_pUpdatePushButton;
  pButton->SendNotification(pButton->GetFather(), pButton->GetPushBActivateNotification());
}

void KDNUpdateParamsDialog::RefreshCatalogDescriptions() {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::RefreshCatalogDescriptions");
  // A catalog in the current window gets the PDM identifiers of the parts
  // its descriptions name.
  CATFrmWindow* pFrmWindow = nullptr;
  CATUnicodeString usFileType;
  if (FAILED(KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow)) || !pFrmWindow ||
      FAILED(KDNFileUtil::GetFileType(pFrmWindow, &usFileType)) || usFileType != "catalog") {
    CATError::CATCleanLastError();
    return;
  }
  CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
  CATDocument* pCatalogDocument = pFrmEditor ? pFrmEditor->GetDocument() : nullptr;
  if (!pFrmEditor) {
    KDN_TRACE("Cannot get pFrmEditor");
  } else if (!pCatalogDocument) {
    KDN_TRACE("Cannot get Catalog Document");
  } else {
    KDN_CHECK_HR_TRACE(KDNCatalogUtil::UpdateCatalogDescriptions(pCatalogDocument),
                       "KDNCatalogUtil::UpdateCatalogDescriptions");
  }
  CATError::CATCleanLastError();
}

// A structure made by duplicating another (its root knows the CAD document
// it was made from) is updated as part of that duplication.
void KDNUpdateParamsDialog::MarkDuplicateProcess() {
  KDNISynchronizePartManager_var spISynchronizePartManager;
  CATIProduct_var spIProductOnRoot;
  if (FAILED(m_spIUpdatePdmMgr->GetSynchronizePartManagerPtr(&spISynchronizePartManager)) ||
      !spISynchronizePartManager || FAILED(spISynchronizePartManager->GetPsnRootNode(&spIProductOnRoot)) ||
      !spIProductOnRoot) {
    CATError::CATCleanLastError();
    return;
  }
  // The synchronisation's root is a product of the session: one without
  // product-node data is the run's internal error.
  const KDNIPsnNode_var spIPsnNodeOnRootNode(spIProductOnRoot);
  if (!spIPsnNodeOnRootNode) KDNErrorUtil::NoInterfaceThrow("spIPsnNodeOnRootNode", __FILE__, __LINE__);
  CATUnicodeString usOriginatedFromCad, usOriginatedFromPart;
  CATBoolean bFromDupStructure = FALSE;
  if (SUCCEEDED(spIPsnNodeOnRootNode->GetOriginatedFrom(&usOriginatedFromCad, &usOriginatedFromPart,
                                                        &bFromDupStructure)) &&
      usOriginatedFromCad.GetLengthInChar() > 0)
    GetPdmUpdateContextIntf()->IsInDuplicateProcess(TRUE);
  CATError::CATCleanLastError();
}

bool KDNUpdateParamsDialog::RunUpdate() {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::RunUpdate");
  DisableUpdateButton();
  if (!GetPdmUpdateContextIntf()) KDNErrorUtil::NoInterfaceThrow("m_spIPdmUpdCtx", __FILE__, __LINE__);
  KDN_CHECK_VAR_THROW(m_spIUpdatePdmMgr);
  bool bVersioning = UpdParamsIsChecked(m_pVersioningCheckButton);
  const bool bMoveRels = UpdParamsIsChecked(m_pMoveRelsToCurrentCheckButton);
  const bool bCreateParts = UpdParamsIsChecked(m_pCreatePartsCheckButton);
  const bool bReconnect = UpdParamsIsChecked(m_pReconnectAtUpdateCheckButton);
  if (m_bRetryUpdate) {
    // A retry never creates new versions.
    bVersioning = false;
    m_bRetryUpdate = FALSE;
  }
  KDN_CHECK_HR_THROW(GetPdmUpdateContextIntf()->SetNodesInUpdateParamsMultiJobListForCheckIn(m_NodesInJobMultiList),
                     "GetPdmUpdateContextIntf()->SetNodesInUpdateParamsMultiJobListForCheckIn");
  MarkDuplicateProcess();

  if (m_spIUpdatePdmMgr->GetOnlyReadOnlyDesignTablesModified() && bVersioning) {
    if (CATError* pMessage = KDNMessageUtil::CouldNotUploadModifiedDesignTables()) {
      KDNCmd::PromptCaughtError(pMessage, __FILE__, __LINE__);
      pMessage->Release();
    }
    return false;
  }
  CATBoolean bAbort = FALSE;
  KDN_CHECK_HR_THROW(m_spIUpdatePdmMgr->CheckAuthoringToolVersionOfFiles(bVersioning ? TRUE : FALSE, &bAbort),
                     "m_spIUpdatePdmMgr->CheckAuthoringToolVersionOfFiles");
  if (bAbort) {
    KDN_TRACE("User aborted due to files created in newer release version of CATIA");
    KDN_CHECK_HR_THROW(AddOutputLine(CATMsgCatalog::BuildMessage("KDNUserMessages", "KDNMessageUtil.UpdatePdmCancelled_1035",
                                                                 nullptr, 0, "")),
                       "AddOutputLine");
    SetResultIcon(RESULT_WARNING, FALSE, FALSE);
    return false;
  }

  const char* const kContext = "KDNUpdateParamsDialog::ListColumnActivated";
  const struct {
    const char* pName;
    bool bValue;
  } Parameters[] = {{"Versioning", bVersioning},
                    {"MoveRelsToCurrent", bMoveRels},
                    {"CreateParts", bCreateParts},
                    {"Reconnect", bReconnect},
                    {"ReconnectForDialog", bReconnect}};
  for (const auto& Parameter : Parameters)
    KDN_CHECK_HR_THROW(KDNGlobVarsUtil::SetUpdateParameter(Parameter.pName, UpdParamsTrueFalse(Parameter.bValue), kContext),
                       "KDNGlobVarsUtil::SetUpdateParameter");

  // The choices of the server-defined widgets go to the server's
  // post-processing; its check may refuse them before anything is updated.
  if (m_pCustomWidgetFrame && !m_PostProcUpdateInfoMethodResponse.IsNull()) {
    CATListValCATUnicodeString Values;
    CATUnicodeString usJoined;
    const bool bValuesRead =
        SUCCEEDED(GetPostProcUpdateValues(m_pCustomWidgetFrame, m_PostProcUpdateInfoMethodResponse, &Values));
    if (!bValuesRead) {
      KDN_TRACE("GetPostProcUpdateValues failed");
    } else {
      KDN_CHECK_HR_THROW(KDNStringUtil::ConvertListToString(Values, "|", &usJoined), "KDNStringUtil::ConvertListToString");
    }
    CATError::CATCleanLastError();
    KDN_CHECK_HR_TRACE(GetPdmUpdateContextIntf()->SetUpdInfoAttr("PostProcUpdateInfoFromUpdDlg", usJoined),
                       "SetUpdInfoAttr");
    CATError::CATCleanLastError();
    // A row without widgets has nothing to check; values that could not be
    // read are checked as none, which the check refuses.
    if (bValuesRead && Values.Size() == 0) {
      KDN_TRACE("no values chosen: nothing to check");
    } else if (KDNPdmSessionUtil::PdmSessionStringAttrExists("CustomMethod_CheckPostProcUpdate")) {
      CATBoolean bCheckIsSuccessful = TRUE;
      KDN_CHECK_HR_TRACE(CheckPostProcUpdate(usJoined, &bCheckIsSuccessful), "CheckPostProcUpdate");
      CATError::CATCleanLastError();
      if (!bCheckIsSuccessful) return false;
    }
  }

  KDN_CHECK_HR_THROW(m_spIUpdatePdmMgr->DoUpdate(), "m_spIUpdatePdmMgr->DoUpdate");
  // Sites that keep the former check of 2D CATProducts run the post-update
  // check right after the update (it runs once per run). The setting reads
  // as the process check's does: "true" in any letter case.
  CATUnicodeString usLegacyCheck;
  if (KDNSchemaUtil::SettingExists("LegacyEnable2DProductPreUpdateCheck", &usLegacyCheck) &&
      usLegacyCheck.Compare("true") != 0 &&
      KDNPdmSessionUtil::Use2DCatProduct())
    KDN_CHECK_HR_THROW(m_spIUpdatePdmMgr->DoPostUpdateCheck(), "DoPostUpdateCheck");
  CATError::CATCleanLastError();
  if (m_spIUpdatePdmMgr->AsyncPdmRequestUpload()) {
    if (!m_spIUpdatePdmMgr->PerformedSynchronizeOperations()) {
      KDN_TRACE("only file uploads done");
      SetVisibility(CATDlgHide);
    } else {
      KDN_TRACE("synchronize operations and file uploads done");
    }
  }
  // The run's results are about to be written into the Result column: its
  // width and the hidden bookkeeping columns are as the dialog laid them out.
  ResetResultColumnWidth(nullptr, nullptr, nullptr);
  return true;
}
