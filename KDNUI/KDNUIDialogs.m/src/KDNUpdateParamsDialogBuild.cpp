// The dialog of the parameters of an update: its build, the option check
// buttons and the job list.

#include "KDNUpdateParamsDialog.h"

#include <new>

#include "KDNAlignCadAndBomDialog.h"

#include "CATDlgCheckButton.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "CATDlgEditor.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgMultiList.h"
#include "CATDlgPushButton.h"
#include "CATErrorMacros.h"
#include "CATMsgCatalog.h"
#include "CATRscCatalog.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNFileUtil.h"
#include "KDNLoadManager.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNInfoListDialog.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPreProcessCadStructureCmd.h"
#include "KDNPsnNodeForUpdateInfo.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNSimpleListAttr.h"
#include "KDNUserInterfaceUtil.h"

#include <cstdio>
#include <string>
#include <unordered_set>

namespace {

// The option names, the client data of the option callbacks (they live as
// long as the process).
const CATUnicodeString& UpdParamsOptionName(int i) {
  static const CATUnicodeString kNames[] = {"Versioning", "MoveRelsToCurrent", "ReconnectAtUpdate",
                                            "UnlockAfterUpdate", "CreateParts"};
  return kNames[i];
}

CATUnicodeString UpdParamsText(const char* iKey) {
  return CATMsgCatalog::BuildMessage("KDNUpdateParamsDialog", iKey, nullptr, 0, "");
}

// The label of an option (the index of UpdParamsOptionName).
CATUnicodeString UpdParamsOptionTitle(int i) {
  static const char* const kKeys[] = {"KDNUI.KDNUpdateParamsDialog.Versioning",
                                      "KDNUI.KDNUpdateParamsDialog.MoveRelsToCurrent",
                                      "KDNUI.KDNUpdateParamsDialog.ReconnectAtUpdate",
                                      "KDNUI.KDNUpdateParamsDialog.UnlockAfterUpdate",
                                      "KDNUI.KDNUpdateParamsDialog.CreateParts"};
  return CATMsgCatalog::BuildMessage("KDNUI", kKeys[i], nullptr, 0, "");
}

const int kJobColumns = 12;

}  // namespace

