// Services on the CATIA product structure: navigation from a product to its
// reference, its root, its parent's context, a node of a part number on the
// way to the root, and the documents and editors that hold it.

#include "KDNPsnTreeUtil.h"

#include <cstdio>
#include <string>
#include <utility>

#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATIAProduct.h"
#include "CATIContainer.h"
#include "CATIEditor.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATISpecObject.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIPsnNode.h"
#include "KDNMessageUtil.h"
#include "KDNPsnTreeUtilLocal.h"
#include "KDNTraceUtil.h"

bool KDNPsnTreeUtilIsError(HRESULT hr) {
  if (SUCCEEDED(hr)) return false;
  CATError* pError = CATError::CATGetLastError(hr);
  if (!pError) return false;
  pError->Release();
  return true;
}

CATIAProduct* KDNPsnTreeUtilAutomationOf(const CATIProduct_var& spIProduct) {
  CATIAProduct* pIAProduct = NULL;
  if (!spIProduct || FAILED(spIProduct->QueryInterface(IID_CATIAProduct, reinterpret_cast<void**>(&pIAProduct))))
    return NULL;
  return pIAProduct;
}

CATUnicodeString KDNPsnTreeUtilShortName(const CATUnicodeString& usName) {
  const std::u16string& units = usName.GetUnits();
  const size_t pos = units.rfind(u'\\');
  return pos == std::u16string::npos ? usName : CATUnicodeString(std::u16string_view(units).substr(pos + 1));
}

CATUnicodeString KDNPsnTreeUtilNumber(double dValue, const char* pszFormat) {
  char szBuffer[64];
  std::snprintf(szBuffer, sizeof(szBuffer), pszFormat, dValue);
  return CATUnicodeString(szBuffer);
}

namespace {

// The "Default" shape representation of the product loaded (its reference's
// document read when it is not in the session).
HRESULT PsnNavLoadDefaultShapeRep(const CATIProduct_var& spIProduct) {
  HRESULT hr = spIProduct->IsAssociatedToShape("Default", MfDefault3DRep, TRUE);
  if (FAILED(hr)) {
    KDN_TRACE_LINE("CATIProduct::IsAssociatedToShape not successful for '", KDNTraceUtil::GetNodeString(spIProduct),
                   "'");
    return hr;
  }
  CATILinkableObject_var spIShapeRep;
  hr = spIProduct->GetShapeRep(spIShapeRep, "Default", MfDefault3DRep, TRUE, TRUE);
  if (FAILED(hr))
    KDN_TRACE_LINE("CATIProduct::GetShapeRep not successful for '", KDNTraceUtil::GetNodeString(spIProduct), "'");
  return hr;
}

}  // namespace

HRESULT KDNPsnTreeUtil::GetReferencePsnNode(const CATIProduct_var& spIProduct, CATIProduct_var* pspIProductOnReference,
                                            unsigned char bLoadIfNotLoaded, unsigned char bLoadIfDirty,
                                            unsigned char bLoadDefaultShapeRep) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetReferencePsnNode");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pspIProductOnReference != NULL);

  if (bLoadDefaultShapeRep) {
    KDN_CHECK_HR(spIProduct->IsAssociatedToShape("Default", MfDefault3DRep, TRUE), "spIProduct->IsAssociatedToShape");
    CATILinkableObject_var spIShapeRep;
    KDN_CHECK_HR(spIProduct->GetShapeRep(spIShapeRep, "Default", MfDefault3DRep, TRUE, TRUE),
                 "spIProduct->GetShapeRep");
  }
  if (spIProduct->IsReference() == S_OK) {
    *pspIProductOnReference = spIProduct;
    KDN_RETURN_OK;
  }
  // Handed over as it comes: a handle of the same interface is taken over
  // without another query.
  CATIProduct_var spIProductOnReference = spIProduct->GetReferenceProduct();
  if (!!spIProductOnReference) {
    *pspIProductOnReference = std::move(spIProductOnReference);
    KDN_RETURN_OK;
  }

  // Not loaded. Every failure from here on leaves a null output: a caller
  // that reuses its handle does not go on with an earlier reference.
  *pspIProductOnReference = NULL_var;
  if (!bLoadIfNotLoaded) {
    if (!bLoadIfDirty) KDN_RETURN_FAIL;
    const KDNIPsnNode_var spIPsnNode(spIProduct);
    KDN_CHECK_VAR(spIPsnNode);
    CATBoolean bIsDirty = FALSE;
    KDN_CHECK_HR(spIPsnNode->DocumentIsDirty(&bIsDirty), "spIPsnNode->DocumentIsDirty");
    if (!bIsDirty) KDN_RETURN_FAIL;
  }

  HRESULT hr = PsnNavLoadDefaultShapeRep(spIProduct);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_FAIL;
  }
  spIProductOnReference = spIProduct->GetReferenceProduct();
  if (!spIProductOnReference) {
    KDN_TRACE_LINE("KDNPsnTreeUtil::GetReferencePsnNode -> the reference node of ",
                   KDNTraceUtil::GetNodeString(spIProduct), " could not be loaded !");
    KDN_RETURN_FAIL;
  }
  *pspIProductOnReference = spIProductOnReference;
  KDN_RETURN_OK;
}

