#ifndef CATListPtrKDNPdmTreeRel_h
#define CATListPtrKDNPdmTreeRel_h
// Ordered, 1-based list of pointers to KDNPdmTreeRel objects. The list never
// owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNPdmTreeRel;

CATLISTP_DECLARE(KDNPdmTreeRel)

#endif
