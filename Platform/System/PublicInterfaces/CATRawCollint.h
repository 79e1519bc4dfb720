#ifndef CATRawCollint_h
#define CATRawCollint_h
// 1-based collection of int (CATRawColl.h).

#include "CATRawColl.h"

typedef CATRawColl<int> CATRawCollint;

#endif
