// The filtered-model update: after the PDM server answered which CAD
// documents belong to the parts of a structure (merged into the session's
// graph beforehand), the documents are hung below the parts' tree nodes,
// part class by part class along the schema's filtered-models PDM tree; in a
// BOM session with non-BOM 3D CAD documents or archives, the CATProduct files
// among them are then grown along the default file-to-file relation.
//
// The nested updates do not advance the action index (the merged answer
// stays "current" for all of them); it advances once at the end, on every
// path, and every container switch changed here is set back.

#include "CATListPtrKDNPdmTreeRel.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATListValKDNPartToFilePdmTreeInfo.h"
#include "KDNDebugUtil.h"
#include "KDNERepNodeContOnRepNodeCont.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNMessageUtil.h"
#include "KDNNodeRelationInfo.h"
#include "KDNPartToFileInfo.h"
#include "KDNPartToFilePdmTreeInfo.h"
#include "KDNPartToFileUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPdmTree.h"
#include "KDNPdmTreeRel.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaUtil.h"

namespace {

// Keeps a container's action-index switch off for the life of the object and
// puts back the value it had.
class RepNodeContFilteredNoIncrement {
 public:
  explicit RepNodeContFilteredNoIncrement(CATBoolean& bSwitch) : m_bSwitch(bSwitch), m_bOld(bSwitch) {
    m_bSwitch = FALSE;
  }
  ~RepNodeContFilteredNoIncrement() { m_bSwitch = m_bOld; }

 private:
  CATBoolean& m_bSwitch;
  CATBoolean m_bOld;
};

// The schema's maximum expansion level for the information (-1 when it
// cannot be read: the information is still given).
int RepNodeContFilteredMaxLevel() {
  KDNSchema* pSchema = NULL;
  int iMaxLevel = -1;
  HRESULT hr = KDNSchemaUtil::GetCurrentSchemaPtr(&pSchema);
  if (SUCCEEDED(hr) && pSchema) hr = pSchema->GetMaxExpansionLevel(&iMaxLevel);
  KDNErrorUtil::ForgetError(hr);
  return iMaxLevel;
}

}  // namespace

HRESULT KDNERepNodeContOnRepNodeCont::UpdateFilteredProductFile(const KDNIRepNode_var& spIRepNodeOnFile,
                                                                CATBoolean* pbMaxLevelReached) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::UpdateFilteredProductFile");
  KDN_CHECK_VAR(spIRepNodeOnFile);
  KDNIRepNodeCont_var spIRepNodeCont;
  HRESULT hr = spIRepNodeOnFile->GetRepNodeContainer(&spIRepNodeCont);
  KDN_CHECK_HR(hr, "spIRepNodeOnFile->GetRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  KDNIRepNodeCont* pIRepNodeCont = spIRepNodeCont;
  KDNERepNodeContOnRepNodeCont* pCont = dynamic_cast<KDNERepNodeContOnRepNodeCont*>(pIRepNodeCont);
  KDN_CHECK_ASSERT(pCont != NULL);

  // This step runs in BOM sessions only, where the class look-up would
  // otherwise refuse file-to-file classes when there are no non-BOM 3D CAD
  // documents (archives only): the product file's own structure is meant.
  CATUnicodeString usFileToFileClass;
  hr = KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName(&usFileToFileClass, TRUE);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName");
  CATListValKDNNodeRelationInfo FileToFile;
  FileToFile.Append(KDNNodeRelationInfo(usFileToFileClass, usLEFT_TO_RIGHT));

  KDNIPdmNode_var spIPdmNodeOnFileNode;
  hr = spIRepNodeOnFile->GetPdmNode(&spIPdmNodeOnFileNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnFile->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNodeOnFileNode);
  const KDNIPdmObjNode_var spIPdmObjOnFileObjNode(spIPdmNodeOnFileNode);
  KDN_CHECK_VAR(spIPdmObjOnFileObjNode);

  // Only the nodes of this action count; the container's own choice comes
  // back afterwards, and so does its increment switch (the one increment of
  // the filtered-model update is made by its caller).
  const KDNNodesToRetrieve OldPdmNodesToConsider = pCont->m_PdmNodesToConsider;
  hr = pCont->SetPdmNodesToConsider(ONLY_CURRENT_NODES);
  KDN_CHECK_HR(hr, "SetPdmNodesToConsider");
  CATListValCATBaseUnknown_var NewRelRepNodes;
  {
    RepNodeContFilteredNoIncrement NoIncrement(pCont->m_bIncActionIndexAfterUpdate);
    hr = pCont->UpdateTreesOfPdmNode(spIPdmNodeOnFileNode, &FileToFile, FALSE, &NewRelRepNodes, NULL, TRUE,
                                     pbMaxLevelReached);
  }
  pCont->m_PdmNodesToConsider = OldPdmNodesToConsider;
  KDN_CHECK_HR(hr, "UpdateRepTrees");
  KDN_RETURN_OK;
}

