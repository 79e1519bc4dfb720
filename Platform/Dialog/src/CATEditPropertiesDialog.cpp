// The properties dialog of a selection and its editor pages.

#include "CATEditPropertiesDialog.h"

#include "CATDlgFrame.h"
#include "CATEditorManager.h"
#include "CATIRootProperties.h"

// Shows the properties of a selection as one page for each editor that finds something to edit,
// and passes the user's decision to those editors. The constructor gathers editor names from the
// root objects, creates the editors and fills their pages. The button handlers then commit or
// cancel through the shared list _pages. OnEnd and the destructor both go through Close, which
// releases the editors once and tells the root objects.
CATImplementClass(CATEditPropertiesDialog, Implementation, CATDlgDialog, CATNull);

CATEditPropertiesDialog::CATEditPropertiesDialog(CATDialog* iParent, const CATListValCATBaseUnknown_var& iSelection,
                                                 const CATListValCATBaseUnknown_var& iObjects)
    : CATDlgDialog(iParent, "CATEditPropertiesDialog", CATDlgWndBtnOKApplyCancel),
      _selection(iSelection),
      _objects(iObjects) {
  // CATIA's own title of the dialog.
  SetTitle("Properties");
  // Names keeps the order of first appearance without repeats: objects offering A, B and then B, C
  // give A, B, C. An editor shared by several objects therefore gets a single page.
  CATListValCATString Names;
  for (int i = 1; i <= _objects.Size(); i++) {
    CATIRootProperties_var spRoot(_objects[i]);
    if (!spRoot) continue;
    const CATListValCATString Editors = spRoot->GetListOfEditors();
    // CATIA lists count from 1, so a result of 0 or less from Locate means the name is not in the
    // list yet.
    for (int j = 1; j <= Editors.Size(); j++)
      if (Names.Locate(Editors[j]) <= 0) Names.Append(Editors[j]);
  }
  for (int i = 1; i <= Names.Size(); i++) {
    CATIEditProperties* pEditor = nullptr;
    if (FAILED(CATEditorManager::CreateEditor(Names[i].CastToCharPtr(), &pEditor)) || !pEditor) continue;
    Page page{Names[i], pEditor, nullptr, CATListValCATBaseUnknown_var()};
    pEditor->ExtractFromSelection(page.objects, &_selection);
    // An editor that finds none of its objects in the selection is released here, before a frame
    // exists, so no empty page appears.
    if (page.objects.Size() == 0) {
      pEditor->Release();
      continue;
    }
    page.frame = new CATDlgFrame(this, Names[i], 0);
    page.frame->SetTitle(pEditor->GetEditorTitle());
    _pages.push_back(page);
    pEditor->BuildEditor(page.frame);
    pEditor->SetPropertyValue(_pages.back().objects, ModeReadWrite);
  }
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), (CATCommandMethod)&CATEditPropertiesDialog::OnOK, nullptr);
  AddAnalyseNotificationCB(this, GetDiaAPPLYNotification(), (CATCommandMethod)&CATEditPropertiesDialog::OnApply,
                           nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), (CATCommandMethod)&CATEditPropertiesDialog::OnCancel,
                           nullptr);
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), (CATCommandMethod)&CATEditPropertiesDialog::OnCancel,
                           nullptr);
}

CATEditPropertiesDialog::~CATEditPropertiesDialog() { Close(); }

void CATEditPropertiesDialog::OnEnd() {
  Close();
  CATDlgDialog::OnEnd();
}

CATDialog* CATEditPropertiesDialog::GetPage(int iNumber) const {
  return iNumber >= 1 && iNumber <= GetPageCount() ? _pages[static_cast<size_t>(iNumber - 1)].frame : nullptr;
}

CATIEditProperties* CATEditPropertiesDialog::GetEditor(int iNumber) const {
  return iNumber >= 1 && iNumber <= GetPageCount() ? _pages[static_cast<size_t>(iNumber - 1)].editor : nullptr;
}

const CATString& CATEditPropertiesDialog::GetEditorName(int iNumber) const {
  static const CATString None;
  return iNumber >= 1 && iNumber <= GetPageCount() ? _pages[static_cast<size_t>(iNumber - 1)].name : None;
}

void CATEditPropertiesDialog::OnOK(CATCommand*, CATNotification*, CATCommandClientData) {
  // All editors commit before the dialog asks for its end. The destruction is delayed because this
  // handler still runs inside the dialog.
  for (Page& page : _pages) page.editor->CommitModification(page.objects);
  RequestDelayedDestruction();
}

void CATEditPropertiesDialog::OnApply(CATCommand*, CATNotification*, CATCommandClientData) {
  for (Page& page : _pages) page.editor->CommitModification(page.objects);
  // A second loop, so that every commit is finished before a page is read again; a page can then
  // show a value that another page's commit changed.
  for (Page& page : _pages) page.editor->SetPropertyValue(page.objects, ModeReadWrite);
}

void CATEditPropertiesDialog::OnCancel(CATCommand*, CATNotification*, CATCommandClientData) {
  for (Page& page : _pages) page.editor->CancelModification(page.objects);
  RequestDelayedDestruction();
}

void CATEditPropertiesDialog::Close() {
  // OnEnd closes first and the destructor calls again. Without this test the root objects would be
  // told twice that their editors are closed.
  if (_closed) return;
  _closed = true;
  for (Page& page : _pages) {
    page.editor->CloseWindowFromEditor();
    page.editor->Release();
    page.editor = nullptr;
    page.frame = nullptr;
  }
  _pages.clear();
  for (int i = 1; i <= _objects.Size(); i++) {
    CATIRootProperties_var spRoot(_objects[i]);
    if (!!spRoot) spRoot->EditorsClosed();
  }
}
