#ifndef CATListValKDNTrafoMatrix_h
#define CATListValKDNTrafoMatrix_h
// Value list of transformation matrices (KDNRecordList.h); records compare
// equal when their twelve CATIA values are equal.

#include "KDNRecordList.h"
#include "KDNTrafoMatrix.h"

KDN_RECORD_LIST_DECLARE(KDNTrafoMatrix, 1, 0)

#endif
