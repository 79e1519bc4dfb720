#ifndef CATListValKDNDesignTableInfoForSync_h
#define CATListValKDNDesignTableInfoForSync_h
// Value list of design-table records (copies owned by the list). Searches
// use the record's equality: a record without design table is never found.

#include "CATListVal.h"
#include "KDNDesignTableInfoForSync.h"

CATLISTV_DECLARE(KDNDesignTableInfoForSync)

#endif
