// The CATIA document services: the documents of PDM windows and the
// rep-node containers behind them.

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "CATDeleteFile.h"
#include "CATDocument.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIDocId.h"
#include "CATIEditor.h"
#include "CATIIniInteractiveSession.h"
#include "CATListPtrCATDocument.h"
#include "CATMetaClass.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIRepNodeCont.h"

int KDNDocUtil::s_DocIndex = 0;
unsigned char KDNDocUtil::s_bFirstKdnDocOpened = FALSE;

namespace {

// What a PDM-window document starts from; the document type's loader opens a
// file holding only this element as a document without PDM content.
const char* const kKdnDocPlaceholderContent = "<dummy/>";
const char* const kKdnDocSuffix = ".KDNDoc";
// How many taken numbers a call passes over before it gives up.
const int kKdnDocMaxTakenNumbers = 10000;

// The placeholder file of one call: its name is claimed by creating the file
// exclusively, and the file is deleted when the call leaves, whatever the
// outcome (the document, once open, no longer needs it).
class KdnDocPlaceholder {
 public:
  // A placeholder still claimed when the call leaves early is removed
  // quietly: the call's own error stays the one reported.
  ~KdnDocPlaceholder() {
    if (m_usPath.GetLengthInChar() > 0) (void)CATDeleteFile(m_usPath.ConvertToStdString().c_str());
  }

  // Claims "<n>.KDNDoc" in the exchange folder for the first n after the
  // process's last number whose file does not exist yet, and writes the
  // content. ioDocIndex ends at the claimed number (or the last one tried),
  // so that no number is used twice in a process.
  HRESULT Claim(int& ioDocIndex) {
    KDN_DEBUG_SCOPE("KDNDocUtil::CreateNewKdnDocument");
    int iTry = 0;
    for (; iTry < kKdnDocMaxTakenNumbers && m_usPath.GetLengthInChar() == 0; iTry++) {
      ioDocIndex++;
      CATUnicodeString usNumber;
      usNumber.BuildFromNum(ioDocIndex);
      const CATUnicodeString usFileName = usNumber + kKdnDocSuffix;
      CATUnicodeString usPath;
      const HRESULT hr = KDNFileUtil::CreateExMapFilePath(usFileName, &usPath);
      KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
      const int fd = ::open(usPath.ConvertToStdString().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd >= 0) {
        ::close(fd);
        m_usFileName = usFileName;
        m_usPath = usPath;
      } else if (errno == EEXIST) {
        KDN_TRACE("'", usFileName, "' exists already (another session) -> next number");
      } else {
        KDN_TRACE("'", usPath, "' cannot be created");
        KDN_CHECK_HR(E_FAIL, "KDNFileUtil::WriteToExMap");
      }
    }
    KDN_CHECK_ASSERT(m_usPath.GetLengthInChar() > 0);
    const HRESULT hr = KDNFileUtil::WriteToExMap(kKdnDocPlaceholderContent, m_usFileName, FALSE);
    KDN_CHECK_HR(hr, "KDNFileUtil::WriteToExMap");
    KDN_RETURN_OK;
  }

  const CATUnicodeString& FileName() const { return m_usFileName; }
  const CATUnicodeString& Path() const { return m_usPath; }
  // The placeholder is gone (deleted by the caller).
  void Forget() { m_usPath = ""; }

 private:
  CATUnicodeString m_usFileName;
  CATUnicodeString m_usPath;
};

}  // namespace

