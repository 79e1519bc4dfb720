#ifndef CATListPtrKDNSchemaForm_h
#define CATListPtrKDNSchemaForm_h
// Ordered, 1-based list of pointers to KDNSchemaForm objects. The list never
// owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNSchemaForm;

CATLISTP_DECLARE(KDNSchemaForm)

#endif
