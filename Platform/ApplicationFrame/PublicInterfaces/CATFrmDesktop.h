#ifndef CATFrmDesktop_h
#define CATFrmDesktop_h
// The top-level windows of the desktop, in their Z-order (the first is the
// top), with title, window class and owning process: what the program reads
// and reorders when it brings a window to the front. Nothing is shown: the
// calls that change the order or the foreground are recorded for the host and
// the tests to read.
//
// The application frame (CATApplicationFrame::CreateFrame) registers the main
// window of its own process (title "CATIA V5", class "CATDlgDocument") at the
// top and makes it the foreground window; DeleteFrame takes it out.
//
// Enabling. Every window starts enabled; EnableWindow disables or enables it
// again (a disabled window takes no input: the program keeps CATIA's window
// disabled while a modal run goes on). The active window of the calling
// thread is the main window of the application frame while there is one.

#include <string>
#include <vector>

#include "CATUnicodeString.h"

class CATFrmDesktop {
 public:
  // A window handle; 0 stands for none.
  typedef int Handle;
  // Placement asked of SetWindowPos.
  enum Placement { TopMost = -1, NoTopMost = -2 };

  // Adds a window above all others (or below all others); its handle.
  static Handle AddWindow(const CATUnicodeString& iTitle, const CATUnicodeString& iClassName, int iProcessId,
                          bool iAtTop = true);
  static void RemoveWindow(Handle iWindow);
  static void RemoveAllWindows();

  // The foreground window (0 when none), and making one the foreground.
  static Handle GetForegroundWindow();
  static void SetForegroundWindow(Handle iWindow);
  // The first window in Z-order; the next one below a window (0 after the
  // last or for an unknown window).
  static Handle GetTopWindow();
  static Handle GetNextWindow(Handle iWindow);
  // Title, class and owning process; false for an unknown window.
  static bool GetWindowText(Handle iWindow, CATUnicodeString& oTitle);
  static bool GetClassName(Handle iWindow, CATUnicodeString& oClassName);
  static bool GetWindowProcessId(Handle iWindow, int& oProcessId);

  // Records the call; TopMost also moves the window to the top of the order.
  static void SetWindowPos(Handle iWindow, Placement iPlacement);
  // Records that any process may set the foreground window.
  static void AllowSetForegroundWindowForAny();

  // The active window of the caller (the frame's main window; 0 without a
  // frame).
  static Handle GetActiveWindow();
  // Enables (true) or disables (false) the window; whether it was disabled
  // before, as Windows answers. An unknown window changes nothing (false).
  static bool EnableWindow(Handle iWindow, bool iEnable);
  // Whether the window is enabled; false for an unknown window.
  static bool IsWindowEnabled(Handle iWindow);

  // The process of the caller.
  static int GetCurrentProcessId();

  // ---- the record: one text per call, "SetWindowPos <handle> TOPMOST",
  // "SetWindowPos <handle> NOTOPMOST", "AllowSetForegroundWindow ANY" ----
  static std::vector<std::string> GetCallRecord();
  static void ResetCallRecord();

  // ---- used by the application frame ----
  static void RegisterMainWindow();
  static void UnregisterMainWindow();
};

#endif
