// PDM object nodes: class value, navigation over the relation nodes, root
// test, adjacent relation nodes and the schema object.

#include "KDNEPdmObjNodeOnPdmObjNode.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeRelations.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmRelNode.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmNodeState.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

// A data extension is instantiated once for each KDNPdmObjNode object, so it may hold state of
// that one node.
CATImplementClass(KDNEPdmObjNodeOnPdmObjNode, DataExtension, CATBaseUnknown, KDNPdmObjNode);
// With BOA the class itself derives from the interface and no TIE object stands between them. The
// class must therefore stay derived from KDNIPdmObjNode, and a second interface cannot be bound to
// it in this way.
CATImplementBOA(KDNIPdmObjNode, KDNEPdmObjNodeOnPdmObjNode);

namespace {

// The names of a side of the node's relations (KDNINodeRelations).
HRESULT PdmObjNodeSideNames(const KDNINodeRelations_var& spINodeRelations, bool bRight,
                            CATListValCATUnicodeString* pNames, const CATBoolean& bWithoutPdmToRep) {
  return bRight ? spINodeRelations->GetRightRelationNames(pNames, bWithoutPdmToRep)
                : spINodeRelations->GetLeftRelationNames(pNames, bWithoutPdmToRep);
}

// Serves object nodes and relation nodes alike. Called on this node it gives the relation nodes of
// a side, and called on one of those relation nodes with the same side it gives the object behind
// it.
HRESULT PdmObjNodeSideList(const KDNINodeRelations_var& spINodeRelations, bool bRight,
                           const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pNodes,
                           const KDNNodesToRetrieve& NodesToRetrieve) {
  return bRight ? spINodeRelations->GetRightNodeList(usRelationName, pNodes, NodesToRetrieve)
                : spINodeRelations->GetLeftNodeList(usRelationName, pNodes, NodesToRetrieve);
}

}  // namespace

KDNEPdmObjNodeOnPdmObjNode::KDNEPdmObjNodeOnPdmObjNode() {}

KDNEPdmObjNodeOnPdmObjNode::~KDNEPdmObjNodeOnPdmObjNode() {}

// ---- class value and schema object ----

