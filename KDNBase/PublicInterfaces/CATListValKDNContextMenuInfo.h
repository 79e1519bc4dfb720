#ifndef CATListValKDNContextMenuInfo_h
#define CATListValKDNContextMenuInfo_h
// Value list of context-menu entries (KDNRecordList.h); entries compare equal
// by their internal names, so removing duplicates keeps the first entry of
// each name.

#include "KDNContextMenuInfo.h"
#include "KDNRecordList.h"

KDN_RECORD_LIST_DECLARE(KDNContextMenuInfo, 1, 0)

#endif
