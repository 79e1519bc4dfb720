// The modified marks of the documents of a product structure and the
// activation of products' shape representations.

#include "CATDocument.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATIProductInSession.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPsnNode.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"

// Marks or unmarks the document of the product's reference and, with bUpToRootPsnNode, calls
// itself on the father until none is left. Example: for a part in a subassembly below the root,
// three calls handle the part, the subassembly and the root in that order.
HRESULT KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument(unsigned char bDirty, CATIProduct_var* pspIProduct,
                                                        unsigned char bUpToRootPsnNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument");
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  KDN_CHECK_VAR(*pspIProduct);

  CATDocument* pDocument = NULL;
  HRESULT hr = GetDocumentPtrFromPsnNode(*pspIProduct, &pDocument, TRUE, FALSE);
  // A success without a document is treated like a failure, since the pointer is used right after
  // this.
  if (FAILED(hr) || pDocument == NULL) {
    // No reference document: nothing to mark, no father visited.
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument -> GetDocumentPtrFromPsnNode !");
    KDN_RETURN_OK;
  }
  pDocument->SetDirty(bDirty ? TRUE : FALSE);
  // Without the walk upwards the node interface is not needed, so it is requested only after this
  // return.
  if (!bUpToRootPsnNode) KDN_RETURN_OK;

  const KDNIPsnNode_var spIPsnNode(*pspIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATIProduct_var spIProductOnFather;
  hr = spIPsnNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
  if (FAILED(hr) || !spIProductOnFather) {
    // The root, or a father that cannot be read: the walk ends.
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  // The father is passed with TRUE so that its own father is visited too. A real error higher up,
  // such as a father without the node interface, comes back through every level, while the
  // documents below it stay marked.
  hr = SetDirtyFlagToReferenceDocument(bDirty, &spIProductOnFather, TRUE);
  KDN_CHECK_HR(hr, "SetDirtyFlagToReferenceDocument");
  KDN_RETURN_OK;
}

// Switches the shape representation of a product on or off. Activation works on this product
// alone; deactivation clears its active representation or, if it has none, those of its
// descendants.
HRESULT KDNPsnTreeUtil::SetActivateFlag(unsigned char bActivate, CATIProduct_var* pspIProductOnPsnNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::SetActivateFlag");
  KDN_CHECK_ASSERT(pspIProductOnPsnNode != NULL);
  const CATIProduct_var spIProduct = *pspIProductOnPsnNode;
  KDN_CHECK_VAR(spIProduct);

  const CATIProductInSession_var spIProductInSession(spIProduct);
  // The list is allocated by the call and deleted here, as only its size matters. A failed call
  // that leaves no list counts as zero representations.
  CATListValCATUnicodeString* pShapeRepNames = NULL;
  int iShapeRepCount = 0;
  if (!!spIProductInSession) {
    HRESULT hr = spIProductInSession->GetAllShapesRepNames(pShapeRepNames, MfDefault3DRep);
    KDNErrorUtil::ForgetError(hr);
    if (pShapeRepNames) iShapeRepCount = pShapeRepNames->Size();
    delete pShapeRepNames;
  }
  // A product without shapes, such as a pure assembly node, has nothing to activate, and that is a
  // success. The test stands before the check of spIProductInSession, so activating a product
  // without that interface succeeds too, while deactivating it fails the check.
  if (bActivate && iShapeRepCount == 0) KDN_RETURN_OK;

  KDN_CHECK_VAR(spIProductInSession);
  CATILinkableObject_var spIActiveShapeRep;
  KDN_CHECK_HR(spIProductInSession->GetActiveShapeRep(spIActiveShapeRep), "spIProductInSession->GetActiveShapeRep");
  // With an active representation present, activation has nothing left to do. Deactivation sets a
  // null representation and returns without visiting the descendants.
  if (!!spIActiveShapeRep) {
    if (bActivate) KDN_RETURN_OK;
    KDN_CHECK_HR(spIProductInSession->SetActiveShapeRep(CATILinkableObject_var()),
                 "spIProductInSession->SetActiveShapeRep");
    KDN_RETURN_OK;
  }

  if (bActivate) {
    CATUnicodeString usDefaultShapeName;
    // Activation goes by name, so a product that has shapes but no default shape name cannot be
    // activated and the call fails.
    const HRESULT hr = spIProduct->GetDefaultShapeName(usDefaultShapeName);
    if (FAILED(hr) || usDefaultShapeName.GetLengthInChar() == 0) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("no default rep name for '", KDNTraceUtil::GetNodeString(spIProduct), "', returning !");
      KDN_RETURN_FAIL;
    }
    KDN_CHECK_HR(spIProductInSession->SetActiveShapeRep(usDefaultShapeName, TRUE, FALSE, MfDefault3DRep, TRUE, FALSE),
                 "spIProductInSession->SetActiveShapeRep");
    KDN_RETURN_OK;
  }

  // Deactivation of a product without an active representation of its own:
  // the representations of its descendants are deactivated.
  const KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATListValCATBaseUnknown_var AllChildren;
  KDN_CHECK_HR(spIPsnNode->GetAllChildren(&AllChildren, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, FALSE),
               "spIPsnNode->GetAllChildren");
  // Descendants of all levels are in this one list, so no recursion is needed. An error ends the
  // loop and leaves the earlier ones deactivated.
  for (int i = 1; i <= AllChildren.Size(); i++) {
    const CATIProductInSession_var spIProductInSessionOnChild(AllChildren[i]);
    KDN_CHECK_VAR(spIProductInSessionOnChild);
    CATILinkableObject_var spIActiveShapeRepOfChild;
    KDN_CHECK_HR(spIProductInSessionOnChild->GetActiveShapeRep(spIActiveShapeRepOfChild),
                 "spIProductInSessionOnChild->GetActiveShapeRep");
    if (!spIActiveShapeRepOfChild) continue;
    KDN_CHECK_HR(spIProductInSessionOnChild->SetActiveShapeRep(CATILinkableObject_var()),
                 "spIProductInSessionOnChild->SetActiveShapeRep");
  }
  KDN_RETURN_OK;
}
