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
#include "KDNRepTreeUtil.h"
#include "CATListValCATBaseUnknown_var.h"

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

// The tree refresh after an expand; the table passes the relation nodes
// first.
HRESULT ExpandTreeUpdate(const CATListValCATBaseUnknown_var& PdmRelNodes,
                         const CATListValCATBaseUnknown_var& PdmObjNodes, const CATUnicodeString& usRelationName,
                         const CATUnicodeString& usDirection, KDNIRepNode_var* pspIRepNode, unsigned char bTreeFlag,
                         CATListValCATBaseUnknown_var* pNewRelRepNodes, CATListValCATBaseUnknown_var* pNewObjRepNodes,
                         unsigned char bListExistingChildren, unsigned char bSkipWindowUpdate) {
  CATListValCATBaseUnknown_var ObjNodes(PdmObjNodes), RelNodes(PdmRelNodes);
  return KDNRepTreeUtil::UpdateKdnNodeAfterExpand(ObjNodes, RelNodes, usRelationName, usDirection, pspIRepNode,
                                                  bTreeFlag, pNewRelRepNodes, pNewObjRepNodes, bListExistingChildren,
                                                  bSkipWindowUpdate);
}

HRESULT ExpandTreesUpdate(const CATListValCATBaseUnknown_var& RepNodes, const CATListValCATBaseUnknown_var& PdmRelNodes,
                          const CATListValCATBaseUnknown_var& PdmObjNodes, const CATUnicodeString& usRelationName,
                          const CATUnicodeString& usDirection, unsigned char bTreeFlag,
                          CATListValCATBaseUnknown_var* pNewRelRepNodes, CATListValCATBaseUnknown_var* pNewObjRepNodes,
                          unsigned char bListExistingChildren) {
  CATListValCATBaseUnknown_var ObjNodes(PdmObjNodes), RelNodes(PdmRelNodes), TreeNodes(RepNodes);
  return KDNRepTreeUtil::UpdateKdnNodesAfterExpand(ObjNodes, RelNodes, usRelationName, usDirection, TreeNodes,
                                                   bTreeFlag, pNewRelRepNodes, pNewObjRepNodes,
                                                   bListExistingChildren);
}

const KDNExpandServices kExpandDefaultServices = {&ExpandDocumentInSession, &ExpandTreeUpdate,
                                                  &ExpandTreesUpdate};

const KDNExpandServices* s_pExpandServices = &kExpandDefaultServices;

}  // namespace

void KDNExpandServices::Set(const KDNExpandServices* pServices) {
  s_pExpandServices = pServices ? pServices : &kExpandDefaultServices;
}

const KDNExpandServices& KDNExpandServices::Get() { return *s_pExpandServices; }
