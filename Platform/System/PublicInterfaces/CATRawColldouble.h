#ifndef CATRawColldouble_h
#define CATRawColldouble_h
// 1-based collection of double (CATRawColl.h).

#include "CATRawColl.h"

typedef CATRawColl<double> CATRawColldouble;

#endif
