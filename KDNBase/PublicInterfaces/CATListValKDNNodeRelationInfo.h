#ifndef CATListValKDNNodeRelationInfo_h
#define CATListValKDNNodeRelationInfo_h
// Value list of relation records (KDNRecordList.h): each element is a copy of
// its own; Locate, RemoveValue and RemoveDuplicates compare name and
// direction; two positions can be swapped.

#include "KDNNodeRelationInfo.h"
#include "KDNRecordList.h"

KDN_RECORD_LIST_DECLARE(KDNNodeRelationInfo, 1, 1)

#endif
