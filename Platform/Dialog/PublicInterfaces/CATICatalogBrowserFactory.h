#ifndef CATICatalogBrowserFactory_h
#define CATICatalogBrowserFactory_h
// The catalog browser of a window: the window's factory makes a browser,
// which is pointed at a catalog document, set up, and shows its dialog until
// the user closes it.
//
// The editor of a document's window (CATFrmEditor with a document) offers
// the factory: its browsers have a dialog ("CatalogBrowserDialog" under the
// application window, titled "Catalog Browser - " and the catalog's file
// name) whose close box and Close button send the two end notifications. An
// editor without a document offers none.
//
// The recording stand-in (CATCatalogBrowserRecorder below) is the factory a
// test hands over itself. Every call made to a factory and its browsers is
// recorded, as lines a test compares. The recorder's mode decides what it
// gives: no browser, a browser without dialog, or a browser with the dialog
// above; a test or the host chooses a description with ChooseDescription.

#include <string>
#include <vector>

#include "CATBaseUnknown.h"
#include "CATDlgUtility.h"
#include "CATMacForIUnknown.h"

class CATDlgDialog;
class CATIDocId;
class CATNotification;

extern const IID IID_CATICatalogBrowser;
extern const IID IID_CATICatalogBrowserFactory;

// A catalog browser.
class CATICatalogBrowser : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The set-up of the browser, in the order the platform asks for them
  // (the values are the caller's; the stand-in only records them).
  virtual HRESULT SetBrowseOption6(int iValue) = 0;
  virtual HRESULT SetBrowseOption7(int iValue) = 0;
  virtual HRESULT SetBrowseOption8(int iValue) = 0;
  virtual HRESULT SetBrowseOption9(int iValue) = 0;
  // The catalog document to browse.
  virtual HRESULT SetDocumentToBrowse(CATIDocId* iDocId) = 0;
  // The browser's dialog; null when it has none.
  virtual HRESULT GetDialog(CATDlgDialog** oDialog) = 0;
  // The notifications the dialog sends when a description is chosen and
  // when the browsing ends (two ways); null when it sends none.
  virtual HRESULT GetSelectNotification(CATNotification** oNotification) = 0;
  virtual HRESULT GetEndNotification1(CATNotification** oNotification) = 0;
  virtual HRESULT GetEndNotification2(CATNotification** oNotification) = 0;
  // Ends the browsing: the dialog goes.
  virtual HRESULT EndBrowsing() = 0;
};

CATDeclareHandler(CATICatalogBrowser, CATBaseUnknown);

// The factory of a window's catalog browsers.
class CATICatalogBrowserFactory : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // A new browser (one reference for the caller) in *oBrowser, or null when
  // the window gives none (still S_OK).
  virtual HRESULT CreateCatalogBrowser(CATICatalogBrowser** oBrowser, CATDlgStyle iStyle, int iArgument1,
                                       int iArgument2) = 0;
};

CATDeclareHandler(CATICatalogBrowserFactory, CATBaseUnknown);

// The recording stand-in of the factory.
class CATCatalogBrowserRecorder : public CATICatalogBrowserFactory {
  CATDeclareClass;

 public:
  // FailedCreation: the creation fails and gives no browser.
  enum Mode { NoBrowser, BrowserWithoutDialog, BrowserWithDialog, FailedCreation };
  explicit CATCatalogBrowserRecorder(Mode iMode = BrowserWithDialog);
  ~CATCatalogBrowserRecorder() override;

  HRESULT CreateCatalogBrowser(CATICatalogBrowser** oBrowser, CATDlgStyle iStyle, int iArgument1,
                               int iArgument2) override;

  // ---- what a test reads and does ----
  // The calls made since the last call, one line each ("create 0x200000 1 1",
  // "option8 0", "document catalog <identifier>", "dialog", "end", ...), and
  // forgotten.
  static std::vector<std::string> TakeRecord();
  // The number of browsers alive.
  static int LiveBrowsers();
  // The user chooses a description in the newest browser's dialog: its
  // select notification. False without such a dialog.
  static bool ChooseDescription();

 private:
  Mode _mode;
};

#endif
