// The dialog of the parameters of an update: the options, the Update and
// Close buttons, the output and the result.

#include "KDNUpdateParamsDialog.h"

#include "CATDlgCheckButton.h"
#include "CATDlgEditor.h"
#include "CATDlgLabel.h"
#include "CATDlgPushButton.h"
#include "CATDocumentServices.h"
#include "CATErrorMacros.h"
#include "CATMsgCatalog.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNISynchronizePartManager.h"
#include "KDNInfoListDialog.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// A button that was not built counts as not checked.
bool UpdParamsIsChecked(const CATDlgCheckButton* pButton) { return pButton && pButton->GetState() == CATDlgCheck; }

// CheckMoveRelsToCurrent compares with exactly these two words, so their spelling must not change.
const char* UpdParamsTrueFalse(bool b) { return b ? "true" : "false"; }

}  // namespace

// Null has two sources: a name not listed here, or a listed button that was not built.
// CheckButtonModified treats both as an error.
CATDlgCheckButton* KDNUpdateParamsDialog::OptionButton(const CATUnicodeString& usOptionName) const {
  if (usOptionName == "Versioning") return m_pVersioningCheckButton;
  if (usOptionName == "MoveRelsToCurrent") return m_pMoveRelsToCurrentCheckButton;
  if (usOptionName == "ReconnectAtUpdate") return m_pReconnectAtUpdateCheckButton;
  if (usOptionName == "UnlockAfterUpdate") return m_pUnlockAfterUpdateCheckButton;
  if (usOptionName == "CreateParts") return m_pCreatePartsCheckButton;
  return nullptr;
}

// The title shows the state as Yes or No. For two of the options the state is also written to the
// update context, where CheckMoveRelsToCurrent reads it back.
HRESULT KDNUpdateParamsDialog::UpdateCheckButtonTitle(const CATUnicodeString& usOptionName,
                                                      CATDlgCheckButton* pCheckButton) {
  KDN_CHECK_ASSERT(pCheckButton != NULL);
  const bool bChecked = UpdParamsIsChecked(pCheckButton);
  CATUnicodeString usTitle = CATMsgCatalog::BuildMessage(
      "KDNUI", bChecked ? "KDNUI.KDNUpdateParamsDialog.Yes" : "KDNUI.KDNUpdateParamsDialog.No", nullptr, 0, "");
  if (usOptionName == "Versioning" || usOptionName == "MoveRelsToCurrent") {
    // The context is needed for these two options only; the others get their title without one.
    KDN_CHECK_VAR(GetPdmUpdateContextIntf());
    KDN_CHECK_HR_TRACE(GetPdmUpdateContextIntf()->SetUpdInfoAttr(usOptionName, UpdParamsTrueFalse(bChecked)),
                       "GetPdmUpdateContextIntf()->SetUpdInfoAttr");
    // With Versioning off and "OnlyMultishapeNodesModified" at "true" the title is the text for No
    // followed by " (special)".
    if (usOptionName == "Versioning" && !bChecked) {
      CATBoolean bFound = FALSE;
      if (GetPdmUpdateContextIntf()->GetUpdInfoAttrVal("OnlyMultishapeNodesModified", &bFound) == "true") usTitle += " (special)";
    }
    // The attribute calls may leave a last error behind; it must not be taken later for a failure
    // of the title.
    CATError::CATCleanLastError();
  }
  pCheckButton->SetTitle(usTitle);
  return S_OK;
}

