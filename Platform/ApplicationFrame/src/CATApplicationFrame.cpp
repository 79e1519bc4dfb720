// The application frame of the session, its window layout, windows, editors
// and selections; the editor of a document and the interactive session.

// ---- the frame's main window on the desktop ----
#include "CATFrmDesktop.h"
// ---- end ----
#include "CATApplicationFrame.h"

#include <unordered_map>

#include "CATCSO.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATIIniInteractiveSession.h"
#include "CATIRedrawEvent.h"
#include "CATInternalError.h"
#include "CATSession.h"

// Holds the session's single application frame, whose layout owns the windows and publishes what
// happens to them and to selections. A window leads to its editor, and an editor to its document
// and selection. Creating or opening a document through the interactive session gets its editor
// from the extension on the document and shows it in a new window. When a document leaves the
// session, an observer registered by CreateFrame closes its windows. Most of this needs the frame:
// without one there is no current layout, and windows can't be made.
CATImplementClassNotCreatable(CATApplicationFrame, Implementation, CATBaseUnknown, CATNull);
CATImplementClassNotCreatable(CATFrmWindow, Implementation, CATBaseUnknown, CATNull);
CATImplementClassNotCreatable(CATFrmEditor, Implementation, CATEventSubscriber, CATNull);

namespace {

CATApplicationFrame*& TheFrame() {
  static CATApplicationFrame* s_frame = nullptr;
  return s_frame;
}

// A document leaving the session takes its windows with it.
void CloseWindowsOf(CATDocument* iDocument) {
  // The windows go first, so that GetCurrentEditor then gives the editor of a remaining window or
  // the one set by SetCurrentEditor. Only the latter can still belong to this document, and it is
  // cleared.
  if (CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout()) pLayout->RemoveWindowsOf(iDocument);
  if (CATFrmEditor* pEditor = CATFrmEditor::GetCurrentEditor())
    if (pEditor->GetDocument() == iDocument) CATFrmEditor::SetCurrentEditor(nullptr);
}

// How many of the next CreateDefaultWindow calls are made to fail.
int& FailCreateDefaultWindow() {
  static int s_count = 0;
  return s_count;
}

struct ApplicationDocumentFunctions {
  CATApplicationFrame::ApplicationDocumentMaker make = nullptr;
  CATApplicationFrame::ApplicationDocumentEnder end = nullptr;
};

ApplicationDocumentFunctions& DocumentFunctions() {
  static ApplicationDocumentFunctions s_functions;
  return s_functions;
}

// The editor GetCurrentEditor falls back on. No reference is held; the editor's destructor clears
// it.
CATFrmEditor*& SetEditor() {
  static CATFrmEditor* s_editor = nullptr;
  return s_editor;
}

}  // namespace

// ---------------------------------------------------------------------------
// Frame and layout
// ---------------------------------------------------------------------------

CATApplicationFrame::CATApplicationFrame() = default;

CATApplicationFrame::~CATApplicationFrame() { delete _layout; }

CATApplicationFrame* CATApplicationFrame::GetFrame() { return TheFrame(); }

CATApplicationFrame* CATApplicationFrame::CreateFrame() {
  if (!TheFrame()) {
    CATApplicationFrame* pFrame = new CATApplicationFrame();
    pFrame->_layout = new CATFrmLayout();
    // Published before the calls below, so that the function making the application document
    // already finds the frame and its layout.
    TheFrame() = pFrame;
    CATSession::AddDocumentRemovedObserver(&CloseWindowsOf);
    // ---- the frame's main window on the desktop ----
    CATFrmDesktop::RegisterMainWindow();
    // ---- end ----
    if (DocumentFunctions().make) pFrame->_applicationDocument = DocumentFunctions().make();
  }
  return TheFrame();
}

