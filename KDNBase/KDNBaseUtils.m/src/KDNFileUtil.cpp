// File and path services of the exchange folder. The paths of files in the
// exchange folder, writing text files, time stamps and the clean-up of the
// folder live in KDNFileUtilExMap.cpp, KDNFileUtilTimeStamps.cpp and
// KDNFileUtilCleanUp.cpp.

#include "KDNFileUtil.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "CATFileIO.h"
#include "CATGetRealPath.h"
#include "CATPathUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchemaUtil.h"

namespace {

// Position of the last separator ("/", or "\" of names written on Windows
// machines); -1 when there is none.
// The position of the last "/" or "\\" of the path, or -1.
int LastSeparator(const CATUnicodeString& usPath) {
  const std::u16string& Units = usPath.GetUnits();
  for (size_t i = Units.size(); i-- > 0;)
    if (Units[i] == u'/' || Units[i] == u'\\') return static_cast<int>(i);
  return -1;
}

}  // namespace

HRESULT KDNFileUtil::MakePath(const CATUnicodeString& usDirectory, const CATUnicodeString& usFileName,
                              CATUnicodeString* pusPath) {
  KDN_DEBUG_SCOPE("KDNFileUtil::MakePath");
  KDN_CHECK_ASSERT(pusPath != NULL);
  KDN_CHECK_ASSERT(!usFileName.IsNull());
  // The folder, a separator unless it ends with one, the name: put together
  // in one text.
  const std::u16string& Folder = usDirectory.GetUnits();
  const std::u16string& Name = usFileName.GetUnits();
  static_assert(CATPathSeparatorString[0] != 0 && CATPathSeparatorString[1] == 0, "one separator character");
  const char16_t Separator = static_cast<char16_t>(CATPathSeparatorString[0]);
  const bool bAddSeparator = !Folder.empty() && Folder.back() != Separator;
  std::u16string Path;
  Path.reserve(Folder.size() + (bAddSeparator ? 1 : 0) + Name.size());
  Path.append(Folder);
  if (bAddSeparator) Path.push_back(Separator);
  Path.append(Name);
  *pusPath = CATUnicodeString(std::u16string_view(Path));
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::GetDirPathFromPathString(const CATUnicodeString& usPath, CATUnicodeString* pusDirectory) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetDirPathFromPathString");
  KDN_CHECK_ASSERT(pusDirectory != NULL);
  const int iPosition = LastSeparator(usPath);
  *pusDirectory = iPosition < 0 ? CATUnicodeString() : usPath.SubString(0, iPosition);
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::GetFileNameFromPathString(const CATUnicodeString& usPath, CATUnicodeString* pusFileName) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetFileNameFromPathString");
  KDN_CHECK_ASSERT(pusFileName != NULL);
  const int iPosition = LastSeparator(usPath);
  *pusFileName = iPosition < 0 ? usPath : usPath.SubString(iPosition + 1, usPath.GetLengthInChar() - iPosition - 1);
  KDN_RETURN_OK;
}

unsigned char KDNFileUtil::FileHasExtension(const CATUnicodeString& usFileName, const CATUnicodeString& usExtension) {
  // What follows the last dot, compared where it lies.
  const std::u16string& Units = usFileName.GetUnits();
  const size_t iDot = Units.rfind(u'.');
  if (iDot == std::u16string::npos) return 0;
  return std::u16string_view(Units).substr(iDot + 1) == std::u16string_view(usExtension.GetUnits()) ? 1 : 0;
}

HRESULT KDNFileUtil::GetFileNameWithoutExtension(const CATUnicodeString& usFileName, CATUnicodeString* pusName) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetFileNameWithoutExtension");
  KDN_CHECK_ASSERT(pusName != NULL);
  const int iDot = usFileName.SearchSubString(".", 0, CATUnicodeString::CATSearchModeBackward);
  *pusName = iDot < 0 ? usFileName : usFileName.SubString(0, iDot);
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::GetFileExtensionFromFileName(const CATUnicodeString& usFileName,
                                                  CATUnicodeString* pusExtension) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetFileExtensionFromFileName");
  KDN_CHECK_ASSERT(pusExtension != NULL);
  const int iDot = usFileName.SearchSubString(".", 0, CATUnicodeString::CATSearchModeBackward);
  if (iDot < 0) KDN_RETURN_FAIL;
  *pusExtension = usFileName.SubString(iDot + 1, usFileName.GetLengthInChar() - iDot - 1);
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::FileExists(const CATUnicodeString& usPath, unsigned char* pbExists, unsigned int* pSize) {
  KDN_DEBUG_SCOPE("KDNFileUtil::FileExists");
  if (pbExists == NULL) {
    KDN_TRACE_LINE("(pbFileExists == NULL)");
    KDN_RETURN_FAIL;
  }
  *pbExists = 0;
  // The real path: relative paths are taken from the working folder, links
  // are followed as far as the path exists. A path that cannot be resolved
  // (an empty one) is a failure; a resolved path without a folder names no
  // file.
  CATUnicodeString usRealPath;
  if (!::CATGetRealPath(usPath, usRealPath)) {
    KDN_TRACE_LINE("(pusFilePath == NULL)");
    KDN_RETURN_FAIL;
  }
  if (LastSeparator(usRealPath) < 0) KDN_RETURN_OK;
  struct stat Status;
  const bool bRegular = ::stat(usRealPath.ConvertToStdString().c_str(), &Status) == 0 && S_ISREG(Status.st_mode);
  if (!bRegular) KDN_RETURN_OK;
  *pbExists = 1;
  if (pSize) {
    const unsigned long long Size = static_cast<unsigned long long>(Status.st_size);
    *pSize = Size > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned int>(Size);
  }
  KDN_RETURN_OK;
}

HRESULT KDNFileUtil::ReplaceFileContent(const CATUnicodeString& usFilePath, const char* pBytes, size_t iLength) {
  KDN_DEBUG_SCOPE("KDNFileUtil::ReplaceFileContent");
  KDN_CHECK_ASSERT(!usFilePath.IsNull());
  KDN_CHECK_ASSERT(pBytes != NULL || iLength == 0);
  // The old file is replaced only by a complete new one, readable by its
  // owner only.
  const int iError = CATReplaceFile(usFilePath.ConvertToStdString(), std::string_view(pBytes ? pBytes : "", iLength));
  if (iError != 0) {
    KDN_TRACE("cannot write '", usFilePath, "': ", CATFileErrorText(iError).c_str());
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}