// The flag is input as well as output: the caller's value stands unless the update context holds
// "true" or "false". A structure change then overrides both. With FALSE passed in, "false" in the
// context and m_bStructureChanged set, the flag ends as TRUE, the context as "true", and the user
// is told.
HRESULT KDNUpdateParamsDialog::CheckMoveRelsToCurrent(unsigned char* pbMoveRelsToCurrentAtUpdate) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::CheckMoveRelsToCurrent");
  KDN_CHECK_ASSERT(pbMoveRelsToCurrentAtUpdate != NULL);
  // The pending actions of the synchronisation (which tell a structure
  // change) are not reported by this synchronisation manager: no structure
  // change is recorded here.
  if (!!GetPdmUpdateContextIntf()) {
    CATBoolean bFound = FALSE;
    const CATUnicodeString usValue = GetPdmUpdateContextIntf()->GetUpdInfoAttrVal("MoveRelsToCurrent", &bFound);
    // Two tests instead of one assignment: an empty or different value leaves the caller's choice
    // as it was.
    if (usValue == "true") *pbMoveRelsToCurrentAtUpdate = TRUE;
    if (usValue == "false") *pbMoveRelsToCurrentAtUpdate = FALSE;
    CATError::CATCleanLastError();
  }
  // Nothing is written or prompted when the flag is already TRUE.
  if (m_bStructureChanged && !*pbMoveRelsToCurrentAtUpdate) {
    *pbMoveRelsToCurrentAtUpdate = TRUE;
    if (!!GetPdmUpdateContextIntf())
      KDN_CHECK_HR_TRACE(GetPdmUpdateContextIntf()->SetUpdInfoAttr("MoveRelsToCurrent", "true"), "GetPdmUpdateContextIntf()->SetUpdInfoAttr");
    (void)KDNPromptUtil::PromptMessage("StructureChangesUpdateRelsToCurrent", KDN_PROMPT_STYLE_INFORMATION, "", "", "");
  }
  return S_OK;
}

// Reaction to a click on an option. iData points to the option's name, so that string has to live
// as long as the callback is registered. The title is updated first, then the choice goes to the
// update manager.
void KDNUpdateParamsDialog::CheckButtonModified(CATCommand* pCmd, CATNotification* pNotif,
                                                CATCommandClientData iData) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::CheckButtonModified");
  CATTry {
    KDN_CHECK_ASSERT_THROW(pCmd != NULL && pNotif != NULL && iData != NULL);
    const CATUnicodeString usOption = *static_cast<const CATUnicodeString*>(iData);
    // A server-defined check button: only its title follows its state.
    if (usOption == "Custom") {
      // This button has no entry in OptionButton, so the sender itself is used and its widget name
      // stands for the option name.
      CATDlgCheckButton* pCustomButton = dynamic_cast<CATDlgCheckButton*>(pCmd);
      KDN_CHECK_ASSERT_THROW(pCustomButton != NULL);
      // Needs no update manager, as this path returns before the manager is checked.
      KDN_CHECK_HR_THROW(UpdateCheckButtonTitle(pCustomButton->GetName().CastToCharPtr(), pCustomButton),
                         "UpdateCheckButtonTitle");
      return;
    }
    CATDlgCheckButton* pCheckButton = OptionButton(usOption);
    KDN_CHECK_ASSERT_THROW(pCheckButton != NULL);
    bool bChecked = UpdParamsIsChecked(pCheckButton);
    if (usOption == "MoveRelsToCurrent" && !bChecked && m_bStructureChanged) {
      // After a structure change the relations must move to the current
      // versions.
      pCheckButton->SetState(CATDlgCheck, 0);
      // The state was read before SetState, so the copy has to follow; otherwise the title would
      // say Yes and the code below would still work with false.
      bChecked = true;
      (void)KDNPromptUtil::PromptMessage("StructureChangesUpdateRelsToCurrent", KDN_PROMPT_STYLE_INFORMATION, "", "", "");
    }
    KDN_CHECK_HR_THROW(UpdateCheckButtonTitle(usOption, pCheckButton), "UpdateCheckButtonTitle");
    KDN_CHECK_VAR_THROW(m_spIUpdatePdmMgr);
    const CATBoolean b = bChecked ? TRUE : FALSE;
    if (usOption == "Versioning") {
      // Versioning reaches three places: the manager, the global parameter, and the
      // synchronise-part manager, which is set up again.
      KDN_CHECK_HR_THROW(m_spIUpdatePdmMgr->CreateNewVersionAtUpdate(b), "m_spIUpdatePdmMgr->CreateNewVersionAtUpdate");
      KDN_CHECK_HR_THROW(KDNGlobVarsUtil::SetUpdateParameter("Versioning", UpdParamsTrueFalse(bChecked),
                                                             "KDNUpdateParamsDialog"),
                         "KDNGlobVarsUtil::SetUpdateParameter");
      // Last of the three, when the manager and the global parameter both hold the new choice.
      KDN_CHECK_HR_THROW(m_spIUpdatePdmMgr->ReInitializeSynchronizePartManager(),
                         "m_spIUpdatePdmMgr->ReInitializeSynchronizePartManager");
    } else if (usOption == "CreateParts") {
      KDN_CHECK_HR_THROW(m_spIUpdatePdmMgr->CreatePartAtUpdate(b), "m_spIUpdatePdmMgr->CreatePartAtUpdate");
    } else if (usOption == "ReconnectAtUpdate") {
      KDN_CHECK_HR_THROW(m_spIUpdatePdmMgr->ReconnectAtUpdate(b), "m_spIUpdatePdmMgr->ReconnectAtUpdate");
    } else if (usOption == "UnlockAfterUpdate") {
      // MoveRelsToCurrent has no branch in this chain: UpdateCheckButtonTitle has already put it
      // into the update context, and RunUpdate sets its global parameter.
      KDN_CHECK_HR_THROW(m_spIUpdatePdmMgr->UnlockAfterUpdate(b), "m_spIUpdatePdmMgr->UnlockAfterUpdate");
    }
  }
  // The error ends here with a prompt instead of leaving through the dialog's callback.
  CATCatch(CATError, pError) { KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__); }
  CATEndTry;
}

