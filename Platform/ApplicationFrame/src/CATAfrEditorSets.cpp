// The editor's highlighted and preselected sets, the editors that documents
// of a program's own type make for themselves and their close event, the
// windows such documents make, and redraw requests on every component.

#include <vector>

#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmObjectEditor.h"
#include "CATFrmWindow.h"
#include "CATHSO.h"
#include "CATI3DCompass.h"
#include "CATIDocumentEdit.h"
#include "CATISO.h"
#include "CATIRedrawEvent.h"
#include "CATPSO.h"
#include "CATSession.h"
#include "CATCallbackManager.h"
#include "CATAfrWorkshopHeaders.h"

// The default editor of a document that leaves the session, when one was
// made and has not closed yet (CATApplicationFrame.cpp).
CATFrmEditor* CATAfrTakeOpenDefaultEditor(const CATDocument* iDocument);

const IID IID_CATIDocumentEdit = {0x4b1e9c72, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x54, 0x01}};
CATImplementInterface(CATIDocumentEdit, CATBaseUnknown);
CATImplementHandler(CATIDocumentEdit, CATBaseUnknown);

// ---------------------------------------------------------------------------
// Sets of objects
// ---------------------------------------------------------------------------

void CATSO::AddElement(CATBaseUnknown* iElement) {
  if (!iElement) return;
  for (int i = 1; i <= _elements.Size(); ++i)
    if (static_cast<CATBaseUnknown*>(_elements[i]) == iElement) return;
  _elements.Append(CATBaseUnknown_var(iElement));
}

void CATSO::RemoveElement(CATBaseUnknown* iElement) {
  for (int i = 1; i <= _elements.Size(); ++i)
    if (static_cast<CATBaseUnknown*>(_elements[i]) == iElement) {
      _elements.RemovePosition(i);
      return;
    }
}

void CATSO::Empty() {
  // Released outside the list: an element's destruction may reach the set.
  CATListValCATBaseUnknown_var elements;
  std::swap(elements, _elements);
  elements.RemoveAll();
}

CATBaseUnknown* CATSO::GetElement(int iPosition) const {
  return iPosition >= 1 && iPosition <= _elements.Size() ? static_cast<CATBaseUnknown*>(_elements[iPosition]) : nullptr;
}

CATFrmEditor::SelectionSets::~SelectionSets() {
  if (hso) hso->Release();
  if (pso) pso->Release();
  if (iso) iso->Release();
  if (compass) compass->Release();
}

CATHSO* CATFrmEditor::GetHSO() {
  if (!_selectionSets.hso) _selectionSets.hso = new CATHSO();
  return _selectionSets.hso;
}

CATPSO* CATFrmEditor::GetPSO() {
  if (!_selectionSets.pso) _selectionSets.pso = new CATPSO();
  return _selectionSets.pso;
}

CATISO* CATFrmEditor::GetISO() {
  if (!_selectionSets.iso) _selectionSets.iso = new CATISO();
  return _selectionSets.iso;
}

namespace {

// The compass of an editor: shown or hidden, nothing drawn.
class CATAfrCompass : public CATI3DCompass {
  CATDeclareClass;

 public:
  CATAfrCompass() = default;
  HRESULT Show() override {
    _shown = 1;
    return S_OK;
  }
  HRESULT Hide() override {
    _shown = 0;
    return S_OK;
  }
  int IsShown() override { return _shown; }

 private:
  int _shown = 1;
};

}  // namespace

CATImplementClass(CATAfrCompass, Implementation, CATBaseUnknown, CATAfrCompass);
CATImplementBOA(CATI3DCompass, CATAfrCompass);

const IID IID_CATI3DCompass = {0x5c2f0d83, 0x3a4e, 0x4b62, {0x9f, 0x18, 0x7d, 0x2a, 0xb3, 0x4c, 0x65, 0x12}};
CATImplementInterface(CATI3DCompass, CATBaseUnknown);
CATImplementHandler(CATI3DCompass, CATBaseUnknown);

CATBaseUnknown* CATFrmEditor::GetCompass(int) {
  if (!_selectionSets.compass) _selectionSets.compass = new CATAfrCompass();
  return _selectionSets.compass;
}

CATCallbackEvent CATFrmEditor::EDITOR_CLOSE_ENDED() { return "CATFrmEditor::EDITOR_CLOSE_ENDED"; }

CATCallbackEvent CATFrmEditor::UIACTIVEOBJECT_CHANGED() { return "CATFrmEditor::UIACTIVEOBJECT_CHANGED"; }

CATCallbackEvent CATFrmEditor::UIACTIVEOBJECT_CHANGECOMPLETED() { return "CATFrmEditor::UIACTIVEOBJECT_CHANGECOMPLETED"; }

void CATFrmEditor::SetUIActiveObject(CATBaseUnknown* iPathElement) {
  _uiActiveObject = iPathElement;
  GetCallbackManager()->DispatchCallbacks(UIACTIVEOBJECT_CHANGECOMPLETED(), nullptr, this);
  if (CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout())
    pLayout->GetCallbackManager()->DispatchCallbacks(UIACTIVEOBJECT_CHANGED(), nullptr, this);
}

