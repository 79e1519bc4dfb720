// Which PDM nodes a tree update shows below a tree node: below an object
// node the relation nodes of the relations followed, below a relation node
// the object at its far end. And the distinct PDM nodes behind a list of
// tree nodes.

#include <string>
#include <unordered_map>
#include <vector>

#include "CATListValKDNNodeRelationInfo.h"
#include "KDNDebugUtil.h"
#include "KDNENodeRelationsOnNode.h"
#include "KDNERepNodeContOnRepNodeCont.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHashtableSize.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNNodeRelationInfo.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The PDM nodes a tree update may show below a PDM node, before the filters
// by action index: for each relation followed, the relation nodes of each
// relation class in the order the graph keeps them (below a relation node:
// the object at its far end). They are a function of the PDM graph's links,
// the relations followed and the schema alone, so they are kept per PDM node
// (whatever window or tree node asked) while no PDM link changed anywhere and
// the schema is the same: a re-update of trees whose graph did not change
// reads no relations again; only the filters by action index run anew. The
// PDM nodes are kept as plain pointers: while no link changed, every one of
// them is still linked into the graph, hence alive; the memo is dropped at
// the first change.
struct RepNodeContChildrenGroup {
  CATUnicodeString usClass;          // the relation class of the nodes (empty below a relation node)
  std::vector<KDNIPdmNode*> Nodes;
};

struct RepNodeContChildrenMemoEntry {
  int iFollowed = -1;  // the list of relations followed: its place in the memo's lists
  std::vector<std::vector<RepNodeContChildrenGroup>> Groups;  // per relation followed
};

// Per PDM node, one entry per list of relations followed (a window's trees
// and the PDM roots may ask for the same node with different lists): the
// first one asked for in place, the next ones after it.
struct RepNodeContChildrenMemoSlot {
  RepNodeContChildrenMemoEntry First;
  std::vector<RepNodeContChildrenMemoEntry> Others;
};

struct RepNodeContChildrenMemo {
  unsigned long Generation = 0;
  const KDNSchema* pSchema = nullptr;
  // The lists of relations followed the entries were read for, each kept
  // once (a session follows a handful): an entry names its list by its
  // place, and is found again by a number rather than by comparing texts.
  std::vector<CATListValKDNNodeRelationInfo> FollowedLists;
  std::unordered_map<const CATBaseUnknown*, RepNodeContChildrenMemoSlot> Entries;
};

// The most lists of relations kept per PDM node besides the first (the
// oldest of them goes first), and in all.
constexpr size_t kRepNodeContMemoOtherListsPerNode = 3;
constexpr size_t kRepNodeContMemoFollowedLists = 64;

RepNodeContChildrenMemo& RepNodeContMemo() {
  static RepNodeContChildrenMemo Memo;
  return Memo;
}

// The memo, emptied first when a link changed or the schema is another one
// since it was filled; null without a schema (nothing is kept then).
RepNodeContChildrenMemo* RepNodeContCurrentMemo() {
  KDNSchema* pSchema = nullptr;
  HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || !pSchema) return nullptr;
  RepNodeContChildrenMemo& Memo = RepNodeContMemo();
  const unsigned long Generation = KDNENodeRelationsOnNode::GetPdmLinkGeneration();
  if (Memo.Generation != Generation || Memo.pSchema != pSchema) {
    Memo.Entries.clear();
    Memo.FollowedLists.clear();
    Memo.Generation = Generation;
    Memo.pSchema = pSchema;
  }
  return &Memo;
}

bool RepNodeContSameRelations(const CATListValKDNNodeRelationInfo& A, const CATListValKDNNodeRelationInfo& B) {
  if (A.Size() != B.Size()) return false;
  for (int i = 1; i <= A.Size(); i++)
    if (A[i].GetRelationName() != B[i].GetRelationName() ||
        A[i].GetRelationDirection() != B[i].GetRelationDirection())
      return false;
  return true;
}

// The place of the list of relations among the memo's lists, the list added
// when new; -1 when the memo holds as many lists as it keeps (nothing is
// kept for a new one then).
int RepNodeContFollowedPlace(RepNodeContChildrenMemo& Memo, const CATListValKDNNodeRelationInfo& Followed) {
  for (size_t i = 0; i < Memo.FollowedLists.size(); i++)
    if (RepNodeContSameRelations(Memo.FollowedLists[i], Followed)) return static_cast<int>(i);
  if (Memo.FollowedLists.size() >= kRepNodeContMemoFollowedLists) return -1;
  Memo.FollowedLists.push_back(Followed);
  return static_cast<int>(Memo.FollowedLists.size()) - 1;
}


