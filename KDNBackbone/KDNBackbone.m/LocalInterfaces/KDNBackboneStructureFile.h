#ifndef KDNBackboneStructureFile_h
#define KDNBackboneStructureFile_h
// The structure file of one backbone request: taken into the exchange
// folder before the command starts and, when the structure request refuses
// the document, removed again.
//
// Take resolves each folder once and keeps it open: the listener's folder
// (a path in the parameters) and the exchange folder. Every later step goes
// through the open folder, never again through the path, so a link in the
// path that is re-pointed meanwhile leads nowhere. The listener's file is
// opened once (never through a link at its own name), checked and copied
// from what was opened; the copy is written beside the exchange file and
// renamed into place.
//
// RemoveTaken removes what Take took, the copy in the exchange folder and
// the listener's file it was copied from, each only while the name still
// holds that same file (device and inode): a newer document that took the
// name meanwhile stays.

#include <string>

#include "CATUnicodeString.h"

class KDNBackboneStructureFile {
 public:
  // The only name a structure file may have.
  static const char* const kFileName;
  // The largest structure file taken.
  static const long long kMaxBytes = 16LL * 1024 * 1024;

  KDNBackboneStructureFile();
  ~KDNBackboneStructureFile();
  KDNBackboneStructureFile(const KDNBackboneStructureFile&) = delete;
  KDNBackboneStructureFile& operator=(const KDNBackboneStructureFile&) = delete;

  // Takes the structure file the parameters name: either the bare name (a
  // file already in the exchange folder) or that name in the listener's
  // folder, which is copied into the exchange folder (the listener's file
  // stays). The bare file name for the dispatcher, or false with the reason.
  bool Take(const CATUnicodeString& usParameters, CATUnicodeString* pusFileName, std::string* oReason);
  // Removes what Take took, as told above; nothing when it took nothing.
  void RemoveTaken();

 private:
  struct FileIdentity {
    bool bKnown = false;
    unsigned long long ullDevice = 0;
    unsigned long long ullInode = 0;
  };
  bool TakeFromListenersFolder(const std::string& sPath, std::string* oReason);
  bool CopyIntoExchangeFolder(int iSourceFd, std::string* oReason);
  // Removes the entry of the folder when it still is that file.
  void RemoveIfSame(int iFolderFd, const FileIdentity& Identity, const char* pcWhat);

  int m_iExchangeFolderFd;
  std::string m_ExchangeFolder;
  // The copy in the exchange folder (or the file named by a bare name).
  FileIdentity m_Copy;
  // The listener's folder and file (unknown for a bare name).
  int m_iListenerFolderFd;
  std::string m_ListenerFolder;
  FileIdentity m_Source;
};

#endif
