// The structure load from one start node: preparation (window flags, BOM
// mode, the BOM root warning, the custom environment, the part number being
// loaded), the needed files with their checks and records, the backup copies,
// the download and the linked drawings, then the opening, the after-load
// steps and the drawings of unknown parts the searches set aside, all but
// the preparation under one error handler.
//
// What a load changes of the process it gives back on every exit, returned,
// thrown or successful: the part number being loaded (the caller's value, so
// a collect-only load inside another load leaves the outer one's), the write
// switch of the product nodes' standard properties, and, for a load that is
// more than a collection, the drawing-related flag and the backup copies of
// the exchange folder (unless the command's creator gives those back itself).
// The links of the root that the load cleaned up go back into the load
// registry on every exit before the synchronisation of the product tree:
// a failed download or open (or a load that ends with nothing to
// synchronise) leaves the structure already open linked as it was.

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CatiaEnvironmentMode.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNLoadStructureCmd.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPdmWindowType.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// The process state one load gives back on every exit (see the top).
class LsLoadScope {
 public:
  LsLoadScope(bool bFullLoad, bool bRestoreBackups) : m_bFullLoad(bFullLoad), m_bRestoreBackups(bRestoreBackups) {
    const HRESULT hr = KDNGlobVarsUtil::GetWritePsnNodeStdProps(&m_bWriteSwitch);
    m_bWriteSwitchRead = SUCCEEDED(hr);
    KDNErrorUtil::ForgetError(hr);
  }
  ~LsLoadScope() {
    HRESULT hr = RestorePartNumber();
    KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::SetPartNumberBeingLoaded");
    KDNErrorUtil::ForgetError(hr);
    if (m_bWriteSwitchRead) {
      CATBoolean bNow = m_bWriteSwitch;
      hr = KDNGlobVarsUtil::GetWritePsnNodeStdProps(&bNow);
      KDNErrorUtil::ForgetError(hr);
      if (SUCCEEDED(hr) && bNow != m_bWriteSwitch) {
        hr = KDNGlobVarsUtil::SetWritePsnNodeStdProps(m_bWriteSwitch);
        KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::SetWritePsnNodeStdProps");
        KDNErrorUtil::ForgetError(hr);
      }
    }
    if (m_bFullLoad) {
      hr = KDNGlobVarsUtil::SetIsDrawingRelated3DFile(FALSE);
      KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::SetIsDrawingRelated3DFile");
      KDNErrorUtil::ForgetError(hr);
    }
    if (m_bRestoreBackups) {
      hr = KDNFileUtil::RemovePrefixFromFilesInExMap();
      KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::RemovePrefixFromFilesInExMap");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  // Sets the part number being loaded, keeping the caller's for the end.
  HRESULT SetPartNumber(const CATUnicodeString& usPartNumber) {
    if (!m_bPartNumberSet) {
      CATUnicodeString usCallers;
      const HRESULT hr = KDNGlobVarsUtil::GetPartNumberBeingLoaded(&usCallers);
      KDNErrorUtil::ForgetError(hr);
      m_usCallersPartNumber = SUCCEEDED(hr) ? usCallers : CATUnicodeString();
      m_bPartNumberSet = true;
    }
    return KDNGlobVarsUtil::SetPartNumberBeingLoaded(usPartNumber);
  }
  HRESULT RestorePartNumber() {
    if (!m_bPartNumberSet) return S_OK;
    m_bPartNumberSet = false;
    return KDNGlobVarsUtil::SetPartNumberBeingLoaded(m_usCallersPartNumber);
  }
  // The backups were given back (or the attempt failed and was reported).
  void BackupsSettled() { m_bRestoreBackups = false; }
  LsLoadScope(const LsLoadScope&) = delete;
  LsLoadScope& operator=(const LsLoadScope&) = delete;

 private:
  bool m_bFullLoad;
  bool m_bRestoreBackups;
  bool m_bPartNumberSet = false;
  CATUnicodeString m_usCallersPartNumber;
  CATBoolean m_bWriteSwitch = FALSE;
  bool m_bWriteSwitchRead = false;
};

// Gives the registry back the root links a load cleaned up when the load
// ends without having begun the synchronisation (which drops them from the
// record): returned, thrown or with nothing to synchronise. The load's own
// error stays its result.
class LsRootLinksBack {
 public:
  explicit LsRootLinksBack(KDNRemovedRootLinks* pRemoved) : m_pRemoved(pRemoved) {}
  ~LsRootLinksBack() { GiveBack(); }
  // The load's result hr, its error filed again after the registry's work.
  HRESULT GiveBack(HRESULT hr) {
    if (m_pRemoved->IsEmpty()) return hr;
    CATError* pError = FAILED(hr) ? CATError::CATGetLastError(hr) : nullptr;
    GiveBack();
    return pError ? CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__) : hr;
  }
  LsRootLinksBack(const LsRootLinksBack&) = delete;
  LsRootLinksBack& operator=(const LsRootLinksBack&) = delete;

 private:
  void GiveBack() {
    if (m_pRemoved->IsEmpty()) return;
    KDN_TRACE_LINE("the load ended before the synchronisation: the links of '", m_pRemoved->GetRootPartNumber(),
                   "' go back");
    const HRESULT hr = g_KDNLoadManager.PutBackRemovedRootLinks(m_pRemoved);
    KDN_CHECK_HR_TRACE(hr, "g_KDNLoadManager.PutBackRemovedRootLinks");
    KDNErrorUtil::ForgetError(hr);
  }
  KDNRemovedRootLinks* m_pRemoved;
};

// Empties the list of drawings set aside for the load when it ends.
class LsSetAsideDrawings {
 public:
  explicit LsSetAsideDrawings(CATListValCATBaseUnknown_var* pDrawings) : m_pDrawings(pDrawings) {}
  ~LsSetAsideDrawings() {
    if (m_pDrawings) m_pDrawings->RemoveAll();
  }
  LsSetAsideDrawings(const LsSetAsideDrawings&) = delete;
  LsSetAsideDrawings& operator=(const LsSetAsideDrawings&) = delete;

