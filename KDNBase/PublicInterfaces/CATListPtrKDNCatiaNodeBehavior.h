#ifndef CATListPtrKDNCatiaNodeBehavior_h
#define CATListPtrKDNCatiaNodeBehavior_h
// Ordered, 1-based list of pointers to KDNCatiaNodeBehavior objects. The list never
// owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNCatiaNodeBehavior;

CATLISTP_DECLARE(KDNCatiaNodeBehavior)

#endif
