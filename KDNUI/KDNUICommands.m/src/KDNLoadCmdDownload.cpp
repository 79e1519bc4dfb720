// The downloads of a load: which files must come, the transfer as a progress
// task, the results and the single-file download.

#include <set>
#include <string>
#include <unordered_set>

#include "CATError.h"
#include "CATIProgressTaskUI.h"
#include "CATMsgCatalog.h"
#include "KDNCftResultMessage.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableEmptier.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadCmd.h"
#include "KDNLoadManager.h"
#include "KDNLogoutCmd.h"
#include "KDNMessage.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

const char* const kLoadCmdCatalog = "KDNLoadCmd";
const char* const kDownloadRecordName = "KDNDownloadedFiles.xml";

CATUnicodeString ProgressText(const char* pcKey) {
  return CATMsgCatalog::BuildMessage(kLoadCmdCatalog, pcKey, nullptr, 0, "");
}

// With the site's templates on the PDM server, the default CATPart, CATProduct
// and CATDrawing templates come into the exchange folder together with the
// files of the load: new documents are made from them there. A template the
// server does not have is told in the information list; what cannot be had
// leaves the load as it is.
void AddDefaultTemplateDownloads(CATListValCATUnicodeString* pKeys, CATListValCATUnicodeString* pInfos,
                                 CATListValCATUnicodeString* pPaths) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::AddDefaultTemplateDownloads");
  CATUnicodeString usLoadFrom;
  HRESULT hr = KDNSchemaUtil::GetTemplateFileInformation(&usLoadFrom);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE_FORGET(hr, "KDNSchemaUtil::GetTemplateFileInformation");
    return;
  }
  if (usLoadFrom != "PDM") return;
  hr = KDNPdmSessionUtil::GetDefaultTemplateFileDownloadInformation(pKeys, pInfos, pPaths);
  KDN_CHECK_HR_TRACE_FORGET(hr, "KDNPdmSessionUtil::GetDefaultTemplateFileDownloadInformation");
}


