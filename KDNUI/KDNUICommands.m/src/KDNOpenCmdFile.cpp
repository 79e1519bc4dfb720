// The open of the start node's CATIA file: the checks before it, the
// download of every file it needs, its linked documents, the open itself by
// the file class, the PDM information and the tree synchronisation; the
// specific CAD files of a multishape part.

#include <new>

#include "CATDocument.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIEditor.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNDrawingUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpandUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnFrmWindow.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNLoadAllStructureCmd.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNNodeRelationInfo.h"
#include "KDNNodesToRetrieve.h"
#include "KDNOpenCmd.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The synchronisation context of a load for the life of the scope: popped
// on every exit, returned or thrown.
class LoadSyncContext {
 public:
  LoadSyncContext() : m_bPushed(SUCCEEDED(KDNGlobVarsUtil::PushSynchronizeContext(usLOAD_STRUCTURE))) {}
  ~LoadSyncContext() {
    if (!m_bPushed) return;
    CATUnicodeString usContext;
    const HRESULT hr = KDNGlobVarsUtil::PopSynchronizeContext(&usContext);
    KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::PopSynchronizeContext");
    KDNErrorUtil::ForgetError(hr);
  }
  bool Pushed() const { return m_bPushed; }
  LoadSyncContext(const LoadSyncContext&) = delete;
  LoadSyncContext& operator=(const LoadSyncContext&) = delete;

 private:
  bool m_bPushed;
};

}  // namespace

KDNOpenCmd::ExMapScope::ExMapScope(KDNOpenCmd* pCmd)
    : m_pCmd(pCmd), m_bSkipAddPrefix(pCmd->m_bSkipAddPrefixToExMapFiles) {
  m_pCmd->m_iExMapScopeDepth++;
}

KDNOpenCmd::ExMapScope::~ExMapScope() {
  m_pCmd->m_bSkipAddPrefixToExMapFiles = m_bSkipAddPrefix;
  // A download nested in an open leaves the files to the open.
  if (--m_pCmd->m_iExMapScopeDepth > 0) return;
  m_pCmd->m_KeysCheckedInOpen.clear();
  if (!KDNSchemaUtil::RenameExistingExMapFilesAtLoad()) return;
  KDN_TRACE_LINE("KDNOpenCmd::OpenCatiaFile -> RemovePrefixFromFilesInExMap");
  const HRESULT hr = KDNFileUtil::RemovePrefixFromFilesInExMap();
  KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::RemovePrefixFromFilesInExMap");
  KDNErrorUtil::ForgetError(hr);
}

void KDNOpenCmd::ExMapScope::Downloaded() {
  m_pCmd->m_bSkipAddPrefixToExMapFiles = TRUE;
  for (int i = 1; i <= m_pCmd->m_FilesToLoad.Size(); i++) {
    KDNIPdmNode_var spIPdmNode = m_pCmd->m_FilesToLoad[i];
    if (!!spIPdmNode) m_pCmd->m_KeysCheckedInOpen.insert(spIPdmNode->GetPdmKey().ConvertToStdString());
  }
}

