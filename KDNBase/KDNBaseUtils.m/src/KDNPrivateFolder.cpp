// Private folders of one operation, locked while they live, and the sweep
// of the folders that killed processes left (KDNPrivateFolder.h).

#include "KDNPrivateFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "CATPathUtil.h"

namespace {

// The entries of the open folder (without "." and "..").
std::vector<std::string> PfEntriesOf(int iFolderFd) {
  std::vector<std::string> Names;
  const int fd = ::dup(iFolderFd);
  if (fd < 0) return Names;
  DIR* pDir = ::fdopendir(fd);
  if (!pDir) {
    ::close(fd);
    return Names;
  }
  ::rewinddir(pDir);
  while (dirent* pEntry = ::readdir(pDir)) {
    const std::string Name = pEntry->d_name;
    if (Name != "." && Name != "..") Names.push_back(Name);
  }
  ::closedir(pDir);
  return Names;
}

// Empties the open folder (files, and folders that are empty) and removes
// it by its path; nothing in it is followed.
void PfRemoveFolder(int iFolderFd, const std::string& iPath) {
  for (const std::string& Name : PfEntriesOf(iFolderFd))
    if (::unlinkat(iFolderFd, Name.c_str(), 0) != 0) ::unlinkat(iFolderFd, Name.c_str(), AT_REMOVEDIR);
  ::rmdir(iPath.c_str());
}

// The process named in "<prefix><pid>.<random>": 0 when the name holds none.
pid_t PfProcessOf(const std::string& iName, size_t iPrefixLength) {
  size_t i = iPrefixLength;
  long long Pid = 0;
  while (i < iName.size() && iName[i] >= '0' && iName[i] <= '9' && Pid < 1000000000LL)
    Pid = Pid * 10 + (iName[i++] - '0');
  if (i == iPrefixLength || i >= iName.size() || iName[i] != '.' || Pid <= 0 || Pid >= 1000000000LL) return 0;
  return static_cast<pid_t>(Pid);
}

// Whether a process of that id runs (of any user).
bool PfProcessRuns(pid_t iPid) { return ::kill(iPid, 0) == 0 || errno == EPERM; }

}  // namespace

KDNPrivateFolder::~KDNPrivateFolder() { Remove(); }

bool KDNPrivateFolder::Make(const std::string& iParent, const char* pcPrefix, BeforeRemoval pBeforeRemoval) {
  if (!m_Path.empty() || !pcPrefix || !*pcPrefix) {
    errno = EINVAL;
    return false;
  }
  SweepStale(iParent, pcPrefix, pBeforeRemoval);
  std::string Pattern =
      iParent + CATPathSeparatorString + pcPrefix + std::to_string(static_cast<long>(::getpid())) + ".XXXXXX";
  if (!::mkdtemp(Pattern.data())) return false;
  const int fd = ::open(Pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    const int iError = errno;
    ::rmdir(Pattern.c_str());
    errno = iError;
    return false;
  }
  // Held until the folder goes; a file system without locks goes on without.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EINTR) {
  }
  m_Path = Pattern;
  m_Fd = fd;
  return true;
}

std::vector<std::string> KDNPrivateFolder::Entries() const {
  return m_Fd >= 0 ? PfEntriesOf(m_Fd) : std::vector<std::string>();
}

void KDNPrivateFolder::Remove() {
  if (m_Fd < 0) return;
  PfRemoveFolder(m_Fd, m_Path);
  ::close(m_Fd);
  m_Fd = -1;
  m_Path.clear();
}

int KDNPrivateFolder::SweepStale(const std::string& iParent, const char* pcPrefix, BeforeRemoval pBeforeRemoval) {
  if (!pcPrefix || !*pcPrefix) return 0;
  const size_t iPrefixLength = std::strlen(pcPrefix);
  const int ParentFd = ::open(iParent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (ParentFd < 0) return 0;
  std::vector<std::string> Candidates;
  for (const std::string& Name : PfEntriesOf(ParentFd))
    if (Name.compare(0, iPrefixLength, pcPrefix) == 0 && Name.size() > iPrefixLength) Candidates.push_back(Name);
  const time_t Now = ::time(nullptr);
  int iRemoved = 0;
  for (const std::string& Name : Candidates) {
    const int fd = ::openat(ParentFd, Name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat Status;
    long MinAge = StaleSeconds;
    bool bStale = ::fstat(fd, &Status) == 0 && Status.st_uid == ::geteuid();
    if (bStale) {
      int rc = 0;
      while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
      }
      if (rc != 0) {
        // Held by a live operation: never touched. No locks here: age only.
        if (errno == EWOULDBLOCK) bStale = false;
        MinAge = NoLockStaleSeconds;
      }
    }
    // Its process gone, a folder nobody holds is stale at once (without
    // locks, once unchanged for a while).
    const pid_t Pid = PfProcessOf(Name, iPrefixLength);
    if (bStale && Pid > 0 && !PfProcessRuns(Pid)) MinAge = MinAge == StaleSeconds ? 0 : StaleSeconds;
    if (bStale && Now - Status.st_mtime >= MinAge) {
      if (pBeforeRemoval) pBeforeRemoval(fd, iParent);
      PfRemoveFolder(fd, iParent + CATPathSeparatorString + Name);
      iRemoved++;
    }
    ::close(fd);
  }
  ::close(ParentFd);
  return iRemoved;
}

std::string KDNPrivateFolder::TemporaryFolder() {
  const char* pcFolder = ::getenv("TMPDIR");
  if (pcFolder && pcFolder[0] == CATPathSeparator) return pcFolder;
  return "/tmp";
}

int KDNPrivateFolder::SweepStaleOfSession(const std::string& iExchangeFolder) {
  int iRemoved = 0;
  if (!iExchangeFolder.empty()) {
    iRemoved += SweepStale(iExchangeFolder, UnpackPrefix);
    iRemoved += SweepStale(iExchangeFolder, DocSavePrefix);
  }
  iRemoved += SweepStale(TemporaryFolder(), DocOpenPrefix);
  return iRemoved;
}