HRESULT KDNUpdateParamsDialog::Build(const CATUnicodeString& usTitle, const CATUnicodeString& usAutonameText,
                                     const CATListPtrKDNSimpleListAttr& WorkspaceInfo,
                                     const KDNIUpdatePdmMgr_var& spIUpdatePdmMgr) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::Build");
  // Until its end a build counts as failed.
  m_BuildOutcome = BUILD_FAILED;
  KDN_CHECK_ASSERT(m_pJobMultiList == NULL);
  // The workspace information is the manager's for the time of the build
  // only (it frees the entries afterwards): traced, not kept.
  for (int i = 1; i <= WorkspaceInfo.Size(); i++) {
    CATUnicodeString usName;
    if (WorkspaceInfo[i]) KDNErrorUtil::ForgetError(WorkspaceInfo[i]->GetName(&usName));
    KDN_TRACE("workspace information ", i, ": '", usName, "'");
  }
  SetTitle(usTitle);
  m_usAutonameText = usAutonameText;
  m_spIUpdatePdmMgr = spIUpdatePdmMgr;
  KDN_CHECK_VAR(m_spIUpdatePdmMgr);

  // The versioning default: the schema's, off with flexible item
  // information, forced on for writable nodes another user created.
  CATBoolean bVersioning = KDNSchemaUtil::CreateNewVersionAtUpdate() ? TRUE : FALSE;
  if (bVersioning && KDNPdmSessionUtil::FlexibleItemInfoIsSwitchedOn()) bVersioning = FALSE;
  if (m_spIUpdatePdmMgr->ContainsWritableNodesCreatedByOtherUser()) {
    bVersioning = TRUE;
    m_bForceNewVersion = TRUE;
    CATUnicodeString usPrevent;
    if (KDNSchemaUtil::SettingExists("PreventOverwritingFilesForceNewVersion", &usPrevent) && usPrevent == "false")
      m_bForceNewVersion = FALSE;
  }
  KDN_CHECK_HR(m_spIUpdatePdmMgr->CreateNewVersionAtUpdate(bVersioning), "m_spIUpdatePdmMgr->CreateNewVersionAtUpdate");
  KDN_CHECK_HR(KDNGlobVarsUtil::SetUpdateParameter("Versioning", bVersioning ? "true" : "false", "KDNUpdateParamsDialog"),
               "KDNGlobVarsUtil::SetUpdateParameter");

  CreateWidgets();
  m_pVersioningCheckButton = nullptr;
  KDN_CHECK_HR(CreateOptionButtons(bVersioning), "CreateOptionButtons");

  // The row of widgets the schema defines, with the choices and initial
  // values the server gives them; neither stops the build.
  if (!KDNPdmSessionUtil::PostProcUpdateInfoMethod().IsNull() &&
      FAILED(GetPostProcUpdateInfoFromServer(&m_PostProcUpdateInfoMethodResponse)))
    KDN_TRACE("KDNUpdateParamsDialog::Build -> GetPostProcUpdateInfoFromServer not successful !");
  CATError::CATCleanLastError();
  KDNSchemaForm* pCustomRowForm = nullptr;
  if (SUCCEEDED(KDNSchemaUtil::GetFormPtr("UpdDlgCustomFrame", &pCustomRowForm)) && pCustomRowForm)
    KDN_CHECK_HR_TRACE(CreateCustomWidgetFrame(pCustomRowForm, 1, m_pFooterFrame, &m_pCustomWidgetFrame),
                       "CreateCustomWidgetFrame");
  CATError::CATCleanLastError();

  // Below it the result, the autoname rule and the buttons.
  CreateFooterWidgets();
  if (m_spIUpdatePdmMgr->ImmediatelyStartUpdate()) DisableUpdateButton();

  // The server checks the structure first when the session asks for it; its
  // "false" refuses the update (also one that would start at once).
  if (KDNPdmSessionUtil::PreProcessCadStructureBeforeUpdate()) {
    KDNPreProcessCadStructureCmd* pPreProcessCmd = new KDNPreProcessCadStructureCmd(FALSE);
    KDN_CHECK_HR_TRACE(pPreProcessCmd->Execute(), "pPreProcessCmd->Execute");
    CATError::CATCleanLastError();
    const CATUnicodeString usVerdict = pPreProcessCmd->GetResultString();
    pPreProcessCmd->RequestDelayedDestruction();
    KDN_TRACE("pre-processing verdict '", usVerdict, "'");
    if (usVerdict == "false") {
      m_bUpdateBlocked = TRUE;
      DisableUpdateButton();
      KDN_CHECK_HR(KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::StructureNotValid(), TRUE),
                   "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    }
  }

  // The job list. Any failure ends the build, also one that is no
  // structure error: a job list that is not whole would give the run's
  // results and its unlocking to part of its files only.
  const HRESULT hrFill = FillSyncDialog(m_spIUpdatePdmMgr);
  if (FAILED(hrFill)) {
    // A structure the update must not take lets the run go.
    if (CATError* pError = CATError::CATGetLastError(hrFill)) {
      const CATErrorId Id = pError->GetId();
      if (Id == 1023 || Id == 1035 || Id == 1049 || Id == 1204 || Id == 1254 || Id == 1288)
        m_spIUpdatePdmMgr = NULL_var;
      pError->Release();
    }
    KDN_CHECK_HR(hrFill, "FillSyncDialog");
  }

  // The callbacks.
  CATDlgCheckButton* const Buttons[] = {m_pCreatePartsCheckButton, m_pVersioningCheckButton,
                                        m_pMoveRelsToCurrentCheckButton, m_pReconnectAtUpdateCheckButton,
                                        m_pUnlockAfterUpdateCheckButton};
  const int OptionIndexes[] = {4, 0, 1, 2, 3};
  for (int i = 0; i < 5; i++) {
    if (!Buttons[i]) continue;
    AddCallbackId(AddAnalyseNotificationCB(
        Buttons[i], Buttons[i]->GetChkBModifyNotification(), (CATCommandMethod)&KDNUpdateParamsDialog::CheckButtonModified,
        const_cast<CATUnicodeString*>(&UpdParamsOptionName(OptionIndexes[i]))));
  }
  AddCallbackId(AddAnalyseNotificationCB(m_pJobMultiList, m_pJobMultiList->GetListColumnActivateNotification(),
                                         (CATCommandMethod)&KDNUpdateParamsDialog::ResetResultColumnWidth, nullptr));
  AddCallbackId(AddAnalyseNotificationCB(m_pUpdatePushButton, m_pUpdatePushButton->GetPushBActivateNotification(),
                                         (CATCommandMethod)&KDNUpdateParamsDialog::OkPressed, nullptr));
  AddCallbackId(AddAnalyseNotificationCB(this, GetDiaCANCELNotification(),
                                         (CATCommandMethod)&KDNUpdateParamsDialog::Cancel, nullptr));
  AddCallbackId(AddAnalyseNotificationCB(m_pClosePushButton, m_pClosePushButton->GetPushBActivateNotification(),
                                         (CATCommandMethod)&KDNUpdateParamsDialog::Cancel, nullptr));
  AddCallbackId(AddAnalyseNotificationCB(this, GetWindCloseNotification(),
                                         (CATCommandMethod)&KDNUpdateParamsDialog::Cancel, nullptr));

  AddCallbackId(AddAnalyseNotificationCB(m_pJobMultiList, m_pJobMultiList->GetListSelectNotification(),
                                         (CATCommandMethod)&KDNUpdateParamsDialog::GetListItemTraceStartLineIndex,
                                         nullptr));

  m_BuildOutcome = m_bUpdateBlocked ? BUILD_REFUSED : BUILD_READY;
  // A session that synchronises the structure to the BOM at the update
  // first lets the user align the CAD structure and the BOM; that dialog
  // shows this one again when it is done.
  bool bAlignDialogShown = false;
  if (m_BuildOutcome == BUILD_READY && KDNPdmSessionUtil::SyncToBomOnUpdateMethod().GetLengthInChar() > 0) {
    const CATDlgStyle AlignStyle = KDNSchemaUtil::InteractiveSyncToBomEnableDiscardSync() ? 0x8000000 : 0x2000000;
    KDNAlignCadAndBomDialog* pAlignDialog = new (std::nothrow) KDNAlignCadAndBomDialog(this, AlignStyle);
    KDN_CHECK_ASSERT(pAlignDialog != NULL);
    m_pKDNAlignCadAndBomDialog = pAlignDialog;
    CATBoolean bShowAlignDialog = FALSE;
    KDN_CHECK_HR(pAlignDialog->Build(&bShowAlignDialog), "m_pKDNAlignCadAndBomDialog->Build");
    if (bShowAlignDialog && m_pKDNAlignCadAndBomDialog && !pAlignDialog->IsBeingDestroyed()) {
      SetVisibility(CATDlgHide);
      pAlignDialog->SetVisibility(CATDlgShow);
      bAlignDialogShown = true;
    }
  }
  if (!bAlignDialogShown && !m_bShowDialogOnlyIfNeeded) SetVisibility(CATDlgShow);
  CopyInfoListToOutput();
  return S_OK;
}

