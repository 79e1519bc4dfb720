// The structure load's widening of the needed CATIA files: whether related
// drawings come too, the non-BOM file structure below a CATIA file (packed
// structure archives marked in the load registry on the way) and the files
// that the 2D CATProducts among such files need.

#include <string>
#include <unordered_set>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNArchiveUtil.h"
#include "KDNBomType.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNLoadStructureCmd.h"
#include "KDNMessageUtil.h"
#include "KDNNodeRelationInfo.h"
#include "KDNNodesToRetrieve.h"
#include "KDNNonBomChildWalk.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

namespace {

std::string NeededKeyOf(const KDNIPdmObjNode_var& spIPdmObjNode) { return spIPdmObjNode->GetPdmKey().ConvertToStdString(); }

// Marks the file in the load registry when it is a packed structure archive.
HRESULT NeededMarkIfArchive(const KDNIPdmObjNode_var& spIPdmObjOnFileObjNode) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::NeededMarkIfArchive");
  const KDNIPdmNode_var spIPdmNodeOnFile(spIPdmObjOnFileObjNode);
  unsigned char bIsArchive = FALSE;
  HRESULT hr = KDNArchiveUtil::IsArchiveNode(spIPdmNodeOnFile, &bIsArchive);
  KDN_CHECK_HR(hr, "KDNArchiveUtil::IsArchiveNode");
  if (!bIsArchive) KDN_RETURN_OK;
  CATUnicodeString usFileName, usPartNumber;
  hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnFile, &usFileName, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
  hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnFile, &usPartNumber, FALSE, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  hr = g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(usPartNumber, TRUE, usFileName);
  KDN_CHECK_HR(hr, "g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot");
  KDN_TRACE("archive root usPartNumber:'", usPartNumber, "', usFileName:'", usFileName, "'");
  KDN_RETURN_OK;
}

// The child files of one file (post-order, each once), from the walk's
// record when the file was walked before in this search. The walk's path
// holds the files above this one.
HRESULT NeededCollectChildFiles(const KDNIPdmObjNode_var& spIPdmObjOnFileObjNode, const CATUnicodeString& usRelationClass,
                          KDNNonBomChildWalk& Walk, const std::vector<KDNIPdmObjNode_var>** ppChildren) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::NeededCollectChildFiles");
  const std::string Key = NeededKeyOf(spIPdmObjOnFileObjNode);
  const auto Known = Walk.m_ChildrenByFileKey.find(Key);
  if (Known != Walk.m_ChildrenByFileKey.end()) {
    *ppChildren = &Known->second;
    KDN_RETURN_OK;
  }
  if (static_cast<int>(Walk.m_KeysOnPath.size()) >= KDNNonBomChildWalk::s_iMaxDepth)
    KDN_RETURN_ERROR(KDNMessageUtil::FileStructureTooDeep(KDNNonBomChildWalk::s_iMaxDepth,
                                                          CATBaseUnknown_var(spIPdmObjOnFileObjNode)));
  HRESULT hr = NeededMarkIfArchive(spIPdmObjOnFileObjNode);
  KDN_CHECK_HR(hr, "NeededMarkIfArchive");
  CATListValCATBaseUnknown_var RightRelations, RightObjects;
  hr = spIPdmObjOnFileObjNode->GetRightNodes(usRelationClass, &RightRelations, &RightObjects,
                                             MOST_RECENTLY_UPDATED_NODES, TRUE, CATListValCATUnicodeString(), FALSE);
  KDN_CHECK_HR(hr, "spIPdmObjOnFileObjNode->GetRightNodes");

  std::vector<KDNIPdmObjNode_var> Children;
  std::unordered_set<std::string> Listed;
  Walk.m_KeysOnPath.insert(Key);
  for (int i = 1; i <= RightObjects.Size() && SUCCEEDED(hr); i++) {
    const KDNIPdmObjNode_var spIPdmObjNodeOnChildNode(RightObjects[i]);
    if (!spIPdmObjNodeOnChildNode) {
      hr = KDNErrorUtil::NoInterfaceReturn("spIPdmObjNodeOnChildNode", __FILE__, __LINE__);
      break;
    }
    const std::string ChildKey = NeededKeyOf(spIPdmObjNodeOnChildNode);
    if (Walk.m_KeysOnPath.count(ChildKey)) {
      hr = CATError::GetReturn(2, KDNMessageUtil::FileStructureCycle(CATBaseUnknown_var(spIPdmObjNodeOnChildNode)),
                               nullptr, __FILE__, __LINE__);
      break;
    }
    const std::vector<KDNIPdmObjNode_var>* pGrandChildren = nullptr;
    hr = NeededCollectChildFiles(spIPdmObjNodeOnChildNode, usRelationClass, Walk, &pGrandChildren);
    if (FAILED(hr)) break;
    for (const KDNIPdmObjNode_var& spGrandChild : *pGrandChildren)
      if (Listed.insert(NeededKeyOf(spGrandChild)).second) Children.push_back(spGrandChild);
    if (Listed.insert(ChildKey).second) Children.push_back(spIPdmObjNodeOnChildNode);
  }
  Walk.m_KeysOnPath.erase(Key);
  if (FAILED(hr)) return hr;
  *ppChildren = &Walk.m_ChildrenByFileKey.emplace(Key, std::move(Children)).first->second;
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNLoadStructureCmd::LoadDrawingsRelatedToPart(unsigned char* pbLoadDrawings) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::LoadDrawingsRelatedToPart");
  KDN_CHECK_ASSERT(pbLoadDrawings!= NULL);
  CATBoolean bShowCATDrawings = TRUE;
  const HRESULT hr = KDNGlobVarsUtil::GetShowCATDrawings(&bShowCATDrawings);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetShowCATDrawings");
  *pbLoadDrawings = bShowCATDrawings ? TRUE : FALSE;
  if (m_bInsertMode || m_bReplaceMode)
    *pbLoadDrawings = FALSE;
  else if (m_bCalledByOpenDrawing)
    *pbLoadDrawings = FALSE;
  else if (m_bLoadRelatedDrawingsIsSet)
    *pbLoadDrawings = m_bLoadRelatedDrawings ? TRUE : FALSE;
  KDN_TRACE("*pbLoadDrawings:", KDNTraceUtil::GetBooleanString(*pbLoadDrawings));
  KDN_RETURN_OK;
}

