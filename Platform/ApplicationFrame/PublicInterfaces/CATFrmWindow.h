#ifndef CATFrmWindow_h
#define CATFrmWindow_h
// A frame window of the session: its editor (which gives the document it
// shows) and its base name (the title without the number that tells several
// windows of one document apart).
//
// Windows of the layout are made by their editor (CATFrmEditor::
// CreateDefaultWindow, the interactive session) and closed with DeleteWindow.

#include "CATBaseUnknown.h"
#include "CATEventSubscriberTypedefs.h"
#include "CATListPtr.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"

class CATFrmEditor;
class CATViewer;

class CATFrmWindow : public virtual CATBaseUnknown {
  CATDeclareClass;

 public:
  explicit CATFrmWindow(const CATUnicodeString& iBaseName, CATFrmEditor* iEditor = nullptr)
      : _baseName(iBaseName), _editor(iEditor) {}

  // The window's editor (not owned); null when it has none.
  CATFrmEditor* GetEditor() const { return _editor; }

  CATUnicodeString GetBaseName() const { return _baseName; }
  void SetBaseName(const CATUnicodeString& iBaseName) { _baseName = iBaseName; }

  // Closes the window: it leaves the layout (which releases it).
  void DeleteWindow();

  // Published by the current layout (CATFrmLayout) each time another window
  // becomes its current window; the callbacks receive that window (as
  // CATBaseUnknown*) as publisher and no notification.
  static CATCallbackEvent WINDOW_ACTIVATED();

  // ---- viewer (Visualization) ----
  // The viewer of the window (not owned: whoever sets it keeps it alive
  // while the window uses it); null until one is set.
  CATViewer* GetViewer() const { return _viewer; }
  void SetViewer(CATViewer* iViewer) { _viewer = iViewer; }
  // ---- end ----

 private:
  CATUnicodeString _baseName;
  CATFrmEditor* _editor;
  CATViewer* _viewer = nullptr;  // viewer (Visualization)
};

CATLISTP_DECLARE(CATFrmWindow)

#endif
