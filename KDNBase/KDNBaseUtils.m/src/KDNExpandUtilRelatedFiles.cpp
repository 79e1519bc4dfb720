// Parts and drawings related to CATIA files: one single-level expansion of a
// relation class that the PDM session names (part to file, BOM part
// structure, document to drawing), answered by the server into the graph.

#include "CATDocument.h"
#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNIDrawing.h"
#include "KDNILinkToKdn.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"

namespace {

// The relation class the session names for the kind, and the record of a
// single-level expansion of its first schema relation in the direction.
HRESULT RelatedExpandInfo(const KDNPdmRelClass& PdmRelClass, unsigned char bLeftToRight,
                          CATUnicodeString* pusRelationClassName, KDNExpDlgRelExpandInfo* pExpandInfo) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::RelatedExpandInfo");
  KDNSchemaRelation* pRelation = NULL;
  const HRESULT hr = KDNSchemaUtil::GetSessionRelationPtr(PdmRelClass, &pRelation, pusRelationClassName);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetSessionRelationPtr");
  *pExpandInfo = KDNExpDlgRelExpandInfo(pRelation, bLeftToRight, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
  KDN_RETURN_OK;
}

// The expansion of the record on the object; the result list receives the
// objects found (and nothing else).
HRESULT RelatedExpand(const KDNIPdmObjNode_var& spIPdmObjNode, const KDNExpDlgRelExpandInfo& ExpandInfo,
                      CATListValCATBaseUnknown_var* pResult) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::RelatedExpand");
  pResult->RemoveAll();
  const HRESULT hr = KDNExpandUtil::ExpandRelationOnNode(spIPdmObjNode, ExpandInfo, NULL, pResult, TRUE, NULL);
  KDN_CHECK_HR(hr, "KDNExpandUtil::ExpandRelationOnNode");
  KDN_RETURN_OK;
}

HRESULT RelatedCommonExpansion(const KDNIPdmObjNode_var& spIPdmObjNode, const KDNPdmRelClass& PdmRelClass,
                               CATListValCATBaseUnknown_var* pResult) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::RelatedCommonExpansion");
  CATUnicodeString usRelationClassName;
  KDNExpDlgRelExpandInfo ExpandInfo;
  HRESULT hr = RelatedExpandInfo(PdmRelClass, FALSE, &usRelationClassName, &ExpandInfo);
  KDN_CHECK_HR(hr, "RelatedExpandInfo");
  hr = RelatedExpand(spIPdmObjNode, ExpandInfo, pResult);
  KDN_CHECK_HR(hr, "RelatedExpand");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNExpandUtil::GetPartObjsRelatedToFileObj(const KDNIPdmObjNode_var& spIPdmObjNodeOnFile,
                                                   CATListValCATBaseUnknown_var* pRelatedPartObjs) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::GetPartObjsRelatedToFileObj");
  KDN_CHECK_VAR(spIPdmObjNodeOnFile);
  KDN_CHECK_ASSERT(pRelatedPartObjs != NULL);
  CATBoolean bIsCatiaFileNode = FALSE;
  HRESULT hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnFile, &bIsCatiaFileNode);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
  KDN_CHECK_ASSERT(bIsCatiaFileNode);
  hr = RelatedCommonExpansion(spIPdmObjNodeOnFile, KDN_PDM_REL_CLASS_PART_TO_FILE, pRelatedPartObjs);
  KDN_CHECK_HR(hr, "RelatedCommonExpansion");
  KDN_RETURN_OK;
}

HRESULT KDNExpandUtil::PartIsUsedInPdmStructure(const KDNIPdmObjNode_var& spIPdmObjNodeOnPart,
                                                CATListValCATBaseUnknown_var* pUsingPdmObjNodes) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::PartIsUsedInPdmStructure");
  return GetUsingPdmObjNodes(spIPdmObjNodeOnPart, KDN_PDM_REL_CLASS_BOM_PART_STRUCT, pUsingPdmObjNodes);
}

