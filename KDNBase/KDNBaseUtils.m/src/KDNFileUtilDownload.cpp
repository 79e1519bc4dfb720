// The download decision of a load: for each CATIA file object, whether its
// file must be fetched from the PDM server or can be used as it lies in the
// exchange folder or in the session.

#include <dirent.h>

#include <string>
#include <unordered_set>
#include <utility>

#include "CATBaseUnknown.h"
#include "CATDocument.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNFileUtilDownloadLocal.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNLoadManager.h"
#include "KDNLoadMode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPlaceholderFileManager.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The file object the load registry holds under the file-object information
// of the file name (a failure: none registered, traced by the caller).
HRESULT DlGetRegisteredFileForCgr(const KDNIPdmObjNode_var&, const CATUnicodeString& usFileName,
                                  KDNIPdmNode_var* pspIPdmNodeRegistered) {
  CATUnicodeString usPdmFileObjInfo;
  const HRESULT hr = KDNInfoUtil::GetPdmFileObjInfo(usFileName, &usPdmFileObjInfo);
  if (FAILED(hr)) return hr;
  return g_KDNLoadManager.GetPdmFileForPdmObjName(NULL_var, usPdmFileObjInfo, pspIPdmNodeRegistered, 0,
                                                  LINK_INFO_DEFAULT);
}

const CATUnicodeString kDlBackupPrefix = "KDNBACKUP_";

// Whether the root file object is a CATProcess. A site without processes
// gives no class of CATProcess documents: no file is one, and the load goes
// on (the missing setting is traced).
bool DlRootIsProcess(const CATUnicodeString& usRootPdmClass) {
  if (usRootPdmClass.GetLengthInChar() == 0) return false;
  CATTry { return usRootPdmClass == KDNPdmSessionUtil::GetCATProcessType(); }
  CATCatch(CATError, pError) {
    KDN_TRACE_LINE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary -> no CATProcess class: [",
                   pError->GetNLSMessage(), "]");
    pError->Release();
  }
  CATEndTry;
  return false;
}