void CATApplicationFrame::SetApplicationDocumentFunctions(ApplicationDocumentMaker iMake,
                                                          ApplicationDocumentEnder iEnd) {
  // Kept apart from the frame: the maker is used at the next CreateFrame, and a frame that exists
  // already gets no document from it. DeleteFrame uses the ender set at that time.
  DocumentFunctions().make = iMake;
  DocumentFunctions().end = iEnd;
}

void CATApplicationFrame::DeleteFrame() {
  CATApplicationFrame* pFrame = TheFrame();
  if (!pFrame) return;
  // The windows are removed while the frame can still be found, because their removal tells
  // observers through the current layout.
  pFrame->_layout->RemoveAllWindows();
  // The dialogs go with the application window, while the frame is still there.
  if (pFrame->_applicationDocument && DocumentFunctions().end) DocumentFunctions().end(pFrame->_applicationDocument);
  pFrame->_applicationDocument = nullptr;
  // Cleared before the release, so that GetCurrentLayout gives null rather than a layout that is
  // being deleted.
  TheFrame() = nullptr;
  // ---- the frame's main window on the desktop ----
  CATFrmDesktop::UnregisterMainWindow();
  // ---- end ----
  pFrame->Release();
}

CATFrmLayout* CATFrmLayout::GetCurrentLayout() {
  CATApplicationFrame* pFrame = TheFrame();
  return pFrame ? pFrame->GetLayout() : nullptr;
}

CATCallbackEvent CATFrmWindow::WINDOW_ACTIVATED() { return "CATFrmWindow::WINDOW_ACTIVATED"; }
CATCallbackEvent CATFrmWindow::WINDOW_DELETED() { return "CATFrmWindow::WINDOW_DELETED"; }

void CATFrmLayout::MakeCurrent(CATFrmWindow* iWindow) {
  if (_current == iWindow) return;
  // ---- documents that make their windows themselves (CATIDocumentEdit) ----
  extern void CATAfrDocumentEditorChange(CATFrmWindow * iOld, CATFrmWindow * iNew, bool iBeforeChange);
  // RemoveWindow has already taken its window off the list when it comes here, and such a window
  // is passed on as null instead of as the old one.
  CATFrmWindow* pOld = Contains(_current) ? _current : nullptr;
  // Called on both sides of the assignment, so the receiver can act while the old window is still
  // current and again once the new one is.
  CATAfrDocumentEditorChange(pOld, iWindow, true);
  _current = iWindow;
  CATAfrDocumentEditorChange(pOld, iWindow, false);
  // ---- end ----
  if (iWindow) GetCallbackManager()->DispatchCallbacks(CATFrmWindow::WINDOW_ACTIVATED(), nullptr, iWindow);
}

void CATFrmLayout::SetCurrentWindow(CATFrmWindow* iWindow) {
  // Null leaves no window current; a window that is not in this layout is ignored.
  if (!iWindow || _windows.Locate(iWindow) > 0) MakeCurrent(iWindow);
}

// A null argument doesn't filter, and with two arguments a window must match both. As soon as
// there is a filter, windows without an editor are left out.
CATListPtrCATFrmWindow CATFrmLayout::GetWindowList(CATFrmEditor* iEditor, CATDocument* iDocument) const {
  if (!iEditor && !iDocument) return _windows;
  CATListPtrCATFrmWindow result;
  for (int i = 1; i <= _windows.Size(); ++i) {
    CATFrmEditor* pEditor = _windows[i]->GetEditor();
    if (iEditor && pEditor != iEditor) continue;
    if (iDocument && (!pEditor || pEditor->GetDocument() != iDocument)) continue;
    result.Append(_windows[i]);
  }
  return result;
}

void CATFrmLayout::AddWindow(CATFrmWindow* iWindow) {
  // A window already listed is not added again, which keeps the layout at one reference per
  // window, the one RemoveWindow gives back.
  if (!iWindow || _windows.Locate(iWindow) > 0) return;
  iWindow->AddRef();
  _windows.Append(iWindow);
  _members.insert(iWindow);
  // The newest window becomes the current one.
  MakeCurrent(iWindow);
}

