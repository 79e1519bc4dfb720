// Setting old CATIA files of the exchange folder aside under a backup prefix
// for the time of a load, and giving them their names back afterwards.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <string_view>

#include "CATDirectory.h"
#include "CATDeleteFile.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATPathUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNFileUtilExMapLocal.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableOwner.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPlaceholderFileManager.h"
#include "KDNSchemaUtil.h"

namespace {

const char* const kFuBakPrefix = "KDNBACKUP_";
const int kFuBakPrefixLength = 10;

// A file name kept in the set of kept names; a name that comes twice
// replaces the earlier entry.
HRESULT FuBakAddKeptName(const CATUnicodeString& usName, CATHashTabKDNHashTableValue* pNames) {
  KDNHashTableStringValue* pEntry = new KDNHashTableStringValue(usName, usName);
  const HRESULT hr = KDNHashTableUtil::Insert(pEntry, pNames, 1, 0);
  if (FAILED(hr)) delete pEntry;
  return hr;
}

// The names of the object's specific CAD files (the keys of its
// "KdnSpecificCadFiles"), added to the set. An object without the entry
// has none; an entry that cannot be read adds none.
HRESULT FuBakAddSpecificCadFiles(const KDNDebugUtil& iScope, const KDNIPdmObjNode_var& spIPdmObjNode,
                                 CATHashTabKDNHashTableValue* pNames) {
  CATHashTabKDNHashTableStringValue SpecificFiles(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                                  KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  KDNHashTableOwner Owner(&SpecificFiles);
  HRESULT hr = KDNInfoUtil::GetSpecificCadFilesHt(spIPdmObjNode, &SpecificFiles);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return S_OK;
  }
  int iPosition = 0;
  while (KDNHashTableStringValue* pFile = SpecificFiles.Next(iPosition)) {
    KDN_TRACE_IN(iScope, "adding specific file '", pFile->GetKey(), "' to the file list.");
    hr = FuBakAddKeptName(pFile->GetKey(), pNames);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// The CATIA file types that are set aside, in the order they are tested.
bool FuBakIsCatiaFileName(const CATUnicodeString& usName) {
  CATUnicodeString usExtension;
  const HRESULT hr = KDNFileUtil::GetFileExtensionFromFileName(usName, &usExtension);
  if (FAILED(hr)) return false;
  const CATUnicodeString* const Types[] = {&usV4MODEL,        &usCATPART,        &usCATDRAWING,     &usCGR,
                                           &usCATPRODUCT,     &usCATALOG,        &usGENERICSHAPE_1, &usGENERICSHAPE_2,
                                           &usGENERICSHAPE_3, &usGENERICSHAPE_4, &usGENERICSHAPE_5};
  for (const CATUnicodeString* pusType : Types)
    if (pusType->GetLengthInChar() > 0 && usExtension == *pusType) return true;
  return false;
}

// The folder joined with an entry name, or false (traced) when the name is no
// single path component or the path would be longer than a path may be.
bool FuBakJoin(const CATUnicodeString& usFolder, const CATUnicodeString& usName, CATUnicodeString* pusPath) {
  HRESULT hr = KDNFileUtil::MakeComponentPath(usFolder, usName, pusPath);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::MakeComponentPath");
    KDNErrorUtil::ForgetError(hr);
    return false;
  }
  if (pusPath->ConvertToStdString().size() >= PATH_MAX) {
    KDN_TRACE_LINE("KDNFileUtil: the path of '", usName, "' in the exchange folder is too long");
    return false;
  }
  return true;
}

// The folder the entries of one scan are joined to, with one path text that
// each entry's name replaces the last one's in (no text made per entry). An
// entry of printable ASCII without a separator, other than "." and "..", is
// a single path component: when its path fits, it is joined here; any other
// entry goes through FuBakJoin, which refuses and traces as it always does.
class FuBakFolder {
 public:
  explicit FuBakFolder(const CATUnicodeString& usFolder) : m_usFolder(usFolder) {
    std::u16string Units = usFolder.GetUnits();
    const char16_t Separator = static_cast<char16_t>(CATPathSeparatorString[0]);
    m_iBytes = usFolder.ConvertToStdString().size();
    if (!Units.empty() && Units.back() != Separator) {
      Units.push_back(Separator);
      m_iBytes++;
    }
    m_iFolderUnits = static_cast<int>(Units.size());
    m_usFolderWithSeparator = CATUnicodeString(std::u16string_view(Units));
  }

  // The path of the entry in ioPath (which keeps it until the next call).
  bool Join(const char* pcName, CATUnicodeString& ioPath) {
    const size_t iLength = std::strlen(pcName);
    bool bPlain = iLength > 0 && m_iBytes + iLength < PATH_MAX &&
                  !(pcName[0] == '.' && (iLength == 1 || (iLength == 2 && pcName[1] == '.')));
    unsigned char cOther = 0;
    for (size_t i = 0; i < iLength; i++) cOther |= kOther[static_cast<unsigned char>(pcName[i])];
    bPlain = bPlain && cOther == 0;
    if (!bPlain) {
      m_bFolderInPath = false;
      return FuBakJoin(m_usFolder, CATUnicodeString(pcName), &ioPath);
    }
    if (m_bFolderInPath) {
      ioPath.Resize(m_iFolderUnits);
    } else {
      ioPath = m_usFolderWithSeparator;
      m_bFolderInPath = true;
    }
    ioPath.Append(pcName);
    return true;
  }

 private:
  // 1 for the bytes a name joined here has none of: controls, DEL, the
  // separators and everything beyond ASCII.
  struct OtherBytes {
    unsigned char at[256];
    OtherBytes() {
      for (int c = 0; c < 256; c++) at[c] = c < 0x20 || c >= 0x7F || c == '/' || c == '\\' ? 1 : 0;
    }
    unsigned char operator[](unsigned char c) const { return at[c]; }
  };
  static const OtherBytes kOther;

  const CATUnicodeString& m_usFolder;
  CATUnicodeString m_usFolderWithSeparator;
  int m_iFolderUnits = 0;
  size_t m_iBytes = 0;
  // Whether the path text begins with the folder and its separator.
  bool m_bFolderInPath = false;
};

const FuBakFolder::OtherBytes FuBakFolder::kOther;

// Whether a regular file (not a link, not a folder) stands under the path.
bool FuBakRegularFileExists(const CATUnicodeString& usPath) {
  struct stat Status;
  return ::lstat(usPath.ConvertToStdString().c_str(), &Status) == 0 && S_ISREG(Status.st_mode);
}

// Makes a regular file writable for its owner (a link is left alone, so no
// file outside the folder is changed). 1 on success, else 0.
int FuBakMakeWritable(const CATUnicodeString& usPath) {
  const int fd = ::open(usPath.ConvertToStdString().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat Status;
  int iResult = 0;
  if (::fstat(fd, &Status) == 0 && S_ISREG(Status.st_mode))
    iResult = ::fchmod(fd, (Status.st_mode & 07777) | S_IWUSR) == 0 ? 1 : 0;
  ::close(fd);
  return iResult;
}

}  // namespace

HRESULT KDNFileUtil::AddPrefixToFilesInExMap(const CATListValCATBaseUnknown_var& PdmFileObjects) {
  const KDNFileUtil::ExMapChange NoteChange;
  KDN_DEBUG_SCOPE("KDNFileUtil::AddPrefixToFilesInExMap");
  CATUnicodeString usExMapPath;
  KDN_CHECK_HR(KDNExMapFolder(&usExMapPath), "KDNSchemaUtil::GetExMapPath");
  CATDirectory Directory;
  const CATLibStatus LibStatus = CATOpenDirectory(usExMapPath.ConvertToStdString().c_str(), &Directory);
  KDN_CHECK_ASSERT(LibStatus == CATLibSuccess);

  // The files of the PDM objects being loaded keep their names.
  CATHashTabKDNHashTableValue KeptNames(KDNHashTableValue::Hash, KDNHashTableValue::Compare,
                                        KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  KDNHashTableOwner KeptNamesOwner(&KeptNames);
  const unsigned char bUseMultishape = KDNPdmSessionUtil::UseMultishape();
  for (int i = 1; i <= PdmFileObjects.Size(); i++) {
    KDNIPdmObjNode_var spIPdmObjNodeOnFile = PdmFileObjects[i];
    KDN_CHECK_VAR(spIPdmObjNodeOnFile);
    CATUnicodeString usFileName;
    KDN_CHECK_HR(GetFileName(spIPdmObjNodeOnFile, &usFileName), "KDNFileUtil::GetFileName");
    if (bUseMultishape)
      KDN_CHECK_HR(FuBakAddSpecificCadFiles(kdnDebugScope, spIPdmObjNodeOnFile, &KeptNames), "KDNHashTableUtil::Insert");
    KDN_CHECK_HR(FuBakAddKeptName(usFileName, &KeptNames), "KDNHashTableUtil::Insert");
  }

  const unsigned char bAsync = KDNSchemaUtil::AsyncPdmRequest(CATUnicodeString());
  FuBakFolder Folder(usExMapPath);
  CATUnicodeString usPath;
  CATDirectoryEntry Entry;
  int bEndOfDirectory = 0;
  while (CATReadDirectory(&Directory, &Entry, &bEndOfDirectory) == CATLibSuccess && !bEndOfDirectory) {
    // Most entries of a folder in use are documents open in the session:
    // their path is all they need.
    if (!Folder.Join(Entry.name, usPath)) continue;
    CATDocument* pDocument = NULL;
    const HRESULT hrInSession = CATDocumentServices::GetDocumentInSession(usPath, pDocument);
    KDNErrorUtil::ForgetError(hrInSession);
    if (SUCCEEDED(hrInSession) && pDocument != NULL) continue;

    const CATUnicodeString usName(Entry.name);
    KDNHashTableValue* pKeptName = NULL;
    const bool bInKeptNames = SUCCEEDED(KDNHashTableUtil::Find(usName, &KeptNames, &pKeptName, 0)) && pKeptName;
    const bool bKept = bInKeptNames &&
                       !(g_PlaceholderFileManager && g_PlaceholderFileManager->IsPlaceholderFile(usPath));
    if (bKept && bAsync) {
      const int iResult = FuBakMakeWritable(usPath);
      KDN_TRACE("set '", usPath, "' to read-write (result:", iResult, ")");
    }
    if (bKept || usName.SearchSubString(kFuBakPrefix) >= 0 || !FuBakIsCatiaFileName(usName)) continue;
    CATUnicodeString usBackupPath;
    if (!FuBakJoin(usExMapPath, CATUnicodeString(kFuBakPrefix) + usName, &usBackupPath)) {
      KDN_TRACE("Could not rename ", usPath, " to ", usExMapPath, CATPathSeparatorString, kFuBakPrefix, usName);
      continue;
    }
    // An older backup of the same name is never replaced: the file then
    // keeps its name.
    if (SUCCEEDED(RenameFileNoReplace(usPath, usBackupPath)))
      KDN_TRACE("Renamed ", usPath, " to ", usBackupPath);
    else
      KDN_TRACE("Could not rename ", usPath, " to ", usBackupPath);
  }
  CATCloseDirectory(&Directory);
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::RemovePrefixFromFilesInExMap() {
  const KDNFileUtil::ExMapChange NoteChange;
  KDN_DEBUG_SCOPE("KDNFileUtil::RemovePrefixFromFilesInExMap");
  CATUnicodeString usExMapPath;
  KDN_CHECK_HR(KDNExMapFolder(&usExMapPath), "KDNSchemaUtil::GetExMapPath");
  CATDirectory Directory;
  const CATLibStatus LibStatus = CATOpenDirectory(usExMapPath.ConvertToStdString().c_str(), &Directory);
  KDN_CHECK_ASSERT(LibStatus == CATLibSuccess);

  CATDirectoryEntry Entry;
  int bEndOfDirectory = 0;
  while (CATReadDirectory(&Directory, &Entry, &bEndOfDirectory) == CATLibSuccess && !bEndOfDirectory) {
    // The prefix is plain ASCII: the entry's own bytes tell whether it
    // begins the name.
    if (std::strncmp(Entry.name, kFuBakPrefix, kFuBakPrefixLength) != 0) continue;
    const CATUnicodeString usName(Entry.name);
    const CATUnicodeString usRestoredName =
        usName.SubString(kFuBakPrefixLength, usName.GetLengthInChar() - kFuBakPrefixLength);
    CATUnicodeString usBackupPath, usRestoredPath;
    // "KDNBACKUP_", "KDNBACKUP_." and "KDNBACKUP_.." name no file to give
    // back: the folder itself or its parent would be taken for the restored
    // file and the backup deleted.
    if (!FuBakJoin(usExMapPath, usName, &usBackupPath) || !FuBakJoin(usExMapPath, usRestoredName, &usRestoredPath))
      continue;
    if (FuBakRegularFileExists(usRestoredPath)) {
      // The load brought a new file of that name: it wins. Anything else
      // under that name (a link, a folder) is no file of the load; the
      // rename below then refuses to replace it and the backup stays.
      KDN_TRACE("\"", usRestoredPath, "\" exists in exchangemap. Deleting ", usBackupPath);
      if (CATDeleteFile(usBackupPath.ConvertToStdString().c_str()) != CATLibSuccess)
        KDN_TRACE("Could not delete backup file ", usBackupPath);
    } else if (FAILED(RenameFileNoReplace(usBackupPath, usRestoredPath))) {
      KDN_TRACE("Could not rename ", usBackupPath, " back to ", usRestoredPath);
    } else {
      KDN_TRACE("Renamed ", usBackupPath, " back to ", usRestoredPath);
    }
  }
  CATCloseDirectory(&Directory);
  KDN_RETURN_OK;
}
