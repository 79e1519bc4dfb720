#ifndef KDNPrivateFolderTestSupport_h
#define KDNPrivateFolderTestSupport_h
// Private folders (KDNPrivateFolder) as operations of other processes leave
// them: the folder of a process killed (kill -9) in the middle of its
// operation, and the folder of an operation still running in another
// process.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "KDNPrivateFolder.h"

namespace kdn_private_folder_test {

// Starts a process that makes a private folder (with a partial file in it)
// and hands its path back; iKilled: the process then kills itself, else it
// waits until it is stopped. The path ("" when it failed) and the process.
inline std::string StartOperation(const std::string& iParent, const char* pcPrefix, bool iKilled, pid_t* pPid) {
  int Pipe[2];
  if (::pipe(Pipe) != 0) return std::string();
  const pid_t Pid = ::fork();
  if (Pid == 0) {
    ::close(Pipe[0]);
    KDNPrivateFolder* pFolder = new KDNPrivateFolder();
    if (!pFolder->Make(iParent, pcPrefix)) ::_exit(1);
    const std::string Partial = pFolder->Path() + "/.rvq_unzip.1.1.tmp";
    const int fd = ::open(Partial.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
      const char acPart[] = "the first half of an entry";
      (void)!::write(fd, acPart, sizeof(acPart) - 1);
      ::close(fd);
    }
    const std::string Line = pFolder->Path() + "\n";
    (void)!::write(Pipe[1], Line.data(), Line.size());
    if (iKilled) ::raise(SIGKILL);
    for (;;) ::pause();
  }
  ::close(Pipe[1]);
  std::string Path;
  char c = 0;
  while (Pid > 0 && ::read(Pipe[0], &c, 1) == 1 && c != '\n') Path += c;
  ::close(Pipe[0]);
  if (Pid > 0 && iKilled) ::waitpid(Pid, nullptr, 0);
  if (pPid) *pPid = Pid;
  return Path;
}

// The folder of an operation killed in its middle.
inline std::string KilledOperationFolder(const std::string& iParent, const char* pcPrefix) {
  return StartOperation(iParent, pcPrefix, true, nullptr);
}

// An operation of another process that holds its folder until Stop (kill -9).
class LiveOperation {
 public:
  LiveOperation(const std::string& iParent, const char* pcPrefix)
      : m_Path(StartOperation(iParent, pcPrefix, false, &m_Pid)) {}
  ~LiveOperation() { Stop(); }
  LiveOperation(const LiveOperation&) = delete;
  LiveOperation& operator=(const LiveOperation&) = delete;
  const std::string& Path() const { return m_Path; }
  void Stop() {
    if (m_Pid <= 0) return;
    ::kill(m_Pid, SIGKILL);
    ::waitpid(m_Pid, nullptr, 0);
    m_Pid = -1;
  }

 private:
  pid_t m_Pid = -1;
  std::string m_Path;
};

// Sets the folder's modification time iSeconds back.
inline bool Age(const std::string& iPath, long iSeconds) {
  const struct timespec Times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - iSeconds, 0}};
  return ::utimensat(AT_FDCWD, iPath.c_str(), Times, AT_SYMLINK_NOFOLLOW) == 0;
}

inline bool Exists(const std::string& iPath) {
  struct stat Status;
  return ::lstat(iPath.c_str(), &Status) == 0;
}

}  // namespace kdn_private_folder_test

#endif
