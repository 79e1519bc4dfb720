#ifndef CATFrmLayout_h
#define CATFrmLayout_h
// The window layout of the application frame: its windows in the order they
// were opened (positions 1 to n; a window closed and opened again goes to the
// end) and the current window.
//
// There is a layout only while the application frame exists (interactive
// mode); GetCurrentLayout gives null in batch mode.

#include <unordered_set>

#include "CATFrmWindow.h"
// ---- the layout publishes the editors' events ----
#include "CATEventSubscriber.h"
// ---- end ----

class CATDocument;
class CATFrmEditor;

// ---- the layout publishes the editors' events (CATFrmEditor::
// EDITOR_CLOSE_ENDED): subscribers add their callbacks on it ----
class CATFrmLayout : public CATEventSubscriber {
 public:
  // The layout of the frame (not owned by the caller); null without a frame.
  static CATFrmLayout* GetCurrentLayout();

  // The current window; null when there is none.
  CATFrmWindow* GetCurrentWindow() const { return _current; }
  // Makes a window of the layout current; a window not in the layout is
  // ignored. Null: no window is current. Every change to another window
  // publishes CATFrmWindow::WINDOW_ACTIVATED (also when a window is added or
  // the current one closed).
  void SetCurrentWindow(CATFrmWindow* iWindow);

  // A copy of the window list; with an editor (or a document), only the
  // windows of that editor (or of that document's editors).
  CATListPtrCATFrmWindow GetWindowList(CATFrmEditor* iEditor = nullptr, CATDocument* iDocument = nullptr) const;
  int GetWindowCount() const { return _windows.Size(); }
  // Whether the window stands in the layout (without copying the list).
  int Contains(const CATFrmWindow* iWindow) const { return iWindow && _members.count(iWindow) > 0; }

  // ---- used by windows and editors ----
  // Appends the window (the layout holds one reference) and makes it current.
  void AddWindow(CATFrmWindow* iWindow);
  // Takes the window out, publishes its deletion (CATFrmWindow::
  // WINDOW_DELETED) and releases it; when it was current, the last window of
  // the list becomes current (none when the list is empty).
  void RemoveWindow(CATFrmWindow* iWindow);
  // Closes every window of a document.
  void RemoveWindowsOf(CATDocument* iDocument);
  void RemoveAllWindows();

 private:
  // Makes iWindow current, publishing its activation when it changed.
  void MakeCurrent(CATFrmWindow* iWindow);

  CATListPtrCATFrmWindow _windows;
  // The windows of the list, for Contains.
  std::unordered_set<const CATFrmWindow*> _members;
  CATFrmWindow* _current = nullptr;
};

#endif