HRESULT KDNPsnTreeUtil::GetReferencePsnNode(const KDNIPsnNode_var& spIPsnNode, KDNIPsnNode_var* pspIPsnNodeOnReference,
                                            unsigned char bLoadIfNotLoaded, unsigned char bLoadIfDirty,
                                            unsigned char bLoadDefaultShapeRep) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetReferencePsnNode");
  KDN_CHECK_VAR(spIPsnNode);
  KDN_CHECK_ASSERT(pspIPsnNodeOnReference != NULL);
  const CATIProduct_var spIProduct(spIPsnNode);
  KDN_CHECK_VAR(spIProduct);
  CATIProduct_var spIProductOnReference;
  const HRESULT hr =
      GetReferencePsnNode(spIProduct, &spIProductOnReference, bLoadIfNotLoaded, bLoadIfDirty, bLoadDefaultShapeRep);
  KDN_CHECK_HR(hr, "GetReferencePsnNode");
  *pspIPsnNodeOnReference = spIProductOnReference;
  KDN_CHECK_VAR(*pspIPsnNodeOnReference);
  KDN_RETURN_OK;
}

HRESULT KDNPsnTreeUtil::GetPsnRootNode(const CATIProduct_var& spIProduct, CATIProduct_var* pspIProductOnRoot,
                                       CATListValCATBaseUnknown_var* pPathToRoot, unsigned char bReverseOrder,
                                       const CATIProduct_var& spIProductToFind, unsigned char* pbFound,
                                       const unsigned int& uiMaxLevels) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetPsnRootNode");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pspIProductOnRoot != NULL);
  if (pbFound) *pbFound = 0;

  KDNIPsnNode_var spIPsnNodeOnCurrentNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNodeOnCurrentNode);
  if (pPathToRoot) {
    pPathToRoot->RemoveAll();
    pPathToRoot->Append(spIProduct);
  }
  // The climb ends where a product has no father (a plain failure of the
  // request); an error of the request (a misconfigured special father) is
  // handed on rather than taken for the root.
  CATIProduct_var spIProductOnFather;
  HRESULT hr = spIPsnNodeOnCurrentNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
  for (unsigned int uiLevels = 0; SUCCEEDED(hr) && uiLevels < uiMaxLevels; uiLevels++) {
    spIPsnNodeOnCurrentNode = spIProductOnFather;
    KDN_CHECK_VAR(spIPsnNodeOnCurrentNode);
    if (pPathToRoot) {
      if (bReverseOrder)
        pPathToRoot->InsertAt(1, spIProductOnFather);
      else
        pPathToRoot->Append(spIProductOnFather);
    }
    if (!!spIProductToFind && pbFound && spIProductToFind == spIProductOnFather) {
      *pbFound = 1;
      break;
    }
    spIProductOnFather = NULL_var;
    hr = spIPsnNodeOnCurrentNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
  }
  if (KDNPsnTreeUtilIsError(hr)) KDN_CHECK_HR(hr, "spIPsnNodeOnCurrentNode->GetFatherProduct");
  *pspIProductOnRoot = spIPsnNodeOnCurrentNode;
  KDN_CHECK_VAR(*pspIProductOnRoot);
  KDN_RETURN_OK;
}

HRESULT KDNPsnTreeUtil::GetInstanceInParentContext(const CATIProduct_var& spIProductOnInstanceInUnknownContext,
                                                   CATIProduct_var* pspIProductOnInstanceInParentContext) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetInstanceInParentContext");
  KDN_CHECK_VAR(spIProductOnInstanceInUnknownContext);
  KDN_CHECK_ASSERT(pspIProductOnInstanceInParentContext != NULL);
  const HRESULT hr = spIProductOnInstanceInUnknownContext->IsReference();
  KDN_CHECK_ASSERT(hr == E_FAIL);
  const CATIProduct_var spIProductOnDirectFather = spIProductOnInstanceInUnknownContext->GetFatherProduct();
  KDN_CHECK_VAR(spIProductOnDirectFather);
  CATIProduct_var spIProductOnFatherReference;
  KDN_CHECK_HR(GetReferencePsnNode(spIProductOnDirectFather, &spIProductOnFatherReference, FALSE, FALSE, FALSE),
               "GetReferencePsnNode");
  *pspIProductOnInstanceInParentContext =
      spIProductOnInstanceInUnknownContext->FindInstance(spIProductOnFatherReference);
  KDN_CHECK_VAR(*pspIProductOnInstanceInParentContext);
  KDN_RETURN_OK;
}