// Gives the files set aside under the backup prefix their names back unless
// the download went through: a transfer that fails or throws ends the load.
class BackupRestorer {
 public:
  explicit BackupRestorer(unsigned char* pbPrefixesAdded) : m_pbPrefixesAdded(pbPrefixesAdded) {}
  void Keep() { m_bKeep = true; }
  ~BackupRestorer() {
    if (m_bKeep || !*m_pbPrefixesAdded) return;
    *m_pbPrefixesAdded = FALSE;
    const HRESULT hr = KDNFileUtil::RemovePrefixFromFilesInExMap();
    if (FAILED(hr)) {
      KDN_TRACE_LINE("KDNLoadCmd::PerformTask -> the backed-up files could not be restored");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  BackupRestorer(const BackupRestorer&) = delete;
  BackupRestorer& operator=(const BackupRestorer&) = delete;

 private:
  unsigned char* m_pbPrefixesAdded;
  bool m_bKeep = false;
};

std::string KeyOf(const CATBaseUnknown_var& spNode) {
  KDNIPdmNode_var spIPdmNode = spNode;
  return !!spIPdmNode ? spIPdmNode->GetPdmKey().ConvertToStdString() : std::string();
}

// The files the collection set aside for this download (everything that lay
// under their names): on every exit of the download, returned or thrown, a
// file that arrived makes its set-aside copy go, any other gets its old file
// back. A failure is traced; it changes nothing of the download's outcome.
// Only files set aside by that collection have an overwrite to end: when it
// set none aside, nothing is looked at again.
class OverwriteEnder {
 public:
  OverwriteEnder(const CATListValCATBaseUnknown_var& Downloaded)
      : m_Downloaded(Downloaded), m_ulSetAsideBefore(KDNFileUtil::SetAsideCount()) {}
  void Add(const CATBaseUnknown_var& spNode) { m_Files.Append(spNode); }
  ~OverwriteEnder() {
    if (m_Files.Size() == 0 || KDNFileUtil::SetAsideCount() == m_ulSetAsideBefore) return;
    std::set<std::string> Arrived;
    for (int i = 1; i <= m_Downloaded.Size(); i++) Arrived.insert(KeyOf(m_Downloaded[i]));
    for (int i = 1; i <= m_Files.Size(); i++) {
      CATUnicodeString usFileName;
      HRESULT hr = KDNInfoUtil::GetCatiaFileNameFromPdm(KDNIPdmNode_var(m_Files[i]), &usFileName, FALSE);
      if (FAILED(hr) || usFileName.GetLengthInChar() == 0) {
        KDNErrorUtil::ForgetError(hr);
        continue;
      }
      const unsigned char bDownloaded = Arrived.count(KeyOf(m_Files[i])) ? TRUE : FALSE;
      hr = KDNFileUtil::EndOverwriteOfModifiedFile(usFileName, bDownloaded);
      KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::EndOverwriteOfModifiedFile");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  OverwriteEnder(const OverwriteEnder&) = delete;
  OverwriteEnder& operator=(const OverwriteEnder&) = delete;

 private:
  const CATListValCATBaseUnknown_var& m_Downloaded;
  const unsigned long m_ulSetAsideBefore;
  CATListValCATBaseUnknown_var m_Files;
};

}  // namespace

HRESULT KDNLoadCmd::DownloadAllNecessaryFiles(const CATListValCATBaseUnknown_var& CatiaFileObjects,
                                              const KDNIPdmNode_var& spIPdmNodeOnRootFile,
                                              unsigned char bRestoreBackups,
                                              unsigned char bOpenLinkedPartsInBomMode,
                                              unsigned char bCommandsLoadMode, unsigned char bRecordNamesAtLoad,
                                              CATListValCATUnicodeString* pNotDownloadedFiles) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::DownloadAllNecessaryFiles");
  if (pNotDownloadedFiles) pNotDownloadedFiles->RemoveAll();
  m_FilesToLoad = CatiaFileObjects;
  KDN_CHECK_ASSERT_THROW(KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM) > 0);
  CATHashTabKDNHashTableStringValue SpecificCadFilesHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                       KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  const KDNHashTableEmptier Cleaner(SpecificCadFilesHt);
  CATListValCATBaseUnknown_var LinkedParts;

  HRESULT hr = S_OK;
  OverwriteEnder EndOverwrites(m_SuccessfullyDownloadedFiles);
  if (m_bAddTempMode) {
    for (int i = 1; i <= CatiaFileObjects.Size(); i++) m_FilesToDownload.Append(CatiaFileObjects[i]);
  } else {
    CATListValCATBaseUnknown_var CheckedFiles;
    const int iBefore = m_FilesToDownload.Size();
    hr = KDNFileUtil::CollectAllFilesWhereDownloadNecessary(
        CatiaFileObjects, &m_FilesToDownload, nullptr, FALSE, m_bLoadFileWithLinks, m_bLoadFileWithDrawing,
        spIPdmNodeOnRootFile, bRestoreBackups, &LinkedParts, &SpecificCadFilesHt,
        m_bPreventUnnecessaryExpands ? &m_spILoadCtx : nullptr, bCommandsLoadMode ? m_LoadMode : LOADMODE_INVALID,
        bRecordNamesAtLoad ? &CheckedFiles : nullptr);
    for (int i = iBefore + 1; i <= m_FilesToDownload.Size(); i++) EndOverwrites.Add(m_FilesToDownload[i]);
    KDN_CHECK_HR(hr, "KDNFileUtil::CollectAllFilesWhereDownloadNecessary");
    for (int i = 1; i <= CheckedFiles.Size(); i++) {
      KDNIPdmObjNode_var spIPdmObjNode = CheckedFiles[i];
      if (!spIPdmObjNode) {
        KDN_TRACE("AllPsnFilesToBeCheckedForDownload (", i, "/", CheckedFiles.Size(), ") is no PDM object node");
        continue;
      }
      CATUnicodeString usPartNumber, usFileName, usVersion;
      unsigned char bIsPrevGen = FALSE;
      // The version is read for the trace only.
      hr = KDNInfoUtil::GetPartNumberAndFileNameInfo(spIPdmObjNode, &usPartNumber, &usFileName,
                                                     KDNDebugUtil::IsTraceOn() ? &usVersion : nullptr, &bIsPrevGen);
      KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::GetPartNumberAndFileNameInfo");
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("at load: (", i, "/", CheckedFiles.Size(), ") ", usPartNumber, " ", usFileName, " ", usVersion, " ",
                static_cast<int>(bIsPrevGen));
      KDN_CHECK_HR(g_KDNLoadManager.SetPdmFileNameAtLoad(usPartNumber, usFileName),
                   "g_KDNLoadManager.SetPdmFileNameAtLoad");
    }
  }

  CATListValCATBaseUnknown_var LinkedDrawings;
  hr = m_spILoadCtx->GetAttr("LinkedDrawingsToOpen", &LinkedDrawings);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no load context attribute 'LinkedDrawingsToOpen'");
  } else {
    for (int i = 1; i <= LinkedDrawings.Size(); i++) m_FilesToLoad.Append(LinkedDrawings[i]);
  }

