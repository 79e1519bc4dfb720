// Finding a file along the folder list of an environment variable.

#include "CATGetFilePathFromOfficialVariable.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "CATPathUtil.h"

namespace {

bool IsRegularFile(const std::string& iPath) {
  struct stat status;
  return ::stat(iPath.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// A name below the folders: single path components joined by '/'.
bool IsRelativeName(const char* iFileName) {
  if (!iFileName || !*iFileName) return false;
  std::string_view rest(iFileName);
  for (;;) {
    const size_t end = rest.find(CATPathSeparator);
    if (!CATIsSinglePathComponent(rest.substr(0, end))) return false;
    if (end == std::string_view::npos) return true;
    rest = rest.substr(end + 1);
  }
}

}  // namespace

int CATGetFilePathFromOfficialVariable(const char* iOfficialVariable, const char* iFileName, char* oFilePath,
                                       int iFilePathSize) {
  if (!oFilePath || iFilePathSize <= 0) return -1;
  oFilePath[0] = '\0';
  if (!iOfficialVariable || !*iOfficialVariable || !IsRelativeName(iFileName)) return -1;
  const char* pcFolders = std::getenv(iOfficialVariable);
  if (!pcFolders) return -1;

  std::string_view folders(pcFolders);
  while (!folders.empty()) {
    const size_t end = folders.find(':');
    const std::string_view folder = folders.substr(0, end);
    folders = end == std::string_view::npos ? std::string_view() : folders.substr(end + 1);
    if (folder.empty()) continue;
    std::string candidate(folder);
    if (candidate.back() != CATPathSeparator) candidate += CATPathSeparator;
    candidate += iFileName;
    if (!IsRegularFile(candidate)) continue;
    // The first match is the answer, also when it does not fit.
    if (candidate.size() + 1 > static_cast<size_t>(iFilePathSize)) return -1;
    std::memcpy(oFilePath, candidate.c_str(), candidate.size() + 1);
    return 0;
  }
  return -1;
}