HRESULT KDNPsnTreeUtil::GetFittingPathToRootNode(const KDNIPsnNode_var& spIPsnNode,
                                                 CATUnicodeString usCatiaPartNumberToFind,
                                                 KDNIPsnNode_var* pspIPsnNodeOnFoundNode,
                                                 unsigned char bLoadIfNotLoaded) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetFittingPathToRootNode");
  KDN_CHECK_VAR(spIPsnNode);
  KDN_CHECK_ASSERT(usCatiaPartNumberToFind.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pspIPsnNodeOnFoundNode != NULL);

  CATUnicodeString usStartPartNumber;
  HRESULT hr = spIPsnNode->GetCatiaPartNumber(&usStartPartNumber, bLoadIfNotLoaded);
  if (FAILED(hr) || usStartPartNumber.GetLengthInChar() == 0) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("the start node has no part number: skipped");
  } else if (usStartPartNumber == usCatiaPartNumberToFind) {
    *pspIPsnNodeOnFoundNode = spIPsnNode;
    KDN_RETURN_OK;
  }

  KDNIPsnNode_var spIPsnNodeOnCurrentNode = spIPsnNode;
  for (;;) {
    CATIProduct_var spIProductOnFatherNode;
    hr = spIPsnNodeOnCurrentNode->GetFatherProduct(&spIProductOnFatherNode, TRUE, FALSE);
    if (FAILED(hr)) {
      if (KDNPsnTreeUtilIsError(hr)) KDN_CHECK_HR(hr, "spIPsnNodeOnCurrentNode->GetFatherProduct");
      KDN_TRACE("did not find fitting node");
      KDN_RETURN_FAIL;
    }
    KDN_CHECK_VAR(spIProductOnFatherNode);
    const CATIProduct_var spIProductOnCurrentNode(spIProductOnFatherNode);
    KDN_CHECK_VAR(spIProductOnCurrentNode);
    if (spIProductOnCurrentNode->GetPartNumber() == usCatiaPartNumberToFind) {
      *pspIPsnNodeOnFoundNode = spIProductOnCurrentNode;
      KDN_CHECK_VAR(*pspIPsnNodeOnFoundNode);
      KDN_RETURN_OK;
    }
    spIPsnNodeOnCurrentNode = spIProductOnCurrentNode;
    KDN_CHECK_VAR(spIPsnNodeOnCurrentNode);
  }
}

CATIProduct_var KDNPsnTreeUtil::GetProductInSameDoc(const CATIProduct_var& spIProductInDoc,
                                                    const CATUnicodeString& usPartNumber) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetProductInSameDoc");
  CATIProduct_var spIProductFound;
  if (!spIProductInDoc) return spIProductFound;
  // The container of the document the product lives in lists its members;
  // the first reference of the part number among them is the answer.
  const CATISpecObject_var spISpecObject(spIProductInDoc);
  if (!spISpecObject) return spIProductFound;
  const CATIContainer_var spIContainer(spISpecObject->GetFeatContainer());
  if (!spIContainer) return spIProductFound;
  CATListValCATBaseUnknown_var* pMembers = spIContainer->ListMembersHere("CATIProduct");
  if (pMembers == NULL) return spIProductFound;
  for (int i = 1; i <= pMembers->Size() && !spIProductFound; i++) {
    const CATIProduct_var spIProductOnMember((*pMembers)[i]);
    if (!spIProductOnMember || FAILED(spIProductOnMember->IsReference())) continue;
    if (spIProductOnMember->GetPartNumber() == usPartNumber) spIProductFound = spIProductOnMember;
  }
  // The list releases its members.
  delete pMembers;
  return spIProductFound;
}