// The names of the exchange folder, read when the files' test asks whether
// a name is free. While this system has changed nothing in the folder (no
// file written, moved, renamed, deleted or set aside), in the record of
// downloaded files or in the session's documents since, a name that was not
// there is still not there: the disk is asked only about the names the folder
// held. Names that were there are always looked at again. The names are read
// again after a change, a few times at most in one test (the first reading of
// the record counts as a change); a folder of many more entries than the
// files to test is not read (asking about each file costs less). Whenever the
// test hands control to the user, to the session's own handling or to another
// program (a box, the taking out of a document, a question about locally
// changed files), the names are dropped: the folder may change meanwhile.
class DlFolderNames {
 public:
  void Prepare(int iFilesToTest) {
    m_iReadings = 0;
    m_bTaken = false;
    m_Names.clear();
    m_iLimit = 4 * static_cast<size_t>(iFilesToTest > 0 ? iFilesToTest : 0) + 16;
  }
  // Forgets the names read; the next question reads them again (within the
  // readings left) or asks the disk.
  void Drop() {
    m_bTaken = false;
    m_Names.clear();
  }
  // True only when nothing of that name can be in the folder. A file system
  // that does not mind the case finds a file under another case too, so the
  // names are compared without it; a name beyond ASCII (which such a system
  // may also fold or compose otherwise) is always left to the disk.
  bool KnownAbsent(const CATUnicodeString& usName) {
    if (!Current() && m_iReadings < kMaxReadings) Take();
    if (!Current()) return false;
    std::string Name = usName.ConvertToStdString();
    for (char& c : Name) {
      if (static_cast<unsigned char>(c) >= 0x80) return false;
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return m_Names.count(Name) == 0;
  }

 private:
  static const int kMaxReadings = 3;

  bool Current() const {
    return m_bTaken && m_ulExMapChanges == KDNFileUtil::ExMapChangeCount() &&
           m_ulSetAsides == KDNFileUtil::SetAsideCount() && m_ulSessionChanges == CATDocument::SessionChangeCount();
  }
  void Take() {
    ++m_iReadings;
    m_bTaken = false;
    m_Names.clear();
    CATUnicodeString usFolder;
    const HRESULT hr = KDNSchemaUtil::GetExMapPath(&usFolder);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      return;
    }
    m_ulExMapChanges = KDNFileUtil::ExMapChangeCount();
    m_ulSetAsides = KDNFileUtil::SetAsideCount();
    m_ulSessionChanges = CATDocument::SessionChangeCount();
    DIR* pFolder = ::opendir(usFolder.ConvertToStdString().c_str());
    if (!pFolder) return;
    bool bComplete = true;
    while (const struct dirent* pEntry = ::readdir(pFolder)) {
      if (m_Names.size() >= m_iLimit) {
        bComplete = false;
        break;
      }
      std::string Name(pEntry->d_name);
      for (char& c : Name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      m_Names.insert(std::move(Name));
    }
    ::closedir(pFolder);
    m_bTaken = bComplete;
    if (bComplete) return;
    // Too many entries: not read again.
    m_Names.clear();
    m_iReadings = kMaxReadings;
  }

  int m_iReadings = 0;
  bool m_bTaken = false;
  size_t m_iLimit = 0;
  unsigned long m_ulExMapChanges = 0;
  unsigned long m_ulSetAsides = 0;
  unsigned long m_ulSessionChanges = 0;
  std::unordered_set<std::string> m_Names;
};

// A backup of the file from before the load comes back when no file of the
// name is there (a rename never replaces a file). A placeholder is not
// replaced by its backup either.
// The paths of the file and of its backup must be had, else the test fails.
HRESULT DlRestoreBackup(const CATUnicodeString& usFileName, DlFolderNames& Names) {
  KDN_DEBUG_SCOPE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary");
  const CATUnicodeString usBackupName = kDlBackupPrefix + usFileName;
  if (Names.KnownAbsent(usBackupName)) KDN_RETURN_OK;
  unsigned char bBackupExists = 0;
  HRESULT hr = KDNFileUtil::FileExistsInExMap(usBackupName, &bBackupExists);
  KDNErrorUtil::ForgetError(hr);
  if (!bBackupExists) KDN_RETURN_OK;
  CATUnicodeString usExMapPath, usFilePath, usBackupPath;
  KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMapPath), "KDNSchemaUtil::GetExMapPath");
  KDN_CHECK_HR(KDNFileUtil::MakeComponentPath(usExMapPath, usFileName, &usFilePath), "KDNFileUtil::MakePath");
  KDN_CHECK_HR(KDNFileUtil::MakeComponentPath(usExMapPath, usBackupName, &usBackupPath), "KDNFileUtil::MakePath");
  if (g_PlaceholderFileManager && g_PlaceholderFileManager->IsPlaceholderFile(usFilePath, NULL, &usBackupPath))
    KDN_RETURN_OK;
  hr = KDNFileUtil::RenameFileNoReplace(usBackupPath, usFilePath);
  KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}

// A set-aside copy whose overwrite was never ended: it comes back when the
// download left no file of the name; when the download brought the file
// (it lies there as recorded at its download) the copy has served its turn.
// A file changed since keeps both.
void DlEndOpenOverwrite(const CATUnicodeString& usFileName, DlFolderNames& Names) {
  if (Names.KnownAbsent(KDNFileUtil::GetSetAsideFileName(usFileName))) return;
  CATUnicodeString usFilePath, usSetAsidePath;
  HRESULT hr = KDNDownloadSetAsidePaths(usFileName, &usFilePath, &usSetAsidePath);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return;
  }
  if (!KDNDownloadEntryExists(usSetAsidePath)) return;
  unsigned char bDownloaded = 0;
  if (KDNDownloadEntryExists(usFilePath)) {
    unsigned char bExists = 0, bModified = 1;
    hr = KDNFileUtil::FileExistsInExMap(usFileName, &bExists, &bModified);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || !bExists || bModified) return;
    bDownloaded = 1;
  }
  hr = KDNFileUtil::EndOverwriteOfModifiedFile(usFileName, bDownloaded);
  KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::EndOverwriteOfModifiedFile");
  KDNErrorUtil::ForgetError(hr);
}

