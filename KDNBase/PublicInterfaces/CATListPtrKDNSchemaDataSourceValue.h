#ifndef CATListPtrKDNSchemaDataSourceValue_h
#define CATListPtrKDNSchemaDataSourceValue_h
// Ordered, 1-based list of pointers to KDNSchemaDataSourceValue objects. The list never
// owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNSchemaDataSourceValue;

CATLISTP_DECLARE(KDNSchemaDataSourceValue)

#endif
