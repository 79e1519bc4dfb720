#ifndef CATListValKDNCatiaNodeForSync_h
#define CATListValKDNCatiaNodeForSync_h
// Value list of synchronisation nodes (copies of the base part owned by the
// list). Searches use the nodes' virtual equality.

#include "CATListVal.h"
#include "KDNCatiaNodeForSync.h"

CATLISTV_DECLARE(KDNCatiaNodeForSync)

#endif