 private:
  CATListValCATBaseUnknown_var* m_pDrawings;
};

}  // namespace

unsigned char KDNLoadStructureCmd::RestoresBackupsAtEnd() {
  return !m_bSkipRemovePrefixFromExMapFiles && KDNSchemaUtil::RenameExistingExMapFilesAtLoad() ? TRUE : FALSE;
}

HRESULT KDNLoadStructureCmd::LoadStructure(KDNIRepNode_var& spIRepNodeOnSelectedStartNode, unsigned char bNoWindow,
                                           CATListValCATBaseUnknown_var* pListOfCollectedFileRepNodes,
                                           unsigned char bRestoreBackupFiles, unsigned char bUseRemoveLinksArgument,
                                           unsigned char bRemoveLinksForRootPartNumber) {
  // A collect-only load cleans up no links (and leaves the running load's
  // record alone).
  if (bNoWindow)
    return RunStructureLoad(spIRepNodeOnSelectedStartNode, bNoWindow, pListOfCollectedFileRepNodes,
                            bRestoreBackupFiles, bUseRemoveLinksArgument, bRemoveLinksForRootPartNumber);
  // Left by a clean-up no load ran after: it stands.
  m_RemovedRootLinks.Clear();
  LsRootLinksBack RootLinksBack(&m_RemovedRootLinks);
  return RootLinksBack.GiveBack(RunStructureLoad(spIRepNodeOnSelectedStartNode, bNoWindow,
                                                 pListOfCollectedFileRepNodes, bRestoreBackupFiles,
                                                 bUseRemoveLinksArgument, bRemoveLinksForRootPartNumber));
}

