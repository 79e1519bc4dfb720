#ifndef CATListPtrKDNCatiaNodeForSync_h
#define CATListPtrKDNCatiaNodeForSync_h
// Ordered, 1-based list of pointers to synchronisation nodes. The list never
// deletes them; the synchronisation state owns the nodes of its own lists.

#include "CATListPtr.h"

class KDNCatiaNodeForSync;

CATLISTP_DECLARE(KDNCatiaNodeForSync)

#endif
