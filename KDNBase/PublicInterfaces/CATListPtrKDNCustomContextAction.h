#ifndef CATListPtrKDNCustomContextAction_h
#define CATListPtrKDNCustomContextAction_h
// Ordered, 1-based list of pointers to KDNCustomContextAction objects. The list never
// owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNCustomContextAction;

CATLISTP_DECLARE(KDNCustomContextAction)

#endif
