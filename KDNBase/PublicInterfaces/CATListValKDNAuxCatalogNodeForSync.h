#ifndef CATListValKDNAuxCatalogNodeForSync_h
#define CATListValKDNAuxCatalogNodeForSync_h
// Value list of auxiliary catalog nodes (copies owned by the list). Searches
// use the class's own equality: a node without editor is never found.

#include "CATListVal.h"
#include "KDNAuxCatalogNodeForSync.h"

CATLISTV_DECLARE(KDNAuxCatalogNodeForSync)

#endif
