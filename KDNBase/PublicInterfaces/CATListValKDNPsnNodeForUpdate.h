#ifndef CATListValKDNPsnNodeForUpdate_h
#define CATListValKDNPsnNodeForUpdate_h
// Value list of update records (CATListVal.h): each element is a copy of its
// own.

#include "CATListVal.h"
#include "KDNPsnNodeForUpdate.h"

CATLISTV_DECLARE(KDNPsnNodeForUpdate)

#endif
