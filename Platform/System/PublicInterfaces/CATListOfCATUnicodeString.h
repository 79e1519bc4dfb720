#ifndef CATListOfCATUnicodeString_h
#define CATListOfCATUnicodeString_h
// Value list of CATUnicodeString (CATListVal.h).

#include "CATListVal.h"
#include "CATUnicodeString.h"

CATLISTV_DECLARE(CATUnicodeString)

#endif
