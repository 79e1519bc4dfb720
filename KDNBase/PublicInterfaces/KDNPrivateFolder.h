#ifndef KDNPrivateFolder_h
#define KDNPrivateFolder_h
// A private folder of one operation for files on their way: an archive
// unpacked before its files are checked, a PDM document written or read
// through its archive. The folder is made new (owner-only) as
// "<parent>/<prefix><random>", holds plain files only, and is removed with
// what is in it when the object goes.
//
// A process killed during the operation leaves its folder behind. So that
// such folders do not pile up, Make first sweeps the stale folders of the
// same prefix in the same parent, and SweepStale can be called on its own:
// - the operation holds an exclusive lock (flock) on its open folder for as
//   long as the folder lives; the system drops the lock when the process
//   ends in any way, kill -9 included;
// - a folder is stale when nobody holds its lock and its entries have not
//   changed for StaleSeconds (its modification time; this covers the moment
//   between making a folder and locking it); on a file system without locks
//   only after NoLockStaleSeconds;
// - only folders of this user, reached without following a link, are
//   swept; a folder whose lock another process holds is never touched.

#include <string>
#include <vector>

class KDNPrivateFolder {
 public:
  // Unchanged this long (seconds), an unlocked folder is stale.
  static constexpr long StaleSeconds = 60;
  // Without locks, a folder is taken as stale only after a day.
  static constexpr long NoLockStaleSeconds = 24L * 3600;

  KDNPrivateFolder() = default;
  ~KDNPrivateFolder();
  KDNPrivateFolder(const KDNPrivateFolder&) = delete;
  KDNPrivateFolder& operator=(const KDNPrivateFolder&) = delete;

  // Sweeps iParent, then makes the new folder iParent/iPrefix<random> and
  // locks it; false (errno set) when it cannot be made. Once only.
  bool Make(const std::string& iParent, const char* pcPrefix);
  // The folder's path ("" before Make).
  const std::string& Path() const { return m_Path; }
  // The entries of the folder (without "." and "..").
  std::vector<std::string> Entries() const;

  // Removes the stale folders iParent/iPrefix* (see above); the number
  // removed.
  static int SweepStale(const std::string& iParent, const char* pcPrefix);

 private:
  void Remove();

  std::string m_Path;
  int m_Fd = -1;
};

#endif
