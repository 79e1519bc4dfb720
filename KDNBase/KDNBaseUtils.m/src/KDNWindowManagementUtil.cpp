// Bringing the PDM client's window or CATIA's window to the front.

#include "KDNWindowManagementUtil.h"

#include "CATFrmDesktop.h"
#include "CATGetProcessId.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNPdmSessionUtil.h"

namespace {

// The first window from the foreground window (else the top window) down
// whose title holds the PDM client's title text; 0 when none.
CATFrmDesktop::Handle FindArasWindow() {
  CATFrmDesktop::Handle hWindow = CATFrmDesktop::GetForegroundWindow();
  if (hWindow == 0) hWindow = CATFrmDesktop::GetTopWindow();
  const CATUnicodeString usSubString = KDNPdmSessionUtil::GetArasWindowTitleSubString();
  for (; hWindow != 0; hWindow = CATFrmDesktop::GetNextWindow(hWindow)) {
    CATUnicodeString usTitle;
    if (!CATFrmDesktop::GetWindowText(hWindow, usTitle)) continue;
    // SearchSubString gives a position, so a title that begins with the text yields 0 and still
    // counts.
    if (usTitle.GetLengthInChar() >= usSubString.GetLengthInChar() && usTitle.SearchSubString(usSubString) >= 0)
      return hWindow;
  }
  return 0;
}

}  // namespace

// Succeeds even when no client window is found; nothing is moved then.
HRESULT KDNWindowManagementUtil::SetArasWindowTop() {
  KDN_DEBUG_SCOPE("KDNWindowManagementUtil::SetArasWindowTop");
  CATFrmDesktop::AllowSetForegroundWindowForAny();
  const CATFrmDesktop::Handle hWindow = FindArasWindow();
  if (hWindow != 0) {
    // TopMost lifts the window over the others; NoTopMost right after takes the pin off but leaves
    // it in front of the ordinary windows.
    CATFrmDesktop::SetWindowPos(hWindow, CATFrmDesktop::TopMost);
    CATFrmDesktop::SetWindowPos(hWindow, CATFrmDesktop::NoTopMost);
  }
  KDN_RETURN_OK;
}

HRESULT KDNWindowManagementUtil::SetCatiaWindowTop() {
  KDN_DEBUG_SCOPE("KDNWindowManagementUtil::SetCatiaWindowTop");
  // A client window still marked topmost would stay above CATIA's, so its mark is cleared first.
  const CATFrmDesktop::Handle hAras = FindArasWindow();
  if (hAras != 0) CATFrmDesktop::SetWindowPos(hAras, CATFrmDesktop::NoTopMost);
  const int iOwnProcess = CATGetProcessId();
  for (CATFrmDesktop::Handle hWindow = CATFrmDesktop::GetTopWindow(); hWindow != 0;
       hWindow = CATFrmDesktop::GetNextWindow(hWindow)) {
    CATUnicodeString usClassName;
    if (!CATFrmDesktop::GetClassName(hWindow, usClassName) || usClassName.GetLengthInChar() == 0) continue;
    // The literal has 18 characters, so this is a prefix test, and a shorter class name compares
    // unequal. A console owned by this process would otherwise pass the process test below and be
    // raised.
    if (usClassName.ConvertToStdString().compare(0, 18, "ConsoleWindowClass") == 0) {
      KDN_TRACE_LINE("Skipping ConsoleWindowClass");
      continue;
    }
    int iProcess = 0;
    // Only the first window of this process, from the top down, is raised; without one the method
    // fails.
    if (!CATFrmDesktop::GetWindowProcessId(hWindow, iProcess) || iProcess != iOwnProcess) continue;
    CATFrmDesktop::SetWindowPos(hWindow, CATFrmDesktop::TopMost);
    CATFrmDesktop::SetWindowPos(hWindow, CATFrmDesktop::NoTopMost);
    KDN_RETURN_OK;
  }
  KDN_RETURN_FAIL;
}
