// Identifiers and metaclasses of the material interfaces.

#include "CATIMaterialApplied.h"
#include "CATIMaterialSupport.h"

const IID IID_CATIMaterialSupport = {0x4b1e9c71, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x54, 0x01}};
const IID IID_CATIMaterialApplied = {0x4b1e9c71, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x54, 0x02}};

CATImplementInterface(CATIMaterialSupport, CATBaseUnknown);
CATImplementInterface(CATIMaterialApplied, CATBaseUnknown);
