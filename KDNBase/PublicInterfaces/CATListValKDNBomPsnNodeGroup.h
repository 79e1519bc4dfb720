#ifndef CATListValKDNBomPsnNodeGroup_h
#define CATListValKDNBomPsnNodeGroup_h
// Value list of BOM node groups (KDNRecordList.h): each element is a copy of
// its own; Locate, RemoveValue and the list comparisons use group equality,
// that is equal keys. Swap exists for the synchronise-part manager, which
// keeps the list parallel to its list of states.

#include "KDNBomPsnNodeGroup.h"
#include "KDNRecordList.h"

KDN_RECORD_LIST_DECLARE(KDNBomPsnNodeGroup, 0, 1)

#endif
