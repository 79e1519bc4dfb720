// Root tree nodes made on request: the window's root for the session's
// default root node, and new roots for the PDM objects behind a list of
// tree nodes (query results, pasted nodes, copies of another window's trees).

#include "KDNDebugUtil.h"
#include "KDNERepNodeContOnRepNodeCont.h"
#include "KDNErrorUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"
#include "KDNNodeRelationInfo.h"

HRESULT KDNERepNodeContOnRepNodeCont::CreateDefaultRootNode() {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::CreateDefaultRootNode");
  KDN_CHECK_VAR(m_spIPdmNodeCont);
  CATListValCATBaseUnknown_var PdmRoots;
  HRESULT hr = m_spIPdmNodeCont->GetPdmRootNodes(&PdmRoots);
  KDN_CHECK_HR(hr, "m_spIPdmNodeCont->GetPdmRootNodes");
  for (int i = 1; i <= PdmRoots.Size(); i++) {
    KDNINodeAttributes_var spINodeAttributesOnPdmRootNode(PdmRoots[i]);
    KDN_CHECK_VAR(spINodeAttributesOnPdmRootNode);
    CATUnicodeString usKey;
    hr = spINodeAttributesOnPdmRootNode->GetKey(&usKey);
    KDN_CHECK_HR(hr, "spINodeAttributesOnPdmRootNode->GetKey");
    if (usKey != "DEFAULT_ROOT_NODE") continue;
    KDNIPdmNode_var spIPdmNodeOnPdmRoot(PdmRoots[i]);
    KDN_CHECK_VAR(spIPdmNodeOnPdmRoot);
    hr = UpdateRepTrees(spIPdmNodeOnPdmRoot, NULL, TRUE, NULL, NULL, TRUE);
    KDN_CHECK_HR(hr, "UpdateRepTrees");
  }
  hr = UpdateKdnWindow(FALSE, FALSE);
  KDN_CHECK_HR(hr, "UpdateKdnWindow");
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::AddAsRepRootNodes(const CATListValCATBaseUnknown_var& RepNodes,
                                                        const CATBoolean& bClear, const CATBoolean& bDistinctObjects,
                                                        CATListValCATBaseUnknown_var* pNewRootRepNodes,
                                                        CATListValCATBaseUnknown_var* pRepNodesOfNewRoots,
                                                        int iNodeColor) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::AddAsRepRootNodes");
  if (pNewRootRepNodes) pNewRootRepNodes->RemoveAll();
  if (pRepNodesOfNewRoots) pRepNodesOfNewRoots->RemoveAll();

  // The PDM objects are gathered before any clearing: the caller's nodes may
  // belong to this container and lose their PDM links when it is cleared.
  CATListValCATBaseUnknown_var PdmObjNodes, SourceRepNodes;
  HRESULT hr = S_OK;
  if (bDistinctObjects) {
    CATListValCATBaseUnknown_var PdmRelNodes;
    hr = GetPdmNodesFromRepNodeList(RepNodes, &PdmObjNodes, &PdmRelNodes);
    KDN_CHECK_HR(hr, "GetPdmNodesFromRepNodeList");
  } else {
    for (int i = 1; i <= RepNodes.Size(); i++) {
      KDNIRepNode_var spIRepNode(RepNodes[i]);
      KDN_CHECK_VAR(spIRepNode);
      CATBoolean bRepresentsPdmObjNode = FALSE;
      hr = spIRepNode->RepresentsPdmObjNode(&bRepresentsPdmObjNode);
      KDN_CHECK_HR(hr, "spIRepNode->RepresentsPdmObjNode");
      if (!bRepresentsPdmObjNode) continue;
      KDNIPdmNode_var spIPdmNode;
      hr = spIRepNode->GetPdmNode(&spIPdmNode, TRUE, NULL);
      KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
      PdmObjNodes.Append(spIPdmNode);
      SourceRepNodes.Append(spIRepNode);
    }
  }
  if (bClear) {
    hr = Clear(FALSE);
    KDN_CHECK_HR(hr, "Clear");
  }
  const KDNNodeRelationInfo NoRelation;
  for (int i = 1; i <= PdmObjNodes.Size(); i++) {
    KDNIPdmNode_var spIPdmNode(PdmObjNodes[i]);
    KDN_CHECK_VAR(spIPdmNode);
    KDNIRepNode_var spIRepNodeOnNewRoot;
    hr = CreateRepNode(NULL_var, spIPdmNode, &spIRepNodeOnNewRoot, NoRelation, NULL, NULL);
    KDN_CHECK_HR(hr, "CreateRepNode");
    if (iNodeColor != 0) spIRepNodeOnNewRoot->SetNodeColor(iNodeColor);
    if (bDistinctObjects) continue;
    if (pNewRootRepNodes) pNewRootRepNodes->Append(spIRepNodeOnNewRoot);
    if (pRepNodesOfNewRoots) pRepNodesOfNewRoots->Append(SourceRepNodes[i]);
  }
  KDN_RETURN_OK;
}
