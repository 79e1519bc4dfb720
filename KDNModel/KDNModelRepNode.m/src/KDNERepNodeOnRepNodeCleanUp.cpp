// Pruning the tree below an object node after its relations were read again:
// the removal marks, the clean-up of children, the grouping of children by
// the relation they show, and the children stored for a later selection.
//
// The callers run three steps on the object node whose relations were read:
// MarkChildrenForRemoval marks the relation children under the relations
// read (in the whole branch); the container adds tree nodes for what the
// server returned, and every PDM node read carries the new action index;
// CleanUpChildren keeps the children whose PDM nodes are recent and removes
// the marked older ones with their subtrees.
//
// Marks live only between the two calls. A mark remembers the action index
// at which it was set, and a marked child whose PDM node was changed after
// that index is kept whatever the number of action-index increments between
// the read and the clean-up: the read that followed the mark returned it.
// A marked child of the node itself whose PDM node is older than the node's
// own, which the expand stamps with its read, goes even when it is one action
// old: the read did not return it (a relation the server now holds under
// another key); further down the age decides. A mark set by a failed
// marking run, or left behind by a clean-up (under a relation no longer
// shown, below an older child that was not visited, or by a failure
// half-way), is cleared before the call returns, so that no later clean-up
// removes a node on a mark it did not set.
//
// Both walks keep their own stack of pending levels instead of one call per
// level; the order of the steps, and so what a failure half-way leaves, is
// the one a call per level would give.

#include <utility>
#include <vector>

#include "CATListValKDNChildRepNodeInfo.h"
#include "KDNDebugUtil.h"
#include "KDNERepNodeOnRepNode.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeRelations.h"
#include "KDNIRepNodeCont.h"
#include "KDNNodesToRetrieve.h"
#include "KDNTraceUtil.h"

// ---- removal marks with the action index they were set at ----

HRESULT KDNERepNodeOnRepNode::SetRemovalMark(const KDNIRepNode_var& spIRepNode, CATBoolean bMark,
                                             int iMarkActionIndex) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::SetRemovalMark");
  KDN_CHECK_VAR(spIRepNode);
  HRESULT hr = spIRepNode->SetMarkForRemoval(bMark);
  KDN_CHECK_HR(hr, "spIRepNode->SetMarkForRemoval");
  KDNIRepNode* pIRepNode = spIRepNode;
  KDNERepNodeOnRepNode* pExtension = dynamic_cast<KDNERepNodeOnRepNode*>(pIRepNode);
  if (pExtension) pExtension->m_iMarkActionIndex = bMark ? iMarkActionIndex : -1;
  KDN_RETURN_OK;
}

int KDNERepNodeOnRepNode::GetRemovalMarkActionIndex(const KDNIRepNode_var& spIRepNode) {
  KDNIRepNode* pIRepNode = spIRepNode;
  KDNERepNodeOnRepNode* pExtension = dynamic_cast<KDNERepNodeOnRepNode*>(pIRepNode);
  return pExtension ? pExtension->m_iMarkActionIndex : -1;
}

void KDNERepNodeOnRepNode::ClearRemovalMarksInBranch() {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::ClearRemovalMarksInBranch");
  // Every linked child counts, also a second object child of a relation node
  // that the direct children would not answer.
  const KDNNodesToRetrieve AllNodes = ALL_NODES;
  std::vector<CATBaseUnknown_var> Pending;
  Pending.push_back(CATBaseUnknown_var(GetImpl()));
  while (!Pending.empty()) {
    const CATBaseUnknown_var spNode = Pending.back();
    Pending.pop_back();
    KDNINodeRelations_var spINodeRelations(spNode);
    if (!spINodeRelations) {
      KDN_CHECK_VAR_TRACE(spINodeRelations);
      continue;
    }
    CATListValCATBaseUnknown_var Children;
    HRESULT hr = spINodeRelations->GetRightNodeList("RepToRep", &Children, AllNodes);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "spINodeRelations->GetRightNodeList");
      continue;
    }
    for (int i = Children.Size(); i >= 1; i--) {
      KDNIRepNode_var spIRepNodeOnChild(Children[i]);
      if (!spIRepNodeOnChild) {
        KDN_CHECK_VAR_TRACE(spIRepNodeOnChild);
        continue;
      }
      hr = SetRemovalMark(spIRepNodeOnChild, FALSE, -1);
      KDN_CHECK_HR_TRACE(hr, "SetRemovalMark");
      Pending.push_back(Children[i]);
    }
  }
}

