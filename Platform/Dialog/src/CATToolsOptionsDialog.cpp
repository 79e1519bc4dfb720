// The Tools/Options dialog and its editor's page.

#include "CATToolsOptionsDialog.h"

#include "CATDlgFrame.h"
#include "CATDlgPushButton.h"
#include "CATUserSettingsManager.h"

// Hosts the page of one settings editor in an Options dialog and adds a Reset button. The
// constructor creates the editor by name, lets it build its page and then loads the values. OK and
// Cancel pass the decision to the editor and ask for a delayed end, while Reset leaves the dialog
// open. OnEnd and the destructor share Close, which gives the editor back once.
CATImplementClass(CATToolsOptionsDialog, Implementation, CATDlgDialog, CATNull);

CATToolsOptionsDialog::CATToolsOptionsDialog(CATDialog* iParent, const CATString& iEditorName)
    : CATDlgDialog(iParent, "CATToolsOptionsDialog", CATDlgWndBtnOKCancel) {
  // CATIA's own title of the dialog.
  SetTitle("Options");
  // The dialog opens even when no editor is created; it then has no page, and the handlers test
  // _editor before using it.
  if (SUCCEEDED(CATUserSettingsManager::CreateEditor(iEditorName.CastToCharPtr(), &_editor)) && _editor) {
    _page = new CATDlgFrame(this, iEditorName, 0);
    _editor->BuildEditor(_page);
    _editor->SetUserSettingsValue(nullptr);
  }
  // Made outside the block above, so the button exists without an editor too, and a press then
  // does nothing.
  _reset = new CATDlgPushButton(this, "ResetButton", 0);
  _reset->SetTitle("Reset");
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), (CATCommandMethod)&CATToolsOptionsDialog::OnOK, nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), (CATCommandMethod)&CATToolsOptionsDialog::OnCancel,
                           nullptr);
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), (CATCommandMethod)&CATToolsOptionsDialog::OnCancel,
                           nullptr);
  AddAnalyseNotificationCB(_reset, _reset->GetPushBActivateNotification(),
                           (CATCommandMethod)&CATToolsOptionsDialog::OnReset, nullptr);
}

CATToolsOptionsDialog::~CATToolsOptionsDialog() { Close(); }

void CATToolsOptionsDialog::OnEnd() {
  Close();
  CATDlgDialog::OnEnd();
}

CATDialog* CATToolsOptionsDialog::GetPage() const { return _page; }

void CATToolsOptionsDialog::OnOK(CATCommand*, CATNotification*, CATCommandClientData) {
  if (_editor) _editor->CommitModification(nullptr);
  RequestDelayedDestruction();
}

void CATToolsOptionsDialog::OnCancel(CATCommand*, CATNotification*, CATCommandClientData) {
  if (_editor) _editor->CancelModification(nullptr);
  RequestDelayedDestruction();
}

void CATToolsOptionsDialog::OnReset(CATCommand*, CATNotification*, CATCommandClientData) {
  if (_editor) _editor->ResetUserSettingsValue();
}

void CATToolsOptionsDialog::Close() {
  // Close runs from OnEnd and again from the destructor; the flag makes the second call return at
  // once.
  if (_closed) return;
  _closed = true;
  if (_editor) {
    _editor->CloseWindowFromEditor();
    _editor->Release();
    _editor = nullptr;
  }
  _page = nullptr;
}
