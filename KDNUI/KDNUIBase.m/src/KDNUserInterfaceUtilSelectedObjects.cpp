// What the user has selected, as products or as tree nodes of a PDM window,
// with the products that selected features belong to, and the duplicate
// tests by which selected objects become one record each; whether a product
// can take an insert, and whether its document is still open.

#include "CATDocument.h"
#include "CATILinkableObject.h"
#include "CATIPrtPart.h"
#include "CATIProduct.h"
#include "CATListPtrCATDocument.h"
#include "CATListValKDNSelectedNodeInfo.h"
#include "CATSessionServices.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNUserInterfaceUtil.h"

// Turns the raw selection of the current window into typed handles and answers questions about
// single products. The calls for one object go through GetSelectedNode and hand on its error for
// none or several; the calls for lists go through GetSelectedNodes and then extend or filter what
// it gathered. The duplicate tests search the list of records built so far, by CATIA part number
// for products and by PDM node for tree nodes, and the caller appends a record only after a
// negative answer. The two product checks return success if the product can be used, and otherwise
// a message error that carries its label.
HRESULT KDNUserInterfaceUtil::GetSelectedPsnNode(CATIProduct_var* pspIProduct) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetSelectedPsnNode");
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  CATBaseUnknown_var spSelected;
  // The query's own error (several selected) is handed on as it is.
  KDN_CHECK_HR(GetSelectedNode(IID_CATIProduct, &spSelected), "GetSelectedNode");
  const CATIProduct_var spIProduct(spSelected);
  KDN_CHECK_VAR(spIProduct);
  *pspIProduct = spIProduct;
  KDN_RETURN_OK;
}

namespace {

// The product as the user reads it in the tree: an instance by its name,
// the root by its part number.
CATUnicodeString SelectedProductLabel(const CATIProduct_var& spIProduct) {
  CATUnicodeString usProduct;
  // The instance name is asked for only if there is a father. An empty name falls back to the part
  // number just as a failed call does, so a message does not show a blank where a part number is
  // known.
  if (!spIProduct->GetFatherProduct() || FAILED(spIProduct->GetPrdInstanceName(usProduct)) ||
      usProduct.GetLengthInChar() == 0)
    usProduct = spIProduct->GetPartNumber();
  // A failed name call may leave a CATError behind; it is cleared so that it is not taken for the
  // error of a later step.
  CATError::CATCleanLastError();
  return usProduct;
}

}  // namespace

// Refuses in two cases, each with its own message: the target document is a part, or its PDM
// object may not be edited by the user. A product without a corresponding PDM object passes.
HRESULT KDNUserInterfaceUtil::CheckProductTakesInsert(const CATIProduct_var& spIProduct) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::CheckProductTakesInsert");
  KDN_CHECK_VAR(spIProduct);
  const CATUnicodeString usProduct = SelectedProductLabel(spIProduct);
  // The document that would take the new component: the reference's.
  CATDocument* pDocument = nullptr;
  KDN_CHECK_HR(KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProduct, &pDocument, TRUE, TRUE),
               "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
  KDN_CHECK_ASSERT(pDocument != NULL);
  CATUnicodeString usType;
  KDN_CHECK_HR(KDNDocUtil::GetDocumentType(pDocument, &usType), "KDNDocUtil::GetDocumentType");
  // Tested before any PDM lookup, so a part is refused even if the user may edit it.
  if (usType == "CATPart") {
    KDN_TRACE("'", usProduct, "' is a part: nothing is inserted");
    KDN_RETURN_ERROR(KDNMessageUtil::InsertIntoPartError(usProduct));
  }
  KDNILinkToKdn_var spILinkToKdn(spIProduct);
  // Without this interface no PDM object can be looked up, so there is no edit right to ask for
  // and the insert is allowed.
  if (!spILinkToKdn) KDN_RETURN_OK;
  CATBoolean bExist = FALSE;
  KDNIPdmRelNode_var spRel;
  KDNIPdmObjNode_var spPart, spFile;
  KDN_CHECK_HR(spILinkToKdn->CorrespondingPdmNodesExist(&bExist, &spRel, &spPart, &spFile),
               "spILinkToKdn->CorrespondingPdmNodesExist");
  // The file object decides if there is one, otherwise the part object. With both found the file
  // is asked, with only the part found the part is asked, and with neither the next line lets the
  // insert pass.
  const KDNIPdmNode_var spObject = !!spFile ? KDNIPdmNode_var(spFile) : KDNIPdmNode_var(spPart);
  if (!spObject) KDN_RETURN_OK;
  unsigned char bEdit = FALSE;
  KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsEditAllowed(spObject, &bEdit, FALSE), "KDNInfoUtil::PdmObjectIsEditAllowed");
  if (bEdit) KDN_RETURN_OK;
  CATUnicodeString usFileName;
  // The file name only serves the message, so a failure here does not replace the refusal; the
  // full storage name is shown instead.
  if (FAILED(KDNFileUtil::GetFileNameFromPathString(pDocument->StorageName(), &usFileName)))
    usFileName = pDocument->StorageName();
  CATError::CATCleanLastError();
  KDN_TRACE("'", usProduct, "': its document is not checked out to the user, nothing is inserted");
  KDN_RETURN_ERROR(KDNMessageUtil::InsertIntoDocumentNotCheckedOutError(usProduct, usFileName));
}