HRESULT KDNOpenCmd::OpenCatiaFile() {
  KDN_DEBUG_SCOPE("KDNOpenCmd::OpenCatiaFile");
  KDN_CHECK_VAR(m_spIRepNodeOnSelectedStartNode);
  KDNIPdmNode_var spIPdmNodeOnSelectedNode;
  KDN_CHECK_HR(m_spIRepNodeOnSelectedStartNode->GetPdmNode(&spIPdmNodeOnSelectedNode, TRUE, nullptr),
               "m_spIRepNodeOnSelectedStartNode->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNodeOnSelectedNode);

  unsigned char bUseCustomEnvironment = FALSE;
  CATListValCATUnicodeString AttrNames, EnvValues, DefaultValues;
  KDN_CHECK_HR(KDNPdmSessionUtil::UseCustomEnvironment(&bUseCustomEnvironment, &AttrNames, &EnvValues, nullptr,
                                                       &DefaultValues, CatiaEnvironmentModeLoad),
               "KDNPdmSessionUtil::UseCustomEnvironment");
  if (bUseCustomEnvironment) {
    KDNINodeAttributes_var spINodeAttributesOnSelectedNode = spIPdmNodeOnSelectedNode;
    KDN_CHECK_VAR(spINodeAttributesOnSelectedNode);
    for (int i = 1; i <= AttrNames.Size() && i <= EnvValues.Size() && i <= DefaultValues.Size(); i++) {
      CATUnicodeString usValue;
      KDN_CHECK_HR(spINodeAttributesOnSelectedNode->GetStringAttributeValue(AttrNames[i], &usValue, FALSE, TRUE),
                   "spINodeAttributesOnSelectedNode->GetStringAttributeValue");
      KDN_TRACE("KDNOpenCmd::OpenCatiaFile -> custom env vars:'", AttrNames[i], "' -> '", EnvValues[i],
                "' / default:'", DefaultValues[i], "' / current:'", usValue, "'");
      if (usValue != EnvValues[i] && usValue != DefaultValues[i])
        KDN_RETURN_ERROR(
            KDNMessageUtil::WrongEnvironmentAttributes(spIPdmNodeOnSelectedNode, usValue, AttrNames[i], EnvValues[i]));
    }
  }

  KDNIPdmObjNode_var spIPdmObjNodeOnFile = spIPdmNodeOnSelectedNode;
  KDN_CHECK_VAR(spIPdmObjNodeOnFile);
  CATBoolean bIsCatiaFileNode = FALSE;
  KDNCatiaFileClass CatiaFileClass = static_cast<KDNCatiaFileClass>(0);
  KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnFile, &bIsCatiaFileNode, nullptr, &CatiaFileClass),
               "KDNPdmGraphUtil::IsCatiaFileNode");
  if (bIsCatiaFileNode && !m_bAddTempMode) {
    unsigned char bLoadedInDifferentVersion = FALSE;
    const HRESULT hr = CheckFileIdentity(spIPdmNodeOnSelectedNode, nullptr, &bLoadedInDifferentVersion);
    if (FAILED(hr) || bLoadedInDifferentVersion) {
      KDN_TRACE("the file is open for another PDM object, nothing is opened");
      KDNErrorUtil::ForgetError(hr);
      // The user is told why nothing opens.
      if (SUCCEEDED(hr)) {
        CATError* pInfo = KDNMessageUtil::DifferentVersionLoaded(spIPdmObjNodeOnFile, KDN_MESSAGE_TYPE_INFORMATION);
        if (pInfo) {
          const HRESULT hrAdd = KDNGlobVarsUtil::AddMessageToInfoListDialog(pInfo, TRUE);
          KDN_CHECK_HR_TRACE(hrAdd, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
          KDNErrorUtil::ForgetError(hrAdd);
        }
      }
      KDN_RETURN_OK;
    }
  }

  CATListValCATBaseUnknown_var FilesToDownload;
  FilesToDownload.Append(CATBaseUnknown_var(spIPdmNodeOnSelectedNode));
  KDN_TRACE("opening ", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmObjNodeOnFile)), " mode ",
            GetString(m_LoadMode), " links ", static_cast<int>(m_bLoadFileWithLinks), " drawing ",
            static_cast<int>(m_bLoadFileWithDrawing), " with related ", static_cast<int>(m_bOpenDrawingWithRelatedAsSaved),
            static_cast<int>(m_bOpenDrawingWithRelatedCurrent), static_cast<int>(m_bOpenDrawingWithRelatedLatestReleased));

  const bool bWithRelated =
      m_bOpenDrawingWithRelatedAsSaved || m_bOpenDrawingWithRelatedCurrent || m_bOpenDrawingWithRelatedLatestReleased;
  if (bWithRelated) {
    const KDNLoadMode OldMode = m_LoadMode;
    if (m_bOpenDrawingWithRelatedAsSaved && m_LoadMode != OPEN_DRAWING_WITH_RELATED_ASSAVED)
      m_LoadMode = OPEN_DRAWING_WITH_RELATED_ASSAVED;
    else if (m_bOpenDrawingWithRelatedCurrent && m_LoadMode != OPEN_DRAWING_WITH_RELATED_CURRENT)
      m_LoadMode = OPEN_DRAWING_WITH_RELATED_CURRENT;
    else if (m_bOpenDrawingWithRelatedLatestReleased && m_LoadMode != OPEN_DRAWING_WITH_RELATED_RELEASED)
      m_LoadMode = OPEN_DRAWING_WITH_RELATED_RELEASED;
    if (OldMode != m_LoadMode) KDN_TRACE("changed m_LoadMode from ", GetString(OldMode), " to ", GetString(m_LoadMode));
  }
  CATBoolean bOpenLinks = FALSE;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetOpenLinkedDocuments(&bOpenLinks), "KDNGlobVarsUtil::GetOpenLinkedDocuments");

  // A drawing of the BOM part structure brings no related files.
  const bool bBomDrawing = KDNPdmSessionUtil::UseBomPartStructure() && static_cast<int>(CatiaFileClass) == 3;
  CATListValCATBaseUnknown_var LinkedFileNodes;
  if (bWithRelated && !bBomDrawing) {
    CATBoolean bRecursive = TRUE;
    CATUnicodeString usUseLinkSetting;
    if (KDNSchemaUtil::SettingExists("OpenDrawingWithRelatedUseLinkSetting", &usUseLinkSetting) &&
        usUseLinkSetting == "true") {
      KDN_CHECK_HR(KDNGlobVarsUtil::GetLoadWithLinksRecurse(&bRecursive), "KDNGlobVarsUtil::GetLoadWithLinksRecurse");
    } else {
      bOpenLinks = TRUE;
    }
    CATListValCATBaseUnknown_var RelatedFileNodes;
    KDN_CHECK_HR(KDNExpandUtil::GetAllRelatedFilePdmNodes(spIPdmObjNodeOnFile, m_LoadMode, &RelatedFileNodes,
                                                          &m_spILoadCtx, bRecursive ? TRUE : FALSE, TRUE, TRUE,
                                                          &LinkedFileNodes),
                 "KDNExpandUtil::GetAllRelatedFilePdmNodes");
    FilesToDownload.Append(RelatedFileNodes);
    KDN_TRACE("related files: ", RelatedFileNodes.Size(), ", links: ", LinkedFileNodes.Size(), ", open links ",
              static_cast<int>(bOpenLinks));
  }

  ExMapScope Scope(this);
  KDN_CHECK_HR(DownloadAllNecessaryFiles(FilesToDownload, spIPdmNodeOnSelectedNode, FALSE), "DownloadAllNecessaryFiles");
  Scope.Downloaded();

  // The linked documents and the file itself: an error raised on the way
  // ends the open with that error as its failure (the backed-up files get
  // their names back as the scope ends).
  CATTry {
    if (bOpenLinks && !bBomDrawing && LinkedFileNodes.Size() > 0)
      KDN_CHECK_HR(OpenLinkedDocuments(LinkedFileNodes), "OpenLinkedDocuments");
    const HRESULT hrOpen = OpenCatiaFile(spIPdmNodeOnSelectedNode);
    KDN_CHECK_HR_THROW(hrOpen, "OpenCatiaFile");
  }
  CATCatch(CATError, pError) {
    KDN_TRACE("KDNOpenCmd::OpenCatiaFile -> caught: ", pError ? pError->GetNLSMessage() : CATUnicodeString());
    if (!pError) KDN_RETURN_FAIL;
    return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
  }
  CATEndTry;
  // The caller opens the superseding object.
  if (m_bOpenSupersedingNode) KDN_RETURN_OK;
  if (!!m_spIProductOnRootPsnNode) {
    unsigned char bResetBrokenLinksCalled = FALSE;
    const HRESULT hr = KDNSyncUtil::SynchronizeTrees(&m_spILoadCtx, nullptr, nullptr, &m_spIRepNodeOnSelectedStartNode,
                                                     &m_spIProductOnRootPsnNode, &bResetBrokenLinksCalled, TRUE, TRUE,
                                                     m_bAddTempMode, m_usAddTempPrefix,
                                                     KDNPdmSessionUtil::UseBomPartStructure(), FALSE,
                                                     KDN_CONTEXT_PROCESS_DEFAULT, FALSE);
    if (KDNPdmSessionUtil::UseMultishape()) {
      const HRESULT hrReset = KDNPsnTreeUtil::ResetMultishapeUpdatedInContextOnChildNodes(&m_spIProductOnRootPsnNode);
      KDN_CHECK_HR_TRACE(hrReset, "KDNPsnTreeUtil::ResetMultishapeUpdatedInContextOnChildNodes !");
      KDNErrorUtil::ForgetError(hrReset);
    }
    KDN_CHECK_HR(hr, "KDNSyncUtil::SynchronizeTrees");
  }
  KDN_RETURN_OK;
}

