// Placeholder files: empty files in the exchange folder that stand for CATIA
// files not downloaded, stamped with their PDM time and registered with what
// a later download of the real file needs.

#include <sys/stat.h>

#include <string>

#include "CATFileIO.h"
#include "CATPathUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNFileUtilExMapLocal.h"
#include "KDNPlaceholderFileManager.h"

namespace {

// The refusal of a placeholder that would replace what must stay: the
// assertion error naming the path.
HRESULT PhRefused(const CATUnicodeString& usPath, const char* pcFile, int iLine) {
  const std::string Condition = "KDNPlaceholderMayReplace(\"" + usPath.ConvertToStdString() + "\")";
  return KDNErrorUtil::AssertionFailedReturn(Condition.c_str(), pcFile, iLine);
}

}  // namespace

HRESULT KDNFileUtil::MakePlaceholderFile(const CATUnicodeString& usPlaceholderPath,
                                         const CATUnicodeString& usCadItemPdmKey,
                                         const CATUnicodeString& usFileItemPdmKey,
                                         const CATUnicodeString& usPdmTimeStamp) {
  KDN_DEBUG_SCOPE("KDNFileUtil::MakePlaceholderFile");
  KDN_CHECK_ASSERT(!usPlaceholderPath.IsNull());
  // The download request is the keys and the path joined by "|": a key
  // holding "|" would shift the path a download writes to.
  KDN_CHECK_ASSERT(usCadItemPdmKey.SearchSubString("|") < 0);
  KDN_CHECK_ASSERT(usFileItemPdmKey.SearchSubString("|") < 0);

  // A placeholder lies in the exchange folder under one entry's name: the
  // stamp and the later download go to that file.
  CATUnicodeString usName, usFolder, usExMapPath;
  KDN_CHECK_HR(GetFileNameFromPathString(usPlaceholderPath, &usName), "KDNFileUtil::GetFileNameFromPathString");
  KDN_EXMAP_CHECK_NAME(usName);
  KDN_CHECK_HR(GetDirPathFromPathString(usPlaceholderPath, &usFolder), "KDNFileUtil::GetDirPathFromPathString");
  KDN_CHECK_HR(KDNExMapFolder(&usExMapPath), "KDNSchemaUtil::GetExMapPath");
  unsigned char bInExMap = 0;
  KDN_CHECK_HR(CompareDirPath(usFolder, usExMapPath, &bInExMap), "KDNFileUtil::CompareDirPath");
  KDN_CHECK_ASSERT(bInExMap);

  // What lies there already: an empty file (an earlier placeholder) or a
  // file unchanged since its download may be replaced; a file the user
  // changed or made, a link or a folder stays as it is.
  struct stat Status;
  if (::lstat(usPlaceholderPath.ConvertToChar(), &Status) == 0) {
    if (!S_ISREG(Status.st_mode)) return PhRefused(usPlaceholderPath, __FILE__, __LINE__);
    if (Status.st_size != 0) {
      unsigned char bExists = 0, bModified = 1;
      KDN_CHECK_HR(FileExistsInExMap(usName, &bExists, &bModified), "KDNFileUtil::FileExistsInExMap");
      if (bModified) {
        KDN_TRACE("'", usPlaceholderPath, "' was changed since its download and is kept");
        return PhRefused(usPlaceholderPath, __FILE__, __LINE__);
      }
    }
  }

  const int iError = CATReplaceFile(usPlaceholderPath.ConvertToStdString(), std::string());
  if (iError != 0) {
    KDN_TRACE("cannot write '", usPlaceholderPath, "': ", CATFileErrorText(iError).c_str());
    KDN_CHECK_HR(E_FAIL, "CATFOpen");
  }
  const CATUnicodeString usDownloadInfo = usCadItemPdmKey + "|" + usFileItemPdmKey + "|";
  KDN_CHECK_HR(SetTimestampOnFile(usName, usPdmTimeStamp), "KDNFileUtil::SetTimestampOnFile");
  if (g_PlaceholderFileManager) {
    const HRESULT hr = g_PlaceholderFileManager->AddPlaceholderFile(usPlaceholderPath, usDownloadInfo);
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}
