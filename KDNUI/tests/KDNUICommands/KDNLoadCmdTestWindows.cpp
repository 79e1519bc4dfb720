// What the product-structure windows of this program offer (the windows of
// the system are not part of it): the frame window they stand for.

#include "CATFrmWindow.h"
#include "CATMetaClass.h"
#include "KDNIPsnFrmWindow.h"

class KDNLoadCmdTestPsnFrmWindow : public KDNIPsnFrmWindow {
  CATDeclareClass;

 public:
  HRESULT SetFrmWindowPtr(CATFrmWindow* pFrmWindow) override {
    if (!pFrmWindow) return E_FAIL;
    m_pFrmWindow = pFrmWindow;
    return S_OK;
  }
  HRESULT GetFrmWindowPtr(CATFrmWindow** ppFrmWindow) override {
    *ppFrmWindow = m_pFrmWindow;
    return S_OK;
  }
  HRESULT SetAsCurrentWindow() override { return E_NOTIMPL; }
  HRESULT SetWindowTitleFromScript(const CATUnicodeString&) override { return E_NOTIMPL; }
  HRESULT UnsetWindowTitleFromScript() override { return E_NOTIMPL; }
  CATFrmWindow* m_pFrmWindow = nullptr;
};
CATImplementClass(KDNLoadCmdTestPsnFrmWindow, DataExtension, CATBaseUnknown, CATFrmWindow);
CATImplementBOA(KDNIPsnFrmWindow, KDNLoadCmdTestPsnFrmWindow);
