#ifndef KDNGenericShapeTypes_H
#define KDNGenericShapeTypes_H

#include "CATUnicodeString.h"
#include "KDNGlobalConstants.h"

// Whether the CATIA document type is one of the generic shape types that the
// session configures (empty names never match).
inline bool KDNIsGenericShapeType(const CATUnicodeString& usType) {
  if (usType.GetLengthInChar() == 0) return false;
  return usType == usGENERICSHAPE_1 || usType == usGENERICSHAPE_2 || usType == usGENERICSHAPE_3 ||
         usType == usGENERICSHAPE_4 || usType == usGENERICSHAPE_5;
}

#endif
