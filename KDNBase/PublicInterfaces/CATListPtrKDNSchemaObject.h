#ifndef CATListPtrKDNSchemaObject_h
#define CATListPtrKDNSchemaObject_h
// Ordered, 1-based list of pointers to KDNSchemaObject objects. The list never
// owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNSchemaObject;

CATLISTP_DECLARE(KDNSchemaObject)

#endif
