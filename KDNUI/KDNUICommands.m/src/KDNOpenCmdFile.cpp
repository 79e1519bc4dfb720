// The open of the start node's CATIA file: the checks before it, the
// download of every file it needs, the open itself, the PDM information and
// the tree synchronisation.

#include "CATDocument.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNDrawingUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnFrmWindow.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNOpenCmd.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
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

// The exchange-folder files set aside for the download get their names back
// when the open ends, however it ends.
class BackupNames {
 public:
  ~BackupNames() {
    if (!KDNSchemaUtil::RenameExistingExMapFilesAtLoad()) return;
    KDN_TRACE_LINE("KDNOpenCmd::OpenCatiaFile -> RemovePrefixFromFilesInExMap");
    const HRESULT hr = KDNFileUtil::RemovePrefixFromFilesInExMap();
    KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::RemovePrefixFromFilesInExMap");
    KDNErrorUtil::ForgetError(hr);
  }
};

// What this command does not open: a user message naming the file.
HRESULT NotOpenedHere(const KDNIPdmNode_var& spIPdmNode, int iReason) {
  KDN_TRACE_LINE("KDNOpenCmd::OpenCatiaFile -> not opened here: '", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNode)),
                 "' (", iReason, ")");
  KDN_RETURN_ERROR(KDNMessageUtil::ActionCannotBePerformed(iReason, KDN_MESSAGE_TYPE_ERROR));
}

}  // namespace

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
  KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnFile, &bIsCatiaFileNode), "KDNPdmGraphUtil::IsCatiaFileNode");
  if (bIsCatiaFileNode && !m_bAddTempMode) {
    unsigned char bLoadedInDifferentVersion = FALSE;
    const HRESULT hr = CheckFileIdentity(spIPdmNodeOnSelectedNode, nullptr, &bLoadedInDifferentVersion);
    if (FAILED(hr) || bLoadedInDifferentVersion) {
      KDN_TRACE("the file is open for another PDM object, nothing is opened");
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_OK;
    }
  }
  // Drawings with their related files, related drawings and linked
  // documents are not opened by this command yet: refused rather than left
  // out silently.
  if (m_bOpenDrawingWithRelatedAsSaved || m_bOpenDrawingWithRelatedCurrent || m_bOpenDrawingWithRelatedLatestReleased ||
      m_bLoadFileWithDrawing)
    return NotOpenedHere(spIPdmNodeOnSelectedNode, static_cast<int>(m_LoadMode));

  CATListValCATBaseUnknown_var FilesToDownload;
  FilesToDownload.Append(CATBaseUnknown_var(spIPdmNodeOnSelectedNode));
  KDN_TRACE("opening ", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmObjNodeOnFile)), " mode ",
            GetString(m_LoadMode), " links ", static_cast<int>(m_bLoadFileWithLinks), " drawing ",
            static_cast<int>(m_bLoadFileWithDrawing));
  BackupNames RestoreBackups;
  KDN_CHECK_HR(DownloadAllNecessaryFiles(FilesToDownload, spIPdmNodeOnSelectedNode, FALSE), "DownloadAllNecessaryFiles");
  KDN_CHECK_HR(OpenCatiaFile(spIPdmNodeOnSelectedNode), "OpenCatiaFile");
  if (m_bOpenSupersedingNode) KDN_RETURN_OK;
  if (!!m_spIProductOnRootPsnNode) {
    unsigned char bResetBrokenLinksCalled = FALSE;
    KDN_CHECK_HR(KDNSyncUtil::SynchronizeTrees(&m_spILoadCtx, nullptr, nullptr, &m_spIRepNodeOnSelectedStartNode,
                                               &m_spIProductOnRootPsnNode, &bResetBrokenLinksCalled, TRUE, TRUE,
                                               m_bAddTempMode, m_usAddTempPrefix,
                                               KDNPdmSessionUtil::UseBomPartStructure(), FALSE,
                                               KDN_CONTEXT_PROCESS_DEFAULT, FALSE),
                 "KDNSyncUtil::SynchronizeTrees");
  }
  KDN_RETURN_OK;
}