HRESULT KDNERepNodeContOnRepNodeCont::UpdateRepTreeAfterGetFilteredModels(
    KDNIRepNode_var* pspIRepNodeOnRootPartNode, CATBoolean bCollectCatiaFileNodes,
    CATListValCATUnicodeString* pPartNodesWithoutCatiaFile) {
  KDN_DEBUG_SCOPE("KDNERepNodeContOnRepNodeCont::UpdateRepTreeAfterGetFilteredModels");
  KDN_CHECK_ASSERT(pspIRepNodeOnRootPartNode != NULL);
  KDN_CHECK_VAR(*pspIRepNodeOnRootPartNode);

  // The nested updates leave the action index alone; it is raised once at
  // the end and the switch is back on, on every path.
  struct IncrementAtEnd {
    CATBoolean& bIncActionIndexAfterUpdate;
    ~IncrementAtEnd() {
      bIncActionIndexAfterUpdate = TRUE;
      HRESULT hrInc = KDNGlobVarsUtil::IncActionIndex();
      KDN_CHECK_HR_TRACE(hrInc, "KDNGlobVarsUtil::IncActionIndex");
    }
  } AtEnd{m_bIncActionIndexAfterUpdate};
  m_bIncActionIndexAfterUpdate = FALSE;

  // The structure's parts: the shown sub-structure, then the root.
  CATListValCATBaseUnknown_var PartRepNodes;
  HRESULT hr = KDNRepTreeUtil::GetAllSubStructureNodes(*pspIRepNodeOnRootPartNode, NULL, &PartRepNodes);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::GetAllSubStructureNodes");
  PartRepNodes.Append(*pspIRepNodeOnRootPartNode);

  KDNPartToFileInfo PartToFileInfo;
  hr = KDNPartToFileUtil::GetPartToFileInfo(PartRepNodes, &PartToFileInfo);
  KDN_CHECK_HR(hr, "KDNPartToFileUtil::GetPartToFileInfo");
  CATListValKDNPartToFilePdmTreeInfo Groups;
  hr = PartToFileInfo.GetPartToFilePdmTreeInfoList(&Groups);
  KDN_CHECK_HR(hr, "PartToFileInfo.GetPartToFilePdmTreeInfoList");

  CATListValCATBaseUnknown_var FileRepNodes;
  for (int g = 1; g <= Groups.Size(); g++) {
    KDNPartToFilePdmTreeInfo& Group = Groups[g];
    CATListValCATBaseUnknown_var GroupRepNodes;
    hr = Group.GetRepNodes(&GroupRepNodes);
    KDN_CHECK_HR(hr, "PdmTreeInfo.GetRepNodes");
    KDNPdmTree* pPdmTree = NULL;
    hr = Group.GetPdmTreePtr(&pPdmTree);
    KDN_CHECK_HR(hr, "PdmTreeInfo.GetPdmTreePtr");
    KDN_CHECK_ASSERT(pPdmTree);
    CATListPtrKDNPdmTreeRel PdmTreeRels;
    hr = pPdmTree->GetAllPdmTreeRelPtrs(&PdmTreeRels, FALSE);
    KDN_CHECK_HR(hr, "pPdmTree->GetAllPdmTreeRelPtrs");
    // One record per level, taken from the level itself: the schema's record
    // list keeps equal levels once, which would no longer match the levels
    // when two top levels have the same class and direction.
    CATListValKDNNodeRelationInfo NodeRelInfos;
    for (int r = 1; r <= PdmTreeRels.Size(); r++) {
      KDN_CHECK_ASSERT(PdmTreeRels[r] != NULL);
      NodeRelInfos.Append(KDNNodeRelationInfo(PdmTreeRels[r]->GetClass(), PdmTreeRels[r]->GetDirection()));
    }
    CATListValCATBaseUnknown_var NewObjRepNodes;
    hr = UpdateRepNodeList(&GroupRepNodes, &PdmTreeRels, &NodeRelInfos, &NewObjRepNodes);
    KDN_CHECK_HR(hr, "UpdateRepNodeList");
    if (!bCollectCatiaFileNodes) FileRepNodes.Append(NewObjRepNodes);
  }

  // The product files' own structure, only in a BOM session that has non-BOM
  // 3D CAD documents or archives.
  if (!KDNPdmSessionUtil::UseBomPartStructure() ||
      (!KDNPdmSessionUtil::UseNonBom3DCadDocs() && !KDNPdmSessionUtil::UseRVQArchives()))
    KDN_RETURN_OK;
  if (bCollectCatiaFileNodes) {
    unsigned char bFilesExist = TRUE;
    hr = KDNRepTreeUtil::GetAllRelatedCatiaFileNodes(PartRepNodes, &FileRepNodes, &bFilesExist,
                                                     pPartNodesWithoutCatiaFile);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::GetAllRelatedCatiaFileNodes");
  }
  CATBoolean bMaxLevelReached = FALSE;
  for (int f = 1; f <= FileRepNodes.Size(); f++) {
    const KDNIRepNode_var spIRepNodeOnFile(FileRepNodes[f]);
    KDN_CHECK_VAR(spIRepNodeOnFile);
    unsigned char bIsCatProduct = FALSE;
    hr = KDNRepTreeUtil::RepresentsCatProductNode(spIRepNodeOnFile, &bIsCatProduct);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsCatProductNode");
    if (!bIsCatProduct) continue;
    hr = UpdateFilteredProductFile(spIRepNodeOnFile, &bMaxLevelReached);
    KDN_CHECK_HR(hr, "UpdateFilteredProductFile");
  }
  // Reaching the maximum expansion level stopped no product file; it is
  // told at the end.
  if (bMaxLevelReached) KDN_RETURN_ERROR(KDNMessageUtil::MaxExpansionLevelReached(RepNodeContFilteredMaxLevel()));
  KDN_RETURN_OK;
}