  if (m_bPreventUnnecessaryDownloads) {
    hr = m_spILoadCtx->RemoveAlreadyDownloadedFiles(&m_FilesToDownload);
    KDN_CHECK_HR_TRACE(hr, "m_spILoadCtx->RemoveAlreadyDownloadedFiles");
    KDNErrorUtil::ForgetError(hr);
  }

  CATListValCATUnicodeString FailedFiles;
  if (m_FilesToDownload.Size() > 0) {
    KDN_CHECK_HR(DownloadFilesToExchangeMap(), "DownloadFilesToExchangeMap");
    KDN_CHECK_HR(GetFailedDownloads(&FailedFiles), "GetFailedDownloads");
  }
  for (int i = 1; i <= m_NotDownloadedFiles.Size(); i++)
    if (!FailedFiles.Locate(m_NotDownloadedFiles[i])) FailedFiles.Append(m_NotDownloadedFiles[i]);

  // A load records the files that did arrive also when others failed; the
  // download of one file object for the open command (the caller lists the
  // failed files) writes no record unless everything came.
  if (!pNotDownloadedFiles || FailedFiles.Size() == 0) {
    unsigned char bRecordExists = FALSE;
    const CATUnicodeString* pusFolder = m_bAddTempMode ? &m_usAddTempDirectory : nullptr;
    KDN_CHECK_HR(KDNFileUtil::FileExistsInExMap(kDownloadRecordName, &bRecordExists, nullptr, pusFolder),
                 "KDNFileUtil::FileExistsInExMap");
    if (m_FilesToDownload.Size() > 0 || !bRecordExists)
      KDN_CHECK_HR(WriteDownloadResult(SpecificCadFilesHt), "WriteDownloadResult");
  }

  // The setting as it is now, not as the command found it.
  CATUnicodeString usLogFileInfo;
  if (KDNSchemaUtil::SettingExists("LogPdmUpdFileInfoInPerfLog", &usLogFileInfo) && usLogFileInfo == "true") {
    for (int i = 1; i <= m_SuccessfullyDownloadedFiles.Size(); i++) {
      KDNIPdmObjNode_var spIPdmObjNode = m_SuccessfullyDownloadedFiles[i];
      if (!spIPdmObjNode) {
        KDN_TRACE("downloaded file (", i, ") is no PDM object node");
        continue;
      }
      CATUnicodeString usFileName;
      if (FAILED(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmObjNode, &usFileName, FALSE))) {
        CATError::CATCleanLastError();
        KDN_TRACE(KeyOf(m_SuccessfullyDownloadedFiles[i]).c_str(), " has no native file !");
        continue;
      }
      unsigned char bExists = FALSE;
      if (FAILED(KDNFileUtil::FileExistsInExMap(usFileName, &bExists))) {
        CATError::CATCleanLastError();
        KDN_TRACE("KDNFileUtil::FileExistsInExMap failed for ", usFileName);
      } else if (!bExists) {
        KDN_TRACE("no file in exmap for ", usFileName);
      }
    }
  }

  // A needed file that did not arrive ends the load before anything is
  // opened: an older file of that name must not be taken for the new version.
  if (FailedFiles.Size() > 0) {
    if (!pNotDownloadedFiles) KDN_RETURN_ERROR(KDNMessageUtil::FileDownloadError(FailedFiles));
    *pNotDownloadedFiles = FailedFiles;
    KDN_RETURN_FAIL;
  }

  // Where linked parts stay closed the user's option is not asked.
  const bool bLinkedPartsStayClosed = !bOpenLinkedPartsInBomMode && KDNPdmSessionUtil::UseBomPartStructure();
  if (bLinkedPartsStayClosed) KDN_RETURN_OK;
  CATBoolean bOpenLinkedDocuments = FALSE;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetOpenLinkedDocuments(&bOpenLinkedDocuments),
               "KDNGlobVarsUtil::GetOpenLinkedDocuments");
  if (bOpenLinkedDocuments && LinkedParts.Size() > 0)
    KDN_CHECK_HR(OpenLinkePartsInOwnWindow(LinkedParts), "OpenLinkePartsInOwnWindow");
  KDN_RETURN_OK;
}

