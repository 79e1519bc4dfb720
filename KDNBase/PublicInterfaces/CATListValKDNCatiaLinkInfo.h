#ifndef CATListValKDNCatiaLinkInfo_h
#define CATListValKDNCatiaLinkInfo_h
// Value list of link records (KDNRecordList.h); records compare equal by a
// non-empty file-names text.

#include "KDNCatiaLinkInfo.h"
#include "KDNRecordList.h"

KDN_RECORD_LIST_DECLARE(KDNCatiaLinkInfo, 0, 0)

#endif
