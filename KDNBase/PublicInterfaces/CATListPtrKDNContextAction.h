#ifndef CATListPtrKDNContextAction_h
#define CATListPtrKDNContextAction_h
// Ordered, 1-based list of pointers to KDNContextAction objects. The list never
// owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNContextAction;

CATLISTP_DECLARE(KDNContextAction)

#endif
