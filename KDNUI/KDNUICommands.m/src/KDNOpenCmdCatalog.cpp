// Catalog documents: downloaded, loaded for their part placeholders, then
// shown in the catalog browser of the current window or opened for editing.

#include <new>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "KDNCatalogBrowser.h"
#include "KDNCatalogUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNOpenCmd.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The catalog browser factory of the current window's editor; null without
// a layout, a window, an editor or a factory.
CATICatalogBrowserFactory_var CurrentBrowserFactory() {
  CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
  CATFrmWindow* pFrmWindow = pFrmLayout ? pFrmLayout->GetCurrentWindow() : nullptr;
  CATFrmEditor* pFrmEditor = pFrmWindow ? pFrmWindow->GetEditor() : nullptr;
  if (!pFrmEditor) return CATICatalogBrowserFactory_var();
  // The assignment asks the editor for the factory interface and leaves the handle null if it has
  // none. The error such a query may record is cleared next, so that it is not shown later as the
  // reason for another failure.
  CATICatalogBrowserFactory_var spFactory = pFrmEditor;
  CATError::CATCleanLastError();
  return spFactory;
}

}  // namespace

// The catalog is loaded twice at most: first without a window, to create the part placeholders,
// then for its real use in the browser or in an editing window. The placeholders have to exist
// before the user sees the catalog.
HRESULT KDNOpenCmd::OpenCatalogFile(const KDNIPdmNode_var& spIPdmNodeOnFile) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::OpenCatiaFile");
  CATICatalogBrowserFactory_var spCatalogBrowserFactory;
  // The factory is looked up before the download, so no file is fetched for a catalog that no
  // window can show. Editing opens a window of its own and needs no factory.
  if (!m_bOpenCatalogForEdit) {
    spCatalogBrowserFactory = CurrentBrowserFactory();
    if (!spCatalogBrowserFactory) {
      CATError* pWarning = KDNMessageUtil::NoWindowForCatalog();
      if (KDNUserInterfaceUtil::GetScriptIsRunning()) {
        const HRESULT hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(pWarning, TRUE);
        KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
        KDNErrorUtil::ForgetError(hr);
      } else {
        PromptCaughtError(pWarning, __FILE__, __LINE__);
        // Only the prompt leaves the reference with this method; in the script case the list keeps
        // it.
        if (pWarning) pWarning->Release();
      }
      KDN_TRACE("KDNOpenCmd::OpenCatiaFile -> no CatalogBrowseFactoryr");
      KDN_RETURN_FAIL;
    }
  }
  // The steps below open the file by its path in the exchange folder, so it must be there first.
  KDN_CHECK_HR(DownloadFileToExMap(spIPdmNodeOnFile), "DownloadFileToExMap");
  CATDocument* pCatalogDocument = nullptr;
  unsigned char bAlreadyOpen = FALSE;
  // bAlreadyOpen must start as FALSE, because the call only ever sets it to TRUE. It decides below
  // whether the document is removed again.
  KDN_CHECK_HR(OpenCatalogInExMap(spIPdmNodeOnFile, &pCatalogDocument, FALSE, &bAlreadyOpen), "OpenCatalogInExMap");
  // A catalog that cannot be read is reported, not browsed.
  if (!pCatalogDocument) {
    CATUnicodeString usPath;
    const HRESULT hr = KDNFileUtil::GetCatiaFileExMapPath(CATBaseUnknown_var(spIPdmNodeOnFile), &usPath);
    KDNErrorUtil::ForgetError(hr);
    // The whole path serves as the name in the message if the file name cannot be split off.
    CATUnicodeString usFileName = usPath;
    KDNErrorUtil::ForgetError(KDNFileUtil::GetFileNameFromPathString(usPath, &usFileName));
    KDN_RETURN_ERROR(KDNMessageUtil::FileCanNotBeOpenedError(usFileName));
  }
  CATListValCATICatalogDescription_var Descriptions;
  KDN_CHECK_HR(KDNCatalogUtil::GetDescriptionsFromCatalogDocument(pCatalogDocument, &Descriptions),
               "KDNCatalogUtil::GetDescriptionsFromCatalogDocument");
  KDN_CHECK_HR(KDNCatalogUtil::CreateCATPartPlaceholdersForCatalog(Descriptions),
               "KDNCatalogUtil::CreateCATPartPlaceholdersForCatalog");
  // Read now, because the document may be removed on the next line and the browser still needs its
  // path.
  const CATUnicodeString usStorageName = pCatalogDocument->StorageName();
  // A catalog the user had open stays in the session.
  if (!bAlreadyOpen) KDN_CHECK_HR(CATDocumentServices::Remove(*pCatalogDocument, 1), "CATDocumentServices::Remove");
  // The document may be gone, so the pointer must not be used any more.
  pCatalogDocument = nullptr;
  if (m_bOpenCatalogForEdit) {
    // TRUE asks for a window this time. The path is looked up in the session again, so a catalog
    // the user had loaded is reused and not read a second time.
    KDN_CHECK_HR(OpenCatalogInExMap(spIPdmNodeOnFile, &pCatalogDocument, TRUE, &bAlreadyOpen), "OpenCatalogInExMap");
    KDN_RETURN_OK;
  }
  // The browser command ends itself, also when it cannot show the catalog.
  KDNCatalogBrowser* pCatalogBrowser =
      new (std::nothrow) KDNCatalogBrowser(usStorageName, CATBaseUnknown_var(spCatalogBrowserFactory));
  KDN_CHECK_ASSERT(pCatalogBrowser != NULL);
  KDN_CHECK_HR(pCatalogBrowser->OpenCatalogBrowser(), "pCatalogBrowser-> OpenCatalogBrowser");
  KDN_RETURN_OK;
}