HRESULT KDNLoadStructureCmd::GetNonBomChildStructureNodesRecursively(const KDNIPdmObjNode_var& spIPdmObjOnFileObjNode,
                                                                     CATListValCATBaseUnknown_var* pChildPdmFilObjs) {
  KDNNonBomChildWalk Walk;
  return GetNonBomChildStructureNodesRecursively(spIPdmObjOnFileObjNode, pChildPdmFilObjs, Walk);
}

HRESULT KDNLoadStructureCmd::GetNonBomChildStructureNodesRecursively(const KDNIPdmObjNode_var& spIPdmObjOnFileObjNode,
                                                                     CATListValCATBaseUnknown_var* pChildPdmFilObjs,
                                                                     KDNNonBomChildWalk& Walk) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::GetNonBomChildStructureNodesRecursively");
  KDN_CHECK_ASSERT(pChildPdmFilObjs != NULL);
  KDN_CHECK_VAR(spIPdmObjOnFileObjNode);
  CATUnicodeString usRelationClass;
  HRESULT hr = KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName(&usRelationClass, TRUE);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName");
  const std::vector<KDNIPdmObjNode_var>* pChildren = nullptr;
  hr = NeededCollectChildFiles(spIPdmObjOnFileObjNode, usRelationClass, Walk, &pChildren);
  KDN_CHECK_HR(hr, "NeededCollectChildFiles");
  for (const KDNIPdmObjNode_var& spChild : *pChildren) pChildPdmFilObjs->Append(spChild);
  KDN_RETURN_OK;
}

