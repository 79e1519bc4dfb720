#ifndef CATListPtrKDNSchemaAttribute_h
#define CATListPtrKDNSchemaAttribute_h
// Ordered, 1-based list of pointers to KDNSchemaAttribute objects. The list never
// owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNSchemaAttribute;

CATLISTP_DECLARE(KDNSchemaAttribute)

#endif
