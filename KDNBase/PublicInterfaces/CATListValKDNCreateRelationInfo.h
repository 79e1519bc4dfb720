#ifndef CATListValKDNCreateRelationInfo_h
#define CATListValKDNCreateRelationInfo_h
// Value list of create-relation records (KDNRecordList.h). The records never
// compare equal: Locate finds nothing, RemoveValue and RemoveDuplicates remove
// nothing, and two lists are equal only when they are the same list or both
// empty.

#include "KDNCreateRelationInfo.h"
#include "KDNRecordList.h"

KDN_RECORD_LIST_DECLARE(KDNCreateRelationInfo, 1, 0)

#endif
