#ifndef CATListPtrKDNDialogElementContainer_h
#define CATListPtrKDNDialogElementContainer_h
// Ordered, 1-based list of pointers to form fields (KDNDialogElementContainer).
// The list never owns them; whoever fills it says who does.

#include "CATListPtr.h"

class KDNDialogElementContainer;

CATLISTP_DECLARE(KDNDialogElementContainer)

#endif
