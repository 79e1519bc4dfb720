// Listing the entries of a folder; making and deleting a folder.

#include "CATDirectory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

DIR* Handle(void* iHandle) { return static_cast<DIR*>(iHandle); }

}  // namespace

CATDirectory::~CATDirectory() {
  if (_handle) ::closedir(Handle(_handle));
}

CATLibStatus CATOpenDirectory(const char* iPath, CATDirectory* oDir) {
  if (!oDir) return CATLibError;
  if (oDir->_handle) CATCloseDirectory(oDir);
  if (!iPath || !*iPath) return CATLibError;
  DIR* pDir = ::opendir(iPath);
  if (!pDir) return CATLibError;
  oDir->_handle = pDir;
  return CATLibSuccess;
}

CATLibStatus CATReadDirectory(CATDirectory* iDir, CATDirectoryEntry* oEntry, int* oEndOfDir) {
  if (!iDir || !iDir->_handle || !oEntry || !oEndOfDir) return CATLibError;
  oEntry->name[0] = '\0';
  *oEndOfDir = 0;
  for (;;) {
    errno = 0;
    const struct dirent* pEntry = ::readdir(Handle(iDir->_handle));
    if (!pEntry) {
      if (errno != 0) return CATLibError;
      *oEndOfDir = 1;
      return CATLibSuccess;
    }
    // "." and "..", told by their bytes (a folder in use lists thousands of
    // other names, each read once here).
    const char* const name = pEntry->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    const size_t length = std::strlen(name);
    if (length >= sizeof oEntry->name) return CATLibError;
    std::memcpy(oEntry->name, name, length + 1);
    return CATLibSuccess;
  }
}

CATLibStatus CATCloseDirectory(CATDirectory* iDir) {
  if (!iDir || !iDir->_handle) return CATLibError;
  DIR* pDir = Handle(iDir->_handle);
  iDir->_handle = nullptr;
  return ::closedir(pDir) == 0 ? CATLibSuccess : CATLibError;
}

CATLibStatus CATCreateDirectory(const char* iPath) {
  if (!iPath || !*iPath) return CATLibError;
  // mkdir never follows a link at the path and fails for anything there.
  return ::mkdir(iPath, 0700) == 0 ? CATLibSuccess : CATLibError;
}

CATLibStatus CATDeleteDirectory(const char* iPath) {
  if (!iPath || !*iPath) return CATLibError;
  struct stat Status;
  if (::lstat(iPath, &Status) != 0 || !S_ISDIR(Status.st_mode)) return CATLibError;
  return ::rmdir(iPath) == 0 ? CATLibSuccess : CATLibError;
}
