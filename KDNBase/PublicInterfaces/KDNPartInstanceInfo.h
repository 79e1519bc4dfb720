#ifndef KDNPartInstanceInfo_h
#define KDNPartInstanceInfo_h
// One step of a path from a product instance up to the root of the product
// structure: the part number of the parent, the instance's name in it, the
// non-BOM flag (from the CATIA side), and the instance names the PDM server
// holds for the step (from the PDM side).
//
// Two records are equal when part number and instance name are equal
// (exactly); the name list and the flag are not compared. A new record has
// empty texts, an empty list and the flag false.

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"

class KDNPartInstanceInfo {
 public:
  KDNPartInstanceInfo();
  KDNPartInstanceInfo(const KDNPartInstanceInfo& iOther);
  KDNPartInstanceInfo& operator=(const KDNPartInstanceInfo& iOther);
  virtual ~KDNPartInstanceInfo();

  // CATIA side: part number, instance name and non-BOM flag.
  void SetInstanceInfo(const CATUnicodeString& usPartNumber, const CATUnicodeString& usInstanceName,
                       const unsigned char& bNonBom);
  // PDM side: part number and the instance names (the list is replaced).
  void SetInstanceInfo(const CATUnicodeString& usPartNumber, const CATListValCATUnicodeString& InstanceNames);

  // Copy the fields out; a null output is skipped.
  void GetInstanceInfo(CATUnicodeString* pusPartNumber, CATUnicodeString* pusInstanceName,
                       unsigned char* pbNonBom = nullptr) const;
  void GetInstanceInfo(CATUnicodeString* pusPartNumber, CATListValCATUnicodeString* pInstanceNames) const;

  int operator==(const KDNPartInstanceInfo& iOther) const;
  int operator!=(const KDNPartInstanceInfo& iOther) const;

 private:
  CATUnicodeString m_usPartNumber;
  CATUnicodeString m_usInstanceName;
  CATListValCATUnicodeString m_InstanceNames;
  unsigned char m_bNonBom;
};

#endif
