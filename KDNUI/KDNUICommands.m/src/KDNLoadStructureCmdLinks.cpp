// Two small steps of a structure load: the part-to-file children of the
// structure's parts collapsed in the PDM windows, and the registry links of
// the root part number removed before the root is loaded again.

#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIRepNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNLoadStructureCmd.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSpecialLinkInfo.h"

// Both steps act on state kept outside this code: the first on tree nodes of the PDM windows, the
// second on the registry behind g_KDNLoadManager. The first runs from part nodes to their tree
// nodes to the file children, and passes over a tree node it cannot handle. The second runs
// through its reasons to keep the links and hands the removal to the registry, which records it in
// m_RemovedRootLinks; LoadStructure empties that record before a full load and uses it to put the
// links back if the load ends early.
HRESULT KDNLoadStructureCmd::RefreshPartToFileRepNodes(KDNIKdnFrmWindow_var& spIKdnFrmWindow,
                                                       KDNIRepNode_var& spIRepNodeOnSelectedStartNode,
                                                       CATListValCATBaseUnknown_var* pPartNodeObjList,
                                                       CATListValCATBaseUnknown_var* pPartNodeRelList) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::RefreshPartToFileRepNodes");
  KDN_CHECK_VAR(spIRepNodeOnSelectedStartNode);
  KDN_CHECK_ASSERT(pPartNodeObjList != NULL);
  KDN_CHECK_ASSERT(pPartNodeRelList != NULL);
  KDNIRepNodeCont_var spIRepNodeCont;
  HRESULT hr = S_OK;
  if (!!spIKdnFrmWindow) {
    hr = spIKdnFrmWindow->GetRepNodeContainer(&spIRepNodeCont);
    KDN_CHECK_HR(hr, "spIKdnFrmWindow->GetRepNodeContainer");
  }
  hr = KDNRepTreeUtil::GetAllExpandedSubStrucPdmNodes(spIRepNodeOnSelectedStartNode, pPartNodeObjList,
                                                      pPartNodeRelList, nullptr, nullptr);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::GetAllExpandedSubStrucPdmNodes");
  CATUnicodeString usPartToFileRelType;
  hr = KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usPartToFileRelType);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmRelationType");

  // One part can have several tree nodes, so this list can be longer than the part list: two parts
  // with three nodes and one node give four entries. It is complete before the first collapse.
  CATListValCATBaseUnknown_var TreeNodes;
  for (int i = 1; i <= pPartNodeObjList->Size(); i++) {
    const KDNIPdmNode_var spIPdmNode = (*pPartNodeObjList)[i];
    KDN_CHECK_VAR(spIPdmNode);
    CATListValCATBaseUnknown_var RepNodes;
    hr = spIPdmNode->GetRepNodes(&RepNodes, KDNIRepNodeCont_var());
    KDN_CHECK_HR(hr, "spIPdmNode->GetRepNodes");
    TreeNodes.Append(RepNodes);
  }
  for (int i = 1; i <= TreeNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNode = TreeNodes[i];
    KDN_CHECK_VAR(spIRepNode);
    if (!spIRepNodeCont) {
      // Without a window the first container a tree node belongs to serves
      // every following node.
      const HRESULT hrCont = spIRepNode->GetRepNodeContainer(&spIRepNodeCont);
      KDN_CHECK_HR_TRACE(hrCont, "spIRepNode->GetRepNodeContainer");
      KDNErrorUtil::ForgetError(hrCont);
      // Left empty, the handle makes the next tree node try for a container again.
      if (FAILED(hrCont)) spIRepNodeCont = NULL_var;
    }
    // Skipped nodes are not revisited: if only the third node yields a container, the children of
    // the first two stay as they are.
    if (!spIRepNodeCont) continue;
    CATListValCATBaseUnknown_var FileChildren;
    const HRESULT hrChildren = spIRepNode->GetFilteredDirectChildren(usPartToFileRelType, &FileChildren);
    if (FAILED(hrChildren)) {
      KDN_CHECK_HR_TRACE(hrChildren, "spIRepNode->GetFilteredDirectChildren");
      KDNErrorUtil::ForgetError(hrChildren);
      continue;
    }
    for (int j = 1; j <= FileChildren.Size(); j++) {
      KDNIRepNode_var spIRepNodeOnChild = FileChildren[j];
      KDN_CHECK_VAR(spIRepNodeOnChild);
      // A child that fails to collapse is traced, and its siblings still get their turn.
      const HRESULT hrDeExpand = spIRepNodeCont->DeExpand(&spIRepNodeOnChild);
      KDN_CHECK_HR_TRACE(hrDeExpand, "spIRepNodeCont->DeExpand");
      KDNErrorUtil::ForgetError(hrDeExpand);
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadStructureCmd::RemoveLinksForRootPartNumberIfNecessary(CATUnicodeString& usRootPartNumber,
                                                                     unsigned char bRemoveLinksForRootPartNumber,
                                                                     unsigned char bUseRemoveLinksArgument) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::RemoveLinksForRootPartNumberIfNecessary");
  // This test and the next come before the flags are read, so even an explicit request to remove
  // cannot override these modes.
  if (m_bAddTempMode) {
    KDN_TRACE("temporary load: the links stay");
    KDN_RETURN_OK;
  }
  if (m_bInsertMode || m_bReplaceMode) {
    KDN_TRACE("insert or replace: the links stay");
    KDN_RETURN_OK;
  }
  // The argument replaces the member rather than adding to it: with bUseRemoveLinksArgument TRUE
  // and bRemoveLinksForRootPartNumber FALSE, the links stay even if the member is TRUE.
  const unsigned char bRemove = bUseRemoveLinksArgument ? bRemoveLinksForRootPartNumber : m_bRemoveLinksForRootPartNumber;
  if (!bRemove) KDN_RETURN_OK;
  if (KDNPdmSessionUtil::Use2DCatProduct()) {
    KDNIPdmNode_var spIPdmNodeOnFile;
    const HRESULT hr = g_KDNLoadManager.GetPdmFileForPartNumber(KDNIPdmUpdCtx_var(), usRootPartNumber,
                                                                &spIPdmNodeOnFile, LINK_INFO_FATHER_IS_2D_CATPRODUCT);
    // A failed lookup counts as no 2D file, so the removal goes ahead.
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && !!spIPdmNodeOnFile) {
      KDN_TRACE("'", usRootPartNumber, "' has a 2D CATProduct file: the links stay");
      KDN_RETURN_OK;
    }
  }
  // What goes is kept until the load gets as far as the synchronisation.
  KDN_CHECK_HR(g_KDNLoadManager.RemoveLinksForRootPartNumber(usRootPartNumber, &m_RemovedRootLinks),
               "g_KDNLoadManager.RemoveLinksForRootPartNumber");
  KDN_RETURN_OK;
}