// The unfiltered children of the PDM node, per relation followed, grouped by
// relation class (the graph keeps one list per class, in order).
HRESULT RepNodeContReadChildren(const KDNIPdmNode_var& spIPdmNode, const CATListValKDNNodeRelationInfo& Followed,
                                RepNodeContChildrenMemoEntry* pEntry) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::ReadChildren");
  KDN_CHECK_VAR(spIPdmNode);
  KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  const CATListValCATUnicodeString NoClassNames;
  const KDNNodesToRetrieve AllNodes = ALL_NODES;
  pEntry->Groups.assign(static_cast<size_t>(Followed.Size()), std::vector<RepNodeContChildrenGroup>());
  // An object without any PDM relation on a side (a leaf, seen downwards)
  // has none of a followed class there either: the counts tell, no list is
  // read (-1: not counted yet).
  KDNENodeRelationsOnNode* pRelationsOfObject =
      !!spIPdmObjNode ? KDNENodeRelationsOnNode::Of(spIPdmNode->GetImpl()) : nullptr;
  int iRightRelations = -1, iLeftRelations = -1;
  for (int r = 1; r <= Followed.Size(); r++) {
    const CATUnicodeString usDirection = Followed[r].GetRelationDirection();
    const bool bLeftToRight = usDirection == usLEFT_TO_RIGHT;
    if (!bLeftToRight && usDirection != usRIGHT_TO_LEFT) return E_FAIL;
    std::vector<RepNodeContChildrenGroup>& Groups = pEntry->Groups[static_cast<size_t>(r - 1)];
    CATListValCATBaseUnknown_var Candidates;
    HRESULT hr = S_OK;
    if (!!spIPdmObjNode) {
      if (pRelationsOfObject) {
        int& iCount = bLeftToRight ? iRightRelations : iLeftRelations;
        if (iCount < 0) {
          hr = bLeftToRight ? pRelationsOfObject->GetRightRelationsCount(&iCount, TRUE)
                            : pRelationsOfObject->GetLeftRelationsCount(&iCount, TRUE);
          KDN_CHECK_HR(hr, bLeftToRight ? "GetRightRelationsCount" : "GetLeftRelationsCount");
        }
        if (iCount == 0) continue;
      }
      if (bLeftToRight)
        hr = spIPdmObjNode->GetRightNodes(Followed[r].GetRelationName(), &Candidates, NULL, AllNodes, TRUE,
                                          NoClassNames, FALSE);
      else
        hr = spIPdmObjNode->GetLeftNodes(Followed[r].GetRelationName(), &Candidates, NULL, AllNodes, TRUE,
                                         NoClassNames, FALSE);
      KDN_CHECK_HR(hr, bLeftToRight ? "spIPdmObjNode->GetRightNodes" : "spIPdmObjNode->GetLeftNodes");
      for (int c = 1; c <= Candidates.Size(); c++) {
        KDNIPdmRelNode_var spIPdmRelNode(Candidates[c]);
        KDN_CHECK_VAR(spIPdmRelNode);
        CATUnicodeString usClass;
        hr = spIPdmRelNode->GetRelationAttr(&usClass, NULL);
        KDN_CHECK_HR(hr, "spIPdmRelNode->GetRelationAttr");
        if (Groups.empty() || Groups.back().usClass != usClass) Groups.push_back({usClass, {}});
        KDNIPdmNode_var spIPdmNodeOnCurrentNode(Candidates[c]);
        KDN_CHECK_VAR(spIPdmNodeOnCurrentNode);
        Groups.back().Nodes.push_back(spIPdmNodeOnCurrentNode);
      }
    } else {
      KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
      KDN_CHECK_VAR(spIPdmRelNode);
      KDNIPdmObjNode_var spIPdmObjNodeOnFarEnd;
      hr = bLeftToRight ? spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnFarEnd)
                        : spIPdmRelNode->GetLeftObject(&spIPdmObjNodeOnFarEnd);
      KDN_CHECK_HR(hr, bLeftToRight ? "spIPdmRelNode->GetRightObject" : "spIPdmRelNode->GetLeftObject");
      KDNIPdmNode_var spIPdmNodeOnFarEnd(spIPdmObjNodeOnFarEnd);
      KDN_CHECK_VAR(spIPdmNodeOnFarEnd);
      Groups.push_back({CATUnicodeString(), {spIPdmNodeOnFarEnd}});
    }
  }
  KDN_RETURN_OK;
}