// Closes the dialog in three steps: the process check if it is set, the failed files, the request
// for destruction. An error in the first is prompted and does not keep the others from running.
void KDNUpdateParamsDialog::Cancel(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::Cancel");
  CATTry {
    CATUnicodeString usProcessCheck;
    if (KDNSchemaUtil::SettingExists("PdmUpdateProcessCheck", &usProcessCheck) && usProcessCheck == "true") {
      // Demanded only under the setting, so that without it a dialog that never got a manager can
      // still be closed.
      KDN_CHECK_VAR_THROW(m_spIUpdatePdmMgr);
      KDNIPdmUpdCtx_var spIPdmUpdCtxOnDestructingContext = m_spIUpdatePdmMgr->GetDestructingContext();
      KDN_CHECK_VAR_THROW(spIPdmUpdCtxOnDestructingContext);
      CATUnicodeString usWritten;
      (void)spIPdmUpdCtxOnDestructingContext->GetAttr("UpdatePdmMgr Execute WrittenToDlg", &usWritten);
      KDN_TRACE("'UpdatePdmMgr Execute WrittenToDlg':'", usWritten, "'");
      // Leaves a mark on the destructing context that the user went through Cancel.
      KDN_CHECK_HR_THROW(spIPdmUpdCtxOnDestructingContext->SetAttr("UpdateParamsDialog Cancel", "called"),
                         "spIPdmUpdCtxOnDestructingContext->SetAttr");
    }
  }
  CATCatch(CATError, pError) { KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__); }
  CATEndTry;
  CATError::CATCleanLastError();

  // What failed to upload is modified again.
  for (int i = 1; i <= m_FilesUploadFailed.Size(); i++) {
    // UpdateDialog collected these names. A file that is no longer in the session is passed over.
    CATDocument* pDocument = nullptr;
    if (SUCCEEDED(CATDocumentServices::GetDocumentInSession(m_FilesUploadFailed[i], pDocument)) && pDocument)
      KDNDocUtil::SetDirty(TRUE, pDocument);
  }
  CATError::CATCleanLastError();
  // Delayed, because this method still runs as a callback of the dialog that is to go.
  RequestDelayedDestruction();
}

