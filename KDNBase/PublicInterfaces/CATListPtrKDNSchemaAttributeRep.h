#ifndef CATListPtrKDNSchemaAttributeRep_h
#define CATListPtrKDNSchemaAttributeRep_h
// Ordered, 1-based list of pointers to KDNSchemaAttributeRep objects. The list never
// owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNSchemaAttributeRep;

CATLISTP_DECLARE(KDNSchemaAttributeRep)

#endif