void CATFrmLayout::RemoveWindow(CATFrmWindow* iWindow) {
  // Positions count from 1, so 0 stands for a null or unknown window.
  const int position = iWindow ? _windows.Locate(iWindow) : 0;
  if (position <= 0) return;
  _windows.RemovePosition(position);
  _members.erase(iWindow);
  // Held until the new current window is published.
  CATBaseUnknown_var hold(iWindow);
  // Gives back the reference taken by AddWindow. The handle above keeps the object alive for the
  // callbacks and the comparison that follow.
  iWindow->Release();
  GetCallbackManager()->DispatchCallbacks(CATFrmWindow::WINDOW_DELETED(), nullptr, iWindow);
  // Only the loss of the current window changes it, and the last in the list takes over: of A, B
  // and C with C current, removing C makes B current, while removing A leaves C.
  if (_current == iWindow) MakeCurrent(_windows.Size() > 0 ? _windows[_windows.Size()] : nullptr);
}

void CATFrmLayout::RemoveWindowsOf(CATDocument* iDocument) {
  // Works on a list of its own, since RemoveWindow shortens the layout's list during the loop.
  // With a null document nothing is filtered and all the windows go.
  const CATListPtrCATFrmWindow windows = GetWindowList(nullptr, iDocument);
  for (int i = 1; i <= windows.Size(); ++i) RemoveWindow(windows[i]);
}

void CATFrmLayout::RemoveAllWindows() {
  while (_windows.Size() > 0) RemoveWindow(_windows[_windows.Size()]);
}

// Children go newest first. Each is taken off the list before its delete function runs, so that
// function can't meet it there, and a child adopted meanwhile is deleted as well.
CATFrmWindow::~CATFrmWindow() {
  while (!_children.empty()) {
    const Child child = _children.back();
    _children.pop_back();
    child.remove(child.object);
  }
}

void CATFrmWindow::AdoptChild(void* iChild, void (*iDelete)(void*)) {
  // With a null child or no delete function nothing is adopted, and the child stays with the
  // caller.
  if (iChild && iDelete) _children.push_back(Child{iChild, iDelete});
}

void CATFrmWindow::Attach4Sides(const void* iChild) {
  if (iChild && !IsAttached4Sides(iChild)) _attached4Sides.push_back(iChild);
}

bool CATFrmWindow::IsAttached4Sides(const void* iChild) const {
  for (const void* p : _attached4Sides)
    if (p == iChild) return true;
  return false;
}

// Takes the window out of the layout; the object itself lasts as long as others hold references to
// it.
void CATFrmWindow::DeleteWindow() {
  if (CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout()) pLayout->RemoveWindow(this);
}

// ---------------------------------------------------------------------------
// Editors and selections
// ---------------------------------------------------------------------------

CATFrmEditor::CATFrmEditor(CATDocument* iDocument) : _document(iDocument), _cso(new CATCSO()) {}

CATFrmEditor::~CATFrmEditor() {
  // Otherwise GetCurrentEditor could hand out an editor that is gone.
  if (SetEditor() == this) SetEditor() = nullptr;
  if (_cso) _cso->Release();
}

// Switching off drops the selection with its contents, and switching on again starts an empty one.
// Asking for the state already in place changes nothing.
void CATFrmEditor::SetHasCSO(CATBoolean iHasCSO) {
  if (iHasCSO && !_cso) _cso = new CATCSO();
  if (!iHasCSO && _cso) {
    _cso->Release();
    _cso = nullptr;
  }
}

