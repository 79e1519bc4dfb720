// Copying what a rep tree shows (displayed relations and expansion) onto
// rep nodes of the same PDM nodes, in the same or another container. The
// target container's tree update builds the target level from the PDM
// nodes stamped below the source; branches the source does not show are
// collapsed. The walk over the source tree uses an explicit stack of
// levels, each resumed where it left off, so that every step runs in the
// order a depth-first recursion would take.

#include <memory>
#include <vector>

#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableOwner.h"
#include "KDNHashTableUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNRepChildRelationsToUpdate.h"
#include "KDNRepTreeUtil.h"

namespace {

// Puts the container's two update modes back when the level's update ends,
// on every path: the nodes to consider as they were before, the child
// relations to update at their default.
class RepTreeCopyModes {
 public:
  explicit RepTreeCopyModes(const KDNIRepNodeCont_var& spIRepNodeCont) : m_spIRepNodeCont(spIRepNodeCont) {
    KDNNodesToRetrieve eOld = ONLY_CURRENT_NODES;
    const HRESULT hr = m_spIRepNodeCont->GetPdmNodesToConsider(&eOld);
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    else m_eOldNodesToConsider = eOld;
  }
  ~RepTreeCopyModes() {
    HRESULT hr = m_spIRepNodeCont->SetPdmNodesToConsider(m_eOldNodesToConsider);
    KDNErrorUtil::ForgetError(hr);
    if (m_bRelationsChanged) {
      const KDNRepChildRelationsToUpdate eNew = ONLY_NEW_RELATIONS;
      hr = m_spIRepNodeCont->SetRepChildRelationsToUpdate(eNew);
      KDNErrorUtil::ForgetError(hr);
    }
  }
  RepTreeCopyModes(const RepTreeCopyModes&) = delete;
  RepTreeCopyModes& operator=(const RepTreeCopyModes&) = delete;
  void RelationsChanged() { m_bRelationsChanged = true; }

 private:
  KDNIRepNodeCont_var m_spIRepNodeCont;
  KDNNodesToRetrieve m_eOldNodesToConsider = ONLY_CURRENT_NODES;
  bool m_bRelationsChanged = false;
};

// One level of the walk: the source and target of the level, and, once the
// level's update has run, the target's children still to be matched, with
// the source's children by PDM key (the first one of each key kept).
struct RepTreeCopyStep {
  RepTreeCopyStep(const KDNIRepNode_var& spSourceNode, const KDNIRepNode_var& spTargetNode, unsigned char bRefresh)
      : spSource(spSourceNode), spTarget(spTargetNode), bRefreshWindow(bRefresh) {}
  KDNIRepNode_var spSource;
  KDNIRepNode_var spTarget;
  unsigned char bRefreshWindow;
  bool bUpdated = false;
  KDNIRepNodeCont_var spIRepNodeCont;
  CATListValCATBaseUnknown_var TargetChildren;
  int iNextTargetChild = 1;
  std::shared_ptr<CATHashTabKDNHashTableCatBaseUnknownValue> pSourceByKeyHt;
  std::shared_ptr<KDNHashTableOwner> pSourceByKeyOwner;
};

}  // namespace

