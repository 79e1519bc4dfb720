// The modified marks of the documents of a product structure.

#include "CATDocument.h"
#include "CATIProduct.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPsnNode.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"

HRESULT KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument(unsigned char bDirty, CATIProduct_var* pspIProduct,
                                                        unsigned char bUpToRootPsnNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument");
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  KDN_CHECK_VAR(*pspIProduct);

  // Walked iteratively: a deep structure does not deepen the stack.
  CATIProduct_var spIProduct = *pspIProduct;
  while (!!spIProduct) {
    CATDocument* pDocument = NULL;
    HRESULT hr = GetDocumentPtrFromPsnNode(spIProduct, &pDocument, TRUE, FALSE);
    if (FAILED(hr) || pDocument == NULL) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument -> GetDocumentPtrFromPsnNode !");
      KDN_RETURN_OK;
    }
    pDocument->SetDirty(bDirty ? TRUE : FALSE);
    if (!bUpToRootPsnNode) break;

    const KDNIPsnNode_var spIPsnNode(spIProduct);
    KDN_CHECK_VAR(spIPsnNode);
    CATIProduct_var spIProductOnFather;
    hr = spIPsnNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
    if (FAILED(hr)) {
      // The root, or a father that cannot be read: the walk ends.
      KDNErrorUtil::ForgetError(hr);
      break;
    }
    spIProduct = spIProductOnFather;
  }
  KDN_RETURN_OK;
}
