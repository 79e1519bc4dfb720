// Reading a text the script names by its file (KDNHostPrivateFile.h).

#include "KDNHostPrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace KDNHostPrivateFile {

// The descriptor is opened first and then checked, so the type, size and owner tested belong to
// the very file that is read, even if the path is made to name another file meanwhile. The first
// check that fails sets Problem, and a set Problem skips the reading. *pText is written only on
// success, *pProblem only on failure.
bool Read(const std::string& iPath, bool bSecret, const std::string& iWhat, std::string* pText,
          std::string* pProblem) {
  const std::string Name = iWhat + " " + iPath;
  // Not blocking: opening a pipe without a writer returns at once.
  int fd = -1;
  // A signal can interrupt the open with EINTR, which says nothing about the file, so the open is
  // tried again.
  do {
    fd = ::open(iPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    *pProblem = Name + " cannot be read";
    return false;
  }
  struct stat Info;
  std::string Problem;
  if (::fstat(fd, &Info) != 0)
    Problem = Name + " cannot be read";
  else if (!S_ISREG(Info.st_mode))
    Problem = Name + " is not a regular file";
  else if (static_cast<unsigned long long>(Info.st_size) > kMaxBytes)
    Problem = Name + " is larger than " + std::to_string(kMaxBytes) + " bytes";
  else if (bSecret && Info.st_uid != ::geteuid())
    Problem = Name + " does not belong to you";
  else if (bSecret && (Info.st_mode & 077) != 0)
    Problem = Name + " can be read by others: make it readable by you only (chmod 600)";
  std::string Text;
  if (Problem.empty()) {
    // One byte more than allowed tells a file that grew since.
    Text.resize(kMaxBytes + 1);
    size_t iRead = 0;
    // One read may deliver less than asked for, so the loop goes on until the end of the file (0)
    // or a full buffer.
    while (iRead < Text.size()) {
      const ssize_t n = ::read(fd, Text.data() + iRead, Text.size() - iRead);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        Problem = Name + " cannot be read";
        break;
      }
      if (n == 0) break;
      iRead += static_cast<size_t>(n);
    }
    // A file of exactly 65536 bytes leaves one byte of the buffer free and passes; a 65537th byte
    // fills it and is refused, whatever fstat reported before.
    if (Problem.empty() && iRead > kMaxBytes)
      Problem = Name + " is larger than " + std::to_string(kMaxBytes) + " bytes";
    Text.resize(iRead);
  }
  ::close(fd);
  if (!Problem.empty()) {
    for (char& c : Text) c = '\0';
    Text.clear();
    *pProblem = Problem;
    return false;
  }
  *pText = std::move(Text);
  return true;
}

}  // namespace KDNHostPrivateFile