HRESULT KDNDocUtil::CreateNewKdnDocument(KDNIKdnFrmWindow_var* pspIKdnFrmWindow,
                                         CATIEditor_var* pspIEditorOnNewDocument, CATFrmWindow** ppFrmWindow) {
  KDN_DEBUG_SCOPE("KDNDocUtil::CreateNewKdnDocument");
  KdnDocPlaceholder Placeholder;
  HRESULT hr = Placeholder.Claim(s_DocIndex);
  KDN_CHECK_HR(hr, "KDNFileUtil::WriteToExMap");
  KDN_TRACE("placeholder '", Placeholder.FileName(), "'");

  CATSession* pCurrentSession = NULL;
  hr = GetSessionPtr(&pCurrentSession);
  KDN_CHECK_HR(hr, "GetSessionPtr");
  CATIIniInteractiveSession* pIIniInteractiveSession = NULL;
  hr = pCurrentSession->QueryInterface(IID_CATIIniInteractiveSession,
                                       reinterpret_cast<void**>(&pIIniInteractiveSession));
  KDN_CHECK_HR(hr, "pCurrentSession->QueryInterface");
  KDN_CHECK_ASSERT(pIIniInteractiveSession != NULL);
  // Held by the handle, so that it is released on every way out.
  CATIIniInteractiveSession_var spIIniInteractiveSession(pIIniInteractiveSession);
  pIIniInteractiveSession->Release();

  if (!s_bFirstKdnDocOpened) {
    // The document type is brought to life once per process with a throw-away
    // document of it.
    CATIEditor* pIEditorOnFirst = NULL;
    hr = spIIniInteractiveSession->New("KDNDocument", &pIEditorOnFirst);
    if (pIEditorOnFirst) pIEditorOnFirst->Release();
    KDN_CHECK_HR(hr, "pIIniInteractiveSession->New");
    hr = spIIniInteractiveSession->Close(NULL);
    KDN_CHECK_HR(hr, "pIIniInteractiveSession->Close");
    s_bFirstKdnDocOpened = TRUE;
  }

  CATUnicodeString usFullPath;
  hr = KDNFileUtil::CreateExMapFilePath(Placeholder.FileName(), &usFullPath);
  KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
  CATIEditor* pIEditorOnDocument = NULL;
  hr = spIIniInteractiveSession->Open(usFullPath, FALSE, &pIEditorOnDocument);
  spIIniInteractiveSession = NULL_var;
  CATIEditor_var spIEditorOnDocument(pIEditorOnDocument);
  if (pIEditorOnDocument) pIEditorOnDocument->Release();
  KDN_CHECK_HR(hr, "pIIniInteractiveSession->Open");
  KDN_CHECK_ASSERT(pIEditorOnDocument != NULL);

  unsigned char bExists = FALSE;
  hr = KDNFileUtil::FileExistsInExMap(Placeholder.FileName(), &bExists);
  KDN_CHECK_HR(hr, "KDNFileUtil::FileExistsInExMap");
  if (bExists) {
    const CATLibStatus LibStatus = CATDeleteFile(Placeholder.Path().ConvertToStdString().c_str());
    KDN_CHECK_ASSERT(LibStatus == CATLibSuccess);
  }
  Placeholder.Forget();

  CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
  KDN_CHECK_ASSERT(pFrmLayout != NULL);
  CATFrmWindow* pFrmWindow = pFrmLayout->GetCurrentWindow();
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  if (pspIKdnFrmWindow) {
    *pspIKdnFrmWindow = pFrmWindow;
    KDN_CHECK_VAR(*pspIKdnFrmWindow);
  }
  if (pspIEditorOnNewDocument) {
    *pspIEditorOnNewDocument = spIEditorOnDocument;
    KDN_CHECK_VAR(*pspIEditorOnNewDocument);
  }
  if (ppFrmWindow) *ppFrmWindow = pFrmWindow;
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::CreateRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont) {
  KDN_DEBUG_SCOPE("KDNDocUtil::CreateRepNodeContainer");
  KDN_CHECK_ASSERT(pspIRepNodeCont != NULL);
  CATBaseUnknown* pBaseUnknown = NULL;
  const HRESULT hr = ::CATInstantiateComponent("KDNRepNodeCont", IID_CATBaseUnknown,
                                               reinterpret_cast<void**>(&pBaseUnknown));
  KDN_CHECK_HR(hr, "::CATInstantiateComponent");
  KDN_CHECK_ASSERT(pBaseUnknown != NULL);
  KDNIRepNodeCont_var spIRepNodeCont(pBaseUnknown);
  // The caller's handle is the container's only owner.
  pBaseUnknown->Release();
  KDN_CHECK_VAR(spIRepNodeCont);
  *pspIRepNodeCont = spIRepNodeCont;
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::GetRepNodeContainer(CATFrmWindow* pKdnFrmWindow, KDNIRepNodeCont_var* pspIRepNodeCont) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetRepNodeContainer");
  KDN_CHECK_ASSERT(pKdnFrmWindow != NULL);
  KDNIKdnFrmWindow_var spIKdnFrmWindow(pKdnFrmWindow);
  KDN_CHECK_VAR(spIKdnFrmWindow);
  const HRESULT hr = spIKdnFrmWindow->GetRepNodeContainer(pspIRepNodeCont);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("the PDM window holds no rep-node container");
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::GetKdnDocumentsInSession(CATListPtrCATDocument* pKdnDocumentsInSession) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetKdnDocumentsInSession");
  KDN_CHECK_ASSERT(pKdnDocumentsInSession != NULL);
  pKdnDocumentsInSession->RemoveAll();
  const CATListPtrCATDocument* pDocList = ::ListDocuments();
  KDN_CHECK_ASSERT(pDocList != NULL);
  for (int i = 1; i <= pDocList->Size(); i++) {
    CATDocument* pDocument = (*pDocList)[i];
    KDN_CHECK_ASSERT(pDocument != NULL);
    CATIDocId* pIDocId = NULL;
    HRESULT hr = pDocument->GetDocId(&pIDocId);
    KDN_CHECK_HR(hr, "pDocument->GetDocId");
    KDN_CHECK_ASSERT(pIDocId != NULL);
    CATUnicodeString usType;
    hr = pIDocId->GetType(usType);
    pIDocId->Release();
    KDN_CHECK_HR(hr, "pIDocId->GetType");
    if (usType == "KDNDoc") pKdnDocumentsInSession->Append(pDocument);
  }
  KDN_RETURN_OK;
}
