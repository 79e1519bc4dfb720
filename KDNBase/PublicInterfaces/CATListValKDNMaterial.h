#ifndef CATListValKDNMaterial_h
#define CATListValKDNMaterial_h
// Value list of materials (KDNRecordList.h).

#include "KDNMaterial.h"
#include "KDNRecordList.h"

KDN_RECORD_LIST_DECLARE(KDNMaterial, 0, 0)

#endif
