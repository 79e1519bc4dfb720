#ifndef CATListValKDNPdmNodeForSync_h
#define CATListValKDNPdmNodeForSync_h
// Value list of synchronisation records (copies owned by the list). Searches
// use the record's equality, so a record without node is never found.

#include "CATListVal.h"
#include "KDNPdmNodeForSync.h"

CATLISTV_DECLARE(KDNPdmNodeForSync)

#endif
