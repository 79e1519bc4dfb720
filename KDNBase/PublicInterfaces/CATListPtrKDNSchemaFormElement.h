#ifndef CATListPtrKDNSchemaFormElement_h
#define CATListPtrKDNSchemaFormElement_h
// Ordered, 1-based list of pointers to KDNSchemaFormElement objects. The list never
// owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNSchemaFormElement;

CATLISTP_DECLARE(KDNSchemaFormElement)

#endif
