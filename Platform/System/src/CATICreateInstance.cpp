// The factory interface of late types.

#include "CATICreateInstance.h"

const IID IID_CATICreateInstance = {0x5e4f5c9e, 0x1d3a, 0x4c2b, {0x9f, 0x10, 0x4b, 0x2a, 0x7e, 0x11, 0x00, 0x03}};

CATImplementInterface(CATICreateInstance, CATBaseUnknown);
CATImplementHandler(CATICreateInstance, CATBaseUnknown);
