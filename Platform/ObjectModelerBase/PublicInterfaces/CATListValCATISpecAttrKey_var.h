#ifndef CATListValCATISpecAttrKey_var_h
#define CATListValCATISpecAttrKey_var_h
// Value list of attribute-key handles.

#include "CATISpecAttrKey.h"
#include "CATListVal.h"

CATLISTV_DECLARE(CATISpecAttrKey_var)

#endif
