#ifndef CATListValKDNNodeRelationInfo_h
#define CATListValKDNNodeRelationInfo_h
// Value list of relation records (CATListVal.h): each element is a copy of its
// own; Locate, RemoveValue and RemoveDuplicates compare name and direction.

#include "CATListVal.h"
#include "KDNNodeRelationInfo.h"

CATLISTV_DECLARE(KDNNodeRelationInfo)

#endif
