// Files of the exchange folder: their paths, existence and changes since the
// download, reading, writing, renaming, deleting, copying templates, and the
// listing of the CATIA files lying there.
//
// Every name joined to a folder here is one entry of that folder: a name that
// is no single path component is refused before anything is touched, so no
// name read from the server, an archive or a message reaches a file outside
// the folder. Writes go through a temporary file renamed into place and are
// checked; renames never replace a file unless the caller asks for it, and
// then in one step.

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <utility>

#include "CATDeleteFile.h"
#include "CATDirectory.h"
#include "CATFileIO.h"
#include "CATPathUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNFileUtilExMapLocal.h"
#include "KDNGenericShapeTypes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNSchemaUtil.h"

// ==== shared with the clean-up and the time stamps ====

HRESULT KDNExMapFolder(CATUnicodeString* pusExMapPath, long long* pSizeThreshold) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetExMapFolder");
  KDN_CHECK_ASSERT(pusExMapPath != NULL);
  CATUnicodeString usPath;
  long long Threshold = 0;
  HRESULT hr = KDNSchemaUtil::GetExMapPath(&usPath, &Threshold);
  KDN_CHECK_HR(hr, "KDNSchemaUtil::GetExMapPath");
  if (usPath.GetUnits().find(u'|') != std::u16string::npos) {
    KDN_TRACE("the exchange folder '", usPath, "' holds \"|\" and cannot stand in a file list");
    KDN_CHECK_ASSERT(usPath.SearchSubString("|") < 0);
  }
  *pusExMapPath = std::move(usPath);
  if (pSizeThreshold) *pSizeThreshold = Threshold;
  KDN_RETURN_OK;
}

HRESULT KDNExMapRefusedName(const CATUnicodeString& usName, const char* pcFile, int iLine) {
  const std::string Condition = "CATIsSinglePathComponent(\"" + usName.ConvertToStdString() + "\")";
  return KDNErrorUtil::AssertionFailedReturn(Condition.c_str(), pcFile, iLine);
}

CATUnicodeString KDNExMapJoin(const CATUnicodeString& usFolder, const CATUnicodeString& usName) {
  // MakePath refuses only an empty name, which every caller has refused
  // before.
  CATUnicodeString usPath;
  KDNErrorUtil::ForgetError(KDNFileUtil::MakePath(usFolder, usName, &usPath));
  return usPath;
}

namespace {

// The CATIA file extensions of the exchange folder (exact case).
bool XmIsCatiaFileName(const CATUnicodeString& usName) {
  CATUnicodeString usExtension;
  const HRESULT hr = KDNFileUtil::GetFileExtensionFromFileName(usName, &usExtension);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return false;
  }
  return usExtension == "model" || usExtension == "CATPart" || usExtension == "CATDrawing" || usExtension == "cgr" ||
         usExtension == "CATProduct" || KDNIsGenericShapeType(usExtension);
}

// The CATIA file name the PDM object behind the node records, through the
// file-name services of a tree node or of a node with attributes.
// *pbKnownKind tells whether the node was of either kind.
HRESULT XmRecordedFileName(const CATBaseUnknown_var& spNode, CATUnicodeString* pusFileName, bool* pbKnownKind) {
  *pbKnownKind = true;
  KDNIRepNode_var spIRepNode(spNode);
  if (!!spIRepNode) return KDNFileUtil::GetFileName(spIRepNode, pusFileName);
  KDNINodeAttributes_var spINodeAttributes(spNode);
  if (!!spINodeAttributes) return KDNFileUtil::GetFileName(spINodeAttributes, pusFileName);
  *pbKnownKind = false;
  return E_FAIL;
}

// A failure of a write or read that names no file to the user: the call and
// the reason of the platform.
HRESULT XmFileCallFailed(const char* pcCall, const char* pcFile, int iLine) {
  return KDNErrorUtil::HResultFailedReturn(E_FAIL, pcCall, pcFile, iLine);
}

