#ifndef CATListOfCATString_h
#define CATListOfCATString_h
// Value list of CATString (CATListVal.h).

#include "CATListVal.h"
#include "CATString.h"

CATLISTV_DECLARE(CATString)

#endif
