// The CATIA document services: the session, documents and their roots.

#include "KDNDocUtil.h"

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIDocId.h"
#include "CATIDocRoots.h"
#include "CATIEditor.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATIPrtContainer.h"
#include "CATISpecObject.h"
#include "CATInit.h"
#include "CATListPtrCATDocument.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNTraceUtil.h"

HRESULT KDNDocUtil::GetSessionPtr(const CATUnicodeString& usDocType, CATSession** ppSession) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetSessionPtr");
  KDN_CHECK_ASSERT(ppSession != NULL);
  KDN_CHECK_ASSERT(*ppSession == NULL);

  CATSession* pSession = NULL;
  HRESULT hr = ::GetPtrSession(pSession);
  if (SUCCEEDED(hr) && pSession) {
    *ppSession = pSession;
    KDN_RETURN_OK;
  }
  KDNErrorUtil::ForgetError(hr);

  // CATIA makes its session together with the first document.
  CATDocument* pDocument = NULL;
  hr = CATDocumentServices::New(usDocType, pDocument);
  KDN_CHECK_HR(hr, "CATDocumentServices::New");
  pSession = NULL;
  hr = ::GetPtrSession(pSession);
  KDN_CHECK_HR(hr, "::GetPtrSession");
  KDN_CHECK_ASSERT(pSession != NULL);
  if (pDocument) {
    hr = CATDocumentServices::Remove(*pDocument, 1);
    KDN_CHECK_HR(hr, "CATDocumentServices::Remove");
  }
  *ppSession = pSession;
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::GetSessionPtr(CATSession** ppSession) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetSessionPtr");
  KDN_CHECK_ASSERT(ppSession != NULL);
  const HRESULT hr = GetSessionPtr(CATUnicodeString("Part"), ppSession);
  KDN_CHECK_HR(hr, "GetSessionPtr");
  KDN_CHECK_ASSERT(*ppSession != NULL);
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::GetDocumentPtr(const CATIEditor_var& spIEditor, CATDocument** ppDocument) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetDocumentPtr");
  KDN_CHECK_VAR(spIEditor);
  KDN_CHECK_ASSERT(ppDocument != NULL);
  CATFrmEditor* pFrmEditor = spIEditor->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  *ppDocument = pFrmEditor->GetDocument();
  KDN_CHECK_ASSERT(*ppDocument != NULL);
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::GetDocumentPtrFromWindow(CATFrmWindow* pFrmWindow, CATDocument** ppDocument) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetDocumentPtrFromWindow");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  KDN_CHECK_ASSERT(ppDocument != NULL);
  CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  *ppDocument = pFrmEditor->GetDocument();
  if (*ppDocument == NULL) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::GetDocumentPtrFromSpecObject(const CATISpecObject_var& spISpecObject, CATDocument** ppDocument) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetDocumentPtrFromSpecObject");
  KDN_CHECK_VAR(spISpecObject);
  KDN_CHECK_ASSERT(ppDocument != NULL);
  KDN_CHECK_ASSERT((*ppDocument) == NULL);
  const CATBaseUnknown_var spIContainerOnFeatureContainer = spISpecObject->GetFeatContainer();
  KDN_CHECK_VAR(spIContainerOnFeatureContainer);
  const CATILinkableObject_var spILinkableObjectOnFeatureContainer(spIContainerOnFeatureContainer);
  KDN_CHECK_VAR(spILinkableObjectOnFeatureContainer);
  *ppDocument = spILinkableObjectOnFeatureContainer->GetDocument();
  KDN_CHECK_ASSERT((*ppDocument) != NULL);
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::GetDocumentNameFromSpecObject(const CATISpecObject_var& spISpecObject,
                                                  CATUnicodeString* pusDocumentName) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetDocumentNameFromSpecObject");
  KDN_CHECK_ASSERT(pusDocumentName != NULL);
  // The document that holds the object's feature container.
  CATDocument* pDocument = NULL;
  const HRESULT hr = GetDocumentPtrFromSpecObject(spISpecObject, &pDocument);
  KDN_CHECK_HR(hr, "GetDocumentPtrFromSpecObject");
  *pusDocumentName = pDocument->DisplayName();
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::GetDocumentRootProduct(CATDocument& Document, CATIProduct_var* pspIProductOnRoot) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetDocumentRootProduct");
  KDN_CHECK_ASSERT(pspIProductOnRoot != NULL);
  *pspIProductOnRoot = NULL_var;
  CATIDocRoots_var spIDocRootsOnDoc(&Document);
  KDN_CHECK_VAR(spIDocRootsOnDoc);
  // Only the first root counts; later roots are never looked at.
  CATListValCATBaseUnknown_var* pRoots = spIDocRootsOnDoc->GiveDocRoots();
  if (pRoots) {
    if (pRoots->Size() > 0) *pspIProductOnRoot = CATIProduct_var((*pRoots)[1]);
    delete pRoots;
  }
  if (!*pspIProductOnRoot) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::GetDocumentType(CATDocument* pDoc, CATUnicodeString* pusCatiaDocType) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetDocumentType");
  KDN_CHECK_ASSERT(pDoc != NULL);
  KDN_CHECK_ASSERT(pusCatiaDocType != NULL);
  CATIDocId* pDocId = NULL;
  HRESULT hr = pDoc->GetDocId(&pDocId);
  if (FAILED(hr) && pDocId == NULL) {
    // A document without identifier answers with a plain failure: no type,
    // and the caller's string stays as it was.
    CATError* pError = CATError::CATGetLastError(hr);
    if (pError == NULL) KDN_RETURN_OK;
    pError->Release();
  }
  KDN_CHECK_HR(hr, "pDoc->GetDocId");
  if (pDocId == NULL) KDN_RETURN_OK;
  hr = pDocId->GetType(*pusCatiaDocType);
  pDocId->Release();
  KDN_CHECK_HR(hr, "pDocId->GetType");
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::GetRootContainerFromDocumentPtr(CATDocument* pDocument,
                                                    CATBaseUnknown_var* pspBaseUnknownOnRootCont) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetRootContainerFromDocumentPtr");
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_CHECK_ASSERT(pspBaseUnknownOnRootCont != NULL);
  CATInit* pInitOnDoc = NULL;
  const HRESULT hr = pDocument->QueryInterface(IID_CATInit, reinterpret_cast<void**>(&pInitOnDoc));
  KDN_CHECK_HR(hr, "pDocument->QueryInterface");
  KDN_CHECK_ASSERT(pInitOnDoc != NULL);
  const CATInit_var spInitOnDoc(pInitOnDoc);
  pInitOnDoc->Release();
  *pspBaseUnknownOnRootCont = spInitOnDoc->GetRootContainer("CATBaseUnknown");
  KDN_CHECK_VAR(*pspBaseUnknownOnRootCont);
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::GetRootContainerFromFrmEditor(CATFrmEditor* pFrmEditor,
                                                  CATBaseUnknown_var* pspBaseUnknownOnRootCont) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetRootContainerFromFrmEditor");
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  const HRESULT hr = GetRootContainerFromDocumentPtr(pFrmEditor->GetDocument(), pspBaseUnknownOnRootCont);
  KDN_CHECK_HR(hr, "GetRootContainerFromDocumentPtr");
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::GetRootProductFromEditor(const CATIEditor_var& spIEditor, CATIProduct_var* pspIProductOnRoot) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetRootProductFromEditor");
  KDN_CHECK_VAR(spIEditor);
  CATFrmEditor* pFrmEditor = spIEditor->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  const HRESULT hr = GetRootProductFromEditor(pFrmEditor, pspIProductOnRoot);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::GetRootProductFromEditor(CATFrmEditor* pFrmEditor, CATIProduct_var* pspIProductOnRoot) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetRootProductFromEditor");
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  CATDocument* pDocument = pFrmEditor->GetDocument();
  KDN_CHECK_ASSERT(pDocument != NULL);
  const HRESULT hr = GetDocumentRootProduct(*pDocument, pspIProductOnRoot);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::GetRootSpecObjectFromDocumentPtr(CATDocument* pDocument,
                                                     CATISpecObject_var* pspISpecObjectOnRoot) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetRootSpecObjectFromDocumentPtr");
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_CHECK_ASSERT(pspISpecObjectOnRoot != NULL);
  CATBaseUnknown_var spBaseUnknownOnRootCont;
  const HRESULT hr = GetRootContainerFromDocumentPtr(pDocument, &spBaseUnknownOnRootCont);
  KDN_CHECK_HR(hr, "GetRootContainerFromDocumentPtr");
  const CATIPrtContainer_var spIPrtContainerOnRootCont(spBaseUnknownOnRootCont);
  KDN_CHECK_VAR(spIPrtContainerOnRootCont);
  const CATISpecObject_var spISpecObjectOnPart = spIPrtContainerOnRootCont->GetPart();
  KDN_CHECK_VAR(spISpecObjectOnPart);
  *pspISpecObjectOnRoot = spISpecObjectOnPart;
  KDN_RETURN_OK;
}