// ---- marking ----

HRESULT KDNERepNodeOnRepNode::MarkChildrenForRemoval(const KDNNodeRelationInfo& NodeRelationInfo,
                                                     const CATBoolean& bRecursive) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::MarkChildrenForRemoval");
  CATListValKDNNodeRelationInfo NodeRelationInfos;
  NodeRelationInfos.Append(NodeRelationInfo);
  HRESULT hr = MarkChildrenForRemoval(NodeRelationInfos, bRecursive);
  KDN_CHECK_HR(hr, "MarkChildrenForRemoval");
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::MarkChildrenForRemoval(const CATListValKDNNodeRelationInfo& NodeRelationInfos,
                                                     const CATBoolean& bRecursive) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::MarkChildrenForRemoval");
  // A relation node is refused before anything changes.
  CATBoolean bRepresentsPdmObjNode = FALSE;
  HRESULT hr = RepresentsPdmObjNode(&bRepresentsPdmObjNode);
  KDN_CHECK_HR(hr, "RepresentsPdmObjNode");
  KDN_CHECK_ASSERT(bRepresentsPdmObjNode);
  const int iMarkActionIndex = KDNGlobVarsUtil::GetCurrentActionIndex();

  // One pending level per object node: its relation children under the
  // relations, group by group, and the position of the next one to mark.
  struct PendingLevel {
    CATListValCATBaseUnknown_var Children;
    int iNext;
  };
  auto ReadLevel = [&](const KDNIRepNode_var& spIRepNodeOnObject, PendingLevel* pLevel) -> HRESULT {
    CATListValCATBaseUnknown_var Children;
    HRESULT hrRead = spIRepNodeOnObject->GetDirectChildren(&Children, FALSE);
    KDN_CHECK_HR(hrRead, "spIRepNodeOnObject->GetDirectChildren");
    CATListValKDNChildRepNodeInfo Groups;
    hrRead = GetChildRepNodeInfo(Children, NodeRelationInfos, &Groups);
    KDN_CHECK_HR(hrRead, "GetChildRepNodeInfo");
    pLevel->Children.RemoveAll();
    pLevel->iNext = 1;
    for (int g = 1; g <= Groups.Size(); g++) {
      CATListValCATBaseUnknown_var GroupChildren;
      hrRead = Groups[g].GetChildRepNodes(&GroupChildren);
      KDN_CHECK_HR(hrRead, "GetChildRepNodes");
      pLevel->Children.Append(GroupChildren);
    }
    KDN_RETURN_OK;
  };

  auto MarkBranch = [&]() -> HRESULT {
    std::vector<PendingLevel> Stack(1);
    HRESULT hrMark = ReadLevel(KDNIRepNode_var(GetImpl()), &Stack.back());
    KDN_CHECK_HR(hrMark, "ReadLevel");
    while (!Stack.empty()) {
      PendingLevel& Top = Stack.back();
      if (Top.iNext > Top.Children.Size()) {
        Stack.pop_back();
        continue;
      }
      KDNIRepNode_var spIRepNodeOnChild(Top.Children[Top.iNext++]);
      KDN_CHECK_VAR(spIRepNodeOnChild);
      hrMark = SetRemovalMark(spIRepNodeOnChild, TRUE, iMarkActionIndex);
      KDN_CHECK_HR(hrMark, "SetRemovalMark");
      if (!bRecursive) continue;
      CATBoolean bChildIsRelation = FALSE;
      hrMark = spIRepNodeOnChild->RepresentsPdmRelNode(&bChildIsRelation, NULL);
      KDN_CHECK_HR(hrMark, "spIRepNodeOnChild->RepresentsPdmRelNode");
      KDN_CHECK_ASSERT(bChildIsRelation);
      CATListValCATBaseUnknown_var GrandChildren;
      hrMark = spIRepNodeOnChild->GetDirectChildren(&GrandChildren, FALSE);
      KDN_CHECK_HR(hrMark, "spIRepNodeOnChild->GetDirectChildren");
      KDN_CHECK_ASSERT(GrandChildren.Size() == 1);
      KDNIRepNode_var spIRepNodeOnGrandChild(GrandChildren[1]);
      KDN_CHECK_VAR(spIRepNodeOnGrandChild);
      // The object node below is marked in turn, like the node itself: a
      // relation node is refused.
      CATBoolean bGrandChildIsObject = FALSE;
      hrMark = spIRepNodeOnGrandChild->RepresentsPdmObjNode(&bGrandChildIsObject);
      KDN_CHECK_HR(hrMark, "spIRepNodeOnGrandChild->RepresentsPdmObjNode");
      KDN_CHECK_ASSERT(bGrandChildIsObject);
      PendingLevel Below{CATListValCATBaseUnknown_var(), 1};
      hrMark = ReadLevel(spIRepNodeOnGrandChild, &Below);
      KDN_CHECK_HR(hrMark, "ReadLevel");
      Stack.push_back(std::move(Below));
    }
    KDN_RETURN_OK;
  };

  hr = MarkBranch();
  if (FAILED(hr)) {
    // No caller cleans up after a failed marking: its marks must not wait
    // for a later clean-up.
    ClearRemovalMarksInBranch();
    return hr;
  }
  KDN_RETURN_OK;
}

