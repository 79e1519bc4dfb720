#ifndef CATListPtrKDNCatiaEnvironment_h
#define CATListPtrKDNCatiaEnvironment_h
// Ordered, 1-based list of pointers to KDNCatiaEnvironment objects. The list never
// owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNCatiaEnvironment;

CATLISTP_DECLARE(KDNCatiaEnvironment)

#endif
