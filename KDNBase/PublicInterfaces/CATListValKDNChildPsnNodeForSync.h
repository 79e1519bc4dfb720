#ifndef CATListValKDNChildPsnNodeForSync_h
#define CATListValKDNChildPsnNodeForSync_h
// Value list of child product nodes (copies owned by the list). Searches use
// the child node's own equality: a node without product is never found.

#include "CATListVal.h"
#include "KDNChildPsnNodeForSync.h"

CATLISTV_DECLARE(KDNChildPsnNodeForSync)

#endif
