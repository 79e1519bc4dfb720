// Information about the session's objects: non-BOM files, 2D CATProducts,
// the part number the running duplication copies, and the need of a file or
// part for synchronisation.

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNINode.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

HRESULT KDNInfoUtil::GetIsNonBomFromPdm(KDNIPdmNode_var spIPdmNodeOnFileObjectNode, unsigned char* pbIsNonBom) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetIsNonBomFromPdm");
  KDN_CHECK_VAR(spIPdmNodeOnFileObjectNode);
  KDN_CHECK_ASSERT(pbIsNonBom != NULL);
  *pbIsNonBom = FALSE;
  // Outside BOM mode no file is non-BOM.
  if (!KDNPdmSessionUtil::UseBomPartStructure()) KDN_RETURN_OK;

  const KDNIPdmObjNode_var spIPdmObjNode = spIPdmNodeOnFileObjectNode;
  CATBoolean bIsCatiaFileNode = FALSE;
  HRESULT hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFileNode);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
  if (!bIsCatiaFileNode) KDN_RETURN_OK;

  CATUnicodeString usRelationClassName;
  hr = KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName(&usRelationClassName, TRUE);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName");
  KDN_CHECK_VAR(spIPdmObjNode);
  CATListValCATBaseUnknown_var PdmRels, PdmObjs;
  const CATListValCATUnicodeString NoExpectedClassNames;
  hr = spIPdmObjNode->GetLeftNodes(usRelationClassName, &PdmRels, &PdmObjs, MOST_RECENTLY_UPDATED_NODES, TRUE,
                                   NoExpectedClassNames, FALSE);
  KDN_CHECK_HR(hr, "spIPdmObjNode->GetLeftNodes");
  if (PdmRels.Size() == 0) KDN_RETURN_OK;

  if (!KDNPdmSessionUtil::Use2DCatProduct()) {
    *pbIsNonBom = TRUE;
    KDN_RETURN_OK;
  }
  if (PdmRels.Size() != PdmObjs.Size()) {
    KDN_TRACE_LINE("KDNInfoUtil::GetIsNonBomFromPdm -> sizes don't fit: ", "PdmRels:'", PdmRels.Size(), "', PdmObjs:'",
                   PdmObjs.Size(), "' -> returning !");
    *pbIsNonBom = TRUE;
    KDN_RETURN_OK;
  }
  for (int i = 1; i <= PdmObjs.Size(); i++) {
    const KDNIPdmNode_var spIPdmNodeOnLeftObj = PdmObjs[i];
    KDN_CHECK_VAR(spIPdmNodeOnLeftObj);
    if (!Is2DCatProduct(spIPdmNodeOnLeftObj)) {
      KDN_TRACE_LINE("KDNInfoUtil::GetIsNonBomFromPdm -> '", KDNTraceUtil::GetNodeString(spIPdmNodeOnLeftObj),
                     "' is not a 2D CATProduct -> '", KDNTraceUtil::GetNodeString(spIPdmNodeOnFileObjectNode),
                     "' is non-BOM");
      *pbIsNonBom = TRUE;
      KDN_RETURN_OK;
    }
    KDN_TRACE_LINE("KDNInfoUtil::GetIsNonBomFromPdm -> '", KDNTraceUtil::GetNodeString(spIPdmNodeOnLeftObj),
                   "' is a 2D CATProduct");
  }
  KDN_TRACE_LINE("KDNInfoUtil::GetIsNonBomFromPdm -> ", "all related files are 2D CATProducts -> '",
                 KDNTraceUtil::GetNodeString(spIPdmNodeOnFileObjectNode), "'is BOM");
  KDN_RETURN_OK;
}

unsigned char KDNInfoUtil::Is2DCatProduct(const KDNIPdmNode_var& spIPdmNode) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::Is2DCatProduct");
  if (!spIPdmNode) return FALSE;
  CATBoolean bIs2DCatProduct = FALSE;
  CATBoolean bExists = FALSE;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr("KdnIs2DCatPrd", &bIs2DCatProduct, FALSE, &bExists);
  KDNErrorUtil::ForgetError(hr);
  return (SUCCEEDED(hr) && bExists && bIs2DCatProduct) ? TRUE : FALSE;
}