HRESULT KDNDocUtil::RvqGetDocForProduct(const CATIProduct_var& spIProductOnPsnNode,
                                        const CATUnicodeString& usPartNumber, CATDocument** ppDocument) {
  KDN_DEBUG_SCOPE("KDNDocUtil::RvqGetDocForProduct");
  KDN_CHECK_VAR(spIProductOnPsnNode);
  KDN_CHECK_ASSERT(ppDocument != NULL);
  KDN_CHECK_ASSERT(*ppDocument == NULL);

  HRESULT hr = S_OK;
  CATIProduct_var spIProductOnInstance;
  CATDocument* pDocument = NULL;
  if (SUCCEEDED(spIProductOnPsnNode->IsReference())) {
    // A reference: its own document, and its instance under that document's
    // root product.
    const CATIProduct_var spIProductOnReference = spIProductOnPsnNode;
    const CATILinkableObject_var spILinkableOnRefProduct(spIProductOnReference);
    KDN_CHECK_VAR(spILinkableOnRefProduct);
    pDocument = spILinkableOnRefProduct->GetDocument();
    if (pDocument) {
      CATIProduct_var spIProductOnRoot;
      hr = GetDocumentRootProduct(*pDocument, &spIProductOnRoot);
      KDN_CHECK_HR(hr, "GetDocumentRootProduct");
      spIProductOnInstance = spIProductOnReference->FindInstance(spIProductOnRoot);
    }
  } else {
    // An instance: the document of its reference, when that is loaded.
    spIProductOnInstance = spIProductOnPsnNode;
    const CATIProduct_var spIProductOnReference = spIProductOnInstance->GetReferenceProduct();
    const CATILinkableObject_var spILinkableOnReference(spIProductOnReference);
    if (!!spILinkableOnReference) pDocument = spILinkableOnReference->GetDocument();
  }
  *ppDocument = pDocument;

  // A component defined inside its father's document has no document of its
  // own: its "Default" shape representation names the document.
  if (!!spIProductOnInstance && pDocument) {
    const CATIProduct_var spIProductOnFather = spIProductOnInstance->GetFatherProduct();
    CATIProduct_var spIProductOnFatherRef;
    if (!!spIProductOnFather) spIProductOnFatherRef = spIProductOnFather->GetReferenceProduct();
    const CATILinkableObject_var spILinkableOnFatherRef(spIProductOnFatherRef);
    CATDocument* pFatherDocument = !!spILinkableOnFatherRef ? spILinkableOnFatherRef->GetDocument() : NULL;
    if (pFatherDocument == pDocument) {
      hr = spIProductOnInstance->IsAssociatedToShape("Default", MfDefault3DRep, TRUE);
      if (SUCCEEDED(hr)) {
        CATILinkableObject_var spILinkableOnShapeRep;
        hr = spIProductOnInstance->GetShapeRep(spILinkableOnShapeRep, "Default", MfDefault3DRep, TRUE, FALSE);
        if (SUCCEEDED(hr) && !!spILinkableOnShapeRep) *ppDocument = spILinkableOnShapeRep->GetDocument();
      }
      KDNErrorUtil::ForgetError(hr);
    }
  }
  if (*ppDocument != NULL || usPartNumber.GetLengthInChar() == 0) KDN_RETURN_OK;

  // The first document of the session whose root product has the part
  // number. A document without roots (the program's own documents, say)
  // cannot hold it and does not stop the search.
  const CATListPtrCATDocument* pDocuments = ::ListDocuments();
  const int n = pDocuments ? pDocuments->Size() : 0;
  for (int i = 1; i <= n; i++) {
    CATDocument* pCandidate = (*pDocuments)[i];
    if (pCandidate == NULL) KDN_RETURN_FAIL;
    CATIDocRoots_var spIDocRootsOnDoc(pCandidate);
    if (!spIDocRootsOnDoc) continue;
    CATIProduct_var spIProductOnRoot;
    CATListValCATBaseUnknown_var* pRoots = spIDocRootsOnDoc->GiveDocRoots();
    if (pRoots) {
      if (pRoots->Size() > 0) spIProductOnRoot = CATIProduct_var((*pRoots)[1]);
      delete pRoots;
    }
    if (!!spIProductOnRoot && spIProductOnRoot->GetPartNumber() == usPartNumber) {
      *ppDocument = pCandidate;
      break;
    }
  }
  KDN_RETURN_OK;
}

void KDNDocUtil::SetDirty(unsigned char bDirty, CATDocument* pDocument) {
  KDN_DEBUG_SCOPE("KDNDocUtil::SetDirty");
  if (pDocument == NULL) {
    KDN_TRACE("pDocument == NULL, returning !");
    return;
  }
  const unsigned char bWasDirty = pDocument->IsDirty() ? 1 : 0;
  const unsigned char bNewDirty = bDirty ? 1 : 0;
  KDN_TRACE("document '", pDocument->StorageName(), "' dirty:", KDNTraceUtil::GetBooleanString(bWasDirty),
            " -> ", KDNTraceUtil::GetBooleanString(bNewDirty));
  pDocument->SetDirty(bNewDirty ? TRUE : FALSE);
}