HRESULT KDNOpenCmd::OpenCatiaFile(const KDNIPdmNode_var& spIPdmNodeOnFile) {
  KDN_DEBUG_SCOPE("KDNOpenCmd::OpenCatiaFile");
  KDN_CHECK_VAR(spIPdmNodeOnFile);
  KDNIPdmObjNode_var spIPdmObjNodeOnFile = spIPdmNodeOnFile;
  KDN_CHECK_VAR(spIPdmObjNodeOnFile);
  CATBoolean bIsCatiaFileNode = FALSE;
  KDNCatiaFileClass CatiaFileClass = static_cast<KDNCatiaFileClass>(0);
  KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnFile, &bIsCatiaFileNode, nullptr, &CatiaFileClass),
               "KDNPdmGraphUtil::IsCatiaFileNode");
  KDN_CHECK_ASSERT(bIsCatiaFileNode);
  const int iClass = static_cast<int>(CatiaFileClass);
  if (iClass < 1 || iClass > 14) {
    KDN_TRACE("KDNOpenCmd::OpenCatiaFile -> CatiaFileClass value <", iClass, "> is not valid !");
    KDN_RETURN_FAIL;
  }
  // Structure archives, design tables, catalogs and CATProcess documents
  // have loads of their own.
  if (iClass == 4 || iClass == 6 || iClass == 8 || iClass == 9) return NotOpenedHere(spIPdmNodeOnFile, iClass);
  unsigned char bHasFile = TRUE;
  KDN_CHECK_HR(KDNInfoUtil::PdmDocumentHasFile(spIPdmNodeOnFile, &bHasFile), "KDNInfoUtil::PdmDocumentHasFile");

  CATIEditor_var spIEditor;
  KDNIPsnFrmWindow_var spIPsnFrmWindow;
  CATIProduct_var spIProductOnRootPsnNode;
  if (iClass == 1 || iClass == 2) {
    if (bHasFile) {
      KDN_TRACE("opening file for PDM node '", KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spIPdmNodeOnFile)), "'");
      KDN_CHECK_HR(OpenFileInExMap(spIPdmNodeOnFile, &spIEditor, &spIPsnFrmWindow, FALSE), "OpenFileInExMap");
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
    if (!m_bAddTempMode) {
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
  } else {
    if (!bHasFile && iClass == 3) {
      CATDocument* pNewExmapFileDoc = nullptr;
      KDN_CHECK_HR(KDNDocUtil::CreateCatiaFileInExMap(spIPdmObjNodeOnFile, nullptr, &pNewExmapFileDoc),
                   "KDNDocUtil::CreateCatiaFileInExMap");
      KDN_CHECK_ASSERT(pNewExmapFileDoc != NULL);
    }
    KDN_CHECK_HR(OpenFileInExMap(spIPdmNodeOnFile, &spIEditor, &spIPsnFrmWindow, FALSE), "OpenFileInExMap");
    if (iClass == 3) {
      CATFrmEditor* pFrmEditor = spIEditor->GetEditor();
      if (!pFrmEditor) {
        KDN_TRACE("KDNOpenCmd::OpenCatiaFile -> pFrmEditor == NULL !");
        KDN_RETURN_OK;
      }
      CATDocument* pDrwDoc = pFrmEditor->GetDocument();
      m_pOpenedDocument = pDrwDoc;
      if (!pDrwDoc) {
        KDN_TRACE("KDNOpenCmd::OpenCatiaFile -> pDrwDoc == NULL !");
        KDN_RETURN_OK;
      }
      if (!bHasFile) KDNDocUtil::SetDirty(TRUE, pDrwDoc);
      m_ListOfOpenedDocuments.Append(pDrwDoc);
      KDN_CHECK_HR(KDNDrawingUtil::SetDrawingAttributesFromPdm(spIPdmNodeOnFile, pDrwDoc, KDN_DRW_ATTR_MODIF_ALL, nullptr),
                   "KDNDrawingUtil::SetDrawingAttributesFromPdm");
    } else if (!!m_spIProductOnInsertedNode) {
      LoadSyncContext Context;
      KDN_CHECK_ASSERT(Context.Pushed());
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
      // Only documents this command opened leave the session; a modified one
      // stays, and the user is told.
      for (int i = m_ListOfOpenedDocuments.Size(); i >= 1; i--) {
        CATDocument* pDocument = m_ListOfOpenedDocuments[i];
        if (!pDocument) continue;
        if (pDocument->IsDirty()) {
          KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(
                                 KDNMessageUtil::FileCanNotBeOpenedError(pDocument->DisplayName()), TRUE),
                             "KDNGlobVarsUtil::AddMessageToInfoListDialog");
          continue;
        }
        const HRESULT hrRemove = KDNDocUtil::RemoveDocumentFromSession(pDocument);
        KDN_CHECK_HR_TRACE(hrRemove, "KDNDocUtil::RemoveDocumentFromSession");
        KDNErrorUtil::ForgetError(hrRemove);
      }
      m_ListOfOpenedDocuments.RemoveAll();
      m_pOpenedDocument = nullptr;
      m_bSearchForDuplicateSuperseded = FALSE;
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::SetPartNumberBeingLoaded(CATUnicodeString()),
                         "KDNGlobVarsUtil::SetPartNumberBeingLoaded");
      KDN_RETURN_OK;
    }
  }
  m_spIProductOnRootPsnNode = spIProductOnRootPsnNode;
  KDN_RETURN_OK;
}
