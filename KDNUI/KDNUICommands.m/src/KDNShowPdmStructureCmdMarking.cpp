// The action-index marking of the show-PDM-structure command: what the
// CATIA side shows mapped onto the session's PDM graph by stamping the
// matching PDM nodes with the current action index.

#include <string>
#include <unordered_set>

#include "CATListPtrKDNPdmTreeObj.h"
#include "CATListPtrKDNPdmTreeRel.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNNodeRelationInfo.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPdmTree.h"
#include "KDNPdmTreeObj.h"
#include "KDNPdmTreeRel.h"
#include "KDNSchemaObject.h"
#include "KDNShowPdmStructureCmd.h"
#include "KDNTraceUtil.h"

namespace {

HRESULT SpmStamp(KDNIPdmNode_var spIPdmNode) {
  return KDNPdmGraphUtil::SetCurrentActionIndex(&spIPdmNode);
}

// The PDM node of a product in the structure mode: for the root its part
// (BOM) or CATIA file (non-BOM), for an instance the relation that places
// it. False in *pbExists when there is none (or the mode is neither).
HRESULT SpmPdmNodeOfProduct(const KDNILinkToKdn_var& spILinkToKdn, bool bRoot, KDNBomType StructureMode,
                            CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode) {
  *pbExists = FALSE;
  if (StructureMode == KDN_BOM_TYPE_BOM) return spILinkToKdn->ProdStrucPdmNodeExists(pbExists, pspIPdmNode, nullptr);
  if (StructureMode != KDN_BOM_TYPE_NONBOM) return S_OK;
  if (bRoot) return spILinkToKdn->CatiaFilePdmNodeExists(pbExists, pspIPdmNode, FALSE);
  return spILinkToKdn->FileStrucPdmNodeExists(pbExists, pspIPdmNode, nullptr);
}

// Whether the node at position j of the main list's PDM nodes is a part.
HRESULT SpmIsPart(const CATListValCATBaseUnknown_var& CorrespondingPdmNodes, int j, KDNIPdmNode_var* pspIPdmNodeOnPart,
                  CATBoolean* pbIsPart) {
  *pspIPdmNodeOnPart = KDNIPdmNode_var(CorrespondingPdmNodes[j]);
  KDN_CHECK_VAR(*pspIPdmNodeOnPart);
  *pbIsPart = FALSE;
  KDN_CHECK_HR(KDNPdmGraphUtil::IsPartNode(KDNIPdmObjNode_var(*pspIPdmNodeOnPart), pbIsPart),
               "KDNPdmGraphUtil::IsPartNode");
  return S_OK;
}

// Whether the type of a child is one whose CATIA file hangs below a part.
bool SpmIsPartFileType(const CATUnicodeString& usType) {
  if (usType == "CATPart" || usType == "CATDrawing" || usType == "model" || usType == "RVQArchive") return true;
  if (usType.GetLengthInChar() == 0) return false;
  for (const CATUnicodeString* pGeneric :
       {&usGENERICSHAPE_1, &usGENERICSHAPE_2, &usGENERICSHAPE_3, &usGENERICSHAPE_4, &usGENERICSHAPE_5})
    if (pGeneric->GetLengthInChar() > 0 && usType == *pGeneric) return true;
  return false;
}

}  // namespace

