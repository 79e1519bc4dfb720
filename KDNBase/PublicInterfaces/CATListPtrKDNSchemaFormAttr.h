#ifndef CATListPtrKDNSchemaFormAttr_h
#define CATListPtrKDNSchemaFormAttr_h
// Ordered, 1-based list of pointers to KDNSchemaFormAttr objects. The list never
// owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNSchemaFormAttr;

CATLISTP_DECLARE(KDNSchemaFormAttr)

#endif
