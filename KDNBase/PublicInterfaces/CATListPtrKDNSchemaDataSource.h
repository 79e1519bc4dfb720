#ifndef CATListPtrKDNSchemaDataSource_h
#define CATListPtrKDNSchemaDataSource_h
// Ordered, 1-based list of pointers to KDNSchemaDataSource objects. The list never
// owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNSchemaDataSource;

CATLISTP_DECLARE(KDNSchemaDataSource)

#endif
