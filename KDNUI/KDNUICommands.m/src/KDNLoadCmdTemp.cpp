// Temporary downloads of the add-temporary and temporary-open commands: the
// prefix and the folder of the command's own, chosen when it is made, and the
// removal of the folder with the command.

#include <sys/stat.h>

#include <string>

#include "CATDeleteFile.h"
#include "CATDirectory.h"
#include "CATPathUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoadCmd.h"
#include "KDNSchemaUtil.h"

namespace {

// Whether anything (file, folder, link) lies at the path.
bool AtPathExists(const std::string& Path) {
  struct stat Status;
  return ::lstat(Path.c_str(), &Status) == 0;
}

// The prefix and the number as one name ("TMP3").
CATUnicodeString Numbered(const CATUnicodeString& usPrefix, int iNumber) {
  CATUnicodeString usText = usPrefix;
  usText.Append(std::to_string(iNumber).c_str());
  return usText;
}

}  // namespace

void KDNLoadCmd::SetUpTemporaryDownload() {
  KDN_DEBUG_SCOPE("KDNLoadCmd::SetUpTemporaryDownload");
  m_bAddTempMode = TRUE;
  m_usAddTempDirectory = CATUnicodeString();
  int iNumber = KDNGlobVarsUtil::GetNewAddTempPrefixNumber();
  CATUnicodeString usPrefix;
  const HRESULT hrPrefix = KDNSchemaUtil::GetAddTempPrefix(&usPrefix);
  if (FAILED(hrPrefix)) KDNErrorUtil::ForgetError(hrPrefix);
  // The prefix names a folder of the exchange folder, whose files go with
  // the command: it must not lead anywhere else.
  if (FAILED(hrPrefix) || !CATIsSinglePathComponent(usPrefix)) {
    KDN_TRACE("the add-temporary prefix '", usPrefix, "' is no single path component: TMP taken");
    usPrefix = "TMP";
  }
  m_usAddTempPrefix = Numbered(usPrefix, iNumber) + "_";

  CATUnicodeString usExMapPath;
  const HRESULT hrExMap = KDNSchemaUtil::GetExMapPath(&usExMapPath);
  if (FAILED(hrExMap)) {
    KDNErrorUtil::ForgetError(hrExMap);
    KDN_TRACE("no exchange folder: no temporary folder");
    return;
  }
  // The folder is made where nothing lies yet; a name taken (by a file or a
  // folder left by an earlier session, or by anything that appeared since)
  // passes to the next number, so the prefix and the folder always carry
  // the same one.
  for (;;) {
    CATUnicodeString usDirectory;
    const HRESULT hrPath = KDNFileUtil::MakeComponentPath(usExMapPath, Numbered(usPrefix, iNumber), &usDirectory);
    if (FAILED(hrPath)) {
      KDNErrorUtil::ForgetError(hrPath);
      KDN_TRACE("no path for the temporary folder");
      return;
    }
    const std::string Directory = usDirectory.ConvertToStdString();
    if (CATCreateDirectory(Directory.c_str()) == CATLibSuccess) {
      m_usAddTempDirectory = usDirectory;
      break;
    }
    if (!AtPathExists(Directory)) {
      // The command keeps the folder's path all the same: the download into
      // it then fails and says so.
      KDN_TRACE("the temporary folder '", usDirectory, "' could not be made");
      m_usAddTempDirectory = usDirectory;
      break;
    }
    iNumber = KDNGlobVarsUtil::GetNewAddTempPrefixNumber();
    m_usAddTempPrefix = Numbered(usPrefix, iNumber) + "_";
  }
  KDN_TRACE("prefix '", m_usAddTempPrefix, "', folder '", m_usAddTempDirectory, "'");
}

void KDNLoadCmd::RemoveTemporaryDownloadDirectory() {
  KDN_DEBUG_SCOPE("KDNLoadCmd::RemoveTemporaryDownloadDirectory");
  // A traced session keeps the downloads for inspection.
  if (KDNDebugUtil::GetDebugStatus()) return;
  if (m_usAddTempDirectory.GetLengthInChar() == 0) return;
  const std::string Directory = m_usAddTempDirectory.ConvertToStdString();
  CATDirectory Folder;
  if (CATOpenDirectory(Directory.c_str(), &Folder) != CATLibSuccess) return;
  CATDirectoryEntry Entry;
  int iEnd = 0;
  while (CATReadDirectory(&Folder, &Entry, &iEnd) == CATLibSuccess && !iEnd) {
    const std::string Path = Directory + CATPathSeparatorString + Entry.name;
    // Only files go; a folder inside stays, and with it this one.
    CATDeleteFile(Path.c_str());
  }
  CATCloseDirectory(&Folder);
  CATDeleteDirectory(Directory.c_str());
}