CATFrmWindow* CATFrmEditor::CreateDefaultWindow() {
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  if (!pLayout || FailCreateDefaultWindow() > 0) {
    // Counts down only for a requested failure, so a missing layout doesn't push the counter below
    // zero. With a count of 2 the next two calls throw and the third goes on.
    if (FailCreateDefaultWindow() > 0) --FailCreateDefaultWindow();
    CATError::Throw(new CATInternalError("CATFrmEditor.CreateDefaultWindow_1", "CATApplicationFrame"), __FILE__,
                    __LINE__);
  }
  // ---- documents that make their windows themselves (CATIDocumentEdit) ----
  {
    extern bool CATAfrDocumentMakesWindow(CATFrmEditor * iEditor, CATFrmWindow * &oWindow);
    // True means the document is in charge of its window: a null window is then an error, and any
    // other is returned without being added to the layout here.
    CATFrmWindow* pOwnWindow = nullptr;
    if (CATAfrDocumentMakesWindow(this, pOwnWindow)) {
      if (!pOwnWindow)
        CATError::Throw(new CATInternalError("CATFrmEditor.CreateDefaultWindow_1", "CATApplicationFrame"), __FILE__,
                        __LINE__);
      return pOwnWindow;
    }
  }
  // ---- end ----
  CATFrmWindow* pWindow = new CATFrmWindow(_document ? _document->DisplayName() : CATUnicodeString(), this);
  pLayout->AddWindow(pWindow);
  pWindow->Release();  // the layout holds it
  return pWindow;
}

void CATFrmEditor::SetWindowName(const CATUnicodeString& iName) {
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  if (!pLayout) return;
  const CATListPtrCATFrmWindow Windows = pLayout->GetWindowList(this);
  for (int i = 1; i <= Windows.Size(); i++)
    if (Windows[i]) Windows[i]->SetBaseName(iName);
}

// The editor of the current window comes before the one given to SetCurrentEditor, which counts
// only when there is no layout, no current window or no editor in it.
CATFrmEditor* CATFrmEditor::GetCurrentEditor() {
  if (CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout()) {
    CATFrmWindow* pWindow = pLayout->GetCurrentWindow();
    if (pWindow && pWindow->GetEditor()) return pWindow->GetEditor();
  }
  return SetEditor();
}

void CATFrmEditor::SetCurrentEditor(CATFrmEditor* iEditor) { SetEditor() = iEditor; }

void CATFrmEditor::FailNextCreateDefaultWindow(int iCount) { FailCreateDefaultWindow() = iCount; }

CATCallbackEvent CATCSO::CSO_CHANGED() { return "CATCSO::CSO_CHANGED"; }

// A selection changed: published by the current layout, when there is one.
static void CATCSOChanged(CATCSO* iCSO) {
  if (CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout())
    pLayout->GetCallbackManager()->DispatchCallbacks(CATCSO::CSO_CHANGED(), nullptr, iCSO);
}

// With iNotify 0 a change is only remembered, and the next notifying call publishes it even if
// that call changes nothing. Adding A and B with 0, then B again with 1, gives a single
// CSO_CHANGED.
void CATCSO::Publish(bool bChanged, int iNotify) {
  if (!iNotify) {
    _unpublished = _unpublished || bChanged;
    return;
  }
  if (bChanged || _unpublished) {
    _unpublished = false;
    CATCSOChanged(this);
  }
}

void CATCSO::AddElement(CATBaseUnknown* iObject, int iNotify) {
  bool bChanged = false;
  // Keyed by the implementation object, so that two interfaces of one component count as one
  // element. A null or duplicate object still reaches Publish, which may have earlier changes to
  // announce.
  if (iObject && _components.insert(iObject->GetImpl()).second) {
    _elements.Append(CATBaseUnknown_var(iObject));
    bChanged = true;
  }
  Publish(bChanged, iNotify);
}

void CATCSO::RemoveElement(CATBaseUnknown* iObject) {
  // The set tells at once whether the component is selected. If not, nothing is published, and
  // changes held back earlier go on waiting.
  if (!iObject || _components.erase(iObject->GetImpl()) == 0) return;
  for (int i = 1; i <= _elements.Size(); ++i)
    if (CATBaseUnknown_var::IsSameComponent(_elements[i], iObject)) {
      // Stops after one removal: AddElement lets a component in once, and the later positions have
      // just shifted.
      _elements.RemovePosition(i);
      break;
    }
  Publish(true, 1);
}

