#ifndef RVQArchiveTool_h
#define RVQArchiveTool_h
// rvq_zip and rvq_unzip: the archive programs the base library starts to pack
// and unpack structure archives, over libzip. The programs' mains only hand
// their arguments to ZipMain and UnzipMain.
//
//   rvq_zip [-0] [-q] [-j] [-m] ARCHIVE FILE...
//     Adds the files to the archive (created when missing), each stored
//     uncompressed under its bare name (the text after the last '/'). Every
//     argument is taken literally: no wildcard, no suffix is tried. The
//     options -0, -q and -j are accepted and always in force (store, quiet,
//     no folder names). With -m the files are moved into the archive: once
//     the archive is completely written, each file is deleted (a link, a
//     file replaced by another one meanwhile, or a file whose size or times
//     changed since it was checked, so that the archive may not hold what
//     it holds now, is left alone and reported).
//     Without -m the files are never touched. Any other option is refused.
//     Refused, with nothing written (and no file deleted): a file that is
//     missing or not a regular file, the archive itself as a
//     file, a bare name that is no single path component (CATPathUtil.h's
//     rule, also no '\'), two files of one bare name, or a bare name the
//     archive already holds. The archive is written to a temporary file
//     beside it and renamed over it once complete, so a failed run leaves the
//     old archive as it was.
//
//   rvq_unzip -o -j -q -d FOLDER ARCHIVE
//     Writes the archive's files into FOLDER under their bare names. The
//     archive argument is taken literally and must be a regular file. Every
//     entry is checked before anything is written; the whole archive is
//     refused for a link or any entry that is neither a regular file nor a
//     folder, an absolute name, a name with a ".." component, a name that
//     still holds a separator ('\') or is no single path component after the
//     folders are cut off, two entries of one bare name, the name of one of
//     the exchange folder's bookkeeping files (IsBookkeepingName), an
//     encrypted entry, and archives beyond the limits (UnpackLimits: number
//     of entries, total size, ratio of an entry's size to its compressed
//     size, and the same ratio for all files of the archive together). Folder entries are skipped. Without -o an existing file of an
//     entry's name refuses the archive; with -o it is replaced (a link of
//     that name is replaced, never written through); an existing folder
//     always refuses it. Each entry is written to a temporary file in FOLDER
//     (owner-only), checked against its declared size, its checksum and the
//     limits while it is written, flushed to the disk, given the entry's
//     time, and only when every entry is complete are they renamed into
//     place (without -o never replacing a file that appeared meanwhile).
//     Any failure removes the temporary files.
//
// Exit codes: 0 success, 2 usage, 3 unreadable or corrupt archive, 4 input
// file missing or unreadable, 5 entry or name refused, 6 limit exceeded,
// 7 writing failed (for -m also: the archive is complete but a file could
// not be deleted). Errors go to the error stream, also with -q.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace RVQArchiveTool {

enum ExitCode : int {
  ExitOk = 0,
  ExitUsage = 2,
  ExitBadArchive = 3,
  ExitBadInput = 4,
  ExitRefused = 5,
  ExitLimit = 6,
  ExitWriteFailed = 7
};

struct UnpackLimits {
  // Entries of the archive, folders included.
  std::uint64_t maxEntries = 50000;
  // Bytes of all files together, as declared and as actually written.
  std::uint64_t maxTotalBytes = std::uint64_t(8) << 30;
  // Size over compressed size of one entry, checked for entries larger than
  // ratioFloorBytes (small files may compress very well), and of all files
  // together when they are larger than ratioFloorBytes together.
  std::uint64_t maxRatio = 200;
  std::uint64_t ratioFloorBytes = std::uint64_t(1) << 20;
};

// iArguments: the arguments after the program's name. iArchiveWritten, when
// given, is called once the archive is completely written, before any file
// is deleted (tests change a file there).
int ZipMain(const std::vector<std::string>& iArguments, std::ostream& oErrors,
            const std::function<void()>& iArchiveWritten = nullptr);
int UnzipMain(const std::vector<std::string>& iArguments, std::ostream& oErrors,
              const UnpackLimits& iLimits = UnpackLimits());

// One entry of one folder: not empty, not "." or "..", no '/' or '\', no
// control character (bytes below 0x20, 0x7F, and the UTF-8 forms of U+0080
// to U+009F).
bool IsSinglePathComponent(std::string_view iName);

// Whether a bare name is one of the files the system keeps for itself in the
// exchange folder: the one list of KDNBookkeepingNames.h.
bool IsBookkeepingName(std::string_view iName);

}  // namespace RVQArchiveTool

#endif
