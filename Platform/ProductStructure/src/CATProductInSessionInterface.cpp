// Identifier and metaclass of CATIProductInSession.

#include "CATIProductInSession.h"

const IID IID_CATIProductInSession = {0x4b1e9c72, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x54, 0x02}};

CATImplementInterface(CATIProductInSession, CATBaseUnknown);