// The caller's handle is written after the last check, so a failed call leaves its earlier value
// in place.
HRESULT KDNUserInterfaceUtil::GetSelectedRepNode(KDNIRepNode_var* pspIRepNode) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetSelectedRepNode");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  CATBaseUnknown_var spSelected;
  KDN_CHECK_HR(GetSelectedNode(IID_KDNIRepNode, &spSelected), "GetSelectedNode");
  const KDNIRepNode_var spIRepNode(spSelected);
  KDN_CHECK_VAR(spIRepNode);
  *pspIRepNode = spIRepNode;
  KDN_RETURN_OK;
}

// Asks the selection twice, for products and for parts. A failed product query ends the call with
// success before the parts are asked for, while a failed part query is an error.
HRESULT KDNUserInterfaceUtil::GetSelectedPsnNodes(CATListValCATBaseUnknown_var* pSelectedPsnNodes) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetSelectedPsnNodes");
  KDN_CHECK_ASSERT(pSelectedPsnNodes != NULL);
  pSelectedPsnNodes->RemoveAll();
  HRESULT hr = GetSelectedNodes(IID_CATIProduct, pSelectedPsnNodes);
  if (FAILED(hr)) {
    // No window or no editor: nothing is selected.
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNUserInterfaceUtil::GetSelectedPsnNodes -> no nodes selected");
    KDN_RETURN_OK;
  }
  CATListValCATBaseUnknown_var SelectedParts;
  KDN_CHECK_HR(GetSelectedNodes(IID_CATIPrtPart, &SelectedParts), "GetSelectedNodes");
  // Each part found is replaced by its product. Repeats are not removed: two selected features of
  // one part append its product twice, and a path that answers both queries adds an entry for
  // each. GetSelectedNodes, which builds the records, sorts them out by part number.
  for (int i = 1; i <= SelectedParts.Size(); i++) {
    const CATIPrtPart_var spIPrtPart(SelectedParts[i]);
    KDN_CHECK_VAR(spIPrtPart);
    const CATIProduct_var spIProductOfPart(spIPrtPart->GetProduct());
    KDN_CHECK_VAR(spIProductOfPart);
    pSelectedPsnNodes->Append(spIProductOfPart);
  }
  KDN_RETURN_OK;
}