HRESULT KDNExpandUtil::GetUsingPdmObjNodes(const KDNIPdmObjNode_var& spIPdmObjNode, const KDNPdmRelClass& PdmRelClass,
                                           CATListValCATBaseUnknown_var* pUsingPdmObjNodes) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::GetUsingPdmObjNodes");
  KDN_CHECK_VAR(spIPdmObjNode);
  KDN_CHECK_ASSERT(pUsingPdmObjNodes != NULL);
  const HRESULT hr = RelatedCommonExpansion(spIPdmObjNode, PdmRelClass, pUsingPdmObjNodes);
  KDN_CHECK_HR(hr, "RelatedCommonExpansion");
  KDN_RETURN_OK;
}

HRESULT KDNExpandUtil::GetRelatedPdmNodes(const CATIProduct_var& spIProduct,
                                          CATListValCATBaseUnknown_var* pPartPdmNodes,
                                          KDNIPdmNode_var* pspIPdmNodeOnFile) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::GetRelatedPdmNodes");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pPartPdmNodes != NULL);
  pPartPdmNodes->RemoveAll();

  KDNILinkToKdn_var spILinkToKdnOnProduct(spIProduct);
  KDN_CHECK_VAR(spILinkToKdnOnProduct);
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNodeOnFile;
  HRESULT hr = spILinkToKdnOnProduct->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnFile, FALSE);
  KDN_CHECK_HR(hr, "spILinkToKdnOnProduct->CatiaFilePdmNodeExists");
  if (!bExists || !spIPdmNodeOnFile) KDN_RETURN_OK;

  if (pspIPdmNodeOnFile) *pspIPdmNodeOnFile = spIPdmNodeOnFile;
  KDNIPdmObjNode_var spIPdmObjNodeOnFile(spIPdmNodeOnFile);
  KDN_CHECK_VAR(spIPdmObjNodeOnFile);
  hr = GetPartObjsRelatedToFileObj(spIPdmObjNodeOnFile, pPartPdmNodes);
  KDN_CHECK_HR(hr, "KDNExpandUtil::GetPartObjsRelatedToFileObj");
  KDN_RETURN_OK;
}

HRESULT KDNExpandUtil::GetRelatedPdmNodes(const KDNIDrawing_var& spIDrawing,
                                          CATListValCATBaseUnknown_var* pPartPdmNodes,
                                          KDNIPdmNode_var* pspIPdmNodeOnFile,
                                          unsigned char bAddPartsOfLinkedProducts) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::GetRelatedPdmNodes");
  KDN_CHECK_VAR(spIDrawing);
  KDN_CHECK_ASSERT(pPartPdmNodes != NULL);
  pPartPdmNodes->RemoveAll();

  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNodeOnFile;
  HRESULT hr = spIDrawing->CatiaFilePdmNodeExists(KDNIPdmUpdCtx_var(), &bExists, &spIPdmNodeOnFile);
  KDN_CHECK_HR(hr, "spIDrawing->CatiaFilePdmNodeExists");
  if (!bExists || !spIPdmNodeOnFile) KDN_RETURN_OK;

  if (pspIPdmNodeOnFile) *pspIPdmNodeOnFile = spIPdmNodeOnFile;
  KDNIPdmObjNode_var spIPdmObjNodeOnFile(spIPdmNodeOnFile);
  KDN_CHECK_VAR(spIPdmObjNodeOnFile);
  CATListValCATBaseUnknown_var PartPdmNodes;
  hr = GetPartObjsRelatedToFileObj(spIPdmObjNodeOnFile, &PartPdmNodes);
  KDN_CHECK_HR(hr, "KDNExpandUtil::GetPartObjsRelatedToFileObj");
  if (!bAddPartsOfLinkedProducts) {
    pPartPdmNodes->Append(PartPdmNodes);
    KDN_RETURN_OK;
  }

  // The parts of the 3D products in the session that the drawing shows,
  // after the drawing's own: the root products of the session documents the
  // drawing links to through their PDM file nodes, shown in a window.
  CATDocument* pDocument = NULL;
  hr = spIDrawing->GetDocumentPtr(&pDocument);
  KDN_CHECK_HR(hr, "spIDrawing->GetDocumentPtr");
  CATListValCATBaseUnknown_var LinkedPsnNodes;
  hr = KDNDocUtil::GetLinkedPsnNodesInSession(pDocument, &LinkedPsnNodes, TRUE, TRUE, FALSE, FALSE, FALSE);
  KDN_CHECK_HR(hr, "KDNDocUtil::GetLinkedPsnNodesInSession");
  for (int i = 1; i <= LinkedPsnNodes.Size(); i++) {
    CATIProduct_var spIProductOnLinked(LinkedPsnNodes[i]);
    KDN_CHECK_VAR(spIProductOnLinked);
    CATListValCATBaseUnknown_var LinkedPartPdmNodes;
    hr = GetRelatedPdmNodes(spIProductOnLinked, &LinkedPartPdmNodes, NULL);
    KDN_CHECK_HR(hr, "KDNExpandUtil::GetRelatedPdmNodes");
    PartPdmNodes.Append(LinkedPartPdmNodes);
  }
  hr = KDNPdmGraphUtil::FilterForUniquePdmNodes(PartPdmNodes, pPartPdmNodes, TRUE);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::FilterForUniquePdmNodes");
  KDN_RETURN_OK;
}

