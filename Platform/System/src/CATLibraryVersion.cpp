// The product version of a library, read from the name of its file.

#include "CATLibraryVersion.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The folders a load of a bare library name looks in (see the header).
std::vector<std::string> LibraryVersionSearchFolders() {
  std::vector<std::string> folders;
  if (const char* path = getenv("LD_LIBRARY_PATH")) {
    std::string list = path;
    size_t begin = 0;
    for (;;) {
      const size_t end = list.find(':', begin);
      const std::string folder = list.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
      if (!folder.empty()) folders.push_back(folder);
      if (end == std::string::npos) break;
      begin = end + 1;
    }
  }
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&LibraryVersionSearchFolders), &info) && info.dli_fname) {
    const std::string self = info.dli_fname;
    const size_t slash = self.rfind('/');
    if (slash != std::string::npos) folders.push_back(self.substr(0, slash));
  }
  for (const char* folder : {"/usr/local/lib", "/usr/lib", "/lib"}) folders.push_back(folder);
  return folders;
}

// The version in iSuffix (the text after ".so."): one to four numbers of at
// most 65535, separated by single dots.
bool ParseLibraryVersion(const std::string& iSuffix, unsigned short oVersion[4]) {
  unsigned short numbers[4] = {0, 0, 0, 0};
  int count = 0;
  size_t p = 0;
  for (;;) {
    if (count == 4 || p >= iSuffix.size() || iSuffix[p] < '0' || iSuffix[p] > '9') return false;
    unsigned long value = 0;
    while (p < iSuffix.size() && iSuffix[p] >= '0' && iSuffix[p] <= '9') {
      value = value * 10 + static_cast<unsigned long>(iSuffix[p] - '0');
      if (value > 65535) return false;
      ++p;
    }
    numbers[count++] = static_cast<unsigned short>(value);
    if (p == iSuffix.size()) break;
    if (iSuffix[p] != '.') return false;
    ++p;
  }
  std::memcpy(oVersion, numbers, sizeof numbers);
  return true;
}

}  // namespace

HRESULT CATGetLibraryProductVersion(const char* iLibraryName, unsigned short oVersion[4]) {
  if (!iLibraryName || !*iLibraryName || std::strchr(iLibraryName, '/') || !oVersion) return E_FAIL;
  const std::string file = std::string("lib") + iLibraryName + ".so";
  for (const std::string& folder : LibraryVersionSearchFolders()) {
    const std::string candidate = folder + "/" + file;
    struct stat st;
    if (stat(candidate.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // The first library found is the one a load would take, versioned or not.
    char real[PATH_MAX];
    if (!realpath(candidate.c_str(), real)) return E_FAIL;
    std::string name = real;
    name = name.substr(name.rfind('/') + 1);
    const std::string prefix = file + ".";
    if (name.compare(0, prefix.size(), prefix) != 0) return E_FAIL;
    return ParseLibraryVersion(name.substr(prefix.size()), oVersion) ? S_OK : E_FAIL;
  }
  return E_FAIL;
}
