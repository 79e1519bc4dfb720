// The PDM document's information: path, compression, suffix, the
// loaded-from-document flag, what the window shows of the file, and the way
// to the window's rep-node container.

#include <cstring>

#include "CATIDocumentEdit.h"
#include "CATPathElement.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIRepNode.h"
#include "KDNModelDocExtensions.h"
#include "KDNTraceUtil.h"
#include "KDNVisUtil.h"

// Gives each document one set of values about its file, held in memory only; nothing here reads or
// writes that file. The plain setters and getters pass values between the persistence code, which
// fills them on opening and after a successful save under a new name, and whoever asks for them
// later. The work lies in GetRepNodeContainer, which tries the active object of the document first
// and falls back to the root container of the document itself.
CATImplementClass(KDNEKdnDocInfoOnDoc, DataExtension, CATBaseUnknown, KDNDoc);
CATImplementBOA(KDNIKdnDocInfo, KDNEKdnDocInfoOnDoc);

KDNEKdnDocInfoOnDoc::KDNEKdnDocInfoOnDoc()
    : m_bCompressFile(TRUE), m_bLoadedFromKdnDoc(FALSE), m_eContentState(NothingToRead) {}

KDNEKdnDocInfoOnDoc::~KDNEKdnDocInfoOnDoc() {}

// Goes from the document to its KDNIKdnDocInfo handle and casts that down to this class, for
// callers that need more than the interface. The pointer carries no reference of its own, so it
// must not be released or kept longer than the document.
KDNEKdnDocInfoOnDoc* KDNEKdnDocInfoOnDoc::Of(CATBaseUnknown* pDocument) {
  if (!pDocument) return nullptr;
  KDNIKdnDocInfo_var spIKdnDocInfo(pDocument);
  if (!spIKdnDocInfo) return nullptr;
  KDNIKdnDocInfo* pIKdnDocInfo = spIKdnDocInfo;
  return dynamic_cast<KDNEKdnDocInfoOnDoc*>(pIKdnDocInfo);
}

void KDNEKdnDocInfoOnDoc::SetFilePath(const CATUnicodeString& usFilePath) { m_usFilePath = usFilePath; }
CATUnicodeString KDNEKdnDocInfoOnDoc::GetFilePath() { return m_usFilePath; }
CATBoolean KDNEKdnDocInfoOnDoc::GetCompressFile() { return m_bCompressFile; }
void KDNEKdnDocInfoOnDoc::SetCompressFile(CATBoolean bCompressFile) { m_bCompressFile = bCompressFile; }
void KDNEKdnDocInfoOnDoc::SetTempSuffix(const CATUnicodeString& usTempSuffix) { m_usTempSuffix = usTempSuffix; }
CATUnicodeString KDNEKdnDocInfoOnDoc::GetTempSuffix() { return m_usTempSuffix; }
void KDNEKdnDocInfoOnDoc::SetLoadedFromKdnDoc(CATBoolean bLoadedFromKdnDoc) { m_bLoadedFromKdnDoc = bLoadedFromKdnDoc; }
CATBoolean KDNEKdnDocInfoOnDoc::GetLoadedFromKdnDoc() { return m_bLoadedFromKdnDoc; }

HRESULT KDNEKdnDocInfoOnDoc::GetRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont) {
  KDN_DEBUG_SCOPE("KDNEKdnDocInfoOnDoc::GetRepNodeContainer");
  KDN_CHECK_ASSERT(pspIRepNodeCont != NULL);
  CATBaseUnknown* pDocument = GetImpl();
  KDN_CHECK_ASSERT(pDocument != NULL);

  // The window's active object: the first root rep node it shows.
  CATIDocumentEdit_var spIDocumentEdit(pDocument);
  KDN_CHECK_VAR(spIDocumentEdit);
  {
    CATPathElement Path = spIDocumentEdit->GetActiveObject();
    HRESULT hrPrint = KDNTraceUtil::PrintPathElement(&Path);
    KDN_CHECK_HR(hrPrint, "KDNTraceUtil::PrintPathElement");
    KDNIRepNode_var spIRepNode;
    const HRESULT hrNode = KDNVisUtil::GetNodeFromPathElement(Path, &spIRepNode);
    // A failed lookup is an expected case here, for example when nothing suitable is active, so
    // its error is dropped before the fallback below is tried.
    KDNErrorUtil::ForgetError(hrNode);
    if (SUCCEEDED(hrNode) && !!spIRepNode) {
      HRESULT hr = spIRepNode->GetRepNodeContainer(pspIRepNodeCont);
      KDN_CHECK_HR(hr, "spIRepNode->GetRepNodeContainer");
      KDN_RETURN_OK;
    }
    KDN_TRACE("KDNEKdnDocInfoOnDoc::GetRepNodeContainer -> no rep node from the active object");
  }

  // The document's own container (the one its window was given).
  CATInit_var spInit(pDocument);
  CATBaseUnknown* pCont = !!spInit ? spInit->GetRootContainer("KDNIRepNodeCont") : nullptr;
  KDNIRepNodeCont_var spIRepNodeCont(pCont);
  if (!spIRepNodeCont) {
    KDN_TRACE("KDNEKdnDocInfoOnDoc::GetRepNodeContainer -> the document has no rep-node container");
    KDN_RETURN_FAIL;
  }
  *pspIRepNodeCont = spIRepNodeCont;
  // The caller's handle is set only on success; both failing lookups leave it untouched.
  KDN_RETURN_OK;
}
