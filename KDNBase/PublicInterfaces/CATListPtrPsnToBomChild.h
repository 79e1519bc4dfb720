#ifndef CATListPtrPsnToBomChild_h
#define CATListPtrPsnToBomChild_h
// Ordered, 1-based list of pointers to child entries of a mapping record. The
// list never owns them; the record (PsnToBom) owns the entries of its three
// child lists.

#include "CATListPtr.h"

class PsnToBomChild;

CATLISTP_DECLARE(PsnToBomChild)

#endif
