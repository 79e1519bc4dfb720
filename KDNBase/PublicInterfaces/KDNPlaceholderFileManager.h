#ifndef KDNPlaceholderFileManager_h
#define KDNPlaceholderFileManager_h
// The register of placeholder files: empty files that the file services write
// into the exchange folder in place of CATIA files not downloaded yet, each
// registered with the information needed to download the real file.
//
// The one instance is g_PlaceholderFileManager, made by the base library's
// start-up (null before and after). Its constructor sweeps placeholders left
// over from an earlier session out of the exchange folder; its destructor
// deletes the registered placeholders that are still empty.
//
// Placeholders this system makes are CATPart files of 0 bytes (written by the
// file services) or of exactly 70 bytes (written by earlier versions). The
// sweep deletes only such files: regular files (no links, no folders) directly
// in the exchange folder whose name is a single path component with the
// extension "CATPart". Every other file is left alone.
//
// Keys are full paths compared exactly, letter case included; the download
// information is opaque text (the file services give two fields, each followed
// by "|").

#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNHashTableStringValue.h"

class KDNPlaceholderFileManager : public CATHashTabKDNHashTableStringValue {
 public:
  // Sweeps the exchange folder (KDNSchemaUtil::GetExMapPath); a missing
  // folder is traced and nothing else happens.
  KDNPlaceholderFileManager();
  // Deletes the registered placeholders that are still empty.
  ~KDNPlaceholderFileManager() override;

  // Registers (or re-registers, replacing the information) a placeholder.
  HRESULT AddPlaceholderFile(const CATUnicodeString& usFilePath, const CATUnicodeString& usDownloadInfo);

  // Whether the registered file is still an empty placeholder. The file
  // examined is pusFileToExamine when given, else the registered path. A file
  // that has received content is dropped from the register (FALSE); a file
  // that cannot be read stays registered (FALSE). When TRUE and
  // pusDownloadInfo is given, it receives the download information followed by
  // the path. The times (seconds since 1970) are given whenever the file could
  // be read.
  CATBoolean IsPlaceholderFile(const CATUnicodeString& usFilePath, CATUnicodeString* pusDownloadInfo = NULL,
                               const CATUnicodeString* pusFileToExamine = NULL,
                               long long* pLastAccessTime = NULL, long long* pLastModificationTime = NULL);

  // The number of registered placeholders.
  int GetPlaceholderCount() const;

  // Sizes of the placeholder files this system writes.
  static constexpr long long EmptyPlaceholderSize = 0;
  static constexpr long long LegacyPlaceholderSize = 70;

 private:
  KDNPlaceholderFileManager(const KDNPlaceholderFileManager&) = delete;
  KDNPlaceholderFileManager& operator=(const KDNPlaceholderFileManager&) = delete;
  void SweepStalePlaceholderFiles();
};

// The process's register; null outside start-up and shutdown.
extern KDNPlaceholderFileManager* g_PlaceholderFileManager;

#endif
