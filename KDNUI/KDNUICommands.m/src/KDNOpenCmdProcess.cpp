// The products and resources a CATProcess refers to, loaded before the
// process document opens; the helpers the loads of found documents share.

#include <new>
#include <unordered_set>

#include "CATCSO.h"
#include "CATError.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "ExpandMode.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNLoadAllStructureCmd.h"
#include "KDNNodesToRetrieve.h"
#include "KDNOpenCmd.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNQueryDialog.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

HRESULT KDNOpenCmd::GetOrExpandRightNodes(const KDNIPdmObjNode_var& spIPdmObjNode, const CATUnicodeString& usRelationClass,
                                          const CATUnicodeString& usConfiguration, unsigned char bLeftToRight,
                                          unsigned char bAskServer, CATListValCATBaseUnknown_var* pRelNodes,
                                          CATListValCATBaseUnknown_var* pObjNodes) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::GetOrExpandRightNodes");
  KDN_CHECK_VAR(spIPdmObjNode);
  KDN_CHECK_ASSERT(pRelNodes != NULL && pObjNodes != NULL);
  pRelNodes->RemoveAll();
  pObjNodes->RemoveAll();
  if (!bAskServer) {
    KDN_CHECK_HR(spIPdmObjNode->GetRightNodes(usRelationClass, pRelNodes, pObjNodes, MOST_RECENTLY_UPDATED_NODES, TRUE,
                                              CATListValCATUnicodeString(), FALSE),
                 "spIPdmObjNode->GetRightNodes");
    if (pRelNodes->Size() > 0 || pObjNodes->Size() > 0) KDN_RETURN_OK;
  }
  KDNSchemaRelation* pRelation = nullptr;
  KDN_CHECK_HR(KDNSchemaUtil::GetSchemaRelationPtr(usRelationClass, &pRelation, usConfiguration),
               "KDNSchemaUtil::GetSchemaRelationPtr");
  KDN_CHECK_ASSERT(pRelation != NULL);
  const KDNExpDlgRelExpandInfo ExpandInfo(pRelation, bLeftToRight, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
  KDN_CHECK_HR(KDNExpandUtil::ExpandRelationOnNode(spIPdmObjNode, ExpandInfo, pRelNodes, pObjNodes, TRUE),
               "KDNExpandUtil::ExpandRelationOnNode");
  KDN_RETURN_OK;
}

HRESULT KDNOpenCmd::GetRepNodesOfNewTree(const KDNIPdmNode_var& spIPdmNode, KDNIRepNodeCont_var* pspIRepNodeCont,
                                         CATListValCATBaseUnknown_var* pRepNodes) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::GetRepNodesOfNewTree");
  KDN_CHECK_HR(KDNDocUtil::CreateRepNodeContainer(pspIRepNodeCont), "KDNDocUtil::CreateRepNodeContainer");
  KDN_CHECK_VAR(*pspIRepNodeCont);
  KDNIPdmNode_var spIPdmNodeToStamp = spIPdmNode;
  KDN_CHECK_HR(KDNPdmGraphUtil::SetCurrentActionIndex(&spIPdmNodeToStamp), "KDNPdmGraphUtil::SetCurrentActionIndex");
  KDN_CHECK_HR((*pspIRepNodeCont)->UpdateRepTrees(spIPdmNode, nullptr, TRUE, nullptr, nullptr, TRUE),
               "spIRepNodeCont->UpdateRepTrees");
  KDN_CHECK_HR((*pspIRepNodeCont)->GetAllRepNodes(pRepNodes), "spIRepNodeCont->GetAllRepNodes");
  KDN_RETURN_OK;
}

