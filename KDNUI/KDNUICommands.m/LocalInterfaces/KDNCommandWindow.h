#ifndef KDNCommandWindow_h
#define KDNCommandWindow_h
// The window a command starts from.

#include "CATError.h"
#include "CATFrmWindow.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"

namespace KDNCommandWindow {

// CATIA's current window, or null when none is current (a plain failure of
// the look-up); a look-up that fails with an error returns it.
inline HRESULT CurrentOrNone(CATFrmWindow** ppFrmWindow) {
  *ppFrmWindow = nullptr;
  const HRESULT hrWindow = KDNDocUtil::GetCurrentFrmWindowPtr(ppFrmWindow);
  if (FAILED(hrWindow)) {
    if (CATError* pError = CATError::CATGetLastError(hrWindow)) {
      pError->Release();
      KDN_CHECK_HR(hrWindow, "KDNDocUtil::GetCurrentFrmWindowPtr");
    }
    *ppFrmWindow = nullptr;
  }
  return S_OK;
}

}  // namespace KDNCommandWindow

#endif