HRESULT KDNExpandUtil::ExpandDrawingRelation(const KDNIPdmNode_var& spIPdmNodeOnFileNode,
                                             CATListValCATBaseUnknown_var* pExpandedFilePdmNodes,
                                             unsigned char bLeftToRight, KDNILoadCtx_var* pspILoadCtx,
                                             unsigned char bUseExpansionSet) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ExpandDrawingRelation");
  KDN_CHECK_VAR(spIPdmNodeOnFileNode);
  KDN_CHECK_ASSERT(pExpandedFilePdmNodes != NULL);
  KDN_CHECK_ASSERT(pspILoadCtx != NULL);
  pExpandedFilePdmNodes->RemoveAll();
  KDNILoadCtx_var spILoadCtx = *pspILoadCtx;
  KDN_CHECK_VAR(spILoadCtx);
  KDNIPdmObjNode_var spIPdmObjNodeOnFileNode(spIPdmNodeOnFileNode);
  KDN_CHECK_VAR(spIPdmObjNodeOnFileNode);

  CATUnicodeString usRelationClassName;
  KDNExpDlgRelExpandInfo ExpandInfo;
  HRESULT hr = RelatedExpandInfo(KDN_PDM_REL_CLASS_DOC_TO_DRW, bLeftToRight, &usRelationClassName, &ExpandInfo);
  KDN_CHECK_HR(hr, "RelatedExpandInfo");

  if (bUseExpansionSet) {
    // An expansion this load made before is answered by the load context.
    CATBoolean bIsInSet = FALSE;
    hr = spILoadCtx->IsInExpansionSet(spIPdmNodeOnFileNode, usRelationClassName, bLeftToRight ? TRUE : FALSE,
                                      CATUnicodeString(), CATUnicodeString(), FALSE, &bIsInSet,
                                      pExpandedFilePdmNodes, NULL);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "spILoadCtx->IsInExpansionSet");
      bIsInSet = FALSE;
    }
    if (bIsInSet) KDN_RETURN_OK;
  }

  hr = RelatedExpand(spIPdmObjNodeOnFileNode, ExpandInfo, pExpandedFilePdmNodes);
  KDN_CHECK_HR(hr, "RelatedExpand");

  if (bUseExpansionSet) {
    hr = spILoadCtx->AddToExpansionSet(spIPdmNodeOnFileNode, usRelationClassName, bLeftToRight ? TRUE : FALSE,
                                       CATUnicodeString(), CATUnicodeString(), FALSE, *pExpandedFilePdmNodes,
                                       CATListValCATBaseUnknown_var());
    if (FAILED(hr)) {
      // Only the shortcut for later calls of this load is lost.
      KDN_CHECK_HR_TRACE(hr, "spILoadCtx->AddToExpansionSet");
    }
  }
  KDN_RETURN_OK;
}
