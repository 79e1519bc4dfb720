// A catalog file shown in the platform's catalog browser.

#include "KDNCatalogBrowser.h"

#include "CATDlgDialog.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDocId.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

namespace {
const CATDlgStyle s_CatalogBrowserStyle = 0x00200000;
}  // namespace

KDNCatalogBrowser::KDNCatalogBrowser(const CATUnicodeString& usCatalogFileName,
                                     const CATBaseUnknown_var& spCatalogBrowserFactory)
    : CATCommand(nullptr, "CatalogBrowser"),
      m_usCatalogFileName(usCatalogFileName),
      m_spCatalogBrowserFactory(spCatalogBrowserFactory) {}

KDNCatalogBrowser::~KDNCatalogBrowser() {
  if (m_pBrowser) m_pBrowser->Release();
  m_pBrowser = nullptr;
  m_spCatalogBrowserFactory = NULL_var;
}

HRESULT KDNCatalogBrowser::OpenCatalogBrowser() {
  KDN_DEBUG_SCOPE("KDNCatalogBrowser::OpenCatalogBrowser");
  const HRESULT hr = Open();
  // Nobody keeps the command: without a browser's dialog it ends now.
  if (FAILED(hr) || !m_pBrowser) RequestDelayedDestruction();
  return hr;
}

HRESULT KDNCatalogBrowser::Open() {
  KDN_CHECK_VAR(m_spCatalogBrowserFactory);
  KDN_CHECK_ASSERT(m_usCatalogFileName.GetLengthInChar() > 0);
  // A factory that gives no browser is no error: there is nothing to show.
  m_spCatalogBrowserFactory->CreateCatalogBrowser(&m_pBrowser, s_CatalogBrowserStyle, 1, 1);
  if (!m_pBrowser) {
    KDN_TRACE_LINE("KDNCatalogBrowser::OpenCatalogBrowser -> no browser");
    KDN_RETURN_OK;
  }
  CATDocument* pDocument = nullptr;
  const HRESULT hrOpen = CATDocumentServices::OpenDocument(m_usCatalogFileName, pDocument, FALSE);
  KDN_CHECK_HR(hrOpen, "CATDocumentServices::OpenDocument");
  KDN_CHECK_ASSERT(pDocument != NULL);
  CATIDocId* pDocId = nullptr;
  if (FAILED(pDocument->GetDocId(&pDocId))) pDocId = nullptr;
  KDN_CHECK_ASSERT(pDocId != NULL);
  m_pBrowser->SetBrowseOption8(0);
  m_pBrowser->SetDocumentToBrowse(pDocId);
  pDocId->Release();
  m_pBrowser->SetBrowseOption9(0);
  m_pBrowser->SetBrowseOption7(1);
  m_pBrowser->SetBrowseOption6(1);

  CATDlgDialog* pDialog = nullptr;
  if (FAILED(m_pBrowser->GetDialog(&pDialog)) || !pDialog) {
    KDN_TRACE_LINE("KDNCatalogBrowser::OpenCatalogBrowser -> the browser has no dialog");
    m_pBrowser->Release();
    m_pBrowser = nullptr;
    KDN_RETURN_OK;
  }
  pDialog->SetFather(this);
  pDialog->SetVisibility(CATDlgShow);
  if (SUCCEEDED(m_pBrowser->GetEndNotification1(&m_pEndNotification1)) && m_pEndNotification1)
    m_EndCallback1 = AddAnalyseNotificationCB(pDialog, m_pEndNotification1,
                                              static_cast<CATCommandMethod>(&KDNCatalogBrowser::CancelCatalog), nullptr);
  if (SUCCEEDED(m_pBrowser->GetEndNotification2(&m_pEndNotification2)) && m_pEndNotification2)
    m_EndCallback2 = AddAnalyseNotificationCB(pDialog, m_pEndNotification2,
                                              static_cast<CATCommandMethod>(&KDNCatalogBrowser::CancelCatalog), nullptr);
  if (SUCCEEDED(m_pBrowser->GetSelectNotification(&m_pSelectNotification)) && m_pSelectNotification)
    m_SelectCallback =
        AddAnalyseNotificationCB(pDialog, m_pSelectNotification,
                                 static_cast<CATCommandMethod>(&KDNCatalogBrowser::SelectDescription), nullptr);
  KDN_RETURN_OK;
}

void KDNCatalogBrowser::CancelCatalog(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNCatalogBrowser::CancelCatalog");
  for (CATCallback* pCallback : {&m_EndCallback1, &m_EndCallback2, &m_SelectCallback}) {
    if (*pCallback) RemoveAnalyseNotificationCB(*pCallback);
    *pCallback = 0;
  }
  m_pEndNotification1 = m_pEndNotification2 = m_pSelectNotification = nullptr;
  if (m_pBrowser) {
    m_pBrowser->EndBrowsing();
    m_pBrowser->Release();
    m_pBrowser = nullptr;
  }
  RequestDelayedDestruction();
}

void KDNCatalogBrowser::SelectDescription(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNCatalogBrowser::SelectDescription");
}
