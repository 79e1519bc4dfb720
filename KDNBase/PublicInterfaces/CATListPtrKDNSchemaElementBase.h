#ifndef CATListPtrKDNSchemaElementBase_h
#define CATListPtrKDNSchemaElementBase_h
// Ordered, 1-based list of pointers to schema elements. The list never owns
// the elements; whoever fills it says who does.

#include "CATListPtr.h"

class KDNSchemaElementBase;

CATLISTP_DECLARE(KDNSchemaElementBase)

#endif