HRESULT KDNRepTreeUtil::CopyRepTreeInformation(const KDNIRepNode_var& spIRepNodeOnSourceNode,
                                               KDNIRepNode_var* pspIRepNodeOnTargetNode,
                                               const CATListValKDNNodeRelationInfo& NodeRelationInfos,
                                               unsigned char bRefreshWindow) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::CopyRepTreeInformation");
  KDN_CHECK_VAR(spIRepNodeOnSourceNode);
  KDN_CHECK_ASSERT(pspIRepNodeOnTargetNode != NULL);
  KDN_CHECK_VAR(*pspIRepNodeOnTargetNode);

  std::vector<RepTreeCopyStep> Stack;
  Stack.emplace_back(spIRepNodeOnSourceNode, *pspIRepNodeOnTargetNode, bRefreshWindow);
  while (!Stack.empty()) {
    HRESULT hr = S_OK;
    if (!Stack.back().bUpdated) {
      RepTreeCopyStep& Step = Stack.back();
      KDNIRepNode_var spSource = Step.spSource;
      KDNIRepNode_var spTarget = Step.spTarget;

      hr = SetCurrentActionIndexToPdmNode(&spSource, KDN_REP_CHILDREN_ALL);
      KDN_CHECK_HR(hr, "SetCurrentActionIndexToPdmNode");
      CATUnicodeString usSourceNodePdmKey, usTargetNodePdmKey;
      hr = spSource->GetPdmNodeKey(&usSourceNodePdmKey, FALSE);
      KDN_CHECK_HR(hr, "spSource->GetPdmNodeKey");
      hr = spTarget->GetPdmNodeKey(&usTargetNodePdmKey, FALSE);
      KDN_CHECK_HR(hr, "spTarget->GetPdmNodeKey");
      KDN_CHECK_ASSERT(usSourceNodePdmKey == usTargetNodePdmKey);

      CATListValKDNNodeRelationInfo Shown;
      hr = spSource->GetPdmRelationsToBeDisplayed(&Shown);
      KDN_CHECK_HR(hr, "spSource->GetPdmRelationsToBeDisplayed");
      hr = spTarget->SetPdmRelationsToBeDisplayed(Shown);
      KDN_CHECK_HR(hr, "spTarget->SetPdmRelationsToBeDisplayed");

      KDNIRepNodeCont_var spIRepNodeCont;
      hr = spTarget->GetRepNodeContainer(&spIRepNodeCont);
      KDN_CHECK_HR(hr, "spTarget->GetRepNodeContainer");
      KDN_CHECK_VAR(spIRepNodeCont);
      {
        RepTreeCopyModes Modes(spIRepNodeCont);
        const KDNNodesToRetrieve eMostRecent = MOST_RECENTLY_UPDATED_NODES;
        hr = spIRepNodeCont->SetPdmNodesToConsider(eMostRecent);
        KDN_CHECK_HR(hr, "spIRepNodeCont->SetPdmNodesToConsider");
        const bool bOwnRelations = NodeRelationInfos.Size() == 0;
        if (bOwnRelations) {
          Modes.RelationsChanged();
          const KDNRepChildRelationsToUpdate eAll = ALL_RELATIONS_STORED_IN_REP_NODE;
          hr = spIRepNodeCont->SetRepChildRelationsToUpdate(eAll);
          KDN_CHECK_HR(hr, "spIRepNodeCont->SetRepChildRelationsToUpdate");
        }
        hr = spIRepNodeCont->UpdateRepTree(spTarget, bOwnRelations ? NULL : &NodeRelationInfos, TRUE, NULL, NULL,
                                           TRUE, Step.bRefreshWindow, FALSE, 0, NULL);
        KDN_CHECK_HR(hr, "spIRepNodeCont->UpdateRepTree");
      }

      // The object nodes one PDM level down (below each relation node its
      // one object node): those are matched and copied further.
      CATListValCATBaseUnknown_var SourceRelChildren, SourceChildren, TargetRelChildren, TargetChildren;
      hr = spSource->GetDirectChildren(&SourceRelChildren, &SourceChildren, FALSE);
      KDN_CHECK_HR(hr, "spSource->GetDirectChildren");
      hr = spTarget->GetDirectChildren(&TargetRelChildren, &TargetChildren, FALSE);
      KDN_CHECK_HR(hr, "spTarget->GetDirectChildren");

      auto pSourceByKeyHt = std::make_shared<CATHashTabKDNHashTableCatBaseUnknownValue>(
          KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare,
          KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
      auto pSourceByKeyOwner = std::make_shared<KDNHashTableOwner>(pSourceByKeyHt.get());
      for (int i = 1; i <= SourceChildren.Size(); i++) {
        KDNIRepNode_var spIRepNodeOnSourceChild(SourceChildren[i]);
        KDN_CHECK_VAR(spIRepNodeOnSourceChild);
        CATUnicodeString usKey;
        hr = spIRepNodeOnSourceChild->GetPdmNodeKey(&usKey, FALSE);
        KDN_CHECK_HR(hr, "spIRepNodeOnSourceChild->GetPdmNodeKey");
        KDNHashTableCatBaseUnknownValue* pValue = new KDNHashTableCatBaseUnknownValue(usKey, spIRepNodeOnSourceChild);
        hr = KDNHashTableUtil::SetAdd(pValue, pSourceByKeyHt.get());
        if (FAILED(hr)) {
          delete pValue;
          KDNErrorUtil::ForgetError(hr);
        }
      }
      Step.bUpdated = true;
      Step.spIRepNodeCont = spIRepNodeCont;
      Step.TargetChildren = TargetChildren;
      Step.pSourceByKeyHt = pSourceByKeyHt;
      Step.pSourceByKeyOwner = pSourceByKeyOwner;
    }

    // The target's object children in order: a child whose PDM node the
    // source shows one level down is copied whole before the next child is
    // looked at; the others lose their branch (with the relation node above
    // them).
    RepTreeCopyStep& Step = Stack.back();
    bool bDescend = false;
    while (!bDescend && Step.iNextTargetChild <= Step.TargetChildren.Size()) {
      KDNIRepNode_var spIRepNodeOnTargetChild(Step.TargetChildren[Step.iNextTargetChild++]);
      KDN_CHECK_VAR(spIRepNodeOnTargetChild);
      CATUnicodeString usKey;
      hr = spIRepNodeOnTargetChild->GetPdmNodeKey(&usKey, FALSE);
      KDN_CHECK_HR(hr, "spIRepNodeOnTargetChild->GetPdmNodeKey");
      KDNHashTableValue* pFound = nullptr;
      hr = KDNHashTableUtil::Find(usKey, Step.pSourceByKeyHt.get(), &pFound, FALSE);
      if (SUCCEEDED(hr) && pFound) {
        const KDNIRepNode_var spIRepNodeOnSourceChild(
            static_cast<KDNHashTableCatBaseUnknownValue*>(pFound)->GetValue());
        Stack.emplace_back(spIRepNodeOnSourceChild, spIRepNodeOnTargetChild, FALSE);
        bDescend = true;
        continue;
      }
      KDNErrorUtil::ForgetError(hr);
      hr = Step.spIRepNodeCont->DeExpand(&spIRepNodeOnTargetChild);
      KDN_CHECK_HR(hr, "spIRepNodeCont->DeExpand");
    }
    if (!bDescend) Stack.pop_back();
  }
  KDN_RETURN_OK;
}

