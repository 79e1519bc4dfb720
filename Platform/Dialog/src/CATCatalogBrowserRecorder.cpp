// The catalog browser of the editors of the session's documents, and the
// recording stand-in of its factory that tests hand to the program.

#include <cstdio>

#include "CATApplicationFrame.h"
#include "CATDlgDialog.h"
#include "CATDlgDocument.h"
#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATICatalogBrowserFactory.h"
#include "CATIDocId.h"
#include "CATNotification.h"

// Makes catalog browsers that log the calls made to them, and gives them out through two
// factories: one attached to an editor and one built with a chosen mode. Both go through
// CATCatalogBrowserCreate, so their calls land in one process-wide record and their browsers in
// one list. A browser makes its dialog on the first GetDialog call: the catalog must be set before
// that for the title to name it, and the notification getters give null until then. The recorder's
// static methods read this shared state, whichever factory made the browser.
const IID IID_CATICatalogBrowser = {0x7a93c2e5, 0x1b4d, 0x4c6f, {0x9a, 0x20, 0x5e, 0x81, 0xd3, 0x47, 0x0b, 0x6c}};
const IID IID_CATICatalogBrowserFactory = {0x2c6f81d4, 0x8e57, 0x4a39, {0xb3, 0x92, 0x0d, 0x4e, 0x6a, 0x15, 0xc7, 0x28}};

CATImplementInterface(CATICatalogBrowser, CATBaseUnknown);
CATImplementHandler(CATICatalogBrowser, CATBaseUnknown);
CATImplementInterface(CATICatalogBrowserFactory, CATBaseUnknown);
CATImplementHandler(CATICatalogBrowserFactory, CATBaseUnknown);

namespace {

// A function-local static, so the record exists at its first use, even during the static
// initialisation of another file.
std::vector<std::string>& Record() {
  static std::vector<std::string> s_Record;
  return s_Record;
}

class CATCatalogBrowserStandIn;
// The living browsers, oldest first. The pointers hold no reference: a browser enters the list in
// its constructor and leaves it in its destructor.
std::vector<CATCatalogBrowserStandIn*>& Browsers() {
  static std::vector<CATCatalogBrowserStandIn*> s_Browsers;
  return s_Browsers;
}

// The browser's dialog: its Close button and its close box send the end
// notifications (the dialog's own notifications are its buttons').
class CATCatalogBrowserDialog : public CATDlgDialog {
 public:
  // Parented to the application document when there is a frame, which is what lets
  // CATDlgDialogDriver::FindDialog reach the dialog by name.
  CATCatalogBrowserDialog()
      : CATDlgDialog(CATApplicationFrame::GetFrame() ? CATApplicationFrame::GetFrame()->GetApplicationDocument()
                                                      : nullptr,
                     "CatalogBrowserDialog", CATDlgWndBtnClose),
        _select(new CATNotification()) {}
  // No reference is added: the notification belongs to the dialog, which releases it in its
  // destructor.
  CATNotification* GetSelect() const { return _select; }
  // The title names the catalog shown.
  void ShowsCatalog(const CATUnicodeString& iPath) {
    const std::string Path = iPath.ConvertToStdString();
    // Both separators count: "/parts/screws.catalog" gives "Catalog Browser - screws.catalog", and
    // a path without a separator is shown whole.
    const size_t iSlash = Path.find_last_of("/\\");
    SetTitle(CATUnicodeString(("Catalog Browser - " + (iSlash == std::string::npos ? Path : Path.substr(iSlash + 1)))
                                  .c_str()));
  }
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
    // The browser may be released from inside one of the dialog's own callbacks, so the dialog is
    // asked to go later and not destroyed on the spot.
    if (_dialog) _dialog->RequestDelayedDestruction();
    Record().push_back("browser released");
  }

  // The four options have no effect on the browser; each leaves only a line with its slot and
  // value, such as "option6 1".
  HRESULT SetBrowseOption6(int iValue) override { return Option(6, iValue); }
  HRESULT SetBrowseOption7(int iValue) override { return Option(7, iValue); }
  HRESULT SetBrowseOption8(int iValue) override { return Option(8, iValue); }
  HRESULT SetBrowseOption9(int iValue) override { return Option(9, iValue); }
  HRESULT SetDocumentToBrowse(CATIDocId* iDocId) override {
    // Both texts stay empty for a null document. That call is still recorded, and it also clears
    // the kept catalog before E_INVALIDARG is returned.
    CATUnicodeString usType, usIdentifier;
    if (iDocId) {
      iDocId->GetType(usType);
      iDocId->GetIdentifier(usIdentifier);
    }
    Record().push_back("document " + usType.ConvertToStdString() + " " + usIdentifier.ConvertToStdString());
    // Kept for the dialog to come. A dialog that already exists keeps its title, since
    // ShowsCatalog runs only when GetDialog makes one.
    _catalog = usIdentifier;
    return iDocId ? S_OK : E_INVALIDARG;
  }
  HRESULT GetDialog(CATDlgDialog** oDialog) override {
    Record().push_back("dialog");
    if (!oDialog) return E_POINTER;
    // Made once, then the same pointer is given at each call until EndBrowsing clears it. In the
    // mode without a dialog the caller gets null and still S_OK, so the pointer must be tested as
    // well as the result.
    if (_withDialog && !_dialog) {
      _dialog = new CATCatalogBrowserDialog();
      if (_catalog.GetLengthInChar() > 0) _dialog->ShowsCatalog(_catalog);
    }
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
    // Cleared so that the destructor does not ask for the destruction again and the notification
    // getters go back to null.
    _dialog = nullptr;
    return S_OK;
  }

