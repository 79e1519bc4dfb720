// Services on the CATIA product structure: attaching a child document (from
// the session, a new document, its file, or a shape file) under a parent
// product, or in place of a product.

#include "CATAutomationTypes.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATErrorMacros.h"
#include "CATIADocument.h"
#include "CATIAProduct.h"
#include "CATIAProducts.h"
#include "CATILinkableObject.h"
#include "CATIModelEvents.h"
#include "CATIProduct.h"
#include "CATIProductInSession.h"
#include "CATIRedrawEvent.h"
#include "CATModify.h"
#include "CATPathUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNGenericShapeTypes.h"
#include "KDNPsnTreeUtil.h"
#include "KDNPsnTreeUtilLocal.h"
#include "KDNTraceUtil.h"

namespace kdn_psntree_attach {

// The automation collection of a product's reference; a new reference the
// caller releases (null on failure).
HRESULT ProductsOf(const CATIProduct_var& spIProduct, CATIAProducts** ppProducts) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::AttachPsnNode");
  *ppProducts = NULL;
  const CATIAProduct_var spIAProduct(spIProduct);
  // A product without the automation interface ends the call here. *ppProducts is set to NULL
  // before this check and filled after the last one, so a caller gets either a usable collection
  // or NULL.
  KDN_CHECK_VAR(spIAProduct);
  CATIAProducts* pProducts = NULL;
  KDN_CHECK_HR(spIAProduct->get_Products(pProducts), "spIAProduct->get_Products");
  // A success code that comes with a null collection counts as a failure, so the callers can use
  // the pointer without testing it again.
  KDN_CHECK_ASSERT(pProducts != NULL);
  *ppProducts = pProducts;
  KDN_RETURN_OK;
}

// The document of a product of the new-node road is saved into the exchange
// folder when it was never stored in a folder; failures are traced only.
void SaveNewDocument(const CATIProduct_var& spIProduct, const CATUnicodeString& usPartNumber) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::AttachPsnNode");
  CATDocument* pDocument = NULL;
  // The pointer alone decides below whether there is something to save; hr is traced and then
  // forgotten. As the function returns nothing, a document that can't be found or saved does not
  // stop the attach that is under way.
  HRESULT hr = KDNDocUtil::RvqGetDocForProduct(spIProduct, usPartNumber, &pDocument);
  KDN_CHECK_HR_TRACE(hr, "KDNDocUtil::RvqGetDocForProduct");
  KDNErrorUtil::ForgetError(hr);
  if (!pDocument) return;
  hr = KDNPsnTreeUtil::SaveInExMapIfNecessary(pDocument);
  KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::SaveInExMapIfNecessary");
  KDNErrorUtil::ForgetError(hr);
}

bool IsShapeType(const CATUnicodeString& usType) {
  // The empty type is answered before KDNIsGenericShapeType is asked, so an empty string can't be
  // taken for a generic shape type.
  if (usType.GetLengthInChar() == 0) return false;
  return usType == usCGR || usType == usV4MODEL || KDNIsGenericShapeType(usType);
}

