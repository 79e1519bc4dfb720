#ifndef KDNIPsnFrmWindow_h
#define KDNIPsnFrmWindow_h
// Data kept on a CATIA product-structure window: its frame window, making it the
// current window, and a window title set by a script. Implemented on CATFrmWindow.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"

class CATFrmWindow;
class CATUnicodeString;

extern ExportedByKDNInterfaces const IID IID_KDNIPsnFrmWindow;

class ExportedByKDNInterfaces KDNIPsnFrmWindow : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT SetFrmWindowPtr(CATFrmWindow* pFrmWindow) = 0;
  virtual HRESULT GetFrmWindowPtr(CATFrmWindow** ppFrmWindow) = 0;
  virtual HRESULT SetAsCurrentWindow() = 0;
  virtual HRESULT SetWindowTitleFromScript(const CATUnicodeString& usWindowTitle) = 0;
  virtual HRESULT UnsetWindowTitleFromScript() = 0;
};

CATDeclareHandler(KDNIPsnFrmWindow, CATBaseUnknown);

#endif
