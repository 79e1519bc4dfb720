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

  const KDNNodeRelationInfo NoRelation;
  // A new root without parent for the PDM object; per given node the two
  // lists name it and the node it was made for.
  auto AddRoot = [&](const KDNIPdmNode_var& spIPdmNode, const CATBaseUnknown_var& spSourceRepNode) -> HRESULT {
    KDNIRepNode_var spIRepNodeOnNewRoot;
    const HRESULT hrCreate = CreateRepNode(NULL_var, spIPdmNode, &spIRepNodeOnNewRoot, NoRelation, NULL, NULL);
    KDN_CHECK_HR(hrCreate, "CreateRepNode");
    if (iNodeColor != 0) spIRepNodeOnNewRoot->SetNodeColor(iNodeColor);
    if (bDistinctObjects) return S_OK;
    if (pNewRootRepNodes) pNewRootRepNodes->Append(spIRepNodeOnNewRoot);
    if (pRepNodesOfNewRoots) pRepNodesOfNewRoots->Append(spSourceRepNode);
    return S_OK;
  };

  // When the container is cleared first, the PDM objects are gathered
  // before: the caller's nodes may belong to this container and lose their
  // PDM links when it is cleared. Otherwise each root is made as its node is
  // read, and the roots made before a failure stay.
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
      if (bClear) {
        PdmObjNodes.Append(spIPdmNode);
        SourceRepNodes.Append(spIRepNode);
        continue;
      }
      hr = AddRoot(spIPdmNode, spIRepNode);
      if (FAILED(hr)) return hr;
    }
  }
  if (bClear) {
    hr = Clear(FALSE);
    KDN_CHECK_HR(hr, "Clear");
  }
  for (int i = 1; i <= PdmObjNodes.Size(); i++) {
    KDNIPdmNode_var spIPdmNode(PdmObjNodes[i]);
    KDN_CHECK_VAR(spIPdmNode);
    hr = AddRoot(spIPdmNode, bDistinctObjects ? CATBaseUnknown_var() : SourceRepNodes[i]);
    if (FAILED(hr)) return hr;
  }
  KDN_RETURN_OK;
}
