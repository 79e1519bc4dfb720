// Queries on the graph of PDM nodes: the objects related to a part along its
// filtered-models PDM tree, the document-structure relations connected to a
// root, and the objects at the ends of a list of relations. All of them read
// the graph in memory and send nothing to the server.

#include <deque>
#include <string>

#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNPdmTreeObj.h"
#include "CATListPtrKDNPdmTreeRel.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNHashtableSize.h"
#include "KDNINode.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNNodeRelationInfo.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPdmTree.h"
#include "KDNPdmTreeObj.h"
#include "KDNPdmTreeRel.h"
#include "KDNSchemaObject.h"
#include "KDNTraceUtil.h"

namespace {

// The PDM keys of the objects a walk has queued, its entries deleted with it.
class KDNRelatedKeySet {
 public:
  explicit KDNRelatedKeySet(int iBuckets)
      : m_Set(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, iBuckets) {}
  ~KDNRelatedKeySet() { KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(&m_Set, 1)); }
  KDNRelatedKeySet(const KDNRelatedKeySet&) = delete;
  KDNRelatedKeySet& operator=(const KDNRelatedKeySet&) = delete;
  // Whether the key was in the set; a key not there is added.
  bool Holds(const CATUnicodeString& usKey, HRESULT* phrStore) {
    *phrStore = S_OK;
    KDNHashTableValue* pFound = NULL;
    const HRESULT hrFind = KDNHashTableUtil::Find(usKey, &m_Set, &pFound, 0);
    if (SUCCEEDED(hrFind) && pFound) return true;
    KDNErrorUtil::ForgetError(hrFind);
    *phrStore = KDNHtUtil::SetValue(usKey, usKey, &m_Set);
    return false;
  }
  CATHashTabKDNHashTableStringValue m_Set;
};

// The lists one walk from a part appends to, and the file classes it sorts
// by.
struct KDNRelatedWalk {
  CATListValCATBaseUnknown_var* pCatiaFilePdmObjNodes;
  CATListValCATBaseUnknown_var* pOtherPdmObjNodes;
  CATListValCATBaseUnknown_var* pPdmRelNodes;
  const CATListValCATUnicodeString* pCatiaFileClasses;
};

// A node set keyed by PDM key, its entries deleted with it.
class KDNRelatedNodeSet {
 public:
  explicit KDNRelatedNodeSet(int iBuckets) : m_Set(KDNHashTableValue::Hash, KDNHashTableValue::Compare, iBuckets) {}
  ~KDNRelatedNodeSet() { KDNErrorUtil::ForgetError(KDNHashTableUtil::RemoveAll(&m_Set, 1)); }
  KDNRelatedNodeSet(const KDNRelatedNodeSet&) = delete;
  KDNRelatedNodeSet& operator=(const KDNRelatedNodeSet&) = delete;
  CATHashTabKDNHashTableCatBaseUnknownValue m_Set;
};

bool KDNRelatedContains(const CATListValCATUnicodeString& List, const CATUnicodeString& usValue) {
  for (int i = 1; i <= List.Size(); i++)
    if (List[i] == usValue) return true;
  return false;
}

// One level of the walk: the relation levels given (with their records),
// followed from the object, each object met appended and walked on at the
// first object level below that lists its class. The walk follows the
// nesting of the PDM tree, so it ends whatever cycles the graph holds; an
// object reached along two paths is listed, and walked below, once per path.
HRESULT KDNRelatedWalkLevel(const KDNIPdmObjNode_var& spIPdmObjNodeOnStart, const CATListPtrKDNPdmTreeRel& PdmTreeRels,
                            const CATListValKDNNodeRelationInfo& RelationInfos, KDNRelatedWalk& Walk);

// The relation levels directly below an object level, and the walk from the
// object at that level.
HRESULT KDNRelatedWalkFromTreeObj(const KDNIPdmObjNode_var& spIPdmObjNode, const KDNPdmTreeObj* pPdmTreeObj,
                                  KDNRelatedWalk& Walk) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetObjectsRelatedToPart");
  CATListPtrKDNPdmTreeRel PdmTreeRels;
  HRESULT hr = pPdmTreeObj->GetAllPdmTreeRelPtrs(&PdmTreeRels);
  KDN_CHECK_HR(hr, "pCorrespondingPdmTreeObj->GetAllPdmTreeRelPtrs");
  CATListValKDNNodeRelationInfo RelationInfos;
  hr = pPdmTreeObj->GetAllPdmTreeRels(&RelationInfos);
  KDN_CHECK_HR(hr, "pCorrespondingPdmTreeObj->GetAllPdmTreeRels");
  return KDNRelatedWalkLevel(spIPdmObjNode, PdmTreeRels, RelationInfos, Walk);
}

