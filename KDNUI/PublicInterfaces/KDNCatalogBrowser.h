#ifndef KDNCatalogBrowser_h
#define KDNCatalogBrowser_h
// A catalog file of the exchange folder shown in the platform's catalog
// browser instead of a window of its own: the command opens the catalog
// document, asks the current window's browser factory for a browser, points
// it at the document, shows the browser's dialog and ends itself when the
// user closes the browser. The catalog document stays in the session.
//
// The open command makes it with the file's path and the factory (the
// window's object that offers CATICatalogBrowserFactory), calls
// OpenCatalogBrowser once and forgets it: the command ends by itself, also
// when no browser or no dialog comes, and when OpenCatalogBrowser fails (the
// caller shows the failure).
//
// Main thread only.

#include "CATBaseUnknown.h"
#include "CATCommand.h"
#include "CATICatalogBrowserFactory.h"
#include "CATUnicodeString.h"

class KDNCatalogBrowser : public CATCommand {
 public:
  KDNCatalogBrowser(const CATUnicodeString& usCatalogFileName, const CATBaseUnknown_var& spCatalogBrowserFactory);

  HRESULT OpenCatalogBrowser();

  void CancelCatalog(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void SelectDescription(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

 protected:
  ~KDNCatalogBrowser() override;

 private:
  HRESULT Open();

  CATUnicodeString m_usCatalogFileName;
  CATICatalogBrowserFactory_var m_spCatalogBrowserFactory;
  CATICatalogBrowser* m_pBrowser = nullptr;
  CATNotification* m_pEndNotification1 = nullptr;
  CATNotification* m_pEndNotification2 = nullptr;
  CATNotification* m_pSelectNotification = nullptr;
  CATCallback m_EndCallback1 = 0;
  CATCallback m_EndCallback2 = 0;
  CATCallback m_SelectCallback = 0;
};

#endif