HRESULT KDNLoadStructureCmd::RunStructureLoad(KDNIRepNode_var& spIRepNodeOnSelectedStartNode, unsigned char bNoWindow,
                                              CATListValCATBaseUnknown_var* pListOfCollectedFileRepNodes,
                                              unsigned char bRestoreBackupFiles, unsigned char bUseRemoveLinksArgument,
                                              unsigned char bRemoveLinksForRootPartNumber) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::LoadStructure");
  KDN_CHECK_VAR(spIRepNodeOnSelectedStartNode);
  // A collection inside another load leaves that load's backups alone.
  const bool bRestoreBackups = !bNoWindow && RestoresBackupsAtEnd();
  LsLoadScope Scope(!bNoWindow, bRestoreBackups);
  // The drawings of unknown parts the searches of this load set aside are
  // opened only when it got past its opening; on any other exit they are
  // forgotten. A collect-only load inside another one adds to that one's.
  if (!bNoWindow) m_DrawingsOfUnknownParts.RemoveAll();
  LsSetAsideDrawings SetAsideDrawings(bNoWindow ? nullptr : &m_DrawingsOfUnknownParts);
  LoadData Data;
  KDN_CHECK_HR(PrepareStructureLoad(spIRepNodeOnSelectedStartNode, Data), "PrepareStructureLoad");
  KDN_CHECK_HR(KDNInfoUtil::GetCatiaPartNumberFromPdm(Data.spIPdmNodeOnSelectedStartNode, &Data.usRootPartNumber,
                                                      FALSE, TRUE),
               "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  KDN_CHECK_HR(Scope.SetPartNumber(Data.usRootPartNumber), "KDNGlobVarsUtil::SetPartNumberBeingLoaded");

  CATTry {
    HRESULT hr = CollectNeededFiles(spIRepNodeOnSelectedStartNode, Data, bNoWindow, pListOfCollectedFileRepNodes,
                                    bUseRemoveLinksArgument, bRemoveLinksForRootPartNumber);
    KDN_CHECK_HR(hr, "CollectNeededFiles");
    if (hr == S_FALSE) KDN_RETURN_OK;
    KDN_CHECK_HR(DownloadNeededFiles(Data, bRestoreBackupFiles), "DownloadNeededFiles");
    KDN_CHECK_HR(OpenLoadedStructure(spIRepNodeOnSelectedStartNode, Data), "OpenLoadedStructure");
    hr = FinishLoadedStructure(Data);
    KDN_CHECK_HR(hr, "FinishLoadedStructure");
    KDN_CHECK_HR(OpenDrawingsOfUnknownParts(Data), "OpenDrawingsOfUnknownParts");
    if (hr == S_FALSE) KDN_RETURN_OK;
  }
  CATCatch(CATError, pError) {
    KDN_TRACE("caught: ", pError ? pError->GetNLSMessage() : CATUnicodeString("<no error>"));
    if (bRestoreBackups) {
      Scope.BackupsSettled();
      const HRESULT hrRestore = KDNFileUtil::RemovePrefixFromFilesInExMap();
      if (FAILED(hrRestore)) {
        if (pError) pError->Release();
        return KDNErrorUtil::HResultFailedReturn(hrRestore, "KDNFileUtil::RemovePrefixFromFilesInExMap", __FILE__,
                                                 __LINE__);
      }
    }
    const HRESULT hrPartNumber = Scope.RestorePartNumber();
    if (FAILED(hrPartNumber)) {
      if (pError) pError->Release();
      return KDNErrorUtil::HResultFailedReturn(hrPartNumber, "KDNGlobVarsUtil::SetPartNumberBeingLoaded", __FILE__,
                                               __LINE__);
    }
    if (!pError) return KDNErrorUtil::HResultFailedReturn(E_FAIL, "LoadStructure", __FILE__, __LINE__);
    return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
  }
  CATEndTry;

  KDN_CHECK_HR(Scope.RestorePartNumber(), "KDNGlobVarsUtil::SetPartNumberBeingLoaded");
  if (bRestoreBackups) {
    Scope.BackupsSettled();
    KDN_CHECK_HR(KDNFileUtil::RemovePrefixFromFilesInExMap(), "KDNFileUtil::RemovePrefixFromFilesInExMap");
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadStructureCmd::PrepareStructureLoad(const KDNIRepNode_var& spIRepNodeOnSelectedStartNode,
                                                  LoadData& Data) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::PrepareStructureLoad");
  KDN_CHECK_VAR(spIRepNodeOnSelectedStartNode);
  const unsigned char bSessionBom = KDNPdmSessionUtil::UseBomPartStructure() ? TRUE : FALSE;
  Data.bBomMode = bSessionBom;
  // A load that leaves the current PDM window alone takes nothing from it.
  if (!KDNGlobVarsUtil::GetUseBatchMode() && !m_bIgnoreCurrentPdmWindow) {
    CATFrmWindow* pFrmWindow = nullptr;
    const HRESULT hr = KDNDocUtil::GetCurrentFrmWindowPtr(&pFrmWindow);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && pFrmWindow) Data.spIKdnFrmWindow = pFrmWindow;
    if (!!Data.spIKdnFrmWindow) {
      const unsigned char bNeighborhood =
          Data.spIKdnFrmWindow->GetPdmWindowType() == KDN_PDM_WINDOW_TYPE_NEIGHBORHOOD_SEARCH ? TRUE : FALSE;
      if (bSessionBom)
        m_bNeighborhoodMode = bNeighborhood;
      else
        m_bNeighborhoodSearchWithoutBom = bNeighborhood;
      m_bLoadedFromKdnDoc = Data.spIKdnFrmWindow->GetLoadedFromKdnDoc() ? TRUE : FALSE;
    }
  }
  KDN_CHECK_HR(spIRepNodeOnSelectedStartNode->GetPdmNode(&Data.spIPdmNodeOnSelectedStartNode, TRUE, nullptr),
               "spIRepNodeOnSelectedStartNode->GetPdmNode");
  KDN_CHECK_VAR(Data.spIPdmNodeOnSelectedStartNode);
  unsigned char bIsCatiaFileNode = FALSE;
  if (Data.bBomMode) {
    KDN_CHECK_HR(KDNRepTreeUtil::RepresentsCatiaFileNode(spIRepNodeOnSelectedStartNode, &bIsCatiaFileNode),
                 "KDNRepTreeUtil::RepresentsCatiaFileNode");
    Data.bBomMode = bIsCatiaFileNode ? FALSE : TRUE;
  }

  // A CAD document of the BOM as the start: a warning when a part of the
  // BOM holds it; the load goes on.
  if (bSessionBom && bIsCatiaFileNode && KDNPdmSessionUtil::UseNonBom3DCadDocs()) {
    CATListValCATBaseUnknown_var PdmNodesToCheck;
    PdmNodesToCheck.Append(Data.spIPdmNodeOnSelectedStartNode);
    unsigned char bBomRootNodesExist = FALSE;
    CATError* pUserMessage = nullptr;
    HRESULT hr = KDNUserInterfaceUtil::CheckForBomRootNodes(PdmNodesToCheck, &bBomRootNodesExist, &pUserMessage);
    KDN_CHECK_HR_TRACE(hr, "KDNUserInterfaceUtil::CheckForBomRootNodes");
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && bBomRootNodesExist && pUserMessage) {
      hr = KDNGlobVarsUtil::AddWarningToInfoListDialog(pUserMessage->GetNLSMessage());
      KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddWarningToInfoListDialog");
      KDNErrorUtil::ForgetError(hr);
    }
    if (pUserMessage) pUserMessage->Release();
  }

  unsigned char bUseCustomEnvironment = FALSE;
  CATListValCATUnicodeString AttrNames, EnvValues, DefaultValues;
  KDN_CHECK_HR(KDNPdmSessionUtil::UseCustomEnvironment(&bUseCustomEnvironment, &AttrNames, &EnvValues, nullptr,
                                                       &DefaultValues, CatiaEnvironmentModeLoad),
               "KDNPdmSessionUtil::UseCustomEnvironment");
  if (bUseCustomEnvironment) {
    KDNINodeAttributes_var spINodeAttributesOnSelectedStartNode = Data.spIPdmNodeOnSelectedStartNode;
    KDN_CHECK_VAR(spINodeAttributesOnSelectedStartNode);
    for (int i = 1; i <= AttrNames.Size() && i <= EnvValues.Size() && i <= DefaultValues.Size(); i++) {
      CATUnicodeString usValue;
      KDN_CHECK_HR(spINodeAttributesOnSelectedStartNode->GetStringAttributeValue(AttrNames[i], &usValue, FALSE, FALSE),
                   "spINodeAttributesOnSelectedStartNode->GetStringAttributeValue");
      if (usValue == DefaultValues[i] || usValue == EnvValues[i]) continue;
      KDN_RETURN_ERROR(KDNMessageUtil::WrongEnvironmentAttributes(Data.spIPdmNodeOnSelectedStartNode, usValue,
                                                                  AttrNames[i], DefaultValues[i]));
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadStructureCmd::CollectNeededFiles(const KDNIRepNode_var& spIRepNodeOnSelectedStartNode, LoadData& Data,
                                                unsigned char bNoWindow,
                                                CATListValCATBaseUnknown_var* pListOfCollectedFileRepNodes,
                                                unsigned char bUseRemoveLinksArgument,
                                                unsigned char bRemoveLinksForRootPartNumber) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::CollectNeededFiles");
  if (!Data.bBomMode && !m_bAddTempMode) {
    unsigned char bLoadedInDifferentVersion = FALSE;
    KDN_CHECK_HR(CheckFileIdentity(Data.spIPdmNodeOnSelectedStartNode, &m_spILoadCtx, &bLoadedInDifferentVersion),
                 "CheckFileIdentity");
    KDN_TRACE("bLoadedInDifferentVersion:", KDNTraceUtil::GetBooleanString(bLoadedInDifferentVersion));
  }
  KDN_CHECK_HR(GetNeededCatiaFileRepNodes(spIRepNodeOnSelectedStartNode, Data.spIKdnFrmWindow, Data.bBomMode,
                                          bNoWindow, &Data.ListOfCatiaFileRepNodes,
                                          &Data.ListOfAdditionalPdmObjNodes,
                                          &Data.ListOfCatiaFileRepNodesOfBomChildren,
                                          &Data.ListOfPartRepNodesOfBomChildren),
               "GetNeededCatiaFileRepNodes");
  if (bNoWindow) {
    if (pListOfCollectedFileRepNodes) pListOfCollectedFileRepNodes->Append(Data.ListOfCatiaFileRepNodes);
    return S_FALSE;
  }

  KDN_CHECK_HR(KDNRepTreeUtil::FilterForUniquePdmNodes(Data.ListOfCatiaFileRepNodes, &Data.AllRelatedCatiaFileNodesList,
                                                       nullptr, m_bAddTempMode),
               "KDNRepTreeUtil::FilterForUniquePdmNodes");
  Data.AllRelatedCatiaFileNodesList.Append(Data.ListOfAdditionalPdmObjNodes);

  if (!m_bReviseMode) {
    unsigned char bContinue = TRUE;
    KDN_CHECK_HR(CheckCatiaFileVersions(Data.AllRelatedCatiaFileNodesList, Data.spIPdmNodeOnSelectedStartNode,
                                        &bContinue),
                 "CheckCatiaFileVersions");
    if (!bContinue) {
      KDN_TRACE("not loading the structure");
      return S_FALSE;
    }
    KDN_CHECK_HR(PassOverAdditionalFilesOpenInOtherVersions(), "PassOverAdditionalFilesOpenInOtherVersions");
  }
  KDN_CHECK_HR(RemoveLinksForRootPartNumberIfNecessary(Data.usRootPartNumber, bRemoveLinksForRootPartNumber,
                                                       bUseRemoveLinksArgument),
               "RemoveLinksForRootPartNumberIfNecessary");
  if (m_bLoadFileWithLinks)
    KDN_CHECK_HR(g_KDNLoadManager.LoadPdmNodeInfos(&m_spILoadCtx, Data.AllRelatedCatiaFileNodesList),
                 "g_KDNLoadManager.LoadPdmNodeInfos");

  if (Data.bBomMode) {
    CATListValCATBaseUnknown_var FileRepNodes;
    unsigned char bFilesExist = FALSE;
    const HRESULT hr =
        KDNRepTreeUtil::GetCatiaFileNodesOfPart(spIRepNodeOnSelectedStartNode, FALSE, &FileRepNodes, &bFilesExist);
    KDN_CHECK_HR_TRACE(hr, "KDNRepTreeUtil::GetCatiaFileNodesOfPart");
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && FileRepNodes.Size() > 0) {
      Data.spIRepNodeOnRootFileKdnNode = FileRepNodes[1];
      KDN_CHECK_VAR(Data.spIRepNodeOnRootFileKdnNode);
    }
  } else {
    Data.spIRepNodeOnRootFileKdnNode = spIRepNodeOnSelectedStartNode;
  }
  if (!!Data.spIRepNodeOnRootFileKdnNode)
    KDN_CHECK_HR(Data.spIRepNodeOnRootFileKdnNode->GetPdmNode(&Data.spIPdmNodeOnRootFile, TRUE, nullptr),
                 "spIRepNodeOnRootFileKdnNode->GetPdmNode");

  // The files the user keeps in the version the session holds stay out of
  // the download (one pass, the order kept).
  if (!!m_spILoadCtx) {
    CATListValCATBaseUnknown_var FilesToLoad;
    const CATUnicodeString usFilesAlreadyInSession("FilesAlreadyInSession");
    for (int i = 1; i <= Data.AllRelatedCatiaFileNodesList.Size(); i++) {
      KDNIPdmNode_var spIPdmNodeOnRelatedCatiaFile = Data.AllRelatedCatiaFileNodesList[i];
      KDN_CHECK_VAR(spIPdmNodeOnRelatedCatiaFile);
      CATUnicodeString usFileName;
      KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnRelatedCatiaFile, &usFileName, TRUE),
                   "KDNInfoUtil::GetCatiaFileNameFromPdm");
      CATBoolean bFound = FALSE;
      m_spILoadCtx->GetNvAttrVal(usFilesAlreadyInSession, usFileName, &bFound);
      if (bFound)
        KDN_TRACE("kept in the session's version: ", usFileName);
      else
        FilesToLoad.Append(Data.AllRelatedCatiaFileNodesList[i]);
    }
    Data.AllRelatedCatiaFileNodesList = FilesToLoad;
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadStructureCmd::DownloadNeededFiles(LoadData& Data, unsigned char bRestoreBackupFiles) {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::DownloadNeededFiles");
  if (KDNSchemaUtil::RenameExistingExMapFilesAtLoad() &&
      (!m_bIgnoreCurrentPdmWindow || KDNPdmSessionUtil::UseBomPartStructure())) {
    KDN_TRACE("adding prefix to files in exmap");
    KDN_CHECK_HR_THROW(KDNFileUtil::AddPrefixToFilesInExMap(Data.AllRelatedCatiaFileNodesList),
                       "KDNFileUtil::AddPrefixToFilesInExMap");
  }
  const HRESULT hr = DownloadAllNecessaryFiles(Data.AllRelatedCatiaFileNodesList, Data.spIPdmNodeOnRootFile,
                                               bRestoreBackupFiles);
  if (FAILED(hr)) {
    if (!m_bLoadedFromKdnDoc) return KDNErrorUtil::HResultFailedReturn(hr, "DownloadAllNecessaryFiles", __FILE__, __LINE__);
    // The window's document is out of date; the information list keeps why
    // the download failed.
    if (CATError* pCause = CATError::CATGetLastError(hr)) {
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(pCause, TRUE),
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    }
    CATThrow(KDNMessageUtil::KDNDocOutDated());
  }
  KDN_CHECK_HR(OpenLinkedDrawings(), "OpenLinkedDrawings");
  KDN_RETURN_OK;
}

