#ifndef CATListPtrKDNSchemaFormFrame_h
#define CATListPtrKDNSchemaFormFrame_h
// Ordered, 1-based list of pointers to KDNSchemaFormFrame objects. The list never
// owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNSchemaFormFrame;

CATLISTP_DECLARE(KDNSchemaFormFrame)

#endif
