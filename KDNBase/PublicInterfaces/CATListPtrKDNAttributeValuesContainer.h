#ifndef CATListPtrKDNAttributeValuesContainer_h
#define CATListPtrKDNAttributeValuesContainer_h
// List of pointers to attribute entries; the list never owns them
// (CATListPtr.h).

#include "CATListPtr.h"
#include "KDNAttributeValuesContainer.h"

CATLISTP_DECLARE(KDNAttributeValuesContainer)

#endif
