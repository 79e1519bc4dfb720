#ifndef CATListPtrKDNSchemaDateFormat_h
#define CATListPtrKDNSchemaDateFormat_h
// Ordered, 1-based list of pointers to KDNSchemaDateFormat objects. The list never
// owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNSchemaDateFormat;

CATLISTP_DECLARE(KDNSchemaDateFormat)

#endif