HRESULT KDNLoadCmd::PerformTask(CATIProgressTaskUI* pIProgressTaskUI, void*) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::PerformTask");
  const unsigned char bBatchMode = KDNGlobVarsUtil::GetUseBatchMode() ? TRUE : FALSE;
  if (m_FilesToDownload.Size() == 0) {
    KDN_TRACE("no files to download, returning");
    KDN_RETURN_OK;
  }
  KDN_CHECK_ASSERT(pIProgressTaskUI != NULL || bBatchMode);

  BackupRestorer Restorer(&m_bPrefixesAdded);
  if (!m_bSkipAddPrefixToExMapFiles && KDNSchemaUtil::RenameExistingExMapFilesAtLoad()) {
    KDN_TRACE("adding prefix to files in exmap");
    // Set before the call: a partial set-aside is given back as well.
    m_bPrefixesAdded = TRUE;
    // What this command downloaded before is no older file of the folder: a
    // file it only downloaded (a drawing's 3D part, say) keeps its name and
    // its record.
    CATListValCATBaseUnknown_var KeptFiles = m_FilesToLoad;
    for (int i = 1; i <= m_SuccessfullyDownloadedFiles.Size(); i++)
      if (!KeptFiles.Locate(m_SuccessfullyDownloadedFiles[i])) KeptFiles.Append(m_SuccessfullyDownloadedFiles[i]);
    KDN_CHECK_HR(KDNFileUtil::AddPrefixToFilesInExMap(KeptFiles), "KDNFileUtil::AddPrefixToFilesInExMap");
  } else {
    KDN_TRACE("not adding prefix to files in exmap");
  }
  const HRESULT hr = TransferFiles(pIProgressTaskUI, bBatchMode);
  if (FAILED(hr)) return hr;
  CATListValCATUnicodeString FailedFiles;
  KDN_CHECK_HR(GetFailedDownloads(&FailedFiles), "GetFailedDownloads");
  if (FailedFiles.Size() == 0) Restorer.Keep();
  KDN_RETURN_OK;
}

