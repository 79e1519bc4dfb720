#ifndef CATListPtrPsnToBom_h
#define CATListPtrPsnToBom_h
// Ordered, 1-based list of pointers to mapping records of the CAD-to-BOM
// mapping. The list never owns them; the mapping (KDNSyncToBom) does.

#include "CATListPtr.h"

class PsnToBom;

CATLISTP_DECLARE(PsnToBom)

#endif
