#ifndef CATFrmEditor_h
#define CATFrmEditor_h
// The editor of a document: its document, its current selection (CATCSO) and
// the windows it opens on the document.
//
// A document of the session has one editor (CATIEditor::GetEditor on the
// document), made on first use and living as long as the document; it closes
// when the document leaves the session (EDITOR_CLOSE_ENDED below).
//
// The current editor is the editor of the layout's current window; without a
// layout (batch mode) it is the one last set with SetCurrentEditor (none at
// start).
//
// An editor publishes its own events (UIACTIVEOBJECT_CHANGECOMPLETED): the
// callbacks are set on the editor itself.

#include "CATBaseUnknown.h"
#include "CATEventSubscriber.h"
#include "CATEventSubscriberTypedefs.h"
#include "CATMetaClass.h"

class CATCSO;
class CATUnicodeString;
class CATDocument;
class CATFrmWindow;
// ---- highlight, preselection and the editor's events ----
class CATHSO;
class CATPSO;
// ---- end ----
// ---- the interactive set and the compass ----
class CATISO;
// ---- end ----
// ---- the UI-active object ----
class CATPathElement;
// ---- end ----

class CATFrmEditor : public CATEventSubscriber {
  CATDeclareClass;

 public:
  // iDocument: the edited document (not owned).
  explicit CATFrmEditor(CATDocument* iDocument);
  ~CATFrmEditor() override;

  // The edited document; null when the editor has none.
  CATDocument* GetDocument() const { return _document; }

  // The editor's selection (made with the editor; never null unless switched
  // off with SetHasCSO for a test).
  CATCSO* GetCSO() const { return _cso; }
  void SetHasCSO(CATBoolean iHasCSO);

  // Opens a new window on the document, appended to the layout and made
  // current; its base name is the document's display name. Throws a
  // CATInternalError (as CATError::ThrowSmartPtr) without a layout, and when
  // switched to fail (FailNextCreateDefaultWindow).
  CATFrmWindow* CreateDefaultWindow();
  // Names the editor's windows: each window of the current layout that shows
  // this editor takes iName as its base name (none without a layout).
  void SetWindowName(const CATUnicodeString& iName);
  // Closes the editor's document: it leaves the session with its windows; a
  // document another loaded document still uses only loses its windows.
  // E_FAIL without a layout or without a document.
  HRESULT Close();

  // The editor of the active window; null when there is none.
  static CATFrmEditor* GetCurrentEditor();
  static void SetCurrentEditor(CATFrmEditor* iEditor);

  // ---- test switch of the stand-in ----
  // The next iCount calls of CreateDefaultWindow throw (any editor).
  static void FailNextCreateDefaultWindow(int iCount = 1);

  // ---- highlight, preselection and the editor's events ----
  // The highlighted and the preselected objects (CATSO.h), made with the
  // first call and living as long as the editor; never null.
  CATHSO* GetHSO();
  CATPSO* GetPSO();
  // Published by the current layout (CATFrmLayout) when an editor has been
  // closed (its document left the session, after its windows closed and the
  // header copies made for it went, CATAfrWorkbenchSetup.h); the callbacks
  // receive the closed editor (as CATBaseUnknown*) as publisher and no
  // notification. CATFrmObjectEditor.h tells when editors close. A document that offers CATIDocumentEdit makes its windows itself:
  // CreateDefaultWindow then hands out the window of its CreateDefaultWindow
  // (made current; a null window throws as above).
  static CATCallbackEvent EDITOR_CLOSE_ENDED();
  // ---- end ----

  // ---- the interactive set and the compass ----
  // The interactive objects (CATISO.h), made with the first call and living
  // as long as the editor; never null.
  CATISO* GetISO();
  // The editor's 3D compass, a component offering CATI3DCompass (made with
  // the first call, living as long as the editor; no reference added). The
  // argument is accepted as callers pass it.
  CATBaseUnknown* GetCompass(int iCompassKind = 0);
  // ---- end ----

  // ---- the UI-active object ----
  // The path (CATPathElement) of the object that is UI-active in the editor:
  // the one last set, else the path holding the document's first root (an
  // empty path when the document has none). The editor keeps it; callers copy
  // it before they hand it on. Defined with the navigation windows
  // (CATIAApplicationFrame).
  CATPathElement& GetUIActiveObject();
  // Sets the UI-active path (a CATPathElement; the editor holds a reference)
  // and publishes, the editor as publisher and no notification:
  // UIACTIVEOBJECT_CHANGECOMPLETED on the editor itself, then
  // UIACTIVEOBJECT_CHANGED on the current layout (not without a layout).
  void SetUIActiveObject(CATBaseUnknown* iPathElement);
  static CATCallbackEvent UIACTIVEOBJECT_CHANGED();
  // Published by the editor once another object has become UI-active; the
  // callbacks receive the editor (as CATBaseUnknown*) as publisher and no
  // notification.
  static CATCallbackEvent UIACTIVEOBJECT_CHANGECOMPLETED();
  // ---- end ----

 private:
  CATDocument* _document;
  CATCSO* _cso;
  // ---- highlight, preselection and the editor's events ----
  struct SelectionSets {
    SelectionSets() = default;
    SelectionSets(const SelectionSets&) = delete;
    SelectionSets& operator=(const SelectionSets&) = delete;
    ~SelectionSets();
    CATHSO* hso = nullptr;
    CATPSO* pso = nullptr;
    CATISO* iso = nullptr;
    CATBaseUnknown* compass = nullptr;
  } _selectionSets;
  // ---- end ----
  // ---- the UI-active object ----
  CATBaseUnknown_var _uiActiveObject;
  // ---- end ----
};

#endif
