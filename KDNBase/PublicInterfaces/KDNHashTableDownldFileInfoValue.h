#ifndef KDNHashTableDownldFileInfoValue_h
#define KDNHashTableDownldFileInfoValue_h
// Hash-table value describing a downloaded file: its modification date in the
// PDM system and its modification time on disk.

#include <cstdint>

#include "DownloadFileInfo.h"
#include "KDNHashTableValue.h"

class KDNHashTableDownldFileInfoValue : public KDNHashTableValue {
 public:
  static const char* const TypeName;  // "KDNHashTableDownldFileInfoValue"

  KDNHashTableDownldFileInfoValue(const CATUnicodeString& iKey, const DownloadFileInfo& iInfo);
  ~KDNHashTableDownldFileInfoValue() override;

  const CATUnicodeString& GetArasModificationDate() const { return m_usArasModificationDate; }
  void SetArasModificationDate(const CATUnicodeString& iDate) { m_usArasModificationDate = iDate; }
  const int64_t& GetModificationDateOnDisk() const { return m_ModificationDateOnDisk; }
  void SetModificationDateOnDisk(int64_t iTime) { m_ModificationDateOnDisk = iTime; }

 private:
  CATUnicodeString m_usArasModificationDate;
  int64_t m_ModificationDateOnDisk;
};

KDN_HTAB_DECLARE(KDNHashTableDownldFileInfoValue)

#endif