// Runs one update from start to result: old results reset, options locked, RunUpdate, the final
// check if nothing is still going on, then UpdateDialog. The retry comes through here too.
void KDNUpdateParamsDialog::OkPressed(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::OkPressed");
  // A retry answers the failures of the last run: what the information list
  // holds of that run must not make the retry a failure too.
  if (m_bRetryUpdate)
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::EmptyInfoListDialog(), "KDNUserInterfaceUtil::EmptyInfoListDialog");
  // SetResultIcon does not go below the most severe state so far. Without this reset a successful
  // retry would still show the error of the run before.
  m_MostSevereResultState = RESULT_NOT_SET;
  // Otherwise Cancel would mark files as modified that failed in an earlier run only.
  m_FilesUploadFailed.RemoveAll();
  // From here on the choices are fixed for the run; nothing in this method unlocks them again.
  for (CATDlgCheckButton* pButton : {m_pVersioningCheckButton, m_pMoveRelsToCurrentCheckButton,
                                     m_pCreatePartsCheckButton, m_pReconnectAtUpdateCheckButton,
                                     m_pUnlockAfterUpdateCheckButton})
    if (pButton) pButton->SetSensitivity(CATDlgDisable);

  bool bRunEnded = false;
  // False means that RunUpdate stopped before updating anything.
  CATTry { bRunEnded = RunUpdate(); }
  CATCatch(CATError, pError) {
    KDN_TRACE("caught exception:", pError ? pError->GetNLSMessage() : CATUnicodeString());
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    // A run broken off by an error may have updated something already, so the final check and the
    // result still follow.
    bRunEnded = true;
  }
  CATEndTry;
  CATError::CATCleanLastError();
  // A refused or cancelled run has shown its own message where there is one; a check or a result
  // would speak of an update that did not take place.
  if (!bRunEnded) return;

  // The check that ends the run: now for a run that ended here; an
  // asynchronous upload and a synchronisation that waits for the user run
  // it at their own end.
  if (!m_spIUpdatePdmMgr) {
    KDN_TRACE("m_spIUpdatePdmMgr is NULL, ", "no post update check and dialog update !");
    return;
  }
  // An asynchronous upload is still under way when DoUpdate comes back.
  bool bRunGoesOn = m_spIUpdatePdmMgr->AsyncPdmRequestUpload() != 0;
  KDNISynchronizePartManager_var spISynchronizePartManager;
  // Asked only without an asynchronous upload. If there is no synchronise-part manager, nothing is
  // waiting and the run counts as finished.
  if (!bRunGoesOn && SUCCEEDED(m_spIUpdatePdmMgr->GetSynchronizePartManagerPtr(&spISynchronizePartManager)) &&
      !!spISynchronizePartManager) {
    CATBoolean bWaiting = FALSE;
    // The flag counts only if the question itself succeeded.
    bRunGoesOn = SUCCEEDED(spISynchronizePartManager->IsWaitingForUser(&bWaiting)) && bWaiting;
  }
  CATError::CATCleanLastError();
  if (!bRunGoesOn) {
    KDN_TRACE("calling m_spIUpdatePdmMgr->DoPostUpdateCheck");
    // Comes before UpdateDialog, which reads the output and the information list as they stand at
    // that moment. A failing check is traced and the dialog is updated all the same.
    KDN_CHECK_HR_TRACE(m_spIUpdatePdmMgr->DoPostUpdateCheck(), "m_spIUpdatePdmMgr->DoPostUpdateCheck");
    CATError::CATCleanLastError();
  }
  // Also done for a run that goes on. The first TRUE drops the typed messages, the second writes
  // the text anew and takes in the information list.
  KDN_CHECK_HR_TRACE(UpdateDialog(nullptr, nullptr, nullptr, TRUE, TRUE), "UpdateDialog");
  CATError::CATCleanLastError();
}