HRESULT KDNLoadCmd::TransferFiles(CATIProgressTaskUI* pIProgressTaskUI, unsigned char bBatchMode) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::TransferFiles");
  const bool bShowProgress = pIProgressTaskUI && !bBatchMode;
  if (bShowProgress) {
    pIProgressTaskUI->SetRange(1, 3);
    pIProgressTaskUI->SetComment(ProgressText("ProgressTaskUI.GettingFileData"));
    pIProgressTaskUI->SetProgress(1);
    pIProgressTaskUI->SetComment(ProgressText("ProgressTaskUI.DownloadingFiles"));
    pIProgressTaskUI->SetProgress(2);
  }
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServicesOnComm);
  CATBaseUnknown_var spLoadCtx(m_spILoadCtx);
  CATListValKDNCftResultMessage ResultMessages;
  CATListValCATUnicodeString AdditionalKeys, AdditionalInfos, AdditionalPaths;
  m_ReportedDownloadKeys.RemoveAll();

  if (m_bAddTempMode) {
    KDN_CHECK_HR(spICommunicationServicesOnComm->DownloadWithClientFileTransceiver(
                     &m_FilesToDownload, &ResultMessages, &m_usAddTempDirectory, AdditionalKeys, AdditionalInfos,
                     AdditionalPaths, &spLoadCtx),
                 "spICommunicationServicesOnComm->DownloadWithClientFileTransceiver");
    for (int i = m_FilesToDownload.Size(); i >= 1; i--) {
      KDNIPdmNode_var spIPdmNodeOnDownloadedFileObj = m_FilesToDownload[i];
      KDN_CHECK_VAR(spIPdmNodeOnDownloadedFileObj);
      CATUnicodeString usFileName, usSourcePath, usTargetPath;
      KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnDownloadedFileObj, &usFileName, TRUE),
                   "KDNInfoUtil::GetCatiaFileNameFromPdm");
      KDN_CHECK_HR(KDNFileUtil::CheckNameFromPdm(usFileName), "KDNFileUtil::CheckNameFromPdm");
      KDN_CHECK_HR(KDNFileUtil::MakeComponentPath(m_usAddTempDirectory, usFileName, &usSourcePath),
                   "KDNFileUtil::MakeComponentPath");
      KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(m_usAddTempPrefix + usFileName, &usTargetPath),
                   "KDNFileUtil::CreateExMapFilePath");
      unsigned char bSourceExists = FALSE;
      KDN_CHECK_HR(KDNFileUtil::FileExists(usSourcePath, &bSourceExists), "KDNFileUtil::FileExists");
      if (!bSourceExists) continue;
      // The delivered file replaces an older one of the target name in one
      // step.
      KDN_CHECK_HR(KDNFileUtil::MoveFileW(usSourcePath, usTargetPath), "KDNFileUtil::MoveFileW");
    }
    // No logout for the temporary folder: the download went through the
    // user's own PDM session, which a logout request would end on the
    // server. The folder goes with the command.
  } else {
    unsigned char bUseCustomEnvironment = FALSE;
    CATListValCATUnicodeString AttrNames, EnvValues, DisplayNames, DefaultValues;
    KDN_CHECK_HR(KDNPdmSessionUtil::UseCustomEnvironment(&bUseCustomEnvironment, &AttrNames, &EnvValues, &DisplayNames,
                                                         &DefaultValues, CatiaEnvironmentModeLoad),
                 "KDNPdmSessionUtil::UseCustomEnvironment");
    if (bUseCustomEnvironment) {
      KDN_TRACE("checking the environment attributes of ", m_FilesToDownload.Size(), " files");
      for (int i = 1; i <= m_FilesToDownload.Size(); i++) {
        KDNINodeAttributes_var spINodeAttributes = m_FilesToDownload[i];
        KDN_CHECK_VAR(spINodeAttributes);
        for (int j = 1; j <= AttrNames.Size() && j <= EnvValues.Size() && j <= DefaultValues.Size(); j++) {
          CATUnicodeString usValue;
          KDN_CHECK_HR(spINodeAttributes->GetStringAttributeValue(AttrNames[j], &usValue, FALSE, FALSE),
                       "spINodeAttributes->GetStringAttributeValue");
          if (usValue == EnvValues[j] || usValue == DefaultValues[j]) continue;
          KDNIPdmNode_var spIPdmNode = m_FilesToDownload[i];
          if (!!spIPdmNode) {
            const HRESULT hr = spIPdmNode->HighlightRepNodes(TRUE, FALSE);
            KDN_CHECK_HR_TRACE(hr, "spIPdmNode->HighlightRepNodes");
            KDNErrorUtil::ForgetError(hr);
          }
          KDN_RETURN_ERROR(KDNMessageUtil::WrongEnvironmentAttributes(spIPdmNode, usValue, AttrNames[j], EnvValues[j]));
        }
      }
    }
    if (m_bPreventUnnecessaryDownloads) {
      const HRESULT hr = m_spILoadCtx->RemoveAlreadyDownloadedFiles(&m_FilesToDownload);
      KDN_CHECK_HR_TRACE(hr, "m_spILoadCtx->RemoveAlreadyDownloadedFiles");
      KDNErrorUtil::ForgetError(hr);
    }
    // The file-transfer program never runs for nothing.
    if (m_FilesToDownload.Size() == 0) {
      KDN_TRACE("every file was downloaded before within the load context");
      KDN_RETURN_OK;
    }
    AddDefaultTemplateDownloads(&AdditionalKeys, &AdditionalInfos, &AdditionalPaths);
    const HRESULT hrTransfer = spICommunicationServicesOnComm->DownloadWithClientFileTransceiver(
        &m_FilesToDownload, &ResultMessages, nullptr, AdditionalKeys, AdditionalInfos, AdditionalPaths, &spLoadCtx);
    // A program that reported on its files (exit code 4: some did not come)
    // is judged file by file below; the user has been told of the failure.
    if (FAILED(hrTransfer) && ResultMessages.Size() == 0)
      KDN_CHECK_HR(hrTransfer, "spICommunicationServicesOnComm->DownloadWithClientFileTransceiver");
    KDNErrorUtil::ForgetError(hrTransfer);
  }

  // The results are processed in batch mode too: only the window differs.
  if (bShowProgress) {
    pIProgressTaskUI->SetComment(ProgressText("ProgressTaskUI.ProcessingDownloadResult"));
    pIProgressTaskUI->SetProgress(3);
  }
  for (int i = 1; i <= ResultMessages.Size(); i++) m_ReportedDownloadKeys.Append(ResultMessages[i].GetFileObjectKey());
  CATListValCATBaseUnknown_var Downloaded;
  KDN_CHECK_HR(KDNGlobVarsUtil::ProcessDownloadResult(ResultMessages, &Downloaded),
               "KDNGlobVarsUtil::ProcessDownloadResult");
  for (int i = 1; i <= Downloaded.Size(); i++) m_SuccessfullyDownloadedFiles.Append(Downloaded[i]);
  if (m_bPreventUnnecessaryDownloads && Downloaded.Size() > 0) {
    const HRESULT hr = m_spILoadCtx->AddToDownloadedFiles(Downloaded);
    KDN_CHECK_HR_TRACE(hr, "m_spILoadCtx->AddToDownloadedFiles");
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}

