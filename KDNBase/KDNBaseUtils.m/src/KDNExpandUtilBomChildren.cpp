// BOM children of CAD documents: below tree nodes of CAD documents, the parts
// the documents belong to and the BOM structure of those parts that can have
// sub-parts.

#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"

namespace {

// Keeps the tree nodes whose PDM object is a part whose class can have
// sub-parts, walking the list from its last position to its first and
// removing the others. A node the part test cannot judge counts as one
// without sub-parts: it is removed, its error traced only.
HRESULT BcKeepPartsWithSubParts(CATListValCATBaseUnknown_var* pObjRepNodes) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::BcKeepPartsWithSubParts");
  for (int i = pObjRepNodes->Size(); i >= 1; i--) {
    const KDNIRepNode_var spRepNodeOnCreatedNode((*pObjRepNodes)[i]);
    KDN_CHECK_VAR(spRepNodeOnCreatedNode);
    KDNIPdmNode_var spIPdmNode;
    HRESULT hr = spRepNodeOnCreatedNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
    KDN_CHECK_HR(hr, "spRepNodeOnCreatedNode->GetPdmNode");
    const KDNIPdmObjNode_var spPdmObjNodeOnCreateNode(spIPdmNode);
    KDN_CHECK_VAR(spPdmObjNodeOnCreateNode);
    CATBoolean bIsPartNode = FALSE, bCanHaveSubParts = FALSE;
    hr = KDNPdmGraphUtil::IsPartNode(spPdmObjNodeOnCreateNode, &bIsPartNode, NULL, &bCanHaveSubParts);
    KDN_CHECK_HR_TRACE_FORGET(hr, "KDNPdmGraphUtil::IsPartNode");
    if (!bCanHaveSubParts) pObjRepNodes->RemovePosition(i);
  }
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNExpandUtil::ExpandBomChildrenInNonBom(const CATListValCATBaseUnknown_var& SourceRepNodes,
                                                 CATUnicodeString* pusPdmResponse,
                                                 CATListValCATBaseUnknown_var* pCreatedRelRepNodes,
                                                 CATListValCATBaseUnknown_var* pCreatedPartRepNodes) {
  KDN_DEBUG_SCOPE("KDNExpandUtil::ExpandBomChildrenInNonBom");
  KDN_CHECK_ASSERT(pusPdmResponse != NULL);
  if (SourceRepNodes.Size() == 0) KDN_RETURN_OK;

  // From the documents to their parts.
  KDNSchemaRelation* pAttachRelation = NULL;
  HRESULT hr = KDNSchemaUtil::GetSessionRelationPtr(KDN_PDM_REL_CLASS_PART_TO_FILE, &pAttachRelation);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetSessionRelationPtr");
  const KDNExpDlgRelExpandInfo AttachInfo(pAttachRelation, FALSE, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
  CATListValCATBaseUnknown_var AttachRelRepNodes, PartRepNodes;
  hr = ExpandRelationOnNodes(SourceRepNodes, AttachInfo, FALSE, TRUE, pusPdmResponse, &AttachRelRepNodes,
                             &PartRepNodes);
  KDN_CHECK_HR(hr, "KDNExpandUtil::ExpandRelationOnNodes");

  hr = BcKeepPartsWithSubParts(&PartRepNodes);
  KDN_CHECK_HR(hr, "BcKeepPartsWithSubParts");
  KDN_TRACE(PartRepNodes.Size(), " part(s) can have sub-parts");
  if (PartRepNodes.Size() == 0) KDN_RETURN_OK;
  if (pCreatedRelRepNodes) pCreatedRelRepNodes->Append(AttachRelRepNodes);
  if (pCreatedPartRepNodes) pCreatedPartRepNodes->Append(PartRepNodes);

  // The BOM structure of those parts, over all levels.
  KDNSchemaRelation* pBomRelation = NULL;
  hr = KDNSchemaUtil::GetSessionRelationPtr(KDN_PDM_REL_CLASS_BOM_PART_STRUCT, &pBomRelation);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetSessionRelationPtr");
  const KDNExpDlgRelExpandInfo BomInfo(pBomRelation, TRUE, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
  CATListValCATBaseUnknown_var BomRelRepNodes, BomObjRepNodes;
  hr = ExpandRelationOnNodes(PartRepNodes, BomInfo, TRUE, TRUE, pusPdmResponse, &BomRelRepNodes, &BomObjRepNodes);
  KDN_CHECK_HR(hr, "KDNExpandUtil::ExpandRelationOnNodes");
  KDN_RETURN_OK;
}