struct DlCall {
  CATListValCATBaseUnknown_var* pCatiaFilesToDownload = NULL;
  CATListValCATUnicodeString* pInSessionFileNames = NULL;
  unsigned char bRestoreBackups = 0;
  CATHashTabKDNHashTableStringValue* pSpecificCadFilesHt = NULL;
  KDNILoadCtx_var* pspILoadCtx = NULL;
  unsigned char bOverwriteCatProducts = 0;
  unsigned char bCheckCgr = 0;
  KDNIGlobal_var spIGlobal;
  KDNDownloadModifiedFiles Modified;
  DlFolderNames FolderNames;
  // The message for an object without a file.
  HRESULT (*pAddNoFileMessage)(const KDNIPdmObjNode_var& spIPdmObjNode) = NULL;
};

// The outcome's line; its pieces are put together only while tracing is on.
template <class... Pieces>
void DlTraceOutcome(const DlCall&, const CATUnicodeString& usFileName, const Pieces&... ioPieces) {
  KDN_TRACE_LINE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary -> Checking file to download [", usFileName,
                 "]: -> ", ioPieces...);
}

// The session's document of the node's file, or none (a file without an
// exchange-folder path, or a failed search, is not in the session).
// usFileName is the name the object records, read and checked already.
void DlFindInSession(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usFileName,
                     unsigned char bConsiderCgr, CATDocument** ppDocument, unsigned char* pbFoundThroughCgr) {
  *ppDocument = NULL;
  *pbFoundThroughCgr = 0;
  CATUnicodeString usPath;
  HRESULT hr = S_OK;
  // The path made of the recorded name ends in that name (a single path
  // component): the search takes it as it is.
  bool bPathOfName = false;
  // Without cgr documents: the document the session's index gives for the name.
  CATDocument* pNamed = NULL;
  if (!KDNIRepNode_var(spIPdmNode)) {
    // The exchange-folder path of the object's file, made of the name the
    // object records (as KDNFileUtil::GetCatiaFileExMapPath makes it); a
    // name no document of the session has is not in the session, which
    // without cgr documents is known without the path.
    if (usFileName.GetLengthInChar() == 0) hr = E_FAIL;
    if (SUCCEEDED(hr) && !bConsiderCgr) {
      const CATSession* pSession = ::GetPtrSession();
      pNamed = pSession ? pSession->FindByFileName(usFileName) : NULL;
      if (!pNamed) return;
    }
    if (SUCCEEDED(hr)) hr = KDNFileUtil::CreateExMapFilePath(usFileName, &usPath);
    bPathOfName = SUCCEEDED(hr) && usFileName.GetUnits().find_first_of(u"/\\") == std::u16string::npos;
  } else {
    hr = KDNFileUtil::GetCatiaFileExMapPath(spIPdmNode, &usPath);
  }
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNFileUtil::IsInSession -> the node's file has no exchange-folder path");
    return;
  }
  hr = bPathOfName ? KDNFindDocumentInSessionNamed(usPath, usFileName, ppDocument, bConsiderCgr, pbFoundThroughCgr,
                                                   pNamed)
                   : KDNFileUtil::FindDocumentInSession(usPath, ppDocument, bConsiderCgr, pbFoundThroughCgr);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    *ppDocument = NULL;
    *pbFoundThroughCgr = 0;
  }
}