// True once DoUpdate has succeeded, false if the run is stopped before it, a throw for a hard
// failure. OkPressed depends on this difference.
bool KDNUpdateParamsDialog::RunUpdate() {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::RunUpdate");
  // Keeps a second click from starting another run; UpdateDialog enables the button again after
  // failed uploads.
  DisableUpdateButton();
  KDN_CHECK_VAR_THROW(GetPdmUpdateContextIntf());
  KDN_CHECK_VAR_THROW(m_spIUpdatePdmMgr);
  bool bVersioning = UpdParamsIsChecked(m_pVersioningCheckButton);
  const bool bMoveRels = UpdParamsIsChecked(m_pMoveRelsToCurrentCheckButton);
  const bool bCreateParts = UpdParamsIsChecked(m_pCreatePartsCheckButton);
  const bool bReconnect = UpdParamsIsChecked(m_pReconnectAtUpdateCheckButton);
  if (m_bRetryUpdate) {
    // A retry never creates new versions.
    bVersioning = false;
    // Used up by this run. UpdateDialog sets it again if uploads fail once more.
    m_bRetryUpdate = FALSE;
  }
  // The context holds these nodes from here on; the destructor takes them back with an empty list.
  KDN_CHECK_HR_THROW(GetPdmUpdateContextIntf()->SetNodesInUpdateParamsMultiJobListForCheckIn(m_NodesInJobMultiList),
                     "GetPdmUpdateContextIntf()->SetNodesInUpdateParamsMultiJobListForCheckIn");

  // Uses bVersioning after the retry rule, so a retry does not stop here even if the check button
  // is on.
  if (m_spIUpdatePdmMgr->GetOnlyReadOnlyDesignTablesModified() && bVersioning) {
    if (CATError* pMessage = KDNMessageUtil::CouldNotUploadModifiedDesignTables()) {
      KDNCmd::PromptCaughtError(pMessage, __FILE__, __LINE__);
      // The message was built for this prompt, and its reference is given back here.
      pMessage->Release();
    }
    return false;
  }
  CATBoolean bAbort = FALSE;
  KDN_CHECK_HR_THROW(m_spIUpdatePdmMgr->CheckAuthoringToolVersionOfFiles(bVersioning ? TRUE : FALSE, &bAbort),
                     "m_spIUpdatePdmMgr->CheckAuthoringToolVersionOfFiles");
  // OkPressed does not call UpdateDialog after false, so the output line and the warning icon have
  // to be set on the spot.
  if (bAbort) {
    KDN_TRACE("User aborted due to files created in newer release version of CATIA");
    KDN_CHECK_HR_THROW(AddOutputLine(CATMsgCatalog::BuildMessage("KDNUserMessages", "KDNMessageUtil.UpdatePdmCancelled_1035",
                                                                 nullptr, 0, "")),
                       "AddOutputLine");
    SetResultIcon(RESULT_WARNING, FALSE, FALSE);
    return false;
  }

  const char* const kContext = "KDNUpdateParamsDialog::ListColumnActivated";
  // "Reconnect" and "ReconnectForDialog" get the same value; the destructor removes the second
  // one. UnlockAfterUpdate is not in the table, as CheckButtonModified gives it to the manager
  // directly.
  const struct {
    const char* pName;
    bool bValue;
  } Parameters[] = {{"Versioning", bVersioning},
                    {"MoveRelsToCurrent", bMoveRels},
                    {"CreateParts", bCreateParts},
                    {"Reconnect", bReconnect},
                    {"ReconnectForDialog", bReconnect}};
  // All parameters are written before DoUpdate, and one that cannot be written ends the run by a
  // throw.
  for (const auto& Parameter : Parameters)
    KDN_CHECK_HR_THROW(KDNGlobVarsUtil::SetUpdateParameter(Parameter.pName, UpdParamsTrueFalse(Parameter.bValue), kContext),
                       "KDNGlobVarsUtil::SetUpdateParameter");

  // The choices of the server-defined widgets go to the server's
  // post-processing; its check may refuse them before anything is updated.
  if (m_pCustomWidgetFrame && !m_PostProcUpdateInfoMethodResponse.IsNull()) {
    CATListValCATUnicodeString Values;
    CATUnicodeString usJoined;
    if (FAILED(GetPostProcUpdateValues(m_pCustomWidgetFrame, m_PostProcUpdateInfoMethodResponse, &Values))) {
      // The joined text stays empty in this case, and the attribute below is still written, so no
      // value of an earlier run remains in it.
      KDN_TRACE("GetPostProcUpdateValues failed");
    } else {
      // The bar stands between the values and not before the first: "a", "b", "c" become "a|b|c".
      for (int i = 1; i <= Values.Size(); i++) usJoined += (i > 1 ? "|" : "") + Values[i];
    }
    CATError::CATCleanLastError();
    KDN_CHECK_HR_TRACE(GetPdmUpdateContextIntf()->SetUpdInfoAttr("PostProcUpdateInfoFromUpdDlg", usJoined),
                       "SetUpdInfoAttr");
    CATError::CATCleanLastError();
    // The server's check is optional: without this session attribute the run goes straight on.
    if (KDNPdmSessionUtil::PdmSessionStringAttrExists("CustomMethod_CheckPostProcUpdate")) {
      // Starts as TRUE, so a check that fails without giving an answer does not stop the run.
      CATBoolean bCheckIsSuccessful = TRUE;
      KDN_CHECK_HR_TRACE(CheckPostProcUpdate(usJoined, &bCheckIsSuccessful), "CheckPostProcUpdate");
      CATError::CATCleanLastError();
      // The last exit before anything is updated.
      if (!bCheckIsSuccessful) return false;
    }
  }

  // Everything the update depends on has to be set by now: nodes, parameters and the server's
  // values.
  KDN_CHECK_HR_THROW(m_spIUpdatePdmMgr->DoUpdate(), "m_spIUpdatePdmMgr->DoUpdate");
  if (m_spIUpdatePdmMgr->AsyncPdmRequestUpload()) {
    // With uploads alone the rest happens in the background and the dialog is hidden; after
    // synchronise operations it stays for the user to read.
    if (!m_spIUpdatePdmMgr->PerformedSynchronizeOperations()) {
      KDN_TRACE("only file uploads done");
      SetVisibility(CATDlgHide);
    } else {
      KDN_TRACE("synchronize operations and file uploads done");
    }
  }
  return true;
}

