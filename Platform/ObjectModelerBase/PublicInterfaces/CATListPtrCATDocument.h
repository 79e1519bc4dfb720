#ifndef CATListPtrCATDocument_h
#define CATListPtrCATDocument_h
// A list of document pointers (1-based; the list owns none of them).

#include "CATListPtr.h"

class CATDocument;
CATLISTP_DECLARE(CATDocument)

#endif
