#ifndef CATListPtrKDNPdmTreeRef_h
#define CATListPtrKDNPdmTreeRef_h
// Ordered, 1-based list of pointers to KDNPdmTreeRef objects. The list never
// owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNPdmTreeRef;

CATLISTP_DECLARE(KDNPdmTreeRef)

#endif
