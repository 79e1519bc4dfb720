#ifndef KDNHashTableDownldFileInfoValue_h
#define KDNHashTableDownldFileInfoValue_h
// Hash-table value describing a downloaded file: its modification date in the
// PDM system and its modification time on disk.

#include <cstdint>
#include <string>
#include <utility>

#include "DownloadFileInfo.h"
#include "KDNHashTableValue.h"

class KDNHashTableDownldFileInfoValue : public KDNHashTableValue {
 public:
  static const char* const TypeName;  // "KDNHashTableDownldFileInfoValue"

  KDNHashTableDownldFileInfoValue(const CATUnicodeString& iKey, const DownloadFileInfo& iInfo);
  ~KDNHashTableDownldFileInfoValue() override;

  const CATUnicodeString& GetArasModificationDate() const { return m_usArasModificationDate; }
  void SetArasModificationDate(const CATUnicodeString& iDate) {
    m_usArasModificationDate = iDate;
    m_WrittenElement.clear();
  }
  const int64_t& GetModificationDateOnDisk() const { return m_ModificationDateOnDisk; }
  void SetModificationDateOnDisk(int64_t iTime) {
    m_ModificationDateOnDisk = iTime;
    m_WrittenElement.clear();
  }

  // The record's element as the record file holds it, kept from the last
  // write of the file (empty before it and after any change of the record),
  // so that a write goes over the records without writing each anew.
  const std::string& GetWrittenElement() const { return m_WrittenElement; }
  void SetWrittenElement(std::string&& iElement) const { m_WrittenElement = std::move(iElement); }

 private:
  CATUnicodeString m_usArasModificationDate;
  int64_t m_ModificationDateOnDisk;
  mutable std::string m_WrittenElement;
};

KDN_HTAB_DECLARE(KDNHashTableDownldFileInfoValue)

#endif