// ---------------------------------------------------------------------------
// Object editors and their close
// ---------------------------------------------------------------------------

CATImplementClassNotCreatable(CATFrmObjectEditor, Implementation, CATFrmEditor, CATNull);

namespace {

// The object editors alive, in the order they were made.
std::vector<CATFrmObjectEditor*>& ObjectEditors() {
  static std::vector<CATFrmObjectEditor*>* s_editors = new std::vector<CATFrmObjectEditor*>();  // kept until exit
  return *s_editors;
}

// An editor has closed: the header copies made for it go (with their
// callbacks), then the layout publishes the close.
void EditorClosed(CATFrmEditor* iEditor) {
  if (CATFrmEditor::GetCurrentEditor() == iEditor) CATFrmEditor::SetCurrentEditor(nullptr);
  CATAfrReleaseHeaderCopiesOf(iEditor);
  if (CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout())
    pLayout->GetCallbackManager()->DispatchCallbacks(CATFrmEditor::EDITOR_CLOSE_ENDED(), nullptr, iEditor);
}

// A document leaving the session closes its editors: first its windows,
// then each editor's close. Its object editors are released then; its
// default editor lives on with the document.
void CloseEditorsOf(CATDocument* iDocument) {
  std::vector<CATFrmObjectEditor*> closing;
  for (CATFrmObjectEditor* pEditor : ObjectEditors())
    if (pEditor->GetDocument() == iDocument) closing.push_back(pEditor);
  CATFrmEditor* pDefault = CATAfrTakeOpenDefaultEditor(iDocument);
  if (closing.empty() && !pDefault) return;
  // The windows know their editor: they go before it does.
  if (CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout()) pLayout->RemoveWindowsOf(iDocument);
  for (CATFrmObjectEditor* pEditor : closing) {
    std::vector<CATFrmObjectEditor*>& live = ObjectEditors();
    std::erase(live, pEditor);
    EditorClosed(pEditor);
    pEditor->Release();
  }
  if (pDefault) EditorClosed(pDefault);
}

const int s_closeEditorsRegistered = (CATSession::AddDocumentRemovedObserver(&CloseEditorsOf), 0);

}  // namespace

CATFrmObjectEditor::CATFrmObjectEditor(CATDocument* iDocument) : CATFrmEditor(iDocument) {
  (void)s_closeEditorsRegistered;
  ObjectEditors().push_back(this);
}

CATFrmObjectEditor::~CATFrmObjectEditor() { std::erase(ObjectEditors(), this); }

// ---------------------------------------------------------------------------
// Windows that documents make themselves
// ---------------------------------------------------------------------------

// Called by CATFrmEditor::CreateDefaultWindow: whether the editor's document
// makes its windows itself; oWindow is then the window it made (may be null),
// made current.
bool CATAfrDocumentMakesWindow(CATFrmEditor* iEditor, CATFrmWindow*& oWindow) {
  oWindow = nullptr;
  CATDocument* pDocument = iEditor ? iEditor->GetDocument() : nullptr;
  if (!pDocument) return false;
  const CATIDocumentEdit_var spDocumentEdit(pDocument);
  if (!spDocumentEdit) return false;
  oWindow = spDocumentEdit->CreateDefaultWindow(iEditor);
  if (CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout())
    if (oWindow) pLayout->SetCurrentWindow(oWindow);
  return true;
}

// Called by the layout around a change of its current window (before the
// change with iBeforeChange, after it without): the document of an editor
// that stops being the current window's is deactivated first, the document
// of the new current window's editor activated after. iOld is null when the
// old window left the layout. Only documents offering CATIDocumentEdit hear.
void CATAfrDocumentEditorChange(CATFrmWindow* iOld, CATFrmWindow* iNew, bool iBeforeChange) {
  CATFrmEditor* pOld = iOld ? iOld->GetEditor() : nullptr;
  CATFrmEditor* pNew = iNew ? iNew->GetEditor() : nullptr;
  if (pOld == pNew) return;
  CATFrmEditor* pEditor = iBeforeChange ? pOld : pNew;
  CATDocument* pDocument = pEditor ? pEditor->GetDocument() : nullptr;
  if (!pDocument) return;
  const CATIDocumentEdit_var spDocumentEdit(pDocument);
  if (!spDocumentEdit) return;
  if (iBeforeChange)
    spDocumentEdit->Deactivate();
  else
    spDocumentEdit->Activate();
}

// ---------------------------------------------------------------------------
// Redraw requests of every component
// ---------------------------------------------------------------------------

namespace {

class CATAfrRedrawOnComponent : public CATIRedrawEvent {
  CATDeclareClass;

 public:
  CATAfrRedrawOnComponent() = default;
  void Redraw() override { ++_count; }
  int GetRedrawCount() const override { return _count; }

 private:
  int _count = 0;
};

}  // namespace

CATImplementClass(CATAfrRedrawOnComponent, DataExtension, CATBaseUnknown, CATBaseUnknown);
CATImplementBOA(CATIRedrawEvent, CATAfrRedrawOnComponent);
