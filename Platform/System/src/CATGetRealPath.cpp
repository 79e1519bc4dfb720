// The real path of a file (CATGetRealPath.h).

#include "CATGetRealPath.h"

#include <filesystem>
#include <system_error>

int CATGetRealPath(const CATUnicodeString& iPath, CATUnicodeString& oRealPath)
{
  oRealPath = iPath;
  if (iPath.GetLengthInChar() == 0) return 0;
  std::error_code error;
  const std::filesystem::path real = std::filesystem::weakly_canonical(std::filesystem::path(iPath.ConvertToChar()), error);
  if (error || real.empty()) return 0;
  oRealPath = CATUnicodeString(real.string().c_str());
  return 1;
}
