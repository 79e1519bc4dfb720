// Which PDM nodes a tree update shows below a tree node: below an object
// node the relation nodes of the relations followed, below a relation node
// the object at its far end. And the distinct PDM nodes behind a list of
// tree nodes.

#include <string>
#include <unordered_set>

#include "CATListValKDNNodeRelationInfo.h"
#include "KDNDebugUtil.h"
#include "KDNERepNodeContOnRepNodeCont.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNNodeRelationInfo.h"
#include "KDNTraceUtil.h"

HRESULT KDNERepNodeContOnRepNodeCont::GetPdmNodesToBeShownAsChildren(
    const KDNIRepNode_var& spIRepNode, const CATListValKDNNodeRelationInfo& NodeRelationInfos,
    CATListValCATBaseUnknown_var* pPdmNodesToBeShown, CATListValKDNNodeRelationInfo* pPdmRelationsToBeShown) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::GetPdmNodesToBeShownAsChildren");
  KDN_CHECK_VAR(spIRepNode);
  KDN_CHECK_ASSERT(pPdmNodesToBeShown);
  KDN_CHECK_ASSERT(pPdmRelationsToBeShown);
  pPdmNodesToBeShown->RemoveAll();
  pPdmRelationsToBeShown->RemoveAll();

  CATBoolean bRepresentsPdmRelNode = FALSE;
  HRESULT hr = spIRepNode->RepresentsPdmRelNode(&bRepresentsPdmRelNode, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->RepresentsPdmRelNode");

  CATListValKDNNodeRelationInfo ListOfRelsToBeUpdated;
  if (m_RepChildRelationsToUpdate == ALL_RELATIONS_STORED_IN_REP_NODE || bRepresentsPdmRelNode) {
    hr = spIRepNode->GetPdmRelationsToBeDisplayed(&ListOfRelsToBeUpdated);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmRelationsToBeDisplayed");
    if (bRepresentsPdmRelNode) KDN_CHECK_ASSERT(ListOfRelsToBeUpdated.Size() == 1);
  } else {
    ListOfRelsToBeUpdated = NodeRelationInfos;
  }

  KDNIPdmNode_var spIPdmNode;
  hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNode);
  KDNINodeRelations_var spINodeRelationsOnPdmNode(spIPdmNode);
  KDN_CHECK_VAR(spINodeRelationsOnPdmNode);
  KDNIPdmObjNode_var spIPdmObjNodeOnPdmNode(spIPdmNode);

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
      pPdmRelationsToBeShown->Append(RelationInfo);
    }
  }

  if (KDNDebugUtil::IsTraceOn()) {
    KDN_TRACE("spIRepNode:", KDNTraceUtil::GetNodeString(spIRepNode));
    for (int i = 1; i <= pPdmNodesToBeShown->Size(); i++)
      KDN_TRACE_LINE("\t", i, ".: ", KDNTraceUtil::GetNodeString((*pPdmNodesToBeShown)[i]), " - ",
                     (*pPdmRelationsToBeShown)[i].GetRelationName(), " ",
                     (*pPdmRelationsToBeShown)[i].GetRelationDirection());
  }
  KDN_CHECK_ASSERT(pPdmNodesToBeShown->Size() == pPdmRelationsToBeShown->Size());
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
  // PDM keys already taken, one set per kind.
  std::unordered_set<std::string> ObjectKeys, RelationKeys;
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    KDNIPdmNode_var spIPdmNode;
    HRESULT hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
    KDN_CHECK_VAR(spIPdmNode);
    const std::string Key = spIPdmNode->GetPdmKey().ConvertToChar();
    KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
    if (!!spIPdmObjNode) {
      if (ObjectKeys.insert(Key).second) pPdmObjNodes->Append(spIPdmNode);
    } else if (RelationKeys.insert(Key).second) {
      pPdmRelNodes->Append(spIPdmNode);
    }
  }
  KDN_RETURN_OK;
}
