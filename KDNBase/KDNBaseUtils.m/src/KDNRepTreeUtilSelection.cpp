// The rep nodes a selection in a PDM window stands for, and the walk along
// a schema PDM tree over the expanded rep tree (FollowRelation and
// ProcessObjects call each other, one PDM-tree level per call, so the depth
// is the depth of the schema's PDM tree, not of the rep tree).

#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIRepNode.h"
#include "KDNPdmTreeObj.h"
#include "KDNPdmTreeRel.h"
#include "KDNRepTreeUtil.h"

// Translates what the user picked into object and relation rep nodes, and separately walks the rep
// tree along a schema PDM tree. The selection methods all rest on the one that yields an object
// and relation pair, which decides by the kind of the node, then by the global setting for showing
// relations, then by the parent. In the walk, FollowRelation steps from a set of objects across
// one relation class, and ProcessObjects keeps the objects of the wanted classes and hands them to
// the next relations. Both pass one result list down through the recursion and do not empty it
// themselves, so its content at the start is up to the first caller.
HRESULT KDNRepTreeUtil::GetActualRepNodesFromSelectedNode(const KDNIRepNode_var& spIRepNodeOnSelectedNode,
                                                          KDNIRepNode_var* pspIRepNodeOnObject,
                                                          KDNIRepNode_var* pspIRepNodeOnRelation,
                                                          const unsigned char& bIncludeHiddenRelation) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetActualRepNodesFromSelectedNode");
  KDN_CHECK_VAR(spIRepNodeOnSelectedNode);
  KDN_CHECK_ASSERT(pspIRepNodeOnObject != NULL);
  KDN_CHECK_ASSERT(pspIRepNodeOnRelation != NULL);
  CATBoolean bRepresentsPdmRelNode = FALSE;
  HRESULT hr = spIRepNodeOnSelectedNode->RepresentsPdmRelNode(&bRepresentsPdmRelNode, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnSelectedNode->RepresentsPdmRelNode");
  // A picked relation stands for itself, whatever the display setting is. The object handle is
  // cleared, so the caller can tell the two cases apart by which handle is set.
  if (bRepresentsPdmRelNode) {
    *pspIRepNodeOnObject = NULL_var;
    *pspIRepNodeOnRelation = spIRepNodeOnSelectedNode;
    KDN_RETURN_OK;
  }
  CATBoolean bShowRelations = TRUE;
  hr = KDNGlobVarsUtil::GetShowRelations(&bShowRelations);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetShowRelations");
  // While relations have rep nodes of their own in the tree, a picked object means just the
  // object; the user can pick the relation directly.
  if (bShowRelations) {
    *pspIRepNodeOnObject = spIRepNodeOnSelectedNode;
    *pspIRepNodeOnRelation = NULL_var;
    KDN_RETURN_OK;
  }
  KDNIRepNode_var spIRepNodeOnParent;
  hr = spIRepNodeOnSelectedNode->GetParent(&spIRepNodeOnParent);
  if (FAILED(hr)) {
    // No single parent (a root rep node): no relation above it.
    KDNErrorUtil::ForgetError(hr);
    *pspIRepNodeOnObject = spIRepNodeOnSelectedNode;
    *pspIRepNodeOnRelation = NULL_var;
    KDN_RETURN_OK;
  }
  *pspIRepNodeOnObject = spIRepNodeOnSelectedNode;
  // With relations hidden, the parent rep node is taken as the relation above the object and is
  // handed out only when the caller asks for it.
  if (bIncludeHiddenRelation) *pspIRepNodeOnRelation = spIRepNodeOnParent;
  KDN_RETURN_OK;
}

// Reduces the pair to one node, and the relation wins when there is one. With relations hidden and
// bIncludeHiddenRelation set, a picked object with a parent yields that parent; for a root, or
// with relations shown, it yields the object itself.
HRESULT KDNRepTreeUtil::GetActualRepNodeFromSelectedNode(const KDNIRepNode_var& spIRepNodeOnSelectedNode,
                                                         KDNIRepNode_var* pspIRepNodeOnActualNode,
                                                         const unsigned char& bIncludeHiddenRelation) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetActualRepNodeFromSelectedNode");
  KDN_CHECK_VAR(spIRepNodeOnSelectedNode);
  KDN_CHECK_ASSERT(pspIRepNodeOnActualNode != NULL);
  KDNIRepNode_var spIRepNodeOnObject, spIRepNodeOnRelation;
  const HRESULT hr = GetActualRepNodesFromSelectedNode(spIRepNodeOnSelectedNode, &spIRepNodeOnObject,
                                                       &spIRepNodeOnRelation, bIncludeHiddenRelation);
  KDN_CHECK_HR(hr, "GetActualRepNodesFromSelectedNode");
  *pspIRepNodeOnActualNode = !!spIRepNodeOnRelation ? spIRepNodeOnRelation : spIRepNodeOnObject;
  KDN_RETURN_OK;
}