// ---- clean-up ----

HRESULT KDNERepNodeOnRepNode::CleanUpChildren(const CATBoolean& bRecursive) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::CleanUpChildren");
  // A relation node is refused before anything changes.
  CATBoolean bRepresentsPdmObjNode = FALSE;
  HRESULT hr = RepresentsPdmObjNode(&bRepresentsPdmObjNode);
  KDN_CHECK_HR(hr, "RepresentsPdmObjNode");
  KDN_CHECK_ASSERT(bRepresentsPdmObjNode);

  // One pending level per object node: its children grouped by the relations
  // it shows, its container, and where the clean-up stands: the group, its
  // recent and older children, and the next of each.
  struct PendingLevel {
    CATListValKDNChildRepNodeInfo Groups;
    KDNIRepNodeCont_var spIRepNodeCont;
    int iGroup = 1;
    bool bGroupSplit = false;
    CATListValCATBaseUnknown_var Recent, Older;
    int iRecent = 1, iOlder = 1;
  };
  auto ReadLevel = [&](const KDNIRepNode_var& spIRepNodeOnObject, PendingLevel* pLevel) -> HRESULT {
    CATListValCATBaseUnknown_var Children;
    HRESULT hrRead = spIRepNodeOnObject->GetDirectChildren(&Children, FALSE);
    KDN_CHECK_HR(hrRead, "spIRepNodeOnObject->GetDirectChildren");
    CATListValKDNNodeRelationInfo RelationsShown;
    hrRead = spIRepNodeOnObject->GetPdmRelationsToBeDisplayed(&RelationsShown);
    KDN_CHECK_HR(hrRead, "spIRepNodeOnObject->GetPdmRelationsToBeDisplayed");
    hrRead = GetChildRepNodeInfo(Children, RelationsShown, &pLevel->Groups);
    KDN_CHECK_HR(hrRead, "GetChildRepNodeInfo");
    hrRead = spIRepNodeOnObject->GetRepNodeContainer(&pLevel->spIRepNodeCont);
    KDN_CHECK_HR(hrRead, "spIRepNodeOnObject->GetRepNodeContainer");
    KDN_RETURN_OK;
  };
  // This node's PDM node carries the action index of the read whose answer
  // the clean-up follows (the expand stamps it with that read), and what
  // the read returned carries that index or a later one.
  int iReadActionIndex = 0;
  hr = GetPdmNodeActionIndex(&iReadActionIndex);
  KDN_CHECK_HR(hr, "GetPdmNodeActionIndex");
  // The group split by age. For a child marked at a known action index:
  // one whose PDM node changed after that index counts as recent, the read
  // that followed the mark returned it, however many increments came since;
  // among this node's own children, one whose PDM node is older than the
  // read counts as older, even when the read before was the previous action:
  // the read did not return it, and keeping it would show the relation beside
  // the one that replaced it. Further down the read may not have reached, so
  // the age decides there.
  auto SplitGroup = [&](PendingLevel* pLevel, bool bOwnChildren) -> HRESULT {
    CATListValCATBaseUnknown_var Recent, Older;
    HRESULT hrSplit = pLevel->Groups[pLevel->iGroup].GetChildRepNodes(&Recent, &Older);
    KDN_CHECK_HR(hrSplit, "GetChildRepNodes");
    pLevel->Recent.RemoveAll();
    pLevel->Older.RemoveAll();
    auto Place = [&](const CATBaseUnknown_var& spChild, bool bRecent) -> HRESULT {
      KDNIRepNode_var spIRepNodeOnChild(spChild);
      KDN_CHECK_VAR(spIRepNodeOnChild);
      const int iMarkActionIndex = GetRemovalMarkActionIndex(spIRepNodeOnChild);
      CATBoolean bMarked = FALSE;
      HRESULT hrPlace = spIRepNodeOnChild->GetMarkForRemoval(&bMarked);
      KDN_CHECK_HR(hrPlace, "spIRepNodeOnChild->GetMarkForRemoval");
      if (bMarked && iMarkActionIndex >= 0) {
        int iChildActionIndex = 0;
        hrPlace = spIRepNodeOnChild->GetPdmNodeActionIndex(&iChildActionIndex);
        KDN_CHECK_HR(hrPlace, "spIRepNodeOnChild->GetPdmNodeActionIndex");
        if (iChildActionIndex > iMarkActionIndex) bRecent = true;
        if (bOwnChildren && iChildActionIndex < iReadActionIndex) bRecent = false;
      }
      (bRecent ? pLevel->Recent : pLevel->Older).Append(spChild);
      KDN_RETURN_OK;
    };
    // The group's order is kept within the recent and the older children.
    for (int i = 1; i <= Recent.Size(); i++) {
      hrSplit = Place(Recent[i], true);
      KDN_CHECK_HR(hrSplit, "Place");
    }
    for (int i = 1; i <= Older.Size(); i++) {
      hrSplit = Place(Older[i], false);
      KDN_CHECK_HR(hrSplit, "Place");
    }
    pLevel->iRecent = pLevel->iOlder = 1;
    pLevel->bGroupSplit = true;
    KDN_RETURN_OK;
  };

  auto CleanBranch = [&]() -> HRESULT {
    std::vector<PendingLevel> Stack(1);
    HRESULT hrClean = ReadLevel(KDNIRepNode_var(GetImpl()), &Stack.back());
    KDN_CHECK_HR(hrClean, "ReadLevel");
    while (!Stack.empty()) {
      PendingLevel& Top = Stack.back();
      if (!Top.bGroupSplit) {
        if (Top.iGroup > Top.Groups.Size()) {
          Stack.pop_back();
          continue;
        }
        hrClean = SplitGroup(&Top, Stack.size() == 1);
        KDN_CHECK_HR(hrClean, "SplitGroup");
      }
      if (Top.iRecent <= Top.Recent.Size()) {
        // Kept: its mark goes, and the branch below it is cleaned up in turn.
        KDNIRepNode_var spIRepNodeOnChild(Top.Recent[Top.iRecent++]);
        KDN_CHECK_VAR(spIRepNodeOnChild);
        hrClean = SetRemovalMark(spIRepNodeOnChild, FALSE, -1);
        KDN_CHECK_HR(hrClean, "SetRemovalMark");
        if (!bRecursive) continue;
        CATBoolean bChildIsRelation = FALSE;
        hrClean = spIRepNodeOnChild->RepresentsPdmRelNode(&bChildIsRelation, NULL);
        KDN_CHECK_HR(hrClean, "spIRepNodeOnChild->RepresentsPdmRelNode");
        KDN_CHECK_ASSERT(bChildIsRelation);
        CATListValCATBaseUnknown_var GrandChildren;
        hrClean = spIRepNodeOnChild->GetDirectChildren(&GrandChildren, FALSE);
        KDN_CHECK_HR(hrClean, "spIRepNodeOnChild->GetDirectChildren");
        KDN_CHECK_ASSERT(GrandChildren.Size() == 1);
        KDNIRepNode_var spIRepNodeOnGrandChild(GrandChildren[1]);
        KDN_CHECK_VAR(spIRepNodeOnGrandChild);
        CATBoolean bGrandChildIsObject = FALSE;
        hrClean = spIRepNodeOnGrandChild->RepresentsPdmObjNode(&bGrandChildIsObject);
        KDN_CHECK_HR(hrClean, "spIRepNodeOnGrandChild->RepresentsPdmObjNode");
        KDN_CHECK_ASSERT(bGrandChildIsObject);
        PendingLevel Below;
        hrClean = ReadLevel(spIRepNodeOnGrandChild, &Below);
        KDN_CHECK_HR(hrClean, "ReadLevel");
        Stack.push_back(std::move(Below));
        continue;
      }
      if (Top.iOlder <= Top.Older.Size()) {
        // Removed with its subtree when marked; left alone otherwise.
        KDNIRepNode_var spIRepNodeOnChild(Top.Older[Top.iOlder++]);
        KDN_CHECK_VAR(spIRepNodeOnChild);
        CATBoolean bMarked = FALSE;
        hrClean = spIRepNodeOnChild->GetMarkForRemoval(&bMarked);
        KDN_CHECK_HR(hrClean, "spIRepNodeOnChild->GetMarkForRemoval");
        if (!bMarked) continue;
        KDN_TRACE("removing '", KDNTraceUtil::GetNodeString(spIRepNodeOnChild), "'");
        hrClean = Top.spIRepNodeCont->RecursiveRemoveRepTree(&spIRepNodeOnChild, FALSE, FALSE);
        KDN_CHECK_HR(hrClean, "Top.spIRepNodeCont->RecursiveRemoveRepTree");
        continue;
      }
      Top.iGroup++;
      Top.bGroupSplit = false;
    }
    KDN_RETURN_OK;
  };

  hr = CleanBranch();
  // Whatever happened, no mark outlives the clean-up that followed it.
  ClearRemovalMarksInBranch();
  if (FAILED(hr)) return hr;
  KDN_RETURN_OK;
}

