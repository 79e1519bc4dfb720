#ifndef CATListValKDNChangedCatiaPropertiesInfo_h
#define CATListValKDNChangedCatiaPropertiesInfo_h
// Value list of changed-properties records (KDNRecordList.h).

#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNRecordList.h"

KDN_RECORD_LIST_DECLARE(KDNChangedCatiaPropertiesInfo, 0, 0)

#endif
