// Operations of the container that are not built yet. Each answers E_NOTIMPL and changes
// nothing; each moves to a source file of its own when it is built. None at present.

#include "KDNERepNodeContOnRepNodeCont.h"
