#ifndef CATListOfInt_h
#define CATListOfInt_h
// List of int: the raw collection of int.

#include "CATRawCollint.h"

typedef CATRawCollint CATListOfInt;

#endif