// The bytes of a regular file: a FIFO or device planted at the path is
// refused instead of waited on. A missing file:
// "KDNMessageUtil.FileNotFound_1176".
HRESULT ReadRegularFileBytes(const CATUnicodeString& usFilePath, std::string* pBytes) {
  KDN_DEBUG_SCOPE("KDNFileUtil::ReadRegularFileBytes");
  const int iError = CATReadRegularFile(usFilePath.ConvertToStdString(), *pBytes);
  if (iError != 0) {
    pBytes->clear();
    KDN_TRACE_LINE("KDNFileUtil::ReadStringFromFile (", usFilePath, " FAILED --> pFile == NULL");
    unsigned char bExists = 0;
    KDN_CHECK_HR(KDNFileUtil::FileExists(usFilePath, &bExists), "KDNFileUtil::FileExists");
    if (!bExists) KDN_RETURN_ERROR(KDNMessageUtil::FileNotFoundError(usFilePath));
    KDN_TRACE("cannot read '", usFilePath, "': ", CATFileErrorText(iError).c_str());
    return XmFileCallFailed("CATReadRegularFile", __FILE__, __LINE__);
  }
  KDN_RETURN_OK;
}

}  // namespace

// ==== changes made to the folder ====

namespace {
unsigned long g_ulExMapChanges = 0;
}  // namespace

unsigned long KDNFileUtil::ExMapChangeCount() { return g_ulExMapChanges; }

void KDNFileUtil::NoteExMapChange() {
  ++g_ulExMapChanges;
  KDNLoadManager::NoteAnyFileChange();
}

void KDNFileUtil::NoteExMapChange(const CATUnicodeString& usPath, const CATUnicodeString* pusOtherPath) {
  ++g_ulExMapChanges;
  KDNLoadManager::NoteFileChange(usPath);
  if (pusOtherPath) KDNLoadManager::NoteFileChange(*pusOtherPath);
}

// ==== paths ====

HRESULT KDNFileUtil::CreateExMapFilePath(const CATUnicodeString& usFileName, CATUnicodeString* pusExMapFilePath) {
  KDN_DEBUG_SCOPE("KDNFileUtil::CreateExMapFilePath");
  KDN_CHECK_ASSERT(pusExMapFilePath != NULL);
  // Of a path only the last component is taken; a bare name stays as it is.
  CATUnicodeString usName;
  KDN_CHECK_HR(GetFileNameFromPathString(usFileName, &usName), "KDNFileUtil::GetFileNameFromPathString");
  // Only a name of one folder entry is joined to the exchange folder ("..",
  // "." and "" are refused, not joined).
  KDN_EXMAP_CHECK_NAME(usName);
  CATUnicodeString usExMapPath;
  KDN_CHECK_HR(KDNExMapFolder(&usExMapPath), "KDNSchemaUtil::GetExMapPath");
  KDN_CHECK_HR(MakePath(usExMapPath, usName, pusExMapFilePath), "KDNFileUtil::MakePath");
  KDN_RETURN_OK;
}

void KDNFileUtil::KeepExMapFilePrivate(const CATUnicodeString& usPath) {
  const std::string Path = usPath.ConvertToStdString();
  struct stat Status;
  if (::lstat(Path.c_str(), &Status) != 0 || !S_ISREG(Status.st_mode) || (Status.st_mode & 077) == 0) return;
  if (::chmod(Path.c_str(), Status.st_mode & 07700) != 0)
    KDN_TRACE_LINE("KDNFileUtil::KeepExMapFilePrivate -> the rights of others could not be taken from '", Path.c_str(),
                   "' (errno ", errno, ")");
}

