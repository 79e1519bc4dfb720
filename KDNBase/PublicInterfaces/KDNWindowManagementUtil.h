#ifndef KDNWindowManagementUtil_h
#define KDNWindowManagementUtil_h
// Brings the PDM server's web client window or CATIA's own main window to the
// front of the desktop.

#include "IUnknown.h"

class KDNWindowManagementUtil {
 public:
  // Raises the first window, from the foreground window down in Z-order,
  // whose title holds the PDM client's title text
  // (KDNPdmSessionUtil::GetArasWindowTitleSubString, exact case); always
  // succeeds, also when no such window exists.
  static HRESULT SetArasWindowTop();
  // Takes the PDM client's window off the top, then raises the first window
  // of this process that is no console window; E_FAIL (no error object) when
  // the process has no window.
  static HRESULT SetCatiaWindowTop();
};

#endif
