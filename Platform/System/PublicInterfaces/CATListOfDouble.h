#ifndef CATListOfDouble_h
#define CATListOfDouble_h
// List of double: the raw collection of double.

#include "CATRawColldouble.h"

typedef CATRawColldouble CATListOfDouble;

#endif
