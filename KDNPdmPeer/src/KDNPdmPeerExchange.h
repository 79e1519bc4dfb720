#ifndef KDNPdmPeerExchange_h
#define KDNPdmPeerExchange_h
// The exchange folder as the peer uses it: every name it reads, writes or
// removes there is one path component of that folder (CATIsSinglePathComponent),
// checked before use; nothing is read through a symbolic link; every file is
// written whole to a temporary file of the folder that is then renamed over the
// name (CATReplaceFile), so a reader sees the old file or the complete new one.
// The same rules serve the peer folder (canned answers, downloads, vault).

#include <string>
#include <string_view>

class KDNPdmPeerFolder {
 public:
  // The marker of an asynchronous request.
  static constexpr const char* MarkerName = "AsyncPdmRequestRunning";
  // The largest file the peer reads.
  static constexpr size_t MaxReadBytes = size_t(512) << 20;

  // False with the reason when the path names no folder; symbolic links on
  // the way to it are resolved once here.
  bool Open(const std::string& iPath, std::string& oProblem);
  const std::string& Path() const { return m_Path; }

  // The full path of iName in the folder; false with the reason when iName
  // is no single path component.
  bool PathOf(const std::string& iName, std::string& oPath, std::string& oProblem) const;
  // The name of iFullPath in this folder: the path must be the folder (as
  // given or resolved), a separator and one path component; false with the
  // reason otherwise.
  bool NameOf(const std::string& iFullPath, std::string& oName, std::string& oProblem) const;

  // Reads the regular file iName (not through a link); false with the reason.
  bool Read(const std::string& iName, std::string& oContent, std::string& oProblem) const;
  bool Exists(const std::string& iName) const;
  // Replaces the file iName by iBytes (temporary file renamed into place).
  bool Write(const std::string& iName, std::string_view iBytes, std::string& oProblem) const;
  // The same without flushing to the disk (downloaded files: a reader sees
  // the old file or the whole new one, also when the writer is killed, but a
  // power loss may lose it).
  bool WriteUnflushed(const std::string& iName, std::string_view iBytes, std::string& oProblem) const;
  // Removes the entry iName; a missing one is no failure.
  bool Remove(const std::string& iName, std::string& oProblem) const;

 private:
  std::string m_Given;     // as given, without trailing separators
  std::string m_Path;      // resolved
};

#endif