  CATCatalogBrowserDialog* Dialog() const { return _dialog; }

 private:
  HRESULT Option(int iSlot, int iValue) {
    Record().push_back("option" + std::to_string(iSlot) + " " + std::to_string(iValue));
    return S_OK;
  }
  // A null notification is a valid answer with S_OK; only a missing output pointer fails. The
  // caller gets no reference of its own.
  static HRESULT Notification(CATNotification* iNotification, CATNotification** oNotification) {
    if (!oNotification) return E_POINTER;
    *oNotification = iNotification;
    return S_OK;
  }
  bool _withDialog;
  CATCatalogBrowserDialog* _dialog = nullptr;
  CATUnicodeString _catalog;
};

// A new browser for the factory's caller, the call recorded.
HRESULT CATCatalogBrowserCreate(CATICatalogBrowser** oBrowser, CATDlgStyle iStyle, int iArgument1, int iArgument2,
                                CATCatalogBrowserRecorder::Mode iMode) {
  // Style 0x200000 with arguments 1 and 1 gives "create 0x200000 1 1". With 32-bit arguments the
  // longest line is 49 characters, well within the buffer.
  char acLine[96];
  std::snprintf(acLine, sizeof acLine, "create 0x%llx %d %d", static_cast<unsigned long long>(iStyle), iArgument1,
                iArgument2);
  Record().push_back(acLine);
  // Tested after the call is recorded, so a refused creation leaves its line too.
  if (!oBrowser) return E_POINTER;
  if (iMode == CATCatalogBrowserRecorder::FailedCreation) {
    *oBrowser = nullptr;
    return E_FAIL;
  }
  *oBrowser = iMode == CATCatalogBrowserRecorder::NoBrowser
                  ? nullptr
                  : new CATCatalogBrowserStandIn(iMode == CATCatalogBrowserRecorder::BrowserWithDialog);
  // NoBrowser ends here with null and S_OK, unlike FailedCreation, which gives null and E_FAIL.
  // The reference a new browser is born with goes to the caller; the factory keeps none.
  return S_OK;
}

// The catalog-browser factory of an editor: the editor of a document's
// window shows the browser with its dialog; an editor without a document
// has none.
class CATCatalogBrowserOfEditor : public CATICatalogBrowserFactory {
  CATDeclareClass;

 public:
  HRESULT CreateCatalogBrowser(CATICatalogBrowser** oBrowser, CATDlgStyle iStyle, int iArgument1,
                               int iArgument2) override {
    return CATCatalogBrowserCreate(oBrowser, iStyle, iArgument1, iArgument2,
                                   CATCatalogBrowserRecorder::BrowserWithDialog);
  }
  // The extension looks at the object it is attached to, so the answer follows the editor's
  // document at the moment of the call.
  bool HasDocument() {
    CATFrmEditor* pEditor = dynamic_cast<CATFrmEditor*>(GetImpl());
    return pEditor && pEditor->GetDocument();
  }
};

}  // namespace

CATImplementClass(CATCatalogBrowserOfEditor, DataExtension, CATBaseUnknown, CATFrmEditor);
// The constant exists only so that the registration runs at static initialisation; the comma
// operator gives it its value.
static const int CATCatalogBrowserOfEditorRegistered = (CATRegisterClassInterface(
    CATCatalogBrowserOfEditor::MetaObject(), IID_CATICatalogBrowserFactory,
    [](CATBaseUnknown* p) -> void* {
      CATCatalogBrowserOfEditor* pFactory = dynamic_cast<CATCatalogBrowserOfEditor*>(p);
      if (!pFactory || !pFactory->HasDocument()) return nullptr;
      // Cast to the interface before void*: the interface part may lie at another address than the
      // extension, and a void* can no longer be adjusted.
      return static_cast<void*>(static_cast<CATICatalogBrowserFactory*>(pFactory));
    }), 0);

CATImplementClass(CATCatalogBrowserRecorder, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATICatalogBrowserFactory, CATCatalogBrowserRecorder);

CATCatalogBrowserRecorder::CATCatalogBrowserRecorder(Mode iMode) : _mode(iMode) {}

CATCatalogBrowserRecorder::~CATCatalogBrowserRecorder() {}

HRESULT CATCatalogBrowserRecorder::CreateCatalogBrowser(CATICatalogBrowser** oBrowser, CATDlgStyle iStyle,
                                                        int iArgument1, int iArgument2) {
  return CATCatalogBrowserCreate(oBrowser, iStyle, iArgument1, iArgument2, _mode);
}

std::vector<std::string> CATCatalogBrowserRecorder::TakeRecord() {
  std::vector<std::string> Lines;
  // The swap leaves the shared record empty, so a second call straight after returns no lines.
  Lines.swap(Record());
  return Lines;
}

// Counts browsers, not dialogs: one whose browsing has ended still counts until its last reference
// is released.
int CATCatalogBrowserRecorder::LiveBrowsers() { return static_cast<int>(Browsers().size()); }

bool CATCatalogBrowserRecorder::ChooseDescription() {
  // Only the newest browser is considered; if it has no dialog the answer is false, even when an
  // older one shows its own.
  if (Browsers().empty() || !Browsers().back()->Dialog()) return false;
  Browsers().back()->Dialog()->ChooseDescription();
  return true;
}
