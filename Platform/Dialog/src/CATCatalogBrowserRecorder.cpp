// The recording stand-in of the catalog browser.

#include <cstdio>

#include "CATApplicationFrame.h"
#include "CATDlgDialog.h"
#include "CATDlgDocument.h"
#include "CATICatalogBrowserFactory.h"
#include "CATIDocId.h"
#include "CATNotification.h"

const IID IID_CATICatalogBrowser = {0x7a93c2e5, 0x1b4d, 0x4c6f, {0x9a, 0x20, 0x5e, 0x81, 0xd3, 0x47, 0x0b, 0x6c}};
const IID IID_CATICatalogBrowserFactory = {0x2c6f81d4, 0x8e57, 0x4a39, {0xb3, 0x92, 0x0d, 0x4e, 0x6a, 0x15, 0xc7, 0x28}};

CATImplementInterface(CATICatalogBrowser, CATBaseUnknown);
CATImplementHandler(CATICatalogBrowser, CATBaseUnknown);
CATImplementInterface(CATICatalogBrowserFactory, CATBaseUnknown);
CATImplementHandler(CATICatalogBrowserFactory, CATBaseUnknown);

namespace {

std::vector<std::string>& Record() {
  static std::vector<std::string> s_Record;
  return s_Record;
}

class CATCatalogBrowserStandIn;
std::vector<CATCatalogBrowserStandIn*>& Browsers() {
  static std::vector<CATCatalogBrowserStandIn*> s_Browsers;
  return s_Browsers;
}

// The browser's dialog: its Close button and its close box send the end
// notifications (the dialog's own notifications are its buttons').
class CATCatalogBrowserDialog : public CATDlgDialog {
 public:
  CATCatalogBrowserDialog()
      : CATDlgDialog(CATApplicationFrame::GetFrame() ? CATApplicationFrame::GetFrame()->GetApplicationDocument()
                                                      : nullptr,
                     "CatalogBrowserDialog", CATDlgWndBtnClose),
        _select(new CATNotification()) {}
  CATNotification* GetSelect() const { return _select; }
  void ChooseDescription() { SendOwnNotification(_select, "select"); }

 protected:
  ~CATCatalogBrowserDialog() override { _select->Release(); }

 private:
  CATNotification* _select;
};

class CATCatalogBrowserStandIn : public CATICatalogBrowser {
 public:
  explicit CATCatalogBrowserStandIn(bool bWithDialog) : _withDialog(bWithDialog) { Browsers().push_back(this); }
  ~CATCatalogBrowserStandIn() override {
    for (size_t i = 0; i < Browsers().size(); i++)
      if (Browsers()[i] == this) Browsers().erase(Browsers().begin() + static_cast<long>(i));
    if (_dialog) _dialog->RequestDelayedDestruction();
    Record().push_back("browser released");
  }

  HRESULT SetBrowseOption6(int iValue) override { return Option(6, iValue); }
  HRESULT SetBrowseOption7(int iValue) override { return Option(7, iValue); }
  HRESULT SetBrowseOption8(int iValue) override { return Option(8, iValue); }
  HRESULT SetBrowseOption9(int iValue) override { return Option(9, iValue); }
  HRESULT SetDocumentToBrowse(CATIDocId* iDocId) override {
    CATUnicodeString usType, usIdentifier;
    if (iDocId) {
      iDocId->GetType(usType);
      iDocId->GetIdentifier(usIdentifier);
    }
    Record().push_back("document " + usType.ConvertToStdString() + " " + usIdentifier.ConvertToStdString());
    return iDocId ? S_OK : E_INVALIDARG;
  }
  HRESULT GetDialog(CATDlgDialog** oDialog) override {
    Record().push_back("dialog");
    if (!oDialog) return E_POINTER;
    if (_withDialog && !_dialog) _dialog = new CATCatalogBrowserDialog();
    *oDialog = _dialog;
    return S_OK;
  }
  HRESULT GetSelectNotification(CATNotification** oNotification) override {
    Record().push_back("select notification");
    return Notification(_dialog ? _dialog->GetSelect() : nullptr, oNotification);
  }
  HRESULT GetEndNotification1(CATNotification** oNotification) override {
    Record().push_back("end notification 1");
    return Notification(_dialog ? _dialog->GetDiaCLOSENotification() : nullptr, oNotification);
  }
  HRESULT GetEndNotification2(CATNotification** oNotification) override {
    Record().push_back("end notification 2");
    return Notification(_dialog ? _dialog->GetWindCloseNotification() : nullptr, oNotification);
  }
  HRESULT EndBrowsing() override {
    Record().push_back("end");
    if (_dialog) _dialog->RequestDelayedDestruction();
    _dialog = nullptr;
    return S_OK;
  }

  CATCatalogBrowserDialog* Dialog() const { return _dialog; }

 private:
  HRESULT Option(int iSlot, int iValue) {
    Record().push_back("option" + std::to_string(iSlot) + " " + std::to_string(iValue));
    return S_OK;
  }
  static HRESULT Notification(CATNotification* iNotification, CATNotification** oNotification) {
    if (!oNotification) return E_POINTER;
    *oNotification = iNotification;
    return S_OK;
  }
  bool _withDialog;
  CATCatalogBrowserDialog* _dialog = nullptr;
};

}  // namespace

CATImplementClass(CATCatalogBrowserRecorder, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATICatalogBrowserFactory, CATCatalogBrowserRecorder);

CATCatalogBrowserRecorder::CATCatalogBrowserRecorder(Mode iMode) : _mode(iMode) {}

CATCatalogBrowserRecorder::~CATCatalogBrowserRecorder() {}

HRESULT CATCatalogBrowserRecorder::CreateCatalogBrowser(CATICatalogBrowser** oBrowser, CATDlgStyle iStyle,
                                                        int iArgument1, int iArgument2) {
  char acLine[96];
  std::snprintf(acLine, sizeof acLine, "create 0x%llx %d %d", static_cast<unsigned long long>(iStyle), iArgument1,
                iArgument2);
  Record().push_back(acLine);
  if (!oBrowser) return E_POINTER;
  *oBrowser = _mode == NoBrowser ? nullptr : new CATCatalogBrowserStandIn(_mode == BrowserWithDialog);
  return S_OK;
}

std::vector<std::string> CATCatalogBrowserRecorder::TakeRecord() {
  std::vector<std::string> Lines;
  Lines.swap(Record());
  return Lines;
}

int CATCatalogBrowserRecorder::LiveBrowsers() { return static_cast<int>(Browsers().size()); }

bool CATCatalogBrowserRecorder::ChooseDescription() {
  if (Browsers().empty() || !Browsers().back()->Dialog()) return false;
  Browsers().back()->Dialog()->ChooseDescription();
  return true;
}