HRESULT KDNRepTreeUtil::CopyRepTreeInfoToRepNodeCont(const CATListValCATBaseUnknown_var& SourceRepNodes,
                                                     KDNIRepNodeCont_var* pspIRepNodeCont,
                                                     const CATListValKDNNodeRelationInfo& NodeRelationInfos) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::CopyRepTreeInfoToRepNodeCont");
  KDN_CHECK_ASSERT(SourceRepNodes.Size() > 0);
  KDN_CHECK_ASSERT(pspIRepNodeCont != NULL);
  const KDNIRepNodeCont_var spIRepNodeCont = *pspIRepNodeCont;
  KDN_CHECK_VAR(spIRepNodeCont);
  CATListValCATBaseUnknown_var NewRootRepNodes, CorrespondingInputObjRepNodes;
  HRESULT hr = spIRepNodeCont->AddAsRepRootNodes(SourceRepNodes, FALSE, FALSE, &NewRootRepNodes,
                                                 &CorrespondingInputObjRepNodes, 0);
  KDN_CHECK_HR(hr, "spIRepNodeCont->AddAsRepRootNodes");
  const int SizeNewNodes = NewRootRepNodes.Size();
  KDN_CHECK_ASSERT(SizeNewNodes == CorrespondingInputObjRepNodes.Size());
  for (int i = 1; i <= SizeNewNodes; i++) {
    const KDNIRepNode_var spIRepNodeOnSource(CorrespondingInputObjRepNodes[i]);
    KDNIRepNode_var spIRepNodeOnTarget(NewRootRepNodes[i]);
    hr = CopyRepTreeInformation(spIRepNodeOnSource, &spIRepNodeOnTarget, NodeRelationInfos, TRUE);
    KDN_CHECK_HR(hr, "CopyRepTreeInformation");
  }
  KDN_RETURN_OK;
}

HRESULT KDNRepTreeUtil::CopyRepTreeInfoToRepNodeCont(const KDNIRepNode_var& spIRepNodeOnSourceNode,
                                                     KDNIRepNodeCont_var* pspIRepNodeCont,
                                                     const CATListValKDNNodeRelationInfo& NodeRelationInfos) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::CopyRepTreeInfoToRepNodeCont");
  CATListValCATBaseUnknown_var SourceRepNodes;
  SourceRepNodes.Append(spIRepNodeOnSourceNode);
  const HRESULT hr = CopyRepTreeInfoToRepNodeCont(SourceRepNodes, pspIRepNodeCont, NodeRelationInfos);
  KDN_CHECK_HR(hr, "CopyRepTreeInfoToRepNodeCont");
  KDN_RETURN_OK;
}

HRESULT KDNRepTreeUtil::CopyRepTreeInformationToAppropriateNodes(const KDNIRepNode_var& spIRepNodeOnSourceNode,
                                                                 CATListValCATBaseUnknown_var* pTargetRepNodes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::CopyRepTreeInformationToAppropriateNodes");
  KDN_CHECK_VAR(spIRepNodeOnSourceNode);
  KDN_CHECK_ASSERT(pTargetRepNodes != NULL);
  KDNIPdmNode_var spIPdmNodeOnSource;
  HRESULT hr = spIRepNodeOnSourceNode->GetPdmNode(&spIPdmNodeOnSource, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnSourceNode->GetPdmNode");
  const CATListValKDNNodeRelationInfo NoRelations;
  for (int i = 1; i <= pTargetRepNodes->Size(); i++) {
    KDNIRepNode_var spIRepNodeOnTargetNode((*pTargetRepNodes)[i]);
    KDN_CHECK_VAR(spIRepNodeOnTargetNode);
    KDNIPdmNode_var spIPdmNodeOnTargetNode;
    // A target without a PDM node is the missing handle, not a failed call.
    hr = spIRepNodeOnTargetNode->GetPdmNode(&spIPdmNodeOnTargetNode, TRUE, NULL);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      spIPdmNodeOnTargetNode = NULL_var;
    }
    KDN_CHECK_VAR(spIPdmNodeOnTargetNode);
    CATBoolean bKeysAreEqual = FALSE;
    hr = KDNPdmGraphUtil::KeysAreEqual(spIPdmNodeOnSource, spIPdmNodeOnTargetNode, &bKeysAreEqual);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::KeysAreEqual");
    if (!bKeysAreEqual) continue;
    hr = CopyRepTreeInformation(spIRepNodeOnSourceNode, &spIRepNodeOnTargetNode, NoRelations, TRUE);
    KDN_CHECK_HR(hr, "CopyRepTreeInformation");
  }
  KDN_RETURN_OK;
}