// Replaces the instance of the product to replace in the parent reference, in
// its father's collection, by a component of the file at usPath; the PDM key of
// the replaced node is kept for the new child. *ppReplaced is a new reference
// the caller releases.
HRESULT ReplaceInstanceByFile(const CATIProduct_var& spIProductToReplace, const CATIProduct_var& spParentReference,
                              const CATUnicodeString& usPath, CATUnicodeString* pusReplacedNodePdmKey,
                              CATIAProduct** ppReplaced) {
  *ppReplaced = NULL;
  // The product is first mapped to its instance under the parent reference, and the father is then
  // taken from that instance. The old component has to be a member of the collection whose
  // ReplaceComponent is called, which is why the father's collection is fetched and not simply the
  // parent's.
  const CATIProduct_var spInstanceToReplace = spIProductToReplace->FindInstance(spParentReference);
  KDN_CHECK_VAR(spInstanceToReplace);
  const CATIProduct_var spFather = spInstanceToReplace->GetFatherProduct();
  KDN_CHECK_VAR(spFather);
  CATIAProducts* pFatherProducts = NULL;
  KDN_CHECK_HR(ProductsOf(spFather, &pFatherProducts), "spIAProductOnFather->get_Products");
  // From here the holder keeps the reference got from ProductsOf, so the early returns below need
  // no Release of their own. HoldOld does the same for the instance to replace.
  KDNPsnTreeUtilReleased HoldFatherProducts;
  HoldFatherProducts.p = pFatherProducts;
  CATIAProduct* pOld = KDNPsnTreeUtilAutomationOf(spInstanceToReplace);
  if (!pOld) KDN_CHECK_HR(E_FAIL, "CATIAProduct of the instance to replace");
  KDNPsnTreeUtilReleased HoldOld;
  HoldOld.p = pOld;
  // The key has to be read while the old instance is still in the structure; after
  // ReplaceComponent there is no such node left to ask. A failure is forgotten, because a missing
  // key only means that AttachPsnNode writes no "replaces" entry.
  KDNErrorUtil::ForgetError(KDNPsnTreeUtil::GetReplacedNodePdmKey(spIProductToReplace, pusReplacedNodePdmKey));
  CATBSTR bstrPath = NULL;
  CATConvertToBSTR(usPath, &bstrPath);
  CATIAProduct* pReplaced = NULL;
  const HRESULT hr = pFatherProducts->ReplaceComponent(pOld, bstrPath, 0, pReplaced);
  // The string is freed before hr is checked, because the check leaves the function on failure and
  // the string would leak.
  CATFreeString(bstrPath);
  KDN_CHECK_HR(hr, "pFatherProducts->ReplaceComponent");
  *ppReplaced = pReplaced;
  KDN_RETURN_OK;
}

}  // namespace kdn_psntree_attach

using namespace kdn_psntree_attach;