HRESULT KDNEPdmObjNodeOnPdmObjNode::GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) {
  KDN_DEBUG_SCOPE("KDNEPdmObjNodeOnPdmObjNode::GetClassAttr");
  KDN_CHECK_ASSERT(pusAttrValue != NULL);
  KDNPdmNodeState& s = State();
  HRESULT hr = S_OK;
  // An empty string stands for "not yet read". The attribute name comes from the schema on the
  // first call and from the node state afterwards.
  if (s.m_usClassAttrName.Get().GetLengthInChar() == 0) {
    CATUnicodeString usClassAttrName;
    hr = KDNSchemaUtil::GetClassAttr(&usClassAttrName);
    if (FAILED(hr)) return hr;
    s.m_usClassAttrName.Set(usClassAttrName);
  }
  // The name is handed out before the value is looked up, so a caller may already hold the name
  // when the value lookup fails.
  if (pusAttrName) *pusAttrName = s.m_usClassAttrName.Get();
  // Once a non-empty value is stored, neither the server nor the node's attributes are read again.
  // Code that changes the class of a node must also reset this stored value, or the old class
  // keeps being returned.
  if (s.m_usClassAttrValue.Get().GetLengthInChar() > 0) {
    *pusAttrValue = s.m_usClassAttrValue.Get();
    KDN_RETURN_OK;
  }
  CATUnicodeString usKey;
  hr = GetNodeKey(&usKey);
  if (FAILED(hr)) return hr;
  // The default root has no class to look up, so its key doubles as its class value. The test
  // comes before the server query, which is thereby spared for this node.
  if (usKey == KDNPdmNodeDefaultRootKey) {
    s.m_usClassAttrValue.Set(KDNPdmNodeDefaultRootKey);
    *pusAttrValue = s.m_usClassAttrValue.Get();
    KDN_RETURN_OK;
  }
  // The relevant base class reported by the server, else the class attribute
  // as stored: a display text of a data-source value names no class.
  CATUnicodeString usClassValue;
  hr = KDNInfoUtil::GetRelevantBaseClassFromPdm(KDNIPdmNode_var(GetImpl()), &usClassValue);
  // A failed server query is not an error for the caller. The error is dropped and the stored
  // attribute named by m_usClassAttrName is read, which is why the name had to be settled first.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDNINodeAttributes_var spINodeAttributesOnThis = NodeAttributes();
    KDN_CHECK_VAR(spINodeAttributesOnThis);
    hr = spINodeAttributesOnThis->GetStringAttributeValue(s.m_usClassAttrName.Get(), &usClassValue, FALSE, FALSE);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNEPdmObjNodeOnPdmObjNode::GetClassAttr -> ",
                     "spINodeAttributesOnThis->GetStringAttributeValue !");
      KDN_RETURN_FAIL;
    }
  }
  // The value is kept whichever source gave it. After a failed query the fallback value therefore
  // sticks, and later calls do not ask the server again. An empty value does not count as stored
  // and leads to a new lookup on the next call.
  s.m_usClassAttrValue.Set(usClassValue);
  *pusAttrValue = usClassValue;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmObjNodeOnPdmObjNode::SetSchemaObjectPtr(KDNSchemaObject* pSchemaObject) {
  KDN_DEBUG_SCOPE("KDNEPdmObjNodeOnPdmObjNode::SetSchemaObjectPtr");
  KDN_CHECK_ASSERT(pSchemaObject != NULL);
  // The pointer itself is kept, without a copy of the schema object, so the object has to stay
  // alive as long as this node may be asked for it.
  State().m_pSchemaObject = pSchemaObject;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmObjNodeOnPdmObjNode::GetSchemaObjectPtr(KDNSchemaObject** ppSchemaObject) {
  KDN_DEBUG_SCOPE("KDNEPdmObjNodeOnPdmObjNode::GetSchemaObjectPtr");
  KDN_CHECK_ASSERT(ppSchemaObject != NULL);
  CATUnicodeString usKey;
  HRESULT hr = GetNodeKey(&usKey);
  if (FAILED(hr)) return hr;
  KDNSchemaObject* m_pSchemaObject = State().m_pSchemaObject;
  // The default root is the one node allowed to have no schema object. For it the method succeeds
  // and delivers NULL, so callers that can meet the root must test the pointer as well as the
  // result.
  if (usKey != KDNPdmNodeDefaultRootKey) KDN_CHECK_ASSERT(m_pSchemaObject != NULL);
  *ppSchemaObject = m_pSchemaObject;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmObjNodeOnPdmObjNode::GetSchemaNodePtr(KDNSchemaNode** ppSchemaNode) {
  KDN_DEBUG_SCOPE("KDNEPdmObjNodeOnPdmObjNode::GetSchemaNodePtr");
  KDN_CHECK_ASSERT(ppSchemaNode != NULL);
  KDNSchemaObject* pSchemaObject = NULL;
  // Goes through GetSchemaObjectPtr to share its check on the root key. The result is the same
  // pointer seen as its base type, and for the default root it may likewise be NULL.
  HRESULT hr = GetSchemaObjectPtr(&pSchemaObject);
  if (FAILED(hr)) return hr;
  *ppSchemaNode = pSchemaObject;
  KDN_RETURN_OK;
}

// ---- navigation ----

HRESULT KDNEPdmObjNodeOnPdmObjNode::GetNodesWithoutParentClasses(
    Side iSide, const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pPdmRels,
    CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve& NodesToRetrieve,
    const CATListValCATUnicodeString& ExpectedClassNames, const CATBoolean& bNewestVersions) {
  // Works in two hops, from this node to its relation nodes and from each of those to the object
  // behind it. Entry i of the relation list belongs to entry i of the object list, and every later
  // step has to keep that pairing.
  KDN_DEBUG_SCOPE("KDNEPdmObjNodeOnPdmObjNode::GetNodesWithoutParentClasses");
  KDN_CHECK_ASSERT(pPdmRels != NULL);
  // The output lists are emptied at once but filled at the very end from local lists, so a failure
  // in between leaves them empty and not half filled.
  pPdmRels->RemoveAll();
  if (pPdmObjs) pPdmObjs->RemoveAll();
  const bool bRight = iSide == RightSide;
  KDNINodeRelations_var spINodeRelationsOnThis(GetImpl());
  KDN_CHECK_VAR(spINodeRelationsOnThis);
  CATListValCATBaseUnknown_var Rels;
  // The lookup uses exactly this relation name. Relations of derived classes are listed under
  // their own names and are found through GetNodes with bWithParentClasses set.
  HRESULT hr = PdmObjNodeSideList(spINodeRelationsOnThis, bRight, usRelationName, &Rels, NodesToRetrieve);
  KDN_CHECK_HR(hr, "spINodeRelationsOnThis->GetNodeList");

  // The object at the far end of each relation: exactly one, or the graph is
  // broken.
  CATListValCATBaseUnknown_var Objs(Rels.Size());
  // The size given to the constructor of Objs just reserves room, and the list starts empty. CATIA
  // lists count from 1, hence the loop bounds here and below.
  for (int i = 1; i <= Rels.Size(); i++) {
    KDNINodeRelations_var spINodeRelationsOnRelation(Rels[i]);
    KDN_CHECK_VAR(spINodeRelationsOnRelation);
    CATListValCATBaseUnknown_var FarEnds;
    // The side stays the same for the second hop. For this -> R -> B, R is a right node of this
    // object and B is a right node of R; asking R for its left side would lead back to this
    // object. The retrieval mode is passed on too, so a far end that the mode leaves out counts as
    // missing.
    hr = PdmObjNodeSideList(spINodeRelationsOnRelation, bRight, usRelationName, &FarEnds, NodesToRetrieve);
    KDN_CHECK_HR(hr, "spINodeRelationsOnRelation->GetNodeList");
    // The details are traced before the check below, because the check alone would not tell which
    // relation is affected or whether it has no far end or several.
    if (FarEnds.Size() != 1) {
      KDN_TRACE_LINE("KDNEPdmObjNodeOnPdmObjNode::Get", bRight ? "Right" : "Left",
                     "NodesWithoutParentClasses -> relation '", usRelationName, "', mode ",
                     static_cast<int>(NodesToRetrieve), ": ", FarEnds.Size(), " objects at the far end of ",
                     KDNTraceUtil::GetNodeString(Rels[i]), ", expected classes:");
      if (KDNDebugUtil::IsTraceOn()) KDNTraceUtil::PrintStringList(ExpectedClassNames);
    }
    KDN_CHECK_ASSERT(FarEnds.Size() == 1);
    Objs.Append(FarEnds[1]);
  }
  KDN_CHECK_ASSERT(Objs.Size() == Rels.Size());

  // Both filters depend on the caller asking for the objects. With pPdmObjs NULL the expected
  // classes and bNewestVersions have no effect and all relations of the name are returned. An
  // empty class list means no class filter.
  if (pPdmObjs && ExpectedClassNames.Size() > 0) {
    // New lists rather than removals: the pairs keep their order.
    CATListValCATBaseUnknown_var KeptRels(Rels.Size()), KeptObjs(Objs.Size());
    for (int i = 1; i <= Objs.Size(); i++) {
      KDNIPdmObjNode_var spIPdmObjNode(Objs[i]);
      KDN_CHECK_VAR(spIPdmObjNode);
      CATUnicodeString usClassValue;
      hr = spIPdmObjNode->GetClassAttr(&usClassValue, NULL);
      KDN_CHECK_HR(hr, "spIPdmObjNode->GetClassAttr");
      // Locate returns the position from 1, or 0 when the name is absent. The comparison is by
      // exact class name, so an object of a derived class is dropped unless its own class is
      // listed. With objects of classes A, B, A and A expected, pairs 1 and 3 remain.
      if (ExpectedClassNames.Locate(usClassValue) == 0) continue;
      KeptRels.Append(Rels[i]);
      KeptObjs.Append(Objs[i]);
    }
    Rels = KeptRels;
    Objs = KeptObjs;
  }
  if (pPdmObjs && bNewestVersions) {
    // Runs after the class filter, so that objects of unwanted classes do not take part in the
    // version comparison. Both lists are passed so that a relation can be dropped together with
    // its object.
    hr = KDNPdmGraphUtil::FilterForNewestKdnVersion(&Objs, &Rels);
    // A failure here is traced but not reported. The lists are returned as the call left them, and
    // a successful result does not prove that the versions were filtered.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNEPdmObjNodeOnPdmObjNode::Get", bRight ? "Right" : "Left",
                     "NodesWithoutParentClasses -> KDNPdmGraphUtil::FilterForNewestKdnVersion !");
    }
  }
  *pPdmRels = Rels;
  if (pPdmObjs) *pPdmObjs = Objs;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmObjNodeOnPdmObjNode::GetNodes(Side iSide, const CATUnicodeString& usRelationName,
                                             CATListValCATBaseUnknown_var* pPdmRels,
                                             CATListValCATBaseUnknown_var* pPdmObjs,
                                             const KDNNodesToRetrieve& NodesToRetrieve,
                                             const CATBoolean& bWithParentClasses,
                                             const CATListValCATUnicodeString& ExpectedClassNames,
                                             const CATBoolean& bNewestVersions) {
  KDN_CHECK_ASSERT(pPdmRels != NULL);
  pPdmRels->RemoveAll();
  if (pPdmObjs) pPdmObjs->RemoveAll();
  // Without parent classes the name is taken literally and one lookup is enough. Otherwise the
  // name is treated as a base class and resolved to the concrete relation names present on the
  // side.
  if (!bWithParentClasses)
    return GetNodesWithoutParentClasses(iSide, usRelationName, pPdmRels, pPdmObjs, NodesToRetrieve,
                                        ExpectedClassNames, bNewestVersions);

  // One relation node of each relation name of the side stands for its class.
  KDNINodeRelations_var spINodeRelationsOnThis(GetImpl());
  KDN_CHECK_VAR(spINodeRelationsOnThis);
  CATListValCATBaseUnknown_var Representatives;
  // One node per name suffices because IsA depends on the relation class and not on the single
  // relation. A relation class without any relation on this side has no representative and adds
  // nothing.
  HRESULT hr = iSide == RightSide ? spINodeRelationsOnThis->GetFirstNodeOfEachRightPdmRelation(&Representatives)
                                  : spINodeRelationsOnThis->GetFirstNodeOfEachLeftPdmRelation(&Representatives);
  KDN_CHECK_HR(hr, "spINodeRelationsOnThis->GetFirstNodeOfEachPdmRelation");
  CATListValCATBaseUnknown_var AllRels, AllObjs;
  for (int i = 1; i <= Representatives.Size(); i++) {
    KDNIPdmRelNode_var spIPdmRelNode(Representatives[i]);
    KDN_CHECK_VAR(spIPdmRelNode);
    CATBoolean bIsA = FALSE;
    // If P1 derives from P, and this side holds relations of P1 and Q, a request for P keeps P1
    // and skips Q.
    hr = spIPdmRelNode->IsA(usRelationName, &bIsA);
    KDN_CHECK_HR(hr, "spIPdmRelNode->IsA");
    if (!bIsA) continue;
    CATUnicodeString usConcreteName;
    // The second lookup needs the concrete name, since the relations are listed under that name
    // and not under the requested base class.
    hr = spIPdmRelNode->GetRelationAttr(&usConcreteName, NULL);
    KDN_CHECK_HR(hr, "spIPdmRelNode->GetRelationAttr");
    // The far-end objects are always read: the filters apply per class.
    CATListValCATBaseUnknown_var Rels, Objs;
    // Passing &Objs makes the filters work here even if the caller gave no object list, unlike in
    // the direct path above. The newest version is chosen within one relation name, so versions of
    // the same object reached through two different relation names can both appear in the result.
    hr = GetNodesWithoutParentClasses(iSide, usConcreteName, &Rels, &Objs, NodesToRetrieve, ExpectedClassNames,
                                      bNewestVersions);
    KDN_CHECK_HR(hr, "GetNodesWithoutParentClasses");
    // Both lists grow by equally long blocks in the same order, so the pairing by index also holds
    // across relation classes.
    AllRels.Append(Rels);
    AllObjs.Append(Objs);
  }
  *pPdmRels = AllRels;
  if (pPdmObjs) *pPdmObjs = AllObjs;
  KDN_RETURN_OK;
}

HRESULT KDNEPdmObjNodeOnPdmObjNode::GetRightNodes(const CATUnicodeString& usRelationName,
                                                  CATListValCATBaseUnknown_var* pPdmRels,
                                                  CATListValCATBaseUnknown_var* pPdmObjs,
                                                  const KDNNodesToRetrieve& NodesToRetrieve,
                                                  const CATBoolean& bWithParentClasses,
                                                  const CATListValCATUnicodeString& ExpectedClassNames,
                                                  const CATBoolean& bNewestVersions) {
  KDN_DEBUG_SCOPE("KDNEPdmObjNodeOnPdmObjNode::GetRightNodes");
  return GetNodes(RightSide, usRelationName, pPdmRels, pPdmObjs, NodesToRetrieve, bWithParentClasses,
                  ExpectedClassNames, bNewestVersions);
}

HRESULT KDNEPdmObjNodeOnPdmObjNode::GetLeftNodes(const CATUnicodeString& usRelationName,
                                                 CATListValCATBaseUnknown_var* pPdmRels,
                                                 CATListValCATBaseUnknown_var* pPdmObjs,
                                                 const KDNNodesToRetrieve& NodesToRetrieve,
                                                 const CATBoolean& bWithParentClasses,
                                                 const CATListValCATUnicodeString& ExpectedClassNames,
                                                 const CATBoolean& bNewestVersions) {
  KDN_DEBUG_SCOPE("KDNEPdmObjNodeOnPdmObjNode::GetLeftNodes");
  return GetNodes(LeftSide, usRelationName, pPdmRels, pPdmObjs, NodesToRetrieve, bWithParentClasses,
                  ExpectedClassNames, bNewestVersions);
}

HRESULT KDNEPdmObjNodeOnPdmObjNode::GetLeftNodesWithoutParentClasses(
    const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pPdmRels,
    CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve& NodesToRetrieve,
    const CATListValCATUnicodeString& ExpectedClassNames, const CATBoolean& bNewestVersions) {
  KDN_DEBUG_SCOPE("KDNEPdmObjNodeOnPdmObjNode::GetLeftNodesWithoutParentClasses");
  return GetNodesWithoutParentClasses(LeftSide, usRelationName, pPdmRels, pPdmObjs, NodesToRetrieve,
                                      ExpectedClassNames, bNewestVersions);
}

HRESULT KDNEPdmObjNodeOnPdmObjNode::GetRightNodesWithoutParentClasses(
    const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pPdmRels,
    CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve& NodesToRetrieve,
    const CATListValCATUnicodeString& ExpectedClassNames, const CATBoolean& bNewestVersions) {
  KDN_DEBUG_SCOPE("KDNEPdmObjNodeOnPdmObjNode::GetRightNodesWithoutParentClasses");
  return GetNodesWithoutParentClasses(RightSide, usRelationName, pPdmRels, pPdmObjs, NodesToRetrieve,
                                      ExpectedClassNames, bNewestVersions);
}

// Returns the right relations of the name, derived classes included, that have a node related to
// them as usNodesRelatedAs. The caller's lists are filled in step, so entry i of one belongs to
// entry i of the other.
HRESULT KDNEPdmObjNodeOnPdmObjNode::GetRightRelsWithRelatedNodes(const CATUnicodeString& usRelationName,
                                                                 const CATUnicodeString& usNodesRelatedAs,
                                                                 CATListValCATBaseUnknown_var* pRightPdmRels,
                                                                 CATListValCATBaseUnknown_var* pRelatedPdmNodes) {
  KDN_DEBUG_SCOPE("KDNEPdmObjNodeOnPdmObjNode::GetRightRelsWithRelatedNodes");
  KDN_CHECK_ASSERT(usRelationName.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(usNodesRelatedAs.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pRightPdmRels != NULL);
  pRightPdmRels->RemoveAll();
  if (pRelatedPdmNodes) pRelatedPdmNodes->RemoveAll();
  CATListValCATBaseUnknown_var Rels;
  const KDNNodesToRetrieve MostRecent = MOST_RECENTLY_UPDATED_NODES;
  const CATBoolean bWithParentClasses = TRUE, bNewest = FALSE;
  // No object list and no class names are given, so nothing is filtered. The far ends are still
  // read and must be exactly one per relation, although the caller does not get them.
  HRESULT hr = GetRightNodes(usRelationName, &Rels, NULL, MostRecent, bWithParentClasses, CATListValCATUnicodeString(),
                             bNewest);
  if (FAILED(hr)) return hr;
  for (int i = 1; i <= Rels.Size(); i++) {
    KDNIPdmRelNode_var spIPdmRelNode(Rels[i]);
    KDN_CHECK_VAR(spIPdmRelNode);
    KDNIPdmNode_var spIPdmNodeRelated;
    hr = spIPdmRelNode->GetRelatedNode(usNodesRelatedAs, &spIPdmNodeRelated);
    // A relation without such a related node is normal and is left out. A failed call and a
    // successful call that delivers no node are treated alike, so the caller cannot tell them
    // apart.
    if (FAILED(hr) || !spIPdmNodeRelated) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    pRightPdmRels->Append(Rels[i]);
    if (pRelatedPdmNodes) pRelatedPdmNodes->Append(spIPdmNodeRelated);
  }
  if (pRelatedPdmNodes) KDN_CHECK_ASSERT(pRelatedPdmNodes->Size() == pRightPdmRels->Size());
  KDN_RETURN_OK;
}

// ---- root test ----

HRESULT KDNEPdmObjNodeOnPdmObjNode::IsPdmRootNode(CATBoolean* pbIsPdmRootNode) {
  KDN_DEBUG_SCOPE("KDNEPdmObjNodeOnPdmObjNode::IsPdmRootNode");
  KDN_CHECK_ASSERT(pbIsPdmRootNode != NULL);
  *pbIsPdmRootNode = TRUE;
  KDNINodeRelations_var spINodeRelationsOnThis(GetImpl());
  KDN_CHECK_VAR(spINodeRelationsOnThis);
  // Nothing on the left, tree links included: a root.
  int iLeftCount = 0;
  // The count with FALSE includes the tree links and settles the simple case without building a
  // list.
  HRESULT hr = spINodeRelationsOnThis->GetLeftRelationsCount(&iLeftCount, FALSE);
  KDN_CHECK_HR(hr, "spINodeRelationsOnThis->GetLeftRelationsCount");
  if (iLeftCount == 0) KDN_RETURN_OK;
  // Only tree links on the left: a root as well.
  CATListValCATBaseUnknown_var LeftRelations;
  const KDNNodesToRetrieve All = ALL_NODES;
  // TRUE leaves the tree links out, so a node with nothing but tree links gets an empty list,
  // skips the loop and remains a root. Relations of any age are fetched, and the comparison of
  // action indices below decides alone.
  hr = spINodeRelationsOnThis->GetAllLeftRelations(&LeftRelations, TRUE, All);
  KDN_CHECK_HR(hr, "spINodeRelationsOnThis->GetAllLeftRelations");
  // A left relation stamped by this node's action or a later one makes it
  // no root.
  const int iActionIndex = GetActionIndex();
  for (int i = 1; i <= LeftRelations.Size(); i++) {
    KDNIPdmNode_var spIPdmNodeOnLeftNode(LeftRelations[i]);
    KDN_CHECK_VAR(spIPdmNodeOnLeftNode);
    // An equal index is enough. For a node with action index 5, left relations with 3 and 4 leave
    // it a root, while one with 5 or 6 does not. One such relation settles the answer, so the loop
    // ends there.
    if (spIPdmNodeOnLeftNode->GetActionIndex() >= iActionIndex) {
      *pbIsPdmRootNode = FALSE;
      break;
    }
  }
  KDN_RETURN_OK;
}

// ---- adjacent relation nodes ----

HRESULT KDNEPdmObjNodeOnPdmObjNode::AppendAdjacentRelationNodes(Side iSide,
                                                                const KDNNodesToRetrieve& NodesToRetrieve,
                                                                CATListValCATBaseUnknown_var* pNodes,
                                                                std::unordered_set<const CATBaseUnknown*>& Seen) {
  // Reads the relation lists of this node directly and does not visit the far ends, so a relation
  // with a missing far end is found as well. Nodes are added to what pNodes already holds, and the
  // caller's Seen set carries over from one side to the next.
  const bool bRight = iSide == RightSide;
  KDNINodeRelations_var spINodeRelationsOnThis(GetImpl());
  KDN_CHECK_VAR(spINodeRelationsOnThis);
  CATListValCATUnicodeString Names;
  const CATBoolean bWithoutPdmToRep = TRUE;
  HRESULT hr = PdmObjNodeSideNames(spINodeRelationsOnThis, bRight, &Names, bWithoutPdmToRep);
  KDN_CHECK_HR(hr, "spINodeRelationsOnThis->GetRelationNames");
  for (int n = 1; n <= Names.Size(); n++) {
    CATListValCATBaseUnknown_var Nodes;
    hr = PdmObjNodeSideList(spINodeRelationsOnThis, bRight, Names[n], &Nodes, NodesToRetrieve);
    KDN_CHECK_HR(hr, "spINodeRelationsOnThis->GetNodeList");
    for (int i = 1; i <= Nodes.Size(); i++) {
      // Relation nodes only, each once (a relation of a derived class is
      // reached under its own name only).
      KDNIPdmRelNode_var spIPdmRelNode(Nodes[i]);
      // The lists of a side may hold nodes of other kinds. The conversion gives a null handle for
      // those and they are passed over.
      if (!spIPdmRelNode) continue;
      // Identity is judged by the implementation pointer, as handles to different interfaces of
      // one object need not be equal. The set holds bare addresses without a reference; the
      // handles in pNodes keep the objects alive, so that an address cannot be reused while the
      // set is in use.
      if (!Seen.insert(spIPdmRelNode->GetImpl()).second) continue;
      pNodes->Append(Nodes[i]);
    }
  }
  return S_OK;
}

// Direction 0 means left, 1 right and 2 both, with the left relations first. Any other value
// selects no side and gives an empty list with a successful result.
HRESULT KDNEPdmObjNodeOnPdmObjNode::RetrieveAdjacentRelationNodes(CATListValCATBaseUnknown_var* pAdjacentRelationNodes,
                                                                  int iDirection) {
  KDN_DEBUG_SCOPE("KDNEPdmObjNodeOnPdmObjNode::RetrieveAdjacentRelationNodes");
  KDN_CHECK_ASSERT(pAdjacentRelationNodes != NULL);
  pAdjacentRelationNodes->RemoveAll();
  KDNINodeRelations_var spINodeRelationsOnThis(GetImpl());
  KDN_CHECK_VAR(spINodeRelationsOnThis);
  // The relations of each relation name of a side, with the classes derived
  // from it: a relation of a derived class is met again under its own name
  // and is listed only the first time.
  std::unordered_set<const CATBaseUnknown*> Seen;
  // Limits the result to the most recently updated nodes, in contrast to
  // RemoveAllAdjacentPdmRelNodes, which must reach every relation. The two methods can therefore
  // see different sets for the same node.
  const KDNNodesToRetrieve MostRecent = MOST_RECENTLY_UPDATED_NODES;
  const CATBoolean bWithParentClasses = TRUE, bNewest = FALSE, bWithoutPdmToRep = TRUE;
  const CATListValCATUnicodeString NoClasses;
  for (const Side iSide : {LeftSide, RightSide}) {
    if (iSide == LeftSide && iDirection != 0 && iDirection != 2) continue;
    if (iSide == RightSide && iDirection != 1 && iDirection != 2) continue;
    const bool bRight = iSide == RightSide;
    CATListValCATUnicodeString Names;
    HRESULT hr = PdmObjNodeSideNames(spINodeRelationsOnThis, bRight, &Names, bWithoutPdmToRep);
    KDN_CHECK_HR(hr, bRight ? "spINodeRelationsOnThis->GetRightRelationNames"
                            : "spINodeRelationsOnThis->GetLeftRelationNames");
    for (int n = 1; n <= Names.Size(); n++) {
      CATListValCATBaseUnknown_var Rels, Objs;
      // The lookup includes derived classes and checks the far end of each relation. With the
      // names P and P1, P1 derived from P, a relation r of class P1 comes back for P and again for
      // P1, and Seen drops the second one.
      hr = bRight ? GetRightNodes(Names[n], &Rels, &Objs, MostRecent, bWithParentClasses, NoClasses, bNewest)
                  : GetLeftNodes(Names[n], &Rels, &Objs, MostRecent, bWithParentClasses, NoClasses, bNewest);
      KDN_CHECK_HR(hr, bRight ? "GetRightNodes" : "GetLeftNodes");
      // Seen lives outside the loop over the sides, so a relation that has this node at both ends
      // is also listed once.
      for (int i = 1; i <= Rels.Size(); i++)
        if (Seen.insert(Rels[i]->GetImpl()).second) pAdjacentRelationNodes->Append(Rels[i]);
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNEPdmObjNodeOnPdmObjNode::RemoveAllAdjacentPdmRelNodes(const CATBoolean& bRemoveFromPdmSystem,
                                                                 const CATBoolean& bKeepRegistered) {
  KDN_DEBUG_SCOPE("KDNEPdmObjNodeOnPdmObjNode::RemoveAllAdjacentPdmRelNodes");
  // Every relation node, whatever its stamp: one left behind would keep a
  // dangling end in the graph.
  CATListValCATBaseUnknown_var Adjacent;
  std::unordered_set<const CATBaseUnknown*> Seen;
  const KDNNodesToRetrieve All = ALL_NODES;
  // Both sides are collected before the first removal, because removing a node changes the very
  // relation lists that the collection walks through.
  HRESULT hr = AppendAdjacentRelationNodes(LeftSide, All, &Adjacent, Seen);
  KDN_CHECK_HR(hr, "AppendAdjacentRelationNodes");
  // The same Seen set is passed again, so a relation already found on the left is not queued for a
  // second removal.
  hr = AppendAdjacentRelationNodes(RightSide, All, &Adjacent, Seen);
  KDN_CHECK_HR(hr, "AppendAdjacentRelationNodes");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  for (int i = 1; i <= Adjacent.Size(); i++) {
    // The local handle is what gets passed by address below, so whatever the container does with
    // it leaves the entry in Adjacent untouched.
    KDNIPdmNode_var spIPdmNode(Adjacent[i]);
    KDN_CHECK_VAR(spIPdmNode);
    // Nodes go one at a time, and nothing here puts back those already removed when a later call
    // fails. The caller's two flags are handed on unchanged for each node.
    hr = spIPdmNodeCont->RemoveNodeFromPdmGraph(&spIPdmNode, FALSE, bRemoveFromPdmSystem, bKeepRegistered, NULL);
    KDN_CHECK_HR(hr, "spIPdmNodeCont->RemoveNodeFromPdmGraph");
  }
  KDN_RETURN_OK;
}