HRESULT KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(const CATIProduct_var& spIProductOnNode, CATDocument** ppDocument,
                                                  unsigned char bOfReference, unsigned char bLoadIfNotLoaded) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
  KDN_CHECK_ASSERT(ppDocument != NULL);

  CATIProduct_var spIProductOnReference;
  if (bOfReference && !!spIProductOnNode) {
    const HRESULT hr = GetReferencePsnNode(spIProductOnNode, &spIProductOnReference, bLoadIfNotLoaded, FALSE, FALSE);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      *ppDocument = NULL;
      KDN_RETURN_FAIL;
    }
  }
  const CATIProduct_var& spIProduct = bOfReference && !!spIProductOnNode ? spIProductOnReference : spIProductOnNode;
  KDN_CHECK_VAR(spIProduct);

  CATILinkableObject_var spILinkableObjectOnPsnNode(spIProduct);
  KDN_CHECK_VAR(spILinkableObjectOnPsnNode);
  *ppDocument = spILinkableObjectOnPsnNode->GetDocument();
  if (*ppDocument == NULL)
    KDN_TRACE("problem with PSN node, path to root:", KDNTraceUtil::GetPsnPathToRootString(spIProduct, 1));
  KDN_CHECK_ASSERT(*ppDocument != NULL);
  KDN_RETURN_OK;
}

HRESULT KDNPsnTreeUtil::GetDocumentFromPsnNode(const CATIProduct_var& spIProduct, CATIEditor_var* pspIEditorOnDoc) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetDocumentFromPsnNode");
  KDN_CHECK_ASSERT(pspIEditorOnDoc != NULL);
  CATDocument* pDocument = NULL;
  const HRESULT hr = GetDocumentPtrFromPsnNode(spIProduct, &pDocument, FALSE, FALSE);
  if (FAILED(hr) || pDocument == NULL) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_FAIL;
  }
  *pspIEditorOnDoc = pDocument;
  KDN_CHECK_VAR(*pspIEditorOnDoc);
  KDN_RETURN_OK;
}

HRESULT KDNPsnTreeUtil::GetDocumentTypeFromPsnNode(const CATIProduct_var& spIProduct, CATUnicodeString* pusDocType,
                                                   unsigned char bOfReference, unsigned char bLoadIfNotLoaded) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetDocumentTypeFromPsnNode");
  KDN_CHECK_ASSERT(pusDocType != NULL);
  *pusDocType = CATUnicodeString();
  CATDocument* pDocument = NULL;
  const HRESULT hr = GetDocumentPtrFromPsnNode(spIProduct, &pDocument, bOfReference, bLoadIfNotLoaded);
  if (FAILED(hr)) return hr;
  KDN_CHECK_HR(KDNFileUtil::GetFileType(pDocument, pusDocType), "KDNFileUtil::GetFileType");
  KDN_RETURN_OK;
}

HRESULT KDNPsnTreeUtil::GetFrmEditorPtrFromPsnNode(const CATIProduct_var& spIProduct, CATFrmEditor** ppFrmEditor) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetFrmEditorPtrFromPsnNode");
  KDN_CHECK_ASSERT(ppFrmEditor != NULL);
  CATIEditor_var spIEditorOnDoc;
  KDN_CHECK_HR(GetDocumentFromPsnNode(spIProduct, &spIEditorOnDoc), "GetDocumentFromPsnNode");
  KDN_CHECK_VAR(spIEditorOnDoc);
  CATFrmEditor* pFrmEditor = spIEditorOnDoc->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  *ppFrmEditor = pFrmEditor;
  KDN_RETURN_OK;
}

HRESULT KDNPsnTreeUtil::GetShapeRepDocumentPtrFromPsnNode(const CATIProduct_var& spIProductOnNode,
                                                          CATDocument** ppDocument, unsigned char bOfReference) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::GetShapeRepDocumentPtrFromPsnNode");
  KDN_CHECK_ASSERT(ppDocument != NULL);

  CATIProduct_var spIProduct(spIProductOnNode);
  if (bOfReference && !!spIProductOnNode)
    KDN_CHECK_HR(GetReferencePsnNode(spIProductOnNode, &spIProduct, TRUE, FALSE, FALSE), "GetReferencePsnNode");
  KDN_CHECK_VAR(spIProduct);

  CATILinkableObject_var spILinkableObjectOnShapeRep;
  HRESULT hr = spIProduct->GetShapeRep(spILinkableObjectOnShapeRep, "Default", MfDefault3DRep, TRUE, FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_ERROR(KDNMessageUtil::PsnNodeHasNoShapeRep(spIProductOnNode));
  }
  KDN_CHECK_ASSERT(spILinkableObjectOnShapeRep != NULL_var);

  *ppDocument = spILinkableObjectOnShapeRep->GetDocument();
  KDN_CHECK_ASSERT(*ppDocument != NULL);
  KDN_RETURN_OK;
}