// ---- child groups ----

HRESULT KDNERepNodeOnRepNode::GetChildRepNodeInfo(const CATListValCATBaseUnknown_var& ChildRepNodes,
                                                  const CATListValKDNNodeRelationInfo& NodeRelationInfos,
                                                  CATListValKDNChildRepNodeInfo* pChildRepNodeInfoList) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetChildRepNodeInfo");
  KDN_CHECK_ASSERT(pChildRepNodeInfoList != NULL);
  pChildRepNodeInfoList->RemoveAll();
  for (int r = 1; r <= NodeRelationInfos.Size(); r++) {
    KDNChildRepNodeInfo Group(NodeRelationInfos[r]);
    for (int i = 1; i <= ChildRepNodes.Size(); i++) {
      KDNIRepNode_var spIRepNodeOnChild(ChildRepNodes[i]);
      KDN_CHECK_VAR(spIRepNodeOnChild);
      KDNNodeRelationInfo ChildRelationInfo;
      HRESULT hr = spIRepNodeOnChild->GetSinglePdmRelationToBeDisplayed(&ChildRelationInfo);
      KDN_CHECK_HR(hr, "spIRepNodeOnChild->GetSinglePdmRelationToBeDisplayed");
      if (ChildRelationInfo == NodeRelationInfos[r]) Group.AppendChildRepNode(ChildRepNodes[i]);
    }
    if (Group.HasChildRepNodes()) pChildRepNodeInfoList->Append(Group);
  }
  KDN_RETURN_OK;
}