HRESULT KDNOpenCmd::LoadFoundStructure(const KDNIRepNode_var& spIRepNode, unsigned char bNoPdmWindow) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::LoadFoundStructure");
  const unsigned char bInOpen = m_iExMapScopeDepth > 0 ? TRUE : FALSE;
  KDNLoadAllStructureCmd* pLoadAllStructureCmd = new (std::nothrow) KDNLoadAllStructureCmd(
      spIRepNode, FALSE, bNoPdmWindow, "KDNLoadAllStructureCmd", nullptr, KDNILoadCtx_var(), bInOpen, bInOpen);
  KDN_CHECK_ASSERT(pLoadAllStructureCmd != NULL);
  pLoadAllStructureCmd->SearchForDuplicateSuperseded(FALSE);
  pLoadAllStructureCmd->LoadWithDrawing(FALSE);
  pLoadAllStructureCmd->LoadRelatedDrawings(FALSE);
  const HRESULT hr = pLoadAllStructureCmd->LoadStructure(TRUE, FALSE);
  pLoadAllStructureCmd->RequestDelayedDestruction();
  // The public load shows nothing itself: the user learns of its failure
  // from the information list; the open goes on without that document.
  if (FAILED(hr)) {
    KDN_TRACE("the load of '", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIRepNode)), "' failed");
    CATError* pError = CATError::CATGetLastError(hr);
    if (!pError) pError = KDNErrorUtil::NewInternalError(KDNErrorUtil::HResultFailedKey, "LoadStructure", __FILE__, __LINE__);
    const HRESULT hrAdd = KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE);
    KDN_CHECK_HR_TRACE(hrAdd, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    KDNErrorUtil::ForgetError(hrAdd);
  }
  KDN_RETURN_OK;
}