HRESULT KDNRelatedWalkLevel(const KDNIPdmObjNode_var& spIPdmObjNodeOnStart, const CATListPtrKDNPdmTreeRel& PdmTreeRels,
                            const CATListValKDNNodeRelationInfo& RelationInfos, KDNRelatedWalk& Walk) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetObjectsRelatedToPart");
  const int Size1 = PdmTreeRels.Size();
  const int Size2 = RelationInfos.Size();
  KDN_CHECK_ASSERT(Size1 == Size2);

  for (int i = 1; i <= Size1; i++) {
    const KDNPdmTreeRel* pPdmTreeRel = PdmTreeRels[i];
    KDN_CHECK_ASSERT(pPdmTreeRel != NULL);
    CATListValCATUnicodeString ObjClassNames;
    HRESULT hr = pPdmTreeRel->GetAllPdmTreeObjsClassNames(&ObjClassNames);
    KDN_CHECK_HR(hr, "pPdmTreeRel->GetAllPdmTreeObjsClassNames");

    const CATUnicodeString usRelationName = RelationInfos[i].GetRelationName();
    CATListValCATBaseUnknown_var Rels, Objs;
    if (RelationInfos[i].GetRelationDirection() == usLEFT_TO_RIGHT)
      hr = spIPdmObjNodeOnStart->GetRightNodes(usRelationName, &Rels, &Objs, ALL_NODES, TRUE, ObjClassNames, TRUE);
    else
      hr = spIPdmObjNodeOnStart->GetLeftNodes(usRelationName, &Rels, &Objs, ALL_NODES, TRUE, ObjClassNames, TRUE);
    KDN_CHECK_HR(hr, "spIPdmObjNodeOnStart->GetRight/LeftNodes");

    CATListPtrKDNPdmTreeObj PdmTreeObjs;
    hr = pPdmTreeRel->GetAllPdmTreeObjPtrs(&PdmTreeObjs);
    KDN_CHECK_HR(hr, "pPdmTreeRel->GetAllPdmTreeObjPtrs");

    for (int j = 1; j <= Objs.Size() && j <= Rels.Size(); j++) {
      KDNIPdmObjNode_var spIPdmObjNode(Objs[j]);
      KDN_CHECK_VAR(spIPdmObjNode);
      KDNIPdmRelNode_var spIPdmRelNode(Rels[j]);
      KDN_CHECK_VAR(spIPdmRelNode);

      CATUnicodeString usClass;
      hr = spIPdmObjNode->GetClassAttr(&usClass, NULL);
      KDN_CHECK_HR(hr, "spIPdmObjNode->GetClassAttr");
      if (KDNRelatedContains(*Walk.pCatiaFileClasses, usClass))
        Walk.pCatiaFilePdmObjNodes->Append(Objs[j]);
      else if (Walk.pOtherPdmObjNodes)
        Walk.pOtherPdmObjNodes->Append(Objs[j]);
      if (Walk.pPdmRelNodes) Walk.pPdmRelNodes->Append(Rels[j]);

      KDNPdmTreeObj* pFittingPdmTreeObj = NULL;
      for (int k = 1; k <= PdmTreeObjs.Size() && !pFittingPdmTreeObj; k++) {
        KDNPdmTreeObj* pPdmTreeObj = PdmTreeObjs[k];
        if (!pPdmTreeObj) continue;
        CATListValCATUnicodeString* pClassNames = NULL;
        hr = pPdmTreeObj->GetClassNameListPtr(&pClassNames);
        KDN_CHECK_HR(hr, "pPdmTreeObj->GetClassNameListPtr");
        if (pClassNames && KDNRelatedContains(*pClassNames, usClass)) pFittingPdmTreeObj = pPdmTreeObj;
      }
      if (!pFittingPdmTreeObj) {
        KDN_TRACE("no corresponding PDM tree object for class [", usClass, "]");
        continue;
      }
      hr = KDNRelatedWalkFromTreeObj(spIPdmObjNode, pFittingPdmTreeObj, Walk);
      KDN_CHECK_HR(hr, "KDNPdmGraphUtil::GetObjectsRelatedToPart");
    }
  }
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNPdmGraphUtil::GetObjectsRelatedToPart(const KDNIPdmObjNode_var& spIPdmObjNodeOnStart,
                                                 CATListValCATBaseUnknown_var* pCatiaFilePdmObjNodes,
                                                 CATListValCATBaseUnknown_var* pOtherPdmObjNodes,
                                                 CATListValCATBaseUnknown_var* pPdmRelNodes,
                                                 const KDNPdmTreeObj* pCorrespondingPdmTreeObj,
                                                 CATListValCATUnicodeString* pCatiaFileClasses) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetObjectsRelatedToPart");
  KDN_CHECK_VAR(spIPdmObjNodeOnStart);
  KDN_CHECK_ASSERT(pCatiaFilePdmObjNodes != NULL);

  CATListValCATUnicodeString LocalCatiaFileClasses;
  if (!pCatiaFileClasses) pCatiaFileClasses = &LocalCatiaFileClasses;

  KDNRelatedWalk Walk;
  Walk.pCatiaFilePdmObjNodes = pCatiaFilePdmObjNodes;
  Walk.pOtherPdmObjNodes = pOtherPdmObjNodes;
  Walk.pPdmRelNodes = pPdmRelNodes;
  Walk.pCatiaFileClasses = pCatiaFileClasses;

  if (pCorrespondingPdmTreeObj) {
    HRESULT hr = KDNRelatedWalkFromTreeObj(spIPdmObjNodeOnStart, pCorrespondingPdmTreeObj, Walk);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::GetObjectsRelatedToPart");
    KDN_RETURN_OK;
  }

  // At the top of the tree: the start is a part, and the tree is the
  // filtered-models tree its schema object gives for it.
  CATBoolean bIsPartNode = FALSE;
  HRESULT hr = IsPartNode(spIPdmObjNodeOnStart, &bIsPartNode);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::IsPartNode");
  KDN_CHECK_ASSERT(bIsPartNode);
  KDNSchemaObject* pSchemaObject = NULL;
  hr = spIPdmObjNodeOnStart->GetSchemaObjectPtr(&pSchemaObject);
  KDN_CHECK_HR(hr, "spIPdmObjNodeOnStart->GetSchemaObjectPtr");
  KDN_CHECK_ASSERT(pSchemaObject != NULL);
  KDNPdmTree* pPdmTree = NULL;
  hr = pSchemaObject->GetFilteredModelsForPartPdmTreePtr(&pPdmTree, spIPdmObjNodeOnStart);
  KDN_CHECK_HR(hr, "pSchemaObject->GetFilteredModelsForPartPdmTreePtr");
  KDN_CHECK_ASSERT(pPdmTree != NULL);
  CATListPtrKDNPdmTreeRel PdmTreeRels;
  hr = pPdmTree->GetAllPdmTreeRelPtrs(&PdmTreeRels, FALSE);
  KDN_CHECK_HR(hr, "pPdmTree->GetAllPdmTreeRelPtrs");
  CATListValKDNNodeRelationInfo RelationInfos;
  hr = pPdmTree->GetAllPdmTreeRels(&RelationInfos, FALSE);
  KDN_CHECK_HR(hr, "pPdmTree->GetAllPdmTreeRels");
  if (pCatiaFileClasses->Size() == 0) {
    hr = KDNPdmSessionUtil::GetAllCatiaFileClasses(pCatiaFileClasses);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetAllCatiaFileClasses");
  }
  hr = KDNRelatedWalkLevel(spIPdmObjNodeOnStart, PdmTreeRels, RelationInfos, Walk);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::GetObjectsRelatedToPart");
  KDN_RETURN_OK;
}

