#ifndef CATListValKDNDuplicateStructureCheckBoxSetting_h
#define CATListValKDNDuplicateStructureCheckBoxSetting_h
// Value list of duplicate-structure lines (CATListVal.h): each element a
// copy of its own; Locate, RemoveValue, RemoveDuplicates and list equality
// compare the lines' texts.

#include "CATListVal.h"
#include "KDNDuplicateStructureCheckBoxSetting.h"

CATLISTV_DECLARE(KDNDuplicateStructureCheckBoxSetting)

#endif
