#ifndef KDNHostPrivateFile_h
#define KDNHostPrivateFile_h
// The host reads a text a script names by its file (a password, a field's
// text) only from a regular file of at most 64 KiB: a pipe, a device or a
// folder is refused before anything is read (a pipe would wait for a writer
// for ever, a device such as /dev/zero would never end). A secret's file
// must moreover belong to the user and be readable by no one else.

#include <string>

namespace KDNHostPrivateFile {

// The largest file read.
constexpr size_t kMaxBytes = 64 * 1024;

// The whole text of the file at iPath into *pText; with bSecret the file must
// be the user's own with no rights for group and others. False with the
// reason in *pProblem ("the password file PATH is not a regular file", ...),
// iWhat naming the file ("the password file").
bool Read(const std::string& iPath, bool bSecret, const std::string& iWhat, std::string* pText,
          std::string* pProblem);

}  // namespace KDNHostPrivateFile

#endif
