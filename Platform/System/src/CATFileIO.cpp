// Reading a whole regular file and replacing a file whole (see CATFileIO.h).

#include "CATFileIO.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace {

const char kTemporarySuffix[] = ".saving.tmp";
// Longest name of one folder entry.
constexpr std::size_t kNameMax = 255;
// How long a writer waits for another writer of the same file.
constexpr int kLockWaitMilliseconds = 30000;

int OpenRetrying(const char* iPath, int iFlags, mode_t iMode = 0) {
  for (;;) {
    int fd = ::open(iPath, iFlags, iMode);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

bool WriteAll(int iFd, const char* iData, std::size_t iLength) {
  while (iLength > 0) {
    ssize_t n = ::write(iFd, iData, iLength);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    iData += n;
    iLength -= static_cast<std::size_t>(n);
  }
  return true;
}

// FNV-1a, to tell shortened names apart.
std::uint64_t Checksum(std::string_view iText) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : iText) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

struct SplitPath {
  std::string folder;  // for flushing: "." when the path has no folder
  std::string prefix;  // the path up to and with its last '/'
  std::string name;
};

SplitPath Split(const std::string& iPath) {
  SplitPath s;
  std::size_t slash = iPath.rfind('/');
  if (slash == std::string::npos) {
    s.folder = ".";
    s.name = iPath;
  } else {
    s.folder = slash == 0 ? std::string("/") : iPath.substr(0, slash);
    s.prefix = iPath.substr(0, slash + 1);
    s.name = iPath.substr(slash + 1);
  }
  return s;
}

std::string TemporaryName(const std::string& iName) {
  std::string name = "." + iName + kTemporarySuffix;
  if (name.size() <= kNameMax) return name;
  static const char kDigits[] = "0123456789abcdef";
  std::uint64_t sum = Checksum(iName);
  std::string tag = ".";
  for (int i = 60; i >= 0; i -= 4) tag.push_back(kDigits[(sum >> i) & 0xF]);
  std::size_t keep = kNameMax - 1 - tag.size() - (sizeof kTemporarySuffix - 1);
  // Not in the middle of a UTF-8 sequence.
  while (keep > 0 && (static_cast<unsigned char>(iName[keep]) & 0xC0) == 0x80) --keep;
  return "." + iName.substr(0, keep) + tag + kTemporarySuffix;
}

void SleepMilliseconds(long iMilliseconds) {
  struct timespec t;
  t.tv_sec = iMilliseconds / 1000;
  t.tv_nsec = (iMilliseconds % 1000) * 1000000L;
  while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

// Takes the lock on iFd, waiting a bounded time for another writer. A file
// system that offers no locks is written without.
int Lock(int iFd) {
  long waited = 0, pause = 1;
  for (;;) {
    if (::flock(iFd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return 0;
    if (errno != EWOULDBLOCK) return errno;
    if (waited >= kLockWaitMilliseconds) return EBUSY;
    SleepMilliseconds(pause);
    waited += pause;
    if (pause < 16) pause *= 2;
  }
}

// Opens and locks the temporary file of one target; -1 with oError when it
// cannot. The file returned is the one linked under iTemporary, owned by this
// user, empty, and has the mode iMode.
int OpenTemporary(const std::string& iTemporary, mode_t iMode, int& oError) {
  // Counts the times something found in the file's place had to be removed;
  // losing the file to another writer that renamed it is no failure.
  int removals = 0;
  while (removals < 16) {
    int fd = OpenRetrying(iTemporary.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
      oError = errno;
      // A link in the temporary file's place is removed, never followed.
      if (oError == ELOOP && ::unlink(iTemporary.c_str()) == 0) {
        ++removals;
        continue;
      }
      return -1;
    }
    struct stat opened;
    if (::fstat(fd, &opened) != 0) {
      oError = errno;
      ::close(fd);
      return -1;
    }
    if (!S_ISREG(opened.st_mode)) {
      ::close(fd);
      if (::unlink(iTemporary.c_str()) == 0) {
        ++removals;
        continue;
      }
      oError = CATFileNotRegular;
      return -1;
    }
    oError = Lock(fd);
    if (oError != 0) {
      ::close(fd);
      return -1;
    }
    // The writer before may have renamed this very file over its target
    // while this one waited: only the file still linked under the temporary
    // name is written.
    struct stat linked;
    if (::lstat(iTemporary.c_str(), &linked) != 0 || linked.st_dev != opened.st_dev ||
        linked.st_ino != opened.st_ino) {
      ::close(fd);
      continue;
    }
    // Left behind by someone else: made anew.
    if (opened.st_uid != ::geteuid() || ::fchmod(fd, iMode) != 0) {
      ::unlink(iTemporary.c_str());
      ::close(fd);
      ++removals;
      continue;
    }
    if (::ftruncate(fd, 0) != 0) {
      oError = errno;
      ::unlink(iTemporary.c_str());
      ::close(fd);
      return -1;
    }
    return fd;
  }
  oError = EAGAIN;
  return -1;
}

}  // namespace

int CATReadRegularFile(const std::string& iPath, std::string& oContent, std::size_t iMaxBytes, bool iFollowLinks) {
  oContent.clear();
  if (iPath.empty()) return ENOENT;
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (iFollowLinks ? 0 : O_NOFOLLOW);
  int fd = OpenRetrying(iPath.c_str(), flags);
  if (fd < 0) return errno;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    int error = errno;
    ::close(fd);
    return error;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return CATFileNotRegular;
  }
  if (static_cast<std::uintmax_t>(st.st_size) > iMaxBytes) {
    ::close(fd);
    return CATFileTooLarge;
  }
  std::string content;
  content.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int error = errno;
      ::close(fd);
      return error;
    }
    if (n == 0) break;
    if (static_cast<std::size_t>(n) > iMaxBytes - content.size()) {
      ::close(fd);
      return CATFileTooLarge;
    }
    content.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  oContent = std::move(content);
  return 0;
}

std::string CATReplaceFileTemporaryPath(const std::string& iPath) {
  SplitPath s = Split(iPath);
  return s.prefix + TemporaryName(s.name);
}

int CATReplaceFile(const std::string& iPath, std::string_view iBytes, CATReplaceFlush iFlush) {
  SplitPath s = Split(iPath);
  if (s.name.empty() || s.name == "." || s.name == "..") return EINVAL;
  const std::string temporary = s.prefix + TemporaryName(s.name);

  mode_t mode = 0600;
  struct stat old;
  if (::stat(iPath.c_str(), &old) == 0 && S_ISREG(old.st_mode)) mode &= old.st_mode;

  int error = 0;
  int fd = OpenTemporary(temporary, mode, error);
  if (fd < 0) return error;
  const bool bDurable = iFlush == CATReplaceDurable;
  if (!WriteAll(fd, iBytes.data(), iBytes.size()) || (bDurable && ::fsync(fd) != 0) ||
      ::rename(temporary.c_str(), iPath.c_str()) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    ::close(fd);
    return error;
  }
  // The rename is done: a failure to flush the folder loses nothing now.
  int folder = bDurable ? OpenRetrying(s.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  ::close(fd);  // releases the lock only now, after the rename
  return 0;
}

std::string CATFileErrorText(int iCode) {
  switch (iCode) {
    case 0: return "no error";
    case CATFileNotRegular: return "not a regular file";
    case CATFileTooLarge: return "file too large";
    default: return std::strerror(iCode);
  }
}
