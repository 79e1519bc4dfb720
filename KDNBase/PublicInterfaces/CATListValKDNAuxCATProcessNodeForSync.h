#ifndef CATListValKDNAuxCATProcessNodeForSync_h
#define CATListValKDNAuxCATProcessNodeForSync_h
// Value list of auxiliary CATProcess nodes (copies owned by the list). Searches
// use the class's own equality: a node without editor is never found.

#include "CATListVal.h"
#include "KDNAuxCATProcessNodeForSync.h"

CATLISTV_DECLARE(KDNAuxCATProcessNodeForSync)

#endif
