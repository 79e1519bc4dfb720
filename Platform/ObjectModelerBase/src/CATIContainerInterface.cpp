// The container interface.

#include "CATIContainer.h"

const IID IID_CATIContainer = {0x7d2c4e18, 0x5a3b, 0x4f0e, {0x9b, 0x61, 0x2e, 0x83, 0xc4, 0x0d, 0x77, 0x1a}};

CATImplementInterface(CATIContainer, CATBaseUnknown);