// Puts the line both into m_Output and into the editor. The stored copy is needed because
// WriteOutputText replaces the whole editor text from m_Output.
HRESULT KDNUpdateParamsDialog::AddOutputLine(const CATUnicodeString& usLine) {
  KDN_CHECK_ASSERT(m_pUpdateTextDlgEditor != NULL);
  // Type -1 marks a plain line, which UpdateDialog keeps when it drops the typed messages.
  m_Output.push_back({usLine, -1});
  m_pUpdateTextDlgEditor->SetLine(usLine, -1);
  return S_OK;
}

HRESULT KDNUpdateParamsDialog::AddOutputLines(const CATListValCATUnicodeString& Lines) {
  // Stops at the first line that fails; the lines before it stay in the output.
  for (int i = 1; i <= Lines.Size(); i++) KDN_CHECK_HR(AddOutputLine(Lines[i]), "AddOutputLine");
  return S_OK;
}

// Adds the server's messages to the output and sets the result from the most severe one. A message
// that cannot be read ends the method early: those before it stay in the output, but no result is
// set for them.
HRESULT KDNUpdateParamsDialog::AddMessages(const CATListValKDNPdmMessage& Messages, CATBoolean* pbHasWarnings,
                                           CATBoolean* pbHasErrors) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::AddMessages");
  // Reset before anything can fail, so an early return does not leave old values with the caller.
  if (pbHasWarnings) *pbHasWarnings = FALSE;
  if (pbHasErrors) *pbHasErrors = FALSE;
  bool bWarnings = false, bErrors = false;
  for (int i = 1; i <= Messages.Size(); i++) {
    // Starts as invalid, so a message that does not fill in its type is caught by the check below.
    KDNPdmMessageType Type = KDN_PDM_MESSAGE_TYPE_INVALID;
    CATUnicodeString usText;
    KDN_CHECK_HR(Messages[i].GetMessageW(&usText, &Type), "PdmMessage.GetMessage");
    KDN_CHECK_ASSERT(Type != KDN_PDM_MESSAGE_TYPE_INVALID);
    // The server's texts come XML-encoded: decoded once for the user.
    KDN_CHECK_HR_TRACE(KDNStringUtil::ConvertXmlStringToDisplayString(&usText),
                       "KDNStringUtil::ConvertXmlStringToDisplayString");
    // The type is kept with the text so that ScanMessages can judge it later. Unlike
    // AddOutputLine, this works without an editor too.
    m_Output.push_back({usText, static_cast<int>(Type)});
    if (m_pUpdateTextDlgEditor) m_pUpdateTextDlgEditor->SetLine(usText, -1);
    if (Type == KDN_PDM_MESSAGE_TYPE_WARNING) bWarnings = true;
    else if (Type == KDN_PDM_MESSAGE_TYPE_ERROR) bErrors = true;
    else if (Type != KDN_PDM_MESSAGE_TYPE_INFORMATION) KDN_TRACE("invalid message type ", static_cast<int>(Type));
  }
  // An error outranks warnings: with one of each, *pbHasErrors is TRUE and *pbHasWarnings stays
  // FALSE. ScanMessages reports both.
  if (bErrors) {
    SetResultIcon(RESULT_ERROR, FALSE, FALSE);
    if (pbHasErrors) *pbHasErrors = TRUE;
  } else if (bWarnings) {
    SetResultIcon(RESULT_WARNING, FALSE, FALSE);
    if (pbHasWarnings) *pbHasWarnings = TRUE;
  } else {
    // An empty list ends here as well and counts as success.
    SetResultIcon(RESULT_SUCCESS, FALSE, FALSE);
  }
  return S_OK;
}