HRESULT KDNFileUtil::ExMapFileState(const CATUnicodeString& usFileName, unsigned char* pbFileExistsInExMap,
                                    unsigned char* pbIsModifiedInExMap, const CATUnicodeString* pusFolder,
                                    const long long* pRecordedTime) {
  KDN_DEBUG_SCOPE("KDNFileUtil::FileExistsInExMap");
  KDN_CHECK_ASSERT(pbFileExistsInExMap != NULL);
  *pbFileExistsInExMap = 0;
  KDN_EXMAP_CHECK_NAME(usFileName);
  CATUnicodeString usExMapFolder;
  if (!pusFolder) KDN_CHECK_HR(KDNExMapFolder(&usExMapFolder), "KDNSchemaUtil::GetExMapPath");
  const CATUnicodeString& usFolder = pusFolder ? *pusFolder : usExMapFolder;
  struct stat Status;
  *pbFileExistsInExMap =
      ::stat(KDNExMapJoin(usFolder, usFileName).ConvertToChar(), &Status) == 0 && S_ISREG(Status.st_mode) ? 1 : 0;
  if (!pbIsModifiedInExMap) KDN_RETURN_OK;
  *pbIsModifiedInExMap = 0;
  if (!*pbFileExistsInExMap) KDN_RETURN_OK;

  // The time is that of the exchange folder's file of that name, whichever
  // folder was asked about.
  long long ModificationTime = 0;
  CATUnicodeString usPath;
  KDN_CHECK_HR(CreateExMapFilePath(usFileName, &usPath), "CreateExMapFilePath");
  KDN_CHECK_HR(GetModTimestampFromFile(usPath, &ModificationTime), "KDNFileUtil::GetModTimestampFromFile");

  // A file the downloaded-files record does not know (or whose record cannot
  // be read) counts as changed: nothing may take it for a pristine download.
  long long RecordedTime = 0;
  HRESULT hr = S_OK;
  if (pRecordedTime) {
    RecordedTime = *pRecordedTime;
  } else {
    CATUnicodeString usRecordedDate;
    hr = KDNGlobVarsUtil::GetDownloadedFileInformation(usFileName, &usRecordedDate, &RecordedTime);
    KDNErrorUtil::ForgetError(hr);
  }
  if (FAILED(hr)) {
    *pbIsModifiedInExMap = 1;
  } else if (ModificationTime != RecordedTime) {
    KDN_TRACE_LINE("KDNFileUtil::FileExistsInExMap -> ",
                   "iModificationTime != iLastModificationTimeOnDisk -> ('", ModificationTime, "' <-> '",
                   RecordedTime, "') ", "*pbIsModifiedInExMap = TRUE");
    *pbIsModifiedInExMap = 1;
  }
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::FileExistsInExMap(const CATUnicodeString& usFileName, unsigned char* pbFileExistsInExMap,
                                       unsigned char* pbIsModifiedInExMap, const CATUnicodeString* pusFolder) {
  return ExMapFileState(usFileName, pbFileExistsInExMap, pbIsModifiedInExMap, pusFolder, NULL);
}

HRESULT KDNFileUtil::FileExistsInExMapWithRecord(const CATUnicodeString& usFileName, long long RecordedTime,
                                                 unsigned char* pbFileExistsInExMap,
                                                 unsigned char* pbIsModifiedInExMap) {
  KDN_CHECK_ASSERT(pbIsModifiedInExMap != NULL);
  return ExMapFileState(usFileName, pbFileExistsInExMap, pbIsModifiedInExMap, NULL, &RecordedTime);
}

HRESULT KDNFileUtil::GetCatiaFileExMapPath(const CATBaseUnknown_var& spNode, CATUnicodeString* pusFullFilePath) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetCatiaFileExMapPath");
  KDN_CHECK_ASSERT(pusFullFilePath != NULL);
  CATUnicodeString usFileName;
  bool bKnownKind = true;
  const HRESULT hr = XmRecordedFileName(spNode, &usFileName, &bKnownKind);
  if (!bKnownKind) {
    KDN_TRACE("the node is neither a tree node nor a node with attributes");
    KDN_RETURN_FAIL;
  }
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileName");
  if (usFileName.GetLengthInChar() == 0) KDN_RETURN_FAIL;
  // The name comes from the server: it must name one entry of the folder as
  // it is (no directory part is cut from it), and none of the system's own;
  // the user learns which name was refused.
  const HRESULT hrName = CheckNameFromPdm(usFileName);
  if (FAILED(hrName)) return hrName;
  KDN_CHECK_HR(CreateExMapFilePath(usFileName, pusFullFilePath), "CreateExMapFilePath");
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::GetCatiaFilesInExMap(CATListValCATUnicodeString* pFileNames,
                                          CATListValCATUnicodeString* pModificationDates) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetCatiaFilesInExMap");
  CATUnicodeString usExMapPath;
  KDN_CHECK_HR(KDNExMapFolder(&usExMapPath), "KDNSchemaUtil::GetExMapPath");
  CATDirectory Directory;
  CATLibStatus LibStatus = CATOpenDirectory(usExMapPath.ConvertToChar(), &Directory);
  KDN_CHECK_ASSERT(LibStatus == CATLibSuccess);
  CATDirectoryEntry Entry;
  int iEndOfDir = 0;
  // The folder is closed when Directory goes out of scope, also after an
  // early end.
  while (CATReadDirectory(&Directory, &Entry, &iEndOfDir) == CATLibSuccess && !iEndOfDir) {
    const CATUnicodeString usName(Entry.name);
    if (!XmIsCatiaFileName(usName)) continue;
    if (pFileNames) pFileNames->Append(usName);
    if (pModificationDates) {
      CATUnicodeString usDate;
      const HRESULT hr = GetLastModificationFromFile(KDNExMapJoin(usExMapPath, usName), &usDate);
      KDN_CHECK_HR(hr, "KDNFileUtil::GetLastModificationFromFile");
      pModificationDates->Append(usDate);
    }
  }
  KDN_RETURN_OK;
}

