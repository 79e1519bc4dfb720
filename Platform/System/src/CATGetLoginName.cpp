// The operating system's name of the user this process runs as.

#include "CATGetLoginName.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

CATLibStatus CATGetLoginName(char* oName, int iSize) {
  if (!oName || iSize < 1) return CATLibError;
  oName[0] = '\0';

  long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 1024);
  struct passwd entry;
  struct passwd* found = nullptr;
  for (;;) {
    int rc = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found);
    if (rc == ERANGE && buffer.size() < (1u << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (rc == EINTR) continue;
    if (rc != 0) return CATLibError;
    break;
  }
  if (!found || !found->pw_name || !*found->pw_name) return CATLibError;

  size_t length = std::strlen(found->pw_name);
  if (length + 1 > static_cast<size_t>(iSize)) return CATLibError;
  std::memcpy(oName, found->pw_name, length + 1);
  return CATLibSuccess;
}