HRESULT KDNOpenCmd::DownloadProcessReferences(const KDNIPdmNode_var& spIPdmNodeOnFile,
                                              const KDNCatiaFileClass& CatiaFileClass,
                                              CATListPtrCATFrmWindow* pTemporaryOpenWindows) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::DownloadProcessReferences");
  KDN_CHECK_ASSERT(pTemporaryOpenWindows);
  pTemporaryOpenWindows->RemoveAll();
  KDNIPdmObjNode_var spIPdmObjNodeOnFile = spIPdmNodeOnFile;
  KDN_CHECK_VAR(spIPdmObjNodeOnFile);
  if (static_cast<int>(CatiaFileClass) != 9) KDN_RETURN_OK;

  CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
  KDN_CHECK_ASSERT(pFrmLayout != NULL);
  // Without a selected product instance the expand mode is the session's
  // default.
  CATFrmWindow* pFrmWindow = pFrmLayout->GetCurrentWindow();
  CATFrmEditor* pFrmEditor = pFrmWindow ? pFrmWindow->GetEditor() : nullptr;
  CATCSO* pCSO = pFrmEditor ? pFrmEditor->GetCSO() : nullptr;
  if (pCSO) pCSO->Empty();

  CATListValCATBaseUnknown_var ReferencedNodes;
  for (const CATUnicodeString& usRelationClass :
       {KDNPdmSessionUtil::GetCadProcessProductRelation(), KDNPdmSessionUtil::GetCadProcessResourcesRelation()}) {
    if (usRelationClass.GetLengthInChar() == 0) continue;
    // The relation must be one the schema knows, whether or not the graph
    // holds its nodes already.
    KDNSchemaRelation* pRelation = nullptr;
    KDN_CHECK_HR(KDNSchemaUtil::GetSchemaRelationPtr(usRelationClass, &pRelation, CATUnicodeString()),
                 "KDNSchemaUtil::GetSchemaRelationPtr");
    KDN_CHECK_ASSERT(pRelation != NULL);
    CATListValCATBaseUnknown_var RelNodes, ObjNodes;
    KDN_CHECK_HR(GetOrExpandRightNodes(spIPdmObjNodeOnFile, usRelationClass, CATUnicodeString(), TRUE, FALSE, &RelNodes,
                                       &ObjNodes),
                 "GetOrExpandRightNodes");
    ReferencedNodes.Append(ObjNodes);
  }
  if (ReferencedNodes.Size() == 0) KDN_RETURN_OK;

  std::unordered_set<const CATFrmWindow*> WindowsBefore;
  const CATListPtrCATFrmWindow WindowsAtStart = pFrmLayout->GetWindowList();
  for (int i = 1; i <= WindowsAtStart.Size(); i++) WindowsBefore.insert(WindowsAtStart[i]);

  for (int i = 1; i <= ReferencedNodes.Size(); i++) {
    KDNIPdmNode_var spIPdmNodeOnExpandedNode = ReferencedNodes[i];
    KDN_CHECK_VAR(spIPdmNodeOnExpandedNode);
    KDNIPdmObjNode_var spIPdmNodeObjOnExpandedNode = spIPdmNodeOnExpandedNode;
    KDN_CHECK_VAR(spIPdmNodeObjOnExpandedNode);
    KDNIPdmObjNode_var spIPdmObjNodeToLoad = spIPdmNodeObjOnExpandedNode;
    if (KDNPdmSessionUtil::UseBomPartStructure()) {
      // A part of the BOM stands for its CATIA file object, the right end of
      // the part-to-document relation: the server is asked in that direction
      // too when the graph does not hold it.
      CATUnicodeString usPartToFile;
      KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usPartToFile),
                   "KDNPdmSessionUtil::GetPdmRelationType");
      CATListValCATBaseUnknown_var RelNodes, ObjNodes;
      KDN_CHECK_HR(GetOrExpandRightNodes(spIPdmNodeObjOnExpandedNode, usPartToFile, CATUnicodeString(), TRUE, FALSE,
                                         &RelNodes, &ObjNodes),
                   "GetOrExpandRightNodes");
      if (ObjNodes.Size() > 0) {
        spIPdmObjNodeToLoad = ObjNodes[1];
        KDN_CHECK_VAR(spIPdmObjNodeToLoad);
      }
    }
    CATBoolean bIsCatiaFileNode = FALSE;
    KDNCatiaFileClass ReferenceClass = static_cast<KDNCatiaFileClass>(0);
    KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeToLoad, &bIsCatiaFileNode, nullptr, &ReferenceClass),
                 "KDNPdmGraphUtil::IsCatiaFileNode");
    KDNIPdmNode_var spIPdmNodeToLoad = spIPdmObjNodeToLoad;
    KDN_CHECK_VAR(spIPdmNodeToLoad);
    if (static_cast<int>(ReferenceClass) == 2) {
      m_bSkipRelatedDrawingDownload = TRUE;
      KDN_CHECK_HR(OpenCatiaFile(spIPdmNodeToLoad), "OpenCatiaFile");
      continue;
    }
    KDNIRepNodeCont_var spIRepNodeCont;
    CATListValCATBaseUnknown_var RepNodes;
    KDN_CHECK_HR(GetRepNodesOfNewTree(spIPdmNodeToLoad, &spIRepNodeCont, &RepNodes), "GetRepNodesOfNewTree");
    for (int j = 1; j <= RepNodes.Size(); j++) {
      KDNIRepNode_var spRepNode = RepNodes[j];
      KDN_CHECK_VAR(spRepNode);
      ExpandMode Mode = static_cast<ExpandMode>(0);
      const HRESULT hrMode = KDNQueryDialog::GetExpandModeToUse(&Mode, CATIProduct_var());
      KDN_CHECK_HR_TRACE(hrMode, "KDNQueryDialog::GetExpandModeToUse");
      KDNErrorUtil::ForgetError(hrMode);
      KDN_CHECK_HR(KDNUserInterfaceUtil::ExpandIfNeeded(spRepNode, TRUE, Mode, FALSE, nullptr),
                   "KDNUserInterfaceUtil::ExpandIfNeeded");
      KDN_CHECK_HR(LoadFoundStructure(spRepNode, TRUE), "LoadFoundStructure");
    }
  }

  CATFrmLayout* pNewFrmLayout = CATFrmLayout::GetCurrentLayout();
  KDN_CHECK_ASSERT(pNewFrmLayout != NULL);
  const CATListPtrCATFrmWindow Windows = pNewFrmLayout->GetWindowList();
  for (int i = 1; i <= Windows.Size(); i++)
    if (!WindowsBefore.count(Windows[i])) pTemporaryOpenWindows->Append(Windows[i]);
  KDN_RETURN_OK;
}