// ---- children for selection ----

namespace {

// The trace lines of the stored children: the node's display string and the
// list. Built only while tracing; a failure is named, never returned.
void TraceChildRepNodesForSelection(KDNERepNodeOnRepNode* pRepNode, const char* pcWhen,
                                    const CATListValCATBaseUnknown_var& Nodes) {
  if (!KDNDebugUtil::IsTraceOn()) return;
  CATUnicodeString usDisplayString;
  HRESULT hr = pRepNode->GetDisplayString(&usDisplayString, FALSE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    usDisplayString = "?";
  }
  KDNDebugUtil::WriteLine("children for selection of '", usDisplayString, "' ", pcWhen, ":");
  hr = KDNTraceUtil::PrintKdnRepNodeList(Nodes, CATUnicodeString(), 0);
  KDN_CHECK_HR_TRACE(hr, "KDNTraceUtil::PrintKdnRepNodeList");
}

}  // namespace

HRESULT KDNERepNodeOnRepNode::SetChildRepNodesForSelection(
    const CATListValCATBaseUnknown_var& ChildRepNodesForSelection) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::SetChildRepNodesForSelection");
  CATListValCATBaseUnknown_var Before;
  if (KDNDebugUtil::IsTraceOn()) {
    HRESULT hr = GetChildRepNodesForSelection(&Before);
    KDN_CHECK_HR_TRACE(hr, "GetChildRepNodesForSelection");
    TraceChildRepNodesForSelection(this, "before", Before);
  }
  // A copy first: the list given may be one this call empties.
  const CATListValCATBaseUnknown_var Given = ChildRepNodesForSelection;
  m_ChildRepKeysForSelection.RemoveAll();
  m_ChildRepNodesForSelection.RemoveAll();
  for (int i = 1; i <= Given.Size(); i++) {
    KDNIRepNode_var spIRepNode(Given[i]);
    CATUnicodeString usKey;
    KDNIRepNodeCont_var spIRepNodeCont;
    bool bByKey = false;
    if (!!spIRepNode && !!m_spIRepNodeCont) {
      HRESULT hr = spIRepNode->GetRepNodeKey(&usKey);
      KDNErrorUtil::ForgetError(hr);
      HRESULT hrCont = SUCCEEDED(hr) ? spIRepNode->GetRepNodeContainer(&spIRepNodeCont) : E_FAIL;
      KDNErrorUtil::ForgetError(hrCont);
      bByKey = SUCCEEDED(hrCont) && usKey.GetLengthInChar() > 0 && spIRepNodeCont == m_spIRepNodeCont;
    }
    m_ChildRepKeysForSelection.Append(bByKey ? usKey : CATUnicodeString());
    m_ChildRepNodesForSelection.Append(bByKey ? CATBaseUnknown_var() : Given[i]);
  }
  if (KDNDebugUtil::IsTraceOn()) TraceChildRepNodesForSelection(this, "after", Given);
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::GetChildRepNodesForSelection(CATListValCATBaseUnknown_var* pChildRepNodesForSelection) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetChildRepNodesForSelection");
  KDN_CHECK_ASSERT(pChildRepNodesForSelection != NULL);
  pChildRepNodesForSelection->RemoveAll();
  for (int i = 1; i <= m_ChildRepKeysForSelection.Size(); i++) {
    const CATUnicodeString& usKey = m_ChildRepKeysForSelection[i];
    if (usKey.GetLengthInChar() == 0) {
      pChildRepNodesForSelection->Append(m_ChildRepNodesForSelection[i]);
      continue;
    }
    // A node removed from the tree since is left out.
    KDNIRepNode_var spIRepNode;
    CATBoolean bFound = FALSE;
    HRESULT hr = !!m_spIRepNodeCont ? m_spIRepNodeCont->GetRepNodeByKey(usKey, &spIRepNode, &bFound) : E_FAIL;
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && bFound && !!spIRepNode) pChildRepNodesForSelection->Append(spIRepNode);
  }
  TraceChildRepNodesForSelection(this, "read", *pChildRepNodesForSelection);
  KDN_RETURN_OK;
}
