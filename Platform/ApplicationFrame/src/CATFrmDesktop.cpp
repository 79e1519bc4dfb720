// The top-level windows of the desktop and the record of the calls that
// reorder them.

#include "CATFrmDesktop.h"

#include <unistd.h>

#include <algorithm>

namespace {

struct DesktopWindow {
  CATFrmDesktop::Handle handle;
  CATUnicodeString title;
  CATUnicodeString className;
  int processId;
  bool enabled = true;
};

struct Desktop {
  std::vector<DesktopWindow> windows;  // Z-order, top first
  CATFrmDesktop::Handle foreground = 0;
  CATFrmDesktop::Handle next = 1;
  CATFrmDesktop::Handle mainWindow = 0;
  std::vector<std::string> calls;
};

Desktop& TheDesktop() {
  static Desktop* s_desktop = new Desktop();  // kept until exit
  return *s_desktop;
}

std::vector<DesktopWindow>::iterator Find(CATFrmDesktop::Handle iWindow) {
  std::vector<DesktopWindow>& w = TheDesktop().windows;
  return std::find_if(w.begin(), w.end(), [iWindow](const DesktopWindow& d) { return d.handle == iWindow; });
}

}  // namespace

CATFrmDesktop::Handle CATFrmDesktop::AddWindow(const CATUnicodeString& iTitle, const CATUnicodeString& iClassName,
                                               int iProcessId, bool iAtTop) {
  Desktop& d = TheDesktop();
  const DesktopWindow w{d.next++, iTitle, iClassName, iProcessId, true};
  if (iAtTop)
    d.windows.insert(d.windows.begin(), w);
  else
    d.windows.push_back(w);
  return w.handle;
}

void CATFrmDesktop::RemoveWindow(Handle iWindow) {
  Desktop& d = TheDesktop();
  auto it = Find(iWindow);
  if (it != d.windows.end()) d.windows.erase(it);
  if (d.foreground == iWindow) d.foreground = 0;
  if (d.mainWindow == iWindow) d.mainWindow = 0;
}

void CATFrmDesktop::RemoveAllWindows() {
  Desktop& d = TheDesktop();
  d.windows.clear();
  d.foreground = 0;
  d.mainWindow = 0;
}

CATFrmDesktop::Handle CATFrmDesktop::GetForegroundWindow() { return TheDesktop().foreground; }

void CATFrmDesktop::SetForegroundWindow(Handle iWindow) {
  TheDesktop().foreground = Find(iWindow) != TheDesktop().windows.end() ? iWindow : 0;
}

CATFrmDesktop::Handle CATFrmDesktop::GetTopWindow() {
  const Desktop& d = TheDesktop();
  return d.windows.empty() ? 0 : d.windows.front().handle;
}

CATFrmDesktop::Handle CATFrmDesktop::GetNextWindow(Handle iWindow) {
  auto it = Find(iWindow);
  if (it == TheDesktop().windows.end() || ++it == TheDesktop().windows.end()) return 0;
  return it->handle;
}

bool CATFrmDesktop::GetWindowText(Handle iWindow, CATUnicodeString& oTitle) {
  auto it = Find(iWindow);
  if (it == TheDesktop().windows.end()) return false;
  oTitle = it->title;
  return true;
}

bool CATFrmDesktop::GetClassName(Handle iWindow, CATUnicodeString& oClassName) {
  auto it = Find(iWindow);
  if (it == TheDesktop().windows.end()) return false;
  oClassName = it->className;
  return true;
}

bool CATFrmDesktop::GetWindowProcessId(Handle iWindow, int& oProcessId) {
  auto it = Find(iWindow);
  if (it == TheDesktop().windows.end()) return false;
  oProcessId = it->processId;
  return true;
}

void CATFrmDesktop::SetWindowPos(Handle iWindow, Placement iPlacement) {
  Desktop& d = TheDesktop();
  d.calls.push_back("SetWindowPos " + std::to_string(iWindow) + (iPlacement == TopMost ? " TOPMOST" : " NOTOPMOST"));
  auto it = Find(iWindow);
  if (iPlacement == TopMost && it != d.windows.end()) {
    const DesktopWindow w = *it;
    d.windows.erase(it);
    d.windows.insert(d.windows.begin(), w);
  }
}

void CATFrmDesktop::AllowSetForegroundWindowForAny() { TheDesktop().calls.push_back("AllowSetForegroundWindow ANY"); }

CATFrmDesktop::Handle CATFrmDesktop::GetActiveWindow() { return TheDesktop().mainWindow; }

bool CATFrmDesktop::EnableWindow(Handle iWindow, bool iEnable) {
  auto it = Find(iWindow);
  if (it == TheDesktop().windows.end()) return false;
  const bool bWasDisabled = !it->enabled;
  it->enabled = iEnable;
  return bWasDisabled;
}

bool CATFrmDesktop::IsWindowEnabled(Handle iWindow) {
  auto it = Find(iWindow);
  return it != TheDesktop().windows.end() && it->enabled;
}

int CATFrmDesktop::GetCurrentProcessId() { return static_cast<int>(::getpid()); }

std::vector<std::string> CATFrmDesktop::GetCallRecord() { return TheDesktop().calls; }

void CATFrmDesktop::ResetCallRecord() { TheDesktop().calls.clear(); }

void CATFrmDesktop::RegisterMainWindow() {
  Desktop& d = TheDesktop();
  if (d.mainWindow != 0) return;
  d.mainWindow = AddWindow("CATIA V5", "CATDlgDocument", GetCurrentProcessId(), true);
  d.foreground = d.mainWindow;
}

void CATFrmDesktop::UnregisterMainWindow() {
  const Handle h = TheDesktop().mainWindow;
  if (h != 0) RemoveWindow(h);
}
