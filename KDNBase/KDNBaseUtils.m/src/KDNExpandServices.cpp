// What relation expansion calls of the CATIA session and of the PDM windows'
// trees: the table and its defaults.

#include "KDNExpandServices.h"

#include "CATDocument.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"

namespace {

// The session document of the PDM file object's CATIA file name (also under
// its exchange-folder path): S_OK with the document, S_OK with null when none
// is open; a failure means the session could not be searched.
HRESULT ExpandDocumentInSession(const KDNIPdmObjNode_var& spIPdmObjNodeOnFile, CATDocument** ppDocument) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetDocumentPtrInSession");
  KDN_CHECK_ASSERT(ppDocument != NULL);
  *ppDocument = nullptr;
  const KDNIPdmNode_var spIPdmNodeOnFile(spIPdmObjNodeOnFile);
  KDN_CHECK_VAR(spIPdmNodeOnFile);
  CATUnicodeString usFileName;
  HRESULT hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnFile, &usFileName, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
  CATDocument* pDocument = nullptr;
  hr = KDNDocUtil::GetDocumentPtrInSession(usFileName, &pDocument);
  if (FAILED(hr)) {
    // A plain failure is the answer "none open"; an error is passed on.
    CATError* pError = CATError::CATGetLastError(hr);
    if (pError) pError->Release();
    if (pError) KDN_CHECK_HR(hr, "KDNDocUtil::GetDocumentPtrInSession");
    KDN_RETURN_OK;
  }
  *ppDocument = pDocument;
  KDN_RETURN_OK;
}

HRESULT ExpandNoTreeUpdate(const CATListValCATBaseUnknown_var&, const CATListValCATBaseUnknown_var&,
                           const CATUnicodeString&, const CATUnicodeString&, KDNIRepNode_var*, unsigned char,
                           CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var*, unsigned char,
                           unsigned char) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::UpdateKdnNodeAfterExpand");
  KDN_TRACE("the trees of PDM windows are not grown here: the windows are refreshed from the graph");
  KDN_RETURN_FAIL;
}

HRESULT ExpandNoTreesUpdate(const CATListValCATBaseUnknown_var&, const CATListValCATBaseUnknown_var&,
                            const CATListValCATBaseUnknown_var&, const CATUnicodeString&, const CATUnicodeString&,
                            unsigned char, CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var*,
                            unsigned char) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::UpdateKdnNodesAfterExpand");
  KDN_TRACE("the trees of PDM windows are not grown here: the windows are refreshed from the graph");
  KDN_RETURN_FAIL;
}

const KDNExpandServices kExpandDefaultServices = {&ExpandDocumentInSession, &ExpandNoTreeUpdate,
                                                  &ExpandNoTreesUpdate};

const KDNExpandServices* s_pExpandServices = &kExpandDefaultServices;

}  // namespace

void KDNExpandServices::Set(const KDNExpandServices* pServices) {
  s_pExpandServices = pServices ? pServices : &kExpandDefaultServices;
}

const KDNExpandServices& KDNExpandServices::Get() { return *s_pExpandServices; }
