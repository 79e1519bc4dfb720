#ifndef CATRawCollPV_h
#define CATRawCollPV_h
// 1-based collection of void*, never owning what they point to (CATRawColl.h).
// QuickSort takes int (*)(const void*, const void*) or int (*)(void*, void*)
// and hands it the two stored pointers.

#include "CATRawColl.h"

typedef CATRawColl<void*> CATRawCollPV;

#endif
