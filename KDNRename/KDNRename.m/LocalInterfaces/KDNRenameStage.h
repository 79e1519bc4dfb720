#ifndef KDNRenameStage_h
#define KDNRenameStage_h
// Where a run of the rename tool writes: a private folder of the run inside
// the working directory (KDNPrivateFolder, ".KDNRename.<pid>.<random>"),
// which holds its log, its message file and every renamed document until the
// run ends. The documents are put in place together at the end, the log and
// the message file last; a run that fails, or is killed, before that leaves
// none of its documents in the working directory.
//
// Putting the documents in place (Commit) first writes the list of what it
// moves into the folder (".KDNRename.commit": device, inode and name per
// document), then renames each document into the working directory. When a
// rename fails, the documents already moved are taken back. The list stays
// until the run has done everything else (Finish, just before the log and
// the message file go in place): when the run is killed before that, its
// next start finds the folder of a process that no longer runs and takes the
// documents back by that list (only files that are still the very ones
// moved), then removes the folder. Folders of runs that still run, of other
// users, and anything else in the working directory are never touched.
//
// Every file is made fresh (exclusive create, no link followed) and is
// readable and writable by its owner only; the renamed documents are put in
// place with that mode.

#include <string>
#include <vector>

#include "KDNPrivateFolder.h"

namespace KDNRename {

// The run's files for people and for the duplicate-structure dialog.
inline constexpr const char* LogName = "KDNRename.log";
inline constexpr const char* MessageName = "KDNRenameMessage.txt";

class RenameStage {
 public:
  // The list of what a commit moves, inside the folder.
  static constexpr const char* CommitListName = ".KDNRename.commit";

  // Sweeps the folders of killed runs out of iWorkDir (taking back what they
  // had moved), then makes the run's own; false when it cannot be made.
  bool Make(const std::string& iWorkDir);
  const std::string& Folder() const { return m_Folder.Path(); }
  // The path a file of that name has in the folder.
  std::string PathOf(const std::string& iName) const;

  // Makes the file iName in the folder, fresh and owner-only, and closes it;
  // false (errno set) when it cannot.
  bool CreateFresh(const std::string& iName) const;

  // A document written into the folder as iName, to be put in place at
  // iTarget (a file of the working directory).
  void Add(const std::string& iName, const std::string& iTarget);
  size_t Count() const { return m_Files.size(); }

  // Puts every added document in place, in the order added. On failure, the
  // ones moved are taken back, oFailed is the index of the document that
  // could not be put in place and false is returned.
  bool Commit(size_t& oFailed);

  // The run has succeeded: what Commit put in place stays.
  void Finish() const;

  // Moves a file of the folder (the log, the message file) to iTarget:
  // whether it was moved.
  bool Publish(const std::string& iName, const std::string& iTarget) const;

 private:
  struct Staged {
    std::string name;
    std::string target;
  };
  KDNPrivateFolder m_Folder;
  std::string m_WorkDir;
  std::vector<Staged> m_Files;
};

// Removes the message file and the log an earlier run left in iWorkDir, so
// that they never pass for this run's.
void RemoveEarlierOutputs(const std::string& iWorkDir);

}  // namespace KDNRename

#endif
