// Joining a folder and a name into one path.

#include "CATMakePath.h"

#include <cstring>

#include "CATPathUtil.h"

CATLibStatus CATMakePath(const char* iDirectory, const char* iName, char* oPath) {
  if (!oPath) return CATLibError;
  oPath[0] = '\0';
  if (!iDirectory || !iName) return CATLibError;
  const std::size_t folder = std::strlen(iDirectory), name = std::strlen(iName);
  const bool separator = folder > 0 && iDirectory[folder - 1] != CATPathSeparator;
  const std::size_t length = folder + (separator ? 1 : 0) + name;
  if (length > static_cast<std::size_t>(CATMaxPathLength)) return CATLibError;
  std::memcpy(oPath, iDirectory, folder);
  if (separator) oPath[folder] = CATPathSeparator;
  std::memcpy(oPath + folder + (separator ? 1 : 0), iName, name);
  oPath[length] = '\0';
  return CATLibSuccess;
}
