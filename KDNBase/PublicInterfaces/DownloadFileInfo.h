#ifndef DownloadFileInfo_h
#define DownloadFileInfo_h
// What is known of one downloaded file: its modification date in the PDM
// system and its modification time on disk. A download hash-table value is
// built from it.

#include <cstdint>

#include "CATUnicodeString.h"

struct DownloadFileInfo {
  CATUnicodeString m_usArasModificationDate;
  int64_t m_ModificationDateOnDisk = 0;
};

#endif