void KDNUpdateParamsDialog::CopyInfoListToOutput() {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::CopyInfoListToOutput");
  // What the information list gathered so far is shown, and copied into the
  // output: its errors and warnings decide the result shown, never success
  // before the upload.
  unsigned char bInfoListWasEmpty = TRUE;
  KDNInfoListDialog* pInfoListDialog = nullptr;
  const HRESULT hrShow = KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(&bInfoListWasEmpty, &pInfoListDialog);
  KDN_CHECK_HR_TRACE(hrShow, "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  CATError::CATCleanLastError();
  if (FAILED(hrShow) || bInfoListWasEmpty || !pInfoListDialog) return;
  CATListValCATUnicodeString SoapErrors, Errors, Warnings, Informations;
  bool bListHasWarnings = false, bListHasErrors = false;
  KDN_CHECK_HR_TRACE(pInfoListDialog->GetMessages(&SoapErrors, &Errors, &Warnings, &Informations, &bListHasWarnings,
                                                  &bListHasErrors),
                     "pInfoListDialog->GetMessages");
  CATError::CATCleanLastError();
  const struct {
    const CATListValCATUnicodeString& Lines;
    char16_t Kind;
  } Kinds[] = {{SoapErrors, u'3'}, {Errors, u'2'}, {Warnings, u'1'}, {Informations, u'0'}};
  // What a server call of the build wrote already is not written again,
  // and a later refresh of the output writes only what the list got since.
  const std::unordered_set<std::u16string> WrittenBefore = m_InfoListLinesWritten;
  for (const auto& Kind : Kinds) {
    CATListValCATUnicodeString NewLines;
    for (int i = 1; i <= Kind.Lines.Size(); i++) {
      std::u16string Key(1, Kind.Kind);
      Key += Kind.Lines[i].GetUnits();
      if (WrittenBefore.count(Key)) continue;
      m_InfoListLinesWritten.insert(Key);
      NewLines.Append(Kind.Lines[i]);
    }
    KDN_CHECK_HR_TRACE(AddOutputLines(NewLines), "AddOutputLines");
    CATError::CATCleanLastError();
  }
  // An error the server sent stands among the list's informations: the
  // list's own marks count as well, so that a refusal never reads as a
  // success with warnings.
  if (Errors.Size() > 0 || SoapErrors.Size() > 0 || bListHasErrors) {
    m_bOutputHasErrors = TRUE;
    SetResultIcon(RESULT_ERROR, FALSE, FALSE);
  } else if (Warnings.Size() > 0 || bListHasWarnings) {
    m_bOutputHasWarnings = TRUE;
    SetResultIcon(RESULT_WARNING, FALSE, FALSE);
  } else {
    return;
  }
  const bool bShow = m_bShowDialogOnlyIfNeeded && !KDNUserInterfaceUtil::GetScriptIsRunning();
  KDN_TRACE("show only if needed: ", m_bShowDialogOnlyIfNeeded ? "TRUE" : "FALSE", ", shown: ", bShow ? "TRUE" : "FALSE");
  if (bShow) SetVisibility(CATDlgShow);
}

void KDNUpdateParamsDialog::CreateWidgets() {
  // The job list: ten visible columns and two hidden ones (the first trace
  // line and the line number).
  SetGridColumnResizable(0, 1);
  SetGridRowResizable(0, 1);
  m_pJobMultiList = new CATDlgMultiList(this, "JobMultiList", 1);
  static const char* const kTitleKeys[] = {
      "JobMultiList.ColumnTitle1", "JobMultiList.ColumnTitle2", "JobMultiList.ColumnTitle3",
      "JobMultiList.ColumnTitle4", "JobMultiList.ColumnTitle5", "JobMultiList.ColumnTitle6",
      "JobMultiList.ColumnTitle7", "JobMultiList.ColumnTitle8", "JobMultiList.ColumnTitle9",
      "JobMultiList.ColumnTitle10"};
  CATUnicodeString Titles[kJobColumns];
  for (int k = 0; k < 10; k++) Titles[k] = UpdParamsText(kTitleKeys[k]);
  m_pJobMultiList->SetColumnTitles(kJobColumns, Titles);
  m_pJobMultiList->SetVisibleTextWidth(70);
  m_pJobMultiList->SetVisibleColumnCount(10);
  m_pJobMultiList->SetColumnVisibility(10, CATDlgHide);
  m_pJobMultiList->SetColumnVisibility(11, CATDlgHide);
  // The widths of the visible columns are resources of the dialog; the BOM
  // type column only where non-BOM 3D documents stand beside the BOM.
  const bool bBomTypeColumn = KDNPdmSessionUtil::UseBomPartStructure() && KDNPdmSessionUtil::UseNonBom3DCadDocs();
  for (int k = 1; k <= 10; k++) {
    char acKey[40];
    std::snprintf(acKey, sizeof(acKey), "JobMultiList.ColumnWidth%d", k);
    SetColumnWidth(k - 1, k == 7 && !bBomTypeColumn ? CATUnicodeString("0")
                                                    : CATRscCatalog::BuildResource("KDNUpdateParamsDialog", acKey));
  }
  m_pJobMultiList->SetGridConstraints(0, 0, 1, 1, 30);

  m_pEditorFrame = new CATDlgFrame(this, "KDNDialogEditorFrame", 0x80001);
  m_pEditorFrame->SetGridConstraints(1, 0, 1, 1, 30);
  m_pEditorFrame->SetGridColumnResizable(0, 1);
  m_pEditorFrame->SetGridRowResizable(0, 1);
  m_pUpdateTextDlgEditor = new CATDlgEditor(m_pEditorFrame, "UpdateText", 0x4080000);
  m_pUpdateTextDlgEditor->SetVisibleTextHeight(10);
  m_pUpdateTextDlgEditor->SetGridConstraints(0, 0, 1, 1, 94);
  m_pUpdateTextDlgEditor->SetSensitivity(CATDlgEnable);
  m_pMainFrame = new CATDlgFrame(this, "KDNDialogMainFrame", 0x80001);
  m_pMainFrame->SetGridConstraints(2, 0, 1, 1, 30);
  CATDlgLabel* pEmptyLabel = new CATDlgLabel(m_pMainFrame, "empty", 0x100000);
  pEmptyLabel->SetGridConstraints(1, 0, 1, 1, 30);
  pEmptyLabel->SetVisibility(CATDlgHide);
  m_pFooterFrame = new CATDlgFrame(this, "KDNDialogFooterFrame", 0xc0001);
  m_pFooterFrame->SetGridConstraints(3, 0, 1, 1, 30);
  m_pFooterFrame->SetGridColumnResizable(0, 1);
  m_pFooterTopFrame = new CATDlgFrame(m_pFooterFrame, "KDNDialogFooterTopFrame", 0xc0001);
  m_pFooterTopFrame->SetGridConstraints(0, 0, 1, 1, 30);
}

void KDNUpdateParamsDialog::CreateFooterWidgets() {
  // The result area: four icons in one cell and two status texts.
  m_pResultFrame = new CATDlgFrame(m_pFooterFrame, "KDNDialogResultFrame", 0xc0001);
  m_pResultFrame->SetGridConstraints(2, 0, 1, 1, 26);
  m_pStatusIcon = new CATDlgLabel(m_pResultFrame, "StatusIcon", 0x80000);
  m_pStatusIconSuccess = new CATDlgLabel(m_pResultFrame, "StatusIconSuccess", 0x80000);
  m_pStatusIconWarning = new CATDlgLabel(m_pResultFrame, "StatusIconWarning", 0x80000);
  m_pStatusIconFailed = new CATDlgLabel(m_pResultFrame, "StatusIconFailed", 0x80000);
  for (CATDlgLabel* pIcon : {m_pStatusIcon, m_pStatusIconSuccess, m_pStatusIconWarning, m_pStatusIconFailed}) {
    // Each shows its icon, of its own name, and no text.
    pIcon->SetIconName(pIcon->GetName());
    pIcon->SetTitle("");
    pIcon->SetGridConstraints(0, 0, 1, 1, 30);
    pIcon->SetVisibility(pIcon == m_pStatusIcon ? CATDlgShow : CATDlgHide);
  }
  m_pResultMessageFrame = new CATDlgFrame(m_pResultFrame, "KDNResultMessageFrame", 0xc0001);
  m_pResultMessageFrame->SetGridConstraints(0, 1, 1, 1, 2);
  m_pActionResultEmptyLabel = new CATDlgLabel(m_pResultMessageFrame, "ActionResultEmpty", 0x80000);
  m_pActionResultEmptyLabel->SetTitle(" ");
  m_pActionResultEmptyLabel->SetGridConstraints(0, 0, 1, 1, 2);
  m_pActionResultEmptyLabel->SetVisibility(CATDlgHide);
  m_pStatusMessage = new CATDlgLabel(m_pResultMessageFrame, "StatusMessage", 0x100000);
  m_pStatusMessage->SetTitle(CATMsgCatalog::BuildMessage("KDNUI", "KDNUI.ActionResult_Success", nullptr, 0, ""));
  m_pStatusMessage->SetGridConstraints(2, 0, 1, 1, 2);
  m_pStatusMessage->SetVisibility(CATDlgHide);
  m_pStatusMessage2 = new CATDlgLabel(m_pResultMessageFrame, "StatusMessage", 0x100000);
  m_pStatusMessage2->SetTitle("");
  m_pStatusMessage2->SetGridConstraints(3, 0, 1, 1, 2);
  m_pStatusMessage2->SetVisibility(CATDlgHide);
  m_pSpacerButtonFrame = new CATDlgFrame(m_pFooterFrame, "KDNSpacerButtonFrame", 0xc0001);
  m_pSpacerButtonFrame->SetGridConstraints(2, 1, 1, 1, 30);
  m_pSpacerButtonFrame->SetGridColumnResizable(0, 1);
  m_pWidthSpacer1Label = new CATDlgLabel(m_pSpacerButtonFrame, "WidthSpacer1", 0);
  m_pWidthSpacer1Label->SetGridConstraints(0, 0, 1, 1, 30);
  m_pAutonameMessagesLabel = new CATDlgLabel(m_pFooterFrame, "AutonameMessages", 0x40000);
  m_pAutonameMessagesLabel->SetTitle(m_usAutonameText);
  m_pAutonameMessagesLabel->SetGridConstraints(0, 2, 1, 1, 4);

  m_pButtonFrame = new CATDlgFrame(m_pFooterFrame, "KDNDialogButtonFrame", 0xc0001);
  m_pButtonFrame->SetGridConstraints(2, 2, 1, 1, 28);
  m_pUpdatePushButton = new CATDlgPushButton(m_pButtonFrame, "UpdateButton");
  m_pUpdatePushButton->SetTitle(UpdParamsText("KDNDialogFooterFrame.KDNDialogButtonFrame.UpdateButton.UpdateTitle"));
  m_pUpdatePushButton->SetGridConstraints(2, 0, 1, 1, 96);
  m_pWidthSpacerLabel = new CATDlgLabel(m_pButtonFrame, "WidthSpacer", 0);
  m_pWidthSpacerLabel->SetGridConstraints(2, 1, 1, 1, 96);
  m_pClosePushButton = new CATDlgPushButton(m_pButtonFrame, "CloseButton");
  m_pClosePushButton->SetGridConstraints(2, 2, 1, 1, 96);
}

HRESULT KDNUpdateParamsDialog::CreateOptionButtons(CATBoolean bVersioning) {
  const bool bFlexible = KDNPdmSessionUtil::FlexibleItemInfoIsSwitchedOn() != 0;
  // Each shown option after the first takes four columns (label and button).
  const bool bShowVersioning = KDNSchemaUtil::ShowCreateVersionAtUpdate() && !bFlexible;
  int iColumn = bShowVersioning ? 2 : 1;
  KDN_CHECK_HR(CreateCheckButton(0, iColumn, "Versioning", UpdParamsOptionTitle(0), &m_pVersioningCheckButton,
                                 bVersioning != FALSE, bShowVersioning, m_bForceNewVersion != 0, nullptr),
               "CreateCheckButton");

  if (!(KDNPdmSessionUtil::UseBomPartStructure() && !KDNPdmSessionUtil::UseNonBom3DCadDocs())) {
    unsigned char bMoveRels = KDNSchemaUtil::MoveRelsToCurrentAtUpdate();
    KDN_CHECK_HR_TRACE(CheckMoveRelsToCurrent(&bMoveRels), "CheckMoveRelsToCurrent");
    CATError::CATCleanLastError();
    const bool bShown = KDNSchemaUtil::ShowMoveRelsToCurrentAtUpdate() != 0;
    if (bShown) iColumn += 4;
    KDN_CHECK_HR(CreateCheckButton(0, iColumn, "MoveRelsToCurrent", UpdParamsOptionTitle(1),
                                   &m_pMoveRelsToCurrentCheckButton, bMoveRels != 0, bShown, false, nullptr),
                 "CreateCheckButton");
  }

  bool bShown = KDNSchemaUtil::ShowReconnectAtUpdate() != 0;
  if (bShown) iColumn += 4;
  KDN_CHECK_HR(CreateCheckButton(0, iColumn, "ReconnectAtUpdate", UpdParamsOptionTitle(2),
                                 &m_pReconnectAtUpdateCheckButton, false, bShown, false, nullptr),
               "CreateCheckButton");

  bShown = KDNSchemaUtil::ShowUnlockAfterUpdate() != 0;
  if (bShown) iColumn += 4;
  const bool bUnlock = KDNSchemaUtil::DefaultShowUnlockAfterUpdateValue() != 0;
  KDN_CHECK_HR(CreateCheckButton(0, iColumn, "UnlockAfterUpdate", UpdParamsOptionTitle(3),
                                 &m_pUnlockAfterUpdateCheckButton, bUnlock, bShown, false, nullptr),
               "CreateCheckButton");
  // The run keeps the choice even when its synchronisation cannot take it
  // yet: traced only.
  KDN_CHECK_HR_TRACE(m_spIUpdatePdmMgr->UnlockAfterUpdate(bUnlock ? TRUE : FALSE), "m_spIUpdatePdmMgr->UnlockAfterUpdate");
  CATError::CATCleanLastError();

  bool bCreateParts = KDNSchemaUtil::CreatePartsAtUpdate() != 0;
  KDN_CHECK_HR(m_spIUpdatePdmMgr->CreatePartAtUpdate(bCreateParts ? TRUE : FALSE),
               "m_spIUpdatePdmMgr->CreatePartAtUpdate");
  bShown = KDNSchemaUtil::ShowCreatePartsAtUpdate() != 0;
  bool bCreatePartsFixed = false;
  if (bShown) KDN_CHECK_HR(CreatePartsForCurrentWindow(&bShown, &bCreateParts, &bCreatePartsFixed),
                           "CreatePartsForCurrentWindow");
  if (bShown) iColumn += 4;
  KDN_CHECK_HR(CreateCheckButton(0, iColumn, "CreateParts", UpdParamsOptionTitle(4),
                                 &m_pCreatePartsCheckButton, bCreateParts, bShown, false, nullptr),
               "CreateCheckButton");
  if (bCreatePartsFixed) m_pCreatePartsCheckButton->SetSensitivity(CATDlgDisable);
  return S_OK;
}

HRESULT KDNUpdateParamsDialog::CreatePartsForCurrentWindow(bool* pbShown, bool* pbChecked, bool* pbFixed) {
  KDN_DEBUG_SCOPE("KDNUpdateParamsDialog::CreatePartsForCurrentWindow");
  KDN_CHECK_ASSERT(pbShown != NULL && pbChecked != NULL && pbFixed != NULL);
  // Where the schema lets the user pick the part class, the window's root
  // document decides: a product always gets its part, a part gets one when
  // its reference already names the part type.
  if (!KDNSchemaUtil::SelectPartClassType()) KDN_RETURN_OK;
  CATFrmWindow* pWindow = nullptr;
  if (FAILED(KDNDocUtil::GetCurrentFrmWindowPtr(&pWindow)) || !pWindow) {
    CATError::CATCleanLastError();
    KDN_RETURN_OK;
  }
  CATUnicodeString usFileName, usFileType;
  if (FAILED(KDNFileUtil::GetRootDocFileName(pWindow, &usFileName, &usFileType))) {
    KDN_TRACE("the current window's root document has no name");
    CATError::CATCleanLastError();
    KDN_RETURN_OK;
  }
  if (usFileType == "CATProduct") {
    *pbShown = false;
    KDN_CHECK_HR(m_spIUpdatePdmMgr->CreatePartAtUpdate(TRUE), "m_spIUpdatePdmMgr->CreatePartAtUpdate");
  } else if (usFileType == "CATPart") {
    CATIProduct_var spIProductOnRoot;
    if (FAILED(KDNDocUtil::GetRootProductFromEditor(pWindow->GetEditor(), &spIProductOnRoot)) || !spIProductOnRoot) {
      CATError::CATCleanLastError();
      KDN_RETURN_OK;
    }
    CATUnicodeString usAdditionalType;
    const HRESULT hr = g_KDNLoadManager.GetPsnNodeRefAttr(spIProductOnRoot->GetPartNumber(),
                                                          "AdditionalPdmPartTypeForNonBom", &usAdditionalType, 1);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && usAdditionalType.GetLengthInChar() > 0) {
      *pbChecked = true;
      *pbFixed = true;
      KDN_CHECK_HR(m_spIUpdatePdmMgr->CreatePartAtUpdate(TRUE), "m_spIUpdatePdmMgr->CreatePartAtUpdate");
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNUpdateParamsDialog::CreateCheckButton(int iRow, int iColumn, const CATUnicodeString& usOptionName,
                                                 const CATUnicodeString& usTitle, CATDlgCheckButton** ppCheckButton,
                                                 bool bChecked, bool bShown, bool bLocked, CATDlgFrame* pParent) {
  KDN_CHECK_ASSERT(ppCheckButton != NULL);
  KDN_CHECK_ASSERT(*ppCheckButton == NULL);
  CATDlgFrame* pFrame = pParent ? pParent : m_pFooterTopFrame;
  KDN_CHECK_ASSERT(pFrame != NULL);
  if (bShown) {
    // A shown option after the first keeps the cell between it and the
    // option before it.
    if (iColumn >= 6) {
      CATDlgLabel* pSpacer = new CATDlgLabel(pFrame, "123", 0x100000);
      pSpacer->SetGridConstraints(iRow, iColumn - 3, 1, 1, 2);
      pSpacer->SetVisibility(CATDlgHide);
    }
    KDN_CHECK_HR(CreateWidgetLabel(iRow, iColumn, usOptionName, usTitle, pFrame, nullptr), "CreateWidgetLabel");
  }
  const CATUnicodeString usName = usOptionName + "CheckButton";
  *ppCheckButton = new (std::nothrow) CATDlgCheckButton(pFrame, usName.ConvertToChar(), 0x100000);
  KDN_CHECK_ASSERT(*ppCheckButton != NULL);
  CATDlgCheckButton* pButton = *ppCheckButton;
  if (bChecked) pButton->SetState(CATDlgCheck, 0);
  pButton->SetGridConstraints(iRow, iColumn, 1, 1, 2);
  KDN_CHECK_HR(UpdateCheckButtonTitle(usOptionName, pButton), "UpdateCheckButtonTitle");
  // An option the user is not offered cannot be changed either.
  if (!bShown) {
    pButton->SetSensitivity(CATDlgDisable);
    pButton->SetVisibility(CATDlgHide);
  }
  if (bLocked) pButton->SetSensitivity(CATDlgDisable);
  return S_OK;
}
