#ifndef CATListValKDNDupStrucCadFileInfo_h
#define CATListValKDNDupStrucCadFileInfo_h
// Value list of duplicate-structure CAD file records (KDNRecordList.h): each
// element is a copy of its own; Locate, RemoveValue and the list comparisons
// use the records' equality (same product, or same drawing document for
// records without product).

#include "KDNDupStrucCadFileInfo.h"
#include "KDNRecordList.h"

KDN_RECORD_LIST_DECLARE(KDNDupStrucCadFileInfo, 0, 0)

#endif