HRESULT KDNOpenCmd::OpenLinkedDocuments(const CATListValCATBaseUnknown_var& LinkedFileNodes) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::OpenLinkedDocuments");
  CATListValCATUnicodeString ClassNames;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetFileToFileRelationClassNames(&ClassNames, FALSE),
               "KDNPdmSessionUtil::GetFileToFileRelationClassNames");
  CATListValKDNNodeRelationInfo RelationInfos;
  for (int i = 1; i <= ClassNames.Size(); i++) RelationInfos.Append(KDNNodeRelationInfo(ClassNames[i], usLEFT_TO_RIGHT));
  CATListValCATBaseUnknown_var StartRepNodes, RootRepNodes;
  StartRepNodes.Append(CATBaseUnknown_var(m_spIRepNodeOnSelectedStartNode));
  KDN_CHECK_HR_THROW(KDNRepTreeUtil::GetRootRepNodesOfLinksToOpen(LinkedFileNodes, StartRepNodes, &RootRepNodes),
                     "KDNRepTreeUtil::GetRootRepNodesOfLinksToOpen");
  for (int i = 1; i <= RootRepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode = RootRepNodes[i];
    KDN_CHECK_VAR(spIRepNode);
    KDNIRepNodeCont_var spIRepNodeCont;
    KDN_CHECK_HR(spIRepNode->GetRepNodeContainer(&spIRepNodeCont), "spIRepNode->GetRepNodeContainer");
    KDN_CHECK_VAR(spIRepNodeCont);
    const HRESULT hrConsider = spIRepNodeCont->SetPdmNodesToConsider(MOST_RECENTLY_UPDATED_NODES);
    KDN_CHECK_HR_TRACE(hrConsider, "spIRepNodeCont->SetPdmNodesToConsider");
    KDNErrorUtil::ForgetError(hrConsider);
    KDN_CHECK_HR(spIRepNodeCont->UpdateRepTree(spIRepNode, &RelationInfos, FALSE, nullptr, nullptr, TRUE, TRUE, FALSE, 0,
                                               nullptr),
                 "spIRepNodeCont->UpdateRepTree");
    KDNLoadAllStructureCmd* pLoadAllStructureCmd = new (std::nothrow) KDNLoadAllStructureCmd(
        spIRepNode, FALSE, TRUE, "KDNLoadAllStructureCmd", nullptr, m_spILoadCtx, TRUE, TRUE);
    KDN_CHECK_ASSERT(pLoadAllStructureCmd != NULL);
    pLoadAllStructureCmd->SetCalledByScript(m_bCalledByScript);
    const HRESULT hr = pLoadAllStructureCmd->Execute();
    pLoadAllStructureCmd->RequestDelayedDestruction();
    if (FAILED(hr)) {
      // The start file is not opened without its linked documents.
      CATError* pError = CATError::CATGetLastError(hr);
      if (pError) {
        const HRESULT hrAdd = KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, TRUE);
        KDN_CHECK_HR_TRACE(hrAdd, "KDNGlobVarsUtil::AddMessageToInfoListDialog !");
        KDNErrorUtil::ForgetError(hrAdd);
      }
      KDN_CHECK_HR(hr, "pCtxMenuCmd->Execute");
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNOpenCmd::OpenCatiaFile(const KDNIPdmNode_var& spIPdmNodeOnFile) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::OpenCatiaFile");
  KDN_CHECK_VAR(spIPdmNodeOnFile);
  KDNIPdmObjNode_var spIPdmObjNodeOnFile = spIPdmNodeOnFile;
  KDN_CHECK_VAR(spIPdmObjNodeOnFile);
  // A file found on the way (a drawing, a reference) starts no related-
  // drawing search of its own.
  const unsigned char bSkipRelatedDrawingDownload = m_bSkipRelatedDrawingDownload;
  CATBoolean bIsCatiaFileNode = FALSE;
  KDNCatiaFileClass CatiaFileClass = static_cast<KDNCatiaFileClass>(0);
  KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnFile, &bIsCatiaFileNode, nullptr, &CatiaFileClass),
               "KDNPdmGraphUtil::IsCatiaFileNode");
  KDN_CHECK_ASSERT(bIsCatiaFileNode);
  const int iClass = static_cast<int>(CatiaFileClass);
  if (iClass == 3 && bSkipRelatedDrawingDownload) m_bSkipRelatedDrawingDownload = FALSE;
  CATListPtrCATFrmWindow TemporaryOpenWindows;
  unsigned char bHasFile = TRUE;
  KDN_CHECK_HR(KDNInfoUtil::PdmDocumentHasFile(spIPdmNodeOnFile, &bHasFile), "KDNInfoUtil::PdmDocumentHasFile");
  if (iClass < 1 || iClass > 14) {
    KDN_TRACE("KDNOpenCmd::OpenCatiaFile -> CatiaFileClass value <", iClass, "> is not valid !");
    KDN_RETURN_FAIL;
  }

  CATIEditor_var spIEditor;
  KDNIPsnFrmWindow_var spIPsnFrmWindow;
  CATIProduct_var spIProductOnRootPsnNode;
  if (iClass == 1 || iClass == 2) {
    if (bHasFile) {
      KDN_TRACE("opening file for PDM node '", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNodeOnFile)), "'");
      KDN_CHECK_HR(DownloadFileToExMap(spIPdmNodeOnFile), "DownloadFileToExMap");
      KDN_CHECK_HR(OpenFileInExMap(spIPdmNodeOnFile, &spIEditor, &spIPsnFrmWindow, FALSE), "OpenFileInExMap");
      if (KDNPdmSessionUtil::UseMultishape()) {
        const HRESULT hr = OpenSpecificFiles(spIPdmNodeOnFile);
        if (FAILED(hr)) {
          KDN_TRACE("'OpenSpecificFiles' not successful!");
          KDNErrorUtil::ForgetError(hr);
        }
      }
    } else {
      KDN_TRACE("creating a new CATIA window for PDM node '",
                KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNodeOnFile)), "'");
      KDN_CHECK_HR(KDNDocUtil::CreateNewCatiaDocumentWindow(spIPdmObjNodeOnFile, &spIEditor, &spIPsnFrmWindow),
                   "KDNDocUtil::CreateNewCatiaDocumentWindow");
    }
    KDN_CHECK_HR(KDNDocUtil::GetRootProductFromEditor(spIEditor, &spIProductOnRootPsnNode),
                 "KDNDocUtil::GetRootProductFromEditor");
    KDN_CHECK_VAR(spIProductOnRootPsnNode);
    KDN_CHECK_HR(KDNPsnTreeUtil::InvalidateCacheInformation(&spIProductOnRootPsnNode, TRUE, "KDNOpenCmd::OpenCatiaFile"),
                 "KDNPsnTreeUtil::InvalidateCacheInformation");
    if (m_bAddTempMode) {
      const CATUnicodeString usPartNumber = m_usAddTempPrefix + spIProductOnRootPsnNode->GetPartNumber();
      KDNIPsnNode_var spIPsnNodeOnRootPsnNode = spIProductOnRootPsnNode;
      KDN_CHECK_VAR(spIPsnNodeOnRootPsnNode);
      const HRESULT hr = spIPsnNodeOnRootPsnNode->SetCatiaPartNumber(usPartNumber, 0);
      KDN_CHECK_HR_TRACE(hr, "spIPsnNodeOnRootPsnNode->SetCatiaPartNumber");
      KDNErrorUtil::ForgetError(hr);
      const HRESULT hrIgnore = g_KDNLoadManager.SetIgnoreAtUpdateRef(spIProductOnRootPsnNode, TRUE, FALSE, FALSE);
      KDNErrorUtil::ForgetError(hrIgnore);
    } else {
      if (bHasFile) {
        LoadSyncContext Context;
        KDN_CHECK_ASSERT(Context.Pushed());
        KDN_CHECK_HR(KDNSyncUtil::SetPdmInformationToPsnFileNode(&spIProductOnRootPsnNode),
                     "KDNSyncUtil::SetPdmInformationToPsnFileNode");
      }
      if (KDNSchemaUtil::SetReadOnlyFlagIsSet())
        KDN_CHECK_HR(KDNSyncUtil::UpdateCatDocReadOnlyFlag(spIPdmObjNodeOnFile, &spIProductOnRootPsnNode),
                     "KDNSyncUtil::UpdateCatDocReadOnlyFlag");
    }
    CATDocument* pDocument = nullptr;
    if (SUCCEEDED(KDNDocUtil::GetDocumentPtr(spIEditor, &pDocument)) && pDocument)
      m_ListOfOpenedDocuments.Append(pDocument);
    CATError::CATCleanLastError();
  } else if (iClass == 4) {
    KDN_CHECK_HR(DownloadFileToExMap(spIPdmNodeOnFile), "DownloadFileToExMap");
    KDN_CHECK_HR(OpenFileInExMap(spIPdmNodeOnFile, &spIEditor, &spIPsnFrmWindow, TRUE), "OpenFileInExMap");
    KDN_CHECK_HR(KDNDocUtil::GetRootProductFromEditor(spIEditor, &spIProductOnRootPsnNode),
                 "KDNDocUtil::GetRootProductFromEditor");
    KDN_CHECK_VAR(spIProductOnRootPsnNode);
    KDN_CHECK_HR(KDNSyncUtil::SetPdmInformationToPsnFileNode(&spIProductOnRootPsnNode),
                 "KDNSyncUtil::SetPdmInformationToPsnFileNode");
  } else if (iClass == 6) {
    KDN_CHECK_HR(DownloadFileToExMap(spIPdmNodeOnFile), "DownloadFileToExMap");
    KDN_CHECK_HR(GiveDownloadedFileToExMapMsgToUser(spIPdmNodeOnFile), "GiveDownloadedFileToExMapMsgToUser");
  } else if (iClass == 8) {
    const HRESULT hr = OpenCatalogFile(spIPdmNodeOnFile);
    if (hr == E_FAIL) return hr;
    KDN_CHECK_HR(hr, "OpenCatalogFile");
  } else {
    if (iClass == 9)
      KDN_CHECK_HR(DownloadProcessReferences(spIPdmNodeOnFile, CatiaFileClass, &TemporaryOpenWindows),
                   "DownloadProcessReferences");
    if (bHasFile) {
      KDN_CHECK_HR(DownloadFileToExMap(spIPdmNodeOnFile), "DownloadFileToExMap");
    } else if (iClass == 3) {
      CATDocument* pNewExmapFileDoc = nullptr;
      KDN_CHECK_HR(KDNDocUtil::CreateCatiaFileInExMap(spIPdmObjNodeOnFile, nullptr, &pNewExmapFileDoc),
                   "KDNDocUtil::CreateCatiaFileInExMap");
      KDN_CHECK_ASSERT(pNewExmapFileDoc != NULL);
    }
    KDN_CHECK_HR(OpenFileInExMap(spIPdmNodeOnFile, &spIEditor, &spIPsnFrmWindow, FALSE), "OpenFileInExMap");
    if (iClass == 3 || iClass == 9) {
      CATFrmEditor* pFrmEditor = !!spIEditor ? spIEditor->GetEditor() : nullptr;
      if (!pFrmEditor) {
        KDN_TRACE("KDNOpenCmd::OpenCatiaFile -> pFrmEditor == NULL !");
        KDN_RETURN_OK;
      }
      CATDocument* pDocument = pFrmEditor->GetDocument();
      m_pOpenedDocument = pDocument;
      if (iClass == 3) {
        if (!pDocument) {
          KDN_TRACE("KDNOpenCmd::OpenCatiaFile -> pDrwDoc == NULL !");
          KDN_RETURN_OK;
        }
        if (!bHasFile) KDNDocUtil::SetDirty(TRUE, pDocument);
        m_ListOfOpenedDocuments.Append(pDocument);
        KDN_CHECK_HR(
            KDNDrawingUtil::SetDrawingAttributesFromPdm(spIPdmNodeOnFile, pDocument, KDN_DRW_ATTR_MODIF_ALL, nullptr),
            "KDNDrawingUtil::SetDrawingAttributesFromPdm");
      } else {
        if (pDocument) m_ListOfOpenedDocuments.Append(pDocument);
        CATBoolean bKeepReferenceWindows = FALSE;
        KDN_CHECK_HR(KDNGlobVarsUtil::GetCATProcessOpenLinkedDocuments(&bKeepReferenceWindows),
                     "KDNGlobVarsUtil::GetCATProcessOpenLinkedDocuments");
        if (!bKeepReferenceWindows) {
          // Only the windows the references' loads opened, and only those
          // still standing.
          CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
          for (int i = 1; i <= TemporaryOpenWindows.Size(); i++) {
            CATFrmWindow* pWindow = TemporaryOpenWindows[i];
            if (pWindow && pFrmLayout && pFrmLayout->Contains(pWindow)) pWindow->DeleteWindow();
          }
        }
      }
    } else {
      LoadSyncContext Context;
      KDN_CHECK_ASSERT(Context.Pushed());
      if (!!m_spIProductOnInsertedNode)
        KDN_CHECK_HR(KDNSyncUtil::SetPdmInformationToPsnFileNode(&m_spIProductOnInsertedNode),
                     "KDNSyncUtil::SetPdmInformationToPsnFileNode");
    }
  }

  if ((iClass == 2 || iClass == 3) && KDNPdmSessionUtil::EnableDuplicateSupersede() && m_bSearchForDuplicateSuperseded) {
    KDNIRepNode_var spIRepNodeOnRoot;
    if (iClass == 2) {
      spIRepNodeOnRoot = m_spIRepNodeOnSelectedStartNode;
    } else {
      CATListValCATBaseUnknown_var RepNodes;
      KDN_CHECK_HR(spIPdmNodeOnFile->GetRepNodes(&RepNodes, KDNIRepNodeCont_var()), "spIPdmObjNodeOnFile->GetRepNodes");
      if (RepNodes.Size() > 0) {
        spIRepNodeOnRoot = RepNodes[1];
        KDN_CHECK_VAR(spIRepNodeOnRoot);
      }
    }
    const HRESULT hr = ProcessSupersededRootNodes(spIRepNodeOnRoot, iClass == 3 ? TRUE : FALSE);
    KDN_CHECK_HR_TRACE(hr, "ProcessSupersededRootNodes");
    KDNErrorUtil::ForgetError(hr);
    if (m_bOpenSupersedingNode) {
      // Only documents this command opened leave the session; one the user
      // had modified and chose to keep stays with the changes, and the user
      // is told. (A document the open itself changed, by the PDM information
      // it wrote, goes.)
      for (int i = m_ListOfOpenedDocuments.Size(); i >= 1; i--) {
        CATDocument* pDocument = m_ListOfOpenedDocuments[i];
        if (!pDocument) continue;
        if (KDNDocUtil::IsKeptWithUserChanges(pDocument)) {
          KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(
                                 KDNMessageUtil::FileCanNotBeOpenedError(pDocument->DisplayName()), TRUE),
                             "KDNGlobVarsUtil::AddMessageToInfoListDialog");
          continue;
        }
        const HRESULT hrRemove = KDNDocUtil::RemoveDocumentFromSession(pDocument);
        if (SUCCEEDED(hrRemove)) continue;
        KDN_CHECK_HR_TRACE(hrRemove, "KDNDocUtil::RemoveDocumentFromSession");
        KDNErrorUtil::ForgetError(hrRemove);
        // A document the session keeps is closed in its window, as the user
        // would close it; without a window of its own no other document is
        // closed in its place.
        CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
        if (!pFrmLayout) continue;
        CATFrmWindow* pFirstWindow = nullptr;
        if (FAILED(KDNDocUtil::GetFirstWindowPtrOfEditor(pDocument, &pFirstWindow)) || !pFirstWindow) {
          CATError::CATCleanLastError();
          continue;
        }
        pFrmLayout->SetCurrentWindow(pFirstWindow);
        CATIEditor_var spIEditorOfCurrent;
        KDN_CHECK_HR(KDNDocUtil::CloseCurrentDocument(&spIEditorOfCurrent), "KDNDocUtil::CloseCurrentDocument()");
      }
      m_ListOfOpenedDocuments.RemoveAll();
      m_pOpenedDocument = nullptr;
      m_bSearchForDuplicateSuperseded = FALSE;
      // The files set aside for the download get their names back: here when
      // no open runs around this call, else as that open ends, which follows
      // at once (an open's own downloads never see them restored early).
      if (KDNSchemaUtil::RenameExistingExMapFilesAtLoad()) {
        KDN_TRACE_LINE("KDNOpenCmd::OpenCatiaFile -> removing prefix to files in exmap");
        if (m_iExMapScopeDepth == 0)
          KDN_CHECK_HR(KDNFileUtil::RemovePrefixFromFilesInExMap(), "KDNFileUtil::RemovePrefixFromFilesInExMap");
      } else {
        KDN_TRACE_LINE("KDNOpenCmd::OpenCatiaFile -> not removing prefix to files in exmap");
      }
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::SetPartNumberBeingLoaded(CATUnicodeString()),
                         "KDNGlobVarsUtil::SetPartNumberBeingLoaded");
      KDN_RETURN_OK;
    }
  }
  if (bSkipRelatedDrawingDownload) {
    m_bSkipRelatedDrawingDownload = FALSE;
  } else if (m_bLoadFileWithDrawing && iClass != 3 && iClass != 8 && iClass != 9) {
    const unsigned char bSearchForDuplicateSuperseded = m_bSearchForDuplicateSuperseded;
    m_bSearchForDuplicateSuperseded = FALSE;
    unsigned char bAbortOpenCmd = FALSE;
    KDN_CHECK_HR(DownloadRelatedDrawing(spIPdmNodeOnFile, &bAbortOpenCmd, FALSE), "DownloadRelatedDrawing");
    m_bSearchForDuplicateSuperseded = bSearchForDuplicateSuperseded;
  }
  m_spIProductOnRootPsnNode = spIProductOnRootPsnNode;
  KDN_RETURN_OK;
}

