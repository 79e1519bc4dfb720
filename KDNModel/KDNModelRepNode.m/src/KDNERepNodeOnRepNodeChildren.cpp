// The direct children of a tree node: the right nodes of its "RepToRep"
// relation, in link order.
//
// A read never changes the tree. A relation node stands for one relation and
// so has one object child; while a tree update swaps the far end of a
// relation, the relation node may for a moment hold the old and the new
// object child. Readers then see only the newest of them (the child whose
// PDM node carries the greatest action index; of equal indices the first in
// link order); the tree update removes the others.

#include "KDNDebugUtil.h"
#include "KDNENodeRelationsOnNode.h"
#include "KDNERepNodeOnRepNode.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNINodeRelations.h"
#include "KDNNodesToRetrieve.h"

HRESULT KDNERepNodeOnRepNode::GetDirectChildren(CATListValCATBaseUnknown_var* pListOfRepNodes,
                                                CATBoolean bSkipRightToLeft) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetDirectChildren");
  KDN_CHECK_ASSERT(pListOfRepNodes != NULL);
  pListOfRepNodes->RemoveAll();

  KDNINodeRelations_var spINodeRelationsOnThis(GetImpl());
  KDN_CHECK_VAR(spINodeRelationsOnThis);
  static const CATUnicodeString usRepToRep("RepToRep");
  HRESULT hr = S_OK;
  // Tree links are never filtered by action index: a node without children
  // or with one (every relation node, every leaf) is answered from the link
  // list in place, without a copy of it.
  KDNENodeRelationsOnNode* pRelationsOfThis = KDNENodeRelationsOnNode::OfInterface(spINodeRelationsOnThis);
  CATBaseUnknown* pSingle = nullptr;
  const int iCount =
      pRelationsOfThis ? pRelationsOfThis->GetNodeCount(KDNENodeRelationsOnNode::RightSide, usRepToRep, &pSingle) : -1;
  if (iCount == 1 && pSingle) {
    pListOfRepNodes->Append(pSingle);
  } else if (iCount != 0) {
    const KDNNodesToRetrieve MostRecent = MOST_RECENTLY_UPDATED_NODES;
    hr = spINodeRelationsOnThis->GetRightNodeList(usRepToRep, pListOfRepNodes, MostRecent);
    KDN_CHECK_HR(hr, "spINodeRelationsOnThis->GetRightNodeList");
  }

  if (pListOfRepNodes->Size() > 1) {
    CATBoolean bRepresentsPdmRelNode = FALSE;
    hr = RepresentsPdmRelNode(&bRepresentsPdmRelNode, NULL);
    KDN_CHECK_HR(hr, "RepresentsPdmRelNode");
    if (bRepresentsPdmRelNode) {
      // Only the newest object child is shown; the others wait for the tree
      // update that removes them.
      int iKeep = 1;
      int iGreatest = 0;
      for (int i = 1; i <= pListOfRepNodes->Size(); i++) {
        KDNIRepNode_var spIRepNodeOnChild((*pListOfRepNodes)[i]);
        KDN_CHECK_VAR(spIRepNodeOnChild);
        int iActionIndex = 0;
        hr = spIRepNodeOnChild->GetPdmNodeActionIndex(&iActionIndex);
        KDN_CHECK_HR(hr, "spIRepNodeOnChild->GetPdmNodeActionIndex");
        if (i == 1 || iActionIndex > iGreatest) {
          iKeep = i;
          iGreatest = iActionIndex;
        }
      }
      CATBaseUnknown_var spKept = (*pListOfRepNodes)[iKeep];
      pListOfRepNodes->RemoveAll();
      pListOfRepNodes->Append(spKept);
    }
  }

  if (bSkipRightToLeft) {
    // Leaves out, from the answer only, relation nodes shown from their right
    // end. A failure stops the filtering and is traced; the answer stands.
    for (int i = pListOfRepNodes->Size(); i >= 1; i--) {
      KDNIRepNode_var spIRepNodeOnChild((*pListOfRepNodes)[i]);
      if (!spIRepNodeOnChild) {
        KDN_CHECK_VAR_TRACE(spIRepNodeOnChild);
        break;
      }
      CATBoolean bChildIsRelation = FALSE;
      hr = spIRepNodeOnChild->RepresentsPdmRelNode(&bChildIsRelation, NULL);
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "spIRepNodeOnChild->RepresentsPdmRelNode");
        break;
      }
      if (!bChildIsRelation) continue;
      KDNNodeRelationInfo RelationInfo;
      hr = spIRepNodeOnChild->GetSinglePdmRelationToBeDisplayed(&RelationInfo);
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "spIRepNodeOnChild->GetSinglePdmRelationToBeDisplayed");
        break;
      }
      if (RelationInfo.GetRelationDirection() == usRIGHT_TO_LEFT) pListOfRepNodes->RemovePosition(i);
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::GetDirectChildren(CATListValCATBaseUnknown_var* pListOfRelRepNodes,
                                                CATListValCATBaseUnknown_var* pListOfObjRepNodes,
                                                CATBoolean bSkipRightToLeft) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetDirectChildren");
  KDN_CHECK_ASSERT(pListOfRelRepNodes != NULL);
  KDN_CHECK_ASSERT(pListOfObjRepNodes != NULL);
  pListOfRelRepNodes->RemoveAll();
  pListOfObjRepNodes->RemoveAll();

  CATBoolean bRepresentsPdmObjNode = FALSE;
  HRESULT hr = RepresentsPdmObjNode(&bRepresentsPdmObjNode);
  KDN_CHECK_HR(hr, "RepresentsPdmObjNode");
  KDN_CHECK_ASSERT(bRepresentsPdmObjNode);

  hr = GetDirectChildren(pListOfRelRepNodes, bSkipRightToLeft);
  KDN_CHECK_HR(hr, "GetDirectChildren");

  for (int i = 1; i <= pListOfRelRepNodes->Size(); i++) {
    KDNIRepNode_var spIRepNodeOnRelation((*pListOfRelRepNodes)[i]);
    KDN_CHECK_VAR(spIRepNodeOnRelation);
    CATListValCATBaseUnknown_var ObjChildren;
    hr = spIRepNodeOnRelation->GetDirectChildren(&ObjChildren, bSkipRightToLeft);
    KDN_CHECK_HR(hr, "spIRepNodeOnRelation->GetDirectChildren");
    KDN_CHECK_ASSERT(ObjChildren.Size() == 1);
    KDNIRepNode_var spIRepNodeOnObject(ObjChildren[1]);
    KDN_CHECK_VAR(spIRepNodeOnObject);
    pListOfObjRepNodes->Append(spIRepNodeOnObject);
  }
  KDN_CHECK_ASSERT(pListOfRelRepNodes->Size() == pListOfObjRepNodes->Size());
  KDN_RETURN_OK;
}
