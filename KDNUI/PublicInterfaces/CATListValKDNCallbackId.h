#ifndef CATListValKDNCallbackId_h
#define CATListValKDNCallbackId_h
// Value list of callback numbers (CATListVal.h): each element a copy of its
// own, compared by number.

#include "CATListVal.h"
#include "KDNCallbackId.h"

CATLISTV_DECLARE(KDNCallbackId)

#endif