// Without a window the document is only found or loaded; with one it is also shown and made known
// to the load manager. A file that cannot be opened still gives S_OK with a null document, so the
// caller must test the pointer. pbAlreadyOpen is written only in the case without a window.
HRESULT KDNOpenCmd::OpenCatalogInExMap(const KDNIPdmNode_var& spIPdmNodeOnFileNode, CATDocument** pOpenedDocument,
                                       unsigned char bInWindow, unsigned char* pbAlreadyOpen) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::OpenCatalogInExMap");
  KDN_CHECK_VAR(spIPdmNodeOnFileNode);
  KDN_CHECK_ASSERT(pOpenedDocument != NULL);
  KDN_CHECK_ASSERT(pbAlreadyOpen != NULL);
  // The catalog's file name from PDM names one file of the exchange folder,
  // or nothing is opened and the user learns which name was refused.
  CATUnicodeString usFileName;
  HRESULT hr = KDNFileUtil::GetFileName(KDNINodeAttributes_var(spIPdmNodeOnFileNode), &usFileName);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && usFileName.GetLengthInChar() > 0) {
    hr = KDNFileUtil::CheckNameFromPdm(usFileName);
    if (FAILED(hr)) return hr;
  }
  CATUnicodeString usPath;
  hr = KDNFileUtil::GetCatiaFileExMapPath(CATBaseUnknown_var(spIPdmNodeOnFileNode), &usPath);
  KDNErrorUtil::ForgetError(hr);
  *pOpenedDocument = nullptr;
  hr = CATDocumentServices::GetDocumentInSession(usPath, *pOpenedDocument);
  // Both tests count: a successful search that returns no document is taken as not in session.
  const bool bInSession = SUCCEEDED(hr) && *pOpenedDocument;
  CATError::CATCleanLastError();
  if (!bInWindow) {
    if (bInSession) {
      *pbAlreadyOpen = TRUE;
    } else {
      *pOpenedDocument = nullptr;
      // The error of a failed open is dropped here; OpenCatalogFile sees the null document and
      // reports the file name itself.
      hr = CATDocumentServices::OpenDocument(usPath, *pOpenedDocument, FALSE);
      KDNErrorUtil::ForgetError(hr);
    }
    KDN_RETURN_OK;
  }
  // A document can be in session without a window, loaded through a link for example. The windows
  // are therefore searched, and a new one is made only if none shows this path.
  if (bInSession) {
    CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
    const CATListPtrCATFrmWindow Windows = pFrmLayout ? pFrmLayout->GetWindowList() : CATListPtrCATFrmWindow();
    for (int i = 1; i <= Windows.Size(); i++) {
      CATFrmEditor* pFrmEditor = Windows[i] ? Windows[i]->GetEditor() : nullptr;
      CATDocument* pDocument = pFrmEditor ? pFrmEditor->GetDocument() : nullptr;
      if (!pDocument) continue;
      unsigned char bEqual = FALSE;
      hr = KDNFileUtil::CompareFullPath(pDocument->StorageName(), usPath, &bEqual);
      KDNErrorUtil::ForgetError(hr);
      // A window already shows the catalog, so no second one is made and the item is not added to
      // the load manager again.
      if (SUCCEEDED(hr) && bEqual) KDN_RETURN_OK;
    }
  } else {
    *pOpenedDocument = nullptr;
    hr = CATDocumentServices::OpenDocument(usPath, *pOpenedDocument, FALSE);
    KDNErrorUtil::ForgetError(hr);
  }
  if (!*pOpenedDocument) KDN_RETURN_OK;
  CATIEditor* pEditor = nullptr;
  KDN_CHECK_HR((*pOpenedDocument)->QueryInterface(IID_CATIEditor, reinterpret_cast<void**>(&pEditor)),
               "(*pOpenedDocument)->QueryInterface");
  KDN_CHECK_ASSERT(pEditor != NULL);
  CATFrmEditor* pFrmEditor = pEditor->GetEditor();
  // QueryInterface added a reference to the editor interface, which is given back here. The frame
  // editor obtained from it is used further without being released.
  pEditor->Release();
  if (pFrmEditor) {
    pFrmEditor->CreateDefaultWindow();
    CATUnicodeString usFileName;
    hr = KDNFileUtil::GetFileNameFromPathString(usPath, &usFileName);
    KDNErrorUtil::ForgetError(hr);
    // For a path ending in a.catalog the window is named "KDN - a.catalog". If the name cannot be
    // split off, only the prefix may be left.
    pFrmEditor->SetWindowName(CATUnicodeString("KDN - ") + usFileName);
  }
  // Reached only with an open document. It ties the opened file to its PDM item for the load
  // manager, and a failure here fails the call although the window is already there.
  KDN_CHECK_HR(g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNodeOnFileNode, nullptr, CATUnicodeString(), KDNIPdmNode_var(),
                                                    nullptr),
               "g_KDNLoadManager.AddCatiaFilePdmItem");
  KDN_RETURN_OK;
}

HRESULT KDNOpenCmd::OpenCatalogBrowser(CATIDocId* pCatalogDocId, const CATICatalogBrowserFactory_var& spCatalogBrowserFactory) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::OpenCatalogBrowser");
  KDN_CHECK_ASSERT(pCatalogDocId!= NULL);
  KDN_CHECK_VAR(spCatalogBrowserFactory);
  KDN_RETURN_OK;
}
