#ifndef CATListValKDNBomInstInfo_h
#define CATListValKDNBomInstInfo_h
// Value list of the BOM positions dialog's records (CATListVal.h): each
// element is a copy of its own; Locate, RemoveValue, RemoveDuplicates and list
// equality compare records with KDNBomInstInfo::operator== (the same
// instance).

#include "CATListVal.h"
#include "KDNBomInstInfo.h"

CATLISTV_DECLARE(KDNBomInstInfo)

#endif
