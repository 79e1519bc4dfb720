#ifndef CATFileIO_h
#define CATFileIO_h
// Reading a whole file and replacing a file whole: the one way every reader
// and writer of files kept by this system goes.
//
// CATReadRegularFile reads the content of a regular file into memory. The
// path is opened without blocking and the opened file's type is checked
// before anything is read, so a FIFO, device or socket planted where a file is
// expected is refused at once instead of hanging the reader. With
// iFollowLinks false, a symbolic link as the last component is refused too.
//
// CATReplaceFile puts a new file holding iBytes at iPath, so that readers see
// either the old file or the complete new one:
// - the bytes go to a temporary file in the same folder, named after the
//   target (CATReplaceFileTemporaryPath), which is flushed to the disk and
//   then renamed over the path; the folder is flushed after the rename
//   (CATReplaceDurable). With CATReplaceUnflushed neither is flushed: the
//   rename alone still shows readers the old file or the whole new one, but
//   after a power loss the path may hold the old file, or an empty one. That
//   is for a file read once, right away, by a program started after the
//   write, and removed after it (a request handed to a program);
// - the new file is readable and writable by its owner only, or has the mode
//   of the file it replaces when that allows less;
// - writers of one path take turns on its temporary file (an advisory lock),
//   and each one starts by emptying it: a temporary file left behind by a
//   writer that was killed is taken over by the next write of the same path;
// - on failure the old file is left as it was and the temporary file is
//   removed.
//
// Both return 0 on success, otherwise an errno value or one of the codes
// below; CATFileErrorText describes any of them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Not a regular file: a folder, a FIFO, a device or a socket.
inline constexpr int CATFileNotRegular = -1;
// Larger than the limit the caller gave.
inline constexpr int CATFileTooLarge = -2;

int CATReadRegularFile(const std::string& iPath, std::string& oContent, std::size_t iMaxBytes = SIZE_MAX,
                       bool iFollowLinks = true);

// Whether CATReplaceFile flushes the new file and its folder to the disk.
enum CATReplaceFlush { CATReplaceDurable, CATReplaceUnflushed };

int CATReplaceFile(const std::string& iPath, std::string_view iBytes, CATReplaceFlush iFlush = CATReplaceDurable);

// The temporary file CATReplaceFile writes iPath through: ".<name>.saving.tmp"
// in the folder of iPath (a name too long for the file system is shortened
// and given a checksum of the whole name).
std::string CATReplaceFileTemporaryPath(const std::string& iPath);

// A short English text for a code returned above.
std::string CATFileErrorText(int iCode);

#endif
