#ifndef CATListValCATBaseUnknown_var_h
#define CATListValCATBaseUnknown_var_h
// Value list of object handles (CATListVal.h): each element is a handle of
// its own, holding its own reference; removing it releases that reference.
// Elements are equal when they designate the same component.

#include "CATBaseUnknown.h"
#include "CATListVal.h"

CATLISTV_DECLARE(CATBaseUnknown_var)

#endif
