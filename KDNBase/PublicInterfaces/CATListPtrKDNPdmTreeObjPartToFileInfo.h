#ifndef CATListPtrKDNPdmTreeObjPartToFileInfo_h
#define CATListPtrKDNPdmTreeObjPartToFileInfo_h
// Ordered, 1-based list of pointers to KDNPdmTreeObjPartToFileInfo objects. The list never
// owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNPdmTreeObjPartToFileInfo;

CATLISTP_DECLARE(KDNPdmTreeObjPartToFileInfo)

#endif