HRESULT KDNLoadStructureCmd::OpenLinkedDrawings() {
  KDN_DEBUG_SCOPE("KDNLoadStructureCmd::OpenLinkedDrawings");
  if (!m_spILoadCtx) KDN_RETURN_OK;
  CATListValCATBaseUnknown_var LinkedDrawings;
  const HRESULT hr = m_spILoadCtx->GetAttr("LinkedDrawingsToOpen", &LinkedDrawings);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "m_spILoadCtx->GetAttr(LinkedDrawingsToOpen)");
    KDNErrorUtil::ForgetError(hr);
    LinkedDrawings.RemoveAll();
  }
  if (LinkedDrawings.Size() == 0 || !m_bLoadFileWithDrawing) KDN_RETURN_OK;
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  const int iWindowsBefore = pLayout ? pLayout->GetWindowList().Size() : 0;
  for (int i = 1; i <= LinkedDrawings.Size(); i++) {
    KDNIPdmObjNode_var spIPdmObjNodeOnDownloadFileObj = LinkedDrawings[i];
    KDN_CHECK_VAR(spIPdmObjNodeOnDownloadFileObj);
    CATBoolean bIsCatiaFileNode = FALSE;
    KDNCatiaFileClass FileClass = KDN_CATIAFILECLASS_INVALID;
    const HRESULT hrClass =
        KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnDownloadFileObj, &bIsCatiaFileNode, nullptr, &FileClass);
    KDNErrorUtil::ForgetError(hrClass);
    if (FAILED(hrClass) || !bIsCatiaFileNode || FileClass != KDN_CATIAFILECLASS_CATDRAWING) continue;
    KDN_CHECK_HR(KDNDocUtil::OpenDownloadedAuxFileNodeInNewWindow(spIPdmObjNodeOnDownloadFileObj,
                                                                  KDNIPdmObjNode_var(), FALSE, CATUnicodeString(),
                                                                  nullptr),
                 "KDNDocUtil::OpenDownloadedAuxFileNodeInNewWindow");
  }
  if (pLayout && m_bSearchForDuplicateSuperseded) {
    const CATListPtrCATFrmWindow Windows = pLayout->GetWindowList();
    for (int i = Windows.Size(); i > iWindowsBefore; i--) m_DrwWindowList.Append(Windows[i]);
  }
  KDN_RETURN_OK;
}
