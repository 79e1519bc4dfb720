// Environment variables.

#include "CATGetEnvValue.h"

#include <cstdlib>
#include <cstring>

CATLibStatus CATGetEnvValue(const char* iName, char** oValue) {
  if (!oValue) return CATLibError;
  *oValue = nullptr;
  if (!iName || !*iName || std::strchr(iName, '=')) return CATLibError;
  const char* value = std::getenv(iName);
  if (!value) return CATLibError;
  size_t size = std::strlen(value) + 1;
  char* copy = static_cast<char*>(std::malloc(size));
  if (!copy) return CATLibError;
  std::memcpy(copy, value, size);
  *oValue = copy;
  return CATLibSuccess;
}