// A document of the session: removed from it when it is not modified and
// CATIA lets it go (*pbRemoved), else it stays and its file is not fetched.
HRESULT DlHandleDocumentInSession(DlCall& ioCall, const KDNIPdmObjNode_var& spIPdmObjNode,
                                  const CATUnicodeString& usFileName, CATDocument* pDocumentFound,
                                  unsigned char bFoundAsCgr, unsigned char bOutdated, unsigned char* pbRemoved) {
  KDN_DEBUG_SCOPE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary");
  *pbRemoved = 0;
  if (bFoundAsCgr) {
    // Another version of the file may be the one loaded already.
    KDNIPdmNode_var spIPdmNodeRegistered;
    HRESULT hr = DlGetRegisteredFileForCgr(spIPdmObjNode, usFileName, &spIPdmNodeRegistered);
    KDN_CHECK_HR_TRACE(hr, "DlGetRegisteredFileForCgr");
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && !!spIPdmNodeRegistered) {
      CATBoolean bKeysAreEqual = TRUE;
      hr = KDNPdmGraphUtil::KeysAreEqual(spIPdmNodeRegistered, spIPdmObjNode, &bKeysAreEqual);
      KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::KeysAreEqual");
      KDNErrorUtil::ForgetError(hr);
      if (!bKeysAreEqual) {
        KDNIPdmObjNode_var spIPdmObjNodeRegistered = spIPdmNodeRegistered;
        KDN_CHECK_VAR(spIPdmObjNodeRegistered);
        KDN_CHECK_HR(KDNPdmGraphUtil::ProcessDifferingPdmObjVersions(spIPdmObjNodeRegistered, spIPdmObjNode,
                                                                     ioCall.pspILoadCtx, FALSE),
                     "KDNPdmGraphUtil::ProcessDifferingPdmObjVersions");
      }
    }
  }
  // The document the in-session test found; one found through its CGR
  // document is looked up again the same way after the version check (which
  // may have changed the session), so that it is handled like any other
  // document of the session.
  CATDocument* pDocument = bFoundAsCgr ? NULL : pDocumentFound;
  if (!pDocument) {
    CATBoolean bFoundThroughCgr = FALSE;
    KDN_CHECK_HR(KDNPdmGraphUtil::GetCatiaDocumentPtrInSession(spIPdmObjNode, &pDocument, bFoundAsCgr ? TRUE : FALSE,
                                                               &bFoundThroughCgr),
                 "KDNPdmGraphUtil::GetCatiaDocumentPtrInSession");
  }
  KDN_CHECK_ASSERT(pDocument != NULL);

  // Unsaved changes in the session must not be dropped: a modified document
  // is never taken out of the session.
  unsigned char bModified = 0;
  HRESULT hr = KDNDocUtil::DocumentIsModifiedInSession(pDocument, &bModified);
  KDN_CHECK_HR_TRACE(hr, "KDNDocUtil::DocumentIsModifiedInSession");
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) bModified = 1;
  if (!bModified) {
    hr = KDNDocUtil::RemoveDocumentFromSession(pDocument);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr)) {
      *pbRemoved = 1;
      KDN_RETURN_OK;
    }
  }

  DlTraceOutcome(ioCall, usFileName, "in session -> do not download");
  if (ioCall.pInSessionFileNames) ioCall.pInSessionFileNames->Append(usFileName);
  if (!!ioCall.spIGlobal) {
    if (bModified) {
      hr = ioCall.spIGlobal->AddFileOpenedInCatiaInfo(usFileName);
      KDN_CHECK_HR_TRACE(hr, "spIGlobal->AddFileOpenedInCatiaInfo");
      KDNErrorUtil::ForgetError(hr);
    }
    if (bOutdated) {
      hr = spIPdmObjNode->RedrawRepNodes(FALSE);
      KDNErrorUtil::ForgetError(hr);
      hr = ioCall.spIGlobal->AddFileOpenedInCatiaAndOutdatedInfo(usFileName);
      KDN_CHECK_HR_TRACE(hr, "spIGlobal->AddFileOpenedInCatiaAndOutdatedInfo");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  KDN_CHECK_HR(KDNDownloadSpecificCadFilesStep(spIPdmObjNode, usFileName, ioCall.pSpecificCadFilesHt,
                                               ioCall.pCatiaFilesToDownload),
               "KDNDownloadSpecificCadFilesStep");
  KDN_RETURN_OK;
}

// Fetches the file. Whatever lies under its name (a file, a link) is set
// aside first, so that a download that fails can give it back and a download
// never writes through a link; when that cannot be done (an earlier set-aside
// copy is still there), nothing is fetched.
template <class... Pieces>
HRESULT DlDownload(DlCall& ioCall, const CATBaseUnknown_var& spEntry, const CATUnicodeString& usFileName,
                   const Pieces&... ioOutcome) {
  KDN_DEBUG_SCOPE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary");
  if (!KDNDownloadSetAside(usFileName, ioCall.FolderNames.KnownAbsent(usFileName))) {
    DlTraceOutcome(ioCall, usFileName, "cannot be set aside -> do not download");
    KDN_RETURN_OK;
  }
  DlTraceOutcome(ioCall, usFileName, ioOutcome...);
  ioCall.pCatiaFilesToDownload->Append(spEntry);
  KDN_RETURN_OK;
}

// The test of one entry of the working list.
HRESULT DlTestFile(DlCall& ioCall, const CATBaseUnknown_var& spEntry, int iIndex) {
  KDN_DEBUG_SCOPE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary");
  KDNIPdmObjNode_var spIPdmObjNode = spEntry;
  KDN_CHECK_VAR(spIPdmObjNode);
  KDNIPdmNode_var spIPdmNode = spEntry;
  KDN_CHECK_VAR(spIPdmNode);

  unsigned char bOutdated = 0, bHasFile = 1;
  HRESULT hr = KDNInfoUtil::IsOutdatedFlagSet(spIPdmNode, &bOutdated);
  KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::IsOutdatedFlagSet");
  KDNErrorUtil::ForgetError(hr);
  hr = KDNInfoUtil::PdmDocumentHasFile(spIPdmNode, &bHasFile);
  KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::PdmDocumentHasFile");
  KDNErrorUtil::ForgetError(hr);

  CATUnicodeString usFileName, usPdmDate;
  unsigned char bInSession = 0, bFoundAsCgr = 0;
  const char* pcNoFile = NULL;
  if (!bHasFile) {
    pcNoFile = " -> !bHasFile !";
  } else {
    hr = KDNPdmGraphUtil::GetCatiaFileNodeInformation(spIPdmObjNode, &usFileName, NULL, &usPdmDate, NULL, NULL,
                                                      FALSE, NULL);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr)) pcNoFile = " -> KDNPdmGraphUtil::GetCatiaFileNodeInformation !";
  }
  if (pcNoFile) {
    KDN_TRACE("i:'", iIndex, "' : ", KDNTraceUtil::GetNodeString(spEntry), pcNoFile);
    hr = ioCall.pAddNoFileMessage(spIPdmObjNode);
    KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::AddNoFileMessageToInfoListDialog");
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }

  // A name of the server that is no file name of the folder, or names one
  // of the system's own files, is decided on never: nothing of the folder is
  // set aside, restored or deleted for it, and the user learns why.
  hr = KDNFileUtil::CheckNameFromPdm(usFileName);
  if (FAILED(hr)) return hr;
  // Whether the document is open in the session (with the schema's switch
  // also through its cgr document), as KDNFileUtil::IsInSession tells, in
  // one look-up whose document the session handling takes.
  CATDocument* pDocumentInSession = NULL;
  DlFindInSession(spIPdmNode, usFileName, ioCall.bCheckCgr, &pDocumentInSession, &bFoundAsCgr);
  bInSession = pDocumentInSession ? 1 : 0;

  if (!bInSession) {
    if (ioCall.bRestoreBackups) KDN_CHECK_HR(DlRestoreBackup(usFileName, ioCall.FolderNames), "DlRestoreBackup");
    DlEndOpenOverwrite(usFileName, ioCall.FolderNames);
  } else {
    unsigned char bRemoved = 0;
    const HRESULT hrSession = DlHandleDocumentInSession(ioCall, spIPdmObjNode, usFileName, pDocumentInSession,
                                                        bFoundAsCgr, bOutdated, &bRemoved);
    ioCall.FolderNames.Drop();
    KDN_CHECK_HR(hrSession, "DlHandleDocumentInSession");
    if (!bRemoved) KDN_RETURN_OK;
  }

  if (bOutdated) {
    KDNIPdmNode_var spIPdmNodeToMark = spIPdmNode;
    hr = KDNInfoUtil::SetOutdatedFlag(0, &spIPdmNodeToMark);
    KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::SetOutdatedFlag");
    KDNErrorUtil::ForgetError(hr);
    hr = spIPdmObjNode->RedrawRepNodes(FALSE);
    KDNErrorUtil::ForgetError(hr);
  }
  if (KDNSchemaUtil::CheckForCadOwner() && KDNDownloadIsOfExternalAuthoringTool(spIPdmNode)) {
    // The file name in the other authoring tool, the exchange folder probed
    // for the CATIA file made of it.
    hr = KDNInfoUtil::GetExternalFileNameFromPdm(spIPdmNode, &usFileName, 1, 1);
    KDNErrorUtil::ForgetError(hr);
  }

  CATUnicodeString usRecordedDate;
  long long RecordedTime = 0;
  hr = KDNGlobVarsUtil::GetDownloadedFileInformation(usFileName, &usRecordedDate, &RecordedTime);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) {
    return DlDownload(ioCall, spEntry, usFileName, "not in exmap cache list -> download");
  }
  if (usRecordedDate != usPdmDate) {
    return DlDownload(ioCall, spEntry, usFileName, "PDM modification date different (local:", usRecordedDate,
                      " <-> PDM:", usPdmDate, ") -> has been updated in PDM -> download");
  }

  unsigned char bExists = 0, bModified = 0;
  // The record just read is the one the file's state is judged by.
  KDN_CHECK_HR(KDNFileUtil::FileExistsInExMapWithRecord(usFileName, RecordedTime, &bExists, &bModified),
               "KDNFileUtil::FileExistsInExMap");
  // With "OverwriteCatProductsAtLoad" a current CATProduct is fetched again;
  // one changed locally is asked about like any other modified file.
  if (ioCall.bOverwriteCatProducts && KDNFileUtil::FileHasExtension(usFileName, "CATProduct") &&
      !(bExists && bModified)) {
    KDN_TRACE_LINE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary -> CATProduct -> download");
    return DlDownload(ioCall, spEntry, usFileName, "not in exchange map -> download");
  }
  if (!bExists) return DlDownload(ioCall, spEntry, usFileName, "not in exchange map -> download");
  if (bModified) {
    KDN_CHECK_HR(KDNDownloadAddModifiedFile(ioCall.Modified, spIPdmObjNode, usFileName), "KDNDownloadAddModifiedFile");
    KDN_RETURN_OK;
  }
  DlTraceOutcome(ioCall, usFileName, "same PDM modification date (local:", usRecordedDate, " <-> PDM:", usPdmDate,
                 ") -> unmodified in exchange map -> do not download");
  KDN_CHECK_HR(KDNDownloadSetDownloadedFlag(spIPdmNode), "KDNDownloadSetDownloadedFlag");
  KDN_CHECK_HR(KDNDownloadSpecificCadFilesStep(spIPdmNode, usFileName, ioCall.pSpecificCadFilesHt,
                                               ioCall.pCatiaFilesToDownload),
               "KDNDownloadSpecificCadFilesStep");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNDownloadSetDownloadedFlag(const KDNIPdmNode_var& spIPdmNode) {
  KDNIPdmObjNode_var spIPdmObjNode = spIPdmNode;
  if (!spIPdmObjNode) return E_FAIL;
  return KDNInfoUtil::SetDownloadedAttribute(1, &spIPdmObjNode);
}

