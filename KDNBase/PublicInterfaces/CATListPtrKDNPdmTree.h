#ifndef CATListPtrKDNPdmTree_h
#define CATListPtrKDNPdmTree_h
// Ordered, 1-based list of pointers to KDNPdmTree objects. The list never
// owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNPdmTree;

CATLISTP_DECLARE(KDNPdmTree)

#endif
