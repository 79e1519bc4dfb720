#ifndef CATListValKDNPartInstanceInfo_h
#define CATListValKDNPartInstanceInfo_h
// Value list of path steps (KDNRecordList.h); records compare equal by part
// number and instance name.

#include "KDNPartInstanceInfo.h"
#include "KDNRecordList.h"

KDN_RECORD_LIST_DECLARE(KDNPartInstanceInfo, 1, 0)

#endif