// The children to show from the unfiltered ones, filtered as the graph's
// reads filter them. In the most-recent mode each relation class keeps its
// nodes of the greatest action index (the design-table class all of them),
// and of those the ones at least as recent as the tree node's own PDM node;
// in the current mode only the nodes of the current action stay. Below a
// relation node nothing is filtered.
HRESULT RepNodeContFilterChildren(const KDNIRepNode_var& spIRepNode, const RepNodeContChildrenMemoEntry& Entry,
                                  CATBoolean bRepresentsPdmRelNode, KDNNodesToRetrieve Mode,
                                  KDNERepNodeContOnRepNodeCont::ChildSelection* pSelection) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::FilterChildren");
  // A leaf has nothing to filter: the filters' values are not read for it.
  bool bAnyCandidate = false;
  for (const std::vector<RepNodeContChildrenGroup>& Groups : Entry.Groups)
    for (const RepNodeContChildrenGroup& Group : Groups)
      if (!Group.Nodes.empty()) bAnyCandidate = true;
  if (!bAnyCandidate) KDN_RETURN_OK;
  const bool bMostRecent = !bRepresentsPdmRelNode && Mode == MOST_RECENTLY_UPDATED_NODES;
  const bool bCurrent = !bRepresentsPdmRelNode && Mode == ONLY_CURRENT_NODES;
  int iOwnActionIndex = 0;
  CATUnicodeString usDesignTableRelationClass;
  if (bMostRecent) {
    HRESULT hr = spIRepNode->GetPdmNodeActionIndex(&iOwnActionIndex);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNodeActionIndex");
  }
  // Only the most-recent mode sets the design-table class apart.
  if (bMostRecent) {
    unsigned char bUseDesignTables = 0;
    HRESULT hr = KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables, &usDesignTableRelationClass);
    KDNErrorUtil::ForgetError(hr);
  }
  for (int r = 1; r <= static_cast<int>(Entry.Groups.size()); r++) {
    for (const RepNodeContChildrenGroup& Group : Entry.Groups[static_cast<size_t>(r - 1)]) {
      int iMax = 0;
      // The graph's read of the class filters it; the choice below filters
      // every candidate again.
      const bool bClassFiltered = bMostRecent && Group.usClass != usDesignTableRelationClass;
      if (bMostRecent && bClassFiltered)
        for (KDNIPdmNode* pNode : Group.Nodes) iMax = pNode->GetActionIndex() > iMax ? pNode->GetActionIndex() : iMax;
      for (KDNIPdmNode* pNode : Group.Nodes) {
        const int iIndex = pNode->GetActionIndex();
        if (bMostRecent && ((bClassFiltered && iIndex != iMax) || iIndex < iOwnActionIndex)) continue;
        if (bCurrent) {
          CATBoolean bAffected = FALSE;
          HRESULT hr = pNode->IsAffectedByCurrentAction(&bAffected);
          KDN_CHECK_HR(hr, "spIPdmNodeOnCurrentNode->IsAffectedByCurrentAction");
          if (!bAffected) continue;
        }
        pSelection->Nodes.Append(CATBaseUnknown_var(pNode));
        pSelection->RelationOf.push_back(r);
      }
    }
  }
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNERepNodeContOnRepNodeCont::GetPdmNodesToBeShownAsChildren(
    const KDNIRepNode_var& spIRepNode, const CATListValKDNNodeRelationInfo& NodeRelationInfos,
    CATListValCATBaseUnknown_var* pPdmNodesToBeShown, CATListValKDNNodeRelationInfo* pPdmRelationsToBeShown) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::GetPdmNodesToBeShownAsChildren");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pPdmNodesToBeShown);
  KDN_CHECK_ASSERT(pPdmRelationsToBeShown);
  pPdmNodesToBeShown->RemoveAll();
  pPdmRelationsToBeShown->RemoveAll();
  ChildSelection Selection;
  HRESULT hr = GetPdmNodesToBeShownAsChildren(spIRepNode, NodeRelationInfos, &Selection);
  if (FAILED(hr)) return hr;
  // The two parallel lists: a relation record per child.
  *pPdmNodesToBeShown = Selection.Nodes;
  for (int iRelation : Selection.RelationOf) pPdmRelationsToBeShown->Append(Selection.Followed[iRelation]);
  KDN_CHECK_ASSERT(pPdmNodesToBeShown->Size() == pPdmRelationsToBeShown->Size());
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::GetPdmNodesToBeShownAsChildren(
    const KDNIRepNode_var& spIRepNode, const CATListValKDNNodeRelationInfo& NodeRelationInfos,
    ChildSelection* pSelection) {
  KDN_CHECK_VAR(spIRepNode);
  CATBoolean bRepresentsPdmRelNode = FALSE;
  HRESULT hr = spIRepNode->RepresentsPdmRelNode(&bRepresentsPdmRelNode, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->RepresentsPdmRelNode");
  // The PDM node is read once the relations to follow are chosen.
  return GetPdmNodesToBeShownAsChildren(spIRepNode, NULL_var, bRepresentsPdmRelNode, NodeRelationInfos, pSelection);
}

HRESULT KDNERepNodeContOnRepNodeCont::GetPdmNodesToBeShownAsChildren(
    const KDNIRepNode_var& spIRepNode, const KDNIPdmNode_var& spIPdmNodeOfCaller, CATBoolean bRepresentsPdmRelNode,
    const CATListValKDNNodeRelationInfo& NodeRelationInfos, ChildSelection* pSelection) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::GetPdmNodesToBeShownAsChildren");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pSelection != NULL);
  pSelection->Nodes.RemoveAll();
  pSelection->RelationOf.clear();
  pSelection->Followed.RemoveAll();
  CATListValCATBaseUnknown_var* pPdmNodesToBeShown = &pSelection->Nodes;
  HRESULT hr = S_OK;
  // The tree node's own relations, read into the selection, or the caller's
  // (copied into it only when some child is shown).
  const CATListValKDNNodeRelationInfo* pRelations = &NodeRelationInfos;
  if (m_RepChildRelationsToUpdate == ALL_RELATIONS_STORED_IN_REP_NODE || bRepresentsPdmRelNode) {
    hr = spIRepNode->GetPdmRelationsToBeDisplayed(&pSelection->Followed);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmRelationsToBeDisplayed");
    pRelations = &pSelection->Followed;
  }
  const CATListValKDNNodeRelationInfo& ListOfRelsToBeUpdated = *pRelations;
  // A relation node shows the one object at the far end of its relation.
  if (bRepresentsPdmRelNode) KDN_CHECK_ASSERT(ListOfRelsToBeUpdated.Size() == 1);
  // The tree node's PDM node (unless the caller has it), whose relations
  // lead to the children.
  KDNIPdmNode_var spIPdmNode = spIPdmNodeOfCaller;
  if (!spIPdmNode) {
    hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  }
  KDN_CHECK_VAR(spIPdmNode);
  KDNINodeRelations_var spINodeRelationsOnPdmNode(spIPdmNode);
  KDN_CHECK_VAR(spINodeRelationsOnPdmNode);
  auto KeepFollowed = [&]() {
    if (pRelations != &pSelection->Followed && !pSelection->RelationOf.empty()) pSelection->Followed = *pRelations;
  };
  // The tree node, then each child shown with the relation it hangs under.
  auto TraceSelection = [&]() {
    if (!KDNDebugUtil::IsTraceOn()) return;
    KDN_TRACE("spIRepNode:", KDNTraceUtil::GetNodeString(spIRepNode));
    for (int i = 1; i <= pPdmNodesToBeShown->Size(); i++) {
      const KDNNodeRelationInfo& Shown = pSelection->Followed[pSelection->RelationOf[static_cast<size_t>(i - 1)]];
      KDN_TRACE_LINE("\t", i, ".: ", KDNTraceUtil::GetNodeString((*pPdmNodesToBeShown)[i]), " - ",
                     Shown.GetRelationName(), " ", Shown.GetRelationDirection());
    }
  };

  KDNIPdmObjNode_var spIPdmObjNodeOnPdmNode(spIPdmNode);

  // The memo serves every mode whose filters it can run again. Below a
  // relation node the one object at its far end is found as fast without.
  RepNodeContChildrenMemo* pMemo =
      !bRepresentsPdmRelNode && (m_PdmNodesToConsider == ALL_NODES || m_PdmNodesToConsider == MOST_RECENTLY_UPDATED_NODES ||
                                 m_PdmNodesToConsider == ONLY_CURRENT_NODES)
          ? RepNodeContCurrentMemo()
          : nullptr;
  const int iFollowed = pMemo ? RepNodeContFollowedPlace(*pMemo, ListOfRelsToBeUpdated) : -1;
  if (iFollowed < 0) pMemo = nullptr;
  if (pMemo) {
    const CATBaseUnknown* pMemoKey = spIPdmNode->GetImpl();
    const RepNodeContChildrenMemoEntry* pEntry = nullptr;
    auto Found = pMemo->Entries.find(pMemoKey);
    if (Found != pMemo->Entries.end()) {
      if (Found->second.First.iFollowed == iFollowed) pEntry = &Found->second.First;
      for (size_t i = 0; !pEntry && i < Found->second.Others.size(); i++)
        if (Found->second.Others[i].iFollowed == iFollowed) pEntry = &Found->second.Others[i];
    }
    if (!pEntry) {
      RepNodeContChildrenMemoEntry Entry;
      Entry.iFollowed = iFollowed;
      // A relation of no known direction is a plain failure, as below.
      hr = RepNodeContReadChildren(spIPdmNode, ListOfRelsToBeUpdated, &Entry);
      if (FAILED(hr)) return hr;
      // Reading changes no link; should it ever, nothing is kept.
      if (pMemo->Generation != KDNENodeRelationsOnNode::GetPdmLinkGeneration()) {
        pMemo = nullptr;
      } else {
        std::pair<decltype(Found), bool> Slot = pMemo->Entries.try_emplace(pMemoKey);
        RepNodeContChildrenMemoSlot& Kept = Slot.first->second;
        if (Slot.second) {
          Kept.First = std::move(Entry);
          pEntry = &Kept.First;
        } else {
          if (Kept.Others.size() >= kRepNodeContMemoOtherListsPerNode) Kept.Others.erase(Kept.Others.begin());
          Kept.Others.push_back(std::move(Entry));
          pEntry = &Kept.Others.back();
        }
      }
    }
    if (pMemo) {
      hr = RepNodeContFilterChildren(spIRepNode, *pEntry, bRepresentsPdmRelNode, m_PdmNodesToConsider, pSelection);
      KDN_CHECK_HR(hr, "RepNodeContFilterChildren");
      KeepFollowed();
      TraceSelection();
      if (bRepresentsPdmRelNode && pPdmNodesToBeShown->Size() != 1) {
        KDN_TRACE("bRepresentsPdmRelNode && (pPdmNodesToBeShown->Size() != 1) !");
        KDN_CHECK_ASSERT(pPdmNodesToBeShown->Size() == 1);
      }
      KDN_RETURN_OK;
    }
  }

  const CATListValCATUnicodeString NoClassNames;
  int iOwnActionIndex = 0;
  CATBoolean bOwnActionIndexRead = FALSE;
  for (int r = 1; r <= ListOfRelsToBeUpdated.Size(); r++) {
    const KDNNodeRelationInfo& RelationInfo = ListOfRelsToBeUpdated[r];
    const CATUnicodeString usDirection = RelationInfo.GetRelationDirection();
    const bool bLeftToRight = usDirection == usLEFT_TO_RIGHT;
    if (!bLeftToRight && usDirection != usRIGHT_TO_LEFT) return E_FAIL;

    CATListValCATBaseUnknown_var Candidates;
    if (!!spIPdmObjNodeOnPdmNode) {
      if (bLeftToRight)
        hr = spIPdmObjNodeOnPdmNode->GetRightNodes(RelationInfo.GetRelationName(), &Candidates, NULL,
                                                   m_PdmNodesToConsider, TRUE, NoClassNames, FALSE);
      else
        hr = spIPdmObjNodeOnPdmNode->GetLeftNodes(RelationInfo.GetRelationName(), &Candidates, NULL,
                                                  m_PdmNodesToConsider, TRUE, NoClassNames, FALSE);
      KDN_CHECK_HR(hr, bLeftToRight ? "spIPdmObjNodeOnPdmNode->GetRightNodes" : "spIPdmObjNodeOnPdmNode->GetLeftNodes");
    } else {
      KDNIPdmRelNode_var spIPdmRelNodeOnPdmNode(spIPdmNode);
      KDN_CHECK_VAR(spIPdmRelNodeOnPdmNode);
      KDNIPdmObjNode_var spIPdmObjNodeOnFarEnd;
      if (bLeftToRight)
        hr = spIPdmRelNodeOnPdmNode->GetRightObject(&spIPdmObjNodeOnFarEnd);
      else
        hr = spIPdmRelNodeOnPdmNode->GetLeftObject(&spIPdmObjNodeOnFarEnd);
      KDN_CHECK_HR(hr, bLeftToRight ? "spIPdmRelNodeOnPdmNode->GetRightObject" : "spIPdmRelNodeOnPdmNode->GetLeftObject");
      Candidates.Append(spIPdmObjNodeOnFarEnd);
    }

    for (int c = 1; c <= Candidates.Size(); c++) {
      KDNIPdmNode_var spIPdmNodeOnCurrentNode(Candidates[c]);
      KDN_CHECK_VAR(spIPdmNodeOnCurrentNode);
      CATBoolean bKeep = TRUE;
      if (!bRepresentsPdmRelNode) {
        switch (m_PdmNodesToConsider) {
          case ALL_NODES:
            break;
          case MOST_RECENTLY_UPDATED_NODES:
            if (!bOwnActionIndexRead) {
              hr = spIRepNode->GetPdmNodeActionIndex(&iOwnActionIndex);
              KDN_CHECK_HR(hr, "spIRepNode->GetPdmNodeActionIndex");
              bOwnActionIndexRead = TRUE;
            }
            bKeep = spIPdmNodeOnCurrentNode->GetActionIndex() >= iOwnActionIndex ? TRUE : FALSE;
            break;
          case ONLY_CURRENT_NODES:
            hr = spIPdmNodeOnCurrentNode->IsAffectedByCurrentAction(&bKeep);
            KDN_CHECK_HR(hr, "spIPdmNodeOnCurrentNode->IsAffectedByCurrentAction");
            break;
          default:
            bKeep = FALSE;
            break;
        }
      }
      if (!bKeep) continue;
      pPdmNodesToBeShown->Append(spIPdmNodeOnCurrentNode);
      pSelection->RelationOf.push_back(r);
    }
  }

  KeepFollowed();
  KDN_CHECK_ASSERT(pPdmNodesToBeShown->Size() == static_cast<int>(pSelection->RelationOf.size()));
  TraceSelection();
  if (bRepresentsPdmRelNode && pPdmNodesToBeShown->Size() != 1) {
    KDN_TRACE("bRepresentsPdmRelNode && (pPdmNodesToBeShown->Size() != 1) !");
    KDN_CHECK_ASSERT(pPdmNodesToBeShown->Size() == 1);
  }
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::GetPdmNodesFromRepNodeList(const CATListValCATBaseUnknown_var& RepNodes,
                                                                 CATListValCATBaseUnknown_var* pPdmObjNodes,
                                                                 CATListValCATBaseUnknown_var* pPdmRelNodes) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::GetPdmNodesFromRepNodeList");
  KDN_CHECK_ASSERT(pPdmObjNodes != NULL);
  KDN_CHECK_ASSERT(pPdmRelNodes != NULL);
  pPdmObjNodes->RemoveAll();
  pPdmRelNodes->RemoveAll();
  // The PDM nodes already taken, one table per kind (by PDM key).
  struct ScratchTable {
    CATHashTabKDNHashTableCatBaseUnknownValue Table{KDNHashTableCatBaseUnknownValue::Hash,
                                                    KDNHashTableCatBaseUnknownValue::Compare,
                                                    KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)};
    ~ScratchTable() { KDNHashTableUtil::RemoveAll(&Table, 1); }
  } Objects, Relations;
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    KDNIPdmNode_var spIPdmNode;
    HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
    KDN_CHECK_VAR(spIPdmNode);
    const bool bObject = !!KDNIPdmObjNode_var(spIPdmNode);
    CATBoolean bAlreadyTaken = FALSE;
    hr = KDNPdmGraphUtil::SetAdd(spIPdmNode, bObject ? &Objects.Table : &Relations.Table, &bAlreadyTaken);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::SetAdd");
    if (!bAlreadyTaken) (bObject ? pPdmObjNodes : pPdmRelNodes)->Append(spIPdmNode);
  }
  KDN_RETURN_OK;
}
