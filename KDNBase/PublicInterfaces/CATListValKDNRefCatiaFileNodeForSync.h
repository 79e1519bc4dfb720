#ifndef CATListValKDNRefCatiaFileNodeForSync_h
#define CATListValKDNRefCatiaFileNodeForSync_h
// Value list of referenced CATIA files (copies owned by the list). Searches
// use the node's equality: a node without PDM file is never found.

#include "CATListVal.h"
#include "KDNRefCatiaFileNodeForSync.h"

CATLISTV_DECLARE(KDNRefCatiaFileNodeForSync)

#endif
