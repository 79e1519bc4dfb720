// Services on the CATIA product structure.

#include "KDNPsnTreeUtil.h"

#include "CATDocument.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNTraceUtil.h"

HRESULT KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(const CATIProduct_var& spIProductOnNode, CATDocument** ppDocument,
                                                  unsigned char bOfReference, unsigned char bLoadIfNotLoaded)
{
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
  KDN_CHECK_ASSERT(ppDocument != NULL);

  CATIProduct_var spIProduct(spIProductOnNode);
  if (bOfReference && !!spIProductOnNode) {
    spIProduct = spIProductOnNode->GetReferenceProduct();
    if (!spIProduct) {
      *ppDocument = NULL;
      KDN_RETURN_FAIL;
    }
  }
  KDN_CHECK_VAR(spIProduct);

  CATILinkableObject_var spILinkableObjectOnPsnNode(spIProduct);
  KDN_CHECK_VAR(spILinkableObjectOnPsnNode);
  *ppDocument = spILinkableObjectOnPsnNode->GetDocument();
  if (*ppDocument == NULL)
    KDN_TRACE("problem with PSN node, path to root:", KDNTraceUtil::GetPsnPathToRootString(spIProduct, 1));
  KDN_CHECK_ASSERT(*ppDocument != NULL);
  KDN_RETURN_OK;
}

HRESULT KDNPsnTreeUtil::GetShapeRepDocumentPtrFromPsnNode(const CATIProduct_var& spIProductOnNode,
                                                          CATDocument** ppDocument, unsigned char bOfReference)
{
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetShapeRepDocumentPtrFromPsnNode");
  KDN_CHECK_ASSERT(ppDocument != NULL);

  CATIProduct_var spIProduct(spIProductOnNode);
  if (bOfReference && !!spIProductOnNode) {
    spIProduct = spIProductOnNode->GetReferenceProduct();
    KDN_CHECK_VAR(spIProduct);
  }
  KDN_CHECK_VAR(spIProduct);

  CATILinkableObject_var spILinkableObjectOnShapeRep;
  HRESULT hr = spIProduct->GetShapeRep(spILinkableObjectOnShapeRep, "Default", MfDefault3DRep, TRUE, FALSE);
  if (FAILED(hr)) KDN_RETURN_FAIL;
  KDN_CHECK_ASSERT(spILinkableObjectOnShapeRep != NULL_var);

  *ppDocument = spILinkableObjectOnShapeRep->GetDocument();
  KDN_CHECK_ASSERT(*ppDocument != NULL);
  KDN_RETURN_OK;
}
