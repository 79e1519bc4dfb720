// Identifiers and metaclasses of the Visualization framework's interfaces.

#include "CATIBuildPath.h"

const IID IID_CATIBuildPath = {0x4b1e9ca1, 0x2f3d, 0x4a51, {0x8e, 0x07, 0x6c, 0x19, 0xa2, 0x3b, 0x58, 0x01}};

CATImplementInterface(CATIBuildPath, CATBaseUnknown);