// ==== reading and writing ====

HRESULT KDNFileUtil::ReadFromExMap(const CATUnicodeString& usFileName, CATUnicodeString* pusFileContent) {
  KDN_DEBUG_SCOPE("KDNFileUtil::ReadFromExMap");
  KDN_CHECK_ASSERT(usFileName != "");
  KDN_CHECK_ASSERT(pusFileContent != NULL);
  *pusFileContent = "";
  std::string Content;
  KDN_CHECK_HR(ReadFromExMap(usFileName, &Content), "KDNFileUtil::ReadFromExMap");
  pusFileContent->BuildFromUTF8(Content.data(), Content.size());
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::ReadFromExMap(const CATUnicodeString& usFileName, std::string* pFileBytes) {
  KDN_DEBUG_SCOPE("KDNFileUtil::ReadFromExMap");
  KDN_CHECK_ASSERT(usFileName != "");
  KDN_CHECK_ASSERT(pFileBytes != NULL);
  pFileBytes->clear();
  KDN_EXMAP_CHECK_NAME(usFileName);
  CATUnicodeString usExMapPath;
  KDN_CHECK_HR(KDNExMapFolder(&usExMapPath), "KDNSchemaUtil::GetExMapPath");
  KDN_CHECK_HR(ReadRegularFileBytes(KDNExMapJoin(usExMapPath, usFileName), pFileBytes),
               "KDNFileUtil::ReadStringFromFile");
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::ReadStringFromFile(const CATUnicodeString& usFilePath, CATUnicodeString* pusStringToBeRead) {
  KDN_DEBUG_SCOPE("KDNFileUtil::ReadStringFromFile");
  KDN_CHECK_ASSERT(pusStringToBeRead);
  std::string Content;
  const HRESULT hr = ReadRegularFileBytes(usFilePath, &Content);
  if (FAILED(hr)) return hr;
  pusStringToBeRead->BuildFromUTF8(Content.data(), Content.size());
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::WriteToExMap(const CATUnicodeString& usText, const CATUnicodeString& usFileName,
                                  const unsigned char& bUtf8) {
  const KDNFileUtil::ExMapChange NoteChange(usFileName);
  KDN_DEBUG_SCOPE("KDNFileUtil::WriteToExMap");
  KDN_EXMAP_CHECK_NAME(usFileName);
  CATUnicodeString usExMapPath;
  KDN_CHECK_HR(KDNExMapFolder(&usExMapPath), "KDNSchemaUtil::GetExMapPath");
  KDN_CHECK_HR(WriteStringToFile(usText, KDNExMapJoin(usExMapPath, usFileName), bUtf8),
               "KDNFileUtil::WriteStringToFile");
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::WriteStringToFile(const CATUnicodeString& usText, const CATUnicodeString& usFilePath,
                                       const unsigned char& bUtf8, const unsigned char& bSyncToDisk) {
  const KDNFileUtil::ExMapChange NoteChange(usFilePath);
  KDN_DEBUG_SCOPE("KDNFileUtil::WriteStringToFile");
  KDN_CHECK_ASSERT(!usFilePath.IsNull());
  // The native 8-bit form of this platform is UTF-8 as well; the flag only
  // says which form the caller wants.
  std::string Bytes = bUtf8 ? usText.ConvertToStdString() : std::string(usText.ConvertToChar());
  Bytes += "\n\n";
  // The old file is replaced only by a complete new one, readable by its
  // owner only; a full disk or a failed close leaves the old file as it was.
  const int iError =
      CATReplaceFile(usFilePath.ConvertToStdString(), Bytes, bSyncToDisk ? CATReplaceDurable : CATReplaceUnflushed);
  if (iError != 0) {
    KDN_TRACE_LINE("KDNFileUtil::WriteStringToFile FAILED --> pFile == NULL");
    KDN_TRACE("cannot write '", usFilePath, "': ", CATFileErrorText(iError).c_str());
    // Its folder is missing: the file is not found. Any other failure (a
    // full disk, a folder in the way, a file that cannot be replaced) names
    // its reason.
    unsigned char bExists = 0;
    KDN_CHECK_HR(FileExists(usFilePath, &bExists), "KDNFileUtil::FileExists");
    if ((iError == ENOENT || iError == ENOTDIR) && !bExists)
      KDN_RETURN_ERROR(KDNMessageUtil::FileNotFoundError(usFilePath));
    KDN_RETURN_ERROR(KDNMessageUtil::FileNotWrittenError(usFilePath, CATFileErrorText(iError).c_str()));
  }
  KDN_RETURN_OK;
}

// ==== renaming, deleting, copying ====

HRESULT KDNFileUtil::RenameFileInExMap(const CATUnicodeString& usOldFileName, const CATUnicodeString& usNewFileName,
                                       const unsigned char& bOverwrite) {
  const KDNFileUtil::ExMapChange NoteChange(usOldFileName, &usNewFileName);
  KDN_DEBUG_SCOPE("KDNFileUtil::RenameFileInExMap");
  KDN_CHECK_ASSERT(usOldFileName != "");
  KDN_CHECK_ASSERT(usNewFileName != "");
  CATUnicodeString usOldPath, usNewPath;
  KDN_CHECK_HR(CreateExMapFilePath(usOldFileName, &usOldPath), "CreateExMapFilePath");
  KDN_CHECK_HR(CreateExMapFilePath(usNewFileName, &usNewPath), "CreateExMapFilePath");
  // With the flag the caller asks to replace a file of the new name: one
  // rename does it, so that no moment exists in which both files are gone
  // (the old file is never deleted first). Without it a file of the new name
  // stays and the rename fails.
  const HRESULT hrRename =
      bOverwrite ? MoveFileW(usOldPath, usNewPath) : RenameFileNoReplace(usOldPath, usNewPath);
  if (FAILED(hrRename)) {
    KDNErrorUtil::ForgetError(hrRename);
    KDN_TRACE("cannot rename '", usOldPath, "' to '", usNewPath, "'");
  }
  const CATLibStatus Result = SUCCEEDED(hrRename) ? CATLibSuccess : CATLibError;
  KDN_CHECK_ASSERT(Result == CATLibSuccess);
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::DeleteFileInExmap(const CATUnicodeString& usFileName, const CATUnicodeString* pusFolder) {
  const KDNFileUtil::ExMapChange NoteChange(usFileName);
  KDN_DEBUG_SCOPE("KDNFileUtil::DeleteFileInExmap");
  KDN_CHECK_ASSERT(usFileName != "");
  KDN_EXMAP_CHECK_NAME(usFileName);
  CATUnicodeString usFolder;
  if (pusFolder)
    usFolder = *pusFolder;
  else
    KDN_CHECK_HR(KDNExMapFolder(&usFolder), "KDNSchemaUtil::GetExMapPath");
  const CATUnicodeString usPath = KDNExMapJoin(usFolder, usFileName);
  KDN_TRACE("deleting the file '", usPath, "'");
  // A missing file, or one that cannot be deleted, is no failure here.
  CATDeleteFile(usPath.ConvertToChar());
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::DeleteFileInExmapIfDebugIsOff(const CATUnicodeString& usFileName,
                                                   const CATUnicodeString* pusFolder) {
  KDN_DEBUG_SCOPE("KDNFileUtil::DeleteFileInExmapIfDebugIsOff");
  KDN_CHECK_ASSERT(usFileName != "");
  CATBoolean bDebug = FALSE;
  int iTraceLevel = 0;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetDebugFlagStatus(&bDebug, &iTraceLevel), "KDNGlobVarsUtil::GetDebugFlagStatus");
  if (bDebug && iTraceLevel != 2) {
    // Kept for inspection.
    KDN_RETURN_OK;
  }
  KDN_TRACE("deleting the file '", usFileName, "'");
  KDN_CHECK_HR(DeleteFileInExmap(usFileName, pusFolder), "KDNFileUtil::DeleteFileInExmap");
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::DeleteResponseXmlIfNecessary(const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNFileUtil::DeleteResponseXmlIfNecessary");
  CATBoolean bDebug = FALSE;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetDebugFlagStatus(&bDebug), "KDNGlobVarsUtil::GetDebugFlagStatus");
  if (bDebug) KDN_RETURN_OK;
  KDN_EXMAP_CHECK_NAME(usFileName);
  CATUnicodeString usExMapPath;
  KDN_CHECK_HR(KDNExMapFolder(&usExMapPath), "KDNSchemaUtil::GetExMapPath");
  const CATUnicodeString usPath = KDNExMapJoin(usExMapPath, usFileName);
  KDN_TRACE("deleting the file '", usPath, "'");
  CATDeleteFile(usPath.ConvertToChar());
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::CopyTemplateFileToExMap(const CATUnicodeString& usTemplateDir,
                                             const CATUnicodeString& usTemplateFileName,
                                             const CATUnicodeString& usTargetFileName,
                                             CATUnicodeString* pusTargetPath) {
  const KDNFileUtil::ExMapChange NoteChange(usTargetFileName);
  KDN_DEBUG_SCOPE("KDNFileUtil::CopyTemplateFileToExMap");
  // The template's name comes from the schema or the server: one entry of
  // the template folder.
  KDN_EXMAP_CHECK_NAME(usTemplateFileName);
  const CATUnicodeString usTemplatePath = KDNExMapJoin(usTemplateDir, usTemplateFileName);
  unsigned char bExists = 0;
  KDN_CHECK_HR(FileExists(usTemplatePath, &bExists), "KDNFileUtil::FileExists");
  if (!bExists) KDN_RETURN_ERROR(KDNMessageUtil::TemplateFileNotFoundError(usTemplatePath));
  CATUnicodeString usTargetPath;
  KDN_CHECK_HR(CreateExMapFilePath(usTargetFileName, &usTargetPath), "CreateExMapFilePath");
  // A complete copy replaces the target.
  KDN_CHECK_HR(CopyFileW(usTemplatePath, usTargetPath), "KDNFileUtil::CopyFileW");
  if (pusTargetPath) *pusTargetPath = usTargetPath;
  KDN_RETURN_OK;
}
