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
#include "CATIDocumentEdit.h"
#include "CATIRedrawEvent.h"
#include "CATPSO.h"
#include "CATSession.h"
#include "CATCallbackManager.h"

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
}

CATHSO* CATFrmEditor::GetHSO() {
  if (!_selectionSets.hso) _selectionSets.hso = new CATHSO();
  return _selectionSets.hso;
}

CATPSO* CATFrmEditor::GetPSO() {
  if (!_selectionSets.pso) _selectionSets.pso = new CATPSO();
  return _selectionSets.pso;
}

CATCallbackEvent CATFrmEditor::EDITOR_CLOSE_ENDED() { return "CATFrmEditor::EDITOR_CLOSE_ENDED"; }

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

// A document leaving the session closes its object editors: first its
// windows, then each editor's close event, then the editor.
void CloseObjectEditorsOf(CATDocument* iDocument) {
  std::vector<CATFrmObjectEditor*> closing;
  for (CATFrmObjectEditor* pEditor : ObjectEditors())
    if (pEditor->GetDocument() == iDocument) closing.push_back(pEditor);
  if (closing.empty()) return;
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  // The windows know their editor: they go before it does.
  if (pLayout) pLayout->RemoveWindowsOf(iDocument);
  for (CATFrmObjectEditor* pEditor : closing) {
    std::vector<CATFrmObjectEditor*>& live = ObjectEditors();
    std::erase(live, pEditor);
    if (CATFrmEditor::GetCurrentEditor() == pEditor) CATFrmEditor::SetCurrentEditor(nullptr);
    if ((pLayout = CATFrmLayout::GetCurrentLayout()) != nullptr)
      pLayout->GetCallbackManager()->DispatchCallbacks(CATFrmEditor::EDITOR_CLOSE_ENDED(), nullptr, pEditor);
    pEditor->Release();
  }
}

const int s_closeObjectEditorsRegistered = (CATSession::AddDocumentRemovedObserver(&CloseObjectEditorsOf), 0);

}  // namespace

CATFrmObjectEditor::CATFrmObjectEditor(CATDocument* iDocument) : CATFrmEditor(iDocument) {
  (void)s_closeObjectEditorsRegistered;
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
