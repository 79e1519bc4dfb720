#ifndef CATListValKDNAuxPsnNodeInfo_h
#define CATListValKDNAuxPsnNodeInfo_h
// Value list of auxiliary product-node records (KDNRecordList.h); records
// compare equal by part number, and locating in a list that holds a record
// without part number raises the assertion error.

#include "KDNAuxPsnNodeInfo.h"
#include "KDNRecordList.h"

KDN_RECORD_LIST_DECLARE(KDNAuxPsnNodeInfo, 0, 0)

#endif
