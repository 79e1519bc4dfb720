// De-expansion: a root takes its whole tree with it; a relation node its
// branch; an object node below a relation the relation node above it. The
// parent object forgets a relation it no longer shows, so that later
// updates from its stored relations do not bring the branch back.

#include "CATListValKDNNodeRelationInfo.h"
#include "KDNDebugUtil.h"
#include "KDNERepNodeContOnRepNodeCont.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNNodeRelationInfo.h"

HRESULT KDNERepNodeContOnRepNodeCont::DeExpand(KDNIRepNode_var* pspIRepNode) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::DeExpand");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  KDN_CHECK_VAR(*pspIRepNode);
  KDNIRepNode_var spIRepNode = *pspIRepNode;
  CATBoolean bIsRoot = FALSE;
  HRESULT hr = spIRepNode->IsRepRootNode(&bIsRoot);
  KDN_CHECK_HR(hr, "spIRepNode->IsRepRootNode");
  if (bIsRoot) {
    hr = DeExpandRootRepNode(&spIRepNode);
    KDN_CHECK_HR(hr, "DeExpandRootRepNode");
    KDN_RETURN_OK;
  }
  KDNIPdmNode_var spIPdmNode;
  hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNode);
  KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  if (!spIPdmObjNode) {
    hr = DeExpandRelationNode(&spIRepNode);
    KDN_CHECK_HR(hr, "DeExpandRelationNode");
    KDN_RETURN_OK;
  }
  KDNIRepNode_var spIRepNodeOnParent;
  hr = spIRepNode->GetParent(&spIRepNodeOnParent);
  KDN_CHECK_HR(hr, "spIRepNode->GetParent");
  hr = DeExpandRelationNode(&spIRepNodeOnParent);
  KDN_CHECK_HR(hr, "DeExpandRelationNode");
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::DeExpandRootRepNode(KDNIRepNode_var* pspIRepNode) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::DeExpandRootRepNode");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  KDN_CHECK_VAR(*pspIRepNode);
  HRESULT hr = RecursiveRemoveRepTree(pspIRepNode, FALSE, FALSE);
  KDN_CHECK_HR(hr, "RecursiveRemoveRepTree");
  hr = UpdateKdnWindow(TRUE, FALSE);
  KDN_CHECK_HR(hr, "UpdateKdnWindow");
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::DeExpandRelationNode(KDNIRepNode_var* pspIRepNode) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::DeExpandRelationNode");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  KDN_CHECK_VAR(*pspIRepNode);
  KDNIRepNode_var spIRepNodeOnRelationNode = *pspIRepNode;
  KDN_CHECK_VAR(spIRepNodeOnRelationNode);
  KDNIRepNode_var spIRepNodeOnParent;
  HRESULT hr = spIRepNodeOnRelationNode->GetParent(&spIRepNodeOnParent);
  KDN_CHECK_HR(hr, "spIRepNodeOnRelationNode->GetParent");
  CATBoolean bRepresentsPdmRelNode = FALSE;
  hr = spIRepNodeOnRelationNode->RepresentsPdmRelNode(&bRepresentsPdmRelNode, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnRelationNode->RepresentsPdmRelNode");
  KDN_CHECK_ASSERT(bRepresentsPdmRelNode);
  KDNNodeRelationInfo RemovedRelation;
  hr = spIRepNodeOnRelationNode->GetSinglePdmRelationToBeDisplayed(&RemovedRelation);
  KDN_CHECK_HR(hr, "spIRepNodeOnRelationNode->GetSinglePdmRelationToBeDisplayed");

  hr = RecursiveRemoveRepTree(&spIRepNodeOnRelationNode, FALSE, TRUE);
  KDN_CHECK_HR(hr, "RecursiveRemoveRepTree");

  CATBoolean bRepresentsPdmObjNode = FALSE;
  hr = spIRepNodeOnParent->RepresentsPdmObjNode(&bRepresentsPdmObjNode);
  KDN_CHECK_HR(hr, "spIRepNodeOnParent->RepresentsPdmObjNode");
  KDN_CHECK_ASSERT(bRepresentsPdmObjNode);
  CATListValCATBaseUnknown_var Remaining;
  hr = spIRepNodeOnParent->GetDirectChildren(&Remaining, FALSE);
  KDN_CHECK_HR(hr, "spIRepNodeOnParent->GetDirectChildren");
  for (int i = 1; i <= Remaining.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnChildRelationNode(Remaining[i]);
    KDN_CHECK_VAR(spIRepNodeOnChildRelationNode);
    CATBoolean bChildRepresentsPdmRelNode = FALSE;
    hr = spIRepNodeOnChildRelationNode->RepresentsPdmRelNode(&bChildRepresentsPdmRelNode, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnChildRelationNode->RepresentsPdmRelNode");
    KDN_CHECK_ASSERT(bChildRepresentsPdmRelNode);
    KDNNodeRelationInfo ChildRelation;
    hr = spIRepNodeOnChildRelationNode->GetSinglePdmRelationToBeDisplayed(&ChildRelation);
    KDN_CHECK_HR(hr, "spIRepNodeOnChildRelationNode->GetSinglePdmRelationToBeDisplayed");
    // Another branch still shows the relation: the parent keeps it.
    if (ChildRelation.GetRelationName() == RemovedRelation.GetRelationName() &&
        ChildRelation.GetRelationDirection() == RemovedRelation.GetRelationDirection())
      KDN_RETURN_OK;
  }
  hr = spIRepNodeOnParent->RemovePdmRelationToBeDisplayed(RemovedRelation);
  KDN_CHECK_HR(hr, "spIRepNodeOnParent->RemovePdmRelationToBeDisplayed");
  KDN_RETURN_OK;
}
