#ifndef CATListPtrKDNSchemaDateValue_h
#define CATListPtrKDNSchemaDateValue_h
// Ordered, 1-based list of pointers to KDNSchemaDateValue objects. The list never
// owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNSchemaDateValue;

CATLISTP_DECLARE(KDNSchemaDateValue)

#endif
