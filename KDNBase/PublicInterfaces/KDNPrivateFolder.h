#ifndef KDNPrivateFolder_h
#define KDNPrivateFolder_h
// A private folder of one operation for files on their way: an archive
// unpacked before its files are checked, a PDM document written or read
// through its archive, the documents the rename tool writes before they are
// put in place. The folder is made new (owner-only) as
// "<parent>/<prefix><process id>.<random>", holds plain files only, and is
// removed with what is in it when the object goes.
//
// A process killed during the operation leaves its folder behind. So that
// such folders do not pile up, Make first sweeps the stale folders of the
// same prefix in the same parent, SweepStale can be called on its own, and
// SweepStaleOfSession sweeps the session's kinds at its start:
// - the operation holds an exclusive lock (flock) on its open folder for as
//   long as the folder lives; the system drops the lock when the process
//   ends in any way, kill -9 included;
// - a folder is stale when nobody holds its lock and the process named in
//   it no longer runs, or, whatever its name, when nobody holds its lock and
//   its entries have not changed for StaleSeconds (its modification time;
//   this covers a process id taken again by another process); on a file
//   system without locks only after NoLockStaleSeconds;
// - only folders of this user, reached without following a link, are
//   swept; a folder whose lock another process holds is never touched, and
//   neither is anything beside the folders of the prefix.

#include <string>
#include <vector>

class KDNPrivateFolder {
 public:
  // Unchanged this long (seconds), an unlocked folder is stale.
  static constexpr long StaleSeconds = 60;
  // Without locks, a folder is taken as stale only after a day.
  static constexpr long NoLockStaleSeconds = 24L * 3600;

  // The kinds of folders and where they are made: unpacked archives in the
  // exchange folder, PDM documents being saved beside the document, PDM
  // documents being read in the folder for temporary files, the rename tool's
  // documents in its working folder.
  static constexpr const char* UnpackPrefix = ".KDNUnpack.";
  static constexpr const char* DocSavePrefix = ".KDNDocSave.";
  static constexpr const char* DocOpenPrefix = "KDNDocOpen.";
  static constexpr const char* RenamePrefix = ".KDNRename.";

  // Called for a stale folder before it is removed, with the open folder
  // and its parent's path: what the operation had already moved out of it
  // can be taken back.
  typedef void (*BeforeRemoval)(int iFolderFd, const std::string& iParent);

  KDNPrivateFolder() = default;
  ~KDNPrivateFolder();
  KDNPrivateFolder(const KDNPrivateFolder&) = delete;
  KDNPrivateFolder& operator=(const KDNPrivateFolder&) = delete;

  // Sweeps iParent, then makes the new folder iParent/iPrefix<pid>.<random>
  // and locks it; false (errno set) when it cannot be made. Once only.
  bool Make(const std::string& iParent, const char* pcPrefix, BeforeRemoval pBeforeRemoval = nullptr);
  // The folder's path ("" before Make).
  const std::string& Path() const { return m_Path; }
  // The entries of the folder (without "." and "..").
  std::vector<std::string> Entries() const;

  // Removes the stale folders iParent/iPrefix* (see above), calling
  // pBeforeRemoval for each first; the number removed.
  static int SweepStale(const std::string& iParent, const char* pcPrefix, BeforeRemoval pBeforeRemoval = nullptr);

  // The folder for temporary files: TMPDIR when it is an absolute path,
  // else /tmp.
  static std::string TemporaryFolder();

  // At the start of a session: the unpacks and saves killed sessions left in
  // the exchange folder (iExchangeFolder, skipped when empty) and the reads
  // they left in the folder for temporary files; the number removed. Saves
  // beside documents elsewhere go at the next save in their folder.
  static int SweepStaleOfSession(const std::string& iExchangeFolder);

 private:
  void Remove();

  std::string m_Path;
  int m_Fd = -1;
};

#endif
