#ifndef CATListPtrCATMathTransformation_h
#define CATListPtrCATMathTransformation_h
// List of pointers to transformations; the list never owns them (CATListPtr.h).

#include "CATListPtr.h"
#include "CATMathTransformation.h"

CATLISTP_DECLARE(CATMathTransformation)

#endif
