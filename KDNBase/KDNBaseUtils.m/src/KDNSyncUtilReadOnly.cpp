// The tree synchronisation: a document loaded from PDM is read-only in CATIA
// where the user may not edit the PDM object ("KdnIsEditAllowed"), and
// writable where the user may.

#include "KDNSyncUtil.h"

#include "CATDocument.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNILinkToPsn.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"

HRESULT KDNSyncUtil::UpdateCatDocReadOnlyFlag(const KDNIPdmObjNode_var& spIPdmObjNode, CATIProduct_var* pspIProduct) {
  KDN_DEBUG_SCOPE("KDNSyncUtil::UpdateCatDocReadOnlyFlag");
  KDN_CHECK_VAR(spIPdmObjNode);
  HRESULT hr = S_OK;

  CATIProduct_var spIProduct;
  if (pspIProduct == NULL) {
    // The product the object's first rep node shows, in whichever PDM window.
    CATListValCATBaseUnknown_var ListOfRepNodes;
    hr = spIPdmObjNode->GetRepNodes(&ListOfRepNodes, KDNIRepNodeCont_var());
    KDN_CHECK_HR(hr, "spIPdmObjNode->GetRepNodes");
    if (ListOfRepNodes.Size() == 0) {
      KDN_TRACE("ListOfRepNodes.Size() == 0 -> returning !");
      KDN_RETURN_FAIL;
    }
    const KDNIRepNode_var spIRepNode(ListOfRepNodes[1]);
    KDN_CHECK_VAR(spIRepNode);
    const KDNILinkToPsn_var spILinkToPsn(spIRepNode);
    KDN_CHECK_VAR(spILinkToPsn);
    CATBoolean bExists = FALSE;
    hr = spILinkToPsn->CorrespondingPsnNodeExists(&bExists, &spIProduct);
    KDN_CHECK_HR(hr, "spILinkToPsn->CorrespondingPsnNodeExists");
    if (!bExists || !spIProduct) {
      KDN_TRACE("could not retrieve PSN node -> not updating the read-only state !");
      KDN_RETURN_FAIL;
    }
  } else {
    spIProduct = *pspIProduct;
    KDN_CHECK_VAR(spIProduct);
  }

  CATIProduct_var spIProductOnReference;
  hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProduct, &spIProductOnReference, FALSE, FALSE, FALSE);
  if (FAILED(hr) || !spIProductOnReference) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("the reference of '", KDNTraceUtil::GetNodeString(spIProduct), "' is not loaded -> nothing to update");
    KDN_RETURN_OK;
  }

  // Only the eight boolean words count; a missing entry or any other value
  // leaves the document as it is.
  CATBoolean bIsEditAllowed = FALSE;
  hr = spIPdmObjNode->GetKdnInfoAttr("KdnIsEditAllowed", &bIsEditAllowed, FALSE, NULL);
  KDN_CHECK_HR(hr, "spIPdmObjNode->GetKdnInfoAttr");

  CATDocument* pDocument = NULL;
  hr = KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProductOnReference, &pDocument, FALSE, FALSE);
  KDN_CHECK_HR(hr, "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
  KDN_CHECK_ASSERT(pDocument != NULL);

  pDocument->SetReadOnly(bIsEditAllowed ? FALSE : TRUE);
  KDN_TRACE_LINE("KDNSyncUtil::UpdateCatDocReadOnlyFlag'", KDNTraceUtil::GetNodeString(spIPdmObjNode), "' / '",
                 KDNTraceUtil::GetNodeString(spIProduct), "'", bIsEditAllowed ? " -> not read-only" : " -> read-only");
  KDN_RETURN_OK;
}