// Brings output, result icon and Update button in line with the run. The findings come from
// m_Output and, with bUpdateOutput, also from the information list. Each of the three outputs may
// be null.
HRESULT KDNUpdateParamsDialog::UpdateDialog(CATBoolean* pbHasWarnings, CATBoolean* pbHasErrors,
                                            CATBoolean* pbHasFileUploadErrors, unsigned char bEmptyPdmMessages,
                                            unsigned char bUpdateOutput) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::UpdateDialog");
  KDN_TRACE("update output ", bUpdateOutput);
  if (bEmptyPdmMessages) {
    std::vector<OutputEntry> Lines;
    // Plain lines carry -1 and stay; entries with a message type go.
    for (const OutputEntry& Entry : m_Output)
      if (Entry.iType < 0) Lines.push_back(Entry);
    m_Output.swap(Lines);
  }
  // After the drop above, so that the editor shows what is left.
  if (bUpdateOutput) WriteOutputText();
  CATBoolean bHasWarnings = FALSE, bHasErrors = FALSE;
  // If the typed messages were just dropped, nothing is found here; their result still stands
  // through the state that SetResultIcon keeps.
  ScanMessages(&bHasWarnings, &bHasErrors);
  // What the run reported through the information list counts as well: a
  // failed upload or an error there is no success.
  bool bHasFileUploadErrors = false;
  if (bUpdateOutput) {
    KDNInfoListDialog* pInfoListDialog = nullptr;
    KDNIGlobal_var spIGlobal;
    if (SUCCEEDED(KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal)) && !!spIGlobal &&
        SUCCEEDED(spIGlobal->GetInfoListDialogPtr(&pInfoListDialog, FALSE)) && pInfoListDialog) {
      if (pInfoListDialog->GetNumUploadFailed() >= 1) {
        bHasFileUploadErrors = true;
        // Kept in the member because Cancel marks these files as modified.
        KDN_CHECK_HR_TRACE(pInfoListDialog->GetFilesUploadFailed(&m_FilesUploadFailed),
                           "pInfoListDialog->GetFilesUploadFailed");
      }
      bool bListWarnings = false, bListErrors = false;
      (void)pInfoListDialog->GetMessages(nullptr, nullptr, nullptr, nullptr, &bListWarnings, &bListErrors, false);
      if (bListWarnings) bHasWarnings = TRUE;
      // One failed upload is enough for an error, even if the list itself holds no error message.
      if (bListErrors || bHasFileUploadErrors) bHasErrors = TRUE;
    }
    CATError::CATCleanLastError();
  }
  // Not forced, so it can raise the result but not lower it: if AddMessages has set RESULT_ERROR,
  // a RESULT_SUCCESS from here is ignored.
  SetResultIcon(bHasErrors ? RESULT_ERROR : bHasWarnings ? RESULT_WARNING : RESULT_SUCCESS, FALSE, FALSE);
  if (bHasErrors && m_pUpdatePushButton) {
    CATUnicodeString usDisableRetry;
    const bool bRetryDisabled = KDNSchemaUtil::SettingExists("DisableFileUploadRetry", &usDisableRetry) &&
                                usDisableRetry.Compare("true") != 0;
    if (!bRetryDisabled) {
      // The last argument is the text used when the catalogue has no entry for the key.
      m_pUpdatePushButton->SetTitle(CATMsgCatalog::BuildMessage(
          "KDNUpdateParamsDialog", "KDNDialogFooterFrame.KDNDialogButtonFrame.UpdateButton.RetryTitle", nullptr, 0,
          "Retry"));
      // Files that could not be uploaded may be sent again.
      if (bHasFileUploadErrors) {
        // Tells the next OkPressed to empty the information list first, and RunUpdate to leave
        // versioning off.
        m_bRetryUpdate = TRUE;
        // RunUpdate disabled the button; without this line the retry could not be started.
        m_pUpdatePushButton->SetSensitivity(CATDlgEnable);
      }
    }
  }
  if (pbHasWarnings) *pbHasWarnings = bHasWarnings;
  if (pbHasErrors) *pbHasErrors = bHasErrors;
  if (pbHasFileUploadErrors) *pbHasFileUploadErrors = bHasFileUploadErrors ? TRUE : FALSE;
  return S_OK;
}

HRESULT KDNUpdateParamsDialog::GetNodesInJobMultiList(CATListValKDNPsnNodeForUpdate* pNodes) const {
  KDN_CHECK_ASSERT(pNodes != NULL);
  // Adds to the caller's list without emptying it first.
  pNodes->Append(m_NodesInJobMultiList);
  return S_OK;
}