HRESULT KDNLoadCmd::GetFailedDownloads(CATListValCATUnicodeString* pFileNames) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::GetFailedDownloads");
  KDN_CHECK_ASSERT(pFileNames != NULL);
  // Sets of keys only: the failed files are named in the order of the list.
  std::unordered_set<std::string> Arrived, Listed;
  Arrived.reserve(static_cast<size_t>(m_SuccessfullyDownloadedFiles.Size()));
  for (int i = 1; i <= m_SuccessfullyDownloadedFiles.Size(); i++) Arrived.insert(KeyOf(m_SuccessfullyDownloadedFiles[i]));
  for (int i = 1; i <= m_FilesToDownload.Size(); i++) {
    const std::string Key = KeyOf(m_FilesToDownload[i]);
    if (Arrived.count(Key) || !Listed.insert(Key).second) continue;
    if (NothingWasToBeFetched(m_FilesToDownload[i])) {
      KDN_TRACE("nothing of ", Key.c_str(), " was to be fetched: no failed download");
      continue;
    }
    CATUnicodeString usFileName;
    const HRESULT hr = KDNInfoUtil::GetCatiaFileNameFromPdm(KDNIPdmNode_var(m_FilesToDownload[i]), &usFileName, FALSE);
    if (FAILED(hr) || usFileName.GetLengthInChar() == 0) {
      KDNErrorUtil::ForgetError(hr);
      usFileName = Key.c_str();
    }
    pFileNames->Append(usFileName);
  }
  KDN_RETURN_OK;
}

bool KDNLoadCmd::NothingWasToBeFetched(const CATBaseUnknown_var& spNode) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::NothingWasToBeFetched");
  // A temporary download fetches every file into its own folder.
  if (m_bAddTempMode) return false;
  const KDNIPdmNode_var spIPdmNode = spNode;
  const KDNIPdmObjNode_var spIPdmObjNode = spNode;
  if (!spIPdmNode || !spIPdmObjNode) return false;
  if (m_ReportedDownloadKeys.Locate(spIPdmNode->GetPdmKey()) > 0) return false;
  CATHashTabKDNHashTableStringValue SpecificCadFiles(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                     KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  const KDNHashTableEmptier Cleaner(SpecificCadFiles);
  HRESULT hr = KDNInfoUtil::GetSpecificCadFilesHt(spIPdmObjNode, &SpecificCadFiles);
  if (FAILED(hr) || SpecificCadFiles.Size() == 0) {
    KDNErrorUtil::ForgetError(hr);
    return false;
  }
  CATUnicodeString usOwnPath;
  unsigned char bOwnFileThere = FALSE;
  hr = KDNFileUtil::GetCatiaFileExMapPath(spNode, &usOwnPath);
  if (SUCCEEDED(hr)) hr = KDNFileUtil::FileExists(usOwnPath, &bOwnFileThere);
  if (FAILED(hr) || !bOwnFileThere) {
    KDNErrorUtil::ForgetError(hr);
    return false;
  }
  int iPosition = 0;
  while (KDNHashTableStringValue* pFile = SpecificCadFiles.Next(iPosition)) {
    if (!!m_spILoadCtx) {
      CATBaseUnknown_var spKept;
      hr = m_spILoadCtx->GetAttr("DoNotDownloadAndOverwrite", pFile->GetKey(), &spKept);
      KDNErrorUtil::ForgetError(hr);
      if (SUCCEEDED(hr)) continue;
    }
    CATUnicodeString usPath;
    CATDocument* pDocument = nullptr;
    hr = KDNFileUtil::CreateExMapFilePath(pFile->GetKey(), &usPath);
    if (SUCCEEDED(hr)) hr = KDNDocUtil::GetDocumentPtrInSession(usPath, &pDocument);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || !pDocument) return false;
  }
  return true;
}