HRESULT KDNInfoUtil::IsExisting2DCatProduct(const KDNIPdmNode_var& spIPdmNodeOnProduct,
                                            unsigned char* pIsExisting2DCatProduct) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::IsExisting2DCatProduct");
  KDN_CHECK_VAR(spIPdmNodeOnProduct);
  KDN_CHECK_ASSERT(pIsExisting2DCatProduct != NULL);
  *pIsExisting2DCatProduct = FALSE;

  // The PDM windows first: a tree node of the object under a CATDrawing.
  CATListValCATBaseUnknown_var RepNodes;
  HRESULT hr = spIPdmNodeOnProduct->GetRepNodes(&RepNodes, KDNIRepNodeCont_var());
  KDN_CHECK_HR(hr, "spIPdmNodeOnProduct->GetRepNodes");
  for (int i = 1; i <= RepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNode = RepNodes[i];
    KDN_CHECK_VAR(spIRepNode);
    KDNIRepNode_var spIRepNodeOnParentObject;
    hr = spIRepNode->GetParentObject(&spIRepNodeOnParentObject, NULL);
    KDNErrorUtil::ForgetError(hr);
    if (!spIRepNodeOnParentObject) continue;
    CATUnicodeString usParentClass;
    hr = spIRepNodeOnParentObject->GetPdmClass(&usParentClass);
    KDN_CHECK_HR(hr, "spIRepNodeOnParentObject->GetPdmClass");
    unsigned char bIsDrawing = FALSE;
    hr = KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATDRAWING, usParentClass, &bIsDrawing);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::IsCatiaFileClass");
    if (bIsDrawing) {
      *pIsExisting2DCatProduct = TRUE;
      KDN_RETURN_OK;
    }
  }

  // Else the server: the drawings at the left ends of the document-to-drawing
  // relations of the object.
  KDNSchemaRelation* pSchemaRelation = NULL;
  hr = KDNSchemaUtil::GetSessionRelationPtr(KDN_PDM_REL_CLASS_DOC_TO_DRW, &pSchemaRelation);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetSessionRelationPtr");
  const KDNIPdmObjNode_var spIPdmObjNode = spIPdmNodeOnProduct;
  KDN_CHECK_VAR(spIPdmObjNode);
  const KDNExpDlgRelExpandInfo ExpandInfo(pSchemaRelation, FALSE, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
  CATListValCATBaseUnknown_var ExpandedObjs;
  hr = KDNExpandUtil::ExpandRelationOnNode(spIPdmObjNode, ExpandInfo, NULL, &ExpandedObjs, TRUE, NULL);
  KDN_CHECK_HR(hr, "KDNExpandUtil::ExpandRelationOnNode");
  for (int i = 1; i <= ExpandedObjs.Size(); i++) {
    const KDNIPdmObjNode_var spIPdmObjNodeOnExpanded = ExpandedObjs[i];
    KDN_CHECK_VAR(spIPdmObjNodeOnExpanded);
    CATUnicodeString usClass;
    hr = spIPdmObjNodeOnExpanded->GetPdmClass(&usClass);
    KDN_CHECK_HR(hr, "spIPdmObjNodeOnExpanded->GetPdmClass");
    unsigned char bIsDrawing = FALSE;
    hr = KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATDRAWING, usClass, &bIsDrawing);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::IsCatiaFileClass");
    if (bIsDrawing) {
      *pIsExisting2DCatProduct = TRUE;
      KDN_RETURN_OK;
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::IsBeingDuplicated(const CATUnicodeString& usPartNumber, unsigned char* pbIsBeingDuplicated,
                                       const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::IsBeingDuplicated");
  KDN_CHECK_ASSERT(usPartNumber != "");
  KDN_CHECK_ASSERT(pbIsBeingDuplicated != NULL);
  *pbIsBeingDuplicated = FALSE;

  CATBaseUnknown_var spSourcePsnNode;
  HRESULT hr = S_OK;
  if (spIPdmUpdCtx) {
    hr = spIPdmUpdCtx->GetSourcePsnNodeForDuplicate(&spSourcePsnNode);
    KDNErrorUtil::ForgetError(hr);
  }
  if (FAILED(hr) || !spSourcePsnNode) {
    KDN_TRACE("no source node returned for 'Duplicate' functionality");
    KDN_RETURN_OK;
  }
  const KDNILinkToKdn_var spILinkToKdn = spSourcePsnNode;
  KDN_CHECK_VAR(spILinkToKdn);
  CATUnicodeString usSourcePartNumber;
  hr = spILinkToKdn->GetCatiaPartNumberForLink(&usSourcePartNumber, FALSE, NULL);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spILinkToKdn->GetCatiaPartNumberForLink");
    KDNErrorUtil::ForgetError(hr);
    usSourcePartNumber = "";
  }
  if (usSourcePartNumber == "") {
    KDN_TRACE("no part number returned from the link of the source node");
    KDN_RETURN_OK;
  }
  if (usSourcePartNumber == usPartNumber) {
    *pbIsBeingDuplicated = TRUE;
    KDN_TRACE_LINE("KDNInfoUtil::IsBeingDuplicated -> ", "part number for 'Duplicate' functionality:'",
                   usSourcePartNumber, "'");
  }
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::IsBeingDuplicated(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsBeingDuplicated,
                                       const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::IsBeingDuplicated");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pbIsBeingDuplicated != NULL);
  *pbIsBeingDuplicated = FALSE;
  CATUnicodeString usPartNumber;
  HRESULT hr = GetCatiaPartNumberFromPdm(spIPdmNode, &usPartNumber, FALSE, FALSE);
  if (FAILED(hr) || usPartNumber == "") {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNInfoUtil::IsBeingDuplicated -> '", KDNTraceUtil::GetNodeString(spIPdmNode), "'/'", usPartNumber,
                   "': no part number returned from 'GetCatiaPartNumberFromPdm'");
    KDN_RETURN_OK;
  }
  hr = IsBeingDuplicated(usPartNumber, pbIsBeingDuplicated, spIPdmUpdCtx);
  KDN_CHECK_HR(hr, "KDNInfoUtil::IsBeingDuplicated");
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::SyncIsNecessary(const KDNIPdmNode_var& spIPdmNodeOnFileObj, unsigned char* pbSyncIsNecessary,
                                     unsigned int* pSyncReasons) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::SyncIsNecessary");
  KDN_CHECK_VAR(spIPdmNodeOnFileObj);
  KDN_CHECK_ASSERT(pbSyncIsNecessary != NULL);
  KDN_CHECK_ASSERT(pSyncReasons != NULL);
  *pbSyncIsNecessary = FALSE;
  *pSyncReasons = 0;

  const KDNIPdmObjNode_var spIPdmObjNode = spIPdmNodeOnFileObj;
  if (!spIPdmObjNode) KDN_RETURN_OK;
  CATBoolean bIsCatiaFileNode = FALSE;
  HRESULT hr = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNode, &bIsCatiaFileNode);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::IsCatiaFileNode");
    KDNErrorUtil::ForgetError(hr);
    bIsCatiaFileNode = FALSE;
  }
  if (!bIsCatiaFileNode) {
    CATBoolean bIsPartNode = FALSE;
    hr = KDNPdmGraphUtil::IsPartNode(spIPdmObjNode, &bIsPartNode);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::IsPartNode");
      KDNErrorUtil::ForgetError(hr);
      bIsPartNode = FALSE;
    }
    if (!bIsPartNode) KDN_RETURN_OK;
  }
  hr = g_KDNLoadManager.GetSyncIsNecessary(spIPdmObjNode, pbSyncIsNecessary, pSyncReasons);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "g_KDNLoadManager.GetSyncIsNecessary");
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}
