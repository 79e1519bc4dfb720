// Deleting files and reading official variables.

#include "CATDeleteFile.h"

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

#include "CATGetOfficialVariable.h"

// Unlinks one file and reads one environment variable, both answering with a CATLibStatus; a null
// or empty argument gives CATLibError.
CATLibStatus CATDeleteFile(const char* iPath) {
  if (!iPath || !*iPath) return CATLibError;
  struct stat st;
  // lstat does not follow a symbolic link, so the link itself is deleted and its target stays.
  if (::lstat(iPath, &st) != 0 || S_ISDIR(st.st_mode)) return CATLibError;
  return ::unlink(iPath) == 0 ? CATLibSuccess : CATLibError;
}

CATLibStatus CATGetOfficialVariable(const char* iName, CATUnicodeString& oValue) {
  oValue = CATUnicodeString();
  const char* value = iName && *iName ? std::getenv(iName) : nullptr;
  if (!value) return CATLibError;
  oValue = CATUnicodeString(value);
  return CATLibSuccess;
}
