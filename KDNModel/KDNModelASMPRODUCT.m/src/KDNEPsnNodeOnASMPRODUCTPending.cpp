// Operations of the product node data that are not built yet. Each answers
// E_NOTIMPL (FALSE where no HRESULT is returned) and changes nothing; each
// group moves to a source file of its own when it is built (see
// KDNEPsnNodeOnASMPRODUCT.h).

#include "KDNEPsnNodeOnASMPRODUCT.h"

