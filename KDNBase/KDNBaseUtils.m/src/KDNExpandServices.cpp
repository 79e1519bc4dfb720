// What relation expansion calls of the CATIA session and of the PDM windows'
// trees: the table and its defaults.

#include "KDNExpandServices.h"

#include "CATDocument.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

namespace {

HRESULT ExpandNoDocumentInSession(const KDNIPdmObjNode_var&, CATDocument** ppDocument) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetDocumentPtrInSession");
  KDN_CHECK_ASSERT(ppDocument != NULL);
  *ppDocument = nullptr;
  KDN_TRACE("the documents of the CATIA session are not available");
  KDN_RETURN_FAIL;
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

const KDNExpandServices kExpandDefaultServices = {&ExpandNoDocumentInSession, &ExpandNoTreeUpdate,
                                                  &ExpandNoTreesUpdate};

const KDNExpandServices* s_pExpandServices = &kExpandDefaultServices;

}  // namespace

void KDNExpandServices::Set(const KDNExpandServices* pServices) {
  s_pExpandServices = pServices ? pServices : &kExpandDefaultServices;
}

const KDNExpandServices& KDNExpandServices::Get() { return *s_pExpandServices; }
