#ifndef CATListValKDNChildRepNodeInfo_h
#define CATListValKDNChildRepNodeInfo_h
// Value list of child groups (KDNRecordList.h): each element is a copy of its
// own; Locate and RemoveValue compare relation and children.

#include "KDNChildRepNodeInfo.h"
#include "KDNRecordList.h"

KDN_RECORD_LIST_DECLARE(KDNChildRepNodeInfo, 0, 0)

#endif
