#ifndef CATListValKDNCallbackId_h
#define CATListValKDNCallbackId_h
// Value list of callback identifiers (CATListVal.h); Locate and RemoveValue
// compare the identifiers.

#include "CATListVal.h"
#include "KDNCallbackId.h"

CATLISTV_DECLARE(KDNCallbackId)

#endif
