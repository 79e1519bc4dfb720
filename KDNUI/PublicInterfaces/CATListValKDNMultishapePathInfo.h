#ifndef CATListValKDNMultishapePathInfo_h
#define CATListValKDNMultishapePathInfo_h
// Value list of multishape path records (CATListVal.h), root first,
// occurrence last; Locate and RemoveValue compare original part numbers.

#include "CATListVal.h"
#include "KDNMultishapePathInfo.h"

CATLISTV_DECLARE(KDNMultishapePathInfo)

#endif