// One picked node can add up to two entries, the object before its relation. Two objects with
// hidden relations give object 1, relation 1, object 2, relation 2 when bIncludeHiddenRelation is
// set. Positions in the result therefore do not match positions in the selection, and repeated
// entries are kept.
HRESULT KDNRepTreeUtil::GetActualRepNodesFromSelectedNodes(const CATListValCATBaseUnknown_var& SelectedNodes,
                                                           CATListValCATBaseUnknown_var* pActualRepNodes,
                                                           const unsigned char& bIncludeHiddenRelation) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetActualRepNodesFromSelectedNodes");
  KDN_CHECK_ASSERT(pActualRepNodes != NULL);
  // The result must be a different list object from the selection, which would otherwise be
  // emptied before it is read.
  pActualRepNodes->RemoveAll();
  for (int i = 1; i <= SelectedNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(SelectedNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    KDNIRepNode_var spIRepNodeOnObject, spIRepNodeOnRelation;
    const HRESULT hr =
        GetActualRepNodesFromSelectedNode(spIRepNode, &spIRepNodeOnObject, &spIRepNodeOnRelation, bIncludeHiddenRelation);
    KDN_CHECK_HR(hr, "GetActualRepNodesFromSelectedNode");
    // A null handle here means that the pair has no such half. It is left out, because code that
    // reads these lists checks each entry and would fail on a null one.
    if (!!spIRepNodeOnObject) pActualRepNodes->Append(spIRepNodeOnObject);
    if (!!spIRepNodeOnRelation) pActualRepNodes->Append(spIRepNodeOnRelation);
  }
  KDN_RETURN_OK;
}

// The sources have to be object rep nodes, as GetRelatedRightNodes refuses anything else. The
// objects reached from all sources are put together first, and only then is each object entry
// below the schema relation applied to them.
HRESULT KDNRepTreeUtil::FollowRelation(const CATUnicodeString& usPartClass, const CATUnicodeString& usType,
                                       const CATListValCATBaseUnknown_var& SourceRepNodes,
                                       KDNPdmTreeRel* pPdmTreeRelToFollow,
                                       CATListValCATBaseUnknown_var* pResultObjectNodes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::FollowRelation");
  KDN_CHECK_ASSERT(pPdmTreeRelToFollow != NULL);
  KDN_CHECK_ASSERT(pResultObjectNodes != NULL);
  const CATUnicodeString usRelationClass = pPdmTreeRelToFollow->GetClass();
  const CATUnicodeString usDirection = pPdmTreeRelToFollow->GetDirection();

  // The list is local to the call, so each level of the recursion works on its own set of reached
  // nodes.
  CATListValCATBaseUnknown_var Reached;
  for (int i = 1; i <= SourceRepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnSource(SourceRepNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnSource);
    CATListValCATBaseUnknown_var RelationRepNodes, ObjectRepNodes;
    // The relation rep nodes are not used in this walk, but the callee demands both lists. It
    // empties them itself on each call, which is why the objects are copied into Reached for each
    // source.
    const HRESULT hr =
        GetRelatedRightNodes(spIRepNodeOnSource, usRelationClass, usDirection, &RelationRepNodes, &ObjectRepNodes);
    KDN_CHECK_HR(hr, "GetRelatedRightNodes");
    Reached.Append(ObjectRepNodes);
  }
  // Each object entry gets the full Reached list and filters it for itself, so a node whose class
  // is named in two entries goes down both branches. An empty Reached does not stop the walk; the
  // levels below then run with empty lists.
  for (int i = 1; i <= pPdmTreeRelToFollow->GetPdmTreeObjCount(); i++) {
    KDNPdmTreeObj* pPdmTreeObj = nullptr;
    HRESULT hr = pPdmTreeRelToFollow->GetPdmTreeObjPtr(i, &pPdmTreeObj);
    KDN_CHECK_HR(hr, "pPdmTreeRelToFollow->GetPdmTreeObjPtr");
    hr = ProcessObjects(usPartClass, usType, Reached, pPdmTreeObj, pResultObjectNodes);
    KDN_CHECK_HR(hr, "ProcessObjects");
  }
  KDN_RETURN_OK;
}

// Does one level of the walk in a fixed order: keep the nodes of the entry's classes, offer them
// as results, then go on from them along each relation below the entry.
HRESULT KDNRepTreeUtil::ProcessObjects(const CATUnicodeString& usPartClass, const CATUnicodeString& usType,
                                       const CATListValCATBaseUnknown_var& RepNodes, KDNPdmTreeObj* pPdmTreeObj,
                                       CATListValCATBaseUnknown_var* pResultObjectNodes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::ProcessObjects");
  KDN_CHECK_ASSERT(pPdmTreeObj != NULL);
  KDN_CHECK_ASSERT(pResultObjectNodes != NULL);
  // The class list is only read through this pointer and is not deleted here.
  CATListValCATUnicodeString* pClassNames = nullptr;
  HRESULT hr = pPdmTreeObj->GetClassNameListPtr(&pClassNames);
  KDN_CHECK_HR(hr, "pPdmTreeObj->GetClassNameListPtr");
  KDN_CHECK_ASSERT(pClassNames != NULL);
  CATListValCATBaseUnknown_var Kept;
  hr = FilterRepNodesByClass(RepNodes, *pClassNames, &Kept);
  KDN_CHECK_HR(hr, "FilterRepNodesByClass");
  // This runs on every level and not just at the ends of the schema tree, so results can come from
  // any depth. The part class and type are passed down unchanged for this test.
  hr = FilterFittingResultObjectNodes(usPartClass, usType, Kept, pPdmTreeObj, pResultObjectNodes);
  KDN_CHECK_HR(hr, "FilterFittingResultObjectNodes");
  for (int i = 1; i <= pPdmTreeObj->GetPdmTreeRelCount(); i++) {
    KDNPdmTreeRel* pPdmTreeRel = nullptr;
    hr = pPdmTreeObj->GetPdmTreeRelPtr(i, &pPdmTreeRel);
    KDN_CHECK_HR(hr, "pPdmTreeObj->GetPdmTreeRelPtr");
    // The walk goes on from Kept and not from RepNodes: of three reached nodes with one of a
    // wanted class, only that one is followed further.
    hr = FollowRelation(usPartClass, usType, Kept, pPdmTreeRel, pResultObjectNodes);
    KDN_CHECK_HR(hr, "FollowRelation");
  }
  KDN_RETURN_OK;
}