HRESULT KDNShowPdmStructureCmd::UpdateActionIndexOnStructure(const CATIProduct_var& spIProductOnRootNode,
                                                             CATListValCATBaseUnknown_var* pMainPsnNodes,
                                                             CATListValCATBaseUnknown_var* pCorrespondingPdmNodes,
                                                             KDNBomType& StructureMode) {
  KDN_DEBUG_SCOPE("KDNShowPdmStructureCmd::UpdateActionIndexOnStructure");
  KDN_CHECK_VAR(spIProductOnRootNode);
  KDN_CHECK_ASSERT(pMainPsnNodes != NULL);
  KDN_CHECK_ASSERT(pCorrespondingPdmNodes != NULL);
  pMainPsnNodes->RemoveAll();
  pCorrespondingPdmNodes->RemoveAll();
  KDN_CHECK_ASSERT(spIProductOnRootNode->IsReference() == S_OK);
  // In a mode that is neither, the walk still checks every instance, but no
  // node is found and nothing is stamped or listed.

  const KDNILinkToKdn_var spILinkToKdnOnRoot(spIProductOnRootNode);
  KDN_CHECK_VAR(spILinkToKdnOnRoot);
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNodeOnRoot;
  KDN_CHECK_HR(SpmPdmNodeOfProduct(spILinkToKdnOnRoot, true, StructureMode, &bExists, &spIPdmNodeOnRoot),
               "PDM node of the root");
  if (bExists && !!spIPdmNodeOnRoot) {
    KDN_CHECK_HR(SpmStamp(spIPdmNodeOnRoot), "KDNPdmGraphUtil::SetCurrentActionIndex");
    pMainPsnNodes->Append(spIProductOnRootNode);
    pCorrespondingPdmNodes->Append(spIPdmNodeOnRoot);
  }

  const KDNIPsnNode_var spIPsnNodeOnRoot(spIProductOnRootNode);
  KDN_CHECK_VAR(spIPsnNodeOnRoot);
  CATListValCATBaseUnknown_var AllChildren;
  KDN_CHECK_HR(spIPsnNodeOnRoot->GetAllChildren(&AllChildren, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, FALSE),
               "spIPsnNodeOnRoot->GetAllChildren");
  for (int i = 1; i <= AllChildren.Size(); i++) {
    const CATIProduct_var spIProductOnInstance(AllChildren[i]);
    KDN_CHECK_VAR(spIProductOnInstance);
    KDN_CHECK_ASSERT(spIProductOnInstance->IsReference() == E_FAIL);
    const KDNILinkToKdn_var spILinkToKdn(spIProductOnInstance);
    KDN_CHECK_VAR(spILinkToKdn);
    KDNIPdmNode_var spIPdmNode;
    KDN_CHECK_HR(SpmPdmNodeOfProduct(spILinkToKdn, false, StructureMode, &bExists, &spIPdmNode),
                 "PDM node of the instance");
    if (!bExists || !spIPdmNode) continue;
    KDN_CHECK_HR(SpmStamp(spIPdmNode), "KDNPdmGraphUtil::SetCurrentActionIndex");
    const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
    if (!spIPdmRelNode) continue;
    KDNIPdmObjNode_var spIPdmObjNodeOnRight;
    KDN_CHECK_HR(spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnRight), "spIPdmRelNode->GetRightObject");
    const KDNIPdmNode_var spIPdmNodeOnRight(spIPdmObjNodeOnRight);
    KDN_CHECK_VAR(spIPdmNodeOnRight);
    KDN_CHECK_HR(SpmStamp(spIPdmNodeOnRight), "KDNPdmGraphUtil::SetCurrentActionIndex");
    pMainPsnNodes->Append(spIProductOnInstance);
    pCorrespondingPdmNodes->Append(spIPdmNodeOnRight);
  }
  KDN_TRACE(AllChildren.Size(), " instances, ", pMainPsnNodes->Size(), " listed");
  KDN_RETURN_OK;
}

