// The structure file of a backbone request: taken from the listener's
// folder into the exchange folder, and removed again when it is refused.

#include "KDNBackboneStructureFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "CATBackbone.h"
#include "KDNDebugUtil.h"
#include "KDNFileUtil.h"

// Opening, checking, renaming and removing all use this fixed name relative to an open folder. The
// path in the parameters therefore serves only to find the folder.
const char* const KDNBackboneStructureFile::kFileName = "KdnToCatia.xml";

namespace {

// The file in the bus folder in which the listener names its exchange folder.
const char* const kListenerFolderRecord = "KDNListener.folder";

// An empty result means that the path does not resolve, for example because a part of it is
// missing.
std::string StructureRealPath(const std::string& iPath) {
  char Resolved[PATH_MAX];
  return ::realpath(iPath.c_str(), Resolved) ? std::string(Resolved) : std::string();
}

// The folders the listener writes the structure file into: the one the
// environment variable "KDN_LISTENER_KDNXMAP" names (else the listener's
// per-user folder), and the one the listener recorded in the bus folder
// (its configured exchange folder, set once for the listener alone).
std::vector<std::string> StructureListenerFolders() {
  // The entries are candidates that need not exist; TakeFromListenersFolder examines each one and
  // accepts a match with any of them.
  std::vector<std::string> Folders;
  // A variable that is set but empty counts as unset. When it names a folder, the per-user folder
  // is not a candidate.
  if (const char* pcFolder = std::getenv("KDN_LISTENER_KDNXMAP"); pcFolder && *pcFolder) {
    Folders.push_back(pcFolder);
  } else {
    // With XDG_RUNTIME_DIR at "/run/user/1000" this gives "/run/user/1000/kdn-listener"; without
    // it, user 1000 gets "/tmp/kdn-listener-1000".
    const char* pcRuntime = std::getenv("XDG_RUNTIME_DIR");
    Folders.push_back(pcRuntime && *pcRuntime ? std::string(pcRuntime) + "/kdn-listener"
                                              : "/tmp/kdn-listener-" + std::to_string(::getuid()));
  }
  if (const char* pcBus = CATGetDefaultBus()) {
    // The record is trusted only as the user's own, in the user's bus folder.
    const std::string Record = std::string(pcBus) + "/" + kListenerFolderRecord;
    struct stat Stat;
    // The record must be a regular file of the effective user with no rights for group or others:
    // mode 0600 passes, while 0644 does not, as 0644 & 077 is 044. A record that fails is left out
    // without a message.
    if (::lstat(Record.c_str(), &Stat) == 0 && S_ISREG(Stat.st_mode) && Stat.st_uid == ::geteuid() &&
        !(Stat.st_mode & 077) && Stat.st_size < PATH_MAX) {
      std::ifstream In(Record);
      std::string Folder;
      // Only the first line counts, and it is taken as it stands, without trimming.
      if (std::getline(In, Folder) && !Folder.empty()) Folders.push_back(Folder);
    }
  }
  return Folders;
}

// Opens the folder once, as its path resolves now; -1 when it cannot be
// opened as a folder.
int StructureOpenFolder(const std::string& iPath) {
  // Links in the path are resolved first and are thus allowed. O_NOFOLLOW then makes the open fail
  // if the last part has turned into a link since.
  const std::string Resolved = StructureRealPath(iPath);
  if (Resolved.empty()) return -1;
  return ::open(Resolved.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// An inode number is unique only within its device, so both must agree. Two spellings of one path
// compare as equal.
bool StructureSameFile(const struct stat& A, const struct stat& B) {
  return A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}

// A write may take only part of the bytes: if 40000 of 65536 are written, the loop goes on with
// the remaining 25536. An interrupted write is repeated.
bool StructureWriteAll(int iFd, const char* pcBytes, size_t iCount) {
  while (iCount > 0) {
    const ssize_t n = ::write(iFd, pcBytes, iCount);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as a failure too, otherwise the loop might never end.
    if (n <= 0) return false;
    pcBytes += n;
    iCount -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

KDNBackboneStructureFile::KDNBackboneStructureFile() : m_iExchangeFolderFd(-1), m_iListenerFolderFd(-1) {}

KDNBackboneStructureFile::~KDNBackboneStructureFile() {
  if (m_iExchangeFolderFd >= 0) ::close(m_iExchangeFolderFd);
  if (m_iListenerFolderFd >= 0) ::close(m_iListenerFolderFd);
}

// Call it once per object, since the folder descriptors are assigned without closing earlier ones.
// On false, oReason holds the text that the sender reads after "failed: ".
bool KDNBackboneStructureFile::Take(const CATUnicodeString& usParameters, CATUnicodeString* pusFileName,
                                    std::string* oReason) {
  KDN_DEBUG_SCOPE("KDNBackboneStructureFile::Take");
  CATUnicodeString usFileName;
  HRESULT hr = KDNFileUtil::GetFileNameFromPathString(usParameters, &usFileName);
  KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::GetFileNameFromPathString");
  *pusFileName = usFileName;
  if (FAILED(hr) || usFileName != kFileName) {
    *oReason = std::string("the structure file must be named ") + kFileName;
    return false;
  }
  // "KdnToCatia.xml" equals its own file name and is bare;
  // "/run/user/1000/kdn-listener/KdnToCatia.xml" does not and is treated as a path.
  const bool bBareName = usParameters == usFileName;
  const std::string Source = usParameters.ConvertToChar();
  int iSourceFd = -1;
  if (!bBareName) {
    // A path: only the listener's folder.
    if (!TakeFromListenersFolder(Source, oReason)) return false;
    // O_NONBLOCK keeps the open from hanging when a pipe bears the name, and O_NOFOLLOW refuses a
    // link. What is no regular file is then turned away by the fstat on the descriptor, so the
    // file checked is the one copied later.
    iSourceFd = ::openat(m_iListenerFolderFd, kFileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat Stat;
    if (iSourceFd < 0 || ::fstat(iSourceFd, &Stat) != 0 || !S_ISREG(Stat.st_mode)) {
      if (iSourceFd >= 0) ::close(iSourceFd);
      *oReason = "the structure file " + Source + " is missing or not a plain file";
      return false;
    }
    // Exactly 16777216 bytes still pass; one byte more is refused.
    if (Stat.st_size > kMaxBytes) {
      ::close(iSourceFd);
      *oReason = "the structure file is larger than 16 MiB";
      return false;
    }
    // Taken from the opened file, not from its name, so RemoveTaken can later tell whether the
    // name still leads to it.
    m_Source = {true, static_cast<unsigned long long>(Stat.st_dev), static_cast<unsigned long long>(Stat.st_ino)};
  }
  // Closes the source on every return from here on; the refusals above close it themselves. For a
  // bare name the descriptor is -1 and nothing is closed.
  struct SourceCloser {
    int iFd;
    ~SourceCloser() {
      if (iFd >= 0) ::close(iFd);
    }
  } Closer{iSourceFd};

  CATUnicodeString usTarget;
  hr = KDNFileUtil::CreateExMapFilePath(usFileName, &usTarget);
  KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::CreateExMapFilePath");
  if (FAILED(hr)) {
    *oReason = "the exchange folder is not known";
    return false;
  }
  const std::string Target = usTarget.ConvertToChar();
  const std::string::size_type Slash = Target.find_last_of('/');
  // "/data/ex/KdnToCatia.xml" gives "/data/ex", "/KdnToCatia.xml" gives "/", and a name without a
  // slash gives the current folder.
  m_ExchangeFolder = Slash == std::string::npos ? std::string(".") : Target.substr(0, Slash == 0 ? 1 : Slash);
  m_iExchangeFolderFd = StructureOpenFolder(m_ExchangeFolder);
  struct stat Existing;
  // A folder that cannot be opened counts as one without the file: a bare name is then reported as
  // missing, and a path is refused before the copy.
  const bool bExists = m_iExchangeFolderFd >= 0 &&
                       ::fstatat(m_iExchangeFolderFd, kFileName, &Existing, AT_SYMLINK_NOFOLLOW) == 0;
  if (bBareName) {
    if (!bExists || !S_ISREG(Existing.st_mode)) {
      *oReason = "the structure file " + Target + " is missing or not a plain file";
      return false;
    }
    if (Existing.st_size > kMaxBytes) {
      *oReason = "the structure file is larger than 16 MiB";
      return false;
    }
    // m_Source stays unknown for a bare name, so RemoveTaken will touch the exchange folder only.
    m_Copy = {true, static_cast<unsigned long long>(Existing.st_dev),
              static_cast<unsigned long long>(Existing.st_ino)};
    return true;
  }
  // Compared by identity, because both folders may be the same one under different paths. A copy
  // would replace the listener's file with a new inode, and m_Source would no longer match it.
  if (bExists && S_ISREG(Existing.st_mode) && static_cast<unsigned long long>(Existing.st_dev) == m_Source.ullDevice &&
      static_cast<unsigned long long>(Existing.st_ino) == m_Source.ullInode) {
    // The listener's file is the exchange file itself: nothing to copy.
    m_Copy = m_Source;
    return true;
  }
  if (m_iExchangeFolderFd < 0) {
    *oReason = "the structure file cannot be copied into the exchange folder";
    return false;
  }
  if (!CopyIntoExchangeFolder(iSourceFd, oReason)) return false;
  // Noted only after the new document is in place. The two earlier successful returns changed
  // nothing on disk and skip it.
  KDNFileUtil::NoteExMapChange(usTarget);
  return true;
}

// Opens the folder part of the path and accepts it only if it is one of the listener's folders.
// The comparison uses the opened folder, so neither spelling nor later changes to the path matter.
bool KDNBackboneStructureFile::TakeFromListenersFolder(const std::string& sPath, std::string* oReason) {
  const std::string::size_type Slash = sPath.find_last_of("/\\");
  const std::string Folder = sPath.substr(0, Slash == 0 ? 1 : Slash);
  m_iListenerFolderFd = StructureOpenFolder(Folder);
  struct stat Opened;
  bool bListenersFolder = false;
  if (m_iListenerFolderFd >= 0 && ::fstat(m_iListenerFolderFd, &Opened) == 0) {
    for (const std::string& Listeners : StructureListenerFolders()) {
      struct stat Stat;
      // stat follows links, so a listener's folder that is configured as a link still matches the
      // folder behind it.
      bListenersFolder = bListenersFolder || (::stat(Listeners.c_str(), &Stat) == 0 && S_ISDIR(Stat.st_mode) &&
                                              StructureSameFile(Stat, Opened));
    }
  }
  if (!bListenersFolder) {
    *oReason = "the structure file does not lie in the listener's folder";
    return false;
  }
  m_ListenerFolder = Folder;
  return true;
}

// Readers of the exchange file see either the old document or the complete new one, because the
// bytes go to a temporary file that takes the name only at the end.
bool KDNBackboneStructureFile::CopyIntoExchangeFolder(int iSourceFd, std::string* oReason) {
  KDN_DEBUG_SCOPE("KDNBackboneStructureFile::CopyIntoExchangeFolder");
  *oReason = "the structure file cannot be copied into the exchange folder";
  struct stat Source;
  if (::fstat(iSourceFd, &Source) != 0) return false;
  // Beside the exchange file, under a name of this process's own.
  static unsigned long s_ulCopies = 0;
  std::string Temporary;
  int iFd = -1;
  // The names look like ".KdnToCatia.xml.copying.4242-1". O_EXCL refuses one that exists, such as
  // a leftover of an earlier process with the same number, and the next count is tried; any other
  // error ends the search at once.
  for (int i = 0; i < 100 && iFd < 0; ++i) {
    Temporary = std::string(".") + kFileName + ".copying." + std::to_string(::getpid()) + "-" +
                std::to_string(++s_ulCopies);
    iFd = ::openat(m_iExchangeFolderFd, Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   0600);
    if (iFd < 0 && errno != EEXIST) break;
  }
  if (iFd < 0) {
    KDN_TRACE("no temporary file in the exchange folder ", m_ExchangeFolder.c_str(), ": ", std::strerror(errno));
    return false;
  }
  bool bWritten = true;
  long long llBytes = 0;
  std::vector<char> Buffer(1 << 16);
  for (;;) {
    const ssize_t n = ::read(iSourceFd, Buffer.data(), Buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) bWritten = false;
    if (n <= 0) break;
    llBytes += n;
    // The size is counted again while reading, as the earlier check saw only the size at that
    // moment.
    if (llBytes > kMaxBytes) {
      // It grew after it was looked at.
      *oReason = "the structure file is larger than 16 MiB";
      bWritten = false;
      break;
    }
    if (!StructureWriteAll(iFd, Buffer.data(), static_cast<size_t>(n))) {
      bWritten = false;
      break;
    }
  }
  const struct timespec Times[2] = {Source.st_atim, Source.st_mtim};
  struct stat Copy;
  // The times are set after the writing, which would change them again. fsync comes before the
  // rename so that the name does not lead to unwritten contents after a crash, and fstat records
  // the identity of the copy.
  bWritten = bWritten && ::fchmod(iFd, Source.st_mode & 07777) == 0 && ::futimens(iFd, Times) == 0 &&
             ::fsync(iFd) == 0 && ::fstat(iFd, &Copy) == 0;
  // close stands first in the condition, so the descriptor is closed even when an earlier step
  // failed.
  bWritten = ::close(iFd) == 0 && bWritten;
  if (!bWritten || ::renameat(m_iExchangeFolderFd, Temporary.c_str(), m_iExchangeFolderFd, kFileName) != 0) {
    ::unlinkat(m_iExchangeFolderFd, Temporary.c_str(), 0);
    return false;
  }
  // The identity read before the rename still holds, since renaming keeps device and inode.
  m_Copy = {true, static_cast<unsigned long long>(Copy.st_dev), static_cast<unsigned long long>(Copy.st_ino)};
  return true;
}

// Does nothing for a folder that was not opened or a file that was not taken. A link that now
// bears the name is not followed and, being no regular file, stays.
void KDNBackboneStructureFile::RemoveIfSame(int iFolderFd, const FileIdentity& Identity, const char* pcWhat) {
  KDN_DEBUG_SCOPE("KDNBackboneStructureFile::RemoveIfSame");
  if (iFolderFd < 0 || !Identity.bKnown) return;
  struct stat Stat;
  if (::fstatat(iFolderFd, kFileName, &Stat, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (!S_ISREG(Stat.st_mode) || static_cast<unsigned long long>(Stat.st_dev) != Identity.ullDevice ||
      static_cast<unsigned long long>(Stat.st_ino) != Identity.ullInode) {
    KDN_TRACE("a newer file took the name of the refused one in ", pcWhat, ": it stays");
    return;
  }
  if (::unlinkat(iFolderFd, kFileName, 0) != 0) KDN_TRACE("the refused structure file stays in ", pcWhat);
}

// When both folders are the same, the first removal takes the file and the second finds no entry,
// which is no error. For a bare name the second call returns at once.
void KDNBackboneStructureFile::RemoveTaken() {
  KDN_DEBUG_SCOPE("KDNBackboneStructureFile::RemoveTaken");
  if (m_iExchangeFolderFd >= 0 && m_Copy.bKnown) {
    RemoveIfSame(m_iExchangeFolderFd, m_Copy, m_ExchangeFolder.c_str());
    KDNFileUtil::NoteExMapChange(CATUnicodeString((m_ExchangeFolder + "/" + kFileName).c_str()));
  }
  RemoveIfSame(m_iListenerFolderFd, m_Source, m_ListenerFolder.c_str());
}