HRESULT KDNLoadStructureCmd::Get2DCatProductRelatedFiles(const CATListValCATBaseUnknown_var& CandidatePdmNodes,
                                                         CATListValCATBaseUnknown_var* pListOfRelatedFiles) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::Get2DCatProductRelatedFiles");
  KDN_CHECK_ASSERT(pListOfRelatedFiles != NULL);
  CATUnicodeString usCatProductClass;
  HRESULT hr = KDNPdmSessionUtil::GetCatiaFileClassInfo(KDN_CATIAFILECLASS_CATPRODUCT, &usCatProductClass, nullptr,
                                                         nullptr, KDN_BOM_TYPE_NONBOM);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetCatiaFileClassInfo");

  CATListValCATBaseUnknown_var Products2D;
  for (int i = 1; i <= CandidatePdmNodes.Size(); i++) {
    const KDNIPdmNode_var spIPdmPartNode(CandidatePdmNodes[i]);
    KDN_CHECK_VAR(spIPdmPartNode);
    CATUnicodeString usPdmClass;
    hr = spIPdmPartNode->GetPdmClass(&usPdmClass);
    KDN_CHECK_HR(hr, "spIPdmPartNode->GetPdmClass");
    if (usPdmClass == usCatProductClass) Products2D.Append(CandidatePdmNodes[i]);
  }
  KDN_TRACE("2D CATProducts:", Products2D.Size());
  if (Products2D.Size() == 0) KDN_RETURN_OK;

  // The parts owning the 2D CATProducts: the part-to-document relation
  // followed back from the documents.
  CATUnicodeString usPartToFileClass;
  hr = KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usPartToFileClass);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmRelationType");
  KDNSchemaRelation* pRelation = nullptr;
  hr = KDNSchemaUtil::GetSchemaRelationPtr(usPartToFileClass, &pRelation);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetSchemaRelationPtr");
  KDN_CHECK_ASSERT(pRelation != NULL);
  CATListValCATBaseUnknown_var OwningParts;
  hr = KDNExpandUtil::ExpandRelationOnMultipleNodes(
      Products2D, KDNExpDlgRelExpandInfo(pRelation, FALSE, FALSE, FALSE, FALSE, FALSE, 0, FALSE), nullptr,
      &OwningParts, nullptr, TRUE, CATUnicodeString(), FALSE);
  KDN_CHECK_HR(hr, "KDNExpandUtil::ExpandRelationOnMultipleNodes");
  KDN_TRACE("owning parts:", OwningParts.Size());
  if (OwningParts.Size() == 0) KDN_RETURN_OK;

  CATUnicodeString usBomClass;
  hr = KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_BOM_PART_STRUCT, &usBomClass);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmRelationType");
  pRelation = nullptr;
  hr = KDNSchemaUtil::GetSchemaRelationPtr(usBomClass, &pRelation);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetSchemaRelationPtr");
  KDN_CHECK_ASSERT(pRelation != NULL);
  CATListValCATBaseUnknown_var ChildParts;
  hr = KDNExpandUtil::ExpandRelationOnMultipleNodes(
      OwningParts, KDNExpDlgRelExpandInfo(pRelation, TRUE, FALSE, FALSE, FALSE, FALSE, 0, FALSE), nullptr,
      &ChildParts, nullptr, TRUE, CATUnicodeString(), TRUE);
  KDN_CHECK_HR(hr, "KDNExpandUtil::ExpandRelationOnMultipleNodes");

  // The BOM trees of the owning parts, in a container of this step alone
  // (cleaned up on every path: its trees and the PDM nodes they show would
  // keep each other alive).
  KDNIRepNodeCont_var spIRepNodeCont;
  hr = KDNDocUtil::CreateRepNodeContainer(&spIRepNodeCont);
  KDN_CHECK_HR(hr, "KDNDocUtil::CreateRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  struct ContCleanup {
    KDNIRepNodeCont_var& spCont;
    ~ContCleanup() {
      const HRESULT hrCleanup = spCont->Cleanup();
      KDN_CHECK_HR_TRACE(hrCleanup, "spIRepNodeCont->Cleanup");
      KDNErrorUtil::ForgetError(hrCleanup);
    }
  } Cleanup{spIRepNodeCont};
  hr = spIRepNodeCont->SetPdmNodesToConsider(ALL_NODES);
  KDN_CHECK_HR(hr, "spIRepNodeCont->SetPdmNodesToConsider");
  CATListValKDNNodeRelationInfo NodeRelationInfos;
  NodeRelationInfos.Append(KDNNodeRelationInfo(usBomClass, usLEFT_TO_RIGHT));
  KDNIPdmNodeCont_var spIPdmNodeCont;
  hr = KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  for (int i = 1; i <= OwningParts.Size(); i++) {
    const KDNIPdmNode_var spIPdmNodeOnPartRootNode(OwningParts[i]);
    KDN_CHECK_VAR(spIPdmNodeOnPartRootNode);
    KDNIPdmNode_var spIPdmNodeInGraph;
    CATBoolean bFound = FALSE;
    hr = spIPdmNodeCont->GetPdmNodeByKey(spIPdmNodeOnPartRootNode->GetPdmKey(), &spIPdmNodeInGraph, &bFound);
    KDN_CHECK_HR(hr, "spIPdmNodeCont->GetPdmNodeByKey");
    KDN_CHECK_VAR(spIPdmNodeInGraph);
    hr = spIRepNodeCont->UpdateRepTrees(spIPdmNodeInGraph, &NodeRelationInfos, FALSE, nullptr, nullptr, TRUE);
    KDN_CHECK_HR(hr, "spIRepNodeCont->UpdateRepTrees");
  }
  // No request for an empty part set.
  if (ChildParts.Size() == 0) KDN_RETURN_OK;

  hr = KDNPdmGraphUtil::GetFilteredModelsForPartsFromPdm(ChildParts, pListOfRelatedFiles, FALSE, TRUE, nullptr,
                                                         nullptr, &spIPdmNodeCont);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::GetFilteredModelsForPartsFromPdm");
  CATListValCATBaseUnknown_var Roots;
  hr = spIRepNodeCont->GetRepRootNodes(&Roots, FALSE, FALSE);
  KDN_CHECK_HR(hr, "spIRepNodeCont->GetRepRootNodes");
  for (int i = 1; i <= Roots.Size(); i++) {
    KDNIRepNode_var spIRepRootNode(Roots[i]);
    KDN_CHECK_VAR(spIRepRootNode);
    hr = KDNRepTreeUtil::SetCurrentActionIndexToPdmNode(&spIRepRootNode, KDN_REP_CHILDREN_ALL);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::SetCurrentActionIndexToPdmNode");
    hr = spIRepNodeCont->UpdateRepTreeAfterGetFilteredModels(&spIRepRootNode, FALSE, nullptr);
    KDN_CHECK_HR(hr, "spIRepNodeCont->UpdateRepTreeAfterGetFilteredModels");
  }
  KDN_RETURN_OK;
}
