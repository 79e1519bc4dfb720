#ifndef CATListPtrKDNSynchronizePartState_h
#define CATListPtrKDNSynchronizePartState_h
// Ordered, 1-based list of pointers to part synchronisation states. The list
// never owns them; whoever fills it says who does (the grouping: its caller).

#include "CATListPtr.h"

class KDNSynchronizePartState;

CATLISTP_DECLARE(KDNSynchronizePartState)

#endif