// With bOnlyPdmObjNodes false the list is returned as gathered; otherwise the tree nodes that do
// not represent a PDM object are taken out. Nothing left over is still success, so the caller has
// to test the size.
HRESULT KDNUserInterfaceUtil::GetSelectedRepNodes(CATListValCATBaseUnknown_var* pSelectedRepNodes,
                                                  const bool& bOnlyPdmObjNodes) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::GetSelectedRepNodes");
  KDN_CHECK_ASSERT(pSelectedRepNodes != NULL);
  KDN_CHECK_HR(GetSelectedNodes(IID_KDNIRepNode, pSelectedRepNodes), "GetSelectedNodes");
  if (!bOnlyPdmObjNodes) KDN_RETURN_OK;
  // From the last entry to the first, so that a removal keeps the positions
  // still to be visited.
  for (int i = pSelectedRepNodes->Size(); i >= 1; i--) {
    const KDNIRepNode_var spIRepNode((*pSelectedRepNodes)[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATBoolean bIsObjectNode = FALSE;
    KDN_CHECK_HR(spIRepNode->RepresentsPdmObjNode(&bIsObjectNode), "spIRepNode->RepresentsPdmObjNode");
    // If entries 2 and 3 of three have to go, 3 is removed, then 2, then 1 is tested. Counting
    // upward, the removal of 2 would move 3 to position 2 and the loop would pass it by.
    if (!bIsObjectNode) pSelectedRepNodes->RemovePosition(i);
  }
  KDN_RETURN_OK;
}

// Succeeds only if the product's document is found among the session's documents. A product that
// is not linkable, a null document and a missing document list all end in the message error.
HRESULT KDNUserInterfaceUtil::CheckProductInOpenDocument(const CATBaseUnknown_var& spProduct) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::CheckProductInOpenDocument");
  const CATIProduct_var spIProduct(spProduct);
  KDN_CHECK_VAR(spIProduct);
  // The document that holds the product (an instance's is its father's);
  // a closed one is no longer among the session's documents.
  const CATILinkableObject_var spILinkableObject(spIProduct);
  CATDocument* pDocument = !spILinkableObject ? nullptr : spILinkableObject->GetDocument();
  const CATListPtrCATDocument* pDocuments = ::ListDocuments();
  // The documents are compared by pointer, so another document with the same name does not count
  // as a match.
  if (pDocument && pDocuments)
    for (int i = 1; i <= pDocuments->Size(); i++)
      if ((*pDocuments)[i] == pDocument) KDN_RETURN_OK;
  const CATUnicodeString usProduct = SelectedProductLabel(spIProduct);
  KDN_TRACE("the document of '", usProduct, "' is no longer open: nothing is changed on it");
  KDN_RETURN_ERROR(KDNMessageUtil::ProductDocumentClosedInformation(usProduct));
}

// Compares by CATIA part number, not by instance: with P.1 of part P in the list, P.2 of the same
// part is reported as present. An empty list gives false.
HRESULT KDNUserInterfaceUtil::IsAlreadyInList(const CATListValKDNSelectedNodeInfo& SelectedNodes,
                                              const CATIProduct_var& spIProduct, bool* pbIsAlreadyInList) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::IsAlreadyInList");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pbIsAlreadyInList != NULL);
  for (int i = 1; i <= SelectedNodes.Size(); i++) {
    unsigned char bSame = FALSE;
    KDN_CHECK_HR(SelectedNodes[i].HasSameCatiaPartNumber(spIProduct, &bSame),
                 "KDNSelectedNodeInfo::HasSameCatiaPartNumber");
    if (bSame) {
      *pbIsAlreadyInList = true;
      KDN_RETURN_OK;
    }
  }
  *pbIsAlreadyInList = false;
  KDN_RETURN_OK;
}

// Also returns where the match is, counted from 1, so that the caller can add the tree node to
// that record; 0 means not found. The first match ends the search.
HRESULT KDNUserInterfaceUtil::IsAlreadyInList(const CATListValKDNSelectedNodeInfo& SelectedNodes,
                                              const KDNIRepNode_var& spIRepNode, bool* pbIsAlreadyInList,
                                              int* piPosition) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::IsAlreadyInList");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pbIsAlreadyInList != NULL);
  KDN_CHECK_ASSERT(piPosition != NULL);
  *piPosition = 0;
  for (int i = 1; i <= SelectedNodes.Size(); i++) {
    unsigned char bSame = FALSE;
    KDN_CHECK_HR(SelectedNodes[i].HasSamePdmNode(spIRepNode, &bSame), "KDNSelectedNodeInfo::HasSamePdmNode");
    if (bSame) {
      *pbIsAlreadyInList = true;
      *piPosition = i;
      KDN_RETURN_OK;
    }
  }
  *pbIsAlreadyInList = false;
  KDN_RETURN_OK;
}
