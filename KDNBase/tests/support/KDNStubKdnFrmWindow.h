#ifndef KDNStubKdnFrmWindow_h
#define KDNStubKdnFrmWindow_h
// The PDM-window data of a window that holds only the tree-node container it
// shows; every other operation answers E_NOTIMPL (empty values where no
// HRESULT is returned). It is no late type of its own: each fake declares and
// registers itself (often for the windows of some documents only).

#include "CATUnicodeString.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIRepNodeCont.h"

class KDNStubKdnFrmWindow : public KDNIKdnFrmWindow {
 public:
  KDNIRepNodeCont_var m_spIRepNodeCont;

  HRESULT GetRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont) override {
    if (!pspIRepNodeCont) return E_INVALIDARG;
    *pspIRepNodeCont = m_spIRepNodeCont;
    return !m_spIRepNodeCont ? E_FAIL : S_OK;
  }
  HRESULT SetRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont) override {
    m_spIRepNodeCont = *pspIRepNodeCont;
    return S_OK;
  }
  HRESULT SetNecessaryData(CATFrmNavigGraphicWindow*, KDNIRepNodeCont_var*) override { return E_NOTIMPL; }
  HRESULT Initialize() override { return E_NOTIMPL; }
  HRESULT SetBackgroundColor(const CATBoolean&) override { return E_NOTIMPL; }
  HRESULT GetFrmWindowPtr(CATFrmWindow**) override { return E_NOTIMPL; }
  HRESULT GetWindowTitle(CATUnicodeString*) override { return E_NOTIMPL; }
  HRESULT Update(const CATBoolean&, const CATBoolean&, const CATUnicodeString&) override { return E_NOTIMPL; }
  HRESULT UpdateWindowTitle() override { return E_NOTIMPL; }
  HRESULT Cleanup() override { return E_NOTIMPL; }
  void SetPdmWindowType(KDNPdmWindowType) override {}
  KDNPdmWindowType GetPdmWindowType() override { return {}; }
  void SetLoadedFromKdnDoc(CATBoolean) override {}
  CATBoolean GetLoadedFromKdnDoc() override { return FALSE; }
};

#endif