// Keeps the most severe result of a run and shows it by icon and text. The RESULT_ values serve
// both as a ranking and as indexes into the tables below, so their order has to fit both.
void KDNUpdateParamsDialog::SetResultIcon(int iResultState, CATBoolean bForceSetResult,
                                          CATBoolean bSetFromDestructingContext) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::SetResultIcon");
  // With a warning held, a success is ignored, while a second warning or an error passes.
  // bForceSetResult skips the test and can also lower the state.
  if (!bForceSetResult && iResultState < m_MostSevereResultState) return;
  m_MostSevereResultState = iResultState;
  m_bResultSetFromDestructingContext = bSetFromDestructingContext;
  static const char* const kIcons[] = {"", "I_KdnResultSuccess", "I_KdnResultWarning", "I_KdnResultError"};
  // Guards the table accesses below: a value out of range gets an empty icon name, and no icon or
  // text is shown.
  const bool bKnown = iResultState >= RESULT_NOT_SET && iResultState <= RESULT_ERROR;
  m_usResultIconName = bKnown ? kIcons[iResultState] : "";
  KDN_TRACE("result state ", iResultState);
  // Stands for the whole status area: the other icons and the message are used without a test of
  // their own, so they have to be built together with this one.
  if (m_pStatusIcon) {
    // The order follows the result values. RESULT_WARNING picks m_pStatusIconWarning and hides the
    // other three; m_pStatusIcon itself belongs to RESULT_NOT_SET.
    CATDlgLabel* const Icons[] = {m_pStatusIcon, m_pStatusIconSuccess, m_pStatusIconWarning, m_pStatusIconFailed};
    for (int i = 0; i < 4; i++) Icons[i]->SetVisibility(bKnown && i == iResultState ? CATDlgShow : CATDlgHide);
    static const char* const kTexts[] = {"", "KDNUI.ActionResult_Success", "KDNUI.ActionResult_SuccessWithWarnings",
                                         "KDNUI.ActionResult_Failure"};
    // RESULT_NOT_SET has an icon but no text, so the message is hidden for it.
    if (bKnown && iResultState > RESULT_NOT_SET) {
      m_pStatusMessage->SetTitle(CATMsgCatalog::BuildMessage("KDNUI", kTexts[iResultState], nullptr, 0, ""));
      m_pStatusMessage->SetVisibility(CATDlgShow);
    } else {
      m_pStatusMessage->SetVisibility(CATDlgHide);
    }
  }
  // A dialog meant to appear only if needed comes up for a warning or an error, but not while a
  // script is running, where nobody may be there to close it.
  if (iResultState >= RESULT_WARNING && m_bShowDialogOnlyIfNeeded && !KDNUserInterfaceUtil::GetScriptIsRunning() &&
      m_pJobMultiList)
    SetVisibility(CATDlgShow);
}

// Sets the flags to TRUE and never to FALSE, so the caller has to start them as FALSE; neither
// pointer may be null.
void KDNUpdateParamsDialog::ScanMessages(CATBoolean* pbHasWarnings, CATBoolean* pbHasErrors) const {
  for (const OutputEntry& Entry : m_Output) {
    if (Entry.iType == KDN_PDM_MESSAGE_TYPE_WARNING) *pbHasWarnings = TRUE;
    if (Entry.iType == KDN_PDM_MESSAGE_TYPE_ERROR) *pbHasErrors = TRUE;
  }
}

// Builds the whole text from m_Output and replaces what the editor showed, so a line put into the
// editor alone would be lost here.
void KDNUpdateParamsDialog::WriteOutputText() {
  if (!m_pUpdateTextDlgEditor) return;
  CATUnicodeString usText;
  for (const OutputEntry& Entry : m_Output) {
    // The line break goes in front of an entry once there is text: "A" and "B" give "A", a break
    // and "B", with none at the end.
    if (usText.GetLengthInChar() > 0) usText += "\n";
    usText += Entry.usText;
  }
  m_pUpdateTextDlgEditor->SetText(usText);
}

CATUnicodeString KDNUpdateParamsDialog::GetOutputText() const {
  // Reads the editor and not m_Output, so entries stored while there was no editor do not appear;
  // without an editor the text is empty.
  return m_pUpdateTextDlgEditor ? m_pUpdateTextDlgEditor->GetText() : CATUnicodeString();
}
