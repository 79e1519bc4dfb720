#ifndef CATListValCATISpecObject_var_h
#define CATListValCATISpecObject_var_h
// Value list of feature-object handles; elements are equal when they
// designate the same object.

#include "CATISpecObject.h"
#include "CATListVal.h"

CATLISTV_DECLARE(CATISpecObject_var)

#endif
