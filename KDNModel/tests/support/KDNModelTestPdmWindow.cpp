// The PDM window of the model tests (KDNModelTestPdmWindow.h).

#include "KDNModelTestPdmWindow.h"

#include "KDNIKdnFrmWindow.h"
#include "KDNPdmWindowType.h"
#include "KDNStubKdnFrmWindow.h"

// Provides a window whose KDNIKdnFrmWindow side lives in a separate data extension, bound to it by
// late type. Show and TitleUpdates therefore reach the data by querying the window itself for that
// interface.
CATImplementClass(KDNModelTestPdmWindow, Implementation, CATFrmNavigGraphicWindow, CATNull);

// The PDM-window data of the test window: its container, its kind (a
// regular PDM window unless a test says otherwise) and a count of the title
// renewals.
class KDNModelTestPdmWindowData : public KDNStubKdnFrmWindow {
  CATDeclareClass;

 public:
  int m_iTitleUpdates = 0;
  KDNPdmWindowType m_Type = KDN_PDM_WINDOW_TYPE_REGULAR;
  void SetPdmWindowType(KDNPdmWindowType Type) override { m_Type = Type; }
  KDNPdmWindowType GetPdmWindowType() override { return m_Type; }
  HRESULT UpdateWindowTitle() override {
    m_iTitleUpdates++;
    return S_OK;
  }
  HRESULT GetWindowTitle(CATUnicodeString* pusTitle) override {
    if (!pusTitle) return E_INVALIDARG;
    *pusTitle = "PDM window";
    return S_OK;
  }
};

CATImplementClass(KDNModelTestPdmWindowData, DataExtension, CATBaseUnknown, KDNModelTestPdmWindow);
// Makes the data object itself the interface pointer, which the dynamic_cast in TitleUpdates
// relies on.
CATImplementBOA(KDNIKdnFrmWindow, KDNModelTestPdmWindowData);

KDNModelTestPdmWindow::KDNModelTestPdmWindow(const CATString& iName, CATFrmEditor* iEditor)
    : CATFrmNavigGraphicWindow(iName, nullptr, iEditor) {}

KDNModelTestPdmWindow::~KDNModelTestPdmWindow() = default;

// Links window to container first, then container to window. If the second step fails, the first
// is not undone.
HRESULT KDNModelTestPdmWindow::Show(const KDNIRepNodeCont_var& spIRepNodeCont) {
  KDNIKdnFrmWindow_var spIKdnFrmWindow(static_cast<CATBaseUnknown*>(this));
  if (!spIKdnFrmWindow || !spIRepNodeCont) return E_FAIL;
  // The setter takes a pointer to a modifiable handle, so it gets a copy of the const argument.
  KDNIRepNodeCont_var spCont = spIRepNodeCont;
  HRESULT hr = spIKdnFrmWindow->SetRepNodeContainer(&spCont);
  if (FAILED(hr)) return hr;
  return spIRepNodeCont->SetKdnFrmWindowPtr(this);
}

// The cast drops const only to build the handle. A result of 0 can also mean that the data was not
// reached.
int KDNModelTestPdmWindow::TitleUpdates() const {
  KDNIKdnFrmWindow_var spIKdnFrmWindow(const_cast<CATBaseUnknown*>(static_cast<const CATBaseUnknown*>(this)));
  KDNModelTestPdmWindowData* pData = dynamic_cast<KDNModelTestPdmWindowData*>(spIKdnFrmWindow.operator->());
  return pData ? pData->m_iTitleUpdates : 0;
}