HRESULT KDNShowPdmStructureCmd::UpdateActionIndexOnPartToFileStructure(
    const CATListValCATBaseUnknown_var& MainPsnNodes, const CATListValCATBaseUnknown_var& CorrespondingPdmNodes,
    CATListValCATBaseUnknown_var* pNonBomPsnRefNodes, CATListValCATBaseUnknown_var* pCorrespondingNonBomPdmNodes) {
  KDN_DEBUG_SCOPE("KDNShowPdmStructureCmd::UpdateActionIndexOnPartToFileStructure");
  KDN_CHECK_ASSERT(pNonBomPsnRefNodes != NULL);
  KDN_CHECK_ASSERT(pCorrespondingNonBomPdmNodes != NULL);
  KDN_CHECK_ASSERT(MainPsnNodes.Size() == CorrespondingPdmNodes.Size());
  CATUnicodeString usFileToFileClass;
  bool bFileToFileClassRead = false;
  // The CATIA file nodes listed, by key: a part used several times lists its
  // file once.
  std::unordered_set<std::string> ListedFiles;
  for (int j = 1; j <= MainPsnNodes.Size(); j++) {
    const KDNILinkToKdn_var spILinkToKdn(MainPsnNodes[j]);
    KDN_CHECK_VAR(spILinkToKdn);
    const KDNIPsnNode_var spIPsnNode(MainPsnNodes[j]);
    KDN_CHECK_VAR(spIPsnNode);
    KDNBomType BomType = KDN_BOM_TYPE_INVALID;
    KDN_CHECK_HR(spIPsnNode->GetPdmBomInfo(&BomType, TRUE, KDN_CONTEXT_PROCESS_DEFAULT), "spIPsnNode->GetPdmBomInfo");
    if (BomType == KDN_BOM_TYPE_NONBOM) continue;

    // The node's own CATIA file.
    CATBoolean bFileExists = FALSE;
    KDNIPdmNode_var spIPdmNodeOnFile;
    KDN_CHECK_HR(spILinkToKdn->CatiaFilePdmNodeExists(&bFileExists, &spIPdmNodeOnFile, FALSE),
                 "spILinkToKdn->CatiaFilePdmNodeExists");
    if (bFileExists && !!spIPdmNodeOnFile) {
      CATBoolean bAffected = FALSE;
      KDN_CHECK_HR(spIPdmNodeOnFile->IsAffectedByCurrentAction(&bAffected), "spIPdmNodeOnFile->IsAffectedByCurrentAction");
      if (!bAffected) {
        KDNIPdmNode_var spIPdmNodeOnPart;
        CATBoolean bIsPart = FALSE;
        KDN_CHECK_HR(SpmIsPart(CorrespondingPdmNodes, j, &spIPdmNodeOnPart, &bIsPart), "IsPartNode");
        if (bIsPart)
          KDN_CHECK_HR(UpdateActionIndexOnPartToFilePdmPath(spIPdmNodeOnPart, &spIPdmNodeOnFile),
                       "UpdateActionIndexOnPartToFilePdmPath");
        const KDNIPdmObjNode_var spIPdmObjNodeOnFile(spIPdmNodeOnFile);
        KDN_CHECK_VAR(spIPdmObjNodeOnFile);
        if (!bFileToFileClassRead) {
          KDN_CHECK_HR(KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName(&usFileToFileClass, TRUE),
                       "KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName");
          bFileToFileClassRead = true;
        }
        CATListValCATBaseUnknown_var FileRels;
        KDN_CHECK_HR(spIPdmObjNodeOnFile->GetRightNodes(usFileToFileClass, &FileRels, nullptr,
                                                        MOST_RECENTLY_UPDATED_NODES, TRUE,
                                                        CATListValCATUnicodeString(), FALSE),
                     "spIPdmObjNodeOnFile->GetRightNodes");
        if (FileRels.Size() > 0 && ListedFiles.insert(spIPdmNodeOnFile->GetPdmKey().ConvertToStdString()).second) {
          pNonBomPsnRefNodes->Append(MainPsnNodes[j]);
          pCorrespondingNonBomPdmNodes->Append(spIPdmNodeOnFile);
        }
      }
    }

    // The CATIA files of its direct children that hang below a part, each
    // file name once for this node.
    CATListValCATBaseUnknown_var DirectChildren;
    HRESULT hrChildren = spIPsnNode->GetDirectChildren(&DirectChildren, TRUE, FALSE, KDN_BOM_TYPE_ALL, FALSE, FALSE,
                                                        TRUE, KDN_CONTEXT_PROCESS_DEFAULT);
    if (FAILED(hrChildren)) KDNErrorUtil::ForgetError(hrChildren);
    std::unordered_set<std::string> HandledFileNames;
    for (int c = 1; c <= DirectChildren.Size(); c++) {
      const KDNIPsnNode_var spIPsnNodeOnChild(DirectChildren[c]);
      KDN_CHECK_VAR(spIPsnNodeOnChild);
      CATUnicodeString usType, usFileName, usComponentName, usSpecType;
      KDN_CHECK_HR(spIPsnNodeOnChild->GetPsnNodeType(&usType, &usFileName, &usComponentName, &usSpecType),
                   "spIPsnNodeOnChild->GetPsnNodeType");
      if (!SpmIsPartFileType(usType)) continue;
      if (!HandledFileNames.insert(usFileName.ConvertToStdString()).second) continue;
      const KDNILinkToKdn_var spILinkToKdnOnChild(DirectChildren[c]);
      KDN_CHECK_VAR(spILinkToKdnOnChild);
      CATBoolean bChildFileExists = FALSE;
      KDNIPdmNode_var spIPdmNodeOnChildFile;
      KDN_CHECK_HR(spILinkToKdnOnChild->CatiaFilePdmNodeExists(&bChildFileExists, &spIPdmNodeOnChildFile, FALSE),
                   "spILinkToKdnOnChild->CatiaFilePdmNodeExists");
      if (!bChildFileExists || !spIPdmNodeOnChildFile) continue;
      CATBoolean bAffected = FALSE;
      KDN_CHECK_HR(spIPdmNodeOnChildFile->IsAffectedByCurrentAction(&bAffected),
                   "spIPdmNodeOnChildFile->IsAffectedByCurrentAction");
      if (bAffected) continue;
      KDNIPdmNode_var spIPdmNodeOnPart;
      CATBoolean bIsPart = FALSE;
      KDN_CHECK_HR(SpmIsPart(CorrespondingPdmNodes, j, &spIPdmNodeOnPart, &bIsPart), "IsPartNode");
      if (bIsPart)
        KDN_CHECK_HR(UpdateActionIndexOnPartToFilePdmPath(spIPdmNodeOnPart, &spIPdmNodeOnChildFile),
                     "UpdateActionIndexOnPartToFilePdmPath");
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNShowPdmStructureCmd::UpdateActionIndexOnPartToFilePdmPath(const KDNIPdmNode_var& spIPdmNodeOnPartObjNode,
                                                                     KDNIPdmNode_var* pspIPdmNodeOnCatiaFileNode) {
  KDN_DEBUG_SCOPE("KDNShowPdmStructureCmd::UpdateActionIndexOnPartToFilePdmPath");
  KDN_CHECK_VAR(spIPdmNodeOnPartObjNode);
  KDN_CHECK_ASSERT(pspIPdmNodeOnCatiaFileNode != NULL);
  KDN_CHECK_VAR(*pspIPdmNodeOnCatiaFileNode);
  if (KDNDebugUtil::IsTraceOn())
    KDN_TRACE("part '", KDNTraceUtil::GetNodeString(spIPdmNodeOnPartObjNode), "', file '",
              KDNTraceUtil::GetNodeString(*pspIPdmNodeOnCatiaFileNode), "'");
  const CATUnicodeString usKey = (*pspIPdmNodeOnCatiaFileNode)->GetPdmKey();
  const KDNIPdmObjNode_var spIPdmObjNodeOnPart(spIPdmNodeOnPartObjNode);
  KDN_CHECK_VAR(spIPdmObjNodeOnPart);
  KDNSchemaObject* pSchemaObject = nullptr;
  KDN_CHECK_HR(spIPdmObjNodeOnPart->GetSchemaObjectPtr(&pSchemaObject), "spIPdmObjNodeOnPart->GetSchemaObjectPtr");
  KDN_CHECK_ASSERT(pSchemaObject != NULL);
  KDNPdmTree* pPdmTree = nullptr;
  KDN_CHECK_HR(pSchemaObject->GetFilteredModelsForPartPdmTreePtr(&pPdmTree, spIPdmObjNodeOnPart),
               "pSchemaObject->GetFilteredModelsForPartPdmTreePtr");
  KDN_CHECK_ASSERT(pPdmTree != NULL);
  CATListPtrKDNPdmTreeRel TreeRels;
  CATListValKDNNodeRelationInfo TreeRelInfos;
  KDN_CHECK_HR(pPdmTree->GetAllPdmTreeRelPtrs(&TreeRels, FALSE), "pPdmTree->GetAllPdmTreeRelPtrs");
  KDN_CHECK_HR(pPdmTree->GetAllPdmTreeRels(&TreeRelInfos, FALSE), "pPdmTree->GetAllPdmTreeRels");
  KDN_CHECK_ASSERT(TreeRels.Size() == TreeRelInfos.Size());
  KDN_CHECK_HR(SearchTreeLevel(spIPdmObjNodeOnPart, TreeRels, TreeRelInfos, usKey, nullptr), "SearchTreeLevel");
  KDN_RETURN_OK;
}

HRESULT KDNShowPdmStructureCmd::RecursiveSearchTree(const KDNIPdmObjNode_var& spIPdmObjNodeOnStartNode,
                                                    KDNPdmTreeObj* pCorrespondingPdmTreeObj,
                                                    const CATUnicodeString& usKeyOfPdmObjToFind,
                                                    CATBoolean* pbFoundPdmObject) {
  KDN_DEBUG_SCOPE("KDNShowPdmStructureCmd::RecursiveSearchTree");
  KDN_CHECK_VAR(spIPdmObjNodeOnStartNode);
  KDN_CHECK_ASSERT(pCorrespondingPdmTreeObj != NULL);
  KDN_CHECK_ASSERT(usKeyOfPdmObjToFind.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pbFoundPdmObject != NULL);
  const KDNIPdmNode_var spIPdmNodeOnStartNode(spIPdmObjNodeOnStartNode);
  KDN_CHECK_VAR(spIPdmNodeOnStartNode);
  CATListPtrKDNPdmTreeRel TreeRels;
  CATListValKDNNodeRelationInfo TreeRelInfos;
  KDN_CHECK_HR(pCorrespondingPdmTreeObj->GetAllPdmTreeRelPtrs(&TreeRels), "GetAllPdmTreeRelPtrs");
  KDN_CHECK_HR(pCorrespondingPdmTreeObj->GetAllPdmTreeRels(&TreeRelInfos), "GetAllPdmTreeRels");
  KDN_CHECK_ASSERT(TreeRels.Size() == TreeRelInfos.Size());
  KDN_CHECK_HR(SearchTreeLevel(spIPdmObjNodeOnStartNode, TreeRels, TreeRelInfos, usKeyOfPdmObjToFind, pbFoundPdmObject),
               "SearchTreeLevel");
  KDN_RETURN_OK;
}

HRESULT KDNShowPdmStructureCmd::SearchTreeLevel(const KDNIPdmObjNode_var& spIPdmObjNodeOnStartNode,
                                                CATListPtrKDNPdmTreeRel& TreeRels,
                                                const CATListValKDNNodeRelationInfo& TreeRelInfos,
                                                const CATUnicodeString& usKeyOfPdmObjToFind,
                                                CATBoolean* pbFoundPdmObject) {
  KDN_DEBUG_SCOPE("KDNShowPdmStructureCmd::SearchTreeLevel");
  for (int j = 1; j <= TreeRels.Size(); j++) {
    KDNPdmTreeRel* pTreeRel = TreeRels[j];
    KDN_CHECK_ASSERT(pTreeRel != NULL);
    CATListValCATUnicodeString ObjClassNames;
    KDN_CHECK_HR(pTreeRel->GetAllPdmTreeObjsClassNames(&ObjClassNames), "pTreeRel->GetAllPdmTreeObjsClassNames");
    const KDNNodeRelationInfo& RelInfo = TreeRelInfos[j];
    CATListValCATBaseUnknown_var RelNodes, ObjNodes;
    if (RelInfo.GetRelationDirection() == usLEFT_TO_RIGHT)
      KDN_CHECK_HR(spIPdmObjNodeOnStartNode->GetRightNodes(RelInfo.GetRelationName(), &RelNodes, &ObjNodes, ALL_NODES,
                                                           TRUE, ObjClassNames, TRUE),
                   "spIPdmObjNodeOnStartNode->GetRightNodes");
    else
      KDN_CHECK_HR(spIPdmObjNodeOnStartNode->GetLeftNodes(RelInfo.GetRelationName(), &RelNodes, &ObjNodes, ALL_NODES,
                                                          TRUE, ObjClassNames, TRUE),
                   "spIPdmObjNodeOnStartNode->GetLeftNodes");
    KDN_CHECK_ASSERT(RelNodes.Size() == ObjNodes.Size());
    CATListPtrKDNPdmTreeObj TreeObjs;
    KDN_CHECK_HR(pTreeRel->GetAllPdmTreeObjPtrs(&TreeObjs), "pTreeRel->GetAllPdmTreeObjPtrs");
    for (int k = 1; k <= ObjNodes.Size(); k++) {
      const KDNIPdmNode_var spIPdmNodeOnObj(ObjNodes[k]);
      KDN_CHECK_VAR(spIPdmNodeOnObj);
      const KDNIPdmNode_var spIPdmNodeOnRel(RelNodes[k]);
      KDN_CHECK_VAR(spIPdmNodeOnRel);
      if (spIPdmNodeOnObj->GetPdmKey() == usKeyOfPdmObjToFind) {
        if (pbFoundPdmObject) *pbFoundPdmObject = TRUE;
        KDN_CHECK_HR(SpmStamp(spIPdmNodeOnObj), "KDNPdmGraphUtil::SetCurrentActionIndex");
        KDN_CHECK_HR(SpmStamp(spIPdmNodeOnRel), "KDNPdmGraphUtil::SetCurrentActionIndex");
        KDN_RETURN_OK;
      }
      const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNodeOnObj);
      KDN_CHECK_VAR(spIPdmObjNode);
      CATUnicodeString usClass;
      KDN_CHECK_HR(spIPdmObjNode->GetClassAttr(&usClass, NULL), "spIPdmObjNode->GetClassAttr");
      KDNPdmTreeObj* pMatchingTreeObj = nullptr;
      for (int t = 1; t <= TreeObjs.Size() && !pMatchingTreeObj; t++) {
        KDNPdmTreeObj* pTreeObj = TreeObjs[t];
        KDN_CHECK_ASSERT(pTreeObj != NULL);
        CATListValCATUnicodeString* pClassNames = nullptr;
        KDN_CHECK_HR(pTreeObj->GetClassNameListPtr(&pClassNames), "pTreeObj->GetClassNameListPtr");
        KDN_CHECK_ASSERT(pClassNames != NULL);
        if (pClassNames->Locate(usClass) > 0) pMatchingTreeObj = pTreeObj;
      }
      if (!pMatchingTreeObj) {
        if (pbFoundPdmObject)
          KDN_TRACE("KDNShowPdmStructureCmd::RecursiveSearchTree -> no corresponding PDM tree object for class [",
                    usClass, "]");
        continue;
      }
      CATBoolean bTopFound = FALSE;
      CATBoolean* pbFound = pbFoundPdmObject ? pbFoundPdmObject : &bTopFound;
      if (!pbFoundPdmObject) bTopFound = FALSE;
      KDN_CHECK_HR(RecursiveSearchTree(spIPdmObjNode, pMatchingTreeObj, usKeyOfPdmObjToFind, pbFound),
                   "RecursiveSearchTree");
      if (*pbFound) {
        KDN_CHECK_HR(SpmStamp(spIPdmNodeOnObj), "KDNPdmGraphUtil::SetCurrentActionIndex");
        KDN_CHECK_HR(SpmStamp(spIPdmNodeOnRel), "KDNPdmGraphUtil::SetCurrentActionIndex");
        KDN_RETURN_OK;
      }
    }
  }
  KDN_RETURN_OK;
}