// Wraps the automation call of the same name, which wants BSTR arguments. The new product comes
// back as a reference the caller has to release. A null product with a success code is not caught
// here, so callers test the pointer themselves, as AttachPsnNode does.
HRESULT KDNPsnTreeUtil::AddNewComponent(const CATIAProducts_var& spIAProducts,
                                        const CATUnicodeString& usCatiaDocTypeOfChildNode,
                                        const CATUnicodeString& usCatiaPartNumberOfChildNode,
                                        CATIAProduct** ppIAProductOnNewPsnNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::AddNewComponent");
  KDN_CHECK_VAR(spIAProducts);
  KDN_CHECK_ASSERT(usCatiaDocTypeOfChildNode.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(usCatiaPartNumberOfChildNode.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(ppIAProductOnNewPsnNode != NULL);
  CATBSTR bstrType = NULL, bstrPartNumber = NULL;
  CATConvertToBSTR(usCatiaDocTypeOfChildNode, &bstrType);
  CATConvertToBSTR(usCatiaPartNumberOfChildNode, &bstrPartNumber);
  CATIAProduct* pNew = NULL;
  const HRESULT hr = spIAProducts->AddNewComponent(bstrType, bstrPartNumber, pNew);
  // Both strings are freed ahead of the failure test, so the error return below can't leak them.
  CATFreeString(bstrType);
  CATFreeString(bstrPartNumber);
  if (FAILED(hr)) {
    // The type and the part number are traced here because the message of the check that follows
    // names just the call.
    KDN_TRACE("AddNewComponent('", usCatiaDocTypeOfChildNode, "', '", usCatiaPartNumberOfChildNode, "') failed");
    KDN_CHECK_HR(hr, "spIAProducts->AddNewComponent");
  }
  *ppIAProductOnNewPsnNode = pNew;
  KDN_RETURN_OK;
}

// Runs in three stages. First the file name, the parent reference and its type are settled, with
// nothing attached yet. Then one road produces the child: for CATProduct and CATPart a new
// document is tried first, then the session, then a bare product, then the file; shape types have
// a road of their own. Last, the child is handed out and marked. The order of the roads matters:
// bCreateNew wins over a document in the session, and a document in the session wins over its
// file.
HRESULT KDNPsnTreeUtil::AttachPsnNode(const CATUnicodeString& usCatiaDocTypeOfChildNode,
                                      const CATUnicodeString& usCatiaPartNumberOfChildNode,
                                      const CATUnicodeString& usFileName, unsigned char bNoProductCheck,
                                      CATIProduct_var* pspIProductOnParentPsnNode,
                                      CATIProduct_var* pspIProductOnNewChildPsnNode, unsigned char bCreateNew,
                                      const CATUnicodeString& usDirectory, CATIProduct_var* pspIProductToReplace) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::AttachPsnNode");
  KDN_CHECK_ASSERT(usCatiaDocTypeOfChildNode.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(usCatiaPartNumberOfChildNode.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pspIProductOnParentPsnNode != NULL);
  KDN_CHECK_ASSERT(pspIProductOnNewChildPsnNode != NULL);
  KDN_CHECK_VAR(*pspIProductOnParentPsnNode);
  // The out handle must be empty on entry. A child left over from an earlier call fails here
  // instead of being overwritten.
  KDN_CHECK_ASSERT(!*pspIProductOnNewChildPsnNode);

  CATUnicodeString usChildFileName = usFileName;
  // Without a file name, one is built from part number and type: "P100" and "CATPart" give
  // "P100.CATPart". The check below then covers given and built names alike.
  if (usChildFileName.GetLengthInChar() == 0) {
    usChildFileName = usCatiaPartNumberOfChildNode;
    usChildFileName.Append(".");
    usChildFileName.Append(usCatiaDocTypeOfChildNode);
  }
  // A name from the server becomes a file name only as one path component;
  // the user is told which name was refused.
  KDN_CHECK_HR(KDNFileUtil::CheckNameFromPdm(usChildFileName), "KDNFileUtil::CheckNameFromPdm");

  CATIProduct_var spParentReference;
  // Children belong to the reference of a product, and its instances share them, so the attach
  // works on the reference and not on the instance passed in. The first TRUE asks for a reference
  // that is not loaded yet to be loaded.
  HRESULT hr = GetReferencePsnNode(*pspIProductOnParentPsnNode, &spParentReference, TRUE, FALSE, FALSE);
  KDN_CHECK_HR(hr, "KDNPsnTreeUtil::GetReferencePsnNode");

  if (pspIProductToReplace) {
    // The father's reference is written straight into the parent reference: a
    // product whose father cannot be had leaves no parent, and the attach
    // fails below before anything is created.
    CATTry {
      const KDNIPsnNode_var spIPsnNodeToReplace(*pspIProductToReplace);
      KDN_CHECK_VAR_THROW(spIPsnNodeToReplace);
      KDN_CHECK_HR_THROW(spIPsnNodeToReplace->GetFatherProduct(&spParentReference, TRUE, TRUE),
                         "spIPsnNodeToReplace->GetFatherProduct");
      KDN_CHECK_VAR_THROW(spParentReference);
    }
    CATCatch(CATError, pError) {
      KDN_TRACE("the father of the product to replace: ", pError->GetNLSMessage());
      // A caught CATError belongs to the code that catches it, hence the Release. Control then
      // goes on after CATEndTry, and the check on the parent reference decides the outcome.
      pError->Release();
    }
    CATEndTry;
  }

  const KDNIPsnNode_var spIPsnNodeOnParentReference(spParentReference);
  KDN_CHECK_VAR(spIPsnNodeOnParentReference);
  CATUnicodeString usParentType;
  hr = spIPsnNodeOnParentReference->GetPsnNodeType(&usParentType, NULL, NULL, NULL);
  KDN_CHECK_HR(hr, "spIPsnNodeOnParentReference->GetPsnNodeType");
  // bNoProductCheck lets a parent of another type through. Otherwise the user gets a message and
  // the call fails, even when the message itself was added without trouble.
  if (!bNoProductCheck && usParentType != usCATPRODUCT) {
    KDN_TRACE("the parent reference '", KDNTraceUtil::GetNodeString(spParentReference), "' is not a CATProduct");
    hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(
        KDNMessageUtil::CouldNotAttachPsnNodeFromFile(usChildFileName, KDNTraceUtil::GetNodeString(spParentReference)),
        TRUE);
    KDN_CHECK_HR(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    KDN_RETURN_FAIL;
  }

  // Stays empty unless a product is replaced and its key could be read. The block after the roads
  // uses the emptiness as its test for writing "replaces".
  CATUnicodeString usReplacedNodePdmKey;
  bool bFallback = false;  // an empty component stands for a file that could not be opened
  CATIProduct_var spNewChild;
  if (usCatiaDocTypeOfChildNode == usCATPRODUCT || usCatiaDocTypeOfChildNode == usCATPART) {
    CATIAProducts* pParentProducts = NULL;
    hr = ProductsOf(spParentReference, &pParentProducts);
    KDN_CHECK_HR(hr, "spIAProductOnParent->get_Products");
    KDNPsnTreeUtilReleased HoldParentProducts;
    HoldParentProducts.p = pParentProducts;
    // The smart pointer takes a reference of its own; the one that came from get_Products stays
    // with the holder above. Both are given back when this block is left.
    const CATIAProducts_var spParentProducts(pParentProducts);
    CATIAProduct* pChild = NULL;
    KDNPsnTreeUtilReleased HoldChild;

    CATIProduct_var spSessionRoot;
    // Success and a non-null root are both needed. A lookup that finds nothing is the normal case
    // of a child not loaded yet, so its error is forgotten on the next line and does not surface
    // later as a failure of the attach.
    const bool bInSession =
        SUCCEEDED(KDNDocUtil::GetPsnDocumentInSession(usCatiaPartNumberOfChildNode, &spSessionRoot)) && !!spSessionRoot;
    if (!bInSession) KDNErrorUtil::ForgetError(E_FAIL);

    if (bCreateNew && pspIProductToReplace) {
      CATDocument* pNewDocument = NULL;
      // ReplaceProduct wants an existing product and not a file or a part number, so the document
      // is created first and its root product is what takes the old one's place.
      KDN_CHECK_HR(CATDocumentServices::New(usCatiaDocTypeOfChildNode, pNewDocument), "CATDocumentServices::New");
      KDN_CHECK_ASSERT(pNewDocument != NULL);
      CATIProduct_var spNewRoot;
      KDN_CHECK_HR(KDNDocUtil::GetDocumentRootProduct(*pNewDocument, &spNewRoot), "KDNDocUtil::GetDocumentRootProduct");
      CATIAProduct* pNewRoot = KDNPsnTreeUtilAutomationOf(spNewRoot);
      KDN_CHECK_ASSERT(pNewRoot != NULL);
      KDNPsnTreeUtilReleased HoldNewRoot;
      HoldNewRoot.p = pNewRoot;
      CATIAProduct* pOld = KDNPsnTreeUtilAutomationOf(*pspIProductToReplace);
      if (!pOld) KDN_CHECK_HR(E_FAIL, "CATIAProduct of the product to replace");
      KDNPsnTreeUtilReleased HoldOld;
      HoldOld.p = pOld;
      KDNErrorUtil::ForgetError(GetReplacedNodePdmKey(*pspIProductToReplace, &usReplacedNodePdmKey));
      hr = spParentProducts->ReplaceProduct(pOld, pNewRoot, 0, pChild);
      // A failed replacement is traced and forgotten here, but it does not pass: pChild is still
      // NULL then, and the assertion after the roads ends the call.
      KDN_CHECK_HR_TRACE(hr, "spParentProducts->ReplaceProduct");
      KDNErrorUtil::ForgetError(hr);
    } else if (bCreateNew) {
      if (!bInSession) {
        // A file of that name in the exchange folder is the child's: it is
        // attached, never replaced by a new document saved over it later.
        CATUnicodeString usExMapPath;
        unsigned char bFileExists = FALSE;
        if (SUCCEEDED(KDNFileUtil::CreateExMapFilePath(usChildFileName, &usExMapPath)))
          KDNFileUtil::FileExists(usExMapPath, &bFileExists);
        CATDocument* pExisting = NULL;
        if (bFileExists && SUCCEEDED(CATDocumentServices::OpenDocument(usExMapPath, pExisting, FALSE)) && pExisting) {
          KDN_TRACE("'", usExMapPath, "' exists: attached instead of a new document");
          KDNErrorUtil::ForgetError(
              KDNGlobVarsUtil::AddMessageToInfoListDialog(KDNMessageUtil::FileAlreadyExistsInExMapError(usChildFileName), TRUE));
          const CATIADocument_var spIADocument(pExisting);
          KDN_CHECK_VAR(spIADocument);
          KDN_CHECK_HR(spParentProducts->AddExternalComponent(spIADocument.operator->(), pChild),
                       "spParentProducts->AddExternalComponent");
        } else {
          KDN_CHECK_HR(AddNewComponent(spParentProducts, usCatiaDocTypeOfChildNode, usCatiaPartNumberOfChildNode, &pChild),
                       "KDNPsnTreeUtil::AddNewComponent");
          SaveNewDocument(CATIProduct_var(pChild), usCatiaPartNumberOfChildNode);
        }
      } else {
        SaveNewDocument(spSessionRoot, usCatiaPartNumberOfChildNode);
        CATIAProduct* pSession = KDNPsnTreeUtilAutomationOf(spSessionRoot);
        KDN_CHECK_ASSERT(pSession != NULL);
        KDNPsnTreeUtilReleased HoldSession;
        HoldSession.p = pSession;
        // The same pattern as for ReplaceProduct above: a failure leaves pChild NULL and is caught
        // by the common assertion.
        hr = spParentProducts->AddComponent(pSession, pChild);
        KDN_CHECK_HR_TRACE(hr, "spParentProducts->AddComponent");
        KDNErrorUtil::ForgetError(hr);
      }
    } else if (bInSession) {
      // The product in the session is used as it is. Neither usDirectory nor the exchange folder
      // is looked at on this road, so a differing file on disk has no effect.
      CATIAProduct* pSession = KDNPsnTreeUtilAutomationOf(spSessionRoot);
      KDN_CHECK_ASSERT(pSession != NULL);
      KDNPsnTreeUtilReleased HoldSession;
      HoldSession.p = pSession;
      if (pspIProductToReplace) {
        const CATIProduct_var spFather = (*pspIProductToReplace)->GetFatherProduct();
        KDN_CHECK_VAR(spFather);
        CATIAProducts* pFatherProducts = NULL;
        KDN_CHECK_HR(ProductsOf(spFather, &pFatherProducts), "spIAProductOnFather->get_Products");
        KDNPsnTreeUtilReleased HoldFatherProducts;
        HoldFatherProducts.p = pFatherProducts;
        CATIAProduct* pOld = KDNPsnTreeUtilAutomationOf(*pspIProductToReplace);
        if (!pOld) KDN_CHECK_HR(E_FAIL, "CATIAProduct of the product to replace");
        KDNPsnTreeUtilReleased HoldOld;
        HoldOld.p = pOld;
        KDNErrorUtil::ForgetError(GetReplacedNodePdmKey(*pspIProductToReplace, &usReplacedNodePdmKey));
        KDN_CHECK_HR(pFatherProducts->ReplaceProduct(pOld, pSession, 0, pChild), "pFatherProducts->ReplaceProduct");
      } else {
        KDN_CHECK_HR(spParentProducts->AddComponent(pSession, pChild), "spParentProducts->AddComponent");
      }
    } else if (bNoProductCheck && usCatiaDocTypeOfChildNode == usCATPRODUCT) {
      // Reached for a CATProduct that is neither to be created nor in the session, when the caller
      // waived the product check. The product is made from its part number alone, and no file is
      // opened.
      CATBSTR bstrPartNumber = NULL;
      CATConvertToBSTR(usCatiaPartNumberOfChildNode, &bstrPartNumber);
      hr = spParentProducts->AddNewProduct(bstrPartNumber, pChild);
      CATFreeString(bstrPartNumber);
      KDN_CHECK_HR(hr, "spParentProducts->AddNewProduct");
    } else {
      CATUnicodeString usPath;
      // A directory given by the caller wins; an empty one means the exchange folder.
      if (usDirectory.GetLengthInChar() > 0)
        hr = KDNFileUtil::MakePath(usDirectory, usChildFileName, &usPath);
      else
        hr = KDNFileUtil::CreateExMapFilePath(usChildFileName, &usPath);
      KDN_CHECK_HR(hr, "KDNFileUtil::MakePath");
      CATDocument* pDocument = NULL;
      hr = CATDocumentServices::OpenDocument(usPath, pDocument, FALSE);
      CATIProduct_var spChildRoot;
      bool bFoundByFileName = false;
      if (FAILED(hr) || !pDocument) {
        KDN_TRACE("'", usPath, "' cannot be opened: an empty component stands in for it");
        CATIAProduct* pNew = NULL;
        hr = AddNewComponent(spParentProducts, usCatiaDocTypeOfChildNode, usCatiaPartNumberOfChildNode, &pNew);
        if (FAILED(hr) || !pNew) {
          KDNErrorUtil::ForgetError(hr);
          KDN_RETURN_ERROR(KDNMessageUtil::FileCanNotBeOpenedError(usPath));
        }
        pChild = pNew;
        HoldChild.p = pChild;
        bFallback = true;
        // The user learns which file is missing; the stand-in is never uploaded.
        KDNErrorUtil::ForgetError(KDNGlobVarsUtil::AddMessageToInfoListDialog(
            KDNMessageUtil::CouldNotAttachPsnNodeFromFile(usPath, KDNTraceUtil::GetNodeString(spParentReference)), TRUE));
        const CATIProduct_var spNewInstance(pChild);
        KDN_CHECK_VAR(spNewInstance);
        hr = GetDocumentPtrFromPsnNode(spNewInstance, &pDocument, TRUE, TRUE);
        KDN_CHECK_HR_TRACE(hr, "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
        KDNErrorUtil::ForgetError(hr);
      }
      KDN_CHECK_ASSERT(pDocument != NULL);
      hr = KDNDocUtil::GetDocumentRootProduct(*pDocument, &spChildRoot);
      if (FAILED(hr) || !spChildRoot) {
        KDNErrorUtil::ForgetError(hr);
        // Second attempt for a document that yields no root product: the session is searched by
        // file name without its extension, so "P100.CATPart" is looked up as "P100".
        CATUnicodeString usBaseName;
        KDN_CHECK_HR(KDNFileUtil::GetFileNameWithoutExtension(usChildFileName, &usBaseName),
                     "KDNFileUtil::GetFileNameWithoutExtension");
        CATDocument* pFound = NULL;
        KDN_CHECK_HR(KDNDocUtil::GetPsnDocumentInSession(usBaseName, &spChildRoot, &pFound),
                     "KDNDocUtil::GetPsnDocumentInSession");
        // Only a root that knows its document counts as found in the session;
        // any other keeps the template rename below.
        const CATILinkableObject_var spLinkable(spChildRoot);
        if (!!spLinkable) {
          // pDocument has to follow the root that was found. The part number warning and
          // AddExternalComponent below would otherwise work on a document that does not belong to
          // that root.
          if (spLinkable->GetDocument()) pDocument = spLinkable->GetDocument();
          bFoundByFileName = true;
        }
      }
      const KDNIPsnNode_var spIPsnNodeOnChildRoot(spChildRoot);
      KDN_CHECK_VAR(spIPsnNodeOnChildRoot);
      if (bNoProductCheck) {
        // With bNoProductCheck the wanted number is set in any case, even on a root found by its
        // file name, which the template rename below would leave alone.
        hr = spIPsnNodeOnChildRoot->SetCatiaPartNumber(usCatiaPartNumberOfChildNode, FALSE);
        KDN_CHECK_HR_TRACE(hr, "spIPsnNodeOnChildRoot->SetCatiaPartNumber");
        KDNErrorUtil::ForgetError(hr);
      }
      CATUnicodeString usChildPartNumber = spChildRoot->GetPartNumber();
      const CATUnicodeString usParentPartNumber = spParentReference->GetPartNumber();
      // A file can carry another number than the one asked for. With "TEMPLATE" in the file and
      // "P100" wanted, the root is renamed to "P100". A root found in the session by file name
      // keeps its number.
      if (usChildPartNumber != usCatiaPartNumberOfChildNode && !bFoundByFileName) {
        KDN_TRACE("template file: '", usChildPartNumber, "' is renamed '", usCatiaPartNumberOfChildNode, "'");
        hr = spIPsnNodeOnChildRoot->SetCatiaPartNumber(usCatiaPartNumberOfChildNode, FALSE);
        KDN_CHECK_HR_TRACE(hr, "spIPsnNodeOnChildRoot->SetCatiaPartNumber");
        KDNErrorUtil::ForgetError(hr);
        // The number is read back and not assumed, because a failed rename is only traced. The
        // comparison with the parent needs the number the root really has.
        usChildPartNumber = spChildRoot->GetPartNumber();
      }
      // A child with the parent's own part number is refused: with "A1" on both sides the user
      // gets a warning and the call fails before the opened document is added to the parent.
      if (usChildPartNumber == usParentPartNumber) {
        CATError* pWarning = KDNMessageUtil::PartNumberAlreadyExistsWarning(*pDocument, usChildPartNumber);
        KDN_CHECK_ASSERT(pWarning != NULL);
        KDN_CHECK_HR(KDNGlobVarsUtil::AddMessageToInfoListDialog(pWarning, TRUE),
                     "KDNGlobVarsUtil::AddMessageToInfoListDialog");
        KDN_RETURN_FAIL;
      }
      if (pspIProductToReplace) {
        CATIAProduct* pReplaced = NULL;
        hr = ReplaceInstanceByFile(*pspIProductToReplace, spParentReference, usPath, &usReplacedNodePdmKey, &pReplaced);
        if (FAILED(hr)) return hr;
        if (bFallback) {
          if (pReplaced) pReplaced->Release();
        } else {
          pChild = pReplaced;
        }
      } else if (!bFallback) {
        const CATIADocument_var spIADocument(pDocument);
        KDN_CHECK_VAR(spIADocument);
        KDN_CHECK_HR(spParentProducts->AddExternalComponent(spIADocument.operator->(), pChild),
                     "spParentProducts->AddExternalComponent");
      }
    }
    if (pChild != HoldChild.p) HoldChild.p = pChild;
    // Common gate of the roads above. Those that only traced a failure arrive with pChild still
    // NULL and end here, before the child is handed out or marked.
    KDN_CHECK_ASSERT(pChild != NULL);
    spNewChild = CATIProduct_var(pChild);
    KDN_CHECK_VAR(spNewChild);
  } else if (IsShapeType(usCatiaDocTypeOfChildNode)) {
    CATUnicodeString usPath;
    // Shape files are taken from the exchange folder; usDirectory plays no part on this road.
    KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(usChildFileName, &usPath), "KDNFileUtil::CreateExMapFilePath");
    CATIProduct_var spNewProduct;
    if (pspIProductToReplace) {
      CATIAProduct* pReplaced = NULL;
      hr = ReplaceInstanceByFile(*pspIProductToReplace, spParentReference, usPath, &usReplacedNodePdmKey, &pReplaced);
      if (FAILED(hr)) return hr;
      KDNPsnTreeUtilReleased HoldReplaced;
      HoldReplaced.p = pReplaced;
      spNewProduct = CATIProduct_var(pReplaced);
    } else {
      const CATIProduct_var spExisting = GetProductInSameDoc(spParentReference, usCatiaPartNumberOfChildNode);
      if (!!spExisting) {
        // A product with this part number already lives in the parent's document. It is
        // instantiated once more, and no shape is added, since the shape belongs to the reference
        // that the instances share.
        spNewProduct = spParentReference->AddProduct(spExisting);
        KDN_CHECK_VAR(spNewProduct);
      } else {
        spNewProduct = spParentReference->AddProduct(usCatiaPartNumberOfChildNode);
        KDN_CHECK_VAR(spNewProduct);
        const CATIProduct_var spNewReference = spNewProduct->GetReferenceProduct();
        KDN_CHECK_VAR(spNewReference);
        // The result is carried out of the CATTry block in a variable and returned after
        // CATEndTry, so that the block is left through its end and not by a return from inside.
        HRESULT hrShape = S_OK;
        CATTry {
          const CATIProductInSession_var spInSession(spNewReference);
          KDN_CHECK_VAR_THROW(spInSession);
          KDN_CHECK_HR_THROW(spInSession->AddShapeRepresentation(usCatiaDocTypeOfChildNode, usPath, "", MfDefault3DRep,
                                                                 TRUE),
                             "spIProductOnNewReference->AddShapeRepresentation");
        }
        CATCatch(CATError, pError) {
          KDN_TRACE("the shape representation could not be added: ", pError->GetNLSMessage());
          pError->Release();
          hrShape = E_FAIL;
        }
        CATEndTry;
        if (FAILED(hrShape)) return E_FAIL;
      }
      // The display of the products standing for the parent's reference.
      CATIProduct_var spRoot;
      // The refresh is a courtesy to the display. When no root is found it is skipped, and hr is
      // forgotten afterwards, so it can't fail an attach that has already succeeded.
      hr = GetPsnRootNode(*pspIProductOnParentPsnNode, &spRoot, NULL, FALSE, NULL_var, NULL, ~0u);
      if (SUCCEEDED(hr) && !!spRoot) {
        const CATIModelEvents_var spEvents(spRoot);
        if (!!spEvents) {
          CATModify Notification(spRoot.operator->(), IID_CATBaseUnknown, 1);
          spEvents->Dispatch(Notification);
        }
        const CATUnicodeString usParentPartNumber = spParentReference->GetPartNumber();
        CATListValCATBaseUnknown_var* pAll = spRoot->GetAllChildren("CATIProduct");
        if (pAll) {
          // The list holds the children of the root and not the root itself. It is appended so
          // that the loop also redraws it when it is the parent. The list belongs to the caller,
          // hence the delete after the loop.
          pAll->Append(CATBaseUnknown_var(spRoot));
          for (int i = 1; i <= pAll->Size(); i++) {
            const CATIProduct_var spEntry((*pAll)[i]);
            // CATUnicodeString::Compare answers 2 for equal strings. With parent "A1" used twice
            // in the tree, both entries pass this test and are redrawn, while the others are
            // skipped.
            if (!spEntry || spEntry->GetPartNumber().Compare(usParentPartNumber) != 2) continue;
            const CATIRedrawEvent_var spRedraw(spEntry);
            if (!!spRedraw) spRedraw->Redraw();
          }
          delete pAll;
        }
      }
      KDNErrorUtil::ForgetError(hr);
    }
    KDN_CHECK_VAR(spNewProduct);
    // The product at hand is turned into the instance seen from the parent reference, which is
    // what the caller gets and what the load manager marks below.
    spNewChild = spNewProduct->FindInstance(spParentReference);
    KDN_CHECK_VAR(spNewChild);
  } else {
    KDN_TRACE("wrong CATIA document type '", usCatiaDocTypeOfChildNode, "'");
    KDN_RETURN_FAIL;
  }

  *pspIProductOnNewChildPsnNode = spNewChild;
  // Records on the new child which PDM node it took the place of. The child stays attached when
  // the entry can't be written; that is merely traced.
  if (usReplacedNodePdmKey.GetLengthInChar() > 0) {
    const KDNIPsnNode_var spIPsnNodeOnChild(spNewChild);
    if (!!spIPsnNodeOnChild) {
      hr = spIPsnNodeOnChild->SetSyncInfoAttribute("replaces", usReplacedNodePdmKey);
      KDN_CHECK_HR_TRACE(hr, "spIPsnNodeOnChild->SetSyncInfoAttribute");
      KDNErrorUtil::ForgetError(hr);
    } else {
      KDN_TRACE("the new child has no product data: 'replaces' is not written");
    }
  }
  // By now the child is attached and handed out through the out parameter. A failure of the marks
  // from here on is returned without taking the child away again.
  hr = SetDirtyFlagToReferenceDocument(TRUE, pspIProductOnParentPsnNode, TRUE);
  KDN_CHECK_HR(hr, "KDNPsnTreeUtil::SetDirtyFlagToReferenceDocument");
  hr = g_KDNLoadManager.SetCreatedAtLoad(spNewChild, TRUE);
  KDN_CHECK_HR(hr, "g_KDNLoadManager.SetCreatedAtLoad");
  if (bFallback) {
    hr = g_KDNLoadManager.SetIgnoreAtUpdateRef(spNewChild, TRUE, FALSE, FALSE);
    KDN_CHECK_HR(hr, "g_KDNLoadManager.SetIgnoreAtUpdateRef");
  }
  KDN_RETURN_OK;
}
