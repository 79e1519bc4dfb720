// File names and document types of CATIA documents, editors, products and
// of the PDM objects behind nodes.

#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATFrmWindow.h"
#include "CATIDocId.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNPsnTreeUtil.h"

HRESULT KDNFileUtil::GetFileName(CATDocument* pDocument, CATUnicodeString* pusFileName,
                                 CATUnicodeString* pusFileType) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetFileName");
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_CHECK_ASSERT(pusFileName != NULL);
  // A document that was never saved has no storage path and no file.
  const CATUnicodeString usStorageName = pDocument->StorageName();
  KDN_CHECK_ASSERT(usStorageName.GetLengthInChar() > 0);
  KDN_CHECK_HR(GetFileNameFromPathString(usStorageName, pusFileName), "KDNFileUtil::GetFileNameFromPathString");
  if (pusFileType) KDN_CHECK_HR(GetFileType(pDocument, pusFileType), "KDNFileUtil::GetFileType");
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::GetFileName(const CATIEditor_var& spIEditor, CATUnicodeString* pusFileName,
                                 CATUnicodeString* pusFileType) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetFileName");
  KDN_CHECK_VAR(spIEditor);
  KDN_CHECK_ASSERT(pusFileName != NULL);
  CATFrmEditor* pFrmEditor = spIEditor->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  CATDocument* pDocument = pFrmEditor->GetDocument();
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_CHECK_HR(GetFileName(pDocument, pusFileName, pusFileType), "KDNFileUtil::GetFileName");
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::GetFileName(const CATIProduct_var& spIProduct, CATUnicodeString* pusFileName,
                                 CATUnicodeString* pusFileType) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetFileName");
  KDN_CHECK_ASSERT(pusFileName != NULL);
  // The document that holds the product as passed (an instance: the
  // document of its father), not the document of its reference.
  CATDocument* pDocument = NULL;
  KDN_CHECK_HR(KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProduct, &pDocument, 0, 0),
               "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
  KDN_CHECK_HR(GetFileName(pDocument, pusFileName, pusFileType), "KDNFileUtil::GetFileName");
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::GetFileName(const KDNINodeAttributes_var& spINodeAttributes, CATUnicodeString* pusFileName) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetFileName");
  KDN_CHECK_VAR(spINodeAttributes);
  KDN_CHECK_ASSERT(pusFileName != NULL);
  KDNIPdmNode_var spIPdmNode = spINodeAttributes;
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, pusFileName, 1),
               "KDNInfoUtil::GetCatiaFileNameFromPdm");
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::GetFileName(const KDNIPdmObjNode_var& spIPdmObjNode, CATUnicodeString* pusFileName) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetFileName");
  KDN_CHECK_ASSERT(pusFileName != NULL);
  KDNINodeAttributes_var spINodeAttributes = spIPdmObjNode;
  KDN_CHECK_VAR(spINodeAttributes);
  KDN_CHECK_HR(GetFileName(spINodeAttributes, pusFileName), "KDNFileUtil::GetFileName");
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::GetFileName(const KDNIRepNode_var& spIRepNode, CATUnicodeString* pusFileName) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetFileName");
  KDN_CHECK_ASSERT(pusFileName != NULL);
  KDN_CHECK_VAR(spIRepNode);
  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL), "spIRepNode->GetPdmNode");
  KDNINodeAttributes_var spINodeAttributes = spIPdmNode;
  KDN_CHECK_VAR(spINodeAttributes);
  KDN_CHECK_HR(GetFileName(spINodeAttributes, pusFileName), "KDNFileUtil::GetFileName");
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::GetFileNamesFromPsnNodes(const CATListValCATBaseUnknown_var& PsnNodes,
                                              CATListValCATUnicodeString* pFileNames) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetFileNamesFromPsnNodes");
  KDN_CHECK_ASSERT(pFileNames != NULL);
  pFileNames->RemoveAll();
  for (int i = 1; i <= PsnNodes.Size(); i++) {
    CATIProduct_var spIProductOnPsnNode = PsnNodes[i];
    KDN_CHECK_VAR(spIProductOnPsnNode);
    CATUnicodeString usFileName;
    KDN_CHECK_HR(GetFileName(spIProductOnPsnNode, &usFileName), "KDNFileUtil::GetFileName");
    pFileNames->Append(usFileName);
  }
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::GetFileType(CATDocument* pDocument, CATUnicodeString* pusFileType) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetFileType");
  KDN_CHECK_ASSERT(pDocument != NULL);
  KDN_CHECK_ASSERT(pusFileType != NULL);
  CATIDocId* pIDocId = NULL;
  HRESULT hr = pDocument->GetDocId(&pIDocId);
  if (FAILED(hr) && pIDocId) {
    pIDocId->Release();
    pIDocId = NULL;
  }
  KDN_CHECK_HR(hr, "pDocument->GetDocId");
  KDN_CHECK_ASSERT(pIDocId != NULL);
  hr = pIDocId->GetType(*pusFileType);
  pIDocId->Release();
  KDN_CHECK_HR(hr, "pIDocId->GetType");
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::GetFileType(CATFrmWindow* pFrmWindow, CATUnicodeString* pusFileType) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetFileType");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  CATFrmEditor* pFrmEditor = pFrmWindow->GetEditor();
  KDN_CHECK_ASSERT(pFrmEditor != NULL);
  CATDocument* pDocument = pFrmEditor->GetDocument();
  // A window on no document: a plain failure the callers test for.
  if (pDocument == NULL) return E_FAIL;
  return GetFileType(pDocument, pusFileType);
}
