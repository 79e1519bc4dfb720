// The rename tool's private folder of a run and how its documents are put in
// place (KDNRenameStage.h).

#include "KDNRenameStage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <sstream>

#include "CATPathUtil.h"

namespace KDNRename {

namespace {

// The longest list of a commit that is read back (about 100 bytes a document).
constexpr off_t kMaxCommitList = 64L * 1024 * 1024;

std::string StageJoin(const std::string& iFolder, const std::string& iName) {
  if (!iFolder.empty() && iFolder.back() == CATPathSeparator) return iFolder + iName;
  return iFolder + CATPathSeparatorString + iName;
}

std::string StageNameOf(const std::string& iPath) {
  const size_t pos = iPath.rfind(CATPathSeparator);
  return pos == std::string::npos ? iPath : iPath.substr(pos + 1);
}

bool StageWriteAll(int iFd, const std::string& iText) {
  size_t done = 0;
  while (done < iText.size()) {
    const ssize_t n = ::write(iFd, iText.data() + done, iText.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void StageFlushFolder(const std::string& iFolder) {
  const int fd = ::open(iFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Removes iFolder/iName when it is still the very file moved there (a
// regular file of this user with that device and inode); a file put there
// since is left alone.
void StageTakeBackOne(const std::string& iFolder, const std::string& iName, dev_t iDevice, ino_t iInode) {
  if (!CATIsSinglePathComponent(iName)) return;
  const std::string path = StageJoin(iFolder, iName);
  struct stat status;
  if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() ||
      status.st_dev != iDevice || status.st_ino != iInode)
    return;
  ::unlink(path.c_str());
}

// The folder of a killed run: what its commit had moved goes back out of
// the working directory, by the commit's list.
void TakeBackInterruptedCommit(int iFolderFd, const std::string& iWorkDir) {
  const int fd = ::openat(iFolderFd, RenameStage::CommitListName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat status;
  std::string text;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= kMaxCommitList) {
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0) text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  // "<device> <inode> <name>" a line; a line cut short by the kill names
  // nothing that was moved yet.
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (lines.eof()) break;  // no line feed: not written whole
    std::istringstream fields(line);
    unsigned long long device = 0, inode = 0;
    if (!(fields >> device >> inode) || fields.get() != ' ') continue;
    std::string name;
    std::getline(fields, name);
    StageTakeBackOne(iWorkDir, name, static_cast<dev_t>(device), static_cast<ino_t>(inode));
  }
}

}  // namespace

bool RenameStage::Make(const std::string& iWorkDir) {
  m_WorkDir = iWorkDir;
  return m_Folder.Make(iWorkDir, KDNPrivateFolder::RenamePrefix, &TakeBackInterruptedCommit);
}

std::string RenameStage::PathOf(const std::string& iName) const { return StageJoin(m_Folder.Path(), iName); }

bool RenameStage::CreateFresh(const std::string& iName) const {
  const int fd = ::open(PathOf(iName).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  return ::close(fd) == 0;
}

void RenameStage::Add(const std::string& iName, const std::string& iTarget) { m_Files.push_back({iName, iTarget}); }

bool RenameStage::Commit(size_t& oFailed) {
  oFailed = 0;
  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool fresh = false;  // no file stood at the target before
  };
  std::vector<Identity> identities(m_Files.size());
  std::string list;
  for (size_t i = 0; i < m_Files.size(); ++i) {
    // Owner-only, as every file this system downloads, and on the disk
    // before it is moved.
    const int fd = ::open(PathOf(m_Files[i].name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status;
    const bool ok = fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::fchmod(fd, 0600) == 0 &&
                    ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!ok) {
      oFailed = i;
      return false;
    }
    identities[i].device = status.st_dev;
    identities[i].inode = status.st_ino;
    struct stat existing;
    identities[i].fresh = ::lstat(m_Files[i].target.c_str(), &existing) != 0 && errno == ENOENT;
    if (identities[i].fresh)
      list += std::to_string(static_cast<unsigned long long>(status.st_dev)) + " " +
              std::to_string(static_cast<unsigned long long>(status.st_ino)) + " " +
              StageNameOf(m_Files[i].target) + "\n";
  }
  const std::string listPath = PathOf(CommitListName);
  const int fd = ::open(listPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  bool listed = fd >= 0 && StageWriteAll(fd, list) && ::fsync(fd) == 0;
  if (fd >= 0 && ::close(fd) != 0) listed = false;
  if (!listed) {
    ::unlink(listPath.c_str());
    return false;
  }
  StageFlushFolder(m_Folder.Path());
  for (size_t i = 0; i < m_Files.size(); ++i) {
    if (::rename(PathOf(m_Files[i].name).c_str(), m_Files[i].target.c_str()) == 0) continue;
    for (size_t j = 0; j < i; ++j)
      if (identities[j].fresh)
        StageTakeBackOne(m_WorkDir, StageNameOf(m_Files[j].target), identities[j].device, identities[j].inode);
    ::unlink(listPath.c_str());
    oFailed = i;
    return false;
  }
  // The list stays until the run has done everything else: a run killed
  // before that has not succeeded, and its next start takes the documents
  // back.
  StageFlushFolder(m_WorkDir);
  return true;
}

void RenameStage::Finish() const { ::unlink(PathOf(CommitListName).c_str()); }

bool RenameStage::Publish(const std::string& iName, const std::string& iTarget) const {
  return ::rename(PathOf(iName).c_str(), iTarget.c_str()) == 0;
}

void RemoveEarlierOutputs(const std::string& iWorkDir) {
  for (const char* pcName : {MessageName, LogName}) ::unlink(StageJoin(iWorkDir, pcName).c_str());
}

}  // namespace KDNRename
