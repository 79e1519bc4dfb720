/*
 * Packs files into a zip archive and unpacks one into a single flat folder, over libzip, reporting
 * the outcome as an exit code and a text on the error stream. Both directions work in phases:
 * parse the options, check every argument or entry, do the work beside the final place, then
 * commit. Packing queues its sources in the zip handle, and zip_close does the writing. Unpacking
 * turns accepted entries into a plan, fills one temporary file per planned entry and renames them
 * all at the end. Small owner objects hold the handle, the descriptors and the temporary files, so
 * an early return in any phase cleans up after itself.
 */
#include "RVQArchiveTool.h"

// The one list of the exchange folder's bookkeeping names (header only).
#include "KDNBookkeepingNames.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <functional>
#include <cstring>
#include <set>
#include <string>
#include <utility>

namespace RVQArchiveTool {

namespace {

const char kSeparator = '/';

// What tells whether a file changed: its identity, size and times.
struct FileState {
  // Device and inode together identify a file independently of its path; ZipMain also compares
  // these two on their own to tell a replaced file from a changed one.
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  struct timespec modified = {0, 0};
  // The inode change time moves on even when a program writes to a file and then sets its
  // modification time back, so such a write still shows as a difference.
  struct timespec changed = {0, 0};
  bool operator==(const FileState& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

// Used both when a file is checked and again before it is deleted, so the two states compare field
// by field. A field added to FileState must be filled here and compared in operator==.
FileState StateOf(const struct stat& iStat) {
  FileState state;
  state.device = iStat.st_dev;
  state.inode = iStat.st_ino;
  state.size = iStat.st_size;
  state.modified = iStat.st_mtim;
  state.changed = iStat.st_ctim;
  return state;
}

// Cuts at the last '/': "in/part.bin" gives "part.bin", and a name without '/' is returned whole.
// "in/" gives an empty string, which IsSinglePathComponent then refuses. A backslash is not cut,
// so it stays in the result and is refused there too.
std::string BareName(const std::string& iPath) {
  const size_t pos = iPath.rfind(kSeparator);
  return pos == std::string::npos ? iPath : iPath.substr(pos + 1);
}

// The temporary files of one unpack run, removed unless handed over.
class TemporaryFiles {
 public:
  // Borrows the folder descriptor and does not close it; the descriptor must stay open until this
  // object is destroyed, because the destructor removes names relative to it.
  explicit TemporaryFiles(int iFolder) : _folder(iFolder) {}
  ~TemporaryFiles() {
    for (const std::string& name : _names) unlinkat(_folder, name.c_str(), 0);
  }
  // A copy would remove the same files a second time, possibly while the other object still needs
  // them.
  TemporaryFiles(const TemporaryFiles&) = delete;
  TemporaryFiles& operator=(const TemporaryFiles&) = delete;

  // Creates a new empty temporary file; -1 (errno set) on failure.
  int Create(std::string& oName) {
    // A name left over from an earlier process with the same id makes the open fail with EEXIST,
    // and the next number is tried. The counter is a member, so a later call goes on from there
    // instead of starting at 1 again.
    for (int attempt = 0; attempt < 1000; ++attempt) {
      oName = ".rvq_unzip." + std::to_string(getpid()) + "." + std::to_string(++_counter) + ".tmp";
      // O_EXCL makes the call fail on an existing name, a link included, so the descriptor refers
      // to a file created here. Mode 0600 keeps the content to the owner.
      const int fd = openat(_folder, oName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd >= 0) {
        // Recorded at once, so that the file is removed even when the caller fails right after
        // this call.
        _names.push_back(oName);
        return fd;
      }
      // Another error, such as a missing write permission, would not go away with another name.
      if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
  }
  // The file was renamed into place: no longer ours to remove.
  void Release(const std::string& iName) {
    _names.erase(std::remove(_names.begin(), _names.end(), iName), _names.end());
  }

 private:
  int _folder;
  unsigned long _counter = 0;
  std::vector<std::string> _names;
};

class FileDescriptor {
 public:
  // Takes ownership of the descriptor; -1 stands for none, so the result of a failed open can be
  // passed in directly and tested with Get.
  explicit FileDescriptor(int iFd = -1) : _fd(iFd) {}
  ~FileDescriptor() {
    if (_fd >= 0) close(_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return _fd; }
  // Closes now, reporting the result (0 or an errno value).
  int Close() {
    if (_fd < 0) return 0;
    const int rc = close(_fd);
    // Cleared even when close failed: the number may already belong to another open file, and a
    // second close from the destructor could hit that one.
    _fd = -1;
    return rc == 0 ? 0 : errno;
  }

 private:
  int _fd;
};

// Goes on after short writes: if 65536 bytes are asked for and 40000 are taken, the next turn
// writes the remaining 25536. On false, errno is that of the failed write, and part of the data
// may already be in the file.
bool WriteAll(int iFd, const char* iData, size_t iLength) {
  while (iLength > 0) {
    const ssize_t n = write(iFd, iData, iLength);
    if (n < 0) {
      // A signal interrupted the call before anything was written, so the same range is tried
      // again.
      if (errno == EINTR) continue;
      return false;
    }
    iData += n;
    iLength -= static_cast<size_t>(n);
  }
  return true;
}

// Renames without replacing an existing entry; errno EEXIST when one exists.
int RenameNoReplace(int iFolder, const char* iFrom, const char* iTo) {
#ifdef RENAME_NOREPLACE
  if (renameat2(iFolder, iFrom, iFolder, iTo, RENAME_NOREPLACE) == 0) return 0;
  // These two values mean that the kernel or the file system lacks the flag, and the link method
  // below takes over. Any other error, EEXIST included, is the final answer.
  if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
  // File systems without the flag: a hard link fails on an existing name.
  if (linkat(iFolder, iFrom, iFolder, iTo, 0) != 0) return -1;
  // The file now has both names; dropping the temporary one completes the move.
  unlinkat(iFolder, iFrom, 0);
  return 0;
}

struct ZipCloser {
  zip_t* za = nullptr;
  ~ZipCloser() {
    // zip_discard frees the handle without writing the queued changes, which is why an early
    // return in ZipMain leaves the archive on disk as it was. After a successful zip_close the
    // pointer must be null, or the handle would be freed twice.
    if (za) zip_discard(za);
  }
};

void Usage(std::ostream& oErrors, const char* iProgram) {
  if (std::strcmp(iProgram, "rvq_zip") == 0)
    oErrors << "usage: rvq_zip [-0] [-q] [-j] [-m] ARCHIVE FILE...\n";
  else
    oErrors << "usage: rvq_unzip -o -j -q -d FOLDER ARCHIVE\n";
}

}  // namespace

bool IsSinglePathComponent(std::string_view iName) {
  if (iName.empty() || iName == "." || iName == "..") return false;
  for (size_t i = 0; i < iName.size(); ++i) {
    // Without the cast, a platform with signed char would see UTF-8 bytes such as 0xC3 as
    // negative, below 0x20, and refuse ordinary accented names.
    const unsigned char c = static_cast<unsigned char>(iName[i]);
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    // U+0080 to U+009F are encoded as C2 80 to C2 9F. So C2 85 is refused, while C2 A0, a no-break
    // space, passes.
    if (c == 0xC2 && i + 1 < iName.size()) {
      const unsigned char d = static_cast<unsigned char>(iName[i + 1]);
      if (d >= 0x80 && d <= 0x9F) return false;
    }
  }
  return true;
}

bool IsBookkeepingName(std::string_view iName) { return KDNBookkeepingNames::IsBookkeepingName(iName); }

// The order carries the guarantees: all files are checked, then all are queued, then zip_close
// writes the archive, and only after that does -m delete. Until zip_close succeeds, every return
// leaves both the files and the old archive untouched.
int ZipMain(const std::vector<std::string>& iArguments, std::ostream& oErrors,
            const std::function<void()>& iArchiveWritten) {
  bool move = false;
  size_t i = 0;
  // Options end at the first argument that does not start with '-' or is a lone "-". With "-0 -m
  // a.zip -x" the archive is a.zip and "-x" is taken as a file name.
  for (; i < iArguments.size() && iArguments[i].size() > 1 && iArguments[i][0] == '-'; ++i) {
    const std::string& option = iArguments[i];
    if (option == "-0" || option == "-q" || option == "-j") continue;
    if (option == "-m") {
      move = true;
      continue;
    }
    oErrors << "rvq_zip: unknown option '" << option << "'\n";
    Usage(oErrors, "rvq_zip");
    return ExitUsage;
  }
  // i never exceeds the size, so the unsigned subtraction cannot wrap.
  if (iArguments.size() - i < 2) {
    oErrors << "rvq_zip: an archive and at least one file are needed\n";
    Usage(oErrors, "rvq_zip");
    return ExitUsage;
  }
  const std::string& archive = iArguments[i];
  const std::vector<std::string> files(iArguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, iArguments.end());

  struct stat archiveStat {};
  const bool archiveExists = stat(archive.c_str(), &archiveStat) == 0;
  if (archiveExists && !S_ISREG(archiveStat.st_mode)) {
    oErrors << "rvq_zip: '" << archive << "' is not a regular file\n";
    return ExitBadArchive;
  }

  // Every file is checked before the archive is touched.
  std::set<std::string> names;
  std::vector<std::string> bareNames;
  // The file each argument named when it was checked, as it was then.
  std::vector<FileState> identities;
  for (const std::string& file : files) {
    struct stat st {};
    // stat follows links, so a link to a regular file is packed with its target's content, and the
    // state recorded below is the target's. The lstat before deletion then sees the link itself
    // and leaves it alone.
    if (stat(file.c_str(), &st) != 0) {
      oErrors << "rvq_zip: cannot read '" << file << "': " << std::strerror(errno) << "\n";
      return ExitBadInput;
    }
    if (!S_ISREG(st.st_mode)) {
      oErrors << "rvq_zip: '" << file << "' is not a regular file\n";
      return ExitBadInput;
    }
    if (access(file.c_str(), R_OK) != 0) {
      oErrors << "rvq_zip: cannot read '" << file << "': " << std::strerror(errno) << "\n";
      return ExitBadInput;
    }
    // Comparing device and inode finds the archive under another path, through a link or as a hard
    // link, where comparing the texts would not.
    if (archiveExists && st.st_dev == archiveStat.st_dev && st.st_ino == archiveStat.st_ino) {
      oErrors << "rvq_zip: '" << file << "' is the archive itself\n";
      return ExitRefused;
    }
    const std::string bare = BareName(file);
    if (!IsSinglePathComponent(bare)) {
      oErrors << "rvq_zip: the name '" << bare << "' of '" << file << "' cannot be stored\n";
      return ExitRefused;
    }
    if (!names.insert(bare).second) {
      oErrors << "rvq_zip: the name '" << bare << "' is given twice\n";
      return ExitRefused;
    }
    // bareNames and identities grow together, one element per file, so index k means the same file
    // in files, bareNames and identities further down.
    bareNames.push_back(bare);
    identities.push_back(StateOf(st));
  }

  int errorCode = 0;
  ZipCloser zc;
  zc.za = zip_open(archive.c_str(), ZIP_CREATE, &errorCode);
  if (!zc.za) {
    // No handle exists after a failed open, so the text is built from the error code;
    // zip_error_fini frees what the error object holds.
    zip_error_t error;
    zip_error_init_with_code(&error, errorCode);
    oErrors << "rvq_zip: cannot open '" << archive << "': " << zip_error_strerror(&error) << "\n";
    zip_error_fini(&error);
    return ExitBadArchive;
  }
  for (size_t k = 0; k < files.size(); ++k) {
    // Compares the unconverted name bytes with the names in the archive. Names given twice in one
    // call were already refused above.
    if (zip_name_locate(zc.za, bareNames[k].c_str(), ZIP_FL_ENC_RAW) >= 0) {
      oErrors << "rvq_zip: the archive already holds '" << bareNames[k] << "'\n";
      return ExitRefused;
    }
    // Start 0 and length 0 mean the whole file. The content is read later, during zip_close, so
    // the file can still change between its check and its packing; the state comparison before
    // deletion covers that gap.
    zip_source_t* source = zip_source_file(zc.za, files[k].c_str(), 0, 0);
    if (!source) {
      oErrors << "rvq_zip: cannot read '" << files[k] << "': " << zip_strerror(zc.za) << "\n";
      return ExitBadInput;
    }
    const zip_int64_t index = zip_file_add(zc.za, bareNames[k].c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // zip_file_add takes over the source only when it succeeds; after a failure it still belongs
      // to the caller.
      zip_source_free(source);
      oErrors << "rvq_zip: cannot add '" << files[k] << "': " << zip_strerror(zc.za) << "\n";
      return ExitWriteFailed;
    }
    // Without this call libzip would choose its default compression method for the new entry.
    if (zip_set_file_compression(zc.za, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0) {
      oErrors << "rvq_zip: " << zip_strerror(zc.za) << "\n";
      return ExitWriteFailed;
    }
  }
  // libzip writes the whole archive to a temporary file and renames it over
  // the old one only when that succeeded.
  if (zip_close(zc.za) != 0) {
    // A failed zip_close leaves the handle valid, so its error text can be read here and ZipCloser
    // discards it on return.
    oErrors << "rvq_zip: cannot write '" << archive << "': " << zip_strerror(zc.za) << "\n";
    return ExitWriteFailed;
  }
  // zip_close has freed the handle.
  zc.za = nullptr;
  if (iArchiveWritten) iArchiveWritten();
  if (!move) return ExitOk;

  // Moved: the archive holds every file, so the files themselves go. Only
  // the very file that was packed is deleted, never a link's target, and
  // only as it was packed: a file written to since it was checked (its size
  // or a time differs) may hold more than the archive and stays.
  int result = ExitOk;
  for (size_t k = 0; k < files.size(); ++k) {
    struct stat st {};
    if (lstat(files[k].c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != identities[k].device ||
        st.st_ino != identities[k].inode) {
      oErrors << "rvq_zip: '" << files[k] << "' was packed, but is a link or was replaced meanwhile: not deleted\n";
      // One file that stays does not stop the loop: the others are still deleted, and the failure
      // code is kept for the end.
      result = ExitWriteFailed;
      continue;
    }
    if (!(StateOf(st) == identities[k])) {
      oErrors << "rvq_zip: '" << files[k] << "' changed while it was packed: not deleted (the archive may hold "
              << "an earlier content)\n";
      result = ExitWriteFailed;
      continue;
    }
    if (unlink(files[k].c_str()) != 0) {
      oErrors << "rvq_zip: '" << files[k] << "' was packed but cannot be deleted: " << std::strerror(errno) << "\n";
      result = ExitWriteFailed;
    }
  }
  return result;
}

// Nothing is written until the loop over all entries has accepted the whole archive. Extraction
// then checks the actual bytes against the declared sizes, because the first pass sees only what
// the archive states about itself.
int UnzipMain(const std::vector<std::string>& iArguments, std::ostream& oErrors, const UnpackLimits& iLimits) {
  bool overwrite = false;
  bool folderGiven = false;
  std::string folder;
  size_t i = 0;
  for (; i < iArguments.size() && iArguments[i].size() > 1 && iArguments[i][0] == '-'; ++i) {
    const std::string& option = iArguments[i];
    if (option == "-o") {
      overwrite = true;
    } else if (option == "-j" || option == "-q") {
    } else if (option == "-d" && !folderGiven && i + 1 < iArguments.size()) {
      // Takes the next argument as the folder, whatever it looks like. A -d at the very end or a
      // second -d falls through to the error branch.
      folder = iArguments[++i];
      folderGiven = true;
    } else {
      oErrors << "rvq_unzip: unknown or misplaced option '" << option << "'\n";
      Usage(oErrors, "rvq_unzip");
      return ExitUsage;
    }
  }
  if (!folderGiven || folder.empty() || iArguments.size() - i != 1) {
    Usage(oErrors, "rvq_unzip");
    return ExitUsage;
  }
  const std::string& archive = iArguments[i];

  // Later lookups, creations and renames go through this descriptor, so they stay in the same
  // folder even if its path is renamed or replaced during the run.
  FileDescriptor folderFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folderFd.Get() < 0) {
    oErrors << "rvq_unzip: cannot open the folder '" << folder << "': " << std::strerror(errno) << "\n";
    return ExitWriteFailed;
  }

  // The archive: that very file, a regular one (no wildcard, no suffix tried).
  const int archiveFd = open(archive.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (archiveFd < 0) {
    oErrors << "rvq_unzip: cannot open '" << archive << "': " << std::strerror(errno) << "\n";
    return ExitBadArchive;
  }
  struct stat archiveStat {};
  // Examines the open descriptor rather than the path, so the file checked is the very file that
  // is read.
  if (fstat(archiveFd, &archiveStat) != 0 || !S_ISREG(archiveStat.st_mode)) {
    close(archiveFd);
    oErrors << "rvq_unzip: '" << archive << "' is not a regular file\n";
    return ExitBadArchive;
  }
  int errorCode = 0;
  ZipCloser zc;
  // On success libzip takes over the descriptor, so it is closed here by hand only on failure.
  // ZIP_CHECKCONS asks for stricter consistency checks of the archive's structure.
  zc.za = zip_fdopen(archiveFd, ZIP_CHECKCONS, &errorCode);
  if (!zc.za) {
    close(archiveFd);
    zip_error_t error;
    zip_error_init_with_code(&error, errorCode);
    oErrors << "rvq_unzip: cannot read '" << archive << "': " << zip_error_strerror(&error) << "\n";
    zip_error_fini(&error);
    return ExitBadArchive;
  }

  const zip_int64_t entryCount = zip_get_num_entries(zc.za, 0);
  if (entryCount < 0) {
    oErrors << "rvq_unzip: cannot read '" << archive << "'\n";
    return ExitBadArchive;
  }
  if (static_cast<std::uint64_t>(entryCount) > iLimits.maxEntries) {
    oErrors << "rvq_unzip: '" << archive << "' holds " << entryCount << " entries, more than "
            << iLimits.maxEntries << "\n";
    return ExitLimit;
  }

  // One accepted file entry: its index for reading it from the archive, its bare target name, and
  // its declared size, against which the extracted bytes are counted.
  struct Planned {
    zip_uint64_t index;
    std::string name;
    std::uint64_t size;
    time_t mtime;
    bool hasTime;
  };
  std::vector<Planned> planned;
  std::set<std::string> names;
  std::uint64_t declaredTotal = 0;
  std::uint64_t compressedTotal = 0;
  for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(entryCount); ++index) {
    zip_stat_t st;
    zip_stat_init(&st);
    // The valid bits say which fields libzip filled in; a size that is not marked valid must not
    // enter the limit checks below. The raw flag delivers the name bytes unconverted.
    if (zip_stat_index(zc.za, index, ZIP_FL_ENC_RAW, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
        !(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE)) {
      oErrors << "rvq_unzip: cannot read entry " << index << " of '" << archive << "'\n";
      return ExitBadArchive;
    }
    const std::string name = st.name;
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zc.za, index, 0, &opsys, &attributes) != 0) {
      oErrors << "rvq_unzip: cannot read entry '" << name << "'\n";
      return ExitBadArchive;
    }
    bool isFolder = !name.empty() && name.back() == '/';
    if (opsys == ZIP_OPSYS_UNIX) {
      // Archives made on Unix keep the file mode in the upper 16 bits. For attributes 0xA1FF0000
      // the mode is 0xA1FF and its type bits 0xA000, which is a symbolic link.
      const mode_t mode = static_cast<mode_t>(attributes >> 16);
      const mode_t type = mode & S_IFMT;
      if (type == S_IFLNK) {
        oErrors << "rvq_unzip: refused: '" << name << "' is a link\n";
        return ExitRefused;
      }
      if (type == S_IFDIR) {
        // The mode decides even when the name has no trailing '/'. A type of 0 means that none was
        // recorded and is treated like a regular file, so with either of these a trailing '/'
        // contradicts the mode and is refused below.
        isFolder = true;
      } else if (type != 0 && type != S_IFREG) {
        oErrors << "rvq_unzip: refused: '" << name << "' is not a regular file\n";
        return ExitRefused;
      } else if (isFolder) {
        oErrors << "rvq_unzip: refused: '" << name << "' is a file with a folder's name\n";
        return ExitRefused;
      }
    }
    // An empty name is refused here too, which makes name[0] valid in the remaining tests. The
    // last test catches drive prefixes such as "C:x".
    if (name.empty() || name[0] == '/' || name[0] == '\\' ||
        (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))) {
      oErrors << "rvq_unzip: refused: '" << name << "' is an absolute name\n";
      return ExitRefused;
    }
    // A ".." anywhere, whichever separator the archive's maker used.
    size_t start = 0;
    // Looks at each piece between separators. In "a/../b" the pieces start at 0, 2 and 5, and the
    // second is refused; "a..b" is one piece and passes. A trailing separator yields one last
    // empty piece at start == size, which compare accepts.
    while (start <= name.size()) {
      size_t end = name.find_first_of("/\\", start);
      if (end == std::string::npos) end = name.size();
      if (name.compare(start, end - start, "..") == 0) {
        oErrors << "rvq_unzip: refused: '" << name << "' leads out of the folder\n";
        return ExitRefused;
      }
      start = end + 1;
    }
    // Skipped only after the name checks, so a folder entry with an absolute name or a ".." still
    // refuses the archive.
    if (isFolder) continue;
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
      oErrors << "rvq_unzip: refused: '" << name << "' is encrypted\n";
      return ExitRefused;
    }
    const std::string bare = BareName(name);
    if (!IsSinglePathComponent(bare)) {
      oErrors << "rvq_unzip: refused: the name '" << name << "' is no plain file name\n";
      return ExitRefused;
    }
    if (IsBookkeepingName(bare)) {
      oErrors << "rvq_unzip: refused: '" << name << "' is named like a file the system keeps\n";
      return ExitRefused;
    }
    // Folders are cut off, so "a/x" and "b/x" would both become "x" and one would overwrite the
    // other.
    if (!names.insert(bare).second) {
      oErrors << "rvq_unzip: refused: the name '" << bare << "' occurs twice\n";
      return ExitRefused;
    }
    declaredTotal += st.size;
    compressedTotal += st.comp_size;
    // The entry's own size is tested as well because a huge one could wrap the sum back to a small
    // number.
    if (st.size > iLimits.maxTotalBytes || declaredTotal > iLimits.maxTotalBytes) {
      oErrors << "rvq_unzip: '" << archive << "' unpacks to more than " << iLimits.maxTotalBytes << " bytes\n";
      return ExitLimit;
    }
    // The division drops the remainder, and a quotient equal to the limit is refused. With the
    // defaults, 2097152 bytes packed into 10486 give 199 and pass; packed into 10485 they give 200
    // and are refused. The test for 0 comes first to avoid a division by zero.
    if (st.size > iLimits.ratioFloorBytes &&
        (st.comp_size == 0 || st.size / st.comp_size >= iLimits.maxRatio)) {
      oErrors << "rvq_unzip: '" << name << "' is compressed beyond the ratio " << iLimits.maxRatio << "\n";
      return ExitLimit;
    }
    struct stat existing {};
    // Looks at the entry itself, not at a link's target. A link to a folder therefore does not
    // count as a folder, and with -o the rename replaces the link.
    if (fstatat(folderFd.Get(), bare.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISDIR(existing.st_mode)) {
        oErrors << "rvq_unzip: refused: a folder '" << bare << "' is in the way\n";
        return ExitRefused;
      }
      if (!overwrite) {
        oErrors << "rvq_unzip: refused: '" << bare << "' exists (-o not given)\n";
        return ExitRefused;
      }
    }
    planned.push_back({index, bare, st.size, (st.valid & ZIP_STAT_MTIME) ? st.mtime : time_t(0),
                       (st.valid & ZIP_STAT_MTIME) != 0});
  }

  // The whole archive under the same ratio: many entries, each too small
  // for the ratio of one entry, may still expand a small archive enormously.
  if (declaredTotal > iLimits.ratioFloorBytes &&
      (compressedTotal == 0 || declaredTotal / compressedTotal >= iLimits.maxRatio)) {
    // With the defaults, ten entries of exactly 1048576 bytes, each packed into 2000, skip the
    // check for one entry because none exceeds the floor. Together they give 10485760 / 20000 =
    // 524 and are refused here.
    oErrors << "rvq_unzip: '" << archive << "' is compressed beyond the ratio " << iLimits.maxRatio
            << " as a whole\n";
    return ExitLimit;
  }

  // Every entry into a temporary file of the folder first.
  TemporaryFiles temporaries(folderFd.Get());
  // temporaryNames[k] belongs to planned[k]; the rename loop relies on that order.
  std::vector<std::string> temporaryNames;
  std::uint64_t writtenTotal = 0;
  std::vector<char> buffer(1 << 16);
  for (const Planned& entry : planned) {
    std::string temporary;
    FileDescriptor out(temporaries.Create(temporary));
    if (out.Get() < 0) {
      oErrors << "rvq_unzip: cannot write into '" << folder << "': " << std::strerror(errno) << "\n";
      return ExitWriteFailed;
    }
    zip_file_t* in = zip_fopen_index(zc.za, entry.index, 0);
    if (!in) {
      oErrors << "rvq_unzip: cannot read '" << entry.name << "': " << zip_strerror(zc.za) << "\n";
      return ExitBadArchive;
    }
    std::uint64_t written = 0;
    int result = ExitOk;
    for (;;) {
      // Reading on until 0 is returned matters: libzip verifies the checksum when it reaches the
      // end of the entry and reports a mismatch as a read error.
      const zip_int64_t n = zip_fread(in, buffer.data(), buffer.size());
      if (n < 0) {
        oErrors << "rvq_unzip: cannot read '" << entry.name << "': " << zip_file_strerror(in) << "\n";
        result = ExitBadArchive;
        break;
      }
      if (n == 0) break;
      written += static_cast<std::uint64_t>(n);
      writtenTotal += static_cast<std::uint64_t>(n);
      // Tested before the block is written, so no more than the declared size reaches the disk for
      // one entry.
      if (written > entry.size) {
        oErrors << "rvq_unzip: '" << entry.name << "' is larger than its archive says\n";
        result = ExitBadArchive;
        break;
      }
      if (writtenTotal > iLimits.maxTotalBytes) {
        oErrors << "rvq_unzip: '" << archive << "' unpacks to more than " << iLimits.maxTotalBytes << " bytes\n";
        result = ExitLimit;
        break;
      }
      if (!WriteAll(out.Get(), buffer.data(), static_cast<size_t>(n))) {
        oErrors << "rvq_unzip: cannot write '" << entry.name << "': " << std::strerror(errno) << "\n";
        result = ExitWriteFailed;
        break;
      }
    }
    // The error branches leave the loop with break instead of returning, so that the entry is
    // closed here in every case.
    zip_fclose(in);
    if (result != ExitOk) return result;
    if (written != entry.size) {
      oErrors << "rvq_unzip: '" << entry.name << "' is shorter than its archive says\n";
      return ExitBadArchive;
    }
    if (entry.hasTime) {
      // The access time becomes the current time, the modification time the entry's. This has to
      // follow the last write, which would set the modification time again.
      const struct timespec times[2] = {{0, UTIME_NOW}, {entry.mtime, 0}};
      futimens(out.Get(), times);
    }
    // Flushed before the rename, so that a crash afterwards does not leave a final name with
    // incomplete content.
    if (fsync(out.Get()) != 0) {
      oErrors << "rvq_unzip: cannot write '" << entry.name << "': " << std::strerror(errno) << "\n";
      return ExitWriteFailed;
    }
    // Closed explicitly because some file systems report a write error only at this point, and the
    // destructor could not pass it on.
    if (const int rc = out.Close(); rc != 0) {
      oErrors << "rvq_unzip: cannot write '" << entry.name << "': " << std::strerror(rc) << "\n";
      return ExitWriteFailed;
    }
    temporaryNames.push_back(temporary);
  }

  // Then into place.
  for (size_t k = 0; k < planned.size(); ++k) {
    // All temporary files are complete by now, so what can still fail is a rename. Files renamed
    // before such a failure keep their final names; the temporaries not yet renamed are removed.
    const char* from = temporaryNames[k].c_str();
    const char* to = planned[k].name.c_str();
    const int rc = overwrite ? renameat(folderFd.Get(), from, folderFd.Get(), to)
                             : RenameNoReplace(folderFd.Get(), from, to);
    if (rc != 0) {
      // Saved first, because the stream output may change errno before it is used for the text and
      // the exit code.
      const int error = errno;
      oErrors << "rvq_unzip: cannot put '" << planned[k].name << "' into place: " << std::strerror(error) << "\n";
      // A name that appeared after the earlier check gives the same exit code as one found by that
      // check.
      return error == EEXIST ? ExitRefused : ExitWriteFailed;
    }
    temporaries.Release(temporaryNames[k]);
  }
  // The renames are changes to the folder itself, so the folder is flushed as well as the files.
  fsync(folderFd.Get());
  return ExitOk;
}

}  // namespace RVQArchiveTool
