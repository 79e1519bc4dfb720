// The register of placeholder files in the exchange folder.

#include "KDNPlaceholderFileManager.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "CATPathUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNSchemaUtil.h"

KDNPlaceholderFileManager* g_PlaceholderFileManager = nullptr;

namespace {

// The status of the file itself (a link is not followed); false when it
// cannot be read.
bool ReadStatus(const CATUnicodeString& usPath, struct stat& oStatus) {
  return !usPath.IsNull() && ::lstat(usPath.ConvertToChar(), &oStatus) == 0;
}

}  // namespace

KDNPlaceholderFileManager::KDNPlaceholderFileManager()
    : CATHashTabKDNHashTableStringValue(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                        KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)) {
  SweepStalePlaceholderFiles();
}

KDNPlaceholderFileManager::~KDNPlaceholderFileManager() {
  KDN_DEBUG_SCOPE("KDNPlaceholderFileManager::~KDNPlaceholderFileManager");
  // The paths first: the test below drops entries from the table.
  std::vector<CATUnicodeString> Paths;
  int Position = 0;
  while (KDNHashTableValue* pValue = Next(Position)) Paths.push_back(pValue->GetKey());
  for (const CATUnicodeString& usPath : Paths) {
    if (IsPlaceholderFile(usPath)) {
      // Still empty: the download never came. A failure is not reported.
      KDN_TRACE("delete empty placeholder file ", usPath);
      ::unlink(usPath.ConvertToChar());
    }
  }
  KDNHashTableUtil::RemoveAll(this, 1);
}

void KDNPlaceholderFileManager::SweepStalePlaceholderFiles() {
  KDN_DEBUG_SCOPE("KDNPlaceholderFileManager::SweepStalePlaceholderFiles");
  CATUnicodeString usExMapPath;
  HRESULT hr = KDNSchemaUtil::GetExMapPath(&usExMapPath);
  KDN_CHECK_HR_TRACE(hr, "KDNSchemaUtil::GetExMapPath");
  if (FAILED(hr)) usExMapPath = "";

  DIR* pDirectory = usExMapPath.IsNull() ? nullptr : ::opendir(usExMapPath.ConvertToChar());
  if (!pDirectory) {
    KDN_TRACE_LINE("KDNPlaceholderFileManager -> Failed to open Exchange Map ", usExMapPath);
    return;
  }
  while (const struct dirent* pEntry = ::readdir(pDirectory)) {
    CATUnicodeString usName;
    usName.BuildFromUTF8(pEntry->d_name, std::char_traits<char>::length(pEntry->d_name));
    // Only names of one folder entry with the extension of the placeholders.
    if (!CATIsSinglePathComponent(usName) || !KDNFileUtil::FileHasExtension(usName, "CATPart")) continue;
    CATUnicodeString usPath;
    if (FAILED(KDNFileUtil::MakePath(usExMapPath, usName, &usPath))) continue;
    struct stat Status;
    if (!ReadStatus(usPath, Status) || !S_ISREG(Status.st_mode)) continue;
    if (Status.st_size != EmptyPlaceholderSize && Status.st_size != LegacyPlaceholderSize) continue;
    KDN_TRACE_LINE("KDNPlaceholderFileManager -> Delete stale placeholder file ", usPath);
    if (::unlink(usPath.ConvertToChar()) != 0)
      KDN_TRACE_LINE("KDNPlaceholderFileManager -> Failed to delete stale placeholder file ", usPath);
  }
  ::closedir(pDirectory);
}

HRESULT KDNPlaceholderFileManager::AddPlaceholderFile(const CATUnicodeString& usFilePath,
                                                      const CATUnicodeString& usDownloadInfo) {
  KDN_DEBUG_SCOPE("KDNPlaceholderFileManager::AddPlaceholderFile");
  KDNHashTableStringValue* pValue = new KDNHashTableStringValue(usFilePath, usDownloadInfo);
  // A path registered again keeps only its new information.
  HRESULT hr = KDNHashTableUtil::Insert(pValue, this, 1, 0);
  if (FAILED(hr)) {
    delete pValue;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_TRACE("'", usFilePath, "'");
  KDN_RETURN_OK;
}

CATBoolean KDNPlaceholderFileManager::IsPlaceholderFile(const CATUnicodeString& usFilePath,
                                                       CATUnicodeString* pusDownloadInfo,
                                                       const CATUnicodeString* pusFileToExamine,
                                                       long long* pLastAccessTime, long long* pLastModificationTime) {
  KDN_DEBUG_SCOPE("KDNPlaceholderFileManager::IsPlaceholderFile");
  KDNHashTableValue* pValue = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usFilePath, this, &pValue, 0)) || !pValue) return FALSE;

  const CATUnicodeString& usExamined = pusFileToExamine ? *pusFileToExamine : usFilePath;
  struct stat Status;
  if (!ReadStatus(usExamined, Status)) {
    KDN_TRACE("cannot read '", usExamined, "'");
    return FALSE;
  }
  if (pLastAccessTime) *pLastAccessTime = static_cast<long long>(Status.st_atime);
  if (pLastModificationTime) *pLastModificationTime = static_cast<long long>(Status.st_mtime);
  if (!S_ISREG(Status.st_mode) || Status.st_size != 0) {
    // Filled by a download: no placeholder any more.
    KDN_TRACE("'", usFilePath, "' has its content");
    KDNHashTableUtil::Remove(usFilePath, this, 1);
    return FALSE;
  }
  if (pusDownloadInfo)
    *pusDownloadInfo = static_cast<const KDNHashTableStringValue*>(pValue)->GetValue() + usFilePath;
  return TRUE;
}

int KDNPlaceholderFileManager::GetPlaceholderCount() const { return Size(); }
