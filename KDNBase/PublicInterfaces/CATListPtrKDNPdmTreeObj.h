#ifndef CATListPtrKDNPdmTreeObj_h
#define CATListPtrKDNPdmTreeObj_h
// Ordered, 1-based list of pointers to KDNPdmTreeObj objects. The list never
// owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNPdmTreeObj;

CATLISTP_DECLARE(KDNPdmTreeObj)

#endif
