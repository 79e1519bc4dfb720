// Yes-or-no questions about the PDM node behind a rep node: CATIA file,
// CATProduct file, part, part-to-part relation, and whether the CATIA
// document of the parent object is open. They only read the tree and the
// graph and route the rep node to the PDM-graph predicates.

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNRepTreeUtil.h"

HRESULT KDNRepTreeUtil::RepresentsCatiaFileNode(const KDNIRepNode_var& spIRepNode,
                                                unsigned char* pbRepresentsCatiaFileNode,
                                                CATUnicodeString* pusCatiaFileName,
                                                CATUnicodeString* pusCatiaFileType) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::RepresentsCatiaFileNode");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pbRepresentsCatiaFileNode != NULL);
  *pbRepresentsCatiaFileNode = FALSE;
  CATBoolean bObject = FALSE;
  HRESULT hr = spIRepNode->RepresentsPdmObjNode(&bObject);
  KDN_CHECK_HR(hr, "spIRepNode->RepresentsPdmObjNode");
  if (!bObject) KDN_RETURN_OK;
  KDNIPdmNode_var spIPdmNode;
  hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  KDN_CHECK_VAR(spIPdmObjNode);
  CATBoolean bIsFile = FALSE;
  hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsFile);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
  if (!bIsFile) KDN_RETURN_OK;
  *pbRepresentsCatiaFileNode = TRUE;
  if (pusCatiaFileName || pusCatiaFileType) {
    hr = KDNPdmGraphUtil::GetCatiaFileNodeInformation(spIPdmObjNode, pusCatiaFileName, pusCatiaFileType, NULL, NULL,
                                                      NULL, FALSE, NULL);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::GetCatiaFileNodeInformation");
  }
  KDN_RETURN_OK;
}

HRESULT KDNRepTreeUtil::RepresentsCatProductNode(const KDNIRepNode_var& spIRepNode,
                                                 unsigned char* pbRepresentsCatProductNode) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::RepresentsCatProductNode");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pbRepresentsCatProductNode != NULL);
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  // A relation node has no object handle: that is an error here, not a
  // negative answer.
  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  KDN_CHECK_VAR(spIPdmObjNode);
  CATBoolean bIsCatProductNode = FALSE;
  hr = KDNPdmGraphUtil::IsCatProductNode(spIPdmObjNode, &bIsCatProductNode);
  // The answer is the predicate's, which starts from FALSE, also when it fails.
  *pbRepresentsCatProductNode = bIsCatProductNode ? TRUE : FALSE;
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatProductNode");
  KDN_RETURN_OK;
}

HRESULT KDNRepTreeUtil::RepresentsPdmPartNode(const KDNIRepNode_var& spIRepNode, unsigned char* pbRepresentsPdmPartNode,
                                              CATUnicodeString* pusPartNumber) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::RepresentsPdmPartNode");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pbRepresentsPdmPartNode != NULL);
  *pbRepresentsPdmPartNode = FALSE;
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  if (!spIPdmObjNode) KDN_RETURN_OK;
  CATBoolean bIsPart = FALSE;
  hr = KDNPdmGraphUtil::IsPartNode(spIPdmObjNode, &bIsPart, pusPartNumber);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsPartNode");
  *pbRepresentsPdmPartNode = bIsPart ? TRUE : FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNRepTreeUtil::RepresentsPdmPartPartRelationNode(const KDNIRepNode_var& spIRepNode,
                                                          unsigned char* pbRepresentsPdmPartPartRelationNode) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::RepresentsPdmPartPartRelationNode");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pbRepresentsPdmPartPartRelationNode != NULL);
  *pbRepresentsPdmPartPartRelationNode = FALSE;
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
  if (!spIPdmRelNode) KDN_RETURN_OK;
  CATBoolean bIsPartToPart = FALSE;
  hr = KDNPdmGraphUtil::IsPartToPartRelationNode(spIPdmRelNode, &bIsPartToPart);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsPartToPartRelationNode");
  *pbRepresentsPdmPartPartRelationNode = bIsPartToPart ? TRUE : FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNRepTreeUtil::ParentCatDocObjIsInSession(const KDNIRepNode_var& spIRepNode, unsigned char* pbIsInSession) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::ParentCatDocObjIsInSession");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pbIsInSession != NULL);
  *pbIsInSession = FALSE;
  // Every step below only decides the answer: a failure means "not known to
  // be open".
  KDNIRepNode_var spIRepNodeOnParentObject;
  HRESULT hr = spIRepNode->GetParentObject(&spIRepNodeOnParentObject, NULL);
  if (FAILED(hr) || !spIRepNodeOnParentObject) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  unsigned char bIsCatiaFile = FALSE;
  CATUnicodeString usFileName;
  hr = RepresentsCatiaFileNode(spIRepNodeOnParentObject, &bIsCatiaFile, &usFileName, NULL);
  if (FAILED(hr) || !bIsCatiaFile || usFileName == "") {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  CATUnicodeString usPath;
  hr = KDNFileUtil::CreateExMapFilePath(usFileName, &usPath);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  CATDocument* pDocument = nullptr;
  hr = CATDocumentServices::GetDocumentInSession(usPath, pDocument);
  if (SUCCEEDED(hr) && pDocument) *pbIsInSession = TRUE;
  else KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}