void CATCSO::Empty(int iNotify) {
  // Read before the list is cleared; emptying an empty selection is no change.
  const bool bChanged = _elements.Size() > 0;
  _elements.RemoveAll();
  _components.clear();
  Publish(bChanged, iNotify);
}

// Positions run from 1 to the size; outside that range the result is null.
CATBaseUnknown* CATCSO::GetElement(int iPosition) const {
  return iPosition >= 1 && iPosition <= _elements.Size() ? static_cast<CATBaseUnknown*>(_elements[iPosition]) : nullptr;
}

// ---------------------------------------------------------------------------
// Extensions: the editor of a document, the interactive session, redraws
// ---------------------------------------------------------------------------

namespace {

// The default editors made, by their document, until they close.
std::unordered_map<const CATDocument*, CATFrmEditor*>& OpenDefaultEditors() {
  static auto* s_editors = new std::unordered_map<const CATDocument*, CATFrmEditor*>();  // kept until exit
  return *s_editors;
}

// Keeps one editor per document, made at the first GetEditor and given out again by later calls.
// OpenDefaultEditors lists it without holding a reference; the reference is this extension's.
class CATAfrEditorOnDocument : public CATIEditor {
  CATDeclareClass;

 public:
  CATAfrEditorOnDocument() = default;
  ~CATAfrEditorOnDocument() override {
    if (!_editor) return;
    auto It = OpenDefaultEditors().find(_editor->GetDocument());
    // The entry may be gone already, taken by CATAfrTakeOpenDefaultEditor, or may name another
    // editor, which must stay listed.
    if (It != OpenDefaultEditors().end() && It->second == _editor) OpenDefaultEditors().erase(It);
    _editor->Release();
  }
  CATFrmEditor* GetEditor() override {
    if (!_editor) {
      CATDocument* pDocument = dynamic_cast<CATDocument*>(GetImpl());
      _editor = new CATFrmEditor(pDocument);
      if (pDocument) OpenDefaultEditors()[pDocument] = _editor;
    }
    return _editor;
  }

 private:
  CATFrmEditor* _editor = nullptr;
};

// The reference from QueryInterface passes to the caller, who has to release it.
CATIEditor* EditorOf(CATDocument* iDocument) {
  void* p = nullptr;
  if (!iDocument || FAILED(iDocument->QueryInterface(IID_CATIEditor, &p))) return nullptr;
  return static_cast<CATIEditor*>(p);
}

// Shows a document in a new current window; hands out its editor.
HRESULT ShowInWindow(CATDocument* iDocument, CATIEditor** oEditor) {
  // This reference ends in one of two ways: it goes to the caller through oEditor on success, or
  // it is released here.
  CATIEditor* pIEditor = EditorOf(iDocument);
  if (!pIEditor || !pIEditor->GetEditor()) {
    if (pIEditor) pIEditor->Release();
    return E_FAIL;
  }
  // CreateDefaultWindow reports failure by throwing; callers of the session interface get E_FAIL
  // instead.
  try {
    pIEditor->GetEditor()->CreateDefaultWindow();
  } catch (CATError::ThrowSmartPtr&) {
    pIEditor->Release();
    return E_FAIL;
  }
  if (oEditor)
    *oEditor = pIEditor;
  else
    pIEditor->Release();
  return S_OK;
}

class CATAfrInteractiveSession : public CATIIniInteractiveSession {
  CATDeclareClass;