HRESULT KDNOpenCmd::OpenSpecificFiles(const KDNIPdmNode_var& spIPdmNodeOnFile) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::OpenSpecificFiles");
  KDN_CHECK_VAR(spIPdmNodeOnFile);
  KDNIPdmObjNode_var spIPdmObjNodeOnFile = spIPdmNodeOnFile;
  KDN_CHECK_VAR(spIPdmObjNodeOnFile);
  CATHashTabKDNHashTableStringValue SpecificCadFilesHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                       KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  struct Cleaner {
    CATHashTabKDNHashTableStringValue* pTable;
    ~Cleaner() { KDNHashTableUtil::RemoveAll(pTable, TRUE); }
  } Clean{&SpecificCadFilesHt};
  KDN_CHECK_HR(KDNInfoUtil::GetSpecificCadFilesHt(spIPdmObjNodeOnFile, &SpecificCadFilesHt),
               "KDNInfoUtil::GetSpecificCadFilesHt");
  KDN_TRACE_LINE("KDNOpenCmd::OpenSpecificFiles -> SpecificCadFilesHt:");
  KDNTraceUtil::PrintHashTable(SpecificCadFilesHt, TRUE, TRUE, CATUnicodeString(), FALSE);
  int iPosition = 0;
  while (KDNHashTableStringValue* pEntry = SpecificCadFilesHt.Next(iPosition)) {
    // A name from the server names one file of the exchange folder as it is
    // (no directory part is cut from it), or the user learns which name was
    // refused.
    KDN_CHECK_HR(KDNFileUtil::CheckNameFromPdm(pEntry->GetKey()), "KDNFileUtil::CheckNameFromPdm");
    CATUnicodeString usPath;
    KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(pEntry->GetKey(), &usPath), "KDNFileUtil::CreateExMapFilePath");
    KDN_TRACE("trying to open '", usPath, "'");
    CATIEditor_var spIEditor;
    KDN_CHECK_HR(KDNDocUtil::OpenDocumentInNewWindow(usPath, &spIEditor, nullptr, FALSE, FALSE),
                 "KDNDocUtil::OpenDocumentInNewWindow");
    CATIProduct_var spIProductOnRoot;
    KDN_CHECK_HR(KDNDocUtil::GetRootProductFromEditor(spIEditor, &spIProductOnRoot),
                 "KDNDocUtil::GetRootProductFromEditor");
    KDN_TRACE("opened '", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIProductOnRoot)), "'");
    KDNIPsnNode_var spIPsnNodeOnRoot = spIProductOnRoot;
    KDN_CHECK_VAR(spIPsnNodeOnRoot);
    KDN_CHECK_HR(spIPsnNodeOnRoot->SetIsMultishapeNode(TRUE), "spIPsnNodeOnRoot->SetIsMultishapeNode");
  }
  KDN_RETURN_OK;
}
