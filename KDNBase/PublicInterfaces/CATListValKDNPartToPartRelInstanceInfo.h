#ifndef CATListValKDNPartToPartRelInstanceInfo_h
#define CATListValKDNPartToPartRelInstanceInfo_h
// Value list of relation instance records (KDNRecordList.h); the copies share
// the transformations of their source.

#include "KDNPartToPartRelInstanceInfo.h"
#include "KDNRecordList.h"

KDN_RECORD_LIST_DECLARE(KDNPartToPartRelInstanceInfo, 0, 0)

#endif