HRESULT KDNLoadCmd::DownloadFile(const KDNIPdmNode_var& spIPdmNodeOnFile) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::DownloadFile");
  KDNINodeAttributes_var spINodeAttributesDownloadFileObj = spIPdmNodeOnFile;
  KDN_CHECK_VAR(spINodeAttributesDownloadFileObj);
  CATUnicodeString usPath;
  KDN_CHECK_HR(KDNFileUtil::GetCatiaFileExMapPath(CATBaseUnknown_var(spIPdmNodeOnFile), &usPath),
               "KDNFileUtil::GetCatiaFileExMapPath");
  CATUnicodeString usFileName;
  HRESULT hr = KDNFileUtil::GetFileName(spINodeAttributesDownloadFileObj, &usFileName);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    usFileName = "UnknownFile";
  }
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServicesOnComm);

  const int iAttemptLimit = 1;
  int iAttempts = 0;
  CATBaseUnknown_var spLoadCtx(m_spILoadCtx);
  do {
    CATBoolean bMove = m_bAddTempMode ? TRUE : FALSE;
    hr = spICommunicationServicesOnComm->Download(usPath, CATBaseUnknown_var(spIPdmNodeOnFile), bMove,
                                                  m_usAddTempPrefix, m_usAddTempDirectory, &spLoadCtx);
    iAttempts++;
    if (SUCCEEDED(hr)) break;
    CATError* pError = CATError::CATGetLastError(hr);
    if (KDNErrorUtil::IsSessionTimeout(pError)) {
      // The session has ended on the server: the user is asked whether to
      // log in again (else it ends here too); the load stops.
      KDN_TRACE("the session timed out during the download of ", usFileName);
      KDNLogoutCmd::LoginExpired();
      return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
    }
    if (pError) pError->Release();
    if (hr == E_FAIL && iAttempts < iAttemptLimit) KDN_TRACE("attempt ", iAttempts + 1, ". time");
  } while (hr == E_FAIL && iAttempts < iAttemptLimit);
  // A temporary download leaves the user's PDM session as it was: no
  // logout for its folder (see PerformTask).
  if (FAILED(hr)) {
    KDN_TRACE("KDNLoadCmd::DownloadFile -> spICommunicationServicesOnComm->DownloadFile failed, giving up");
    KDNErrorUtil::ForgetError(hr);
    m_NotDownloadedFiles.Append(usFileName);
  } else {
    KDN_TRACE("downloaded ", usFileName);
    m_SuccessfullyDownloadedFiles.Append(CATBaseUnknown_var(spIPdmNodeOnFile));
  }
  hr = KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty();
  KDN_CHECK_HR_TRACE(hr, "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}

HRESULT KDNLoadCmd::GetCatiaFileDownloadPath(const KDNINodeAttributes_var& spINodeAttributes,
                                             CATUnicodeString* pusPath) {
  KDN_DEBUG_SCOPE("KDNLoadCmd::GetCatiaFileDownloadPath");
  KDN_CHECK_ASSERT(pusPath != NULL);
  CATUnicodeString usFileName, usExMapPath, usPath;
  KDN_CHECK_HR(KDNFileUtil::GetFileName(spINodeAttributes, &usFileName), "KDNFileUtil::GetFileName");
  KDN_CHECK_HR(KDNFileUtil::CheckNameFromPdm(usFileName), "KDNFileUtil::CheckNameFromPdm");
  if (m_bAddTempMode) usFileName = m_usAddTempPrefix + usFileName;
  KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMapPath), "KDNSchemaUtil::GetExMapPath");
  // A name from the server names one file of the folder.
  KDN_CHECK_HR(KDNFileUtil::MakeComponentPath(usExMapPath, usFileName, &usPath), "KDNFileUtil::MakeComponentPath");
  *pusPath = usPath;
  KDN_RETURN_OK;
}
