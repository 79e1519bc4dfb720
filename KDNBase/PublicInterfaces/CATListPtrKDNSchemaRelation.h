#ifndef CATListPtrKDNSchemaRelation_h
#define CATListPtrKDNSchemaRelation_h
// Ordered, 1-based list of pointers to KDNSchemaRelation objects. The list never
// owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNSchemaRelation;

CATLISTP_DECLARE(KDNSchemaRelation)

#endif