HRESULT KDNPdmGraphUtil::FilterConnectedRelations(const KDNIPdmObjNode_var& spIPdmObjNodeOnRoot,
                                                  CATListValCATBaseUnknown_var* pConnectedPdmRelNodes,
                                                  const unsigned char& bFollowAll, const int* piVisitedSetSize) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::FilterConnectedRelations");
  KDN_CHECK_ASSERT(pConnectedPdmRelNodes != NULL);
  KDN_CHECK_VAR(spIPdmObjNodeOnRoot);
  KDNIPdmNode_var spIPdmNodeOnRoot(spIPdmObjNodeOnRoot);
  KDN_CHECK_VAR(spIPdmNodeOnRoot);
  const CATUnicodeString usRootKey = spIPdmNodeOnRoot->GetPdmKey();
  KDN_CHECK_ASSERT(usRootKey.GetLengthInChar() > 0);

  int iVisitedSetSize = KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE);
  if (piVisitedSetSize && *piVisitedSetSize >= 1) iVisitedSetSize = *piVisitedSetSize;
  KDNRelatedKeySet Visited(iVisitedSetSize);
  HRESULT hrStore = S_OK;
  Visited.Holds(usRootKey, &hrStore);
  KDN_CHECK_HR(hrStore, "KDNHtUtil::SetValue");
  std::deque<KDNIPdmObjNode_var> Queue;
  Queue.push_back(spIPdmObjNodeOnRoot);

  CATUnicodeString usMainClass;
  HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("CadDocStructMainClass", &usMainClass, TRUE);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttribute CadDocStructMainClass");
  // The classes along which the walk goes on; one that cannot be read stays
  // empty.
  CATUnicodeString StructureClasses[3];
  const CATUnicodeString StructureClassAttrs[3] = {KDNPdmSessionUtil::GetDocStructRelType(),
                                                   KDNPdmSessionUtil::GetCadProcessProductRelType(),
                                                   KDNPdmSessionUtil::GetCadProcessResourcesRelType()};
  for (int i = 0; i < 3; i++) {
    hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute(StructureClassAttrs[i], &StructureClasses[i], FALSE);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      StructureClasses[i] = "";
    }
  }

  const CATListValCATUnicodeString NoClassFilter;
  while (!Queue.empty()) {
    const KDNIPdmObjNode_var spIPdmObjNode = Queue.front();
    Queue.pop_front();
    CATListValCATBaseUnknown_var Rels, Objs;
    hr = spIPdmObjNode->GetRightNodes(usMainClass, &Rels, &Objs, MOST_RECENTLY_UPDATED_NODES, TRUE, NoClassFilter,
                                      FALSE);
    if (FAILED(hr)) {
      // The structure below this node stays out; the walk goes on.
      KDN_CHECK_HR_TRACE(hr, "spIPdmObjNode->GetRightNodes");
      continue;
    }
    pConnectedPdmRelNodes->Append(Rels);

    for (int j = 1; j <= Objs.Size() && j <= Rels.Size(); j++) {
      KDNIPdmObjNode_var spIPdmObjNodeOnChild(Objs[j]);
      if (!spIPdmObjNodeOnChild) continue;
      if (!bFollowAll) {
        KDNINode_var spINodeOnRel(Rels[j]);
        KDNIPdmRelNode_var spIPdmRelNode(Rels[j]);
        CATUnicodeString usRelClass;
        if (!!spIPdmRelNode && !!spINodeOnRel) {
          const HRESULT hrClass = spINodeOnRel->GetPdmClass(&usRelClass);
          if (SUCCEEDED(hrClass)) {
            if (usRelClass != StructureClasses[0] && usRelClass != StructureClasses[1] &&
                usRelClass != StructureClasses[2])
              continue;
          } else {
            KDNErrorUtil::ForgetError(hrClass);
          }
        }
      }
      KDNIPdmNode_var spIPdmNodeOnChild(Objs[j]);
      if (!spIPdmNodeOnChild) continue;
      if (Visited.Holds(spIPdmNodeOnChild->GetPdmKey(), &hrStore)) continue;
      if (FAILED(hrStore)) {
        // A key that cannot be kept (an empty one) is not walked: the walk
        // could not tell when it meets the object again.
        KDN_CHECK_HR_TRACE(hrStore, "KDNHtUtil::SetValue");
        continue;
      }
      Queue.push_back(spIPdmObjNodeOnChild);
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNPdmGraphUtil::GetRelatedPdmObjNodes(const CATListValCATBaseUnknown_var& PdmRelNodes,
                                               CATListValCATBaseUnknown_var* pRelatedPdmObjNodes) {
  KDN_DEBUG_SCOPE("KDNPdmGraphUtil::GetRelatedPdmObjNodes");
  KDN_CHECK_ASSERT(pRelatedPdmObjNodes != NULL);
  pRelatedPdmObjNodes->RemoveAll();

  // The ends, one per PDM key, in the order they join the set; the result is
  // filled only when every relation could be read.
  KDNRelatedNodeSet EndSet(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  CATListValCATBaseUnknown_var Ends(PdmRelNodes.Size() * 2);
  for (int i = 1; i <= PdmRelNodes.Size(); i++) {
    KDNIPdmRelNode_var spIPdmRelNode(PdmRelNodes[i]);
    KDN_CHECK_VAR(spIPdmRelNode);
    KDNIPdmObjNode_var spIPdmObjNodeOnLeft, spIPdmObjNodeOnRight;
    HRESULT hr = spIPdmRelNode->GetLeftObject(&spIPdmObjNodeOnLeft);
    KDN_CHECK_HR(hr, "spIPdmRelNode->GetLeftObject");
    hr = spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnRight);
    KDN_CHECK_HR(hr, "spIPdmRelNode->GetRightObject");
    for (const KDNIPdmObjNode_var* pspEnd : {&spIPdmObjNodeOnLeft, &spIPdmObjNodeOnRight}) {
      KDNIPdmNode_var spIPdmNodeOnEnd(*pspEnd);
      KDN_CHECK_VAR(spIPdmNodeOnEnd);
      CATBoolean bAlreadyInSet = FALSE;
      hr = SetAdd(spIPdmNodeOnEnd, &EndSet.m_Set, &bAlreadyInSet);
      KDN_CHECK_HR(hr, "KDNPdmGraphUtil::SetAdd");
      if (!bAlreadyInSet) Ends.Append(*pspEnd);
    }
  }
  for (int i = 1; i <= Ends.Size(); i++) {
    KDNIPdmObjNode_var spIPdmObjNode(Ends[i]);
    KDN_CHECK_VAR(spIPdmObjNode);
  }
  *pRelatedPdmObjNodes = Ends;
  KDN_RETURN_OK;
}
