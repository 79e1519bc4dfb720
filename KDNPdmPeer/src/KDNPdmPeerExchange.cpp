// The peer's access to the exchange folder and its own folder.

#include "KDNPdmPeerExchange.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "CATFileIO.h"
#include "CATPathUtil.h"

namespace {

// The size check keeps the root folder: "/a/b//" becomes "/a/b", but "/" stays as it is.
std::string FolderWithoutTrailingSeparators(std::string iPath) {
  while (iPath.size() > 1 && iPath.back() == CATPathSeparator) iPath.pop_back();
  return iPath;
}

}  // namespace

// Both members are set only after every check has passed, so a failed Open leaves a folder opened
// earlier in use.
bool KDNPdmPeerFolder::Open(const std::string& iPath, std::string& oProblem) {
  if (iPath.empty()) {
    oProblem = "no folder given";
    return false;
  }
  char resolved[PATH_MAX];
  struct stat status;
  // realpath needs an existing path and resolves its links; stat then tells a folder from any
  // other entry.
  if (!::realpath(iPath.c_str(), resolved) || ::stat(resolved, &status) != 0 || !S_ISDIR(status.st_mode)) {
    oProblem = "\"" + iPath + "\" is no folder";
    return false;
  }
  m_Given = FolderWithoutTrailingSeparators(iPath);
  m_Path = resolved;
  return true;
}

// Every method that takes a name comes through here before it touches the disk. Until Open has
// succeeded m_Path is empty, so they all fail.
bool KDNPdmPeerFolder::PathOf(const std::string& iName, std::string& oPath, std::string& oProblem) const {
  if (m_Path.empty()) {
    oProblem = "no folder";
    return false;
  }
  if (!CATIsSinglePathComponent(iName)) {
    oProblem = "\"" + iName + "\" is no single name of the folder";
    return false;
  }
  // The root already ends in the separator, so "/" and "a" give "/a", not "//a".
  oPath = m_Path == CATPathSeparatorString ? m_Path + iName : m_Path + CATPathSeparator + iName;
  return true;
}

// Splits at the last separator: "/x/ex/a.xml" gives the folder "/x/ex" and the name "a.xml". A
// bare name has no folder part and is refused.
bool KDNPdmPeerFolder::NameOf(const std::string& iFullPath, std::string& oName, std::string& oProblem) const {
  const size_t slash = iFullPath.rfind(CATPathSeparator);
  const std::string name = slash == std::string::npos ? iFullPath : iFullPath.substr(slash + 1);
  const std::string folder = slash == std::string::npos ? "" : FolderWithoutTrailingSeparators(iFullPath.substr(0, slash));
  // The two known spellings are compared as text first; only another spelling, such as a path
  // through a different link, costs a realpath.
  bool inside = !folder.empty() && (folder == m_Given || folder == m_Path);
  if (!inside && !folder.empty()) {
    char resolved[PATH_MAX];
    inside = ::realpath(folder.c_str(), resolved) && m_Path == resolved;
  }
  if (!inside || !CATIsSinglePathComponent(name)) {
    oProblem = "\"" + iFullPath + "\" is no file of the exchange folder";
    return false;
  }
  oName = name;
  return true;
}

bool KDNPdmPeerFolder::Read(const std::string& iName, std::string& oContent, std::string& oProblem) const {
  std::string path;
  if (!PathOf(iName, path, oProblem)) return false;
  const int code = CATReadRegularFile(path, oContent, MaxReadBytes, false);
  if (code != 0) {
    oProblem = "\"" + iName + "\" cannot be read: " + CATFileErrorText(code);
    return false;
  }
  return true;
}

// lstat looks at the entry itself, so a link whose target is gone still exists here. A name that
// PathOf refuses counts as missing, and its reason is dropped.
bool KDNPdmPeerFolder::Exists(const std::string& iName) const {
  std::string path, problem;
  struct stat status;
  return PathOf(iName, path, problem) && ::lstat(path.c_str(), &status) == 0;
}

bool KDNPdmPeerFolder::Write(const std::string& iName, std::string_view iBytes, std::string& oProblem) const {
  std::string path;
  if (!PathOf(iName, path, oProblem)) return false;
  const int code = CATReplaceFile(path, iBytes);
  if (code != 0) {
    oProblem = "\"" + iName + "\" cannot be written: " + CATFileErrorText(code);
    return false;
  }
  return true;
}

bool KDNPdmPeerFolder::WriteUnflushed(const std::string& iName, std::string_view iBytes, std::string& oProblem) const {
  std::string path;
  if (!PathOf(iName, path, oProblem)) return false;
  // A temporary name of its own in the same folder, made exclusively, then
  // renamed over the name.
  static std::atomic<unsigned long> s_Counter{0};
  // The process id keeps two peers apart and the counter keeps the calls of one process apart:
  // "a.xml" becomes ".a.xml.4711-0.tmp", then ".a.xml.4711-1.tmp".
  const std::string temporary = m_Path + "/." + iName + "." + std::to_string(::getpid()) + "-" +
                                std::to_string(s_Counter++) + ".tmp";
  // O_EXCL makes the call fail on an existing entry instead of writing into it.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    oProblem = "\"" + iName + "\" cannot be written: " + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  // One write may take fewer bytes than asked, so the loop goes on from what is done and repeats
  // an interrupted call. Empty content skips the loop and gives an empty file.
  while (done < iBytes.size()) {
    const ssize_t n = ::write(fd, iBytes.data() + done, iBytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // close runs here only when all bytes were written, and on the next line only when they were
  // not, so the descriptor is closed once on either path. A failing close counts as a failed
  // write.
  const bool written = done == iBytes.size() && ::close(fd) == 0;
  if (done != iBytes.size()) ::close(fd);
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    oProblem = "\"" + iName + "\" cannot be written: " + std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool KDNPdmPeerFolder::Remove(const std::string& iName, std::string& oProblem) const {
  std::string path;
  if (!PathOf(iName, path, oProblem)) return false;
  // unlink removes a link itself, not its target.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    oProblem = "\"" + iName + "\" cannot be removed: " + std::strerror(errno);
    return false;
  }
  return true;
}