 public:
  CATAfrInteractiveSession() = default;
  HRESULT New(const char* iType, CATIEditor** oEditor) override {
    if (oEditor) *oEditor = nullptr;
    // Checked before the document is made, so that without a layout none is loaded that could not
    // be shown.
    if (!CATFrmLayout::GetCurrentLayout()) return E_FAIL;
    CATDocument* pDocument = nullptr;
    if (FAILED(CATDocumentServices::New(iType, pDocument)) || !pDocument) return E_FAIL;
    return ShowInWindow(pDocument, oEditor);
  }
  HRESULT Open(const CATUnicodeString& iPath, CATBoolean iReadOnly, CATIEditor** oEditor) override {
    if (oEditor) *oEditor = nullptr;
    if (!CATFrmLayout::GetCurrentLayout()) return E_FAIL;
    CATDocument* pDocument = nullptr;
    if (FAILED(CATDocumentServices::Open(iPath, pDocument)) || !pDocument) return E_FAIL;
    // Set before the window is made, so that the window shows a document already marked read-only.
    if (iReadOnly) pDocument->SetReadOnly(TRUE);
    return ShowInWindow(pDocument, oEditor);
  }
  HRESULT Close(CATIEditor* iEditor) override {
    // A null editor means the current one.
    CATFrmEditor* pEditor = iEditor ? iEditor->GetEditor() : CATFrmEditor::GetCurrentEditor();
    return pEditor ? pEditor->Close() : E_FAIL;
  }
  HRESULT Save(CATIEditor* iEditor) override {
    CATFrmEditor* pEditor = iEditor ? iEditor->GetEditor() : CATFrmEditor::GetCurrentEditor();
    CATDocument* pDocument = pEditor ? pEditor->GetDocument() : nullptr;
    if (!CATFrmLayout::GetCurrentLayout() || !pDocument) return E_FAIL;
    return CATDocumentServices::Save(*pDocument);
  }
};

}  // namespace

HRESULT CATFrmEditor::Close() {
  CATDocument* pDocument = GetDocument();
  if (!CATFrmLayout::GetCurrentLayout() || !pDocument) return E_FAIL;
  // A document another loaded document uses stays in the session: only its
  // windows close.
  if (pDocument->GetLockCount() == 0 && pDocument->GetUserCount() > 0) {
    CloseWindowsOf(pDocument);
    return S_OK;
  }
  return CATDocumentServices::Remove(*pDocument, 1);
}

namespace {

// Draws nothing: it counts the requests, and GetRedrawCount gives the total.
class CATAfrRedrawOnProduct : public CATIRedrawEvent {
  CATDeclareClass;

 public:
  CATAfrRedrawOnProduct() = default;
  void Redraw() override { ++_count; }
  int GetRedrawCount() const override { return _count; }

 private:
  int _count = 0;
};

}  // namespace

// Called when a document leaves the session (CATAfrEditorSets.cpp): its
// default editor, when one was made and has not closed yet; from then on it
// counts as closed (it lives on with its document).
CATFrmEditor* CATAfrTakeOpenDefaultEditor(const CATDocument* iDocument) {
  auto It = OpenDefaultEditors().find(iDocument);
  if (It == OpenDefaultEditors().end()) return nullptr;
  CATFrmEditor* pEditor = It->second;
  // Taken off the list as it is handed out, so a second call for the same document gives null. No
  // reference comes with it: the extension on the document still holds the editor and releases it.
  OpenDefaultEditors().erase(It);
  return pEditor;
}

CATImplementClass(CATAfrEditorOnDocument, DataExtension, CATBaseUnknown, CATDocument);
CATImplementBOA(CATIEditor, CATAfrEditorOnDocument);
CATImplementClass(CATAfrInteractiveSession, DataExtension, CATBaseUnknown, CATSession);
CATImplementBOA(CATIIniInteractiveSession, CATAfrInteractiveSession);
CATImplementClass(CATAfrRedrawOnProduct, DataExtension, CATBaseUnknown, ASMPRODUCT);
CATImplementBOA(CATIRedrawEvent, CATAfrRedrawOnProduct);
