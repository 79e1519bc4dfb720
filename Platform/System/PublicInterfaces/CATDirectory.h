#ifndef CATDirectory_h
#define CATDirectory_h
// Listing the entries of a folder; making and deleting a folder.
//
//   CATDirectory dir;
//   if (CATOpenDirectory(pcFolder, &dir) != CATLibSuccess) ... not a folder ...
//   CATDirectoryEntry entry;
//   int endOfDir = 0;
//   while (CATReadDirectory(&dir, &entry, &endOfDir) == CATLibSuccess && !endOfDir) ... entry.name ...
//   CATCloseDirectory(&dir);
//
// CATOpenDirectory succeeds only for a path that names a folder that can be
// read (a link to a folder included); a missing path, an empty or null path,
// a file and a folder without read permission give CATLibError and leave the
// directory closed. CATReadDirectory gives the next entry name (never "." or
// "..", in the order the file system delivers them); at the end it succeeds
// with *oEndOfDir set to 1 and an empty name. It fails for a closed directory
// or null arguments. CATCloseDirectory closes an open directory; closing one
// that is not open fails. A directory left open is closed when its
// CATDirectory goes out of scope; a CATDirectory cannot be copied.
//
// CATCreateDirectory makes one new folder (its parent must exist) that only
// its owner can read, write and enter (mode 0700). It fails (CATLibError) for
// a null or empty path, when anything lies at the path already (a file, a
// folder, a link, even a dangling one) and when the folder cannot be made;
// so a caller that wants a folder of its own takes another name on failure.
// CATDeleteDirectory deletes an empty folder; it fails for a null or empty
// path, a missing path, a file or a link, and a folder that is not empty.

#include <climits>

#include "CATLibStatus.h"

struct CATDirectoryEntry {
  char name[NAME_MAX + 1] = {};
};

class CATDirectory {
 public:
  CATDirectory() = default;
  CATDirectory(const CATDirectory&) = delete;
  CATDirectory& operator=(const CATDirectory&) = delete;
  ~CATDirectory();

  bool IsOpen() const { return _handle != nullptr; }

 private:
  friend CATLibStatus CATOpenDirectory(const char* iPath, CATDirectory* oDir);
  friend CATLibStatus CATReadDirectory(CATDirectory* iDir, CATDirectoryEntry* oEntry, int* oEndOfDir);
  friend CATLibStatus CATCloseDirectory(CATDirectory* iDir);
  void* _handle = nullptr;
};

// Opens the folder iPath; an open directory is closed first.
CATLibStatus CATOpenDirectory(const char* iPath, CATDirectory* oDir);
CATLibStatus CATReadDirectory(CATDirectory* iDir, CATDirectoryEntry* oEntry, int* oEndOfDir);
CATLibStatus CATCloseDirectory(CATDirectory* iDir);

CATLibStatus CATCreateDirectory(const char* iPath);
CATLibStatus CATDeleteDirectory(const char* iPath);

#endif