unsigned char KDNDownloadIsOfExternalAuthoringTool(const KDNIPdmNode_var& spIPdmNode) {
  return !!spIPdmNode && spIPdmNode->BelongsToExternalAuthoringTool() ? 1 : 0;
}

HRESULT KDNFileUtil::CollectAllFilesWhereDownloadNecessary(
    const CATListValCATBaseUnknown_var& CatiaFileObjects, CATListValCATBaseUnknown_var* pCatiaFilesToDownload,
    CATListValCATUnicodeString* pInSessionFileNames, unsigned char, unsigned char bLoadWithLinks,
    unsigned char bLoadWithDrawing, const KDNIPdmNode_var& spIPdmNodeOnRootFile, unsigned char bRestoreBackups,
    CATListValCATBaseUnknown_var* pLinkedCatPartFiles, CATHashTabKDNHashTableStringValue* pSpecificCadFilesHt,
    KDNILoadCtx_var* pspILoadCtx, KDNLoadMode LoadMode, CATListValCATBaseUnknown_var* pCheckedFiles) {
  KDN_DEBUG_SCOPE("KDNFileUtil::CollectAllFilesWhereDownloadNecessary");
  KDN_CHECK_ASSERT(pCatiaFilesToDownload != NULL);

  DlCall Call;
  Call.pCatiaFilesToDownload = pCatiaFilesToDownload;
  Call.pAddNoFileMessage = &AddNoFileMessageToInfoListDialog;
  Call.pInSessionFileNames = pInSessionFileNames;
  Call.bRestoreBackups = bRestoreBackups;
  Call.pSpecificCadFilesHt = pSpecificCadFilesHt;
  Call.pspILoadCtx = pspILoadCtx;
  Call.bOverwriteCatProducts = KDNDownloadSettingIsTrue("OverwriteCatProductsAtLoad");
  Call.bCheckCgr = KDNSchemaUtil::CheckCatPartsInVisuMode();
  if (pInSessionFileNames) pInSessionFileNames->RemoveAll();
  if (!KDNGlobVarsUtil::GetUseBatchMode())
    KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalInterface(&Call.spIGlobal), "KDNGlobVarsUtil::GetGlobalInterface");

  CATListValCATBaseUnknown_var WorkingList(CatiaFileObjects);
  unsigned char bLinksHandledInQuery = 0;
  if (pspILoadCtx && !!*pspILoadCtx) {
    CATUnicodeString usValue;
    const HRESULT hr = (*pspILoadCtx)->GetAttr("LinksHandledInQuery", &usValue);
    KDNErrorUtil::ForgetError(hr);
    bLinksHandledInQuery = SUCCEEDED(hr) && KDNDownloadIsTrueText(usValue);
  }
  CATUnicodeString usRootPdmClass;
  if (!!spIPdmNodeOnRootFile)
    KDN_CHECK_HR(spIPdmNodeOnRootFile->GetPdmClass(&usRootPdmClass), "spIPdmNodeOnRootFile->GetPdmClass");
  const unsigned char bRootIsProcess = DlRootIsProcess(usRootPdmClass) ? 1 : 0;
  const unsigned char bBomMode = KDNPdmSessionUtil::UseBomPartStructure();

  if (bLoadWithLinks && (bBomMode || !bLinksHandledInQuery) && !bRootIsProcess)
    KDN_CHECK_HR(AddLinkedCatPartFiles(CatiaFileObjects, pspILoadCtx, pLinkedCatPartFiles, &WorkingList),
                 "KDNFileUtil::AddLinkedCatPartFiles");
  if (pCheckedFiles) *pCheckedFiles = WorkingList;
  if (bLoadWithDrawing && !bRootIsProcess)
    KDN_CHECK_HR(AddFilesLinkedToRootDrawing(spIPdmNodeOnRootFile, bLoadWithLinks, pspILoadCtx, LoadMode, &WorkingList),
                 "KDNFileUtil::AddFilesLinkedToRootDrawing");

  KDN_CHECK_HR(KDNDownloadReadModifiedSettings(Call.Modified), "KDNDownloadReadModifiedSettings");
  Call.FolderNames.Prepare(WorkingList.Size());
  const int iListedBefore = pCatiaFilesToDownload->Size();
  for (int i = 1; i <= WorkingList.Size(); i++)
    KDN_CHECK_HR(DlTestFile(Call, WorkingList[i], i), "DlTestFile");
  // The download of an object brings its specific CAD files too: the ones
  // changed here are asked about with the object's own files.
  {
    CATListValCATBaseUnknown_var Objects;
    for (int i = iListedBefore + 1; i <= pCatiaFilesToDownload->Size(); i++)
      Objects.Append((*pCatiaFilesToDownload)[i]);
    Objects.Append(Call.Modified.ModifiedFilesInExmap);
    KDN_CHECK_HR(KDNDownloadAddModifiedSpecificCadFiles(Call.Modified, Objects, pspILoadCtx),
                 "KDNDownloadAddModifiedSpecificCadFiles");
  }

  KDN_TRACE("ModifiedFilesInExmap.Size():", Call.Modified.ModifiedFilesInExmap.Size(),
            ", ModifiedFilenamesInExmap.Size():", Call.Modified.ModifiedFilenamesInExmap.Size());
  KDN_CHECK_ASSERT(Call.Modified.ModifiedFilesInExmap.Size() == Call.Modified.ModifiedFilenamesInExmap.Size());
  if (Call.Modified.iCount == 0) KDN_RETURN_OK;
  // The user is asked about the locally changed files.
  Call.FolderNames.Drop();
  KDN_CHECK_HR(KDNDownloadDecideModifiedFiles(Call.Modified, pCatiaFilesToDownload, pspILoadCtx, pSpecificCadFilesHt,
                                              Call.bOverwriteCatProducts),
               "KDNDownloadDecideModifiedFiles");
  KDN_CHECK_HR(KDNDownloadDropObjectsWithNothingToFetch(Call.Modified, pCatiaFilesToDownload, iListedBefore + 1,
                                                        pspILoadCtx),
               "KDNDownloadDropObjectsWithNothingToFetch");
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::DownloadIsNecessary(const KDNIPdmNode_var& spIPdmNodeOnFile, unsigned char* pbDownloadIsNecessary,
                                         CATListValCATUnicodeString* pInSessionFileNames, unsigned char bUnused) {
  KDN_DEBUG_SCOPE("KDNFileUtil::DownloadIsNecessary");
  KDN_CHECK_VAR(spIPdmNodeOnFile);
  KDN_CHECK_ASSERT(pbDownloadIsNecessary != NULL);
  CATListValCATBaseUnknown_var Files, FilesToDownload;
  Files.Append(spIPdmNodeOnFile);
  KDN_CHECK_HR(CollectAllFilesWhereDownloadNecessary(Files, &FilesToDownload, pInSessionFileNames, bUnused, 0, 0,
                                                     NULL_var, 0, NULL, NULL, NULL, static_cast<KDNLoadMode>(0),
                                                     NULL),
               "KDNFileUtil::CollectAllFilesWhereDownloadNecessary");
  *pbDownloadIsNecessary = FilesToDownload.Size() == 1 ? 1 : 0;
  KDN_RETURN_OK;
}
