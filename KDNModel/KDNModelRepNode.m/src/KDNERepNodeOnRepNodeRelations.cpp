// The PDM relations a tree node shows below itself (for a relation node the
// one relation it stands for) and the relation by which it hangs under its
// parent.

#include "KDNDebugUtil.h"
#include "KDNERepNodeOnRepNode.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"

// Keeps the list of relations that a tree node displays and, separately, the relation to its left
// node. AddPdmRelationToBeDisplayed first asks CheckPdmRelationToBeDisplayed, which says yes only
// to a relation that is not yet listed and that the PDM node really has. The setters skip this
// check and replace the list as a whole. GetSinglePdmRelationToBeDisplayed needs exactly one
// entry, the state that SetSinglePdmRelationToBeDisplayed creates.
HRESULT KDNERepNodeOnRepNode::CheckPdmRelationToBeDisplayed(const KDNNodeRelationInfo& NodeRelationInfo,
                                                            CATBoolean* pbToBeDisplayed) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::CheckPdmRelationToBeDisplayed");
  KDN_CHECK_ASSERT(pbToBeDisplayed != NULL);
  *pbToBeDisplayed = FALSE;
  // Positions count from 1 and 0 means not found. A relation already listed gets FALSE, which
  // keeps Add from listing it twice.
  if (m_PdmRelationsToBeDisplayed.Locate(NodeRelationInfo, 1) != 0) KDN_RETURN_OK;

  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "GetPdmNode");
  // A relation node shows the one relation it stands for.
  if (m_PdmRelationsToBeDisplayed.Size() > 0 && !!KDNIPdmRelNode_var(spIPdmNode)) KDN_RETURN_OK;

  KDNINodeRelations_var spINodeRelationsOnPdmNode(spIPdmNode);
  KDN_CHECK_VAR(spINodeRelationsOnPdmNode);
  const CATUnicodeString& usDirection = NodeRelationInfo.GetRelationDirection();
  const bool bLeftToRight = usDirection == usLEFT_TO_RIGHT;
  // An unknown direction is a failure, not a plain no, so Add passes it on instead of quietly
  // skipping the entry.
  if (!bLeftToRight && usDirection != usRIGHT_TO_LEFT) return E_FAIL;
  // Without any PDM relation on that side (a leaf, seen downwards) the node
  // has none of the class either: the count tells, no list is made.
  int iRelationCount = 0;
  // Read from left to right, this node is the left end, so its relations lie on its right side;
  // the other direction mirrors this.
  if (bLeftToRight) {
    hr = spINodeRelationsOnPdmNode->GetRightRelationsCount(&iRelationCount, TRUE);
    KDN_CHECK_HR(hr, "spINodeRelationsOnPdmNode->GetRightRelationsCount");
  } else {
    hr = spINodeRelationsOnPdmNode->GetLeftRelationsCount(&iRelationCount, TRUE);
    KDN_CHECK_HR(hr, "spINodeRelationsOnPdmNode->GetLeftRelationsCount");
  }
  if (iRelationCount == 0) KDN_RETURN_OK;

  CATListValCATBaseUnknown_var RelationNodes;
  if (bLeftToRight) {
    hr = spINodeRelationsOnPdmNode->GetFirstNodeOfEachRightPdmRelation(&RelationNodes);
    KDN_CHECK_HR(hr, "spINodeRelationsOnPdmNode->GetFirstNodeOfEachRightPdmRelation");
  } else {
    hr = spINodeRelationsOnPdmNode->GetFirstNodeOfEachLeftPdmRelation(&RelationNodes);
    KDN_CHECK_HR(hr, "spINodeRelationsOnPdmNode->GetFirstNodeOfEachLeftPdmRelation");
  }
  const CATUnicodeString& usName = NodeRelationInfo.GetRelationName();
  for (int i = 1; i <= RelationNodes.Size(); i++) {
    KDNIPdmRelNode_var spIPdmRelNode(RelationNodes[i]);
    KDN_CHECK_VAR(spIPdmRelNode);
    CATBoolean bIsA = FALSE;
    // IsA also accepts a parent class, so a node whose relation is of a derived class passes for
    // the name of the base.
    hr = spIPdmRelNode->IsA(usName, &bIsA);
    KDN_CHECK_HR(hr, "spIPdmRelNode->IsA");
    if (bIsA) {
      *pbToBeDisplayed = TRUE;
      KDN_RETURN_OK;
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::AddPdmRelationToBeDisplayed(const KDNNodeRelationInfo& NodeRelationInfo) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::AddPdmRelationToBeDisplayed");
  CATBoolean bToBeDisplayed = FALSE;
  HRESULT hr = CheckPdmRelationToBeDisplayed(NodeRelationInfo, &bToBeDisplayed);
  KDN_CHECK_HR(hr, "CheckPdmRelationToBeDisplayed");
  // A refused relation still ends in success; S_OK does not tell the caller that the list grew.
  if (!bToBeDisplayed) {
    KDN_TRACE_LINE("KDNERepNodeOnRepNode::AddPdmRelationToBeDisplayed -> node relation info cannot be added");
    KDN_RETURN_OK;
  }
  m_PdmRelationsToBeDisplayed.Append(NodeRelationInfo);
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::RemovePdmRelationToBeDisplayed(const KDNNodeRelationInfo& NodeRelationInfo) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::RemovePdmRelationToBeDisplayed");
  const int iIndex = m_PdmRelationsToBeDisplayed.Locate(NodeRelationInfo, 1);
  // Removing a relation that is not listed is no error, so the call can be repeated.
  if (iIndex == 0) {
    KDN_TRACE_LINE("KDNERepNodeOnRepNode::RemovePdmRelationToBeDisplayed -> Index == 0 !");
    KDN_RETURN_OK;
  }
  m_PdmRelationsToBeDisplayed.RemovePosition(iIndex);
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::SetPdmRelationsToBeDisplayed(const CATListValKDNNodeRelationInfo& NodeRelationInfos) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::SetPdmRelationsToBeDisplayed");
  // Duplicates and relations the PDM node lacks are taken over as they are; the caller answers for
  // the content.
  m_PdmRelationsToBeDisplayed = NodeRelationInfos;
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::GetPdmRelationsToBeDisplayed(CATListValKDNNodeRelationInfo* pNodeRelationInfos) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetPdmRelationsToBeDisplayed");
  KDN_CHECK_ASSERT(pNodeRelationInfos != NULL);
  *pNodeRelationInfos = m_PdmRelationsToBeDisplayed;
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::SetSinglePdmRelationToBeDisplayed(const KDNNodeRelationInfo& NodeRelationInfo) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::SetSinglePdmRelationToBeDisplayed");
  // Emptying the list first guarantees a size of 1 afterwards, whatever was listed before.
  m_PdmRelationsToBeDisplayed.RemoveAll();
  m_PdmRelationsToBeDisplayed.Append(NodeRelationInfo);
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::GetSinglePdmRelationToBeDisplayed(KDNNodeRelationInfo* pNodeRelationInfo) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetSinglePdmRelationToBeDisplayed");
  KDN_CHECK_ASSERT(pNodeRelationInfo != NULL);
  // Both an empty list and one with several entries break the precondition, since neither has a
  // single answer.
  KDN_CHECK_ASSERT(m_PdmRelationsToBeDisplayed.Size() == 1);
  // A record copies the process's shared texts by pointer: the same record
  // as one made from its two texts, without looking them up again.
  *pNodeRelationInfo = m_PdmRelationsToBeDisplayed[1];
  KDN_RETURN_OK;
}

// Independent of the displayed list: setting it neither adds an entry there nor checks the
// relation against the PDM node.
HRESULT KDNERepNodeOnRepNode::SetPdmRelationToLeftNode(const KDNNodeRelationInfo& NodeRelationInfo) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::SetPdmRelationToLeftNode");
  m_PdmRelationToLeftNode = NodeRelationInfo;
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeOnRepNode::GetPdmRelationToLeftNode(KDNNodeRelationInfo* pNodeRelationInfo) {
  KDN_DEBUG_SCOPE("KDNERepNodeOnRepNode::GetPdmRelationToLeftNode");
  // Nothing records whether the relation was ever set; the caller gets whatever the member holds.
  KDN_CHECK_ASSERT(pNodeRelationInfo != NULL);
  *pNodeRelationInfo = m_PdmRelationToLeftNode;
  KDN_RETURN_OK;
}
