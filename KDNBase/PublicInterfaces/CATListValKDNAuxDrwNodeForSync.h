#ifndef CATListValKDNAuxDrwNodeForSync_h
#define CATListValKDNAuxDrwNodeForSync_h
// Value list of auxiliary drawing nodes (copies owned by the list). Searches
// use the class's own equality: a node without editor is never found.

#include "CATListVal.h"
#include "KDNAuxDrwNodeForSync.h"

CATLISTV_DECLARE(KDNAuxDrwNodeForSync)

#endif
