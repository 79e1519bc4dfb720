#ifndef CATRscCatalog_h
#define CATRscCatalog_h
// Resource catalogues: the values of a program's resources (icon names,
// sizes) kept in installation files beside its message catalogues.
//
// The catalogue "Name" is the file "Name.CATRsc", found, read and cached as
// the message catalogue "Name.CATNls" is (CATMsgCatalog.h): the same folders,
// the same file format (Key = "value";), the same rules for names and keys;
// CATMsgCatalog::ResetCache forgets both kinds.
//
//   CATRscCatalog::BuildResource("KDNSyncBomChildDialog", "Action.Ignore.Icon")   // "I_KdnSyncIgnore"

#include "CATUnicodeString.h"

class CATRscCatalog {
 public:
  // The value of iKey in iCatalog; iDefault when the catalogue or the key
  // does not exist.
  static CATUnicodeString BuildResource(const CATUnicodeString& iCatalog, const CATUnicodeString& iKey,
                                        const CATUnicodeString& iDefault = CATUnicodeString());
};

#endif
