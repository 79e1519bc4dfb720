#ifndef KDNAuxPsnNodeInfo_h
#define KDNAuxPsnNodeInfo_h
// One auxiliary product node of a synchronisation run (a product that is
// synchronised with a part instead of as a part of its own): its CATIA part
// number for the link to PDM, the product, and the part numbers of the BOM
// parents that use it, in the order they were added (the same number may
// come twice). The structure check before a run keeps one per auxiliary
// product and reports those with more than one BOM parent.
//
// Two records are equal when their part numbers are; the product and the
// parents do not count. Construction and comparison raise their failures as
// CATIA errors (CATError::Throw); GetInfo returns them.

#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNAuxPsnNodeInfo {
 public:
  // Takes the part number from the product's link to PDM. Raises the
  // internal error of the null handle for a null product or one without
  // that link, and the link's failure (a KDNInformation or KDNWarning as
  // it is).
  explicit KDNAuxPsnNodeInfo(const CATIProduct_var& spIProductOnAuxPsnNode);
  KDNAuxPsnNodeInfo(const KDNAuxPsnNodeInfo& Other);
  KDNAuxPsnNodeInfo& operator=(const KDNAuxPsnNodeInfo& Other);
  virtual ~KDNAuxPsnNodeInfo();

  // Equal part numbers; a record without part number cannot be compared
  // (raises the assertion error).
  int operator==(const KDNAuxPsnNodeInfo& Other) const;
  int operator!=(const KDNAuxPsnNodeInfo& Other) const;

  // The part number the records are compared by.
  const CATUnicodeString& GetAuxPsnNodePartNumber() const { return m_usAuxPsnNodePartNumber; }
  void AppendBomParentPartNumber(const CATUnicodeString& usBomParentPartNumber);
  int GetBomParentPartNumberListSize() const;

  // The part number, the file name of the product's reference document and
  // the BOM parent part numbers (all three required).
  HRESULT GetInfo(CATUnicodeString* pusAuxPartNumber, CATUnicodeString* pusAuxFileName,
                  CATListValCATUnicodeString* pBomParentPartNumbers) const;

 private:
  CATUnicodeString m_usAuxPsnNodePartNumber;
  CATIProduct_var m_spIProductOnAuxPsnNode;
  CATListValCATUnicodeString m_BomParentPartNumbers;
};

#endif
