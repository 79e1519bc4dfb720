#ifndef CATFrmWindow_h
#define CATFrmWindow_h
// A frame window of the session: its editor (which gives the document it
// shows) and its base name (the title without the number that tells several
// windows of one document apart).
//
// Windows of the layout are made by their editor (CATFrmEditor::
// CreateDefaultWindow, the interactive session) and closed with DeleteWindow.

#include <vector>

#include "CATBaseUnknown.h"
#include "CATDlgRectDimensions.h"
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
  ~CATFrmWindow() override;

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
  // Published by the current layout each time a window has left it (its
  // deletion): the window is out of the layout's list when the callbacks
  // run, and still alive; they receive it (as CATBaseUnknown*) as publisher
  // and no notification. The new current window's activation follows.
  static CATCallbackEvent WINDOW_DELETED();

  // ---- the window as the user sees it (the host hides, minimises and
  // restores windows) ----
  // Shown (2) or hidden (4), the dialog toolkit's CATDlgShow and CATDlgHide;
  // other values are ignored. A window starts shown.
  void SetVisibility(unsigned long iState) {
    if (iState == 2 || iState == 4) _visibility = iState;
  }
  unsigned long GetVisibility() const { return _visibility; }
  // The window's rectangle in pixels: no width or no height (0 or less)
  // while it is minimised. A window starts at 800 x 600.
  void SetRectDimensions(const CATDlgRectDimensions& iRect) { _rect = iRect; }
  CATDlgRectDimensions GetRectDimensions() const { return _rect; }
  // ---- end ----

  // ---- the window's dialog tree ----
  // Objects made under the window (its navigation viewer and box) belong
  // to it: iDelete(iChild) runs when the window ends, the newest first.
  void AdoptChild(void* iChild, void (*iDelete)(void*));
  // The layout of a content object (a viewer) attached to the window's four
  // sides; it draws nothing here, the attachment is only kept.
  void Attach4Sides(const void* iChild);
  bool IsAttached4Sides(const void* iChild) const;
  // ---- end ----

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
  unsigned long _visibility = 2;
  CATDlgRectDimensions _rect{0, 0, 800, 600};
  struct Child {
    void* object;
    void (*remove)(void*);
  };
  std::vector<Child> _children;  // the dialog tree's objects
  std::vector<const void*> _attached4Sides;
};

CATLISTP_DECLARE(CATFrmWindow)

#endif
